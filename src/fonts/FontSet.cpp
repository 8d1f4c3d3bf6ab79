/*
 * Keeps the text-size choice of each slot as one integer, slot times 100 plus choice, and moves
 * these entries to and from lines of the settings file. StoreChoice is where entries are made, for
 * Load as for other callers, so a slot never has two. SlotSize falls back to the caller's default
 * when a slot has no entry.
 */
#include "fonts/FontSet.h"

#include "fonts/FontChoice.h"
#include "util/LineList.h"
#include "util/Numbers.h"

const char* const kFontSetHeader = "[FONTSET]";

namespace {

// Entries whose slot needs more digits are not written, so a stored line
// always reads back as the same slot.
constexpr int kMaxSlot = 1000000;

} // namespace

int FontSet::ChoiceOf(int slot) const
{
    for (int e : entries_)
        if (e / 100 == slot)
            return e % 100;
    return -1;
}

int FontSet::PointsOfChoice(int choice)
{
    if (choice < 0)
        choice = 0;
    if (choice >= kFontSetChoiceCount)
        choice = kFontSetChoiceCount - 1;
    // Choices start at the second standard size: 0, 1, 2 give indexes 1, 2, 3, that is 10, 12 and
    // 14 points.
    return kStandardPointSizes[choice + 1];
}

int FontSet::ChoiceForPoints(int defaultPoints)
{
    for (int c = 0; c < kFontSetChoiceCount; ++c)
        if (PointsOfChoice(c) >= defaultPoints)
            return c;
    return kFontSetChoiceCount - 1;
}

int FontSet::SlotSize(int slot, int defaultPoints) const
{
    const int choice = ChoiceOf(slot);
    return choice < 0 ? defaultPoints : PointsOfChoice(choice);
}

bool FontSet::StoreChoice(int slot, int choice)
{
    if (choice < 0 || choice >= kFontSetChoiceCount || slot <= 2 || slot >= kMaxSlot)
        return false;
    const int entry = slot * 100 + choice;
    for (int& e : entries_) {
        if (e / 100 == slot) {
            e = entry;
            return true;
        }
    }
    entries_.push_back(entry);
    return true;
}

int FontSet::Load(const std::string& header, const std::vector<std::string>& lines)
{
    entries_.clear();
    const int last = int(lines.size()) - 1;
    const int h = FindHeaderLine(lines, header);
    for (int i = h + 1; h > 0 && i <= last; ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == '[')
            break;
        const long long n = ParseInt(line, Blanks::SpacesAndTabs);
        if (n / 100 <= 2)
            continue;
        const long long choice = n % 100;
        StoreChoice(int(n / 100 < kMaxSlot ? n / 100 : kMaxSlot),
                    int(choice > 2 ? 2 : choice));
    }
    return int(entries_.size());
}

void FontSet::Save(const std::string& header, std::vector<std::string>& lines) const
{
    lines.push_back(header);
    for (int e : entries_)
        if (e / 100 < kMaxSlot)
            lines.push_back(std::to_string(e));
    // The empty line ends the section; Load stops reading there.
    lines.emplace_back();
}

int FontSet::HeldLines() const
{
    int n = 0;
    for (int e : entries_)
        if (e / 100 < kMaxSlot)
            ++n;
    return n;
}

FontSet& AppFontSet()
{
    static FontSet fonts;
    return fonts;
}
