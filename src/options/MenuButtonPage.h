#pragma once
// The menu-button page ("メニューボタン"): the five kinds of menu buttons with
// their icons; which of them every new panel receives; a kind's icon back
// to the standard one; menu buttons added to the current panel from a
// popup menu; a kind's icon dragged onto a panel to make a menu button
// there (all but the top menu).
#include "options/HostedPage.h"
#include "render/PixelRect.h"

#include <array>

class MenuButtonPage : public HostedPage {
public:
    MenuButtonPage(SettingsSheet& sheet, IconPagesHost& pages);

    // Where kind k (0 ... 4, the order of kMenuButtonKinds) draws its icon,
    // in the page's client coordinates.
    PixelRect IconRect(int kind) const { return iconRects_[(size_t)kind]; }

protected:
    bool OnInit() override;
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    void UpdateRestoreButtons();
    void ApplyNewPanelSetting();
    void RestoreIcon(int kind);
    void ShowAddMenu();
    void Paint();
    void LeftDown(int x, int y);
    void MouseMove(int x, int y);
    void ClearDrag();

    std::array<PixelRect, 5> iconRects_{};
    int pendingDrag_ = 0;
    int dragKind_ = -1;
};
