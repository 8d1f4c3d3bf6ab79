/*
 * Keeps an ordered list of button records that it owns, and does the work that concerns the whole
 * list: loading and saving it as a text section, searching, reordering, starting the buttons and
 * showing them as free windows. Records are counted from 1; slot 0 stays null, so an index of 0
 * can mean "not found". Later slots may be null too, and the loops have to allow for that. A
 * record accepted by Add, AddNew or InsertAt belongs to the array, while a refused one stays with
 * the caller. Window work goes through TheButtonHooks, where each hook is tested before its call,
 * so the list also works with none set.
 */
#include "buttons/CAppDataAry.h"

#include "buttons/ButtonHooks.h"
#include "buttons/ButtonLines.h"
#include "buttons/ButtonPlatform.h"
#include "util/LineList.h"
#include "util/Mbcs.h"

#include <algorithm>

namespace {

// The free button window's size table: base size by size kind, the width
// then stretched (1.0, 1.2, 1.5, 2.0, 3.0) and truncated.
void FreeWindowSize(int sizeKind, int stretch, int& width, int& height)
{
    static const int kWidth[8] = {120, 150, 180, 220, 50, 80, 110, 150};
    static const int kHeight[8] = {30, 40, 60, 80, 50, 80, 110, 150};
    static const int kStretchTenths[5] = {10, 12, 15, 20, 30};
    int w = 110, h = 110;
    // A size kind outside the table keeps 110 x 110, and an unknown stretch counts as 1.0. Only
    // the width is stretched: kind 3 with stretch 1 gives 220 * 12 / 10 = 264 wide and 80 high.
    if (sizeKind >= 0 && sizeKind < 8) {
        w = kWidth[sizeKind];
        h = kHeight[sizeKind];
    }
    int tenths = stretch >= 0 && stretch < 5 ? kStretchTenths[stretch] : 10;
    width = w * tenths / 10;
    height = h;
}

// Without the freeButtonExists hook every non-null window counts as alive.
bool WindowAlive(const COutSw* window)
{
    return window && (!TheButtonHooks.freeButtonExists ||
                      TheButtonHooks.freeButtonExists(const_cast<COutSw*>(window)));
}

void Repaint(COutSw* window)
{
    if (window && TheButtonHooks.repaintFreeButton)
        TheButtonHooks.repaintFreeButton(window);
}

} // namespace

CAppDataAry::CAppDataAry(int growBy) : slots_(1, nullptr), growBy_(growBy < 1 ? 1 : growBy)
{
}

CAppDataAry::~CAppDataAry()
{
    for (CAppData* record : slots_)
        delete record;
}

// Deletes the records and goes back to the lone null slot 0, which the index arithmetic elsewhere
// relies on.
void CAppDataAry::Clear()
{
    for (CAppData* record : slots_)
        delete record;
    slots_.assign(1, nullptr);
}

// Slot 0 and indexes past the end give null, so the 0 of a failed search can be passed straight
// in.
CAppData* CAppDataAry::ButtonAt(int index) const
{
    if (index < 1 || index >= Size())
        return nullptr;
    return slots_[index];
}

// Counts up to the first empty slot, not over the whole array: with records in slots 1, 2 and 4
// and slot 3 empty the answer is 2. CountOfKind stops at the same place, while the searches step
// over empty slots.
int CAppDataAry::ButtonCount() const
{
    int n = 0;
    while (n + 1 < Size() && slots_[n + 1])
        ++n;
    return n;
}

int CAppDataAry::CountOfKind(int kind) const
{
    int n = 0;
    for (int i = 1; i < Size() && slots_[i]; ++i)
        if (kind == kAnyKind || slots_[i]->kind == kind)
            ++n;
    return n;
}

// A missing record reads as kFileButton, so the answer alone does not tell whether the index holds
// one.
int CAppDataAry::KindAt(int index) const
{
    const CAppData* record = ButtonAt(index);
    return record ? record->kind : kFileButton;
}

