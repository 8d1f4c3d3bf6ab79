// The code page 932 scans and the value-line splitter take short cuts (a
// byte search for bytes that are never part of a double-byte character, a
// scan that starts near its position, the fold compared in place): each is
// held against the plain character-by-character definition on many random
// texts built from the bytes that matter (lead and trail bytes, "\", "~",
// ",", letters, broken pairs, NUL).
#include "buttons/ButtonLines.h"
#include "util/Mbcs.h"

#include "native/TextSupport.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using plaintext::Starts;

// A match counts only where a character starts, so the 5C inside 95 5C is no hit for a backslash.
// A pattern longer than the rest of text compares unequal, and a from behind the end skips the
// loop and gives kNoPos.
std::size_t PlainFind(const std::string& text, const std::string& what, std::size_t from)
{
    std::vector<bool> start = Starts(text);
    for (std::size_t i = from; i < text.size(); ++i)
        if (start[i] && text.compare(i, what.size(), what) == 0)
            return i;
    return kNoPos;
}

std::string PlainLower(const std::string& text)
{
    std::vector<bool> start = Starts(text);
    std::string out = text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a one-byte character may be folded: it starts here and the next byte starts another
        // one. In 83 41 the 41 is a trail byte, not the letter "A", and has to stay.
        bool single = start[i] && (i + 1 == text.size() || start[i + 1]);
        if (single && out[i] >= 'A' && out[i] <= 'Z')
            out[i] = (char)(out[i] - 'A' + 'a');
    }
    return out;
}

std::string RandomText(std::mt19937& random)
{
    // Besides the separators and letters, the table holds range edges: 7F and FD are neither lead
    // nor trail bytes, while 80 and A0 are trail bytes only. Chance then yields whole pairs as
    // well as broken ones.
    static const unsigned char kBytes[] = {',',  '\\', '~',  'A',  'a',  'Z',  'z',  '[',  ':',  '.',
                                           0x81, 0x95, 0x9F, 0xE0, 0xFC, 0x40, 0x7E, 0x7F, 0xA0, 0x80,
                                           0xFD, 0x00, ' ',  '0',  '9',  0x5B, 0x8A, 0x41};
    std::string text(random() % 40, ' ');
    for (char& c : text)
        c = (char)kBytes[random() % sizeof kBytes];
    return text;
}

} // namespace

TEST(UtilMbcsScan, ShortCutsAgreeWithTheCharacterScan)
{
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(932);
    const char searched[] = {',', ':', '\\', '~', '[', 'A', '.', (char)0x95};
    const std::string patterns[] = {":\\", "\\A", ",", "~z", "\x95\\", "a."};
    for (int round = 0; round < 4000; ++round) {
        const std::string text = RandomText(random);
        SCOPED_TRACE(::testing::PrintToString(text));
        const std::vector<bool> start = Starts(text);
        // n runs one past the end, where the answer has to be clamped to text.size().
        for (std::size_t n = 0; n <= text.size() + 1; ++n) {
            std::size_t boundary = std::min(n, text.size());
            // This stops at 0 at the latest, because Starts marks position 0 even for an empty
            // text.
            while (!start[boundary])
                --boundary;
            ASSERT_EQ(boundary, CharBoundaryAtOrBefore(text, n)) << n;
            if (n <= text.size()) {
                ASSERT_EQ((bool)start[n], IsCharStart(text, n)) << n;
            }
        }
        for (char c : searched) {
            const std::string one(1, c);
            ASSERT_EQ(PlainFind(text, one, 0), FindChar(text, c)) << c;
            // Position 5 may lie inside a double-byte character or behind the end of a short text;
            // both must give what the plain scan gives.
            ASSERT_EQ(PlainFind(text, one, 5), FindChar(text, c, 5)) << c;
            std::size_t last = kNoPos;
            for (std::size_t i = 0; i < text.size(); ++i)
                if (start[i] && text[i] == c)
                    last = i;
            ASSERT_EQ(last, FindLastChar(text, c)) << c;
        }
        for (const std::string& what : patterns) {
            ASSERT_EQ(PlainFind(text, what, 0), FindInText(text, what)) << what;
            ASSERT_EQ(PlainFind(text, what, 3), FindInText(text, what, 3)) << what;
        }
        ASSERT_EQ(PlainLower(text), LowerAscii(text));
        // A copy with letters flipped in case, and one with a byte changed.
        std::string other = text;
        // Trail bytes are flipped too: 83 41 becomes 83 61, a different character, so the two
        // texts must then compare unequal.
        for (char& c : other)
            if (random() % 2 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
                c ^= 0x20;
        // Writing "A" over any byte can also break a pair, which moves the character starts behind
        // it.
        if (!other.empty() && random() % 3 == 0)
            other[random() % other.size()] = (char)0x41;
        ASSERT_EQ(PlainLower(text) == PlainLower(other), EqualsNoCase(text, other))
            << ::testing::PrintToString(other);

        // A lead byte at the end of one part can pair with the first byte of the next, so the
        // joined line has to be scanned anew.
        const std::string line = text + RandomText(random) + RandomText(random);
        // The limit 50 equals the size of the two arrays below, which must hold maxFields entries;
        // 3 tests stopping early.
        for (int maxFields : {50, 3}) {
            const std::vector<std::string> plain = plaintext::Fields(line, maxFields);
            std::vector<std::string> copied;
            ASSERT_EQ((int)plain.size(), buttonlines::SplitValues(line, maxFields, copied));
            ASSERT_EQ(plain, copied);
            std::string_view views[50];
            ASSERT_EQ((int)plain.size(), buttonlines::SplitValues(std::string_view(line), maxFields, views));
            for (std::size_t k = 0; k < plain.size(); ++k)
                ASSERT_EQ(plain[k], views[k]) << k;
            std::size_t commas[50];
            ASSERT_EQ((int)plain.size(), buttonlines::FindSeparators(line, maxFields, commas));
            for (std::size_t k = 0; k < plain.size(); ++k)
                ASSERT_EQ(plain[k], buttonlines::Field(line, commas, (int)k)) << k;
        }
    }
}
