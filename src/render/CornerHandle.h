#pragma once
// The resize grip in a panel's last cell: a press on it starts a window
// drag that resizes the panel (kMsgWindowDragged with kDragResized).
#include "render/CellGrid.h"

class CornerHandle : public CellGrid {
public:
    // One cell only; extra "dragAllowed,margin,": 0..1 and 0..20 (defaults
    // 0 and 5); dragAllowed also enables the part.
    bool ConfigureExtra(const PartStrings& strings) override;
    int PaintMode(int& cellWidth, int& cellHeight) override { return 1; }
    void DrawCells(void* dc, bool erase, const PixelRect& clip, int cellWidth, int cellHeight) override;
    void Mouse(void* window, unsigned message, int x, int y, int& cell) override;

    bool dragAllowed = false;
    int margin = 5;
};
