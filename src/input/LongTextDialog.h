#pragma once
// The long-text box: a one-line editor with very large letters that takes
// over the text of a field and, on OK, gives the edited text back to it. It
// is modal and keeps its place in "[CBigText]".
#include "framework/Dialog.h"
#include "framework/Gdi.h"
#include "input/InputAidButtons.h"

#include <string>

class InputHistory;

constexpr int kLongTextMaxCharacters = 32;

class LongTextDialog : public fw::Dialog {
public:
    // history null: "H" stays greyed.
    LongTextDialog(const std::string& text, InputHistory* history);
    ~LongTextDialog() override;

    // The edited text after OK.
    const std::string& Text() const { return text_; }
    // The box open now, or null.
    static LongTextDialog* Showing();

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnOK() override;
    bool OnHelp() override;
    void OnDestroy() override;

private:
    std::string text_;
    InputHistory* history_;
    InputAidButtons aids_;
    fw::Icon smallIcon_;
};

// The "B" of a field: the field's whole text is selected and edited in the
// long-text box; on OK the edited text, blanks trimmed at both ends,
// replaces it as one replacement the field's undo takes back. Nothing
// happens unless owner and field exist; true when the text was replaced.
bool OpenLongTextBox(HWND owner, HWND field, InputHistory* history);
