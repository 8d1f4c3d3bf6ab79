#pragma once
// Path tests and parts. Paths are code page 932 byte strings; an absolute
// path is a drive-letter path (second byte ":", third "\"), a drive root is
// exactly such a 3-byte path. Comparisons ignore the case of ASCII letters
// only. Most operations refuse paths over kMaxPathBytes.
#include <functional>
#include <string>

constexpr int kMaxPathBytes = 260;

bool IsAbsolutePath(const std::string& path);
bool IsDriveRoot(const std::string& path);
// At least 3 bytes and the directory search finds a file or folder of that
// name. Drive roots are not found this way; wildcards never match.
bool FileExists(const std::string& path);
// The plain form (all flags off) is true for any existing folder, drive roots
// included. visibleOnly: a folder that is not hidden, system or temporary.
// rootAllowed: a 3-byte path is accepted when it is a drive root a: ... z:
// without touching the disk. tell: the folder message on failure.
bool IsFolder(const std::string& path, bool visibleOnly = false, bool tell = false,
              bool rootAllowed = false);
// How IsFolder judges a file's attribute word: the folder bit, and with
// visibleOnly none of hidden, system and temporary (other bits do not matter).
bool FolderAttributesFit(unsigned long attributes, bool visibleOnly);
// The drive named by the first three bytes reports its free space.
bool DriveReady(const std::string& path);
// Non-empty suffix equal to the end of text, ASCII case ignored.
bool EndsWith(const std::string& text, const std::string& suffix);
// Same path (case ignored), or b is a tail of the absolute path a that
// begins at a character start of a.
bool SamePath(const std::string& a, const std::string& b);
// Usable as a bare name: no ".", no leading "[", none of / : , ; * ? " < > | \,
// no space unless allowed, not blank.
bool IsPlainName(const std::string& name, int maxLength, bool allowSpaces);

// The text after the last "\" of an absolute path of at least 4 bytes; the
// whole path when that is empty or the path is not absolute.
std::string FileNamePart(const std::string& path);
// Cuts the last component off (C:\dir\file -> C:\dir, C:\file -> C:\). A drive
// root is kept and answers whether it is a folder. False unless absolute.
bool ParentFolder(std::string& path);
// The lower-case text after the last "." (1 ... 29 bytes), with "*" and "."
// in front on request; empty otherwise.
std::string ExtensionOf(const std::string& path, bool withDot = false, bool withStar = false);
// ExtensionOf a file that may be named by its short (8.3) form, which cuts
// the extension to three letters (".ZVD" for ".zvdoc"): the extension of
// the file's own long name when cp932 can hold it, else the path's.
std::string ExtensionOfLongName(const std::string& path);
// The path cut before its last "." (not for folders, nor a "." at byte 0).
std::string StripExtension(const std::string& path);
// Appends "\" to a text longer than 1 byte whose last character is not "\".
std::string WithTrailingBackslash(const std::string& text);
// Each short (8.3) component replaced by its long name; empty when one of
// them cannot be found. Paths without "~" come back unchanged.
std::string LongPath(const std::string& path);
// The system's short form in lower case; empty when there is none or it
// would reach 260 bytes.
std::string ShortPath(const std::string& path);
// The title a shortcut's file name suggests: "Notepad - ショートカット.lnk" gives
// "Notepad"; at most 30 bytes.
std::string ShortcutTitle(const std::string& path);
// WindowsFolder\name or SystemFolder\name, whichever exists first; else empty.
std::string FindInSystemFolders(const std::string& name);

// What the path menu shows about a path.
struct FilePropertyTexts {
    bool found = false;
    bool isFile = false;
    std::string size;      // "サイズ　　1,234 Byte", "フォルダ　", or the not-found text
    std::string created;   // "作成日時　2024-01-31 09:05"
    std::string written;   // "更新日時　..."
    std::string accessed;  // "アクセス　2024-02-01"
};
FilePropertyTexts FileProperties(const std::string& path);

// Shortens a path in the middle ("C:\...\bin\edit.exe") until it fits the
// control's width less 6 pixels. control is an HWND.
std::string ShortenPath(void* control, const std::string& path);
// The same, for a given width and a measure of a text's width in pixels.
std::string ShortenPathToWidth(const std::string& path, int width,
                               const std::function<int(const std::string&)>& measure);

// The two utility messages (the folder message and the missing-file message)
// go through this handler. Start-up installs the application's information
// box; until then a plain task-modal box is shown (nothing in the native
// build). Tests install their own to see the texts.
using InformHandler = void (*)(const std::string& text);
void SetInformHandler(InformHandler handler);
void InformUser(const std::string& text);
