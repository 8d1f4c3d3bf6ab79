#pragma once
// The base of the icon, menu-button and association pages: a page of the
// settings sheet (its common buttons, help and notifications) that also
// reaches the few things only these pages ask of the frame (IconPagesHost).
#include "options/SettingsPage.h"

class IconPagesHost;

class HostedPage : public SettingsPage {
public:
    // helpId: the page's own "ヘルプ" button; helpTopic: its help page.
    HostedPage(SettingsSheet& sheet, IconPagesHost& pages, int templateId, int helpId, const char* helpTopic);

protected:
    IconPagesHost& Pages() const { return pages_; }

private:
    IconPagesHost& pages_;
};
