/*
 * Turns file paths or ready-made records into buttons and places them in a panel or among the free
 * buttons. The registering functions build a path list whose slot 0 stays empty and pass it to
 * AddButtons, which fills a temporary ButtonList, drops what conflicts with the list already there
 * and hands the rest to the sink's TakeButtons. A record belongs to the code holding its pointer
 * until a list accepts it, so each refused record is deleted on the spot. The long loops poll a
 * StopWatch, and a stopped run keeps what it has gathered so far.
 */
#include "launch/BulkRegistration.h"

#include "util/Globals.h"
#include "services/MessageBoxes.h"
#include "buttons/MenuEntryTable.h"
#include "launch/Resolve.h"
#include "framework/Text.h"
#include "framework/WaitCursor.h"
#include "framework/Win.h"
#include "util/Mbcs.h"
#include "util/Path.h"
#include "util/Shell.h"

#include <shellapi.h>

#include <algorithm>

namespace {

const char kCannotAddCaption[] = "ボタンを追加できません";
const char kDropCaption[] = "ファイルからボタンを作成";
const char kStopped[] = "現在のコマンドを中止します。";

using fw::WaitCursor;

// A box shows the arrow while it is up: the hourglass of a long run comes
// back after it.
void Inform(const std::string& text, const std::string& caption = std::string())
{
    MessageBoxOwner::Inform(text, caption);
    WaitCursor::Restore();
}

bool Ask(const std::string& text, const std::string& caption = std::string())
{
    bool yes = MessageBoxOwner::AskYesNo(text, caption);
    WaitCursor::Restore();
    return yes;
}

// The user may stop a long run with any key or mouse button: the third
// time input is found waiting, the run ends.
class StopWatch {
public:
    // GetInputState only looks at the queue and removes nothing, so one key press left waiting is
    // counted again at each call and ends the run at the third. The count is not reset between
    // finds, so the three need not follow each other. Use a fresh StopWatch for each run.
    bool UserStopped()
    {
        if (GetInputState() && ++pending_ >= 3)
            return true;
        return false;
    }

private:
    int pending_ = 0;
};

// A sorted list box's order: letter case ignored, then bytewise.
void SortLikeListBox(std::vector<std::string>& names, size_t from)
{
    // Keeps names.begin() + from inside the vector. Callers with an unused slot 0 pass 1, so that
    // the empty string there is not sorted among the names.
    if (names.size() <= from)
        return;
    std::stable_sort(names.begin() + (long)from, names.end(),
                     [](const std::string& a, const std::string& b) {
                         int c = CompareNoCase(a, b);
                         // Names that differ only in case compare equal at first. The bytewise
                         // test then gives them a fixed order instead of leaving it to the input.
                         return c != 0 ? c < 0 : a < b;
                     });
}

// Answers a new record that the caller must add to a list or delete, or null when the path gives
// no button. A path that is not absolute is accepted only as a panel file, so "menu.ixx" becomes a
// panel button and "readme.txt" nothing.
ButtonRecord* MakeButtonFor(const std::string& path)
{
    // The shortest useful path is a drive root such as "C:\", three characters.
    if (path.size() < 3)
        return nullptr;
    if (IsAbsolutePath(path)) {
        if (IsExcludedDocument(path))
            return nullptr;
        return ButtonRecord::CreateButton(true, true, kFileButton, "", path.c_str(), nullptr, nullptr, 0,
                                      kShowNormal);
    }
    if (EndsWith(path, ".ixx"))
        return ButtonRecord::CreateButton(true, true, kPanelButton, "", path.c_str(), nullptr, nullptr,
                                      0, kShowNormal);
    return nullptr;
}

std::vector<std::string> OnePath(const std::string& path)
{
    return std::vector<std::string>{std::string(), path};
}

} // namespace

