#!/usr/bin/env python3
"""Writes the program's two icons (16, 32 and 48 pixels, 32-bit with alpha).

128 program icon: a panel of four launcher buttons on blue.
231 dialog icon: the same panel on green.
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


def image(size, base):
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


def write_icon(path, base):
    sizes = (16, 32, 48)
    images = [image(s, base) for s in sizes]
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
