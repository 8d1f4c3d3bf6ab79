// The design popup as a user meets it: a right click on the empty area of a
// panel opens it, the items are chosen with the keyboard, and each command
// that changes the design changes how the panel looks and what the panel
// file holds when the program writes it at exit.
#include "e2e/Driver.h"

#include <map>

namespace e2e {
namespace {

// Text buttons beside icons, one column, square, no frames, title bar shown,
// button form, standard stretch, 5 % spacing, font step 3, normal weight.
const char kDesign[] = "1000,1000,200,300,2,1,3,40,5,400,0,0,50,0,0,10,2,0,12632256,0,16777215,8421504,0,"
                       "6356960,255,16777215,32896,0,8454016,0,16777215,32768,";

// What the test reads back: design fields by number, and three more.
constexpr int kBold = 100;
constexpr int kFontStep = 101;
constexpr int kPanelFrame = 116;   // the tens digit of field 16

struct Step {
    std::vector<WORD> keys;
    std::map<int, int> expect;   // empty: the command changes nothing
    bool looks = true;           // false: nothing on the screen shows the change
    const char* shot = nullptr;  // a screenshot of the open menu by this name
};

// An item of a submenu: its mnemonic opens it with its first item selected.
std::vector<WORD> SubItem(WORD letter, int position)
{
    std::vector<WORD> keys{letter};
    keys.insert(keys.end(), (size_t)position, (WORD)VK_DOWN);
    keys.push_back(VK_RETURN);
    return keys;
}

// The font-size submenu has no mnemonic: from "ボタン間隔" (opened and shut
// again) it is three items down, two when the font items are pruned.
std::vector<WORD> FontSize(int position, bool iconOnly = false)
{
    std::vector<WORD> keys{'S', VK_ESCAPE};
    keys.insert(keys.end(), iconOnly ? 2u : 3u, (WORD)VK_DOWN);
    keys.push_back(VK_RIGHT);
    keys.insert(keys.end(), (size_t)position, (WORD)VK_DOWN);
    keys.push_back(VK_RETURN);
    return keys;
}

// Square and round outlines keep no corner rounding: the layout stores 0.
Step Shape(WORD letter, int position, int type, int shape, int corner)
{
    return Step{SubItem(letter, position), {{4, type}, {10, shape}, {12, shape == 2 ? corner : 0}}};
}

struct DesignRun {
    const char* name;
    std::vector<Step> steps;
};

std::map<int, int> DesignOfFile(const std::string& bytes)
{
    std::vector<std::string> lines = SplitCrLf(bytes);
    std::map<int, int> values;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        if (lines[i] == "[FONTBOLD]")
            values[kBold] = atoi(lines[i + 1].c_str());
        else if (lines[i] == "[FONTUPDOWN_1_5]")
            values[kFontStep] = atoi(lines[i + 1].c_str());
        else if (lines[i] == "[WINDOW]") {
            const std::string& d = lines[i + 1];
            int field = 0;
            size_t start = 0;
            for (size_t comma; (comma = d.find(',', start)) != std::string::npos; start = comma + 1)
                values[field++] = atoi(d.substr(start, comma - start).c_str());
            values[kPanelFrame] = values[16] / 10;
        }
    }
    return values;
}

class DesignMenu : public LauncherTest, public ::testing::WithParamInterface<DesignRun> {};

TEST_P(DesignMenu, CommandsChangeTheLookAndThePanelFile)
{
    ASSERT_TRUE(folder_.Write("work.ixx", PanelFileWithDesign("work", kDesign,
                                                              {TopMenuLine(), ButtonLine(0, "パネルリスト", "パネルリスト")})));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"work.ixx"})));
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    HWND panel = WaitForWindow(process->Id(), L"ZentrovaPanel", nullptr);
    ASSERT_TRUE(panel);

    std::map<int, int> expected;
    int n = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        WindowLook before = LookOf(panel);
        RECT r = before.rect;
        // Bottom right: the empty cell after the last button, or no cell at all.
        Click(r.right - 15, r.bottom - 15, true);
        ASSERT_TRUE(WaitForPopupMenu(process->Id(), 5000)) << "no design popup";
        if (step.shot) {
            Sleep(200);
            SaveNamedScreenshot(step.shot);
        }
        PressKeys(step.keys);
        ASSERT_TRUE(WaitForNoPopupMenu(process->Id(), 3000)) << "the menu stayed open";
        if (step.expect.empty()) {
            Sleep(600);
            EXPECT_EQ(before, LookOf(panel)) << "a command for the current state changes nothing";
        } else if (step.looks) {
            EXPECT_TRUE(WaitFor([&] { return LookOf(panel) != before; }, 3000)) << "the look did not change";
        }
        for (const auto& e : step.expect)
            expected[e.first] = e.second;
        ASSERT_EQ(nullptr, FindMessageBox(process->Id()));
    }
    ASSERT_TRUE(CloseAndWait(frame, *process));
    std::string bytes;
    ASSERT_TRUE(folder_.Read("work.ixx", &bytes));
    std::map<int, int> got = DesignOfFile(bytes);
    for (const auto& e : expected)
        EXPECT_EQ(e.second, got[e.first]) << "field " << e.first;
}

