#pragma once
// The texts and paths of the folder browser lists (drive, folder, file and
// type list of the icon page), apart from their windows: the drive entries
// and their labels, the pieces of a path shown as an indented tree, the
// folder remembered per drive, the file-type patterns. Portable, so the
// rules are tested natively; paths are cp932 drive paths.
#include <string>
#include <vector>

// The folder list shows at most this many levels of a path.
constexpr int kMaxFolderLevels = 19;
// The drive memory keeps at most this many folders, one per drive.
constexpr int kMaxDriveFolders = 29;
// The type list takes at most this many pieces of its text.
constexpr int kMaxTypePatterns = 20;

// The drive list's entry for a drive letter: "[-c-]".
std::string DriveEntryText(char letter);
// The letter of a drive entry (exactly five characters "[-x-]"), 0 else.
char DriveLetterOfEntry(const std::string& entry);
// What the drive list shows for an entry: four spaces, the first capital
// letter A ... Z of the upper-cased entry and ":"; empty when there is none.
std::string DriveLabel(const std::string& entry);

// A path of 2 or 3 characters ending in ":" or ":\".
bool IsDriveRootText(const std::string& path);
// A drive root as the folder list shows it: the letter in capitals, ":\".
std::string DriveRootDisplay(const std::string& path);
// "C:\" for a path that begins with a drive letter and ":", else empty.
std::string DriveRootOf(const std::string& path);

// The folders from the drive root down to the path, each a whole path:
// "C:\Windows\System" gives C:\, C:\Windows, C:\Windows\System. At most
// kMaxFolderLevels; empty unless the path is a drive path. A trailing
// backslash and empty pieces ("C:\a\\b") are dropped.
std::vector<std::string> FolderLevels(const std::string& path);
// One entry of the folder list: one space per open level above it, "▼ "
// for the current folder and its ancestors (open) or "▽ " for a
// sub-folder, then the folder's name.
std::string FolderEntryText(int indent, bool open, const std::string& name);
// The name after an entry's marker and indent (the whole text when it has
// no marker).
std::string FolderEntryName(const std::string& text);
// folder + "\" + name, without doubling the backslash of a drive root.
std::string JoinPath(const std::string& folder, const std::string& name);

// The folder last used on each drive, so that switching back to a drive
// returns to it.
class DriveFolderMemory {
public:
    // Switching to the drive of root ("x:\") from the folder leaving: the
    // folder remembered for that drive (taken out of the memory), or root
    // when there is none; leaving is remembered unless a folder of its
    // drive is remembered already.
    std::string Switch(const std::string& root, const std::string& leaving);
    const std::vector<std::string>& Folders() const { return folders_; }

private:
    std::vector<std::string> folders_;
};

// The patterns of a type text such as "*.*,*.ico,*.exe,*.dll,": the pieces
// before each "," (at most kMaxTypePatterns) that begin with "*.".
std::vector<std::string> TypePatterns(const std::string& text);
// Whether a file name matches a pattern "*.ext" (letter case ignored);
// "*.*" matches every name.
bool MatchesPattern(const std::string& name, const std::string& pattern);
// The name ends in ".ico", letter case ignored.
bool IsIcoName(const std::string& name);
