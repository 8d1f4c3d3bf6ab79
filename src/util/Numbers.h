#pragma once
// Whole numbers as the program's text files hold them, and the one clamp.
// The formats agree on how a number is read (atol's way: it ends at the
// first byte that is no digit, and no digits read as 0) but not on what may
// stand before it, nor on where a number too large stops, so the reader is
// told both. Nothing here overflows: a number past its range saturates.
#include <climits>
#include <cstddef>
#include <string_view>

// What may stand before a number (its sign).
enum class Blanks {
    SpacesAndTabs,   // " " and "\t": the settings file, fonts, part strings
    WhiteSpace,      // also "\n", "\v", "\f", "\r" (isspace): button, design and panel lines
};

// v held within lo ... hi. Limits that arrive inverted (hi below lo) give
// lo: the lower bound wins, so no caller gets a value outside what it asked
// for at the bottom.
constexpr long long Clamp(long long v, long long lo, long long hi)
{
    return v < lo || hi < lo ? lo : (v > hi ? hi : v);
}
// The same with int limits, answered as an int.
constexpr int ClampInt(long long v, int lo, int hi)
{
    return int(Clamp(v, lo, hi));
}

// Blanks, an optional "+" or "-", then digits; anything else ends the
// number. A number beyond lowest ... highest gives the nearer of the two.
// The limits lie within +-10^17.
inline long long ParseNumber(std::string_view text, Blanks blanks, long long lowest, long long highest)
{
    // Digits past this are dropped: the value already saturates at any
    // limit allowed, and ten times it cannot overflow.
    constexpr long long kEnough = 100000000000000000LL;
    const std::size_t n = text.size();
    std::size_t i = 0;
    bool negative = false;
    // Most fields are nothing but digits: they skip the look for blanks.
    if (n == 0 || (unsigned char)(text[0] - '0') >= 10) {
        while (i < n && (text[i] == ' ' || text[i] == '\t' ||
                         (blanks == Blanks::WhiteSpace && text[i] >= '\n' && text[i] <= '\r')))
            ++i;
        if (i < n && (text[i] == '-' || text[i] == '+'))
            negative = text[i++] == '-';
    }
    long long value = 0;
    for (; i < n && (unsigned char)(text[i] - '0') < 10; ++i)
        if (value < kEnough)
            value = value * 10 + (text[i] - '0');
    return Clamp(negative ? -value : value, lowest, highest);
}

// ParseNumber saturating at the int range.
inline int ParseInt(std::string_view text, Blanks blanks)
{
    return int(ParseNumber(text, blanks, INT_MIN, INT_MAX));
}
