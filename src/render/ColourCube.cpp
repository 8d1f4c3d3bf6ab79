/*
 * Converts between the cells of the colour cube and their colours and pixels. ConfigureCube keeps
 * the fields in range, and the other functions derive side, step and size afresh from them, so
 * nothing needs refreshing after a change. CubeColourAt is the inverse of CubeCellRect: it turns a
 * point into tile, column and row and leaves the colour to CubeCellColour.
 */
#include "render/ColourCube.h"

#include <algorithm>

namespace {

int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

} // namespace

void ConfigureCube(ColourCube& cube, int root, int border, int cellWidth, int cellHeight)
{
    // The cap at 5 before squaring keeps the product small: root 3 gives 9, root 5 gives 25 and so
    // 16, root 0 or 1 gives 4.
    if (root >= 0)
        cube.levels = Clamp(std::min(root, 5) * std::min(root, 5), 4, 16);
    if (border >= 0)
        cube.border = Clamp(border, 0, 20);
    if (cellWidth >= 0)
        cube.cellWidth = Clamp(cellWidth, 2, 20);
    if (cellHeight >= 0)
        cube.cellHeight = Clamp(cellHeight, 2, 20);
}

int CubeSide(const ColourCube& cube)
{
    int e = 1;
    while ((e + 1) * (e + 1) <= cube.levels)
        ++e;
    return e;
}

int CubeStep(const ColourCube& cube)
{
    // Truncated: 4 levels give 85, 16 give 17, and 9 give 31, so the brightest channel value there
    // is 248.
    return 255 / std::max(1, cube.levels - 1);
}

int CubeClientWidth(const ColourCube& cube)
{
    return cube.cellWidth * cube.levels * CubeSide(cube) + 2 * cube.border + 1;
}

int CubeClientHeight(const ColourCube& cube)
{
    return cube.cellHeight * cube.levels * CubeSide(cube) + 2 * cube.border + 1;
}

unsigned long CubeCellColour(const ColourCube& cube, int tile, int column, int row)
{
    const int s = CubeStep(cube);
    const unsigned long r = (unsigned long)Clamp(tile * s, 0, 255);
    const unsigned long g = (unsigned long)Clamp(column * s, 0, 255);
    const unsigned long b = (unsigned long)Clamp(row * s, 0, 255);
    return r | g << 8 | b << 16;
}

PixelRect CubeCellRect(const ColourCube& cube, int tile, int column, int row)
{
    const int e = CubeSide(cube), n = cube.levels;
    const int left = (tile % e) * n * cube.cellWidth + column * cube.cellWidth + cube.border;
    const int top = (tile / e) * n * cube.cellHeight + row * cube.cellHeight + cube.border;
    return PixelRect{left, top, left + cube.cellWidth + 1, top + cube.cellHeight + 1};
}

bool CubeColourAt(const ColourCube& cube, int x, int y, unsigned long* colour)
{
    const int e = CubeSide(cube), n = cube.levels;
    const int fx = x - cube.border, fy = y - cube.border;
    const int spanX = n * e * cube.cellWidth, spanY = n * e * cube.cellHeight;
    if (fx < 0 || fy < 0 || fx > spanX || fy > spanY)
        return false;
    // The last cell painted over the point: the one starting at or before
    // it, except on the one-pixel seam at the far right and bottom.
    const int cx = std::min(fx / cube.cellWidth, n * e - 1);
    // With 4 levels, side 2 and cells of 3, the span is 24; an offset of 24 divides to 8 and is
    // held at 7, the last cell.
    const int cy = std::min(fy / cube.cellHeight, n * e - 1);
    const int tile = (cy / n) * e + cx / n;
    if (colour)
        *colour = CubeCellColour(cube, tile, cx % n, cy % n);
    return true;
}
