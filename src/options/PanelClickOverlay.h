#pragma once
// The panel click overlay: a red-framed copy of the current panel laid
// exactly over it. A click on it (press and release less than 4 pixels
// apart) is posted to the page that opened it, with the point in the
// panel's client coordinates, so that the page gives the button there its
// colours (or, later, an icon) without the panel running the button. Its
// "Ｘ" closes it; the frame closes it when the current panel changes, the
// pages when they are shown or hidden.
#include "framework/Dialog.h"
#include "framework/Gdi.h"

class PanelWindow;
class SettingsHost;

// Posted to the page: lParam x and y (client coordinates of the panel).
constexpr UINT kMsgOverlayClicked = 0x4F2;

class PanelClickOverlay : public fw::Dialog {
public:
    explicit PanelClickOverlay(SettingsHost& host);
    ~PanelClickOverlay() override;

    // Closes the one that is open, then covers the current panel; its clicks
    // go to page. false without a current panel or when it could not be made.
    bool Open(HWND page);
    void Close();
    bool Shown() const { return Exists(); }
    PanelWindow* Panel() const { return panel_; }
    HWND Page() const { return page_; }
    // The covered panel changed: its picture is taken again and shown.
    void Refresh();
    // Back on top of the panel, repainted.
    void BringToTop();

protected:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnDestroy() override;

private:
    void TakePicture();
    void Paint();

    SettingsHost& host_;
    PanelWindow* panel_ = nullptr;
    HWND page_ = nullptr;
    fw::Bitmap picture_;
    POINT pressed_{0, 0};
    bool down_ = false;
};
