/*
 * Turns the text settings of a part into a grid of cells, then keeps each cell's place, caption,
 * icon, colours and state. Configure works out the geometry first and fills the cells from it;
 * Relayout later runs the same calculation on the current grid and adds or empties cells to fit.
 * Cells are counted from 1, with count in use and capacity available, so the vector holds one slot
 * more than capacity. A cell owns its icon handle, and moving, copying and resetting cells all
 * keep to that. State changes set dirty flags here, while drawing is left to the painter, asked
 * for through RepaintPartNow or by invalidating window areas.
 */
#include "render/CellGrid.h"

#include "util/Globals.h"
#include "design/PanelDesign.h"
#include "render/PartHost.h"
#include "render/RenderServices.h"
#include "util/Icons.h"
#include "util/Mbcs.h"
#include "util/Numbers.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// The value 1 also stands for "no icon" in a cell.
void DestroyCellIcon(void* icon) {
    if (!icon || icon == reinterpret_cast<void*>(1)) return;
    // The kept picture is looked up by icon handle, so it must go before the handle does. The
    // system may give the same handle value to a new icon, which would otherwise be drawn with the
    // old picture.
    ForgetIconPicture(icon);
    DestroyIconHandle(icon);
}

}  // namespace

// Each piece must be ended by the separator, and text after the last one is dropped: "1,2," gives
// two pieces, "1,2" only "1". Empty pieces are kept, so positions stay aligned.
std::vector<std::string> SplitTerminated(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        // A two-byte character is copied as a pair, so that its second byte is not compared with
        // the separator.
        if (CharLength(text, i) == 2) {
            cur += text[i];
            cur += text[++i];
            continue;
        }
        if (text[i] == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += text[i];
        }
    }
    return out;
}

// Takes the two ends of the five shades: the last as highlight, the first as shadow. Bits above
// the 24 colour bits are masked off.
void ShadeColour(unsigned long colour, int steps, unsigned long& highlight, unsigned long& shadow) {
    const std::array<Colour, 5> shades = ShadesOf(colour & 0xFFFFFF, steps);
    highlight = shades[4];
    shadow = shades[0];
}

// Fits a grid into a W by H area, or returns false when cells would be under 10 pixels or too
// many. Width 100 with 3 columns and gap 5 gives pitch (100 + 5) / 3 = 35, so cells 30 wide at 0,
// 35 and 70 from the left edge.
bool ComputeGridGeometry(int W, int H, int columns, int rows, int left, int top, int width,
                         int height, int gapX, int gapY, GridGeometry& out) {
    W = std::max(W, 10);
    H = std::max(H, 10);
    const int nc = Clamp(columns, 1, 100);
    const int nr = Clamp(rows, 1, 100);
    if (nc * nr > kMaxGridCells) return false;
    const int w = Clamp(width, 10, W);
    const int h = Clamp(height, 10, H);
    int pitchX = w / nc;
    int pitchY = h / nr;
    if (pitchX <= 9 || pitchY <= 9) return false;
    // The gap may take only what leaves a cell 10 pixels: at a first pitch of 33 it is held to 23.
    int gx = Clamp(gapX, 0, pitchX - 10);
    int gy = Clamp(gapY, 0, pitchY - 10);
    if (pitchX - gx <= 9 || pitchY - gy <= 9) return false;
    if (nc == 1) gx = 0;
    if (nr == 1) gy = 0;
    // The last cell has no gap after it, so one gap is added to the width before dividing. What
    // the division leaves over is dropped, and the bounds shrink to whole pitches.
    pitchX = (w + gx) / nc;
    pitchY = (h + gy) / nr;
    // The upper limit keeps the right edge, x0 + nc * pitchX - gx, within W; a position too far
    // right is pulled back, not refused.
    const int x0 = Clamp(left, 0, static_cast<long long>(W) + gx - static_cast<long long>(nc) * pitchX);
    const int y0 = Clamp(top, 0, static_cast<long long>(H) + gy - static_cast<long long>(nr) * pitchY);
    out.columns = nc;
    out.rows = nr;
    out.pitchX = pitchX;
    out.pitchY = pitchY;
    out.gapX = gx;
    out.gapY = gy;
    out.bounds = {x0, y0, x0 + nc * pitchX - gx, y0 + nr * pitchY - gy};
    // A sixth of the smaller cell side, so borders on both sides together take at most a third of
    // it. SetGeometry and Configure hold the frame and edge widths to this.
    out.maxBorder = std::min(pitchX - gx, pitchY - gy) / 6;
    out.cells.clear();
    out.cells.reserve(static_cast<size_t>(nc * nr));
    for (int i = 0; i < nc * nr; ++i) {
        int l = x0 + pitchX * (i % nc);
        int t = y0 + pitchY * (i / nc);
        out.cells.push_back({l, t, l + pitchX - gx, t + pitchY - gy});
    }
    return true;
}

