/*
 * Turns the part's extra string into press behaviour, paints through the shared button painter,
 * and maps left presses and releases to pressed states.
 */
#include "render/ButtonGroup.h"

#include "render/ButtonPainter.h"
#include "util/Numbers.h"

bool ButtonGroup::ConfigureExtra(const PartStrings& strings) {
    std::vector<std::string> v = SplitTerminated(strings.extra, ',');
    // Reads edgeWidth, which must be set by now; a width of 12 gives 10.
    pressOffset = ClampInt(edgeWidth, 0, 10);
    toggle = false;
    exclusive = false;
    if (v.size() >= 1) pressOffset = ClampInt(ParseInt(v[0], Blanks::SpacesAndTabs), 0, 10);
    if (v.size() >= 2) toggle = ParseInt(v[1], Blanks::SpacesAndTabs) >= 1;
    if (v.size() >= 3) exclusive = ParseInt(v[2], Blanks::SpacesAndTabs) >= 1;
    return true;
}

void ButtonGroup::DrawCells(void* dc, bool erase, const PixelRect& clip, int cellWidth, int cellHeight) {
    // In mode 2 a zero pressOffset makes pressed cells without a drop shadow show inverted
    // colours.
    DrawButtonCells(*this, dc, erase, cellWidth, cellHeight, 2, pressOffset);
}

void ButtonGroup::Mouse(void* win, unsigned message, int x, int y, int& cell) {
    if (!ValidIndex(cell)) return;
    if (message == kMouseLeftDown) {
        bool value = true;
        // With toggle and exclusive on, pressing an already pressed cell among several leaves it
        // pressed; a lone cell still flips.
        if (count == 1 || (toggle && !exclusive)) value = !Cell(cell).pressed;
        SetState(win, cell, kStatePressed, value, exclusive, true);
    } else if (message == kMouseLeftUp) {
        // Toggle cells keep the state their press set.
        if (!toggle) SetState(win, cell, kStatePressed, false, false, true);
    }
}
