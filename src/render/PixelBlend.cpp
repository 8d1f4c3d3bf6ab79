#include "render/PixelBlend.h"

#include <algorithm>

namespace {

inline std::uint32_t BlendPixel(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t a = s >> 24;
    if (a == 255) return s;   // every channel's destination part rounds to 0
    if (s == 0) return d;     // every channel's destination part rounds to itself
    const std::uint32_t keep = 255 - a;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t c = ((s >> shift) & 0xFF) + (((d >> shift) & 0xFF) * keep + 127) / 255;
        out |= c << shift;   // a ninth bit lands on the next channel's lowest
    }
    return out;
}

}  // namespace

void BlendPremultiplied(std::uint32_t* dst, int width, int height, const std::uint32_t* picture, int size, int x,
                        int y, const PixelRect* clip) {
    if (!dst || !picture || size <= 0 || width <= 0 || height <= 0) return;
    PixelRect area{0, 0, width, height};
    if (clip) {
        area.left = std::max(area.left, clip->left);
        area.top = std::max(area.top, clip->top);
        area.right = std::min(area.right, clip->right);
        area.bottom = std::min(area.bottom, clip->bottom);
    }
    // Computed in 64 bits: x and y may lie far outside the buffer.
    const long long left = std::max<long long>(area.left, x), right = std::min<long long>(area.right, (long long)x + size);
    const long long top = std::max<long long>(area.top, y), bottom = std::min<long long>(area.bottom, (long long)y + size);
    if (left >= right || top >= bottom) return;
    for (long long row = top; row < bottom; ++row) {
        std::uint32_t* d = dst + row * width + left;
        const std::uint32_t* s = picture + (row - y) * size + (left - x);
        for (long long n = right - left; n > 0; --n, ++d, ++s) *d = BlendPixel(*d, *s);
    }
}
