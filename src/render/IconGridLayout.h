#pragma once
// The arithmetic of the icon grid: 32-pixel icons in 36-pixel cells after a
// 4-pixel margin, as many columns and visible rows as the client area holds
// (fixed when the grid is made), the cells in content coordinates (0 is the
// top of the scrolled content), the scroll range and the requests of the
// vertical scroll bar, and which icon a point hits. Portable, so the
// numbers are tested natively.
#include "render/PixelRect.h"

constexpr int kIconGridMargin = 4;
constexpr int kIconGridPitch = 36;
// A list of files stops adding once an image number is above this, so at
// most this + 2 icons are shown (the single icon counted).
constexpr int kIconGridLastImage = 1000;

// The size a grid window may have: 100 ... 1000 wide, 100 ... 800 high.
bool IconGridSizeAccepted(int width, int height);

// The requests of a scroll bar, numbered as the system numbers them.
enum class GridScroll {
    LineUp = 0,
    LineDown = 1,
    PageUp = 2,
    PageDown = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    Top = 6,
    Bottom = 7,
    EndScroll = 8,
};

struct IconGridLayout {
    int margin = kIconGridMargin;
    int pitch = kIconGridPitch;
    int columns = 0;
    int visibleRows = 0;

    // Columns and visible rows of a client area; false when not even one
    // column fits.
    bool Fit(int clientWidth, int clientHeight);
    // The cell of image k (0 ...) in content coordinates.
    PixelRect Cell(int image) const;
    // Rows in use for a number of images.
    int RowsFor(int images) const;
    // The largest scroll position: 0 while every row is visible.
    int ScrollMax(int images) const;
    // The image whose cell holds the client point with the content scrolled
    // by scrollY (left and top edges inside), or -1; the margin holds none.
    int ImageAt(int x, int y, int scrollY, int images) const;
    // The position a scroll request leads to from position, or -1 when it
    // changes nothing (end of scrolling, an unknown request).
    int ScrollTo(int request, int position, int thumb, int scrollMax) const;
    // The images whose cells meet the content rows top ... bottom
    // (exclusive); first > last when none.
    void ImagesInRows(int top, int bottom, int images, int& first, int& last) const;
};
