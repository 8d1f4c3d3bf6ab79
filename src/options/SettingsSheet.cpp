/*
 * Runs the window of the settings sheet around page objects that stay alive between openings. Open
 * makes the window or brings it back, FitPage enlarges it to suit the pages, and Place puts it on
 * the screen; on destruction its position goes into the host's settings, where the next Place
 * finds it. Notifications from outside reach only the page shown, so a page has to catch up by
 * itself when it becomes active. The sheet owns its pages, while the base class works with plain
 * pointers to them, which fixes the order in which pages are replaced and destroyed.
 */
#include "framework/Win.h"

#include "options/SettingsSheet.h"

#include "files/SettingsFile.h"
#include "framework/Resource.h"
#include "framework/Timing.h"
#include "options/ColourPage.h"
#include "options/DesignPage.h"
#include "options/GeneralPage.h"
#include "options/PanelClickOverlay.h"
#include "options/SettingsHost.h"
#include "options/SettingsPage.h"
#include "options/StandardDesignPage.h"
#include "res/SettingsSheetIds.h"
#include "res/resource.h"
#include "services/Placement.h"

#include <algorithm>

namespace {

// The size of every page template, in its dialog units.
constexpr int kPageWidth = 380, kPageHeight = 270;

} // namespace

// The slots of pages_ are filled by enum value and added in array order, so the order of
// SettingsTab is the order of the tabs. Each slot must hold a page before the loop, which adds
// them without a test. The pages receive the sheet while it is still being constructed and should
// do no more than keep the reference.
SettingsSheet::SettingsSheet(SettingsHost& host)
    : fw::PropertySheet("■ 設 定"), host_(host), overlay_(new PanelClickOverlay(host))
{
    pages_[int(SettingsTab::General)].reset(new GeneralPage(*this));
    pages_[int(SettingsTab::Associations)].reset(
        new PendingPage(*this, IDD_PAGE_PENDING_ASSOCIATIONS, "CPageExt.html"));
    pages_[int(SettingsTab::Design)].reset(new DesignPage(*this));
    pages_[int(SettingsTab::Colour)].reset(new ColourPage(*this));
    pages_[int(SettingsTab::StandardDesign)].reset(new StandardDesignPage(*this));
    pages_[int(SettingsTab::Icons)].reset(new PendingPage(*this, IDD_PAGE_PENDING_ICONS, "CPageIcon.html"));
    pages_[int(SettingsTab::MenuButtons)].reset(
        new PendingPage(*this, IDD_PAGE_PENDING_MENU_BUTTONS, "CPageMenuSw.html"));
    for (auto& page : pages_)
        AddPage(page.get());
    SetWithoutStandardButtons(true);
}

// Destroy is called here and not left to the base destructor: at this point pages_ and the overlay
// still exist, and virtual calls still reach the overrides of this class.
SettingsSheet::~SettingsSheet()
{
    CloseOverlay();
    // The window goes before the pages it shows.
    Destroy();
}

bool SettingsSheet::InstallPage(SettingsTab tab, std::unique_ptr<SettingsPage> page)
{
    const int index = int(tab);
    if (Exists() || !page || index < 0 || index >= int(SettingsTab::Count))
        return false;
    // The base gets the new pointer first; the assignment below then deletes the old page, which
    // nothing may refer to any more.
    ReplacePage(index, page.get());
    pages_[index] = std::move(page);
    return true;
}

SettingsPage* SettingsSheet::Page(SettingsTab tab) const
{
    const int index = int(tab);
    return index >= 0 && index < int(SettingsTab::Count) ? pages_[index].get() : nullptr;
}

// The base knows its pages only as fw::PropertyPage. Comparing addresses with the sheet's own
// pages gives back the SettingsPage without a cast, and null when none matches.
SettingsPage* SettingsSheet::ShownPage() const
{
    fw::PropertyPage* shown = ActivePage();
    for (const auto& page : pages_)
        if (page.get() == shown)
            return page.get();
    return nullptr;
}

bool SettingsSheet::Open()
{
    fw::TimedSection timed("settings sheet opened");
    if (Exists()) {
        HWND hwnd = Handle();
        if (IsIconic(hwnd)) {
            ShowWindow(hwnd, SW_RESTORE);
        } else {
            SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            ShowWindow(hwnd, SW_SHOW);
        }
    } else {
        // Loaded at the first opening and kept in the member, so later windows use the same icon.
        if (!smallIcon_)
            smallIcon_.Reset(fw::LoadIconResource(IDI_DIALOG, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)));
        SetSmallIcon(smallIcon_.Get());
        if (!CreateModeless(host_.FrameWindow()))
            return false;
        SetActiveWindow(Handle());
    }
    // Runs for a new window and for one brought back, since the current panel may have changed in
    // either case.
    CurrentPanelChanged();
    return true;
}

void SettingsSheet::Close()
{
    Destroy();
}

// The page is fitted first because that can enlarge the sheet, and Place centres by the sheet's
// final size.
void SettingsSheet::OnInitialized()
{
    if (fw::PropertyPage* page = ActivePage())
        FitPage(page->Handle());
    Place();
}

