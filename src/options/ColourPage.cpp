/*
 * Lets the user compose a five-colour brush and apply it to three colour groups, to a whole panel
 * or to single buttons. Palette clicks, picked colours and dropped buttons all go through
 * SetBrush, which stores the colours in the brush's own grid cell and copies them to the drag
 * sample. From there they reach samples_ through ApplyGroup, or a button through a drag or a click
 * on the overlay. samples_ is also filled from the set list or the current panel, and is what gets
 * saved as a set. The grid parts outlive the page window, so handlers check Exists() where no
 * window may be there.
 */
#include "framework/Win.h"

#include "options/ColourPage.h"

#include "design/ColourSetList.h"
#include "fonts/FontChoice.h"
#include "framework/ComboBox.h"
#include "framework/Gdi.h"
#include "framework/Text.h"
#include "options/ColourRules.h"
#include "options/PanelClickOverlay.h"
#include "options/PanelColours.h"
#include "options/SettingsHost.h"
#include "options/SettingsSheet.h"
#include "panel/PanelWindow.h"
#include "render/ButtonPainter.h"
#include "render/DragService.h"
#include "render/Drawing.h"
#include "res/SettingsSheetIds.h"
#include "services/MessageBoxes.h"
#include "services/Placement.h"

#include "buttons/ButtonRecord.h"

namespace {

constexpr int kKeyPalette = 1, kKeyBrush = 2, kKeyDrag = 3;
constexpr int kSetItemHeight = 20;
const int kSampleIds[3] = {IDC_COLOUR_SAMPLE_WINDOW, IDC_COLOUR_SAMPLE_PANEL, IDC_COLOUR_SAMPLE_FILE};
const int kGroupIds[3] = {IDC_COLOUR_GROUP_WINDOW, IDC_COLOUR_GROUP_PANEL, IDC_COLOUR_GROUP_FILE};
const char* const kSampleLetters[3] = {"Ｗ", "Ｐ", "Ｆ"};

const char kNote[] = "赤い枠が表示されたボタンパネル内で\n\nマウスクリックでボタンにカラーを設定できます。\n\n"
                     "カラーサンプルのドラッグによる設定はできません。\n\n[ Ｘ ] ボタンクリックでこの状態は解消できます。\n\n"
                     "カレントのパネルが変更された場合にも\n\nこの状態は解消されます。\n\n[ この説明ボタン自体はクリックで消えます ]";

// Normal and pressed colours are set alike, so the cell looks the same in both states apart from
// its edges. The mask keeps the low 24 bits, and dirty marks the cell for drawing; nothing is
// drawn here. An invalid index is ignored.
void SetCellFive(CellGrid& part, int index, const std::array<unsigned long, 5>& c)
{
    if (!part.ValidIndex(index))
        return;
    GridCell& cell = part.Cell(index);
    cell.frameColour = c[kGroupFrame] & 0xFFFFFF;
    cell.faceColour = cell.pressedFaceColour = c[kGroupBackground] & 0xFFFFFF;
    cell.textColour = cell.pressedTextColour = c[kGroupText] & 0xFFFFFF;
    cell.topLeftColour = cell.pressedTopLeftColour = c[kGroupTopLeft] & 0xFFFFFF;
    cell.bottomRightColour = cell.pressedBottomRightColour = c[kGroupBottomRight] & 0xFFFFFF;
    cell.dirty = true;
}

// The index is not checked here, unlike in SetCellFive: callers pass cell 1 or a cell just hit.
std::array<unsigned long, 5> CellFive(const CellGrid& part, int index)
{
    unsigned long c[5];
    part.GetCellColours(index, c);
    return {c[0], c[1], c[2], c[3], c[4]};
}

// Pixel sizes of the parts (the drag sample is wide enough for its caption).
constexpr int kBrushWidth = 150, kBrushHeight = 100;
constexpr int kPaletteWidth = 154, kPaletteHeight = 127;
constexpr int kDragWidth = 40, kDragHeight = 20;
constexpr int kGap = 6;

int HeightOf(const RECT& r)
{
    return r.bottom - r.top;
}

// Builds the comma-ended layout text of a grid. The brush at 10,20 gives "1,1,10,20,150,100,0,0,":
// columns, rows, left, top, cell size, gaps. The right and bottom of the rectangle are not used.
std::string Layout(const PixelRect& at, int columns, int rows, int width, int height, int gapX, int gapY)
{
    return std::to_string(columns) + "," + std::to_string(rows) + "," + std::to_string(at.left) + "," +
           std::to_string(at.top) + "," + std::to_string(width) + "," + std::to_string(height) + "," +
           std::to_string(gapX) + "," + std::to_string(gapY) + ",";
}

} // namespace

