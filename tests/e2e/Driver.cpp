/*
 * Runs a launcher program from the outside for end-to-end tests and reads back what it does. A
 * test gets a scratch folder holding the program, writes panel and settings files there, starts
 * the process, then finds its windows by process id and works them with posted messages or real
 * mouse and key input. Results come from window texts, screen pixels, the files the program writes
 * and the records its helper programs leave. Because the program runs on its own time, nearly
 * every step waits by polling through WaitFor. Pointer and screen are shared with the whole
 * desktop, so clicks and pixel reads need the target window uncovered.
 */
#include "e2e/Driver.h"

#include "framework/Text.h"

#include "WinFileSupport.h"

#include <shlobj.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace e2e {

namespace {

constexpr wchar_t kFrameClass[] = L"ZentrovaFrame";
constexpr wchar_t kDialogClass[] = L"#32770";

// Gives an empty string when the window has gone in the meantime, so a comparison with a class
// name simply fails.
std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[256] = {};
    int n = GetClassNameW(hwnd, name, 256);
    return std::wstring(name, n > 0 ? n : 0);
}

// Z:\ stands for the Unix root under Wine: a Unix path from the scripts
// becomes a Windows one.
std::wstring WindowsPath(std::wstring path)
{
    if (!path.empty() && path[0] == L'/') {
        for (wchar_t& c : path)
            if (c == L'/')
                c = L'\\';
        path = L"Z:" + path;
    }
    // Callers append a backslash and a name, so none may be left at the end: "/tmp/work/" becomes
    // "Z:\tmp\work".
    while (!path.empty() && path.back() == L'\\')
        path.pop_back();
    return path;
}

// Makes a test name usable as a file name, one byte at a time: "Detail.Run" gives "Detail_Run".
// The cast to unsigned char is needed because isalnum is undefined for negative values, which
// bytes above 127 can be.
std::wstring SafeName(const std::string& name)
{
    std::wstring out;
    for (char c : name)
        out += (isalnum((unsigned char)c) || c == '-' || c == '_') ? wchar_t(c) : L'_';
    return out;
}

// The screen's pixels in area, the top row first, as DIB pixels
// (0x00RRGGBB); empty when they could not be read.
std::vector<DWORD> ScreenPixels(const RECT& area)
{
    std::vector<DWORD> pixels;
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return pixels;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;   // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        const bool copied = BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY) != FALSE;
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // first. GDI may still hold the copy in its batch; the flush makes sure the pixels are in
        // memory before they are read directly.
        SelectObject(memory, old);
        GdiFlush();
        const DWORD* p = static_cast<const DWORD*>(bits);
        if (copied)
            pixels.assign(p, p + (size_t)width * (size_t)height);
    }
    // The bits belong to the DIB section and vanish with it, which is why the pixels were copied
    // into the vector before this.
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

} // namespace

std::wstring Env(const wchar_t* name)
{
    wchar_t buffer[4096];
    DWORD n = GetEnvironmentVariableW(name, buffer, 4096);
    // For a value that does not fit, the call returns the size it needs, which is 4096 or more.
    // Such a value is treated like an unset one.
    return (n > 0 && n < 4096) ? std::wstring(buffer, n) : std::wstring();
}

// Calls done at once and then about every 50 ms, so the condition must bear being run many times.
// After the time is up it is asked once more, so a change during the last sleep still counts.
bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        if (done())
            return true;
        // The unsigned difference stays right when the tick count wraps round to zero between the
        // two readings.
        if (GetTickCount() - start > timeoutMs)
            return done();
        Sleep(50);
    }
}

// --- ScratchFolder ---------------------------------------------------------

