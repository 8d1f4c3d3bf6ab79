/*
 * Drives the pop-up menu of a button, whether it lies on a panel, floats free or is listed in a
 * dialog, and also handles bulk deletion and dropped buttons. ShowButtonMenu records the button
 * and its one owner in Context; Prune and UpdateMenuState fit the menu to it, and RunCommand
 * passes the chosen id to OnPanel. CopiedButton and CopiedColors outlive the context, so a copy
 * taken in one menu can be pasted from a later one. Panel buttons are changed here directly, free
 * buttons through FreeDesk, and a dialog's buttons by a message posted to that dialog.
 */
#include "framework/Win.h"

#include "app/ButtonEditing.h"

#include "app/Menus.h"
#include "services/MessageBoxes.h"
#include "app/PanelManager.h"
#include "buttons/MenuEntryTable.h"
#include "panel/PanelWindow.h"
#include "panel/PanelSink.h"
#include "design/ColourSetList.h"
#include "res/MenuIds.h"
#include "util/Path.h"
#include "util/Shell.h"

#include "buttons/ButtonRecord.h"

namespace {

constexpr int kClosePanelFunction = 4;   // "パネル閉じる"

bool IsClosePanelButton(const ButtonRecord& b)
{
    return b.kind == kMenuButton && MenuEntryTable::MenuFunctionIndex(b.title) == kClosePanelFunction;
}

// A file is there when the file system finds it, or when it is a folder or
// a drive root, which the file search does not find.
bool PathPresent(const std::string& path)
{
    return FileExists(path) || IsFolder(path);
}

struct Question {
    int command;
    const char* question;
    const char* caption;
};

// An id without a row here makes QuestionFor fail, and Confirm then answers no without showing a
// box.
const Question kQuestions[] = {
    {IDM_BUTTON_DETAILS, "選択されているボタンの登録内容を変更しますか？", "選択ボタンの登録内容を変更"},
    {IDM_BUTTON_DELETE, "選択されているボタンを削除しますか？", "選択ボタンを削除"},
    {IDM_BUTTON_CUT, "選択されているボタンをカットしますか？", "選択ボタンをカット"},
    {IDM_BUTTON_PASTE, "選択されているボタンの位置にコピー済みのボタンを貼り付けますか？",
     "選択ボタンの位置にコピー済みのボタンを貼り付け"},
    {IDM_BUTTON_REPLACE, "選択されているボタンをコピー済みのボタンに置換しますか？",
     "選択ボタンをコピー済みのボタンに置換"},
};

// The ids RunCommand accepts. A new command needs an entry here as well as a case in OnPanel, or
// it is turned down before OnPanel is reached.
const int kButtonCommands[] = {IDM_BUTTON_DETAILS, IDM_BUTTON_COPY,    IDM_BUTTON_CUT,     IDM_BUTTON_DELETE,
                               IDM_BUTTON_FREE,    IDM_BUTTON_EXPLORER, IDM_COPIED_DETAILS, IDM_COPIED_FREE,
                               IDM_BUTTON_PASTE,   IDM_BUTTON_REPLACE, IDM_COPY_COLOURS,   IDM_PASTE_COLOURS,
                               IDM_FREE_DESIGN};

} // namespace

ButtonEditor::ButtonEditor(PanelManager& manager) : manager_(manager)
{
    // Until colours are copied, the five entries hold the standard set, cut to the low 24 bits:
    // 0x01FF8040 becomes 0xFF8040.
    const ColourSet standard = AppColourSetList().Standard();
    for (size_t i = 0; i < 5; ++i)
        CopiedColors.colours[i] = standard[i] & 0xFFFFFF;
}

bool ButtonEditor::Usable(const ButtonRecord& button)
{
    return !button.title.empty() && !button.IsTopMenuButton();
}

bool ButtonEditor::FreeButtonExistsFor(const std::string& target) const
{
    return !target.empty() && manager_.FreeButtons.FindTarget(target) > 0;
}