ColourPage::ColourPage(SettingsSheet& sheet) : SettingsPage(sheet, IDD_PAGE_COLOUR, IDC_COLOUR_HELP, "CPageColor.html")
{
    const ColourSet standard = AppColourSetList().Standard();
    // A set is one flat array, group after group: colour k of group g is at g * kColourGroupSize +
    // k. Samples and SetSamples use the same mapping.
    for (int g = 0; g < 3; ++g)
        for (int k = 0; k < kColourGroupSize; ++k)
            samples_[g][(size_t)k] = standard[(size_t)(g * kColourGroupSize + k)];
}

ColourPage::~ColourPage() = default;

// The brush has no copy of its own outside the grid: its cell is the store, so this reads what
// SetBrush wrote last.
std::array<unsigned long, 5> ColourPage::Brush() const
{
    return CellFive(brush_, 1);
}

ColourSet ColourPage::Samples() const
{
    ColourSet set{};
    for (int g = 0; g < 3; ++g)
        for (int k = 0; k < kColourGroupSize; ++k)
            set[(size_t)(g * kColourGroupSize + k)] = samples_[g][(size_t)k];
    return set;
}

// The palette, the brush and the drag sample are built on the first page
// window and kept for the life of the page, with what they hold.
bool ColourPage::BuildParts()
{
    // The three rectangles used below are computed by Arrange, which must have run before.
    PartStrings palette;
    palette.layout = Layout(paletteAt_, 4, 8, kPaletteWidth, kPaletteHeight, 3, 2);
    palette.options = "1,1,0,0,1,1,0,37,0,0,0,";
    for (int i = 0; i < kPaletteSchemes; ++i)
        palette.captions += std::to_string(i) + ",";
    PartStrings brush;
    brush.layout = Layout(brushAt_, 1, 1, kBrushWidth, kBrushHeight, 0, 0);
    brush.options = "1,1,0,0,10,10,0,37,0,0,0,";
    brush.captions = "指定,";
    PartStrings drag;
    drag.layout = Layout(dragAt_, 1, 1, kDragWidth, kDragHeight, 0, 0);
    drag.options = "1,1,0,0,1,2,0,37,0,0,0,";
    drag.captions = "Drag,";
    if (!host_.AddPart(hwnd_, &palette_, kPartButtonGrid, kKeyPalette, palette) ||
        !host_.AddPart(hwnd_, &brush_, kPartButtonGrid, kKeyBrush, brush) ||
        !host_.AddPart(hwnd_, &drag_, kPartButtonGrid, kKeyDrag, drag))
        return false;
    // Cells count from 1 and kPalette from 0. Both limits are tested, so neither a shorter grid
    // nor a shorter table is overrun.
    for (int i = 1; i <= palette_.count && i <= kPaletteSchemes; ++i) {
        const PaletteScheme& s = kPalette[i - 1];
        SetCellFive(palette_, i, {0x000000, s.background, s.text, s.topLeft, s.bottomRight});
        palette_.Cell(i).tenthColour = s.last;
    }
    // The five values are frame, background, text, top left and bottom right. This comes after the
    // AddPart calls because SetBrush writes into cells of both the brush and the drag grid.
    SetBrush({0x000000, 0xC0C0C0, 0x000000, 0xFFFFFF, 0x808080}, 1);
    return true;
}

