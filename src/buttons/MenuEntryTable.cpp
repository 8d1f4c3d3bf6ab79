/*
 * Keeps menu and panel entries in one vector whose index is the slot number, and finds them by
 * name through a hash map built at the first lookup. Loading starts again from the fixed entries,
 * adds the stored panel lines whose files exist, then lets Refresh add the panel files that no
 * line named. Icons are loaded only when EntryIcon is asked for them, and the table destroys them
 * itself. Whatever appends a named entry must call NameAdded, and whatever empties one must call
 * ClearIcon, ResetEntry and NamesChanged, or the map and the icons no longer match the entries.
 */
#include "buttons/MenuEntryTable.h"

#include "util/Globals.h"
#include "buttons/ButtonHost.h"
#include "buttons/ButtonLines.h"
#include "buttons/ButtonPlatform.h"
#include "buttons/ButtonRecord.h"
#include "util/LineList.h"
#include "util/Mbcs.h"
#include "util/Path.h"

#include <algorithm>
#include <string_view>

const char* const kBuiltInEntryFile = "|";
const char* const kPanelFileExtension = ".ixx";

namespace {

struct BuiltIn {
    const char* name;
    int iconId;
};

// The order is fixed by the kEntry constants: a row's position plus one is its slot, so "defpnl",
// the sixth row, must stay at kEntryDefaultPanel.
const BuiltIn kBuiltIns[kBuiltInEntries] = {
    {"メ ニ ュ ー", 133}, {"パネルリスト", 136}, {"最小化", 134}, {"パネル閉じる", 168},
    {"ボタン検索", 215},   {"defpnl", 166},       {"defapp", 165}, {"deficon", 164},
};

// Turns "Tools.ixx" into "Tools"; the 4 is the length of the extension. The name ".ixx" alone
// becomes empty, which the lookups treat as not found.
std::string WithoutIxx(const std::string& name)
{
    if (EndsWith(name, kPanelFileExtension))
        return name.substr(0, name.size() - 4);
    return name;
}

// "|" is among the characters IsSafePanelFileName refuses, so this mark can never be mistaken for
// a panel file.
bool IsBuiltInFile(const std::string& file)
{
    return file == kBuiltInEntryFile;
}

std::string ProgramFolderPath(const std::string& file)
{
    const std::string& folder = ProgramFolderSlash.empty() ? WithTrailingBackslash(ProgramFolder)
                                                           : ProgramFolderSlash;
    return folder + file;
}

// The title a panel file names in its first three lines ("PanelTitle=...",
// letter case as written).
std::string PanelTitleOfLines(const LineList& lines)
{
    static const std::string kKey = "PanelTitle=";
    // Lines count from 1. A bare "PanelTitle=" gives an empty title, the same answer as no title
    // line at all.
    for (int i = 1; i <= 3 && i <= lines.Count(); ++i) {
        const std::string& line = lines.Line(i);
        if (line.compare(0, kKey.size(), kKey) == 0)
            return line.substr(kKey.size());
    }
    return std::string();
}

// Overwrites the icon handle without destroying it, so ClearIcon must have run on the entry first.
void ResetEntry(MenuEntry& entry)
{
    entry = MenuEntry();
}

} // namespace

bool IsSafePanelFileName(const std::string& file)
{
    // The shortest name accepted has five bytes, such as "a.ixx".
    if (file.size() <= 4 || file.size() > (std::size_t)kMaxPathBytes || !EndsWith(file, kPanelFileExtension))
        return false;
    static constexpr std::string_view kRefused = "\\/:,*?\"<>|";
    for (std::size_t i = 0; i < file.size(); i = NextChar(file, i)) {
        // Two-byte characters are passed over, since their second byte may have the value of a
        // backslash or "|" without being one.
        if (CharLength(file, i) != 1)
            continue;
        unsigned char c = (unsigned char)file[i];
        if (c < 0x20 || c == 0x7F || kRefused.find((char)c) != std::string_view::npos)
            return false;
    }
    return FindInText(file, "..") == kNoPos;
}

MenuEntryTable::MenuEntryTable()
{
    MakeBuiltIns();
}

MenuEntryTable::~MenuEntryTable()
{
    DestroyIcons();
}

void MenuEntryTable::DestroyIcons()
{
    for (MenuEntry& entry : entries_)
        ClearIcon(entry);
}

