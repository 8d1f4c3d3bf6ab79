#include "util/Mbcs.h"

bool IsLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool IsTrailByte(unsigned char c)
{
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

std::size_t CharLength(const std::string& text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    if (IsLeadByte((unsigned char)text[pos]) && pos + 1 < text.size() &&
        IsTrailByte((unsigned char)text[pos + 1]))
        return 2;
    return 1;
}

std::size_t NextChar(const std::string& text, std::size_t pos)
{
    if (pos >= text.size())
        return text.size();
    return pos + CharLength(text, pos);
}

std::size_t CharBoundaryAtOrBefore(const std::string& text, std::size_t n)
{
    if (n >= text.size())
        return text.size();
    std::size_t pos = 0;
    for (;;) {
        std::size_t next = NextChar(text, pos);
        if (next > n)
            return pos;
        pos = next;
    }
}

bool IsCharStart(const std::string& text, std::size_t pos)
{
    return CharBoundaryAtOrBefore(text, pos) == pos || pos >= text.size();
}

bool EndsWithChar(const std::string& text, char c)
{
    if (text.empty() || text.back() != c)
        return false;
    return IsCharStart(text, text.size() - 1);
}

std::size_t FindChar(const std::string& text, char c, std::size_t from)
{
    for (std::size_t i = 0; i < text.size(); i = NextChar(text, i))
        if (i >= from && text[i] == c)
            return i;
    return kNoPos;
}

std::size_t FindLastChar(const std::string& text, char c)
{
    std::size_t found = kNoPos;
    for (std::size_t i = 0; i < text.size(); i = NextChar(text, i))
        if (text[i] == c)
            found = i;
    return found;
}

static bool MatchesAt(const std::string& text, std::size_t pos, const std::string& what,
                      bool ignoreCase)
{
    if (what.size() > text.size() - pos)
        return false;
    for (std::size_t k = 0; k < what.size(); ++k) {
        char a = text[pos + k], b = what[k];
        if (ignoreCase) {
            a = LowerAsciiChar(a);
            b = LowerAsciiChar(b);
        }
        if (a != b)
            return false;
    }
    return true;
}

// Case folding is byte-wise here, but matches only start at character starts
// and both texts are scanned in step, so a trail byte meets only a trail byte
// unless the pattern itself is broken.
static std::size_t Find(const std::string& text, const std::string& what, std::size_t from,
                        bool ignoreCase)
{
    if (what.empty())
        return kNoPos;
    for (std::size_t i = 0; i < text.size(); i = NextChar(text, i))
        if (i >= from && MatchesAt(text, i, what, ignoreCase))
            return i;
    return kNoPos;
}

std::size_t FindInText(const std::string& text, const std::string& what, std::size_t from)
{
    return Find(text, what, from, false);
}

std::size_t FindInTextNoCase(const std::string& text, const std::string& what, std::size_t from)
{
    return Find(LowerAscii(text), LowerAscii(what), from, false);
}

bool ContainsChar(const std::string& text, char c)
{
    return FindChar(text, c) != kNoPos;
}

bool ContainsNoCase(const std::string& text, const std::string& what)
{
    return FindInTextNoCase(text, what) != kNoPos;
}

std::vector<std::string> SplitAtChar(const std::string& text, char c)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); i = NextChar(text, i)) {
        if (text[i] == c) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < text.size())
        parts.push_back(text.substr(start));
    return parts;
}

char LowerAsciiChar(char c)
{
    return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
}

char UpperAsciiChar(char c)
{
    return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
}

static std::string Fold(const std::string& text, char (*fold)(char))
{
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); i = NextChar(out, i))
        if (CharLength(out, i) == 1)
            out[i] = fold(out[i]);
    return out;
}

std::string LowerAscii(const std::string& text)
{
    return Fold(text, LowerAsciiChar);
}

std::string UpperAscii(const std::string& text)
{
    return Fold(text, UpperAsciiChar);
}

int CompareNoCase(const std::string& a, const std::string& b)
{
    std::string la = LowerAscii(a), lb = LowerAscii(b);
    return la.compare(lb) < 0 ? -1 : (la == lb ? 0 : 1);
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && LowerAscii(a) == LowerAscii(b);
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (prefix.size() > text.size())
        return false;
    return EqualsNoCase(text.substr(0, CharBoundaryAtOrBefore(text, prefix.size())), prefix);
}

std::string CutToBytes(const std::string& text, int n)
{
    if (n <= 0)
        return std::string();
    if ((std::size_t)n >= text.size())
        return text;
    return text.substr(0, CharBoundaryAtOrBefore(text, (std::size_t)n));
}
