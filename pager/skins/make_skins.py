# Draws the seven shipped skins' pictures and writes their skin files: python3 pager/skins/make_skins.py
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Magenta never occurs inside a picture, so only the outline is cut away.
MASK = (255, 0, 255)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def shade(c, d):
    return tuple(max(0, min(255, v + d)) for v in c)


def hexrgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def colorref(text):
    """The skin file keeps colours as 0x00BBGGRR in decimal."""
    r, g, b = hexrgb(text)
    return r | (g << 8) | (b << 16)


class Rand:
    """A small fixed-seed generator, so every run draws the same pictures."""

    def __init__(self, seed):
        self.state = seed

    def next(self, span):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % span


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[MASK] * width for _ in range(height)]

    def set(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = color

    def get(self, x, y):
        return self.pixels[y][x]

    def fill(self, rect, color):
        x, y, w, h = rect
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.set(xx, yy, color)

    def gradient(self, rect, top, bottom):
        x, y, w, h = rect
        for yy in range(h):
            self.fill((x, y + yy, w, 1), mix(top, bottom, yy / max(1, h - 1)))

    def frame(self, rect, top_left, bottom_right):
        x, y, w, h = rect
        self.fill((x, y, w, 1), top_left)
        self.fill((x, y, 1, h), top_left)
        self.fill((x, y + h - 1, w, 1), bottom_right)
        self.fill((x + w - 1, y, 1, h), bottom_right)

    def write_bmp(self, path):
        stride = (self.width * 3 + 3) & ~3
        rows = []
        for y in range(self.height - 1, -1, -1):
            row = bytearray()
            for r, g, b in self.pixels[y]:
                row += bytes((b, g, r))
            row += bytes(stride - len(row))
            rows.append(bytes(row))
        data = b"".join(rows)
        header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(path, "wb") as f:
            f.write(header + info + data)


# A 5 x 7 pixel face for the maker's mark; only the letters it needs.
LETTERS = {
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "V": ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
}


def engrave(canvas, x, y, text, dark, light):
    """Pressed-in lettering: a dark stroke with a light edge below and right."""
    for layer, color in ((1, light), (0, dark)):
        for i, ch in enumerate(text):
            for row, bits in enumerate(LETTERS[ch]):
                for col, bit in enumerate(bits):
                    if bit == "#":
                        canvas.set(x + i * 7 + col + layer, y + row + layer, color)


class Outline:
    """A rounded rectangle whose corners are a few steps, so the window region stays a few rectangles."""

    def __init__(self, width, height, steps):
        self.width, self.height, self.steps = width, height, steps

    def inset(self, y):
        for edge in (y, self.height - 1 - y):
            if edge < len(self.steps):
                return self.steps[edge]
        return 0

    def inside(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return False
        inset = self.inset(y)
        return inset <= x < self.width - inset


def draw_body(canvas, outline, top, bottom, texture, edge, light, dark):
    for y in range(outline.height):
        base = mix(top, bottom, y / (outline.height - 1))
        for x in range(outline.width):
            if outline.inside(x, y):
                canvas.set(x, y, shade(base, texture(x, y)))
    # The outermost ring is one hard colour: nothing blends into the mask.
    for y in range(outline.height):
        for x in range(outline.width):
            if not outline.inside(x, y):
                continue
            near = [(dx, dy) for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)) if not outline.inside(x + dx, y + dy)]
            if near:
                canvas.set(x, y, edge)
                continue
            inner = [(dx, dy) for dx, dy in ((-2, 0), (2, 0), (0, -2), (0, 2)) if not outline.inside(x + dx, y + dy)]
            if inner:
                lit = any(d < 0 for dx, dy in inner for d in (dx, dy))
                canvas.set(x, y, light if lit else dark)


def well(canvas, rect, depth, shadow, highlight, inner_shadow):
    """A recess around rect: its bevel lies outside rect, so the element keeps all of its own pixels."""
    x, y, w, h = rect
    canvas.frame((x - depth, y - depth, w + 2 * depth, h + 2 * depth), shadow, highlight)
    if depth > 1:
        canvas.frame((x - 1, y - 1, w + 2, h + 2), inner_shadow, shade(highlight, -40))


def key(canvas, rect, face_top, face_bottom, light, dark):
    """A raised key under a speed button, with corners rounded by one pixel."""
    x, y, w, h = rect
    canvas.gradient((x + 1, y + 1, w - 2, h - 2), face_top, face_bottom)
    canvas.fill((x + 1, y, w - 2, 1), light)
    canvas.fill((x, y + 1, 1, h - 2), light)
    canvas.fill((x + 1, y + h - 1, w - 2, 1), dark)
    canvas.fill((x + w - 1, y + 1, 1, h - 2), dark)


