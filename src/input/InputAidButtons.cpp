/*
 * Ties the aid buttons beside one text field to the history popup, the key box and the long-text
 * box. Attach stores the dialog, the ids and the history pointer, and UpdateButtons greys what the
 * field cannot use. OnCommand checks the same conditions again before it opens an aid, and hands
 * the focus back to the field except after some history picks. The field is looked up by id at
 * each use, so its handle is not stored.
 */
#include "input/InputAidButtons.h"

#include "framework/Win.h"
#include "input/InputHistory.h"
#include "input/InputHistoryPopup.h"
#include "input/KeyBox.h"
#include "input/LongTextDialog.h"

void InputAidButtons::Attach(HWND dialog, int fieldId, InputHistory* history, Ids ids, HistoryUse use)
{
    dialog_ = dialog;
    fieldId_ = fieldId;
    history_ = history;
    ids_ = ids;
    use_ = use;
    UpdateButtons();
}

HWND InputAidButtons::Field() const
{
    return dialog_ ? GetDlgItem(dialog_, fieldId_) : nullptr;
}

bool InputAidButtons::FieldUsable() const
{
    HWND field = Field();
    return field && IsWindowEnabled(field);
}

void InputAidButtons::UpdateButtons() const
{
    if (!dialog_)
        return;
    const bool usable = FieldUsable();
    auto enable = [&](int id, bool on) {
        if (id)
            if (HWND button = GetDlgItem(dialog_, id))
                EnableWindow(button, on ? TRUE : FALSE);
    };
    enable(ids_.history, usable && history_);
    enable(ids_.keyBox, usable);
    enable(ids_.longText, usable);
}

bool InputAidButtons::OnCommand(int id, int code)
{
    // Id 0 is ruled out first, because the id of a button the dialog lacks is 0 too and would
    // match.
    if (!dialog_ || id == 0 || (id != ids_.history && id != ids_.keyBox && id != ids_.longText))
        return false;
    if (code != BN_CLICKED)
        return true;
    // An earlier pick must not stay in Picked when this click chooses nothing.
    picked_.clear();
    if (!FieldUsable() || (id == ids_.history && !history_)) {
        // A keyboard shortcut can still reach a button the field cannot use.
        MessageBeep(MB_ICONEXCLAMATION);
        return true;
    }
    HWND field = Field();
    if (id == ids_.history) {
        if (use_ == HistoryUse::HandBack) {
            picked_ = PickFromHistory(history_, dialog_, field);
            return true;
        }
        if (use_ == HistoryUse::SetWholeText)
            SetFromHistory(history_, dialog_, field);
        else
            InsertFromHistory(history_, dialog_, field);
    } else if (id == ids_.keyBox) {
        KeyBox::Open(dialog_, field);
    } else {
        OpenLongTextBox(dialog_, field, history_);
    }
    // The field is ready for typing again, its selection as the aid left it.
    if (use_ == HistoryUse::InsertIntoEdit || id != ids_.history)
        SetFocus(field);
    return true;
}
