#pragma once
// The popup that lists what a field remembers: a left click on an entry
// chooses it (it moves to the top of its list) and closes the popup; a right
// click closes it without a choice. In delete mode (its menu) a left click
// removes the entry instead. The popup is modal; it remembers its size in
// "[CInputHistry]" (several columns) or "[CInputHistry1]" (one column).
//
// And the ways a dialog's "H" button puts a chosen entry into its field.
#include "framework/Dialog.h"
#include "framework/Window.h"
#include "input/InputHistory.h"

#include <string>

class InputHistoryPopup : public fw::Dialog {
public:
    // history null: the popup ends at once, as cancelled. field: the window
    // the popup keeps clear of.
    InputHistoryPopup(InputHistory* history, HWND field);
    ~InputHistoryPopup() override;

    // The entry chosen, empty when none was.
    const std::string& Chosen() const { return chosen_; }
    bool DeleteMode() const { return deleteMode_; }
    HWND List() const { return list_.Handle(); }
    // The popup open now, or null.
    static InputHistoryPopup* Showing();

protected:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnOK() override;   // Enter takes the selected entry as a click would
    bool OnHelp() override;
    void OnDestroy() override;

private:
    // The list box, watched for the presses that arm a choice and the right
    // click that closes the popup.
    class ListWatch : public fw::Window {
    public:
        explicit ListWatch(InputHistoryPopup& popup) : popup_(popup) {}

    protected:
        LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        InputHistoryPopup& popup_;
    };

    bool MultiColumn() const;
    int FontSlot() const;
    int MinWidth() const;
    void Take(int index);
    void UpdateColumns();
    void FitList(UINT sizeType, int width, int height);

    InputHistory* history_;
    HWND field_;
    ListWatch list_;
    std::string chosen_;
    bool deleteMode_ = false;
    bool armed_ = false;
    bool initialising_ = true;
};

// Opens the popup of the list over owner (null: the field's top-level
// window), near the field, and answers the chosen entry cut to the list's
// maximum length, or an empty text. A list without entries only beeps.
std::string PickFromHistory(InputHistory* history, HWND owner, HWND field);
// The "H" of an edit field: the whole field is selected, and a chosen entry
// replaces it as one replacement the edit's undo takes back. True when an
// entry was chosen.
bool InsertFromHistory(InputHistory* history, HWND owner, HWND edit);
// The "H" of a field that is set as a whole (a static): a chosen entry
// becomes its text.
bool SetFromHistory(InputHistory* history, HWND owner, HWND field);
// The "H" of a folder field: true with *folder set when the chosen entry
// differs from current (letter case ignored) and names an existing file or
// folder, for the caller's folder list to select; otherwise a beep.
bool PickFolderFromHistory(InputHistory* history, HWND owner, HWND field, const std::string& current,
                           std::string* folder);
// The folder rule of that "H" alone, for an entry already chosen (beeps
// when it fails).
bool HistoryFolderUsable(const std::string& chosen, const std::string& current);
