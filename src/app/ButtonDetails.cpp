/*
 * Shows one button's details in a modal dialog and turns the way it was closed into a
 * DetailResult: action 1 carries the edited fields, 2 asks for a run and 3 for a deletion. The
 * button comes in as a const reference, so carrying out the choice is left to the caller.
 */
#include "framework/Win.h"

#include "app/PanelManager.h"
#include "dialogs/ButtonDetailDialog.h"

// <windows.h> turned LoadIcon into a macro; the record's member must keep its name.
#include "buttons/ButtonRecord.h"

PanelDialogs::DetailResult PanelDialogs::ButtonDetails(HWND owner, const ButtonRecord& button,
                                                       const std::string& captionSuffix, bool editable,
                                                       std::string& exeFolder)
{
    ButtonDetailDialog dialog;
    dialog.FillFrom(button);
    dialog.captionSuffix = captionSuffix;
    dialog.readOnly = !editable;
    // The copied button lies on no panel: there is nothing to delete it from.
    dialog.deleteAllowed = captionSuffix != "    (コピー済みのボタン)";
    dialog.exeDialogFolder = &exeFolder;
    std::string caption;
    IconHandle icon = nullptr;
    button.GetCaptionAndIcon(caption, icon);
    // The dialog shows its own copy of the icon, destroyed once DoModal is over; the button's icon
    // stays with the button.
    dialog.displayIcon = CopyButtonIcon(icon);

    DetailResult result;
    switch (dialog.DoModal(owner)) {
    case kDetailChange:
        result.action = 1;
        result.title = dialog.editTitle;
        result.target = dialog.editTarget;
        result.document = dialog.editDocument;
        result.minimised = dialog.startMinimised;
        result.iconChanged = dialog.IconReplaced();
        break;
    case kDetailRun:
        result.action = 2;
        break;
    case kDetailDelete:
        result.action = 3;
        break;
    default:
        break;
    }
    DestroyButtonIcon(dialog.displayIcon);
    return result;
}
