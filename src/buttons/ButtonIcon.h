#pragma once
// Icons as the button code sees them: opaque handles (an HICON on Windows),
// so the records, the button array and the menu entry table compile and are
// tested without Windows headers. ButtonIcon.cpp implements these with the
// system; ButtonIcon.native.cpp stands in for them in the native build.
#include <string>

using IconHandle = void*;

// The icon with that index from a file (the shell's icon for index 0, else
// the extracted one). The file must exist unless its name says it holds
// icons (.ico, .exe, .dll) or it is a folder or drive root. None for a
// negative index or when nothing loads.
IconHandle LoadButtonIcon(const std::string& file, int index);
// A copy of the program's own icon resource with that id, or none.
IconHandle LoadStandardIcon(int resourceId);
// A new handle showing the same icon (the caller owns it); none for none.
IconHandle CopyButtonIcon(IconHandle icon);
// Ignores none.
void DestroyButtonIcon(IconHandle icon);
