#pragma once
// The main frame: a small captioned window kept far outside the screen. It
// owns every panel and free button (they are its owned windows, so
// minimising it hides them all), carries the state that outlives a single
// panel, and runs the one save-and-close sequence that the exit command, the
// close request and the end of the session all lead to.
#include "util/Globals.h"
#include "buttons/ButtonRecord.h"
#include "buttons/ButtonList.h"
#include "framework/Window.h"
#include "files/PanelFile.h"
#include "files/SettingsFile.h"
#include "util/Messages.h"

#include <string>
#include <vector>

// Commands the frame handles itself; the menus of the panels carry them.
constexpr int kCmdClosePanel = 32778;      // "このパネルを　閉じる"
constexpr int kCmdExit = 32780;            // "このアプリを　終了"
constexpr int kCmdMinimize = 32790;        // "最小化"
constexpr int kCmdRestore = 33012;         // "元のサイズに戻す"
// Main popup commands that the system menu entries below also reach.
constexpr int kCmdMainMenu = 32810;
constexpr int kCmdPanelMenu = 32975;
constexpr int kCmdPanelButtons = 32777;
constexpr int kCmdFindButton = 32887;

// System-menu entries put at the top of the frame's system menu. A system
// command matches when its value with the low four bits cleared is one of these.
constexpr unsigned kSysMainMenu = 0x250;
constexpr unsigned kSysPanelMenu = 0x240;
constexpr unsigned kSysPanelButtons = 0x230;
constexpr unsigned kSysFindButton = 0x220;

// What the windows of later layers (panels, free buttons, the settings sheet
// and the modeless dialogs) need from the frame, and what the frame needs
// from them at start-up, on minimise and restore, and at shutdown. The panel
// management installs its implementation with LauncherFrame::SetContent;
// until then the frame keeps the names of the start list as its "open
// panels", so the start list survives a run unchanged.
class FrameContent {
public:
    virtual ~FrameContent() = default;

    // Start-up, after the settings were read.
    virtual bool CreateFreeButtonWindows() { return true; }
    // Opens one name of the start list; mayCreate is given for the default
    // panel, whose file is made when it is missing. false: not opened.
    virtual bool OpenPanel(const std::string& fileName, bool mayCreate) = 0;
    // Around the OpenPanel calls of the start list of that many names.
    virtual void StartListOpening(int names) {}
    virtual void StartListOpened() {}
    // RunStartup is on: run every button of the start-up file.
    virtual void RunStartupFile(const std::string& fileName) {}
    // A first start that opened its one panel: the menu entry table rescans
    // the program folder.
    virtual void AfterFirstStart() {}

    virtual bool HasCurrentPanel() const = 0;
    virtual int VisiblePanelCount() const = 0;
    // File names of the visible panels in activation order (current last).
    virtual std::vector<std::string> VisiblePanelFiles() const = 0;
    // File names of the panels whose windows exist, in the same order.
    virtual std::vector<std::string> ExistingPanelFiles() const = 0;
    // More than one panel is visible and one is to close: the given one, or
    // with none given the panel of the current click or of the open popup.
    virtual void ClosePanel(void* panel) {}
    // The close request is over: forget the panel the popup was opened for.
    virtual void ClearPopupPanel() {}

    virtual void CloseSmallPopup() {}
    // Sent the window-close message: settings sheet, button search, panel
    // list and standard-font dialog (on minimise and at shutdown).
    virtual void CloseDialogs() {}
    // Shutdown only: the free-button design dialog and the settings sheet object.
    virtual void DestroyDialogsForShutdown() {}
    // The frame was minimised (by any means) / restored.
    virtual void FrameMinimised() {}
    virtual void FrameRestored() {}
    virtual void Idle() {}

    // Writes every panel file; false when one could not be written.
    virtual bool SavePanels() { return true; }
    // Shutdown: writes every panel file, destroys every panel window and
    // object; false when a file could not be written.
    virtual bool SaveAndDestroyPanels() { return SavePanels(); }

