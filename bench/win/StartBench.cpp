// The time from start to every panel painted: the real Zentrova.exe in a
// scratch program folder whose settings open 30 panels of 179 buttons (the
// top-menu button and 178 file buttons of real programs with their own
// icons), against BareStart.exe, which does only the work that cannot be
// left out (reads the same files, extracts each distinct icon once, makes
// the same windows and fills each with one block copy), in the same run.
//
// The program takes no options, so it is watched from outside: the clock
// runs from CreateProcess until 30 visible panel windows of the process
// exist and its message queue has gone idle (WaitForInputIdle: nothing is
// left to do, no paint is pending). A panel is painted inside its opening
// (the window is updated at once), so by then every panel has had its first
// paint; each is checked afterwards for content on the screen.
#include "framework/Win.h"

#include "BenchSupport.h"

#include "util/Globals.h"
#include "buttons/AssociationTable.h"
#include "buttons/ButtonIcon.h"
#include "buttons/ButtonRecord.h"
#include "buttons/ButtonList.h"
#include "buttons/MenuEntryTable.h"
#include "fonts/FontChoice.h"
#include "fonts/FontSet.h"
#include "framework/Text.h"
#include "files/PanelFile.h"
#include "design/ColourSetList.h"
#include "design/DesignList.h"
#include "design/PanelDesign.h"
#include "files/SettingsFile.h"
#include "util/LineList.h"
#include "util/Path.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kPanels = 30;
constexpr int kRounds = 2;
constexpr DWORD kTimeoutMs = 120000;

using bench::Seconds;

std::wstring ModuleFolder()
{
    wchar_t path[MAX_PATH + 1] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p = path;
    return p.substr(0, p.rfind(L'\\'));
}

std::string PanelName(int p)
{
    char name[32];
    std::snprintf(name, sizeof name, "Bench%02d", p);
    return name;
}

