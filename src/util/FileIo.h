#pragma once
// The file-system primitives under the path and text-file functions. Paths are
// code page 932 bytes; the Windows implementation opens them through the wide
// API, the native one uses them as they are (drive-letter paths are mapped
// onto a host folder, see MapDrivesTo).
#include <cstdint>
#include <string>
#include <vector>

namespace fileio {

// The file attribute bits the utilities look at (same values as Windows').
constexpr unsigned long kAttrHidden = 0x2;
constexpr unsigned long kAttrSystem = 0x4;
constexpr unsigned long kAttrFolder = 0x10;
constexpr unsigned long kAttrTemporary = 0x100;

// Directory search for exactly this name (no wildcards); name gets the
// entry's own (long) name.
bool FindEntry(const std::string& path, std::string* name);
// The entry's own long name even where cp932 cannot hold it (each lost
// character as "?"): to be looked at, never to name the file.
bool EntryLongName(const std::string& path, std::string& name);
bool Attributes(const std::string& path, unsigned long& attributes);
bool DriveHasFreeSpace(const std::string& root);
// The system's short form; false when there is none.
bool ShortName(const std::string& path, std::string& shortPath);

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};
struct Status {
    bool isFolder = false;
    std::uint64_t size = 0;
    LocalTime created, written, accessed;
};
bool QueryStatus(const std::string& path, Status& status);

// A file open for reading or writing; nullptr when it cannot be opened.
struct File;
File* OpenForRead(const std::string& path);
// Creates a new file; fails when one of that name exists already.
File* CreateNew(const std::string& path);
// Bytes read (0 at the end); -1 on an error.
long long Read(File* file, char* buffer, std::size_t size);
bool Write(File* file, const char* data, std::size_t size);
// Flushes what was written to the disk, then closes. False when anything
// written may not have reached the disk.
bool Commit(File* file);
// Closes without caring about the data (reading, or giving up on a write).
void Close(File* file);
// Replaces target by source (same folder) in one step.
bool MoveOver(const std::string& source, const std::string& target);
bool Remove(const std::string& path);
// Removes the file unless something holds it open (a save in progress in
// another instance); false when it stays.
bool RemoveUnlessHeld(const std::string& path);
// The names of the files (not folders) in folder (with its trailing "\")
// that begin with prefix and end with suffix, ASCII case ignored. A name
// without a cp932 form is left out.
std::vector<std::string> FilesNamed(const std::string& folder, const std::string& prefix,
                                    const std::string& suffix);

// A plain task-modal information box with the caption "Zentrova", for the
// utility messages before the application's own boxes take over (the native
// build shows nothing).
void PlainNotice(const std::string& text);

// For tests: after this many more bytes every Write fails, as on a full disk.
// A negative value (the default) never fails.
void FailWritesAfter(long long bytes);
// Native build: drive-letter paths "X:\a\b" are looked up as hostFolder/a/b
// (any drive letter). Does nothing under Windows.
void MapDrivesTo(const std::string& hostFolder);
// Native build only: the host path that a drive-letter path stands for under
// that mapping (a path without a drive letter is taken as it is, with "/"
// for "\"); false when no mapping is set or nothing is left.
bool HostPathOf(const std::string& path, std::string& host);

} // namespace fileio
