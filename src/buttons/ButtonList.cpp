/*
 * Holds button records as raw owning pointers in one vector whose slot 0 stays null, so an index
 * of 0 can stand for "none". Records enter through the adding, copying and section-reading
 * methods, and what is still held at the end is deleted with the list. Searches step over null
 * slots, while the counting methods stop at the first one. Window calls find a record by its
 * window, change it and then have the host repaint. New buttons can be screened against the list
 * by RemoveConflicts, and a whole list can be taken over as free buttons, which ends in ShowAll.
 */
#include "buttons/ButtonList.h"

#include "buttons/ButtonHost.h"
#include "buttons/ButtonLines.h"
#include "buttons/ButtonPlatform.h"
#include "util/LineList.h"
#include "util/Mbcs.h"

#include <algorithm>

namespace {

// The host is asked by pointer value whether the window still exists, so a window that has gone is
// not looked up among the records. The cast is there because the host's test takes a non-const
// pointer.
bool WindowAlive(const FreeButtonWindow* window)
{
    return window && TheButtonHost().FreeButtonExists(const_cast<FreeButtonWindow*>(window));
}

void Repaint(FreeButtonWindow* window)
{
    if (window)
        TheButtonHost().RepaintFreeButton(window);
}

} // namespace

void FreeButtonSize(int sizeKind, int stretch, int& width, int& height)
{
    static const int kWidth[8] = {120, 150, 180, 220, 50, 80, 110, 150};
    static const int kHeight[8] = {30, 40, 60, 80, 50, 80, 110, 150};
    int w = 110, h = 110;
    if (sizeKind >= 0 && sizeKind < 8) {
        w = kWidth[sizeKind];
        h = kHeight[sizeKind];
    }
    // Multiplying before dividing keeps the tenths in whole numbers: size kind 3 at stretch 2
    // gives 220 * 15 / 10 = 330. The height is not stretched.
    width = w * FreeStretchTenths(stretch) / 10;
    height = h;
}

int FreeStretchTenths(int stretch)
{
    static const int kStretchTenths[5] = {10, 12, 15, 20, 30};
    return stretch >= 0 && stretch < 5 ? kStretchTenths[stretch] : 10;
}

// A step below 1 is raised to 1, so the reserve in Append always makes room for at least one more
// record.
ButtonList::ButtonList(int growBy) : slots_(1, nullptr), growBy_(growBy < 1 ? 1 : growBy)
{
}

ButtonList::~ButtonList()
{
    for (ButtonRecord* record : slots_)
        delete record;
}

void ButtonList::Clear()
{
    for (ButtonRecord* record : slots_)
        delete record;
    slots_.assign(1, nullptr);
}

// Answers null for slot 0, for an index past the end and for a null slot alike. Callers can
// therefore pass on the 0 of a failed search without testing it first.
ButtonRecord* ButtonList::ButtonAt(int index) const
{
    if (index < 1 || index >= Size())
        return nullptr;
    return slots_[index];
}

// Counts up to the first null slot, so it can be less than Size() - 1: slots null, A, B, null, C
// give 2.
int ButtonList::ButtonCount() const
{
    int n = 0;
    while (n + 1 < Size() && slots_[n + 1])
        ++n;
    return n;
}

int ButtonList::CountOfKind(int kind) const
{
    int n = 0;
    for (int i = 1; i < Size() && slots_[i]; ++i)
        if (kind == kAnyKind || slots_[i]->kind == kind)
            ++n;
    return n;
}

// An index without a record answers kFileButton too, so the answer alone does not show that a
// button is there.
int ButtonList::KindAt(int index) const
{
    const ButtonRecord* record = ButtonAt(index);
    return record ? record->kind : kFileButton;
}

bool ButtonList::HasTopMenuButton() const
{
    const ButtonRecord* first = ButtonAt(1);
    return first && first->IsTopMenuButton();
}

int ButtonList::FindTarget(const char* target) const
{
    for (int i = 1; i < Size(); ++i) {
        const ButtonRecord* record = slots_[i];
        if (!record)
            continue;
        // With a target, the kind plays no part; without one, the target text plays no part.
        if (target ? EqualsNoCase(record->target, target) : record->kind == kPanelButton)
            return i;
    }
    return 0;
}

ButtonRecord* ButtonList::FindByWindow(const FreeButtonWindow* window) const
{
    // This also turns away null, which would otherwise match the first record that has no window.
    if (!WindowAlive(window))
        return nullptr;
    for (int i = 1; i < Size(); ++i)
        if (slots_[i] && slots_[i]->freeButtonWindow == window)
            return slots_[i];
    return nullptr;
}

