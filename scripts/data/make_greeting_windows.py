#!/usr/bin/env python3
"""Makes the pictures of Sodwick Designer's greeting windows and of the default company logo:

- data/ui/bitmaps/2098.png: the splash picture (530 x 348), light in its top-left corner, so
  its texts are dark grey.
- data/ui/bitmaps/2000.png: the about box picture (530 x 348), light as well.
- data/ui/bitmaps/2238.png: the welcome menu's background (580 x 480), light: dark texts.
- data/ui/bitmaps/8354.png: the check mark of "Show these options at startup" (13 x 13, alpha).
- data/ui/bitmaps/2225.png and 2224.png: the close box, normal and under the mouse (62 x 17).
- data/symbol/other/Corvane1.jpg: the neutral logo offered when a design has none (128 x 64).

Plain shapes in flat colours: small files. Deterministic: run it again and the files come out
byte for byte the same.
Usage: scripts/data/make_greeting_windows.py [data folder]   (default: data/ beside scripts/)
"""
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


def check_mark(x, y):
    # Two strokes of a tick, 2 pixels wide.
    on = (y - x == 3 or y - x == 4) and x <= 5 or (x + y == 13 or x + y == 14) and x >= 4
    return (40, 96, 40, 255) if on and 1 <= x <= 11 and 1 <= y <= 11 else (0, 0, 0, 0)


def close_box(hot):
    def pixel(x, y):
        face = (196, 64, 48, 255) if hot else (150, 156, 150, 255)
        if x < 18 or y < 1 or y > 15:
            return (0, 0, 0, 0)
        cx, cy = x - 40, y - 8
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
    write(os.path.join(bitmaps, '2000.png'), png(530, 348, hill_picture(530, 348, 270)))
    write(os.path.join(bitmaps, '2238.png'), png(580, 480, hill_picture(580, 480, 420)))
    write(os.path.join(bitmaps, '8354.png'), png(13, 13, check_mark))
    write(os.path.join(bitmaps, '2225.png'), png(62, 17, close_box(False)))
    write(os.path.join(bitmaps, '2224.png'), png(62, 17, close_box(True)))
    write(os.path.join(root, 'symbol', 'other', 'Corvane1.jpg'), jpeg(128, 64, logo))


if __name__ == '__main__':
    main()
