#include "buttons/ButtonLines.h"

#include "util/Mbcs.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace {
constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
}

namespace buttonlines {

// Calls take(position) for each separator, at most maxFields times; answers
// the count. A "," is never the trail byte of a double-byte character (see
// StandsAlone), so every "," byte is a separator and a byte search finds
// them all.
template <class Take> int ForEachComma(std::string_view line, int maxFields, Take take)
{
    // Eight bytes at a time: the classic zero-byte test on the bytes xor
    // ",". It can flag a byte right above a real match, so every flagged
    // byte is looked at before it counts.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    constexpr std::uint64_t kCommas = kOnes * (unsigned char)',';
    int n = 0;
    const char* const begin = line.data();
    const std::size_t size = line.size();
    std::size_t i = 0;
    for (; i + 8 <= size && n < maxFields; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, begin + i, 8);
        const std::uint64_t x = word ^ kCommas;
        std::uint64_t found = (x - kOnes) & ~x & kHighs;
        while (found && n < maxFields) {
            // Bytes in memory order: the lowest flag is the first byte on a
            // little-endian machine, the highest on a big-endian one.
            const int bit = kLittleEndian ? __builtin_ctzll(found) : 63 - __builtin_clzll(found);
            const std::size_t at = i + (std::size_t)(kLittleEndian ? bit / 8 : 7 - bit / 8);
            found &= ~(std::uint64_t(0x80) << (bit & ~7));
            if (begin[at] == ',') {
                take(at);
                ++n;
            }
        }
    }
    for (; i < size && n < maxFields; ++i) {
        if (begin[i] == ',') {
            take(i);
            ++n;
        }
    }
    return n;
}

int SplitValues(std::string_view line, int maxFields, std::string_view* fields)
{
    std::size_t start = 0;
    int k = 0;
    return ForEachComma(line, maxFields, [&](std::size_t at) {
        fields[k++] = line.substr(start, at - start);
        start = at + 1;
    });
}

int SplitValues(const std::string& line, int maxFields, std::vector<std::string>& fields)
{
    fields.clear();
    std::size_t start = 0;
    return ForEachComma(line, maxFields, [&](std::size_t at) {
        fields.emplace_back(line, start, at - start);
        start = at + 1;
    });
}

} // namespace buttonlines
