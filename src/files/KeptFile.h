#pragma once
// Reading a data file whole and keeping a copy of one that the program could
// not take as it is. Shared by the settings file and the panel files.
// Portable: file access goes through util's file primitives.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class WholeFileStatus {
    Read,
    Missing,      // no such file
    Unreadable,   // it exists, but opening or reading it failed
    TooLarge,     // more than maxBytes: not taken (and never written over)
};

// The file's bytes exactly as they are on the disk.
WholeFileStatus ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes);

// Cuts text into lines the way the program's text-mode reads do: "\n" or
// "\r\n" ends a line, a last line without a line end still counts. lines gets
// slot 0 empty and the lines in slots 1 ... . *cutShort (when given) tells
// whether the text ends inside a line.
void SplitTextLines(const std::string& bytes, std::vector<std::string>& lines, bool* cutShort = nullptr);
// The same as views into bytes (valid while bytes is unchanged).
void SplitTextLines(std::string_view bytes, std::vector<std::string_view>& lines, bool* cutShort = nullptr);

// Writes bytes to the first free name of path + ".bak", path + ".bak2" ...
// path + ".bak99" (an existing copy is never replaced) and answers that
// name, or "" when no copy could be made.
std::string KeepBackupCopy(const std::string& path, const std::string& bytes);

// A file as large as this is not a file the program wrote.
constexpr std::size_t kDataFileMaxBytes = 64u * 1024u * 1024u;