// --- GridCell ---------------------------------------------------------------

GridCell::~GridCell() { DestroyCellIcon(icon); }

// The assignment destroys the icon already held, so this relies on the member starting out empty.
GridCell::GridCell(GridCell&& o) noexcept { *this = std::move(o); }

// Takes over the icon and clears it in the source, so that only one destructor frees the handle.
// Unlike CopyFrom, it also carries over the rectangle and the dirty flag.
GridCell& GridCell::operator=(GridCell&& o) noexcept {
    if (this == &o) return *this;
    DestroyCellIcon(icon);
    rect = o.rect;
    dirty = o.dirty; present = o.present; shown = o.shown; enabled = o.enabled; pressed = o.pressed;
    caption = std::move(o.caption);
    icon = o.icon;
    o.icon = nullptr;
    tag1 = std::move(o.tag1);
    tag2 = std::move(o.tag2);
    spare = o.spare;
    CopyColours(o);
    return *this;
}

void GridCell::Reset() {
    *this = GridCell();  // the move assignment destroys the icon
}

// Copies looks and state but not the rectangle, which SetGeometry assigns. The icon handle is
// duplicated because each cell destroys its own, and the cell becomes dirty as its content is new.
void GridCell::CopyFrom(const GridCell& o) {
    if (this == &o) return;
    present = o.present; shown = o.shown; enabled = o.enabled; pressed = o.pressed;
    dirty = true;
    caption = o.caption; tag1 = o.tag1; tag2 = o.tag2;
    SetIcon(o.HasIcon() ? CopyIconHandle(o.icon) : nullptr);
    spare = o.spare;
    CopyColours(o);
}

void GridCell::CopyColours(const GridCell& o) {
    frameColour = o.frameColour; faceColour = o.faceColour; textColour = o.textColour;
    pressedFaceColour = o.pressedFaceColour; pressedTextColour = o.pressedTextColour;
    topLeftColour = o.topLeftColour; bottomRightColour = o.bottomRightColour;
    pressedTopLeftColour = o.pressedTopLeftColour; pressedBottomRightColour = o.pressedBottomRightColour;
    tenthColour = o.tenthColour;
}

// The cell takes ownership of the handle. Passing the one it already holds must do nothing, or
// that icon would be destroyed while still in use.
void GridCell::SetIcon(void* newIcon) {
    if (newIcon == icon) return;
    DestroyCellIcon(icon);
    icon = newIcon;
}

// --- CellGrid -----------------------------------------------------------------

CellGrid::CellGrid() {
    cells.resize(1);
    AcquireScratchCanvas();
}

CellGrid::~CellGrid() {
    // Clearing here destroys the cells' icons while this grid still holds the scratch canvas.
    cells.clear();
    ReleaseScratchCanvas();
}

unsigned long CellGrid::HostFace() const { return host ? host->face : 0xC0C0C0; }

