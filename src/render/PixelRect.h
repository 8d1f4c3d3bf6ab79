#pragma once
// A rectangle in pixels with the edge conventions of the system: right and
// bottom lie just outside. Portable, so the layout arithmetic is tested natively.

struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    // The system's point-in-rectangle rule: left and top edges are inside.
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    // Strictly inside: a point on any edge is outside.
    bool ContainsStrictly(int x, int y) const { return x > left && x < right && y > top && y < bottom; }
    bool Intersects(const PixelRect& o) const {
        return !IsEmpty() && !o.IsEmpty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    void Offset(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    PixelRect Inset(int d) const { return {left + d, top + d, right - d, bottom - d}; }
    bool operator==(const PixelRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const PixelRect& o) const { return !(*this == o); }
};
