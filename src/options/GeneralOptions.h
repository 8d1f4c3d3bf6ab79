#pragma once
// The general options as the general page edits them: a working copy of
// the frame's values, taken when the page is shown and given back only when
// the user applies. Portable.
#include <string>

struct FrameSettings;

// The thirteen marks the page offers, in the list's order.
extern const char* const kPanelButtonMarks[13];
constexpr int kPanelButtonMarkCount = 13;

struct GeneralOptions {
    int SwitchPanels = 0;
    int OpenAtMouse = 0;
    int MinimizeAfterRun = 0;
    int MarkPanelButtons = 0;
    int PanelMenuItems = 48;
    int StartMinimized = 0;
    int StartWithoutPanels = 0;
    int SortInputHistory = 0;
    int RunStartup = 0;
    std::string mark = "◆";
};

GeneralOptions TakeGeneralOptions(const FrameSettings& frame);

// The radio button (0 ... 3 for "12", "24", "36", "48") a number of panel
// menu items checks: every value but 12, 36 and 48 checks "24".
int MenuItemsRadio(int panelMenuItems);
// The number a checked radio stands for; -1 (none checked) gives current.
int MenuItemsOfRadio(int radio, int current);
// The index of the list entry equal to the mark byte for byte, or -1.
int MarkIndex(const std::string& mark);

struct GeneralApplyResult {
    bool switchTurnedOn = false;   // close every panel but the current one
    bool markChanged = false;      // redraw the panel buttons
};
// Stores the working values into the frame's options (the panel menu items
// from the checked radio, -1 keeping them) and says what else must follow.
GeneralApplyResult ApplyGeneralOptions(const GeneralOptions& options, int checkedRadio, FrameSettings& frame);