bool ButtonList::GetCaptionAndIcon(int index, std::string& caption, IconHandle& icon) const
{
    const ButtonRecord* record = ButtonAt(index);
    if (!record)
        return false;
    record->GetCaptionAndIcon(caption, icon);
    return true;
}

bool ButtonList::GetCaptionAndLoadedIcon(int index, std::string& caption, IconHandle& icon, bool& owed) const
{
    owed = false;
    const ButtonRecord* record = ButtonAt(index);
    if (!record)
        return false;
    // The record answers whether its icon is settled, and owed is the opposite. It is cleared at
    // the top so that a missing record leaves nothing owed.
    owed = !record->GetCaptionAndLoadedIcon(caption, icon);
    return true;
}

int ButtonList::IndexOf(const ButtonRecord* record) const
{
    // A null record must not reach the loop, where it would match a null slot and be reported as
    // held.
    if (!record)
        return 0;
    for (int i = 1; i < Size(); ++i)
        if (slots_[i] == record)
            return i;
    return 0;
}

bool ButtonList::Refuses(const ButtonRecord* record) const
{
    // A record already held would be owned twice and deleted twice.
    return RefusesNew(record) || IndexOf(record);
}

bool ButtonList::RefusesNew(const ButtonRecord* record) const
{
    // Slot 0 counts towards the limit, so at 180 slots there are at most 179 records and the next
    // one is refused.
    return !record || record->title.empty() || Size() >= kButtonSlotLimit;
}

void ButtonList::Append(ButtonRecord* record)
{
    // Room grows by a fixed step when the vector is full: with a step of 50, a full vector of 51
    // slots reserves 101.
    if (slots_.size() == slots_.capacity())
        slots_.reserve(slots_.size() + growBy_);
    slots_.push_back(record);
}

bool ButtonList::Add(ButtonRecord* record)
{
    if (Refuses(record))
        return false;
    Append(record);
    return true;
}

bool ButtonList::AddNew(ButtonRecord* record)
{
    if (RefusesNew(record))
        return false;
    Append(record);
    return true;
}

bool ButtonList::InsertAt(int index, ButtonRecord* record)
{
    if (Refuses(record))
        return false;
    // An index below 1 becomes 1, which keeps slot 0 in place, and one beyond the end appends.
    index = std::max(1, std::min(index, Size()));
    slots_.insert(slots_.begin() + index, record);
    return true;
}

bool ButtonList::AppendCopy(const ButtonRecord* record)
{
    if (!record || Size() >= kButtonSlotLimit)
        return false;
    ButtonRecord* copy = ButtonRecord::CreateButton(record);
    if (!copy)
        return false;
    // The caller keeps its own record; the list owns the new one. The null slot behind it is where
    // ButtonCount and CountOfKind stop, until RemoveEmptySlots closes it.
    slots_.push_back(copy);
    slots_.push_back(nullptr);
    return true;
}

bool ButtonList::DeleteRange(int first, int last)
{
    // A range that does not fit is refused whole, not clipped as in SetColoursOfRange.
    if (first < 1 || first > last || last > Size() - 1)
        return false;
    // Going from the back keeps the indexes of the slots still to be deleted unchanged by each
    // erase. A null slot in the range is simply closed.
    for (int i = last; i >= first; --i) {
        delete slots_[i];
        slots_.erase(slots_.begin() + i);
    }
    return true;
}

void ButtonList::Move(int to, int from)
{
    if (to == from || to < 1 || from < 1 || to >= Size() || from >= Size() || !slots_[from])
        return;
    // The target index counts after the removal, so the record ends up exactly at it: moving 2 to
    // 4 in A, B, C, D gives A, C, D, B.
    ButtonRecord* record = slots_[from];
    slots_.erase(slots_.begin() + from);
    slots_.insert(slots_.begin() + to, record);
}

ButtonRecord* ButtonList::Detach(int index)
{
    ButtonRecord* record = ButtonAt(index);
    if (record)
        slots_.erase(slots_.begin() + index);
    return record;
}

bool ButtonList::Remove(ButtonRecord* record)
{
    int index = IndexOf(record);
    if (!index)
        return false;
    // The slot is closed before the record is deleted, so the list holds no dangling pointer
    // meanwhile, and the host is then told the number of slots left behind slot 0.
    slots_.erase(slots_.begin() + index);
    delete record;
    TheButtonHost().FreeButtonsLeft(Size() - 1);
    return true;
}

void ButtonList::RemoveEmptySlots()
{
    // The search begins behind slot 0, which is null itself and would be dropped otherwise. The
    // order of the remaining records is kept.
    if (slots_.size() > 1)
        slots_.erase(std::remove(slots_.begin() + 1, slots_.end(), nullptr), slots_.end());
}

