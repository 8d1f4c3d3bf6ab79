// The button search over 500 panel files of 179 buttons each, and the time
// the panel dialogs take to show:
//   - the first search (every file listed, read, split and searched) against
//     reading the same files' bytes plainly (aim: at most 3 times that);
//   - a repeated search from the cache, the files only listed for their
//     stamps (aim: under 16 ms), for a rare text and for everything;
//   - each dialog from its creation to its first paint (aim: under 100 ms).
// Each figure is the best of a few rounds.
#include "BenchSupport.h"

#include "buttons/MenuEntryTable.h"
#include "dialogs/ButtonSearch.h"
#include "dialogs/ButtonSearchDialog.h"
#include "dialogs/ButtonSearchFiles.h"
#include "dialogs/NewPanelDialog.h"
#include "dialogs/PanelDialogHost.h"
#include "dialogs/PanelListDialog.h"
#include "fonts/FontChoice.h"
#include "framework/Text.h"
#include "framework/Win.h"
#include "launch/Launch.h"
#include "services/MessageBoxes.h"
#include "util/Globals.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "buttons/ButtonList.h"
#include "buttons/ButtonRecord.h"

namespace {

constexpr int kPanels = 500;
constexpr int kButtons = 179;
constexpr int kRounds = 3;

using bench::Seconds;

double Best(int rounds, const std::function<void()>& prepare, const std::function<void()>& work)
{
    double best = 1e30;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        const double start = Seconds();
        work();
        best = std::min(best, Seconds() - start);
    }
    return best;
}

