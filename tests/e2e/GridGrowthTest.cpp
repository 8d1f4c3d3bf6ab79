// A panel whose stored grid holds fewer cells than its buttons (a first
// start's default panel, hand-made files): the grid grows to the buttons,
// the buttons keep the design's height, and the panel is centred.
#include "e2e/Driver.h"

namespace e2e {
namespace {

// A design line of a one-column panel with the given grid and button height
// (fields 6, 7 and 8), the rest as the program writes it.
std::string Design(int columns, int rows, int height)
{
    return "0,0,200,400,2," + std::to_string(columns) + "," + std::to_string(rows) + "," +
           std::to_string(height) +
           ",5,400,2,1,50,0,1,2,13,0,12632256,0,16777215,8421504,0,6356960,255,16777215,32896,0,"
           "8454016,0,16777215,32768,";
}

// The design line a panel file holds, cut into its fields (slot 0 unused).
std::vector<std::string> DesignFields(const std::string& bytes)
{
    std::vector<std::string> lines = SplitCrLf(bytes);
    std::vector<std::string> design = Section(lines, "[WINDOW]");
    std::vector<std::string> fields{std::string()};
    if (design.empty())
        return fields;
    std::string field;
    for (char c : design[0]) {
        if (c == ',') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    return fields;
}

class GridGrowth : public LauncherTest {
protected:
    // Starts, checks the panel titled so is centred on the work area,
    // closes, and answers the design fields its file was written with.
    std::vector<std::string> RunPanel(const std::string& title, const std::string& file)
    {
        Process* process = nullptr;
        HWND frame = StartAndWaitFrame(&process);
        EXPECT_TRUE(frame);
        if (!frame)
            return {};
        HWND panel = WaitForPanel(process->Id(), title);
        EXPECT_TRUE(panel);
        if (panel) {
            RECT area{}, r = WindowRectOf(panel);
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
            EXPECT_NEAR((area.left + area.right) / 2, (r.left + r.right) / 2, 2) << Describe(r);
            EXPECT_NEAR((area.top + area.bottom) / 2, (r.top + r.bottom) / 2, 2) << Describe(r);
        }
        EXPECT_TRUE(CloseAndWait(frame, *process));
        std::string bytes;
        EXPECT_TRUE(folder_.Read(file, &bytes));
        return DesignFields(bytes);
    }
};

TEST_F(GridGrowth, FirstStartsDefaultPanelHasTheStandardDesignsButtons)
{
    std::vector<std::string> design = RunPanel("00000000", "00000000.ixx");
    ASSERT_GT(design.size(), 17u);
    EXPECT_EQ("26", design[8]);    // the standard design's button height
    // Field 17 holds the margin that follows from it, plus 10 with the
    // panel frame.
    EXPECT_EQ(2, std::stoi(design[17]) % 10) << design[17];
}

TEST_F(GridGrowth, HandMadeFilesKeepTheDesignsButtonHeight)
{
    struct Row {
        const char* name;
        int rows, buttons;
    } rows[] = {
        {"one button, a one-cell grid", 1, 1},
        {"four buttons, a grid of four cells for five", 4, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> lines{TopMenuLine()};
        for (int i = 1; i <= row.buttons; ++i)
            lines.push_back(ButtonLine(2, "b" + std::to_string(i), "C:\\b" + std::to_string(i) + ".exe"));
        ASSERT_TRUE(folder_.Write("p.ixx", PanelFileWithDesign("p", Design(1, row.rows, 26), lines)));
        ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"p.ixx"})));
        std::vector<std::string> design = RunPanel("p", "p.ixx");
        ASSERT_GT(design.size(), 8u);
        EXPECT_EQ("26", design[8]);
        EXPECT_GE(std::stoi(design[6]) * std::stoi(design[7]), row.buttons + 2);
    }
}

} // namespace
} // namespace e2e