bool PanelArraySink::TakeButtons(ButtonList& newButtons, const ButtonPoint* point)
{
    lastInserted_ = 0;
    // The code below addresses the new buttons as 1 to ButtonCount(), which needs a list without
    // gaps.
    newButtons.RemoveEmptySlots();
    if (!buttons_ || newButtons.ButtonCount() < 1) {
        newButtons.Clear();
        return false;
    }
    // Drops new buttons from the end until the rest fit. With Size() 178 and five new buttons, 183
    // is over 180, so three go and the first two stay.
    while (newButtons.ButtonCount() > 0 &&
           buttons_->Size() + newButtons.ButtonCount() > kMaxButtonSlots) {
        int last = newButtons.ButtonCount();
        newButtons.DeleteRange(last, last);
    }
    if (newButtons.ButtonCount() < 1)
        return false;

    // The first new button decides the group for the whole batch. The group runs from lo up to,
    // but not including, hi, so hi is the place just behind its last button and the default when
    // there is no drop cell.
    const int kind = newButtons.ButtonAt(1)->kind;
    const int lo = buttons_->FirstIndexOfKindFrom(kind);
    const int hi = buttons_->FirstIndexOfKindFrom(kind + 1);
    if (lo < 1 || lo >= kMaxButtonSlots || hi < 2 || hi >= kMaxButtonSlots) {
        newButtons.Clear();
        return false;
    }
    int drop = point ? DropIndex(*point) : 0;
    int at = hi;
    if (drop > 0) {
        // A drop outside the group is moved to its nearer end: with lo 5 and hi 9, cell 3 gives 5
        // and cell 12 gives 9. The next line keeps the place at 2 or above, so slot 1 is never
        // displaced.
        at = std::max(lo, std::min(drop, hi));
        at = std::max(2, std::min(at, buttons_->Size()));
    }

    unsigned long group[5];
    bool recolour = GroupColours(kind, group);
    ButtonColours colours{};
    if (recolour)
        std::copy(group, group + 5, colours.begin());
    // A button of the same kind at the insertion place outranks the design's group colours, so
    // buttons dropped into a group look like the one they land on. With neither source the records
    // keep their own colours.
    if (const ButtonRecord* neighbour = buttons_->ButtonAt(at)) {
        if (neighbour->kind == kind) {
            colours = neighbour->GetColours();
            recolour = true;
        }
    }

    int inserted = 0;
    // Each insertion at the same index pushes the earlier ones back, so going from last to first
    // keeps the order: C, then B, then A at index 5 ends as A, B, C in 5 to 7.
    for (int i = newButtons.ButtonCount(); i >= 1; --i) {
        ButtonRecord* record = newButtons.Detach(i);
        if (!record)
            continue;
        if (recolour)
            record->SetColours(colours);
        if (buttons_->InsertAt(at, record))
            ++inserted;
        else
            delete record;
    }
    newButtons.Clear();
    if (inserted == 0)
        return false;
    // For three buttons inserted at 5 this is 7. Both values count accepted insertions only, and
    // it is set before ButtonsChanged so that an override can already read LastInserted().
    lastInserted_ = at + inserted - 1;
    ButtonsChanged(at, inserted);
    return true;
}

// The point is ignored: the place comes from the mouse pointer in screen coordinates, whereas a
// drop point is relative to the window that received the drop.
bool FreeButtonSink::TakeButtons(ButtonList& newButtons, const ButtonPoint*)
{
    if (!buttons_)
        return false;
    POINT cursor{};
    GetCursorPos(&cursor);
    ButtonPoint centre;
    centre.x = cursor.x;
    centre.y = cursor.y;
    return buttons_->AdoptAsFreeButtons(&newButtons, &centre);
}

