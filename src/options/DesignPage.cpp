/*
 * Edits the current panel's layout through a working copy of its values. TakeTarget and
 * PanelDesignChanged read the panel into the copy and Refresh shows it; a click goes through
 * Clicked, which alters the copy, to Apply, which sends the whole copy to the panel. The target is
 * remembered as a window handle and looked up again for each use. While guard_ is set, control
 * notifications are not acted on.
 */
#include "framework/Win.h"

#include "options/DesignPage.h"

#include "dialogs/StandardFontDialog.h"
#include "framework/ComboBox.h"
#include "options/DesignRules.h"
#include "options/SettingsHost.h"
#include "options/SettingsSheet.h"
#include "panel/PanelWindow.h"
#include "res/SettingsSheetIds.h"

namespace {

// CheckRadioButton takes the first and last id of a group as a numeric range, so the ids of each
// group must be consecutive and in this order. For form and type the index is also the value that
// Clicked stores.
const int kFormIds[3] = {IDC_DESIGN_FORM_BUTTON, IDC_DESIGN_FORM_MENU, IDC_DESIGN_FORM_FLOAT};
const int kTypeIds[4] = {IDC_DESIGN_TYPE_TEXT, IDC_DESIGN_TYPE_ICON, IDC_DESIGN_TYPE_BESIDE, IDC_DESIGN_TYPE_ABOVE};
const int kShapeIds[5] = {IDC_DESIGN_SHAPE_SQUARE, IDC_DESIGN_SHAPE_ROUND, IDC_DESIGN_SHAPE_ROUNDED30,
                          IDC_DESIGN_SHAPE_ROUNDED50, IDC_DESIGN_SHAPE_ROUNDED100};
const int kStretchIds[4] = {IDC_DESIGN_STRETCH_10, IDC_DESIGN_STRETCH_12, IDC_DESIGN_STRETCH_15,
                            IDC_DESIGN_STRETCH_20};
const int kStretchValues[4] = {10, 12, 15, 20};
// Everything the page changes the panel with; the close, menu and help
// buttons stay usable without a panel.
const int kPanelControls[] = {IDC_DESIGN_FORM_BUTTON,    IDC_DESIGN_FORM_MENU,       IDC_DESIGN_FORM_FLOAT,
                              IDC_DESIGN_TYPE_TEXT,      IDC_DESIGN_TYPE_ICON,       IDC_DESIGN_TYPE_BESIDE,
                              IDC_DESIGN_TYPE_ABOVE,     IDC_DESIGN_SHAPE_SQUARE,    IDC_DESIGN_SHAPE_ROUND,
                              IDC_DESIGN_SHAPE_ROUNDED30, IDC_DESIGN_SHAPE_ROUNDED50, IDC_DESIGN_SHAPE_ROUNDED100,
                              IDC_DESIGN_STRETCH_10,     IDC_DESIGN_STRETCH_12,      IDC_DESIGN_STRETCH_15,
                              IDC_DESIGN_STRETCH_20,     IDC_DESIGN_SPACING,         IDC_DESIGN_SMALLER,
                              IDC_DESIGN_LARGER,         IDC_DESIGN_TITLE_BAR,       IDC_DESIGN_PANEL_FRAME,
                              IDC_DESIGN_BUTTON_FRAME,   IDC_DESIGN_FONT,            IDC_PAGE_TARGET_PANEL};

int IndexOf(const int* ids, int count, int id)
{
    for (int i = 0; i < count; ++i)
        if (ids[i] == id)
            return i;
    return -1;
}

} // namespace

DesignPage::DesignPage(SettingsSheet& sheet) : SettingsPage(sheet, IDD_PAGE_DESIGN, IDC_DESIGN_HELP, "CPageStyle.html")
{
}

// Finds the panel from its window handle on each call instead of keeping a pointer, so a panel
// that has closed gives null and not a dangling pointer. Callers must test the result.
PanelWindow* DesignPage::Target() const
{
    PanelWindow* panel = target_ ? Host().PanelOfWindow(target_) : nullptr;
    return panel && panel->Hwnd() == target_ ? panel : nullptr;
}

// Without a panel the previous values stay in the working copy and on display, while Refresh greys
// the controls that would change a panel.
void DesignPage::TakeTarget(PanelWindow* panel)
{
    target_ = panel ? panel->Hwnd() : nullptr;
    if (panel)
        ReadValues();
    Refresh();
}