// A later page window: the kept parts move to it.
void ColourPage::PlaceParts()
{
    host_.window = hwnd_;
    const PixelRect places[3] = {paletteAt_, brushAt_, dragAt_};
    CellGrid* parts[3] = {&palette_, &brush_, &drag_};
    for (int i = 0; i < 3; ++i) {
        // The parts still hold the handle of the earlier page window, so it is replaced before
        // anything is painted.
        parts[i]->window = hwnd_;
        const PixelRect at = places[i];
        // Offset takes a distance, not a position: a part at left 10 that belongs at 14 moves by
        // 4, and one already in place by 0.
        parts[i]->Offset(at.left - parts[i]->bounds.left, at.top - parts[i]->bounds.top);
        for (int c = 1; c <= parts[i]->count; ++c)
            parts[i]->Cell(c).dirty = true;
    }
}

// The parts and the picker have sizes in pixels, the template's controls in
// dialog units: the controls are laid out around the parts, which begin
// where their placeholders do.
void ColourPage::Arrange()
{
    RECT p = picker_.WindowRect();
    // The picker's rectangle is in screen coordinates. Mapping it as two points turns both corners
    // into page coordinates, which the rest of the layout is measured from.
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&p), 2);
    const int h = HeightOf(ControlRect(hwnd_, IDC_COLOUR_OVERLAY));
    // Two buttons with 4 pixels between them fill the picker's width: 204 pixels give 100 each.
    const int half = (p.right - p.left - 4) / 2;
    int y = p.bottom + kGap;
    const int rows[2][2] = {{IDC_COLOUR_OVERLAY, IDC_PAGE_TARGET_PANEL}, {IDC_COLOUR_COPY_PANEL, IDC_COLOUR_SET_PANEL}};
    for (const auto& row : rows) {
        MoveControl(hwnd_, row[0], RECT{p.left, y, p.left + half, y + h});
        MoveControl(hwnd_, row[1], RECT{p.left + half + 4, y, p.right, y + h});
        y += h + 4;
    }
    MoveControl(hwnd_, IDC_COLOUR_MAKE_STANDARD,
                RECT{p.left, y, p.right, y + HeightOf(ControlRect(hwnd_, IDC_COLOUR_MAKE_STANDARD))});

    const RECT area = ControlRect(hwnd_, IDC_COLOUR_BRUSH_AREA);
    // The left column ends 12 pixels before the picker; columnRight limits the drag label and the
    // samples.
    const int left = area.left, top = area.top, columnRight = p.left - 2 * kGap;
    brushAt_ = PixelRect{left, top, left + kBrushWidth, top + kBrushHeight};
    dragAt_ = PixelRect{brushAt_.right + 2 * kGap, top + 4, brushAt_.right + 2 * kGap + kDragWidth, top + 4 + kDragHeight};
    MoveControl(hwnd_, IDC_COLOUR_DRAG_LABEL,
                RECT{dragAt_.left, dragAt_.bottom + kGap, columnRight,
                     dragAt_.bottom + kGap + HeightOf(ControlRect(hwnd_, IDC_COLOUR_DRAG_LABEL))});
    paletteAt_ = PixelRect{left, brushAt_.bottom + kGap + 2, left + kPaletteWidth, brushAt_.bottom + kGap + 2 + kPaletteHeight};
    // Three samples and the two gaps of 4 share the column: 308 pixels give 100 each. A remainder
    // from the division stays unused at the right.
    const int width = (columnRight - left - 2 * 4) / 3;
    const int sampleHeight = HeightOf(ControlRect(hwnd_, IDC_COLOUR_SAMPLE_WINDOW));
    const int buttonHeight = HeightOf(ControlRect(hwnd_, IDC_COLOUR_GROUP_WINDOW));
    const int sampleTop = paletteAt_.bottom + kGap + 2, buttonTop = sampleTop + sampleHeight + 4;
    for (int g = 0; g < 3; ++g) {
        const int x = left + g * (width + 4);
        MoveControl(hwnd_, kSampleIds[g], RECT{x, sampleTop, x + width, sampleTop + sampleHeight});
        MoveControl(hwnd_, kGroupIds[g], RECT{x, buttonTop, x + width, buttonTop + buttonHeight});
    }
    // The hidden placeholders mark where the parts are.
    MoveControl(hwnd_, IDC_COLOUR_BRUSH_AREA, ToRect(brushAt_));
    MoveControl(hwnd_, IDC_COLOUR_DRAG_AREA, ToRect(dragAt_));
    MoveControl(hwnd_, IDC_COLOUR_PALETTE_AREA, ToRect(paletteAt_));
}

