#pragma once
// Code page 932 text read the plain way, one character after the other from
// the first byte: what the tests hold the program's scans against, and how
// they take the lines the program writes apart.
#include <climits>
#include <string>
#include <vector>

namespace plaintext {

inline bool Lead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
inline bool Trail(unsigned char c)
{
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// The character starts of text (and its end).
inline std::vector<bool> Starts(const std::string& text)
{
    std::vector<bool> start(text.size() + 1, false);
    for (std::size_t i = 0; i < text.size();) {
        start[i] = true;
        i += Lead((unsigned char)text[i]) && i + 1 < text.size() && Trail((unsigned char)text[i + 1]) ? 2 : 1;
    }
    start[text.size()] = true;
    return start;
}

// The fields of a value line: the text before each "," at a character
// start; text behind the last "," is no field. At most maxFields.
inline std::vector<std::string> Fields(const std::string& line, int maxFields = INT_MAX)
{
    const std::vector<bool> start = Starts(line);
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t i = 0; i < line.size() && (int)fields.size() < maxFields; ++i) {
        if (start[i] && line[i] == ',') {
            fields.push_back(line.substr(from, i - from));
            from = i + 1;
        }
    }
    return fields;
}

} // namespace plaintext
