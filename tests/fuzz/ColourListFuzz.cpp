// The colour set list of the settings file: read, written, read and
// written again to the same lines.
#include "FuzzSupport.h"

#include "design/ColourSetList.h"
#include "design/DesignList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::NextInput();
    std::vector<std::string> lines = fuzzsupport::Lines(data, size);
    lines.insert(lines.begin() + 1, "[COLORLIST]");
    // Load starts again from the built-in sets, so one pair serves every input.
    static DesignList designs;
    static ColourSetList sets;
    designs.LinkColourSets(&sets);
    sets.LinkDesigns(&designs);
    sets.Load("[COLORLIST]", lines);
    FUZZ_CHECK(sets.LastUser() >= 0 && sets.LastUser() < kColourSetSlots);
    FUZZ_CHECK(sets.LastUsed() >= sets.LastUser() && sets.LastUsed() < kColourSetSlots);
    std::vector<std::string> out(1);
    sets.Save("[COLORLIST]", out);
    ColourSetList back;
    back.Load("[COLORLIST]", out);
    std::vector<std::string> again(1);
    back.Save("[COLORLIST]", again);
    FUZZ_CHECK(fuzzsupport::SameLines(out, again));
    // The list's own operations on what was read.
    ColourSet colours = sets.ColoursAt(size % (sets.LastUsed() + 1));
    sets.Insert((int)(size % 2), colours);
    sets.DeleteById(sets.IdAt(1));
    return 0;
}
