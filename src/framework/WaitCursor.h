#pragma once
// The hourglass of a long run.
#include "framework/Win.h"

namespace fw {

// Shows the hourglass while the object lives and the previous cursor after.
// A message box shows the arrow while it is up: Restore, called after one,
// puts the hourglass back while any WaitCursor lives. One made while
// another lives leaves the cursor to the outer one (a start opening thirty
// panels shows one hourglass, not thirty).
class WaitCursor {
public:
    WaitCursor() : nested_(depth_ > 0)
    {
        if (!nested_)
            previous_ = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        ++depth_;
    }
    ~WaitCursor()
    {
        --depth_;
        if (!nested_)
            ::SetCursor(previous_);
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    static void Restore()
    {
        if (depth_ > 0)
            ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    }

private:
    static inline int depth_ = 0;
    bool nested_;
    HCURSOR previous_ = nullptr;
};

} // namespace fw