// Setting the handle to null makes the next EntryIcon load afresh, and keeps a second ClearIcon
// from destroying the same icon twice.
void MenuEntryTable::ClearIcon(MenuEntry& entry)
{
    DestroyButtonIcon(entry.entryIcon);
    entry.entryIcon = nullptr;
}

void MenuEntryTable::MakeBuiltIns()
{
    // MenuEntry has no destructor that frees its icon, so the handles must be destroyed before the
    // vector is cleared.
    DestroyIcons();
    entries_.clear();
    entries_.reserve(50);
    // Slot 0 stays a nameless entry, so that 0 can mean "not found" in every lookup.
    entries_.emplace_back();
    for (const BuiltIn& b : kBuiltIns) {
        MenuEntry entry;
        entry.entryName = b.name;
        entry.entryFile = kBuiltInEntryFile;
        entry.entryIconIndex = b.iconId;
        entries_.push_back(entry);
    }
    NamesChanged();
}

// Needed when a name goes: a later slot may hold the same name and must then be found instead. The
// map is rebuilt by the next SlotOfName.
void MenuEntryTable::NamesChanged()
{
    namesIndexed_ = false;
    slotOfName_.clear();
}

// Does nothing while the map is not built, because SlotOfName will then walk all the entries, this
// one included.
void MenuEntryTable::NameAdded(int slot)
{
    // A name already known keeps its earlier slot, which a walk finds first.
    if (namesIndexed_ && !entries_[slot].entryName.empty())
        slotOfName_.emplace(LowerAscii(entries_[slot].entryName), slot);
}

// Expects a name already cut by WithoutIxx. It is const but may fill the mutable map, so even
// lookups change the table's state.
int MenuEntryTable::SlotOfName(const std::string& wanted) const
{
    if (!namesIndexed_) {
        slotOfName_.clear();
        for (int slot = 1; slot < Size(); ++slot)
            if (!entries_[slot].entryName.empty())
                slotOfName_.emplace(LowerAscii(entries_[slot].entryName), slot);
        namesIndexed_ = true;
    }
    auto it = slotOfName_.find(LowerAscii(wanted));
    return it == slotOfName_.end() ? 0 : it->second;
}

// The resource id comes from the fixed table, not from the entry, so it is still known after the
// user chose another icon: slot 3 gives 134.
int MenuEntryTable::StandardIconId(int slot)
{
    return slot >= 1 && slot <= kBuiltInEntries ? kBuiltIns[slot - 1].iconId : 0;
}

const MenuEntry* MenuEntryTable::EntryAt(int slot) const
{
    if (slot < 1 || slot >= Size())
        return nullptr;
    return &entries_[slot];
}

int MenuEntryTable::FindEntry(const std::string& name) const
{
    const std::string wanted = WithoutIxx(name);
    if (wanted.empty())
        return 0;
    return SlotOfName(wanted);
}

// With builtInOnly only slots 1 to 8 count; otherwise a panel's name is reserved as well.
bool MenuEntryTable::IsReservedName(const std::string& name, bool builtInOnly) const
{
    int slot = FindEntry(name);
    return builtInOnly ? slot >= 1 && slot <= kBuiltInEntries : slot > 0;
}

// Searches the fixed names alone, so it needs no table and never finds a panel. The three default
// icons count too: "defapp" gives 7.
int MenuEntryTable::MenuFunctionIndex(const std::string& name)
{
    const std::string wanted = WithoutIxx(name);
    for (int i = 0; i < kBuiltInEntries; ++i)
        if (EqualsNoCase(wanted, kBuiltIns[i].name))
            return i + 1;
    return 0;
}

std::string MenuEntryTable::MenuFunctionName(int index)
{
    if (index < 1 || index > kBuiltInEntries)
        return std::string();
    return kBuiltIns[index - 1].name;
}

// Unlike FindEntry, this does not cut a ".ixx" from the name.
bool MenuEntryTable::IsTopMenuName(const std::string& name)
{
    return EqualsNoCase(name, kBuiltIns[0].name);
}

std::string MenuEntryTable::FileOfName(const std::string& name) const
{
    int slot = FindEntry(name);
    return slot ? entries_[slot].entryFile : std::string();
}

