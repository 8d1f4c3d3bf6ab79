/*
 * Holds the process-wide values with their defaults, and stores the usable screen area so that its
 * rectangle, width and height agree.
 */
#include "util/Globals.h"

void* InstanceHandle = nullptr;
std::string ProgramFolder;
std::string ProgramFolderSlash;
std::string SettingsPath;
std::string WindowsFolder, WindowsFolderSlash;
std::string SystemFolder, SystemFolderSlash;
UsableScreenArea ScreenArea;
bool StartingUp = false;
bool ShuttingDown = false;
unsigned long CaptionColor = 0x0000FF;
unsigned long CaptionTextColor = 0xFFFFFF;

void SetUsableScreenArea(const ScreenRect& rect)
{
    ScreenArea.rect = rect;
    // Widened before subtracting, since far-apart edges could overflow an int.
    long long w = (long long)rect.right - rect.left;
    long long h = (long long)rect.bottom - rect.top;
    // Left 100 and right 150 give 50, so right moves to 300 and the width becomes 200; reversed
    // edges end the same way.
    if (w < kMinScreenSide) {
        w = kMinScreenSide;
        ScreenArea.rect.right = rect.left + kMinScreenSide;
    }
    if (h < kMinScreenSide) {
        h = kMinScreenSide;
        ScreenArea.rect.bottom = rect.top + kMinScreenSide;
    }
    ScreenArea.width = (int)w;
    ScreenArea.height = (int)h;
}
