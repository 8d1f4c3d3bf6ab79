#pragma once
// Icons as the button code sees them: opaque handles (an HICON on Windows),
// so the records, the button array and the menu entry table compile and are
// tested without Windows headers. ButtonIcon.cpp implements these with the
// system; ButtonIcon.native.cpp stands in for them in the native build.
//
// Every handle these give is one reference: the holder gives it back with
// DestroyButtonIcon exactly once and never passes it to the system's
// DestroyIcon. Handles of the same source (and copies) may be one shared
// icon, so a holder never changes the icon behind its handle.
#include <cstdint>
#include <string>

using IconHandle = void*;

// The icon with that index from a file (the shell's icon for index 0, else
// the extracted one). The file must exist unless its name says it holds
// icons (.ico, .exe, .dll) or it is a folder or drive root. None for a
// negative index or when nothing loads. A source already loaded (letter
// case of the file ignored) answers its icon again while the file is
// unchanged (looked at again after half a second); so does a source that
// gave none.
IconHandle LoadButtonIcon(const std::string& file, int index);
// Whether LoadButtonIcon of that source would answer at once, with what it
// loaded before (no file to read).
bool ButtonIconAtHand(const std::string& file, int index);
// The next load of that source asks the file again, even when it looks
// unchanged (the user chose it anew). Holders keep what they have.
void ForgetButtonIconSource(const std::string& file, int index);
// The painter made a picture of a loaded icon (size x size premultiplied
// 0xAARRGGBB pixels, top row first): kept in the icon cache (IconCache.h)
// when the icon is its source's current one and was read from the file
// alone.
void KeepButtonIconPicture(IconHandle icon, int size, const std::uint32_t* pixels);
// References now held to a loaded icon (0 for one not from
// LoadButtonIcon or already given back).
int ButtonIconHolders(IconHandle icon);
// A copy of the program's own icon resource with that id, or none.
IconHandle LoadStandardIcon(int resourceId);
// One more reference showing the same icon (the caller holds it); none for
// none.
IconHandle CopyButtonIcon(IconHandle icon);
// Gives back one reference; the icon goes with its last. Ignores none.
void DestroyButtonIcon(IconHandle icon);

// Whoever keeps pictures of icons by their handle (the painter) hears of a
// loaded icon just before it is destroyed: a later icon may get the same
// handle value and must never show the old picture.
class IconWatcher {
public:
    virtual ~IconWatcher() = default;
    virtual void IconGoing(IconHandle icon) = 0;
};
// Not owned; null: nobody is told.
void SetIconWatcher(IconWatcher* watcher);
// Tells the watcher (the icon owners of this layer call it).
void TellIconGoing(IconHandle icon);
