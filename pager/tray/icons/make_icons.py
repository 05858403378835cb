#!/usr/bin/env python3
"""Draws Tolvex's tray pictures and writes them as 32 x 32, 16-colour .ico files.

Run from any folder: python3 make_icons.py writes the files beside itself.
"""
import os
import struct

SIZE = 32
# The Windows 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, SILVER, GREY, WHITE = 0, 4, 7, 8, 15
CLEAR = None


def blank():
    return [[CLEAR] * SIZE for _ in range(SIZE)]


def main_icon():
    """A small screen: a light grey frame with a dark blue outline around a black square."""
    img = blank()
    for y in range(3, 29):
        for x in range(3, 29):
            edge = x in (3, 28) or y in (3, 28)
            inner = 8 <= x <= 23 and 8 <= y <= 23
            img[y][x] = NAVY if edge else BLACK if inner else SILVER
    return img


def up_arrow_shape():
    """The up arrow as a set of (x, y): a triangular head over a shaft."""
    shape = set()
    for y in range(3, 16):
        half = y - 3
        for x in range(15 - half, 17 + half):
            shape.add((x, y))
    for y in range(16, 29):
        for x in range(11, 21):
            shape.add((x, y))
    return shape


def arrow_icon(turn):
    """A grey dithered arrow with a black outline; turn = quarter turns clockwise from up."""
    shape = up_arrow_shape()
    for _ in range(turn):
        shape = {(SIZE - 1 - y, x) for x, y in shape}
    img = blank()
    for x, y in shape:
        outside = any((x + dx, y + dy) not in shape for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        img[y][x] = BLACK if outside else (GREY if (x + y) % 2 else WHITE)
    return img


def ico_bytes(img):
    xor_rows, and_rows = [], []
    for row in reversed(img):  # bottom-up
        nibbles = [0 if c is CLEAR else c for c in row]
        xor_rows.append(bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, SIZE, 2)))
        mask = 0
        for c in row:
            mask = (mask << 1) | (1 if c is CLEAR else 0)
        and_rows.append(mask.to_bytes(4, "big"))
    pixels = b"".join(xor_rows) + b"".join(and_rows)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, len(pixels), 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    image = header + palette + pixels
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 22)
    return directory + image


ICONS = {
    "tolvex.ico": main_icon(),
    "up.ico": arrow_icon(0),
    "right.ico": arrow_icon(1),
    "down.ico": arrow_icon(2),
    "left.ico": arrow_icon(3),
}

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, img in ICONS.items():
        with open(os.path.join(here, name), "wb") as f:
            f.write(ico_bytes(img))
