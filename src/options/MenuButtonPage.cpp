/*
 * Runs the settings page for menu buttons: what new panels receive, restoring icons, a popup that
 * adds buttons to the current panel, and dragging icons onto panels. Its rows follow
 * kMenuButtonKinds; iconRects_, RestoreIcon and dragKind_ go by row (0 to 4), while the entry
 * table and the setting string go by entry, one higher. OnInit works out iconRects_, which
 * painting and hit testing then share. A drag is armed in LeftDown and carried out in MouseMove;
 * releasing the button before that cancels it.
 */
#include "framework/Win.h"

#include "options/MenuButtonPage.h"

#include "buttons/MenuEntryTable.h"
#include "framework/Text.h"
#include "files/SettingsFile.h"
#include "framework/Gdi.h"
#include "options/IconPagesHost.h"
#include "options/SettingsHost.h"
#include "options/MenuButtonRules.h"
#include "render/DragService.h"
#include "res/IconPagesIds.h"
#include "res/MenuIds.h"
#include "services/MessageBoxes.h"

#include <windowsx.h>

#include <memory>

// <windows.h> turned LoadIcon into a macro; the record's member must keep its name.
#include "buttons/ButtonRecord.h"

namespace {

const char kApplyQuestion[] =
    "チェックされているボタンを標準メニューボタンに設定し新規作成パネルに登録します。\n\nよろしいですか？";
const char kRestoreQuestion[] = "メニューボタンのアイコンを標準に戻します。\n\nよろしいですか　？";
const char kRestoreCaption[] = "メニューボタンのアイコンを標準に戻す";

// The popup's item for each kind 2 ... 5.
constexpr int kAddCommands[6] = {0, 0, IDM_ADD_PANEL_LIST, IDM_ADD_MINIMIZE, IDM_ADD_CLOSE_PANEL,
                                 IDM_ADD_FIND_BUTTON};

// Takes a row of kMenuButtonKinds, not an entry number: row 0 gives the name of entry 1. Code that
// already holds an entry calls MenuFunctionName directly.
std::string KindName(int kind)
{
    return MenuEntryTable::MenuFunctionName(kMenuButtonKinds[(size_t)kind].entry);
}

} // namespace

MenuButtonPage::MenuButtonPage(SettingsSheet& sheet, IconPagesHost& pages)
    : HostedPage(sheet, pages, IDD_PAGE_MENU_BUTTONS, IDC_MENUBTN_HELP, "CPageMenuSw.html")
{
}

bool MenuButtonPage::OnInit()
{
    const std::string& flags = Host().Settings().NewPanelMenuButtons;
    for (size_t k = 0; k < kMenuButtonKinds.size(); ++k) {
        const MenuButtonKind& kind = kMenuButtonKinds[k];
        SetItemText(kind.checkBox, KindName((int)k));
        Check(kind.checkBox, NewPanelReceives(flags, kind.entry));
        RECT box{};
        HWND check = GetDlgItem(hwnd_, kind.checkBox);
        // The window rectangle is in screen coordinates; mapping it as two points turns both
        // corners into page coordinates. When the check box is missing, iconRects_[k] is left as
        // it was, and Paint skips it if it is empty.
        if (check && GetWindowRect(check, &box)) {
            MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&box), 2);
            iconRects_[k] = MenuButtonIconRect(PixelRect{box.left, box.top, box.right, box.bottom});
        }
    }
    UpdateRestoreButtons();
    ClearDrag();
    return true;
}

void MenuButtonPage::UpdateRestoreButtons()
{
    MenuEntryTable& table = AppMenuEntryTable();
    for (const MenuButtonKind& kind : kMenuButtonKinds)
        EnableItem(kind.restore, !table.IsStandardIcon(kind.entry));
}

