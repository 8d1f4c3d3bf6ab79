#pragma once
// The background around a grid of cells that are about to be painted whole:
// filling only the gaps instead of the whole area first saves most of a
// panel's background fill, which the cells would cover again at once.
// Portable (no Windows header), so it is tested natively.
#include "render/PixelRect.h"

#include <vector>

// Rectangles (they may overlap) whose union is exactly the part of area
// that no rectangle of cells covers. Answers false, and nothing, when the
// cells are not laid out as a grid: the cells' distinct column spans must
// not overlap one another, nor their distinct row spans, and the spans'
// crossings must not be many more than the cells (each crossing that is no
// cell becomes a rectangle of its own). The caller then fills all of area.
bool GapsAroundCells(const PixelRect& area, const std::vector<PixelRect>& cells, std::vector<PixelRect>& out);
