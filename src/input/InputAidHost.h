#pragma once
// What the input aids need from the program above them: where the aid
// windows remember their rectangles (the settings file keeps them) and
// whether history popups sort their entries. The frame installs its
// implementation; without one the rectangles are kept for the run and the
// popups do not sort. Portable.
#include "util/Globals.h"

enum class DialogRectId;

class InputAidHost {
public:
    virtual ~InputAidHost() = default;
    // [CKeyBox], [CInputHistry], [CInputHistry1] and [CBigText].
    virtual ScreenRect& RememberedRect(DialogRectId id) = 0;
    // The general option SortInputHistory.
    virtual bool SortInputHistory() const = 0;
};

// Not owned; null goes back to the stand-in.
void SetInputAidHost(InputAidHost* host);
InputAidHost& InputAids();
