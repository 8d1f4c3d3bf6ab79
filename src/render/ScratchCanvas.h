#pragma once
// The off-screen canvas every cell is composed on before one block copy to
// its window: a memory dc with a 1000 x 500 bitmap compatible with the
// display, created for the first part and destroyed with the last (the use
// count is RenderServices' Acquire/ReleaseScratchCanvas). Windows header.
#include "framework/Win.h"

constexpr int kCanvasWidth = 1000;
constexpr int kCanvasHeight = 500;

// The canvas dc, or null while no part exists (or it could not be made).
HDC ScratchCanvasDc();