def screen(canvas, rect, top, bottom, sheen):
    """The grid's background: calm, with a faint diagonal reflection."""
    x, y, w, h = rect
    for yy in range(h):
        base = mix(top, bottom, yy / max(1, h - 1))
        for xx in range(w):
            band = (xx + yy * 2) % (w + h * 2)
            lift = sheen if band < (w + h * 2) // 5 else 0
            canvas.set(x + xx, y + yy, shade(base, lift))


SCREW = ["..ddd..",
         ".dlllf.",
         "dllllfd",
         "dsssssd",
         "dlffffd",
         ".dfffd.",
         "..ddd.."]


def screw(canvas, cx, cy, face, dark, light):
    colors = {"d": dark, "l": light, "f": face, "s": dark}
    for row, bits in enumerate(SCREW):
        for col, bit in enumerate(bits):
            if bit in colors:
                canvas.set(cx - 3 + col, cy - 3 + row, colors[bit])


# Button places, counted as the skin file counts its button sections.
BUTTON_HINTS = ["Close Desktop Monitor", "Help", "About", "Sticky Windows", "Options", "Icon desktop 5",
                "Icon desktop 1", "Icon desktop 3", "Icon desktop 4", "Icon desktop 6", "Icon desktop 2", "Menu"]
FUNCTION_ROW = [11, 3, 4, 2, 1, 0]           # Menu, Sticky, Options, About, Help, Close
ICON_ROW = [6, 10, 7, 8, 5, 9]               # Icon desktops 1 to 6
SYMBOL_FACES = {2: "Stars1", 3: "Shapes1", 4: "Stars1", 11: "Shapes1"}


def row(places, indices, x, y, size, gap):
    for i, n in enumerate(indices):
        places[n] = (x + i * (size + gap), y, size, size)


def layout_classic():
    """Function buttons in a title strip, the grid below, coordinates and icon desktops at the foot."""
    w, h = 232, 198
    places = {}
    places[11] = (9, 7, 16, 16)
    row(places, FUNCTION_ROW[1:], w - 9 - 5 * 17 + 1, 7, 16, 1)
    grid = (11, 32, 210, 133)
    label = (14, 174, 46, 15)
    row(places, ICON_ROW, w - 11 - 6 * 17 + 1, 173, 16, 1)
    return dict(size=(w, h), steps=[6, 4, 2, 1, 1, 1], grid=grid, label=label, buttons=places,
                mark=(33, 12), button_pt=8, symbol_pt=10)


def layout_device():
    """A screen with a bezel on top and a key panel below it."""
    w, h = 236, 210
    places = {}
    grid = (14, 14, 208, 133)
    label = (16, 166, 46, 15)
    row(places, ICON_ROW, w - 14 - 6 * 17 + 1, 165, 16, 1)
    places[11] = (14, 187, 16, 16)
    row(places, FUNCTION_ROW[1:], w - 14 - 5 * 17 + 1, 187, 16, 1)
    return dict(size=(w, h), steps=[8, 5, 3, 2, 1, 1, 1], grid=grid, label=label, buttons=places,
                mark=(44, 191), button_pt=8, symbol_pt=10, divider=157,
                screws=[(8, 165), (w - 9, 165), (8, h - 9), (w - 9, h - 9)])


def layout_small():
    """The grid with the function keys in a column beside it and the icon desktops below."""
    w, h = 150, 114
    places = {}
    grid = (7, 7, 118, 79)
    for i, n in enumerate(FUNCTION_ROW):
        places[n] = (131, 7 + i * 14, 13, 13)
    label = (9, 94, 38, 13)
    row(places, ICON_ROW, 51, 94, 13, 1)
    return dict(size=(w, h), steps=[4, 2, 1, 1], grid=grid, label=label, buttons=places,
                mark=None, button_pt=7, symbol_pt=8)


