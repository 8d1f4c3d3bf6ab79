#pragma once
// The colour page's tables and arithmetic. Portable.
#include <array>

// The 32 ready schemes of the palette: background, text, top-left,
// bottom-right and the last value of the cell colour record (the frame is
// black in every one).
struct PaletteScheme {
    unsigned long background, text, topLeft, bottomRight, last;
};
constexpr int kPaletteSchemes = 32;
extern const PaletteScheme kPalette[kPaletteSchemes];

// The brush's five slots, in the order of a colour group, and their names
// (the brush's caption while the slot is selected).
constexpr int kBrushSlots = 5;
extern const char* const kBrushSlotNames[kBrushSlots];

// The slot a click at (x, y) relative to the brush's top-left corner
// selects, for a brush w x h with frame margin m and edge width e:
// 0 frame, 3 top-left edge, 4 bottom-right edge, 2 the text in the middle,
// 1 the background.
int BrushSlotAt(int w, int h, int x, int y, int m, int e);

// The five colours after a colour was picked for slot: a background brings
// its own shaded edges (highlight top-left, shadow bottom-right).
std::array<unsigned long, 5> PickIntoSlot(const std::array<unsigned long, 5>& brush, int slot, unsigned long colour);
