#include "app/LauncherFrame.h"

#include "app/LauncherApp.h"
#include "app/ScreenArea.h"
#include "framework/Resource.h"
#include "framework/Text.h"
#include "util/LineList.h"
#include "util/Mbcs.h"

#include <cstdio>

#include <algorithm>

namespace {

CLauncherFrame* theFrame = nullptr;

constexpr wchar_t kFrameClass[] = L"ZentrovaFrame";
constexpr int kPanelFileListBoxId = 123;
constexpr int kMaxPathBytes = 260;
constexpr int kOffScreen = 5100;
constexpr int kOffScreenLimit = 5000;

// A plain file name in the program folder: not empty, no folder or drive
// part (a trail byte such as the 0x5C of "表" is not a separator), and short
// enough that the whole path stays within the path limit.
bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || ProgramFolderSlash.size() + name.size() > (size_t)kMaxPathBytes)
        return false;
    for (size_t i = 0; i < name.size(); i = NextChar(name, i)) {
        unsigned char c = (unsigned char)name[i];
        if (CharLength(name, i) == 1 && (c == '\\' || c == '/' || c == ':' || c < 0x20 || IsLeadByte(c)))
            return false;   // a separator, a control byte or a broken double-byte character
    }
    return true;
}

bool ProgramFolderHasFile(const std::string& name)
{
    if (!IsPlainFileName(name))
        return false;
    DWORD attributes = GetFileAttributesW(fw::Wide(ProgramFolderSlash + name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool AskYesNoNoOwner(const std::string& text, const std::string& caption)
{
    int answer = MessageBoxW(nullptr, fw::Wide(text).c_str(), fw::Wide(caption).c_str(),
                             MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL | MB_SETFOREGROUND);
    return answer == IDYES;
}

// Until the panel windows plug in, the frame keeps the names of the start
// list as its open panels: they all count as visible, and shutdown writes
// them back, so a run without panel windows keeps the start list it was given.
class StartListStandIn : public FrameContent {
public:
    bool OpenPanel(const std::string& fileName, bool mayCreate) override
    {
        if (!IsPlainFileName(fileName) || (!mayCreate && !ProgramFolderHasFile(fileName)))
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

} // namespace

CLauncherFrame::CLauncherFrame()
{
    theFrame = this;
    StartingUp = true;
    CaptionColor = 0x0000FF;
    CaptionTextColor = 0xFFFFFF;
    Settings.ExeDialogFolder = WindowsFolder;
    Settings.FileDialogFolder = WindowsFolder;
    screenWidth = ScreenArea.width;
    screenHeight = ScreenArea.height;
    standIn_ = new StartListStandIn;
    content_ = standIn_;
}

CLauncherFrame::~CLauncherFrame()
{
    // No message may reach the frame's handlers while its window goes.
    if (HWND hwnd = Detach())
        DestroyWindow(hwnd);
    delete standIn_;
    if (theFrame == this)
        theFrame = nullptr;
}

CLauncherFrame* CLauncherFrame::Instance()
{
    return theFrame;
}

void CLauncherFrame::SetContent(FrameContent* content)
{
    content_ = content ? content : standIn_;
}

bool CLauncherFrame::Create()
{
    if (!fw::RegisterWindowClass(kFrameClass, CS_DBLCLKS, (HBRUSH)(COLOR_WINDOW + 1)))
        return false;
    // Above the screen; the move rule sends it on to (5100, 5100).
    return fw::Window::Create(kFrameClass, WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0,
                              fw::MakeRect(1000, -1100, 150, 100), nullptr, "Zentrova");
}

LRESULT CLauncherFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        Created();
        return 0;
    case WM_MOVE:
        Moved();
        return 0;
    case WM_SIZE:
        Sized(wParam);
        return 0;
    case WM_DISPLAYCHANGE:
        RefreshUsableScreenArea();
        break;
    case WM_COMMAND:
        RunCommand(LOWORD(wParam));
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case kSysMainMenu: RunCommand(kCmdMainMenu); return 0;
        case kSysPanelMenu: RunCommand(kCmdPanelMenu); return 0;
        case kSysPanelButtons: RunCommand(kCmdPanelButtons); return 0;
        case kSysFindButton: RunCommand(kCmdFindButton); return 0;
        }
        break;
    case UM_CLOSE_PANEL:
        CloseRequest(reinterpret_cast<void*>(lParam));
        return 0;
    case WM_CLOSE:
        SaveAndClose();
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
    return DefaultProc(message, wParam, lParam);
}

void CLauncherFrame::Created()
{
    RebuildSystemMenu();
    PanelFileListBox = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | LBS_SORT, 0, 0, 100, 100,
                                       hwnd_, (HMENU)(INT_PTR)kPanelFileListBoxId, fw::Instance(),
                                       nullptr);
}

void CLauncherFrame::RebuildSystemMenu()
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

void CLauncherFrame::Moved()
{
    RefreshUsableScreenArea();
    if (!hwnd_ || IsIconic() || IsZoomed())
        return;
    if (WindowRect().left < kOffScreenLimit)
        SetPos(nullptr, kOffScreen, kOffScreen, 150, 25, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLauncherFrame::Sized(WPARAM kind)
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
    } else if (kind == SIZE_RESTORED || kind == SIZE_MAXIMIZED) {
        if (!minimized_)
            return;
        minimized_ = false;
        content_->FrameRestored();
    }
}

void CLauncherFrame::RunCommand(int id)
{
    switch (id) {
    case kCmdMinimize: MinimizeCommand(); return;
    case kCmdRestore: RestoreCommand(); return;
    case kCmdClosePanel: CloseRequest(nullptr); return;
    case kCmdExit: ExitCommand(); return;
    }
    content_->OnCommand(id);
}

void CLauncherFrame::MinimizeCommand()
{
    content_->CloseSmallPopup();
    if (IsIconic()) {
        restoring = true;
        Show(SW_RESTORE);
        restoring = false;
        content_->CloseDialogs();
    }
    MinimizedPanels = content_->ExistingPanelFiles();
    Show(SW_MINIMIZE);
}

void CLauncherFrame::RestoreCommand()
{
    if (IsIconic())
        Show(SW_RESTORE);
    else
        MessageBeep(MB_ICONEXCLAMATION);
}

void CLauncherFrame::CloseRequest(void* panel)
{
    int visible = content_->VisiblePanelCount();
    if (visible == 1) {
        MessageBeep(MB_ICONEXCLAMATION);
        if (AskYesNoNoOwner("すべてのボタンパネルが消えます。\r\rゼントロバ を終了しますか ？",
                            "ゼントロバ　メッセージ"))
            Post(WM_CLOSE);
    } else if (visible > 1) {
        content_->ClosePanel(panel);
    }
    content_->ClearPopupPanel();
}

void CLauncherFrame::ExitCommand()
{
    Post(WM_CLOSE);
}

void CLauncherFrame::SaveAndClose()
{
    if (closing_)
        return;
    closing_ = true;
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    ShuttingDown = true;
    content_->CloseDialogs();
    content_->DestroyDialogsForShutdown();
    bool settingsSaved = SaveSettingsFile();
    bool panelsSaved = content_->SaveAndDestroyPanels();
    // A lost save is worth a word even at the very end; not while the
    // session ends, where a box would only hold the logoff up.
    if ((!settingsSaved || !panelsSaved) && !sessionEnding_)
        InformWithoutOwner(CannotWriteMessage());
    Destroy();
    SetCursor(previous);
}

LRESULT CLauncherFrame::OnQueryEndSession(WPARAM wParam, LPARAM lParam)
{
    if (!DefaultProc(WM_QUERYENDSESSION, wParam, lParam))
        return FALSE;
    if (IsEnabled()) {
        sessionEnding_ = true;
        Send(WM_CLOSE);
    }
    return TRUE;
}

void CLauncherFrame::OnEndSession(bool ending)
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

std::string CLauncherFrame::CannotWriteMessage()
{
    return std::string("Zentrova が存在するフォルダ    \n\n") + ProgramFolder + "　には    \n\n" +
           "プログラム実行に必要なデーターを書き込めません。    \n\n" +
           "このまま実行しつづけるとエラーが発生するかもしれません。    \n\n" +
           "Zentrova を書き込み可能なフォルダに移動して再度起動してください。    ";
}

bool CLauncherFrame::LoadSettingsAndOpenPanels()
{
    SettingsReadResult read = ReadSettings();
    if (!read.ok)
        return false;
    firstStart_ = read.firstStart;
    startList_ = read.startList;

    if (!content_->CreateFreeButtonWindows())
        return false;
    if (!Settings.options.StartWithoutPanels)
        for (const std::string& name : startList_)
            content_->OpenPanel(name, EqualsNoCase(name, DefaultPanelFile));
    if (Settings.options.RunStartup)
        content_->RunStartupFile(StartupPanelFile);
    if (firstStart_ && startList_.size() == 1 && content_->HasCurrentPanel())
        content_->AfterFirstStart();
    if (WriteFailed) {
        InformWithoutOwner(CannotWriteMessage());
        WriteFailed = false;   // told once; a later failure is told again
    }
    const ScreenRect& r = Settings.FrameRect;
    if (Settings.options.StartMinimized || (r.right == r.left && r.bottom == r.top))
        Show(SW_MINIMIZE);
    return true;
}

bool CLauncherFrame::SaveSettingsFile()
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

// ---------------------------------------------------------------------------
// Reading and writing the settings file. This reads only what start-up needs
// (validity, the start list, the frame rectangle) and writes the frame's own
// sections; the settings file module takes both over with all sections.

namespace {

constexpr int kMaxStartPanels = 30;
constexpr int kMaxSettingsLines = 2000;

size_t FindHeader(const std::vector<std::string>& lines, const std::string& header, bool matchCase)
{
    for (size_t i = 1; i < lines.size(); ++i)
        if (matchCase ? lines[i] == header : EqualsNoCase(lines[i], header))
            return i;
    return 0;
}

bool EndsWithPanelExtension(const std::string& name)
{
    static const std::string ext = ".ixx";
    return name.size() >= ext.size() && IsCharStart(name, name.size() - ext.size()) &&
           name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

std::vector<std::string> ReadLinesOf(const std::string& path)
{
    std::vector<std::string> lines(1);
    HANDLE file = CreateFileW(fw::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return lines;
    std::string bytes;
    char buffer[16384];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    size_t start = 0;
    while (start < bytes.size() && (int)lines.size() <= kMaxSettingsLines) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool WriteLinesTo(const std::string& path, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (size_t i = 1; i < lines.size(); ++i)
        bytes += lines[i] + "\r\n";
    std::wstring target = fw::Wide(path);
    std::wstring temporary = target + L".new";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, nullptr) &&
              written == bytes.size();
    ok = FlushFileBuffers(file) && ok;
    ok = CloseHandle(file) && ok;
    if (ok)
        ok = MoveFileExW(temporary.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    if (!ok)
        DeleteFileW(temporary.c_str());
    return ok;
}

bool CollectStartList(const std::vector<std::string>& lines, bool firstStart,
                      const std::string& defaultPanel, std::vector<std::string>* startList)
{
    startList->clear();
    size_t header = FindHeader(lines, "[STARTFILE]", false);
    if (!header)
        return false;
    static const std::string key = "CurrentIni";
    for (size_t i = header + 1; i < lines.size() && !lines[i].empty(); ++i) {
        const std::string& line = lines[i];
        size_t equals = line.find('=');
        if (line.compare(0, key.size(), key) != 0 || equals == std::string::npos)
            continue;
        std::string name = line.substr(equals + 1);
        if (!EndsWithPanelExtension(name) || !IsPlainFileName(name))
            continue;
        if ((int)startList->size() >= kMaxStartPanels)
            break;
        if (firstStart || ProgramFolderHasFile(name))
            startList->push_back(name);
    }
    if (startList->empty()) {
        size_t history = FindHeader(lines, "[PNLHISTRY]", true);
        for (size_t i = history + 1; history && i < lines.size() && i <= history + 5; ++i) {
            if (lines[i].empty() || lines[i][0] == '[')
                break;
            if (ProgramFolderHasFile(lines[i] + ".ixx")) {
                startList->push_back(lines[i] + ".ixx");
                break;
            }
        }
    }
    if (startList->empty())
        startList->push_back(defaultPanel);
    return true;
}

void AppendOwnSections(const FrameSettings& s, const std::string& header,
                       const std::vector<std::string>& startNames, const ScreenRect& frameRect,
                       std::vector<std::string>* lines)
{
    auto add = [lines](const std::string& line) { lines->push_back(line); };
    add(header);
    add("");
    add("[AppDefFontData]:;|@|;:メイリオ:;|@|;:10000:;|@|;:");
    add("");
    add("[ComWndFocusColor]:;|#|;:" + std::to_string(CaptionColor & 0xFFFFFF) + ":;|#|;:" +
        std::to_string(CaptionTextColor & 0xFFFFFF) + ":;|#|;:");
    add("");
    add("[STARTFILE]");
    for (const std::string& name : startNames)
        add("CurrentIni=" + name);
    add("");
    add("[DLGEXEFOLDER]");
    add(s.ExeDialogFolder);
    add("");
    add("[DLGFOLDER]");
    add(s.FileDialogFolder);
    add("");
    add("[OPTION]");
    const SettingsOptions& o = s.options;
    const int values[23] = {o.SwitchPanels, o.MinimizeAfterRun, o.RunStartup, 0, 0,
                            o.MarkPanelButtons, o.PanelMenuItems, o.SortInputHistory, o.OpenAtMouse,
                            o.threeWay, 0, 0, 0, o.StartWithoutPanels, 0, o.StartMinimized,
                            o.FolderWithoutTree, o.smallNumber, o.kept[0], o.kept[1], o.kept[2],
                            o.kept[3], o.kept[4]};
    std::string line;
    for (int v : values)
        line += std::to_string(v) + ",";
    add(line);
    add(s.PanelButtonMark + "," + s.NewPanelMenuButtons + ",,,s5,");
    add("");
    add("[MENUSW]");
    add(std::to_string(frameRect.left) + "," + std::to_string(frameRect.top) + "," +
        std::to_string(frameRect.right) + "," + std::to_string(frameRect.bottom) + ",");
    add("");
}

} // namespace

SettingsReadResult CLauncherFrame::ReadSettings()
{
    SettingsReadResult result;
    std::vector<std::string> lines = ReadLinesOf(SettingsPath);
    result.missing = lines.size() <= 1;
    result.firstStart = lines.size() <= 6 || lines[1].compare(0, SettingsTitle.size(), SettingsTitle) != 0;
    if (result.firstStart) {
        // Another program's (or a broken) file is not read at all: the
        // frame's own sections, built from the defaults, are read instead.
        lines.assign(1, std::string());
        AppendOwnSections(Settings, SettingsHeader, {DefaultPanelFile}, Settings.FrameRect, &lines);
    }
    result.ok = CollectStartList(lines, result.firstStart, DefaultPanelFile, &result.startList);
    // [MENUSW]: only an empty rectangle is taken (the frame was saved
    // minimised), its corner kept on the screen.
    if (size_t header = FindHeader(lines, "[MENUSW]", false)) {
        if (header + 1 < lines.size()) {
            LineList fields;
            long l, t, r, b;
            char end;
            if (SplitFields(lines[header + 1], ",", kAllFields, fields) == 4 &&
                sscanf(fields[1].c_str(), "%ld%c", &l, &end) == 1 &&
                sscanf(fields[2].c_str(), "%ld%c", &t, &end) == 1 &&
                sscanf(fields[3].c_str(), "%ld%c", &r, &end) == 1 &&
                sscanf(fields[4].c_str(), "%ld%c", &b, &end) == 1 && r == l && b == t) {
                int left = (int)std::min<long>(std::max<long>(l, 0), ScreenArea.width);
                int top = (int)std::min<long>(std::max<long>(t, 0), ScreenArea.height);
                Settings.FrameRect = ScreenRect{left, top, left, top};
            }
        }
    }
    return result;
}

bool CLauncherFrame::WriteSettings(const SettingsWriteInput& input)
{
    if (!input.frameMinimised)
        Settings.FrameRect = input.frameWindowRect;
    std::vector<std::string> lines(1);
    AppendOwnSections(Settings, SettingsHeader, input.startList,
                      input.frameMinimised ? ScreenRect{0, 0, 0, 0} : input.frameWindowRect, &lines);
    return WriteLinesTo(SettingsPath, lines);
}
