/*
 * Copies the general options out of the frame's settings for editing and writes them back on
 * request. Taking and applying are separate, so edits to the copy leave the frame untouched until
 * ApplyGeneralOptions runs. That call also compares old with new and reports which follow-up work
 * the caller has to do.
 */
#include "options/GeneralOptions.h"

#include "files/SettingsFile.h"

const char* const kPanelButtonMarks[13] = {"◆", "■", "●", "▼", "★", "◇", "□", "○", "▽", "☆", "◎", "※", "§"};

namespace {

const int kMenuItems[4] = {12, 24, 36, 48};

} // namespace

GeneralOptions TakeGeneralOptions(const FrameSettings& frame)
{
    const SettingsOptions& o = frame.options;
    GeneralOptions g;
    g.SwitchPanels = o.SwitchPanels;
    g.OpenAtMouse = o.OpenAtMouse;
    g.MinimizeAfterRun = o.MinimizeAfterRun;
    g.MarkPanelButtons = o.MarkPanelButtons;
    g.PanelMenuItems = o.PanelMenuItems;
    g.StartMinimized = o.StartMinimized;
    g.StartWithoutPanels = o.StartWithoutPanels;
    g.SortInputHistory = o.SortInputHistory;
    g.RunStartup = o.RunStartup;
    g.mark = frame.PanelButtonMark;
    return g;
}

int MenuItemsRadio(int panelMenuItems)
{
    switch (panelMenuItems) {
    case 12:
        return 0;
    case 36:
        return 2;
    case 48:
        return 3;
    }
    return 1;
}

int MenuItemsOfRadio(int radio, int current)
{
    return radio >= 0 && radio < 4 ? kMenuItems[radio] : current;
}

int MarkIndex(const std::string& mark)
{
    for (int i = 0; i < kPanelButtonMarkCount; ++i)
        if (mark == kPanelButtonMarks[i])
            return i;
    return -1;
}

GeneralApplyResult ApplyGeneralOptions(const GeneralOptions& g, int checkedRadio, FrameSettings& frame)
{
    SettingsOptions& o = frame.options;
    GeneralApplyResult result;
    const int oldSwitch = o.SwitchPanels;
    // Both comparisons need the old values, so this and oldSwitch are taken before the assignments
    // below overwrite them.
    result.markChanged = !(g.MarkPanelButtons == o.MarkPanelButtons && g.mark == frame.PanelButtonMark);
    o.StartMinimized = g.StartMinimized;
    o.StartWithoutPanels = g.StartWithoutPanels;
    o.RunStartup = g.RunStartup;
    o.SwitchPanels = g.SwitchPanels;
    o.OpenAtMouse = g.OpenAtMouse;
    o.MinimizeAfterRun = g.MinimizeAfterRun;
    o.SortInputHistory = g.SortInputHistory;
    // The number comes from the radio button, not from g.PanelMenuItems. A stored 30 is shown as
    // radio 1 and so becomes 24 on applying, while -1 keeps the 30.
    o.PanelMenuItems = MenuItemsOfRadio(checkedRadio, o.PanelMenuItems);
    o.MarkPanelButtons = g.MarkPanelButtons;
    frame.PanelButtonMark = g.mark;
    // Only a change to 1 counts; applying again with the option already on reports nothing.
    result.switchTurnedOn = o.SwitchPanels == 1 && o.SwitchPanels != oldSwitch;
    return result;
}
