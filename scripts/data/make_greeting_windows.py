#!/usr/bin/env python3
"""Makes the pictures of Sodwick Designer's greeting windows and of the default company logo:

- data/ui/bitmaps/2098.png: the splash picture (530 x 348), light in its top-left corner, so
  its texts are dark grey.
- data/ui/bitmaps/2000.png: the about box picture (530 x 348): a header of sky and hills above
  the version text (84), paper where the support text (142) and the legal notice (315) stand,
  a strip of green below them; light in its top-left corner, so its texts are dark grey.
- data/ui/bitmaps/2238.png: the welcome menu's background (580 x 480): the same header above
  the version text (114), paper under the items (138 to 472), a strip of green below.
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


def hill_picture(width, height, band_top):
    """A pale sky over two rolling bands of green; the top-left stays light."""
    def pixel(x, y):
        if y < band_top:
            return SKY if y > band_top // 2 else PAPER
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
    write(os.path.join(bitmaps, '2098.png'), png(530, 348, hill_picture(530, 348, 250)))
    write(os.path.join(bitmaps, '2000.png'), png(530, 348, header_picture(530, 348, 78, 338)))
    write(os.path.join(bitmaps, '2238.png'), png(580, 480, header_picture(580, 480, 108, 476)))
    write(os.path.join(bitmaps, '8354.png'), png(13, 13, check_mark))
    write(os.path.join(bitmaps, '2225.png'), png(62, 17, close_box(False)))
    write(os.path.join(bitmaps, '2224.png'), png(62, 17, close_box(True)))
    write(os.path.join(root, 'symbol', 'other', 'Corvane1.jpg'), jpeg(128, 64, logo))


if __name__ == '__main__':
    main()
