#pragma once
// The small buttons beside a text field that open the input aids, so that
// every dialog that carries them behaves alike:
//   "H" the field's input history: a chosen entry replaces the field's text
//       (one undoable replacement; a field set as a whole gets it as its text);
//   "K" the key box for the field: each key acts on the field at once;
//   "B" the long-text box: on its OK the edited text replaces the field's.
// The aids act only while the field is enabled; "H" also needs a history.
//
// Use: one InputAidButtons member per field; Attach in OnInit, pass every
// WM_COMMAND to OnCommand first, and call UpdateButtons after enabling or
// disabling the field.
#include "framework/Win.h"

#include <string>

class InputHistory;

class InputAidButtons {
public:
    struct Ids {
        int history = 0;    // "H"; 0 when the dialog has none
        int keyBox = 0;     // "K"
        int longText = 0;   // "B"
    };
    enum class HistoryUse {
        InsertIntoEdit,   // an edit field: one replacement of its whole text
        SetWholeText,     // a field that is only ever set as a whole
        HandBack,         // the dialog puts a chosen entry where it belongs (Picked)
    };

    // dialog: the dialog that holds the field and the buttons; history may
    // be null (then "H" stays greyed).
    void Attach(HWND dialog, int fieldId, InputHistory* history, Ids ids,
                HistoryUse use = HistoryUse::InsertIntoEdit);
    // True when the command was one of the aid buttons (handled here).
    bool OnCommand(int id, int code);
    // Greys the buttons that cannot act now.
    void UpdateButtons() const;

    HWND Field() const;
    InputHistory* History() const { return history_; }
    // HandBack: the entry the last "H" chose, empty when none was.
    const std::string& Picked() const { return picked_; }

private:
    bool FieldUsable() const;

    HWND dialog_ = nullptr;
    int fieldId_ = 0;
    InputHistory* history_ = nullptr;
    Ids ids_;
    HistoryUse use_ = HistoryUse::InsertIntoEdit;
    std::string picked_;
};
