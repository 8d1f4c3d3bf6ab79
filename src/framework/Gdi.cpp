/*
 * Creates or loads fonts, bitmaps and icons and hands each new handle to its owner through Reset,
 * which frees the previous one. A failed call stores null, so the old object is lost then too and
 * the owner ends up empty.
 */
#include "framework/Gdi.h"

#include "framework/Resource.h"
#include "framework/Text.h"

#include <cwchar>

namespace fw {

bool Font::Create(const std::string& face, int height, int weight, BYTE charSet)
{
    LOGFONTW lf = {};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    std::wstring w = Wide(face);
    // Copies at most 31 characters; the zeroed structure supplies the terminator, and longer names
    // are cut.
    wcsncpy(lf.lfFaceName, w.c_str(), LF_FACESIZE - 1);
    return Create(lf);
}

bool Bitmap::CreateSection32(HDC dc, int width, int height, void** bits)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;   // top-down: row 0 first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* memory = nullptr;
    // Replacing the section also ends the life of pixel memory handed out by an earlier call.
    Reset(::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &memory, nullptr, 0));
    *bits = handle_ ? memory : nullptr;
    return handle_ != nullptr;
}

bool Bitmap::Load(int resourceId)
{
    // Zero sizes without LR_DEFAULTSIZE keep the resource's own dimensions.
    Reset(static_cast<HBITMAP>(
        ::LoadImageW(Instance(), MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    return handle_ != nullptr;
}

SIZE Bitmap::Size() const
{
    SIZE size = {0, 0};
    BITMAP info = {};
    if (handle_ && ::GetObjectW(handle_, sizeof info, &info)) {
        size.cx = info.bmWidth;
        size.cy = info.bmHeight;
    }
    return size;
}

bool Icon::LoadResource(int id, int cx, int cy)
{
    Reset(LoadIconResource(id, cx, cy));
    return icon_ != nullptr;
}

} // namespace fw
