/*
 * Keeps text lines numbered from 1 and works on them as headed sections. Slot 0 of the storage is
 * a filler, so a line's number is its index and the searches can return 0 for not found. A section
 * runs from its header to an empty line, a line starting with '[' or the end of the list;
 * ReadSection finds it through FindLine and IsSectionEnd, and WriteSection closes what it appends
 * with an empty line.
 */
#include "util/LineList.h"

#include <algorithm>
#include <unordered_set>

#include "util/Mbcs.h"
#include "util/Path.h"

namespace {
// Line returns a reference, so numbers out of range need an empty string that outlives the call.
const std::string kNoLine;
}

const std::string& LineList::Line(int index) const
{
    if (index < 1 || index > Count())
        return kNoLine;
    return slots_[(std::size_t)index];
}

void LineList::Set(int index, const std::string& text)
{
    if (index >= 1 && index <= Count())
        slots_[(std::size_t)index] = text;
}

// With a growth of 200, a list holding only slot 0 asks for max(2, 201) = 201 slots, and once
// these are full for 402.
void LineList::Add(const std::string& line)
{
    // Growing by the step alone would make long lists quadratic to build.
    if (slots_.size() == slots_.capacity())
        slots_.reserve(std::max(slots_.size() * 2, slots_.size() + (std::size_t)growth_));
    slots_.push_back(line);
}

void LineList::Add(std::string&& line)
{
    if (slots_.size() == slots_.capacity())
        slots_.reserve(std::max(slots_.size() * 2, slots_.size() + (std::size_t)growth_));
    slots_.push_back(std::move(line));
}

void LineList::Insert(int index, const std::string& line)
{
    // Numbers below 1 insert at the front and those past the end append; the filler in slot 0 is
    // never displaced.
    index = std::max(1, std::min(index, Count() + 1));
    slots_.insert(slots_.begin() + index, line);
}

void LineList::Remove(int index)
{
    if (index >= 1 && index <= Count())
        slots_.erase(slots_.begin() + index);
}

void LineList::Clear()
{
    // Slot 0 must exist for the numbering to hold, so the list shrinks to one slot, not to none.
    slots_.resize(1);
    slots_[0].clear();
}

void ResetLines(LineList& list, int growth)
{
    list.Clear();
    list.growth_ = std::max(1, std::min(growth, 100000));
}

int FindLine(const LineList& list, const std::string& text, int from, int to, bool ignoreCase)
{
    int count = list.Count();
    if (count < 1 || text.empty())
        return 0;
    from = std::max(1, std::min(from, count));
    // An end before the start or past the list means the last line: in 10 lines, from 5 to 3
    // searches 5 to 10.
    if (to < from || to > count)
        to = count;
    for (int i = from; i <= to; ++i) {
        const std::string& line = list[i];
        if (ignoreCase ? EqualsNoCase(line, text) : line == text)
            return i;
    }
    return 0;
}

int FindHeaderLine(const LineList& lines, const std::string& header)
{
    return FindLine(lines, header, 1, lines.Count(), true);
}

int FindHeaderLine(const std::vector<std::string>& lines, const std::string& header)
{
    // Element 0 is skipped, as in a LineList, so that 0 can mean not found.
    for (int i = 1; i < (int)lines.size() && !header.empty(); ++i)
        if (EqualsNoCase(lines[i], header))
            return i;
    return 0;
}

bool IsSectionEnd(const std::string& line)
{
    return line.empty() || line[0] == '[';
}

bool IsSectionEnd(const LineList& list, int index)
{
    // Numbers outside the list count as an end, which is what stops ReadSection at the last line.
    return index < 1 || index > list.Count() || IsSectionEnd(list[index]);
}

void ReadSection(const LineList& list, const std::string& header, LineList& out, bool absoluteOnly)
{
    if (header.size() <= 2)
        return;
    // The header must match in case here, unlike in FindHeaderLine. What is found is appended to
    // out, whose earlier lines stay.
    int at = FindLine(list, header, 1, list.Count(), false);
    if (at == 0)
        return;
    for (int i = at + 1; !IsSectionEnd(list, i); ++i)
        if (!absoluteOnly || IsAbsolutePath(list[i]))
            out.Add(list[i]);
}

void WriteSection(LineList& list, const std::string& header, LineList& source, bool emptySource)
{
    if (header.size() <= 2)
        return;
    // Copied first, because source may be list itself, which grows below.
    std::vector<std::string> lines(source.begin(), source.end());
    list.Add(header);
    for (const std::string& line : lines)
        list.Add(line);
    list.Add(std::string());
    // When both are the same list, clearing would also delete the section just written.
    if (emptySource && &list != &source)
        source.Clear();
}

void AppendLines(LineList& list, std::initializer_list<std::string> texts)
{
    for (const std::string& text : texts)
        list.Add(text);
}

void CopyLines(LineList& dest, const LineList& src, int from, int to, bool skipDuplicates)
{
    int count = src.Count();
    from = std::max(from, 1);
    if (to < from || to > count)
        to = count;
    // Still possible after the clamping: from 5 in a list of 3 lines gives to = 3, and nothing is
    // copied.
    if (from > to)
        return;
    // Taken first: dest may be src, which grows while we append.
    std::vector<std::string> lines(src.begin() + (from - 1), src.begin() + to);
    std::unordered_set<std::string> held;
    if (skipDuplicates)
        held.insert(dest.begin(), dest.end());
    for (const std::string& line : lines) {
        // insert() reports false for a line already held, so this drops lines dest had before as
        // well as repeats within the range.
        if (skipDuplicates && !held.insert(line).second)
            continue;
        dest.Add(line);
    }
}

int SplitFields(const std::string& text, const std::string& separator, int maxFields, LineList& fields)
{
    ResetLines(fields, 200);
    if (text.empty() || separator.empty() || text.size() > 1000000 ||
        separator.size() > text.size() || maxFields < 1)
        return 0;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size() && fields.Count() < maxFields) {
        // A field is added when the separator after it is met: "a,b," gives "a" and "b".
        if (text.compare(i, separator.size(), separator) == 0) {
            fields.Add(text.substr(start, i - start));
            i += separator.size();
            start = i;
        } else {
            // Steps by whole characters, so a separator is not matched against a trail byte.
            i = NextChar(text, i);
        }
    }
    return fields.Count();
}

std::string GroupDigits(long long number)
{
    // Negated as unsigned, since the lowest long long has no positive counterpart.
    unsigned long long magnitude =
        number < 0 ? 0ULL - (unsigned long long)number : (unsigned long long)number;
    std::string digits = std::to_string(magnitude);
    std::string out;
    // The first group takes the odd digits: 1234567 has a lead of 1 and gives 1,234,567. For
    // 123456 the remainder is 0, and a lead of 3 avoids an opening comma.
    std::size_t lead = digits.size() % 3;
    if (lead == 0)
        lead = 3;
    out = digits.substr(0, lead);
    for (std::size_t i = lead; i < digits.size(); i += 3)
        out += "," + digits.substr(i, 3);
    return number < 0 ? "-" + out : out;
}
