// Free buttons on the desktop, seen from outside: the shaped windows the
// program shows for its free buttons, where they stand, what a double click,
// a drag and dropped files do with them, and what the settings file keeps of
// them for the next run.
#include "e2e/Driver.h"

#include <algorithm>

namespace e2e {
namespace {

const wchar_t kFreeClass[] = L"ZentrovaFreeButton";
// A face and a text colour no panel of the tests uses.
constexpr COLORREF kFreeFace = 0x0040A0F0;
constexpr COLORREF kFreeText = 0x00800000;

// A button line with its own free-button part: the six styles, the place in
// 1/10000 of the work area, the two colours.
std::string FreeLine(int kind, const std::string& title, const std::string& target, const std::string& styles,
                     int relLeft, int relTop, COLORREF face = kFreeFace, COLORREF text = kFreeText)
{
    return std::to_string(kind) + "," + title + "," + target + ",,5,0,,0,0,0,0,0,0,16711680,16777215,14277081,"
           "7566195,[18]★,[19]OutSwData-->," + styles + "," + std::to_string(relLeft) + "," + std::to_string(relTop) +
           "," + std::to_string((unsigned long)face) + "," + std::to_string((unsigned long)text) + ",<--DataEnd[30],";
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t from = 0, comma;
    while ((comma = line.find(',', from)) != std::string::npos) {
        fields.push_back(line.substr(from, comma - from));
        from = comma + 1;
    }
    return fields;
}

class FreeButtons : public LauncherTest {
protected:
    std::string Dir() { return folder_.PathCp932() + "\\"; }

    // Panel A (one column at the left of the screen) and the free buttons.
    void SetUp(const std::vector<std::string>& freeLines)
    {
        for (const char* name : {"rec1.exe", "rec2.exe"})
            ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", name));
        ASSERT_TRUE(folder_.Write("A.ixx", PanelFileText("A", {ButtonLine(2, "rec1", Dir() + "rec1.exe"),
                                                                ButtonLine(2, "rec2", Dir() + "rec2.exe")})));
        std::string outsw = "[OUTSW]\r\n";
        for (const std::string& line : freeLines)
            outsw += line + "\r\n";
        ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"A.ixx"}, outsw + "\r\n")));
    }

    bool StartToPanel()
    {
        frame = StartAndWaitFrame(&process);
        if (!frame)
            return false;
        panel = WaitForPanel(process->Id(), "A");
        return panel && cells.Measure(panel);
    }

    // The visible free button windows, in no particular order.
    std::vector<HWND> Shown(const Process& p)
    {
        std::vector<HWND> shown;
        for (HWND w : ProcessWindows(p.Id(), kFreeClass))
            if (IsWindowVisible(w))
                shown.push_back(w);
        return shown;
    }
    HWND WaitForFreeButtons(size_t count, const Process& p)
    {
        std::vector<HWND> shown;
        WaitFor([&] { return (shown = Shown(p)).size() == count; });
        return shown.size() == count ? shown[0] : nullptr;
    }

    std::vector<std::string> FreeLines() { return Section(SettingsLines(), "[OUTSW]"); }

    static POINT Centre(HWND w)
    {
        RECT r = WindowRectOf(w);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    static void DoubleClick(POINT p)
    {
        ClickStill(p.x, p.y);
        Sleep(60);
        SendMouseButton(true);
        Sleep(30);
        SendMouseButton(false);
    }

    HWND frame = nullptr, panel = nullptr;
    Process* process = nullptr;
    PanelCells cells;
};

// A free button of the settings file stands where its relative place says,
// in its colours; a double click starts its program; after a restart it is
// at the same place and the file holds the same line.
TEST_F(FreeButtons, ShowsInItsColoursRunsAndKeepsItsPlace)
{
    // Text, large (180 x 60), rounded, at 3125/10000 and 3922/10000 of the
    // work area: (400, 400) on 1280 x 1024.
    const std::string line = FreeLine(2, "rec1", Dir() + "rec1.exe", "2,2,3,1,1,0", 3125, 3922);
    ASSERT_NO_FATAL_FAILURE(SetUp({line}));
    ASSERT_TRUE(StartToPanel());
    HWND free = WaitForFreeButtons(1, *process);
    ASSERT_TRUE(free) << "the free button did not show";
    const RECT placed = WindowRectOf(free);
    EXPECT_EQ(180, placed.right - placed.left) << Describe(placed);
    EXPECT_EQ(60, placed.bottom - placed.top) << Describe(placed);
    Shot shot;
    RECT face{};
    ASSERT_TRUE(WaitForColour(free, kFreeFace, &shot, &face)) << "no pixel of the face colour";
    EXPECT_GT(face.right - face.left, 150) << Describe(face);
    RECT text{};
    EXPECT_TRUE(shot.Bounds(kFreeText, &text)) << "the caption in its own colour";
    SaveNamedScreenshot("free-button");

    DoubleClick(Centre(free));
    std::vector<std::pair<std::string, std::string>> record;
    EXPECT_TRUE(WaitFor([&] { return ReadRecord(folder_.FileW("rec1.exe"), &record); })) << "rec1 did not start";

    ASSERT_TRUE(CloseAndWait(frame, *process));
    std::vector<std::string> lines = FreeLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(Fields(line), Fields(lines[0]));

    Process* again = nullptr;
    HWND frame2 = StartAndWaitFrame(&again);
    ASSERT_TRUE(frame2);
    HWND free2 = WaitForFreeButtons(1, *again);
    ASSERT_TRUE(free2);
    EXPECT_EQ(Describe(placed), Describe(WindowRectOf(free2)));
    ASSERT_TRUE(CloseAndWait(frame2, *again));
}

} // namespace
} // namespace e2e
