#!/usr/bin/env python3
"""Writes the patio data: the pictures new patios and patio stairs start with.

data/region/paver726.jpg (the patio's surface: light square pavers), data/region/paver499.jpg
(its coping: dark grey slabs), data/retwall/stone646.jpg (the stairs' frame and risers) and
data/retwall/stone506.jpg (their treads) are small tileable baseline JPEG pictures, one 36-inch
tile each, plain enough that their mean colour tells them apart on the screen.
Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_patio_data.py [data folder]   (default: data/ beside scripts/)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_terrain_textures import jpeg  # noqa: E402
from make_accent_data import write  # noqa: E402

SIZE = 64


def squares(base, joint, count):
    """A grid of square pavers with thin joints and a slight shade per paver."""
    side = SIZE // count

    def pixel(x, y):
        if x % side == 0 or y % side == 0:
            return joint
        shade = ((x // side) * 3 + (y // side) * 5) % 3 * 5
        return tuple(max(0, min(255, c - shade)) for c in base)
    return pixel


def courses(base, joint, rows):
    """Stone courses of uneven length: a joint every row and at a few places along it."""
    height = SIZE // rows

    def pixel(x, y):
        row = y // height
        if y % height == 0 or (x + row * 23) % 29 == 0:
            return joint
        shade = ((x + row * 23) // 29 * 7 + row * 3) % 4 * 5
        return tuple(max(0, min(255, c - shade)) for c in base)
    return pixel


PICTURES = {
    ('region', 'paver726.jpg'): squares((206, 196, 176), (150, 144, 132), 4),
    ('region', 'paver499.jpg'): squares((92, 92, 96), (64, 64, 66), 2),
    ('retwall', 'stone646.jpg'): courses((138, 120, 100), (84, 78, 70), 4),
    ('retwall', 'stone506.jpg'): squares((176, 168, 156), (120, 116, 108), 2),
}


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    for (folder, name), pixel in PICTURES.items():
        write(os.path.join(data, folder, name), jpeg(SIZE, SIZE, pixel))


if __name__ == '__main__':
    main()
