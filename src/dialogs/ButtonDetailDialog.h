#pragma once
// The button detail dialog: one button's title, program (or panel or
// command), document, icon and start state. A file button's title, start
// state and, for a document button, the program that opens the document can
// be edited. The dialog changes nothing itself: it ends with a request
// (change, run, delete or close) that the opener carries out.
#include "buttons/ButtonIcon.h"
#include "framework/Dialog.h"
#include "input/InputAidButtons.h"

#include <string>

class ButtonRecord;

// The dialog's end codes.
constexpr int kDetailChange = 1026;
constexpr int kDetailRun = 3;
constexpr int kDetailDelete = 1031;
constexpr int kDetailClose = 2;

class ButtonDetailDialog : public fw::Dialog {
public:
    ButtonDetailDialog();
    ~ButtonDetailDialog() override;

    // Set by the opener before DoModal.
    bool deleteAllowed = false;
    bool readOnly = false;            // forced on for menu and panel buttons
    std::string captionSuffix;
    IconHandle displayIcon = nullptr; // shown; the opener owns it
    int buttonKind = 0;
    std::string editTitle;
    std::string editTarget;
    std::string editDocument;
    bool startMinimised = false;
    std::string editIconFile;
    // Where the program chooser starts, and what it becomes (may be null).
    std::string* exeDialogFolder = nullptr;

    // Fills the members from a record (icon: a copy the dialog gives back).
    void FillFrom(const ButtonRecord& button);
    // A new program was chosen and its icon replaced the one shown.
    bool IconReplaced() const { return ownIcon_ != nullptr; }

    // What the title box's text becomes: the first comma turned into "_",
    // a menu function's name turned back into the opening title, leading
    // blanks removed.
    static std::string CleanTitle(const std::string& text, const std::string& openingTitle);

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    bool OnHelp() override;
    void OnDestroy() override;

private:
    void TitleChanged();
    void UpdateChangeButton();
    void ChooseProgram();
    void EndWith(int code);
    bool PathClicked(POINT screen);
    void ShowIcon(IconHandle icon);

    std::string openingTitle_;
    std::string workingTitle_;
    bool workingCheck_ = false;
    IconHandle ownIcon_ = nullptr;    // a chosen program's icon, held here
    HICON smallIcon_ = nullptr;
    bool editingTitle_ = false;
    bool programChanged_ = false;
    InputAidButtons titleAids_;   // "K" and "B" on the title
};
