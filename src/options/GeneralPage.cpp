/*
 * Shows the frame's general options and stores them when the user confirms. OnSetActive takes a
 * fresh copy into working_ and fills the controls from it; Apply reads the controls back, hands
 * the copy to ApplyGeneralOptions and carries out the follow-up work it reports. Edits that were
 * not applied are lost when the page is shown again.
 */
#include "framework/Win.h"

#include "options/GeneralPage.h"

#include "files/SettingsFile.h"
#include "framework/ComboBox.h"
#include "options/SettingsHost.h"
#include "options/SettingsSheet.h"
#include "res/SettingsSheetIds.h"
#include "services/MessageBoxes.h"

namespace {

const int kMenuItemRadios[4] = {IDC_GENERAL_MENU_ITEMS_12, IDC_GENERAL_MENU_ITEMS_24, IDC_GENERAL_MENU_ITEMS_36,
                                IDC_GENERAL_MENU_ITEMS_48};

} // namespace

GeneralPage::GeneralPage(SettingsSheet& sheet)
    : SettingsPage(sheet, IDD_PAGE_GENERAL, IDC_GENERAL_HELP, "CPagePanel.html")
{
}

bool GeneralPage::OnInit()
{
    fw::ComboBox marks(Item(IDC_GENERAL_MARK));
    marks.Clear();
    for (const char* mark : kPanelButtonMarks)
        marks.Add(mark);
    return true;
}

bool GeneralPage::OnSetActive()
{
    working_ = TakeGeneralOptions(Host().Settings());
    const int radio = MenuItemsRadio(working_.PanelMenuItems);
    for (int i = 0; i < 4; ++i)
        Check(kMenuItemRadios[i], i == radio);
    // A mark that is not in the list stays the working mark; the list keeps
    // what it showed.
    const int index = working_.mark.empty() ? -1 : MarkIndex(working_.mark);
    if (index >= 0)
        fw::ComboBox(Item(IDC_GENERAL_MARK)).Select(index);
    Exchange(false);
    EnableMarkList();
    return true;
}

// Moves only the check boxes, from the controls into working_ when save is true and the other way
// when false. The radio buttons and the mark list are handled separately in OnSetActive and Apply.
bool GeneralPage::Exchange(bool save)
{
    ExchangeCheck(save, IDC_GENERAL_SWITCH_PANELS, working_.SwitchPanels);
    ExchangeCheck(save, IDC_GENERAL_OPEN_AT_MOUSE, working_.OpenAtMouse);
    ExchangeCheck(save, IDC_GENERAL_MINIMIZE_AFTER_RUN, working_.MinimizeAfterRun);
    ExchangeCheck(save, IDC_GENERAL_MARK_PANEL_BUTTONS, working_.MarkPanelButtons);
    ExchangeCheck(save, IDC_GENERAL_START_MINIMIZED, working_.StartMinimized);
    ExchangeCheck(save, IDC_GENERAL_START_WITHOUT_PANELS, working_.StartWithoutPanels);
    ExchangeCheck(save, IDC_GENERAL_SORT_HISTORY, working_.SortInputHistory);
    ExchangeCheck(save, IDC_GENERAL_RUN_STARTUP, working_.RunStartup);
    return true;
}

void GeneralPage::EnableMarkList()
{
    EnableItem(IDC_GENERAL_MARK, working_.MarkPanelButtons == 1);
}

// The -1 for no checked button is passed on by Apply and makes ApplyGeneralOptions keep the
// frame's number.
int GeneralPage::CheckedRadio() const
{
    for (int i = 0; i < 4; ++i)
        if (IsChecked(kMenuItemRadios[i]))
            return i;
    return -1;
}

bool GeneralPage::OnCommand(int id, int code, HWND control)
{
    if (id == IDC_GENERAL_MARK_PANEL_BUTTONS && code == BN_CLICKED) {
        // The new box state has to be in working_ before EnableMarkList reads it. The frame's
        // settings are not touched by this.
        Exchange(true);
        EnableMarkList();
        return true;
    }
    if (id == IDC_GENERAL_APPLY && code == BN_CLICKED) {
        Apply();
        return true;
    }
    return SettingsPage::OnCommand(id, code, control);
}

void GeneralPage::Apply()
{
    // Answering no leaves the controls as they are, so the user can go on editing.
    if (!MessageBoxOwner::AskYesNo("Zentrova に現在の選択を設定しますか？"))
        return;
    Exchange(true);
    fw::ComboBox marks(Item(IDC_GENERAL_MARK));
    const int selected = marks.Selection();
    // A list without a selection has no text: the mark the user had stays
    // rather than becoming an empty one.
    if (selected >= 0)
        working_.mark = marks.ItemText(selected);
    // The settings are stored first, so the closing and redrawing below already run with the new
    // values in the frame.
    const GeneralApplyResult result = ApplyGeneralOptions(working_, CheckedRadio(), Host().Settings());
    if (result.switchTurnedOn)
        Host().CloseOtherPanels(Host().CurrentPanel());
    if (result.markChanged)
        Host().RedrawPanelButtons();
}
