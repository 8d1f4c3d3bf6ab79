/*
 * Lets the user edit the table that maps file extensions to programs. Reload copies
 * AssociationTable into model_, and each accepted add, change or delete alters model_ first, after
 * which Rewrite copies it back and refills the list. The two input fields are mirrored in
 * extensionText_ and program_, and the model decides from this pair which buttons are enabled.
 * UpdateButtons must therefore run after either of them changes.
 */
#include "framework/Win.h"

#include "options/AssociationPage.h"

#include "buttons/AssociationTable.h"
#include "files/SettingsFile.h"
#include "framework/ListBox.h"
#include "framework/Text.h"
#include "options/SettingsHost.h"
#include "render/Drawing.h"
#include "res/IconPagesIds.h"
#include "services/PathMenu.h"
#include "util/Path.h"
#include "util/Shell.h"

#include <windowsx.h>

#include <algorithm>

namespace {

// The field holds no more than the longest extension the table keeps.
constexpr int kExtensionCharacters = 10;

} // namespace

AssociationPage::AssociationPage(SettingsSheet& sheet, IconPagesHost& pages)
    : HostedPage(sheet, pages, IDD_PAGE_ASSOCIATIONS, IDC_ASSOC_HELP, "CPageExt.html")
{
}

bool AssociationPage::OnInit()
{
    SendDlgItemMessageW(hwnd_, IDC_ASSOC_EXTENSION, EM_LIMITTEXT, kExtensionCharacters, 0);
    SetExtensionText(extensionText_);
    // The list's lines line up only in a font of one width.
    HFONT pageFont = (HFONT)SendMessageW(hwnd_, WM_GETFONT, 0, 0);
    LOGFONTW description = {};
    if (pageFont && GetObjectW(pageFont, sizeof description, &description)) {
        // Size and weight stay those of the page font; just pitch and face are replaced.
        // WM_SETFONT does not hand over ownership, so the font lives in listFont_ for as long as
        // the list uses it.
        description.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        lstrcpynW(description.lfFaceName, fw::Wide("ＭＳ ゴシック").c_str(), LF_FACESIZE);
        if (listFont_.Create(description))
            SendDlgItemMessageW(hwnd_, IDC_ASSOC_LIST, WM_SETFONT, (WPARAM)listFont_.Get(), FALSE);
    }
    extensionAids_.Attach(hwnd_, IDC_ASSOC_EXTENSION, nullptr, InputAidButtons::Ids{0, IDC_ASSOC_KEYBOX, 0});
    Reload();
    return true;
}

bool AssociationPage::OnSetActive()
{
    // Reloading on each activation picks up table changes made while another page was in front; it
    // also empties both input fields.
    if (Exists())
        Reload();
    return true;
}

void AssociationPage::AssociationsChanged()
{
    if (Exists())
        Reload();
}

void AssociationPage::SetExtensionText(const std::string& text)
{
    // Setting the text can send EN_CHANGE before the call returns. The flag makes OnCommand ignore
    // it; otherwise LineSelected would update the buttons with the new extension and the old
    // program.
    writing_ = true;
    SetItemText(IDC_ASSOC_EXTENSION, text);
    writing_ = false;
    extensionText_ = text;
}

void AssociationPage::SetProgram(const std::string& program)
{
    // The control shows a shortened path, so the full one is kept here and must be read from here,
    // not from the control.
    program_ = program;
    SetItemText(IDC_ASSOC_PROGRAM, ShortenPath(Item(IDC_ASSOC_PROGRAM).Handle(), program_));
}

void AssociationPage::Reload()
{
    if (!Exists() || !Item(IDC_ASSOC_LIST).Exists())
        return;
    LineList table;
    AssociationTable.CopyOut(table);
    model_.Load(table);
    FillList(-1);
    SetExtensionText(std::string());
    SetProgram(std::string());
    UpdateButtons();
}

void AssociationPage::FillList(int select)
{
    fw::ListBox list(Item(IDC_ASSOC_LIST));
    list.SetRedraw(false);
    list.Clear();
    // A long program path can be scrolled to.
    int widest = 0;
    {
        // The lines are measured in the list's own font. Without a DC they are still added, but
        // widest stays 0. The block ends the font selection before the DC is released.
        fw::ScopedGetDC dc(list.Handle());
        fw::SelectGuard font(dc, dc ? list.Font() : nullptr);
        for (const std::string& line : model_.Lines()) {
            list.Add(line);
            if (dc)
                widest = std::max<int>(widest, TextExtent(dc, line).cx);
        }
    }
    list.SetHorizontalExtent(widest + 8);
    list.Select(select);
    list.SetRedraw(true);
    list.Invalidate();
}