// Works in two steps: the page grows to its template size, then the tab control and the sheet grow
// by whatever its display area lacks. Nothing ever shrinks, so pages can be fitted one after
// another and the sheet ends up large enough for the largest. Without a page, sheet or tab control
// nothing happens.
void SettingsSheet::FitPage(HWND page)
{
    HWND sheet = Handle();
    HWND tab = sheet ? (HWND)SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0) : nullptr;
    if (!page || !tab)
        return;
    RECT need{0, 0, kPageWidth, kPageHeight};
    // Converts with the font of the page, not of the sheet. With base units of 8 by 16, for
    // example, 380 by 270 dialog units become 760 by 540 pixels.
    MapDialogRect(page, &need);
    RECT have{};
    GetWindowRect(page, &have);
    const int width = std::max<int>(need.right, have.right - have.left);
    const int height = std::max<int>(need.bottom, have.bottom - have.top);
    if (width != have.right - have.left || height != have.bottom - have.top)
        SetWindowPos(page, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT display{};
    GetClientRect(tab, &display);
    // FALSE turns the tab control's rectangle into the area left for a page. If that is 700 by 540
    // and the page 760 by 540, growX is 60 and growY 0.
    SendMessageW(tab, TCM_ADJUSTRECT, FALSE, (LPARAM)&display);
    const int growX = std::max<int>(0, width - (display.right - display.left));
    const int growY = std::max<int>(0, height - (display.bottom - display.top));
    if (!growX && !growY)
        return;
    RECT t{}, w{};
    GetWindowRect(tab, &t);
    GetWindowRect(sheet, &w);
    SetWindowPos(tab, nullptr, 0, 0, t.right - t.left + growX, t.bottom - t.top + growY,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The sheet grows by the same amounts as the tab control, which keeps the margin around the
    // tabs as it was.
    SetWindowPos(sheet, nullptr, 0, 0, w.right - w.left + growX, w.bottom - w.top + growY,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The first show after the window was made: centred on the usable area
// the first time, afterwards where it was last, with its own size.
void SettingsSheet::Place()
{
    const ScreenRect& saved = host_.Settings().DialogRect(DialogRectId::SettingsSheet);
    HWND hwnd = Handle();
    if (!IsEmptyRect(saved)) {
        RestorePosition(hwnd, saved);
        return;
    }
    RECT r{};
    GetWindowRect(hwnd, &r);
    KeepOnScreen(r);   // measures the usable area afresh
    const ScreenRect area = ScreenArea.rect;
    // Half the space left over goes on each side: an area 1920 wide with a sheet of 800 puts the
    // left edge 560 from the area's left. A sheet wider than the area gives a negative offset, so
    // the result goes through KeepOnScreen once more.
    ScreenRect placed = MovedTo(ToScreenRect(r), area.left + (RectWidth(area) - (r.right - r.left)) / 2,
                                area.top + (RectHeight(area) - (r.bottom - r.top)) / 2);
    KeepOnScreen(placed);
    SetWindowPos(hwnd, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The position has to be read while the window still exists. An empty rectangle is not stored, so
// the position remembered earlier stays; Place takes an empty one to mean that there is none.
void SettingsSheet::OnSheetDestroy()
{
    CloseOverlay();
    const ScreenRect r = SavePosition(Handle());
    if (!IsEmptyRect(r))
        host_.Settings().DialogRect(DialogRectId::SettingsSheet) = r;
}

bool SettingsSheet::OnSheetMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_COMMAND:
        // The hidden standard buttons: Enter presses nothing, Escape closes
        // as "閉じる" does.
        if (LOWORD(wParam) == IDOK) {
            result = 0;
            return true;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            Close();
            result = 0;
            return true;
        }
        break;
    case WM_CLOSE:
        // A modeless property sheet is not destroyed by the system when the user dismisses it, so
        // the close box and Escape both have to end in Close.
        Close();
        result = 0;
        return true;
    case WM_HELP:
        // F1 on the tabs themselves: the help of the page shown.
        if (SettingsPage* page = ShownPage()) {
            page->OnHelp();
            result = TRUE;
            return true;
        }
        break;
    }
    return false;
}

// The shown page is looked up at each notification, because the user can change tabs between two
// of them. The other notifications below work the same way.
void SettingsSheet::CurrentPanelChanged()
{
    if (SettingsPage* page = ShownPage())
        page->CurrentPanelChanged();
}

void SettingsSheet::PanelDesignChanged()
{
    if (SettingsPage* page = ShownPage())
        page->PanelDesignChanged();
}

void SettingsSheet::DisplayRedrawn()
{
    if (SettingsPage* page = ShownPage())
        page->DisplayRedrawn();
}

bool SettingsSheet::TakeDroppedButton(const ButtonRecord& button)
{
    SettingsPage* page = ShownPage();
    // With no page shown the button counts as not taken.
    return page && page->TakeDroppedButton(button);
}

void SettingsSheet::AssociationsChanged()
{
    if (SettingsPage* page = ShownPage())
        page->AssociationsChanged();
}

// Called by the destructor and by OnSheetDestroy, so one teardown can come through here twice.
void SettingsSheet::CloseOverlay()
{
    if (overlay_)
        overlay_->Close();
}
