/*
 * Hands the page's setup to SettingsPage and keeps a reference to the host, which must outlive the
 * page.
 */
#include "framework/Win.h"

#include "options/HostedPage.h"

HostedPage::HostedPage(SettingsSheet& sheet, IconPagesHost& pages, int templateId, int helpId,
                       const char* helpTopic)
    : SettingsPage(sheet, templateId, helpId, helpTopic), pages_(pages)
{
}
