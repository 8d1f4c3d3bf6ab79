#include "app/LauncherApp.h"

#include "app/Globals.h"
#include "app/LauncherFrame.h"
#include "app/ScreenArea.h"
#include "framework/Text.h"
#include "framework/Win.h"

namespace {

CLauncherApp* theApp = nullptr;

constexpr int kProgramIconId = 128;
constexpr int kDialogIconId = 231;
constexpr int kAcceleratorsId = 128;
constexpr wchar_t kFolderMenuClass[] = L"ZentrovaFolderMenu";

// A folder as the system gives it, with and without the trailing backslash.
// A result of two characters or fewer is no folder.
bool TakeFolder(const wchar_t* folder, UINT length, std::string* plain, std::string* slash)
{
    if (length <= 2 || length >= MAX_PATH)
        return false;
    std::wstring w(folder, length);
    if (w.back() == L'\\')
        w.pop_back();
    *plain = fw::Narrow(w);
    *slash = *plain + "\\";
    return true;
}

HICON LoadProgramIcon(HINSTANCE instance, int id, int size)
{
    return (HICON)LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0);
}

} // namespace

void InformWithoutOwner(const std::string& text, const std::string& caption)
{
    if (text.empty())
        return;
    std::string title = caption.empty() ? std::string("Zentrova") : caption;
    MessageBoxW(nullptr, fw::Wide(text).c_str(), fw::Wide(title).c_str(),
                MB_OK | MB_ICONINFORMATION | MB_TASKMODAL | MB_SETFOREGROUND);
}

CLauncherApp::CLauncherApp()
{
    theApp = this;
}

CLauncherApp::~CLauncherApp()
{
    DeleteFrame();
    if (mutex_)
        CloseHandle(mutex_);
    if (theApp == this)
        theApp = nullptr;
}

CLauncherApp* CLauncherApp::Instance()
{
    return theApp;
}

void CLauncherApp::SetUpGlobals(HINSTANCE instance)
{
    InstanceHandle = instance;
    RefreshUsableScreenArea();
    wchar_t buffer[MAX_PATH + 1];
    if (!TakeFolder(buffer, GetWindowsDirectoryW(buffer, MAX_PATH + 1), &WindowsFolder,
                    &WindowsFolderSlash))
        return;
    if (!TakeFolder(buffer, GetSystemDirectoryW(buffer, MAX_PATH + 1), &SystemFolder,
                    &SystemFolderSlash))
        return;
    // The program's own path, split in UTF-16 where a backslash is always one.
    std::wstring path(32768, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, &path[0], (DWORD)path.size());
    path.resize(length < path.size() ? length : 0);
    size_t slash = path.find_last_of(L'\\');
    if (slash == std::wstring::npos)
        return;
    std::wstring name = path.substr(slash + 1);
    size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos)
        name.resize(dot);
    ProgramFolder = fw::Narrow(path.substr(0, slash));
    ProgramFolderSlash = ProgramFolder + "\\";
    SettingsPath = ProgramFolderSlash + fw::Narrow(name) + ".INI";
}

bool CLauncherApp::InitInstance(HINSTANCE instance)
{
    if (HANDLE existing = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, kInstanceMutexName)) {
        CloseHandle(existing);
        InformWithoutOwner("Zentrova はすでに実行されています。");
        return false;
    }
    mutex_ = CreateMutexW(nullptr, FALSE, kInstanceMutexName);
    // Two starts at the same moment can both miss the other's mutex above;
    // only one of them creates it.
    if (mutex_ && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex_);
        mutex_ = nullptr;
        InformWithoutOwner("Zentrova はすでに実行されています。");
        return false;
    }
    StartingUp = true;
    SetUpGlobals(instance);

    frame_ = new CLauncherFrame;
    if (!frame_->Create()) {
        DeleteFrame();
        StartingUp = false;
        return false;
    }
    HWND frame = frame_->Hwnd();
    ShowWindow(frame, SW_SHOWNORMAL);
    SendMessageW(frame, WM_SETICON, ICON_BIG,
                 (LPARAM)LoadIconW(instance, MAKEINTRESOURCEW(kProgramIconId)));

    if (!frame_->LoadSettingsAndOpenPanels()) {
        DeleteFrame();
        StartingUp = false;
        return false;
    }

    accelerators_ = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(kAcceleratorsId));
    UpdateWindow(frame);
    programIcon_ = LoadProgramIcon(instance, kProgramIconId, GetSystemMetrics(SM_CXICON));
    dialogIcon_ = LoadProgramIcon(instance, kDialogIconId, GetSystemMetrics(SM_CXICON));

    if (!CreateFolderMenuWindow()) {
        StartingUp = false;
        return false;
    }
    StartingUp = false;
    return true;
}

bool CLauncherApp::CreateFolderMenuWindow()
{
    HINSTANCE instance = (HINSTANCE)InstanceHandle;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExW(instance, kFolderMenuClass, &wc)) {
        wc = WNDCLASSEXW{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kFolderMenuClass;
        if (!RegisterClassExW(&wc))
            return false;
    }
    folderMenuWindow_ = CreateWindowExW(WS_EX_ACCEPTFILES, kFolderMenuClass, L"",
                                        WS_POPUP | WS_VISIBLE, 10000, 10000, 100, 100,
                                        frame_ ? frame_->Hwnd() : nullptr, nullptr, instance,
                                        nullptr);
    return folderMenuWindow_ != nullptr;
}

bool CLauncherApp::OnIdle(long count)
{
    if (frame_)
        frame_->Content().Idle();
    return false;
}

int CLauncherApp::Run()
{
    MSG msg;
    long idleCount = 0;
    for (;;) {
        while (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
            if (!OnIdle(idleCount++))
                break;
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0)
            return (int)msg.wParam;
        if (got == -1)
            return -1;
        idleCount = 0;
        HWND frame = frame_ ? frame_->Hwnd() : nullptr;
        if (accelerators_ && frame && TranslateAcceleratorW(frame, accelerators_, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

int CLauncherApp::ExitInstance()
{
    if (mutex_) {
        CloseHandle(mutex_);
        mutex_ = nullptr;
    }
    if (programIcon_)
        DestroyIcon(programIcon_);
    if (dialogIcon_)
        DestroyIcon(dialogIcon_);
    programIcon_ = dialogIcon_ = nullptr;
    if (folderMenuWindow_ && IsWindow(folderMenuWindow_))
        DestroyWindow(folderMenuWindow_);
    folderMenuWindow_ = nullptr;
    DeleteFrame();
    return 0;
}

void CLauncherApp::DeleteFrame()
{
    delete frame_;
    frame_ = nullptr;
}

int CLauncherApp::Main(HINSTANCE instance)
{
    int code = 0;
    if (InitInstance(instance))
        code = Run();
    ExitInstance();
    return code;
}