bool MenuButtonPage::OnSetActive()
{
    // An icon may have been changed elsewhere since: the pictures and the
    // restore buttons follow.
    if (Exists()) {
        UpdateRestoreButtons();
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    return true;
}

bool MenuButtonPage::OnKillActive()
{
    if (Exists())
        UpdateRestoreButtons();
    return true;
}

// Nothing is stored until the user agrees, so check marks alone change no setting. Entry 1 has no
// say here and is passed as checked. With only entries 2 and 4 ticked, the stored value becomes
// "11010000".
void MenuButtonPage::ApplyNewPanelSetting()
{
    if (!MessageBoxOwner::AskYesNo(kApplyQuestion))
        return;
    std::array<bool, 6> checked{};
    checked[1] = true;
    for (const MenuButtonKind& kind : kMenuButtonKinds)
        if (kind.entry >= 2)
            checked[(size_t)kind.entry] = IsChecked(kind.checkBox);
    Host().Settings().NewPanelMenuButtons = NewPanelMenuButtonsFor(checked);
}

void MenuButtonPage::RestoreIcon(int kind)
{
    // The question comes first and its refusal skips the table call. Only a successful restore
    // repaints this row's icon and asks the panels to redraw; the restore buttons are brought up
    // to date in either case.
    if (MessageBoxOwner::AskOkCancel(kRestoreQuestion, kRestoreCaption) &&
        AppMenuEntryTable().RestoreStandardIcon(kMenuButtonKinds[(size_t)kind].entry)) {
        const PixelRect& r = iconRects_[(size_t)kind];
        RECT area{r.left, r.top, r.right, r.bottom};
        InvalidateRect(hwnd_, &area, TRUE);
        Pages().RedrawMenuButtons(KindName(kind));
    }
    UpdateRestoreButtons();
}

void MenuButtonPage::ShowAddMenu()
{
    HMENU loaded = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDM_MENUBUTTONPOPUP));
    if (!loaded)
        return;
    HMENU menu = GetSubMenu(loaded, 0);
    const bool panel = Host().CurrentPanel() != nullptr;
    int present = 0;
    bool has[6] = {};
    for (int entry = 2; entry <= 5; ++entry) {
        has[entry] = panel && Pages().CurrentPanelHasMenuButton(MenuEntryTable::MenuFunctionName(entry));
        present += has[entry] ? 1 : 0;
        // Without a current panel nothing can be added: every item is greyed.
        EnableMenuItem(menu, (UINT)kAddCommands[entry], MF_BYCOMMAND | (panel && !has[entry] ? MF_ENABLED : MF_GRAYED));
    }
    // Adding all makes sense while at least one of the four entries 2 to 5 is absent, so three
    // present still enable it and four grey it.
    EnableMenuItem(menu, IDM_ADD_ALL_MENU_BUTTONS, MF_BYCOMMAND | (panel && present < 4 ? MF_ENABLED : MF_GRAYED));
    POINT cursor{};
    GetCursorPos(&cursor);
    // A popup menu closes on a click outside it only if its owner window is in the foreground.
    SetForegroundWindow(hwnd_);
    // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND, so the
    // choice is handled below; 0 means the menu was dismissed.
    const int command = (int)TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x,
                                            cursor.y, 0, hwnd_, nullptr);
    DestroyMenu(loaded);
    // Messages are dispatched while the menu is open, so the current panel is asked for again
    // before anything is added.
    if (!command || !Host().CurrentPanel())
        return;
    for (int entry = 2; entry <= 5; ++entry) {
        // has[] still holds what was found before the menu opened. If entries 2 and 4 were
        // present, the add-all command adds 3 and 5; a single command matches just its own entry.
        if ((command == IDM_ADD_ALL_MENU_BUTTONS && !has[entry]) || command == kAddCommands[entry])
            Pages().AddMenuButtonToCurrentPanel(MenuEntryTable::MenuFunctionName(entry));
    }
}

