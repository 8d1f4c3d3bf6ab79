/*
 * Places a button's icon and caption in two steps: a table gives their positions for the size
 * kind, then the outline shape shifts them. Both steps treat a kind outside 0 to 7 as 6.
 * FreeFaceFor needs the layout made for the same kind and stretch.
 */
#include "freebutton/FreeButtonLayout.h"

#include "buttons/ButtonList.h"

#include <algorithm>

FreeButtonLayout FreeLayoutFor(int sizeKind, int stretch)
{
    FreeButtonLayout l;
    FreeButtonSize(sizeKind, stretch, l.width, l.height);
    const int w = l.width, h = l.height;
    if (sizeKind < 0 || sizeKind > 7)
        sizeKind = 6;
    switch (sizeKind) {
    case 0:
        l.iconX = 8;
        l.caption = {8, 4, w - 8, h - 4};
        break;
    case 1:
        l.iconX = 8, l.iconY = 8, l.iconSize = 24;
        l.caption = {36, 7, w - 8, h - 6};
        break;
    case 2:
        l.iconX = 12, l.iconY = 13, l.iconSize = 32;
        l.caption = {50, 8, w - 8, h - 6};
        break;
    case 3:
        l.iconX = 16, l.iconY = 16, l.iconSize = 48;
        l.caption = {70, 8, w - 8, h - 6};
        break;
    case 4:
        // Kinds 4 to 7 centre the icon: a width of 100 leaves (100 - 32) / 2 = 34 on the left.
        l.iconX = (w - 32) / 2, l.iconY = 8, l.iconSize = 32;
        break;
    case 5:
        l.iconX = (w - 48) / 2, l.iconY = 14, l.iconSize = 48;
        break;
    case 6:
        l.iconX = (w - 48) / 2, l.iconY = 14, l.iconSize = 48;
        l.caption = {4, 66, w - 4, h - 10};
        break;
    case 7:
        l.iconX = (w - 64) / 2, l.iconY = 20, l.iconSize = 64;
        l.caption = {4, 90, w - 4, h - 12};
        break;
    }
    l.hasCaption = sizeKind != 4 && sizeKind != 5;
    return l;
}

FreeButtonFace FreeFaceFor(const FreeButtonLayout& l, int shape, int sizeKind, int stretch)
{
    if (sizeKind < 0 || sizeKind > 7)
        sizeKind = 6;
    // The factor that moves the icon inwards, in tenths: the ends of an
    // ellipse are the narrowest, those of a capsule or pennant less so.
    int tenths = 10;
    if (sizeKind < 4) {
        if (shape == 1)
            tenths = 3 * FreeStretchTenths(stretch);
        else if (shape == 3 || shape == 4)
            tenths = 20;
    }
    // Kind 1 with shape 3 gives 20 * 8 / 10 = 16; at 10 tenths iconX stays as it is.
    const int x = (int)((long long)tenths * l.iconX / 10);
    FreeButtonFace f;
    f.drawIcon = l.iconSize > 0 && sizeKind != 0;
    f.iconLeft = x;
    f.iconTop = l.iconY;
    if (sizeKind >= 6) {
        // Integer tenths: for kind 6 an iconY of 14 becomes 19 here.
        if (shape == 1)
            f.iconTop = l.iconY * 14 / 10;
        else if (shape == 4)
            f.iconTop = l.iconY * 12 / 10;
    }
    f.iconSize = l.iconSize;
    f.drawCaption = l.hasCaption;
    if (l.hasCaption) {
        const int shift = x - l.iconX;
        f.caption = l.caption;
        f.caption.left += shift;
        f.caption.right += shift;
        // Both edges moved right by shift, so taking off twice that brings the right edge in as
        // far as the left one. With shift 8 and a caption from 36 to 142, the result is 44 to 134.
        // The width never falls below 50.
        f.caption.right = std::max(f.caption.right - 2 * shift, f.caption.left + 50);
        f.centreWhenFits = sizeKind >= 6;
    }
    return f;
}
