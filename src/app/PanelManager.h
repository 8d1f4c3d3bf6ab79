#pragma once
// Panel management: the frame's list of panels in activation order
// (PanelList, the last one is the current panel), opening, raising,
// closing and destroying panels, the panel history, the popup menus that
// panels open and the commands behind them. It is what the frame's
// FrameContent seam holds in the running program, and it is the frame the
// launcher (LaunchFrame) and the panel windows (PanelOwner) talk to.
#include "app/LauncherFrame.h"
#include "dialogs/StandardFontDialog.h"
#include "buttons/ButtonList.h"
#include "launch/Launch.h"
#include "app/ButtonEditing.h"
#include "app/FreeButtons.h"
#include "panel/PanelWindow.h"
#include "framework/WaitCursor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ButtonRecord;
class FreeButtonWindow;

// The windows of other layers that panel management opens, closes and
// tells about changes: the modeless dialogs (panel list, button search,
// new panel, standard font), the settings sheet, the button detail dialog
// and the panel click overlay. Each default does nothing, so the menus
// work before those windows exist.
class PanelDialogs {
public:
    virtual ~PanelDialogs() = default;
    virtual void OpenPanelList() {}
    virtual void OpenButtonSearch() {}
    virtual void OpenNewPanel() {}
    // The settings sheet, told which panel is current (null: none).
    virtual void OpenSettings(PanelWindow* current) {}
    virtual bool PanelListOpen() const { return false; }
    virtual HWND PanelListWindow() const { return nullptr; }
    // The order of PanelList changed; current may be null.
    virtual void PanelsReordered(PanelWindow* current) {}
    // The colour page changed something: refresh the dialogs.
    virtual void ColoursChanged(PanelWindow* current) {}
    // The look of the current panel changed.
    virtual void LookChanged(PanelWindow* current) {}
    virtual void RefreshPanelList() {}
    // A panel entry of the menu entry table came or went.
    virtual void PanelEntriesChanged() {}
    // The standard fonts were made anew: lists showing them take the new ones.
    virtual void RefreshFontLists() {}
    virtual void CloseSmallPopup() {}
    // Sent the window-close message (minimise and shutdown).
    virtual void CloseAll() {}
    virtual void DestroyForShutdown() {}
    virtual void Idle() {}
    // The settings sheet is on screen and its open page takes the button.
    virtual bool SettingsAcceptButton(const ButtonRecord& button) { return false; }
    // The button detail dialog. Answers 0 closed, 1 save, 2 run, 3 delete;
    // on save, title, target, document and minimised are filled in.
    // exeFolder is where its program chooser starts, and what it becomes.
    struct DetailResult {
        int action = 0;
        std::string title, target, document;
        bool minimised = false;
        bool iconChanged = false;
    };
    virtual DetailResult ButtonDetails(HWND owner, const ButtonRecord& button, const std::string& captionSuffix,
                                       bool editable, std::string& exeFolder);
    // The free-button design dialog for a free button; its menu item is
    // greyed while there is none.
    virtual bool FreeButtonDesignAvailable() const { return false; }
    virtual void FreeButtonDesign(FreeButtonWindow* freeButton) {}
    // A free button became the active window: the design dialog follows it.
    virtual void FreeButtonActivated(FreeButtonWindow* freeButton) {}
    // The free-button list now holds count records (the design dialog
    // closes at 0).
    virtual void FreeButtonsLeft(int count) {}
};

// The design popup's context: the panel and its look when the menu opened.
struct DesignPopupContext {
    PanelWindow* panel = nullptr;
    int form = 0, stretch = 10, type = 2, shape = 0, spacing = 0, buttonFrame = 0, cornerPercent = 50;
    int fontStep = 3;
};

