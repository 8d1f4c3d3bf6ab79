/*
 * Loads, prunes, tracks and runs the popup menus of PanelManager. ShowPopupMenu loads a menu
 * resource, has PreparePopup trim or fill it through a message to the owner, tracks the popup and
 * sends the chosen id to the frame as WM_COMMAND. UpdateMenuState greys items as the popup opens,
 * and RunCommand acts on the id. These steps share popupMenuId_, popupPanel_, popupText_, design_
 * and panelMenuNames_, which must be in place before the popup appears and last until its command
 * has run. The free functions map command ids to values and edit menu handles.
 */
#include "framework/Win.h"

#include "app/Menus.h"

#include "services/MessageBoxes.h"
#include "app/PanelManager.h"
#include "dialogs/StandardFontDialog.h"
#include "fonts/FontSet.h"
#include "framework/Menu.h"
#include "framework/Text.h"
#include "panel/PanelSink.h"
#include "res/MenuIds.h"
#include "files/SettingsFile.h"
#include "util/Mbcs.h"
#include "util/Numbers.h"

#include <algorithm>

#include "buttons/ButtonRecord.h"

namespace {

// Rows hold id, button type, shape and corner percent: IDM_TEXT_ROUND30 gives type 0, shape 2 and
// 30 percent. The percentage varies for shape 2 alone; shapes 0 and 1 carry 50 throughout.
// RunDesignCommand compares the last three values with the panel's own, so they also decide which
// choice counts as already set.
const ShapeCommand kShapeCommands[] = {
    {IDM_TEXT_SQUARE, 0, 0, 50},     {IDM_TEXT_ELLIPSE, 0, 1, 50},     {IDM_TEXT_ROUND30, 0, 2, 30},
    {IDM_TEXT_ROUND50, 0, 2, 50},    {IDM_TEXT_ROUND100, 0, 2, 100},   {IDM_ICON_SQUARE, 1, 0, 50},
    {IDM_ICON_ELLIPSE, 1, 1, 50},    {IDM_ICON_ROUND30, 1, 2, 30},     {IDM_ICON_ROUND50, 1, 2, 50},
    {IDM_ICON_ROUND100, 1, 2, 100},  {IDM_BESIDE_SQUARE, 2, 0, 50},    {IDM_BESIDE_ELLIPSE, 2, 1, 50},
    {IDM_BESIDE_ROUND30, 2, 2, 30},  {IDM_BESIDE_ROUND50, 2, 2, 50},   {IDM_BESIDE_ROUND100, 2, 2, 100},
    {IDM_ABOVE_SQUARE, 3, 0, 50},    {IDM_ABOVE_ROUND30, 3, 2, 30},    {IDM_ABOVE_ROUND50, 3, 2, 50},
};

// Ids and values pair by index, here and for the spacing: IDM_STRETCH_12 is the second id and 12
// the second value. The lookups are bounded by the id array, so a new id needs its value at the
// same index.
const int kStretchIds[] = {IDM_STRETCH_10, IDM_STRETCH_12, IDM_STRETCH_15, IDM_STRETCH_20,
                           IDM_STRETCH_25, IDM_STRETCH_30, IDM_STRETCH_40};
const int kStretchValues[] = {10, 12, 15, 20, 25, 30, 40};
const int kSpacingIds[] = {IDM_SPACING_0, IDM_SPACING_2, IDM_SPACING_5, IDM_SPACING_10, IDM_SPACING_15,
                           IDM_SPACING_20};
const int kSpacingValues[] = {0, 2, 5, 10, 15, 20};
// The index is the value, so IDM_FORM_MENU yields form 1. FormOfCommand and UpdateMenuState loop
// to a literal 3, so a longer list means changing both loops.
const int kFormIds[] = {IDM_FORM_BUTTON, IDM_FORM_MENU, IDM_FORM_FLOAT};
// Index plus one is the font step: IDM_FONT_NORMAL stands for step 3. RunDesignCommand gets the
// step by subtracting IDM_FONT_SMALLEST, which needs these ids to be consecutive and in this
// order.
const int kFontIds[] = {IDM_FONT_SMALLEST, IDM_FONT_SMALLER, IDM_FONT_NORMAL, IDM_FONT_LARGER, IDM_FONT_LARGEST};

// Finds the position of a plain command on this one menu level, or -1. Entries that open a submenu
// are passed over and submenus are not searched, whereas MF_BYCOMMAND calls do look into them.
int PositionOf(HMENU menu, UINT id)
{
    int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i)
        if (GetMenuItemID(menu, i) == id && !GetSubMenu(menu, i))
            return i;
    return -1;
}