// The cells vector must already hold count + 1 slots, so callers resize first. The cell list in g
// counts from 0, hence the i - 1.
void CellGrid::SetGeometry(const GridGeometry& g) {
    columns = g.columns;
    rows = g.rows;
    count = g.columns * g.rows;
    bounds = g.bounds;
    for (int i = 1; i <= count; ++i) cells[static_cast<size_t>(i)].rect = g.cells[static_cast<size_t>(i - 1)];
    // Borders are only ever lowered here: after a shrink has cut them, a later enlargement does
    // not bring the wider value back.
    frameWidth = std::min(frameWidth, g.maxBorder);
    edgeWidth = std::min(edgeWidth, g.maxBorder);
}

// Everything that can be refused by the layout is checked before the first member changes, so a
// failure there leaves the grid as it was.
bool CellGrid::Configure(PartHost* hostIn, void* windowIn, int hostValueIn, int partTypeIn, int keyIn,
                         const PartStrings& s) {
    if (!hostIn || !windowIn || partTypeIn == 0 || keyIn == 0) return false;
    std::string layout = s.layout.empty() ? std::string("1,1,0,0,100,30,0,0,") : s.layout;
    std::vector<std::string> v = SplitTerminated(layout, ',');
    // All eight numbers must be present, each with its comma; without the final comma only seven
    // pieces come back and the part is refused.
    if (v.size() != 8) return false;
    int n[8];
    for (int i = 0; i < 8; ++i) n[i] = ParseInt(v[static_cast<size_t>(i)], Blanks::SpacesAndTabs);
    GridGeometry g;
    if (!ComputeGrid(ScreenArea.width, ScreenArea.height, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], g))
        return false;

    host = hostIn;
    window = windowIn;
    hostValue = hostValueIn;
    partType = partTypeIn;
    key = keyIn;
    // Clearing before the resize makes every cell start fresh, and frees old icons, when a grid is
    // configured a second time.
    cells.clear();
    cells.resize(static_cast<size_t>(g.columns * g.rows + 1));
    capacity = g.columns * g.rows;
    SetGeometry(g);

    // Options 1..11, each optional from the end.
    std::vector<std::string> o = SplitTerminated(s.options, ',');
    const int maxBorder = g.maxBorder;
    // An option left out keeps the member's present value. Options past the eleventh are ignored.
    for (size_t i = 0; i < o.size() && i < 11; ++i) {
        int x = ParseInt(o[i], Blanks::SpacesAndTabs);
        switch (i) {
        case 0: shown = x > 0; break;
        case 1: enabled = x > 0; break;
        case 2: useHostFace = x > 0; break;
        case 3: shape = Clamp(x, 0, 10); break;
        case 4: frameWidth = Clamp(x, 0, maxBorder); break;
        case 5: edgeWidth = Clamp(x, 0, maxBorder); break;
        case 6: cornerPercent = Clamp(x, 0, 100); break;
        case 7: textFormat = Clamp(x, 0, 30000); break;
        case 8: iconLayout = x > 0; break;
        case 9: iconCode = Clamp(x, 0, 32000); break;
        case 10: textShadow = Clamp(x, 0, 1) != 0; break;
        }
    }

    std::vector<std::string> caps = SplitTerminated(s.captions, ',');
    for (int i = 1; i <= count && static_cast<size_t>(i) <= caps.size(); ++i) {
        std::string c = caps[static_cast<size_t>(i - 1)];
        std::string out;
        for (size_t k = 0; k < c.size(); ++k) {
            if (CharLength(c, k) == 2) {
                out += c[k];
                // "@@" stands for a line break, so "Save@@as" becomes two lines, while a single
                // "@" stays. Two-byte characters are passed over whole above, since a second byte
                // can equal "@".
                out += c[++k];
            } else if (c[k] == '@' && k + 1 < c.size() && c[k + 1] == '@') {
                out += "\r\n";
                ++k;
            } else {
                out += c[k];
            }
        }
        Cell(i).caption = out;
    }

    // Cells beyond the end of a flag string count as present, shown and enabled, but not pressed.
    ApplyFlags(s.presentFlags, &GridCell::present, true);
    ApplyFlags(s.shownFlags, &GridCell::shown, true);
    ApplyFlags(s.enabledFlags, &GridCell::enabled, true);
    ApplyFlags(s.pressedFlags, &GridCell::pressed, false);
    ApplyColourSpec(s.colourSpec);
    iconSpec = s.iconSpec;
    data = s.data;
    // By now the grid is filled in, so a false from ConfigureExtra fails the call without undoing
    // the settings above.
    return ConfigureExtra(s);
}