class PanelManager : public FrameContent,
                     public LaunchingHost,
                     public LaunchFrame,
                     public PanelOwner,
                     public StandardFontOwner {
public:
    explicit PanelManager(LauncherFrame& frame);
    ~PanelManager() override;
    PanelManager(const PanelManager&) = delete;
    PanelManager& operator=(const PanelManager&) = delete;

    LauncherFrame& Frame() const { return frame_; }
    void SetDialogs(PanelDialogs* dialogs);
    // The same, owned by the manager from now on.
    void AdoptDialogs(std::unique_ptr<PanelDialogs> dialogs);
    PanelDialogs& Dialogs() const { return *dialogs_; }
    ButtonEditor& Editor() { return editor_; }
    FreeButtonDesk& FreeDesk() { return freeDesk_; }

    // PanelList: slot 0 unused, current panel last.
    const std::vector<PanelWindow*>& Panels() const { return panels_; }
    int PanelCount() const { return (int)panels_.size() - 1; }
    PanelWindow* PanelAt(int index) const;
    int IndexOf(const PanelWindow* panel) const;
    // The last panel if its window is visible, else null.
    PanelWindow* CurrentPanel() const;
    int OpenWindowCount() const;
    int VisibleCount() const;

    PanelWindow* OpenPanel(const std::string& fileName, const std::string& titleHint, bool mayCreate, bool atMouse);
    PanelWindow* FindPanel(const std::string& fileName) const;
    PanelWindow* FindPanelByTitle(const std::string& title) const;
    bool BringToFront(PanelWindow* panel);
    void ActivateLastPanel();
    void CloseOtherPanels(PanelWindow* panel);
    void DestroyPanel();
    void PurgePanel(const std::string& title, const std::string& fileName);
    void RedrawPanels(bool all);
    void RedrawMenuButtons(const std::string& functionName);
    void RedrawPanelButtons();
    // Writes every panel whose file is missing or changed (before the menu
    // entry table lists the program folder) and fills PanelFileListBox.
    void ListPanelFiles();
    bool PanelFileUsable(const std::string& name) const;
    std::string PanelTitleOf(const std::string& fileName) const;

    // Popup menus. ShowPopupMenu answers whether a menu was shown.
    bool ShowPopupMenu(int menuId, HWND owner);
    void ShowMainMenu(PanelWindow* panel, const std::string& text);
    void ShowDesignMenu(PanelWindow* panel);
    // What the panel menu remembered for item 34000 + k (k from 1).
    const std::vector<std::string>& PanelMenuNames() const { return panelMenuNames_; }
    PanelWindow* PopupPanel() const { return popupPanel_; }
    const DesignPopupContext& DesignContext() const { return design_; }
    int PopupMenuId() const { return popupMenuId_; }

    // Menu commands (the dispatcher; the frame's own commands are the
    // frame's). true: the command was one of these.
    bool RunCommand(int id);
    // Prunes a popup menu before it shows; false cancels it.
    bool PreparePopup(int menuId, HMENU menu);
    // Enables, greys and checks the items of a menu about to open.
    void UpdateMenuState(HMENU menu);

    // FrameContent.
    bool CreateFreeButtonWindows() override;
    bool OpenPanel(const std::string& fileName, bool mayCreate) override;
    void StartListOpening(int names) override;
    void StartListOpened() override;
    void RunStartupFile(const std::string& fileName) override;
    void AfterFirstStart() override;
    bool HasCurrentPanel() const override { return CurrentPanel() != nullptr; }
    int VisiblePanelCount() const override { return VisibleCount(); }
    std::vector<std::string> VisiblePanelFiles() const override;
    std::vector<std::string> ExistingPanelFiles() const override;
    void ClosePanel(void* panel) override;
    void ClearPopupPanel() override { popupPanel_ = nullptr; }
    void CloseSmallPopup() override;
    void CloseDialogs() override;
    void DestroyDialogsForShutdown() override;
    void FrameMinimised() override;
    void FrameRestored() override;
    void Idle() override;
    bool SavePanels() override;
    bool SaveAndDestroyPanels() override;
    bool OnCommand(int id) override { return RunCommand(id); }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // ButtonHost (resolving and running come from LaunchingHost).
    std::string OpenPanelCaption(const std::string& file) override;
    std::string PanelButtonMark() override;
    void IconChanged(int entry) override;
    void WriteChangedPanels() override;
    // The free button windows (FreeButtons.cpp).
    bool MakesFreeButtons() const override;
    FreeButtonWindow* CreateFreeButton(ButtonList& owner, ButtonRecord& record) override;
    void CloseFreeButton(FreeButtonWindow* window) override;
    void DetachFreeButton(FreeButtonWindow* window) override;
    bool FreeButtonExists(FreeButtonWindow* window) override;
    void RepaintFreeButton(FreeButtonWindow* window) override;
    void ShowFreeButton(FreeButtonWindow* window, int showCommand) override;
    void NotifyFreeButton(FreeButtonWindow* window, int code, int value) override;
    void FreeButtonsLeft(int count) override;
    FreeButtonWindow* FreeButtonOfWindow(void* window) override;
    void PanelEntriesChanged() override { dialogs_->PanelEntriesChanged(); }

    // LaunchFrame.
    void RunMenuFunction(int index) override;
    bool ShowPanel(const std::string& panelFile) override;
    bool FolderWithoutTree() const override;
    bool MinimizeAfterRun() const override;
    void MinimizeApplication() override;

    // StandardFontOwner.
    HWND FontDialogOwner() override;
    ScreenRect& FontDialogRect() override;
    void StandardFontChanged() override;
    void RefreshFontLists() override { dialogs_->RefreshFontLists(); }

    // PanelOwner.
    HWND FrameWindow() const override { return frame_.Hwnd(); }
    void PanelActivated(PanelWindow& panel) override;
    void PanelClosed(PanelWindow& panel) override;
    void MainMenuRequested(PanelWindow& panel) override;
    void DesignMenuRequested(PanelWindow& panel) override;
    void ButtonMenuRequested(PanelWindow& panel, int index, POINT point, const RECT& cell) override;
    int ButtonDropped(PanelWindow& panel, int index, const DropRecord& drop) override;
    PanelWindow* PanelOfWindow(HWND window) const override;
    void ClickStarted(PanelWindow& panel, const ButtonRecord* record) override;
    void ClickEnded(PanelWindow& panel, const ButtonRecord* record, bool deleted) override;
    bool FrameRestoring() const override { return frame_.restoring; }
    PanelFileEnv FileEnv() const override;
    void WriteFailed() override { frame_.WriteFailed = true; }
    std::string* FileDialogFolder() override { return &frame_.Settings.FileDialogFolder; }

    ButtonList FreeButtons;

private:
    // Steps of RunCommand.
    void OpenPanelMenuItem(int id);
    bool RunDesignCommand(int id);
    friend class MenuDispatch;
    void PanelsReordered();
    void ShowActiveLooks();
    void RemoveFromList(PanelWindow* panel);
    void RunPendingPurges();
    void BuildPanelMenu(HMENU menu);

    LauncherFrame& frame_;
    PanelDialogs defaultDialogs_;
    PanelDialogs* dialogs_ = &defaultDialogs_;
    std::unique_ptr<PanelDialogs> ownedDialogs_;
    ButtonEditor editor_;
    // After FreeButtons: its windows go first, taking their records out.
    FreeButtonDesk freeDesk_;
    std::vector<PanelWindow*> panels_{nullptr};
    PanelWindow* popupPanel_ = nullptr;
    std::string popupText_;
    int popupMenuId_ = 0;
    POINT popupPoint_{0, 0};
    DesignPopupContext design_;
    std::vector<std::string> panelMenuNames_{std::string()};
    // The click being handled: purges wait until it is over, and the
    // clicked record is never deleted under it.
    PanelWindow* clickPanel_ = nullptr;
    const ButtonRecord* clickRecord_ = nullptr;
    int clickDepth_ = 0;
    // The start list is opening: its panels are shown without activation,
    // and the last is activated when the list is done.
    bool openingStartList_ = false;
    int startListLeft_ = 0;   // names of the list not yet opened
    std::optional<fw::WaitCursor> startListWait_;
    struct Purge {
        std::string title, fileName;
    };
    std::vector<Purge> pendingPurges_;
};
