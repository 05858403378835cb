#!/usr/bin/env python3
"""Draws the taskbar menu's banner picture, banner.bmp: 24 x 120 pixels, 16 colours.

"Quandrix" in yellow italic letters runs from bottom to top on navy, with a
small white clock face at the foot. Run it from this folder after changing it
and commit the picture with it: the build only reads the picture.
"""
import math
import struct

WIDTH, HEIGHT = 24, 120

# The 16 colours of the standard Windows palette, in their usual order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
NAVY, SILVER, GRAY, YELLOW, WHITE = 4, 7, 8, 11, 15

# 7 rows high, baseline on the last row; '#' is ink.
GLYPHS = {
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "u": [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "n": [".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#"],
    "d": ["....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "i": ["#", ".", "#", "#", "#", "#", "#"],
    "x": [".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
}
SCALE = 2
GLYPH_ROWS = 7 * SCALE
TEXT_LEFT = (WIDTH - GLYPH_ROWS) // 2  # where the tops of the letters stand
SLANT = 0.3  # italic: each scaled row nearer the top leans this much further up

CLOCK_CENTRE = (12, HEIGHT - 12)
CLOCK_RADIUS = 8


def draw_text(pixels, text, foot):
    """Writes text upwards from y = foot, the tops of the letters to the left."""
    advance = 0
    for ch in text:
        rows = GLYPHS[ch]
        for gy, row in enumerate(rows):
            for gx, cell in enumerate(row):
                if cell != "#":
                    continue
                for sy in range(SCALE):
                    for sx in range(SCALE):
                        row_from_top = gy * SCALE + sy
                        lean = round((GLYPH_ROWS - 1 - row_from_top) * SLANT)
                        x = TEXT_LEFT + row_from_top
                        y = foot - (advance + gx * SCALE + sx + lean)
                        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
                            pixels[y][x] = YELLOW
        advance += (len(rows[0]) + 1) * SCALE


def draw_clock(pixels):
    cx, cy = CLOCK_CENTRE
    for y in range(HEIGHT):
        for x in range(WIDTH):
            d = math.hypot(x - cx, y - cy)
            if d <= CLOCK_RADIUS - 0.5:
                pixels[y][x] = WHITE
            elif d <= CLOCK_RADIUS + 0.5:
                pixels[y][x] = SILVER
    # Hour marks at 12, 3, 6 and 9; hands at ten past ten.
    for dx, dy in ((0, -6), (6, 0), (0, 6), (-6, 0)):
        pixels[cy + dy][cx + dx] = GRAY
    for step in range(5):  # minute hand towards 2 o'clock
        x = cx + round(step * math.sin(math.radians(60)))
        y = cy - round(step * math.cos(math.radians(60)))
        pixels[y][x] = NAVY
    for step in range(4):  # hour hand towards 10 o'clock
        x = cx - round(step * math.sin(math.radians(60)))
        y = cy - round(step * math.cos(math.radians(60)))
        pixels[y][x] = NAVY


def write_bmp(path, pixels):
    row_bytes = (WIDTH * 4 + 31) // 32 * 4
    image = bytearray()
    for y in range(HEIGHT - 1, -1, -1):  # bottom row first
        row = pixels[y]
        packed = bytearray((row[x] << 4) | row[x + 1] for x in range(0, WIDTH, 2))
        image += packed + bytes(row_bytes - len(packed))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 4, 0, len(image), 2835, 2835, 16, 0)
    with open(path, "wb") as f:
        f.write(header + info + palette + image)


def main():
    pixels = [[NAVY] * WIDTH for _ in range(HEIGHT)]
    draw_clock(pixels)
    draw_text(pixels, "Quandrix", foot=CLOCK_CENTRE[1] - CLOCK_RADIUS - 5)
    write_bmp("banner.bmp", pixels)


if __name__ == "__main__":
    main()
