#pragma once
// What the icon page, the menu-button page and the association page need
// from the settings sheet and the frame above them. The application
// implements it (app/IconPagesWiring); the pages call nothing else upwards.
#include "framework/Win.h"

#include <string>

class ButtonRecord;

class IconPagesHost {
public:
    virtual ~IconPagesHost() = default;

    // The frame window: owner of every box.
    virtual HWND FrameWindow() const = 0;

    // The buttons every page has: "閉じる" destroys the sheet's window,
    // "メニュー" shows the main popup menu as outside any panel with the
    // context caption, "ヘルプ" and F1 open the page's help topic.
    virtual void CloseSheet() = 0;
    virtual void ShowMainMenu(const std::string& text) = 0;
    virtual void OpenHelp(const std::string& topic) = 0;

    // --- the icon page ----------------------------------------------------------

    // An icon dragged from the grid was released at a screen point: the
    // button of the panel there, or the free button there, takes it. False
    // when no button took it.
    virtual bool GiveIconAt(POINT screen, const std::string& file, int index) = 0;
    // The panel click overlay over the current panel; its clicks are posted
    // to the page (kMsgIconOverlayClick). Without an overlay in the program
    // CanOpenClickOverlay is false and the page greys "設定ウインドウ".
    virtual bool CanOpenClickOverlay() const { return false; }
    virtual bool OpenClickOverlay(HWND page) { return false; }
    virtual void CloseClickOverlay() {}
    virtual bool ClickOverlayShown() const { return false; }
    // An overlay click at a point of the current panel (its client
    // coordinates): the button there takes the icon, and the overlay and
    // the sheet come back to the top. False without a current panel or a
    // button there.
    virtual bool GiveIconToCurrentPanel(POINT client, const std::string& file, int index) { return false; }
    // The user took a file from this folder (for the folder history).
    virtual void IconFolderUsed(const std::string& folder) {}

    // --- the menu-button page -----------------------------------------------------

    // The frame's setting: which menu buttons a new panel receives.
    virtual std::string& NewPanelMenuButtons() = 0;
    virtual bool HasCurrentPanel() const = 0;
    // The current panel holds a menu button of that name.
    virtual bool CurrentPanelHasMenuButton(const std::string& name) const = 0;
    virtual bool AddMenuButtonToCurrentPanel(const std::string& name) = 0;
    // Every open panel and free button redraws its menu buttons of that name.
    virtual void RedrawMenuButtons(const std::string& name) = 0;
    // A button dragged from a page and released: the frame's drop rule puts
    // it into the panel under the pointer. False when it went nowhere.
    virtual bool DropButton(const ButtonRecord& button) = 0;

    // --- the association page ------------------------------------------------------

    // Where the program file dialog starts, and what it becomes.
    virtual std::string& ExeDialogFolder() = 0;
};
