// The time from start to every panel painted, at the scale of real users:
// the real Zentrova.exe in scratch program folders of 1, 10 and 30 panels of
// 10, 90 and 179 buttons, whose icons come either from a dozen shared sources
// or from one source of their own per button (.exe, .ico and .dll files made
// here, each picture in a colour of its own), against BareStart.exe, which
// does only the work that cannot be left out (reads the same files, extracts
// each distinct icon once, makes the same windows and paints them).
//
// Neither program is asked anything: both are watched on the screen. A
// start counts as painted when, in every panel, the last button shows its
// face and the very picture of its own icon, and the program then answers a
// message (it is at its message loop, so a click would be taken). Panels are
// laid side by side on a screen large enough that none covers another.
//
// Each row runs a first start in its fresh folder (reported apart; the
// bench learns there where the last buttons are, searching whole windows
// every 20 ms, so that figure is the coarser; the panel files then get the
// windows' rectangles of that start, as a user's files hold the rectangles
// the program saved), then rounds that alternate
// the programs: Zentrova with what it kept from the previous start, the bare
// program, Zentrova with its icon cache deleted and the bare program without
// icons. Each figure is the median of the ratios of the pairs of one round.
// Memory is the working set when painted.
//
// ZV_START_ROWS chooses rows ("1x10s,30x179d": panels x buttons, s shared or
// d distinct icons); ZV_START_ROUNDS the number of rounds (at least 1).
#include "framework/Win.h"

#include "BenchSupport.h"
#include "IconFileSupport.h"

#include "util/Globals.h"
#include "buttons/AssociationTable.h"
#include "buttons/ButtonIcon.h"
#include "buttons/IconCache.h"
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
#include "render/PanelLayout.h"
#include "files/SettingsFile.h"
#include "util/LineList.h"
#include "util/Path.h"

#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Median;
using bench::Seconds;

constexpr double kTimeout = 240;            // seconds for one start
constexpr COLORREF kFaceMark = 0x00FE01FE;   // the last button's face (symmetric in RGB and BGR)
constexpr int kShared = 12;
constexpr int kCell = 36;                     // pixels per button cell the designs ask for
constexpr wchar_t kCacheName[] = L"Zentrova.icons";

struct Row {
    int panels = 1;
    int buttons = 10;   // the top-menu button included
    bool distinct = false;

    std::string Name() const
    {
        return std::to_string(panels) + "x" + std::to_string(buttons) + (distinct ? " distinct" : " shared");
    }
};

std::vector<Row> ChosenRows()
{
    const char* text = std::getenv("ZV_START_ROWS");
    std::string list = text && *text ? text : "1x10s,1x10d,1x90d,1x179s,1x179d,10x179s,10x179d,30x179s,30x179d";
    std::vector<Row> rows;
    for (std::size_t at = 0; at < list.size();) {
        std::size_t end = list.find(',', at);
        if (end == std::string::npos)
            end = list.size();
        const std::string item = list.substr(at, end - at);
        Row r;
        char kind = 's';
        if (std::sscanf(item.c_str(), "%dx%d%c", &r.panels, &r.buttons, &kind) >= 2 && r.panels >= 1 &&
            r.panels <= 30 && r.buttons >= 2 && r.buttons <= kButtonLimit) {
            r.distinct = kind == 'd';
            rows.push_back(r);
        } else {
            std::printf("start bench: row \"%s\" ignored (panels 1-30 x buttons 2-%d, s or d)\n", item.c_str(),
                        kButtonLimit);
        }
        at = end + 1;
    }
    return rows;
}

int ChosenRounds()
{
    const char* text = std::getenv("ZV_START_ROUNDS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : 5;
}

std::wstring ModuleFolder()
{
    wchar_t path[MAX_PATH + 1] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p = path;
    return p.substr(0, p.rfind(L'\\'));
}

bool WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(f, bytes.data(), (DWORD)bytes.size(), &written, nullptr) && written == bytes.size();
    return CloseHandle(f) && ok;
}

// --- icon sources ---------------------------------------------------------

// One icon source of a button: the icon file (the target itself for a
// program's own icon) and index, and the colour of its picture.
struct Source {
    std::string file;
    int index = 0;
    bool ownProgram = false;   // the button's target is the file
    std::uint32_t rgb = 0;
};

