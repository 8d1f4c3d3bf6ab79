/*
 * Keeps a window's parts in numbered slots and passes size, activation, painting and mouse events
 * on to them. Painting runs from the first slot to the last and mouse hits are searched from the
 * last to the first, so the part painted on top gets the click. A press is remembered from
 * MouseDown until MouseUp or a drag ends it. Drags share one program-wide record, and results
 * leave as posted messages that are handled later.
 */
#include "render/PartHost.h"

#include "render/ButtonPainter.h"
#include "render/RenderServices.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Only one window drag can be pending in the whole program.
struct PendingDrag {
    bool armed = false;
    void* window = nullptr;
    int startX = 0, startY = 0;
    int kind = kDragMove;
    int moves = 0;
    PixelRect result;   // handed out by address in kMsgWindowDragged
};
// Lives as long as the program, so the address of result is still valid when the posted message is
// read.
PendingDrag drag;

long Clip24(long v) { return std::min(std::max(v, 0L), 0xFFFFFFL); }

}  // namespace

// Slot 0 stays null and is never handed out; real parts start at 1.
PartHost::PartHost(bool owns) : parts(1, nullptr), ownsParts(owns) {}

PartHost::~PartHost() { Clear(); }

// An owning host takes the part over even on failure: it is deleted when the key is taken or
// Configure refuses it. Otherwise it remains the caller's.
bool PartHost::AddPart(void* win, CellGrid* part, int partType, int key, const PartStrings& strings,
                       int hostValue) {
    if (!part) return false;
    if (FindByKey(key)) {
        if (ownsParts) delete part;
        return false;
    }
    // Steps back over empty slots at the end, such as one left by a failed Configure, so they are
    // reused without changing the paint order.
    size_t slot = parts.size();
    while (slot > 1 && parts[slot - 1] == nullptr) --slot;
    if (slot >= parts.size()) {
        if (parts.size() == parts.capacity()) parts.reserve(parts.size() + 10);
        parts.push_back(nullptr);
    }
    parts[slot] = part;
    if (!part->Configure(this, win, hostValue, partType, key, strings)) {
        parts[slot] = nullptr;
        if (ownsParts) delete part;
        return false;
    }
    window = win;
    if (partType == kPartTitleBar) titleBar = part;
    return true;
}

CellGrid* PartHost::FindByKey(int key, int* slot) const {
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] && parts[i]->key == key) {
            if (slot) *slot = static_cast<int>(i);
            return parts[i];
        }
    }
    return nullptr;
}

CellGrid* PartHost::PartAt(int slot) const {
    if (slot < 1 || slot >= static_cast<int>(parts.size())) return nullptr;
    return parts[static_cast<size_t>(slot)];
}

void PartHost::Clear() {
    // The press must go first, as pressedPart may point to a part about to be deleted.
    ClearPress();
    if (ownsParts)
        for (size_t i = 1; i < parts.size(); ++i) delete parts[i];
    parts.assign(1, nullptr);
    titleBar = nullptr;
}

// A negative argument keeps the current value. Larger colours are limited to 0xFFFFFF, not masked.
void PartHost::SetColours(int edge, long f, long fa, long t, long tl, long br) {
    if (edge >= 0) edgeWidth = std::min(edge, 10);
    if (f >= 0) frame = static_cast<unsigned long>(Clip24(f));
    if (fa >= 0) face = static_cast<unsigned long>(Clip24(fa));
    if (t >= 0) text = static_cast<unsigned long>(Clip24(t));
    if (tl >= 0) topLeft = static_cast<unsigned long>(Clip24(tl));
    if (br >= 0) bottomRight = static_cast<unsigned long>(Clip24(br));
}

void PartHost::GetColours(unsigned long out[5]) const {
    out[0] = frame;
    out[1] = face;
    out[2] = text;
    out[3] = topLeft;
    out[4] = bottomRight;
}

void PartHost::Resized(void* win, const PixelRect& clientRect, int newState) {
    bounds = clientRect;
    state = newState;
    for (size_t i = 1; i < parts.size(); ++i)
        if (parts[i]) parts[i]->HostResized(win, bounds, state);
}

void PartHost::ActiveChanged(void* win, bool active) {
    for (size_t i = 1; i < parts.size(); ++i)
        if (parts[i]) parts[i]->ActiveChanged(win, active);
}

