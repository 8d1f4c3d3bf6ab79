#pragma once
// A part: a rectangular grid of equal cells, the building block of every
// custom-drawn surface (a panel's buttons, its title bar and corner handle,
// the palettes and previews of the settings pages). The part keeps the
// cells' geometry, captions, icons, colours and state flags, answers hit
// tests and marks cells for repainting; painting is ButtonPainter's.
//
// Portable: window, device context and icon handles are opaque here, and the
// few calls into the system go through RenderServices.h.
#include "render/IconTextLayout.h"
#include "render/PixelRect.h"

#include <cstdint>
#include <string>
#include <vector>

class PartHost;

constexpr int kAllCells = 999;     // "every cell" for the index arguments
constexpr int kMaxGridCells = 250;

// Keys of the three parts of a panel window within its host.
constexpr int kKeyPanelBody = 102;
constexpr int kKeyTitleBar = 103;
constexpr int kKeyCornerHandle = 105;

// Part types given by the host.
constexpr int kPartCornerHandle = 1;
constexpr int kPartButtonGrid = 2;
constexpr int kPartTitleBar = 6;

// Codes of CellGrid::SetState.
constexpr int kStatePartShown = 100;
constexpr int kStatePartEnabled = 101;
constexpr int kStatePresent = 102;
constexpr int kStateShown = 103;
constexpr int kStateEnabled = 104;
constexpr int kStatePressed = 105;

// The mouse messages the parts see (the values of the system's WM_ codes).
constexpr unsigned kMouseLeftDown = 0x0201;
constexpr unsigned kMouseLeftUp = 0x0202;
constexpr unsigned kMouseRightDown = 0x0204;
constexpr unsigned kMouseRightUp = 0x0205;

// One cell. Owns its icon (an icon handle; the value 1 also means none).
struct GridCell {
    PixelRect rect;
    bool dirty = true;
    bool present = true;
    bool shown = true;
    bool enabled = true;
    bool pressed = false;
    std::string caption;
    void* icon = nullptr;
    std::string tag1, tag2;
    int spare = 0;
    unsigned long frameColour = 0x000000;
    unsigned long faceColour = 0xFFFFFF;
    unsigned long textColour = 0x000000;
    unsigned long pressedFaceColour = 0xFFFFFF;
    unsigned long pressedTextColour = 0x000000;
    unsigned long topLeftColour = 0xFFFFFF;
    unsigned long bottomRightColour = 0xFFFFFF;
    unsigned long pressedTopLeftColour = 0xFFFFFF;
    unsigned long pressedBottomRightColour = 0xFFFFFF;
    unsigned long tenthColour = 0;

    GridCell() = default;
    ~GridCell();
    GridCell(GridCell&& other) noexcept;
    GridCell& operator=(GridCell&& other) noexcept;
    GridCell(const GridCell&) = delete;
    GridCell& operator=(const GridCell&) = delete;

    bool HasIcon() const { return icon != nullptr && icon != reinterpret_cast<void*>(1); }
    // Every field back to its initial value; the icon is destroyed.
    void Reset();
    // Flags (the copy is dirty), strings, a new copy of the icon, spare and
    // all ten colours; the rectangle stays.
    void CopyFrom(const GridCell& other);
    void SetIcon(void* newIcon);  // takes ownership, destroys the old one

private:
    void CopyColours(const GridCell& other);
};

// The configuration strings of a part. In each, every value is followed by
// its separator, the last one included; a trailing value without its
// separator is ignored. Empty strings are allowed everywhere.
struct PartStrings {
    std::string layout;   // "columns,rows,left,top,width,height,gapX,gapY,"
    std::string options;  // options 1..11, each optional from the end
    std::string captions; // one per cell, "," after each; "@@" is a line break
    std::string iconSpec;
    std::string presentFlags, shownFlags, enabledFlags, pressedFlags;  // "1" sets
    std::string colourSpec;  // "set list,set 0,set 1,...,"
    std::string data;
    std::string extra;       // read by the specialisation (ConfigureExtra)
};

// The grid geometry of one layout request.
struct GridGeometry {
    int columns = 1, rows = 1;
    int pitchX = 0, pitchY = 0;
    int gapX = 0, gapY = 0;
    int maxBorder = 0;        // frame and edge widths are kept at most this
    PixelRect bounds;
    std::vector<PixelRect> cells;  // cells 1..count at index 0..count-1
};

// The grid arithmetic: W, H is the outer limit (the usable screen area).
// Fails for more than 250 cells and for cells of 9 pixels or less.
bool ComputeGridGeometry(int W, int H, int columns, int rows, int left, int top,
                         int width, int height, int gapX, int gapY, GridGeometry& out);

// Highlight and shadow of a colour: per channel x + (255 - x) * 2 / n and
// x - x * 2 / n, truncated; n is clamped to 3..6. 0xC0C0C0 with n = 5 gives
// 0xD9D9D9 and 0x737373.
void ShadeColour(unsigned long colour, int steps, unsigned long& highlight, unsigned long& shadow);

class CellGrid {
public:
    CellGrid();
    virtual ~CellGrid();
    CellGrid(const CellGrid&) = delete;
    CellGrid& operator=(const CellGrid&) = delete;

    // Called by the host when the part is added. Fails without host,
    // window, part type, key or a layout of exactly 8 values that gives a
    // valid grid; the host then drops the part.
    bool Configure(PartHost* host, void* window, int hostValue, int partType, int key,
                   const PartStrings& strings);