bool DesignPage::OnInit()
{
    fw::ComboBox list(Item(IDC_DESIGN_SPACING));
    list.Clear();
    for (const char* choice : kSpacingChoices)
        list.Add(choice);
    return true;
}

bool DesignPage::OnSetActive()
{
    TakeTarget(Host().CurrentPanel());
    return true;
}

bool DesignPage::OnKillActive()
{
    // Without a target PanelDesignChanged does nothing; OnSetActive takes the current panel again
    // when the page returns.
    target_ = nullptr;
    return true;
}

void DesignPage::CurrentPanelChanged()
{
    if (!Exists())
        return;
    PanelWindow* current = Host().CurrentPanel();
    HWND now = current ? current->Hwnd() : nullptr;
    // The second test also catches the case where both handles are null, so the controls are
    // greyed once the last panel is gone.
    if (now != target_ || !Target())
        TakeTarget(current);
}

void DesignPage::PanelDesignChanged()
{
    PanelWindow* panel = Target();
    if (!Exists() || !panel || panel != Host().CurrentPanel())
        return;
    ReadValues();
    Refresh();
}

void DesignPage::ReadValues()
{
    PanelWindow* panel = Target();
    if (!panel)
        return;
    const PanelLayout& l = panel->body.layout;
    // The height comes from cell 1 as it is laid out when that index is valid, otherwise from the
    // layout's own value. The smaller and larger buttons step from this number.
    height = panel->body.ValidIndex(1) ? panel->body.CellRect(1).Height() : l.buttonHeight;
    shape = l.shape;
    rounding = l.cornerPercent;
    type = l.buttonType;
    spacing = l.spacing;
    form = l.panelForm;
    stretch = l.stretch;
}

void DesignPage::Refresh()
{
    // Set while the controls are filled, so that a click or selection notification raised by the
    // filling is not taken for a user's choice and applied.
    guard_ = true;
    CheckRadioButton(hwnd_, kFormIds[0], kFormIds[2], kFormIds[FormRadio(form)]);
    CheckRadioButton(hwnd_, kTypeIds[0], kTypeIds[3], kTypeIds[TypeRadio(type)]);
    CheckRadioButton(hwnd_, kShapeIds[0], kShapeIds[4], kShapeIds[ShapeRadio(shape, rounding)]);
    CheckRadioButton(hwnd_, kStretchIds[0], kStretchIds[3], kStretchIds[StretchRadio(stretch)]);
    const int choice = SpacingChoiceFor(spacing);
    fw::ComboBox(Item(IDC_DESIGN_SPACING)).Select(choice);
    // The copy follows the list entry shown: a panel spacing of 7 selects the entry for 8 and
    // becomes 8 here, which the next Apply sends to the panel. Above 20 no entry fits and the
    // value stays.
    if (choice >= 0)
        spacing = kSpacingValues[choice];
    const bool any = Target() != nullptr;
    for (int id : kPanelControls)
        EnableItem(id, any);
    guard_ = false;
    // Must come after the loop above, which has just enabled all shape buttons alike; this greys
    // the round and fully rounded ones again where the type forbids them.
    GuardShapes();
}

// A panel whose buttons show the icon above the text has no round and no
// fully rounded outline.
void DesignPage::GuardShapes()
{
    if (type == 3 && (IsChecked(IDC_DESIGN_SHAPE_ROUND) || IsChecked(IDC_DESIGN_SHAPE_ROUNDED100))) {
        CheckRadioButton(hwnd_, kShapeIds[0], kShapeIds[4], IDC_DESIGN_SHAPE_ROUNDED50);
        shape = 2;
        rounding = 50;
    }
    const bool allowed = Target() != nullptr && type != 3;
    EnableItem(IDC_DESIGN_SHAPE_ROUND, allowed);
    EnableItem(IDC_DESIGN_SHAPE_ROUNDED100, allowed);
}

