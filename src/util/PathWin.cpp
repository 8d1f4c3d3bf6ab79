#include "util/Path.h"

#include "framework/Gdi.h"
#include "framework/Text.h"
#include "framework/Win.h"

std::string ShortenPath(void* control, const std::string& path)
{
    HWND window = (HWND)control;
    RECT rect;
    if (!window || !IsWindow(window) || !GetWindowRect(window, &rect))
        return path;
    // The control's own font is deliberately not selected: the path is
    // measured in the font a fresh device context of the control has.
    fw::ScopedGetDC scoped(window);
    HDC dc = scoped.Get();
    if (!dc)
        return path;
    auto measure = [dc](const std::string& text) {
        std::wstring wide = fw::Wide(text);
        SIZE size = {};
        GetTextExtentPoint32W(dc, wide.c_str(), (int)wide.size(), &size);
        return (int)size.cx;
    };
    return ShortenPathToWidth(path, rect.right - rect.left - 6, measure);
}