bool ScratchFolder::Make(const std::string& name)
{
    std::wstring work = WindowsPath(Env(L"ZV_E2E_WORK"));
    std::wstring program = WindowsPath(Env(L"ZV_E2E_PROGRAM"));
    if (work.empty() || program.empty())
        return false;
    // The result is not looked at, since the folder may exist already. If it really cannot be
    // made, the first CreateDirectoryW in the loop fails with another error than
    // ERROR_ALREADY_EXISTS and ends the search.
    CreateDirectoryW(work.c_str(), nullptr);
    // Takes the first free number, so folders left by earlier runs are kept and never reused: with
    // "x-1" and "x-2" present the new one is "x-3".
    for (int n = 1; n < 1000; ++n) {
        std::wstring path = work + L"\\" + SafeName(name) + L"-" + std::to_wstring(n);
        if (CreateDirectoryW(path.c_str(), nullptr)) {
            path_ = path;
            // A link, not a copy: a full run makes a few hundred folders,
            // and as many copies of the program would fill a small disk.
            if (CreateHardLinkW(Program().c_str(), program.c_str(), nullptr))
                return true;
            // A hard link cannot cross volumes and some file systems have none; then a copy has to
            // do.
            return CopyFileW(program.c_str(), Program().c_str(), FALSE) != FALSE;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
}

std::wstring ScratchFolder::FileW(const std::string& name) const
{
    return path_ + L"\\" + fw::Wide(name);
}

std::string ScratchFolder::PathCp932() const
{
    return fw::Narrow(path_);
}

bool ScratchFolder::Write(const std::string& name, const std::string& bytes) const
{
    return testfiles::WriteWhole(FileW(name), bytes);
}

bool ScratchFolder::Read(const std::string& name, std::string* bytes) const
{
    return testfiles::ReadWhole(FileW(name), bytes);
}

bool ScratchFolder::Exists(const std::string& name) const
{
    return GetFileAttributesW(FileW(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool ScratchFolder::MakeFolder(const std::string& name) const
{
    return CreateDirectoryW(FileW(name).c_str(), nullptr) != FALSE;
}

// --- Process ---------------------------------------------------------------

bool Process::Start(const std::wstring& program, const std::wstring& folder)
{
    // An object holds one process at a time. Starting again ends the earlier one and closes its
    // handle first.
    Kill();
    // The quotes keep a path with spaces together as one argument. CreateProcessW may write into
    // the command line, so it gets a buffer of its own and not a constant.
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &info))
        return false;
    // The thread handle is not needed. The process handle stays open until Kill, and while it is
    // open Windows does not give the id to another process, so window searches by id stay right.
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    id_ = info.dwProcessId;
    return true;
}

bool Process::Running() const
{
    // A wait of zero returns at once; WAIT_TIMEOUT then means the process has not ended.
    return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

bool Process::WaitExit(DWORD timeoutMs, DWORD* code)
{
    // False covers both a process that was not started and one still running at the timeout; code
    // is left untouched in those cases.
    if (!process_ || WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0)
        return false;
    if (code)
        GetExitCodeProcess(process_, code);
    return true;
}

bool Process::WaitIdle(DWORD timeoutMs)
{
    return process_ && WaitForInputIdle(process_, timeoutMs) == 0;
}

void Process::Kill()
{
    if (!process_)
        return;
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_, 1);
        // TerminateProcess returns before the process is really gone. Waiting here lets its
        // windows and open files go before the caller carries on.
        WaitForSingleObject(process_, 10000);
    }
    CloseHandle(process_);
    process_ = nullptr;
    id_ = 0;
}

// --- Windows ---------------------------------------------------------------

std::vector<HWND> ProcessWindows(DWORD pid, const wchar_t* className, const wchar_t* caption)
{
    // The callback has to be a plain function pointer, so the lambda cannot capture; the criteria
    // and the result travel through lParam in this struct. A null class or caption matches any
    // window.
    struct Search {
        DWORD pid;
        const wchar_t* className;
        const wchar_t* caption;
        std::vector<HWND> found;
    } search{pid, className, caption, {}};
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            // The owner is checked before the caption, because Text sends messages to the window
            // and windows of other programs should not be asked.
            if (owner != s->pid)
                return TRUE;
            if (s->className && ClassOf(hwnd) != s->className)
                return TRUE;
            // The whole caption must match. ChooseInFileDialog does its own search because it
            // knows just the beginning.
            if (s->caption && fw::Wide(Text(hwnd)) != s->caption)
                return TRUE;
            s->found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Hidden windows count too, as ProcessWindows does not look at visibility. Gives null when nothing
// turned up in time.
HWND WaitForWindow(DWORD pid, const wchar_t* className, const wchar_t* caption, DWORD timeoutMs)
{
    HWND found = nullptr;
    WaitFor(
        [&] {
            std::vector<HWND> windows = ProcessWindows(pid, className, caption);
            found = windows.empty() ? nullptr : windows.front();
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

HWND WaitForFrame(DWORD pid, DWORD timeoutMs)
{
    return WaitForWindow(pid, kFrameClass, L"Zentrova", timeoutMs);
}

std::string Text(HWND hwnd)
{
    // The text is fetched by message because GetWindowText does not read controls of another
    // process. The timeout keeps a hung program from blocking the test; a failure looks the same
    // as an empty text.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return std::string();
    // One place more than the length, for the terminator that WM_GETTEXT writes. The returned
    // count leaves it out, so the resize below drops it, along with any rest if the text became
    // shorter between the two messages.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, length + 1, (LPARAM)&text[0], SMTO_ABORTIFHUNG,
                             5000, &got))
        return std::string();
    text.resize(got);
    return fw::Narrow(text);
}

// The program's own dialogs share the class of message boxes; a box holds
// nothing but texts, an icon and buttons, and has no menu bar.
static bool LooksLikeMessageBox(HWND hwnd)
{
    if (GetMenu(hwnd))
        return false;
    // Looks at the direct children alone. One edit field, list or other class is enough to rule
    // the dialog out; case is ignored in the class names.
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring cls = ClassOf(child);
        if (_wcsicmp(cls.c_str(), L"Static") != 0 && _wcsicmp(cls.c_str(), L"Button") != 0)
            return false;
    }
    return true;
}

HWND FindMessageBox(DWORD pid)
{
    // A property sheet is a dialog of that class too, but never a box.
    for (HWND hwnd : ProcessWindows(pid, kDialogClass))
        if (IsWindowVisible(hwnd) && LooksLikeMessageBox(hwnd))
            return hwnd;
    return nullptr;
}

// box is reset before the wait, so after a timeout it holds no data from an earlier box.
bool WaitForMessageBox(DWORD pid, MessageBoxSeen* box, DWORD timeoutMs)
{
    *box = MessageBoxSeen();
    HWND hwnd = nullptr;
    if (!WaitFor([&] { return (hwnd = FindMessageBox(pid)) != nullptr; }, timeoutMs))
        return false;
    box->hwnd = hwnd;
    box->caption = Text(hwnd);
    // The message is the longest static text (the icon is a static too, and
    // the control's id differs between systems).
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (_wcsicmp(ClassOf(child).c_str(), L"Static") != 0)
            continue;
        std::string text = Text(child);
        // Strictly longer, so of two texts with equal length the first one stays.
        if (text.size() > box->text.size())
            box->text = text;
    }
    return true;
}

// Posts the command that a press of the button would send and leaves the pointer alone, so it
// works on a covered dialog as well. Posting returns at once, even if the handler goes on to open
// another box. False if the dialog has no such button.
bool ChooseButton(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    if (!button)
        return false;
    return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button) != FALSE;
}

// Presses the button with the real pointer, at its centre on the screen. True means the click was
// sent, not that the button took it; callers wait for the effect.
bool ClickButton(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    RECT r{};
    if (!button || !GetWindowRect(button, &r))
        return false;
    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return true;
}

void MovePointer(int x, int y)
{
    SetCursorPos(x, y);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // Absolute mouse input counts from 0 to 65535 across the primary screen, whatever its size. On
    // a screen 1024 wide, x = 1023 gives 65535 and x = 512 gives 32800.
    input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    SendInput(1, &input, sizeof input);
}

void Click(int x, int y, bool right)
{
    MovePointer(x, y);
    Sleep(50);
    SendMouseButton(true, right);
    Sleep(50);
    SendMouseButton(false, right);
}

bool SaveScreenshot(const std::wstring& path)
{
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    std::vector<DWORD> pixels = ScreenPixels(RECT{0, 0, width, height});
    if (pixels.empty())
        return false;
    // A 32-bit top-down BMP holds the pixels as they were read; the fourth
    // byte, which viewers take for alpha, is made opaque.
    for (DWORD& p : pixels)
        p |= 0xFF000000;
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = -height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    const DWORD imageSize = (DWORD)(pixels.size() * sizeof(DWORD));
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly: 14 + 40 = 54 bytes in. A 32-bit row is always a
    // multiple of four bytes long, so the rows need no padding.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + imageSize;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    bytes.append(reinterpret_cast<const char*>(pixels.data()), imageSize);
    return testfiles::WriteWhole(path, bytes);
}

// Entry 0 is an empty placeholder, so the index of a line is its number in the file. "a\r\nb"
// gives "", "a", "b" and sets allCrLf to false, as the last line has no ending. Empty input gives
// the placeholder alone and true.
std::vector<std::string> SplitCrLf(const std::string& bytes, bool* allCrLf)
{
    std::vector<std::string> lines(1);
    bool crlf = true;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            crlf = false;
            break;
        }
        // The test for an empty line comes first: without it, bytes[end - 1] would belong to the
        // line before, or lie in front of the string when the file begins with a line feed.
        if (end == start || bytes[end - 1] != '\r') {
            crlf = false;
            lines.push_back(bytes.substr(start, end - start));
        } else {
            lines.push_back(bytes.substr(start, end - 1 - start));
        }
        start = end + 1;
    }
    if (allCrLf)
        *allCrLf = crlf;
    return lines;
}