    // The part's operations, overridden by the specialisations.
    // Moves bounds and cells; refused beyond the usable screen area's size.
    virtual bool Offset(int dx, int dy);
    // Arguments of -1 keep the current value (gaps: the current distances).
    // On failure nothing changes. New cells repeat the last existing cell.
    virtual bool Relayout(int columns, int rows, int left, int top, int width, int height,
                          int gapX = -1, int gapY = -1);
    virtual void HostResized(void* window, const PixelRect& hostBounds, int hostState) {}
    virtual void ActiveChanged(void* window, bool active) {}
    virtual bool ConfigureExtra(const PartStrings& strings) { return true; }
    virtual bool ComputeGrid(int W, int H, int columns, int rows, int left, int top,
                             int width, int height, int gapX, int gapY, GridGeometry& out) {
        return ComputeGridGeometry(W, H, columns, rows, left, top, width, height, gapX, gapY, out);
    }
    // Supplies caption and icon of a cell instead of the cell's own; the
    // icon stays owned by the supplier. Answers false to use the cell's own.
    virtual bool CellContent(int index, std::string& text, void*& icon) { return false; }
    // For a cell whose content came without an icon: what to show at that
    // size in its place, an icon loaded now (owned by the supplier) or a
    // ready picture; neither while there is nothing to show yet.
    struct StandIn {
        void* icon = nullptr;
        const std::uint32_t* pixels = nullptr;   // size x size premultiplied 0xAARRGGBB, top row first
    };
    virtual StandIn CellIconStandIn(int index, int size) { return StandIn(); }
    // index 1..count marks that cell; 999 every cell (with all) or every
    // cell that meets the clip. Unless all, nothing when bounds miss clip.
    virtual bool MarkDirty(int index, bool all, const PixelRect& clip);
    // 0 paint directly on the dc, 1 compose each cell on the scratch
    // canvas, 10 do not paint. May replace the cell size.
    virtual int PaintMode(int& cellWidth, int& cellHeight) { return 0; }
    virtual void DrawCells(void* dc, bool erase, const PixelRect& clip, int cellWidth, int cellHeight) {}
    // message: one of the kMouse codes; the part may clear cell to cancel.
    virtual void Mouse(void* window, unsigned message, int x, int y, int& cell) { cell = 0; }

    // Any value above 0xFFFFFF, or an index outside 1..count (999 = all),
    // makes the call do nothing. Negative values keep a colour. A face
    // given derives both edges from it (swapEdges exchanges them).
    void SetCellColours(int index, long frame, long face, long text, long topLeft, long bottomRight,
                        bool swapEdges);
    // frame, face, text, top-left, bottom-right; an index <= 0 reads cell 1.
    void GetCellColours(int index, unsigned long out[5]) const;
    // first <= 0 or last beyond count means all cells.
    void CopyCellColours(const CellGrid& from, int fromCell, int first, int last);
    void SetCellText(int index, const std::string& text);
    void SetCellIcon(int index, void* icon);  // takes ownership; null ignored
    PixelRect CellRect(int index) const;      // outside 1..count: cell 1's
    // Codes kStatePartShown .. kStatePressed. With kStatePressed, value and
    // exclusive, the first other pressed cell is released. With repaintNow
    // and a window, the affected cells are painted at once.
    void SetState(void* window, int index, int code, bool value, bool exclusive, bool repaintNow);
    // The cell under the point, or 0. strict: the point must lie strictly
    // inside the rectangle; otherwise the system's rule (left and top edges
    // inside). In both forms the point must also lie in the cell's shape.
    int HitTest(int x, int y, bool strict, PixelRect* cellRect = nullptr) const;
    // Present, shown, enabled, and the point strictly inside the rectangle.
    bool CellHit(int index, int x, int y) const;
    // The cell's shape contains the point (strictly inside its rectangle).
    bool ShapeContains(int index, int x, int y) const;
    // Window area of cells first..last, never the part's last cell.
    void InvalidateCells(void* window, int first, int last) const;
    void InvalidateCell(int index, bool erase) const;

    bool ValidIndex(int index) const { return index >= 1 && index <= count; }
    GridCell& Cell(int index) { return cells[static_cast<size_t>(index)]; }
    const GridCell& Cell(int index) const { return cells[static_cast<size_t>(index)]; }
    // The face colour of the host (the background behind the cells).
    unsigned long HostFace() const;

    // Fields; public because the host, the painter and the pages read and
    // set them directly, as the specialisations do.
    PixelRect bounds;
    int partType = 0;
    PartHost* host = nullptr;
    void* window = nullptr;
    int key = 0;
    int columns = 0, rows = 0, count = 0;
    int capacity = 0;
    bool shown = true;
    bool enabled = true;
    bool useHostFace = false;
    int shape = 0;
    int frameWidth = 0;
    int edgeWidth = 0;
    int cornerPercent = 0;
    int textFormat = 37;
    bool iconLayout = false;
    int iconCode = 0;
    bool textShadow = false;
    bool bold = false;
    int sizeStep = 3;
    int shadowDepth = 0;
    std::vector<GridCell> cells;   // slot 0 plus cells 1..capacity
    std::string iconSpec;
    std::string data;
    int hostValue = 0;
    IconTextLayout layoutInUse;    // computed by the painter once per paint

protected:
    void ApplyColourSpec(const std::string& spec);
    void ApplyFlags(const std::string& flags, bool GridCell::*flag, bool beyondValue);

private:
    void SetGeometry(const GridGeometry& g);
};

// Splits a configuration string into the values that are each followed by
// sep; text after the last separator is dropped. Steps over double-byte
// characters, so a trail byte never counts as a separator.
std::vector<std::string> SplitTerminated(const std::string& text, char sep);
