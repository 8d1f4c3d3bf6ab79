/*
 * Runs a modal prompt for a name and returns it trimmed, or an empty string when the dialog ends
 * with anything but OK. Each edit re-evaluates the text, first against the character rules and
 * then by asking the owner window, and the answer switches the OK button. Pressing OK evaluates
 * once more before the name is stored for the caller.
 */
#include "framework/Win.h"

#include "options/DesignNamePrompt.h"

#include "options/DesignRules.h"
#include "framework/Dialog.h"
#include "framework/Resource.h"
#include "framework/Gdi.h"
#include "res/SettingsSheetIds.h"
#include "res/resource.h"
#include "services/MessageBoxes.h"


namespace {

class DesignNameDialog : public fw::Dialog {
public:
    DesignNameDialog(HWND owner, const std::string& caption, int checkCode)
        : fw::Dialog(IDD_DESIGN_NAME), owner_(owner), caption_(caption), checkCode_(checkCode)
    {
    }
    const std::string& Name() const { return name_; }

protected:
    bool OnInit() override
    {
        Window().SetText(caption_);
        icon_.Reset(fw::LoadIconResource(IDI_DIALOG, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)));
        Window().SetIcon(icon_.Get(), false);
        Item(IDC_NAME_TEXT).Send(EM_LIMITTEXT, kDesignNameMaxCharacters);
        EnableItem(IDOK, false);
        return true;
    }
    bool OnCommand(int id, int code, HWND control) override
    {
        if (id == IDC_NAME_TEXT && code == EN_CHANGE) {
            EnableItem(IDOK, Acceptable());
            return true;
        }
        return fw::Dialog::OnCommand(id, code, control);
    }
    bool OnHelp() override
    {
        OpenHelp("CInputString.html");
        return true;
    }
    void OnOK() override
    {
        // The owner is asked again here, so its answer at this moment counts and not the one given
        // at the last edit. A refusal beeps and leaves the dialog open.
        if (!Acceptable()) {
            MessageBeep(MB_ICONEXCLAMATION);
            return;
        }
        name_ = TrimSpaces(ItemText(IDC_NAME_TEXT));
        End(IDOK);
    }

private:
    bool Acceptable() const
    {
        const std::string text = TrimSpaces(ItemText(IDC_NAME_TEXT));
        if (!AcceptableName(text))
            return false;
        // A check code of 0 or a null owner skips the owner's check. SendMessageW waits for the
        // answer, so the pointer into the local text is valid only during the call.
        return !checkCode_ || !owner_ ||
               SendMessageW(owner_, kDesignNameCheckMessage, (WPARAM)checkCode_, (LPARAM)text.c_str()) != 0;
    }

    HWND owner_;
    std::string caption_;
    int checkCode_;
    std::string name_;
    fw::Icon icon_;
};

} // namespace

std::string AskDesignName(HWND owner, const std::string& caption, int checkCode)
{
    DesignNameDialog dialog(owner, caption, checkCode);
    return dialog.DoModal(owner) == IDOK ? dialog.Name() : std::string();
}
