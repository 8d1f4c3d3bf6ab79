#include "buttons/ButtonLines.h"

#include "util/Mbcs.h"

#include <climits>

namespace buttonlines {

// A "," is never the trail byte of a double-byte character (see
// StandsAlone), so every "," byte is a separator and a byte search finds
// them all.
int SplitValues(std::string_view line, int maxFields, std::string_view* fields)
{
    // Fields are short: a plain loop beats a library search per field.
    int n = 0;
    const char* const begin = line.data();
    const std::size_t size = line.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i < size && n < maxFields; ++i) {
        if (begin[i] == ',') {
            fields[n++] = std::string_view(begin + start, i - start);
            start = i + 1;
        }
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

} // namespace buttonlines
