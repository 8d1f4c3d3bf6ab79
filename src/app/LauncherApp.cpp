#include "app/LauncherApp.h"

#include "app/Globals.h"
#include "app/LauncherFrame.h"
#include "app/MessageBoxes.h"
#include "app/PathMenu.h"
#include "app/ScreenArea.h"
#include "buttons/IconCache.h"
#include "buttons/Launch.h"
#include "framework/Resource.h"
#include "framework/SystemInit.h"
#include "framework/Text.h"
#include "framework/Win.h"
#include "render/PanelBody.h"
#include "res/resource.h"
#include "util/Path.h"


namespace {

CLauncherApp* theApp = nullptr;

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

} // namespace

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

bool CLauncherApp::InitInstance()
{
    HINSTANCE instance = fw::Instance();
    if (HANDLE existing = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, kInstanceMutexName)) {
        CloseHandle(existing);
        MessageBoxOwner::Inform("Zentrova はすでに実行されています。");
        return false;
    }
    mutex_ = CreateMutexW(nullptr, FALSE, kInstanceMutexName);
    // Two starts at the same moment can both miss the other's mutex above;
    // only one of them creates it.
    if (mutex_ && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex_);
        mutex_ = nullptr;
        MessageBoxOwner::Inform("Zentrova はすでに実行されています。");
        return false;
    }
    StartingUp = true;
    // The OLE apartment and the common controls start when first needed
    // (framework/SystemInit.h), not with every start.
    SetUpGlobals(instance);
    InstallLaunchHooks();
    // Beside the settings file, named like it: "<program>.icons".
    if (SettingsPath.size() > 4)
        OpenButtonIconCache(SettingsPath.substr(0, SettingsPath.size() - 4) + ".icons");

    frame_ = new CLauncherFrame;
    if (!frame_->Create()) {
        DeleteFrame();
        StartingUp = false;
        return false;
    }
    SetMainWindow(frame_->Hwnd());
    frame_->Show(SW_SHOWNORMAL);
    frame_->SetIcon(LoadIconW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME)), true);

    if (!frame_->LoadSettingsAndOpenPanels()) {
        DeleteFrame();
        StartingUp = false;
        return false;
    }

    SetAccelerators(LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME)), frame_->Hwnd());
    frame_->Update();
    programIcon_ = fw::LoadIconResource(IDR_MAINFRAME);
    dialogIcon_ = fw::LoadIconResource(IDI_DIALOG);

    SetInformHandler([](const std::string& text) { MessageBoxOwner::Inform(text); });
    StartingUp = false;
    return true;
}

bool CLauncherApp::OnIdle(int idleCount)
{
    if (frame_ && idleCount == 0)
        frame_->Content().Idle();
    // The owners of the path menu and of the message boxes would cost a
    // start two more windows before it answers; both have a stand-in until
    // they are made here, one per pause.
    if (frame_ && ownersMade_ < 2) {
        if (ownersMade_++ == 0)
            FolderMenuWindow::Create(frame_->Hwnd());
        else
            MessageBoxOwner::Create(frame_->Hwnd());
        return true;
    }
    // Icons the panels painted without come in slices short enough for
    // input to be taken between them.
    const bool more = PanelBody::LoadAwaitedIcons(12);
    // The start's icon pictures are written once they are all in; later
    // ones when enough have come together, and at exit.
    if (!more)
        SaveButtonIconCacheWhenDue();
    return more;
}

int CLauncherApp::ExitInstance(int exitCode)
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
    SetInformHandler(nullptr);
    SaveButtonIconCache();
    CloseButtonIconCache();
    MessageBoxOwner::Destroy();
    FolderMenuWindow::Destroy();
    DeleteFrame();
    fw::EndOle();
    return exitCode;
}

void CLauncherApp::DeleteFrame()
{
    SetMainWindow(nullptr);
    delete frame_;
    frame_ = nullptr;
}
