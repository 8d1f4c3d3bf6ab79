#pragma once
// Painting of parts. Each cell of a button-like part is composed on the
// shared scratch canvas and copied to the window in one block, so a
// repainted button never flickers; only dirty cells are painted.
// Portable header (the dc is an HDC); ButtonPainter.cpp is the Windows side.
#include "render/PixelRect.h"

#include <vector>

class CellGrid;

// Paints one part: marks index (or 999 for every cell meeting clip, or all
// cells with all) dirty, draws the dirty cells and clears their flags.
// Nothing while the host is minimised.
void PaintPart(CellGrid& part, void* dc, int index, bool all, const PixelRect& clip);

// For a part whose cells DrawButtonCells draws (the panel body, button
// groups): the blocks that a paint of clip (PaintPart with every cell
// meeting clip) copies whole onto the window, one per cell it draws; none
// when it would draw no cell. What lies under them need not be painted
// first.
void CellsPaintCovers(CellGrid& part, const PixelRect& clip, std::vector<PixelRect>& out);

// The ready pictures of icons the painter keeps (made once per icon and
// size, drawing through the system being slow): at most that many, the
// least recently drawn given up first. The panel bodies keep the room at
// what the open panels show.
void SetIconPictureRoom(int pictures);
// For tests: the pictures kept, and whether one of that icon and size is.
int IconPicturesKept();
bool IconPictureKept(void* icon, int size);

// The cell loop of the button parts: mode 2 for button groups and the panel
// body (frame lines with a corner cut, pressed colours inverted in the flat
// form), mode 1 for the corner handle.
void DrawButtonCells(CellGrid& part, void* dc, bool erase, int cellWidth, int cellHeight, int mode,
                     int pressOffset);
