#include "buttons/ButtonLines.h"

#include "util/Mbcs.h"

#include <climits>

namespace buttonlines {

// A "," is never the trail byte of a double-byte character (see
// StandsAlone), so every "," byte is a separator and a byte search finds
// them all.
int SplitValues(std::string_view line, int maxFields, std::string_view* fields)
{
    int n = 0;
    std::size_t start = 0;
    while (n < maxFields) {
        std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos)
            break;
        fields[n++] = line.substr(start, comma - start);
        start = comma + 1;
    }
    return n;
}

int SplitValues(const std::string& line, int maxFields, std::vector<std::string>& fields)
{
    fields.clear();
    std::size_t start = 0;
    while ((int)fields.size() < maxFields) {
        std::size_t comma = line.find(',', start);
        if (comma == std::string::npos)
            break;
        fields.emplace_back(line, start, comma - start);
        start = comma + 1;
    }
    return (int)fields.size();
}

long long ParseNumber(std::string_view text)
{
    // Far beyond every field's range, yet nowhere near overflow.
    const long long kLimit = 1LL << 40;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < kLimit)
            value = value * 10 + (text[i] - '0');
    }
    if (value > kLimit)
        value = kLimit;
    return negative ? -value : value;
}

int ParseInt(std::string_view text)
{
    long long v = ParseNumber(text);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return (int)v;
}

} // namespace buttonlines