// Sends the complete working copy to the target panel, not just the value that was clicked. The
// button frame has no working value: it is read from the panel and flipped only when invertOutline
// is set.
void DesignPage::Apply(bool invertOutline)
{
    PanelWindow* panel = Target();
    if (guard_ || !panel)
        return;
    guard_ = true;
    // Runs before the fields are collected: if type 3 was just clicked while the round shape is
    // checked, shape and rounding become 2 and 50 here and the panel is never sent the forbidden
    // pair.
    GuardShapes();
    fw::ComboBox list(Item(IDC_DESIGN_SPACING));
    const int selected = list.Selection();
    // The number is parsed from the entry's text, so "12 ％" gives 12. With no selection the
    // working spacing is kept.
    if (selected >= 0) {
        const int value = LeadingNumber(list.ItemText(selected));
        if (value >= 0 && value <= 20)
            spacing = value;
    }
    int outline = panel->body.layout.buttonFrame ? 1 : 0;
    if (invertOutline)
        outline = 1 - outline;
    // A negative value keeps the panel's own.
    auto given = [](int v) { return v < 0 ? std::optional<int>() : std::optional<int>(v); };
    DesignFields change;
    change.buttonHeight = given(height);
    change.shape = given(shape);
    change.buttonType = given(type);
    change.cornerPercent = given(rounding);
    change.buttonFrame = given(outline);
    change.spacing = given(spacing);
    change.panelForm = given(form);
    change.stretch = given(stretch);
    panel->SetDesignFields(change);
    // WM_NEXTDLGCTL moves the focus as the dialog manager does, keeping the default button's look
    // in step, which a bare SetFocus would not.
    if (Item(IDC_PAGE_TARGET_PANEL).IsEnabled())
        SendMessageW(hwnd_, WM_NEXTDLGCTL, (WPARAM)Item(IDC_PAGE_TARGET_PANEL).Handle(), TRUE);
    guard_ = false;
}

// Returns true when the id was dealt with here. Branches that alter the working copy fall through
// to the common Apply at the end; the frame, title bar and font buttons return early because they
// do not change it.
bool DesignPage::Clicked(int id)
{
    int i;
    if ((i = IndexOf(kFormIds, 3, id)) >= 0) {
        form = i;
    } else if ((i = IndexOf(kTypeIds, 4, id)) >= 0) {
        // A new type resets the stretch, to 20 for type 3 and to 10 for the others. Clicking the
        // type already set keeps a stretch chosen since.
        if (i != type)
            stretch = i == 3 ? 20 : 10;
        type = i;
    } else if ((i = IndexOf(kShapeIds, 5, id)) >= 0) {
        // The click counts as handled but nothing is applied, as type 3 does not allow these two
        // shapes.
        if ((i == 1 || i == 4) && type == 3)
            return true;
        // Both tables are read with the index in kShapeIds: the last button, index 4, gives shape
        // 2 with rounding 100.
        static const int shapes[5] = {0, 1, 2, 2, 2}, roundings[5] = {50, 50, 30, 50, 100};
        shape = shapes[i];
        rounding = roundings[i];
    } else if ((i = IndexOf(kStretchIds, 4, id)) >= 0) {
        stretch = kStretchValues[i];
    } else if (id == IDC_DESIGN_SMALLER || id == IDC_DESIGN_LARGER) {
        const HeightStep step = StepHeight(height, id == IDC_DESIGN_LARGER);
        if (step.beep)
            MessageBeep(MB_ICONEXCLAMATION);
        height = step.height;
    } else if (id == IDC_DESIGN_BUTTON_FRAME) {
        Apply(true);
        return true;
    } else if (id == IDC_DESIGN_TITLE_BAR || id == IDC_DESIGN_PANEL_FRAME) {
        PanelWindow* panel = Target();
        // These two switches act on the panel directly, and only while it is visible with window
        // state 0; otherwise they beep.
        if (!panel || panel->WindowState() != 0 || !panel->Visible()) {
            MessageBeep(MB_ICONEXCLAMATION);
        } else if (id == IDC_DESIGN_TITLE_BAR) {
            panel->ToggleTitleBar();
        } else {
            panel->TogglePanelFrame();
        }
        return true;
    } else if (id == IDC_DESIGN_FONT) {
        OpenStandardFontDialog(nullptr);
        return true;
    } else {
        return false;
    }
    Apply(false);
    return true;
}

bool DesignPage::OnCommand(int id, int code, HWND control)
{
    if (id == IDC_DESIGN_SPACING) {
        if (code == CBN_SELCHANGE && !guard_)
            Apply(false);
        return true;
    }
    if (code == BN_CLICKED && !guard_ && Clicked(id))
        return true;
    return SettingsPage::OnCommand(id, code, control);
}
