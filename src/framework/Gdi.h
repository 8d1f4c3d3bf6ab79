#pragma once
// Owners of graphics objects and guards of device-context state. Every
// DeleteObject of the program happens here.
#include "framework/Win.h"

#include <string>

namespace fw {

// Owns one GDI object (pen, brush, font, bitmap, region).
template <class H>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(H handle) : handle_(handle) {}
    ~GdiObject() { Reset(); }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    GdiObject(GdiObject&& other) noexcept : handle_(other.Release()) {}
    GdiObject& operator=(GdiObject&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }

    operator H() const { return handle_; }
    H Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void Reset(H handle = nullptr)
    {
        if (handle_ && handle_ != handle)
            ::DeleteObject(handle_);
        handle_ = handle;
    }
    // Gives the object up (for calls that take ownership, such as
    // SetWindowRgn).
    H Release()
    {
        H h = handle_;
        handle_ = nullptr;
        return h;
    }

protected:
    H handle_ = nullptr;
};

class Pen : public GdiObject<HPEN> {
public:
    using GdiObject::GdiObject;
    Pen() = default;
    Pen(int style, int width, COLORREF color) : GdiObject(::CreatePen(style, width, color)) {}
};

class Brush : public GdiObject<HBRUSH> {
public:
    using GdiObject::GdiObject;
    Brush() = default;
    explicit Brush(COLORREF color) : GdiObject(::CreateSolidBrush(color)) {}
};

class Font : public GdiObject<HFONT> {
public:
    using GdiObject::GdiObject;
    Font() = default;
    bool Create(const LOGFONTW& description)
    {
        Reset(::CreateFontIndirectW(&description));
        return handle_ != nullptr;
    }
    // face in cp932; height in pixels as CreateFont takes it (negative:
    // character height).
    bool Create(const std::string& face, int height, int weight = FW_NORMAL,
                BYTE charSet = SHIFTJIS_CHARSET);
};

class Bitmap : public GdiObject<HBITMAP> {
public:
    using GdiObject::GdiObject;
    Bitmap() = default;
    bool CreateCompatible(HDC dc, int width, int height)
    {
        Reset(::CreateCompatibleBitmap(dc, width, height));
        return handle_ != nullptr;
    }
    // A 32-bit section of width x height pixels, top row first, made for
    // dc (null: the screen); *bits gets its memory, valid while it lives.
    bool CreateSection32(HDC dc, int width, int height, void** bits);
    bool Load(int resourceId);
    SIZE Size() const;
};

class Region : public GdiObject<HRGN> {
public:
    using GdiObject::GdiObject;
    Region() = default;
    bool CreateRect(int l, int t, int r, int b) { Reset(::CreateRectRgn(l, t, r, b)); return handle_ != nullptr; }
    bool CreateElliptic(int l, int t, int r, int b) { Reset(::CreateEllipticRgn(l, t, r, b)); return handle_ != nullptr; }
    bool CreateRoundRect(int l, int t, int r, int b, int w, int h)
    {
        Reset(::CreateRoundRectRgn(l, t, r, b, w, h));
        return handle_ != nullptr;
    }
    bool CreatePolygon(const POINT* points, int count, int fillMode = ALTERNATE)
    {
        Reset(::CreatePolygonRgn(points, count, fillMode));
        return handle_ != nullptr;
    }
    // this = a (mode) b; mode RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY.
    bool Combine(HRGN a, HRGN b, int mode)
    {
        if (!handle_ && !CreateRect(0, 0, 0, 0))
            return false;
        return ::CombineRgn(handle_, a, b, mode) != ERROR;
    }
};

// Owns one icon; copies are real duplicates (CopyIcon), so every owner
// destroys its own.
class Icon {
public:
    Icon() = default;
    explicit Icon(HICON owned) : icon_(owned) {}
    ~Icon() { Reset(); }
    Icon(const Icon& other) : icon_(other.Duplicate()) {}
    Icon& operator=(const Icon& other)
    {
        if (this != &other)
            Reset(other.Duplicate());
        return *this;
    }
    Icon(Icon&& other) noexcept : icon_(other.Release()) {}
    Icon& operator=(Icon&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }

    operator HICON() const { return icon_; }
    HICON Get() const { return icon_; }
    explicit operator bool() const { return icon_ != nullptr; }
    void Reset(HICON icon = nullptr)
    {
        if (icon_ && icon_ != icon)
            ::DestroyIcon(icon_);
        icon_ = icon;
    }
    HICON Release()
    {
        HICON h = icon_;
        icon_ = nullptr;
        return h;
    }
    // A new icon the caller owns; null when there is none.
    HICON Duplicate() const { return icon_ ? ::CopyIcon(icon_) : nullptr; }
    bool LoadResource(int id, int cx = 0, int cy = 0);

private:
    HICON icon_ = nullptr;
};

// A memory device context compatible with another one.
class MemDC {
public:
    MemDC() = default;
    explicit MemDC(HDC compatibleWith) { Create(compatibleWith); }
    ~MemDC() { Reset(); }
    MemDC(const MemDC&) = delete;
    MemDC& operator=(const MemDC&) = delete;

    bool Create(HDC compatibleWith)
    {
        Reset();
        dc_ = ::CreateCompatibleDC(compatibleWith);
        return dc_ != nullptr;
    }
    void Reset()
    {
        if (dc_)
            ::DeleteDC(dc_);
        dc_ = nullptr;
    }
    operator HDC() const { return dc_; }
    HDC Get() const { return dc_; }

private:
    HDC dc_ = nullptr;
};

// Selects an object into a DC and puts the previous one back at scope end,
// so an owned object is never deleted while selected.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? ::SelectObject(dc, object) : nullptr) {}
    ~SelectGuard()
    {
        if (old_ && old_ != HGDI_ERROR)
            ::SelectObject(dc_, old_);
    }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Saves the whole DC state (modes, colours, clip, selections) and restores it.
class SaveDCGuard {
public:
    explicit SaveDCGuard(HDC dc) : dc_(dc), saved_(::SaveDC(dc)) {}
    ~SaveDCGuard()
    {
        if (saved_)
            ::RestoreDC(dc_, saved_);
    }
    SaveDCGuard(const SaveDCGuard&) = delete;
    SaveDCGuard& operator=(const SaveDCGuard&) = delete;

private:
    HDC dc_;
    int saved_;
};

// BeginPaint ... EndPaint for WM_PAINT.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd) : hwnd_(hwnd) { dc_ = ::BeginPaint(hwnd, &ps_); }
    ~PaintScope() { ::EndPaint(hwnd_, &ps_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    operator HDC() const { return dc_; }
    HDC Get() const { return dc_; }
    const PAINTSTRUCT& Info() const { return ps_; }
    const RECT& Dirty() const { return ps_.rcPaint; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_ = {};
    HDC dc_ = nullptr;
};

// GetDC (or GetDCEx) ... ReleaseDC; a null window gives the screen's DC.
class ScopedGetDC {
public:
    explicit ScopedGetDC(HWND hwnd) : hwnd_(hwnd), dc_(::GetDC(hwnd)) {}
    ScopedGetDC(HWND hwnd, HRGN clip, DWORD flags) : hwnd_(hwnd), dc_(::GetDCEx(hwnd, clip, flags)) {}
    ~ScopedGetDC()
    {
        if (dc_)
            ::ReleaseDC(hwnd_, dc_);
    }
    ScopedGetDC(const ScopedGetDC&) = delete;
    ScopedGetDC& operator=(const ScopedGetDC&) = delete;

    operator HDC() const { return dc_; }
    HDC Get() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

} // namespace fw
