#include "framework/Win.h"

#include "render/ScratchCanvas.h"

#include "framework/Gdi.h"
#include "render/RenderServices.h"

namespace {

struct Canvas {
    int users = 0;
    fw::MemDC dc;
    fw::Bitmap bitmap;
    HGDIOBJ oldBitmap = nullptr;

    bool Create() {
        fw::ScopedGetDC screen(nullptr);
        if (!dc.Create(screen) || !bitmap.CreateCompatible(screen, kCanvasWidth, kCanvasHeight)) {
            Destroy();
            return false;
        }
        oldBitmap = SelectObject(dc, bitmap);
        return true;
    }
    void Destroy() {
        if (dc && oldBitmap) SelectObject(dc, oldBitmap);
        oldBitmap = nullptr;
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
