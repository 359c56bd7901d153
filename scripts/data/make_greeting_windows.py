#!/usr/bin/env python3
"""Makes the pictures of Sodwick Designer's greeting windows and of the default company logo:

- data/ui/bitmaps/2098.png: the splash picture (530 x 348), light in its top-left corner, so
  its texts are dark grey: two bands of green hills (250 to 300) between a pale sky and paper at
  the bottom, where the legal notice stands (from 315), so that its dark grey reads.
- data/ui/bitmaps/2000.png: the about box picture (530 x 348): a header of sky and hills above
  the version text (84), paper where the support text (142) and the legal notice (315) stand,
  a strip of green below them; light in its top-left corner, so its texts are dark grey. Left
  of the support text (x below 146) a garden seen from above fills the body: lawn, a path of
  stepping stones, round shrubs, a flower bed and a tree.
- data/ui/bitmaps/2238.png: the welcome menu's background (580 x 480): the same header above
  the version text (114), paper under the items (138 to 472), a strip of green below. The same
  garden fills the body left of the items' hit rectangles (x below 150), and each of the first
  six rows has its picture in the 68 pixels its hit rectangle reaches left of its text (a new
  page, a folder, a house, a wand, a play button, a photograph of a house for the photo
  program), centred on the row. The photo program's own welcome menu, which shares the picture
  and leaves the sixth row out, paints paper over that row's picture.
- data/ui/bitmaps/8354.png: the check mark of "Show these options at startup" (13 x 13, alpha).
- data/ui/bitmaps/2225.png and 2224.png: the close box, normal and under the mouse (62 x 17).
  The windows draw it at their top-right corner with only its left 31 pixels inside them, so
  the box and its cross stand there; the rest is transparent.
- data/symbol/other/Corvane1.jpg: the neutral logo offered when a design has none (128 x 64).

Plain shapes in flat colours: small files. Deterministic: run it again and the files come out
byte for byte the same.
Usage: scripts/data/make_greeting_windows.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_retoucher_ui_data import png  # noqa: E402
from make_startup_data import write  # noqa: E402
from make_terrain_textures import jpeg  # noqa: E402

PAPER = (236, 240, 232, 255)
LEAF = (92, 138, 78, 255)
DEEP = (54, 96, 62, 255)
SKY = (206, 222, 234, 255)


def hill_picture(width, height, band_top, band_bottom):
    """A pale sky over two rolling bands of green, paper below them; the top-left stays light."""
    def pixel(x, y):
        if y < band_top:
            return SKY if y > band_top // 2 else PAPER
        if y >= band_bottom:
            return PAPER
        wave = int(10 * ((x * 7) % 61) / 61)
        if y < band_top + 14 + wave:
            return LEAF
        return DEEP
    return pixel


def header_picture(width, height, header_bottom, footer_top):
    """Sky fading to a pale blue over rolling hills in a header band, paper below it for the
    texts, a green strip at the bottom; the top-left corner is light sky."""
    def pixel(x, y):
        if y >= footer_top:
            return LEAF
        if y >= header_bottom:
            return PAPER
        ridge = header_bottom - 22 + 7 * math.sin(x / 41.0) + 4 * math.sin(x / 13.0 + 1.0)
        if y >= ridge + 10:
            return DEEP
        if y >= ridge:
            return LEAF
        t = y / float(header_bottom)
        return tuple(int(round(PAPER[i] + (SKY[i] - PAPER[i]) * t)) for i in range(3)) + (255,)
    return pixel


GRASS = (120, 170, 84, 255)
GRASS_DARK = (98, 150, 70, 255)
STONE = (196, 188, 172, 255)
STONE_EDGE = (150, 142, 128, 255)
SHRUB = (58, 110, 60, 255)
SHRUB_LIGHT = (84, 140, 78, 255)
BED = (122, 86, 60, 255)
BLOOM = ((214, 72, 90, 255), (240, 200, 70, 255), (170, 110, 200, 255))
TRUNK_SHADE = (44, 84, 48, 255)
INK = (70, 92, 74, 255)
ACCENT = (196, 120, 48, 255)


def garden(left, top, right, bottom):
    """A small garden seen from above in the rectangle, framed by a pale line: lawn with mowing
    stripes, stepping stones winding down its middle, a bed of flowers, round shrubs and a tree
    throwing its shadow. None outside the rectangle."""
    width, height = right - left, bottom - top
    shrubs = [(0.22, 0.16, 0.11), (0.78, 0.30, 0.13), (0.18, 0.62, 0.10), (0.80, 0.74, 0.12)]
    tree = (0.70, 0.50, 0.22)

    def pixel(x, y):
        if not (left <= x < right and top <= y < bottom):
            return None
        if x in (left, right - 1) or y in (top, bottom - 1):
            return (214, 220, 206, 255)
        u, v = (x - left) / float(width), (y - top) / float(height)
        px, py = x - left, y - top
        # The tree: a crown with lighter leaves over its shadow, offset down and right.
        tx, ty, tr = tree[0] * width, tree[1] * height, tree[2] * width
        d = math.hypot(px - tx, py - ty)
        if d < tr:
            return SHRUB_LIGHT if (px * 5 + py * 3) % 17 < 6 and d < tr - 3 else SHRUB
        if math.hypot(px - tx - 6, py - ty - 8) < tr:
            return TRUNK_SHADE
        for sx, sy, sr in shrubs:
            d = math.hypot(px - sx * width, py - sy * height)
            if d < sr * width:
                return SHRUB_LIGHT if d < sr * width * 0.45 else SHRUB
        # The flower bed along the bottom with dots of bloom.
        if v > 0.86 and 0.08 < u < 0.92:
            if (px % 9) in (3, 4) and (py % 7) in (2, 3):
                return BLOOM[(px // 9 + py // 7) % 3]
            return BED
        # Stepping stones on a gentle curve from the top to the bed.
        cx = width * (0.42 + 0.12 * math.sin(v * 5.0))
        step = height / 9.0
        k = round(py / step)
        sy = k * step
        d = math.hypot((px - cx) / 1.4, py - sy)
        if 0 < k < 8 and d < step * 0.38:
            return STONE_EDGE if d > step * 0.38 - 1.6 else STONE
        return GRASS if (px // 6) % 2 == 0 else GRASS_DARK
    return pixel


def row_icon(kind, cx, cy):
    """The picture of a welcome row, about 30 pixels square around (cx, cy); None where it does
    not draw."""
    def pixel(x, y):
        dx, dy = x - cx, y - cy
        if abs(dx) > 16 or abs(dy) > 16:
            return None
        if kind == 0:  # a new page with a plus
            if -9 <= dx <= 9 and -12 <= dy <= 12:
                if (abs(dx) <= 1 and abs(dy) <= 6) or (abs(dy) <= 1 and abs(dx) <= 6):
                    return ACCENT
                return INK if abs(dx) >= 8 or abs(dy) >= 11 else (252, 252, 248, 255)
        elif kind == 1:  # a folder
            if -13 <= dx <= -2 and -11 <= dy <= -7:
                return ACCENT
            if -13 <= dx <= 13 and -8 <= dy <= 10:
                return INK if abs(dx) >= 12 or dy in (-8, 10) else (230, 178, 92, 255)
        elif kind == 2:  # a house
            if dy < -1 and abs(dx) <= dy + 14:
                return (170, 70, 56, 255)
            if -9 <= dx <= 9 and -1 <= dy <= 12:
                if -3 <= dx <= 3 and dy >= 4:
                    return INK
                return (236, 226, 204, 255) if abs(dx) < 9 and dy < 12 else INK
        elif kind == 3:  # a wand and its star
            if abs(dx + dy) <= 1 and -12 <= dx <= 4:
                return INK
            sx, sy = dx - 7, dy + 7
            if abs(sx) + abs(sy) <= 7 and (abs(sx) <= 1 or abs(sy) <= 1 or abs(sx) + abs(sy) <= 3):
                return (240, 196, 60, 255)
        elif kind == 5:  # a photograph: a house under a sky, in a white frame
            if -13 <= dx <= 13 and -10 <= dy <= 10:
                if abs(dx) >= 12 or abs(dy) >= 9:
                    return INK if abs(dx) == 13 or abs(dy) == 10 else (252, 252, 248, 255)
                if dy >= 5:
                    return GRASS
                if -7 <= dy < -1 and abs(dx + 1) <= dy + 8:
                    return (170, 70, 56, 255)
                if -1 <= dy < 5 and -6 <= dx <= 4:
                    return INK if -2 <= dx <= 0 and dy >= 1 else (236, 226, 204, 255)
                return (150, 190, 230, 255)
        elif kind == 4:  # a play button
            d = math.hypot(dx, dy)
            if d <= 13:
                if -4 <= dx <= 6 and abs(dy) <= (6 - dx) * 0.6:
                    return (252, 252, 248, 255)
                return INK if d > 11.5 else ACCENT
        return None
    return pixel


def with_pictures(base, *layers):
    """The base picture with each layer drawn over it where the layer draws."""
    def pixel(x, y):
        for layer in layers:
            colour = layer(x, y)
            if colour is not None:
                return colour
        return base(x, y)
    return pixel


def check_mark(x, y):
    # Two strokes of a tick, 2 pixels wide.
    on = (y - x == 3 or y - x == 4) and x <= 5 or (x + y == 13 or x + y == 14) and x >= 4
    return (40, 96, 40, 255) if on and 1 <= x <= 11 and 1 <= y <= 11 else (0, 0, 0, 0)


def close_box(hot):
    """A square of 15 pixels with a white cross, in the left 31 pixels the windows show: deep
    green, red under the mouse."""
    def pixel(x, y):
        face = (196, 64, 48, 255) if hot else DEEP
        if not (8 <= x <= 22 and 1 <= y <= 15):
            return (0, 0, 0, 0)
        cx, cy = x - 15, y - 8
        if abs(cx) <= 4 and abs(cy) <= 4 and (abs(cx - cy) <= 0 or abs(cx + cy) <= 0):
            return (255, 255, 255, 255)
        return face
    return pixel


def logo(x, y):
    # A leaf-green roundel and a bar on white: a logo that shows its aspect ratio (2:1).
    dx, dy = x - 32, y - 32
    if dx * dx + dy * dy <= 24 * 24:
        return (70, 128, 70)
    if 64 <= x <= 120 and 26 <= y <= 38:
        return (54, 96, 62)
    return (255, 255, 255)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    bitmaps = os.path.join(root, 'ui', 'bitmaps')
    write(os.path.join(bitmaps, '2098.png'), png(530, 348, hill_picture(530, 348, 250, 300)))
    write(os.path.join(bitmaps, '2000.png'),
          png(530, 348, with_pictures(header_picture(530, 348, 78, 338), garden(12, 96, 146, 326))))
    # Row i's text rectangle runs from y 138 + 49 i to 163 + 49 i; its picture stands in the
    # hit rectangle's 68 pixels left of the text (165 to 233).
    icons = [row_icon(i, 199, 150 + 49 * i) for i in range(6)]
    write(os.path.join(bitmaps, '2238.png'),
          png(580, 480, with_pictures(header_picture(580, 480, 108, 476), garden(12, 124, 150, 464), *icons)))
    write(os.path.join(bitmaps, '8354.png'), png(13, 13, check_mark))
    write(os.path.join(bitmaps, '2225.png'), png(62, 17, close_box(False)))
    write(os.path.join(bitmaps, '2224.png'), png(62, 17, close_box(True)))
    write(os.path.join(root, 'symbol', 'other', 'Corvane1.jpg'), jpeg(128, 64, logo))


if __name__ == '__main__':
    main()
