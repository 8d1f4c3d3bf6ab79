#!/usr/bin/env python3
"""Writes the program's two icons (16, 32 and 48 pixels, 32-bit with alpha).

128 program icon: a panel of four launcher buttons on blue.
231 dialog icon: the same panel on green.
133-215 the standard icons of the menu functions and the default button
icons: a glyph in white on a coloured rounded square.
Run from this folder; the .ico files are committed.
"""
import struct


def pixel(size, x, y, base):
    edge = max(1, size // 16)
    radius = size // 5
    # rounded square body
    cx = min(max(x, radius), size - 1 - radius)
    cy = min(max(y, radius), size - 1 - radius)
    if (x - cx) ** 2 + (y - cy) ** 2 > radius ** 2:
        return (0, 0, 0, 0)
    inner = size - 2 * edge
    cell = inner // 2
    gx, gy = x - edge, y - edge
    if 0 <= gx < inner and 0 <= gy < inner:
        ix, iy = gx % cell, gy % cell
        pad = max(1, cell // 6)
        if pad <= ix < cell - pad and pad <= iy < cell - pad:
            # the buttons: light with a darker bottom-right edge
            if ix >= cell - pad - edge or iy >= cell - pad - edge:
                return (150, 150, 150, 255)
            return (250, 250, 240, 255)
    return base + (255,)


def glyph_pixel(glyph):
    """A pixel function drawing glyph (a test on unit coordinates) on a tile."""
    def draw(size, x, y, base):
        r = size // 5
        cx = min(max(x, r), size - 1 - r)
        cy = min(max(y, r), size - 1 - r)
        if (x - cx) ** 2 + (y - cy) ** 2 > r ** 2:
            return (0, 0, 0, 0)
        u, v = (x + 0.5) / size, (y + 0.5) / size
        if glyph(u, v, 1.0 / size):
            return (255, 255, 255, 255)
        return base + (255,)
    return draw


def near(a, b, w):
    return abs(a - b) <= w


def g_menu(u, v, p):       # three bars
    return 0.22 <= u <= 0.78 and any(near(v, c, max(p, 0.05)) for c in (0.3, 0.5, 0.7))


def g_list(u, v, p):       # bullets and lines
    return any(near(v, c, max(p, 0.04)) and (0.22 <= u <= 0.3 or 0.38 <= u <= 0.8)
               for c in (0.28, 0.44, 0.6, 0.76))


def g_minimise(u, v, p):   # a bar at the bottom
    return 0.22 <= u <= 0.78 and 0.68 <= v <= 0.78


def g_close(u, v, p):      # a cross
    w = max(p, 0.06)
    return 0.22 <= u <= 0.78 and 0.22 <= v <= 0.78 and (near(u, v, w) or near(u, 1 - v, w))


def g_search(u, v, p):     # a magnifier
    d = ((u - 0.42) ** 2 + (v - 0.42) ** 2) ** 0.5
    ring = near(d, 0.18, max(p, 0.05))
    handle = 0.55 <= u <= 0.8 and 0.55 <= v <= 0.8 and near(u, v, max(p, 0.06))
    return ring or handle


def g_panel(u, v, p):      # a window with a grid of four buttons
    frame = (0.18 <= u <= 0.82 and 0.18 <= v <= 0.82) and not (0.24 <= u <= 0.76 and 0.34 <= v <= 0.76)
    cells = any(a <= u <= a + 0.18 and b <= v <= b + 0.14 for a in (0.3, 0.52) for b in (0.4, 0.6))
    return frame or cells


def g_program(u, v, p):    # an application window
    frame = (0.18 <= u <= 0.82 and 0.22 <= v <= 0.78) and not (0.24 <= u <= 0.76 and 0.36 <= v <= 0.72)
    return frame


def g_document(u, v, p):   # a page with a folded corner
    inside = 0.28 <= u <= 0.72 and 0.18 <= v <= 0.82 and not (u > 0.56 and v < 0.18 + (u - 0.56))
    hollow = 0.34 <= u <= 0.66 and 0.3 <= v <= 0.76
    lines = hollow and any(near(v, c, max(p, 0.02)) for c in (0.42, 0.54, 0.66))
    return (inside and not hollow) or lines


def image(size, base, pixel=pixel):
    rows = []
    for y in range(size - 1, -1, -1):  # bottom-up
        row = b''
        for x in range(size):
            r, g, b, a = pixel(size, x, y, base)
            row += bytes((b, g, r, a))
        rows.append(row)
    xor = b''.join(rows)
    mask_row = ((size + 31) // 32) * 4
    and_mask = bytearray(mask_row * size)
    for y in range(size):
        for x in range(size):
            if pixel(size, x, size - 1 - y, base)[3] == 0:
                and_mask[y * mask_row + x // 8] |= 0x80 >> (x % 8)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0,
                         len(xor) + len(and_mask), 0, 0, 0, 0)
    return header + xor + bytes(and_mask)


def write_icon(path, base, pixel=pixel):
    sizes = (16, 32, 48)
    images = [image(s, base, pixel) for s in sizes]
    out = struct.pack('<HHH', 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack('<BBBBHHII', s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b''.join(images)
    with open(path, 'wb') as f:
        f.write(out)


write_icon('Zentrova.ico', (40, 90, 200))
write_icon('Dialog.ico', (40, 150, 80))
write_icon('Menu.ico', (200, 60, 40), glyph_pixel(g_menu))
write_icon('PanelList.ico', (40, 120, 200), glyph_pixel(g_list))
write_icon('Minimise.ico', (90, 90, 110), glyph_pixel(g_minimise))
write_icon('ClosePanel.ico', (180, 40, 60), glyph_pixel(g_close))
write_icon('Search.ico', (30, 140, 140), glyph_pixel(g_search))
write_icon('DefaultPanel.ico', (60, 100, 190), glyph_pixel(g_panel))
write_icon('DefaultProgram.ico', (70, 140, 70), glyph_pixel(g_program))
write_icon('DefaultIcon.ico', (150, 150, 160), glyph_pixel(g_document))