// The colour of source n: steps of 8 in each channel, away from black,
// white, greys of the faces and the face mark.
std::uint32_t SignatureColour(int n)
{
    const int r = 40 + 8 * (n % 26), g = 40 + 8 * ((n / 26) % 26), b = 40 + 8 * ((n / 676) % 26);
    return (std::uint32_t)(r << 16 | g << 8 | b);
}

// Sources in a folder of their own, made once for every row: a third
// programs, a third .ico files (two sizes each), a third pairs of icons in
// libraries (index 0 and 1).
class SourceFolder {
public:
    bool Make(const std::wstring& folder, int distinct)
    {
        folder_ = fw::Narrow(folder) + "\\";
        CreateDirectoryW(folder.c_str(), nullptr);
        for (int n = 0; n < kShared + distinct; ++n)
            sources_.push_back(Add(n));
        for (std::size_t n = 0; n < sources_.size(); ++n) {
            const Source& s = sources_[n];
            if (s.file.size() > 4 && s.file.compare(s.file.size() - 4, 4, ".dll") == 0) {
                // Written with its first source, the second's colour known
                // whether or not that source is used.
                if (s.index == 0 &&
                    !WriteBytes(fw::Wide(s.file),
                                iconfiles::ResourceImage({{iconfiles::SignatureArt(s.rgb)},
                                                          {iconfiles::SignatureArt(SignatureColour((int)n + 3))}},
                                                         true)))
                    return false;
            } else if (s.ownProgram) {
                if (!WriteBytes(fw::Wide(s.file), iconfiles::ResourceImage({{iconfiles::SignatureArt(s.rgb)}}, false)))
                    return false;
            } else if (s.file.size() > 4 && s.file.compare(s.file.size() - 4, 4, ".ico") == 0) {
                if (!WriteBytes(fw::Wide(s.file), iconfiles::IcoFile({iconfiles::SignatureArt(s.rgb, 16),
                                                                      iconfiles::SignatureArt(s.rgb, 32)})))
                    return false;
            }
        }
        return true;
    }

    // The shared sources are 0 ... 11; distinct ones follow.
    const Source& At(int n) const { return sources_[(std::size_t)n]; }
    int Distinct() const { return (int)sources_.size() - kShared; }

private:
    Source Add(int n)
    {
        Source s;
        s.rgb = SignatureColour(n);
        char name[40];
        switch (n % 6) {
        case 0:
        case 3:
            std::snprintf(name, sizeof name, "program%05d.exe", n);
            s.file = folder_ + name;
            s.ownProgram = true;
            break;
        case 1:
        case 4:
            std::snprintf(name, sizeof name, "picture%05d.ico", n);
            s.file = folder_ + name;
            break;
        default:
            // Sources 2 and 5 of each six share one library.
            std::snprintf(name, sizeof name, "library%05d.dll", n - n % 6 + 2);
            s.file = folder_ + name;
            s.index = n % 6 == 5 ? 1 : 0;
            break;
        }
        return s;
    }

    std::string folder_;
    std::vector<Source> sources_;
};

// The source of button b (2 ... buttons) of panel p (0 ...).
int SourceOf(const Row& row, int p, int b)
{
    return row.distinct ? kShared + p * (row.buttons - 1) + (b - 2) : (p * 7 + b) % kShared;
}

// --- the program folder ----------------------------------------------------

