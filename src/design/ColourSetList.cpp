/*
 * Keeps the colour sets in one fixed array: user sets first, with the standard colours in slot 0,
 * then the built-in sets made from the table below. Two indexes, lastUser_ and lastUsed_, mark
 * where each part ends, and adding or removing a slot has to move them along. Insert and Load
 * bring user sets in; Save writes only those, since the constructor and Load append the built-in
 * sets afresh. When a design list is linked, SetStandard and Load also pass the standard colours
 * to its entry 1.
 */
#include "design/ColourSetList.h"

#include "design/DesignList.h"
#include "util/LineList.h"
#include "util/Numbers.h"

namespace {

// Frame, background and text of groups 0, 1 and 2; the 3D edges are shaded
// from the backgrounds.
const Colour kBuiltInSets[kBuiltInColourSets][9] = {
    {0x000000, 0xC0C0C0, 0x000000, 0x000000, 0x60FFE0, 0x0000FF, 0x000000, 0x80FF80, 0x000000},
    {0x000000, 0xE0E0E0, 0x000000, 0x000000, 0xE0E0E0, 0x000000, 0x000000, 0xE0E0E0, 0x000000},
    {0x000000, 0xC0C0C0, 0x000000, 0x000000, 0xC0C0C0, 0x000000, 0x000000, 0xC0C0C0, 0x000000},
    {0x000000, 0x808080, 0xFFFFFF, 0x000000, 0x808080, 0xFFFFFF, 0x000000, 0x808080, 0xFFFFFF},
    {0x000000, 0xC0C0C0, 0x000000, 0x000000, 0x808080, 0xFFFFFF, 0x000000, 0x808080, 0xFFFFFF},
    {0x000000, 0xFFFFFF, 0x000000, 0x000000, 0xE0E0E0, 0x000000, 0x000000, 0xC0C0C0, 0x000000},
    {0x000000, 0x00FFFF, 0x000000, 0x000000, 0x00C0C0, 0x000000, 0x000000, 0x008080, 0xFFFFFF},
    {0x000000, 0x00FF00, 0x000000, 0x000000, 0x50C040, 0x000000, 0x000000, 0x008000, 0xFFFFFF},
    {0x000000, 0xFFFF00, 0x000000, 0x000000, 0xC0C040, 0x000000, 0x000000, 0x808000, 0xFFFFFF},
    {0x000000, 0xFF0000, 0xFFFFFF, 0x000000, 0xB00000, 0xFFFFFF, 0x000000, 0x800000, 0xFFFFFF},
    {0x000000, 0xFF00FF, 0xFFFFFF, 0x000000, 0xB030B0, 0xFFFFFF, 0x000000, 0x800080, 0xFFFFFF},
    {0x000000, 0x0000FF, 0xFFFFFF, 0x000000, 0x2020A0, 0xFFFFFF, 0x000000, 0x000080, 0xFFFFFF},
    {0x000000, 0xC0C0C0, 0x000000, 0x000000, 0x808080, 0xFFFFFF, 0x000000, 0x202020, 0xFFFFFF},
    {0x000000, 0x808080, 0xFFFFFF, 0x000000, 0xC0C0C0, 0x000000, 0x000000, 0xE0E0E0, 0x000000},
    {0x000000, 0x008080, 0xFFFFFF, 0x000000, 0x40C0C0, 0x000000, 0x000000, 0x00FFFF, 0x000000},
    {0x000000, 0x008000, 0xFFFFFF, 0x000000, 0x10C010, 0x000000, 0x000000, 0x00FF00, 0x000000},
    {0x000000, 0x808000, 0xFFFFFF, 0x000000, 0xC0C030, 0x000000, 0x000000, 0xFFFF00, 0x000000},
    {0x000000, 0x800000, 0xFFFFFF, 0x000000, 0xC00000, 0xFFFFFF, 0x000000, 0xFF0000, 0xFFFFFF},
    {0x000000, 0x800080, 0xFFFFFF, 0x000000, 0xC000C0, 0xFFFFFF, 0x000000, 0xFF00FF, 0x000000},
    {0x000000, 0x000080, 0xFFFFFF, 0x000000, 0x0000A0, 0xFFFFFF, 0x000000, 0x0000FF, 0xFFFFFF},
    {0x000000, 0x000000, 0xFFFFFF, 0x000000, 0x808080, 0xFFFFFF, 0x000000, 0xC0C0C0, 0x000000},
};

constexpr int kMaxValuesRead = 18;    // enough to tell a 17-value line from a set
constexpr int kValuesPerLine = 16;    // id and fifteen colours

// Values above 0xFFFFFF become white. Insert compares this clamped copy with the slots, so an
// out-of-range colour still matches the set it was stored as.
ColourSet Clamped(const ColourSet& colours)
{
    ColourSet c;
    for (int i = 0; i < 15; ++i)
        c[i] = colours[i] > 0xFFFFFF ? 0xFFFFFF : colours[i];
    return c;
}

} // namespace

