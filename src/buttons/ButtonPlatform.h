#pragma once
// The few system services of the button code, one implementation per
// platform: ButtonPlatform.cpp on Windows, ButtonPlatform.native.cpp in the
// native build (which records the messages instead of showing them, so the
// tests can read them).
#include <string>
#include <vector>

// The application's information box (exclamation-free "i" box, OK only).
void ButtonInfoBox(const std::string& text, const std::string& caption);

// The system's exclamation beep: refused input, no message.
void ButtonBeep();

// The user pressed a key or a mouse button since the last look (the
// system's input-state test); used to stop the automatic start.
bool ButtonUserInputPending();

// The names (no folder) of the files in `folder` whose names end in
// extension (letter case ignored, e.g. ".ixx"); folders are left out. Sorted
// as a sorted list box sorts them: letter case ignored, then bytewise.
std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& extension);
