/*
 * Joins the panel dialogs to PanelManager through one object that faces both ways. The manager
 * calls it as PanelDialogs, and it passes the calls to the panel list, the button search, the
 * new-panel dialog and the free-button design dialog. These call back through the two host
 * interfaces, which it answers from the manager, the editor, the free buttons and the frame's
 * settings. InstallPanelDialogs creates the object and hands it over to the manager.
 */
#include "framework/Win.h"

#include "app/PanelDialogsImpl.h"

#include "app/PanelManager.h"
#include "dialogs/ButtonSearchDialog.h"
#include "dialogs/FreeButtonDesignDialog.h"
#include "dialogs/NewPanelDialog.h"
#include "dialogs/PanelDialogHost.h"
#include "dialogs/PanelListDialog.h"

#include <memory>

#include "buttons/ButtonRecord.h"

namespace {

class PanelDialogsImpl : public PanelDialogs, public PanelDialogHost, public FreeButtonDesignHost {
public:
    // The dialogs get this object as their host while it is still being built. manager_ is
    // declared before them and so is already bound if one of them calls back.
    explicit PanelDialogsImpl(PanelManager& manager)
        : manager_(manager), panelList_(*this), search_(*this), freeDesign_(*this)
    {
    }

    // PanelDialogs.
    void OpenPanelList() override { panelList_.Open(); }
    void OpenButtonSearch() override { search_.Open(); }
    void OpenNewPanel() override { NewPanel(*this, true, std::string(), nullptr, &panelList_); }
    bool PanelListOpen() const override { return panelList_.Exists(); }
    HWND PanelListWindow() const override { return panelList_.Exists() ? panelList_.Handle() : nullptr; }
    void PanelsReordered(PanelWindow*) override { panelList_.ClearSelection(); }
    // A panel went (its entry is gone already) or a button command ended.
    void RefreshPanelList() override { panelList_.FillNames(); }
    // Leaves the free-button design dialog open; DestroyForShutdown takes that one down as well.
    void CloseAll() override
    {
        panelList_.Close();
        search_.Close();
    }
    void DestroyForShutdown() override
    {
        CloseAll();
        freeDesign_.Destroy();
    }
    // The design dialog's refresh waits for this call instead of running where it was requested.
    void Idle() override
    {
        if (freeDesign_.RefreshRequested())
            freeDesign_.Refresh();
    }
    bool FreeButtonDesignAvailable() const override { return true; }
    void FreeButtonDesign(FreeButtonWindow* freeButton) override { freeDesign_.OpenFor(freeButton); }
    void FreeButtonActivated(FreeButtonWindow* freeButton) override { freeDesign_.SetTarget(freeButton); }
    void FreeButtonsLeft(int count) override { freeDesign_.FreeButtonRemoved(count); }
    void PanelEntriesChanged() override { search_.PanelEntriesChanged(); }
    void RefreshFontLists() override
    {
        panelList_.RefreshFont();
        search_.RefreshFont();
    }

    // PanelDialogHost.
    HWND FrameWindow() const override { return manager_.FrameWindow(); }
    PanelWindow* CurrentPanel() const override { return manager_.CurrentPanel(); }
    const std::vector<PanelWindow*>& Panels() const override { return manager_.Panels(); }
    PanelWindow* OpenPanel(const std::string& file, const std::string& title, bool mayCreate, bool atMouse) override
    {
        return manager_.OpenPanel(file, title, mayCreate, atMouse);
    }
    void ShowMainMenu(const std::string& text) override { manager_.ShowMainMenu(nullptr, text); }
    // The popup opens at the mouse position and no panel is passed along. The editor gets a
    // pointer to the caller's record, not a copy made here.
    void ShowButtonMenu(HWND caller, int item, ButtonRecord& button) override
    {
        POINT cursor{};
        GetCursorPos(&cursor);
        manager_.Editor().ShowButtonMenu(caller, nullptr, nullptr, item, cursor, &button, false, false, false,
                                         RECT{0, 0, 0, 0});
    }
    // The rule that PanelManager::ButtonDropped applies to a panel's button, here without a panel.
    void DropButton(const ButtonRecord& button) override { manager_.Editor().DropRule(nullptr, nullptr, button); }
    // This and the other non-const references below lead straight into the manager's list and the
    // frame's settings, so what a dialog writes takes effect there without being copied back.
    ButtonList& FreeButtons() override { return manager_.FreeButtons; }
    ScreenRect& DialogRect(DialogRectId id) override { return manager_.Frame().Settings.DialogRect(id); }
    std::string DefaultPanelFile() const override { return manager_.Frame().DefaultPanelFile; }
    std::string StartupPanelFile() const override { return manager_.Frame().StartupPanelFile; }
    int& SwitchPanels() override { return manager_.Frame().Settings.options.SwitchPanels; }

    // FreeButtonDesignHost.
    bool FreeButtonExists(const FreeButtonWindow* freeButton) const override
    {
        return manager_.FreeDesk().Exists(freeButton);
    }

private:
    PanelManager& manager_;
    PanelListDialog panelList_;
    ButtonSearchDialog search_;
    FreeButtonDesignDialog freeDesign_;
};

} // namespace

void InstallPanelDialogs(PanelManager& manager)
{
    // The manager owns the object from here on. The object keeps a plain reference to the manager,
    // which must therefore outlive it.
    manager.AdoptDialogs(std::make_unique<PanelDialogsImpl>(manager));
}