// The search goes by name and does not look at entryFile: "tools.ixx" finds the entry named
// "Tools", and the name is returned in the entry's own letter case.
std::string MenuEntryTable::NameOfFile(const std::string& file) const
{
    const std::string wanted = WithoutIxx(file);
    if (wanted.empty())
        return std::string();
    const int slot = SlotOfName(wanted);
    return slot ? entries_[slot].entryName : std::string();
}

// The name is checked first, so that a path leading out of the program folder is never looked up.
bool MenuEntryTable::PanelFilePresent(const std::string& file) const
{
    return IsSafePanelFileName(file) && FileExists(ProgramFolderPath(file));
}

// Tries the cached icon, then the chosen icon file, then the standard icon. The result is cached
// in the entry; if even the standard icon fails, null is kept and the next call tries again.
IconHandle MenuEntryTable::EntryIcon(int slot)
{
    if (slot < 1 || slot >= Size())
        return nullptr;
    MenuEntry& entry = entries_[slot];
    if (entry.entryName.empty())
        return nullptr;
    if (entry.entryIcon)
        return entry.entryIcon;
    const bool builtIn = IsBuiltInFile(entry.entryFile);
    const bool panel = !builtIn && EndsWith(entry.entryFile, kPanelFileExtension);
    // The file is checked only before a load; a cached icon has already been returned above.
    if (panel && !PanelFilePresent(entry.entryFile))
        return nullptr;
    if (IsAbsolutePath(entry.entryIconFile)) {
        if (IconHandle icon = LoadButtonIcon(entry.entryIconFile, entry.entryIconIndex)) {
            // The stored path is replaced only after a successful load, and only when a long form
            // was found.
            std::string longPath = LongPath(entry.entryIconFile);
            if (!longPath.empty())
                entry.entryIconFile = longPath;
            entry.entryIcon = icon;
            return icon;
        }
    }
    // A built-in gets its own picture, a panel that of "defpnl" (166), anything else that of
    // "defapp" (165).
    const int standardSlot = builtIn ? MenuFunctionIndex(entry.entryName)
                                     : (panel ? kEntryDefaultPanel : kEntryDefaultApp);
    const int id = StandardIconId(standardSlot ? standardSlot : kEntryDefaultApp);
    // A chosen icon that cannot be loaded now (its drive is away) is shown
    // as the standard icon but not forgotten: the next start may load it.
    if (!IsAbsolutePath(entry.entryIconFile)) {
        // The entry now records the resource id in place of kIconNotChosen, with an empty file to
        // mark the icon as standard.
        entry.entryIconIndex = id;
        entry.entryIconFile.clear();
    }
    entry.entryIcon = LoadStandardIcon(id);
    return entry.entryIcon;
}

// icon may be null when only the name is wanted. A handle given out still belongs to the table, so
// the caller must not destroy it.
std::string MenuEntryTable::DefaultIconName(IconHandle* icon)
{
    int slot = FindEntry(kBuiltIns[kEntryDefaultIcon - 1].name);
    if (icon)
        *icon = slot ? EntryIcon(slot) : nullptr;
    return slot ? entries_[slot].entryName : std::string();
}

