/*
 * Asks for one line of text in a modal box and lets OK through only while the text is acceptable.
 * TextAcceptable decides this at the start, after each change and again in OnOK, so the three
 * places agree. AskForText runs the box and returns the trimmed text.
 */
#include "input/TextPromptDialog.h"

#include "services/MessageBoxes.h"
#include "framework/Edit.h"
#include "framework/Win.h"
#include "input/InputHistory.h"
#include "input/TextChecks.h"
#include "res/InputDialogIds.h"
#include "res/resource.h"

namespace {

TextPromptDialog* showing = nullptr;

} // namespace

TextPromptDialog::TextPromptDialog(HWND checker, const TextPrompt& prompt)
    : fw::Dialog(IDD_TEXTPROMPT), checker_(checker), prompt_(prompt)
{
}

TextPromptDialog::~TextPromptDialog()
{
    if (showing == this)
        showing = nullptr;
}

TextPromptDialog* TextPromptDialog::Showing()
{
    return showing;
}

bool TextPromptDialog::TextAcceptable(const std::string& text) const
{
    // A null forbidden selects the default set, while a pointer to an empty string forbids no
    // character.
    if (!AcceptableText(text, prompt_.forbidden ? *prompt_.forbidden : std::string(kDefaultForbiddenCharacters)))
        return false;
    if (prompt_.checkCode == 0)
        return true;
    const std::string trimmed = TrimBlanks(text);
    // The checker window gets the trimmed text, the same form OnOK stores, and answers nonzero to
    // accept. SendMessageW returns only after the answer, so the pointer to the local string holds
    // for the call. If the window is gone, the text is refused.
    return checker_ && IsWindow(checker_) &&
           SendMessageW(checker_, kCheckTextMessage, (WPARAM)prompt_.checkCode, (LPARAM)trimmed.c_str()) != 0;
}

bool TextPromptDialog::OnInit()
{
    showing = this;
    Window().SetText(prompt_.caption);
    aids_.Attach(hwnd_, IDC_PROMPT_EDIT, prompt_.history,
                 {IDC_PROMPT_HISTORY, IDC_AID_KEYBOX, IDC_AID_LONGTEXT});
    // Sets the button from the prompt's own text, so its first state doesn't depend on a change
    // notice from the field.
    EnableItem(IDOK, TextAcceptable(prompt_.initialText));
    smallIcon_.LoadResource(IDR_MAINFRAME, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    Window().SetIcon(smallIcon_, false);
    fw::Edit edit(Item(IDC_PROMPT_EDIT));
    edit.LimitText(kPromptMaxCharacters);
    edit.SetText(prompt_.initialText);
    edit.SelectAll();
    edit.SetFocus();
    return false;
}

bool TextPromptDialog::OnCommand(int id, int code, HWND control)
{
    if (aids_.OnCommand(id, code))
        return true;
    if (id == IDC_PROMPT_EDIT) {
        if (code == EN_CHANGE)
            EnableItem(IDOK, TextAcceptable(ItemText(IDC_PROMPT_EDIT)));
        return true;
    }
    return fw::Dialog::OnCommand(id, code, control);
}

void TextPromptDialog::OnOK()
{
    const std::string text = ItemText(IDC_PROMPT_EDIT);
    if (!TextAcceptable(text)) {
        // Enter still reaches a greyed "Ｏ　Ｋ".
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    // Trimmed before it goes to the history, so the history and the caller get the same text.
    text_ = TrimBlanks(text);
    if (prompt_.history)
        prompt_.history->Add(text_);
    End(IDOK);
}

bool TextPromptDialog::OnHelp()
{
    OpenHelp("CInputString.html");
    return true;
}

void TextPromptDialog::OnDestroy()
{
    if (showing == this)
        showing = nullptr;
}

// An empty result means that the box did not end with OK; accepted text cannot be empty, because
// TextAcceptable refuses blank input.
std::string AskForText(HWND owner, const TextPrompt& prompt)
{
    TextPromptDialog dialog(owner, prompt);
    if (dialog.DoModal(owner) != IDOK)
        return std::string();
    return dialog.Text();
}