void PartHost::Paint(void* dc, const PixelRect& clip) {
    if (state == kHostStateMinimised || !dc) return;
    for (size_t i = 1; i < parts.size(); ++i)
        if (parts[i]) PaintPart(*parts[i], dc, kAllCells, false, clip);
}

void PartHost::ClearPress() {
    pressedPart = nullptr;
    pressedKey = 0;
    pressedCell = 0;
    offsetX = offsetY = 0;
}

void PartHost::MouseDown(void* win, int x, int y) {
    ClearPress();
    CaptureMouseFor(win);
    // Slot 0 always exists, so the unsigned index starts at 0 or more and cannot wrap. Hidden or
    // disabled parts let the click through to the parts beneath.
    for (size_t i = parts.size() - 1; i >= 1; --i) {
        CellGrid* part = parts[i];
        if (!part || !part->shown || !part->enabled || !part->bounds.ContainsStrictly(x, y)) continue;
        int cell = 0;
        for (int c = 1; c <= part->count; ++c) {
            if (part->ShapeContains(c, x, y)) {
                cell = c;
                break;
            }
        }
        // The topmost part under the point ends the search even when none of its cells was hit.
        if (cell == 0) return;
        const GridCell& g = part->Cell(cell);
        if (!g.present || !g.shown || !g.enabled) return;
        part->Mouse(win, kMouseLeftDown, x, y, cell);
        if (cell > 0) {
            pressedPart = part;
            pressedKey = part->key;
            pressedCell = cell;
            offsetX = x - part->bounds.left;
            offsetY = y - part->bounds.top;
        }
        return;
    }
}

// The release goes to the part that got the press, wherever the pointer is now, but
// kMsgCellReleased is posted only if it is still over the pressed cell.
void PartHost::MouseUp(void* win, int x, int y) {
    ReleaseMouseCapture();
    CellGrid* part = pressedPart;
    if (!part) return;
    offsetX = x - part->bounds.left;
    offsetY = y - part->bounds.top;
    int cell = pressedCell;
    part->Mouse(win, kMouseLeftUp, x, y, cell);
    if (cell > 0 && part->CellHit(cell, x, y)) {
        pressedCell = cell;
        PostToWindow(win, kMsgCellReleased, static_cast<std::uintptr_t>(pressedKey), cell);
    } else {
        ClearPress();
    }
    // After a hit, pressedKey, pressedCell and the offsets stay set; only the part pointer is
    // dropped.
    pressedPart = nullptr;
}

bool PartHost::DragArmed() { return drag.armed; }

// With start it only arms the record; later calls wait for a shift of 3 pixels. From x 100 in the
// same window, 102 is still a click and 103 a drag. Ten calls without such a shift disarm it.
void PartHost::DragMove(bool start, void* win, int x, int y, int kind) {
    if (start) {
        drag.armed = win != nullptr;
        drag.window = win;
        drag.startX = x;
        drag.startY = y;
        drag.kind = kind == kDragResize ? kDragResize : kDragMove;
        drag.moves = 0;
        return;
    }
    if (!drag.armed) return;
    ++drag.moves;
    const bool sameWindow = win == drag.window;
    const bool moved = (sameWindow && std::abs(x - drag.startX) > 2) || std::abs(y - drag.startY) >= 3;
    if (!moved) {
        if (drag.moves >= 10) drag.armed = false;
        return;
    }
    // Disarmed before the outline drag runs, so a call arriving meanwhile cannot begin a second
    // one.
    drag.armed = false;
    void* target = drag.window;
    if (!IsWindowNormal(target)) return;
    PixelRect result;
    const bool resize = drag.kind == kDragResize;
    if (RunOutlineDrag(target, drag.startX, drag.startY, resize, result)) {
        drag.result = result;
        PostToWindow(target, kMsgWindowDragged, resize ? kDragResized : kDragMoved,
                     reinterpret_cast<std::intptr_t>(&drag.result));
    }
    // Forgets the press whether or not the drag gave a result, so a following MouseUp does not
    // count as a click on the cell.
    ClearPress();
}

// The request goes to the owner of win and names win in the message; without an owner nothing is
// posted.
void PartHost::TitleCellClicked(void* win, int cell) {
    if (!titleBar || cell != 12) return;
    void* frameWindow = OwnerWindow(win);
    if (frameWindow)
        PostToWindow(frameWindow, kMsgClosePanel, 0, reinterpret_cast<std::intptr_t>(win));
}