namespace {

// Buttons for paths 1 ... into newButtons, at most free of them, none that
// list would refuse beside excluded. Any key or mouse button stops the run;
// every 50 buttons the user is asked whether to go on.
void MakeButtons(ButtonSink& sink, const std::vector<std::string>& paths, const ButtonList& list, int free,
                 const std::string& excluded, bool tell, ButtonList& newButtons)
{
    // Stopping, or answering no below, only ends the loop. The buttons made until then stay in
    // newButtons and are still registered by AddButtons.
    StopWatch stop;
    int lastAsked = 0;
    for (size_t i = 1; i < paths.size(); ++i) {
        if (stop.UserStopped()) {
            if (sink.IsPanel())
                sink.CentrePointer();
            Inform(kStopped);
            break;
        }
        if (newButtons.ButtonCount() >= free)
            break;
        // Counts the buttons already in the list together with the new ones: 48 there and 2 new
        // make 50 and bring up the question. lastAsked prevents the same question from returning
        // when the next path yields no button and n is still 50.
        int n = list.CountOfKind(kAnyKind) + newButtons.ButtonCount();
        if (n > 0 && n % 50 == 0 && n != lastAsked) {
            lastAsked = n;
            sink.CentrePointer();
            if (!Ask("ボタンの数が  " + std::to_string(n) +
                     "  になりました。\r\nボタンの登録を続けますか？"))
                break;
        }
        ButtonRecord* record = MakeButtonFor(paths[i]);
        if (!record)
            continue;
        // The conflict test comes first, so a record that list would refuse never enters
        // newButtons. Either failure leaves the record owned here.
        if (list.FindConflict(*record, excluded, tell) || !newButtons.Add(record))
            delete record;
    }
}

// The records (from index 1) moved into newButtons; records is emptied.
void MoveRecords(ButtonList& records, ButtonList& newButtons)
{
    while (records.Size() > 1) {
        ButtonRecord* record = records.Detach(1);
        // An empty slot 1 does not mean the end, as records may follow it. Closing the gaps brings
        // the next one to slot 1; if that slot is still empty nothing is left, and the break
        // prevents an endless loop.
        if (!record) {
            records.RemoveEmptySlots();
            if (!records.ButtonAt(1))
                break;
            continue;
        }
        if (!newButtons.Add(record))
            delete record;
    }
    records.Clear();
}

} // namespace

bool AddButtons(ButtonSink& sink, const ButtonPoint* point, const std::vector<std::string>* paths,
                ButtonList* records, bool tell, bool summary)
{
    ButtonList newButtons;
    // Exactly one source must be given: both null or both set is refused.
    if ((paths == nullptr) == (records == nullptr))
        return false;
    if (paths && paths->size() < 2)
        return false;
    ButtonList* list = sink.Buttons();
    if (!list)
        return false;

    const bool panel = sink.IsPanel();
    int before = 0;
    if (panel) {
        if (!sink.IsShown())
            return false;
        // Taken before anything is added, because the summary at the end is the difference from
        // this count.
        before = list->CountOfKind(kAnyKind);
        if (before >= kButtonLimit) {
            sink.CentrePointer();
            Inform("現在のボタンパネルには　\n\n" + std::to_string(kButtonLimit - 1) +
                       "　個のユーザーボタンがあります。\n\nこれ以上のボタンは追加できません。",
                   kCannotAddCaption);
        }
    }
    const std::string excluded = sink.ExcludedTarget();
    // Size() includes the unused slot 0, so a list holding only that slot has 179 places. The
    // limit is applied while buttons are made from paths; ready-made records are cut to size by
    // the panel's TakeButtons.
    const int free = kMaxButtonSlots - list->Size();
    if (free < 1)
        return false;
    WaitCursor wait;

    if (paths)
        MakeButtons(sink, *paths, *list, free, excluded, tell, newButtons);
    else
        MoveRecords(*records, newButtons);

    // MoveRecords tests nothing, so ready-made records meet their conflict check here. Without
    // summary the run ends with no message from this function.
    if (!list->RemoveConflicts(newButtons, excluded, true)) {
        if (summary) {
            sink.CentrePointer();
            Inform("選択されたアイテムはすべて存在しています。\n\nあるいは登録するファイル位置に問題があります。"
                   "\n\nボタンを追加できません。",
                   kCannotAddCaption);
        }
        return false;
    }

    if (!sink.TakeButtons(newButtons, point))
        return false;

    if (panel && summary) {
        // Measured on the list itself, since TakeButtons empties newButtons and may have dropped
        // some for lack of room. A single added button is not announced.
        int added = list->CountOfKind(kAnyKind) - before;
        sink.CentrePointer();
        if (added > 1)
            Inform("現在のボタンパネルに　" + std::to_string(added) + "　個のボタンを追加しました",
                   "ボタンを追加しました");
        else if (added == 0)
            Inform("選択されたアイテムはすべて存在しています。\n\nボタンを追加できません。",
                   kCannotAddCaption);
    }
    return true;
}

