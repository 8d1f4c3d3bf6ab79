/*
 * Runs the button grid of a panel window: it converts between a saved design and the live layout,
 * sizes the window round its cells and paints the ground behind them. Changes of look, caption or
 * button count are first computed into a LayoutMetrics, and ApplyLayout then commits them to
 * cells, colours, corner handle, title bar and window. Icons still to be loaded are noted in
 * awaited_ while painting, and LoadAwaitedIcons fetches them later within a time budget. Cells
 * count from 1; the buttons fill those below layout.cellCount, and the corner handle lies on the
 * last grid cell.
 */
#include "framework/Win.h"

#include "render/PanelBody.h"

#include "util/Globals.h"
#include "util/Numbers.h"
#include "services/PlacementMath.h"
#include "buttons/ButtonList.h"
#include "buttons/IconCache.h"
#include "framework/Gdi.h"
#include "framework/Text.h"
#include "render/ButtonPainter.h"
#include "render/CornerHandle.h"
#include "design/DesignList.h"
#include "design/ColourSetList.h"
#include "render/Drawing.h"
#include "render/GridGaps.h"
#include "render/PartHost.h"
#include "render/RenderServices.h"
#include "render/TitleBar.h"

#include <algorithm>
#include <vector>

namespace {

HWND Hwnd(void* w) { return static_cast<HWND>(w); }

// Every panel body alive: together they say how many icon pictures the
// painter should keep.
std::vector<PanelBody*>& LiveBodies() {
    // The list is created by the first call, so it exists whichever panel is constructed first.
    static std::vector<PanelBody*> bodies;
    return bodies;
}

// Room for two pictures of every cell the open panels show (an old and a
// new size across a change of look).
void UpdateIconPictureRoom() {
    long long cells = 0;
    for (const PanelBody* b : LiveBodies()) cells += b->count;
    // The room stays between 1024 and 1048576 pictures: 400 cells ask for 800 and get 1024, 600
    // cells get 1200. The sum stays in 64 bits until it has been limited.
    SetIconPictureRoom(static_cast<int>(std::min<long long>(std::max<long long>(1024, 2 * cells), 1 << 20)));
}

bool Usable(void* window) { return IsWindowNormal(window); }

// Another visible top-level window above this one overlaps it.
bool IsCovered(HWND window) {
    RECT mine;
    GetWindowRect(window, &mine);
    // GW_HWNDPREV walks from this window towards the top of the Z order, so windows below it do
    // not count. Only rectangles are compared: a shaped or partly transparent window counts with
    // its full frame.
    for (HWND w = GetWindow(window, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
        if (!IsWindowVisible(w) || IsIconic(w)) continue;
        RECT other, overlap;
        GetWindowRect(w, &other);
        if (IntersectRect(&overlap, &mine, &other)) return true;
    }
    return false;
}

// While the start list opens, every panel would read the same registry
// value and system metric twice: the first reading of the start holds.
struct KeptCaption {
    // Set only by a reading made while StartingUp holds. CaptionMetricsChanged clears it, so that
    // a change of the system's caption reaches the panels even during the start.
    bool kept = false;
    int height = 0, fontHeight = 0;
} startCaption;

bool InsideScreen(const PixelRect& r) {
    // An edge lying exactly on the border of the area still counts as inside.
    const ScreenRect& a = ScreenArea.rect;
    return r.left >= a.left && r.top >= a.top && r.right <= a.right && r.bottom <= a.bottom;
}

}  // namespace

PanelBody::PanelBody() {
    // These values stand when the standard design cannot be parsed, since InitialiseDesign then
    // leaves the layout untouched.
    layout.buttonType = 2;
    layout.columns = layout.rows = 1;
    layout.buttonHeight = 21;
    layout.buttonWidth = 135;
    layout.spacing = 5;
    layout.widthFactor = 5.0f;
    layout.titleBarShown = true;
    layout.panelForm = 0;
    layout.stretch = 10;
    layout.margin = 2;
    InitialiseDesign(AppDesignList().ValueOf(kUserStandardDesignName));
    // Reading the standard design has set this flag. Cleared again, it lets the first ApplyLayout
    // take the colours from the buttons, unless a design or a colour set arrives before that.
    coloursSet = false;
    ReadCaptionMetrics();
    LiveBodies().push_back(this);
}

PanelBody::~PanelBody() {
    // Pictures are kept by icon handle, and Windows may give the same handle value to a later
    // icon, so they are dropped while this panel still knows its handles.
    for (void* icon : paintedIcons_) ForgetIconPicture(icon);
    auto& bodies = LiveBodies();
    bodies.erase(std::remove(bodies.begin(), bodies.end(), this), bodies.end());
    // Comes after the erase, so that the cells of this panel no longer count.
    UpdateIconPictureRoom();
}

void PanelBody::ForgetChangedIcons() {
    // A button's icon is replaced while the old one still exists, so a cell
    // whose handle changed had its old picture made for another icon.
    const int cells = std::max(count, static_cast<int>(paintedIcons_.size()) - 1);
    // Slot 0 stays null because cells count from 1. The vector does not shrink: when 8 cells
    // become 5, slots 6 to 8 are still visited, so that their old pictures can be forgotten.
    paintedIcons_.resize(static_cast<size_t>(cells + 1), nullptr);
    for (int i = 1; i <= cells; ++i) {
        void* now = nullptr;
        if (buttons && i < layout.cellCount) {
            std::string caption;
            IconHandle h = nullptr;
            bool owed = false;
            buttons->GetCaptionAndLoadedIcon(i, caption, h, owed);
            now = h;
        }
        void*& before = paintedIcons_[static_cast<size_t>(i)];
        if (before != now) {
            ForgetIconPicture(before);
            before = now;
        }
    }
}

void PanelBody::DrawCells(void* dc, bool erase, const PixelRect& clip, int cellWidth, int cellHeight) {
    // Must come before the painting: otherwise a cell could be drawn with the picture of the icon
    // it had before.
    ForgetChangedIcons();
    ButtonGroup::DrawCells(dc, erase, clip, cellWidth, cellHeight);
}

// --- design ---------------------------------------------------------------------

void PanelBody::SetDesign(const PanelDesign& d) {
    // Takes over a design without laying out cells or moving a window; that waits for ApplyLayout
    // or LayoutPreview. The numbers are clamped, so a damaged text cannot bring in a count or size
    // outside its range, while the rectangle and the colours are taken as they come.
    windowRect = {d.left, d.top, d.right, d.bottom};
    layout.buttonType = Clamp(d.buttonType, 0, 3);
    layout.columns = Clamp(d.columns, 1, 100);
    layout.rows = Clamp(d.rows, 1, 100);
    layout.buttonHeight = Clamp(d.buttonHeight, kButtonHeightMin, kButtonHeightMax);
    layout.spacing = Clamp(d.spacing, 0, 20);
    layout.shape = Clamp(d.shape, 0, 2);
    layout.buttonFrame = Clamp(d.buttonFrame, 0, 1);
    layout.cornerPercent = Clamp(d.cornerPercent, 0, 100);
    layout.titleBarShown = !d.titleBarHidden;
    layout.panelForm = Clamp(d.panelForm, 0, 2);
    layout.stretch = Clamp(d.stretch, 10, 40);
    layout.margin = Clamp(d.margin, 1, 5);
    layout.panelFrame = Clamp(d.panelFrame, 0, 1);
    frameWidth = layout.buttonFrame;
    colours = d.colours;
    coloursSet = true;
    // The window rectangle is turned into a grid with the width factor and
    // gap of this design, not with those of the design before it: else a
    // panel opens at another size than it was saved with.
    layout.DeriveFromDesign();
}

bool PanelBody::ReadDesign(const std::string& text) {
    PanelDesign d;
    // Parsing goes into a local design, so a text that fails leaves the panel exactly as it was.
    if (!ParseDesign(text, d)) return false;
    SetDesign(d);
    return true;
}

PanelDesign PanelBody::GetDesign() const {
    PanelDesign d;
    // The reverse of SetDesign. The rectangle is the stored one and the window is not asked, so a
    // move made elsewhere shows up only after windowRect has been set to it.
    d.left = windowRect.left;
    d.top = windowRect.top;
    d.right = windowRect.right;
    d.bottom = windowRect.bottom;
    d.buttonType = layout.buttonType;
    d.columns = layout.columns;
    d.rows = layout.rows;
    d.buttonHeight = layout.buttonHeight;
    d.spacing = layout.spacing;
    d.shape = layout.shape;
    d.buttonFrame = layout.buttonFrame;
    d.cornerPercent = layout.cornerPercent;
    d.titleBarHidden = !layout.titleBarShown;
    d.panelForm = layout.panelForm;
    d.stretch = layout.stretch;
    d.margin = layout.margin;
    d.panelFrame = layout.panelFrame;
    d.colours = colours;
    return d;
}

std::string PanelBody::WriteDesign() const { return FormatDesign(GetDesign()); }

void PanelBody::InitialiseDesign(const std::string& text) {
    if (!ReadDesign(text)) return;
    // Only the look is wanted from the text: its grid gives way to a single cell until a later
    // layout sets columns and rows.
    layout.columns = layout.rows = 1;
}

ColourGroup PanelBody::GetColourGroup(int group) const {
    ColourGroup g{};
    group = Clamp(group, 0, 2);
    // The colours lie in one row, five to a group, so group 2 begins at index 10. A group outside
    // 0 to 2 is moved to the nearest valid one.
    for (int i = 0; i < 5; ++i) g[static_cast<size_t>(i)] = colours[static_cast<size_t>(group * 5 + i)];
    return g;
}

void PanelBody::SetColourGroups(const ColourSet& c) {
    colours = c;
    coloursSet = true;
}

void PanelBody::SetColourGroupsFromButtons() {
    // Without buttons coloursSet stays false if it was, so the next ApplyLayout tries again.
    if (!buttons) return;
    for (int kind = 0; kind <= 2; ++kind) {
        for (int i = 1; i < buttons->Size(); ++i) {
            const ButtonRecord* b = buttons->ButtonAt(i);
            // The first button of a kind speaks for its whole group; a kind without buttons leaves
            // its five colours unchanged.
            if (!b || b->kind != kind) continue;
            const ButtonColours c = b->GetColours();
            for (int k = 0; k < 5; ++k) colours[static_cast<size_t>(kind * 5 + k)] = c[static_cast<size_t>(k)];
            break;
        }
    }
    coloursSet = true;
}

bool PanelBody::ApplyDesign(void* window, const std::string& text) {
    PanelDesign d;
    if (!ParseDesign(text, d)) {
        MessageBeep(MB_ICONEXCLAMATION);
        return false;
    }
    // One flag says hidden and the other shown, so equal values mean that the bar has to change.
    // This runs a layout of its own, and ChangeLook then starts from a panel whose title bar is
    // already right.
    if (d.titleBarHidden == layout.titleBarShown) SetTitleBarShown(window, !d.titleBarHidden, true);
    DesignFields change;
    // Besides the title bar, only these eight fields are taken from the text. Its rectangle, grid,
    // margin, panel frame and colours do not reach the panel this way.
    change.buttonHeight = d.buttonHeight;
    change.shape = d.shape;
    change.buttonType = d.buttonType;
    change.cornerPercent = d.cornerPercent;
    change.buttonFrame = d.buttonFrame;
    change.spacing = d.spacing;
    change.panelForm = d.panelForm;
    change.stretch = d.stretch;
    return ChangeLook(window, change);
}

// --- layout ---------------------------------------------------------------------

// The host's parts of types 6 and 1 are a TitleBar and a CornerHandle.
TitleBar* PanelBody::TitleBarPart() const {
    CellGrid* part = host ? host->FindByKey(kKeyTitleBar) : nullptr;
    // The type is checked before the cast, so another kind of part under this key gives null, as
    // does a panel without a host. Callers have to test the result.
    return part && part->partType == kPartTitleBar ? static_cast<TitleBar*>(part) : nullptr;
}

CornerHandle* PanelBody::CornerHandlePart() const {
    CellGrid* part = host ? host->FindByKey(kKeyCornerHandle) : nullptr;
    return part && part->partType == kPartCornerHandle ? static_cast<CornerHandle*>(part) : nullptr;
}

PixelRect PanelBody::CurrentWindowRect(void* window) const {
    // A live window answers for itself, since it may have moved after windowRect was stored;
    // without one the stored rectangle serves.
    if (window && IsWindow(Hwnd(window))) {
        RECT r;
        GetWindowRect(Hwnd(window), &r);
        return ToPixelRect(r);
    }
    return windowRect;
}

void PanelBody::ReadCaptionMetrics() {
    if (StartingUp && startCaption.kept) {
        layout.SetCaptionMetrics(startCaption.height, startCaption.fontHeight);
        return;
    }
    int fontHeight = 0;
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\desktop\\windowmetrics", 0, KEY_READ, &key) ==
        ERROR_SUCCESS) {
        BYTE data[250];
        DWORD size = sizeof data, type = 0;
        // A value that is missing or longer than the buffer fails here, and fontHeight goes on as
        // 0.
        if (RegQueryValueExW(key, L"CaptionFont", nullptr, &type, data, &size) == ERROR_SUCCESS && size >= 1) {
            const int b = data[0];
            if (b > 100) {
                // The value begins with the font's height, of which only the lowest byte is looked
                // at. A negative height in pixels shows as a large byte: -12 arrives as 244 and
                // gives 12.
                fontHeight = Clamp(256 - b, 9, 40);
            } else {
                fw::ScopedGetDC screen(nullptr);
                // A byte up to 100 counts as points: 9 at 96 dots per inch gives 12 pixels. When
                // no screen context can be had, 96 is assumed.
                fontHeight = MulDiv(Clamp(b, 3, 100), screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96, 72);
            }
        }
        RegCloseKey(key);
    }
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    layout.SetCaptionMetrics(caption, fontHeight);
    // A reading made after the start stores false here, so the next one goes to the system again.
    startCaption = {StartingUp, caption, fontHeight};
}