bool CAppDataAry::HasTopMenuButton() const
{
    const CAppData* first = ButtonAt(1);
    return first && first->IsTopMenuButton();
}

// A null target asks for the first panel button instead of a matching target.
int CAppDataAry::FindTarget(const char* target) const
{
    for (int i = 1; i < Size(); ++i) {
        const CAppData* record = slots_[i];
        if (!record)
            continue;
        if (target ? EqualsNoCase(record->target, target) : record->kind == kPanelButton)
            return i;
    }
    return 0;
}

// The check for a live window also keeps null out, which would otherwise match the first record
// that has no window.
CAppData* CAppDataAry::FindByWindow(const COutSw* window) const
{
    if (!WindowAlive(window))
        return nullptr;
    for (int i = 1; i < Size(); ++i)
        if (slots_[i] && slots_[i]->freeButtonWindow == window)
            return slots_[i];
    return nullptr;
}

bool CAppDataAry::GetCaptionAndIcon(int index, std::string& caption, IconHandle& icon) const
{
    const CAppData* record = ButtonAt(index);
    if (!record)
        return false;
    record->GetCaptionAndIcon(caption, icon);
    return true;
}

bool CAppDataAry::GetCaptionAndLoadedIcon(int index, std::string& caption, IconHandle& icon, bool& owed) const
{
    owed = false;
    const CAppData* record = ButtonAt(index);
    if (!record)
        return false;
    // The record answers false while its icon is still to be loaded; the caller gets that as owed,
    // and the return value only says whether the record exists.
    owed = !record->GetCaptionAndLoadedIcon(caption, icon);
    return true;
}

int CAppDataAry::IndexOf(const CAppData* record) const
{
    if (!record)
        return 0;
    for (int i = 1; i < Size(); ++i)
        if (slots_[i] == record)
            return i;
    return 0;
}

bool CAppDataAry::Refuses(const CAppData* record) const
{
    // A record already held would be owned twice and deleted twice.
    return RefusesNew(record) || IndexOf(record);
}

// Leaves out the search for the same pointer, so it suits only records just made, which no slot
// can hold yet.
bool CAppDataAry::RefusesNew(const CAppData* record) const
{
    return !record || record->title.empty() || Size() >= kButtonSlotLimit;
}

void CAppDataAry::Append(CAppData* record)
{
    // Room grows by growBy_ slots at a time: with 17 slots full and growBy_ 16, space for 33 is
    // reserved.
    if (slots_.size() == slots_.capacity())
        slots_.reserve(slots_.size() + growBy_);
    slots_.push_back(record);
}

bool CAppDataAry::Add(CAppData* record)
{
    if (Refuses(record))
        return false;
    Append(record);
    return true;
}

bool CAppDataAry::AddNew(CAppData* record)
{
    if (RefusesNew(record))
        return false;
    Append(record);
    return true;
}

bool CAppDataAry::InsertAt(int index, CAppData* record)
{
    if (Refuses(record))
        return false;
    // An index out of range is moved to the nearest end: with Size() 4, index 9 becomes 4 and
    // appends, and index 0 becomes 1, so slot 0 is never displaced.
    index = std::max(1, std::min(index, Size()));
    slots_.insert(slots_.begin() + index, record);
    return true;
}

// The array owns the copy; the record passed in stays with its owner.
bool CAppDataAry::AppendCopy(const CAppData* record)
{
    if (!record || Size() >= kButtonSlotLimit)
        return false;
    CAppData* copy = CAppData::CreateButton(record);
    if (!copy)
        return false;
    slots_.push_back(copy);
    slots_.push_back(nullptr);
    return true;
}

// A range that does not fit entirely is refused and nothing is deleted.
bool CAppDataAry::DeleteRange(int first, int last)
{
    if (first < 1 || first > last || last > Size() - 1)
        return false;
    // Runs from the back so that erasing a slot does not shift those still to be deleted.
    for (int i = last; i >= first; --i) {
        delete slots_[i];
        slots_.erase(slots_.begin() + i);
    }
    return true;
}