bool DropPaths(ButtonSink& sink, const ButtonPoint& point, const std::vector<std::string>& names,
               const std::vector<std::string>& unnamed)
{
    // Goes on with no usable name as long as there are unnamed ones, so that the user still gets
    // their failure messages.
    if (names.size() < 2 && unnamed.empty())
        return false;
    if (!Ask("ドロップファイルのボタンを登録しますか？", kDropCaption))
        return false;
    for (const std::string& name : unnamed) {
        ShowButtonFailure(name, false);
        WaitCursor::Restore();
    }
    if (names.size() < 2)
        return false;
    size_t count = names.size() - 1;
    // Slot 0 is not counted. Of 200 dropped files the first 178 in drop order are considered after
    // a yes; names filtered out below are not replaced by later ones.
    if (count > (size_t)kMaxFilesPerDrop) {
        if (!Ask("ファイルのボタンは、１度に最大１７８個まで作成できます。\n\nダブっているファイルボタンは、作成しません。"
                 "\n\nよろしいですか？",
                 kDropCaption))
            return false;
        count = kMaxFilesPerDrop;
    }
    std::vector<std::string> paths{std::string()};
    for (size_t i = 1; i <= count; ++i) {
        const std::string& name = names[i];
        if (name.empty() || name.size() > (size_t)kMaxPathBytes)
            continue;
        if (IsExcludedDocument(name) || IsExcludedProgram(name))
            continue;
        paths.push_back(name);
    }
    SortLikeListBox(paths, 1);
    if (paths.size() < 2)
        return false;
    sink.Activate();
    // Duplicates are not reported one by one for a drop; the summary covers them.
    return AddButtons(sink, &point, &paths, nullptr, false, true);
}

bool DropFiles(ButtonSink& sink, void* dropHandle)
{
    HDROP drop = (HDROP)dropHandle;
    if (!drop)
        return false;
    // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
    UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::string> names{std::string()}, unnamed;
    names.reserve(count + 1);
    for (UINT i = 0; i < count; ++i) {
        UINT length = DragQueryFileW(drop, i, nullptr, 0);
        if (length == 0 || length > 32767)
            continue;
        // The reported length leaves out the terminating null, which the call still writes: hence
        // one character more for the buffer, cut off again afterwards.
        std::wstring name(length + 1, L'\0');
        DragQueryFileW(drop, i, &name[0], length + 1);
        name.resize(length);
        std::string path;
        if (fw::NarrowPath(name, path))
            names.push_back(path);
        else
            unnamed.push_back(path);
    }
    POINT at{};
    DragQueryPoint(drop, &at);
    ButtonPoint point;
    point.x = at.x;
    point.y = at.y;
    return DropPaths(sink, point, names, unnamed);
}

bool RegisterSeveralFiles(ButtonSink& sink, std::string* fileDialogFolder)
{
    if (!sink.IsShown())
        return false;
    std::string folder;
    LineList chosen, refused;
    int count = ChooseFiles(sink.OwnerWindow(), true, kMaxFilesPerDrop,
                            "ファイルのボタン登録 ( 最大１７８枚まで )　　■■　選択ファイル群の、名前の長さの合計は、"
                            "１０ＫＢ以内になるようにしてください。■■",
                            fileDialogFolder ? *fileDialogFolder : std::string(),
                            "すべてのファイル (*.*)|*.*|", 1, folder, chosen, &refused);
    for (const std::string& name : refused)
        ShowButtonFailure(name, false);
    if (count < 1)
        return false;
    // The dialog's list has no unused first slot, so one is put in front for AddButtons.
    std::vector<std::string> paths{std::string()};
    for (const std::string& path : chosen)
        paths.push_back(path);
    bool added = AddButtons(sink, nullptr, &paths, nullptr, false, true);
    // The folder is remembered even when no button was added, but not when the dialog gave no
    // file, as that has returned above.
    if (fileDialogFolder && !folder.empty())
        *fileDialogFolder = folder;
    return added;
}

