#pragma once
// The menu entry table: eight fixed entries (the five menu functions and
// three default icons), then one entry per panel file of the program folder.
// Menu and panel buttons keep only the index of their entry and show its
// icon, so changing an entry's icon changes every such button. An entry that
// goes is emptied in place: indices never change while the program runs.
// Stored in the settings file under "[PANEL]".
#include "buttons/ButtonIcon.h"

#include <string>
#include <unordered_map>
#include <vector>

class ButtonRecord;
class LineList;

constexpr int kBuiltInEntries = 8;
constexpr int kFirstPanelEntry = 9;
constexpr int kEntryTopMenu = 1, kEntryPanelList = 2, kEntryMinimise = 3,
              kEntryClosePanel = 4, kEntryButtonSearch = 5, kEntryDefaultPanel = 6,
              kEntryDefaultApp = 7, kEntryDefaultIcon = 8;
// entryIconIndex of an entry whose icon nobody has chosen yet.
constexpr int kIconNotChosen = -2;

// The file of the built-in entries.
extern const char* const kBuiltInEntryFile;   // "|"
extern const char* const kPanelFileExtension; // ".ixx"

struct MenuEntry {
    std::string entryName;        // empty: an emptied slot
    std::string entryFile;        // "name.ixx", or "|" for the built-ins
    std::string entryIconFile;    // empty: the standard icon
    int entryIconIndex = 0;       // or the standard icon's resource id
    IconHandle entryIcon = nullptr;   // owned, loaded when first asked for
    int keptFlags[3] = {1, 0, 0};  // read and written with the entry, no effect
};

// A panel file name the program may open, write or delete: a plain name
// ending in ".ixx" (letter case ignored) with something before it, and no
// "\", "/", ":", "..", "," or control character, at most 260 bytes.
bool IsSafePanelFileName(const std::string& file);

class MenuEntryTable {
public:
    MenuEntryTable();
    ~MenuEntryTable();
    MenuEntryTable(const MenuEntryTable&) = delete;
    MenuEntryTable& operator=(const MenuEntryTable&) = delete;

    // Slots including slot 0.
    int Size() const { return (int)entries_.size(); }
    // null outside 1 ... Size() - 1.
    const MenuEntry* EntryAt(int slot) const;

    // Names compare with letter case ignored; a ".ixx" at the end of the
    // name asked for is cut first.
    int FindEntry(const std::string& name) const;
    bool IsReservedName(const std::string& name, bool builtInOnly) const;
    static int MenuFunctionIndex(const std::string& name);
    static std::string MenuFunctionName(int index);
    static bool IsTopMenuName(const std::string& name);
    std::string FileOfName(const std::string& name) const;
    std::string NameOfFile(const std::string& file) const;
    // The cached icon, loaded when needed; none for emptied or unknown
    // slots. The table keeps ownership.
    IconHandle EntryIcon(int slot);
    // "deficon" and its icon, or an empty text when there is no such entry.
    std::string DefaultIconName(IconHandle* icon);
    // The names of the panel entries (slots from 9 with a name), in the
    // order a sorted list box shows them.
    std::vector<std::string> PanelNames() const;
    // Empties the list box (an HWND) and adds the panel names; a sorted list
    // box sorts them. Windows only.
    void ListPanels(void* listBox) const;

    int Register(const std::string& name, const std::string& file, const std::string& iconFile,
                 int iconIndex);
    bool SetEntryIcon(int slot, const std::string& name, const std::string& file,
                      const std::string& iconFile, int iconIndex);
    void CopyIconToButton(ButtonRecord& button) const;
    void UpdatePanelEntry(bool add, const std::string& name, const std::string& file);
    bool IsStandardIcon(int slot) const;
    bool RestoreStandardIcon(int slot);
    // Adds an entry for every panel file of the program folder that has
    // none; with removeMissing, empties the panel entries whose file is gone.
    void Refresh(bool removeMissing);

    void Load(const std::string& header, const LineList& lines);
    void Load(const std::string& header, const std::vector<std::string>& lines);
    void Save(const std::string& header, LineList& lines) const;
    void Save(const std::string& header, std::vector<std::string>& lines) const;

    // The standard icon resource id of built-in slot 1 ... 8, 0 otherwise.
    static int StandardIconId(int slot);

private:
    void MakeBuiltIns();
    void DestroyIcons();
    void ClearIcon(MenuEntry& entry);
    bool PanelFilePresent(const std::string& file) const;
    std::string EntryLine(const MenuEntry& entry) const;
    template <class Lines> void LoadFrom(const std::string& header, const Lines& lines);

    // The slot a name (folded as EqualsNoCase folds it) finds first: every
    // menu and panel button asks by name, so the table is not walked each
    // time. Added to as named entries are appended; rebuilt after a name
    // goes.
    int SlotOfName(const std::string& wanted) const;
    void NameAdded(int slot);
    void NamesChanged();

    std::vector<MenuEntry> entries_;
    mutable std::unordered_map<std::string, int> slotOfName_;
    mutable bool namesIndexed_ = false;
};

// The application's one table (made on first use).
MenuEntryTable& AppMenuEntryTable();