void CAppDataAry::Move(int to, int from)
{
    if (to == from || to < 1 || from < 1 || to >= Size() || from >= Size() || !slots_[from])
        return;
    CAppData* record = slots_[from];
    slots_.erase(slots_.begin() + from);
    // After the erase, "to" is the record's final index in both directions. Moving 1 to 3 in A B C
    // leaves B C, and inserting at 3, now the end, gives B C A.
    slots_.insert(slots_.begin() + to, record);
}

// Ownership passes to the caller. The slot is closed, so later records move down by one.
CAppData* CAppDataAry::Detach(int index)
{
    CAppData* record = ButtonAt(index);
    if (record)
        slots_.erase(slots_.begin() + index);
    return record;
}

// The pointer is only compared until it is found here, so a record of another list is left
// untouched. The hook runs after the deletion and gets the number of slots left, 0 when that was
// the last.
bool CAppDataAry::Remove(CAppData* record)
{
    int index = IndexOf(record);
    if (!index)
        return false;
    slots_.erase(slots_.begin() + index);
    delete record;
    if (TheButtonHooks.freeButtonsLeft)
        TheButtonHooks.freeButtonsLeft(Size() - 1);
    return true;
}

void CAppDataAry::RemoveEmptySlots()
{
    // Starts behind slot 0, which is null as well and must stay. The order of the records is kept.
    if (slots_.size() > 1)
        slots_.erase(std::remove(slots_.begin() + 1, slots_.end(), nullptr), slots_.end());
}

// Unlike DeleteRange this cuts the range to the slots present, so a large "last" means up to the
// end.
void CAppDataAry::SetColoursOfRange(int first, int last, const ButtonColours& colours)
{
    for (int i = std::max(first, 1); i <= last && i < Size(); ++i)
        if (slots_[i])
            slots_[i]->SetColours(colours);
}

// Reads the lines below the header up to an empty line or the next "[" line. A missing header is
// no failure: the result is true and nothing is added. Records are appended to those already held,
// without a Clear.
template <class Lines>
bool CAppDataAry::LoadSectionOf(const std::string& header, const Lines& lines, bool keepFreeColours)
{
    const int start = buttonlines::FindHeader(lines, header);
    if (!start)
        return true;
    const int count = buttonlines::Count(lines);
    for (int i = start + 1; i <= count; ++i) {
        const std::string& line = buttonlines::Line(lines, i);
        if (line.empty() || line[0] == '[')
            break;
        CAppData* record = new CAppData();
        // A line that cannot be read, or a record refused for an empty title or a full list, costs
        // only that button; the record was not taken over, so it is deleted here.
        if (!record->ReadLineText(line, keepFreeColours) || !AddNew(record))
            delete record;
    }
    return true;
}

bool CAppDataAry::LoadSection(const std::string& header, const LineList& lines, bool keepFreeColours)
{
    return LoadSectionOf(header, lines, keepFreeColours);
}

bool CAppDataAry::LoadSection(const std::string& header, const std::vector<std::string>& lines,
                              bool keepFreeColours)
{
    return LoadSectionOf(header, lines, keepFreeColours);
}

void CAppDataAry::SaveSection(const std::string& header, LineList& lines)
{
    lines.Add(header);
    for (int i = 1; i < Size(); ++i)
        if (slots_[i])
            slots_[i]->WriteLine(lines);
    // The empty line ends the section for LoadSectionOf. Empty slots were not written, so gaps are
    // gone after the next load.
    lines.Add(std::string());
}

void CAppDataAry::SaveSection(const std::string& header, std::vector<std::string>& lines)
{
    buttonlines::Append(lines, header);
    for (int i = 1; i < Size(); ++i)
        if (slots_[i])
            slots_[i]->WriteLine(lines);
    buttonlines::Append(lines, std::string());
}

