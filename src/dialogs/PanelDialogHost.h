#pragma once
// What the panel list, the new-panel dialog and the button search need from
// the frame's panel management above them. The application's panel
// management implements it and hands it to the dialogs when it makes them.
#include "framework/Win.h"

#include "files/SettingsFile.h"
#include "util/Messages.h"

#include <string>
#include <vector>

class ButtonList;
class ButtonRecord;
class PanelWindow;

class PanelDialogHost {
public:
    virtual ~PanelDialogHost() = default;

    // The owner of the dialogs and of every box.
    virtual HWND FrameWindow() const = 0;
    // The last panel of PanelList when its window is visible, else null.
    virtual PanelWindow* CurrentPanel() const = 0;
    // PanelList in activation order (slot 0 unused).
    virtual const std::vector<PanelWindow*>& Panels() const = 0;
    // Opens or shows the panel of the file (see panel management); null
    // when it could not be opened (the user was told).
    virtual PanelWindow* OpenPanel(const std::string& file, const std::string& title, bool mayCreate,
                                   bool atMouse) = 0;

    // The main popup menu without a panel; text is the caption of the
    // dialog that opened it, whose own entry the menu leaves out.
    virtual void ShowMainMenu(const std::string& text) = 0;
    // The button menu for item of the caller's list, at the mouse pointer.
    // The button is only a copy: nothing may be cut, deleted, pasted over
    // or replaced; a confirmed command comes back as kMsgButtonCommandConfirmed.
    virtual void ShowButtonMenu(HWND caller, int item, ButtonRecord& button) = 0;
    // A button dragged out of a dialog's list was dropped where the mouse
    // pointer is: onto a panel, or onto the desktop as a free button.
    virtual void DropButton(const ButtonRecord& button) = 0;
    virtual ButtonList& FreeButtons() = 0;

    virtual ScreenRect& DialogRect(DialogRectId id) = 0;
    virtual std::string DefaultPanelFile() const = 0;
    virtual std::string StartupPanelFile() const = 0;
    // The general option that closes the other panels when one opens.
    virtual int& SwitchPanels() = 0;
};
