/*
 * Holds the table of the five kinds and translates between entry numbers and the setting string,
 * in which entry n is character n - 1.
 */
#include "options/MenuButtonRules.h"

#include "res/IconPagesIds.h"

const std::array<MenuButtonKind, 5> kMenuButtonKinds = {{
    {1, IDC_MENUBTN_CHECK_TOP, IDC_MENUBTN_RESTORE_TOP, false},
    {2, IDC_MENUBTN_CHECK_LIST, IDC_MENUBTN_RESTORE_LIST, true},
    {3, IDC_MENUBTN_CHECK_MINIMISE, IDC_MENUBTN_RESTORE_MINIMISE, true},
    {4, IDC_MENUBTN_CHECK_CLOSE, IDC_MENUBTN_RESTORE_CLOSE, true},
    {5, IDC_MENUBTN_CHECK_SEARCH, IDC_MENUBTN_RESTORE_SEARCH, true},
}};

bool NewPanelReceives(const std::string& newPanelMenuButtons, int entry)
{
    if (entry == 1)
        return true;
    // The length is checked before the character is read, so a short or empty string means not
    // received.
    return entry >= 1 && (size_t)entry <= newPanelMenuButtons.size() && newPanelMenuButtons[(size_t)entry - 1] == '1';
}

std::string NewPanelMenuButtonsFor(const std::array<bool, 6>& checkedByEntry)
{
    std::string value = "10000000";
    for (int entry = 2; entry <= 5; ++entry)
        if (checkedByEntry[(size_t)entry])
            value[(size_t)entry - 1] = '1';
    return value;
}

// A box with left 100, top 40 and bottom 60 has its middle at 50, giving 55, 32, 87, 64.
PixelRect MenuButtonIconRect(const PixelRect& checkBox)
{
    const int middle = (checkBox.top + checkBox.bottom) / 2;
    return PixelRect{checkBox.left - 45, middle - 18, checkBox.left - 13, middle + 14};
}
