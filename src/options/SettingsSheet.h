#pragma once
// The settings sheet: the one modeless window where the user changes the
// general options, the current panel's design and colours, the named
// designs, icons, menu buttons and associations. The frame makes one sheet
// object for the whole run; only its window comes and goes. Its pages live
// as long as the sheet, so what they hold survives closing and reopening.
// While the sheet is open the panels stay usable; the pages that act on
// the current panel follow whichever panel is current.
#include "framework/Gdi.h"
#include "framework/PropertySheet.h"

#include <memory>

class ButtonRecord;
class PanelClickOverlay;
class SettingsHost;
class SettingsPage;

// The tabs, in their order.
enum class SettingsTab { General, Associations, Design, Colour, StandardDesign, Icons, MenuButtons, Count };

class SettingsSheet : public fw::PropertySheet {
public:
    explicit SettingsSheet(SettingsHost& host);
    ~SettingsSheet() override;

    SettingsHost& Host() const { return host_; }

    // A page built elsewhere takes a tab: the associations, icons and menu
    // buttons need more of the frame than SettingsHost, so the application
    // installs them; until it does, their tabs show stand-ins. Only while
    // the window does not exist; false otherwise.
    bool InstallPage(SettingsTab tab, std::unique_ptr<SettingsPage> page);
    SettingsPage* Page(SettingsTab tab) const;
    // The page shown now, or null.
    SettingsPage* ShownPage() const;

    // Makes the window (owned by the frame, made active) or brings the one
    // that exists back; then tells the pages the current panel. false when
    // the window could not be made.
    bool Open();
    // Destroys the window; the object and its pages stay.
    void Close();

    // Notifications; each goes to the page shown now, and to none while the
    // window does not exist.
    void CurrentPanelChanged();
    void PanelDesignChanged();
    void DisplayRedrawn();
    bool TakeDroppedButton(const ButtonRecord& button);
    void AssociationsChanged();

    // A page as large as its template in its own font, the tabs and the
    // sheet grown around it (the sheet measured the pages in its own font).
    void FitPage(HWND page);

    // The panel click overlay: at most one, shared by the pages that colour
    // or give icons to single buttons.
    PanelClickOverlay& Overlay() { return *overlay_; }
    void CloseOverlay();

protected:
    void OnInitialized() override;
    bool OnSheetMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnSheetDestroy() override;

private:
    void Place();

    SettingsHost& host_;
    std::unique_ptr<SettingsPage> pages_[int(SettingsTab::Count)];
    std::unique_ptr<PanelClickOverlay> overlay_;
    fw::Icon smallIcon_;
};
