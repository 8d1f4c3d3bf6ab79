#pragma once
// Alpha blending of a premultiplied picture into 32-bit pixels in memory,
// for the icons of a panel: the system's blend costs far more per icon than
// the arithmetic. Portable (no Windows header), so it is tested natively too.
#include "render/PixelRect.h"

#include <cstdint>

// Blends picture (size x size pixels 0xAARRGGBB, colours premultiplied by
// their alpha, top row first) over the width x height pixels of dst (top
// row first, one row after the other) with its top-left corner at (x, y),
// touching only dst's pixels inside clip (dst coordinates; null: all of
// dst). Each channel of a result is the picture's channel plus the
// destination's scaled by (255 - alpha) / 255, rounded to the nearest; a
// channel that sums above 255 (a picture brighter than its alpha allows)
// spills its ninth bit into the channel above, as the system's blend of
// this format does (Wine's, which the tests compare it with). The top
// byte is blended like a channel.
void BlendPremultiplied(std::uint32_t* dst, int width, int height, const std::uint32_t* picture, int size, int x,
                        int y, const PixelRect* clip);
