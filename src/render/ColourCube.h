#pragma once
// The arithmetic of the colour picker: n tiles of n x n cells, e = sqrt(n)
// tiles to a row. Tile t, column g, row b has the colour RGB(t*s, g*s, b*s)
// with s = 255 / (n - 1): red grows from tile to tile, green from left to
// right and blue from top to bottom within a tile. Portable.
#include "render/PixelRect.h"

struct ColourCube {
    int levels = 4;       // 4, 9 or 16
    int border = 2;       // 0 ... 20
    int cellWidth = 3;    // 2 ... 20
    int cellHeight = 3;   // 2 ... 20
};

// A negative argument keeps the current value; levels = clamp(root * root,
// 4 ... 16) and the others are clamped into their ranges.
void ConfigureCube(ColourCube& cube, int root, int border, int cellWidth, int cellHeight);
// Tiles to a row and to a column.
int CubeSide(const ColourCube& cube);
int CubeStep(const ColourCube& cube);
// The client area the cells need: cell pitch x levels x side + 2 x border + 1.
int CubeClientWidth(const ColourCube& cube);
int CubeClientHeight(const ColourCube& cube);
// COLORREF 0x00BBGGRR of a cell.
unsigned long CubeCellColour(const ColourCube& cube, int tile, int column, int row);
// The rectangle a cell is filled with: one pixel wider and higher than the
// pitch, so that each neighbour covers the extra pixel.
PixelRect CubeCellRect(const ColourCube& cube, int tile, int column, int row);
// The colour painted at a client point (the last cell covering it), or
// false where the cells leave the window's background.
bool CubeColourAt(const ColourCube& cube, int x, int y, unsigned long* colour);