def grain_brushed(seed):
    rnd = Rand(seed)
    streaks = [rnd.next(9) - 4 for _ in range(4096)]
    return lambda x, y: streaks[(y * 37 + x // 23) % len(streaks)] + (1 if (x + y * 3) % 7 == 0 else 0)


def grain_wood(seed):
    rnd = Rand(seed)
    offsets = [rnd.next(5) for _ in range(512)]

    def texture(x, y):
        ring = (y * 3 + offsets[x // 16 % len(offsets)] + (x // 40)) % 11
        return -9 if ring == 0 else (-4 if ring in (1, 10) else (2 if ring == 5 else 0))

    return texture


def grain_plain(_seed):
    return lambda x, y: 0


SKINS = {
    "silver": dict(layout=layout_classic, grain=grain_brushed, seed=7,
                   body=("#E9EBEF", "#AEB3BB"), edge="#3C4048", light="#FFFFFF", dark="#7E838C",
                   well=("#6D727A", "#FAFBFC", "#30343A"),
                   screen=("#3E4958", "#263039", 10), keys=("#F4F5F7", "#C9CDD3", "#FFFFFF", "#767B84"),
                   plate=("#D3D7DD", "#BFC4CB"), mark=("#8A8F98", "#F7F8FA"),
                   font="Tahoma", button_color="#1F2A38", label_color="#1F2A38",
                   grid_font=("Tahoma", 7), text="#101820", hilight="#FF5A2A", fill="#E4EAF1",
                   line="#8796A8", fill_windows=1),
    "SilverSmall": dict(layout=layout_small, grain=grain_brushed, seed=11,
                        body=("#E9EBEF", "#AEB3BB"), edge="#3C4048", light="#FFFFFF", dark="#7E838C",
                        well=("#6D727A", "#FAFBFC", "#30343A"),
                        screen=("#3E4958", "#263039", 10), keys=("#F4F5F7", "#C9CDD3", "#FFFFFF", "#767B84"),
                        plate=("#D3D7DD", "#BFC4CB"), mark=None,
                        font="Tahoma", button_color="#1F2A38", label_color="#1F2A38",
                        grid_font=("Tahoma", 7), text="#101820", hilight="#FF5A2A", fill="#E4EAF1",
                        line="#8796A8", fill_windows=1),
    "LCD": dict(layout=layout_device, grain=grain_plain, seed=3,
                body=("#3A3E45", "#1F2226"), edge="#0C0D0F", light="#5C626C", dark="#15171A",
                well=("#101113", "#5A606A", "#0A0B0C"),
                screen=("#B3C2A2", "#97A687", 7), keys=("#5A5F68", "#3F434A", "#7A808A", "#1A1C20"),
                plate=("#A9B898", "#9AA98A"), mark=("#14161A", "#4E545D"),
                font="Tahoma", button_color="#D8E2CC", label_color="#1E2A18",
                grid_font=("Tahoma", 7), text="#1E2A18", hilight="#10180C", fill="#C5D3B6",
                line="#6F7F61", fill_windows=0),
    "LCDSmall": dict(layout=layout_small, grain=grain_plain, seed=5,
                     body=("#3A3E45", "#1F2226"), edge="#0C0D0F", light="#5C626C", dark="#15171A",
                     well=("#101113", "#5A606A", "#0A0B0C"),
                     screen=("#B3C2A2", "#97A687", 7), keys=("#5A5F68", "#3F434A", "#7A808A", "#1A1C20"),
                     plate=("#A9B898", "#9AA98A"), mark=None,
                     font="Tahoma", button_color="#D8E2CC", label_color="#1E2A18",
                     grid_font=("Tahoma", 7), text="#1E2A18", hilight="#10180C", fill="#C5D3B6",
                     line="#6F7F61", fill_windows=0),
    "Green": dict(layout=layout_device, grain=grain_brushed, seed=19,
                  body=("#3F7F4E", "#1D4628"), edge="#0B1E0F", light="#74B483", dark="#143320",
                  well=("#0E2414", "#6FA87C", "#061008"),
                  screen=("#10241A", "#07140D", 6), keys=("#4F9461", "#2E6340", "#86C394", "#123019"),
                  plate=("#0F2216", "#0A1A10"), mark=("#143A1E", "#5E9C6C"),
                  font="Tahoma", button_color="#F0FFE8", label_color="#7CFF8C",
                  grid_font=("Tahoma", 7), text="#B8FFC0", hilight="#D8FF50", fill="#1F5C32",
                  line="#2FA34F", fill_windows=1),
    "Blue": dict(layout=layout_classic, grain=grain_brushed, seed=23,
                 body=("#6A93CF", "#2A4C86"), edge="#0E1D3A", light="#A7C4EE", dark="#1C3766",
                 well=("#1A3260", "#9DBBE6", "#0B1630"),
                 screen=("#16294D", "#0C1831", 8), keys=("#84A8DC", "#4C72B0", "#C3D8F5", "#1E3A6C"),
                 plate=("#3D62A0", "#31548F"), mark=("#22417A", "#8FB1E3"),
                 font="Tahoma", button_color="#FFFFFF", label_color="#FFFFFF",
                 grid_font=("Tahoma", 7), text="#0C1A33", hilight="#FFD040", fill="#D6E2F4",
                 line="#5E7FB8", fill_windows=1),
    "Brown": dict(layout=layout_classic, grain=grain_wood, seed=29,
                  body=("#94633B", "#5C3820"), edge="#24140A", light="#C1905F", dark="#3E2414",
                  well=("#3A2212", "#C89D70", "#1E1008"),
                  screen=("#EFE5CF", "#DCCDAE", 5), keys=("#D9B88E", "#AD8559", "#F2DDBE", "#5A3820"),
                  plate=("#7A4E2C", "#6A4226"), mark=("#4A2C16", "#B4835A"),
                  font="Tahoma", button_color="#3A2410", label_color="#FBEBD0",
                  grid_font=("Tahoma", 7), text="#3A2410", hilight="#C0281A", fill="#FFF9EC",
                  line="#B0906C", fill_windows=1),
}


def draw(skin, layout):
    w, h = layout["size"]
    canvas = Canvas(w, h)
    outline = Outline(w, h, layout["steps"])
    top, bottom = (hexrgb(c) for c in skin["body"])
    draw_body(canvas, outline, top, bottom, skin["grain"](skin["seed"]),
              hexrgb(skin["edge"]), hexrgb(skin["light"]), hexrgb(skin["dark"]))
    shadow, highlight, inner = (hexrgb(c) for c in skin["well"])
    grid = layout["grid"]
    well(canvas, grid, 2, shadow, highlight, inner)
    s_top, s_bottom, sheen = skin["screen"]
    screen(canvas, grid, hexrgb(s_top), hexrgb(s_bottom), sheen)
    lx, ly, lw, lh = layout["label"]
    plate = (lx - 3, ly - 1, lw + 5, lh + 2)
    well(canvas, plate, 1, shadow, highlight, inner)
    canvas.gradient(plate, *(hexrgb(c) for c in skin["plate"]))
    face_top, face_bottom, key_light, key_dark = (hexrgb(c) for c in skin["keys"])
    for rect in layout["buttons"].values():
        key(canvas, rect, face_top, face_bottom, key_light, key_dark)
    if layout["mark"] and skin["mark"]:
        engrave(canvas, *layout["mark"], "TOLVEX", *(hexrgb(c) for c in skin["mark"]))
    if layout.get("divider"):
        canvas.fill((3, layout["divider"], w - 6, 1), hexrgb(skin["dark"]))
        canvas.fill((3, layout["divider"] + 1, w - 6, 1), hexrgb(skin["light"]))
    for cx, cy in layout.get("screws", []):
        screw(canvas, cx, cy, face_bottom, key_dark, key_light)
    return canvas


def skin_file(name, skin, layout):
    """Keys in the order the program itself writes them."""
    font = skin["font"]
    gx, gy, gw, gh = layout["grid"]
    lx, ly, lw, lh = layout["label"]
    lines = ["[Tolvex Skin]", "TolvexVersion=2.3", "FileformatVersion=1", "",
             "[Background Image]", "Filename=%s.bmp" % name, "TransparentColor=%d" % colorref("#FF00FF"), "",
             "[Desktop Grid]", "Left=%d" % gx, "Top=%d" % gy, "Width=%d" % gw, "Height=%d" % gh,
             "FontName=%s" % skin["grid_font"][0], "FontSize=%d" % skin["grid_font"][1],
             "FillMiniWindows=%d" % skin["fill_windows"], "TextColor=%d" % colorref(skin["text"]),
             "HilightColor=%d" % colorref(skin["hilight"]), "FillColor=%d" % colorref(skin["fill"]),
             "LineColor=%d" % colorref(skin["line"]), "",
             "[Coordinates]", "Left=%d" % lx, "Top=%d" % ly, "Width=%d" % lw, "Height=%d" % lh,
             "FontName=%s" % font, "FontSize=%d" % layout["button_pt"],
             "FontColor=%d" % colorref(skin["label_color"]), ""]
    for n, hint in enumerate(BUTTON_HINTS):
        x, y, w, h = layout["buttons"][n]
        face = SYMBOL_FACES.get(n, font)
        size = layout["symbol_pt"] if n in SYMBOL_FACES else layout["button_pt"]
        lines += ["[%s Button]" % hint, "Left=%d" % x, "Top=%d" % y, "Width=%d" % w, "Height=%d" % h,
                  "FontName=%s" % face, "FontColor=%d" % colorref(skin["button_color"]), "FontSize=%d" % size, ""]
    return "\r\n".join(lines)


def main():
    for name, skin in SKINS.items():
        layout = skin["layout"]()
        draw(skin, layout).write_bmp(os.path.join(HERE, name + ".bmp"))
        with open(os.path.join(HERE, name + ".olv"), "w", newline="") as f:
            f.write(skin_file(name, skin, layout))


if __name__ == "__main__":
    main()
