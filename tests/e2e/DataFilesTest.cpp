// The user's files seen from outside: a settings or panel file that the
// program cannot take as it is must never be lost. The real program runs in
// a scratch folder; the test reads back what it left on the disk.
#include "e2e/Driver.h"

namespace e2e {
namespace {

const std::string kHeader = "ZentrovaのIniファイル  (Ver3.0)";
const std::string kDesign =
    "0,0,200,300,2,1,1,26,5,400,0,0,0,0,0,12,2,0,12632256,0,16777215,8421504,0,6356960,255,16777215,32896,0,"
    "8454016,0,16777215,32768,";
// The top-menu button in the colours of the design's group 0, which menu
// buttons always take.
const std::string kTopButton =
    "0,メ ニ ュ ー,メ ニ ュ ー,,5,0,,133,1,0,0,0,0,12632256,0,16777215,8421504,[18]★,[19]OutSwData-->,"
    "2,2,2,1,1,0,3125,3922,12632256,0,<--DataEnd[30],";
const std::string kNotepadButton =
    "2,メモ帳,C:\\WINDOWS\\notepad.exe,,5,0,,0,0,0,0,0,0,8454016,0,11730866,5019980,[18]★,"
    "[19]OutSwData-->,2,2,2,1,1,0,3125,3922,8454016,0,<--DataEnd[30],";

// A settings file as the program writes its head, with the given start list
// and more sections after it.
std::string SettingsText(const std::vector<std::string>& panels, const std::string& more = std::string())
{
    std::string text = kHeader + "\r\n\r\n[AppDefFontData]:;|@|;:メイリオ:;|@|;:10000:;|@|;:\r\n\r\n"
                                 "[ComWndFocusColor]:;|#|;:255:;|#|;:16777215:;|#|;:\r\n\r\n[STARTFILE]\r\n";
    for (const std::string& panel : panels)
        text += "CurrentIni=" + panel + "\r\n";
    return text + "\r\n" + more;
}

// A panel file laid out as the program writes it.
std::string PanelText(const std::string& title, const std::vector<std::string>& buttons)
{
    std::string text = kHeader + "\r\n\r\nPanelTitle=" + title +
                       "\r\n\r\n[CURBUTTON]\r\n1\r\n\r\n[FONTBOLD]\r\n0\r\n\r\n[FONTUPDOWN_1_5]\r\n3\r\n\r\n"
                       "[WINDOW]\r\n" + kDesign + "\r\n\r\n[ITEM]\r\n";
    for (const std::string& line : buttons)
        text += line + "\r\n";
    return text + "\r\n";
}

// Answers every message box the program shows until none comes for quietMs,
// and tells what they said.
std::vector<MessageBoxSeen> AnswerBoxes(const Process& process, DWORD quietMs)
{
    std::vector<MessageBoxSeen> seen;
    for (int i = 0; i < 8; ++i) {
        MessageBoxSeen box;
        if (!WaitForMessageBox(process.Id(), &box, quietMs))
            break;
        seen.push_back(box);
        ChooseButton(box.hwnd, IDOK);
        WaitFor([&] { return !IsWindow(box.hwnd) || !IsWindowVisible(box.hwnd); });
    }
    return seen;
}

std::string Texts(const std::vector<MessageBoxSeen>& boxes)
{
    std::string all;
    for (const MessageBoxSeen& box : boxes)
        all += "[" + box.text + "] ";
    return all;
}

class DataFiles : public LauncherTest {
protected:
    // Starts the program, answers the boxes of its start and waits until it
    // is ready; boxes gets what they said.
    HWND StartAnswering(Process** started, std::vector<MessageBoxSeen>* boxes)
    {
        Process& process = Start();
        *started = &process;
        // The frame window exists before the files are read, so the boxes
        // of the start come after it; waiting for it first keeps the quiet
        // spells short however slowly Wine starts the program.
        HWND frame = WaitForFrame(process.Id());
        EXPECT_TRUE(frame != nullptr) << "no frame window appeared";
        *boxes = AnswerBoxes(process, 1500);
        EXPECT_TRUE(process.WaitIdle());
        std::vector<MessageBoxSeen> later = AnswerBoxes(process, 1200);
        boxes->insert(boxes->end(), later.begin(), later.end());
        return frame;
    }
    std::string Bytes(const std::string& name)
    {
        std::string bytes;
        EXPECT_TRUE(folder_.Read(name, &bytes)) << name;
        return bytes;
    }
};

struct RejectedSettings {
    const char* name;
    std::string bytes;
};

class RejectedSettingsFiles : public DataFiles, public ::testing::WithParamInterface<RejectedSettings> {};

// The old file is kept beside the new one before anything replaces it, the
// user is told once, and the next start takes the program's own file
// without a word.
TEST_P(RejectedSettingsFiles, AreKeptAsACopyAndTheUserToldOnce)
{
    const std::string original = GetParam().bytes;
    ASSERT_TRUE(folder_.Write("kept.ixx", PanelText("kept", {kTopButton})));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", original));

    Process* process = nullptr;
    std::vector<MessageBoxSeen> boxes;
    HWND frame = StartAnswering(&process, &boxes);
    ASSERT_TRUE(frame);
    ASSERT_EQ(1u, boxes.size()) << Texts(boxes);
    EXPECT_NE(std::string::npos, boxes[0].text.find("Zentrova.INI.bak")) << boxes[0].text;
    EXPECT_EQ(original, Bytes("Zentrova.INI.bak"));
    ASSERT_TRUE(CloseAndWait(frame, *process));

    std::vector<std::string> lines = SettingsLines();
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(kHeader, lines[1]);
    EXPECT_EQ(original, Bytes("Zentrova.INI.bak"));

    frame = StartAnswering(&process, &boxes);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(boxes.empty()) << Texts(boxes);
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_FALSE(folder_.Exists("Zentrova.INI.bak2"));
    EXPECT_EQ(original, Bytes("Zentrova.INI.bak"));
}

std::string Garbage()
{
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += char((i * 131 + 7) % 256);
    return bytes + "\x81";   // ends in a lead byte
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedSettingsFiles,
    ::testing::Values(
        RejectedSettings{"BinaryGarbage", Garbage()},
        RejectedSettings{"ByteOrderMark", "\xEF\xBB\xBF" + SettingsText({"kept.ixx"})},
        RejectedSettings{"TooShort", kHeader + "\r\n[STARTFILE]\r\nCurrentIni=kept.ixx\r\n"},
        RejectedSettings{"CutShortInADesign",
                         SettingsText({"kept.ixx"}, "[DEFDESIGN]\r\n?表デザイン\r\n*" + kDesign + "\r\n?切れた\r\n*0,0,20")},
        RejectedSettings{"WithoutStartList",
                         kHeader + "\r\n\r\n\r\n\r\n\r\n\r\n[HISFINDSW]\r\n.txt\r\n\r\n"}),
    [](const ::testing::TestParamInfo<RejectedSettings>& info) { return std::string(info.param.name); });

// A panel file whose first button is not the top-menu button cannot be
// opened (only a hand-edited file gets there); it is left exactly as it is.
TEST_F(DataFiles, PanelFileWithoutTopMenuButtonFirstIsLeftAlone)
{
    const std::string bad = PanelText("手書き", {kNotepadButton, kTopButton});
    ASSERT_TRUE(folder_.Write("手書き.ixx", bad));
    ASSERT_TRUE(folder_.Write("kept.ixx", PanelText("kept", {kTopButton})));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"kept.ixx", "手書き.ixx"})));

    Process* process = nullptr;
    std::vector<MessageBoxSeen> boxes;
    HWND frame = StartAnswering(&process, &boxes);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(boxes.empty()) << "the failed opening is reported";
    EXPECT_TRUE(ProcessWindows(process->Id(), L"ZentrovaPanel", L"手書き").empty());
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_EQ(bad, Bytes("手書き.ixx"));
}