void CellGrid::ApplyFlags(const std::string& flags, bool GridCell::*flag, bool beyondValue) {
    for (int i = 1; i <= count; ++i) {
        size_t k = static_cast<size_t>(i - 1);
        // One character per cell, and only "1" sets the flag: with three cells, "10" and
        // beyondValue true give true, false, true.
        Cell(i).*flag = k < flags.size() ? flags[k] == '1' : beyondValue;
    }
}

// The first piece names a set for each cell, counted from 0, and the pieces after it are the sets,
// their fields ended by colons. With "0:1:" in front, cell 1 takes the first set, cell 2 the
// second, and cell 3, not listed, the first.
void CellGrid::ApplyColourSpec(const std::string& spec) {
    std::vector<std::string> pieces = SplitTerminated(spec, ',');
    if (pieces.size() < 2 || pieces[0].empty()) {
        SystemButtonColours sys = GetSystemButtonColours();
        auto num = [](unsigned long c) { return std::to_string(c) + ":"; };
        std::string set = num(sys.text) + num(sys.face) + num(sys.text) + num(sys.face) + num(sys.text) +
                          num(sys.highlight) + num(sys.shadow) + num(sys.highlight) + num(sys.shadow) + "0:";
        pieces = {"0:", set};
    }
    std::vector<std::string> setOf = SplitTerminated(pieces[0], ':');
    const int sets = static_cast<int>(pieces.size()) - 1;
    for (int i = 1; i <= count; ++i) {
        int set = static_cast<size_t>(i - 1) < setOf.size() ? ParseInt(setOf[static_cast<size_t>(i - 1)], Blanks::SpacesAndTabs) : 0;
        // A set number that does not exist leaves the cell's colours as they are.
        if (set < 0 || set >= sets) continue;
        std::vector<std::string> c = SplitTerminated(pieces[static_cast<size_t>(set + 1)], ':');
        unsigned long v[10] = {0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0, 0, 0, 0, 0};
        for (size_t k = 0; k < c.size() && k < 10; ++k)
            v[k] = static_cast<unsigned long>(Clamp(ParseInt(c[k], Blanks::SpacesAndTabs), 0, 0xFFFFFF));
        GridCell& cell = Cell(i);
        cell.frameColour = v[0];
        cell.faceColour = v[1];
        cell.textColour = v[2];
        cell.pressedFaceColour = v[3];
        cell.pressedTextColour = v[4];
        cell.tenthColour = v[9];
        ShadeColour(cell.faceColour, 5, cell.topLeftColour, cell.bottomRightColour);
        // The pair is passed the other way round from the line above: the highlight goes to the
        // bottom right and the shadow to the top left, which makes a pressed cell look sunken.
        ShadeColour(cell.pressedFaceColour, 5, cell.pressedBottomRightColour, cell.pressedTopLeftColour);
    }
}

bool CellGrid::Offset(int dx, int dy) {
    // Limits the size of the shift, not where the part ends up. Widening to long long lets even
    // the lowest int be negated.
    if (std::llabs(dx) > ScreenArea.width || std::llabs(dy) > ScreenArea.height) return false;
    bounds.Offset(dx, dy);
    for (int i = 1; i <= count; ++i) Cell(i).rect.Offset(dx, dy);
    return true;
}

