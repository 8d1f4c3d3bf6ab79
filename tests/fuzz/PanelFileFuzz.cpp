// The panel file: any bytes read as a panel, written, read and written again
// to the same lines.
#include "FuzzSupport.h"

#include "buttons/ButtonList.h"
#include "files/PanelFile.h"
#include "files/KeptFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::NextInput();
    std::vector<std::string> lines;
    SplitTextLines(fuzzsupport::Text(data, size), lines);
    PanelFileEnv env;
    // An input of 9 bytes gets all eight menu buttons on, one of 10 bytes only the first two, so
    // the length alone picks the setting. Both passes share this env.
    env.NewPanelMenuButtons = size % 3 == 0 ? "11111111" : "11000000";
    env.titleOfFile = [](const std::string&) { return std::string(); };
    env.addDefaultPanelButtons = [](ButtonList&) {};
    env.tell = [](const std::string&) {};
    // Odd lengths use a plain ASCII file name, even lengths one with a double-byte character.
    const std::string name = size % 2 ? "00000000.ixx" : "表.ixx";

    PanelFile file(name);
    PanelFileData panel;
    panel.title = PanelNameOf(name);
    ButtonList buttons;
    PanelReadStatus status;
    // Input may be refused, and that ends the run without a failure. The checks below hold only
    // for a panel that was accepted.
    if (!file.ParseLines(lines, panel, buttons, env, &status))
        return 0;
    FUZZ_CHECK(buttons.HasTopMenuButton());
    FUZZ_CHECK(buttons.ButtonCount() <= kButtonLimit);
    FUZZ_CHECK(panel.currentButton >= 1 && panel.currentButton <= buttons.ButtonCount());
    FUZZ_CHECK(panel.fontStep >= kFontStepMin && panel.fontStep <= kFontStepMax);
    std::vector<std::string> first;
    file.BuildLines(panel, buttons, env, first);

    PanelFile again(name);
    PanelFileData back;
    // The second pass starts from the title the first one ended with, not from the file name.
    back.title = panel.title;
    ButtonList backButtons;
    FUZZ_CHECK(again.ParseLines(first, back, backButtons, env, &status));
    FUZZ_CHECK(status == PanelReadStatus::Read);
    FUZZ_CHECK(backButtons.ButtonCount() == buttons.ButtonCount());
    std::vector<std::string> second;
    again.BuildLines(back, backButtons, env, second);
    FUZZ_CHECK(fuzzsupport::SameLines(first, second));
    return 0;
}
