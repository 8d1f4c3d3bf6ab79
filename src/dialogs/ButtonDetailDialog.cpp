/*
 * Shows one button's details and lets the title and start state be edited on working copies.
 * OnInit loads the public members into the controls and notes the opening title; the title box,
 * the check box and ChooseProgram then each lead to UpdateChangeButton, which decides whether
 * there is a change to offer. EndWith copies the working title and start state back into the
 * public members just before the dialog ends, so closing by another way leaves those two as the
 * opener set them. A chosen program is written to editTarget at once.
 */
#include "framework/Win.h"

#include "dialogs/ButtonDetailDialog.h"

#include "buttons/MenuEntryTable.h"
#include "dialogs/DialogCommon.h"
#include "framework/Edit.h"
#include "framework/Resource.h"
#include "res/ButtonDetailIds.h"
#include "res/resource.h"
#include "services/MessageBoxes.h"
#include "services/Placement.h"
#include "util/Mbcs.h"
#include "util/Path.h"
#include "util/Shell.h"

// <windows.h> turned LoadIcon into a macro; the record's member must keep its name.
#include "buttons/ButtonRecord.h"

namespace {

constexpr int kTitleCharacters = 32;

// The first five built-in entries are the menu functions.
constexpr int kMenuFunctions = 5;

bool IsMenuFunctionTitle(const std::string& text)
{
    // The index counts from 1: answers 1 and 5 are menu functions, 0 and 6 are not.
    const int index = MenuEntryTable::MenuFunctionIndex(text);
    return index >= 1 && index <= kMenuFunctions;
}

// A document button: its document is an absolute drive path longer than 5 bytes.
bool IsDocumentPath(const std::string& document)
{
    // The length test comes first and keeps the two index accesses in range. "C:\a.b" (6 bytes)
    // passes, "C:\ab" (5 bytes) and a path starting with "\\" do not.
    return document.size() > 5 && document[1] == ':' && document[2] == '\\';
}

} // namespace

ButtonDetailDialog::ButtonDetailDialog() : fw::Dialog(IDD_BUTTONDETAIL) {}

ButtonDetailDialog::~ButtonDetailDialog()
{
    // Freed here and not in OnDestroy, so that IconReplaced() still answers correctly after the
    // window has gone. displayIcon is left alone.
    DestroyButtonIcon(ownIcon_);
    if (smallIcon_)
        DestroyIcon(smallIcon_);
}

void ButtonDetailDialog::FillFrom(const ButtonRecord& button)
{
    buttonKind = button.kind;
    editTitle = button.title;
    editTarget = button.target;
    editDocument = button.document;
    // Only the minimised state is told apart; any other show command reads as false.
    startMinimised = button.showCommand == kShowMinimised;
    editIconFile = button.iconFile;
}

std::string ButtonDetailDialog::CleanTitle(const std::string& text, const std::string& openingTitle)
{
    // One call replaces one comma: "a,b,c" becomes "a_b,c". The menu name test follows, on the
    // text with its leading blanks still in place, and an opening title put back by it is trimmed
    // like any other.
    std::string t = text;
    const size_t comma = t.find(',');   // a comma is never a trail byte in cp932
    if (comma != std::string::npos)
        t[comma] = '_';
    if (IsMenuFunctionTitle(t))
        t = openingTitle;
    // A title of blanks alone comes out empty, which UpdateChangeButton and EndWith both look for.
    size_t start = 0;
    while (start < t.size() && (t[start] == ' ' || t[start] == '\t'))
        ++start;
    return t.substr(start);
}