// An argument of -1 keeps the present value. The new geometry is computed before any cell is
// touched, so a refusal changes nothing.
bool CellGrid::Relayout(int c, int r, int left, int top, int width, int height, int gapX, int gapY) {
    if (count < 1) return false;
    if (c == -1) c = columns;
    if (r == -1) r = rows;
    if (left == -1) left = bounds.left;
    if (top == -1) top = bounds.top;
    if (width == -1) width = bounds.Width();
    if (height == -1) height = bounds.Height();
    // The gap is measured between the first two neighbouring cells; with no neighbour in that
    // direction it is 0.
    if (gapX == -1) gapX = columns > 1 && count >= 2 ? Cell(2).rect.left - Cell(1).rect.right : 0;
    if (gapY == -1) gapY = rows > 1 && count > columns ? Cell(1 + columns).rect.top - Cell(1).rect.bottom : 0;
    GridGeometry g;
    if (!ComputeGrid(ScreenArea.width, ScreenArea.height, c, r, left, top, width, height, gapX, gapY, g))
        return false;
    const int newCount = g.columns * g.rows;
    const int oldCount = count;
    if (newCount > capacity) {
        std::vector<GridCell> grown(static_cast<size_t>(newCount + 1));
        for (int i = 1; i <= oldCount; ++i) {
            grown[static_cast<size_t>(i)] = std::move(Cell(i));
            grown[static_cast<size_t>(i)].dirty = true;
        }
        // New cells are modelled on the last old one: going from 3 to 5, cells 4 and 5 copy cell
        // 3. The source is in grown because the old slot has just been moved from.
        for (int i = oldCount + 1; i <= newCount; ++i)
            grown[static_cast<size_t>(i)].CopyFrom(grown[static_cast<size_t>(oldCount)]);
        cells = std::move(grown);
        capacity = newCount;
    } else if (newCount > oldCount) {
        for (int i = oldCount + 1; i <= newCount; ++i) Cell(i).CopyFrom(Cell(oldCount));
    } else {
        // Surplus cells give up their icons but keep their slots, so growing again up to capacity
        // needs no new vector.
        for (int i = newCount + 1; i <= oldCount; ++i) Cell(i).Reset();
    }
    SetGeometry(g);
    return true;
}

// False means only a bad index; a clip that misses the part is a success with nothing to do. A
// single cell is marked without testing its own rectangle against clip.
bool CellGrid::MarkDirty(int index, bool all, const PixelRect& clip) {
    if (!all && !bounds.Intersects(clip)) return true;
    if (ValidIndex(index)) {
        Cell(index).dirty = true;
        return true;
    }
    if (index != kAllCells) return false;
    for (int i = 1; i <= count; ++i)
        if (all || Cell(i).rect.Intersects(clip)) Cell(i).dirty = true;
    return true;
}

// A negative colour leaves that one alone, while one above 0xFFFFFF makes the whole call do
// nothing.
void CellGrid::SetCellColours(int index, long frame, long face, long text, long topLeft, long bottomRight,
                              bool swapEdges) {
    const long values[5] = {frame, face, text, topLeft, bottomRight};
    for (long v : values)
        if (v > 0xFFFFFF) return;
    if (!ValidIndex(index) && index != kAllCells) return;
    // A given face colour overrides the passed edge colours with shades of itself. The swap must
    // come after this, so that it acts on the derived pair too.
    if (face >= 0) {
        unsigned long hi, lo;
        ShadeColour(static_cast<unsigned long>(face), 5, hi, lo);
        topLeft = static_cast<long>(hi);
        bottomRight = static_cast<long>(lo);
    }
    if (swapEdges) std::swap(topLeft, bottomRight);
    const int first = index == kAllCells ? 1 : index;
    const int last = index == kAllCells ? count : index;
    for (int i = first; i <= last; ++i) {
        GridCell& c = Cell(i);
        if (frame >= 0) c.frameColour = static_cast<unsigned long>(frame);
        if (face >= 0) {
            c.faceColour = c.pressedFaceColour = c.pressedBottomRightColour = static_cast<unsigned long>(face);
        }
        if (text >= 0) c.textColour = c.pressedTextColour = static_cast<unsigned long>(text);
        if (topLeft >= 0) c.topLeftColour = static_cast<unsigned long>(topLeft);
        if (bottomRight >= 0) c.bottomRightColour = c.pressedTopLeftColour = static_cast<unsigned long>(bottomRight);
    }
}

