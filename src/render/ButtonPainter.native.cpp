// Native stand-in: the layout tests never paint.
#include "render/ButtonPainter.h"

void PaintPart(CellGrid&, void*, int, bool, const PixelRect&) {}
void DrawButtonCells(CellGrid&, void*, bool, int, int, int, int) {}
// The caller's vector may hold blocks from an earlier call, so it is emptied: with no painting,
// nothing is covered.
void CellsPaintCovers(CellGrid&, const PixelRect&, std::vector<PixelRect>& out) { out.clear(); }
void SetIconPictureRoom(int) {}
int IconPicturesKept() { return 0; }
bool IconPictureKept(void*, int) { return false; }