std::string PanelName(int p)
{
    char name[32];
    std::snprintf(name, sizeof name, "Bench%02d", p + 1);
    return name;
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

// The grid of a panel: as wide as it is tall, or twice as wide.
void GridOf(int buttons, int& columns, int& rows)
{
    const int cells = std::min(buttons, kMaxCellCount);
    columns = std::max(2, (int)std::ceil(std::sqrt(cells * 1.8)));
    rows = (cells + columns - 1) / columns;
}

// Panel windows tile the screen without overlapping; false when they do not fit.
bool PanelRect(const Row& row, int p, RECT& r)
{
    int columns = 0, rows = 0;
    GridOf(row.buttons, columns, rows);
    const int width = columns * kCell + 12, height = rows * kCell + 40;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int across = std::max(1, (screenWidth - 8) / (width + 8));
    r.left = 8 + (p % across) * (width + 8);
    r.top = 8 + (p / across) * (height + 8);
    r.right = r.left + width;
    r.bottom = r.top + height;
    return r.right < screenWidth && r.bottom < screenHeight;
}

// The folder's settings and panel files, written through the program's own
// writers so they are exactly what it reads. placed: the windows' places
// and sizes to store (by panel), else the bench's estimate of them.
bool WriteProgramFolder(const Row& row, const SourceFolder& sources, const std::vector<RECT>* placed = nullptr)
{
    AppMenuEntryTable().Refresh(true);
    Settings s;
    s.file.ReadLines(SettingsLines(1), s.frame);
    PanelFileEnv env;
    const std::string program = WindowsFolderSlash + "notepad.exe";
    for (int p = 0; p < row.panels; ++p) {
        ButtonList buttons;
        ButtonRecord* top = ButtonRecord::CreateButton(false, false, kMenuButton, kTopMenuTitle, kTopMenuTitle, nullptr,
                                               nullptr, 0, kShowNormal);
        if (!top || !buttons.Add(top))
            return false;
        for (int b = 2; b <= row.buttons; ++b) {
            const Source& source = sources.At(SourceOf(row, p, b));
            // Filled in place: a record made through Set would load its icon.
            auto record = std::make_unique<ButtonRecord>(kFileButton);
            std::string title = source.file.substr(source.file.rfind('\\') + 1);
            record->title = title.substr(0, title.size() - 4) + " " + std::to_string(b);
            record->target = source.ownProgram ? source.file : program;
            record->iconFile = source.ownProgram ? std::string() : source.file;
            record->iconIndex = source.index;
            if (b == row.buttons)
                record->backColour = kFaceMark;
            if (!buttons.Add(record.get()))
                return false;
            record.release();
        }
        PanelFile file;
        PanelFileData data;
        file.SetFileName(PanelFileNameOf(PanelName(p)));
        data.title = PanelName(p);
        data.currentButton = 1;
        ParseDesign(AppDesignList().ValueAt(1), data.design);
        RECT r;
        if (placed && (std::size_t)p < placed->size()) {
            r = (*placed)[(std::size_t)p];
        } else if (!PanelRect(row, p, r)) {
            std::printf("start bench: %d panels of %d buttons do not fit on a %d x %d screen\n", row.panels,
                        row.buttons, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
            return false;
        }
        data.design.left = r.left;
        data.design.top = r.top;
        data.design.right = r.right;
        data.design.bottom = r.bottom;
        data.design.buttonType = 1;   // icons only
        GridOf(row.buttons, data.design.columns, data.design.rows);
        data.design.buttonHeight = kCell - 4;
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

bool CopyInto(const std::wstring& from, const std::wstring& folder, const wchar_t* name)
{
    return CopyFileW((from + L"\\" + name).c_str(), (folder + L"\\" + name).c_str(), FALSE) != FALSE;
}

// Bench programs are linked as console programs; the bare program must start
// as a windowed one, like Zentrova, so the copy's subsystem field is set to
// the windows subsystem.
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

// --- watching a start --------------------------------------------------------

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

// Pixels of a screen rectangle, read through one reused 32-bit section.
class ScreenReader {
public:
    ~ScreenReader()
    {
        if (dib_)
            DeleteObject(dib_);
        if (mem_)
            DeleteDC(mem_);
        if (screen_)
            ReleaseDC(nullptr, screen_);
    }

    // 0x00RRGGBB values, top row first; false when nothing could be read.
    bool Read(const RECT& r, std::vector<DWORD>& out)
    {
        const int w = r.right - r.left, h = r.bottom - r.top;
        if (w <= 0 || h <= 0)
            return false;
        if (w > width_ || h > height_) {
            if (dib_)
                DeleteObject(dib_);
            if (!screen_)
                screen_ = GetDC(nullptr);
            if (!mem_)
                mem_ = CreateCompatibleDC(screen_);
            BITMAPINFO bi = {};
            bi.bmiHeader.biSize = sizeof bi.bmiHeader;
            bi.bmiHeader.biWidth = width_ = std::max(w, width_);
            bi.bmiHeader.biHeight = -(height_ = std::max(h, height_));
            bi.bmiHeader.biPlanes = 1;
            bi.bmiHeader.biBitCount = 32;
            dib_ = CreateDIBSection(screen_, &bi, DIB_RGB_COLORS, (void**)&bits_, nullptr, 0);
            if (!dib_)
                return false;
            SelectObject(mem_, dib_);
        }
        if (!BitBlt(mem_, 0, 0, w, h, screen_, r.left, r.top, SRCCOPY))
            return false;
        GdiFlush();
        out.resize((std::size_t)w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out[(std::size_t)y * w + x] = bits_[(std::size_t)y * width_ + x] & 0xFFFFFF;
        return true;
    }

private:
    HDC screen_ = nullptr, mem_ = nullptr;
    HBITMAP dib_ = nullptr;
    DWORD* bits_ = nullptr;
    int width_ = 0, height_ = 0;
};

bool Near(DWORD a, std::uint32_t rgb)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = (int)((a >> shift) & 0xFF) - (int)((rgb >> shift) & 0xFF);
        if (d < -3 || d > 3)
            return false;
    }
    return true;
}

// The last button's face in a window's pixels: the box around every pixel
// in the face mark; false when there is none.
bool FindFace(const std::vector<DWORD>& pixels, int width, RECT& box)
{
    box = {INT_MAX, INT_MAX, -1, -1};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] != kFaceMark)
            continue;
        const int x = (int)(i % width), y = (int)(i / width);
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
    return box.right > box.left;
}

bool HasColour(const std::vector<DWORD>& pixels, std::uint32_t rgb)
{
    for (DWORD p : pixels)
        if (Near(p, rgb))
            return true;
    return false;
}

// What the bench knows of a panel before the start: where its last button
// is (learnt from the first start; empty before) and its icon's colour.
struct PanelTarget {
    std::string title;
    RECT window{};   // where the window was last seen
    RECT face{};   // screen coordinates
    std::uint32_t rgb = 0;
};

struct Run {
    bool ok = false;
    double shown = 0;      // every panel window visible
    double answered = 0;   // a message sent then was answered (seconds after shown)
    double faces = 0;      // every last button's face on the screen, and answering
    double icons = 0;      // and every last button's icon, and answering
    double workingSet = 0, privateBytes = 0;   // MB, when painted
    std::vector<RECT> windows, faceBoxes;      // screen coordinates, by window position
};

LRESULT CALLBACK BlackProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A window that is mapped before it paints shows what the screen held
// there, and the program before drew the same faces and icons in the same
// places: the screen is painted black by a window over all of it, which
// leaves its black behind when it goes.
void ClearScreen()
{
    static const bool registered = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = BlackProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZvStartBenchBlack";
        return RegisterClassW(&wc) != 0;
    }();
    if (!registered)
        return;
    HWND black = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"ZvStartBenchBlack", L"", WS_POPUP, 0, 0,
                                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    if (!black)
        return;
    ShowWindow(black, SW_SHOWNOACTIVATE);
    UpdateWindow(black);
    GdiFlush();
    DestroyWindow(black);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

void CALLBACK Answered(HWND, UINT, ULONG_PTR data, LRESULT)
{
    *reinterpret_cast<double*>(data) = Seconds();
}

// A message to the window whose answer time lands in *at (0 until then).
void Ask(HWND window, double* at)
{
    *at = 0;
    if (!SendMessageCallbackW(window, WM_NULL, 0, 0, Answered, reinterpret_cast<ULONG_PTR>(at)))
        *at = -1;
}

// Starts program with arguments in folder and watches until every panel
// shows its last button's face (and, unless withoutIcons, its icon), each
// followed by an answered message. targets may hold no faces yet: the
// windows are then searched whole. afterwards runs before the program is
// stopped.
Run Measure(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder,
            const wchar_t* className, std::vector<PanelTarget> targets, bool withoutIcons,
            const std::function<void()>& afterwards = nullptr)
{
    Run run;
    ClearScreen();
    for (const PanelTarget& t : targets) {
        std::vector<DWORD> before;
        ScreenReader check;
        if (t.face.right > t.face.left && check.Read(t.face, before) && HasColour(before, t.rgb)) {
            std::printf("start bench: the screen still shows a last button before the start\n");
            return run;
        }
    }
    std::wstring commandLine = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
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
    const int panels = (int)targets.size();
    ScreenReader reader;
    std::vector<DWORD> pixels;
    std::vector<HWND> windows;
    std::vector<bool> faceSeen((std::size_t)panels, false), iconSeen((std::size_t)panels, false);
    double answeredAt = 0, facesAnswer = 0, iconsAnswer = 0;
    double facesAsked = 0, iconsAsked = 0;
    bool failed = false;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        const double now = Seconds();
        if (WaitForSingleObject(info.hProcess, 0) != WAIT_TIMEOUT || now - start > kTimeout) {
            std::printf("start bench: %s %s (%d of %d panels shown)\n", fw::Narrow(program).c_str(),
                        WaitForSingleObject(info.hProcess, 0) != WAIT_TIMEOUT ? "ended" : "timed out",
                        (int)windows.size(), panels);
            failed = true;
            break;
        }
        if (run.shown == 0) {
            // Every panel's window visible and titled (the title may come
            // just after the window shows).
            windows = VisibleWindows(info.dwProcessId, className);
            std::vector<HWND> ordered;
            for (PanelTarget& t : targets) {
                for (HWND w : windows) {
                    wchar_t title[64] = {};
                    GetWindowTextW(w, title, 64);
                    if (fw::Narrow(title) == t.title) {
                        ordered.push_back(w);
                        GetWindowRect(w, &t.window);
                        break;
                    }
                }
            }
            if ((int)ordered.size() < panels) {
                Sleep(1);
                continue;
            }
            run.shown = now - start;
            windows = ordered;
            Ask(windows.back(), &answeredAt);
        }
        bool allFaces = true, allIcons = true;
        for (int p = 0; p < panels; ++p) {
            if (iconSeen[(std::size_t)p] || (withoutIcons && faceSeen[(std::size_t)p]))
                continue;
            PanelTarget& t = targets[(std::size_t)p];
            const bool known = t.face.right > t.face.left;
            const RECT area = known ? t.face : t.window;
            if (!reader.Read(area, pixels)) {
                allFaces = allIcons = false;
                continue;
            }
            RECT box = t.face;
            if (!known) {
                RECT inside;
                if (FindFace(pixels, area.right - area.left, inside)) {
                    box = {area.left + inside.left, area.top + inside.top, area.left + inside.right,
                           area.top + inside.bottom};
                    // Only the face from now on.
                    t.face = box;
                    reader.Read(box, pixels);
                }
            }
            const bool face = box.right > box.left && std::count(pixels.begin(), pixels.end(), kFaceMark) > 0;
            faceSeen[(std::size_t)p] = faceSeen[(std::size_t)p] || face;
            iconSeen[(std::size_t)p] = face && !withoutIcons && HasColour(pixels, t.rgb);
            allFaces = allFaces && faceSeen[(std::size_t)p];
            allIcons = allIcons && iconSeen[(std::size_t)p];
        }
        if (allFaces && facesAsked == 0) {
            facesAsked = Seconds();
            Ask(windows.back(), &facesAnswer);
        }
        if (allFaces && (withoutIcons || allIcons) && iconsAsked == 0) {
            iconsAsked = Seconds();
            Ask(windows.back(), &iconsAnswer);
        }
        if (answeredAt != 0 && facesAnswer != 0 && iconsAnswer != 0)
            break;
        // A window searched whole costs the screen's server a frame; the
        // known faces are small.
        const bool searching = std::any_of(targets.begin(), targets.end(),
                                           [](const PanelTarget& t) { return t.face.right <= t.face.left; });
        Sleep(searching ? 20 : 1);
    }
    if (!failed) {
        run.ok = answeredAt > 0 && facesAnswer > 0 && iconsAnswer > 0;
        run.answered = answeredAt - start - run.shown;
        run.faces = facesAnswer - start;
        run.icons = iconsAnswer - start;
        PROCESS_MEMORY_COUNTERS_EX memory{};
        memory.cb = sizeof memory;
        if (GetProcessMemoryInfo(info.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
            run.workingSet = memory.WorkingSetSize / 1048576.0;
            run.privateBytes = memory.PrivateUsage / 1048576.0;
        }
        for (const PanelTarget& t : targets) {
            run.windows.push_back(t.window);
            run.faceBoxes.push_back(t.face);
        }
    }
    if (const char* hold = std::getenv("ZV_BENCH_HOLD_MS"))   // time for a screenshot
        Sleep((DWORD)std::atoi(hold));
    if (!failed && afterwards)
        afterwards();
    TerminateProcess(info.hProcess, 0);
    WaitForSingleObject(info.hProcess, 10000);
    CloseHandle(info.hProcess);
    return run;
}

}  // namespace

