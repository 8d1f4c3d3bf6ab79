#include "app/LauncherFrame.h"

#include "app/LauncherApp.h"
#include "services/MessageBoxes.h"
#include "services/Placement.h"
#include "services/ScreenArea.h"
#include "fonts/FontChoice.h"
#include "framework/Resource.h"
#include "framework/Text.h"
#include "input/InputAidHost.h"
#include "input/InputHistories.h"
#include "files/PanelFile.h"
#include "util/Mbcs.h"

#include <algorithm>

namespace {

constexpr wchar_t kFrameClass[] = L"ZentrovaFrame";
constexpr int kPanelFileListBoxId = 123;
constexpr int kMaxPathBytes = 260;
constexpr int kOffScreen = 5100;
constexpr int kOffScreenLimit = 5000;

bool ProgramFolderHasFile(const std::string& name)
{
    if (!IsPanelFileName(name) || ProgramFolderSlash.size() + name.size() > (size_t)kMaxPathBytes)
        return false;
    DWORD attributes = GetFileAttributesW(fw::Wide(ProgramFolderSlash + name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A box of the program's own is counted while it is open; a modal dialog
// disables its owner (the frame or a panel, both of visible style). Hidden
// helper windows, such as the input method's, are disabled for good and say
// nothing.
bool ModalBoxOpen()
{
    if (MessageBoxOwner::OpenBoxes() > 0)
        return true;
    bool found = false;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM result) -> BOOL {
            if (IsWindowEnabled(hwnd) || !(GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE))
                return TRUE;
            *reinterpret_cast<bool*>(result) = true;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Until the panel windows plug in, the frame keeps the names of the start
// list as its open panels: they all count as visible, and shutdown writes
// them back, so a run without panel windows keeps the start list it was given.
class StartListStandIn : public FrameContent {
public:
    bool OpenPanel(const std::string& fileName, bool mayCreate) override
    {
        if (!IsPanelFileName(fileName) || (!mayCreate && !ProgramFolderHasFile(fileName)))
            return false;
        for (const std::string& open : open_)
            if (EqualsNoCase(open, fileName))
                return true;
        open_.push_back(fileName);
        return true;
    }
    bool HasCurrentPanel() const override { return !open_.empty(); }
    int VisiblePanelCount() const override { return (int)open_.size(); }
    std::vector<std::string> VisiblePanelFiles() const override { return open_; }
    std::vector<std::string> ExistingPanelFiles() const override { return open_; }

private:
    std::vector<std::string> open_;
};

// The input aids remember their rectangles in the frame's settings and sort
// their popups by its option.
class FrameInputAids : public InputAidHost {
public:
    explicit FrameInputAids(FrameSettings& settings) : settings_(settings) {}
    ScreenRect& RememberedRect(DialogRectId id) override { return settings_.DialogRect(id); }
    bool SortInputHistory() const override { return settings_.options.SortInputHistory != 0; }

private:
    FrameSettings& settings_;
};

} // namespace

LauncherFrame::LauncherFrame()
{
    StartingUp = true;
    CaptionColor = 0x0000FF;
    CaptionTextColor = 0xFFFFFF;
    Settings.ExeDialogFolder = WindowsFolder;
    Settings.FileDialogFolder = WindowsFolder;
    standIn_ = new StartListStandIn;
    content_ = standIn_;
    // The free buttons' section stays as read until the panel layer
    // installs the list that holds them.
    settingsFile_.InstallStandardOwners(nullptr);
    // The system folders are known by now: the lists look up their default
    // programs and start from their defaults.
    InstallHistoryOwners(settingsFile_);
    inputAids_ = new FrameInputAids(Settings);
    SetInputAidHost(inputAids_);
}

LauncherFrame::~LauncherFrame()
{
    // No message may reach the frame's handlers while its window goes.
    if (HWND hwnd = Detach())
        DestroyWindow(hwnd);
    delete panelLayer_;
    delete standIn_;
    SetInputAidHost(nullptr);
    delete inputAids_;
}

void LauncherFrame::SetContent(FrameContent* content)
{
    content_ = content ? content : standIn_;
}

bool LauncherFrame::Create()
{
    if (!fw::RegisterWindowClass(kFrameClass, CS_DBLCLKS, (HBRUSH)(COLOR_WINDOW + 1)))
        return false;
    // Above the screen; the move rule sends it on to (5100, 5100).
    return fw::Window::Create(kFrameClass, WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0,
                              fw::MakeRect(1000, -1100, 150, 100), nullptr, "Zentrova");
}

LRESULT LauncherFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DISPLAYCHANGE:
        ScreenAreaMayHaveChanged();
        RefreshUsableScreenArea();
        break;
    case WM_SETTINGCHANGE:
        // The task bar moved or changed size, among others.
        ScreenAreaMayHaveChanged();
        break;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case kSysMainMenu: RunCommand(kCmdMainMenu); return 0;
        case kSysPanelMenu: RunCommand(kCmdPanelMenu); return 0;
        case kSysPanelButtons: RunCommand(kCmdPanelButtons); return 0;
        case kSysFindButton: RunCommand(kCmdFindButton); return 0;
        }
        break;
    case kMsgClosePanel:
        CloseRequest(reinterpret_cast<void*>(lParam));
        return 0;
    case WM_QUERYENDSESSION:
        return OnQueryEndSession(wParam, lParam);
    case WM_ENDSESSION:
        OnEndSession(wParam != FALSE);
        return 0;
    case WM_NCDESTROY:
        PanelFileListBox = nullptr;
        break;
    }
    LRESULT result = 0;
    if (content_->OnMessage(message, wParam, lParam, &result))
        return result;
    return fw::Window::OnMessage(message, wParam, lParam);
}

void LauncherFrame::Created()
{
    RebuildSystemMenu();
    PanelFileListBox = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | LBS_SORT, 0, 0, 100, 100,
                                       hwnd_, (HMENU)(INT_PTR)kPanelFileListBoxId, fw::Instance(),
                                       nullptr);
}