// Starts the file buttons in list order. A Run that returns 0 ends the whole start with a message,
// while user input ends it silently.
void CAppDataAry::RunAll(void* owner)
{
    for (int i = 1; i < Size(); ++i) {
        CAppData* record = slots_[i];
        if (record && record->kind == kFileButton && record->Run(owner, false, false) == 0) {
            ButtonInfoBox("システムエラーが発生しました。\n\n自動起動は中止されました。", std::string());
            return;
        }
        // Asked after every slot, also those that started nothing, so the user can break in
        // between any two buttons.
        if (ButtonUserInputPending())
            return;
    }
}

// Gives one past the last slot when no record has this kind or a higher one, so the result can
// serve as the end of a range.
int CAppDataAry::FirstIndexOfKindFrom(int kind) const
{
    for (int i = 1; i < Size(); ++i)
        if (slots_[i] && slots_[i]->kind >= kind)
            return i;
    return std::max(1, Size());
}

// Finds the colour set used most among the buttons of one kind. It relies on the list being sorted
// by kind: with kinds 0 0 1 1 1 2 in slots 1 to 6, kind 1 gives first 3 and end 6, which covers
// slots 3 to 5. False leaves colours unchanged.
bool CAppDataAry::DominantColours(int kind, ButtonColours& colours) const
{
    const int first = FirstIndexOfKindFrom(kind);
    const int end = FirstIndexOfKindFrom(kind + 1);
    if (first >= end || end > Size())
        return false;
    std::vector<std::pair<std::string, int>> seen;
    std::vector<ButtonColours> values;
    for (int i = first; i < end; ++i) {
        if (!slots_[i])
            continue;
        ButtonColours c = slots_[i]->GetColours();
        std::string text;
        // The comma keeps different sets apart: 1,23 and 12,3 would otherwise both read 123.
        for (unsigned long v : c)
            text += std::to_string(v) + ",";
        auto it = std::find_if(seen.begin(), seen.end(),
                               [&text](const std::pair<std::string, int>& p) { return p.first == text; });
        if (it != seen.end()) {
            ++it->second;
        } else {
            seen.emplace_back(text, 1);
            values.push_back(c);
        }
    }
    if (seen.empty())
        return false;
    std::size_t best = 0;
    // The strict comparison lets the set met first win a tie. seen and values grow together, so
    // one index fits both.
    for (std::size_t k = 1; k < seen.size(); ++k)
        if (seen[k].second > seen[best].second)
            best = k;
    colours = values[best];
    return true;
}

// Returns the index of the first held record that does not accept the candidate, or 0 when all
// accept it.
int CAppDataAry::FindConflict(const CAppData& candidate, const std::string& excludedTarget,
                              bool tell) const
{
    for (int i = 1; i < Size(); ++i)
        if (slots_[i] && !slots_[i]->Accepts(&candidate, excludedTarget, tell))
            return i;
    return 0;
}

// Thins out newButtons and leaves this list as it is. The new records are first compared with each
// other, then the remaining ones with this list; true means that at least one is left to add.
bool CAppDataAry::RemoveConflicts(CAppDataAry& newButtons, const std::string& excludedTarget,
                                  bool tell)
{
    std::vector<CAppData*>& fresh = newButtons.slots_;
    for (std::size_t i = 1; i < fresh.size(); ++i) {
        if (!fresh[i])
            continue;
        // Among the new records the earlier one wins. The losers become null first, so the indexes
        // of both loops hold until RemoveEmptySlots closes the gaps. These clashes are tested with
        // tell off.
        for (std::size_t j = i + 1; j < fresh.size(); ++j) {
            if (fresh[j] && !fresh[i]->Accepts(fresh[j], excludedTarget, false)) {
                delete fresh[j];
                fresh[j] = nullptr;
            }
        }
    }
    newButtons.RemoveEmptySlots();
    for (int i = newButtons.Size() - 1; i >= 1; --i) {
        CAppData* record = fresh[i];
        if (record && !FindConflict(*record, excludedTarget, tell))
            continue;
        delete record;
        fresh.erase(fresh.begin() + i);
    }
    return newButtons.ButtonCount() > 0;
}

