#pragma once
// The icon cache of the running program: the painter's pictures of button
// icons that were read straight from their files (util/IconCacheFile.h),
// kept in a file beside the program, so that the next start paints them
// without loading a single icon. The painter asks it for the picture of a
// button whose icon is not loaded; the icon store (ButtonIcon.cpp) gives it
// the pictures the painter makes of loaded icons; the application opens it
// at start and saves it once the start's icons are in, and at exit.
//
// While no cache is open nothing is kept, so tests and tools that load and
// paint icons leave no file behind.
#include <cstdint>
#include <string>

// What the file system says of a source (as util/IconCacheFile.h keeps it).
struct IconSourceStamp {
    std::uint64_t written = 0;
    std::uint64_t size = 0;
    std::uint32_t attributes = 0;
};

// Reads the cache file at path; a missing or damaged file, or one made for
// other icon sizes, gives an empty cache, which the next save writes anew.
// Whatever the cache held before (unsaved pictures too) is dropped.
void OpenButtonIconCache(const std::string& path);
// Pictures gained since the file was read or written.
int UnsavedButtonIcons();
// Writes the file (safely: the previous one stays whole on failure) when
// pictures were gained, keeping those of the old file that may still be
// asked for. False when it could not be written; the gained pictures are
// kept for the next try.
bool SaveButtonIconCache();
// The save of the idle time: once the first pictures of a run came, and
// after that when 64 more have come since the last try (a folder that
// cannot be written is not tried at every pause).
void SaveButtonIconCacheWhenDue();
// Forgets everything and closes the cache (nothing is written).
void CloseButtonIconCache();

// The picture of the source (file, icon index) at that size: size x size
// premultiplied 0xAARRGGBB pixels, top row first, while the source is as it
// was when the picture was kept; null otherwise. It stays valid until the
// cache is opened again or closed.
const std::uint32_t* CachedButtonIconPicture(const std::string& file, int index, int size);

// For the icon store: the painter's picture of an icon read from the file
// alone, with the source's stamp at the load.
void KeepCachedButtonIconPicture(const std::string& file, int index, int size, const IconSourceStamp& stamp,
                                 const std::uint32_t* pixels);
