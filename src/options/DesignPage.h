#pragma once
// The third tab, "デザイン": the current panel's form, button type, outline,
// stretch, spacing and height, and its title bar, panel frame and button
// frame switches. There is no apply button: every click changes the panel
// at once. The page keeps a working copy of the values, read from the panel
// whenever the panel or its design changes.
#include "options/SettingsPage.h"

class PanelWindow;

class DesignPage : public SettingsPage {
public:
    explicit DesignPage(SettingsSheet& sheet);

    void CurrentPanelChanged() override;
    void PanelDesignChanged() override;

    // The working values.
    int height = 40, type = 1, shape = 0, rounding = 0, spacing = 5, form = 0, stretch = 10;

protected:
    bool OnInit() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnCommand(int id, int code, HWND control) override;

private:
    PanelWindow* Target() const;
    void TakeTarget(PanelWindow* panel);
    void ReadValues();
    void Refresh();
    void GuardShapes();
    void Apply(bool invertOutline);
    bool Clicked(int id);

    HWND target_ = nullptr;   // the panel's window: a closed panel is no target
    bool guard_ = false;
};