// Gives the lines after the header up to the next empty line. The search starts at 1 to pass the
// placeholder from SplitCrLf. If the header is absent, i ends beyond the last line and the result
// is empty.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& header)
{
    std::vector<std::string> out;
    size_t i = 1;
    while (i < lines.size() && lines[i] != header)
        ++i;
    for (++i; i < lines.size() && !lines[i].empty(); ++i)
        out.push_back(lines[i]);
    return out;
}

// --- Panels, buttons, menus and drops ---------------------------------------

std::vector<HWND> PanelWindows(DWORD pid)
{
    std::vector<HWND> out;
    for (HWND hwnd : ProcessWindows(pid, L"ZentrovaPanel"))
        if (IsWindowVisible(hwnd))
            out.push_back(hwnd);
    return out;
}

HWND WaitForPanel(DWORD pid, const std::string& title, DWORD timeoutMs)
{
    HWND found = nullptr;
    WaitFor(
        [&] {
            found = nullptr;
            for (HWND hwnd : PanelWindows(pid))
                if (Text(hwnd) == title)
                    found = hwnd;
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

namespace {

// The comma at the end matters when a line is read back: PanelButtons takes a field only if a
// comma follows it.
const char kButtonTail[] = "[18]◆,[19]OutSwData-->,2,2,2,1,1,0,3150,3922,65280,0,<--DataEnd[30],";

// Panel files hold colours as decimal COLORREF values, with red in the lowest byte.
// PanelCells::Measure looks for this same colour on the screen.
std::string Mark()
{
    return std::to_string((unsigned long)kCellMark);
}

} // namespace

// Fields count from 0: kind, title, target, document, then the start state, 5 here. ButtonLine(1,
// "B", "B.ixx") begins "1,B,B.ixx,,5,0". A comma inside a title or path would shift every field
// after it.
std::string ButtonLine(int kind, const std::string& title, const std::string& target, const std::string& document)
{
    // The face in the marked colour; the edges are shaded from it.
    return std::to_string(kind) + "," + title + "," + target + "," + document + ",5,0,,0,0,0,0,0,0," + Mark() +
           ",0,14277081,7566195," + kButtonTail;
}

// Like ButtonLine, but with an empty document and with position and colours chosen by the caller.
// styles is put in as it stands, so it brings its own inner commas and no comma at its end.
std::string FreeLine(int kind, const std::string& title, const std::string& target, const std::string& styles,
                     int relLeft, int relTop, COLORREF face, COLORREF text)
{
    return std::to_string(kind) + "," + title + "," + target + ",,5,0,,0,0,0,0,0,0,16711680,16777215,14277081,"
           "7566195,[18]★,[19]OutSwData-->," + styles + "," + std::to_string(relLeft) + "," + std::to_string(relTop) +
           "," + std::to_string((unsigned long)face) + "," + std::to_string((unsigned long)text) + ",<--DataEnd[30],";
}

std::string TopMenuLine()
{
    return std::string("0,メ ニ ュ ー,メ ニ ュ ー,,5,0,,133,1,0,0,0,0,12632256,0,14277081,7566195,") + kButtonTail;
}

// Writes the menu line first under [ITEM] and the caller's lines after it, so the first of
// buttonLines is cell 2 for PanelCells. Four buttons give a grid of 7 rows.
std::string PanelFileText(const std::string& title, const std::vector<std::string>& buttonLines, int xPermyriad,
                          int height)
{
    // A grid with a cell for every button and the corner handle: a panel
    // whose grid must grow is centred, and the tests place their panels.
    const std::string rows = std::to_string(buttonLines.size() + 3);
    std::string design = std::to_string(xPermyriad) + ",0,300," + std::to_string(height) + ",2,1," + rows +
                         ",30,5,400,0,0,0,0,0,12,3,0,12632256,0,14277081,7566195,0,6356960,255,10485740,"
                         "3774854,0,8454016,0,11730866,5019980,";
    std::string text = "ZentrovaのIniファイル  (Ver3.0)\r\n\r\nPanelTitle=" + title +
                       "\r\n\r\n[CURBUTTON]\r\n1\r\n\r\n[WINDOW]\r\n" + design + "\r\n\r\n[ITEM]\r\n" + TopMenuLine() +
                       "\r\n";
    for (const std::string& line : buttonLines)
        text += line + "\r\n";
    // The empty line closes [ITEM]; Section stops reading there.
    return text + "\r\n";
}

// Writes one CurrentIni line per start file, in the given order. more follows the closing empty
// line unchanged, so it has to bring its own section header and line endings.
std::string SettingsText(const std::vector<std::string>& startFiles, const std::string& more, unsigned long caption,
                         unsigned long captionText)
{
    std::string text = "ZentrovaのIniファイル  (Ver3.0)\r\n\r\n[AppDefFontData]:;|@|;:メイリオ:;|@|;:10000:;|@|;:\r\n\r\n"
                       "[ComWndFocusColor]:;|#|;:" +
                       std::to_string(caption) + ":;|#|;:" + std::to_string(captionText) +
                       ":;|#|;:\r\n\r\n[STARTFILE]\r\n";
    for (const std::string& file : startFiles)
        text += "CurrentIni=" + file + "\r\n";
    return text + "\r\n" + more;
}

// Finds the cells by their colour: it reads one column of screen pixels down the panel and notes
// where runs of kCellMark begin. This needs two marked cells in neighbouring rows, with another
// colour between them. It repeats until that is seen, as the panel may not be painted yet.
bool PanelCells::Measure(HWND panel, DWORD timeoutMs, int firstMarked)
{
    panel_ = panel;
    return WaitFor(
        [&] {
            RECT w{};
            if (!GetWindowRect(panel, &w) || w.bottom - w.top < 4)
                return false;
            // The column, at three quarters of the width, must cross the faces where nothing is
            // drawn on them. Another colour within a face would begin a second run and make the
            // pitch too small.
            x_ = w.left + (w.right - w.left) * 3 / 4;
            const std::vector<DWORD> pixels = ScreenPixels(RECT{x_, w.top, x_ + 1, w.bottom});
            // DIB pixels are 0x00RRGGBB.
            const DWORD mark = (DWORD)(GetRValue(kCellMark) << 16 | GetGValue(kCellMark) << 8 | GetBValue(kCellMark));
            std::vector<int> runs;
            bool in = false;
            for (size_t y = 0; y < pixels.size(); ++y) {
                bool is = (pixels[y] & 0xFFFFFF) == mark;
                if (is && !in)
                    runs.push_back(w.top + (int)y);
                in = is;
            }
            if (runs.size() < 2)
                return false;
            pitch_ = runs[1] - runs[0];
            // Works back to the top of cell 2. With runs at 140 and 170 the pitch is 30; if the
            // first marked cell is 3, cell 2 begins at 140 - 30 = 110.
            top2_ = runs[0] - (firstMarked - 2) * pitch_;
            // Runs just a few pixels apart are no cells; the measurement is then tried again.
            return pitch_ > 4;
        },
        timeoutMs);
}

// Screen coordinates, valid after a successful Measure and as long as the panel stays in place.
// With cell 2 at 140 and a pitch of 30, cell 4 gives 140 + 60 + 15 - 2 = 213.
POINT PanelCells::Centre(int index) const
{
    return POINT{x_, top2_ + (index - 2) * pitch_ + pitch_ / 2 - 2};
}

POINT PanelCells::ClientCentre(int index) const
{
    POINT p = Centre(index);
    ScreenToClient(panel_, &p);
    return p;
}

bool DropFiles(HWND window, const std::vector<std::wstring>& paths, POINT client)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (!pid)
        return false;
    std::wstring names;
    for (const std::wstring& path : paths)
        names += path + L'\0';
    // Each path ends with a null character and one more ends the list. Paths "a" and "b" take 5
    // characters, 10 bytes, behind the 20-byte header.
    names += L'\0';
    std::string block(sizeof(DROPFILES) + names.size() * sizeof(wchar_t), '\0');
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    header.pt = client;
    // Says that pt is in client coordinates, as PanelCells::ClientCentre gives them.
    header.fNC = FALSE;
    header.fWide = TRUE;
    memcpy(&block[0], &header, sizeof header);
    memcpy(&block[sizeof header], names.data(), names.size() * sizeof(wchar_t));
    // A drop handle is memory of the receiving process: the block is made
    // there, as the shell's drag and drop does.
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
    if (!process)
        return false;
    void* remote = VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    SIZE_T written = 0;
    bool ok = remote && WriteProcessMemory(process, remote, block.data(), block.size(), &written) &&
              written == block.size();
    // Closing the handle does not release the block. It has to stay, because the message is only
    // posted and the receiver reads the block later.
    CloseHandle(process);
    return ok && PostMessageW(window, WM_DROPFILES, (WPARAM)remote, 0) != FALSE;
}

// "#32768" is the system's window class for popup menus.
HWND FindPopupMenu(DWORD pid)
{
    for (HWND hwnd : ProcessWindows(pid, L"#32768"))
        if (IsWindowVisible(hwnd))
            return hwnd;
    return nullptr;
}

bool WaitForPopupMenu(DWORD pid, DWORD timeoutMs)
{
    return WaitFor([pid] { return FindPopupMenu(pid) != nullptr; }, timeoutMs);
}

bool WaitForNoPopupMenu(DWORD pid, DWORD timeoutMs)
{
    return WaitFor([pid] { return FindPopupMenu(pid) == nullptr; }, timeoutMs);
}

// Presses and releases one key after the other, with pauses for the program to react. The input
// goes to whichever window has the keyboard focus. Letters can be given as 'B', since their key
// codes equal the capitals.
void PressKeys(const std::vector<WORD>& keys)
{
    for (WORD key : keys) {
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_KEYBOARD;
        input[0].ki.wVk = input[1].ki.wVk = key;
        input[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(1, &input[0], sizeof input[0]);
        Sleep(30);
        SendInput(1, &input[1], sizeof input[1]);
        Sleep(60);
    }
}

// Reads what a helper program wrote beside itself: for rec2.exe that is rec2.exe.txt. False while
// the file cannot be read, so it can serve as a condition for WaitFor.
bool ReadRecord(const std::wstring& programPath, std::vector<std::pair<std::string, std::string>>* record)
{
    record->clear();
    std::string bytes;
    if (!testfiles::ReadWhole(programPath + L".txt", &bytes))
        return false;
    std::vector<std::string> lines = SplitCrLf(bytes);
    for (size_t i = 1; i < lines.size(); ++i) {
        // Splits at the first "=", so a value may contain further ones. Lines without any are
        // passed over.
        size_t eq = lines[i].find('=');
        if (eq != std::string::npos)
            record->emplace_back(lines[i].substr(0, eq), lines[i].substr(eq + 1));
    }
    return true;
}

std::string RecordValue(const std::vector<std::pair<std::string, std::string>>& record, const std::string& key)
{
    for (const auto& kv : record)
        if (kv.first == key)
            return kv.second;
    return "<none>";
}

std::string Utf8OfCp932(const std::string& text)
{
    std::wstring wide = fw::Wide(text);
    // The conversion fails for a length of zero, so empty text is answered here.
    if (wide.empty())
        return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), nullptr, 0, nullptr, nullptr);
    std::string out((size_t)n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), &out[0], n, nullptr, nullptr);
    return out;
}

