/*
 * Shows a named design on a small sample panel and lets the user store it, give it to the current
 * panel or delete it. A design comes from the list or from the current panel and goes through
 * ShowDesign, which lays out the sample and keeps the resulting text in sample_; saving and
 * applying work from that text. A picked colour waits in working_ until one of the two title
 * colour buttons writes it to the program's caption colours. The sample parts live as long as the
 * page object, while the controls are set up again for each new window.
 */
#include "framework/Win.h"

#include "options/StandardDesignPage.h"

#include "buttons/ButtonIcon.h"
#include "buttons/MenuEntryTable.h"
#include "design/ColourSetList.h"
#include "design/DesignList.h"
#include "fonts/FontChoice.h"
#include "framework/ComboBox.h"
#include "framework/Gdi.h"
#include "input/InputHistories.h"
#include "input/TextPromptDialog.h"
#include "options/DesignRules.h"
#include "options/PanelColours.h"
#include "options/SettingsHost.h"
#include "options/SettingsSheet.h"
#include "panel/PanelWindow.h"
#include "render/ButtonPainter.h"
#include "render/Drawing.h"
#include "res/SettingsSheetIds.h"
#include "services/MessageBoxes.h"
#include "services/Placement.h"
#include "util/Globals.h"
#include "util/Path.h"

#include <algorithm>

namespace {

// Links the name prompt of Save with the check in OnMessage, which accepts no other code.
constexpr int kNameCheck = 100;
// In the order of the colour groups: menu, panel, file. Entry 0 belongs to cell 1.
const char* const kSampleCaptions[3] = {"メニューボタン", "パネルボタン", "ファイルボタン"};

// The set holds its groups one after another, five colours each, so group 1 is entries 5 to 9. The
// mask keeps the 24 bits of the RGB value.
ColourGroup GroupOf(const ColourSet& colours, int group)
{
    ColourGroup g{};
    for (int k = 0; k < kColourGroupSize; ++k)
        g[(size_t)k] = colours[(size_t)(group * kColourGroupSize + k)] & 0xFFFFFF;
    return g;
}

} // namespace

// Cells count from 1, the two arrays from 0. For an index outside 1 to 3 the text is empty and the
// icon null, and the answer is still true.
bool StandardDesignPage::PreviewBody::CellContent(int index, std::string& text, void*& icon)
{
    text.clear();
    icon = nullptr;
    if (index >= 1 && index <= 3) {
        text = kSampleCaptions[index - 1];
        icon = icons[index - 1];
    }
    return true;
}

StandardDesignPage::StandardDesignPage(SettingsSheet& sheet)
    : SettingsPage(sheet, IDD_PAGE_STANDARD_DESIGN, IDC_STDDESIGN_HELP, "CPageDefStyle.html")
{
}

// The icons are the page's own copies or were loaded by it, so they are released here.
StandardDesignPage::~StandardDesignPage()
{
    for (void*& icon : body_.icons) {
        DestroyButtonIcon(icon);
        icon = nullptr;
    }
}

bool StandardDesignPage::BuildPreview()
{
    PartStrings t;
    t.layout = "12,1,4,4,150,22,0,0,";
    t.options = "1,1,0,0,1,1,0,37,0,0,0,";
    t.captions = "デザイン,";
    t.presentFlags = "100001110001";
    t.extra = "1,531,4,22,0,,,";
    PartStrings b;
    b.layout = "1,3,150,30,300,300,0,0,";
    b.options = "1,1,0,0,1,2,0,37,1,10,0,";
    b.captions = "メニューボタン,パネルボタン,ファイルボタン,";
    b.colourSpec = "0:,\t\t\t8388608:6356768:0:6356768:0:10551200:4243488:4243488:6356768:16777215:,";
    b.extra = "2,0,0,";
    // When a part is refused, built_ stays false, and ShowDesign and Paint then do nothing.
    if (!host_.AddPart(hwnd_, &title_, kPartTitleBar, kKeyTitleBar, t) ||
        !host_.AddPart(hwnd_, &body_, kPartButtonGrid, kKeyPanelBody, b))
        return false;
    // The sample panel shows the application's title colours as the
    // current panel does.
    title_.useHighlightColours = true;
    MenuEntryTable& table = AppMenuEntryTable();
    // Copies, because the destructor destroys what the array holds and the table's icons must
    // survive that.
    body_.icons[0] = CopyButtonIcon(table.EntryIcon(kEntryTopMenu));
    body_.icons[1] = CopyButtonIcon(table.EntryIcon(kEntryDefaultPanel));
    for (const std::string& folder : {WindowsFolderSlash, SystemFolderSlash}) {
        // The first folder that yields an icon wins; if neither does, the file button's icon stays
        // null.
        if (body_.icons[2] || folder.empty())
            continue;
        body_.icons[2] = LoadButtonIcon(folder + "notepad.exe", 0);
    }
    return true;
}

