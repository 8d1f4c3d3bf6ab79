/*
 * Holds the text rules of the folder browser: how drive and folder entries are written and read
 * back, how a path is split into levels and joined, and which file names a type pattern lets
 * through. None of it touches a window or the disk. The writing and reading functions rely on the
 * same formats, so a change to an entry's form must be made on both sides. Only DriveFolderMemory
 * keeps state between calls.
 */
#include "render/FolderBrowserRules.h"

#include "util/Mbcs.h"
#include "util/Path.h"

namespace {

const char kOpenMarker[] = "▼ ";
const char kClosedMarker[] = "▽ ";

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDrivePath(const std::string& path)
{
    return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':';
}

} // namespace

std::string DriveEntryText(char letter)
{
    return std::string("[-") + LowerAsciiChar(letter) + "-]";
}

char DriveLetterOfEntry(const std::string& entry)
{
    // Only the exact five-character form is read: "[-c-]" gives 'c', while "[---]" or any other
    // text gives 0, which callers take as no drive.
    if (entry.size() != 5 || entry.compare(0, 2, "[-") != 0 || entry.compare(3, 2, "-]") != 0)
        return 0;
    return IsAsciiLetter(entry[2]) ? entry[2] : 0;
}

std::string DriveLabel(const std::string& entry)
{
    const std::string upper = UpperAscii(entry);
    // Steps by whole characters, because the second byte of a double-byte character can have the
    // value of a letter from A to Z. "[-c-]" gives "    C:".
    for (size_t i = 0; i < upper.size(); i = NextChar(upper, i)) {
        if (CharLength(upper, i) == 1 && upper[i] >= 'A' && upper[i] <= 'Z')
            return std::string("    ") + upper[i] + ":";
    }
    return std::string();
}

bool IsDriveRootText(const std::string& path)
{
    if (path.size() == 2)
        return path[1] == ':';
    if (path.size() == 3)
        return path[1] == ':' && path[2] == '\\';
    return false;
}

std::string DriveRootDisplay(const std::string& path)
{
    if (path.empty())
        return std::string();
    return std::string(1, UpperAsciiChar(path[0])) + ":\\";
}

std::string DriveRootOf(const std::string& path)
{
    if (!IsDrivePath(path))
        return std::string();
    return path.substr(0, 2) + "\\";
}

std::vector<std::string> FolderLevels(const std::string& path)
{
    std::vector<std::string> levels;
    // A path relative to a drive's current folder, such as "C:Work", has no levels.
    if (!IsDrivePath(path) || (path.size() > 2 && path[2] != '\\'))
        return levels;
    std::string walked = DriveRootOf(path);
    levels.push_back(walked);
    const std::vector<std::string> pieces = SplitAtChar(path.size() > 3 ? path.substr(3) : std::string(), '\\');
    // "C:\a\\b" gives "C:\", "C:\a" and "C:\a\b"; the empty piece between the two backslashes is
    // skipped. The root counts towards kMaxFolderLevels, and deeper folders are dropped.
    for (const std::string& piece : pieces) {
        if (piece.empty())
            continue;
        if ((int)levels.size() >= kMaxFolderLevels)
            break;
        walked = JoinPath(walked, piece);
        levels.push_back(walked);
    }
    return levels;
}

std::string FolderEntryText(int indent, bool open, const std::string& name)
{
    return std::string((size_t)(indent > 0 ? indent : 0), ' ') + (open ? kOpenMarker : kClosedMarker) + name;
}

std::string FolderEntryName(const std::string& text)
{
    size_t start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    for (const char* marker : {kOpenMarker, kClosedMarker}) {
        const std::string m = marker;
        if (text.compare(start, m.size(), m) == 0)
            return text.substr(start + m.size());
    }
    // Text without a marker comes back whole, with its leading blanks.
    return text;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return WithTrailingBackslash(folder) + name;
}

// Holds at most one folder for each drive. With "d:\pics" held, a switch to "d:\" while leaving
// "c:\work" returns "d:\pics", removes it and stores "c:\work".
std::string DriveFolderMemory::Switch(const std::string& root, const std::string& leaving)
{
    std::string target = root;
    for (size_t i = 0; i < folders_.size(); ++i) {
        if (StartsWithNoCase(folders_[i], root)) {
            target = folders_[i];
            folders_.erase(folders_.begin() + (long)i);
            break;
        }
    }
    if (leaving.size() > 2) {
        const std::string drive = leaving.substr(0, 3);
        bool known = false;
        for (const std::string& folder : folders_)
            known = known || StartsWithNoCase(folder, drive);
        if (!known && (int)folders_.size() < kMaxDriveFolders)
            folders_.push_back(leaving);
    }
    return target;
}

std::vector<std::string> TypePatterns(const std::string& text)
{
    std::vector<std::string> patterns;
    size_t start = 0;
    int pieces = 0;
    while (pieces < kMaxTypePatterns) {
        const size_t comma = FindChar(text, ',', start);
        if (comma == kNoPos)
            break;   // text behind the last separator is no value
        const std::string piece = text.substr(start, comma - start);
        // Pieces that are refused count towards the limit too. "*.ico,abc,*.exe," gives "*.ico"
        // and "*.exe" after three pieces; without the last comma "*.exe" would be ignored.
        ++pieces;
        if (piece.size() > 2 && piece.compare(0, 2, "*.") == 0)
            patterns.push_back(piece);
        start = comma + 1;
    }
    return patterns;
}

bool MatchesPattern(const std::string& name, const std::string& pattern)
{
    if (pattern == "*.*")
        return true;
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0)
        return false;
    // Dropping the star keeps the dot, so "*.ico" looks for ".ico" and does not match a name like
    // "myico". The "*.*" case above also takes names without a dot.
    return EndsWith(name, pattern.substr(1));
}

bool IsIcoName(const std::string& name)
{
    return EndsWith(name, ".ico");
}
