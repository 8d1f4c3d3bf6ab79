#include "app/LauncherFrame.h"

#include "app/LauncherApp.h"
#include "app/ScreenArea.h"
#include "framework/Text.h"
#include "framework/Win.h"

#include <algorithm>

namespace {

CLauncherFrame* theFrame = nullptr;

constexpr wchar_t kFrameClass[] = L"ZentrovaFrame";
constexpr int kPanelFileListBoxId = 123;
constexpr int kMaxStartPanels = 30;
constexpr int kMaxSettingsLines = 2000;
constexpr int kMaxPathBytes = 260;
constexpr int kOffScreen = 5100;
constexpr int kOffScreenLimit = 5000;

bool IsLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

char FoldAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A plain file name in the program folder: not empty, no folder or drive
// part (a trail byte such as the 0x5C of "表" is not a separator), and short
// enough that the whole path stays within the path limit.
bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || ProgramFolderSlash.size() + name.size() > (size_t)kMaxPathBytes)
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = (unsigned char)name[i];
        if (IsLeadByte(c)) {
            if (i + 1 >= name.size())
                return false;        // a lone lead byte at the end
            ++i;
            continue;
        }
        if (c == '\\' || c == '/' || c == ':' || c < 0x20)
            return false;
    }
    return true;
}