bool ColourPage::OnInit()
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    host_.SetColours(-1, -1, (long)face, -1, -1, -1);
    // The order matters: Arrange measures the finished picker, and BuildParts and PlaceParts use
    // the rectangles Arrange sets.
    picker_.CreateOver(hwnd_, Item(IDC_COLOUR_PICKER_AREA), IDC_COLOUR_PICKER, WS_EX_CLIENTEDGE, WS_BORDER);
    picker_.ConfigurePicker(4, 2, 4, 4, false);
    Arrange();
    // built_ becomes true only when all three parts were added; otherwise the next page window
    // tries again.
    if (!built_)
        built_ = BuildParts();
    else
        PlaceParts();
    fw::WindowRef note = Item(IDC_COLOUR_NOTE);
    note.SetText(kNote);
    note.Show(SW_HIDE);
    // The note gets the picker's rectangle and stays hidden until the overlay opens, when it
    // covers the picker.
    RECT over = picker_.WindowRect();
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&over), 2);
    note.Move(over, false);
    for (int g = 0; g < 3; ++g)
        Item(kSampleIds[g]).SetText(kSampleLetters[g]);
    // The list asked for its item height before the page could answer.
    fw::ComboBox sets(Item(IDC_COLOUR_SETS));
    // Index -1 sets the height of the closed box's selection field, index 0 that of the items in
    // the dropped list.
    sets.Send(CB_SETITEMHEIGHT, (WPARAM)-1, kSetItemHeight);
    sets.Send(CB_SETITEMHEIGHT, 0, kSetItemHeight);
    return true;
}

bool ColourPage::OnSetActive()
{
    Sheet().CloseOverlay();
    // FillSetList already loads the colours of slot 0 through SetSelected; the next call puts the
    // standard colours in whatever that found. Samples not saved as a set are therefore lost when
    // the page is activated again, while the brush is kept.
    FillSetList(0);
    SetSamples(AppColourSetList().Standard());
    EnablePanelButtons();
    return true;
}

bool ColourPage::OnKillActive()
{
    Sheet().CloseOverlay();
    // Leaving the page in mid-press would otherwise keep the mouse captured by a page that is no
    // longer active.
    StopDrag();
    return true;
}

void ColourPage::CurrentPanelChanged()
{
    if (Exists())
        EnablePanelButtons();
}

void ColourPage::DisplayRedrawn()
{
    if (!Exists())
        return;
    // The cells are marked first because RepaintParts, which draws just these two parts, does not
    // mark them itself.
    brush_.Cell(1).dirty = drag_.Cell(1).dirty = true;
    RepaintParts();
}

void ColourPage::EnablePanelButtons()
{
    const bool panel = Host().CurrentPanel() != nullptr;
    EnableItem(IDC_COLOUR_COPY_PANEL, panel);
    EnableItem(IDC_COLOUR_SET_PANEL, panel);
    EnableItem(IDC_PAGE_TARGET_PANEL, panel);
}