std::vector<std::vector<std::string>> PanelButtons(const std::string& fileBytes)
{
    std::vector<std::vector<std::string>> out;
    for (const std::string& line : Section(SplitCrLf(fileBytes), "[ITEM]")) {
        std::vector<std::string> fields;
        size_t start = 0;
        // A field is what stands before a comma; text after the last comma is dropped.
        // "1,B,B.ixx," gives three fields.
        for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
            fields.push_back(line.substr(start, comma - start));
        out.push_back(fields);
    }
    return out;
}

// Helpers are looked up in the folder of the program that ZV_E2E_PROGRAM names. The copy takes the
// name in as, so one helper can play several programs, each with its own record file.
bool CopyHelper(const ScratchFolder& folder, const std::string& helper, const std::string& as)
{
    std::wstring program = WindowsPath(Env(L"ZV_E2E_PROGRAM"));
    size_t slash = program.rfind(L'\\');
    if (slash == std::wstring::npos)
        return false;
    std::wstring source = program.substr(0, slash + 1) + fw::Wide(helper);
    return CopyFileW(source.c_str(), folder.FileW(as).c_str(), FALSE) != FALSE;
}

bool AnswerBox(DWORD pid, int button, MessageBoxSeen* seen, DWORD timeoutMs)
{
    MessageBoxSeen box;
    if (!WaitForMessageBox(pid, &box, timeoutMs))
        return false;
    if (seen)
        *seen = box;
    // The owner must be asked for while the box still exists; afterwards there is nothing left to
    // ask.
    HWND owner = GetWindow(box.hwnd, GW_OWNER);
    if (!ChooseButton(box.hwnd, button))
        return false;
    // Hidden counts as closed too, since a box may disappear from the screen before it is
    // destroyed.
    if (!WaitFor([&] { return !IsWindow(box.hwnd) || !IsWindowVisible(box.hwnd); }))
        return false;
    // After its box the program puts the pointer back where it was. A test
    // that moves the pointer before that happens has it moved away again,
    // and its next click lands elsewhere. The owner's thread answers a sent
    // message only once it is back at its messages, past that step.
    if (owner)
        SendMessageTimeoutW(owner, WM_NULL, 0, 0, SMTO_NORMAL, 5000, nullptr);
    return true;
}