// Programs of the Windows folders that carry icons of their own.
std::vector<std::string> IconPrograms(std::size_t most)
{
    std::vector<std::string> programs;
    for (const std::string& folder : {SystemFolderSlash, WindowsFolderSlash}) {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW(fw::Wide(folder + "*.exe").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            continue;
        do {
            std::string path = folder + fw::Narrow(found.cFileName);
            INT_PTR count = (INT_PTR)ExtractIconW(GetModuleHandleW(nullptr), fw::Wide(path).c_str(), (UINT)-1);
            if (count > 0 && programs.size() < most)
                programs.push_back(path);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    return programs;
}

// The settings file's owners, as the program installs them.
struct Settings {
    ButtonList freeButtons;
    DesignList designs;
    ColourSetList colourSets;
    AssociationMap associations;
    FontChoice fonts;
    FontSet fontSlots;
    SettingsFile file;
    FrameSettings frame;
    SettingsWriteInput input;

    Settings()
    {
        designs.LinkColourSets(&colourSets);
        colourSets.LinkDesigns(&designs);
        file.InstallOwners({&freeButtons, &designs, &colourSets, &associations, &fonts, &fontSlots});
        frame.ExeDialogFolder = frame.FileDialogFolder = WindowsFolder;
    }
};

// The scratch program folder, written through the program's own writers so
// the files are exactly what it reads.
bool Generate(const std::vector<std::string>& programs, bool missing, int* buttonsMade)
{
    AppMenuEntryTable().Refresh(true);
    Settings s;
    s.file.ReadLines(SettingsLines(1), s.frame);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = std::max(1L, work.right - work.left), height = std::max(1L, work.bottom - work.top);
    PanelFileEnv env;
    // Each program's record is made (its icon loaded) once; one panel's worth
    // of copies is then given each panel's titles and programs in turn (an
    // icon is never written, so copying it for every button would only cost).
    std::vector<std::unique_ptr<ButtonRecord>> prototypes;
    for (const std::string& program : programs) {
        prototypes.emplace_back(ButtonRecord::CreateButton(false, false, kFileButton, "p", program.c_str(), nullptr,
                                                       nullptr, 0, kShowNormal));
        if (!prototypes.back())
            return false;
    }
    ButtonList buttons;
    ButtonRecord* top = ButtonRecord::CreateButton(false, false, kMenuButton, kTopMenuTitle, kTopMenuTitle, nullptr, nullptr,
                                           0, kShowNormal);
    if (!top || !buttons.Add(top))
        return false;
    while (buttons.ButtonCount() < kButtonLimit) {
        ButtonRecord* b = new ButtonRecord;
        if (!b->CopyFrom(prototypes[0].get()) || !buttons.Add(b)) {
            delete b;
            return false;
        }
    }
    *buttonsMade = 0;
    for (int p = 1; p <= kPanels; ++p) {
        PanelFile file;
        PanelFileData data;
        file.SetFileName(PanelFileNameOf(PanelName(p)));
        data.title = PanelName(p);
        data.currentButton = 1;
        ParseDesign(AppDesignList().ValueAt(1), data.design);
        // Icon buttons, 12 x 15, cascaded so that a strip of every panel
        // stays in sight (the design keeps pixels; the file, fractions).
        data.design.left = 8 + 18 * (p - 1);
        data.design.top = 8 + 12 * (p - 1);
        data.design.right = data.design.left + std::min(600, width / 2);
        data.design.bottom = data.design.top + std::min(620, height * 2 / 3);
        data.design.buttonType = 1;
        data.design.columns = 12;
        data.design.rows = 15;
        for (int i = 0; i < kButtonLimit - 1; ++i) {
            const std::size_t which = (std::size_t)(p * 7 + i) % programs.size();
            const std::string& program = programs[which];
            ButtonRecord* b = buttons.ButtonAt(i + 2);
            std::string title = program.substr(program.rfind('\\') + 1);
            b->title = title.substr(0, title.size() - 4) + " " + std::to_string(i + 1);
            if (missing) {   // the same buttons with no icon file to load
                b->target = WindowsFolderSlash + "nowhere\\" + program.substr(program.rfind('\\') + 1);
                b->iconFile.clear();
                b->iconIndex = 0;
            } else {
                b->target = program;
                b->iconFile = prototypes[which]->iconFile;
                b->iconIndex = prototypes[which]->iconIndex;
            }
            ++*buttonsMade;
        }
        PanelWriteStatus status;
        file.Write(data, buttons, env, &status);
        if (status != PanelWriteStatus::Written)
            return false;
        s.input.startList.push_back(PanelFileNameOf(PanelName(p)));
    }
    s.input.frameWindowRect = {5100, 5100, 5250, 5125};
    SettingsLines lines;
    if (!s.file.BuildLines(s.frame, s.input, lines))
        return false;
    LineList list;
    for (std::size_t i = 1; i < lines.size(); ++i)
        list.Add(lines[i]);
    return WriteTextFile(SettingsPath, list) > 0;
}

// The best time of reading one panel file of the folder into the model.
double PanelRead()
{
    PanelFileEnv env;
    double best = 1e30;
    for (int r = 0; r < 3; ++r) {
        PanelFile file;
        PanelFileData data;
        ButtonList buttons;
        file.SetFileName(PanelFileNameOf(PanelName(1 + r)));
        data.title = PanelName(1 + r);
        PanelReadStatus status;
        const double t = Seconds();
        file.Read(data, buttons, env, &status);
        best = std::min(best, Seconds() - t);
    }
    return best;
}

struct Found {
    DWORD pid;
    const wchar_t* className;
    std::vector<HWND> windows;
};

BOOL CALLBACK Collect(HWND hwnd, LPARAM param)
{
    Found& f = *reinterpret_cast<Found*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t name[64] = {};
    if (pid == f.pid && IsWindowVisible(hwnd) && GetClassNameW(hwnd, name, 64) && !lstrcmpW(name, f.className))
        f.windows.push_back(hwnd);
    return TRUE;
}

std::vector<HWND> VisibleWindows(DWORD pid, const wchar_t* className)
{
    Found f{pid, className, {}};
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&f));
    return f.windows;
}

// Whether a window shows content where it is in sight: a block of its
// visible part on the screen holds more than one colour (an unpainted window
// is one flat colour). Windows wholly covered by others are not judged.
enum class Sight { Covered, Flat, Content };

// The screen as it is now, one block copy into memory.
struct Screen {
    int width = 0, height = 0;
    std::vector<DWORD> pixels;

    void Take()
    {
        width = GetSystemMetrics(SM_CXSCREEN);
        height = GetSystemMetrics(SM_CYSCREEN);
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(mem, dib);
        BitBlt(mem, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        GdiFlush();
        pixels.assign(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + (std::size_t)width * height);
        SelectObject(mem, old);
        DeleteObject(dib);
        DeleteDC(mem);
        ReleaseDC(nullptr, screen);
    }
};

Sight Look(HWND hwnd, const Screen& screen)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    HRGN visible = CreateRectRgnIndirect(&r);
    for (HWND above = GetWindow(hwnd, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        RECT a;
        if (!IsWindowVisible(above) || !GetWindowRect(above, &a))
            continue;
        HRGN cover = CreateRectRgnIndirect(&a);
        CombineRgn(visible, visible, cover, RGN_DIFF);
        DeleteObject(cover);
    }
    Sight sight = Sight::Covered;
    DWORD first = 0;
    for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, screen.height) && sight != Sight::Content;
         ++y) {
        for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, screen.width); ++x) {
            if (!PtInRegion(visible, x, y))
                continue;
            DWORD c = screen.pixels[(std::size_t)y * screen.width + x] & 0xFFFFFF;
            if (sight == Sight::Covered)
                first = c;
            sight = c != first ? Sight::Content : Sight::Flat;
            if (sight == Sight::Content)
                break;
        }
    }
    DeleteObject(visible);
    return sight;
}

