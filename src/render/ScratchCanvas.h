#pragma once
// The off-screen canvas every cell is composed on before one block copy to
// its window: a memory dc with a 1000 x 500 bitmap of the display's format,
// created for the first part and destroyed with the last (the use count is
// RenderServices' Acquire/ReleaseScratchCanvas). Windows header.
#include "framework/Win.h"

#include <cstdint>

constexpr int kCanvasWidth = 1000;
constexpr int kCanvasHeight = 500;

// The canvas dc, or null while no part exists (or it could not be made).
HDC ScratchCanvasDc();
// The canvas's pixels when it is a 32-bit section (the display has 32-bit
// pixels): kCanvasWidth per row, top row first, 0x00RRGGBB with the top
// byte kept. Null otherwise. Call GdiFlush before reading or writing them
// after drawing through the dc.
std::uint32_t* ScratchCanvasPixels();