// A negative position gives false, so callers may pass position - 1 for the first item without a
// test of their own.
bool IsSeparatorAt(HMENU menu, int position)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    return position >= 0 && GetMenuItemInfoW(menu, position, TRUE, &info) && (info.fType & MFT_SEPARATOR);
}

// An id the menu lacks, for instance one that PreparePopup removed, changes nothing, so
// UpdateMenuState need not check what was pruned.
void Enable(HMENU menu, UINT id, bool enabled)
{
    EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// A name that IsPanelFileName refuses counts as absent, and so does a folder that bears the name.
bool ProgramFolderHas(const std::string& name)
{
    if (!IsPanelFileName(name))
        return false;
    DWORD attributes = GetFileAttributesW(fw::Wide(ProgramFolderSlash + name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

const ShapeCommand* FindShapeCommand(int id)
{
    // The result points into the constant table, so it stays valid and must not be freed.
    for (const ShapeCommand& c : kShapeCommands)
        if (c.id == id)
            return &c;
    return nullptr;
}

int StretchOfCommand(int id)
{
    for (size_t i = 0; i < sizeof kStretchIds / sizeof kStretchIds[0]; ++i)
        if (kStretchIds[i] == id)
            return kStretchValues[i];
    return -1;
}

int SpacingOfCommand(int id)
{
    // Spacing 0 is a real value, so callers must test for >= 0 and not for nonzero.
    for (size_t i = 0; i < sizeof kSpacingIds / sizeof kSpacingIds[0]; ++i)
        if (kSpacingIds[i] == id)
            return kSpacingValues[i];
    return -1;
}

int FormOfCommand(int id)
{
    for (int i = 0; i < 3; ++i)
        if (kFormIds[i] == id)
            return i;
    return -1;
}

// A shape command writes the stretch too; RunDesignCommand passes the value the panel had, so
// choosing a shape leaves the stretch as it was.
DesignFields ShapeFields(const ShapeCommand& c, int stretch)
{
    DesignFields fields;
    fields.shape = c.shape;
    fields.buttonType = c.type;
    fields.cornerPercent = c.cornerPercent;
    fields.stretch = stretch;
    return fields;
}

// The field a spacing, form or stretch command sets.
DesignFields SpacingFormStretchFields(int id)
{
    DesignFields fields;
    // Each lookup answers -1 for ids outside its own table, so a field is assigned only by its own
    // commands and the others keep their defaults.
    if (SpacingOfCommand(id) >= 0)
        fields.spacing = SpacingOfCommand(id);
    if (FormOfCommand(id) >= 0)
        fields.panelForm = FormOfCommand(id);
    if (StretchOfCommand(id) >= 0)
        fields.stretch = StretchOfCommand(id);
    return fields;
}

// The argument is the wanted new state; RunDesignCommand passes the opposite of the one recorded
// in design_.
DesignFields ButtonFrameFields(bool frame)
{
    DesignFields fields;
    fields.buttonFrame = frame ? 1 : 0;
    return fields;
}

void RemoveWithSeparatorAbove(HMENU menu, UINT id)
{
    int position = PositionOf(menu, id);
    if (position < 0)
        return;
    // The command goes first, as the separator above it keeps its position. With a separator at 4
    // and the command at 5, removing 5 leaves 4 valid.
    RemoveMenu(menu, (UINT)position, MF_BYPOSITION);
    if (IsSeparatorAt(menu, position - 1))
        RemoveMenu(menu, (UINT)position - 1, MF_BYPOSITION);
}

// Must run while the command is still in the menu, because the separator is found through it.
// Nothing happens for a missing command or one at position 0.
void RemoveSeparatorAbove(HMENU menu, UINT id)
{
    int position = PositionOf(menu, id);
    if (position > 0 && IsSeparatorAt(menu, position - 1))
        RemoveMenu(menu, (UINT)position - 1, MF_BYPOSITION);
}

void CollapseSeparators(HMENU menu)
{
    // Walking backwards keeps the positions still to be visited valid after a removal. A run
    // shrinks to one separator: of three at 2, 3 and 4, item 4 goes, then 3.
    for (int i = GetMenuItemCount(menu) - 1; i >= 1; --i)
        if (IsSeparatorAt(menu, i) && IsSeparatorAt(menu, i - 1))
            RemoveMenu(menu, (UINT)i, MF_BYPOSITION);
    // Runs are down to single separators by now, so one removal at each end is enough. The count
    // is read again each time because the menu may have shrunk, even to nothing.
    int n = GetMenuItemCount(menu);
    if (n > 0 && IsSeparatorAt(menu, n - 1))
        RemoveMenu(menu, (UINT)n - 1, MF_BYPOSITION);
    if (GetMenuItemCount(menu) > 0 && IsSeparatorAt(menu, 0))
        RemoveMenu(menu, 0, MF_BYPOSITION);
}

int PanelMenuColumnHeight(int screenHeight, int itemHeight)
{
    // The screen height is held to 400 ... 1200 and nine tenths of it divided by the item height.
    // A height of 768 with items of 20 gives 691 / 20 = 34 items. An item height of 0 counts as 1,
    // which avoids a division by zero.
    const int height = ClampInt(screenHeight, 400, 1200);
    return ClampInt(height * 9 / 10 / std::max(1, itemHeight), 10, 50);
}

std::vector<PanelMenuItem> PanelMenuItems(const std::vector<std::string>& visible,
                                          const std::vector<std::string>& history, int maxItems,
                                          int columnHeight)
{
    // The maximum covers the separator as well as the names, but not the menu's fixed first item.
    const int maximum = ClampInt(maxItems, 12, 48);
    columnHeight = std::max(1, columnHeight);
    std::vector<PanelMenuItem> items;
    std::vector<std::string> seen;
    // The menu holds its fixed first item already.
    auto breaksAt = [&](int inMenu) { return inMenu >= columnHeight && (inMenu - 1) % columnHeight == 0; };
    // Ignores empty names, since an empty name marks the separator, and names already listed in
    // whatever case, so a visible panel is not repeated from the history.
    auto add = [&](const std::string& name) {
        if ((int)items.size() >= maximum || name.empty())
            return;
        for (const std::string& s : seen)
            if (EqualsNoCase(s, name))
                return;
        seen.push_back(name);
        PanelMenuItem item;
        item.name = name;
        // The argument is the position the item will take, the fixed item being at 0. With a
        // column height of 10 the breaks fall at positions 11, 21 and 31: the first column holds
        // the fixed item and ten more, the later ones ten each.
        item.columnBreak = breaksAt((int)items.size() + 1);
        items.push_back(item);
    };
    for (const std::string& name : visible)
        add(name);
    // The separator needs a name before it and room under the maximum. Where it would start a new
    // column it is left out, as the break already parts the two groups.
    if (!items.empty() && (int)items.size() < maximum && !breaksAt((int)items.size() + 1))
        items.push_back(PanelMenuItem());
    for (const std::string& name : history)
        add(name);
    // When the history added nothing, the separator would end the menu, so it goes again.
    if (!items.empty() && items.back().name.empty())
        items.pop_back();
    return items;
}

// --- PanelManager: the menus -----------------------------------------------------------

bool PanelManager::ShowPopupMenu(int menuId, HWND owner)
{
    if (!owner || !IsWindow(owner) || menuId < 100)
        return false;
    GetCursorPos(&popupPoint_);
    // Set before the popup opens, because UpdateMenuState and the WM_HELP handling choose by it.
    // It keeps its value when the menu closes, so OpenPanelMenuItem can still tell which popup the
    // command came from.
    popupMenuId_ = menuId;
    fw::Menu menu;
    if (!menu.Load(menuId))
        return false;
    fw::MenuRef popup = menu.SubMenu(0);
    if (!popup)
        return false;
    // OnMessage passes this to PreparePopup, which edits the loaded menu in place. An answer of 0
    // cancels the popup before it appears.
    if (!SendMessageW(owner, kMsgPreparePopup, (WPARAM)menuId, (LPARAM)popup.Handle()))
        return false;
    // The menu makes its owner, the frame, the foreground window, and the
    // frame lies off the screen: after a menu opened from a panel the keys
    // (Enter, Space, Delete) would go nowhere. They go back to the current
    // panel, unless the command opened a window of its own.
    const bool fromPanel = PanelOfWindow(GetForegroundWindow()) != nullptr;
    UINT chosen = popup.TrackPopup(owner, popupPoint_.x, popupPoint_.y, TPM_LEFTALIGN | TPM_RIGHTBUTTON);
    // The command goes out before this method returns, while popupPanel_ and design_ still
    // describe the popup's panel. Zero means that nothing was chosen.
    if (chosen)
        frame_.Send(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    if (fromPanel && IsWindow(owner) && !IsIconic(owner)) {
        HWND now = GetForegroundWindow();
        PanelWindow* current = CurrentPanel();
        // The focus goes back only if no window, the popup's owner or the message box owner is in
        // front; some other window in front keeps it.
        if (current && (!now || now == owner || now == static_cast<HWND>(MessageBoxOwner::Window())) &&
            !IsIconic(frame_.Hwnd()))
            SetForegroundWindow(current->Hwnd());
    }
    return true;
}

void PanelManager::ShowMainMenu(PanelWindow* panel, const std::string& text)
{
    // A null or hidden panel leads to the shorter menu in PreparePopup. Both fields are cleared
    // only after ShowPopupMenu returns, since the chosen command reads them.
    popupPanel_ = panel && panel->Visible() ? panel : nullptr;
    popupText_ = text;
    ShowPopupMenu(IDM_MAINPOPUP, frame_.Hwnd());
    popupPanel_ = nullptr;
    popupText_.clear();
}

void PanelManager::ShowDesignMenu(PanelWindow* panel)
{
    if (!panel || !panel->Visible())
        return;
    const PanelLayout& l = panel->body.layout;
    // A snapshot of the design for the life of the popup: UpdateMenuState greys the values in
    // force from it, and RunDesignCommand compares a chosen shape with it.
    design_.panel = panel;
    design_.form = l.panelForm;
    design_.stretch = l.stretch;
    design_.type = l.buttonType;
    design_.shape = l.shape;
    design_.spacing = l.spacing;
    design_.buttonFrame = l.buttonFrame;
    design_.cornerPercent = l.cornerPercent;
    design_.fontStep = panel->FontStep();
    ShowPopupMenu(IDM_DESIGNPOPUP, frame_.Hwnd());
    // Without this a design command arriving later would still act on this panel.
    design_.panel = nullptr;
}

// Returns false to keep the popup from opening, which here happens only through the editor's
// Prune. ShowPopupMenu loads the menu anew at each opening, so removed items need not be put back.
bool PanelManager::PreparePopup(int menuId, HMENU menu)
{
    switch (menuId) {
    case IDM_MAINPOPUP:
        if (popupPanel_) {
            // With fewer than two visible panels neither closing the others nor destroying this
            // one is offered. The separator goes before the commands because it is found through
            // IDM_CLOSE_OTHERS.
            if (VisibleCount() < 2) {
                RemoveSeparatorAbove(menu, IDM_CLOSE_OTHERS);
                RemoveMenu(menu, IDM_DESTROY_PANEL, MF_BYCOMMAND);
                RemoveMenu(menu, IDM_CLOSE_OTHERS, MF_BYCOMMAND);
            }
        } else {
            // No panel: the separators go first, while the commands that locate them are still
            // there.
            RemoveWithSeparatorAbove(menu, IDM_EXIT);
            // The panel block: its separators and its bulk-delete submenu.
            RemoveSeparatorAbove(menu, IDM_REGISTER_FILES);
            RemoveSeparatorAbove(menu, IDM_SETTINGS);
            RemoveSeparatorAbove(menu, IDM_PANEL_FREE_BUTTON);
            // Backwards, so that deleting an entry does not shift those still to be visited.
            // DeleteMenu also destroys the submenu, whereas RemoveMenu would only detach it.
            for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i)
                if (GetSubMenu(menu, i))
                    DeleteMenu(menu, (UINT)i, MF_BYPOSITION);
            const UINT panelCommands[] = {IDM_NEW_PANEL,   IDM_REGISTER_FILES,    IDM_REGISTER_FOLDER,
                                          IDM_SETTINGS,    IDM_STANDARD_FONT,     IDM_PANEL_FREE_BUTTON,
                                          IDM_SHOW_DESIGN_MENU, IDM_CLOSE_OTHERS, IDM_CLOSE_PANEL,
                                          IDM_DESTROY_PANEL};
            for (UINT id : panelCommands)
                RemoveMenu(menu, id, MF_BYCOMMAND);
            // The caller's text takes out one more command. The comparison is exact, so these
            // literals must stay equal to the texts handed to ShowMainMenu.
            if (popupText_ == "設　定")
                RemoveMenu(menu, IDM_SETTINGS, MF_BYCOMMAND);
            else if (popupText_ == "パネルボタン登録／削除／実行")
                RemoveMenu(menu, IDM_PANEL_BUTTONS, MF_BYCOMMAND);
            else if (popupText_ == "登録されているボタンを検索")
                RemoveMenu(menu, IDM_FIND_BUTTON, MF_BYCOMMAND);
            // The removals above can leave separators side by side or at either end of the menu.
            CollapseSeparators(menu);
        }
        RemoveMenu(menu, IDM_RESTORE, MF_BYCOMMAND);
        return true;
    case IDM_PANELMENU:
        BuildPanelMenu(menu);
        return true;
    case IDM_DESIGNPOPUP:
        // Type 1 belongs to the IDM_ICON_ shape commands; bold and the standard font are not
        // offered for it.
        if (design_.type == 1) {
            RemoveMenu(menu, IDM_TOGGLE_BOLD, MF_BYCOMMAND);
            RemoveMenu(menu, IDM_STANDARD_FONT, MF_BYCOMMAND);
        }
        return true;
    case IDM_BUTTONPOPUP:
        return editor_.Prune(menu);
    }
    return true;
}

void PanelManager::BuildPanelMenu(HMENU menu)
{
    // One item must remain: PanelMenuItems counts it when it works out the column breaks.
    while (GetMenuItemCount(menu) > 1)
        DeleteMenu(menu, 1, MF_BYPOSITION);
    std::vector<std::string> visible;
    // The last entry of panels_ is the current panel, so counting down lists it first. Slot 0 is a
    // placeholder and is not read.
    for (int i = PanelCount(); i >= 1; --i)
        if (panels_[(size_t)i]->Visible())
            visible.push_back(panels_[(size_t)i]->Title());
    const std::vector<std::string>& h = frame_.Settings.PanelHistory;
    // The newest history entry is left out; a history of one entry or none gives an empty list.
    std::vector<std::string> history(h.size() > 1 ? h.begin() + 1 : h.end(), h.end());
    const int columnHeight = PanelMenuColumnHeight(ScreenArea.height, GetSystemMetrics(SM_CYMENU));
    std::vector<PanelMenuItem> items =
        PanelMenuItems(visible, history, frame_.Settings.options.PanelMenuItems, columnHeight);
    // The empty slot 0 keeps index and command in step: item k has id IDM_PANEL_ITEM_FIRST + k + 1
    // and its name at k + 1. Separators get an empty entry for the same reason, and
    // OpenPanelMenuItem ignores those.
    panelMenuNames_.assign(1, std::string());
    for (size_t k = 0; k < items.size(); ++k) {
        const PanelMenuItem& item = items[k];
        const UINT id = (UINT)(IDM_PANEL_ITEM_FIRST + (int)k + 1);
        const UINT breakFlag = item.columnBreak ? MF_MENUBARBREAK : 0;
        // The caption is cut to 24 bytes, but panelMenuNames_ keeps the full name, which is needed
        // to find the panel's file.
        if (item.name.empty())
            AppendMenuW(menu, MF_SEPARATOR | breakFlag, 0, nullptr);
        else
            AppendMenuW(menu, MF_STRING | breakFlag, id, fw::Wide(CutToBytes(item.name, 24)).c_str());
        panelMenuNames_.push_back(item.name);
    }
}

// Runs on WM_INITMENUPOPUP, so again for a submenu, with that submenu's handle. The popup is
// therefore told by popupMenuId_ and not by the handle.
void PanelManager::UpdateMenuState(HMENU menu)
{
    Enable(menu, IDM_RESTORE, frame_.IsIconic());
    switch (popupMenuId_) {
    case IDM_MAINPOPUP: {
        PanelWindow* p = popupPanel_;
        // Registering needs a free slot, so both commands are greyed once the panel holds
        // kButtonSlotLimit buttons.
        Enable(menu, IDM_REGISTER_FILES, p && p->Buttons().Size() < kButtonSlotLimit);
        Enable(menu, IDM_REGISTER_FOLDER, p && p->Buttons().Size() < kButtonSlotLimit);
        Enable(menu, IDM_DESTROY_PANEL, p != nullptr);
        Enable(menu, IDM_CLOSE_PANEL, p != nullptr);
        Enable(menu, IDM_CLOSE_OTHERS, OpenWindowCount() > 1);
        Enable(menu, IDM_PANEL_FREE_BUTTON, p && p->Visible() && !editor_.FreeButtonExistsFor(p->FileName()));
        bool files = p && p->Buttons().CountOfKind(kFileButton) > 0;
        Enable(menu, IDM_DELETE_INVALID, files);
        Enable(menu, IDM_DELETE_ALL_FILES, files);
        break;
    }
    case IDM_DESIGNPOPUP:
        // In these four loops the item for the value in force is greyed, which also shows the user
        // the current setting.
        for (int i = 0; i < 3; ++i)
            Enable(menu, (UINT)kFormIds[i], design_.form != i);
        for (size_t i = 0; i < sizeof kStretchIds / sizeof kStretchIds[0]; ++i)
            Enable(menu, (UINT)kStretchIds[i], design_.stretch != kStretchValues[i]);
        for (size_t i = 0; i < sizeof kSpacingIds / sizeof kSpacingIds[0]; ++i)
            Enable(menu, (UINT)kSpacingIds[i], design_.spacing != kSpacingValues[i]);
        for (int i = 0; i < 5; ++i)
            Enable(menu, (UINT)kFontIds[i], design_.fontStep != i + 1);
        CheckMenuItem(menu, IDM_BUTTON_FRAME, MF_BYCOMMAND | (design_.buttonFrame ? MF_CHECKED : MF_UNCHECKED));
        break;
    case IDM_BUTTONPOPUP:
        editor_.UpdateMenuState(menu);
        break;
    }
}

// --- PanelManager: the commands ------------------------------------------------------

bool PanelManager::RunCommand(int id)
{
    // The lower bound is exclusive because the panel menu numbers its items from
    // IDM_PANEL_ITEM_FIRST + 1.
    if (id > IDM_PANEL_ITEM_FIRST && id <= IDM_PANEL_ITEM_LAST) {
        OpenPanelMenuItem(id);
        return true;
    }
    if (id >= kFontMenuFirstCommand && id < kFontMenuFirstCommand + kFontSetChoiceCount)
        return AppFontSet().OnMenuCommand((unsigned)id);
    // Button commands are taken only while the editor's context holds a button; otherwise the id
    // goes on to the tests below.
    if (editor_.Context.button && editor_.IsButtonCommand(id))
        return editor_.RunCommand(id);
    if (RunDesignCommand(id))
        return true;

    // May be null, as a command can come from a menu opened without a panel. The registering and
    // free-button cases test it before use.
    PanelWindow* p = popupPanel_;
    switch (id) {
    case IDM_DESIGN_SETTINGS:
    case IDM_SETTINGS:
        dialogs_->OpenSettings(CurrentPanel());
        break;
    case IDM_STANDARD_FONT:
        OpenStandardFontDialog(frame_.Hwnd());
        break;
    case IDM_PANEL_MENU:
        // Opens a second popup from within the first one's command; popupMenuId_ then names the
        // panel menu.
        ShowPopupMenu(IDM_PANELMENU, frame_.Hwnd());
        break;
    case IDM_PANEL_BUTTONS:
        dialogs_->OpenPanelList();
        break;
    case IDM_FIND_BUTTON:
        dialogs_->OpenButtonSearch();
        break;
    case IDM_NEW_PANEL:
        dialogs_->OpenNewPanel();
        break;
    case IDM_REGISTER_FILES:
        if (p && p->Visible())
            PanelRegisterFiles(*p, &frame_.Settings.FileDialogFolder);
        break;
    case IDM_REGISTER_FOLDER:
        if (p && p->Visible())
            PanelRegisterFolder(*p);
        break;
    case IDM_PANEL_FREE_BUTTON:
        if (p && p->Visible())
            AddFreeButtonPath(FreeButtons, p->FileName());
        break;
    case IDM_SHOW_DESIGN_MENU:
        ShowDesignMenu(CurrentPanel());
        break;
    case IDM_DELETE_INVALID:
    case IDM_DELETE_ALL_FILES:
        editor_.BulkDelete(p, id == IDM_DELETE_ALL_FILES);
        break;
    case IDM_DESTROY_PANEL:
        DestroyPanel();
        break;
    case IDM_CLOSE_OTHERS:
        CloseOtherPanels(CurrentPanel());
        break;
    case IDM_HELP:
        OpenHelp();
        break;
    case IDM_ABOUT:
        ShowAbout(frame_.Hwnd());
        break;
    case IDM_MAIN_MENU:
        ShowMainMenu(nullptr, std::string());
        break;
    default:
        return false;
    }
    return true;
}

// A panel of the panel menu: opened, or dropped from the history when its
// file has gone.
void PanelManager::OpenPanelMenuItem(int id)
{
    // The names in panelMenuNames_ fit the ids only when the panel menu was the last popup shown.
    if (popupMenuId_ != IDM_PANELMENU)
        return;
    const size_t k = (size_t)(id - IDM_PANEL_ITEM_FIRST);
    if (k >= panelMenuNames_.size() || panelMenuNames_[k].empty())
        return;
    const std::string name = panelMenuNames_[k];
    const std::string file = PanelFileNameOf(name);
    PanelWindow* opened = nullptr;
    // A panel made in this run may have no file yet.
    if (FindPanel(file) || ProgramFolderHas(file))
        opened = OpenPanel(file, name, false, true);
    // Reached for a failed opening too, not just for a missing file.
    if (!opened)
        RemoveFromPanelHistory(frame_.Settings.PanelHistory, name);
}

// The design popup's commands, on the panel it was opened for; false for
// any other command.
bool PanelManager::RunDesignCommand(int id)
{
    PanelWindow* design = design_.panel;
    if (const ShapeCommand* c = FindShapeCommand(id)) {
        if (design && design->Visible()) {
            // Choosing the shape already in force only beeps; the panel is not touched.
            if (c->type == design_.type && c->shape == design_.shape && c->cornerPercent == design_.cornerPercent)
                MessageBeep(MB_ICONEXCLAMATION);
            else
                design->SetDesignFields(ShapeFields(*c, design_.stretch));
        }
        // The id counts as handled even when the panel is gone or hidden, so it does not reach the
        // switch in RunCommand.
        design_.panel = nullptr;
        return true;
    }
    if (StretchOfCommand(id) >= 0 || SpacingOfCommand(id) >= 0 || FormOfCommand(id) >= 0) {
        if (design && design->Visible())
            design->SetDesignFields(SpacingFormStretchFields(id));
        design_.panel = nullptr;
        return true;
    }
    switch (id) {
    case IDM_TOGGLE_TITLE_BAR:
    case IDM_TOGGLE_PANEL_FRAME:
    case IDM_BUTTON_FRAME:
    case IDM_TOGGLE_BOLD:
    case IDM_FONT_SMALLEST:
    case IDM_FONT_SMALLER:
    case IDM_FONT_NORMAL:
    case IDM_FONT_LARGER:
    case IDM_FONT_LARGEST:
        if (design && design->Visible()) {
            if (id == IDM_TOGGLE_TITLE_BAR)
                design->ToggleTitleBar();
            else if (id == IDM_TOGGLE_PANEL_FRAME)
                design->TogglePanelFrame();
            else if (id == IDM_BUTTON_FRAME)
                design->SetDesignFields(ButtonFrameFields(!design_.buttonFrame));
            else if (id == IDM_TOGGLE_BOLD)
                design->ToggleBold();
            else
                design->SetFontStep(id - IDM_FONT_SMALLEST + 1);
        }
        design_.panel = nullptr;
        return true;
    }
    return false;
}