bool PanelBody::ComputeLayout(LayoutMetrics& out, bool keepSize, int c, int r, int height, int sh, int type,
                              int cp, int frame, int sp, int form, int st) {
    return layout.ComputeLayout(out, keepSize, c, r, height, sh, type, cp, frame, sp, form, st);
}

void PanelBody::ApplyCellColours() {
    const ColourGroup g0 = GetColourGroup(0);
    // Cells from cellCount up to count hold no button and are marked absent, even when there is no
    // button list to take colours from.
    for (int i = 1; i <= count; ++i) Cell(i).present = i < layout.cellCount;
    if (!buttons) return;
    // Both limits are needed because the two numbers change at different moments:
    // ButtonCountChanged sets cellCount before the grid follows.
    for (int i = 1; i < layout.cellCount && i <= count; ++i) {
        ButtonRecord* b = buttons->ButtonAt(i);
        if (!b) continue;
        // A menu button follows the panel: group 0 is written into its record first, so the
        // colours read back on the next line are the panel's own.
        if (b->kind == kMenuButton) b->SetColours(ButtonColours{g0[0], g0[1], g0[2], g0[3], g0[4]});
        const ButtonColours c = b->GetColours();
        SetCellColours(i, static_cast<long>(c[0]), static_cast<long>(c[1]), static_cast<long>(c[2]), -1, -1, false);
    }
}