bool ButtonDetailDialog::OnInit()
{
    SetWindowTextW(hwnd_, fw::Wide("ボタンのデーター詳細" + captionSuffix).c_str());
    smallIcon_ = fw::LoadIconResource(IDI_DIALOG, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    if (smallIcon_)
        SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, (LPARAM)smallIcon_);
    ShowIcon(displayIcon);

    // Must come before the EnableItem calls below, which depend on readOnly.
    if (buttonKind != kFileButton)
        readOnly = true;
    openingTitle_ = editTitle;
    workingTitle_ = editTitle;
    workingCheck_ = startMinimised;

    fw::Edit title(Item(IDC_DETAIL_TITLE));
    title.LimitText(kTitleCharacters);
    // Filling the box raises a change notice; without the flag TitleChanged would clean the
    // opening title before the user has typed anything.
    editingTitle_ = true;
    SetItemText(IDC_DETAIL_TITLE, editTitle);
    editingTitle_ = false;
    Check(IDC_DETAIL_MINIMISED, startMinimised);
    // Only the display is shortened. The full path stays in editTarget, which the path menu and
    // ChooseProgram use.
    SetItemText(IDC_DETAIL_TARGET, ShortenPath(Item(IDC_DETAIL_TARGET).Handle(), editTarget));
    SetItemText(IDC_DETAIL_DOCUMENT, ShortenPath(Item(IDC_DETAIL_DOCUMENT).Handle(), editDocument));

    const char* label = buttonKind == kFileButton    ? "実行ファイル"
                        : buttonKind == kPanelButton ? "表示パネル"
                                                     : "コマンド";
    SetItemText(IDC_DETAIL_TARGET_LABEL, label);
    if (buttonKind != kFileButton) {
        SetItemText(IDC_DETAIL_DOC_LABEL, "");
        EnableItem(IDC_DETAIL_RUN, false);
    }
    EnableItem(IDC_DETAIL_CHOOSE, !readOnly && IsDocumentPath(editDocument));
    EnableItem(IDC_DETAIL_TITLE, !readOnly);
    titleAids_.Attach(hwnd_, IDC_DETAIL_TITLE, nullptr, {0, IDC_DETAIL_KEYBOX, IDC_DETAIL_BIGTEXT});
    titleAids_.UpdateButtons();
    EnableItem(IDC_DETAIL_MINIMISED, !readOnly);
    // Independent of readOnly: a button that cannot be edited may still be deleted.
    EnableItem(IDC_DETAIL_DELETE, deleteAllowed);
    UpdateChangeButton();
    PlaceAtPointer(hwnd_, false);
    return true;
}

void ButtonDetailDialog::ShowIcon(IconHandle icon)
{
    SendDlgItemMessageW(hwnd_, IDC_DETAIL_ICON, STM_SETICON, (WPARAM)(HICON)icon, 0);
}

void ButtonDetailDialog::TitleChanged()
{
    if (editingTitle_)
        return;
    const std::string text = ItemText(IDC_DETAIL_TITLE);
    const std::string clean = CleanTitle(text, openingTitle_);
    workingTitle_ = clean;
    if (clean != text) {
        // Writing back raises a new change notice, which takes the next
        // comma in turn.
        fw::Edit title(Item(IDC_DETAIL_TITLE));
        // Read before the text is replaced, since that moves the caret. For "a,b,c" the write
        // below runs this method again for the second comma, and the innermost call, finding
        // nothing to clean, updates the Change button. The outermost call sets the caret last, so
        // it returns to where the user was typing.
        int start = 0, end = 0;
        title.GetSel(start, end);
        SetItemText(IDC_DETAIL_TITLE, clean);
        title.SetSel(start, start);
        return;
    }
    UpdateChangeButton();
}

// startMinimised still holds the opening state here, because only EndWith overwrites it. Typing
// the old title back therefore disables the button again.
void ButtonDetailDialog::UpdateChangeButton()
{
    // A program chosen for the document is a change too, whatever the title
    // does afterwards.
    const bool differs = workingTitle_ != openingTitle_ || workingCheck_ != startMinimised || programChanged_;
    EnableItem(IDC_DETAIL_CHANGE, !readOnly && !workingTitle_.empty() && differs);
}