// A panel file that exists but cannot be read (another program holds it
// open) fails to open with a message and is never written, not even at
// exit once it could be.
TEST_F(DataFiles, LockedPanelFileFailsToOpenAndIsNeverWritten)
{
    const std::string locked = PanelText("locked", {kTopButton, kNotepadButton});
    ASSERT_TRUE(folder_.Write("locked.ixx", locked));
    ASSERT_TRUE(folder_.Write("kept.ixx", PanelText("kept", {kTopButton})));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"kept.ixx", "locked.ixx"})));
    HANDLE hold = CreateFileW(folder_.FileW("locked.ixx").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hold);

    Process* process = nullptr;
    std::vector<MessageBoxSeen> boxes;
    HWND frame = StartAnswering(&process, &boxes);
    CloseHandle(hold);
    ASSERT_TRUE(frame);
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(std::string::npos, boxes[0].text.find("locked.ixx")) << Texts(boxes);
    EXPECT_TRUE(ProcessWindows(process->Id(), L"ZentrovaPanel", L"locked").empty());
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_EQ(locked, Bytes("locked.ixx"));
    EXPECT_FALSE(folder_.Exists("locked.ixx.bak"));
}

// A panel file with lines that yield no button, or with nothing that yields
// one at all, opens with what could be read (or with the content of a new
// panel); the file is kept as a copy before the exit rewrites it.
struct DamagedPanel {
    const char* name;
    std::string bytes;
    int buttons;   // in the file the exit writes
};

class DamagedPanelFiles : public DataFiles, public ::testing::WithParamInterface<DamagedPanel> {};

TEST_P(DamagedPanelFiles, AreKeptAsACopy)
{
    const std::string damaged = GetParam().bytes;
    ASSERT_TRUE(folder_.Write("damaged.ixx", damaged));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"damaged.ixx"})));

    Process* process = nullptr;
    std::vector<MessageBoxSeen> boxes;
    HWND frame = StartAnswering(&process, &boxes);
    ASSERT_TRUE(frame);
    ASSERT_EQ(1u, boxes.size()) << Texts(boxes);
    EXPECT_NE(std::string::npos, boxes[0].text.find("damaged.ixx.bak")) << boxes[0].text;
    EXPECT_EQ(damaged, Bytes("damaged.ixx.bak"));
    EXPECT_FALSE(ProcessWindows(process->Id(), L"ZentrovaPanel", L"damaged").empty());
    ASSERT_TRUE(CloseAndWait(frame, *process));

    std::vector<std::string> items = Section(SplitCrLf(Bytes("damaged.ixx")), "[ITEM]");
    ASSERT_EQ((size_t)GetParam().buttons, items.size());
    EXPECT_EQ(0u, items[0].find("0,メ ニ ュ ー,"));
    EXPECT_EQ(damaged, Bytes("damaged.ixx.bak"));

    // What the program wrote opens without another copy or word.
    frame = StartAnswering(&process, &boxes);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(boxes.empty()) << Texts(boxes);
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_FALSE(folder_.Exists("damaged.ixx.bak2"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPanelFiles,
    ::testing::Values(DamagedPanel{"LineWithoutAButton",
                                   PanelText("damaged", {kTopButton, "2,short,C:\\s.exe,", kNotepadButton}), 2},
                      DamagedPanel{"BinaryGarbage", Garbage() + "\r\n", 2}),
    [](const ::testing::TestParamInfo<DamagedPanel>& info) { return std::string(info.param.name); });

} // namespace
} // namespace e2e
