#pragma once
// Where a cell's icon and caption go. All cells of a part have the size of
// cell 1, so one layout serves a whole paint of the part.
#include "render/PixelRect.h"

class CellGrid;

struct IconTextLayout {
    bool valid = false;
    bool scaled = false;      // the icon is drawn at a size other than 32
    float scale = 1.0f;       // natural icon size / available size
    int iconSize = 32;        // drawn size when scaled, else 32
    int naturalX = 0, naturalY = 0;  // icon offset inside the cell, natural size
    int scaledX = 0, scaledY = 0;    // the same in scaled units
    bool hasText = false;
    PixelRect textRect;       // relative to the cell's top-left corner
    int textFormat = 36;
};

// Icon and caption placement from the part's iconCode, frame and edge
// widths and drop shadow; invalid for cells too small or too large to carry
// an icon (the painter then draws neither icon nor caption).
IconTextLayout ComputeIconTextLayout(const CellGrid& part, int cellWidth, int cellHeight);