const DesignRun kRuns[] = {
    {"TitleFormStretchText",
     {Step{{'T'}, {{13, 1}}, true, "design-popup"}, Step{{'M'}, {{14, 1}}}, Step{{'E', '2'}, {{15, 12}}}, Shape('C', 0, 0, 0, 50),
      Step{SubItem('S', 0), {{8, 0}}}, Step{FontSize(0), {{kFontStep, 1}}}, Step{{'K'}, {{kBold, 1}}}}},
    {"FramesFloatEllipse",
     {Step{{'O'}, {{kPanelFrame, 1}}}, Step{{'F'}, {{14, 2}}}, Step{{'E', '3'}, {{15, 15}}},
      Shape('C', 1, 0, 1, 50), Step{SubItem('S', 1), {{8, 2}}}, Step{{'L'}, {{11, 1}}},
      Step{FontSize(1), {{kFontStep, 2}}}}},
    {"RoundedTextThenIcons",
     {Step{{'E', '4'}, {{15, 20}}}, Shape('C', 2, 0, 2, 30), Step{SubItem('C', 2), {}}, Shape('C', 3, 0, 2, 50),
      Shape('C', 4, 0, 2, 100), Step{SubItem('S', 3), {{8, 10}}}, Step{FontSize(3), {{kFontStep, 4}}},
      Shape('I', 0, 1, 0, 50), Shape('I', 1, 1, 1, 50), Shape('I', 2, 1, 2, 30), Shape('I', 3, 1, 2, 50),
      Shape('I', 4, 1, 2, 100), Step{FontSize(4, true), {{kFontStep, 5}}, false, "design-popup-icons"}}},
    {"BesideAboveAndForms",
     {Step{{'E', '5'}, {{15, 25}}}, Step{SubItem('S', 4), {{8, 15}}}, Step{{'B'}, {}}, Step{{'M'}, {{14, 1}}},
      Step{{'B'}, {{14, 0}}}, Step{SubItem('H', 0), {}}, Shape('H', 1, 2, 1, 50), Shape('H', 2, 2, 2, 30),
      Shape('H', 3, 2, 2, 50), Shape('H', 4, 2, 2, 100), Shape('V', 0, 3, 0, 50), Shape('V', 1, 3, 2, 30),
      Shape('V', 2, 3, 2, 50), Shape('H', 0, 2, 0, 50)}},
    {"StretchSpacingEndsAndToggles",
     {Step{{'E', '1'}, {}}, Step{{'E', '6'}, {{15, 30}}}, Step{{'E', '7'}, {{15, 40}}}, Step{{'E', '1'}, {{15, 10}}},
      Step{SubItem('S', 2), {}}, Step{SubItem('S', 5), {{8, 20}}}, Step{FontSize(2), {}}, Step{{'T'}, {{13, 1}}},
      Step{{'T'}, {{13, 0}}}, Step{{'L'}, {{11, 1}}}, Step{{'L'}, {{11, 0}}}, Step{{'K'}, {{kBold, 1}}},
      Step{{'K'}, {{kBold, 0}}}}},
};

INSTANTIATE_TEST_SUITE_P(Runs, DesignMenu, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<DesignRun>& info) { return std::string(info.param.name); });

} // namespace
} // namespace e2e
