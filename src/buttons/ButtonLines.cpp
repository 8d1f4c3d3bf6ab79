#include "buttons/ButtonLines.h"

#include "util/Mbcs.h"

#include <climits>

namespace buttonlines {

int SplitValues(const std::string& line, int maxFields, std::vector<std::string>& fields)
{
    fields.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size() && (int)fields.size() < maxFields;) {
        std::size_t len = CharLength(line, i);
        if (len == 1 && line[i] == ',') {
            fields.emplace_back(line, start, i - start);
            start = i + 1;
        }
        i += len ? len : 1;
    }
    return (int)fields.size();
}

long long ParseNumber(const std::string& text)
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

int ParseInt(const std::string& text)
{
    long long v = ParseNumber(text);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return (int)v;
}

} // namespace buttonlines
