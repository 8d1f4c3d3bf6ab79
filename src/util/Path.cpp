/*
 * Answers questions about Windows paths held as code page 932 byte strings: their shape, their
 * parts, whether they exist, and how to show them. Tests of shape work on the bytes alone, while
 * existence, attributes, long and short names and times come from the fileio layer. Separators and
 * dots are looked up with the Mbcs scanners, so a trail byte equal to a backslash never splits a
 * name. Failures come back as false, an empty string or the unchanged path. The one piece of state
 * is the inform handler at the end, through which IsFolder reports a missing folder.
 */
#include "util/Path.h"

#include <cstdio>

#include "util/Globals.h"
#include "util/FileIo.h"
#include "util/LineList.h"
#include "util/Mbcs.h"

// The size test comes first, so the indexing stays in range. The first byte is not checked to be a
// letter, and a network path starting with two backslashes is not absolute here.
bool IsAbsolutePath(const std::string& path)
{
    return path.size() >= 3 && path[1] == ':' && path[2] == '\\';
}

bool IsDriveRoot(const std::string& path)
{
    return path.size() == 3 && IsAbsolutePath(path);
}

bool FileExists(const std::string& path)
{
    // Wildcards are refused so that a pattern never counts as an existing file.
    if (path.size() < 3 || ContainsChar(path, '*') || ContainsChar(path, '?'))
        return false;
    return fileio::FindEntry(path, nullptr);
}

static bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool FolderAttributesFit(unsigned long attributes, bool visibleOnly)
{
    // Only the bits that make a folder unfit matter: synced and non-indexed
    // folders carry attribute bits above 4096 and are ordinary folders.
    const unsigned long unfit = fileio::kAttrHidden | fileio::kAttrSystem | fileio::kAttrTemporary;
    return (attributes & fileio::kAttrFolder) != 0 && (!visibleOnly || (attributes & unfit) == 0);
}

bool IsFolder(const std::string& path, bool visibleOnly, bool tell, bool rootAllowed)
{
    bool ok = false;
    if (!path.empty() && path.size() <= (std::size_t)kMaxPathBytes) {
        // A root is judged by its shape alone, without touching the disk: "C:\" passes even with
        // no medium in the drive. DriveReady is the test for that.
        if (rootAllowed && path.size() == 3) {
            ok = IsDriveRoot(path) && IsAsciiLetter(path[0]);
        } else {
            unsigned long attributes = 0;
            // Windows ignores the case anyway; a case-sensitive file system
            // (the native build) finds the name as written.
            bool known = fileio::Attributes(path, attributes) ||
                         fileio::Attributes(LowerAscii(path), attributes) ||
                         fileio::Attributes(UpperAscii(path), attributes);
            ok = known && FolderAttributesFit(attributes, visibleOnly);
        }
    }
    if (!ok && tell)
        InformUser(path + "\r\nフォルダが存在しません。");
    return ok;
}

bool DriveReady(const std::string& path)
{
    if (path.size() <= 2)
        return false;
    return fileio::DriveHasFreeSpace(path.substr(0, 3));
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    // An empty suffix never matches. The suffix must also begin at a character start, otherwise
    // "\" would match the second byte of 表.
    if (suffix.empty() || suffix.size() > text.size())
        return false;
    std::size_t at = text.size() - suffix.size();
    return IsCharStart(text, at) && EqualsNoCase(text.substr(at), suffix);
}

// The order of the arguments matters: b may be a shorter tail of the absolute path a, not the
// other way round. "C:\Tools\App.exe" matches "app.exe", but swapped they do not match.
bool SamePath(const std::string& a, const std::string& b)
{
    if (a.size() <= 2 || b.size() <= 2)
        return false;
    if (a.size() == b.size())
        return EqualsNoCase(a, b);
    return b.size() < a.size() && IsAbsolutePath(a) && EndsWith(a, b);
}

