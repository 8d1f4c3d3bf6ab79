#pragma once
// Window placement shared by every window that is not a panel: next to the
// pointer, inside the usable screen area, away from another window, at a
// remembered position, or sized to the screen; with the window queries and
// the dialog and list-box conveniences the dialogs share. The arithmetic is
// in PlacementMath.h.
#include "services/PlacementMath.h"
#include "framework/Win.h"

#include <string>

class LineList;

ScreenRect ToScreenRect(const RECT& r);
RECT ToRECT(const ScreenRect& r);

// Window queries.
HWND WindowExists(HWND window);       // the handle when it is still a window
HWND WindowVisible(HWND window);      // ... and visible
int WindowState(HWND window);         // -1 no window, 1 minimised, 2 maximised, 0 normal
bool WindowNormal(HWND window);
// A visible window above it in the Z order intersects its rectangle.
bool CoveredByHigherWindow(HWND window);
void PointerToCentre(HWND window);    // not for a minimised window
void RepaintWindow(HWND window);      // invalidate and update unless minimised

// Rectangle rules on RECTs (each reads a fresh usable screen area).
bool KeepInside(const RECT& bounds, RECT& rect, int margin);
bool KeepOnScreen(RECT& rect);
void FitOnScreen(RECT& rect, int margin);
void CentreAtPointer(RECT& rect);
// Nothing when they do not intersect. Otherwise, each attempt followed by
// KeepOnScreen and ending as soon as they are apart: (1) left edge at
// other.right + gap; (2) left at other.left, top at other.bottom + gap;
// (3) bottom at other.top - gap; (4) right edge at other.left - gap with the
// original top. When all four fail the original comes back.
bool MoveAway(RECT& rect, const RECT& other, int gap);
void SnapToGrid(RECT& rect, int grid);

// Window placement rules; each ends by moving the window with repainting.
void PlaceAtPointer(HWND window, bool corner);
void PlaceNearPointer(HWND window, HWND other, int dx, int dy);
void PlaceOnWindow(HWND window, HWND other, int gap);
void RestorePosition(HWND window, const ScreenRect& saved);
ScreenRect SavePosition(HWND window);
void SizeToScreen(HWND window, double fx, double fy, const ScreenRect& saved);
// rect null: the window's own rectangle.
void PlaceAndKeep(HWND window, int grid, const ScreenRect* rect = nullptr);
void FillBelow(HWND parent, HWND child, int sizeType, int width, int height, int top,
               int minWidth, int minHeight);
// Fills WM_GETMINMAXINFO's answer.
void MinMaxInfo(MINMAXINFO& info, int minWidth, int minHeight, int maxWidth, int maxHeight);

// Child controls of a dialog, by control id.
RECT ControlRect(HWND parent, int id);  // in the parent's client coordinates
bool PointInControl(HWND parent, int id, POINT client, RECT* rect = nullptr);
void MoveControl(HWND parent, int id, const RECT& rect);
void EnableControl(HWND parent, int id, bool enable);
void NudgeControl(HWND parent, int id);

// List-box conveniences.
int ListSelectIndex(HWND list, int index);            // the index, or -1
int ListSelectedText(HWND list, std::string& text);   // the index, or -1 and empty
void ListSetColumnWidth(HWND list, int characters, int factor);
// Adds lines from ... to of the list while the box holds fewer than limit
// items; with skipPresent a line the box already holds is left out.
// Answers the number added.
int ListAddLines(HWND list, const LineList& lines, int from, int to, int limit, bool skipPresent);
void ListFreeze(HWND list, bool empty);
void ListThaw(HWND list);
int ListItemAtPoint(HWND list, POINT client, bool selectedOnly);
bool ListHasItems(HWND list);

// Tests that place windows against a given area turn the refresh off; the
// program reads the screen at the first placement and again at the first
// one after ScreenAreaMayHaveChanged.
void SetScreenAreaRefresh(bool enabled);
// The display or the system's settings changed (WM_DISPLAYCHANGE,
// WM_SETTINGCHANGE): the next placement measures the screen again.
void ScreenAreaMayHaveChanged();
