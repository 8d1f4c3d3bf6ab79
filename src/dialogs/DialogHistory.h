#pragma once
// The input histories of the panel dialogs: the search texts of the button
// search ("[HISFINDSW]") and the names of new panels ("[HISPANMAKE]"). A
// dialog adds its text when it is confirmed; the lists are kept in the
// settings file. The "H" buttons that would offer them again are not built
// yet (they stay greyed); until then this is all there is of the two lists.
// Portable.
#include <string>
#include <vector>

class SettingsFile;

extern const char* const kSearchHistoryHeader;     // "[HISFINDSW]"
extern const char* const kNewPanelHistoryHeader;   // "[HISPANMAKE]"

// Adds the text at the top of the list with that header (moving an equal
// entry there); refused when empty, beginning with "[" or longer than the
// list takes. False for a header that is not one of the two.
bool AddToDialogHistory(const std::string& header, const std::string& text);
// The entries, newest first (slot 0 unused); empty for another header.
const std::vector<std::string>& DialogHistoryEntries(const std::string& header);

// The two lists become the owners of their sections: read at start-up (the
// list's standing texts appended after the user's), written at exit.
void InstallDialogHistories(SettingsFile& file);
