#!/usr/bin/env python3
"""Writes the data of the picture effects, from code and deterministically, as small
uncompressed 32-bit RGBA DDS files:

- smaa_area.dds (16 x 16): at column d0 and row d1 (the distances from a pixel to the two ends
  of the edge run it lies on), the pixel centre's place along the run, (d0 + 0.5) / (d0 + d1 + 1),
  in red (0 .. 255); the blend-weight pass interpolates the run's end heights with it;
- smaa_search.dds (16 x 1): 255 for the steps an edge search may take (1 to 15), 0 after;
- data/sky/lens_flare.dds (128 x 128): the flare's 2 x 2 atlas: a soft spot (column 0, row 0),
  a hexagonal ghost (column 0, row 1), the sun's glow with rays (column 1, row 0) and a thin
  halo ring (column 1, row 1), white on black (the sprites add);
- data/effect/snowflake.dds (32 x 32): a soft six-armed flake, white with its shape in alpha.

Usage: scripts/data/make_effect_data.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sky_pictures import clamp8, dds_bytes  # noqa: E402
from make_startup_data import write  # noqa: E402

SIZE = 16
MAX_SEARCH = 15


def area():
    rows = []
    for d1 in range(SIZE):
        row = []
        for d0 in range(SIZE):
            v = clamp8((d0 + 0.5) / (d0 + d1 + 1) * 255)
            row.append((v, v, v, 255))
        rows.append(row)
    return dds_bytes(SIZE, SIZE, [rows])


def search():
    row = [((255 if k < MAX_SEARCH else 0),) * 3 + (255,) for k in range(SIZE)]
    return dds_bytes(SIZE, 1, [[row]])


def flare_atlas(size=128):
    half = size // 2

    def quarter(kind, x, y):
        u = (x + 0.5) / half * 2 - 1
        v = (y + 0.5) / half * 2 - 1
        r = math.hypot(u, v)
        if kind == 0:  # soft spot
            a = max(0.0, 1 - r) ** 2
        elif kind == 1:  # hexagonal ghost with a brighter rim
            angle = math.atan2(v, u)
            hexr = math.cos(math.pi / 6) / math.cos((angle % (math.pi / 3)) - math.pi / 6)
            edge = r / hexr
            a = 0.0 if edge > 1 else 0.35 + 0.65 * edge ** 4
            a *= max(0.0, min(1.0, (1 - edge) * 8))
        elif kind == 2:  # glow with six rays
            angle = math.atan2(v, u)
            rays = max(0.0, math.cos(angle * 6)) ** 16 * max(0.0, 1 - r)
            a = min(1.0, math.exp(-r * r * 12) + rays * 0.6)
        else:  # halo ring
            a = math.exp(-((r - 0.8) / 0.06) ** 2)
        return clamp8(a * 255)

    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            kind = (x // half) * 2 + (y // half)
            a = quarter(kind, x % half, y % half)
            row.append((a, a, a, a))
        rows.append(row)
    return dds_bytes(size, size, [rows])


def snowflake(size=32):
    def pixel(x, y):
        u = (x + 0.5) / size * 2 - 1
        v = (y + 0.5) / size * 2 - 1
        r = math.hypot(u, v)
        angle = math.atan2(v, u)
        arms = max(0.0, math.cos(angle * 3)) ** 8 + max(0.0, -math.cos(angle * 3)) ** 8
        a = max(0.0, 1 - r) * (0.45 + 0.55 * arms)
        a = min(1.0, a * 1.6) if r < 1 else 0.0
        return (255, 255, 255, clamp8(a * 255))
    rows = [[pixel(x, y) for x in range(size)] for y in range(size)]
    return dds_bytes(size, size, [rows])


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), 'data')
    write(os.path.join(root, 'default', 'smaa_area.dds'), area())
    write(os.path.join(root, 'default', 'smaa_search.dds'), search())
    write(os.path.join(root, 'sky', 'lens_flare.dds'), flare_atlas())
    write(os.path.join(root, 'effect', 'snowflake.dds'), snowflake())
    return 0


if __name__ == '__main__':
    sys.exit(main())
