// The settings file with every owner: any bytes read as the settings file,
// written, read and written again to the same lines.
#include "FuzzSupport.h"

#include "buttons/AssociationTable.h"
#include "buttons/ButtonList.h"
#include "fonts/FontChoice.h"
#include "fonts/FontSet.h"
#include "input/InputHistories.h"
#include "files/PanelFile.h"
#include "design/ColourSetList.h"
#include "design/DesignList.h"
#include "files/KeptFile.h"
#include "files/SettingsFile.h"

namespace {

// Building the design list costs more than reading a file; its Load (and
// the colour list's) starts again from the built-in entries, so one pair
// serves every input.
DesignList& Designs()
{
    static DesignList designs;
    return designs;
}

ColourSetList& ColourSets()
{
    static ColourSetList sets;
    return sets;
}

struct Owners {
    ButtonList freeButtons;
    DesignList& designs = Designs();
    ColourSetList& colourSets = ColourSets();
    AssociationMap associations;
    FontChoice fonts;
    FontSet fontSlots;
    InputHistories histories;
    SettingsFile file;
    FrameSettings frame;
    Owners()
    {
        designs.LinkColourSets(&colourSets);
        colourSets.LinkDesigns(&designs);
        file.InstallOwners({&freeButtons, &designs, &colourSets, &associations, &fonts, &fontSlots});
        InstallHistoryOwners(file, histories);
        file.SetNotifier([](const std::string&) {});
        // Some names exist, some do not; nothing is looked up on a disk. The
        // default panel always exists once a run has written it.
        file.SetPanelFileTest(
            [](const std::string& name) { return name == kDefaultPanelFile || name.size() % 3 != 0; });
    }
};

SettingsWriteInput InputFor(const SettingsReadResult& read, const FrameSettings& frame)
{
    SettingsWriteInput in;
    in.startList = read.startList;
    in.frameWindowRect = frame.FrameRect;
    return in;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::NextInput();
    SettingsLines lines;
    SplitTextLines(fuzzsupport::Text(data, size), lines);
    std::vector<std::string> first, second;
    {
        Owners o;
        bool damaged = false;
        SettingsReadResult r = o.file.ReadLines(lines, o.frame, &damaged);
        FUZZ_CHECK(!r.startList.empty() && r.startList.size() <= 30);
        for (const std::string& name : r.startList)
            FUZZ_CHECK(IsPanelFileName(name));
        FUZZ_CHECK(o.frame.options.PanelMenuItems >= 12 && o.frame.options.PanelMenuItems <= 48);
        FUZZ_CHECK(CaptionColor <= 0xFFFFFF && o.frame.CurrentOutlineColour <= 0xFFFFFF);
        if (!o.file.BuildLines(o.frame, InputFor(r, o.frame), first))
            return 0;
    }
    {
        Owners o;
        bool damaged = true;
        SettingsReadResult r = o.file.ReadLines(first, o.frame, &damaged);
        // What the program wrote, it takes as it is.
        FUZZ_CHECK(!damaged);
        FUZZ_CHECK(o.file.BuildLines(o.frame, InputFor(r, o.frame), second));
    }
    FUZZ_CHECK(fuzzsupport::SameLines(first, second));
    return 0;
}
