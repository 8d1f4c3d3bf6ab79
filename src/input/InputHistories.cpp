/*
 * Builds the program's input histories from a fixed table and binds each to its section of the
 * settings file. The constructor configures each list from its row. InstallHistoryOwners then
 * looks up the default programs, resets the lists and registers read and write callbacks that pass
 * the section's lines to Load and Save. AppInputHistories holds the one set that the short
 * overload binds.
 */
#include "input/InputHistories.h"

#include "files/SettingsFile.h"
#include "util/Path.h"

namespace {

struct ListSpec {
    const char* section;
    int maxEntries;
    int widthHint;
    bool ignoreCase;
    int maxLength;
    const char* defaults;
};

// Indexed by HistoryList, so the rows must keep the enum's order. A new enum value without a row
// would hand Configure null pointers for its texts.
const ListSpec kLists[int(HistoryList::Count)] = {
    {"[HISRUNFILESELECT]", 50, 0, true, 256, ""},
    {"[HISFINDSW]", 50, 120, false, 32,
     ".txt,.exe,.hlp,.bmp,.url,.wri,\\windows,\\system,\\program files,\\help,\\temp,\\temporary,\\command,\\dos,"},
    {"[HISPAGEICON]", 50, 0, true, 256, ""},
    {"[HISPANMAKE]", 50, 150, true, 30, "Windows,メインパネル,テキスト,画像,ビデオ,メール,サウンド,ヘルプ,"},
    {"[HISDEFSTYLE]", 50, 150, true, 30,
     "文字,アイコン,アイコン横文字,アイコン下文字,文字ボタン,アイコンボタン,アイコン横文字ﾌﾛｰﾄ,アイコン下文字ボタン,"},
};

const char* const kDefaultPrograms[] = {"notepad.exe", "write.exe"};

} // namespace

InputHistories::InputHistories()
{
    for (int i = 0; i < Count(); ++i) {
        const ListSpec& s = kLists[i];
        lists_[i].Configure(s.section, s.maxEntries, s.widthHint, s.ignoreCase, s.maxLength, s.defaults);
        lists_[i].Reset();
    }
}

InputHistory* InputHistories::Find(const std::string& section)
{
    for (InputHistory& list : lists_)
        if (list.Section() == section)
            return &list;
    return nullptr;
}

void InputHistories::FindDefaultPrograms()
{
    std::vector<std::string> found;
    for (const char* program : kDefaultPrograms) {
        std::string path = FindInSystemFolders(program);
        if (!path.empty())
            found.push_back(path);
    }
    // This only replaces the defaults; the entries stay as they are until the next Reset or Load.
    Get(HistoryList::ProgramPath).SetDefaults(found);
}

void InputHistories::ResetAll()
{
    for (InputHistory& list : lists_)
        list.Reset();
}

InputHistories& AppInputHistories()
{
    static InputHistories lists;
    return lists;
}

void InstallHistoryOwners(SettingsFile& file, InputHistories& histories)
{
    histories.FindDefaultPrograms();
    histories.ResetAll();
    for (int i = 0; i < InputHistories::Count(); ++i) {
        // The callbacks keep this raw pointer, so the histories must live as long as the file may
        // call them.
        InputHistory* list = &histories.At(i);
        SettingsOwner owner;
        owner.read = [list](const SettingsLines& lines) {
            list->Load(lines);
            return true;
        };
        owner.write = [list](SettingsLines& lines) {
            list->Save(lines);
            return true;
        };
        // Entries beyond the list's size are dropped by design (the oldest
        // give way to the defaults), so no count check.
        file.SetOwner(list->Section(), std::move(owner));
    }
}

void InstallHistoryOwners(SettingsFile& file)
{
    InstallHistoryOwners(file, AppInputHistories());
}