bool IsPlainName(const std::string& name, int maxLength, bool allowSpaces)
{
    // maxLength counts bytes, so a double-byte character uses two. A leading "[" is refused
    // because line lists take such a line as the end of a section.
    if (name.empty() || maxLength < 0 || name.size() > (std::size_t)maxLength || name[0] == '[')
        return false;
    // A name of nothing but spaces is refused even when allowSpaces is set.
    std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return false;
    static const char kRefused[] = "/:,;*?\"<>|\\.";
    for (std::size_t i = 0; i < name.size(); i = NextChar(name, i)) {
        // Double-byte characters are accepted whole; their trail bytes could otherwise look like
        // "\" or "|".
        if (CharLength(name, i) != 1)
            continue;
        char c = name[i];
        if ((c == ' ' && !allowSpaces) || std::string(kRefused).find(c) != std::string::npos)
            return false;
    }
    return true;
}

std::string FileNamePart(const std::string& path)
{
    if (!IsAbsolutePath(path) || path.size() < 4)
        return path;
    std::size_t cut = FindLastChar(path, '\\');
    std::string name = path.substr(cut + 1);
    return name.empty() ? path : name;
}

// Changes path in place. A drive root has no parent: it stays as it is and the answer tells
// whether it passes IsFolder.
bool ParentFolder(std::string& path)
{
    if (!IsAbsolutePath(path))
        return false;
    if (IsDriveRoot(path))
        return IsFolder(path);
    std::size_t cut = FindLastChar(path, '\\');
    // A cut at 2 is the backslash of the root and must be kept: "C:\a.txt" becomes "C:\", while
    // "C:\a\b" becomes "C:\a" without a trailing backslash.
    path.resize(cut == 2 ? 3 : cut);
    return true;
}

std::string ExtensionOf(const std::string& path, bool withDot, bool withStar)
{
    if (path.size() < 3 || path.size() > (std::size_t)kMaxPathBytes)
        return std::string();
    std::size_t dot = FindLastChar(path, '.');
    if (dot == kNoPos)
        return std::string();
    std::string extension = path.substr(dot + 1);
    // Extensions over 29 bytes count as none. With both flags set, "C:\A.TXT" gives "*.txt".
    if (extension.empty() || extension.size() > 29)
        return std::string();
    std::string out;
    if (withStar)
        out += "*";
    if (withDot)
        out += ".";
    return out + LowerAscii(extension);
}

// A "~" in the name hints at a shortened 8.3 name, whose extension may be cut too: if the entry's
// long name is "page.html", "PAGE~1.HTM" gives "html" instead of "htm". Without "~", or when the
// lookup fails, the written extension is used.
std::string ExtensionOfLongName(const std::string& path)
{
    std::string name;
    if (!ContainsChar(FileNamePart(path), '~') || !fileio::EntryLongName(path, name))
        return ExtensionOf(path);
    std::size_t dot = FindLastChar(name, '.');
    if (dot == kNoPos)
        return std::string();
    std::string extension = name.substr(dot + 1);
    if (extension.empty() || extension.size() > 29 || ContainsChar(extension, '?'))
        return ExtensionOf(path);
    return LowerAscii(extension);
}

std::string StripExtension(const std::string& path)
{
    // A dot in a folder's name is part of the name, so folders come back whole.
    if (IsFolder(path))
        return path;
    std::size_t dot = FindLastChar(path, '.');
    if (dot == kNoPos || dot == 0)
        return path;
    return path.substr(0, dot);
}

std::string WithTrailingBackslash(const std::string& text)
{
    if (text.size() > 1 && !EndsWithChar(text, '\\'))
        return text + "\\";
    return text;
}

std::string LongPath(const std::string& path)
{
    if (!ContainsChar(path, '~'))
        return path;
    std::vector<std::string> parts = SplitAtChar(WithTrailingBackslash(path), '\\');
    if (parts.empty())
        return std::string();
    // asked keeps the parts as given for the lookups, while answer collects the long names. Only
    // parts with "~" cost a lookup, and one that fails empties the whole result.
    std::string asked = parts[0];
    std::string answer = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) {
        asked += "\\" + parts[i];
        answer += "\\";
        if (ContainsChar(parts[i], '~')) {
            std::string name;
            if (!fileio::FindEntry(asked, &name) || name.empty())
                return std::string();
            answer += name;
        } else {
            answer += parts[i];
        }
    }
    if (parts.size() == 1)
        answer += "\\";
    return answer;
}

std::string ShortPath(const std::string& path)
{
    std::string shortPath;
    if (path.size() <= 3 || !fileio::ShortName(path, shortPath) || shortPath.empty() ||
        shortPath.size() >= (std::size_t)kMaxPathBytes)
        return std::string();
    return LowerAscii(shortPath);
}

