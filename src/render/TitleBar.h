#pragma once
// The title bar of a panel window: one row of 12 cells. Cell 1 is the
// caption (the panel's title, bold, left-aligned; pressed while the window
// is active); cell 12 is the close button "×"; cells 2..11 are small glyph
// buttons that panels do not show. A press on the caption starts a window
// move; a release on a small button posts kMsgTitleCellClicked (0x465)
// with the cell to the window. The panel window sets the caption with
// SetCellText(1, title).
#include "render/CellGrid.h"

class TitleBar : public CellGrid {
public:
    // Requires 12 cells in one row; extra "1,..." switches the system
    // metrics off (panels take inset and height from Place).
    bool ConfigureExtra(const PartStrings& strings) override;
    // left = top = inset (0..15), height 12..50; with relayout, Layout.
    void Place(int inset, int height, int captionFontHeight, bool relayout);
    // Lays the cells out across the host's width; nothing while minimised
    // or when the host is narrower than 20 pixels.
    void Layout(const PixelRect& hostRect, int hostState);
    void HostResized(void* window, const PixelRect& hostBounds, int hostState) override;
    void ActiveChanged(void* window, bool active) override;
    int PaintMode(int& cellWidth, int& cellHeight) override;
    void DrawCells(void* dc, bool erase, const PixelRect& clip, int cellWidth, int cellHeight) override;
    void Mouse(void* window, unsigned message, int x, int y, int& cell) override;

    bool useSystemMetrics = true;
    // Caption colours: the application's title colour pair instead of the
    // system's caption colours (the panel window decides).
    bool useHighlightColours = false;
    int captionFontHeight = -12;
    int pressedLast = 0;
    bool configuredPresent[13] = {};
};
