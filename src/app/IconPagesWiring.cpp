#include "framework/Win.h"

#include "app/IconPagesWiring.h"

#include "app/PanelManager.h"
#include "buttons/AssociationTable.h"
#include "dialogs/ProgramChoiceDialog.h"
#include "framework/PropertySheet.h"
#include "launch/ProgramChooser.h"
#include "options/AssociationPage.h"
#include "options/IconPage.h"
#include "options/IconPagesHost.h"
#include "options/MenuButtonPage.h"
#include "panel/PanelSink.h"
#include "panel/PanelWindow.h"
#include "services/MessageBoxes.h"
#include "util/Globals.h"

#include <memory>

// <windows.h> turned LoadIcon into a macro; the record's member must keep its name.
#include "buttons/ButtonRecord.h"

namespace {

class IconPagesWiring : public PanelDialogs, public IconPagesHost, public ProgramChooser {
public:
    IconPagesWiring(PanelManager& manager, PanelDialogs& next)
        : manager_(manager), next_(next), sheet_("■ 設 定"), icons_(*this), menuButtons_(*this),
          associations_(*this)
    {
        // The order of the settings sheet's tabs.
        sheet_.AddPage(&associations_);
        sheet_.AddPage(&icons_);
        sheet_.AddPage(&menuButtons_);
        SetProgramChooser(this);
    }
    ~IconPagesWiring() override
    {
        if (GetProgramChooser() == this)
            SetProgramChooser(nullptr);
        sheet_.Destroy();
    }

    // --- PanelDialogs: the sheet's calls, the rest passed on -----------------

    void OpenSettings(PanelWindow* current) override
    {
        if (sheet_.Exists()) {
            HWND hwnd = sheet_.Handle();
            if (IsIconic(hwnd))
                ShowWindow(hwnd, SW_RESTORE);
            else
                SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
            return;
        }
        if (!sheet_.CreateModeless(FrameWindow()))
            return;
        Centre(sheet_.Handle());
        SetActiveWindow(sheet_.Handle());
    }
    void CloseAll() override
    {
        next_.CloseAll();
        sheet_.Destroy();
    }
    void DestroyForShutdown() override
    {
        next_.DestroyForShutdown();
        sheet_.Destroy();
    }
    void Idle() override
    {
        next_.Idle();
        // OK and Cancel of the sheet end it; its window goes here.
        sheet_.DestroyIfDone();
    }
    void OpenPanelList() override { next_.OpenPanelList(); }
    void OpenButtonSearch() override { next_.OpenButtonSearch(); }
    void OpenNewPanel() override { next_.OpenNewPanel(); }
    bool PanelListOpen() const override { return next_.PanelListOpen(); }
    HWND PanelListWindow() const override { return next_.PanelListWindow(); }
    void PanelsReordered(PanelWindow* current) override { next_.PanelsReordered(current); }
    void ColoursChanged(PanelWindow* current) override { next_.ColoursChanged(current); }
    void LookChanged(PanelWindow* current) override { next_.LookChanged(current); }
    void RefreshPanelList() override { next_.RefreshPanelList(); }
    void CloseSmallPopup() override { next_.CloseSmallPopup(); }
    bool SettingsAcceptButton(const ButtonRecord& button) override { return next_.SettingsAcceptButton(button); }
    DetailResult ButtonDetails(HWND owner, const ButtonRecord& button, const std::string& captionSuffix,
                               bool editable, std::string& exeFolder) override
    {
        return next_.ButtonDetails(owner, button, captionSuffix, editable, exeFolder);
    }
    bool FreeButtonDesignAvailable() const override { return next_.FreeButtonDesignAvailable(); }
    void FreeButtonDesign(FreeButtonWindow* freeButton) override { next_.FreeButtonDesign(freeButton); }
    void FreeButtonActivated(FreeButtonWindow* freeButton) override { next_.FreeButtonActivated(freeButton); }
    void FreeButtonsLeft(int count) override { next_.FreeButtonsLeft(count); }

    // --- IconPagesHost -----------------------------------------------------------

    HWND FrameWindow() const override { return manager_.Frame().Hwnd(); }
    void CloseSheet() override { sheet_.Destroy(); }
    void ShowMainMenu(const std::string& text) override { manager_.ShowMainMenu(nullptr, text); }
    void OpenHelp(const std::string& topic) override { ::OpenHelp(topic); }

