#pragma once
// The base of every page of the settings sheet: the buttons all pages
// share ("閉じる", "メニュー", the page's "ヘルプ" and F1) and the
// notifications the sheet passes to the page that is shown.
#include "framework/PropertySheet.h"

#include <string>

class ButtonRecord;
class SettingsHost;
class SettingsSheet;

class SettingsPage : public fw::PropertyPage {
public:
    // helpId: the page's own "ヘルプ" button; helpTopic: its help page.
    SettingsPage(SettingsSheet& sheet, int templateId, int helpId, const char* helpTopic);

    const std::string& HelpTopic() const { return helpTopic_; }

    // Notifications of the sheet; only the page shown now hears them, and
    // only while its window exists.
    // 1: a panel was opened, made or activated.
    virtual void CurrentPanelChanged() {}
    // 2: the current panel's design changed outside the sheet.
    virtual void PanelDesignChanged() {}
    // 3: every panel was redrawn (standard font, caption colours).
    virtual void DisplayRedrawn() {}
    // 4: a button dragged from a panel was dropped on no panel; true when
    // the page took it.
    virtual bool TakeDroppedButton(const ButtonRecord& button) { return false; }
    // 5: the association table changed elsewhere.
    virtual void AssociationsChanged() {}

    bool OnHelp() override;

protected:
    SettingsSheet& Sheet() const { return sheet_; }
    SettingsHost& Host() const;

    bool OnCommand(int id, int code, HWND control) override;
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The values of a page are applied by its own buttons: leaving it asks
    // nothing.
    bool OnKillActive() override { return true; }

private:
    SettingsSheet& sheet_;
    int helpId_;
    std::string helpTopic_;
};

// The page of a tab that is not built yet: it says so, and offers the
// buttons every page has.
class PendingPage : public SettingsPage {
public:
    PendingPage(SettingsSheet& sheet, int templateId, const char* helpTopic);
};
