/*
 * Holds the named designs as two parallel vectors, a name and a stored text under the same index,
 * with an empty pair at index 0 so that 0 can mean not found. User entries go in at the front and
 * the built-in ones, placed by the constructor, stay at the end, so SampleIndex gives the boundary
 * that Delete, Load and Save rely on. Add normalises and checks a text before storing it, and
 * hands the colours of the user's standard design to the linked colour set list.
 * SetStandardColours takes colours the other way, without calling back.
 */
#include "design/DesignList.h"

#include "design/ColourSetList.h"
#include "util/LineList.h"
#include "util/Mbcs.h"
#include "util/Numbers.h"

#include <set>

const char* const kUserStandardDesignName = "ユーザー標準デザイン";
const char* const kSampleDesignName = "基本デザイン 見本";

namespace {

// Every entry of the list is kept at this size, whatever its panel had.
constexpr int kListDesignWidth = 200, kListDesignHeight = 400;

struct BuiltInDesign {
    const char* name;
    // Null stands for kSampleDesignText, which the constructor puts in its place.
    const char* value;
};

// Stored values; the list keeps them normalised and shaded.
const BuiltInDesign kBuiltInDesigns[kBuiltInDesignCount] = {
    {"基本デザイン 見本", nullptr},   // kSampleDesignText
    {"基本デザイン 01", "0,0,200,400,3,1,2,50,5,400,0,0,0,0,0,20,2,0,12632256,0,16777215,8421504,0,6356960,255,16777215,32896,0,8454016,0,16777215,32768,"},
    {"基本デザイン 02", "0,0,100,200,1,1,2,50,5,400,0,0,0,0,0,10,2,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,"},
    {"基本デザイン 03", "0,0,100,200,0,1,2,26,5,400,0,0,0,1,1,10,2,0,12632256,0,16777215,8421504,0,6356960,255,16777215,32896,0,8454016,0,16777215,32768,"},
    {"基本デザイン 04", "0,0,100,200,3,1,2,50,10,400,0,1,0,1,1,20,2,255,12632256,0,16777215,8421504,16711680,12632256,0,12632256,12632256,32768,12632256,0,12632256,12632256,"},
    {"基本デザイン 05", "0,0,100,200,2,1,2,26,0,400,0,0,0,1,1,12,2,0,8388608,16777215,10510400,0,0,16711680,16777215,16744448,8388608,0,16776960,0,16777215,14721024,"},
    {"基本デザイン 06", "0,0,100,200,3,1,2,50,2,400,0,1,0,0,0,20,2,0,32768,16777215,49152,0,0,16711680,16777215,16744448,8388608,0,8388736,16777215,16711904,0,"},
    {"基本デザイン 07", "0,0,100,200,3,1,2,50,2,400,0,1,0,0,2,20,3,0,12632256,0,16777215,8421504,0,4259776,0,16777215,1097856,0,10551136,0,16777215,6340640,"},
    {"基本デザイン 08", "0,0,100,200,2,1,2,26,5,400,0,0,0,0,1,10,2,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,"},
    {"基本デザイン 09", "0,0,100,200,1,1,2,50,0,400,1,0,0,1,1,10,2,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,"},
    {"基本デザイン 10", "0,0,100,200,1,1,2,50,5,400,1,0,0,0,0,10,2,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,"},
    {"基本デザイン 11", "0,0,100,200,2,1,2,26,5,400,0,1,0,0,2,10,3,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,"},
    {"基本デザイン 12", "0,0,100,200,2,1,2,26,10,400,2,0,100,0,0,12,2,0,12632256,0,16777215,8421504,0,6356960,255,16777215,32896,0,8454016,0,16777215,32768,"},
    {"基本デザイン 13", "0,0,100,200,1,1,2,50,5,400,2,1,50,0,0,10,2,0,8421504,16777215,12632256,0,0,8421504,16777215,12632256,0,0,8421504,16777215,12632256,0,"},
    {"基本デザイン 14", "0,0,100,200,1,1,2,50,10,400,0,0,0,1,0,10,2,0,32768,16777215,49152,0,0,65280,0,10551200,49184,0,12632256,0,16777215,8421504,"},
    {"基本デザイン 15", "0,0,100,200,0,1,2,26,16,400,0,0,0,1,1,10,2,0,16711680,16777215,16744448,8388608,0,65535,0,16777215,4243648,0,16777215,0,16777215,12632256,"},
};

const std::string kEmpty;

} // namespace

