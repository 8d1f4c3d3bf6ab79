#pragma once
// The end-to-end driver: runs beside the real Zentrova.exe and drives it as
// a user would. It makes scratch program folders, starts the program, finds
// its windows and message boxes, presses buttons, moves the mouse and reads
// back the files the program wrote. Texts cross the driver as cp932, like
// everything in the program.
//
// Environment (set by tools/e2e-run.sh): ZV_E2E_PROGRAM, the Zentrova.exe to
// test; ZV_E2E_WORK, where scratch folders go; ZV_E2E_SHOTS, where a failing
// test leaves its screenshot.
#include "framework/Win.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

constexpr DWORD kStartTimeoutMs = 20000;
constexpr DWORD kWaitTimeoutMs = 15000;

std::wstring Env(const wchar_t* name);

// Polls until done() holds or the time is up; answers done()'s last answer.
bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs = kWaitTimeoutMs);

// A fresh program folder with its own copy of Zentrova.exe. Names of files
// inside are cp932.
class ScratchFolder {
public:
    // Makes ZV_E2E_WORK\<name>-<n> (a number that is still free).
    bool Make(const std::string& name);
    const std::wstring& Path() const { return path_; }
    std::wstring Program() const { return path_ + L"\\Zentrova.exe"; }
    std::wstring FileW(const std::string& name) const;
    // The folder as the program sees it, cp932 and without a trailing backslash.
    std::string PathCp932() const;

    bool Write(const std::string& name, const std::string& bytes) const;
    bool Read(const std::string& name, std::string* bytes) const;
    bool Exists(const std::string& name) const;
    bool MakeFolder(const std::string& name) const;

private:
    std::wstring path_;
};