// The picker's size is in pixels: the colour sample and its buttons go
// beside it, and the group around both.
void StandardDesignPage::Arrange()
{
    // The picker's rectangle comes in screen coordinates and the controls are moved in those of
    // the page, hence the mapping.
    RECT p = picker_.WindowRect();
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&p), 2);
    const RECT group = ControlRect(hwnd_, IDC_STDDESIGN_COLOUR_GROUP);
    const int x = p.right + 10, right = group.right - 8;
    const RECT sample = ControlRect(hwnd_, IDC_STDDESIGN_SAMPLE);
    const int sampleHeight = sample.bottom - sample.top;
    const RECT button = ControlRect(hwnd_, IDC_STDDESIGN_TEXT_COLOUR);
    const int buttonHeight = button.bottom - button.top;
    // With p.top 100, a sample 30 high and buttons 24 high, the sample takes 102 to 132 and the
    // buttons 142 to 166 and 172 to 196. y ends at 202, and the group at 210 unless the picker
    // reaches lower.
    int y = p.top + 2;
    MoveControl(hwnd_, IDC_STDDESIGN_SAMPLE, RECT{x, y, right, y + sampleHeight});
    y += sampleHeight + 10;
    for (int id : {IDC_STDDESIGN_TEXT_COLOUR, IDC_STDDESIGN_BACK_COLOUR}) {
        MoveControl(hwnd_, id, RECT{x, y, right, y + buttonHeight});
        y += buttonHeight + 6;
    }
    const int bottom = std::max<int>(p.bottom, y) + 8;
    MoveControl(hwnd_, IDC_STDDESIGN_COLOUR_GROUP, RECT{group.left, group.top, group.right, bottom});
}

bool StandardDesignPage::OnInit()
{
    preview_ = ToPixelRect(ControlRect(hwnd_, IDC_STDDESIGN_PREVIEW_AREA));
    if (!built_) {
        FillList(0);
        built_ = BuildPreview();
    } else {
        // The page was shown in an earlier window: the parts are still there and only need the new
        // window handle.
        host_.window = title_.window = body_.window = hwnd_;
        FillList(0);
    }
    picker_.CreateOver(hwnd_, Item(IDC_STDDESIGN_PICKER_AREA), IDC_COLOUR_PICKER, WS_EX_CLIENTEDGE, WS_BORDER);
    picker_.ConfigurePicker(3, 2, 6, 6, false);
    // Needs the picker's window, whose size decides where the other controls go.
    Arrange();
    working_ = CaptionColor & 0xFFFFFF;
    Check(IDC_STDDESIGN_COPY_COLOURS, true);
    ShowSelected();
    UpdateStates();
    return true;
}

bool StandardDesignPage::OnSetActive()
{
    // While another tab was shown, CurrentPanelChanged did not reach this page, so the buttons are
    // brought up to date here.
    UpdateStates();
    // The colour page may have changed the standard colours meanwhile.
    if (Selected() == 0)
        ShowSelected();
    return true;
}

void StandardDesignPage::CurrentPanelChanged()
{
    if (Exists())
        UpdateStates();
}

void StandardDesignPage::DisplayRedrawn()
{
    if (Exists())
        ShowSelected();
}

// Only the list changes here, not the preview; a caller that needs another sample calls
// ShowSelected afterwards. The flag makes ShowSelected and OnCommand ignore the list meanwhile.
// Designs count from 1 and list entries from 0, so design i becomes entry i - 1.
void StandardDesignPage::FillList(int select)
{
    listChanging_ = true;
    fw::ComboBox list(Item(IDC_STDDESIGN_LIST));
    list.Clear();
    const DesignList& designs = AppDesignList();
    for (int i = 1; i <= designs.Count(); ++i)
        list.Add(designs.NameAt(i));
    list.Select(select);
    listChanging_ = false;
}

int StandardDesignPage::Selected() const
{
    return fw::ComboBox(Item(IDC_STDDESIGN_LIST)).Selection();
}

