#pragma once
// Where a free button puts its icon and its caption: the size table of the
// size kinds and the shifts the outline shapes ask for (an ellipse or a
// capsule narrows at its ends, so the icon moves in and the caption with
// it). Portable, so that the arithmetic is tested natively.
#include "render/PixelRect.h"

// Caption formats of the system's DrawText: left-aligned and centred, both
// single line and vertically centred.
constexpr int kFreeCaptionLeft = 36;
constexpr int kFreeCaptionCentred = 37;

// The inner layout of a size kind at a stretch, as the size table gives it.
struct FreeButtonLayout {
    int width = 0, height = 0;
    int iconX = 0, iconY = 0, iconSize = 0;   // iconSize 0: no icon
    bool hasCaption = false;
    PixelRect caption;                        // in window coordinates
};
FreeButtonLayout FreeLayoutFor(int sizeKind, int stretch);

// What the painter draws for an outline shape: the icon's place and size
// and the caption's rectangle after the shape's shift.
struct FreeButtonFace {
    bool drawIcon = false;
    int iconLeft = 0, iconTop = 0, iconSize = 0;
    bool drawCaption = false;
    PixelRect caption;
    // Icon-kind buttons with a caption below the icon centre it when it fits.
    bool centreWhenFits = false;
};
FreeButtonFace FreeFaceFor(const FreeButtonLayout& layout, int shape, int sizeKind, int stretch);