bool RegisterFolder(ButtonSink& sink)
{
    if (!sink.IsShown())
        return false;
    std::string refused;
    std::string folder = ChooseFolder(sink.OwnerWindow(), &refused);
    if (!refused.empty())
        ShowButtonFailure(refused, false);
    if (folder.empty())
        return false;
    std::vector<std::string> paths = OnePath(folder);
    return AddButtons(sink, nullptr, &paths, nullptr, true, false);
}

bool AddOnePath(ButtonSink& sink, const ButtonPoint* point, const std::string& path)
{
    std::vector<std::string> paths = OnePath(path);
    return AddButtons(sink, point, &paths, nullptr, true, false);
}

// The function name serves as both title and target. RunButton looks a menu button up by its title
// and refuses an empty target, so both must be filled.
bool AddMenuButton(ButtonSink& sink, const std::string& functionName)
{
    ButtonRecord* record = ButtonRecord::CreateButton(true, false, kMenuButton, functionName.c_str(),
                                              functionName.c_str(), nullptr, nullptr, 0, kShowNormal);
    if (!record)
        return false;
    ButtonList records;
    if (!records.Add(record)) {
        delete record;
        return false;
    }
    return AddButtons(sink, nullptr, nullptr, &records, true, false);
}

int StandardButtons(ButtonList& list, int maximum)
{
    struct Row {
        const char* title;
        const char* program;
    };
    static const Row kPrograms[] = {
        {"エクスプローラー", "Explorer.exe"},
        {"メモ帳", "Notepad.exe"},
        {"ワードパッド", "Write.exe"},
    };
    int added = 0;
    // The user asked for none of these: a system lacking one of the programs,
    // or whose copy shows no icon, gets no button and no message for it.
    QuietNotices quiet;
    // Adds to the caller's list directly, without the conflict test of AddButtons, and counts only
    // the records the list accepted.
    auto make = [&](const std::string& title, const std::string& target) {
        ButtonRecord* record = ButtonRecord::CreateButton(true, false, kFileButton, title.c_str(),
                                                  target.c_str(), nullptr, nullptr, 0, kShowNormal);
        if (!record)
            return;
        if (list.Add(record))
            ++added;
        else
            delete record;
    };
    // "C:\Windows" gives "C:\" and "C:\Windows". The length test ensures that the folder is more
    // than the root, which would otherwise appear twice. These two do not count towards maximum.
    if (WindowsFolder.size() > 3 && WindowsFolder[1] == ':' && WindowsFolder[2] == '\\') {
        make("", WindowsFolder.substr(0, 3));
        make("", WindowsFolder);
    }
    int rows = 0;
    for (const Row& row : kPrograms) {
        if (rows >= maximum)
            break;
        // Counts the programs tried, not those found: with maximum 2 and no Explorer, only Notepad
        // can be added.
        ++rows;
        std::string path = FindInSystemFolders(row.program);
        if (path.size() > 2)
            make(row.title, path);
    }
    return added;
}

