/*
 * Lays out, draws and handles the mouse for a one-row title bar whose caption fills the space its
 * buttons leave. Configuration records which cells are wanted; each layout then decides from the
 * host's width which of them appear and sets the rectangles that drawing and mouse handling rely
 * on. Layout therefore has to run before the first paint and again after a resize. Dirty marks
 * choose what is drawn, and the pressed state of the caption stands for an active window.
 */
#include "framework/Win.h"

#include "render/TitleBar.h"

#include "util/Globals.h"
#include "util/Numbers.h"
#include "fonts/FontChoice.h"
#include "framework/Gdi.h"
#include "render/Drawing.h"
#include "render/PartHost.h"
#include "render/RenderServices.h"

#include <algorithm>

namespace {

// Indexed by cell number. Cells count from 1 and cell 1 holds the title, so the first two entries
// only fill the places.
const char* const kGlyphs[13] = {"", "", "Ｎ", "Ｓ", "Ｆ", "Ｃ", "Ｐ", "Ｔ", "Ｅ", "？", "▼", "▲", "×"};

}  // namespace

bool TitleBar::ConfigureExtra(const PartStrings& strings) {
    if (count != 12 || rows != 1) return false;
    enabled = true;
    frameWidth = 0;
    edgeWidth = 1;
    iconLayout = false;
    // Only a leading "1," turns the metrics off; an empty string or a bare "1" leaves them on.
    useSystemMetrics = strings.extra.compare(0, 2, "1,") != 0;
    if (strings.presentFlags.empty()) ApplyFlags("101011011111", &GridCell::present, true);
    for (int i = 2; i <= 12; ++i) Cell(i).caption = kGlyphs[i];
    GridCell& caption = Cell(1);
    caption.present = caption.shown = caption.enabled = caption.pressed = true;
    // Layout overwrites the present flags, so the configured ones are kept apart. Without this
    // copy a close button hidden in a narrow window could not come back when the window widens.
    for (int i = 1; i <= 12; ++i) configuredPresent[i] = Cell(i).present;
    return true;
}

// Sets the left, top and bottom edges only; the right edge depends on the host and comes from
// Layout. While useSystemMetrics is on, Layout replaces this inset and height with the system's.
void TitleBar::Place(int inset, int height, int fontHeight, bool relayout) {
    const int left = Clamp(inset, 0, 15);
    bounds.left = bounds.top = left;
    bounds.bottom = bounds.top + Clamp(height, 12, 50);
    captionFontHeight = fontHeight;
    if (relayout && host) Layout(host->bounds, host->state);
}

void TitleBar::Layout(const PixelRect& hostRect, int hostState) {
    if (hostState == kHostStateMinimised || count != 12 || hostRect.Width() < 20) return;
    Cell(11).caption = hostState == kHostStateMaximised ? "◆" : "▲";
    int inset = bounds.left, height = bounds.Height();
    if (useSystemMetrics) {
        inset = GetSystemMetrics(SM_CYFRAME);
        height = GetSystemMetrics(SM_CYCAPTION);
    }
    inset = Clamp(inset, 0, 15);
    const int h = Clamp(height, 12, 50);
    // For a host 300 wide with inset 4 and height 20 this gives left 4, top 4, right 294, bottom
    // 24.
    bounds = {inset, inset, std::max(inset, hostRect.Width() - inset - 2), inset + h};
    for (int i = 2; i <= 12; ++i) Cell(i).present = false;
    // Four tenths of the width are spent on small buttons from the right;
    // panels show the close button only.
    const int budget = bounds.Width() * 4 / 10;
    // With h 20 the button needs a budget of 18, so it appears from a bar width of 45 (45 * 4 / 10
    // = 18) and is hidden at 44.
    if (configuredPresent[12] && budget >= h - 2) Cell(12).present = true;
    Cell(1).rect = bounds;
    int sum = 0;
    // Runs from the right edge leftwards, with sum as the width used so far. In the example above
    // cell 12 gets left 276, top 5, right 295, bottom 23: it advances sum by 18 but is 19 wide.
    for (int i = 12; i >= 2; --i) {
        GridCell& c = Cell(i);
        if (c.present) {
            sum += h - 2;
            c.rect = {bounds.right - sum, bounds.top + 1, bounds.right - sum + h - 1, bounds.bottom - 1};
        } else {
            // An absent cell gets an empty rectangle at the current position, so no point falls
            // inside it. Cell 2 comes last, which makes its left edge the left end of the button
            // group.
            c.rect = {bounds.right - sum, bounds.top, bounds.right - sum, bounds.top};
        }
    }
    Cell(1).rect.right = bounds.right - sum;
    // After a button press only that button is marked; otherwise the whole row is.
    if (pressedLast >= 1 && pressedLast <= 12) Cell(pressedLast).dirty = true;
    else
        for (int i = 1; i <= 12; ++i) Cell(i).dirty = true;
}

void TitleBar::HostResized(void* win, const PixelRect& hostBounds, int hostState) {
    // Must come before Layout, which would otherwise mark just the last pressed button although
    // all cells may have moved.
    pressedLast = 0;
    Layout(hostBounds, hostState);
    if (count == 12 && win)
        InvalidateWindowArea(win, {Cell(2).rect.left - 4, bounds.top, hostBounds.right, bounds.bottom}, false);
}

void TitleBar::ActiveChanged(void* win, bool active) {
    if (count < 1) return;
    // Stored even when nothing can be painted now, so a later paint shows the right state.
    Cell(1).pressed = active;
    Cell(1).dirty = true;
    if (!shown || !win) return;
    // A window that is to be painted anyway (one just shown) draws the cell
    // with the rest; drawing it now as well would be done twice.
    if (PaintPending(win))
        InvalidateWindowArea(win, Cell(1).rect, false);
    else
        RepaintPartNow(*this, win, 1);
}