    // Commands and messages the frame does not handle itself. true: handled.
    virtual bool OnCommand(int id) { return false; }
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) { return false; }
};

class LauncherFrame;
class InputAidHost;

// The panel layer of the running program (panel management defines it):
// made when the settings are about to be read, unless a content was
// installed before; the frame owns it.
FrameContent* CreatePanelLayer(LauncherFrame& frame);

class LauncherFrame : public fw::Window {
public:
    LauncherFrame();
    ~LauncherFrame();
    LauncherFrame(const LauncherFrame&) = delete;
    LauncherFrame& operator=(const LauncherFrame&) = delete;

    // Creates the frame window above the screen; the move rule takes it to
    // (5100, 5100) at once.
    bool Create();
    HWND Hwnd() const { return hwnd_; }
    bool Minimized() const { return minimized_; }

    // Installs what later layers put under the frame (not owned). Null goes
    // back to the stand-in that only remembers the start list.
    void SetContent(FrameContent* content);
    FrameContent& Content() const { return *content_; }

    // Reads the settings file and opens the panels of the start list. false:
    // the file has no start list section or a section reader failed.
    bool LoadSettingsAndOpenPanels();
    bool FirstStart() const { return firstStart_; }
    const std::vector<std::string>& StartList() const { return startList_; }

    void MinimizeCommand();
    void RestoreCommand();
    void CloseRequest(void* panel);
    void ExitCommand();

    // Builds and writes the settings file; false when it was not written.
    bool SaveSettingsFile();
    // The settings file of this run: section owners install themselves here
    // before LoadSettingsAndOpenPanels.
    SettingsFile& SettingsStore() { return settingsFile_; }

    // The text of the "cannot write" notice, for the program folder.
    static std::string CannotWriteMessage();
    // A data file could not be written: while starting up it is noted in
    // WriteFailed and told once when the start is over; afterwards the user
    // is told at once, so that no change is lost without a word.
    void ReportWriteFailure();

    // Shared state, in the order the rest of the program knows it. The
    // values kept in the settings file (general options, PanelButtonMark,
    // NewPanelMenuButtons, the dialog folders, FrameRect, PanelHistory, the
    // dialog rectangles) are in Settings.
    bool restoring = false;
    bool WriteFailed = false;
    FrameSettings Settings;
    std::string DefaultPanelFile = kDefaultPanelFile;
    std::string StartupPanelFile = kStartupPanelFile;
    HWND PanelFileListBox = nullptr;
    std::vector<std::string> MinimizedPanels;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCreate(const CREATESTRUCTW&) override
    {
        Created();
        return true;
    }
    void OnMove(int, int) override { Moved(); }
    void OnSize(UINT type, int, int) override { Sized(type); }
    bool OnCommand(int id, int, HWND) override
    {
        RunCommand(id);
        return true;
    }
    bool OnClose() override
    {
        SaveAndClose();
        return true;
    }

private:
    void Created();
    void RebuildSystemMenu();
    void Moved();
    void Sized(WPARAM kind);
    void RunCommand(int id);
    void SaveAndClose();
    LRESULT OnQueryEndSession(WPARAM wParam, LPARAM lParam);
    void OnEndSession(bool ending);
    SettingsReadResult ReadSettings();
    bool WriteSettings(const SettingsWriteInput& input);

    SettingsFile settingsFile_;
    FrameContent* content_ = nullptr;
    FrameContent* standIn_ = nullptr;
    FrameContent* panelLayer_ = nullptr;
    InputAidHost* inputAids_ = nullptr;
    bool firstStart_ = false;
    bool minimized_ = false;
    bool closing_ = false;
    bool settingsWriteRefused_ = false;
    bool sessionEnding_ = false;
    bool sessionSaved_ = false;
    std::vector<std::string> startList_;
};
