/*
 * Edits a copy of a field's text in a modal box and writes it back only after OK. OpenLongTextBox
 * reads the field, runs the box and replaces the text; the dialog itself never touches that field.
 * The pointer behind Showing() is set in OnInit and cleared when the window or the object goes.
 */
#include "input/LongTextDialog.h"

#include "services/MessageBoxes.h"
#include "services/Placement.h"
#include "framework/Edit.h"
#include "framework/Win.h"
#include "input/InputAidHost.h"
#include "input/TextChecks.h"
#include "res/InputDialogIds.h"
#include "res/resource.h"
#include "files/SettingsFile.h"

namespace {

LongTextDialog* showing = nullptr;

} // namespace

LongTextDialog::LongTextDialog(const std::string& text, InputHistory* history)
    : fw::Dialog(IDD_LONGTEXT), text_(text), history_(history)
{
}

LongTextDialog::~LongTextDialog()
{
    // The comparison keeps one box from clearing the pointer of another.
    if (showing == this)
        showing = nullptr;
}

LongTextDialog* LongTextDialog::Showing()
{
    return showing;
}

bool LongTextDialog::OnInit()
{
    showing = this;
    // The third id is 0 here, where TextPromptDialog passes its long-text button.
    aids_.Attach(hwnd_, IDC_LONGTEXT_EDIT, history_, {IDC_LONGTEXT_HISTORY, IDC_AID_KEYBOX, 0});
    fw::Edit edit(Item(IDC_LONGTEXT_EDIT));
    edit.LimitText(kLongTextMaxCharacters);
    edit.SetText(text_);
    edit.SelectAll();
    edit.ScrollCaret();
    RestorePosition(hwnd_, InputAids().RememberedRect(DialogRectId::LongTextDialog));
    smallIcon_.LoadResource(IDR_MAINFRAME, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    Window().SetIcon(smallIcon_, false);
    edit.SetFocus();
    return false;
}

bool LongTextDialog::OnCommand(int id, int code, HWND control)
{
    if (aids_.OnCommand(id, code))
        return true;
    if (id == IDC_LONGTEXT_CANCEL && code == BN_CLICKED) {
        OnCancel();
        return true;
    }
    return fw::Dialog::OnCommand(id, code, control);
}

void LongTextDialog::OnOK()
{
    // Read before End, while the edit control still exists. Blanks stay in; OpenLongTextBox trims
    // them.
    text_ = ItemText(IDC_LONGTEXT_EDIT);
    End(IDOK);
}

bool LongTextDialog::OnHelp()
{
    OpenHelp("CBigText.html");
    return true;
}

void LongTextDialog::OnDestroy()
{
    InputAids().RememberedRect(DialogRectId::LongTextDialog) = SavePosition(hwnd_);
    if (showing == this)
        showing = nullptr;
}

bool OpenLongTextBox(HWND owner, HWND field, InputHistory* history)
{
    if (!owner || !IsWindow(owner) || !field || !IsWindow(field))
        return false;
    fw::Edit edit(field);
    const std::string text = edit.Text();
    edit.SelectAll();
    LongTextDialog box(text, history);
    if (box.DoModal(owner) != IDOK)
        return false;
    // ReplaceSel affects just the selection, so the whole text is selected again after the box has
    // closed. Text of blanks alone empties the field and still returns true.
    edit.SelectAll();
    edit.ReplaceSel(TrimBlanks(box.Text()), true);
    return true;
}