void ButtonDetailDialog::ChooseProgram()
{
    if (readOnly || !IsDocumentPath(editDocument))
        return;
    // Worked out before editTarget is overwritten, as it compares with the old program. A button
    // with an icon file of its own keeps that icon.
    const bool iconFollows = editIconFile.empty() || EqualsNoCase(editIconFile, editTarget);
    // Stands in when the opener gave no folder string; the chosen folder is then forgotten on
    // return.
    std::string scratchFolder;
    std::string& folder = exeDialogFolder ? *exeDialogFolder : scratchFolder;
    const std::string program = SelectProgram(hwnd_, folder);
    if (program.empty())
        return;
    editTarget = program;
    SetItemText(IDC_DETAIL_TARGET, ShortenPath(Item(IDC_DETAIL_TARGET).Handle(), editTarget));
    if (iconFollows) {
        // A program without an icon leaves the old one.
        if (IconHandle icon = FileExists(program) ? LoadButtonIcon(program, 0) : nullptr) {
            // The new icon is shown before the previous one is destroyed, so the static does not
            // keep a dead handle.
            ShowIcon(icon);
            DestroyButtonIcon(ownIcon_);
            ownIcon_ = icon;
            editIconFile = program;
        }
    }
    programChanged_ = true;
    UpdateChangeButton();
}

void ButtonDetailDialog::EndWith(int code)
{
    // Needed for Run above all: an empty title disables Change, but not Run. The dialog stays open
    // after the message.
    if (buttonKind == kFileButton && workingTitle_.empty()) {
        MessageBoxOwner::Inform("タイトルを設定してください");
        return;
    }
    // Done for Run as well, so the opener finds the edited title and start state with either code.
    editTitle = workingTitle_;
    startMinimised = workingCheck_;
    End(code);
}

bool ButtonDetailDialog::PathClicked(POINT screen)
{
    return ShowPathMenuOfStaticAt(hwnd_, screen,
                                  {{IDC_DETAIL_TARGET, &editTarget}, {IDC_DETAIL_DOCUMENT, &editDocument}});
}

bool ButtonDetailDialog::OnCommand(int id, int code, HWND control)
{
    if (titleAids_.OnCommand(id, code))
        return true;
    switch (id) {
    case IDC_DETAIL_TITLE:
        if (code == EN_CHANGE)
            TitleChanged();
        return true;
    case IDC_DETAIL_MINIMISED:
        if (code == BN_CLICKED) {
            workingCheck_ = IsChecked(IDC_DETAIL_MINIMISED);
            UpdateChangeButton();
        }
        return true;
    case IDC_DETAIL_CHOOSE:
        ChooseProgram();
        return true;
    case IDC_DETAIL_TARGET:
    case IDC_DETAIL_DOCUMENT:
        if (code == STN_CLICKED) {
            POINT p;
            // The click notice carries no position, so the pointer is asked; PathClicked expects
            // screen coordinates.
            GetCursorPos(&p);
            PathClicked(p);
        }
        return true;
    case IDC_DETAIL_CHANGE:
        if (!readOnly)
            EndWith(kDetailChange);
        return true;
    case IDC_DETAIL_RUN:
        if (buttonKind == kFileButton)
            EndWith(kDetailRun);
        return true;
    case IDC_DETAIL_DELETE:
        // Ends directly, without EndWith: an empty title does not stop a deletion, and title edits
        // are not copied back.
        if (deleteAllowed)
            End(kDetailDelete);
        return true;
    case IDHELP:
        OnHelp();
        return true;
    default:
        return fw::Dialog::OnCommand(id, code, control);
    }
}

INT_PTR ButtonDetailDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A right click on a path: the static passes its context menu request on.
    if (message == WM_CONTEXTMENU) {
        if (PathClicked(ContextMenuPoint(lParam)))
            return TRUE;
    }
    return fw::Dialog::OnMessage(message, wParam, lParam);
}

bool ButtonDetailDialog::OnHelp()
{
    OpenHelp("CDelSw.html");
    return true;
}

void ButtonDetailDialog::OnDestroy()
{
    // Takes the icon off the static while its handle is still valid; the destructor frees ownIcon_
    // only later.
    ShowIcon(nullptr);
}