// A panel file as the program writes it: 178 file buttons with icon sources
// and a document now and then, after the top-menu button.
std::string PanelText(int panel)
{
    std::string text = "ZentrovaのIniファイル  (Ver3.0)\r\n\r\nPanelTitle=Bench" + std::to_string(panel) +
                       "\r\n\r\n[CURBUTTON]\r\n1\r\n\r\n[FONTBOLD]\r\n0\r\n\r\n[FONTUPDOWN_1_5]\r\n3\r\n\r\n[WINDOW]\r\n"
                       "0,0,300,300,2,1,2,30,5,400,0,0,0,0,0,12,3,0,12632256,0,16777215,8421504,0,6356960,255,"
                       "16777215,32896,0,8454016,0,16777215,32768,\r\n\r\n[ITEM]\r\n"
                       "0,メ ニ ュ ー,メ ニ ュ ー,,5,0,,133,1,0,0,0,0,12632256,0,16777215,8421504,[18]◆,[19]OutSwData-->,"
                       "2,2,2,1,1,0,3125,3922,12632256,0,<--DataEnd[30],\r\n";
    for (int b = 2; b <= kButtons; ++b) {
        const std::string n = std::to_string(panel * 1000 + b);
        const bool rare = b == 100;
        const std::string program = rare ? "C:\\Windows\\notepad.exe" : "C:\\Program Files\\ツール" + n + "\\tool" + n + ".exe";
        const std::string document = b % 5 == 0 ? "D:\\書類\\報告書" + n + ".txt" : std::string();
        text += "2,ツール " + n + "," + program + "," + document + ",5,0," + program +
                ",0,0,0,0,0,0,8454016,0,16777215,32768,[18]◆,[19]OutSwData-->,2,2,2,1,1,0,3125,3922,8454016,0,"
                "<--DataEnd[30],\r\n";
    }
    return text + "\r\n";
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(fw::Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(h, bytes.data(), (DWORD)bytes.size(), &written, nullptr) && written == bytes.size();
    CloseHandle(h);
    return ok;
}

size_t ReadPlainly(const std::vector<std::string>& paths)
{
    size_t total = 0;
    std::string buffer;
    for (const std::string& path : paths) {
        HANDLE h = CreateFileW(fw::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                               nullptr);
        if (h == INVALID_HANDLE_VALUE)
            continue;
        LARGE_INTEGER size{};
        GetFileSizeEx(h, &size);
        buffer.resize((size_t)size.QuadPart);
        DWORD got = 0;
        if (!buffer.empty())
            ReadFile(h, &buffer[0], (DWORD)buffer.size(), &got, nullptr);
        total += got;
        CloseHandle(h);
    }
    return total;
}

// The dialogs alone, without panels: what they ask of the frame.
class BenchHost : public PanelDialogHost {
public:
    HWND FrameWindow() const override { return nullptr; }
    PanelWindow* CurrentPanel() const override { return nullptr; }
    const std::vector<PanelWindow*>& Panels() const override { return panels_; }
    PanelWindow* OpenPanel(const std::string&, const std::string&, bool, bool) override { return nullptr; }
    void ShowMainMenu(const std::string&) override {}
    void ShowButtonMenu(HWND, int, ButtonRecord&) override {}
    void DropButton(const ButtonRecord&) override {}
    ButtonList& FreeButtons() override { return freeButtons_; }
    ScreenRect& DialogRect(DialogRectId id) override { return rects_[(int)id]; }
    std::string DefaultPanelFile() const override { return "00000000.ixx"; }
    std::string StartupPanelFile() const override { return "スタート実行ファイル.ixx"; }
    int& SwitchPanels() override { return switchPanels_; }

private:
    std::vector<PanelWindow*> panels_{nullptr};
    ButtonList freeButtons_;
    ScreenRect rects_[(int)DialogRectId::Count] = {};
    int switchPanels_ = 0;
};

void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// From the creation to the first paint of the window; closing it is not
// counted.
double ShowTime(const std::function<HWND()> open, const std::function<void()>& close)
{
    double best = 1e30;
    for (int i = 0; i < 5; ++i) {
        Pump();
        const double start = Seconds();
        HWND hwnd = open();
        if (hwnd) {
            ShowWindow(hwnd, SW_SHOW);
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
        best = std::min(best, Seconds() - start);
        close();
    }
    return best;
}

} // namespace

int main()
{
    bench::SetSystemFolders();
    InstallLaunchingHost();
    SetMessageBoxHook([](BoxKind, const std::string&, const std::string&) { return true; });
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    AppFontSelectSet().EnsureFonts();

    const std::wstring folder = bench::MakeScratchFolder(L"zv search bench");
    ProgramFolder = fw::Narrow(folder);
    ProgramFolderSlash = ProgramFolder + "\\";
    std::vector<std::string> paths;
    for (int p = 1; p <= kPanels; ++p) {
        char name[32];
        std::snprintf(name, sizeof name, "Bench%04d.ixx", p);
        paths.push_back(ProgramFolderSlash + name);
        if (!WriteBytes(paths.back(), PanelText(p))) {
            std::printf("panel dialogs bench: cannot write %s\n", paths.back().c_str());
            bench::RemoveFolder(folder);
            return 1;
        }
    }
    AppMenuEntryTable().Refresh(false);

    // The plain read and the first search take turns, so that both meet
    // the same state of the file cache and of the machine.
    ProgramFolderSource source;
    ButtonSearch* search = nullptr;
    size_t bytes = 0;
    int found = 0;
    double plain = 1e30, first = 1e30;
    for (int round = 0; round < 5; ++round) {
        double start = Seconds();
        bytes = ReadPlainly(paths);
        plain = std::min(plain, Seconds() - start);
        delete search;
        search = new ButtonSearch;
        start = Seconds();
        found = search->Search(source, "notepad");
        first = std::min(first, Seconds() - start);
    }
    const int cached = search->CachedLines();
    const double again = Best(10, [] {}, [&] { found = search->Search(source, "notepad"); });
    const double listing = Best(10, [] {}, [&] {
        std::unordered_map<std::string, SearchFileStamp> stamps;
        source.ListStamps(stamps);
    });
    int all = 0;
    const double everything = Best(kRounds, [] {}, [&] { all = search->Search(source, ""); });
    const int read = search->FilesRead();
    delete search;

    std::printf("panel dialogs bench: %d panel files of %d buttons, %.1f MB, %d cache lines\n", kPanels, kButtons,
                bytes / 1048576.0, cached);
    std::printf("  reading the files' bytes plainly: %.1f ms\n", plain * 1000);
    std::printf("  first search (%d found):          %.1f ms, %.2f x the plain read (aim: at most 3 x)\n", found,
                first * 1000, first / plain);
    std::printf("  repeated search from the cache:   %.1f ms (aim: under 16 ms)\n", again * 1000);
    std::printf("    of which listing the folder's stamps: %.1f ms\n", listing * 1000);
    std::printf("  everything from the cache (%d):   %.1f ms, %d files read again\n", all, everything * 1000, read);

    BenchHost host;
    PanelListDialog list(host);
    ButtonSearchDialog searchDialog(host);
    const double listShow = ShowTime([&] { return list.Open() ? list.Handle() : nullptr; }, [&] { list.Close(); });
    const double searchShow =
        ShowTime([&] { return searchDialog.Open() ? searchDialog.Handle() : nullptr; }, [&] { searchDialog.Close(); });
    // The new-panel dialog is modal in the program; shown modeless here, its
    // template and initialisation are the same.
    NewPanelDialog* probe = nullptr;
    const double newShow = ShowTime(
        [&] {
            probe = new NewPanelDialog(host, true, std::string());
            return probe->CreateModeless(nullptr) ? probe->Handle() : nullptr;
        },
        [&] {
            delete probe;
            probe = nullptr;
        });
    std::printf("  panel list shown in %.1f ms, button search in %.1f ms, new panel in %.1f ms (aim: under 100 ms)\n",
                listShow * 1000, searchShow * 1000, newShow * 1000);

    bench::RemoveFolder(folder);
    return 0;
}
