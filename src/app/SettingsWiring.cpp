/*
 * Puts a settings sheet in front of the panel manager's existing dialogs. SettingsWiring faces two
 * ways: as PanelDialogs it takes the manager's calls, acts on the sheet where the sheet is
 * concerned and passes the others to next_; as SettingsHost it answers the sheet's questions from
 * the manager and its frame. InstallSettingsSheet builds the object, makes it the manager's
 * dialogs and keeps it alive in a file-level pointer. After DestroyForShutdown the sheet pointer
 * is null, so later calls only reach next_.
 */
#include "framework/Win.h"

#include "app/SettingsWiring.h"

#include "app/IconPagesWiring.h"
#include "app/PanelManager.h"
#include "buttons/ButtonHost.h"
#include "options/SettingsHost.h"
#include "options/SettingsSheet.h"
#include "services/MessageBoxes.h"

#include <memory>

namespace {

class SettingsWiring : public PanelDialogs, public SettingsHost {
public:
    // The sheet is built in the initializer list because the body needs it: IconPagesWiring takes
    // a reference to it.
    SettingsWiring(PanelManager& manager, PanelDialogs& next)
        : manager_(manager), next_(next), sheet_(new SettingsSheet(*this))
    {
        // The pages take their tabs before the sheet's window is ever made.
        iconPages_.reset(new IconPagesWiring(manager, *sheet_));
    }

    // --- PanelDialogs: the sheet's calls, the rest passed on -----------------

    void OpenSettings(PanelWindow* current) override
    {
        // Answered here alone: next_ is not asked to open anything.
        if (sheet_)
            sheet_->Open();
    }
    void PanelsReordered(PanelWindow* current) override
    {
        next_.PanelsReordered(current);
        if (sheet_)
            sheet_->CurrentPanelChanged();
    }
    void LookChanged(PanelWindow* current) override
    {
        next_.LookChanged(current);
        if (sheet_) {
            sheet_->PanelDesignChanged();
            sheet_->DisplayRedrawn();
        }
    }
    void CloseSmallPopup() override
    {
        next_.CloseSmallPopup();
        if (sheet_)
            sheet_->CloseOverlay();
    }
    void CloseAll() override
    {
        next_.CloseAll();
        if (sheet_)
            sheet_->Close();
    }
    void DestroyForShutdown() override
    {
        // The sheet goes before the icon pages, since its pages may call them until it is gone.
        // Both pointers end up null, which is what the tests of sheet_ in the other methods rely
        // on.
        next_.DestroyForShutdown();
        sheet_.reset();
        iconPages_.reset();
    }
    bool SettingsAcceptButton(const ButtonRecord& button) override
    {
        // The sheet has first refusal; next_ sees the button only when the sheet is gone or does
        // not take it.
        if (sheet_ && sheet_->TakeDroppedButton(button))
            return true;
        return next_.SettingsAcceptButton(button);
    }
    void OpenPanelList() override { next_.OpenPanelList(); }
    void OpenButtonSearch() override { next_.OpenButtonSearch(); }
    void OpenNewPanel() override { next_.OpenNewPanel(); }
    bool PanelListOpen() const override { return next_.PanelListOpen(); }
    HWND PanelListWindow() const override { return next_.PanelListWindow(); }
    void ColoursChanged(PanelWindow* current) override { next_.ColoursChanged(current); }
    void RefreshPanelList() override { next_.RefreshPanelList(); }
    void PanelEntriesChanged() override { next_.PanelEntriesChanged(); }
    void RefreshFontLists() override { next_.RefreshFontLists(); }
    void Idle() override { next_.Idle(); }
    DetailResult ButtonDetails(HWND owner, const ButtonRecord& button, const std::string& captionSuffix,
                               bool editable, std::string& exeFolder) override
    {
        return next_.ButtonDetails(owner, button, captionSuffix, editable, exeFolder);
    }
    bool FreeButtonDesignAvailable() const override { return next_.FreeButtonDesignAvailable(); }
    void FreeButtonDesign(FreeButtonWindow* freeButton) override { next_.FreeButtonDesign(freeButton); }
    void FreeButtonActivated(FreeButtonWindow* freeButton) override { next_.FreeButtonActivated(freeButton); }
    void FreeButtonsLeft(int count) override { next_.FreeButtonsLeft(count); }

    // --- SettingsHost -----------------------------------------------------------

    HWND FrameWindow() const override { return manager_.Frame().Hwnd(); }
    PanelWindow* CurrentPanel() const override { return manager_.CurrentPanel(); }
    PanelWindow* PanelOfWindow(HWND window) const override { return manager_.PanelOfWindow(window); }
    FrameSettings& Settings() override { return manager_.Frame().Settings; }
    void CloseOtherPanels(PanelWindow* keep) override { manager_.CloseOtherPanels(keep); }
    void RedrawPanelButtons() override { manager_.RedrawPanelButtons(); }
    void RedrawPanels() override { manager_.RedrawPanels(true); }
    void ShowMainMenu(const std::string& text) override { manager_.ShowMainMenu(nullptr, text); }
    bool ColourFreeButton(HWND window, const std::array<unsigned long, 5>& colours) override
    {
        // The button host maps the window handle to a free button; a handle it does not know gives
        // null, and the answer is false.
        FreeButtonWindow* freeButton = TheButtonHost().FreeButtonOfWindow(window);
        return freeButton && manager_.FreeButtons.SetColoursOfWindow(freeButton, colours);
    }
    // The leading :: reaches the global function; without it the call would find this member and
    // recurse without end.
    void OpenHelp(const std::string& topic) override { ::OpenHelp(topic); }

private:
    PanelManager& manager_;
    PanelDialogs& next_;
    // Before the sheet: its pages call it until the sheet is gone.
    std::unique_ptr<IconPagesWiring> iconPages_;
    // Members are destroyed in reverse order of declaration, so the sheet goes first here too.
    std::unique_ptr<SettingsSheet> sheet_;
};

std::unique_ptr<SettingsWiring> installed;

} // namespace

void InstallSettingsSheet(PanelManager& manager)
{
    // Dialogs() must be read before SetDialogs: taken afterwards, next_ would be this object and
    // each forwarded call would loop. Moving the unique_ptr leaves the object where it is, so the
    // pointer given to the manager stays good.
    std::unique_ptr<SettingsWiring> wiring(new SettingsWiring(manager, manager.Dialogs()));
    manager.SetDialogs(wiring.get());
    installed = std::move(wiring);
}
