#!/usr/bin/env python3
"""Writes the papers of the drawn picture styles as small uncompressed DDS files (32-bit RGBA),
from code and deterministically: data/default/renderstyle_pencil.dds (diagonal hatching),
renderstyle_painting.dds (canvas weave) and renderstyle_watercolor.dds (soft blotches). Each is
a grey around one half, so the style pass keeps the picture's brightness on average.

Usage (from the repository root): scripts/data/make_renderstyle_pictures.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sky_pictures import clamp8, dds_bytes, noise, write  # noqa: E402

SIZE = 64


def grey(v):
    g = clamp8(v)
    return (g, g, g, 255)


def pencil():
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            # Strokes along the diagonal, with a little grain; period 8 so the picture tiles.
            stroke = 0.5 + 0.5 * math.cos((x + y) * 2 * math.pi / 8)
            grain = noise(x / 4.0, y / 4.0, 11) - 0.5
            row.append(grey(128 + 26 * (0.5 - stroke) + 16 * grain))
        rows.append(row)
    return rows


def painting():
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            weave = math.sin(x * 2 * math.pi / 4) * math.sin(y * 2 * math.pi / 4)
            dab = noise(x / 8.0, y / 8.0, 23) - 0.5
            row.append(grey(128 + 14 * weave + 24 * dab))
        rows.append(row)
    return rows


def watercolor():
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            blotch = noise(x / 16.0, y / 16.0, 37) - 0.5
            fibre = noise(x / 2.0, y / 2.0, 41) - 0.5
            row.append(grey(134 + 36 * blotch + 8 * fibre))
        rows.append(row)
    return rows


def main():
    for name, rows in (('pencil', pencil()), ('painting', painting()), ('watercolor', watercolor())):
        write('data/default/renderstyle_%s.dds' % name, dds_bytes(SIZE, SIZE, [rows]))
    print('render style papers written')
    return 0


if __name__ == '__main__':
    sys.exit(main())