// slot is the one of the five colours that the next picked colour replaces. A value outside 0 ...
// kBrushSlots - 1, such as the -1 passed after a pick, changes the colours but keeps slot and
// caption. Callers on a visible page follow with RepaintParts, as nothing is drawn here.
void ColourPage::SetBrush(const std::array<unsigned long, 5>& colours, int slot)
{
    if (slot >= 0 && slot < kBrushSlots) {
        slot_ = slot;
        brush_.SetCellText(1, kBrushSlotNames[slot]);
    }
    SetCellFive(brush_, 1, colours);
    SetCellFive(drag_, 1, colours);
}

void ColourPage::RepaintParts()
{
    if (!Exists())
        return;
    // Draws straight into the window without waiting for WM_PAINT, so a choice shows at once.
    fw::ScopedGetDC dc(hwnd_);
    if (!dc)
        return;
    FontChoice& fonts = AppFontSelectSet();
    // The mode belongs to the shared font object, so it must be switched off again after painting;
    // a return added in between would leave it on for other users of the fonts.
    fonts.SetSettingsPageMode(true);
    // The palette never changes; the brush and the sample show what was chosen.
    PaintPart(brush_, dc, kAllCells, true, brush_.bounds);
    PaintPart(drag_, dc, kAllCells, true, drag_.bounds);
    fonts.SetSettingsPageMode(false);
}

void ColourPage::Paint()
{
    fw::PaintScope paint(hwnd_);
    FontChoice& fonts = AppFontSelectSet();
    fonts.SetSettingsPageMode(true);
    host_.Paint(paint, ToPixelRect(paint.Dirty()));
    fonts.SetSettingsPageMode(false);
}

void ColourPage::FillSetList(int select)
{
    fw::ComboBox list(Item(IDC_COLOUR_SETS));
    list.Clear();
    const ColourSetList& sets = AppColourSetList();
    // The list index must equal the slot number, since SetSelected compares it with LastUser. The
    // set's id is sent in place of a string and is read back as item data, both there and in
    // DrawSetItem.
    for (int slot = 0; slot <= sets.LastUsed(); ++slot)
        list.Send(CB_ADDSTRING, 0, (LPARAM)sets.IdAt(slot));
    list.Select(select);
    // Selecting by message sends no CBN_SELCHANGE, so the samples and the delete button are
    // updated by hand.
    SetSelected();
}

// The set chosen in the list: deletable when it is a user set after the
// standard one; its colours go into the samples.
void ColourPage::SetSelected()
{
    fw::ComboBox list(Item(IDC_COLOUR_SETS));
    const int index = list.Selection();
    const ColourSetList& sets = AppColourSetList();
    // Index 0, the standard set, and -1, no selection, both fail the test and disable the button.
    EnableItem(IDC_COLOUR_DELETE_SET, index >= 1 && index <= sets.LastUser());
    ColourSet colours;
    if (index >= 0 && sets.ColoursById((int)list.ItemData(index), colours))
        SetSamples(colours);
}

void ColourPage::SetSamples(const ColourSet& colours)
{
    for (int g = 0; g < 3; ++g) {
        // The values are stored even without a page window; only the redraw, which arrives later
        // as WM_DRAWITEM, needs one.
        for (int k = 0; k < kColourGroupSize; ++k)
            samples_[g][(size_t)k] = colours[(size_t)(g * kColourGroupSize + k)] & 0xFFFFFF;
        if (Exists())
            Item(kSampleIds[g]).Invalidate(false);
    }
}

// The sample takes the brush even when there is no current panel. With one, just this group of the
// panel changes, and the overlay is refreshed to follow it.
void ColourPage::ApplyGroup(int group)
{
    const std::array<unsigned long, 5> brush = Brush();
    for (int k = 0; k < kColourGroupSize; ++k)
        samples_[group][(size_t)k] = brush[(size_t)k];
    Item(kSampleIds[group]).Invalidate(false);
    if (PanelWindow* panel = Host().CurrentPanel()) {
        SetPanelGroup(*panel, group, samples_[group]);
        Sheet().Overlay().Refresh();
    }
}