void LauncherFrame::RebuildSystemMenu()
{
    HMENU menu = GetSystemMenu(hwnd_, FALSE);
    if (!menu)
        return;
    DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND);
    DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
    DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
    // Each goes in at the top, so they are inserted bottom first.
    InsertMenuW(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    struct Entry {
        unsigned id;
        const char* text;
    };
    static const Entry entries[] = {
        {kSysFindButton, "登録されているボタンを検索 ..."},
        {kSysPanelButtons, "パネルボタン登録／削除／実行 ..."},
        {kSysPanelMenu, "パネルメニユー"},
        {kSysMainMenu, "メインメニュー"},
    };
    for (const Entry& e : entries)
        InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING, e.id, fw::Wide(e.text).c_str());
}

void LauncherFrame::Moved()
{
    RefreshUsableScreenArea();
    if (!hwnd_ || IsIconic() || IsZoomed())
        return;
    if (WindowRect().left < kOffScreenLimit)
        SetPos(nullptr, kOffScreen, kOffScreen, 150, 25, SWP_NOZORDER | SWP_NOACTIVATE);
}

void LauncherFrame::Sized(WPARAM kind)
{
    if (kind == SIZE_MINIMIZED) {
        if (minimized_)
            return;
        minimized_ = true;
        // Minimised from the task bar or the system menu as well as by the
        // command: the panels to reopen must be known whichever way it went.
        MinimizedPanels = content_->ExistingPanelFiles();
        content_->CloseSmallPopup();
        content_->CloseDialogs();
        content_->FrameMinimised();
    } else if (kind == SIZE_RESTORED || kind == SIZE_MAXIMIZED) {
        if (!minimized_)
            return;
        minimized_ = false;
        content_->FrameRestored();
    }
}

void LauncherFrame::RunCommand(int id)
{
    switch (id) {
    case kCmdMinimize: MinimizeCommand(); return;
    case kCmdRestore: RestoreCommand(); return;
    case kCmdClosePanel: CloseRequest(nullptr); return;
    case kCmdExit: ExitCommand(); return;
    }
    content_->OnCommand(id);
}