namespace {

// A range of ratios as "median (low-high)".
std::string Ratios(const std::vector<double>& v)
{
    if (v.empty())
        return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f (%.2f-%.2f)", Median(v), *std::min_element(v.begin(), v.end()),
                  *std::max_element(v.begin(), v.end()));
    return text;
}

bool WrittenSince(const std::wstring& path, double since)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return false;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    auto ticks = [](const FILETIME& f) { return ((ULONGLONG)f.dwHighDateTime << 32) | f.dwLowDateTime; };
    // File times count 100 ns; since is on the performance counter.
    const double age = (double)(ticks(now) - ticks(data.ftLastWriteTime)) / 1e7;
    return Seconds() - age >= since - 0.05;
}

struct RowResult {
    Row row;
    bool ok = false;
    bool cacheKept = false;
    Run coldZ, coldBare;
    std::vector<double> warm, captions, icons;   // ratios of the pairs
    std::vector<double> zWarm, bWarm, zCaptions, bCaptions, zIcons, memory, answered;
};

bool MeasureRow(const Row& row, const SourceFolder& sources, const std::wstring& scratch, const std::wstring& here,
                int rounds, RowResult& out)
{
    out.row = row;
    const std::wstring folder = scratch + L"\\row " + fw::Wide(row.Name());
    CreateDirectoryW(folder.c_str(), nullptr);
    if (!CopyInto(here, folder, L"Zentrova.exe") || !CopyInto(here, folder, L"BareStart.exe") ||
        !MakeWindowed(folder + L"\\BareStart.exe")) {
        std::printf("start bench: cannot make the program folder of %s\n", row.Name().c_str());
        return false;
    }
    ProgramFolder = fw::Narrow(folder);
    ProgramFolderSlash = WithTrailingBackslash(ProgramFolder);
    SettingsPath = ProgramFolderSlash + "Zentrova.INI";
    if (!WriteProgramFolder(row, sources)) {
        std::printf("start bench: cannot write the program folder %s\n", ProgramFolder.c_str());
        return false;
    }
    std::vector<PanelTarget> targets((std::size_t)row.panels);
    for (int p = 0; p < row.panels; ++p) {
        targets[(std::size_t)p].title = PanelName(p);
        targets[(std::size_t)p].rgb = sources.At(SourceOf(row, p, row.buttons)).rgb;
    }
    const std::wstring zentrova = folder + L"\\Zentrova.exe", bare = folder + L"\\BareStart.exe";
    const std::wstring cache = folder + L"\\" + kCacheName;
    // A program that keeps an icon cache writes it once its icons are in;
    // it is given the time to finish that, as a user's program would have.
    bool firstStart = true;
    auto cacheWait = [&](double since) {
        return [&, since] {
            if (!firstStart && !out.cacheKept)
                return;
            firstStart = false;
            for (double until = Seconds() + (out.cacheKept ? 60 : 5); Seconds() < until; Sleep(20))
                if (WrittenSince(cache, since)) {
                    out.cacheKept = true;
                    return;
                }
        };
    };
    out.coldZ = Measure(zentrova, L"", folder, L"ZentrovaPanel", targets, false, cacheWait(Seconds()));
    if (!out.coldZ.ok)
        return false;
    // A user's panel files hold the rectangles the program saved, not the
    // bench's estimate: from here on they hold the windows the first start
    // made (stopped, it saved nothing itself).
    if (!WriteProgramFolder(row, sources, &out.coldZ.windows)) {
        std::printf("start bench: cannot write the program folder %s\n", ProgramFolder.c_str());
        return false;
    }
    // The bare program paints the last buttons where Zentrova did.
    std::string rects;
    for (int p = 0; p < row.panels; ++p) {
        const RECT& w = out.coldZ.windows[(std::size_t)p];
        const RECT& f = out.coldZ.faceBoxes[(std::size_t)p];
        targets[(std::size_t)p].window = w;
        targets[(std::size_t)p].face = f;
        char line[128];
        std::snprintf(line, sizeof line, "%ld %ld %ld %ld %ld %ld %ld %ld\r\n", w.left, w.top, w.right, w.bottom,
                      f.left - w.left, f.top - w.top, f.right - w.left, f.bottom - w.top);
        rects += line;
    }
    if (!WriteBytes(folder + L"\\BareStart.rects", rects))
        return false;
    out.coldBare = Measure(bare, L"", folder, L"ZvBarePanel", targets, false);
    if (!out.coldBare.ok)
        return false;
    for (int round = 0; round < rounds; ++round) {
        const Run zc = Measure(zentrova, L"", folder, L"ZentrovaPanel", targets, false);
        const Run b = Measure(bare, L"", folder, L"ZvBarePanel", targets, false);
        DeleteFileW(cache.c_str());
        const Run zn = Measure(zentrova, L"", folder, L"ZentrovaPanel", targets, false, cacheWait(Seconds()));
        const Run bn = Measure(bare, L"noicons", folder, L"ZvBarePanel", targets, true);
        if (!zc.ok || !b.ok || !zn.ok || !bn.ok)
            return false;
        out.zWarm.push_back(zc.icons);
        out.bWarm.push_back(b.icons);
        out.zCaptions.push_back(zn.faces);
        out.bCaptions.push_back(bn.faces);
        out.zIcons.push_back(zn.icons);
        out.warm.push_back(zc.icons / b.icons);
        out.captions.push_back(zn.faces / bn.faces);
        out.icons.push_back(zn.icons / b.icons);
        if (b.workingSet > 0)
            out.memory.push_back(zc.workingSet / b.workingSet);
        out.answered.push_back(std::max(zc.answered, zn.answered));
        std::printf("    round %d: cached %.0f ms, bare %.0f ms; no cache: captions %.0f ms (bare without icons "
                    "%.0f ms), icons %.0f ms; answered %.0f / %.0f ms after showing\n",
                    round + 1, zc.icons * 1000, b.icons * 1000, zn.faces * 1000, bn.faces * 1000, zn.icons * 1000,
                    zc.answered * 1000, zn.answered * 1000);
        std::fflush(stdout);
    }
    out.ok = true;
    bench::RemoveFolder(folder);
    return true;
}