// The limit counts bytes, not characters, so sixteen double-byte characters fill a name. The loop
// steps by CharLength and fails on the first byte that is not allowed.
bool IsValidDesignName(const std::string& name)
{
    if (name.empty() || name.size() > size_t(kDesignNameMaxBytes) || name[0] == '[')
        return false;
    bool onlySpaces = true;
    for (size_t i = 0; i < name.size(); i += CharLength(name, i)) {
        const unsigned char c = (unsigned char)name[i];
        // The trail byte must not reach the tests below: in cp932 it can equal an ASCII sign, as
        // in "ソ" (0x83 0x5C), whose second byte is the code of the backslash.
        if (CharLength(name, i) == 2) {
            onlySpaces = false;
            continue;
        }
        // Half-width katakana are characters; a lead byte without its trail
        // byte and the unassigned bytes are not.
        if (c >= 0x80 && !(c >= 0xA1 && c <= 0xDF))
            return false;
        if (c < 0x20 || c == 0x7F)
            return false;
        switch (c) {
        case '.': case '/': case '\\': case ':': case ',': case ';':
        case '*': case '?': case '"': case '<': case '>': case '|':
            return false;
        default:
            break;
        }
        if (c != ' ')
            onlySpaces = false;
    }
    return !onlySpaces;
}

DesignList::DesignList()
{
    names_.reserve(50);
    values_.reserve(50);
    names_.emplace_back();
    values_.emplace_back();
    // Each lands at index 1, so adding 15 first and the sample last gives
    // the order sample, 01 ... 15.
    for (int i = kBuiltInDesignCount - 1; i >= 0; --i) {
        const char* value = kBuiltInDesigns[i].value ? kBuiltInDesigns[i].value : kSampleDesignText;
        Add(true, kBuiltInDesigns[i].name, value, true);
    }
}

const std::string& DesignList::NameAt(int index) const
{
    return index >= 1 && index <= Count() ? names_[index] : kEmpty;
}

const std::string& DesignList::ValueAt(int index) const
{
    return index >= 1 && index <= Count() ? values_[index] : kEmpty;
}

// The lowest index wins, so a user entry hides a built-in design of the same name.
int DesignList::Find(const std::string& name) const
{
    if (name.empty())
        return 0;
    for (int i = 1; i <= Count(); ++i)
        if (EqualsNoCase(names_[i], name))
            return i;
    return 0;
}

// Stored texts are normalised, so the argument must be too, or equal designs will not match.
int DesignList::FindValue(const std::string& text) const
{
    if (text.empty())
        return 0;
    for (int i = 1; i <= Count(); ++i)
        if (values_[i] == text)
            return i;
    return 0;
}

// The boundary is counted from the end: with 19 entries the sample is at 19 - 16 + 1 = 4. The
// search by name serves only when that place does not hold the sample.
int DesignList::SampleIndex() const
{
    const int index = Count() - kBuiltInDesignCount + 1;
    if (index >= 1 && names_[index] == kSampleDesignName)
        return index;
    return Find(kSampleDesignName);
}

// An unknown name gives the standard design in entry 1, so the caller gets a text in any case.
std::string DesignList::ValueOf(const std::string& name) const
{
    const int i = Find(name);
    if (i >= 1)
        return values_[i];
    if (Count() >= 1)
        return values_[1];
    return kSampleDesignText;
}

void DesignList::Insert(int index, const std::string& name, const std::string& value)
{
    names_.insert(names_.begin() + index, name);
    values_.insert(values_.begin() + index, value);
}

// With loading true, the entry goes to index 1 without a look at names or texts already there, so
// the caller's order decides the result. Otherwise a new design lands behind the standard one,
// unless it carries that entry's name and takes its place.
int DesignList::Add(bool loading, const std::string& name, const std::string& text, bool deriveEdges)
{
    if (name.empty() || text.empty() || !IsValidDesignName(name))
        return -1;
    // Position, size, columns and rows become the same for every entry, so designs that differ
    // only in these count as duplicates below. An unreadable text comes back empty and fails the
    // next check.
    const std::string t = NormaliseDesign(text, deriveEdges, kListDesignWidth, kListDesignHeight);
    if (!IsValidDesign(t))
        return -1;

    int at = 1;
    if (!loading) {
        // The name is checked before anything is removed: a refused name
        // must not cost the user a design.
        int n = Find(name);
        if (n > 1)
            return -1;
        const int v = FindValue(t);
        if (v == 1)
            return -1;
        // A user design with the same text is replaced by the new one. A match among the built-in
        // entries stays, because Delete refuses it, and the new design is added all the same.
        if (v > 1 && Delete(v))
            n = Find(name);   // indexes moved
        if (n == 1) {
            // The old entry 1 is kept under a numbered name. Inserting at 1 then pushes it to
            // index 2, among the saved designs.
            names_[1] = NewName();
            at = 1;
        } else if (n > 1) {
            return -1;
        } else {
            // Without user entries the sample is entry 1, and a new design
            // must still land among the user entries.
            at = SampleIndex() == 1 ? 1 : 2;
        }
    }
    if (at > Count() + 1)
        at = Count() + 1;
    Insert(at, name, t);

    // Insert does not write back to this list, so passing the colours on from here cannot recurse.
    if (colourSets_ && EqualsNoCase(name, kUserStandardDesignName)) {
        ColourSet colours;
        if (GetDesignColours(t, colours))
            colourSets_->Insert(0, colours);
    }
    return at;
}

