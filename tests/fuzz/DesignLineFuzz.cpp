// The design line and the operations on its text.
#include "FuzzSupport.h"

#include "design/ColourSetList.h"
#include "design/DesignList.h"
#include "design/PanelDesign.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::NextInput();
    const std::string text = fuzzsupport::Text(data, size);
    // The first two bytes pick a usable screen area, tiny ones included.
    int width = size > 0 ? 1 + data[0] * 16 : 1024;
    int height = size > 1 ? 1 + data[1] * 16 : 738;
    PanelDesign design;
    if (ParseDesign(text, width, height, design)) {
        FUZZ_CHECK(design.left >= 0 && design.top >= 0);
        FUZZ_CHECK(design.right >= design.left && design.bottom >= design.top);
        FUZZ_CHECK(design.columns >= kColumnsMin && design.columns <= kColumnsMax);
        FUZZ_CHECK(design.margin >= kMarginMin && design.margin <= kMarginMax);
        std::string line = FormatDesign(design, width, height);
        FUZZ_CHECK(IsValidDesign(line));
        PanelDesign again;
        FUZZ_CHECK(ParseDesign(line, width, height, again));
    }
    std::string normal = NormaliseDesign(text, size % 2 == 0, 200, 400);
    FUZZ_CHECK(normal.empty() || IsValidDesign(normal));
    ColourSet colours{};
    if (GetDesignColours(text, colours)) {
        std::string replaced = ReplaceDesignColours(text, colours);
        FUZZ_CHECK(IsValidDesign(replaced));
    }
    // The named designs as the settings file holds them: name and value
    // lines taken from the input.
    std::vector<std::string> lines = fuzzsupport::Lines(data, size);
    lines.insert(lines.begin() + 1, "[DEFDESIGN]");
    // Load starts again from the built-in entries, so one list serves every
    // input (building it costs more than a read).
    static DesignList list;
    static ColourSetList sets;
    list.LinkColourSets(&sets);
    sets.LinkDesigns(&list);
    list.Load("[DEFDESIGN]", lines);
    std::vector<std::string> out(1);
    list.Save("[DEFDESIGN]", out);
    DesignList& back = list;
    back.Load("[DEFDESIGN]", out);
    std::vector<std::string> again(1);
    back.Save("[DEFDESIGN]", again);
    FUZZ_CHECK(fuzzsupport::SameLines(out, again));
    return 0;
}