// The table has three colours for each group and a set has five; DeriveEdges fills the other two
// from the backgrounds, so it must run after the loop. An index outside the table gives fifteen
// zeros.
ColourSet BuiltInColourSet(int index)
{
    ColourSet c{};
    if (index < 0 || index >= kBuiltInColourSets)
        return c;
    for (int g = 0; g < 3; ++g) {
        c[g * kColourGroupSize + kGroupFrame] = kBuiltInSets[index][g * 3 + 0];
        c[g * kColourGroupSize + kGroupBackground] = kBuiltInSets[index][g * 3 + 1];
        c[g * kColourGroupSize + kGroupText] = kBuiltInSets[index][g * 3 + 2];
    }
    DeriveEdges(c);
    return c;
}

ColourSetList::ColourSetList()
{
    slots_[0].id = kFirstUserColourSetId;
    slots_[0].colours = BuiltInColourSet(0);
    // AppendBuiltIns continues behind lastUsed_, so both indexes must stand at slot 0 first.
    // Afterwards lastUsed_ is 21 and lastUser_ is still 0.
    lastUsed_ = lastUser_ = 0;
    AppendBuiltIns();
}

// A built-in set has its table index, 0 to 20, as its id, which keeps it apart from user ids that
// start at 100.
void ColourSetList::AppendBuiltIns()
{
    for (int i = 0; i < kBuiltInColourSets && lastUsed_ + 1 < kColourSetSlots; ++i) {
        ++lastUsed_;
        slots_[lastUsed_].id = i;
        slots_[lastUsed_].colours = BuiltInColourSet(i);
    }
}

int ColourSetList::NewId() const
{
    for (int id = kFirstUserColourSetId;; ++id) {
        if (SlotOfId(id) < 0)
            return id;
    }
}

int ColourSetList::SlotOfId(int id) const
{
    for (int i = 0; i <= lastUsed_; ++i)
        if (slots_[i].id == id)
            return i;
    return -1;
}

ColourSet ColourSetList::Standard() const
{
    return lastUsed_ >= 0 ? slots_[0].colours : BuiltInColourSet(0);
}

// The design list does not call back from SetStandardColours, so the two lists cannot set each
// other off in a loop.
void ColourSetList::SetStandard(const ColourSet& colours)
{
    if (designs_)
        designs_->SetStandardColours(colours);
    Insert(0, colours);
}

ColourGroup ColourSetList::GroupOfStandard(int first) const
{
    // Adding 2 before the division picks the nearest group: 2 gives 4 / 5 = 0, 3 gives 5 / 5 = 1
    // and 8 gives 10 / 5 = 2.
    const int group = int(Clamp((first + 2) / kColourGroupSize, 0, 2));
    const ColourSet standard = Standard();
    ColourGroup g;
    for (int i = 0; i < kColourGroupSize; ++i)
        g[i] = standard[group * kColourGroupSize + i];
    return g;
}

// The slot must lie within 0 ... lastUsed_, which the callers ensure. Later slots, built-in ones
// included, close the gap.
void ColourSetList::RemoveSlot(int slot)
{
    for (int i = slot; i < lastUsed_; ++i)
        slots_[i] = slots_[i + 1];
    slots_[lastUsed_] = Slot();
    --lastUsed_;
    if (slot <= lastUser_)
        --lastUser_;
}

// Colours that a user set already holds are moved with their id instead of being stored twice.
// Colours found only in a built-in set get a user slot of their own.
bool ColourSetList::Insert(int position, const ColourSet& given)
{
    if (position != 0 && position != 1)
        return false;
    const ColourSet colours = Clamped(given);
    // Slot 0 must exist before anything can stand behind it.
    if (position > lastUser_ + 1)
        position = lastUser_ + 1;

    int found = -1;
    for (int i = 0; i <= lastUsed_; ++i) {
        if (slots_[i].colours == colours) {
            found = i;
            break;
        }
    }
    // Colours that are already standard stay in slot 0 even when position 1 is asked for; moving
    // them back would change the standard colours.
    if (found == position || (found == 0 && position == 1))
        return true;

    if (found >= 0 && found <= lastUser_) {
        // A user set already holds these colours: it moves to the front.
        // (found > position here: position is 0 or 1 and found 0 was handled.)
        const Slot moved = slots_[found];
        // With found 3 and position 0, slots 2, 1 and 0 move to 3, 2 and 1. Going downwards copies
        // each slot before it is overwritten.
        for (int i = found; i > position; --i)
            slots_[i] = slots_[i - 1];
        slots_[position] = moved;
        return true;
    }

    // A new slot is needed. Room is made only now, so inserting colours the
    // list already has never costs the user a set.
    if (lastUsed_ + 1 >= kColourSetSlots) {
        // The array is full at 29 user and 21 built-in sets. The last user set gives way, but
        // never slot 0.
        if (lastUser_ < 1)
            return false;
        RemoveSlot(lastUser_);
        if (position > lastUser_ + 1)
            position = lastUser_ + 1;
    }
    const int id = NewId();
    for (int i = lastUsed_; i >= position; --i)
        slots_[i + 1] = slots_[i];
    ++lastUsed_;
    ++lastUser_;
    slots_[position].id = id;
    slots_[position].colours = colours;
    return true;
}