void MenuButtonPage::Paint()
{
    fw::PaintScope dc(hwnd_);
    MenuEntryTable& table = AppMenuEntryTable();
    for (size_t k = 0; k < kMenuButtonKinds.size(); ++k) {
        const PixelRect& r = iconRects_[k];
        if (r.IsEmpty())
            continue;
        if (HICON icon = static_cast<HICON>(table.EntryIcon(kMenuButtonKinds[k].entry)))
            DrawIconEx(dc, r.left, r.top, icon, 32, 32, 0, nullptr, DI_NORMAL);
    }
}

void MenuButtonPage::ClearDrag()
{
    if (pendingDrag_)
        CancelDrag(pendingDrag_);
    dragKind_ = -1;
}

// Any earlier arm is cancelled first, so at most one is pending. dragKind_ is set only if arming
// succeeds, and stays -1 otherwise, which keeps MouseMove from starting a drag. The top menu's
// icon is passed over by its draggable flag.
void MenuButtonPage::LeftDown(int x, int y)
{
    ClearDrag();
    for (size_t k = 0; k < kMenuButtonKinds.size(); ++k) {
        const PixelRect& r = iconRects_[k];
        if (!kMenuButtonKinds[k].draggable || !r.Contains(x, y))
            continue;
        if (ArmDrag(pendingDrag_, hwnd_, kDragLeftButton, kDropOutsideParent, x, y, r, nullptr, 2, 2))
            dragKind_ = (int)k;
        return;
    }
}

void MenuButtonPage::MouseMove(int x, int y)
{
    if (!pendingDrag_ || dragKind_ < 0 || !DragStarts(pendingDrag_, hwnd_, kDragLeftButton, x, y))
        return;
    const int kind = dragKind_;
    // The row is copied and the member cleared before ImageDrag, so a further move message cannot
    // start a second drag from the same press.
    dragKind_ = -1;
    const std::string name = KindName(kind);
    DragPicture picture;
    picture.kind = DragPicture::Icon;
    picture.handle = AppMenuEntryTable().EntryIcon(kMenuButtonKinds[(size_t)kind].entry);
    DropRecord drop;
    if (!picture.handle || !ImageDrag(hwnd_, kDragLeftButton, x, y, picture, -1, nullptr, drop))
        return;
    // A menu button of the kind in the standard colours of its group; the
    // frame's drop rule puts it into the panel under the pointer.
    std::unique_ptr<ButtonRecord> button(ButtonRecord::CreateButton(true, false, kMenuButton, name.c_str(),
                                                                    name.c_str(), nullptr, nullptr, 0, kShowNormal));
    // DropButton only borrows the record: the unique_ptr still owns it and destroys it on return,
    // whether or not a panel took the button.
    if (button)
        Pages().DropButton(*button);
}

bool MenuButtonPage::OnCommand(int id, int code, HWND control)
{
    // Notifications from a control other than a click go to the base page. Commands without a
    // control window, such as those of menus, skip this test, as their code is no button
    // notification.
    if (control && code != BN_CLICKED)
        return HostedPage::OnCommand(id, code, control);
    if (id == IDC_MENUBTN_APPLY) {
        ApplyNewPanelSetting();
        return true;
    }
    if (id == IDC_MENUBTN_ADD) {
        ShowAddMenu();
        return true;
    }
    for (size_t k = 0; k < kMenuButtonKinds.size(); ++k) {
        if (id == kMenuButtonKinds[k].restore) {
            RestoreIcon((int)k);
            return true;
        }
        // The check marks take effect through the apply button only.
        if (id == kMenuButtonKinds[k].checkBox)
            return true;
    }
    return HostedPage::OnCommand(id, code, control);
}

INT_PTR MenuButtonPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint();
        return TRUE;
    case WM_LBUTTONDOWN:
        LeftDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return TRUE;
    case WM_MOUSEMOVE:
        MouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return TRUE;
    case WM_LBUTTONUP:
        ClearDrag();
        return TRUE;
    }
    return HostedPage::OnMessage(message, wParam, lParam);
}