bool WaitNoProcess(const std::wstring& exeName, DWORD timeoutMs)
{
    return WaitFor(
        [&] {
            HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
            // Without a snapshot nothing is known, so this counts as not yet done and is tried
            // again.
            if (snapshot == INVALID_HANDLE_VALUE)
                return false;
            PROCESSENTRY32W entry{};
            // Process32FirstW fails unless the size is filled in beforehand.
            entry.dwSize = sizeof entry;
            bool found = false;
            for (BOOL more = Process32FirstW(snapshot, &entry); more && !found;
                 more = Process32NextW(snapshot, &entry))
                found = _wcsicmp(entry.szExeFile, exeName.c_str()) == 0;
            CloseHandle(snapshot);
            return !found;
        },
        timeoutMs);
}

// A more patient Click: it waits up to a second until the pointer really is at the place, then
// lets it rest there before the press. If the pointer never arrives, the click is sent all the
// same.
void ClickStill(int x, int y, bool right)
{
    MovePointer(x, y);
    WaitFor(
        [&] {
            POINT p{};
            return GetCursorPos(&p) && p.x == x && p.y == y;
        },
        1000);
    Sleep(150);
    SendMouseButton(true, right);
    Sleep(50);
    SendMouseButton(false, right);
}

// --- Fixture ---------------------------------------------------------------

