#pragma once
// Process-wide values set up once at start-up, before the frame exists.
// Portable on purpose: the file readers use the folders and the usable screen
// area, and they are built and tested without Windows headers.
#include <string>

struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The screen less the task bar. width and height never fall below
// kMinScreenSide, so nothing that divides by them can divide by zero.
struct UsableScreenArea {
    ScreenRect rect{0, 0, 1024, 738};
    int width = 1024;
    int height = 738;
};

constexpr int kMinScreenSide = 200;

extern void* InstanceHandle;             // the program's HINSTANCE
extern std::string ProgramFolder;        // without trailing backslash
extern std::string ProgramFolderSlash;   // with trailing backslash
extern std::string SettingsPath;
extern std::string WindowsFolder, WindowsFolderSlash;
extern std::string SystemFolder, SystemFolderSlash;
extern UsableScreenArea ScreenArea;
extern bool StartingUp;
extern bool ShuttingDown;
extern unsigned long CaptionColor;       // 0x00BBGGRR, kept in 0..0xFFFFFF
extern unsigned long CaptionTextColor;

// Stores a usable area computed elsewhere, raising implausible sizes to the
// minimum (used by start-up and by tests that need a given work area).
void SetUsableScreenArea(const ScreenRect& rect);
