/*
 * Reads the grip's two settings, paints its single cell through the shared button painter and
 * turns a left press on it into a resize drag run by the host.
 */
#include "render/CornerHandle.h"

#include "render/ButtonPainter.h"
#include "render/PartHost.h"
#include "render/RenderServices.h"
#include "util/Numbers.h"

bool CornerHandle::ConfigureExtra(const PartStrings& strings) {
    if (count != 1) return false;
    std::vector<std::string> v = SplitTerminated(strings.extra, ',');
    // A missing first value means no dragging, and then the part is disabled too.
    dragAllowed = v.size() >= 1 && ClampInt(ParseInt(v[0], Blanks::SpacesAndTabs), 0, 1) == 1;
    margin = v.size() >= 2 ? ClampInt(ParseInt(v[1], Blanks::SpacesAndTabs), 0, 20) : 5;
    enabled = dragAllowed;
    return true;
}

void CornerHandle::DrawCells(void* dc, bool erase, const PixelRect& clip, int cellWidth, int cellHeight) {
    DrawButtonCells(*this, dc, erase, cellWidth, cellHeight, 1, 0);
}

void CornerHandle::Mouse(void* win, unsigned message, int x, int y, int& cell) {
    if (message != kMouseLeftDown || cell != 1) return;
    if (dragAllowed && host && IsWindowNormal(win)) {
        host->DragMove(true, win, x, y, kDragResize);
        // Clearing the cell cancels the press for the caller, since the drag has taken it over.
        cell = 0;
    }
}