void LauncherTest::SetUp()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ASSERT_TRUE(folder_.Make(std::string(info->test_suite_name()) + "." + info->name()))
        << "ZV_E2E_WORK and ZV_E2E_PROGRAM must name a writable folder and the program";
}

void LauncherTest::TearDown()
{
    // The picture has to be taken before the processes are ended below, or the windows that show
    // the failure would be gone. Without ZV_E2E_SHOTS it goes into the scratch folder.
    if (HasFailure()) {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::wstring shots = WindowsPath(Env(L"ZV_E2E_SHOTS"));
        if (shots.empty())
            shots = folder_.Path();
        std::wstring path = shots + L"\\" + SafeName(std::string(info->test_suite_name()) + "." +
                                                     info->name()) + L".bmp";
        if (SaveScreenshot(path))
            std::printf("screenshot: %s\n", fw::Narrow(path).c_str());
    }
    processes_.clear();   // each is killed by its handle
}

Process& LauncherTest::Start(const ScratchFolder* folder)
{
    const ScratchFolder& f = folder ? *folder : folder_;
    // Held by pointer, so the reference returned here stays good when a later Start makes the
    // vector grow. It ends with processes_.clear() in TearDown.
    processes_.push_back(std::make_unique<Process>());
    Process& process = *processes_.back();
    EXPECT_TRUE(process.Start(f.Program(), f.Path())) << "CreateProcess failed: " << GetLastError();
    return process;
}

