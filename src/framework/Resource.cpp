#include "framework/Resource.h"

#include "framework/Text.h"

namespace fw {

namespace {
HINSTANCE instanceHandle = nullptr;
}

HINSTANCE Instance()
{
    return instanceHandle ? instanceHandle : GetModuleHandleW(nullptr);
}

void SetInstance(HINSTANCE instance)
{
    instanceHandle = instance;
}

std::string LoadResourceString(unsigned id)
{
    // With a zero buffer size LoadStringW hands out a pointer into the
    // resource itself, which is not terminated: the answer is its length.
    const wchar_t* text = nullptr;
    int length = LoadStringW(Instance(), id, reinterpret_cast<wchar_t*>(&text), 0);
    if (length <= 0 || !text)
        return std::string();
    return Narrow(text, length);
}

HICON LoadIconResource(int id, int cx, int cy)
{
    if (cx <= 0)
        cx = GetSystemMetrics(SM_CXICON);
    if (cy <= 0)
        cy = GetSystemMetrics(SM_CYICON);
    return static_cast<HICON>(
        LoadImageW(Instance(), MAKEINTRESOURCEW(id), IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR));
}

} // namespace fw
