/*
 * Lets the user confirm, replace or try out the program for one document. The opener fills the
 * public fields and OnInit shows them. A program from the history or the file dialog goes through
 * SetProgram, which keeps the full path, its shortened display and the enabled buttons in step.
 * OnOK stores the association if asked, adds the program to the history and ends with IDOK.
 */
#include "framework/Win.h"

#include "dialogs/ProgramChoiceDialog.h"

#include "buttons/AssociationTable.h"
#include "dialogs/DialogCommon.h"
#include "input/InputHistories.h"
#include "res/IconPagesIds.h"
#include "services/MessageBoxes.h"
#include "services/Placement.h"
#include "util/Path.h"
#include "util/Shell.h"

namespace {

// Shorter texts are no document or program path at all.
constexpr size_t kShortestPath = 6;

} // namespace

ProgramChoiceDialog::ProgramChoiceDialog() : fw::Dialog(IDD_PROGRAMCHOICE) {}

bool ProgramChoiceDialog::OnInit()
{
    SetItemText(IDC_CHOICE_DOCUMENT, ShortenPath(Item(IDC_CHOICE_DOCUMENT).Handle(), documentPath));
    Check(IDC_CHOICE_MAKE_DEFAULT, makeDefault);
    programAids_.Attach(hwnd_, IDC_CHOICE_PROGRAM, &AppInputHistories().Get(HistoryList::ProgramPath),
                        InputAidButtons::Ids{IDC_CHOICE_HISTORY, 0, 0}, InputAidButtons::HistoryUse::HandBack);
    SetProgram(programPath);
    PlaceAtPointer(hwnd_, false);
    return true;
}

void ProgramChoiceDialog::SetProgram(const std::string& program)
{
    // OnInit passes programPath itself, so this can be a self-assignment, which std::string
    // allows.
    programPath = program;
    SetItemText(IDC_CHOICE_PROGRAM, ShortenPath(Item(IDC_CHOICE_PROGRAM).Handle(), programPath));
    UpdateButtons();
}

void ProgramChoiceDialog::UpdateButtons()
{
    // More than 7 bytes are needed: "C:\a.exe" has 8 and passes, "notepad" has 7 and does not.
    const bool usable = ProgramAcceptable(programPath);
    EnableItem(IDOK, usable);
    EnableItem(IDC_CHOICE_TEST, usable);
    EnableItem(IDC_CHOICE_MAKE_DEFAULT, usable);
}

void ProgramChoiceDialog::OnOK()
{
    // Read before the paths are checked, so makeDefault follows the box even when OK is turned
    // down below.
    makeDefault = IsChecked(IDC_CHOICE_MAKE_DEFAULT);
    if (documentPath.size() < kShortestPath || programPath.size() < kShortestPath ||
        !ProgramAcceptable(programPath)) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    // The association is set only when the box is checked. If the table does not take it,
    // madeDefault stays false and the dialog still ends with IDOK.
    madeDefault = makeDefault && AssociationTable.SetAssociation(ExtensionOf(documentPath), programPath);
    AppInputHistories().Get(HistoryList::ProgramPath).Add(programPath);
    End(IDOK);
}

bool ProgramChoiceDialog::PathClicked(POINT screen)
{
    // The document first, then the program.
    return ShowPathMenuOfStaticAt(hwnd_, screen,
                                  {{IDC_CHOICE_DOCUMENT, &documentPath}, {IDC_CHOICE_PROGRAM, &programPath}});
}

bool ProgramChoiceDialog::OnCommand(int id, int code, HWND control)
{
    if (programAids_.OnCommand(id, code)) {
        // The control holds only a shortened path, so the full pick is taken from here. An empty
        // pick keeps the current program.
        if (!programAids_.Picked().empty())
            SetProgram(programAids_.Picked());
        return true;
    }
    switch (id) {
    case IDC_CHOICE_BROWSE: {
        std::string scratch;
        // Without an opener's folder, scratch stands in and whatever is written to it is dropped.
        std::string& folder = exeDialogFolder ? *exeDialogFolder : scratch;
        const std::string chosen = SelectProgram(hwnd_, folder);
        // A result of 7 bytes or fewer, an empty one included, leaves the program as it was.
        if (ProgramAcceptable(chosen))
            SetProgram(chosen);
        return true;
    }
    case IDC_CHOICE_TEST:
        if (ProgramAcceptable(programPath))
            OpenWithProgram(hwnd_, programPath, documentPath, SW_SHOWNORMAL, folderWithoutTree);
        return true;
    case IDC_CHOICE_DOCUMENT:
    case IDC_CHOICE_PROGRAM:
        if (code == STN_CLICKED) {
            POINT p;
            GetCursorPos(&p);
            PathClicked(p);
        }
        return true;
    case IDC_CHOICE_HELP:
        OnHelp();
        return true;
    }
    return fw::Dialog::OnCommand(id, code, control);
}

INT_PTR ProgramChoiceDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CONTEXTMENU) {
        // A point on neither path leaves the message to the base class.
        if (PathClicked(ContextMenuPoint(lParam)))
            return TRUE;
    }
    return fw::Dialog::OnMessage(message, wParam, lParam);
}

bool ProgramChoiceDialog::OnHelp()
{
    OpenHelp("CRunFileSelect.html");
    return true;
}
