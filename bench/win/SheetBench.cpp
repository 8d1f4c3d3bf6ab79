// The time from the settings command to the settings sheet on the screen,
// in the real Zentrova.exe with one panel open: the first opening (which
// makes the sheet's window and its first page), a reopening after the
// sheet was closed, and the first showing of the colour page (its picker,
// palette and brush), the association page, the icon page (its folder
// lists and icon grid) and the menu-button page. The program is watched from outside: the clock runs
// from posting the command until the sheet's window is visible and the
// program's queue has gone idle (nothing left to paint). The first opening
// comes a second after the start, and each round after closing half a
// second, about the least a user takes to reach the settings command (the
// start's idle work and the closed sheet's destruction are done by then).
// The figures are medians over the rounds (the machine may be shared). Each
// window a user opens should be there within 100 ms.
#include "framework/Win.h"

#include "BenchSupport.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 7;
constexpr DWORD kTimeoutMs = 20000;
constexpr int kCmdSettings = 32776;
constexpr int kColourTab = 3;
// The other pages measured, by tab.
constexpr struct {
    int tab;
    const char* name;
} kMorePages[] = {{1, "association page"}, {5, "icon page"}, {6, "menu-button page"}};
constexpr int kMoreCount = int(sizeof kMorePages / sizeof kMorePages[0]);

using bench::Median;
using bench::Seconds;

std::wstring ModuleFolder()
{
    wchar_t path[MAX_PATH + 1] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p = path;
    return p.substr(0, p.rfind(L'\\'));
}

bool WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(f, bytes.data(), (DWORD)bytes.size(), &written, nullptr) && written == bytes.size();
    CloseHandle(f);
    return ok;
}

struct Find {
    DWORD pid;
    const wchar_t* className;
    const wchar_t* caption;
    HWND found;
};

BOOL CALLBACK FindWindowOf(HWND hwnd, LPARAM lParam)
{
    Find* f = reinterpret_cast<Find*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t text[64] = {};
    if (pid != f->pid || !IsWindowVisible(hwnd))
        return TRUE;
    GetClassNameW(hwnd, text, 64);
    if (lstrcmpW(text, f->className) != 0)
        return TRUE;
    GetWindowTextW(hwnd, text, 64);
    if (f->caption && lstrcmpW(text, f->caption) != 0)
        return TRUE;
    f->found = hwnd;
    return FALSE;
}

HWND WaitForWindow(HANDLE process, DWORD pid, const wchar_t* className, const wchar_t* caption)
{
    const double start = Seconds();
    for (;;) {
        Find f{pid, className, caption, nullptr};
        EnumWindows(FindWindowOf, (LPARAM)&f);
        if (f.found)
            return f.found;
        if (WaitForSingleObject(process, 2) != WAIT_TIMEOUT || Seconds() - start > kTimeoutMs / 1000.0)
            return nullptr;
    }
}

} // namespace

int main()
{
    const std::wstring folder = bench::MakeScratchFolder(L"zv sheet bench");
    const std::wstring program = folder + L"\\Zentrova.exe";
    if (!CopyFileW((ModuleFolder() + L"\\Zentrova.exe").c_str(), program.c_str(), FALSE)) {
        std::printf("sheet bench: Zentrova.exe must be beside SheetBench.exe\n");
        return 1;
    }
    const std::string header = "ZentrovaのIniファイル  (Ver3.0)\r\n\r\n";
    const std::string panel = header + "PanelTitle=bench\r\n\r\n[CURBUTTON]\r\n1\r\n\r\n[WINDOW]\r\n"
                              "0,0,300,300,2,1,3,30,5,400,0,0,0,0,0,12,3,0,12632256,0,14277081,7566195,0,6356960,255,"
                              "10485740,3774854,0,8454016,0,11730866,5019980,\r\n\r\n[ITEM]\r\n"
                              "0,メ ニ ュ ー,メ ニ ュ ー,,5,0,,133,1,0,0,0,0,12632256,0,14277081,7566195,\r\n\r\n";
    if (!WriteBytes(folder + L"\\bench.ixx", panel) ||
        !WriteBytes(folder + L"\\Zentrova.INI", header + "[STARTFILE]\r\nCurrentIni=bench.ixx\r\n\r\n")) {
        std::printf("sheet bench: cannot write the scratch folder\n");
        return 1;
    }
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &info)) {
        std::printf("sheet bench: cannot start Zentrova.exe\n");
        return 1;
    }
    CloseHandle(info.hThread);
    int status = 0;
    HWND frame = WaitForWindow(info.hProcess, info.dwProcessId, L"ZentrovaFrame", nullptr);
    if (!frame || WaitForInputIdle(info.hProcess, kTimeoutMs) != 0) {
        std::printf("sheet bench: the program did not start\n");
        status = 1;
    }
    Sleep(1000);
    WaitForInputIdle(info.hProcess, kTimeoutMs);
    double first = 0;
    std::vector<double> reopens, colours, more[kMoreCount];
    for (int round = 0; round < kRounds && status == 0; ++round) {
        const double start = Seconds();
        PostMessageW(frame, WM_COMMAND, kCmdSettings, 0);
        HWND sheet = WaitForWindow(info.hProcess, info.dwProcessId, L"#32770", L"■ 設 定");
        if (!sheet || WaitForInputIdle(info.hProcess, kTimeoutMs) != 0) {
            std::printf("sheet bench: the sheet did not open\n");
            status = 1;
            break;
        }
        const double opened = Seconds() - start;
        if (round == 0)
            first = opened;
        else
            reopens.push_back(opened);
        const double switching = Seconds();
        // The page is made inside the call; its painting follows.
        SendMessageW(sheet, PSM_SETCURSEL, kColourTab, 0);
        WaitForInputIdle(info.hProcess, kTimeoutMs);
        colours.push_back(Seconds() - switching);
        for (int i = 0; i < kMoreCount; ++i) {
            const double showing = Seconds();
            SendMessageW(sheet, PSM_SETCURSEL, kMorePages[i].tab, 0);
            WaitForInputIdle(info.hProcess, kTimeoutMs);
            more[i].push_back(Seconds() - showing);
        }
        PostMessageW(sheet, WM_CLOSE, 0, 0);
        const double closing = Seconds();
        while (IsWindow(sheet) && Seconds() - closing < 5)
            Sleep(1);
        Sleep(500);
        WaitForInputIdle(info.hProcess, kTimeoutMs);
    }
    if (status == 0) {
        const double reopen = Median(reopens), colour = Median(colours);
        double pages[kMoreCount];
        for (int i = 0; i < kMoreCount; ++i)
            pages[i] = Median(more[i]);
        std::printf("settings sheet: first opening %.1f ms, reopening %.1f ms, colour page %.1f ms "
                    "(each window within 100 ms)\n",
                    first * 1000, reopen * 1000, colour * 1000);
        for (int i = 0; i < kMoreCount; ++i)
            std::printf("settings sheet: %s %.1f ms (within 100 ms)\n", kMorePages[i].name, pages[i] * 1000);
        bool slow = first > 0.1 || reopen > 0.1 || colour > 0.1;
        for (double t : pages)
            slow = slow || t > 0.1;
        if (slow)
            std::printf("settings sheet: slower than 100 ms\n");
    }
    PostMessageW(frame, WM_COMMAND, 32780, 0);   // exit
    if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hProcess);
    bench::RemoveFolder(folder);
    return status;
}