std::vector<std::string> MenuEntryTable::PanelNames() const
{
    std::vector<std::string> names;
    for (int slot = kFirstPanelEntry; slot < Size(); ++slot)
        if (!entries_[slot].entryName.empty())
            names.push_back(entries_[slot].entryName);
    // Names that differ only in letter case compare equal at first; the plain comparison then
    // gives them a fixed order.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        int c = CompareNoCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

// Returns the slot of the name, old or new, or 0 when the name is empty or a new entry's panel
// file is not there. An existing entry keeps its name and file.
int MenuEntryTable::Register(const std::string& name, const std::string& file,
                          const std::string& iconFile, int iconIndex)
{
    if (name.empty())
        return 0;
    // An icon file with a comma could not be written into the entry line.
    const bool iconUsable = FindChar(iconFile, ',') == kNoPos;
    if (int slot = FindEntry(name)) {
        MenuEntry& entry = entries_[slot];
        // Only an entry still without a chosen icon takes the one given, so registering again does
        // not overwrite the user's choice.
        if (entry.entryIconIndex == kIconNotChosen && iconUsable) {
            entry.entryIconFile = iconFile;
            entry.entryIconIndex = iconIndex;
        }
        return slot;
    }
    if (!PanelFilePresent(file))
        return 0;
    MenuEntry entry;
    entry.entryName = WithoutIxx(name);
    entry.entryFile = file;
    if (iconUsable) {
        std::string longPath = LongPath(iconFile);
        entry.entryIconFile = longPath.empty() ? iconFile : longPath;
        entry.entryIconIndex = iconIndex;
    } else {
        entry.entryIconIndex = kIconNotChosen;
    }
    entries_.push_back(entry);
    NameAdded(Size() - 1);
    return Size() - 1;
}

// The slot must be the one the name finds, and a panel's file must match too, so an outdated slot
// number cannot change another entry's icon.
bool MenuEntryTable::SetEntryIcon(int slot, const std::string& name, const std::string& file,
                               const std::string& iconFile, int iconIndex)
{
    int found = FindEntry(name);
    if (!found || found != slot || FindChar(iconFile, ',') != kNoPos)
        return false;
    MenuEntry& entry = entries_[slot];
    if (entry.entryName.empty())
        return false;
    if (!IsBuiltInFile(entry.entryFile) && !EqualsNoCase(entry.entryFile, file))
        return false;
    // Without this EntryIcon would go on returning the picture of the old icon.
    ClearIcon(entry);
    entry.entryIconFile = iconFile;
    entry.entryIconIndex = iconIndex;
    return true;
}

// Copies the icon's file and index, not the handle, which stays with the table.
void MenuEntryTable::CopyIconToButton(ButtonRecord& button) const
{
    const MenuEntry* entry = EntryAt(button.menuEntry);
    if (!entry || entry->entryName.empty())
        return;
    button.iconFile = entry->entryIconFile;
    button.iconIndex = entry->entryIconIndex;
}

// Adds or empties one panel entry. The host is told in either case, even when the table did not
// change.
void MenuEntryTable::UpdatePanelEntry(bool add, const std::string& name, const std::string& file)
{
    if (add) {
        if (!FindEntry(name))
            Register(name, file, std::string(), kIconNotChosen);
    } else {
        int slot = FindEntry(name);
        // The fixed entries never go: buttons and menus rely on them.
        if (slot >= kFirstPanelEntry) {
            ClearIcon(entries_[slot]);
            ResetEntry(entries_[slot]);
            NamesChanged();
        }
    }
    TheButtonHost().PanelEntriesChanged();
}

bool MenuEntryTable::IsStandardIcon(int slot) const
{
    const MenuEntry* entry = EntryAt(slot);
    return entry && entry->entryIconFile.empty();
}

// Covers slots 1 to 5, the menu functions; the default icons and the panels are refused. The file
// is emptied before EntryIcon runs, so that it loads the standard icon at once.
bool MenuEntryTable::RestoreStandardIcon(int slot)
{
    if (slot < 1 || slot > kEntryButtonSearch || slot >= Size())
        return false;
    MenuEntry& entry = entries_[slot];
    ClearIcon(entry);
    entry.entryIconIndex = StandardIconId(slot);
    entry.entryIconFile.clear();
    EntryIcon(slot);
    return true;
}

// Changed panels are written before the folder is listed, so that files made by that step are in
// the list.
void MenuEntryTable::Refresh(bool removeMissing)
{
    TheButtonHost().WriteChangedPanels();
    std::vector<std::string> files = ListFolderFiles(ProgramFolder, kPanelFileExtension);
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const std::string& f) { return !IsSafePanelFileName(f); }),
                files.end());
    bool changed = false;
    for (const std::string& file : files) {
        const std::string base = WithoutIxx(file);
        if (FindEntry(base))
            continue;
        std::string name = base;
        LineList lines;
        if (ReadTextFile(ProgramFolderPath(file), lines, 5) >= 3) {
            // The title is used only when it matches the file name apart from letter case: "Tools"
            // is taken for tools.ixx, "Work" is not. With another name, FindEntry would miss the
            // entry at the next Refresh and add the file again.
            std::string title = PanelTitleOfLines(lines);
            if (!title.empty() && EqualsNoCase(title + kPanelFileExtension, file))
                name = title;
        }
        MenuEntry entry;
        entry.entryName = name;
        entry.entryFile = file;
        entry.entryIconIndex = kIconNotChosen;
        entries_.push_back(entry);
        NameAdded(Size() - 1);
        changed = true;
    }
    if (removeMissing) {
        // Starts after the fixed entries, which have no file to miss. A slot is emptied and not
        // erased, because buttons hold slot numbers.
        for (int slot = kFirstPanelEntry; slot < Size(); ++slot) {
            MenuEntry& entry = entries_[slot];
            if (entry.entryName.empty())
                continue;
            bool listed = std::any_of(files.begin(), files.end(), [&entry](const std::string& f) {
                return EqualsNoCase(f, entry.entryFile);
            });
            if (!listed) {
                ClearIcon(entry);
                ResetEntry(entry);
                NamesChanged();
                changed = true;
            }
        }
    }
    if (changed)
        TheButtonHost().PanelEntriesChanged();
}