bool ColourPage::OnCommand(int id, int code, HWND control)
{
    // The list comes before the BN_CLICKED test because its notifications carry other codes; those
    // besides a changed selection are swallowed.
    if (id == IDC_COLOUR_SETS) {
        if (code == CBN_SELCHANGE)
            SetSelected();
        return true;
    }
    if (code != BN_CLICKED)
        return SettingsPage::OnCommand(id, code, control);
    ColourSetList& sets = AppColourSetList();
    fw::ComboBox list(Item(IDC_COLOUR_SETS));
    PanelWindow* panel = Host().CurrentPanel();
    switch (id) {
    case IDC_COLOUR_ADD_SET:
        // The new set goes in at slot 1, right after the standard one, and the rebuilt list
        // selects it there.
        sets.Insert(1, Samples());
        FillSetList(1);
        return true;
    case IDC_COLOUR_DELETE_SET: {
        const int index = list.Selection();
        // The index serves for the range test, but the deletion goes by the set's id. The list is
        // rebuilt only if the deletion succeeded.
        if (index >= 1 && index <= sets.LastUser() && sets.DeleteById((int)list.ItemData(index)))
            FillSetList(0);
        return true;
    }
    case IDC_COLOUR_COPY_PANEL:
        if (panel)
            SetSamples(ReadPanelColours(*panel));
        return true;
    case IDC_COLOUR_SET_PANEL:
        if (panel) {
            SetPanelColours(*panel, Samples());
            Sheet().Overlay().Refresh();
        }
        return true;
    case IDC_COLOUR_MAKE_STANDARD:
        if (MessageBoxOwner::AskYesNo("現在の色を標準の色に設定し、新規パネル作成時に使用します。\n\nよろしいですか？")) {
            // The list is filled again because slot 0 now has other colours; selecting it also
            // loads them into the samples.
            sets.SetStandard(Samples());
            FillSetList(0);
        }
        return true;
    case IDC_COLOUR_GROUP_WINDOW:
        ApplyGroup(0);
        return true;
    case IDC_COLOUR_GROUP_PANEL:
        ApplyGroup(1);
        return true;
    case IDC_COLOUR_GROUP_FILE:
        ApplyGroup(2);
        return true;
    case IDC_COLOUR_OVERLAY:
        if (!Sheet().Overlay().Open(hwnd_)) {
            MessageBeep(MB_ICONEXCLAMATION);
            return true;
        }
        // The note shares its place with the picker, so it must be raised as well as shown. It is
        // reached only when the overlay opened; a failed Open just beeps.
        Item(IDC_COLOUR_NOTE).SetPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        return true;
    case IDC_COLOUR_NOTE:
        Item(IDC_COLOUR_NOTE).Show(SW_HIDE);
        return true;
    }
    return SettingsPage::OnCommand(id, code, control);
}

void ColourPage::LeftDown(int x, int y)
{
    // Clears a press still pending before a new one is armed.
    StopDrag();
    if (drag_.bounds.Contains(x, y)) {
        // The page follows the pointer until the button comes up, as a
        // panel does for its buttons.
        if (ArmDrag(dragPending_, hwnd_, kDragLeftButton, kDropAnywhere, x, y, drag_.bounds, nullptr, 2, 2))
            SetCapture(hwnd_);
        return;
    }
    // HitTest gives 0 for no cell, as cells count from 1. A palette click replaces all five
    // colours and returns the slot to 1.
    if (int cell = palette_.HitTest(x, y, false)) {
        SetBrush(CellFive(palette_, cell), 1);
        RepaintParts();
        return;
    }
    if (brush_.bounds.Contains(x, y)) {
        const PixelRect r = brush_.Cell(1).rect;
        // The click is made relative to the cell: x 35 with the cell's left at 10 becomes 25. The
        // colours stay as they are; only the slot for the next pick changes.
        const int slot = BrushSlotAt(r.Width(), r.Height(), x - r.left, y - r.top, brush_.frameWidth,
                                     brush_.edgeWidth);
        SetBrush(Brush(), slot);
        RepaintParts();
    }
}

