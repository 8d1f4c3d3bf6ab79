#include "e2e/Driver.h"

#include "framework/Text.h"

#include <cstdio>

namespace e2e {

namespace {

constexpr wchar_t kFrameClass[] = L"ZentrovaFrame";
constexpr wchar_t kDialogClass[] = L"#32770";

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
    while (!path.empty() && path.back() == L'\\')
        path.pop_back();
    return path;
}

std::wstring SafeName(const std::string& name)
{
    std::wstring out;
    for (char c : name)
        out += (isalnum((unsigned char)c) || c == '-' || c == '_') ? wchar_t(c) : L'_';
    return out;
}

} // namespace

std::wstring Env(const wchar_t* name)
{
    wchar_t buffer[4096];
    DWORD n = GetEnvironmentVariableW(name, buffer, 4096);
    return (n > 0 && n < 4096) ? std::wstring(buffer, n) : std::wstring();
}

bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        if (done())
            return true;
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
    CreateDirectoryW(work.c_str(), nullptr);
    for (int n = 1; n < 1000; ++n) {
        std::wstring path = work + L"\\" + SafeName(name) + L"-" + std::to_wstring(n);
        if (CreateDirectoryW(path.c_str(), nullptr)) {
            path_ = path;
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
    HANDLE file = CreateFileW(FileW(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, nullptr) &&
              written == bytes.size();
    return CloseHandle(file) && ok;
}

bool ScratchFolder::Read(const std::string& name, std::string* bytes) const
{
    bytes->clear();
    HANDLE file = CreateFileW(FileW(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes->append(buffer, got);
    CloseHandle(file);
    return true;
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
    Kill();
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &info))
        return false;
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    id_ = info.dwProcessId;
    return true;
}

bool Process::Running() const
{
    return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

bool Process::WaitExit(DWORD timeoutMs, DWORD* code)
{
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
        WaitForSingleObject(process_, 10000);
    }
    CloseHandle(process_);
    process_ = nullptr;
    id_ = 0;
}

// --- Windows ---------------------------------------------------------------

std::vector<HWND> ProcessWindows(DWORD pid, const wchar_t* className, const wchar_t* caption)
{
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
            if (owner != s->pid)
                return TRUE;
            if (s->className && ClassOf(hwnd) != s->className)
                return TRUE;
            if (s->caption && fw::Wide(Text(hwnd)) != s->caption)
                return TRUE;
            s->found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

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
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return std::string();
    std::wstring text(length + 1, L'\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, length + 1, (LPARAM)&text[0], SMTO_ABORTIFHUNG,
                             5000, &got))
        return std::string();
    text.resize(got);
    return fw::Narrow(text);
}

HWND FindMessageBox(DWORD pid)
{
    for (HWND hwnd : ProcessWindows(pid, kDialogClass))
        if (IsWindowVisible(hwnd))
            return hwnd;
    return nullptr;
}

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
        if (text.size() > box->text.size())
            box->text = text;
    }
    return true;
}

bool ChooseButton(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    if (!button)
        return false;
    return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button) != FALSE;
}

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
    input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    SendInput(1, &input, sizeof input);
}

void Click(int x, int y, bool right)
{
    MovePointer(x, y);
    Sleep(50);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    SendInput(1, &inputs[0], sizeof inputs[0]);
    Sleep(50);
    SendInput(1, &inputs[1], sizeof inputs[1]);
}

bool SaveScreenshot(const std::wstring& path)
{
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    if (width <= 0 || height <= 0)
        return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;   // bottom-up, as BMP files are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        ok = BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY) != FALSE;
        SelectObject(memory, old);
        GdiFlush();
    }
    DWORD stride = ((DWORD)width * 3 + 3) & ~3u;
    DWORD imageSize = stride * (DWORD)height;
    if (ok) {
        BITMAPFILEHEADER file{};
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof file + sizeof info.bmiHeader;
        file.bfSize = file.bfOffBits + imageSize;
        HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        ok = out != INVALID_HANDLE_VALUE;
        if (ok) {
            DWORD written = 0;
            ok = WriteFile(out, &file, sizeof file, &written, nullptr) &&
                 WriteFile(out, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr) &&
                 WriteFile(out, bits, imageSize, &written, nullptr);
            CloseHandle(out);
        }
    }
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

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

// --- Fixture ---------------------------------------------------------------

void LauncherTest::SetUp()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ASSERT_TRUE(folder_.Make(std::string(info->test_suite_name()) + "." + info->name()))
        << "ZV_E2E_WORK and ZV_E2E_PROGRAM must name a writable folder and the program";
}

void LauncherTest::TearDown()
{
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
    processes_.push_back(std::make_unique<Process>());
    Process& process = *processes_.back();
    EXPECT_TRUE(process.Start(f.Program(), f.Path())) << "CreateProcess failed: " << GetLastError();
    return process;
}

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

bool LauncherTest::CloseAndWait(HWND frame, Process& process)
{
    if (!PostMessageW(frame, WM_COMMAND, 32780, 0))   // the exit command
        return false;
    DWORD code = 1;
    return process.WaitExit(kWaitTimeoutMs, &code) && code == 0;
}

std::vector<std::string> LauncherTest::SettingsLines(const ScratchFolder* folder)
{
    std::string bytes;
    if (!(folder ? *folder : folder_).Read("Zentrova.INI", &bytes))
        return std::vector<std::string>();
    return SplitCrLf(bytes);
}

} // namespace e2e