void ButtonList::SetColoursOfRange(int first, int last, const ButtonColours& colours)
{
    for (int i = std::max(first, 1); i <= last && i < Size(); ++i)
        if (slots_[i])
            slots_[i]->SetColours(colours);
}

// One body serves both list shapes through the overloads in buttonlines. A start of 0 means the
// header was not found, which counts as success.
template <class Lines>
bool ButtonList::LoadSectionOf(const std::string& header, const Lines& lines, bool keepFreeColours)
{
    const int start = FindHeaderLine(lines, header);
    if (!start)
        return true;
    const int count = buttonlines::Count(lines);
    for (int i = start + 1; i <= count; ++i) {
        const std::string& line = buttonlines::Line(lines, i);
        if (line.empty() || line[0] == '[')
            break;
        ButtonRecord* record = new ButtonRecord();
        // The record belongs to this loop until AddNew accepts it. An unreadable line or a refused
        // record is dropped and reading goes on with the next line.
        if (!record->ReadLineText(line, keepFreeColours) || !AddNew(record))
            delete record;
    }
    return true;
}

bool ButtonList::LoadSection(const std::string& header, const LineList& lines, bool keepFreeColours)
{
    return LoadSectionOf(header, lines, keepFreeColours);
}

bool ButtonList::LoadSection(const std::string& header, const std::vector<std::string>& lines,
                              bool keepFreeColours)
{
    return LoadSectionOf(header, lines, keepFreeColours);
}

void ButtonList::SaveSection(const std::string& header, LineList& lines)
{
    lines.Add(header);
    for (int i = 1; i < Size(); ++i)
        if (slots_[i])
            slots_[i]->WriteLine(lines);
    // The empty line ends the section for LoadSectionOf, which would otherwise read on until a
    // line beginning with "[".
    lines.Add(std::string());
}

void ButtonList::SaveSection(const std::string& header, std::vector<std::string>& lines)
{
    buttonlines::Append(lines, header);
    for (int i = 1; i < Size(); ++i)
        if (slots_[i])
            slots_[i]->WriteLine(lines);
    buttonlines::Append(lines, std::string());
}

void ButtonList::RunAll(void* owner)
{
    for (int i = 1; i < Size(); ++i) {
        ButtonRecord* record = slots_[i];
        // Null slots and other kinds are passed over. A Run that answers 0 shows the message and
        // ends the whole start, so later buttons are not started.
        if (record && record->kind == kFileButton && record->Run(owner, false, false) == 0) {
            ButtonInfoBox("システムエラーが発生しました。\n\n自動起動は中止されました。", std::string());
            return;
        }
        if (ButtonUserInputPending())
            return;
    }
}

// The test is "this kind or higher", so the answer marks the start of a kind's group only where
// the records stand in ascending order of kind. With no match it is the index just past the last
// slot.
int ButtonList::FirstIndexOfKindFrom(int kind) const
{
    for (int i = 1; i < Size(); ++i)
        if (slots_[i] && slots_[i]->kind >= kind)
            return i;
    return std::max(1, Size());
}

