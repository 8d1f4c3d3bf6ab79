#pragma once
// Icons from files. The handle is an HICON behind void* so that portable code
// can hold it; the native build answers "no icon" everywhere.
#include <string>

using IconHandle = void*;

// index 0: the shell's large icon for the file (only when the shell has a
// real one for it); otherwise, or as a fallback, the icon with that index
// extracted from the file. checkExists refuses files without attributes,
// except names with .ico/.exe/.dll and visible folders or drive roots.
// The caller owns the icon (DestroyIconHandle). fromFileAlone, when given,
// tells whether the icon was read from the file alone (not through the
// shell), so that it stays the same while the file does.
IconHandle LoadIconFrom(const std::string& file, int index, bool checkExists, bool* fromFileAlone = nullptr);
// The size in pixels LoadIconFrom loads the icon of that index at.
int IconSizeFor(int index);
// Number of icons in a .ico, .exe or .dll file; 0 for other files.
int IconCount(const std::string& file);
// A copy the caller owns, or nullptr.
IconHandle CopyIconHandle(IconHandle icon);
// Destroys an icon; nullptr is ignored.
void DestroyIconHandle(IconHandle icon);
