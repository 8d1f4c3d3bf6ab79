#pragma once
// What the settings sheet and its pages need from the program above them:
// the frame's options, the panels (the current one, the one behind a
// window), and the few things panel management does for the whole
// program. The application installs one (app/SettingsWiring); the sheet
// calls nothing else upwards.
#include "framework/Win.h"

#include <array>
#include <string>

class PanelWindow;
struct FrameSettings;

class SettingsHost {
public:
    virtual ~SettingsHost() = default;

    // The frame window: owner of the sheet and of every box.
    virtual HWND FrameWindow() const = 0;
    // The panel most commands act on (the last of PanelList when it is
    // visible), or null.
    virtual PanelWindow* CurrentPanel() const = 0;
    // The panel whose window this is (a top-level window), or null.
    virtual PanelWindow* PanelOfWindow(HWND window) const = 0;
    // The general options and the remembered dialog rectangles.
    virtual FrameSettings& Settings() = 0;

    // Every open panel but keep closes.
    virtual void CloseOtherPanels(PanelWindow* keep) = 0;
    // Every panel and free button redraws its panel buttons (the mark changed).
    virtual void RedrawPanelButtons() = 0;
    // The main popup menu in the form used outside any panel, with the
    // context caption of the caller.
    virtual void ShowMainMenu(const std::string& text) = 0;
    // The free button whose window this is takes five colours; false when
    // the window is no free button's.
    virtual bool ColourFreeButton(HWND window, const std::array<unsigned long, 5>& colours) = 0;
    // Every panel and free button repaints (the title colours changed).
    virtual void RedrawPanels() = 0;
    // The help page of a topic ("CPagePanel.html").
    virtual void OpenHelp(const std::string& topic) = 0;
};