void CellGrid::GetCellColours(int index, unsigned long out[5]) const {
    if (count < 1) {
        for (int i = 0; i < 5; ++i) out[i] = 0;
        return;
    }
    // An index outside the grid falls back to cell 1, as in CellRect.
    const GridCell& c = Cell(ValidIndex(index) ? index : 1);
    out[0] = c.frameColour;
    out[1] = c.faceColour;
    out[2] = c.textColour;
    out[3] = c.topLeftColour;
    out[4] = c.bottomRightColour;
}

void CellGrid::CopyCellColours(const CellGrid& from, int fromCell, int first, int last) {
    if (!from.ValidIndex(fromCell)) return;
    // A range that does not fit the grid means every cell, so 0, 0 can be passed for all.
    if (first <= 0 || last > count) {
        first = 1;
        last = count;
    }
    const GridCell& s = from.Cell(fromCell);
    for (int i = first; i <= last; ++i) {
        GridCell& c = Cell(i);
        c.frameColour = s.frameColour; c.faceColour = s.faceColour; c.textColour = s.textColour;
        c.topLeftColour = s.topLeftColour; c.bottomRightColour = s.bottomRightColour;
        c.pressedTopLeftColour = s.pressedTopLeftColour; c.pressedBottomRightColour = s.pressedBottomRightColour;
        c.pressedFaceColour = s.pressedFaceColour; c.pressedTextColour = s.pressedTextColour;
        c.tenthColour = s.tenthColour;
    }
}

// Does not mark the cell dirty, so a caller wanting the new text painted must also see to that,
// for instance with MarkDirty.
void CellGrid::SetCellText(int index, const std::string& text) {
    if (ValidIndex(index)) Cell(index).caption = text;
}

// Ownership passes to the grid whatever the index: with a bad one the icon is destroyed at once,
// so the caller must not use it afterwards.
void CellGrid::SetCellIcon(int index, void* icon) {
    if (!icon) return;
    if (ValidIndex(index)) Cell(index).SetIcon(icon);
    else DestroyCellIcon(icon);
}

PixelRect CellGrid::CellRect(int index) const {
    if (count < 1) return {};
    return Cell(ValidIndex(index) ? index : 1).rect;
}

void CellGrid::SetState(void* win, int index, int code, bool value, bool exclusive, bool repaintNow) {
    if (code == kStatePartShown || code == kStatePartEnabled) {
        if (code == kStatePartShown) shown = value; else enabled = value;
        // In a part of one cell the cell follows the part's own flag, keeping the two in step.
        if (count == 1) {
            if (code == kStatePartShown) Cell(1).shown = value; else Cell(1).enabled = value;
        }
        for (int i = 1; i <= count; ++i) Cell(i).dirty = true;
        if (repaintNow && win) RepaintPartNow(*this, win, kAllCells);
        return;
    }
    if (code < kStatePresent || code > kStatePressed) return;
    if (!ValidIndex(index) && index != kAllCells) return;
    const int first = index == kAllCells ? 1 : index;
    const int last = index == kAllCells ? count : index;
    for (int i = first; i <= last; ++i) {
        GridCell& c = Cell(i);
        switch (code) {
        case kStatePresent: c.present = value; break;
        case kStateShown: c.shown = value; break;
        case kStateEnabled: c.enabled = value; break;
        case kStatePressed: c.pressed = value; break;
        }
        c.dirty = true;
    }
    // Pressing one cell exclusively releases another. The search ends at the first one found, so
    // it counts on at most one other cell being pressed.
    if (code == kStatePressed && value && exclusive && index != kAllCells) {
        for (int i = 1; i <= count; ++i) {
            if (i != index && Cell(i).pressed) {
                Cell(i).pressed = false;
                Cell(i).dirty = true;
                break;
            }
        }
    }
    if (repaintNow && win) RepaintPartNow(*this, win, index);
}