void CAppDataAry::ShowAll()
{
    // Without a free button window to show them in, the records stay: they
    // must come back whole at the next save.
    if (!TheButtonHooks.createFreeButton)
        return;
    // The index moves on only when the slot stays. After an erase the next record has taken the
    // same index and would otherwise be skipped.
    for (int i = 1; i < Size();) {
        CAppData* record = slots_[i];
        if (!record || record->ShowAsFreeButton(*this)) {
            ++i;
            continue;
        }
        slots_.erase(slots_.begin() + i);
        delete record;
    }
}

bool CAppDataAry::CloseFreeButtonOf(const std::string& target)
{
    // With no match FindTarget gives 0, for which ButtonAt returns null.
    CAppData* record = ButtonAt(FindTarget(target));
    if (!record)
        return false;
    record->CloseFreeButton();
    return true;
}

bool CAppDataAry::SetColoursOfWindow(const COutSw* window, const ButtonColours& colours)
{
    CAppData* record = FindByWindow(window);
    if (!record)
        return false;
    record->SetColours(colours);
    Repaint(record->freeButtonWindow);
    return true;
}

bool CAppDataAry::ChangeIconOfWindow(const COutSw* window, const char* file, int index)
{
    CAppData* record = FindByWindow(window);
    if (!record)
        return false;
    record->ChangeIcon(file, index);
    Repaint(record->freeButtonWindow);
    return true;
}

// Passes one event to the records that have a window; the code decides which of them react and
// whether value is a menu entry or something handed on to the hook.
void CAppDataAry::Notify(int code, int value)
{
    for (int i = 1; i < Size(); ++i) {
        CAppData* record = slots_[i];
        if (!record || !record->freeButtonWindow)
            continue;
        COutSw* window = record->freeButtonWindow;
        switch (code) {
        case kNotifyRepaintAll:
            Repaint(window);
            break;
        case kNotifyRepaintEntry:
            // The first match ends the walk, so a later record with the same entry is not
            // repainted.
            if (record->menuEntry == value) {
                Repaint(window);
                return;
            }
            break;
        case kNotifyRepaintPanelButtons:
            if (record->kind == kPanelButton)
                Repaint(window);
            break;
        case kNotifyShow:
            if (TheButtonHooks.showFreeButton)
                TheButtonHooks.showFreeButton(window, value);
            break;
        case kNotifyOutline:
        case kNotifyFlag:
            if (TheButtonHooks.notifyFreeButton)
                TheButtonHooks.notifyFreeButton(window, code, value);
            break;
        default:
            break;
        }
    }
}

void CAppDataAry::RepaintMenuFunction(const std::string& name)
{
    for (int i = 1; i < Size(); ++i) {
        CAppData* record = slots_[i];
        if (record && record->freeButtonWindow && record->kind == kMenuButton && record->title == name)
            Repaint(record->freeButtonWindow);
    }
}

// Takes over the source's records and shows them centred on the point. Once the transfer begins
// the source ends up empty, even if some records are refused; a false result means that neither
// list was changed.
bool CAppDataAry::AdoptAsFreeButtons(CAppDataAry* source, const ButtonPoint* point)
{
    if (!source || source == this || !point)
        return false;
    bool any = false;
    for (int i = 1; i < source->Size(); ++i)
        any = any || source->slots_[i];
    if (!any)
        return false;
    for (int i = 1; i < source->Size(); ++i) {
        CAppData* record = source->slots_[i];
        // The source lets go before Add takes the record, so no record has two owners.
        source->slots_[i] = nullptr;
        if (!record)
            continue;
        int width = 0, height = 0;
        FreeWindowSize(record->freeStyle2, record->freeStyle6, width, height);
        // Half the size is taken off to centre the window: size kind 1 with stretch 2 is 150 * 15
        // / 10 = 225 by 40, so the corner lies 112 left of the point and 20 above it.
        record->freeLeft = point->x - width / 2;
        record->freeTop = point->y - height / 2;
        if (!Add(record))
            delete record;
    }
    source->slots_.assign(1, nullptr);
    // Goes over the whole list, not just the new records, and deletes those that cannot be shown.
    ShowAll();
    return true;
}