int TitleBar::PaintMode(int& cellWidth, int& cellHeight) {
    cellWidth = bounds.Width();
    cellHeight = bounds.Height();
    return 0;
}

// Draws each dirty cell in layers: frame, face, content, then the 3D edge on top. The clip, erase
// and cell size arguments are not used, since each cell has its own rectangle.
void TitleBar::DrawCells(void* dcv, bool erase, const PixelRect& clip, int cellWidth, int cellHeight) {
    HDC dc = static_cast<HDC>(dcv);
    if (!dc || !shown || count != 12) return;
    const PartHost* h = host;
    const COLORREF hostFace = h ? h->face : 0xC0C0C0, hostText = h ? h->text : 0;
    const COLORREF hostTopLeft = h ? h->topLeft : 0xFFFFFF, hostBottomRight = h ? h->bottomRight : 0x808080;
    const COLORREF hostFrame = h ? h->frame : 0;
    for (int i = 1; i <= 12; ++i) {
        GridCell& cell = Cell(i);
        if (!cell.dirty || !cell.present || !cell.shown || cell.rect.IsEmpty()) continue;
        const RECT r = ToRect(cell.rect);
        const bool pressed = cell.pressed;
        COLORREF face, text, topLeft, bottomRight, frame;
        int frameW, po;
        if (i == 1) {
            frameW = 0;
            po = 0;
            COLORREF releasedFace = GetSysColor(COLOR_INACTIVECAPTION), releasedText = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
            COLORREF pressedFace = GetSysColor(COLOR_ACTIVECAPTION), pressedText = GetSysColor(COLOR_CAPTIONTEXT);
            if (useHighlightColours) {
                // Both states get the same pair, so with these colours an active and an inactive
                // caption look alike.
                releasedFace = pressedFace = CaptionColor & 0xFFFFFF;
                releasedText = pressedText = CaptionTextColor & 0xFFFFFF;
            }
            face = pressed ? pressedFace : releasedFace;
            text = pressed ? pressedText : releasedText;
            unsigned long hi, lo;
            ShadeColour(face, 6, hi, lo);
            topLeft = lo;
            bottomRight = hi;
            frame = cell.frameColour;
        } else {
            frameW = 1;
            po = pressed ? 1 : 0;
            face = hostFace;
            text = hostText;
            // A pressed button swaps its light top-left edge for the dark one, lets the other edge
            // merge with the face, and shifts its content by one pixel through po.
            topLeft = pressed ? hostBottomRight : hostTopLeft;
            bottomRight = pressed ? hostFace : hostBottomRight;
            frame = hostFrame;
        }
        DrawFrameLines(dc, r, 0, frameW, 0, frame);
        FillRectColour(dc, r, frameW, face);
        if (i == 1) {
            FontChoice& fonts = AppFontSelectSet();
            if (!fonts.HasFonts()) fonts.EnsureFonts();
            ButtonFont f = fonts.FontForButton(cell.rect.Height(), 3, true);
            fw::SelectGuard select(dc, static_cast<HFONT>(f.font));
            DrawTextShadowed(dc, cell.caption, r, 36, 3, po, text, 0xFFFFFF, f.height, false);
        } else if (i == 12) {
            const int b = edgeWidth + frameW + 1;
            // The margin follows the cell's height: for a cell 18 high, b is 3 and inset is 3 + 15
            // * 15 / 100 = 5, in whole numbers.
            const int inset = b + (cell.rect.Height() - b) * 15 / 100;
            fw::Pen pen(PS_SOLID, 2, text);
            fw::SelectGuard select(dc, pen);
            const int l = r.left + inset + po, t = r.top + inset + po, rr = r.right - inset + po, bb = r.bottom - inset + po;
            MoveToEx(dc, l, t, nullptr);
            LineTo(dc, rr, bb);
            MoveToEx(dc, rr - 1, t, nullptr);
            LineTo(dc, l - 1, bb);
        } else {
            FontChoice& fonts = AppFontSelectSet();
            ButtonFont f = fonts.FontForButton(cell.rect.Height(), 1, false);
            fw::SelectGuard select(dc, static_cast<HFONT>(f.font));
            DrawTextShadowed(dc, cell.caption, r, 37, 0, po, text, 0xFFFFFF, f.height, false);
        }
        Draw3DEdge(dc, r, frameW, edgeWidth, topLeft, bottomRight);
    }
}

void TitleBar::Mouse(void* win, unsigned message, int x, int y, int& cell) {
    if (cell < 1 || cell > 12 || (message != kMouseLeftDown && message != kMouseLeftUp)) return;
    if (cell == 1) {
        // A maximised or minimised window is not moved by its caption.
        if (message == kMouseLeftDown && host && IsWindowNormal(win)) host->DragMove(true, win, x, y, kDragMove);
        // Hands 0 back to the caller, so the caption does not count as a pressed cell.
        cell = 0;
        return;
    }
    pressedLast = cell;
    SetState(win, cell, kStatePressed, message == kMouseLeftDown, false, true);
    // A release on the cell's edge or outside it lifts the button without a click. For the cell
    // 276..295 by 5..23, x must be 277..294 and y 6..22.
    if (message == kMouseLeftUp && Cell(cell).rect.ContainsStrictly(x, y))
        PostToWindow(win, kMsgTitleCellClicked, static_cast<std::uintptr_t>(cell), 0);
}
