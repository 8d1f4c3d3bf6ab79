/*
 * Turns a part's icon code, frame, edge and shadow into one layout for its icon and caption.
 * ComputeIconTextLayout splits the code into decimal fields, gives up on faces the icon does not
 * suit, and hands the rest to TextRect and PlaceIcon. The caption rectangle is in face pixels,
 * while a scaled icon is placed in a face multiplied by scale, so the two must not be mixed.
 */
#include "render/IconTextLayout.h"

#include "render/CellGrid.h"

#include <algorithm>

namespace {

// The caption beside (positions 0, 1) or above or below (2, 3) an icon of
// size pixels in a face of w x h inside the border B, margin from the side.
PixelRect TextRect(int position, int size, int B, int margin, int w, int h) {
    const int dy = h / 30;
    PixelRect t;
    if (position == 0 || position == 1) {
        const int tt = static_cast<int>(size * 0.1);
        t.top = B + tt;
        t.bottom = h - tt - B;
        const int x1 = B + margin;
        // A quarter of the icon size separates icon and caption: with B 2, margin 10 and size 32,
        // x1 is 12 and x2 is 52.
        const int x2 = x1 + size + size / 4;
        if (position == 0) {
            t.left = x2;
            t.right = w - x1;
        } else {
            t.left = x1;
            t.right = w - x2;
        }
    } else {
        t.left = B + 1;
        t.right = w - B - 1;
        const int y1 = dy + B;
        const int y2 = y1 - static_cast<int>(size * -1.1);
        if (position == 2) {
            t.top = y2;
            t.bottom = h - B - 1;
        } else {
            t.top = y1;
            t.bottom = h - y2;
        }
    }
    return t;
}

// Where the 32-pixel icon stands, in the scaled face when L is scaled:
// centred, or at the side its caption leaves (position -1: no caption).
void PlaceIcon(IconTextLayout& L, int edgeWidth, int B, int textPercent, int position, int w, int h) {
    const float s = L.scale;
    const int Bs = L.scaled ? static_cast<int>(B * s) - 1 : B;
    const int e = L.scaled ? static_cast<int>(edgeWidth * s) : 0;
    // Clearing the lowest bit makes both sides even, so a centred 32-pixel icon has equal room on
    // either side.
    const int sw = static_cast<int>(w * s) & ~1;
    const int sh = static_cast<int>(h * s) & ~1;
    int x = (sw - 32) / 2, y = (sh - 32) / 2;
    const int a = sw * textPercent / 100;
    const int b = sh / 10;
    switch (position) {
    case 0: x = a + Bs; break;
    case 1: x = sw - a - Bs - 32; break;
    case 2: y = b + Bs; break;
    case 3: y = sh - b - Bs - 32; break;
    }
    x = std::max(x, 0) + e;
    y = std::max(y, 0) + e;
    if (L.scaled) {
        L.scaledX = x;
        L.scaledY = y;
    } else {
        L.naturalX = x;
        L.naturalY = y;
    }
}

}  // namespace

IconTextLayout ComputeIconTextLayout(const CellGrid& part, int cellWidth, int cellHeight) {
    IconTextLayout L;
    int w = cellWidth, h = cellHeight;
    if (part.shadowDepth > 0) {
        w -= part.shadowDepth;
        h -= part.shadowDepth;
    }
    const int B = part.frameWidth + part.edgeWidth;
    if (w < 10 || h < 10) return L;

    const int code = part.iconCode;
    // The decimal digits carry the fields: 12153 means 12 percent, a caption, size class 5 and
    // position 3.
    const int textPercent = std::min(std::max(code / 1000, 5), 25);
    const int low = code % 1000;
    const bool hasText = low / 100 != 0;
    const int sizeClass = (low % 100) / 10;
    const int position = low % 10;

    const int natural = 32 + 2 * ((sizeClass * 320 / 100) / 2);
    const int avail = std::min(w, h) - 2 * B;
    if (avail < 10 || avail > 200) return L;
    const float scale = static_cast<float>(natural) / static_cast<float>(avail);
    // This limit holds for unscaled icons too: size class 0 with 161 pixels available falls below
    // 0.2 and stays invalid.
    if (scale < 0.2f || scale > 4.0f) return L;

    const bool plain = part.frameWidth == 0 && part.edgeWidth == 0 && part.useHostFace;
    L.scaled = sizeClass > 0 && !plain;
    L.scale = L.scaled ? scale : 1.0f;
    // A larger scale means a smaller icon: size class 5 gives natural 48, and with 24 pixels
    // available scale is 2 and size 16.
    const int size = L.scaled ? static_cast<int>(32.0f / scale) : 32;
    L.iconSize = size;

    L.textRect = TextRect(position, size, B, w * textPercent / 100, w, h);
    PlaceIcon(L, part.edgeWidth, B, textPercent, hasText ? position : -1, w, h);
    L.hasText = hasText;
    L.textFormat = (position == 2 || position == 3) ? 37 : 36;
    L.valid = true;
    return L;
}
