#include "framework/Win.h"

#include "options/HostedPage.h"

#include "options/IconPagesHost.h"
#include "res/IconPagesIds.h"

HostedPage::HostedPage(IconPagesHost& host, int templateId, int helpId, const char* helpTopic)
    : fw::PropertyPage(templateId), host_(host), helpId_(helpId), helpTopic_(helpTopic)
{
}

bool HostedPage::OnHelp()
{
    host_.OpenHelp(helpTopic_);
    return true;
}

bool HostedPage::OnCommand(int id, int code, HWND control)
{
    if (control && code != BN_CLICKED)
        return fw::PropertyPage::OnCommand(id, code, control);
    if (id == IDC_ICONPAGES_CLOSE) {
        host_.CloseSheet();
        return true;
    }
    if (id == IDC_ICONPAGES_MENU) {
        host_.ShowMainMenu("設　定");
        return true;
    }
    if (id == helpId_)
        return OnHelp();
    return fw::PropertyPage::OnCommand(id, code, control);
}