bool ButtonEditor::IsButtonCommand(int id) const
{
    for (int c : kButtonCommands)
        if (c == id)
            return true;
    return false;
}

// --- showing the menu -------------------------------------------------------------

bool ButtonEditor::ShowButtonMenu(HWND caller, PanelWindow* panel, FreeButtonWindow* freeButton, int index, POINT point,
                                  ButtonRecord* button, bool mayCutOrDelete, bool mayPaste, bool mayReplace,
                                  const RECT& buttonRect)
{
    // Exactly one of dialog, panel and free button may own the menu, because later steps choose
    // their route by which of the three is set. A panel and a free button together give 2, and the
    // menu is refused.
    const int owners = (caller ? 1 : 0) + (panel ? 1 : 0) + (freeButton ? 1 : 0);
    if (!button || button->title.empty() || owners != 1)
        return false;
    Context.callerWindow = caller;
    Context.panel = panel;
    Context.freeButton = freeButton;
    Context.buttonIndex = index;
    Context.point = point;
    Context.button = button;
    Context.mayCutOrDelete = mayCutOrDelete;
    Context.mayPaste = mayPaste;
    Context.mayReplace = mayReplace;
    Context.buttonRect = buttonRect;
    // The context has to be filled before the menu opens and is dropped right after, so the chosen
    // command must run before ShowPopupMenu returns.
    bool shown = manager_.ShowPopupMenu(IDM_BUTTONPOPUP, manager_.FrameWindow());
    Clear();
    return shown;
}

bool ButtonEditor::ShowForPanel(PanelWindow& panel, int index, POINT point, const RECT& cell)
{
    ButtonRecord* button = panel.Buttons().ButtonAt(index);
    if (!button)
        return false;
    // A copy that conflicts with a button on this panel can be neither pasted nor used as a
    // replacement, so both permissions fall together. The last argument is false here, while
    // Confirm passes true where the user is to be told.
    const bool copiedHere =
        !CopiedButton.title.empty() && panel.Buttons().FindConflict(CopiedButton, panel.FileName(), false) != 0;
    return ShowButtonMenu(nullptr, &panel, nullptr, index, point, button, true, !copiedHere, !copiedHere, cell);
}

// Takes out the items that do not apply to this button, while UpdateMenuState greys those that are
// merely unavailable. An item may be removed twice, such as Cut for a top menu button that may not
// be cut; the second RemoveMenu just fails.
bool ButtonEditor::Prune(HMENU menu) const
{
    const ButtonRecord* b = Context.button;
    if (!b)
        return false;
    if (!Context.freeButton)
        RemoveWithSeparatorAbove(menu, IDM_FREE_DESIGN);
    if (!CopiedButton.title.empty()) {
        // Replacing needs the same kind on both sides and a copy that differs from this button.
        // ReplaceWithCopy tests the kind again.
        const bool replace = CopiedButton.kind == b->kind && Context.mayReplace && !CopiedButton.IsTopMenuButton() &&
                             !CopiedButton.IsDuplicateOf(*b, false);
        if (!replace)
            RemoveMenu(menu, IDM_BUTTON_REPLACE, MF_BYCOMMAND);
        if (!Context.mayPaste || CopiedButton.IsTopMenuButton())
            RemoveMenu(menu, IDM_BUTTON_PASTE, MF_BYCOMMAND);
        if (FreeButtonExistsFor(CopiedButton.target))
            RemoveMenu(menu, IDM_COPIED_FREE, MF_BYCOMMAND);
    } else {
        // The separator goes first, while IDM_COPIED_DETAILS is still in the menu to find it by.
        RemoveSeparatorAbove(menu, IDM_COPIED_DETAILS);
        RemoveMenu(menu, IDM_BUTTON_REPLACE, MF_BYCOMMAND);
        RemoveMenu(menu, IDM_BUTTON_PASTE, MF_BYCOMMAND);
        RemoveMenu(menu, IDM_COPIED_FREE, MF_BYCOMMAND);
        RemoveMenu(menu, IDM_COPIED_DETAILS, MF_BYCOMMAND);
    }
    if (b->kind != kFileButton)
        RemoveMenu(menu, IDM_BUTTON_EXPLORER, MF_BYCOMMAND);
    if (FreeButtonExistsFor(b->target) || IsClosePanelButton(*b))
        RemoveMenu(menu, IDM_BUTTON_FREE, MF_BYCOMMAND);
    if (b->IsTopMenuButton()) {
        RemoveMenu(menu, IDM_BUTTON_COPY, MF_BYCOMMAND);
        RemoveMenu(menu, IDM_BUTTON_CUT, MF_BYCOMMAND);
    }
    if (!Context.mayCutOrDelete) {
        RemoveMenu(menu, IDM_BUTTON_CUT, MF_BYCOMMAND);
        RemoveMenu(menu, IDM_BUTTON_DELETE, MF_BYCOMMAND);
    }
    return true;
}