// Where one icon load's time goes, in this process, for sources of every
// kind: the program's own load against the calls it may make.
void IconCallCosts(const SourceFolder& sources)
{
    const int calls = std::min(90, sources.Distinct());
    if (calls <= 0)
        return;
    auto each = [&](const std::function<void(const Source&)>& work) {
        const double t = Seconds();
        for (int i = 0; i < calls; ++i)
            work(sources.At(kShared + i));
        return (Seconds() - t) / calls * 1000;
    };
    const double load = each([](const Source& s) { DestroyButtonIcon(LoadButtonIcon(s.file, s.index)); });
    const double info = each([](const Source& s) {
        SHFILEINFOW fi = {};
        if (SHGetFileInfoW(fw::Wide(s.file).c_str(), 0, &fi, sizeof fi,
                           SHGFI_ICON | SHGFI_LARGEICON | SHGFI_SHELLICONSIZE) && fi.hIcon)
            DestroyIcon(fi.hIcon);
    });
    const double extract = each([](const Source& s) {
        HICON icon = ExtractIconW(GetModuleHandleW(nullptr), fw::Wide(s.file).c_str(), (UINT)s.index);
        if (icon && icon != (HICON)1)
            DestroyIcon(icon);
    });
    // The pictures of the same sources (at the size the bench's panels
    // draw them) from an icon cache written at the previous start.
    const std::string cache = fw::Narrow(bench::MakeScratchFolder(L"zv icon cache")) + "\\bench.icons";
    OpenButtonIconCache(cache);
    const std::vector<std::uint32_t> picture(26 * 26, 0xFF808080);
    for (int i = 0; i < calls; ++i) {
        const Source& s = sources.At(kShared + i);
        WIN32_FILE_ATTRIBUTE_DATA data;
        GetFileAttributesExW(fw::Wide(s.file).c_str(), GetFileExInfoStandard, &data);
        IconSourceStamp stamp;
        stamp.written = (std::uint64_t)data.ftLastWriteTime.dwHighDateTime << 32 | data.ftLastWriteTime.dwLowDateTime;
        stamp.size = (std::uint64_t)data.nFileSizeHigh << 32 | data.nFileSizeLow;
        stamp.attributes = data.dwFileAttributes;
        KeepCachedButtonIconPicture(s.file, s.index, 26, stamp, picture.data());
    }
    SaveButtonIconCache();
    const double opening = Seconds();
    OpenButtonIconCache(cache);
    const double open = (Seconds() - opening) * 1000;
    int found = 0;
    const double cached = each([&](const Source& s) { found += CachedButtonIconPicture(s.file, s.index, 26) ? 1 : 0; });
    CloseButtonIconCache();
    bench::RemoveFolder(fw::Wide(cache.substr(0, cache.rfind('\\'))));
    std::printf("  one distinct icon (%d sources, a third each .exe, .ico, .dll): the program's load %.2f ms, its "
                "picture from the icon cache %.3f ms (%d found; opening the cache %.1f ms); SHGetFileInfoW %.2f "
                "ms; ExtractIconW %.2f ms\n", calls, load, cached, found, open, info, extract);
}

} // namespace

