#pragma once
// The program's input histories, one per remembering field, living for the
// whole run, and their sections of the settings file. Dialogs find their
// list here by what it remembers (or by its section header).
// Portable: the defaults are looked up through util.
#include "input/InputHistory.h"

#include <string>

class SettingsFile;

// In the order of the settings file.
enum class HistoryList {
    ProgramPath,   // "[HISRUNFILESELECT]": the program in the run-file selection
    SearchText,    // "[HISFINDSW]": the text of the button search
    IconSource,    // "[HISPAGEICON]": the icon folder of the icon page
    PanelName,     // "[HISPANMAKE]": the name of a new panel
    DesignName,    // "[HISDEFSTYLE]": a design name on the standard-design page
    Count
};

class InputHistories {
public:
    // The five lists with their limits and their fixed defaults.
    InputHistories();
    InputHistories(const InputHistories&) = delete;
    InputHistories& operator=(const InputHistories&) = delete;

    InputHistory& Get(HistoryList list) { return lists_[int(list)]; }
    // The list kept in that section (exact header), or null.
    InputHistory* Find(const std::string& section);
    InputHistory& At(int index) { return lists_[index]; }   // 0 ... Count - 1, file order
    static constexpr int Count() { return int(HistoryList::Count); }

    // The program path's defaults: notepad.exe and write.exe, each as found
    // first in the Windows folder and then in the system folder (a program
    // found in neither is left out). The folders must be known by then.
    void FindDefaultPrograms();
    // Every list empty but for its defaults.
    void ResetAll();

private:
    InputHistory lists_[int(HistoryList::Count)];
};

// The application's lists.
InputHistories& AppInputHistories();

// Makes the lists the owners of their sections in the settings file: the
// program paths are looked up and every list reset to its defaults (what a
// first start keeps), then the file's read fills them and its write saves
// them.
void InstallHistoryOwners(SettingsFile& file, InputHistories& histories);
void InstallHistoryOwners(SettingsFile& file);