// Entry 1 can be removed here although IsDeletable says no to it; Load needs that to clear the
// user entries. The sample and everything after it are refused.
bool DesignList::Delete(int index)
{
    if (index < 1 || index >= SampleIndex())
        return false;
    names_.erase(names_.begin() + index);
    values_.erase(values_.begin() + index);
    return true;
}

bool DesignList::IsDeletable(int index) const
{
    return index >= 2 && index < SampleIndex();
}

bool DesignList::StandardColours(ColourSet& out) const
{
    if (Count() < 1)
        return false;
    return GetDesignColours(values_[1], out);
}

// ReplaceDesignColours answers an empty text when the entry cannot be split; entry 1 then stays as
// it is.
void DesignList::SetStandardColours(const ColourSet& colours)
{
    if (Count() < 1)
        return;
    const std::string replaced = ReplaceDesignColours(values_[1], colours);
    if (!replaced.empty())
        values_[1] = replaced;
}

// Collects the number ParseInt reads from each name and takes the first free one from 100 up. With
// 100 and 101 taken, the new name starts with "102_".
std::string DesignList::NewName() const
{
    std::set<int> taken;
    for (int i = 1; i <= Count(); ++i)
        taken.insert(ParseInt(names_[i], Blanks::WhiteSpace));
    int n = 100;
    while (taken.count(n))
        ++n;
    return std::to_string(n) + "_" + kUserStandardDesignName;
}

// The user entries are cleared first, then the section's pairs are added, and last the standard
// design is brought to entry 1. The result counts only pairs that Add accepted, not a standard
// design made here.
int DesignList::Load(const std::string& header, const std::vector<std::string>& lines)
{
    // A second read replaces the user entries instead of piling them up.
    while (SampleIndex() > 1)
        Delete(1);

    int loaded = 0;
    const int last = int(lines.size()) - 1;
    const int h = FindHeaderLine(lines, header);
    if (h > 0) {
        // Stops one short of the last line because a pair needs the line after it. After a pair,
        // the "*" line is visited too and passed over, as it does not start with "?".
        for (int i = h + 1; i < last; ++i) {
            const std::string& line = lines[i];
            if (line.empty() || line[0] == '[')
                break;
            const std::string& next = lines[i + 1];
            if (line[0] == '?' && !next.empty() && next[0] == '*') {
                // The edges are not derived again, so edge colours saved with a design survive
                // reading.
                if (Add(true, line.substr(1), next.substr(1), false) > 0)
                    ++loaded;
            }
        }
    }

    const int standard = Find(kUserStandardDesignName);
    if (standard < 1) {
        // The new standard design copies whatever is entry 1 now: the newest design read, or the
        // sample if there was none.
        Add(true, kUserStandardDesignName, ValueAt(1), false);
    } else if (standard > 1) {
        // An edited file may hold the standard design elsewhere; new panels
        // and the colour page rely on it being entry 1.
        const std::string name = names_[standard], value = values_[standard];
        // Moved by hand and not through Add, so the design is not checked again or passed to the
        // colour set list a second time.
        names_.erase(names_.begin() + standard);
        values_.erase(values_.begin() + standard);
        Insert(1, name, value);
    }
    return loaded;
}

// Two lines for each user design that passes the same check as in Save; the two loops must stay in
// step.
int DesignList::HeldLines() const
{
    const int s = SampleIndex();
    const int start = s >= 1 ? s - 1 : Count();
    int n = 0;
    for (int i = start; i >= 1; --i)
        if (IsValidDesign(values_[i]))
            n += 2;
    return n;
}

void DesignList::Save(const std::string& header, std::vector<std::string>& lines) const
{
    lines.push_back(header);
    const int s = SampleIndex();
    // Only the user entries, oldest first: reading inserts each at index 1,
    // which restores this order.
    const int start = s >= 1 ? s - 1 : Count();
    for (int i = start; i >= 1; --i) {
        if (!IsValidDesign(values_[i]))
            continue;
        // The first characters "?" and "*" are what Load recognises a pair by, and it strips them
        // again.
        lines.push_back("?" + names_[i]);
        lines.push_back("*" + values_[i]);
    }
    lines.emplace_back();
}