// A started program; killed by its handle when the object goes.
class Process {
public:
    Process() = default;
    ~Process() { Kill(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Start(const std::wstring& program, const std::wstring& folder);
    DWORD Id() const { return id_; }
    bool Running() const;
    // Waits for the process to end; code gets its exit code.
    bool WaitExit(DWORD timeoutMs = kWaitTimeoutMs, DWORD* code = nullptr);
    // Waits until the program waits for input (its start is over).
    bool WaitIdle(DWORD timeoutMs = kStartTimeoutMs);
    void Kill();

private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

// Top-level windows of a process (visible or not); class and caption are
// matched when given.
std::vector<HWND> ProcessWindows(DWORD pid, const wchar_t* className = nullptr,
                                 const wchar_t* caption = nullptr);
HWND WaitForWindow(DWORD pid, const wchar_t* className, const wchar_t* caption,
                   DWORD timeoutMs = kStartTimeoutMs);
// The launcher's frame window.
HWND WaitForFrame(DWORD pid, DWORD timeoutMs = kStartTimeoutMs);

// Window text as cp932 (asked with WM_GETTEXT, which crosses processes).
std::string Text(HWND hwnd);

// A message box (dialog class "#32770", only texts and buttons, no menu)
// of the process.
struct MessageBoxSeen {
    HWND hwnd = nullptr;
    std::string caption;
    std::string text;      // the message, cp932
};
HWND FindMessageBox(DWORD pid);
bool WaitForMessageBox(DWORD pid, MessageBoxSeen* box, DWORD timeoutMs = kWaitTimeoutMs);
// Chooses a button of a dialog (IDOK, IDYES, IDNO ...) as a click would.
bool ChooseButton(HWND dialog, int id);
// Clicks the centre of a dialog's button with the mouse.
bool ClickButton(HWND dialog, int id);

// Mouse input at screen coordinates.
void MovePointer(int x, int y);
void Click(int x, int y, bool right = false);

// The screen as a 24-bit BMP file.
bool SaveScreenshot(const std::wstring& path);

// Lines of a text file's bytes, split at CR LF (slot 0 unused); *allCrLf tells
// whether every line end was CR LF.
std::vector<std::string> SplitCrLf(const std::string& bytes, bool* allCrLf = nullptr);
// The lines after header up to the first empty line.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& header);

// --- Panels, buttons, menus and drops ---------------------------------------

// The visible panel windows of the process; the one titled so (cp932).
std::vector<HWND> PanelWindows(DWORD pid);
HWND WaitForPanel(DWORD pid, const std::string& title, DWORD timeoutMs = kWaitTimeoutMs);

// The face colour the test panels give their buttons: the driver finds the
// cells on the screen by it (COLORREF 0x00BBGGRR).
constexpr COLORREF kCellMark = 0x00FE01FE;

// One button line of a panel file (kind 0 menu, 1 panel, 2 file), with the
// marked face colour.
std::string ButtonLine(int kind, const std::string& title, const std::string& target,
                       const std::string& document = std::string());
// The top-menu button's line.
std::string TopMenuLine();

// The window class of free buttons, and a face and a text colour no panel
// of the tests uses.
constexpr wchar_t kFreeClass[] = L"ZentrovaFreeButton";
constexpr COLORREF kFreeFace = 0x0040A0F0;
constexpr COLORREF kFreeText = 0x00800000;
// A button line with its own free-button part: the six styles, the place in
// 1/10000 of the work area, the two colours.
std::string FreeLine(int kind, const std::string& title, const std::string& target, const std::string& styles,
                     int relLeft, int relTop, COLORREF face = kFreeFace, COLORREF text = kFreeText);
// A panel file: the title, a one-column design whose window starts at
// xPermyriad / 10000 of the screen width, and the button lines after the
// top-menu button.
std::string PanelFileText(const std::string& title, const std::vector<std::string>& buttonLines,
                          int xPermyriad = 0, int height = 300);
// A settings file of this program: the start list, more sections after it;
// the active title bar in caption with captionText (COLORREF values).
std::string SettingsText(const std::vector<std::string>& startFiles, const std::string& more = std::string(),
                         unsigned long caption = 255, unsigned long captionText = 16777215);

// Where the cells of a one-column panel are on the screen, measured from
// the marked faces of its buttons (the top-menu button is not marked, so
// the first marked face is cell 2). At least two marked buttons are needed.
class PanelCells {
public:
    // firstMarked: the cell of the first marked face (later cells are all
    // marked, or the measure is off).
    bool Measure(HWND panel, DWORD timeoutMs = kWaitTimeoutMs, int firstMarked = 2);
    // The centre of cell index in screen coordinates.
    POINT Centre(int index) const;
    // The same point in the panel's client coordinates.
    POINT ClientCentre(int index) const;
    int Pitch() const { return pitch_; }

private:
    HWND panel_ = nullptr;
    int x_ = 0;          // screen column of the scan
    int top2_ = 0;       // screen row where cell 2's face begins (by the pitch)
    int pitch_ = 0;
};

// Files dropped on a window as the shell drops them: a DROPFILES block made
// inside the window's process (wide names, the point in client coordinates)
// and posted with WM_DROPFILES; the window releases it with DragFinish.
bool DropFiles(HWND window, const std::vector<std::wstring>& paths, POINT client);

// A file dialog of the process whose caption starts with captionPrefix:
// names typed into its file name field (the dialog's own quoting for
// several), then OK; true when the dialog went away.
bool ChooseInFileDialog(DWORD pid, const std::string& captionPrefix, const std::wstring& names);

// The open popup menu of the process (class "#32768"), or null.
HWND FindPopupMenu(DWORD pid);
bool WaitForPopupMenu(DWORD pid, DWORD timeoutMs = kWaitTimeoutMs);
bool WaitForNoPopupMenu(DWORD pid, DWORD timeoutMs = kWaitTimeoutMs);
// Key strokes (virtual keys) through the input queue.
void PressKeys(const std::vector<WORD>& keys);

// The record recordargs.exe leaves beside itself (UTF-8 lines key=value),
// read as key -> value; false while it is not there.
bool ReadRecord(const std::wstring& programPath, std::vector<std::pair<std::string, std::string>>* record);
std::string RecordValue(const std::vector<std::pair<std::string, std::string>>& record, const std::string& key);
// UTF-8 of a cp932 text (to compare with a record).
std::string Utf8OfCp932(const std::string& text);

// The buttons of a panel file: its [ITEM] lines, each cut into its fields
// (kind, title, target, document, ...).
std::vector<std::vector<std::string>> PanelButtons(const std::string& fileBytes);

// Copies a helper program built beside Zentrova.exe (recordargs.exe ...)
// into the folder under another name (cp932).
bool CopyHelper(const ScratchFolder& folder, const std::string& helper, const std::string& as);
// Waits for a message box, checks nothing, answers it with a button.
bool AnswerBox(DWORD pid, int button, MessageBoxSeen* seen = nullptr, DWORD timeoutMs = kWaitTimeoutMs);

// Waits until no process of that program file name (no folder) runs.
bool WaitNoProcess(const std::wstring& exeName, DWORD timeoutMs = kWaitTimeoutMs);

// A click that first lets the pointer come to rest at the point, so that
// no late move from the old place arrives while the button is down (which
// a panel takes for the start of a button drag).
void ClickStill(int x, int y, bool right = false);

// Test fixture: one scratch folder per test, processes stopped at the end,
// a screenshot when the test failed.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts Zentrova.exe of the given folder (the test's own by default).
    Process& Start(const ScratchFolder* folder = nullptr);
    // Starts and waits for the frame and for the start to be over.
    HWND StartAndWaitFrame(Process** started = nullptr, const ScratchFolder* folder = nullptr);
    // Starts, waits for the frame and for the panel titled so (the test
    // fails when either does not come) and brings the panel to the front.
    void StartToPanel(const std::string& title, Process** started, HWND* frame, HWND* panel);
    // Asks the frame to close as the exit command does and waits for the end.
    bool CloseAndWait(HWND frame, Process& process);
    // The settings file's lines (slot 0 unused); empty when there is none.
    std::vector<std::string> SettingsLines(const ScratchFolder* folder = nullptr);

    ScratchFolder folder_;
    std::vector<std::unique_ptr<Process>> processes_;
};

} // namespace e2e

namespace e2e {

// Menus, keys, looks and panel files of the menu tests.

// A virtual key pressed and released, with Shift when asked.
void PressKey(WORD vk, bool shift = false);
// Saves a screenshot under ZV_E2E_SHOTS (or the work folder) as name.bmp;
// answers the path, empty on failure.
std::wstring SaveNamedScreenshot(const std::string& name);

// What a window shows on the screen: its rectangle and its pixels, to tell
// whether its look changed.
struct WindowLook {
    RECT rect{0, 0, 0, 0};
    std::vector<DWORD> pixels;
    bool operator==(const WindowLook& o) const { return EqualRect(&rect, &o.rect) && pixels == o.pixels; }
    bool operator!=(const WindowLook& o) const { return !(*this == o); }
};
WindowLook LookOf(HWND hwnd);

// A panel file with its own design line, font step and weight; the button
// lines are all of them, the top-menu button's included.
std::string PanelFileWithDesign(const std::string& title, const std::string& design,
                                const std::vector<std::string>& buttonLines, int fontStep = 3, bool bold = false);

} // namespace e2e

namespace e2e {

// Window places, single inputs and what a window shows, for the tests that
// look at panels pixel by pixel.

RECT WindowRectOf(HWND hwnd);
// "(left,top)-(right,bottom)", to compare and show rectangles.
std::string Describe(const RECT& r);
// A COLORREF as 0x followed by six hex digits (BBGGRR).
std::string Hex(COLORREF c);

// One mouse button or key event through the input queue, nothing else.
void SendMouseButton(bool down, bool right = false);
void SendKey(WORD vk, bool up);
// A left-button drag as a hand makes it: a press at from, steps small moves
// to to, a release; settleMs before and after the press and the release,
// stepMs after each move.
void Drag(POINT from, POINT to, int steps = 12, DWORD stepMs = 30, DWORD settleMs = 80);

// A window's pixels as they are on the screen, read as COLORREF values at
// window points.
class Shot {
public:
    bool Take(HWND hwnd);
    int Width() const { return look_.rect.right - look_.rect.left; }
    int Height() const { return look_.rect.bottom - look_.rect.top; }
    // The colour at a window point; CLR_INVALID outside.
    COLORREF At(int x, int y) const;
    // The bounding box of every pixel of a colour (right and bottom
    // exclusive), inside area when given.
    bool Bounds(COLORREF colour, RECT* out, const RECT* area = nullptr) const;
    int ScreenX(int x) const { return look_.rect.left + x; }
    int ScreenY(int y) const { return look_.rect.top + y; }

private:
    WindowLook look_;
};
// Waits until the window shows the colour (it paints after it appears).
bool WaitForColour(HWND hwnd, COLORREF colour, Shot* shot, RECT* bounds, DWORD timeoutMs = 5000);

} // namespace e2e
