#include "buttons/ButtonLines.h"

#include "util/Mbcs.h"
#include "util/Simd.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace buttonlines {

// Calls take(position) for each separator, at most maxFields times; answers
// the count. A "," is never the trail byte of a double-byte character (see
// StandsAlone), so every "," byte is a separator and a byte search finds
// them all.
template <class Take> int ForEachComma(std::string_view line, int maxFields, Take take)
{
    int n = 0;
    const char* const begin = line.data();
    const std::size_t size = line.size();
    std::size_t i = 0;
#if defined(ZV_SSE2)
    // Sixteen bytes at a time: a mask of the "," bytes, taken lowest first.
    const __m128i commas = _mm_set1_epi8(',');
    for (; i + 16 <= size && n < maxFields; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + i));
        unsigned found = (unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, commas));
        while (found && n < maxFields) {
            take(i + (std::size_t)LowestBit(found));
            ++n;
            found &= found - 1;
        }
    }
#else
    // Eight bytes at a time: the classic zero-byte test on the bytes xor
    // ",". It can flag a byte right above a real match, so a flagged word
    // is looked at byte by byte, in memory order whatever the byte order.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    constexpr std::uint64_t kCommas = kOnes * (unsigned char)',';
    for (; i + 8 <= size && n < maxFields; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, begin + i, 8);
        const std::uint64_t x = word ^ kCommas;
        if (((x - kOnes) & ~x & kHighs) == 0)
            continue;
        for (std::size_t b = 0; b < 8 && n < maxFields; ++b) {
            if (begin[i + b] == ',') {
                take(i + b);
                ++n;
            }
        }
    }
#endif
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
    const char* const begin = line.data();
    std::size_t start = 0;
    int k = 0;
    return ForEachComma(line, maxFields, [&](std::size_t at) {
        fields[k++] = std::string_view(begin + start, at - start);
        start = at + 1;
    });
}

int FindSeparators(std::string_view line, int maxFields, std::size_t* commas)
{
    int k = 0;
    return ForEachComma(line, maxFields, [&](std::size_t at) { commas[k++] = at; });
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