struct Run {
    bool ok = false;
    double visible = 0;   // seconds until 30 visible panel windows
    double idle = 0;      // seconds until then and the queue idle
    int painted = 0;   // in sight and showing content
    int inSight = 0;
    std::vector<RECT> rects;
};

Run Measure(const std::wstring& program, const std::wstring& folder, const wchar_t* className)
{
    Run run;
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const double start = Seconds();
    if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &info)) {
        std::printf("start bench: cannot start %s\n", fw::Narrow(program).c_str());
        return run;
    }
    CloseHandle(info.hThread);
    std::vector<HWND> windows;
    for (;;) {
        windows = VisibleWindows(info.dwProcessId, className);
        if ((int)windows.size() >= kPanels)
            break;
        if (WaitForSingleObject(info.hProcess, 1) != WAIT_TIMEOUT || Seconds() - start > kTimeoutMs / 1000.0) {
            std::printf("start bench: %s showed %d of %d panels\n", fw::Narrow(program).c_str(),
                        (int)windows.size(), kPanels);
            TerminateProcess(info.hProcess, 1);
            WaitForSingleObject(info.hProcess, 10000);
            CloseHandle(info.hProcess);
            return run;
        }
    }
    run.visible = Seconds() - start;
    DWORD idle = WaitForInputIdle(info.hProcess, kTimeoutMs);
    run.idle = Seconds() - start;
    run.ok = idle == 0;
    if (!run.ok)
        std::printf("start bench: %s did not go idle\n", fw::Narrow(program).c_str());
    Screen screen;
    screen.Take();
    for (HWND w : windows) {
        RECT r;
        GetWindowRect(w, &r);
        run.rects.push_back(r);
        Sight sight = Look(w, screen);
        run.inSight += sight != Sight::Covered ? 1 : 0;
        run.painted += sight == Sight::Content ? 1 : 0;
    }
    std::sort(run.rects.begin(), run.rects.end(),
              [](const RECT& a, const RECT& b) { return a.left != b.left ? a.left < b.left : a.top < b.top; });
    if (const char* hold = std::getenv("ZV_BENCH_HOLD_MS"))   // time for a screenshot
        Sleep((DWORD)std::atoi(hold));
    TerminateProcess(info.hProcess, 0);
    WaitForSingleObject(info.hProcess, 10000);
    CloseHandle(info.hProcess);
    return run;
}