void ButtonEditor::UpdateMenuState(HMENU menu) const
{
    const ButtonRecord* b = Context.button;
    bool enabled = CopiedColors.valid && b && (Context.freeButton || b->kind != kMenuButton);
    EnableMenuItem(menu, IDM_PASTE_COLOURS, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    const bool design = Context.freeButton && manager_.Dialogs().FreeButtonDesignAvailable();
    EnableMenuItem(menu, IDM_FREE_DESIGN, MF_BYCOMMAND | (design ? MF_ENABLED : MF_GRAYED));
}

// --- confirmation -----------------------------------------------------------------

bool ButtonEditor::QuestionFor(int command, const std::string& title, std::string& text, std::string& caption)
{
    for (const Question& q : kQuestions) {
        if (q.command != command)
            continue;
        text = "\"" + title + "\"\n\n" + q.question;
        caption = q.caption;
        return true;
    }
    return false;
}

// The permissions are tested again before the question, because ShowDetails can ask for a deletion
// that Prune took out of the menu. False means refused as well as answered no, and callers treat
// both alike.
bool ButtonEditor::Confirm(int command)
{
    const ButtonRecord* b = Context.button;
    if (!b || !Usable(*b))
        return false;
    if ((command == IDM_BUTTON_DELETE || command == IDM_BUTTON_CUT) && !Context.mayCutOrDelete)
        return false;
    if (command == IDM_BUTTON_PASTE || command == IDM_BUTTON_REPLACE) {
        if (!CopiedUsable())
            return false;
        // The target holds the copied button already: say so, and stop.
        if (Context.panel &&
            Context.panel->Buttons().FindConflict(CopiedButton, Context.panel->FileName(), true))
            return false;
        if (Context.freeButton && manager_.FreeButtons.FindConflict(CopiedButton, std::string(), true))
            return false;
    }
    std::string text, caption;
    if (!QuestionFor(command, b->title, text, caption))
        return false;
    return MessageBoxOwner::AskYesNo(text, caption);
}

// --- commands -----------------------------------------------------------------------

bool ButtonEditor::RunCommand(int id)
{
    if (!IsButtonCommand(id))
        return false;
    bool refresh = OnPanel(id);
    // The owner is tested after OnPanel, so a context cleared while a box was open brings no
    // refresh. A change handed to a dialog brings none either, as the dialog makes it later, when
    // it handles the message.
    if (refresh && (Context.panel || Context.freeButton))
        manager_.Dialogs().RefreshPanelList();
    Clear();
    return true;
}

// The command on the context's button; answers whether a confirmed change
// was carried out.
bool ButtonEditor::OnPanel(int id)
{
    ButtonRecord* b = Context.button;
    if (!b)
        return false;
    PanelWindow* panel = Context.panel;
    // The panel may have changed while a box was open: the record is found
    // again by itself.
    auto indexNow = [&]() { return IndexIn(panel, b); };
    PanelDialogs& dialogs = manager_.Dialogs();
    HWND frame = manager_.FrameWindow();

    switch (id) {
    case IDM_BUTTON_DETAILS:
        return ShowDetails(b);
    case IDM_BUTTON_COPY:
        if (Usable(*b))
            CopiedButton.CopyFrom(b);
        return false;
    case IDM_BUTTON_CUT:
        if (!Usable(*b) || !Context.mayCutOrDelete)
            return false;
        // The copy has to come before the deletion, which does away with the record. It is kept
        // even when the question is answered no.
        CopiedButton.CopyFrom(b);
        return Confirm(IDM_BUTTON_CUT) && CarryOutDelete(panel, b, id);
    case IDM_BUTTON_DELETE:
        return Confirm(IDM_BUTTON_DELETE) && CarryOutDelete(panel, b, id);
    case IDM_BUTTON_FREE:
        if (!Context.freeButton && !CreateFreeButton(*b))
            MessageBeep(MB_ICONEXCLAMATION);
        return false;
    case IDM_BUTTON_EXPLORER:
        // A target of two characters, such as C:, is too short to be opened; a longer path passes.
        if (b->kind == kFileButton && b->target.size() > 2)
            OpenInExplorer(manager_.Frame().Settings.options.FolderWithoutTree != 0, frame, b->target);
        return false;
    case IDM_COPIED_DETAILS:
        if (CopiedUsable())
            dialogs.ButtonDetails(frame, CopiedButton, "    (コピー済みのボタン)", false,
                                  manager_.Frame().Settings.ExeDialogFolder);
        return false;
    case IDM_COPIED_FREE:
        if (!CopiedUsable() || !CreateFreeButton(CopiedButton))
            MessageBeep(MB_ICONEXCLAMATION);
        return false;
    case IDM_BUTTON_PASTE:
        return PasteCopy(panel);
    case IDM_BUTTON_REPLACE:
        return ReplaceWithCopy(panel, b);
    case IDM_COPY_COLOURS:
        if (Context.freeButton) {
            // A free button supplies its back and text colours as entries 1 and 2; entries 0, 3
            // and 4 keep what they held before.
            CopiedColors.colours[1] = b->freeBackColour & 0xFFFFFF;
            CopiedColors.colours[2] = b->freeTextColour & 0xFFFFFF;
            CopiedColors.valid = true;
        } else if (Usable(*b)) {
            CopiedColors.colours = b->GetColours();
            CopiedColors.valid = true;
        }
        return false;
    case IDM_PASTE_COLOURS:
        if (!CopiedColors.valid)
            return false;
        if (Context.freeButton) {
            manager_.FreeDesk().Command(Context.freeButton, IDM_PASTE_COLOURS, *b, CopiedButton, CopiedColors.colours);
        } else if (Usable(*b) && b->kind != kMenuButton) {
            if (int i = indexNow())
                panel->RecolourButton(i, CopiedColors.colours);
        }
        return false;
    case IDM_FREE_DESIGN:
        if (Context.freeButton)
            dialogs.FreeButtonDesign(Context.freeButton);
        return false;
    }
    return false;
}

// Positions count from 1, so 0 means that the record is not on the panel or that there is no
// panel. Callers use the result directly as their test.
int ButtonEditor::IndexIn(PanelWindow* panel, ButtonRecord* b)
{
    return panel ? panel->Buttons().IndexOf(b) : 0;
}

// A confirmed deletion by the command id: the dialog that asked is told,
// a free button closes itself, a panel's button is deleted.
bool ButtonEditor::CarryOutDelete(PanelWindow* panel, ButtonRecord* b, int id)
{
    // The dialog gets the button's index and the command id and acts on its own list. PostMessageW
    // returns at once, so true here means handed over, not yet deleted.
    if (Context.callerWindow) {
        PostMessageW(Context.callerWindow, kMsgButtonCommandConfirmed, (WPARAM)Context.buttonIndex, id);
        return true;
    }
    if (Context.freeButton) {
        manager_.FreeDesk().Command(Context.freeButton, IDM_BUTTON_DELETE, *b, CopiedButton, CopiedColors.colours);
        return true;
    }
    return panel && panel->DeleteRecord(b);
}

// The detail dialog of the button: its changes taken, or the button run or
// deleted from there.
bool ButtonEditor::ShowDetails(ButtonRecord* b)
{
    PanelWindow* panel = Context.panel;
    PanelDialogs& dialogs = manager_.Dialogs();
    HWND frame = manager_.FrameWindow();
    const bool editable = !Context.callerWindow;
    PanelDialogs::DetailResult r = dialogs.ButtonDetails(frame, *b, "    (現在のボタン)", editable,
                                                         manager_.Frame().Settings.ExeDialogFolder);
    // The panel (or the record) may have gone while the dialog was open
    // (its removal clears the context): the record is then neither
    // written to nor run.
    if (Context.button != b || (panel && !IndexIn(panel, b)))
        return false;
    // Confirm runs before the fields are written, so the question names the button by its old
    // title. The target is set before LoadIcon, which is given the new path.
    if (r.action == 1 && editable && Confirm(IDM_BUTTON_DETAILS)) {
        b->title = r.title;
        b->target = r.target;
        b->document = r.document;
        b->showCommand = r.minimised ? kShowMinimised : kShowNormal;
        if (r.iconChanged && b->kind == kFileButton)
            b->LoadIcon(b->target, 0);
        // The position is looked up afresh, as the confirmation box was open in between. A free
        // button has no panel, gets 0 here and is updated through FreeDesk.
        if (int i = IndexIn(panel, b))
            panel->ButtonContentChanged(i);
        else if (Context.freeButton)
            manager_.FreeDesk().Command(Context.freeButton, IDM_BUTTON_DETAILS, *b, CopiedButton, CopiedColors.colours);
        return true;
    }
    if (r.action == 2 && b->kind == kFileButton) {
        b->Run(frame, true, false);
    } else if (r.action == 3 && Confirm(IDM_BUTTON_DELETE)) {
        return CarryOutDelete(panel, b, IDM_BUTTON_DETAILS);
    }
    return false;
}

// The copied button where the context's menu was opened, once confirmed
// when a dialog asked.
bool ButtonEditor::PasteCopy(PanelWindow* panel)
{
    if (!Context.mayPaste || !CopiedUsable())
        return false;
    // For a dialog the question comes first and the dialog does the pasting; a panel takes the
    // copy at the menu's point without a question. A free button has no panel and falls through to
    // false.
    if (Context.callerWindow) {
        if (!Confirm(IDM_BUTTON_PASTE))
            return false;
        PostMessageW(Context.callerWindow, kMsgButtonCommandConfirmed, (WPARAM)Context.buttonIndex,
                     IDM_BUTTON_PASTE);
        return true;
    }
    if (panel && panel->Visible()) {
        int point[2] = {(int)Context.point.x, (int)Context.point.y};
        return PanelAddCopy(*panel, point, CopiedButton);
    }
    return false;
}

// The copied button in place of this one, of the same kind, once confirmed.
bool ButtonEditor::ReplaceWithCopy(PanelWindow* panel, ButtonRecord* b)
{
    if (!Context.mayReplace || !Usable(*b) || !CopiedUsable() || CopiedButton.kind != b->kind)
        return false;
    if (!Confirm(IDM_BUTTON_REPLACE))
        return false;
    if (Context.callerWindow) {
        PostMessageW(Context.callerWindow, kMsgButtonCommandConfirmed, (WPARAM)Context.buttonIndex,
                     IDM_BUTTON_REPLACE);
        return true;
    }
    if (Context.freeButton) {
        manager_.FreeDesk().Command(Context.freeButton, IDM_BUTTON_REPLACE, *b, CopiedButton, CopiedColors.colours);
        return true;
    }
    if (int i = IndexIn(panel, b)) {
        // Tested after the question, when the panel may have changed. The record is then
        // overwritten in place, so position i still holds for ButtonContentChanged.
        if (panel->HoldsDuplicateOf(CopiedButton))
            return false;
        b->CopyFrom(&CopiedButton);
        panel->ButtonContentChanged(i);
        return true;
    }
    return false;
}

// --- bulk deletion -------------------------------------------------------------------

int ButtonEditor::BulkDelete(PanelWindow* panel, bool all)
{
    if (!panel || !panel->Visible())
        return 0;
    const std::string text = std::string("現在のこのボタンパネル内から\n\n") +
                             (all ? "すべてのボタンを、" : "無効なボタンだけを、") +
                             "まとめて削除します。\n\nよろしいですか？";
    if (!MessageBoxOwner::AskYesNo(text, "多くのボタンをまとめて削除"))
        return 0;
    return panel->DeleteWhere([all](const ButtonRecord& b) {
        if (b.kind != kFileButton)
            return false;
        if (all)
            return true;
        // A button with a document is judged by the document, otherwise by its target. An empty
        // document or C: is under three characters and counts as none; with C:\a.txt that file is
        // looked up and the target is not examined.
        const std::string& file = b.document.size() < 3 ? b.target : b.document;
        return !PathPresent(file);
    });
}

// --- drops and free buttons ------------------------------------------------------------

int ButtonEditor::DropRule(PanelWindow* sourcePanel, FreeButtonWindow* sourceFree, const ButtonRecord& button)
{
    // The answer is 0 when the drop is not taken, 1 when it has been dealt with, a refused
    // duplicate included, and 2 when it fell on the panel it came from, which leaves the rest to
    // the caller.
    if (button.title.empty())
        return 0;
    POINT cursor{};
    GetCursorPos(&cursor);
    HWND under = WindowFromPoint(cursor);
    // The pointer may be over a child window, while panels are looked up by their top-level
    // window.
    if (under)
        under = GetAncestor(under, GA_ROOT);
    PanelWindow* target = manager_.PanelOfWindow(under);
    if (target && !target->Visible())
        target = nullptr;
    if (!target && sourceFree) {
        // The free button lies over the panels: the first visible panel
        // under the pointer takes the drop.
        for (int i = 1; i <= manager_.PanelCount() && !target; ++i) {
            PanelWindow* p = manager_.PanelAt(i);
            RECT r{};
            if (p->Visible() && GetWindowRect(p->Hwnd(), &r) && PtInRect(&r, cursor))
                target = p;
        }
    }
    if (!target) {
        // The settings get the first claim on a drop outside the panels; asked later, they could
        // take a button that had already become a free one too.
        if (manager_.Dialogs().SettingsAcceptButton(button))
            return 1;
        // A button dragged out of a panel or a dialog's list floats on the
        // desktop; a free button is one already.
        if (!sourceFree)
            return CreateFreeButton(button) ? 1 : 0;
        return 0;
    }
    if (target == sourcePanel)
        return 2;
    if (target->Buttons().FindConflict(button, target->FileName(), true))
        return 1;
    target->RedrawButton(target->Current());
    POINT p = cursor;
    // PanelAddCopy gets client coordinates: with the cursor at 500,300 and the panel's client area
    // starting at 450,260, the point is 50,40.
    ScreenToClient(target->Hwnd(), &p);
    int point[2] = {(int)p.x, (int)p.y};
    PanelAddCopy(*target, point, button);
    return 1;
}

bool ButtonEditor::CreateFreeButton(const ButtonRecord& button)
{
    // Free buttons are kept unique by target. The one already there words the message about the
    // clash, and nothing is added.
    int existing = manager_.FreeButtons.FindTarget(button.target);
    if (existing > 0) {
        const ButtonRecord* other = manager_.FreeButtons.ButtonAt(existing);
        if (other)
            MessageBoxOwner::Inform(other->DuplicateMessage(button), "既存のボタンと重複しています。");
        return false;
    }
    // A free button lies on no panel, so one that closes its panel would have nothing to close.
    // Prune hides the menu command for the same case, but drops arrive here without it.
    if (IsClosePanelButton(button)) {
        MessageBeep(MB_ICONEXCLAMATION);
        return false;
    }
    return AddFreeButtonCopy(manager_.FreeButtons, button);
}