// The common end of choosing from the list and copying from a panel. It needs the parts of
// BuildPreview and returns at once without them.
void StandardDesignPage::ShowDesign(const std::string& design)
{
    if (!built_)
        return;
    body_.LayoutPreview(design, preview_, &title_);
    // The sample shows its three buttons in one column.
    const PixelRect first = body_.CellRect(1);
    const int gap = body_.layout.gap;
    // The column keeps the cell size of the layout just made: three cells of height 20 with a gap
    // of 4 need 20 * 3 + 4 * 2 = 68.
    body_.Relayout(1, 3, first.left, first.top, first.Width(), first.Height() * 3 + gap * 2, gap, gap);
    const ColourSet colours = body_.colours;
    // Cell 1 takes group 0, cell 2 group 1 and cell 3 group 2, so each button shows the colours of
    // its own kind.
    for (int i = 1; i <= 3 && body_.ValidIndex(i); ++i) {
        const ColourGroup g = GroupOf(colours, i - 1);
        body_.SetCellColours(i, (long)g[kGroupFrame], (long)g[kGroupBackground], (long)g[kGroupText], -1, -1, false);
    }
    // The window around the buttons goes by the menu group; its light and dark edges are derived
    // from that group's background.
    const ColourGroup g0 = GroupOf(colours, 0);
    host_.SetColours(-1, (long)g0[kGroupFrame], (long)g0[kGroupBackground], (long)g0[kGroupText],
                     (long)HighlightOf(g0[kGroupBackground]), (long)ShadowOf(g0[kGroupBackground]));
    // Written back from the body after the changes above, not copied from the argument. This is
    // the text that Save, MakeStandard and the button for the current panel use.
    sample_ = body_.WriteDesign();
    if (Exists()) {
        RECT r = ToRect(preview_);
        InvalidateRect(hwnd_, &r, TRUE);
    }
    UpdateStates();
}

void StandardDesignPage::ShowSelected()
{
    const int index = Selected();
    if (listChanging_ || index < 0)
        return;
    ShowDesign(AppDesignList().ValueOf(AppDesignList().NameAt(index + 1)));
}

// The selection decides three buttons. At entry 0 making standard and saving are off; at -1, after
// CopyPanel, both are on but deleting is off; at a later entry deleting depends on IsDeletable.
void StandardDesignPage::UpdateStates()
{
    if (!Exists())
        return;
    const bool panel = Host().CurrentPanel() != nullptr;
    EnableItem(IDC_STDDESIGN_COPY_PANEL, panel);
    EnableItem(IDC_STDDESIGN_COPY_COLOURS, panel);
    EnableItem(IDC_STDDESIGN_SET_PANEL, panel);
    const int index = Selected();
    EnableItem(IDC_STDDESIGN_MAKE_STANDARD, index != 0);
    EnableItem(IDC_STDDESIGN_SAVE, index != 0);
    EnableItem(IDC_STDDESIGN_DELETE, index >= 0 && AppDesignList().IsDeletable(index + 1));
}

void StandardDesignPage::CopyPanel()
{
    PanelWindow* panel = Host().CurrentPanel();
    if (!panel)
        return;
    // The copied design is no entry of the list, so the selection is removed, with the flag set so
    // that this is not taken for a choice by the user.
    listChanging_ = true;
    fw::ComboBox(Item(IDC_STDDESIGN_LIST)).Select(-1);
    listChanging_ = false;
    std::string design = panel->body.WriteDesign();
    // Without the check mark the copy takes the colours of the user's standard design. If that
    // design yields none, the panel's own colours remain.
    if (!IsChecked(IDC_STDDESIGN_COPY_COLOURS)) {
        ColourSet standard;
        if (GetDesignColours(AppDesignList().ValueOf(kUserStandardDesignName), standard))
            design = ReplaceDesignColours(design, standard);
    }
    ShowDesign(design);
}

// An empty name ends the command with nothing changed. An invalid sample never reaches the list:
// it gives -1, which ends in the same beep as a refusal by Add.
void StandardDesignPage::Save()
{
    TextPrompt prompt;
    prompt.caption = "デザインの名前を指定";
    prompt.history = &AppInputHistories().Get(HistoryList::DesignName);
    prompt.checkCode = kNameCheck;
    const std::string name = AskForText(hwnd_, prompt);
    if (name.empty())
        return;
    const int index = IsValidDesign(sample_) ? AppDesignList().Add(false, name, sample_, false) : -1;
    if (index <= 0) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    // Add returns a position counted from 1. The sample already shows the stored design, so only
    // the list is refilled.
    FillList(index - 1);
    UpdateStates();
}

// Stores the sample as Save does, but under the fixed name from which CopyPanel also reads its
// standard colours.
void StandardDesignPage::MakeStandard()
{
    if (!MessageBoxOwner::AskYesNo("現在のサンプルを標準のデザインに設定し、\n\n新規パネル作成時に使用します。\n\nよろしいですか？"))
        return;
    const int index = IsValidDesign(sample_) ? AppDesignList().Add(false, kUserStandardDesignName, sample_, false) : -1;
    if (index <= 0) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    FillList(index - 1);
    UpdateStates();
}

