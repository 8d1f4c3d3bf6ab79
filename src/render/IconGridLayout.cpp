/*
 * Maps image numbers to cells and points or pixel rows back to image numbers, and works out scroll
 * positions. Fit has to run first: until it sets at least one column, the lookups find nothing and
 * Cell is empty. Scrolling moves in whole cells, except for the thumb, which may stop anywhere in
 * range.
 */
#include "render/IconGridLayout.h"

#include <algorithm>

bool IconGridSizeAccepted(int width, int height)
{
    return width >= 100 && width <= 1000 && height >= 100 && height <= 800;
}

bool IconGridLayout::Fit(int clientWidth, int clientHeight)
{
    columns = std::max(0, (clientWidth - margin) / pitch);
    visibleRows = std::max(0, (clientHeight - margin) / pitch);
    return columns >= 1;
}

PixelRect IconGridLayout::Cell(int image) const
{
    if (columns < 1 || image < 0)
        return PixelRect();
    const int left = margin + pitch * (image % columns);
    const int top = margin + pitch * (image / columns);
    return PixelRect{left, top, left + pitch, top + pitch};
}

int IconGridLayout::RowsFor(int images) const
{
    if (columns < 1 || images <= 0)
        return 0;
    // Rounds up: with 5 columns, 5 images take 1 row and 6 take 2.
    return (images - 1) / columns + 1;
}

int IconGridLayout::ScrollMax(int images) const
{
    return std::max(0, (RowsFor(images) - visibleRows) * pitch);
}

int IconGridLayout::ImageAt(int x, int y, int scrollY, int images) const
{
    const int contentY = y + scrollY;
    // Tested before dividing, since division truncates toward zero and would put margin points
    // into column 0 or row 0.
    if (columns < 1 || x < margin || contentY < margin)
        return -1;
    const int column = (x - margin) / pitch;
    // Without this, a point right of the last column would hit the next row's first image.
    if (column >= columns)
        return -1;
    const int image = ((contentY - margin) / pitch) * columns + column;
    return image < images ? image : -1;
}

int IconGridLayout::ScrollTo(int request, int position, int thumb, int scrollMax) const
{
    // One row less than the view, so a row stays visible across a page step.
    const int page = pitch * (visibleRows - 1);
    switch (static_cast<GridScroll>(request)) {
    case GridScroll::LineUp:
        return std::max(position - pitch, 0);
    case GridScroll::LineDown:
        return std::min(position + pitch, scrollMax);
    case GridScroll::PageUp:
        return std::max(position - page, 0);
    case GridScroll::PageDown:
        return std::min(position + page, scrollMax);
    case GridScroll::Top:
        return 0;
    case GridScroll::Bottom:
        return scrollMax;
    case GridScroll::ThumbPosition:
    case GridScroll::ThumbTrack:
        return std::min(std::max(thumb, 0), scrollMax);
    case GridScroll::EndScroll:
        break;
    }
    return -1;
}

void IconGridLayout::ImagesInRows(int top, int bottom, int images, int& first, int& last) const
{
    first = 0;
    last = -1;
    if (columns < 1 || images <= 0 || bottom <= top)
        return;
    const int firstRow = std::max(0, (top - margin) / pitch);
    // bottom is exclusive: 76 ends exactly at row 1 (40 to 76), and 71 / 36 gives 1.
    const int lastRow = std::max(0, (bottom - 1 - margin) / pitch);
    first = firstRow * columns;
    last = std::min(images - 1, (lastRow + 1) * columns - 1);
}
