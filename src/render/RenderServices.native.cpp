// Native stand-ins: no windows. Posted messages and outline drags are
// recorded for the tests.
#include "render/RenderServices.h"

#include "render/CellGrid.h"

namespace {
int canvasUsers = 0;
}  // namespace

void AcquireScratchCanvas() { ++canvasUsers; }
// Stops at 0, so a surplus release cannot make the next acquire count from below zero.
void ReleaseScratchCanvas() { if (canvasUsers > 0) --canvasUsers; }
int ScratchCanvasUsers() { return canvasUsers; }

void InvalidateWindowArea(void*, const PixelRect&, bool) {}
void UpdateWindowNow(void*) {}

// Stands for a finished paint: cells 1..count all lose their dirty mark, whichever index was asked
// for.
void RepaintPartNow(CellGrid& part, void*, int) {
    for (int i = 1; i <= part.count; ++i) part.Cell(i).dirty = false;
}

void RepaintPartsNow(void*, CellGrid* const* parts, int count) {
    for (int p = 0; p < count; ++p)
        if (parts[p]) RepaintPartNow(*parts[p], nullptr, kAllCells);
}

bool PaintPending(void*) { return false; }

SystemButtonColours GetSystemButtonColours() { return {}; }
void ForgetIconPicture(void*) {}

#include <vector>

// Grows with each post and is not emptied here, so counts carry over from one test to the next.
std::vector<RecordedPost> NativePosts;
int NativeOutlineDrags = 0;
bool NativeWindowNormal = true;
PixelRect NativeDragResult{10, 20, 110, 220};

void CaptureMouseFor(void*) {}
void ReleaseMouseCapture() {}
// Records a null window too, where the Windows version drops the message.
void PostToWindow(void* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    NativePosts.push_back({window, message, wParam, lParam});
}
void* OwnerWindow(void*) { return reinterpret_cast<void*>(0xF00); }
bool IsWindowNormal(void*) { return NativeWindowNormal; }
// Succeeds on each call with whatever NativeDragResult holds, by default a rectangle 100 wide and
// 200 high.
bool RunOutlineDrag(void*, int, int, bool, PixelRect& result) {
    ++NativeOutlineDrags;
    result = NativeDragResult;
    return true;
}
