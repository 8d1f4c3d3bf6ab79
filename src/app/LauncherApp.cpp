#include "app/LauncherApp.h"

#include "util/Globals.h"
#include "app/LauncherFrame.h"
#include "services/MessageBoxes.h"
#include "services/PathMenu.h"
#include "services/ScreenArea.h"
#include "launch/Launch.h"
#include "buttons/IconCache.h"
#include "framework/Resource.h"
#include "framework/SystemInit.h"
#include "framework/Text.h"
#include "framework/Win.h"
#include "render/PanelBody.h"
#include "res/resource.h"
#include "util/LineList.h"
#include "util/Mbcs.h"
#include "util/Path.h"


namespace {

// The program folder's text when it has no cp932 path, not even a short
// one (lost characters as "?"); empty otherwise.
std::string unnamedProgramFolder;

// A folder as the system gives it, with and without the trailing backslash.
// A result of two characters or fewer is no folder.
bool TakeFolder(const wchar_t* folder, UINT length, std::string* plain, std::string* slash)
{
    if (length <= 2 || length >= MAX_PATH)
        return false;
    std::wstring w(folder, length);
    if (w.back() == L'\\')
        w.pop_back();
    if (!fw::NarrowPath(w, *plain))
        return false;
    *slash = *plain + "\\";
    return true;
}

std::string UnnamedFolderMessage(const std::string& folder)
{
    return "Zentrova が存在するフォルダ    \n\n" + folder + "　の名前には    \n\n" +
           "このプログラムで扱えない文字が含まれています。    \n\n" +
           "Zentrova を名前の異なるフォルダに移動して再度起動してください。    ";
}

} // namespace

LauncherApp::LauncherApp()
{
}

LauncherApp::~LauncherApp()
{
    DeleteFrame();
    if (mutex_)
        CloseHandle(mutex_);
}

void LauncherApp::SetUpGlobals(HINSTANCE instance)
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
    // Every file the program keeps is named from here: a folder without a
    // cp932 path would make every one of those paths wrong.
    std::string folder, name;
    if (!fw::NarrowPath(path.substr(0, slash), folder)) {
        unnamedProgramFolder = folder;
        return;
    }
    std::wstring wideName = path.substr(slash + 1);
    if (!fw::NarrowExact(wideName, name)) {
        std::string shortPath;
        if (!fw::NarrowPath(path, shortPath)) {
            unnamedProgramFolder = folder;
            return;
        }
        name = shortPath.substr(FindLastChar(shortPath, '\\') + 1);
    }
    size_t dot = FindLastChar(name, '.');
    if (dot != kNoPos)
        name.resize(dot);
    ProgramFolder = folder;
    ProgramFolderSlash = ProgramFolder + "\\";
    SettingsPath = ProgramFolderSlash + name + ".INI";
}

bool LauncherApp::InitInstance()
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
    if (!unnamedProgramFolder.empty()) {
        MessageBoxOwner::Inform(UnnamedFolderMessage(unnamedProgramFolder));
        StartingUp = false;
        return false;
    }
    // Before anything is written: what killed saves left behind goes, and
    // a folder that takes no files is told about now, not after a session
    // of changes that cannot be kept.
    RemoveLeftoverTemporaryFiles(ProgramFolderSlash);
    const bool folderWritable = FolderTakesFiles(ProgramFolderSlash);
    InstallLaunchingHost();
    // Beside the settings file, named like it: "<program>.icons".
    if (SettingsPath.size() > 4)
        OpenButtonIconCache(SettingsPath.substr(0, SettingsPath.size() - 4) + ".icons");

    frame_ = new LauncherFrame;
    if (!frame_->Create()) {
        DeleteFrame();
        StartingUp = false;
        return false;
    }
    // Told with the start's other write failures, in its one box.
    if (!folderWritable)
        frame_->WriteFailed = true;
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

bool LauncherApp::OnIdle(int idleCount)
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

int LauncherApp::ExitInstance(int exitCode)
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

void LauncherApp::DeleteFrame()
{
    SetMainWindow(nullptr);
    delete frame_;
    frame_ = nullptr;
}
