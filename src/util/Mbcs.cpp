#include "util/Mbcs.h"

// Going back over lead bytes from n reaches a byte that is no lead byte:
// the character holding it ends there, so the scan may start right behind
// it instead of at the start of the text.
static std::size_t CharStartNear(const std::string& text, std::size_t n)
{
    std::size_t s = n;
    while (s > 0 && IsLeadByte((unsigned char)text[s - 1]))
        --s;
    return s;
}

std::size_t CharBoundaryAtOrBefore(const std::string& text, std::size_t n)
{
    if (n >= text.size())
        return text.size();
    std::size_t pos = CharStartNear(text, n);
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
    if (StandsAlone((unsigned char)c))
        return text.find(c, from);
    // Without the byte anywhere behind from there is nothing to scan for.
    if (text.find(c, from) == std::string::npos)
        return kNoPos;
    for (std::size_t i = CharBoundaryAtOrBefore(text, from); i < text.size(); i = NextChar(text, i))
        if (i >= from && text[i] == c)
            return i;
    return kNoPos;
}

std::size_t FindLastChar(const std::string& text, char c)
{
    if (StandsAlone((unsigned char)c))
        return text.rfind(c);
    if (text.find(c) == std::string::npos)
        return kNoPos;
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
    if (!ignoreCase && StandsAlone((unsigned char)what[0]))
        return text.find(what, from);
    for (std::size_t i = CharBoundaryAtOrBefore(text, from); i < text.size(); i = NextChar(text, i))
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
    const std::size_t n = out.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = (unsigned char)out[i];
        if (c < 0x80) {
            out[i] = fold((char)c);
            ++i;
        } else {
            i += CharLength(out, i);
        }
    }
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

// The bytes of a and b folded as LowerAscii folds them (single-byte
// characters only), compared in step without making the folded copies.
bool EqualsNoCase(const std::string& a, const std::string& b)
{
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    // Folding every byte can only make more bytes equal: a difference left
    // after it is a difference, and most unequal texts show one at once
    // (names that count up differ at their ends).
    if (n > 0 && LowerAsciiChar(a[n - 1]) != LowerAsciiChar(b[n - 1]))
        return false;
    for (std::size_t k = 0; k < n; ++k)
        if (LowerAsciiChar(a[k]) != LowerAsciiChar(b[k]))
            return false;
    if (a.compare(b) == 0)
        return true;
    std::size_t nextA = 0, nextB = 0;   // where the next character starts
    bool singleA = false, singleB = false;
    for (std::size_t k = 0; k < n; ++k) {
        char x = a[k], y = b[k];
        if (k == nextA) {
            std::size_t len = CharLength(a, k);
            singleA = len == 1;
            nextA = k + len;
        } else {
            singleA = false;
        }
        if (k == nextB) {
            std::size_t len = CharLength(b, k);
            singleB = len == 1;
            nextB = k + len;
        } else {
            singleB = false;
        }
        if (singleA)
            x = LowerAsciiChar(x);
        if (singleB)
            y = LowerAsciiChar(y);
        if (x != y)
            return false;
    }
    return true;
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