bool CopyInto(const std::wstring& from, const std::wstring& folder, const wchar_t* name)
{
    return CopyFileW((from + L"\\" + name).c_str(), (folder + L"\\" + name).c_str(), FALSE) != FALSE;
}

// Bench programs are linked as console programs; the bare program must start
// as a windowed one, like Zentrova (only those get an idle state to wait
// for), so the copy's subsystem field is set to the windows subsystem.
bool MakeWindowed(const std::wstring& exe)
{
    HANDLE f = CreateFileW(exe.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    bool ok = false;
    DWORD got = 0;
    LONG peAt = 0;
    WORD subsystem = IMAGE_SUBSYSTEM_WINDOWS_GUI;
    // The optional header follows the 4-byte signature and the 20-byte file
    // header; its subsystem field is at offset 68 in both PE32 and PE32+.
    if (SetFilePointer(f, 0x3C, nullptr, FILE_BEGIN) == 0x3C && ReadFile(f, &peAt, 4, &got, nullptr) && got == 4 &&
        SetFilePointer(f, peAt + 24 + 68, nullptr, FILE_BEGIN) == (DWORD)(peAt + 24 + 68))
        ok = WriteFile(f, &subsystem, 2, &got, nullptr) && got == 2;
    CloseHandle(f);
    return ok;
}

} // namespace

