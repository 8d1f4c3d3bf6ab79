#pragma once
// The usable screen area: the screen less the task bar. Every window that is
// placed or clamped asks for a fresh value through RefreshUsableScreenArea and
// then reads the global ScreenArea (app/Globals.h).
#include "app/Globals.h"

// What the system showed while the area was measured. Each reading can fail
// (no task bar, a pointer that cannot be moved, no work area), so each comes
// with its own flag.
struct ScreenProbe {
    bool pointerMoved = false;   // the pointer could be sent away and read back
    int cornerX = 0;             // where a pointer sent to (10000, 10000) ended up:
    int cornerY = 0;             // the bottom-right pixel of the screen
    bool hasTaskBar = false;
    ScreenRect taskBar;
    ScreenRect desktop;
    bool hasWorkArea = false;
    ScreenRect workArea;         // the system's own idea of the usable area
};

// Applies the task-bar rule to a probe. When the rule gives an implausible
// area (the pointer did not move, a tall task bar, no screen at all) the
// system's work area is used instead. The result may still be smaller than
// kMinScreenSide; SetUsableScreenArea raises it.
ScreenRect UsableAreaFromProbe(const ScreenProbe& probe);

// Measures the screen now: moves the pointer to the far corner and back.
ScreenProbe ProbeScreen();

// ProbeScreen + UsableAreaFromProbe + SetUsableScreenArea.
void RefreshUsableScreenArea();
