#!/usr/bin/env python3
"""Writes the two pictures of the 3D grass as small uncompressed DDS files (32-bit RGBA), from
code and deterministically:

- data/default/grass0.dds: one blade for the near grass, drawn along a strip of three segments.
  u runs across the blade, v from the tip (0) down to the root (1); the strip narrows the blade
  itself, so the picture is opaque, a dark root shading into a lighter tip with a midrib.
- data/default/grass1.dds: a clump of tapered blades for the far grass, drawn on one quad; its
  alpha cuts the blades out (the programs discard below one half).

The noise, dither and dither-noise pictures the grass programs also read come with the default
textures (make_default_textures.py).

Usage (from the repository root): scripts/data/make_grass_pictures.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sky_pictures import clamp8, dds_bytes, noise, write  # noqa: E402

ROOT_GREEN = (34, 72, 18)
TIP_GREEN = (122, 170, 58)


def shade(t, grain):
    """The blade's colour t of the way from root (0) to tip (1), with a little grain."""
    return tuple(clamp8(a + (b - a) * t + 18 * grain) for a, b in zip(ROOT_GREEN, TIP_GREEN))


def near_blade(width=16, height=64):
    rows = []
    for y in range(height):
        t = 1 - (y + 0.5) / height
        row = []
        for x in range(width):
            across = abs((x + 0.5) / width - 0.5) * 2
            grain = noise(x / 2.0, y / 6.0, 5) - 0.5
            r, g, b = shade(t, grain)
            rib = 1.12 if across < 0.15 else 1 - 0.25 * across
            row.append((clamp8(r * rib), clamp8(g * rib), clamp8(b * rib), 255))
        rows.append(row)
    return rows


def far_clump(size=64):
    # Blades: root x (fraction), lean (fraction of the height at the tip), height (fraction), width.
    blades = [(0.50, 0.00, 0.98, 0.11), (0.30, -0.12, 0.80, 0.10), (0.70, 0.14, 0.85, 0.10),
              (0.15, -0.10, 0.62, 0.09), (0.86, 0.09, 0.66, 0.09), (0.42, 0.18, 0.72, 0.08),
              (0.60, -0.16, 0.76, 0.08)]
    rows = []
    for y in range(size):
        t = 1 - (y + 0.5) / size  # height above the root
        row = []
        for x in range(size):
            u = (x + 0.5) / size
            cover = 0.0
            for root, lean, top, width in blades:
                if t > top:
                    continue
                s = t / top
                centre = root + lean * s * s
                half = width * 0.5 * (1 - s)
                if abs(u - centre) <= half:
                    cover = max(cover, 1.0)
            grain = noise(x / 3.0, y / 5.0, 9) - 0.5
            r, g, b = shade(t, grain)
            row.append((r, g, b, 255 if cover > 0 else 0))
        rows.append(row)
    return rows


def main():
    blade = near_blade()
    write('data/default/grass0.dds', dds_bytes(len(blade[0]), len(blade), [blade]))
    clump = far_clump()
    write('data/default/grass1.dds', dds_bytes(len(clump[0]), len(clump), [clump]))
    print('grass pictures written')
    return 0


if __name__ == '__main__':
    sys.exit(main())
