#pragma once
// A part whose cells behave as push buttons: the panel body, the corner
// handle and the pages' palettes. A pressed cell's content (or, with a drop
// shadow, the whole button) moves right and down by pressOffset.
#include "render/CellGrid.h"

class ButtonGroup : public CellGrid {
public:
    int pressOffset = 0;     // 0..10
    bool toggle = false;     // a click flips the pressed state
    bool exclusive = false;  // pressing one cell releases the others

    // extra: "pressOffset,toggle,exclusive,"; missing values keep the press
    // offset equal to the edge width and both options off.
    bool ConfigureExtra(const PartStrings& strings) override;
    int PaintMode(int& cellWidth, int& cellHeight) override { return 1; }
    void DrawCells(void* dc, bool erase, const PixelRect& clip, int cellWidth, int cellHeight) override;
    void Mouse(void* window, unsigned message, int x, int y, int& cell) override;
};