void LauncherFrame::MinimizeCommand()
{
    content_->CloseSmallPopup();
    if (IsIconic()) {
        restoring = true;
        Send(WM_SYSCOMMAND, SC_RESTORE, 0);
        restoring = false;
        content_->CloseDialogs();
    }
    MinimizedPanels = content_->ExistingPanelFiles();
    // As the system menu and the task bar do it: that way the panels, which
    // the frame owns, leave the screen with it on every system (Wine hides
    // owned windows only on this path).
    Send(WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void LauncherFrame::RestoreCommand()
{
    if (IsIconic())
        Send(WM_SYSCOMMAND, SC_RESTORE, 0);
    else
        MessageBeep(MB_ICONEXCLAMATION);
}

void LauncherFrame::CloseRequest(void* panel)
{
    int visible = content_->VisiblePanelCount();
    if (visible == 1) {
        MessageBeep(MB_ICONEXCLAMATION);
        if (MessageBoxOwner::AskYesNo("すべてのボタンパネルが消えます。\r\rゼントロバ を終了しますか ？",
                                      "ゼントロバ　メッセージ"))
            Post(WM_CLOSE);
    } else if (visible > 1) {
        content_->ClosePanel(panel);
    }
    content_->ClearPopupPanel();
}

void LauncherFrame::ExitCommand()
{
    Post(WM_CLOSE);
}

void LauncherFrame::SaveAndClose()
{
    if (closing_)
        return;
    closing_ = true;
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    ShuttingDown = true;
    content_->CloseDialogs();
    content_->DestroyDialogsForShutdown();
    bool settingsSaved = SaveSettingsFile() || settingsWriteRefused_;
    bool panelsSaved = content_->SaveAndDestroyPanels();
    // A lost save is worth a word even at the very end; not while the
    // session ends, where a box would only hold the logoff up.
    if ((!settingsSaved || !panelsSaved) && !sessionEnding_)
        MessageBoxOwner::Inform(CannotWriteMessage());
    Destroy();
    SetCursor(previous);
}

LRESULT LauncherFrame::OnQueryEndSession(WPARAM wParam, LPARAM lParam)
{
    if (!DefaultProc(WM_QUERYENDSESSION, wParam, lParam))
        return FALSE;
    // Closing under an open box would pull the windows away from the code
    // that waits for the box's answer; the end of the session saves instead.
    if (!ModalBoxOpen()) {
        sessionEnding_ = true;
        Send(WM_CLOSE);
    }
    return TRUE;
}

void LauncherFrame::OnEndSession(bool ending)
{
    // A modal box kept the frame from closing when the session was queried;
    // the session ends anyway, so what the close would have saved is saved now.
    if (!ending || closing_ || sessionSaved_)
        return;
    sessionSaved_ = true;
    ShuttingDown = true;
    SaveSettingsFile();
    content_->SavePanels();
}

std::string LauncherFrame::CannotWriteMessage()
{
    return std::string("Zentrova が存在するフォルダ    \n\n") + ProgramFolder + "　には    \n\n" +
           "プログラム実行に必要なデーターを書き込めません。    \n\n" +
           "このまま実行しつづけるとエラーが発生するかもしれません。    \n\n" +
           "Zentrova を書き込み可能なフォルダに移動して再度起動してください。    ";
}

void LauncherFrame::ReportWriteFailure()
{
    if (StartingUp)
        WriteFailed = true;
    else
        MessageBoxOwner::Inform(CannotWriteMessage());
}

bool LauncherFrame::LoadSettingsAndOpenPanels()
{
    if (content_ == standIn_ && !panelLayer_) {
        panelLayer_ = CreatePanelLayer(*this);
        if (panelLayer_)
            content_ = panelLayer_;
    }
    SettingsReadResult read = ReadSettings();
    AppFontSelectSet().EnsureFonts();
    if (!read.ok)
        return false;
    // The user has been told already that this file will not be written.
    settingsWriteRefused_ = read.unreadable || (!read.notice.empty() && read.backupPath.empty());
    firstStart_ = read.firstStart;
    startList_ = read.startList;

    if (!content_->CreateFreeButtonWindows())
        return false;
    if (!Settings.options.StartWithoutPanels) {
        content_->StartListOpening((int)startList_.size());
        for (const std::string& name : startList_)
            content_->OpenPanel(name, EqualsNoCase(name, DefaultPanelFile));
        content_->StartListOpened();
    }
    if (Settings.options.RunStartup)
        content_->RunStartupFile(StartupPanelFile);
    if (firstStart_ && startList_.size() == 1 && content_->HasCurrentPanel())
        content_->AfterFirstStart();
    if (WriteFailed) {
        MessageBoxOwner::Inform(CannotWriteMessage());
        WriteFailed = false;   // told once; a later failure is told again
    }
    const ScreenRect& r = Settings.FrameRect;
    if (Settings.options.StartMinimized || (r.right == r.left && r.bottom == r.top))
        Send(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return true;
}

bool LauncherFrame::SaveSettingsFile()
{
    SettingsWriteInput input;
    input.frameMinimised = hwnd_ && IsIconic();
    if (input.frameMinimised) {
        input.startList.assign(MinimizedPanels.rbegin(), MinimizedPanels.rend());
    } else {
        input.startList = content_->VisiblePanelFiles();
        input.openPanels = content_->ExistingPanelFiles();
        RECT r = WindowRect();
        input.frameWindowRect = ScreenRect{(int)r.left, (int)r.top, (int)r.right, (int)r.bottom};
    }
    return WriteSettings(input);
}

SettingsReadResult LauncherFrame::ReadSettings()
{
    return settingsFile_.Read(SettingsPath, Settings);
}

bool LauncherFrame::WriteSettings(const SettingsWriteInput& input)
{
    return settingsFile_.Write(SettingsPath, Settings, input);
}