// False means unusable arguments only. A run stopped by the user or by the limit answers true with
// the paths gathered so far, so callers cannot tell it from a complete one.
bool CollectFiles(std::vector<std::string>* out, int maximum, const std::vector<std::string>& folders,
                  const std::vector<std::string>& patterns)
{
    if (!out || folders.size() < 2 || patterns.size() < 2 || patterns.size() - 1 > 99)
        return false;
    out->clear();
    out->reserve(201);
    out->emplace_back();
    StopWatch stop;
    // The order is sorted only within one pattern and folder, with the patterns in the order
    // given. A file matching two patterns is listed twice.
    for (size_t p = 1; p < patterns.size(); ++p) {
        const std::string& pattern = patterns[p];
        if (pattern.empty() || pattern.size() > 9)
            continue;
        for (size_t f = 1; f < folders.size(); ++f) {
            if (stop.UserStopped()) {
                Inform(kStopped);
                return true;
            }
            const std::string folder = WithTrailingBackslash(folders[f]);
            // The pattern is a bare extension: "txt" searches for "*.txt". A lone "*" becomes
            // "*.*", which Windows also matches against names without an extension.
            std::string mask = folder + (pattern == "*" ? std::string("*.*") : "*." + pattern);
            std::vector<std::string> names;
            WIN32_FIND_DATAW data;
            HANDLE search = FindFirstFileW(fw::Wide(mask).c_str(), &data);
            if (search == INVALID_HANDLE_VALUE)
                continue;
            // A continue in this loop still moves on to the next entry through the condition, and
            // nothing returns from inside it, so FindClose is always reached.
            do {
                const DWORD hidden = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_TEMPORARY;
                if (data.dwFileAttributes & hidden)
                    continue;
                std::string name;
                const bool named = fw::NarrowEntryName(data.cFileName, data.cAlternateFileName, name);
                // "." and ".." are visible folders, but no button of them
                // could be made: leave them out without a message.
                if (name.empty() || name == "." || name == "..")
                    continue;
                if (!named) {
                    ShowButtonFailure(folder + name, false);
                    WaitCursor::Restore();
                    continue;
                }
                names.push_back(LowerAscii(name));
            } while (FindNextFileW(search, &data));
            FindClose(search);
            SortLikeListBox(names, 0);
            for (const std::string& name : names) {
                // Tested before a name is added, so exactly maximum paths bring no message; one
                // more name found does, even if the filters below would have dropped it.
                if ((int)out->size() - 1 >= maximum) {
                    Inform("フォルダ\n\n" + folders[f] + "  で\n\nファイル数が  " + std::to_string(maximum) +
                           "  を越えました。\n\nファイル抽出を中止します。");
                    return true;
                }
                std::string path = folder + name;
                if (path.size() > (size_t)kMaxPathBytes)
                    continue;
                if (IsExcludedDocument(path) || IsExcludedProgram(name))
                    continue;
                out->push_back(path);
            }
        }
    }
    return true;
}

ButtonSink* CreateFolderPanel(FolderPanelHost& host, const std::string& folder,
                              const std::vector<std::string>& patterns)
{
    if (!IsFolder(folder, true, false, false))
        return nullptr;
    // "C:\Data\Work" gives the panel name "Work" and the file "Work.ixx". A path ending in a
    // backslash, such as a drive root, leaves an empty name and is refused.
    size_t slash = FindLastChar(folder, '\\');
    std::string name = slash == kNoPos ? folder : folder.substr(slash + 1);
    if (name.empty() || name[0] == '[' || ContainsChar(name, ',') || host.IsReservedName(name))
        return nullptr;
    const std::string file = name + ".ixx";
    if (!IsSafePanelFileName(file))
        return nullptr;
    bool created = false;
    ButtonSink* panel = host.OpenPanel(file, &created);
    if (!panel)
        return nullptr;
    ButtonList* list = panel->Buttons();
    // An existing panel keeps its buttons and gets the folder's entries added. The panel is saved
    // and returned even when it is full or nothing could be added.
    if (list && list->Size() < kMaxButtonSlots) {
        std::vector<std::string> paths;
        if (CollectFiles(&paths, 2000, OnePath(folder), patterns))
            AddButtons(*panel, nullptr, &paths, nullptr, true, false);
    }
    host.SavePanel(*panel);
    if (created)
        host.RegisterNewPanel(file);
    return panel;
}

bool ConfirmSystemPanel(const std::string& text, const std::string& folder)
{
    // The folder is tested after the answer, so OK with an unusable folder gives the same false as
    // Cancel.
    if (!MessageBoxOwner::AskOkCancel(text))
        return false;
    return IsFolder(folder, true, true, false);
}