void PanelBody::PlaceCornerHandle() {
    CornerHandle* handle = CornerHandlePart();
    if (!handle || count < 1) return;
    // Leaves at least 3 pixels between the handle and its neighbours: a gap of 1 adds 2, a gap of
    // 3 adds nothing. Only the left and top edges move inwards, and only where a column or row
    // lies before the handle.
    const int g = layout.gap < 4 ? 3 - layout.gap : 0;
    PixelRect r = Cell(count).rect;
    if (columns > 1) r.left += g;
    if (rows > 1) r.top += g;
    handle->Relayout(1, 1, r.left, r.top, r.Width(), r.Height(), 0, 0);
}

bool PanelBody::ApplyLayout(void* window, const PixelRect& rect, const LayoutMetrics& m, bool redraw) {
    // Commits metrics computed beforehand, beginning with the place of the first cell. With margin
    // 2, gap 5, panel frame 1 and border 1, left is 9; a shown title bar with a caption height of
    // 22 puts top at 32.
    const int left = layout.margin + m.gap + layout.panelFrame + layout.border;
    const int top = left + (layout.titleBarShown ? layout.border + layout.captionHeight : 0);
    // When the grid refuses, the method ends before anything is stored, so layout and windowRect
    // still describe the old state.
    if (!Relayout(m.columns, m.rows, left, top, m.totalWidth, m.totalHeight, m.gap, m.gap)) return false;
    // Has to follow Relayout, which may have changed the count that the room is computed from.
    UpdateIconPictureRoom();
    const bool changed = layout.StoreMetrics(m);
    // Painting works from the grid's own fields: ComputeIconTextLayout, for one, reads frame,
    // edge, shadow and icon code there and not in layout. A metric that is not copied here would
    // be drawn with its old value.
    edgeWidth = layout.edgeWidth;
    shadowDepth = layout.shadowDepth;
    pressOffset = layout.pressOffset;
    iconLayout = layout.iconShown;
    iconCode = layout.iconCode;
    frameWidth = layout.buttonFrame;
    shape = layout.shape;
    cornerPercent = layout.cornerPercent;
    textFormat = 36;
    if (host) host->SetColours(layout.margin, -1, -1, -1, -1, -1);
    // Must come before group 0 is read for the host and the cells below; otherwise a panel without
    // a design would get the colours of the standard design.
    if (!coloursSet) SetColourGroupsFromButtons();
    if (host) {
        const ColourGroup g0 = GetColourGroup(0);
        host->SetColours(-1, static_cast<long>(g0[0] & 0xFFFFFF), static_cast<long>(g0[1] & 0xFFFFFF),
                         static_cast<long>(g0[2] & 0xFFFFFF), static_cast<long>(g0[3] & 0xFFFFFF),
                         static_cast<long>(g0[4] & 0xFFFFFF));
    }
    ApplyCellColours();
    PlaceCornerHandle();
    // The margin follows the button height, and the title bar's inset the
    // margin: keep the bar in line with the buttons below it.
    if (TitleBar* t = TitleBarPart())
        t->Place(Clamp(layout.margin + layout.border, 0, 15), layout.captionHeight, layout.captionFontHeight, true);
    for (int i = 1; i <= count; ++i) Cell(i).dirty = true;

    // Only the corner of rect is used. Width and height come from the metrics, so the window fits
    // the grid whatever size the caller passed.
    windowRect = {rect.left, rect.top, rect.left + layout.WindowWidth(m), rect.top + layout.WindowHeight(m)};
    HWND hwnd = Hwnd(window);
    // With redraw false the window stays where it is, and the caller has to bring it to windowRect
    // itself, as ButtonCountChanged does.
    if (hwnd && IsWindow(hwnd) && redraw) {
        ScreenRect s{windowRect.left, windowRect.top, windowRect.right, windowRect.bottom};
        // The rectangle may be shifted here, so it is copied back before the move: windowRect and
        // the real window must agree.
        KeepOnScreen(s);
        windowRect = {s.left, s.top, s.right, s.bottom};
        MoveWindow(hwnd, windowRect.left, windowRect.top, windowRect.Width(), windowRect.Height(), TRUE);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    // Posted and not sent, so the owner deals with it after this layout is complete.
    if (hwnd && IsWindowVisible(hwnd) && changed) PostToWindow(OwnerWindow(window), kMsgPanelLookChanged, 0, 0);
    return true;
}

bool PanelBody::LayoutFromRect(void* window, const PixelRect* rect, int cellCountIn, bool redraw) {
    // A null rect stands for the present place and size of the window.
    const PixelRect r = rect ? *rect : CurrentWindowRect(window);
    LayoutMetrics m;
    if (!layout.LayoutForWindowSize(r.Width(), r.Height(), cellCountIn, m)) return false;
    return ApplyLayout(window, r, m, redraw);
}

bool PanelBody::GrowGrid(void* window, const PixelRect& rect, int count) {
    LayoutMetrics m;
    if (!layout.GrowGridFor(rect.Width(), rect.Height(), count, m)) return false;
    return ApplyLayout(window, rect, m, true);
}

bool PanelBody::RelayoutCurrent(void* window) {
    LayoutMetrics m;
    // Computed first, so that a failure leaves the caption metrics and the title bar alone.
    if (!layout.ComputeLayout(m, false, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1)) return false;
    // The new heights must be known before the bar is placed; ApplyLayout then uses the same
    // captionHeight for the top of the cells.
    ReadCaptionMetrics();
    if (TitleBar* t = TitleBarPart()) {
        t->Place(Clamp(layout.margin + layout.border, 0, 15), layout.captionHeight, layout.captionFontHeight, false);
        t->SetState(window, kAllCells, kStatePartShown, layout.titleBarShown, false, false);
    }
    return ApplyLayout(window, windowRect, m, true);
}

bool PanelBody::ChangeLook(void* window, const DesignFields& change) {
    int height = change.buttonHeight.value_or(layout.buttonHeight);
    const int type = change.buttonType.value_or(layout.buttonType);
    // A height is understood in terms of the old button type, whether it was passed in or is the
    // present one, and is converted when the type changes.
    if (type != layout.buttonType) height = PanelLayout::HeightForType(height, layout.buttonType, type);
    const int sh = change.shape.value_or(layout.shape);
    const int cp = change.cornerPercent.value_or(layout.cornerPercent);
    const int frame = change.buttonFrame.value_or(layout.buttonFrame);
    const int sp = change.spacing.value_or(layout.spacing);
    const int form = change.panelForm.value_or(layout.panelForm);
    const int st = change.stretch.value_or(layout.stretch);
    // Having nothing to change is a success, even without a usable window, and it spares the panel
    // a layout and a full repaint.
    if (height == layout.buttonHeight && sh == layout.shape && type == layout.buttonType && cp == layout.cornerPercent &&
        frame == layout.buttonFrame && sp == layout.spacing && form == layout.panelForm && st == layout.stretch)
        return true;
    if (!Usable(window)) return false;
    const PixelRect r = CurrentWindowRect(window);
    if (r.IsEmpty()) return false;
    LayoutMetrics m;
    // The new look exists only in the arguments and in m until ApplyLayout stores it, so a failed
    // computation leaves the panel unchanged.
    if (!layout.ComputeLayout(m, true, layout.columns, layout.rows, height, sh, type, cp, frame, sp, form, st))
        return false;
    return ApplyLayout(window, r, m, true);
}

void PanelBody::SetTitleBarShown(void* window, bool shownIn, bool resize) {
    if (shownIn == layout.titleBarShown) return;
    // Set before the layout runs, because ApplyLayout reads the flag to find the top of the cells.
    layout.titleBarShown = shownIn;
    if (TitleBar* t = TitleBarPart()) t->SetState(window, kAllCells, kStatePartShown, shownIn, false, false);
    // Without resize only the flag and the bar's state have changed; cells and window keep their
    // places until the next layout.
    if (!resize) return;
    PixelRect r = CurrentWindowRect(window);
    r.right += 1;
    r.bottom += (shownIn ? 1 : -1) * (layout.border + layout.captionHeight) + 1;
    LayoutMetrics m;
    if (layout.ComputeLayout(m, false, layout.columns, layout.rows, -1, -1, -1, -1, -1, -1, -1, -1))
        ApplyLayout(window, r, m, true);
}

void PanelBody::TogglePanelFrame(void* window) {
    // Switched first, because ApplyLayout adds panelFrame to the offset of the cells.
    layout.panelFrame = layout.panelFrame ? 0 : 1;
    PixelRect r = CurrentWindowRect(window);
    const int d = layout.panelFrame ? 1 : -1;
    r.right += d;
    r.bottom += d;
    LayoutMetrics m;
    if (layout.ComputeLayout(m, false, layout.columns, layout.rows, -1, -1, -1, -1, -1, -1, -1, -1))
        ApplyLayout(window, r, m, true);
}

void PanelBody::CaptionMetricsChanged(void* window) {
    // Kept because ReadCaptionMetrics overwrites both. When neither value has changed, the method
    // ends without a layout.
    const int oldHeight = layout.captionHeight, oldFont = layout.captionFontHeight;
    startCaption.kept = false;
    ReadCaptionMetrics();
    if (oldHeight == layout.captionHeight && oldFont == layout.captionFontHeight) return;
    if (TitleBar* t = TitleBarPart())
        t->Place(Clamp(layout.margin + layout.border, 0, 15), layout.captionHeight, layout.captionFontHeight, true);
    // A hidden bar has now got its new heights for the time it is shown again, and the window
    // needs no new size.
    if (!layout.titleBarShown) return;
    PixelRect r = CurrentWindowRect(window);
    r.bottom += layout.captionHeight - oldHeight;
    LayoutMetrics m;
    if (layout.ComputeLayout(m, false, layout.columns, layout.rows, -1, -1, -1, -1, -1, -1, -1, -1))
        ApplyLayout(window, r, m, true);
}

void PanelBody::SetFontStep(void* window, int step) {
    // No layout runs here: the cells keep their places and are only drawn again.
    sizeStep = Clamp(step, 1, 5);
    for (int i = 1; i <= count; ++i) Cell(i).dirty = true;
    if (window) InvalidateRect(Hwnd(window), nullptr, FALSE);
}

void PanelBody::ToggleBold(void* window) {
    bold = !bold;
    for (int i = 1; i <= count; ++i) Cell(i).dirty = true;
    if (window) InvalidateRect(Hwnd(window), nullptr, FALSE);
}

// --- buttons --------------------------------------------------------------------

bool PanelBody::ButtonCountChanged(void* window, int newCount, int first) {
    // newCount is the size of the button list, which is one more than the number of its buttons,
    // and first is the lowest cell whose content changed. Cell 1 is not accepted as first.
    HWND hwnd = Hwnd(window);
    if (!Usable(window) || newCount <= 1 || first <= 1) return false;
    if (first > layout.cellCount) return false;
    // An equal count returns before any layout, repaint or callback, so a caller that merely
    // exchanged buttons has to repaint them itself.
    if (newCount == layout.cellCount) return true;
    newCount = Clamp(newCount, kMinCellCount, kMaxCellCount);

    int c = layout.columns, r;
    // A single row grows and shrinks sideways; a panel with more rows keeps its columns and
    // changes the number of rows.
    if (layout.rows == 1) {
        c = newCount;
        r = 1;
    } else {
        r = CeilCount(newCount, c);
    }
    // Copied now because ApplyLayout overwrites the rectangles. The extra element lets the indices
    // start at 1 as the cells do.
    std::vector<PixelRect> oldRects(static_cast<size_t>(count + 1));
    for (int i = 1; i <= count; ++i) oldRects[static_cast<size_t>(i)] = Cell(i).rect;
    const int oldCount = layout.cellCount, oldCells = count;
    const PixelRect oldWindow = CurrentWindowRect(window);
    const int oldType = layout.buttonType, oldHeight = layout.buttonHeight, oldWidth = layout.buttonWidth;
    // ApplyLayout marks cells present by this count, so it changes before the layout and is put
    // back if the layout is refused.
    layout.cellCount = newCount;

    LayoutMetrics m;
    const bool visible = IsWindowVisible(hwnd) != FALSE;
    if (visible && layout.ComputeLayout(m, true, c, r, -1, -1, -1, -1, -1, -1, -1, -1)) {
        const bool same = m.type == oldType && m.buttonHeight == oldHeight && m.buttonWidth == oldWidth;
        PixelRect target{oldWindow.left, oldWindow.top, oldWindow.left + layout.WindowWidth(m),
                         oldWindow.top + layout.WindowHeight(m)};
        // The quick path copies pixels from the window's own area and goes without KeepOnScreen.
        // It therefore needs cells of unchanged type and size, no window lying above, and a target
        // that stays on the screen.
        const bool full = !same || IsCovered(hwnd) || !InsideScreen(target);
        if (!ApplyLayout(window, oldWindow, m, full)) {
            layout.cellCount = oldCount;
            return false;
        }
        if (!full) {
            // The common case: buttons added or removed in a visible panel.
            // Only the cells whose content or place changed are repainted;
            // the rest of the window keeps its pixels.
            const bool moved = windowRect != oldWindow;
            RECT before;
            GetClientRect(hwnd, &before);
            if (moved) MoveKeepingPixels(window, before.right, before.bottom);
            for (int i = 1; i <= count; ++i) {
                // The test against oldCells comes first and keeps the index inside oldRects: a
                // cell beyond the old grid has no old rectangle.
                const bool placeChanged = i > oldCells || Cell(i).rect != oldRects[static_cast<size_t>(i)];
                if (i >= first || placeChanged || i >= layout.cellCount) InvalidateWindowArea(window, Cell(i).rect, true);
            }
            if (moved) InvalidateResizedEdges(window, before.right, before.bottom, oldWindow);
        }
    } else {
        // A hidden panel has no pixels worth keeping, so it is simply laid out for its present
        // rectangle with the new count.
        LayoutFromRect(window, nullptr, layout.cellCount, true);
    }
    if (hwnd && IsWindow(hwnd)) SetActiveWindow(hwnd);
    // Called last, when grid, window and counts agree again.
    if (onButtonsChanged) onButtonsChanged();
    return true;
}

// A window that is resized may lose its pixels (it does under Wine): what
// it showed is kept and put back after the move to windowRect.
void PanelBody::MoveKeepingPixels(void* window, int width, int height) {
    // windowRect must already hold the new place, while width and height give the client size
    // before the move.
    HWND hwnd = Hwnd(window);
    const RECT before{0, 0, width, height};
    fw::MemDC snapshot;
    fw::Bitmap picture;
    {
        fw::ScopedGetDC dc(hwnd);
        if (dc && snapshot.Create(dc) && picture.CreateCompatible(dc, before.right, before.bottom)) {
            fw::SelectGuard keep(snapshot, picture);
            BitBlt(snapshot, 0, 0, before.right, before.bottom, dc, 0, 0, SRCCOPY);
        } else {
            // An empty picture skips the copy back further down, and the invalidation at the end
            // then brings the content back by painting alone.
            picture.Reset();
        }
        // SWP_NOREDRAW keeps Windows from repainting during the move, so the snapshot can go back
        // before anything else is drawn.
        SetWindowPos(hwnd, nullptr, windowRect.left, windowRect.top, windowRect.Width(), windowRect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    // What is still waiting to be painted (the place of a message box
    // that has just closed, say) stays invalid: the snapshot may hold
    // no more than what that box left behind.
    fw::ScopedGetDC dc(hwnd);
    if (picture && dc) {
        fw::SelectGuard keep(snapshot, picture);
        BitBlt(dc, 0, 0, before.right, before.bottom, snapshot, 0, 0, SRCCOPY);
    }
    // The restored pixels stand in until the whole window is
    // painted again: once resized, what Wine keeps of a window is
    // not to be trusted, and a full paint costs a few milliseconds.
    InvalidateRect(hwnd, nullptr, FALSE);
}

// After a move that changed the size: the strips beside and below the
// buttons, what the window gained (never painted), the frame and margin
// lines drawn for the old size, the title bar when the width changed and
// the corner handle.
void PanelBody::InvalidateResizedEdges(void* window, int width, int height, const PixelRect& oldWindow) {
    HWND hwnd = Hwnd(window);
    const RECT before{0, 0, width, height};
    RECT client;
    GetClientRect(hwnd, &client);
    // The bounds are already those of the new grid, whereas the rectangle called before has the
    // old client size.
    const int right = bounds.right, bottom = bounds.bottom;
    RECT strips[2] = {{right, 0, client.right, client.bottom}, {0, bottom, client.right, client.bottom}};
    for (const RECT& s : strips) InvalidateRect(hwnd, &s, TRUE);
    // A client width going from 200 to 240 gives a strip from 200 to 240. In a direction that did
    // not grow the rectangle is empty or inverted, and the loop below skips it.
    RECT gained[2] = {{before.right, 0, client.right, client.bottom},
                      {0, before.bottom, client.right, client.bottom}};
    for (const RECT& g : gained)
        if (g.right > g.left && g.bottom > g.top) InvalidateRect(hwnd, &g, TRUE);
    // The outer frame line and the margin's edge run around the whole
    // client area.
    RECT top{0, 0, client.right, layout.margin + 2}, left{0, 0, layout.margin + 2, client.bottom};
    InvalidateRect(hwnd, &top, TRUE);
    InvalidateRect(hwnd, &left, TRUE);
    if (oldWindow.Width() != windowRect.Width())
        if (TitleBar* t = TitleBarPart()) InvalidateWindowArea(window, t->bounds, false);
    if (CornerHandle* h = CornerHandlePart()) InvalidateWindowArea(window, h->bounds, true);
}

bool PanelBody::InsertButtons(void* window, ButtonList& list, const ButtonPoint* point, int& last) {
    if (!buttons || !Usable(window) || list.ButtonCount() < 1) return false;
    const int drop = point ? HitTest(point->x, point->y, false) : 0;
    // A detached record belongs to this method, so the surplus is deleted here, from the end of
    // the list, until the rest fits within kMaxCellCount.
    while (list.ButtonCount() > 0 && buttons->Size() + list.ButtonCount() > kMaxCellCount)
        delete list.Detach(list.ButtonCount());
    const int n = list.ButtonCount();
    if (n < 1) return false;
    const int kind = list.ButtonAt(1)->kind;
    // Buttons of one kind lie together: lo is where this kind begins, and hi, where the next kind
    // begins, is the place to append.
    const int lo = std::max(1, buttons->FirstIndexOfKindFrom(kind));
    const int hi = std::max(1, buttons->FirstIndexOfKindFrom(kind + 1));
    if (lo < 1 || lo >= kMaxCellCount || hi < 2 || hi >= kMaxCellCount) return false;
    int index = hi;
    // A drop is held within its kind: with lo 3 and hi 7, cell 9 becomes 7 and cell 1 becomes 3.
    // The lower limit of 2 keeps cell 1 where it is. Without a drop the buttons go to the end of
    // their kind.
    if (drop > 0) index = Clamp(Clamp(drop, lo, hi), 2, buttons->Size());
    const ColourGroup g = GetColourGroup(kind);
    ButtonColours col{g[0] & 0xFFFFFF, g[1] & 0xFFFFFF, g[2] & 0xFFFFFF, g[3] & 0xFFFFFF, g[4] & 0xFFFFFF};
    // A button of the same kind at the place of insertion passes on its colours; otherwise those
    // of the group are used.
    if (const ButtonRecord* at = buttons->ButtonAt(index))
        if (at->kind == kind) col = at->GetColours();
    int inserted = 0;
    // Going backwards while inserting at one fixed index keeps the order: of A, B and C, C goes in
    // first, and B and A then each push it further on.
    for (int j = n; j >= 1; --j) {
        ButtonRecord* record = list.Detach(j);
        if (!record) continue;
        record->SetColours(col);
        // A record that is refused is deleted, since the list it came from no longer holds it.
        if (buttons->InsertAt(index, record)) ++inserted;
        else delete record;
    }
    list.Clear();
    if (inserted == 0) return false;
    // Three buttons inserted at 5 end at 7.
    last = index + inserted - 1;
    return ButtonCountChanged(window, buttons->Size(), index);
}

bool PanelBody::DeleteButtons(void* window, int index, int& out) {
    if (!buttons) return false;
    int first, lastIndex;
    // An index below 1 asks for all panel buttons. The range from the first to the last of them is
    // deleted in one piece, which relies on the kinds lying together in the list.
    if (index < 1) {
        first = 0;
        lastIndex = 0;
        for (int i = 1; i < buttons->Size(); ++i) {
            const ButtonRecord* b = buttons->ButtonAt(i);
            if (!b || b->kind != kPanelButton) continue;
            if (!first) first = i;
            lastIndex = i;
        }
        if (!first || first < 2) return false;
    } else {
        // Cell 1 cannot be deleted, neither alone nor as the start of a range.
        if (index < 2 || index >= buttons->Size() || !buttons->ButtonAt(index)) return false;
        first = lastIndex = index;
    }
    if (!buttons->DeleteRange(first, lastIndex)) return false;
    // The index for the caller to go on with, held within the remaining buttons: when the list
    // shrinks from 8 to 7 by deleting 7, it is 6. An index below 1 gives 1.
    out = std::min(std::max(index, 1), buttons->Size() - 1);
    HWND hwnd = Hwnd(window);
    // ButtonCountChanged refuses a window that is not usable, so a missing or hidden one goes
    // straight to the layout.
    if (hwnd && IsWindowVisible(hwnd)) return ButtonCountChanged(window, buttons->Size(), first);
    return LayoutFromRect(window, nullptr, buttons->Size(), true);
}

void PanelBody::LayoutPreview(const std::string& design, const PixelRect& rect, TitleBar* titleBar) {
    // Lays a design out inside rect for show, with no window to move and no host or button colours
    // to set.
    InitialiseDesign(design);
    LayoutMetrics m;
    m.columns = layout.columns;
    m.rows = layout.rows;
    m.count = layout.cellCount;
    layout.TypeMetrics(m, -1, -1, -1, -1, -1, -1, -1, -1);
    PanelLayout::ComputeSizes(m);
    // Takes the button height down pixel by pixel until the width fits and three buttons with two
    // gaps fit the height, or 20 is reached. Height 30 with gap 5 needs 100 pixels. The extras are
    // asked for in each round because the gap may change along with the height.
    for (;;) {
        const WindowExtras e = layout.ExtrasFor(m.gap);
        const int availW = rect.Width() - e.width, availH = rect.Height() - e.height;
        if (!((availW < m.buttonWidth || availH < 3 * m.buttonHeight + 2 * m.gap) && m.buttonHeight > 20)) break;
        --m.buttonHeight;
        PanelLayout::ComputeSizes(m);
    }
    // ApplyLayout counts from the window's own corner; here the corner of rect is added, since the
    // preview may lie anywhere on its surface.
    const int x = rect.left + m.gap + layout.margin + layout.border + layout.panelFrame;
    const int y = rect.top + m.gap + (layout.titleBarShown ? layout.captionHeight + layout.border : 0) +
                  layout.margin + layout.border + layout.panelFrame;
    if (Relayout(layout.columns, layout.rows, x, y, m.buttonWidth, m.buttonHeight, m.gap, m.gap)) {
        layout.StoreMetrics(m);
        edgeWidth = layout.edgeWidth;
        shadowDepth = layout.shadowDepth;
        pressOffset = layout.pressOffset;
        iconLayout = layout.iconShown;
        iconCode = layout.iconCode;
        frameWidth = layout.buttonFrame;
        shape = layout.shape;
        cornerPercent = layout.cornerPercent;
    }
    // Replaces the rectangle that the design brought along.
    windowRect = rect;
    if (titleBar) {
        PixelRect inner{rect.left + layout.panelFrame, rect.top + layout.panelFrame, rect.right - layout.panelFrame,
                        rect.bottom};
        titleBar->Place(layout.margin + layout.border, layout.captionHeight, layout.captionFontHeight, false);
        // The bar is laid out from the origin and then moved as a whole to its place inside the
        // frame.
        titleBar->Layout({0, 0, inner.Width(), inner.Height()}, 0);
        titleBar->Offset(inner.left, inner.top);
        titleBar->shown = layout.titleBarShown;
    }
}

bool PanelBody::CellContent(int index, std::string& text, void*& icon) {
    text.clear();
    icon = nullptr;
    // A cell without a button, such as the one under the corner handle, is still answered with
    // true, an empty text and no icon.
    if (!buttons || index < 1 || index >= layout.cellCount) return true;
    IconHandle h = nullptr;
    bool owed = false;
    buttons->GetCaptionAndLoadedIcon(index, text, h, owed);
    icon = h;
    return true;
}

CellGrid::StandIn PanelBody::CellIconStandIn(int index, int size) {
    StandIn out;
    ButtonRecord* record = buttons && index >= 1 && index < layout.cellCount ? buttons->ButtonAt(index) : nullptr;
    std::string file;
    int iconIndex = 0;
    // Without an icon waiting to be loaded there is nothing to stand in for, and the result stays
    // empty.
    if (!record || !record->PendingIconSource(file, iconIndex)) return out;
    // The picture kept from an earlier run costs no load at all, nor does
    // an icon loaded already; any other load waits for the idle time, so
    // that the panel shows at once.
    out.pixels = CachedButtonIconPicture(file, iconIndex, size);
    if (out.pixels) return out;
    if (ButtonIconAtHand(file, iconIndex)) {
        out.icon = record->Icon();
        return out;
    }
    // The insertion is tested first, so the cell is noted whatever the other conditions say. A
    // cell painted again while waiting posts nothing, and wakePosted_ holds a paint with many
    // waiting cells to one message until LoadAwaitedIcons clears it.
    if (awaited_.insert(index).second && !wakePosted_ && host && host->window) {
        // A paint does not end the message loop's rest: a posted message does.
        wakePosted_ = true;
        PostToWindow(host->window, WM_NULL, 0, 0);
    }
    return out;
}

bool PanelBody::LoadAwaitedIcons(int budgetMs) {
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    auto spent = [&] {
        QueryPerformanceCounter(&now);
        // Multiplying both sides avoids a rounding division: at 10,000,000 ticks a second, a
        // budget of 20 is spent after 200,000 ticks.
        return (now.QuadPart - start.QuadPart) * 1000 >= frequency.QuadPart * budgetMs;
    };
    auto alive = [](PanelBody* b) {
        const auto& bodies = LiveBodies();
        return std::find(bodies.begin(), bodies.end(), b) != bodies.end();
    };
    // A copy, because the list itself may change during a load. The check in alive compares
    // pointers only, so it can be asked about a panel that is already gone.
    const std::vector<PanelBody*> bodies = LiveBodies();
    bool more = false;
    for (PanelBody* b : bodies) {
        int last = 0;
        // last is 0 until an icon has come, so a panel visited here gets at least one try even
        // when the budget is spent, and the waiting set shrinks from call to call.
        while (alive(b) && !b->awaited_.empty() && !(last && spent())) {
            b->wakePosted_ = false;
            // Copied and taken out before the load, since a paint during the load may add to
            // awaited_.
            const int index = *b->awaited_.begin();
            b->awaited_.erase(b->awaited_.begin());
            // The buttons may have changed since the paint that noted this index, so the record is
            // looked up afresh.
            ButtonRecord* record = b->buttons && index < b->layout.cellCount ? b->buttons->ButtonAt(index) : nullptr;
            std::string file;
            int iconIndex = 0;
            if (!record || !record->PendingIconSource(file, iconIndex)) continue;
            // A load may run the shell's message loop, which may close the panel.
            record->SettleIcon();
            // Panel and cell are both checked again after the load, before either is touched.
            if (alive(b) && b->ValidIndex(index)) {
                b->Cell(index).dirty = true;
                last = index;
            }
        }
        // The buttons whose icons came, in one paint.
        if (last && alive(b) && b->host) RepaintPartNow(*b, b->host->window, last);
        if (alive(b) && !b->awaited_.empty()) more = true;
        if (spent()) {
            // Panels not reached in this round are asked too, including those opened meanwhile, so
            // that the result tells the caller whether to come back.
            for (PanelBody* other : LiveBodies()) more = more || !other->awaited_.empty();
            break;
        }
    }
    return more;
}

void PanelBody::PaintPanelBackground(void* dcv, const PixelRect& client, const PixelRect& fill,
                                     const std::vector<PixelRect>* paintedCells) const {
    HDC dc = static_cast<HDC>(dcv);
    if (!dc) return;
    const ColourGroup g0 = GetColourGroup(0);
    std::vector<PixelRect> gaps;
    // Filling only the gaps spares cells that are already painted from being covered and drawn
    // twice. Without such cells, or when no gaps can be worked out, the whole area is filled.
    if (paintedCells && !paintedCells->empty() && GapsAroundCells(fill, *paintedCells, gaps)) {
        for (const PixelRect& g : gaps) FillRectColour(dc, ToRect(g), 0, g0[1] & 0xFFFFFF);
    } else {
        FillRectColour(dc, ToRect(fill), 0, g0[1] & 0xFFFFFF);
    }
    RECT r = ToRect(client);
    // Each branch uses up the outermost line and leaves the margin's edge to lie inside it: here
    // by shortening r at the right and bottom, with a panel frame by starting one pixel further
    // in.
    if (!layout.panelFrame) {
        Draw3DEdge(dc, r, 0, 1, 0x000000, 0x000000);
        r.right -= 1;
        r.bottom -= 1;
    } else {
        DrawFrameLines(dc, r, 0, 1, 0, g0[0] & 0xFFFFFF);
    }
    Draw3DEdge(dc, r, layout.panelFrame ? 1 : 0, layout.margin, g0[3] & 0xFFFFFF, g0[4] & 0xFFFFFF);
}

void PanelBody::SetCornerHandleColours(bool active) {
    CornerHandle* handle = CornerHandlePart();
    if (!handle) return;
    const ColourGroup g0 = GetColourGroup(0);
    // An active panel lends the handle the system's caption colours; otherwise it takes face and
    // text from group 0.
    const unsigned long face = active ? CaptionColor : g0[1], text = active ? CaptionTextColor : g0[2];
    handle->SetCellColours(1, -1, static_cast<long>(face & 0xFFFFFF), static_cast<long>(text & 0xFFFFFF), -1, -1, true);
}

bool AddPanelParts(PartHost& host, void* window, TitleBar& titleBar, PanelBody& body, CornerHandle& handle) {
    PartStrings t;
    t.layout = "12,1,4,4,523,22,0,0,";
    t.options = "1,1,0,0,1,1,0,37,0,0,0,";
    t.captions = "Zentrova,";
    t.presentFlags = "100001110001";
    t.extra = "1,531,4,22,0,,,";
    PartStrings b;
    b.layout = "8,8,4,29,220,198,0,0,";
    b.options = "1,1,0,0,1,2,0,37,1,10,0,";
    b.iconSpec = "a:tool0001.ico:0:,";
    b.colourSpec = "0:,\t\t\t8388608:6356768:0:6356768:0:10551200:4243488:4243488:6356768:16777215:,";
    b.extra = "2,0,0,";
    PartStrings h;
    h.layout = "1,1,456,185,51,46,0,0,";
    h.options = "1,1,0,0,0,2,0,37,0,0,0,";
    h.enabledFlags = "1";
    h.colourSpec = "0:,\t\t\t0:255:16777215:12632256:0:8421504:16777215:8421504:12632256:16777215:,";
    h.extra = "2,0,0,0,0,,,";
    // The order is title bar, body, handle, and the first part that fails ends the chain; parts
    // added before it are not taken out here. TitleBarPart and CornerHandlePart later find their
    // parts by these same keys and types.
    return host.AddPart(window, &titleBar, kPartTitleBar, kKeyTitleBar, t) &&
           host.AddPart(window, &body, kPartButtonGrid, kKeyPanelBody, b) &&
           host.AddPart(window, &handle, kPartCornerHandle, kKeyCornerHandle, h);
}