std::string ShortcutTitle(const std::string& path)
{
    std::string longPath = LongPath(path);
    std::string title = FileNamePart(longPath.empty() ? path : longPath);
    // The longer endings must come first: ".lnk" also occurs inside them and would leave " -
    // ショートカット" in the title.
    static const char* const kEndings[] = {" - ショートカット.lnk", " - ショートカット.LNK", ".lnk", ".LNK"};
    for (const char* ending : kEndings) {
        std::size_t at = FindInText(title, ending);
        if (at == kNoPos)
            continue;
        // An ending found at byte 0 or 1 is kept, so the title is not cut down to almost nothing.
        if (at >= 2)
            title.resize(at);
        break;
    }
    // 30 bytes hold at most 15 double-byte characters, and none is cut in half.
    return CutToBytes(title, 30);
}

std::string FindInSystemFolders(const std::string& name)
{
    if (name.size() <= 2)
        return std::string();
    // The Windows folder is asked first and wins when both hold the name.
    for (const std::string* folder : {&WindowsFolder, &SystemFolder}) {
        if (folder->size() < 2)
            continue;
        std::string candidate = WithTrailingBackslash(*folder) + name;
        if (FileExists(candidate))
            return candidate;
    }
    return std::string();
}

static std::string FormatTime(const fileio::LocalTime& t, bool withClock)
{
    char text[64];
    if (withClock)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                      t.minute);
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}

FilePropertyTexts FileProperties(const std::string& path)
{
    FilePropertyTexts texts;
    bool present = false;
    if (IsDriveRoot(path))
        present = DriveReady(path);
    else if (path.size() > 3)
        present = FileExists(path) || FileExists(path);
    fileio::Status status;
    if (present && fileio::QueryStatus(path, status)) {
        texts.found = true;
        texts.isFile = !status.isFolder;
        texts.size = status.isFolder ? std::string("フォルダ　")
                                     : "サイズ　　" + GroupDigits((long long)status.size) + " Byte";
        texts.created = "作成日時　" + FormatTime(status.created, true);
        texts.written = "更新日時　" + FormatTime(status.written, true);
        texts.accessed = "アクセス　" + FormatTime(status.accessed, false);
        return texts;
    }
    // Reached when nothing was found or its status could not be read; a drive root that is not
    // ready still gets the drive label.
    bool driveText = path.size() == 3 && IsAsciiLetter(path[0]) && path[1] == ':' && path[2] == '\\';
    texts.size = driveText ? "ドライブ" : "ファイルが見付かりません";
    return texts;
}

// Each pass drops the leftmost folder still shown and puts "..." behind the drive:
// "C:\one\two\three\f.txt" becomes "C:\...\two\three\f.txt", then "C:\...\three\f.txt". Short
// paths and widths up to 100 are returned unchanged.
std::string ShortenPathToWidth(const std::string& path, int width,
                               const std::function<int(const std::string&)>& measure)
{
    if (path.size() <= 10 || path[1] != ':' || path[2] != '\\' || width <= 100)
        return path;
    bool hadBackslash = EndsWithChar(path, '\\');
    std::string text = hadBackslash ? path : path + "\\";
    while (measure(text) > width) {
        std::vector<std::string> parts = SplitAtChar(text, '\\');
        // With three parts only drive, "..." and the last name are left, so the result may still
        // be wider than width.
        if (parts.size() < 4)
            break;
        std::string rebuilt = parts[0] + "\\...\\";
        // parts[1] is never copied. When it is already "...", parts[2] is skipped instead, which
        // is what shortens the second and later passes.
        for (std::size_t i = 2; i < parts.size(); ++i)
            if (parts[i - 1] != "...")
                rebuilt += parts[i] + "\\";
        if (rebuilt == text)
            break;
        text = rebuilt;
    }
    if (!hadBackslash && EndsWithChar(text, '\\'))
        text.pop_back();
    return text;
}

namespace {
InformHandler informHandler = nullptr;
}

// Passing null brings back the plain notice that InformUser falls back to.
void SetInformHandler(InformHandler handler)
{
    informHandler = handler;
}

void InformUser(const std::string& text)
{
    if (informHandler)
        informHandler(text);
    else
        fileio::PlainNotice(text);
}
