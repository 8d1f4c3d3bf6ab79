#pragma once
// The usable screen area: the screen less the task bar. Every window that is
// placed or clamped asks for a fresh value through RefreshUsableScreenArea and
// then reads the global ScreenArea (app/Globals.h).
#include "util/Globals.h"

// What the system showed while the area was measured. Each reading can fail
// (no monitor, no task bar, no work area), so each comes with its own flag.
struct ScreenProbe {
    bool cornerFound = false;
    int cornerX = 0;             // where a pointer sent to (10000, 10000) would stop:
    int cornerY = 0;             // the bottom-right pixel of the screen
    bool hasTaskBar = false;
    ScreenRect taskBar;
    ScreenRect desktop;
    bool hasWorkArea = false;
    ScreenRect workArea;         // the system's own idea of the usable area
};

// Applies the task-bar rule to a probe. When the rule gives an implausible
// area (no corner found, a tall task bar, no screen at all) the
// system's work area is used instead. The result may still be smaller than
// kMinScreenSide; SetUsableScreenArea raises it.
ScreenRect UsableAreaFromProbe(const ScreenProbe& probe);

// Measures the screen now. The pointer is not touched.
ScreenProbe ProbeScreen();

// ProbeScreen + UsableAreaFromProbe + SetUsableScreenArea.
void RefreshUsableScreenArea();
