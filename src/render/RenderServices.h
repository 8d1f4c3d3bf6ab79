#pragma once
// The few system services the portable parts need: window invalidation, immediate repaints, the scratch canvas count, the system
// colours, mouse capture, posted messages and the outline drag. RenderServices.cpp implements them on Windows; the native build
// links RenderServices.native.cpp, which only counts and records.
#include "render/PixelRect.h"

#include <cstdint>

class CellGrid;

// The scratch canvas lives while at least one part exists.
void AcquireScratchCanvas();
void ReleaseScratchCanvas();
int ScratchCanvasUsers();

void InvalidateWindowArea(void* window, const PixelRect& area, bool erase);
void UpdateWindowNow(void* window);
// Paints the dirty cells of the part (and index, marked first) at once
// through a device context of the window.
void RepaintPartNow(CellGrid& part, void* window, int index);
// The same for every cell of each of the parts, through one device context.
void RepaintPartsNow(void* window, CellGrid* const* parts, int count);
// The window has an area waiting for its next paint.
bool PaintPending(void* window);

// The system's button colours, for parts configured without colours.
struct SystemButtonColours {
    unsigned long face = 0xC0C0C0, text = 0x000000, grayText = 0x808080,
                  highlight = 0xFFFFFF, shadow = 0x808080;
};
SystemButtonColours GetSystemButtonColours();

// The painter keeps a ready picture of every icon it drew (drawing an icon
// through the system is slow). An owner about to destroy or replace an icon
// that may have been painted tells the painter first, so a later icon with
// the same handle value never shows the old picture.
void ForgetIconPicture(void* icon);

void CaptureMouseFor(void* window);
void ReleaseMouseCapture();
void PostToWindow(void* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
void* OwnerWindow(void* window);
// Neither minimised nor maximised.
bool IsWindowNormal(void* window);
// The interactive outline move (or resize) of the window from the pressed
// point (client coordinates); true with the final screen rectangle.
bool RunOutlineDrag(void* window, int x, int y, bool resize, PixelRect& result);

// Native build only: what the stand-ins recorded.
struct RecordedPost {
    void* window;
    unsigned message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};
