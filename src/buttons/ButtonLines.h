#pragma once
// Line-list plumbing shared by the button files: the two list shapes the
// program uses (LineList and a vector whose slot 0 is unused) behind one set
// of helpers, the value-line splitter of the button and entry lines, and
// the number parsing of their fields. Internal to src/buttons.
#include "util/LineList.h"
#include "util/Numbers.h"

#include <string>
#include <algorithm>
#include <string_view>
#include <vector>

namespace buttonlines {

inline int Count(const LineList& lines) { return lines.Count(); }
inline const std::string& Line(const LineList& lines, int index) { return lines.Line(index); }
inline void Append(LineList& lines, const std::string& line) { lines.Add(line); }

inline int Count(const std::vector<std::string>& lines)
{
    return lines.empty() ? 0 : (int)lines.size() - 1;
}
inline const std::string& Line(const std::vector<std::string>& lines, int index) { return lines[index]; }
inline void Append(std::vector<std::string>& lines, const std::string& line)
{
    if (lines.empty())
        lines.emplace_back();   // slot 0
    lines.push_back(line);
}

// The fields of a value line: the text before each "," found at a character
// start; text behind the last "," is no field. At most maxFields; fields is
// cleared first. Answers the number of fields.
int SplitValues(const std::string& line, int maxFields, std::vector<std::string>& fields);
// The same as views into line (valid while line is), into fields[0 ...
// maxFields - 1], without copying a byte.
int SplitValues(std::string_view line, int maxFields, std::string_view* fields);
// Only where the separators stand: commas[k] is the position of the
// separator behind field k (k < the answer); Field gives the field.
int FindSeparators(std::string_view line, int maxFields, std::size_t* commas);
inline std::string_view Field(std::string_view line, const std::size_t* commas, int k)
{
    const std::size_t start = k == 0 ? 0 : commas[k - 1] + 1;
    return std::string_view(line.data() + start, commas[k] - start);
}

// The numbers of the button and entry lines: any white space may stand
// before them; a long long saturates at 2^40, far beyond every field's
// range, an int at the int range.
inline long long ParseNumber(std::string_view text)
{
    return ::ParseNumber(text, Blanks::WhiteSpace, -(1LL << 40), 1LL << 40);
}
inline int ParseInt(std::string_view text)
{
    return ::ParseInt(text, Blanks::WhiteSpace);
}

// The line is taken whole by a record: it ends with its last separator and
// has no field past the thirtieth (a comma is never the trail byte of a
// double-byte character, so a plain count is right).
inline bool TakenWhole(std::string_view line)
{
    return !line.empty() && line.back() == ',' && std::count(line.begin(), line.end(), ',') <= 30;
}

} // namespace buttonlines
