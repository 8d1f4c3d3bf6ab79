#pragma once
// The base of the icon, menu-button and association pages: a property page
// that answers the buttons every settings page carries ("閉じる",
// "メニュー", its own "ヘルプ" and F1) through IconPagesHost, so that the
// pages work in any property sheet, the settings sheet or one of their own.
#include "framework/PropertySheet.h"

#include <string>

class IconPagesHost;

class HostedPage : public fw::PropertyPage {
public:
    // helpId: the page's own "ヘルプ" button; helpTopic: its help page.
    HostedPage(IconPagesHost& host, int templateId, int helpId, const char* helpTopic);

    IconPagesHost& Host() const { return host_; }
    const std::string& HelpTopic() const { return helpTopic_; }

protected:
    bool OnCommand(int id, int code, HWND control) override;
    bool OnHelp() override;
    // A page applies its values with its own buttons: leaving it asks nothing.
    bool OnKillActive() override { return true; }

private:
    IconPagesHost& host_;
    int helpId_;
    std::string helpTopic_;
};
