/*
 * Answers the clicks the pages of the settings sheet have in common and sends them on to the sheet
 * or, through it, to the host. A derived page handles its own controls first and passes the rest
 * down to OnCommand here, which hands what it does not know to fw::PropertyPage. The page holds
 * only a reference to the sheet, so the sheet must outlive it.
 */
#include "framework/Win.h"

#include "options/SettingsPage.h"

#include "options/SettingsHost.h"
#include "options/SettingsSheet.h"
#include "panel/PanelWindow.h"
#include "res/SettingsSheetIds.h"

SettingsPage::SettingsPage(SettingsSheet& sheet, int templateId, int helpId, const char* helpTopic)
    : fw::PropertyPage(templateId), sheet_(sheet), helpId_(helpId), helpTopic_(helpTopic)
{
}

SettingsHost& SettingsPage::Host() const
{
    return sheet_.Host();
}

bool SettingsPage::OnHelp()
{
    Host().OpenHelp(helpTopic_);
    return true;
}

bool SettingsPage::OnCommand(int id, int code, HWND control)
{
    // A null control means a menu or accelerator, whose code is no button notification, so only
    // commands from a control are filtered.
    if (control && code != BN_CLICKED)
        return fw::PropertyPage::OnCommand(id, code, control);
    if (id == IDC_PAGE_CLOSE) {
        sheet_.Close();
        return true;
    }
    if (id == IDC_PAGE_MENU) {
        Host().ShowMainMenu("設　定");
        return true;
    }
    if (id == IDC_PAGE_TARGET_PANEL) {
        // The user sees which panel the page changes.
        if (PanelWindow* panel = Host().CurrentPanel()) {
            SetForegroundWindow(panel->Hwnd());
            SetActiveWindow(panel->Hwnd());
        }
        return true;
    }
    if (id == helpId_ || id == IDHELP)
        return OnHelp();
    return fw::PropertyPage::OnCommand(id, code, control);
}

INT_PTR SettingsPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Before the page's own initialisation, so that it lays itself out in
    // its full size.
    if (message == WM_INITDIALOG)
        sheet_.FitPage(hwnd_);
    return fw::PropertyPage::OnMessage(message, wParam, lParam);
}

// Passing IDHELP as the help id makes both comparisons in OnCommand the same.
PendingPage::PendingPage(SettingsSheet& sheet, int templateId, const char* helpTopic)
    : SettingsPage(sheet, templateId, IDHELP, helpTopic)
{
}