// started is set before the waiting begins, so the caller has the process even if no frame
// appears. The expectations do not stop the test; the caller must check the returned window for
// null.
HWND LauncherTest::StartAndWaitFrame(Process** started, const ScratchFolder* folder)
{
    Process& process = Start(folder);
    if (started)
        *started = &process;
    HWND frame = WaitForFrame(process.Id());
    EXPECT_TRUE(frame != nullptr) << "no frame window appeared";
    EXPECT_TRUE(process.WaitIdle()) << "the start did not finish";
    return frame;
}

void LauncherTest::StartToPanel(const std::string& title, Process** started, HWND* frame, HWND* panel)
{
    *frame = StartAndWaitFrame(started);
    // A failed assertion leaves this function alone, with panel not yet set. The caller has to
    // check for the failure before using it.
    ASSERT_TRUE(*frame);
    *panel = WaitForPanel((*started)->Id(), title);
    ASSERT_TRUE(*panel) << "no panel " << title;
    SetForegroundWindow(*panel);
}

bool LauncherTest::CloseAndWait(HWND frame, Process& process)
{
    if (!PostMessageW(frame, WM_COMMAND, 32780, 0))   // the exit command
        return false;
    // Begins as 1, so an exit code that cannot be read counts as a failure. Success means that the
    // program ended in time and with 0.
    DWORD code = 1;
    return process.WaitExit(kWaitTimeoutMs, &code) && code == 0;
}

std::vector<std::string> LauncherTest::SettingsLines(const ScratchFolder* folder)
{
    std::string bytes;
    // An unreadable file gives an empty vector, while an empty file still gives the placeholder
    // line.
    if (!(folder ? *folder : folder_).Read("Zentrova.INI", &bytes))
        return std::vector<std::string>();
    return SplitCrLf(bytes);
}

} // namespace e2e