void AssociationPage::UpdateButtons()
{
    const AssociationButtons b = model_.Buttons(extensionText_, program_);
    EnableItem(IDC_ASSOC_BROWSE, b.browse);
    EnableItem(IDC_ASSOC_ADD, b.add);
    EnableItem(IDC_ASSOC_CHANGE, b.change);
    EnableItem(IDC_ASSOC_DELETE, b.remove);
    // Moves the highlight to the line that matches both fields, so typing an extension can select
    // a line too. Selecting from code sends no LBN_SELCHANGE, so this does not lead back into
    // LineSelected.
    if (b.remove) {
        int at = -1;
        model_.Match(PageExtension(extensionText_), program_, &at);
        fw::ListBox(Item(IDC_ASSOC_LIST)).Select(at);
    }
}

void AssociationPage::Rewrite()
{
    // The whole table is replaced from the model. FillList clears the selection, and since the
    // fields are kept, UpdateButtons, called last, can select the added or changed pair again.
    AssociationTable.CopyIn(model_.TableLines());
    FillList(-1);
    UpdateButtons();
}

void AssociationPage::LineSelected()
{
    AssociationPair pair;
    if (!model_.PairAt(fw::ListBox(Item(IDC_ASSOC_LIST)).Selection(), pair))
        return;
    SetExtensionText(pair.extension);
    SetProgram(pair.program);
    UpdateButtons();
}

void AssociationPage::Browse()
{
    const std::string chosen = SelectProgram(hwnd_, Host().Settings().ExeDialogFolder);
    if (chosen.empty())
        return;
    SetProgram(chosen);
    UpdateButtons();
}

bool AssociationPage::ProgramClicked(POINT screen)
{
    // The point is in screen coordinates. True means that it lay on the program field, even when
    // no program is set and no menu appears.
    RECT r;
    if (!GetWindowRect(GetDlgItem(hwnd_, IDC_ASSOC_PROGRAM), &r) || !PtInRect(&r, screen))
        return false;
    if (!program_.empty())
        ShowPathMenu(program_, true);
    return true;
}

bool AssociationPage::OnCommand(int id, int code, HWND control)
{
    if (extensionAids_.OnCommand(id, code))
        return true;
    switch (id) {
    case IDC_ASSOC_EXTENSION:
        if (code == EN_CHANGE && !writing_) {
            extensionText_ = ItemText(IDC_ASSOC_EXTENSION);
            UpdateButtons();
        }
        return true;
    case IDC_ASSOC_PROGRAM:
        if (code == STN_CLICKED) {
            POINT p;
            GetCursorPos(&p);
            ProgramClicked(p);
        }
        return true;
    case IDC_ASSOC_LIST:
        if (code == LBN_SELCHANGE)
            LineSelected();
        return true;
    case IDC_ASSOC_BROWSE:
        if (code == BN_CLICKED)
            Browse();
        return true;
    case IDC_ASSOC_ADD:
        // The click is tested first, so other notifications never touch the model; when the model
        // refuses, table and list stay as they are.
        if (code == BN_CLICKED && model_.Add(extensionText_, program_))
            Rewrite();
        return true;
    case IDC_ASSOC_CHANGE:
        if (code == BN_CLICKED && model_.Change(extensionText_, program_))
            Rewrite();
        return true;
    case IDC_ASSOC_DELETE:
        if (code == BN_CLICKED && model_.Delete(extensionText_, program_))
            Rewrite();
        return true;
    }
    return HostedPage::OnCommand(id, code, control);
}

INT_PTR AssociationPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CONTEXTMENU) {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // A context menu asked for by keyboard arrives as (-1, -1), so the mouse position stands
        // in for it.
        if (p.x == -1 && p.y == -1)
            GetCursorPos(&p);
        if (ProgramClicked(p))
            return TRUE;
    }
    return HostedPage::OnMessage(message, wParam, lParam);
}