int main()
{
    bench::SetSystemFolders();
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SetUsableScreenArea({work.left, work.top, work.right, work.bottom});

    const std::wstring here = ModuleFolder();
    const std::wstring folder = bench::MakeScratchFolder(L"zv start bench");
    if (!CopyInto(here, folder, L"Zentrova.exe") || !CopyInto(here, folder, L"BareStart.exe")) {
        std::printf("start bench: Zentrova.exe and BareStart.exe must be beside StartBench.exe\n");
        return 1;
    }
    if (!MakeWindowed(folder + L"\\BareStart.exe")) {
        std::printf("start bench: cannot make the bare program a windowed one\n");
        return 1;
    }
    ProgramFolder = fw::Narrow(folder);
    ProgramFolderSlash = WithTrailingBackslash(ProgramFolder);
    SettingsPath = ProgramFolderSlash + "Zentrova.INI";

    const std::vector<std::string> programs = IconPrograms(60);
    if (programs.empty()) {
        std::printf("start bench: no program with an icon in %s\n", SystemFolder.c_str());
        return 1;
    }
    int buttons = 0;
    const double generating = Seconds();
    if (!Generate(programs, false, &buttons)) {
        std::printf("start bench: cannot write the program folder %s\n", ProgramFolder.c_str());
        return 1;
    }
    std::printf("start bench: %d panels of %d buttons (%d file buttons of %d programs with icons), made in %.1f s\n",
                kPanels, kButtonLimit, buttons, (int)programs.size(), Seconds() - generating);

    // Where a start's time goes, in this process: one panel file read into
    // its records (every record loads its own icon), and the shell calls of
    // one icon load alone.
    {
        const int calls = 178;
        const double best = PanelRead();
        auto each = [&](const std::function<void(const std::string&)>& work) {
            const double t = Seconds();
            for (int i = 0; i < calls; ++i)
                work(programs[(std::size_t)i % programs.size()]);
            return (Seconds() - t) / calls;
        };
        const double load = each([](const std::string& f) { DestroyButtonIcon(LoadButtonIcon(f, 0)); });
        const double info = each([](const std::string& f) {
            SHFILEINFOW fi = {};
            if (SHGetFileInfoW(fw::Wide(f).c_str(), 0, &fi, sizeof fi,
                               SHGFI_ICON | SHGFI_LARGEICON | SHGFI_SHELLICONSIZE) && fi.hIcon)
                DestroyIcon(fi.hIcon);
        });
        const double extract = each([](const std::string& f) {
            HICON icon = ExtractIconW(GetModuleHandleW(nullptr), fw::Wide(f).c_str(), 0);
            if (icon && icon != (HICON)1)
                DestroyIcon(icon);
        });
        const double longPath = each([](const std::string& f) { LongPath(f); });
        HICON sample = ExtractIconW(GetModuleHandleW(nullptr), fw::Wide(programs[0]).c_str(), 0);
        const double copy = each([sample](const std::string&) { DestroyIcon(CopyIcon(sample)); });
        DestroyIcon(sample);
        std::printf("  one panel file read into the model: %.1f ms (x %d panels = %.0f ms)\n", best * 1000, kPanels,
                    best * 1000 * kPanels);
        std::printf("  per button icon: LoadButtonIcon %.2f ms, of it SHGetFileInfoW %.2f ms; ExtractIconW alone "
                    "%.2f ms; LongPath %.3f ms; CopyIcon of a loaded icon %.3f ms\n", load * 1000, info * 1000,
                    extract * 1000, longPath * 1000, copy * 1000);
    }

    // The bare program makes the windows Zentrova made, where it made them.
    Run first = Measure(folder + L"\\Zentrova.exe", folder, L"ZentrovaPanel");
    if (!first.ok)
        return 1;
    {
        std::string text;
        for (const RECT& r : first.rects)
            text += std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
                    std::to_string(r.bottom) + "\r\n";
        HANDLE f = CreateFileW((folder + L"\\BareStart.rects").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        if (f == INVALID_HANDLE_VALUE || !WriteFile(f, text.data(), (DWORD)text.size(), &written, nullptr))
            return 1;
        CloseHandle(f);
    }

    double bestZ = 1e30, bestZVisible = 1e30, bestB = 1e30, bestBVisible = 1e30;
    int paintedZ = kPanels, paintedB = kPanels, inSightZ = kPanels, inSightB = kPanels;
    for (int round = 0; round < kRounds; ++round) {
        Run z = round == 0 ? first : Measure(folder + L"\\Zentrova.exe", folder, L"ZentrovaPanel");
        Run b = Measure(folder + L"\\BareStart.exe", folder, L"ZvBarePanel");
        if (!z.ok || !b.ok)
            return 1;
        std::printf("  start %d: Zentrova %.1f ms (shown %.1f ms), bare %.1f ms (shown %.1f ms)\n", round + 1,
                    z.idle * 1000, z.visible * 1000, b.idle * 1000, b.visible * 1000);
        bestZ = std::min(bestZ, z.idle);
        bestZVisible = std::min(bestZVisible, z.visible);
        bestB = std::min(bestB, b.idle);
        bestBVisible = std::min(bestBVisible, b.visible);
        paintedZ = std::min(paintedZ, z.painted);
        paintedB = std::min(paintedB, b.painted);
        inSightZ = std::min(inSightZ, z.inSight);
        inSightB = std::min(inSightB, b.inSight);
    }
    std::printf("(best of %d starts each, alternating; both from CreateProcess)\n", kRounds);
    std::printf("start to all %d panels painted: Zentrova %.1f ms (windows shown at %.1f ms), "
                "bare program %.1f ms (shown at %.1f ms), ratio %.2f\n",
                kPanels, bestZ * 1000, bestZVisible * 1000, bestB * 1000, bestBVisible * 1000, bestZ / bestB);
    // The same start with no icon that loads: what the rest of the start
    // costs (each record still asks the shell for its icon, in vain).
    if (Generate(programs, true, &buttons)) {
        Run z = Measure(folder + L"\\Zentrova.exe", folder, L"ZentrovaPanel");
        const double read = PanelRead();
        if (z.ok)
            std::printf("  the same panels with programs that do not exist (every icon lookup fails): Zentrova %.1f "
                        "ms, so the icons that load cost %.0f%% of the start; one panel file read %.1f ms (x %d = "
                        "%.0f ms)\n",
                        z.idle * 1000, 100.0 * (bestZ - z.idle) / bestZ, read * 1000, kPanels,
                        read * 1000 * kPanels);
    }
    std::printf("  panels in sight showing content on the screen: Zentrova %d of %d, bare %d of %d\n", paintedZ,
                inSightZ, paintedB, inSightB);

    bench::RemoveFolder(folder);
    return 0;
}