// A new panel without an icon gives "Tools,Tools.ixx,,-2,1,0,0,": seven values, each followed by a
// comma, in the order LoadFrom reads them.
std::string MenuEntryTable::EntryLine(const MenuEntry& entry) const
{
    auto flag = [](int v) { return v ? "1," : "0,"; };
    return entry.entryName + "," + entry.entryFile + "," + entry.entryIconFile + "," +
           std::to_string(entry.entryIconIndex) + "," + flag(entry.keptFlags[0]) +
           flag(entry.keptFlags[1]) + flag(entry.keptFlags[2]);
}

void MenuEntryTable::Save(const std::string& header, LineList& lines) const
{
    lines.Add(header);
    for (int slot = 1; slot < Size(); ++slot) {
        const MenuEntry& entry = entries_[slot];
        if (entry.entryName.empty())
            continue;
        // Panels whose file is gone are left out of the settings, though their entries stay in
        // memory.
        if (!IsBuiltInFile(entry.entryFile) && !PanelFilePresent(entry.entryFile))
            continue;
        lines.Add(EntryLine(entry));
    }
    // The empty line ends the section: LoadFrom stops there.
    lines.Add(std::string());
}

void MenuEntryTable::Save(const std::string& header, std::vector<std::string>& lines) const
{
    LineList out;
    Save(header, out);
    for (const std::string& line : out)
        buttonlines::Append(lines, line);
}

// Drops all present entries and their icons first. Without the header no line is read, but Refresh
// still adds the panels found in the folder.
template <class Lines> void MenuEntryTable::LoadFrom(const std::string& header, const Lines& lines)
{
    MakeBuiltIns();
    const int start = FindHeaderLine(lines, header);
    const int count = start ? buttonlines::Count(lines) : 0;
    std::vector<std::string> f;
    for (int i = start + 1; start && i <= count; ++i) {
        const std::string& line = buttonlines::Line(lines, i);
        if (line.empty() || line[0] == '[')
            break;
        // A line that does not have exactly seven values, or has no name, is skipped and the
        // reading goes on.
        if (buttonlines::SplitValues(line, 8, f) != 7 || f[0].empty())
            continue;
        const int iconIndex = buttonlines::ParseInt(f[3]);
        if (IsBuiltInFile(f[1]) || !EndsWith(f[1], kPanelFileExtension)) {
            // A fixed entry whose icon the user changed: only its icon counts.
            int slot = MenuFunctionIndex(f[0]);
            if (slot >= 1 && slot <= kBuiltInEntries) {
                entries_[slot].entryIconFile = f[2];
                entries_[slot].entryIconIndex = iconIndex;
            }
            continue;
        }
        // When a name stands twice, the first line wins.
        if (!PanelFilePresent(f[1]) || FindEntry(f[0]))
            continue;
        MenuEntry entry;
        entry.entryName = f[0];
        entry.entryFile = f[1];
        entry.entryIconFile = f[2];
        entry.entryIconIndex = iconIndex;
        // Anything but "0" is read as 1, so an empty value counts as set.
        entry.keptFlags[0] = f[4] == "0" ? 0 : 1;
        entry.keptFlags[1] = f[5] == "0" ? 0 : 1;
        entry.keptFlags[2] = f[6] == "0" ? 0 : 1;
        entries_.push_back(entry);
        NameAdded(Size() - 1);
    }
    // Refresh runs last, so that stored entries keep their icons and flags and only files without
    // an entry get a new one.
    Refresh(false);
}

void MenuEntryTable::Load(const std::string& header, const LineList& lines)
{
    LoadFrom(header, lines);
}

void MenuEntryTable::Load(const std::string& header, const std::vector<std::string>& lines)
{
    LoadFrom(header, lines);
}

MenuEntryTable& AppMenuEntryTable()
{
    static MenuEntryTable table;
    return table;
}