namespace e2e {

void PressKey(WORD vk, bool shift)
{
    std::vector<INPUT> inputs;
    auto key = [&](WORD code, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    if (shift)
        key(VK_SHIFT, false);
    key(vk, false);
    key(vk, true);
    if (shift)
        key(VK_SHIFT, true);
    // Sent in one call, so no other input can come between Shift and the key. PressKeys sends them
    // singly, with pauses.
    SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

std::wstring SaveNamedScreenshot(const std::string& name)
{
    std::wstring folder = WindowsPath(Env(L"ZV_E2E_SHOTS"));
    if (folder.empty())
        folder = WindowsPath(Env(L"ZV_E2E_WORK"));
    std::wstring path = folder + L"\\" + SafeName(name) + L".bmp";
    return SaveScreenshot(path) ? path : std::wstring();
}

} // namespace e2e

namespace e2e {

// The pixels are read from the screen, so a window lying over this one appears in them. They stay
// empty if the window is gone.
WindowLook LookOf(HWND hwnd)
{
    WindowLook look;
    if (GetWindowRect(hwnd, &look.rect))
        look.pixels = ScreenPixels(look.rect);
    return look;
}

} // namespace e2e

namespace e2e {

// Takes the [WINDOW] line ready-made and, unlike PanelFileText, adds no menu line; a caller that
// wants one puts TopMenuLine() first in buttonLines.
std::string PanelFileWithDesign(const std::string& title, const std::string& design,
                                const std::vector<std::string>& buttonLines, int fontStep, bool bold)
{
    std::string text = "ZentrovaのIniファイル  (Ver3.0)\r\n\r\nPanelTitle=" + title +
                       "\r\n\r\n[CURBUTTON]\r\n1\r\n\r\n[FONTBOLD]\r\n" + (bold ? "1" : "0") +
                       "\r\n\r\n[FONTUPDOWN_1_5]\r\n" + std::to_string(fontStep) + "\r\n\r\n[WINDOW]\r\n" +
                       design + "\r\n\r\n[ITEM]\r\n";
    for (const std::string& line : buttonLines)
        text += line + "\r\n";
    return text + "\r\n";
}

} // namespace e2e

namespace e2e {

RECT WindowRectOf(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

std::string Describe(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Prints the COLORREF as stored, blue in the highest byte: RGB(255, 0, 0) reads 0x0000FF.
std::string Hex(COLORREF c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%06lX", (unsigned long)c);
    return buffer;
}

void SendMouseButton(bool down, bool right)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = right ? (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                             : (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
    SendInput(1, &input, sizeof input);
}

// Sends one half of a key press. A key sent down stays down for the whole desktop until the caller
// sends it up.
void SendKey(WORD vk, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

void Drag(POINT from, POINT to, int steps, DWORD stepMs, DWORD settleMs)
{
    MovePointer(from.x, from.y);
    Sleep(settleMs);
    SendMouseButton(true);
    Sleep(settleMs);
    for (int i = 1; i <= steps; ++i) {
        // Multiplies before dividing, so the last step lands exactly on the target. From 100 to
        // 200 in 4 steps gives 125, 150, 175 and 200. steps must be at least 1, or the pointer
        // never leaves the start.
        MovePointer(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        Sleep(stepMs);
    }
    Sleep(settleMs);
    SendMouseButton(false);
    Sleep(settleMs);
}

bool Shot::Take(HWND hwnd)
{
    look_ = LookOf(hwnd);
    return !look_.pixels.empty();
}

// Coordinates count from the window's top left corner, frame included. A point outside gives
// CLR_INVALID.
COLORREF Shot::At(int x, int y) const
{
    // For a negative coordinate this index is meaningless, but the range check below returns
    // before it is used.
    const size_t i = (size_t)y * (size_t)Width() + (size_t)x;
    if (x < 0 || y < 0 || x >= Width() || y >= Height() || i >= look_.pixels.size())
        return CLR_INVALID;
    const DWORD v = look_.pixels[i];   // DIB pixels are 0x00RRGGBB
    // Turns the DIB order into a COLORREF by swapping red and blue, so the result compares
    // directly with RGB values.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

bool Shot::Bounds(COLORREF colour, RECT* out, const RECT* area) const
{
    const LONG width = Width(), height = Height();
    RECT a = area ? *area : RECT{0, 0, width, height};
    // Starts inside out, so the first match sets all four sides. Right and bottom lie one past the
    // last pixel: a single match at (3, 4) gives 3, 4, 4, 5. Without a match right stays -1, and
    // out receives this inverted rectangle.
    RECT b{width, height, -1, -1};
    for (LONG y = std::max<LONG>(a.top, 0); y < std::min<LONG>(a.bottom, height); ++y)
        for (LONG x = std::max<LONG>(a.left, 0); x < std::min<LONG>(a.right, width); ++x)
            if (At(x, y) == colour) {
                b.left = std::min<LONG>(b.left, x);
                b.top = std::min<LONG>(b.top, y);
                b.right = std::max<LONG>(b.right, x + 1);
                b.bottom = std::max<LONG>(b.bottom, y + 1);
            }
    *out = b;
    return b.right > 0;
}

// Takes a new picture on every try, so shot and bounds belong to the same moment when it succeeds.
bool WaitForColour(HWND hwnd, COLORREF colour, Shot* shot, RECT* bounds, DWORD timeoutMs)
{
    return WaitFor([&] { return shot->Take(hwnd) && shot->Bounds(colour, bounds); }, timeoutMs);
}

} // namespace e2e

namespace e2e {

bool ChooseInFileDialog(DWORD pid, const std::string& captionPrefix, const std::wstring& names)
{
    HWND dialog = nullptr;
    if (!WaitFor([&] {
            for (HWND hwnd : ProcessWindows(pid, L"#32770"))
                if (IsWindowVisible(hwnd) && Text(hwnd).rfind(captionPrefix, 0) == 0)
                    dialog = hwnd;
            return dialog != nullptr;
        }))
        return false;
    // The name field may sit inside other controls; EnumChildWindows goes through nested children
    // too. The first visible edit field is taken, and returning FALSE ends the search there.
    HWND edit = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM found) -> BOOL {
            wchar_t name[32] = {};
            GetClassNameW(child, name, 32);
            if (_wcsicmp(name, L"Edit") == 0 && IsWindowVisible(child)) {
                *reinterpret_cast<HWND*>(found) = child;
                return FALSE;
            }
            return TRUE;
        },
        (LPARAM)&edit);
    DWORD_PTR result = 0;
    if (!edit || !SendMessageTimeoutW(edit, WM_SETTEXT, 0, (LPARAM)names.c_str(), SMTO_ABORTIFHUNG, 5000, &result))
        return false;
    // Posted rather than sent, so the test is not held up while the program handles the choice.
    if (!PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0))
        return false;
    return WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}

} // namespace e2e
