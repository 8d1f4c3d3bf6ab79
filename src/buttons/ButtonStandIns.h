#pragma once
// Controls of the native stand-ins (ButtonIcon.native.cpp,
// ButtonPlatform.native.cpp), for the native tests: which icon files load,
// how many icons are alive, the messages that would have been shown, the
// user input seen during the automatic start, the host folder behind
// drive-letter paths. Only the native build defines these.
#include <string>

// LoadButtonIcon gives an icon for this file (letter case ignored) from now on.
void StandInAllowIconFile(const std::string& file);
// No icon file loads any more (standard icons always do).
void StandInForbidIconFiles();
// Icons made and not yet destroyed.
int StandInLiveIcons();

struct StandInMessage {
    std::string text;
    std::string caption;
};
int StandInMessageCount();
StandInMessage StandInLastMessage();
void StandInClearMessages();
int StandInBeepCount();

// ButtonUserInputPending answers true from the nth call on (0: never).
void StandInInputPendingAfter(int calls);

// Drive-letter paths "X:\a\b" are listed as hostFolder/a/b.
void StandInMapDrivesTo(const std::string& hostFolder);
