#!/usr/bin/env python3
"""Writes the pictures of the water surfaces, from code and deterministically, as small
uncompressed 32-bit RGBA DDS files below data/effect:

- caustics/caustics00.dds .. caustics04.dds (64 x 64): five steps of one animation of caustic
  light, bright ridges where crossing waves focus the sun, in red, green and blue alike; each
  picture tiles, and the fifth leads back into the first, as the pass loops through them;
- foam.dds (64 x 64): a round blot of foam, white with its shape in alpha (the foam decals);
- spa_foam.dds (64 x 64): churned bubbly foam that tiles, white with its density in alpha;
- waterfoam.dds (64 x 64): streaks of falling foam that tile, white with their density in alpha
  (waterfall sheets);
- watercurtain0.dds .. watercurtain2.dds (32 x 64): thin falling streams that tile, white with
  their shape in alpha, each with streams of its own spacing;
- ripple.dds (32 x 32): the ripple stamp, one ring (its crest in every channel and in alpha)
  with a trough inside it, nothing at the corners, as a drop leaves on still water;
- data/rock/rock30.jpg (64 x 64): the stone picture of the stream's rock border;
- data/washes/solid78.jpg (16 x 16): the one colour of a stream's bed, a muddy blue-grey.

Usage: scripts/data/make_water_data.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sky_pictures import clamp8, dds_bytes  # noqa: E402
from make_rock_data import stone_picture  # noqa: E402
from make_startup_data import write  # noqa: E402
from make_terrain_textures import jpeg  # noqa: E402

CAUSTIC_FRAMES = 5
TAU = 2 * math.pi


def hash01(x, y, seed):
    """A repeatable value in 0..1 for an integer lattice point."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def tiling_noise(u, v, cells, seed):
    """Smooth value noise on a lattice of cells x cells that wraps at the picture's edges."""
    x, y = u * cells, v * cells
    x0, y0 = int(math.floor(x)), int(math.floor(y))
    fx, fy = x - x0, y - y0
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

    def at(i, j):
        return hash01(i % cells, j % cells, seed)
    top = at(x0, y0) * (1 - sx) + at(x0 + 1, y0) * sx
    bottom = at(x0, y0 + 1) * (1 - sx) + at(x0 + 1, y0 + 1) * sx
    return top * (1 - sy) + bottom * sy


def caustic(frame, size=64):
    # Waves of whole periods across the picture, so it tiles; their phases advance by a whole
    # turn over the five pictures, so the animation loops.
    waves = [(1, 2, 0.0), (2, -1, 1.3), (-1, 3, 2.1), (3, 1, 0.7)]
    phase = frame / CAUSTIC_FRAMES * TAU
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u, v = x / size, y / size
            s = sum(math.cos(TAU * (a * u + b * v) + p + phase * (1 if k % 2 == 0 else -1))
                    for k, (a, b, p) in enumerate(waves))
            # Light gathers along the lines where the summed waves cross zero.
            ridge = math.exp(-(s * s) * 1.6)
            c = clamp8((0.15 + 0.85 * ridge) * 255)
            row.append((c, c, c, 255))
        rows.append(row)
    return dds_bytes(size, size, [rows])


def foam_blot(size=64):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u, v = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
            r = math.hypot(u, v)
            bubbles = tiling_noise((x + 0.5) / size, (y + 0.5) / size, 8, 3)
            a = max(0.0, 1 - r) ** 0.7 * (0.55 + 0.45 * bubbles) if r < 1 else 0.0
            row.append((255, 255, 255, clamp8(a * 255)))
        rows.append(row)
    return dds_bytes(size, size, [rows])


def churned_foam(size=64, seed=11):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u, v = x / size, y / size
            n = 0.6 * tiling_noise(u, v, 4, seed) + 0.4 * tiling_noise(u, v, 16, seed + 1)
            a = max(0.0, min(1.0, (n - 0.35) * 2.2))
            row.append((255, 255, 255, clamp8(a * 255)))
        rows.append(row)
    return dds_bytes(size, size, [rows])


def falling_foam(size=64, seed=23):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u, v = x / size, y / size
            # Stretched down the fall: many cells across, few along.
            n = 0.7 * tiling_noise(u, v * 0.25, 16, seed) + 0.3 * tiling_noise(u, v, 8, seed + 2)
            a = max(0.0, min(1.0, (n - 0.3) * 2.0))
            row.append((255, 255, 255, clamp8(a * 255)))
        rows.append(row)
    return dds_bytes(size, size, [rows])


def curtain(index, width=32, height=64):
    streams = (4, 6, 8)[index]
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            u, v = x / width, y / height
            across = math.cos(TAU * streams * u) * 0.5 + 0.5
            wobble = tiling_noise(u, v, 4, 31 + index)
            a = max(0.0, across ** 6 * (0.5 + 0.5 * wobble))
            row.append((255, 255, 255, clamp8(min(1.0, a * 1.4) * 255)))
        rows.append(row)
    return dds_bytes(width, height, [rows])


def ripple(size=32):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
            # Crest at 0.7 of the radius, a shallow trough inside, flat beyond the rim.
            h = math.exp(-((d - 0.7) / 0.12) ** 2) - 0.35 * math.exp(-((d - 0.35) / 0.15) ** 2)
            h = 0.0 if d >= 1.0 else max(0.0, h)
            c = clamp8(h * 255)
            row.append((c, c, c, c))
        rows.append(row)
    return dds_bytes(size, size, [rows])


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), 'data')
    effect = os.path.join(root, 'effect')
    for k in range(CAUSTIC_FRAMES):
        write(os.path.join(effect, 'caustics', 'caustics%02d.dds' % k), caustic(k))
    write(os.path.join(effect, 'foam.dds'), foam_blot())
    write(os.path.join(effect, 'spa_foam.dds'), churned_foam())
    write(os.path.join(effect, 'waterfoam.dds'), falling_foam())
    for k in range(3):
        write(os.path.join(effect, 'watercurtain%d.dds' % k), curtain(k))
    write(os.path.join(effect, 'ripple.dds'), ripple())
    write(os.path.join(root, 'rock', 'rock30.jpg'), stone_picture(7, (120, 116, 108)))
    write(os.path.join(root, 'washes', 'solid78.jpg'), jpeg(16, 16, lambda x, y: (92, 104, 112)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