int main()
{
    bench::SetSystemFolders();
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SetUsableScreenArea({work.left, work.top, work.right, work.bottom});
    const std::vector<Row> rows = ChosenRows();
    const int rounds = ChosenRounds();
    if (rows.empty())
        return 1;

    const std::wstring here = ModuleFolder();
    const std::wstring scratch = bench::MakeScratchFolder(L"zv start bench");
    int distinct = 0;
    for (const Row& r : rows)
        if (r.distinct)
            distinct = std::max(distinct, r.panels * (r.buttons - 1));
    SourceFolder sources;
    const double making = Seconds();
    if (!sources.Make(scratch + L"\\icons", distinct)) {
        std::printf("start bench: cannot write the icon files\n");
        return 1;
    }
    std::printf("start bench: %d shared and %d distinct icon sources made in %.1f s; screen %d x %d; %d rounds "
                "per row\n", kShared, distinct, Seconds() - making, GetSystemMetrics(SM_CXSCREEN),
                GetSystemMetrics(SM_CYSCREEN), rounds);
    IconCallCosts(sources);

    std::vector<RowResult> results;
    int status = 0;
    for (const Row& row : rows) {
        std::printf("  %s:\n", row.Name().c_str());
        std::fflush(stdout);
        RowResult r;
        const double t = Seconds();
        if (!MeasureRow(row, sources, scratch, here, rounds, r)) {
            std::printf("    failed\n");
            status = 1;
            continue;
        }
        std::printf("    first start: Zentrova %.0f ms (captions %.0f ms), bare %.0f ms; row took %.0f s%s\n",
                    r.coldZ.icons * 1000, r.coldZ.faces * 1000, r.coldBare.icons * 1000, Seconds() - t,
                    r.cacheKept ? "" : "; the program kept no icon cache");
        results.push_back(r);
    }
    std::printf("(start to painted: every panel's last button shows its face and icon and the program answers; "
                "medians of the paired ratios Zentrova / bare, lowest-highest in brackets)\n");
    std::printf("%-16s %9s %9s %18s %18s %18s %9s %7s %7s\n", "row", "bare ms", "Z ms", "warm, cached",
                "no cache: captions", "no cache: icons", "answer ms", "memory", "first");
    for (const RowResult& r : results) {
        std::printf("%-16s %9.0f %9.0f %18s %18s %18s %9.0f %7.2f %7.2f\n", r.row.Name().c_str(),
                    Median(r.bWarm) * 1000, Median(r.zWarm) * 1000, Ratios(r.warm).c_str(),
                    Ratios(r.captions).c_str(), Ratios(r.icons).c_str(),
                    *std::max_element(r.answered.begin(), r.answered.end()) * 1000, Median(r.memory),
                    r.coldZ.icons / r.coldBare.icons);
    }
    bench::RemoveFolder(scratch);
    return status;
}
