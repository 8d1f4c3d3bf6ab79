/*
 * Trims and checks short strings in the double-byte code page. AcceptableText combines the other
 * two checks, so empty or blank text fails even if nothing is forbidden.
 */
#include "input/TextChecks.h"

#include "util/Mbcs.h"

const char* const kDefaultForbiddenCharacters = "/:,.[];*?<>|\\\"";

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string TrimBlanks(const std::string& text)
{
    std::size_t start = 0, end = text.size();
    while (start < end && IsBlank(text[start]))
        ++start;
    // A trail byte is never a blank (blanks are below 0x40), so the end can
    // be trimmed byte by byte.
    while (end > start && IsBlank(text[end - 1]))
        --end;
    // For " ab " start is 1 and end is 3, giving "ab"; for blanks alone both meet and the result
    // is empty.
    return text.substr(start, end - start);
}

bool HasForbiddenCharacter(const std::string& text, const std::string& forbidden)
{
    // Stepping by whole characters keeps a trail byte from matching: ソ is 0x83 0x5C, and its
    // second byte is not a backslash.
    for (std::size_t i = 0; i < text.size(); i = NextChar(text, i)) {
        const std::string character = text.substr(i, CharLength(text, i));
        for (std::size_t k = 0; k < forbidden.size(); k = NextChar(forbidden, k))
            if (forbidden.compare(k, CharLength(forbidden, k), character) == 0)
                return true;
    }
    return false;
}

bool AcceptableText(const std::string& text, const std::string& forbidden)
{
    return !TrimBlanks(text).empty() && !HasForbiddenCharacter(text, forbidden);
}