// Coordinates share the origin of the cell rectangles, and the strict rectangle test comes before
// any shape is considered.
bool CellGrid::ShapeContains(int index, int x, int y) const {
    if (!ValidIndex(index)) return false;
    const PixelRect& r = Cell(index).rect;
    if (!r.ContainsStrictly(x, y)) return false;
    const long long w = r.Width(), h = r.Height();
    const long long px = x - r.left, py = y - r.top;
    auto inEllipse = [](long long px2, long long py2, long long ew, long long eh) {
        // Pixel centres against the ellipse inscribed in (0, 0, ew, eh).
        long long dx = 2 * px2 + 1 - ew, dy = 2 * py2 + 1 - eh;
        // Doubled coordinates keep pixel centres whole, and multiplying out avoids division. In a
        // 10 by 10 cell, pixel 1,1 gives 9800 against 10000 and is inside; pixel 0,0 gives 16200
        // and is outside.
        return dx * dx * eh * eh + dy * dy * ew * ew <= ew * ew * eh * eh;
    };
    switch (shape) {
    case 0: return true;
    case 1: return inEllipse(px, py, w, h);
    case 2: {
        long long d = static_cast<long long>(cornerPercent) * std::min(w, h) / 100;
        if (d < 2) return true;
        long long rad = d / 2;
        // Folds a corner point into one circle of diameter d; -1 means it lies between corners and
        // is inside. With w 100 and d 20, px 3 stays 3, px 95 becomes 15 and px 50 gives -1.
        long long cx = px < rad ? px : (px >= w - rad ? px - (w - d) : -1);
        long long cy = py < rad ? py : (py >= h - rad ? py - (h - d) : -1);
        if (cx < 0 || cy < 0) return true;
        return inEllipse(cx, cy, d, d);
    }
    default: return false;
    }
}

int CellGrid::HitTest(int x, int y, bool strict, PixelRect* cellRect) const {
    for (int i = 1; i <= count; ++i) {
        const PixelRect& r = Cell(i).rect;
        bool inRect = strict ? r.ContainsStrictly(x, y) : r.Contains(x, y);
        if (!inRect) continue;
        // A point in a cell's rectangle but outside its shape ends the search with 0, and cellRect
        // is left untouched.
        if (shape != 0 && !ShapeContains(i, x, y)) return 0;
        if (cellRect) *cellRect = r;
        return i;
    }
    return 0;
}

// Tests the rectangle alone, without the shape, and looks at the cell's own flags but not at those
// of the whole part.
bool CellGrid::CellHit(int index, int x, int y) const {
    if (!ValidIndex(index)) return false;
    const GridCell& c = Cell(index);
    return c.present && c.shown && c.enabled && c.rect.ContainsStrictly(x, y);
}

void CellGrid::InvalidateCells(void* win, int first, int last) const {
    if (!win) return;
    for (int i = std::max(first, 1); i <= last && i < count; ++i) InvalidateWindowArea(win, Cell(i).rect, false);
}

void CellGrid::InvalidateCell(int index, bool erase) const {
    if (!window || !ValidIndex(index)) return;
    InvalidateWindowArea(window, Cell(index).rect, erase);
    // With erase the window is also updated straight away; otherwise the area is just marked and
    // painted later.
    if (erase) UpdateWindowNow(window);
}