void StandardDesignPage::DeleteSelected()
{
    const int index = Selected();
    // Refuses both no selection (-1) and the first entry (0) before the user is asked; Delete can
    // still refuse a later one.
    if (index <= 0) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    if (!MessageBoxOwner::AskYesNo("現在のデザインサンプルを破棄します。\n\nよろしいですか？"))
        return;
    if (!AppDesignList().Delete(index + 1)) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    FillList(0);
    ShowSelected();
}

// Writes working_ to one of the two program-wide caption colours. The current panel gets its
// corner handles and active look set again with its state unchanged, before the host repaints the
// panels and free buttons.
void StandardDesignPage::SetCaptionColour(bool text)
{
    (text ? CaptionTextColor : CaptionColor) = working_ & 0xFFFFFF;
    if (PanelWindow* panel = Host().CurrentPanel()) {
        panel->body.SetCornerHandleColours(panel->active);
        panel->SetActiveLook(panel->active);
    }
    Host().RedrawPanels();
    ShowSelected();
}

bool StandardDesignPage::OnCommand(int id, int code, HWND control)
{
    // Stands before the test for BN_CLICKED, which would send the list's own notifications to the
    // base class.
    if (id == IDC_STDDESIGN_LIST) {
        if (code == CBN_SELCHANGE && !listChanging_)
            ShowSelected();
        return true;
    }
    if (code != BN_CLICKED)
        return SettingsPage::OnCommand(id, code, control);
    switch (id) {
    case IDC_STDDESIGN_COPY_PANEL:
        CopyPanel();
        return true;
    case IDC_STDDESIGN_SET_PANEL:
        if (PanelWindow* panel = Host().CurrentPanel())
            if (!ApplyDesignWithColours(*panel, sample_))
                MessageBeep(MB_ICONEXCLAMATION);
        UpdateStates();
        return true;
    case IDC_STDDESIGN_SAVE:
        Save();
        return true;
    case IDC_STDDESIGN_MAKE_STANDARD:
        MakeStandard();
        return true;
    case IDC_STDDESIGN_DELETE:
        DeleteSelected();
        return true;
    case IDC_STDDESIGN_TEXT_COLOUR:
        SetCaptionColour(true);
        return true;
    case IDC_STDDESIGN_BACK_COLOUR:
        SetCaptionColour(false);
        return true;
    }
    return SettingsPage::OnCommand(id, code, control);
}

void StandardDesignPage::Paint()
{
    fw::PaintScope paint(hwnd_);
    if (!built_)
        return;
    const PixelRect dirty = ToPixelRect(paint.Dirty());
    if (!dirty.Intersects(preview_))
        return;
    // The background goes first, since the title bar and buttons are painted over it.
    body_.PaintPanelBackground(paint, preview_, preview_);
    FontChoice& fonts = AppFontSelectSet();
    // The font choice is shared by the program, so the mode is on only while the sample's parts
    // are painted.
    fonts.SetSettingsPageMode(true);
    host_.Paint(paint, preview_);
    fonts.SetSettingsPageMode(false);
}

INT_PTR StandardDesignPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint();
        return TRUE;
    case kMsgColourPicked: {
        // A null pointer becomes 0xFFFFFFFF, which the range test below drops along with any other
        // value above 24 bits. A valid colour changes only working_ and the colour sample, not the
        // title bars.
        const unsigned long colour = wParam ? *reinterpret_cast<const unsigned long*>(wParam) : 0xFFFFFFFF;
        if (colour <= 0xFFFFFF) {
            working_ = colour;
            Item(IDC_STDDESIGN_SAMPLE).Invalidate(false);
        }
        return TRUE;
    }
    case kCheckTextMessage:
        if (wParam == (WPARAM)kNameCheck && lParam)
            return SetResult(DesignNameAcceptable(reinterpret_cast<const char*>(lParam)) ? 1 : 0);
        return SetResult(0);
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (!item || item->CtlID != IDC_STDDESIGN_SAMPLE)
            break;
        RECT r = item->rcItem;
        // Black is laid down first and the working colour over it; the other way round the colour
        // would be covered.
        FillRectColour(item->hDC, r, 0, 0x000000);
        FillRectColour(item->hDC, r, 2, working_ & 0xFFFFFF);
        return SetResult(TRUE);
    }
    }
    return SettingsPage::OnMessage(message, wParam, lParam);
}