void ColourPage::MouseMove(WPARAM keys, int x, int y)
{
    if (!dragPending_)
        return;
    // While the overlay is shown, the overlay colours single buttons.
    if (Sheet().Overlay().Shown() || !(keys & MK_LBUTTON)) {
        StopDrag();
        return;
    }
    if (DragStarts(dragPending_, hwnd_, kDragLeftButton, x, y)) {
        // Capture is given back before DragBrush runs the drag itself.
        if (GetCapture() == hwnd_)
            ReleaseCapture();
        DragBrush(x, y);
    } else if (!dragPending_ && GetCapture() == hwnd_) {
        ReleaseCapture();
    }
}

void ColourPage::StopDrag()
{
    if (dragPending_)
        CancelDrag(dragPending_);
    // Only the page's own capture is released, so this can be called in any state without taking
    // the mouse from another window.
    if (GetCapture() == hwnd_)
        ReleaseCapture();
}

void ColourPage::DragBrush(int x, int y)
{
    DragPicture picture;
    DropRecord drop;
    if (!ImageDrag(hwnd_, kDragLeftButton, x, y, picture, -1, nullptr, drop))
        return;
    HWND target = static_cast<HWND>(drop.window);
    // The drop may hit a child window, but panels and free buttons are looked up by their
    // top-level window. A drop on no window ends here.
    HWND root = target ? GetAncestor(target, GA_ROOT) : nullptr;
    if (!root)
        return;
    const std::array<unsigned long, 5> colours = Brush();
    if (PanelWindow* panel = Host().PanelOfWindow(root)) {
        if (!panel->Visible()) {
            MessageBeep(MB_ICONEXCLAMATION);
            return;
        }
        POINT p{drop.x, drop.y};
        // The drop point is relative to the window hit and the button search works in the root's
        // coordinates. For a child whose client area starts at 30,40 in the root, 5,6 becomes
        // 35,46.
        if (target != root)
            MapWindowPoints(target, root, &p, 1);
        ColourButtonAt(*panel, p.x, p.y, colours);
        return;
    }
    Host().ColourFreeButton(root, colours);
}

bool ColourPage::TakeDroppedButton(const ButtonRecord& button)
{
    if (!Exists())
        return false;
    POINT cursor;
    GetCursorPos(&cursor);
    // The place is judged by the cursor's position now, not by data in the button. The page and
    // its children both count; false tells the caller that the page did not take the button.
    HWND under = WindowFromPoint(cursor);
    if (under != hwnd_ && !IsChild(hwnd_, under))
        return false;
    const ButtonColours c = button.GetColours();
    // Only the button's first five colours are taken, and slot 1 becomes the one to edit.
    SetBrush({c[0], c[1], c[2], c[3], c[4]}, 1);
    RepaintParts();
    return true;
}

