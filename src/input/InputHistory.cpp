/*
 * Keeps one field's remembered texts in a vector whose slot 0 stays an empty placeholder, so that
 * entries count from 1. Configure sets the limits and the defaults but leaves the entries alone;
 * Reset and Load rebuild the list and end by appending the defaults. Add and Append share one
 * adding rule and differ in the end of the list they use. Save writes the section in the form that
 * Load reads back.
 */
#include "input/InputHistory.h"

#include "files/SettingsFile.h"
#include "util/Mbcs.h"

#include <algorithm>

namespace {

int Clamp(int value, int lo, int hi)
{
    return std::min(std::max(value, lo), hi);
}

bool EndsSection(const std::string& line)
{
    return line.empty() || line[0] == '[';
}

} // namespace

// Cuts at each comma and takes what follows the last one as a part only if it is not empty: "a,b,"
// gives a and b, while "a,,b" gives a, an empty part and b. A text of one character gives no
// parts.
std::vector<std::string> SplitHistoryDefaults(const std::string& text)
{
    std::vector<std::string> parts;
    if (text.size() <= 1)
        return parts;
    std::size_t start = 0;
    while (start < text.size() && (int)parts.size() < kHistoryMaxDefaults) {
        std::size_t comma = FindChar(text, ',', start);
        if (comma == kNoPos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

InputHistory::InputHistory() : entries_(1) {}

void InputHistory::Configure(const std::string& section, int maxEntries, int widthHint, bool ignoreCase,
                             int maxLength, const std::string& defaults)
{
    section_ = section;
    maxEntries_ = Clamp(maxEntries, 1, kHistoryMaxEntriesLimit);
    widthHint_ = std::max(0, widthHint);
    ignoreCase_ = ignoreCase;
    maxLength_ = Clamp(maxLength, 1, kHistoryMaxLengthLimit);
    defaults_ = SplitHistoryDefaults(defaults);
}

void InputHistory::SetDefaults(std::vector<std::string> defaults)
{
    if ((int)defaults.size() > kHistoryMaxDefaults)
        defaults.resize(kHistoryMaxDefaults);
    defaults_ = std::move(defaults);
}

const std::string& InputHistory::Entry(int index) const
{
    // A shared empty string, since the reference returned must outlive the call.
    static const std::string none;
    return index >= 1 && index <= Count() ? entries_[index] : none;
}

bool InputHistory::Add(const std::string& text)
{
    return AddToHistory(entries_, text, maxEntries_, maxLength_, ignoreCase_, true);
}

bool InputHistory::Append(const std::string& text)
{
    return AddToHistory(entries_, text, maxEntries_, maxLength_, ignoreCase_, false);
}

bool InputHistory::Holds(const std::string& text) const
{
    for (std::size_t i = 1; i < entries_.size(); ++i)
        if (ignoreCase_ ? EqualsNoCase(entries_[i], text) : entries_[i] == text)
            return true;
    return false;
}

bool InputHistory::Remove(const std::string& text)
{
    return RemoveFromHistory(entries_, text, ignoreCase_);
}

void InputHistory::Reset()
{
    entries_.assign(1, std::string());
    for (const std::string& entry : defaults_)
        Append(entry);
}

bool InputHistory::Load(const std::vector<std::string>& lines)
{
    if (section_.size() <= 2)
        return false;
    entries_.assign(1, std::string());
    std::size_t at = 0;
    // The search starts at 1, so that at can stay 0 to mean the header was not found. The first
    // matching header wins.
    for (std::size_t i = 1; i < lines.size() && !at; ++i)
        if (lines[i] == section_)
            at = i;
    // A line that repeats an earlier one (by the list's comparison) is not
    // taken: the defaults would move one copy or the other at each start,
    // and the list would come back in another order every time.
    if (at)
        for (std::size_t i = at + 1; i < lines.size() && !EndsSection(lines[i]); ++i)
            if (!Holds(lines[i]))
                entries_.push_back(lines[i]);
    for (const std::string& entry : defaults_)
        Append(entry);
    return true;
}

void InputHistory::Save(std::vector<std::string>& lines) const
{
    if (section_.size() <= 2)
        return;
    lines.push_back(section_);
    for (std::size_t i = 1; i < entries_.size(); ++i)
        lines.push_back(entries_[i]);
    lines.push_back(std::string());
}

std::string InputHistory::CutToMaxLength(const std::string& text) const
{
    // Entries taken by Load are not measured against maxLength_, so a chosen one may still need
    // cutting.
    return (int)text.size() <= maxLength_ ? text : CutToBytes(text, maxLength_);
}
