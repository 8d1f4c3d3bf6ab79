#include "framework/Win.h"

#include "render/ScratchCanvas.h"

#include "framework/Gdi.h"
#include "render/RenderServices.h"

#include <cstdint>

namespace {

struct Canvas {
    int users = 0;
    fw::MemDC dc;
    fw::Bitmap bitmap;
    HGDIOBJ oldBitmap = nullptr;
    std::uint32_t* pixels = nullptr;

    bool Create() {
        fw::ScopedGetDC screen(nullptr);
        if (!dc.Create(screen)) {
            Destroy();
            return false;
        }
        // On a display of 32-bit pixels the canvas is a section of that
        // format whose memory the painter may write itself (icons are
        // blended there: the system's blend costs more than the pixels).
        if (screen && GetDeviceCaps(screen, BITSPIXEL) == 32 && GetDeviceCaps(screen, PLANES) == 1) {
            void* bits = nullptr;
            bitmap.CreateSection32(screen, kCanvasWidth, kCanvasHeight, &bits);
            pixels = static_cast<std::uint32_t*>(bits);
        }
        if (!bitmap && !bitmap.CreateCompatible(screen, kCanvasWidth, kCanvasHeight)) {
            Destroy();
            return false;
        }
        oldBitmap = SelectObject(dc, bitmap);
        return true;
    }
    void Destroy() {
        if (dc && oldBitmap) SelectObject(dc, oldBitmap);
        oldBitmap = nullptr;
        pixels = nullptr;
        dc.Reset();
        bitmap.Reset();
    }
};

Canvas& TheCanvas() {
    static Canvas canvas;
    return canvas;
}

}  // namespace

HDC ScratchCanvasDc() {
    Canvas& c = TheCanvas();
    if (c.users > 0 && !c.dc) c.Create();  // retried when a first attempt failed
    return c.dc;
}

void AcquireScratchCanvas() {
    Canvas& c = TheCanvas();
    if (c.users++ == 0) c.Create();
}

void ReleaseScratchCanvas() {
    Canvas& c = TheCanvas();
    if (c.users <= 0) return;
    if (--c.users == 0) c.Destroy();
}

int ScratchCanvasUsers() { return TheCanvas().users; }

std::uint32_t* ScratchCanvasPixels() {
    Canvas& c = TheCanvas();
    return c.dc ? c.pixels : nullptr;
}
