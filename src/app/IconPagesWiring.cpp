/*
 * Installs the settings pages for associations, icons and menu buttons and carries out on the
 * panels and free buttons what they ask. The pages keep a reference to this object, so it must
 * live as long as they may call it. An icon reaches a panel button through GiveIcon, whether the
 * request starts from a screen point or from a point in the current panel. The object also serves
 * as the program chooser while it is registered.
 */
#include "framework/Win.h"

#include "app/IconPagesWiring.h"

#include "app/PanelManager.h"
#include "buttons/ButtonHost.h"
#include "dialogs/ProgramChoiceDialog.h"
#include "options/AssociationPage.h"
#include "options/IconPage.h"
#include "options/MenuButtonPage.h"
#include "options/SettingsSheet.h"
#include "panel/PanelSink.h"
#include "panel/PanelWindow.h"

#include <memory>

// <windows.h> turned LoadIcon into a macro; the record's member must keep its name.
#include "buttons/ButtonRecord.h"

IconPagesWiring::IconPagesWiring(PanelManager& manager, SettingsSheet& sheet) : manager_(manager), sheet_(sheet)
{
    sheet_.InstallPage(SettingsTab::Associations, std::unique_ptr<SettingsPage>(new AssociationPage(sheet_, *this)));
    sheet_.InstallPage(SettingsTab::Icons, std::unique_ptr<SettingsPage>(new IconPage(sheet_, *this)));
    sheet_.InstallPage(SettingsTab::MenuButtons, std::unique_ptr<SettingsPage>(new MenuButtonPage(sheet_, *this)));
    SetProgramChooser(this);
}

IconPagesWiring::~IconPagesWiring()
{
    // Another chooser may have been registered since; that one is left in place.
    if (GetProgramChooser() == this)
        SetProgramChooser(nullptr);
}

bool IconPagesWiring::GiveIconAt(POINT screen, const std::string& file, int index)
{
    // Five characters are the least accepted: "a.ico" passes, "a.ic" does not.
    if (index < 0 || file.size() < 5)
        return false;
    HWND under = WindowFromPoint(screen);
    // The point may hit a child control, while the lookups below go by top-level window.
    if (under)
        under = GetAncestor(under, GA_ROOT);
    if (!under)
        return false;
    if (PanelWindow* panel = manager_.PanelOfWindow(under)) {
        // A hidden panel ends the search; the free buttons are not tried.
        if (!panel->Visible())
            return false;
        POINT client = screen;
        ScreenToClient(panel->Hwnd(), &client);
        return GiveIcon(*panel, client, file, index);
    }
    // Preview copies are not found by this lookup, so an icon dropped on one is refused.
    FreeButtonWindow* freeButton = TheButtonHost().FreeButtonOfWindow(under);
    return freeButton && manager_.FreeButtons.ChangeIconOfWindow(freeButton, file.c_str(), index);
}

bool IconPagesWiring::GiveIconToCurrentPanel(POINT client, const std::string& file, int index)
{
    PanelWindow* panel = manager_.CurrentPanel();
    return panel && index >= 0 && file.size() >= 5 && GiveIcon(*panel, client, file, index);
}

bool IconPagesWiring::GiveIcon(PanelWindow& panel, POINT client, const std::string& file, int index)
{
    const int at = panel.ButtonAt(client.x, client.y);
    // Index 0 is not a button that can take an icon; CurrentPanelHasMenuButton also starts at 1.
    ButtonRecord* button = at > 0 ? panel.Buttons().ButtonAt(at) : nullptr;
    if (!button || !button->ChangeIcon(file.c_str(), index))
        return false;
    // A menu or panel button's icon is its entry's: the frame repaints
    // every button of the entry. A file button's own icon is its content.
    if (button->kind == kFileButton)
        panel.ButtonContentChanged(at);
    return true;
}

bool IconPagesWiring::CurrentPanelHasMenuButton(const std::string& name) const
{
    PanelWindow* panel = manager_.CurrentPanel();
    if (!panel)
        return false;
    ButtonList& buttons = panel->Buttons();
    for (int i = 1; i < buttons.Size(); ++i) {
        const ButtonRecord* b = buttons.ButtonAt(i);
        // The name must match exactly, including case.
        if (b && b->kind == kMenuButton && b->target == name)
            return true;
    }
    return false;
}

bool IconPagesWiring::AddMenuButtonToCurrentPanel(const std::string& name)
{
    PanelWindow* panel = manager_.CurrentPanel();
    return panel && PanelAddMenuButton(*panel, name);
}

void IconPagesWiring::RedrawMenuButtons(const std::string& name)
{
    manager_.RedrawMenuButtons(name);
}

bool IconPagesWiring::DropButton(const ButtonRecord& button)
{
    // Both nonzero results count as a successful drop. Neither a source panel nor a source free
    // button is given, as the button comes from a settings page.
    return manager_.Editor().DropRule(nullptr, nullptr, button) != 0;
}

std::string IconPagesWiring::ChooseProgram(const std::string& document)
{
    ProgramChoiceDialog dialog;
    dialog.documentPath = document;
    dialog.makeDefault = true;
    dialog.exeDialogFolder = &manager_.Frame().Settings.ExeDialogFolder;
    dialog.folderWithoutTree = manager_.FolderWithoutTree();
    // Anything but OK gives an empty string, and the sheet is not told of a change.
    if (dialog.DoModal(manager_.Frame().Hwnd()) != IDOK)
        return std::string();
    // The sheet hears of it only if the dialog really set a new default.
    if (dialog.madeDefault)
        sheet_.AssociationsChanged();
    return dialog.programPath;
}
