#pragma once
// The input-string dialog: a small modal prompt for a name, which checks the
// name while it is typed and offers the "H", "K" and "B" aids on its field.
// "Ｏ　Ｋ" is enabled only while the text is acceptable: not blank, free of
// the forbidden characters and, with a check code, accepted by the owner.
#include "framework/Dialog.h"
#include "framework/Gdi.h"
#include "input/InputAidButtons.h"

#include <optional>
#include <string>

class InputHistory;

constexpr int kPromptMaxCharacters = 32;
// Sent to the owner while the text changes when a check code is given:
// wParam the check code, lParam the text with blanks trimmed (a
// null-terminated cp932 string, valid during the call). A non-zero answer
// accepts the text.
constexpr UINT kCheckTextMessage = 1186;

struct TextPrompt {
    std::string caption = "Input String";
    std::string initialText;
    // The characters the text may not hold; none given: / : , . [ ] ; * ? <
    // > | \ and the double quote. An empty set forbids nothing.
    std::optional<std::string> forbidden;
    InputHistory* history = nullptr;   // the confirmed text is added to it
    int checkCode = 0;                 // 0: the owner is not asked
};

class TextPromptDialog : public fw::Dialog {
public:
    TextPromptDialog(HWND checker, const TextPrompt& prompt);
    ~TextPromptDialog() override;

    // The text after OK, blanks trimmed at both ends.
    const std::string& Text() const { return text_; }
    bool TextAcceptable(const std::string& text) const;
    // The dialog open now, or null.
    static TextPromptDialog* Showing();

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnOK() override;
    bool OnHelp() override;
    void OnDestroy() override;

private:
    HWND checker_;
    TextPrompt prompt_;
    std::string text_;
    InputAidButtons aids_;
    fw::Icon smallIcon_;
};

// Asks for a text over owner (which is also asked to check it when the
// prompt has a check code). On OK the text with blanks trimmed, on cancel
// an empty text.
std::string AskForText(HWND owner, const TextPrompt& prompt);