// True when the name ends with the panel extension on a character boundary.
bool EndsWithPanelExtension(const std::string& name)
{
    static const std::string ext = ".ixx";
    if (name.size() < ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
        return false;
    size_t i = 0;
    while (i < name.size() - ext.size())
        i += IsLeadByte((unsigned char)name[i]) ? 2 : 1;
    return i == name.size() - ext.size();
}

bool ProgramFolderHasFile(const std::string& name)
{
    if (!IsPlainFileName(name))
        return false;
    DWORD attributes = GetFileAttributesW(fw::Wide(ProgramFolderSlash + name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

size_t FindHeader(const std::vector<std::string>& lines, const std::string& header, bool matchCase)
{
    for (size_t i = 1; i < lines.size(); ++i)
        if (matchCase ? lines[i] == header : EqualNoCase(lines[i], header))
            return i;
    return 0;
}

// The settings file as lines, slot 0 unused; a missing file gives no lines.
std::vector<std::string> ReadSettingsLines(const std::string& path, int maxLines)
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
    while (start < bytes.size() && (int)lines.size() <= maxLines) {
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

// Writes the lines (from slot 1, each ending in CR LF) to a new file beside
// the target and puts it in the target's place only when every byte is on
// disk, so a failure leaves the previous settings file whole.
bool WriteSettingsLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (size_t i = 1; i < lines.size(); ++i) {
        bytes += lines[i];
        bytes += "\r\n";
    }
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

std::vector<std::string> SplitValues(const std::string& line, char separator)
{
    std::vector<std::string> values;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (IsLeadByte((unsigned char)line[i])) {
            ++i;
            continue;
        }
        if (line[i] == separator) {
            values.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return values;   // text after the last separator is not a value
}

bool ParseInt(const std::string& text, long long* value)
{
    if (text.empty() || text.size() > 18)
        return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size())
        return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
    }
    *value = text[0] == '-' ? -v : v;
    return true;
}

long long Clamp(long long v, long long low, long long high)
{
    return v < low ? low : (v > high ? high : v);
}

void InformNoOwner(const std::string& text)
{
    InformWithoutOwner(text);
}

bool AskYesNoNoOwner(const std::string& text, const std::string& caption)
{
    int answer = MessageBoxW(nullptr, fw::Wide(text).c_str(), fw::Wide(caption).c_str(),
                             MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL | MB_SETFOREGROUND);
    return answer == IDYES;
}

// Until the panel windows plug in, the frame keeps the names of the start
// list as its open panels: they are all "visible", and shutdown writes them
// back, so a run without panel windows keeps the start list it was given.
class StartListStandIn : public FrameContent {
public:
    bool OpenPanel(const std::string& fileName, bool mayCreate) override
    {
        if (!mayCreate && !ProgramFolderHasFile(fileName))
            return false;
        if (!IsPlainFileName(fileName))
            return false;
        for (const std::string& open : open_)
            if (EqualNoCase(open, fileName))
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
    ExeDialogFolder = WindowsFolder;
    FileDialogFolder = WindowsFolder;
    PanelHistory.resize(1);
    screenWidth = ScreenArea.width;
    screenHeight = ScreenArea.height;
    standIn_ = new StartListStandIn;
    content_ = standIn_;
}

CLauncherFrame::~CLauncherFrame()
{
    if (hwnd_) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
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
    HINSTANCE instance = (HINSTANCE)InstanceHandle;
    if (!instance)
        instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExW(instance, kFrameClass, &wc)) {
        wc = WNDCLASSEXW{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &CLauncherFrame::WndProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszClassName = kFrameClass;
        if (!RegisterClassExW(&wc))
            return false;
    }
    // Above the screen; the move rule sends it on to (5100, 5100).
    HWND hwnd = CreateWindowExW(0, kFrameClass, L"Zentrova",
                                WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                1000, -1100, 150, 100, nullptr, nullptr, instance, this);
    return hwnd != nullptr;
}

LRESULT CALLBACK CLauncherFrame::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* frame = static_cast<CLauncherFrame*>(create->lpCreateParams);
        frame->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, (LONG_PTR)frame);
    }
    auto* frame = reinterpret_cast<CLauncherFrame*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!frame)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        frame->hwnd_ = nullptr;
        frame->PanelFileListBox = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return frame->OnMessage(message, wParam, lParam);
}

LRESULT CLauncherFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_MOVE:
        OnMove();
        return 0;
    case WM_SIZE:
        OnSize(wParam);
        return 0;
    case WM_DISPLAYCHANGE:
        RefreshUsableScreenArea();
        break;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case kSysMainMenu: OnCommand(kCmdMainMenu); return 0;
        case kSysPanelMenu: OnCommand(kCmdPanelMenu); return 0;
        case kSysPanelButtons: OnCommand(kCmdPanelButtons); return 0;
        case kSysFindButton: OnCommand(kCmdFindButton); return 0;
        }
        break;
    case UM_CLOSE_PANEL:
        CloseRequest(reinterpret_cast<void*>(lParam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_QUERYENDSESSION:
        return OnQueryEndSession(wParam, lParam);
    case WM_ENDSESSION:
        OnEndSession(wParam != FALSE);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    LRESULT result = 0;
    if (content_->OnMessage(message, wParam, lParam, &result))
        return result;
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void CLauncherFrame::OnCreate()
{
    RebuildSystemMenu();
    PanelFileListBox = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | LBS_SORT, 0, 0, 100, 100,
                                       hwnd_, (HMENU)(INT_PTR)kPanelFileListBoxId,
                                       (HINSTANCE)GetWindowLongPtrW(hwnd_, GWLP_HINSTANCE), nullptr);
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

void CLauncherFrame::OnMove()
{
    RefreshUsableScreenArea();
    if (!hwnd_ || IsIconic(hwnd_) || IsZoomed(hwnd_))
        return;
    RECT r{};
    GetWindowRect(hwnd_, &r);
    if (r.left < kOffScreenLimit)
        SetWindowPos(hwnd_, nullptr, kOffScreen, kOffScreen, 150, 25, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLauncherFrame::OnSize(WPARAM kind)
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

void CLauncherFrame::OnCommand(int id)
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
    if (IsIconic(hwnd_)) {
        restoring = true;
        ShowWindow(hwnd_, SW_RESTORE);
        restoring = false;
        content_->CloseDialogs();
    }
    MinimizedPanels = content_->ExistingPanelFiles();
    ShowWindow(hwnd_, SW_MINIMIZE);
}

void CLauncherFrame::RestoreCommand()
{
    if (IsIconic(hwnd_))
        ShowWindow(hwnd_, SW_RESTORE);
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
            PostMessageW(hwnd_, WM_CLOSE, 0, 0);
    } else if (visible > 1) {
        content_->ClosePanel(panel);
    }
    content_->ClearPopupPanel();
}

void CLauncherFrame::ExitCommand()
{
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void CLauncherFrame::OnClose()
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
        InformNoOwner(CannotWriteMessage());
    DestroyWindow(hwnd_);
    SetCursor(previous);
}

LRESULT CLauncherFrame::OnQueryEndSession(WPARAM wParam, LPARAM lParam)
{
    if (!DefWindowProcW(hwnd_, WM_QUERYENDSESSION, wParam, lParam))
        return FALSE;
    if (IsWindowEnabled(hwnd_)) {
        sessionEnding_ = true;
        SendMessageW(hwnd_, WM_CLOSE, 0, 0);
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
    return std::string("Zentrova が存在するフォルダ    \n\n") + ProgramFolder +
           "　には    \n\n" + "プログラム実行に必要なデーターを書き込めません。    \n\n" +
           "このまま実行しつづけるとエラーが発生するかもしれません。    \n\n" +
           "Zentrova を書き込み可能なフォルダに移動して再度起動してください。    ";
}

bool CLauncherFrame::CollectStartList(const std::vector<std::string>& lines, bool firstStart,
                                      const std::function<bool(const std::string&)>& exists,
                                      const std::string& defaultPanel,
                                      std::vector<std::string>* startList)
{
    startList->clear();
    size_t header = FindHeader(lines, "[STARTFILE]", false);
    if (!header)
        return false;
    static const std::string key = "CurrentIni";
    for (size_t i = header + 1; i < lines.size() && !lines[i].empty(); ++i) {
        const std::string& line = lines[i];
        if (!StartsWith(line, key))
            continue;
        size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string name = line.substr(equals + 1);
        if (!EndsWithPanelExtension(name) || !IsPlainFileName(name))
            continue;
        if ((int)startList->size() >= kMaxStartPanels)
            break;
        if (!firstStart && !exists(name))
            continue;
        startList->push_back(name);
    }
    if (startList->empty()) {
        size_t history = FindHeader(lines, "[PNLHISTRY]", true);
        for (size_t i = history + 1, n = 0; history && i < lines.size() && n < 5; ++i, ++n) {
            const std::string& name = lines[i];
            if (name.empty() || name[0] == '[')
                break;
            std::string file = name + ".ixx";
            if (IsPlainFileName(file) && exists(file)) {
                startList->push_back(file);
                break;
            }
        }
    }
    if (startList->empty())
        startList->push_back(defaultPanel);
    return true;
}

void CLauncherFrame::ReadFrameSections(const std::vector<std::string>& lines)
{
    // [MENUSW]: only an empty rectangle is taken (the frame was saved
    // minimised), its corner kept on the screen.
    if (size_t header = FindHeader(lines, "[MENUSW]", false)) {
        if (header + 1 < lines.size()) {
            std::vector<std::string> v = SplitValues(lines[header + 1], ',');
            long long l, t, r, b;
            if (v.size() == 4 && ParseInt(v[0], &l) && ParseInt(v[1], &t) && ParseInt(v[2], &r) &&
                ParseInt(v[3], &b) && r - l == 0 && b - t == 0) {
                int left = (int)Clamp(l, 0, ScreenArea.width);
                int top = (int)Clamp(t, 0, ScreenArea.height);
                FrameRect = ScreenRect{left, top, left, top};
            }
        }
    }
}

bool CLauncherFrame::LoadSettingsAndOpenPanels()
{
    std::vector<std::string> lines = ReadSettingsLines(SettingsPath, kMaxSettingsLines);
    size_t count = lines.size() - 1;
    bool valid = count >= 6 && StartsWith(lines[1], SettingsTitle);
    if (count >= 6) {
        // Line 5: the caption colours of the active panel.
        std::vector<std::string> v;
        const std::string& line = lines[5];
        static const std::string sep = ":;|#|;:";
        size_t start = 0, at;
        while ((at = line.find(sep, start)) != std::string::npos) {
            v.push_back(line.substr(start, at - start));
            start = at + sep.size();
        }
        long long caption, text;
        if (v.size() == 3 && v[0] == "[ComWndFocusColor]" && ParseInt(v[1], &caption) &&
            ParseInt(v[2], &text)) {
            CaptionColor = (unsigned long)Clamp(caption, 0, 0xFFFFFF);
            CaptionTextColor = (unsigned long)Clamp(text, 0, 0xFFFFFF);
        }
    }
    firstStart_ = !valid;
    if (firstStart_) {
        // The other program's (or a broken) file is not read at all: the
        // frame's own sections are built from the defaults and read instead.
        lines.assign(1, std::string());
        BuildOwnSections({DefaultPanelFile}, FrameRect, &lines);
    }
    if (!CollectStartList(lines, firstStart_, &ProgramFolderHasFile, DefaultPanelFile, &startList_))
        return false;
    ReadFrameSections(lines);

    if (!content_->CreateFreeButtonWindows())
        return false;
    if (!Options.StartWithoutPanels)
        for (const std::string& name : startList_)
            content_->OpenPanel(name, EqualNoCase(name, DefaultPanelFile));
    if (Options.RunStartup)
        content_->RunStartupFile(StartupPanelFile);
    if (firstStart_ && startList_.size() == 1 && content_->HasCurrentPanel())
        content_->AfterFirstStart();
    if (WriteFailed) {
        InformNoOwner(CannotWriteMessage());
        WriteFailed = false;
    }
    if (Options.StartMinimized || (FrameRect.right == FrameRect.left && FrameRect.bottom == FrameRect.top))
        ShowWindow(hwnd_, SW_MINIMIZE);
    return true;
}

void CLauncherFrame::AddToPanelHistory(const std::string& name)
{
    constexpr size_t kMaxHistory = 48, kMaxHistoryBytes = 250;
    if (name.empty() || name[0] == '[' || name.size() > kMaxHistoryBytes)
        return;
    for (size_t i = 1; i < PanelHistory.size();) {
        if (EqualNoCase(PanelHistory[i], name))
            PanelHistory.erase(PanelHistory.begin() + i);
        else
            ++i;
    }
    while (PanelHistory.size() - 1 > kMaxHistory)
        PanelHistory.pop_back();
    PanelHistory.insert(PanelHistory.begin() + 1, name);
}

void CLauncherFrame::BuildOwnSections(const std::vector<std::string>& startNames,
                                      const ScreenRect& frameRect, std::vector<std::string>* lines)
{
    auto add = [lines](const std::string& line) { lines->push_back(line); };
    add(SettingsHeader);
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
    add(ExeDialogFolder);
    add("");
    add("[DLGFOLDER]");
    add(FileDialogFolder);
    add("");
    add("[OPTION]");
    const GeneralOptions& o = Options;
    const int values[23] = {o.SwitchPanels, o.MinimizeAfterRun, o.RunStartup, 0, 0,
                            o.MarkPanelButtons, o.PanelMenuItems, o.SortInputHistory, o.OpenAtMouse,
                            o.threeWay, 0, 0, 0, o.StartWithoutPanels, 0, o.StartMinimized,
                            o.FolderWithoutTree, o.smallNumber, o.kept[0], o.kept[1], o.kept[2],
                            o.kept[3], o.kept[4]};
    std::string line;
    for (int v : values)
        line += std::to_string(v) + ",";
    add(line);
    add(PanelButtonMark + "," + NewPanelMenuButtons + ",,,s5,");
    add("");
    add("[MENUSW]");
    add(std::to_string(frameRect.left) + "," + std::to_string(frameRect.top) + "," +
        std::to_string(frameRect.right) + "," + std::to_string(frameRect.bottom) + ",");
    add("");
}

bool CLauncherFrame::BuildSettingsLines(std::vector<std::string>* lines)
{
    lines->assign(1, std::string());
    bool minimized = hwnd_ && IsIconic(hwnd_);
    std::vector<std::string> names;
    ScreenRect frameRect{0, 0, 0, 0};
    if (minimized) {
        names.assign(MinimizedPanels.rbegin(), MinimizedPanels.rend());
    } else {
        names = content_->VisiblePanelFiles();
        for (const std::string& file : content_->ExistingPanelFiles())
            if (EndsWithPanelExtension(file))
                AddToPanelHistory(file.substr(0, file.size() - 4));
        RECT r{};
        if (hwnd_ && GetWindowRect(hwnd_, &r))
            frameRect = ScreenRect{(int)r.left, (int)r.top, (int)r.right, (int)r.bottom};
        FrameRect = frameRect;
    }
    BuildOwnSections(names, frameRect, lines);
    return true;
}

bool CLauncherFrame::SaveSettingsFile()
{
    std::vector<std::string> lines;
    if (!BuildSettingsLines(&lines))
        return false;
    return WriteSettingsLines(SettingsPath, lines);
}
