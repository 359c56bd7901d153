#!/usr/bin/env python3
"""Writes the hedge data, from code and deterministically:

- data/hedge/Juniper.jpg: the default hedge material, dense dark-green foliage (64 x 64,
  repeating every 24 in on the hedge);
- data/hedge/leaf/Juniper_leaf.tga: its leaf card, a 32-bit picture of one pointed leaf on a
  clear background (alpha 0 outside the leaf), its base at the bottom centre;
- data/hedge/Privet.jpg: a lighter-green material without a leaf picture beside it, so a hedge
  of it has no leaf cards;
- data/hedge/hedge.inf: the two materials' category (Foliage), the picture browser's page for them.

Usage (from the repository root): scripts/data/make_hedge_data.py [data folder]
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_startup_data import write  # noqa: E402
from make_terrain_textures import jpeg  # noqa: E402
from make_region_data import description  # noqa: E402


def foliage(base, seed):
    """Mottled leaves around a base colour; repeats across the picture's edges."""
    def pixel(x, y):
        a = 2 * math.pi * x / 64
        b = 2 * math.pi * y / 64
        t = (math.sin(3 * a + seed) * math.cos(5 * b) + math.sin(7 * a + 2 * b + seed) * 0.5 +
             math.cos(11 * b - 4 * a) * 0.35)
        shade = int(round(14 * t))
        return tuple(max(0, min(255, c + shade)) for c in base)
    return pixel


def tga32(width, height, pixel):
    """Uncompressed 32-bit true-colour TGA, bottom row first, with 8 alpha bits."""
    header = struct.pack('<BBBHHBHHHHBB', 0, 0, 2, 0, 0, 0, 0, 0, width, height, 32, 8)
    body = bytearray()
    for y in range(height - 1, -1, -1):
        for x in range(width):
            r, g, b, a = pixel(x, y)
            body += bytes((b, g, r, a))
    return header + bytes(body)


def leaf(x, y):
    """A pointed leaf whose tip is at the top centre and whose base is at the bottom centre."""
    u = (x + 0.5) / 32 - 0.5
    v = (y + 0.5) / 32
    half = 0.38 * math.sin(math.pi * v) ** 0.8
    if abs(u) > half or v < 0.04 or v > 0.97:
        return (40, 72, 36, 0)
    vein = abs(u) < 0.03
    shade = int(20 * (1 - abs(u) / max(half, 1e-3)))
    return (46 + shade, 96 + shade, 40 + shade, 255) if not vein else (90, 130, 70, 255)


JUNIPER = (52, 86, 44)
PRIVET = (92, 132, 64)


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    out = lambda *parts: os.path.join(data, 'hedge', *parts)  # noqa: E731
    write(out('Juniper.jpg'), jpeg(64, 64, foliage(JUNIPER, 0.7)))
    write(out('Privet.jpg'), jpeg(64, 64, foliage(PRIVET, 2.1)))
    write(out('leaf', 'Juniper_leaf.tga'), tga32(32, 32, leaf))
    write(out('hedge.inf'), description({'Foliage': ['Juniper.jpg', 'Privet.jpg']}))
    print('hedge data written')
    return 0


if __name__ == '__main__':
    sys.exit(main())
