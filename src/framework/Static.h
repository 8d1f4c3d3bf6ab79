#pragma once
// Non-owning static control wrapper.
#include "framework/Window.h"

namespace fw {

class Static : public WindowRef {
public:
    using WindowRef::WindowRef;

    /* Answers the previous icon; the control does not own icons (SS_ICON). */
    HICON SetIcon(HICON icon) const { return (HICON)Send(STM_SETICON, (WPARAM)icon); }
    HICON Icon() const { return (HICON)Send(STM_GETICON); }
    /* SS_BITMAP; answers the previous bitmap, which the caller still owns. */
    HBITMAP SetBitmap(HBITMAP bitmap) const { return (HBITMAP)Send(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bitmap); }
};

} // namespace fw