    bool GiveIconAt(POINT screen, const std::string& file, int index) override
    {
        if (index < 0 || file.size() < 5)
            return false;
        HWND under = WindowFromPoint(screen);
        if (under)
            under = GetAncestor(under, GA_ROOT);
        PanelWindow* panel = manager_.PanelOfWindow(under);
        if (!panel || !panel->Visible())
            return false;
        POINT client = screen;
        ScreenToClient(panel->Hwnd(), &client);
        return GiveIcon(*panel, client, file, index);
    }
    bool GiveIconToCurrentPanel(POINT client, const std::string& file, int index) override
    {
        PanelWindow* panel = manager_.CurrentPanel();
        return panel && index >= 0 && file.size() >= 5 && GiveIcon(*panel, client, file, index);
    }

    std::string& NewPanelMenuButtons() override { return manager_.Frame().Settings.NewPanelMenuButtons; }
    bool HasCurrentPanel() const override { return manager_.CurrentPanel() != nullptr; }
    bool CurrentPanelHasMenuButton(const std::string& name) const override
    {
        PanelWindow* panel = manager_.CurrentPanel();
        if (!panel)
            return false;
        ButtonList& buttons = panel->Buttons();
        for (int i = 1; i < buttons.Size(); ++i) {
            const ButtonRecord* b = buttons.ButtonAt(i);
            if (b && b->kind == kMenuButton && b->target == name)
                return true;
        }
        return false;
    }
    bool AddMenuButtonToCurrentPanel(const std::string& name) override
    {
        PanelWindow* panel = manager_.CurrentPanel();
        return panel && PanelAddMenuButton(*panel, name);
    }
    void RedrawMenuButtons(const std::string& name) override { manager_.RedrawMenuButtons(name); }
    bool DropButton(const ButtonRecord& button) override
    {
        return manager_.Editor().DropRule(nullptr, nullptr, button) != 0;
    }

    std::string& ExeDialogFolder() override { return manager_.Frame().Settings.ExeDialogFolder; }

    // --- ProgramChooser --------------------------------------------------------------

    std::string ChooseProgram(const std::string& document) override
    {
        ProgramChoiceDialog dialog;
        dialog.documentPath = document;
        dialog.makeDefault = true;
        dialog.exeDialogFolder = &manager_.Frame().Settings.ExeDialogFolder;
        dialog.folderWithoutTree = manager_.FolderWithoutTree();
        if (dialog.DoModal(FrameWindow()) != IDOK)
            return std::string();
        if (dialog.madeDefault)
            associations_.AssociationsChanged();
        return dialog.programPath;
    }

private:
    bool GiveIcon(PanelWindow& panel, POINT client, const std::string& file, int index)
    {
        const int at = panel.ButtonAt(client.x, client.y);
        ButtonRecord* button = at > 0 ? panel.Buttons().ButtonAt(at) : nullptr;
        if (!button || !button->ChangeIcon(file.c_str(), index))
            return false;
        // A menu or panel button's icon is its entry's: the frame repaints
        // every button of the entry. A file button's own icon is its content.
        if (button->kind == kFileButton)
            panel.ButtonContentChanged(at);
        return true;
    }

    static void Centre(HWND window)
    {
        RECT r{};
        if (!GetWindowRect(window, &r))
            return;
        const ScreenRect& area = ScreenArea.rect;
        const int w = r.right - r.left, h = r.bottom - r.top;
        const int x = area.left + ((area.right - area.left) - w) / 2;
        const int y = area.top + ((area.bottom - area.top) - h) / 2;
        SetWindowPos(window, nullptr, x > area.left ? x : area.left, y > area.top ? y : area.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    PanelManager& manager_;
    PanelDialogs& next_;
    fw::PropertySheet sheet_;
    IconPage icons_;
    MenuButtonPage menuButtons_;
    AssociationPage associations_;
};

std::unique_ptr<IconPagesWiring> installed;

} // namespace

void InstallIconPages(PanelManager& manager)
{
    std::unique_ptr<IconPagesWiring> wiring(new IconPagesWiring(manager, manager.Dialogs()));
    manager.SetDialogs(wiring.get());
    installed = std::move(wiring);
}
