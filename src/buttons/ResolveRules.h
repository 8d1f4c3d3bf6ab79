#pragma once
// The pure rules of turning a file into a button: which programs and file
// types never become buttons, and the cp932-aware text tests they need.
// Portable: no Windows, no messages; Resolve.h adds the messages.
#include <string>

namespace resolve {

// cp932 lead bytes: 0x81-0x9F and 0xE0-0xFC.
inline bool IsLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// ASCII letters folded to lower case; double-byte characters are stepped
// over whole, so a trail byte such as the 0x41 of "ア" stays as it is.
std::string Lower(const std::string& text);
bool SameText(const std::string& a, const std::string& b);       // case ignored
bool EndsWithText(const std::string& text, const std::string& suffix);  // case ignored, suffix not empty
// Byte offset of the first single-byte occurrence of c, or npos.
size_t FindChar(const std::string& text, char c);
size_t FindLastChar(const std::string& text, char c);

// A button line has no escaping: a comma in a path would split its field.
inline bool HasComma(const std::string& path) { return FindChar(path, ',') != std::string::npos; }

// A name (the part after the last "\") that is one of the system's helper
// programs, which must never be started from a button.
bool IsExcludedProgramName(const std::string& path);

// A path that must not become a document: a system file type, a path of two
// bytes or less, one ending in ".", or an extension longer than 32 bytes.
bool IsExcludedDocumentPath(const std::string& path);

} // namespace resolve
