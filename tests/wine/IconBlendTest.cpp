// Icons blended in memory give the pixels the system's alpha blend gives:
// every alpha with colours up to and beyond it (pictures a little brighter
// than their alpha), over varied backgrounds, cut to a clip and to the
// edges of the buffer.
#include "framework/Gdi.h"
#include "framework/Win.h"

#include "render/PixelBlend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A 32-bit section selected into a memory dc.
struct Dib {
    fw::MemDC dc{nullptr};
    fw::Bitmap bitmap;
    std::uint32_t* bits = nullptr;
    fw::SelectGuard select;
    Dib(int width, int height) : bits(Section(width, height)), select(dc, bitmap) {}
    std::uint32_t* Section(int width, int height) {
        void* p = nullptr;
        bitmap.CreateSection32(dc, width, height, &p);
        return static_cast<std::uint32_t*>(p);
    }
};

TEST(IconBlend, GivesThePixelsOfTheSystemBlend) {
    // Column x has alpha x; the colours run through every value, below
    // and above the alpha, and so does the background.
    const int size = 256;
    Dib picture(size, size);
    std::vector<std::uint32_t> background((size_t)size * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint32_t b = (x + y * 3) & 255, g = (y * 7 + 11) & 255, r = (255 - y + x / 3) & 255;
            picture.bits[y * size + x] = (std::uint32_t)x << 24 | r << 16 | g << 8 | b;
            background[(size_t)y * size + x] = (std::uint32_t)((y * 5) & 255) << 24 | ((x ^ y) & 255) << 16 |
                                               ((255 - x) & 255) << 8 | ((y * 13) & 255);
        }
    struct Case {
        const char* name;
        int x, y;
        bool clipped;
        RECT clip;
    };
    const Case cases[] = {
        {"whole", 0, 0, false, {}},
        {"cut to a clip", 0, 0, true, {17, 5, 200, 131}},
        {"hanging over the left and top edges", -40, -77, false, {}},
        {"hanging over the right and bottom edges", 100, 180, false, {}},
        {"clip and edges", 60, -20, true, {0, 0, 230, 90}},
        {"outside", 300, 0, false, {}},
    };
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dib want(size, size), got(size, size);
        std::copy(background.begin(), background.end(), want.bits);
        std::copy(background.begin(), background.end(), got.bits);
        HRGN region = c.clipped ? CreateRectRgnIndirect(&c.clip) : nullptr;
        SelectClipRgn(want.dc, region);
        AlphaBlend(want.dc, c.x, c.y, size, size, picture.dc, 0, 0, size, size, blend);
        GdiFlush();
        if (region) DeleteObject(region);
        const PixelRect clip{c.clip.left, c.clip.top, c.clip.right, c.clip.bottom};
        BlendPremultiplied(got.bits, size, size, picture.bits, size, c.x, c.y, c.clipped ? &clip : nullptr);
        int wrong = 0;
        for (int i = 0; i < size * size && wrong < 5; ++i)
            if (want.bits[i] != got.bits[i]) {
                ++wrong;
                ADD_FAILURE() << "pixel " << i % size << "," << i / size << ": system " << std::hex << want.bits[i]
                              << ", in memory " << got.bits[i];
            }
    }
}

}  // namespace