void ColourPage::OverlayClicked(int x, int y)
{
    PanelClickOverlay& overlay = Sheet().Overlay();
    PanelWindow* panel = Host().CurrentPanel();
    // A click counts only while the overlay covers the panel that is current now; after a panel
    // change the overlay may still belong to the former one.
    if (!overlay.Shown() || !panel || overlay.Panel() != panel)
        return;
    if (!ColourButtonAt(*panel, x, y, Brush()))
        return;
    // The overlay is raised first and the sheet after it, so the sheet ends up above the overlay.
    // The reverse order could hide the sheet.
    overlay.BringToTop();
    if (HWND sheet = Sheet().Handle())
        SetWindowPos(sheet, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ColourPage::DrawSample(const DRAWITEMSTRUCT& item)
{
    int g = 0;
    while (g < 3 && kSampleIds[g] != (int)item.CtlID)
        ++g;
    // An unknown control id leaves g at 3, one past the samples, and nothing is drawn.
    if (g == 3)
        return;
    const ColourGroup& c = samples_[g];
    RECT r = item.rcItem;
    // Painted from the outside in: the frame line, the background one pixel inside it, the 3D edge
    // over the background, and the letter last.
    DrawFrameLines(item.hDC, r, 0, 1, 0, c[kGroupFrame] & 0xFFFFFF);
    FillRectColour(item.hDC, r, 1, c[kGroupBackground] & 0xFFFFFF);
    Draw3DEdge(item.hDC, r, 1, 2, c[kGroupTopLeft] & 0xFFFFFF, c[kGroupBottomRight] & 0xFFFFFF);
    fw::SelectGuard font(item.hDC, (HFONT)SendMessageW(hwnd_, WM_GETFONT, 0, 0));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, c[kGroupText] & 0xFFFFFF);
    const std::wstring letter = fw::Wide(kSampleLetters[g]);
    DrawTextW(item.hDC, letter.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void ColourPage::DrawSetItem(const DRAWITEMSTRUCT& item)
{
    RECT r = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    std::array<Colour, 3> backgrounds;
    // An empty list asks for item -1; it gets the plain background filled above and no bands.
    if (item.itemID == (UINT)-1 || !AppColourSetList().BackgroundsById((int)item.itemData, backgrounds))
        return;
    // The one-pixel margin leaves the highlight colour visible as a border around the bands of a
    // selected item.
    RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    const int width = (inner.right - inner.left) / 3;
    for (int b = 0; b < 3; ++b) {
        // The last band takes what the division leaves over: 100 pixels make bands of 33, 33 and
        // 34.
        RECT band{inner.left + b * width, inner.top, b == 2 ? inner.right : inner.left + (b + 1) * width, inner.bottom};
        FillRectColour(item.hDC, band, 0, backgrounds[(size_t)b] & 0xFFFFFF);
    }
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(item.hDC, &r);
}

INT_PTR ColourPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The casts to short keep the sign: while the mouse is captured, a pointer 5 pixels left of
    // the page must give -5, not 65531.
    const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    switch (message) {
    case WM_PAINT:
        Paint();
        return TRUE;
    case WM_LBUTTONDOWN:
        LeftDown(x, y);
        return TRUE;
    case WM_MOUSEMOVE:
        MouseMove(wParam, x, y);
        return TRUE;
    case WM_LBUTTONUP:
        // A release before the drag started does nothing but drop the pending drag and the
        // capture.
        StopDrag();
        return TRUE;
    case kMsgColourPicked: {
        // wParam points to the colour. A null pointer becomes 0xFFFFFFFF, which fails the 24-bit
        // test below just as an out-of-range colour does, and the brush stays unchanged.
        const unsigned long colour = wParam ? *reinterpret_cast<const unsigned long*>(wParam) : 0xFFFFFFFF;
        if (colour <= 0xFFFFFF) {
            // Only the colour at slot_ is exchanged; -1 keeps that slot selected, so picks in a
            // row refine the same colour.
            SetBrush(PickIntoSlot(Brush(), slot_, colour), -1);
            RepaintParts();
        }
        return TRUE;
    }
    case kMsgOverlayClicked:
        OverlayClicked((short)LOWORD(lParam), (short)HIWORD(lParam));
        return TRUE;
    case WM_MEASUREITEM: {
        MEASUREITEMSTRUCT* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (measure && measure->CtlID == IDC_COLOUR_SETS) {
            measure->itemHeight = kSetItemHeight;
            return SetResult(TRUE);
        }
        break;
    }
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (!item)
            break;
        // Every other owner-drawn control goes to DrawSample, which ignores ids it does not know.
        if (item->CtlID == IDC_COLOUR_SETS)
            DrawSetItem(*item);
        else
            DrawSample(*item);
        return SetResult(TRUE);
    }
    }
    return SettingsPage::OnMessage(message, wParam, lParam);
}
