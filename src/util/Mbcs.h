#pragma once
// Scanning code page 932 byte strings. A double-byte character is always
// taken as a whole, so its trail byte is never mistaken for "\", "[", "|",
// "," or "~" (表 is 0x95 0x5C, ー is 0x81 0x5B, − is 0x81 0x7C). Case folding
// touches only the single-byte ASCII letters; trail bytes in 0x41-0x5A stay.
#include <cstddef>
#include <string>
#include <vector>

constexpr std::size_t kNoPos = std::string::npos;

// 0x81-0x9F and 0xE0-0xFC.
inline bool IsLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
// 0x40-0x7E and 0x80-0xFC.
inline bool IsTrailByte(unsigned char c)
{
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}
// A byte below 0x40 is neither a lead nor a trail byte: wherever it stands
// it is a character of its own, so a plain byte search finds exactly the
// occurrences a character scan would (",", ":", ".", " ", digits; not "\",
// "[", "|" or "~").
inline bool StandsAlone(unsigned char c)
{
    return c < 0x40;
}

// Length of the character at pos: 2 for a lead byte followed by a valid
// trail byte, else 1 (a broken lead byte stands alone and so cannot swallow
// the separator behind it); 0 at or behind the end.
inline std::size_t CharLength(const std::string& text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    if (IsLeadByte((unsigned char)text[pos]) && pos + 1 < text.size() &&
        IsTrailByte((unsigned char)text[pos + 1]))
        return 2;
    return 1;
}
// The start of the character behind the one at pos (never beyond size()).
inline std::size_t NextChar(const std::string& text, std::size_t pos)
{
    if (pos >= text.size())
        return text.size();
    return pos + CharLength(text, pos);
}
// The largest character boundary at or below n, found by scanning from the
// start (a boundary cannot be told from the bytes around it alone).
std::size_t CharBoundaryAtOrBefore(const std::string& text, std::size_t n);
// True when pos starts a character (or is size()).
bool IsCharStart(const std::string& text, std::size_t pos);
// True when the text's last character is the single byte c.
bool EndsWithChar(const std::string& text, char c);

// First / last occurrence of the single-byte character c at a character
// start, or kNoPos.
std::size_t FindChar(const std::string& text, char c, std::size_t from = 0);
std::size_t FindLastChar(const std::string& text, char c);
// First occurrence of what that begins at a character start, or kNoPos.
std::size_t FindInText(const std::string& text, const std::string& what, std::size_t from = 0);
std::size_t FindInTextNoCase(const std::string& text, const std::string& what, std::size_t from = 0);
bool ContainsChar(const std::string& text, char c);
bool ContainsNoCase(const std::string& text, const std::string& what);

// Splits at every single-byte character c; a trailing c gives no empty last
// part ("C:\a\" gives C: and a). Nothing is dropped or capped.
std::vector<std::string> SplitAtChar(const std::string& text, char c);

char LowerAsciiChar(char c);
char UpperAsciiChar(char c);
std::string LowerAscii(const std::string& text);
std::string UpperAscii(const std::string& text);
bool EqualsNoCase(const std::string& a, const std::string& b);
// <0, 0, >0 like strcmp, comparing ASCII-folded bytes.
int CompareNoCase(const std::string& a, const std::string& b);
bool StartsWithNoCase(const std::string& text, const std::string& prefix);

// The first n bytes of text without splitting a double-byte character:
// when byte n would fall inside one, that character is dropped whole.
std::string CutToBytes(const std::string& text, int n);
