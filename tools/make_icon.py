#!/usr/bin/env python3
"""Writes icons/icon.bmp: the game's 32 x 32 window icon, a cut zircon.

The file is a BMP with a 138-byte header (file header + BITMAPV5HEADER) and
32-bit pixels stored B, G, R, A, bottom row first, from byte 138 to the end.
Run from anywhere: python3 tools/make_icon.py [output]
"""
import os
import struct
import sys

SIZE = 32

# Facet colours of the stone (R, G, B).
TABLE = (150, 225, 255)
CROWN_LEFT = (40, 150, 230)
CROWN_RIGHT = (20, 105, 200)
CROWN_MID = (90, 190, 250)
PAVILION_LEFT = (15, 85, 180)
PAVILION_RIGHT = (10, 55, 140)
PAVILION_MID = (30, 120, 215)
OUTLINE = (5, 30, 80)
SPARKLE = (255, 255, 255)

# Girdle (widest row) and the gem's extent, in rows counted from the top.
TOP, GIRDLE, TIP = 5, 12, 28
LEFT, RIGHT = 2, 29          # girdle ends
TABLE_LEFT, TABLE_RIGHT = 9, 22  # table (flat top) ends
CENTRE = (LEFT + RIGHT) / 2


def gem_colour(x, y):
    """Colour of pixel (x, y), y from the top, or None outside the stone."""
    px = x + 0.5
    if TOP <= y <= GIRDLE:
        # Crown: a trapezoid from the table out to the girdle.
        t = (y - TOP) / (GIRDLE - TOP)
        left = TABLE_LEFT + (LEFT - TABLE_LEFT) * t
        right = TABLE_RIGHT + 1 + (RIGHT + 1 - TABLE_RIGHT - 1) * t
        if not left <= px <= right:
            return None
        if y == TOP or px - left < 1 or right - px < 1:
            return OUTLINE
        if y <= TOP + 2 and TABLE_LEFT + 1 <= px <= TABLE_RIGHT:
            return TABLE
        third = (right - left) / 3
        if px < left + third:
            return CROWN_LEFT
        if px > right - third:
            return CROWN_RIGHT
        return CROWN_MID
    if GIRDLE < y <= TIP:
        # Pavilion: a triangle from the girdle down to the tip.
        t = (y - GIRDLE) / (TIP - GIRDLE)
        half = (RIGHT + 1 - LEFT) / 2 * (1 - t)
        left, right = CENTRE + 0.5 - half, CENTRE + 0.5 + half
        if not left <= px <= right:
            return None
        if y == TIP or px - left < 1.2 or right - px < 1.2:
            return OUTLINE
        if abs(px - (CENTRE + 0.5)) < half * 0.3:
            return PAVILION_MID
        return PAVILION_LEFT if px < CENTRE + 0.5 else PAVILION_RIGHT
    return None


def pixel(x, y):
    """(R, G, B, A) of pixel (x, y), y from the top."""
    # A four-pointed sparkle on the upper left of the table.
    sx, sy = 12, 6
    if (abs(x - sx) <= 2 and y == sy) or (abs(y - sy) <= 2 and x == sx):
        return SPARKLE + (255,)
    colour = gem_colour(x, y)
    if colour is None:
        return (0, 0, 0, 0)
    return colour + (255,)


def bmp_bytes():
    data = bytearray()
    for y in range(SIZE - 1, -1, -1):  # bottom row first
        for x in range(SIZE):
            r, g, b, a = pixel(x, y)
            data += bytes((b, g, r, a))
    header_size = 124  # BITMAPV5HEADER
    offset = 14 + header_size
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack(
        "<IiiHHIIiiII",
        header_size, SIZE, SIZE, 1, 32,
        3,  # BI_BITFIELDS
        len(data), 2835, 2835, 0, 0)
    masks = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    colour_space = struct.pack("<I", 0x73524742)  # 'sRGB'
    endpoints_and_gamma = bytes(36 + 12)
    tail = struct.pack("<IIII", 4, 0, 0, 0)  # LCS_GM_IMAGES, no profile
    header = file_header + info + masks + colour_space + endpoints_and_gamma + tail
    assert len(header) == offset == 138
    return header + data


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "icons", "icon.bmp")
    with open(out, "wb") as f:
        f.write(bmp_bytes())
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
