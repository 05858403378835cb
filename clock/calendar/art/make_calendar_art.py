#!/usr/bin/env python3
"""Draws the month calendar's date picture and window icon beside this script.

Run it again after changing a drawing: python3 clock/calendar/art/make_calendar_art.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

BLACK, WHITE = (0, 0, 0), (255, 255, 255)
YELLOW = (255, 255, 0)


def in_disc(x, y, cx, cy, r):
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r


def smiling_face(x, y):
    """The picture's half: a yellow face with black eyes and mouth, on black."""
    if not in_disc(x, y, 9, 9, 8.5):
        return BLACK
    if in_disc(x, y, 6, 6.5, 1.5) or in_disc(x, y, 12, 6.5, 1.5):
        return BLACK
    d = ((x + 0.5 - 9) ** 2 + (y + 0.5 - 9) ** 2) ** 0.5
    if y >= 10 and 4.0 <= d <= 5.6:
        return BLACK
    return YELLOW


def date_picture():
    """36 x 18: on the left the mask (a black disc on white), on the right the face."""
    rows = []
    for y in range(18):
        row = []
        for x in range(18):
            row.append(BLACK if in_disc(x, y, 9, 9, 8.5) else WHITE)
        for x in range(18):
            row.append(smiling_face(x, y))
        rows.append(row)
    return rows


def write_bmp24(path, rows):
    h, w = len(rows), len(rows[0])
    stride = (w * 3 + 3) & ~3
    data = b""
    for row in reversed(rows):
        line = b"".join(struct.pack("BBB", b, g, r) for (r, g, b) in row)
        data += line + b"\0" * (stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(header + info + data)


# The standard 16-colour palette.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
TRANSPARENT = None


def icon_pixel(x, y):
    """32 x 32: a white clock face, and in front of it a small grey calendar page."""
    # The page: lower right, grey with a dark frame, a red band and rows of day marks.
    if 17 <= x <= 30 and 16 <= y <= 30:
        if x in (17, 30) or y in (16, 30):
            return (128, 128, 128)
        if y <= 19:
            return (255, 0, 0)
        if y in (22, 25, 28) and x % 3 == 0:
            return (0, 0, 0)
        return (192, 192, 192)
    if in_disc(x, y, 14, 14, 13.5):
        if not in_disc(x, y, 14, 14, 12.2):
            return (0, 0, 0)
        # Hands at ten past ten.
        if x == 14 and 6 <= y <= 14:
            return (0, 0, 0)
        if y in (14, 15) and 14 <= x <= 21 - (15 - y):
            return (0, 0, 0)
        # Hour marks.
        if (x, y) in ((14, 3), (14, 25), (3, 14), (25, 14)):
            return (0, 0, 128)
        return (255, 255, 255)
    return TRANSPARENT


def write_ico4(path):
    w = h = 32
    xor = b""
    mask = b""
    for y in reversed(range(h)):
        nibbles = []
        bits = 0
        for x in range(w):
            c = icon_pixel(x, y)
            nibbles.append(0 if c is None else PALETTE.index(c))
            bits = (bits << 1) | (1 if c is None else 0)
        xor += bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, w, 2))
        mask += struct.pack(">I", bits)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image = info + palette + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", w, h, 16, 0, 1, 4, len(image), 22)
    with open(path, "wb") as f:
        f.write(directory + image)


if __name__ == "__main__":
    write_bmp24(os.path.join(HERE, "datepicture.bmp"), date_picture())
    write_ico4(os.path.join(HERE, "calendar.ico"))