bool ButtonList::DominantColours(int kind, ButtonColours& colours) const
{
    // The group is the half-open range from first to end. With kinds 0, 0, 1, 1, 3 in slots 1 to
    // 5, kind 1 gives 3 and 5, so slots 3 and 4 are looked at; kind 2 gives 5 and 5 and fails.
    const int first = FirstIndexOfKindFrom(kind);
    const int end = FirstIndexOfKindFrom(kind + 1);
    if (first >= end || end > Size())
        return false;
    // The two vectors run in parallel: seen[k] counts how often the colours in values[k] occur.
    std::vector<std::pair<std::string, int>> seen;
    std::vector<ButtonColours> values;
    for (int i = first; i < end; ++i) {
        if (!slots_[i])
            continue;
        ButtonColours c = slots_[i]->GetColours();
        std::string text;
        // The comma behind each number keeps different sets apart: 1 and 23 give "1,23,", while 12
        // and 3 give "12,3,".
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
    // Only a higher count replaces the best, so in a tie the colours met first win.
    for (std::size_t k = 1; k < seen.size(); ++k)
        if (seen[k].second > seen[best].second)
            best = k;
    colours = values[best];
    return true;
}

int ButtonList::FindConflict(const ButtonRecord& candidate, const std::string& excludedTarget,
                              bool tell) const
{
    for (int i = 1; i < Size(); ++i)
        if (slots_[i] && !slots_[i]->Accepts(&candidate, excludedTarget, tell))
            return i;
    return 0;
}

bool ButtonList::RemoveConflicts(ButtonList& newButtons, const std::string& excludedTarget,
                                  bool tell)
{
    // The new buttons are first compared with each other, where the earlier of two wins, and the
    // survivors then with this list. Rejected records are deleted here, as newButtons owns them.
    std::vector<ButtonRecord*>& fresh = newButtons.slots_;
    for (std::size_t i = 1; i < fresh.size(); ++i) {
        if (!fresh[i])
            continue;
        for (std::size_t j = i + 1; j < fresh.size(); ++j) {
            if (fresh[j] && !fresh[i]->Accepts(fresh[j], excludedTarget, false)) {
                delete fresh[j];
                // The slot is emptied, not erased, so that i and j keep pointing at the right
                // records; RemoveEmptySlots closes the gaps afterwards.
                fresh[j] = nullptr;
            }
        }
    }
    newButtons.RemoveEmptySlots();
    for (int i = newButtons.Size() - 1; i >= 1; --i) {
        ButtonRecord* record = fresh[i];
        if (record && !FindConflict(*record, excludedTarget, tell))
            continue;
        delete record;
        fresh.erase(fresh.begin() + i);
    }
    return newButtons.ButtonCount() > 0;
}

void ButtonList::ShowAll()
{
    // Without a free button window to show them in, the records stay: they
    // must come back whole at the next save.
    if (!TheButtonHost().MakesFreeButtons())
        return;
    // The index advances only past a slot that stays. After an erase the next record has moved
    // into slot i and is handled there.
    for (int i = 1; i < Size();) {
        ButtonRecord* record = slots_[i];
        if (!record || record->ShowAsFreeButton(*this)) {
            ++i;
            continue;
        }
        slots_.erase(slots_.begin() + i);
        delete record;
    }
}

bool ButtonList::CloseFreeButtonOf(const std::string& target)
{
    ButtonRecord* record = ButtonAt(FindTarget(target));
    if (!record)
        return false;
    record->CloseFreeButton();
    return true;
}

bool ButtonList::SetColoursOfWindow(const FreeButtonWindow* window, const ButtonColours& colours)
{
    ButtonRecord* record = FindByWindow(window);
    if (!record)
        return false;
    record->SetColours(colours);
    Repaint(record->freeButtonWindow);
    return true;
}

bool ButtonList::ChangeIconOfWindow(const FreeButtonWindow* window, const char* file, int index)
{
    ButtonRecord* record = FindByWindow(window);
    if (!record)
        return false;
    record->ChangeIcon(file, index);
    Repaint(record->freeButtonWindow);
    return true;
}

void ButtonList::Notify(int code, int value)
{
    for (int i = 1; i < Size(); ++i) {
        ButtonRecord* record = slots_[i];
        if (!record || !record->freeButtonWindow)
            continue;
        FreeButtonWindow* window = record->freeButtonWindow;
        switch (code) {
        case kNotifyRepaintAll:
            Repaint(window);
            break;
        case kNotifyRepaintEntry:
            // The first record with this menu entry ends the call; the other codes go through
            // every window.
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
            TheButtonHost().ShowFreeButton(window, value);
            break;
        case kNotifyOutline:
        case kNotifyFlag:
            TheButtonHost().NotifyFreeButton(window, code, value);
            break;
        default:
            break;
        }
    }
}

void ButtonList::RepaintMenuFunction(const std::string& name)
{
    // Titles are compared exactly here, letter case included, unlike the targets in FindTarget.
    // All matching buttons are repainted, not just the first.
    for (int i = 1; i < Size(); ++i) {
        ButtonRecord* record = slots_[i];
        if (record && record->freeButtonWindow && record->kind == kMenuButton && record->title == name)
            Repaint(record->freeButtonWindow);
    }
}

bool ButtonList::AdoptAsFreeButtons(ButtonList* source, const ButtonPoint* point)
{
    if (!source || source == this || !point)
        return false;
    bool any = false;
    // A source holding nothing but null slots is refused and left as it is.
    for (int i = 1; i < source->Size(); ++i)
        any = any || source->slots_[i];
    if (!any)
        return false;
    for (int i = 1; i < source->Size(); ++i) {
        ButtonRecord* record = source->slots_[i];
        // The source lets go before Add takes the record, so two lists never own it at once. If
        // Add refuses, the record has no owner left and is deleted below.
        source->slots_[i] = nullptr;
        if (!record)
            continue;
        int width = 0, height = 0;
        FreeButtonSize(record->freeSizeKind, record->freeStretch, width, height);
        // Half the stretched size is taken off the point: a 120 x 30 button dropped at 500, 300
        // gets left 440 and top 285.
        record->freeLeft = point->x - width / 2;
        record->freeTop = point->y - height / 2;
        if (!Add(record))
            delete record;
    }
    source->slots_.assign(1, nullptr);
    ShowAll();
    return true;
}
