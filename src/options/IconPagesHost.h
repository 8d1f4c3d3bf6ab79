#pragma once
// What the icon, menu-button and association pages need from the frame
// beyond what every settings page has (SettingsHost): giving icons to the
// buttons of panels and free buttons, and the menu buttons of the current
// panel. The application implements it (app/IconPagesWiring).
#include "framework/Win.h"

#include <string>

class ButtonRecord;

class IconPagesHost {
public:
    virtual ~IconPagesHost() = default;

    // --- the icon page ----------------------------------------------------------

    // An icon dragged from the grid was released at a screen point: the
    // button of the panel there, or the free button there, takes it. False
    // when no button took it.
    virtual bool GiveIconAt(POINT screen, const std::string& file, int index) = 0;
    // A click of the panel click overlay at a point of the current panel
    // (its client coordinates): the button there takes the icon. False
    // without a current panel or a button there.
    virtual bool GiveIconToCurrentPanel(POINT client, const std::string& file, int index) = 0;

    // --- the menu-button page -----------------------------------------------------

    // The current panel holds a menu button of that name.
    virtual bool CurrentPanelHasMenuButton(const std::string& name) const = 0;
    virtual bool AddMenuButtonToCurrentPanel(const std::string& name) = 0;
    // Every open panel and free button redraws its menu buttons of that name.
    virtual void RedrawMenuButtons(const std::string& name) = 0;
    // A button dragged from a page and released: the frame's drop rule puts
    // it into the panel under the pointer. False when it went nowhere.
    virtual bool DropButton(const ButtonRecord& button) = 0;
};