// Starting at 1 protects the standard colours, and stopping at lastUser_ protects the built-in
// sets.
bool ColourSetList::DeleteById(int id)
{
    for (int i = 1; i <= lastUser_; ++i) {
        if (slots_[i].id == id) {
            RemoveSlot(i);
            return true;
        }
    }
    return false;
}

bool ColourSetList::ColoursById(int id, ColourSet& out) const
{
    const int slot = SlotOfId(id);
    if (slot < 0)
        return false;
    out = slots_[slot].colours;
    return true;
}

int ColourSetList::IdAt(int slot) const
{
    return slot >= 0 && slot <= lastUsed_ ? slots_[slot].id : -1;
}

bool ColourSetList::BackgroundsById(int id, std::array<Colour, 3>& out) const
{
    const int slot = SlotOfId(id);
    if (slot < 0)
        return false;
    for (int g = 0; g < 3; ++g)
        out[g] = slots_[slot].colours[g * kColourGroupSize + kGroupBackground];
    return true;
}

ColourSet ColourSetList::ColoursAt(int slot) const
{
    if (slot < 0 || slot > lastUsed_)
        return ColourSet{};
    return slots_[slot].colours;
}

// Replaces the whole list. At most 29 sets are read, so the built-in ones still fit behind them;
// without a usable line, slot 0 falls back to built-in set 0.
int ColourSetList::Load(const std::string& header, const std::vector<std::string>& lines)
{
    for (auto& s : slots_)
        s = Slot();
    lastUsed_ = lastUser_ = -1;

    const int last = int(lines.size()) - 1;
    const int h = FindHeaderLine(lines, header);
    int read = 0;
    std::vector<int> values;
    for (int i = h + 1; h > 0 && i <= last && read < kMaxUserColourSets; ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == '[')
            break;
        // The limit of 18 lets a line that is too long show 17 or more values and be skipped, not
        // cut to sixteen and accepted.
        if (SplitValueLine(line, kMaxValuesRead, values) != kValuesPerLine)
            continue;
        Slot s;
        s.id = values[0];
        for (int c = 0; c < 15; ++c)
            s.colours[c] = ClampColour(values[c + 1]);
        // An id that a built-in set or an earlier user set has would make
        // the page pick or delete the wrong set; such a set gets a new id.
        const bool clash = s.id < kFirstUserColourSetId || SlotOfId(s.id) >= 0;
        ++lastUsed_;
        ++lastUser_;
        slots_[lastUsed_] = s;
        if (clash)
            slots_[lastUsed_].id = -1;
        ++read;
    }
    // New ids wait until every line is read. With file ids 5 and 100, the first is marked -1, the
    // second keeps 100, and the first then gets 101.
    for (int i = 0; i <= lastUser_; ++i) {
        if (slots_[i].id == -1)
            slots_[i].id = NewId();
    }
    if (read == 0) {
        lastUsed_ = lastUser_ = 0;
        slots_[0].id = kFirstUserColourSetId;
        slots_[0].colours = BuiltInColourSet(0);
    }
    AppendBuiltIns();
    if (designs_)
        designs_->SetStandardColours(slots_[0].colours);
    return read;
}

// An id and fifteen colours, each followed by a comma, make the sixteen values Load insists on.
// The closing empty line is where Load stops.
void ColourSetList::Save(const std::string& header, std::vector<std::string>& lines) const
{
    lines.push_back(header);
    for (int i = 0; i <= lastUser_; ++i) {
        std::string line = std::to_string(slots_[i].id) + ",";
        for (Colour c : slots_[i].colours) {
            line += std::to_string(c);
            line += ',';
        }
        lines.push_back(line);
    }
    lines.emplace_back();
}

// This function and AppColourSetList call each other while linking. Setting linked before the call
// ends the recursion: the nested call finds it true and returns the finished list.
DesignList& AppDesignList()
{
    static DesignList designs;
    static bool linked = false;
    if (!linked) {
        linked = true;
        designs.LinkColourSets(&AppColourSetList());
    }
    return designs;
}

ColourSetList& AppColourSetList()
{
    static ColourSetList colourSets;
    static bool linked = false;
    if (!linked) {
        linked = true;
        colourSets.LinkDesigns(&AppDesignList());
    }
    return colourSets;
}
