# Builds the monitor buttons' symbol fonts Shapes1.ttf and Stars1.ttf: /usr/bin/python3 pager/fonts/make_fonts.py (needs python3-fonttools)
import math
import os

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4

HERE = os.path.dirname(os.path.abspath(__file__))
EM = 1000
ASCENT, DESCENT = 800, 200
# Symbols sit centred in the line box that a button centres on.
MIDDLE = (ASCENT - DESCENT) // 2
FIXED_DATE = 3786912000  # 2024-01-01 in the font format's seconds since 1904


def area(points):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2


def solid(points):
    """TrueType fills clockwise outlines (y up) and cuts counter-clockwise ones."""
    return points if area(points) < 0 else points[::-1]


def hole(points):
    return points[::-1] if area(points) < 0 else points


def circle(cx, cy, r, points=48):
    """A polygon fine enough to pass for a circle at button sizes."""
    return [(cx + r * math.cos(2 * math.pi * i / points), cy + r * math.sin(2 * math.pi * i / points))
            for i in range(points)]


def rect(left, bottom, right, top):
    return [(left, bottom), (right, bottom), (right, top), (left, top)]


def menu_symbol():
    """A triangle pointing down: the menu opens below the button."""
    return [solid([(120, MIDDLE + 230), (880, MIDDLE + 230), (500, MIDDLE - 260)])]


def sticky_symbol():
    """A push pin: head, body, collar and needle."""
    c = 500
    return [solid(rect(c - 170, MIDDLE + 300, c + 170, MIDDLE + 420)),
            solid(rect(c - 110, MIDDLE + 20, c + 110, MIDDLE + 300)),
            solid(rect(c - 260, MIDDLE - 60, c + 260, MIDDLE + 40)),
            solid([(c - 35, MIDDLE - 60), (c, MIDDLE - 440), (c + 35, MIDDLE - 60)])]


def about_symbol():
    """A disc with a letter i cut out of it."""
    return [solid(circle(500, MIDDLE, 450)),
            hole(circle(500, MIDDLE + 220, 95)),
            hole(rect(405, MIDDLE - 300, 595, MIDDLE + 95))]


def options_symbol():
    """A cog wheel with eight teeth and a hole."""
    teeth, outer, inner = 8, 450, 320
    wheel = []
    for k in range(teeth):
        centre = 2 * math.pi * k / teeth
        for radius, offset in ((inner, -0.24), (outer, -0.14), (outer, 0.14), (inner, 0.24)):
            wheel.append((500 + radius * math.cos(centre + offset), MIDDLE + radius * math.sin(centre + offset)))
    return [solid(wheel), hole(circle(500, MIDDLE, 140))]


def glyph(contours):
    pen = TTGlyphPen(None)
    for contour in contours:
        pen.moveTo(tuple(round(v) for v in contour[0]))
        for point in contour[1:]:
            pen.lineTo(tuple(round(v) for v in point))
        pen.closePath()
    return pen.glyph()


def left_bearing(contours):
    return min((round(x) for contour in contours for x, _ in contour), default=0)


def build(family, symbols):
    """symbols: byte -> outline. Both a symbol cmap and a Windows Latin-1 one reach the same glyphs, so the
    font is found whatever character set a caller asks for."""
    names = [".notdef", "space"] + ["sym%02X" % byte for byte in sorted(symbols)]
    outlines = {".notdef": [solid(rect(100, 0, 600, 700)), hole(rect(160, 60, 540, 640))], "space": []}
    outlines.update({"sym%02X" % byte: outline for byte, outline in symbols.items()})
    glyphs = {name: glyph(outline) for name, outline in outlines.items()}
    builder = FontBuilder(EM, isTTF=True)
    builder.setupGlyphOrder(names)
    unicode_map = {0x20: "space"}
    for byte in symbols:
        text = bytes([byte]).decode("cp1252", errors="ignore")
        # Windows reads the bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which cp1252 leaves undefined, as U+0081 and so on.
        unicode_map[ord(text) if text else byte] = "sym%02X" % byte
        unicode_map.setdefault(byte, "sym%02X" % byte)
    builder.setupCharacterMap(unicode_map)
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics({name: (EM, left_bearing(outlines[name])) for name in names})
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    builder.setupNameTable({"familyName": family, "styleName": "Regular", "uniqueFontIdentifier": family,
                            "fullName": family, "psName": family, "version": "Version 1.0"})
    builder.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0, usWinAscent=ASCENT,
                     usWinDescent=DESCENT, ulCodePageRange1=(1 << 0) | (1 << 31), achVendID="TLVX")
    builder.setupPost()
    # Fixed dates, so the same script gives the same files.
    builder.setupHead(unitsPerEm=EM, created=FIXED_DATE, modified=FIXED_DATE)
    builder.font.recalcTimestamp = False

    symbol = cmap_format_4(4)
    symbol.platformID, symbol.platEncID, symbol.language = 3, 0, 0
    symbol.cmap = {0xF020: "space"}
    symbol.cmap.update({0xF000 + byte: "sym%02X" % byte for byte in symbols})
    table = builder.font["cmap"]
    table.tables = [t for t in table.tables if (t.platformID, t.platEncID) == (3, 1)] + [symbol]
    table.tables.sort(key=lambda t: (t.platformID, t.platEncID))
    builder.save(os.path.join(HERE, family + ".ttf"))


def main():
    build("Shapes1", {0x8F: sticky_symbol(), ord("<"): menu_symbol()})
    build("Stars1", {ord("p"): about_symbol(), 0x83: options_symbol()})


if __name__ == "__main__":
    main()
