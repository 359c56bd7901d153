#!/usr/bin/env python3
"""Makes the north arrow's picture data/ui/compass.dds: a compass rose on a clear ground, its
north point (and an N) at the top row, which the arrow lays towards +z. An uncompressed 32-bit
DDS (A8R8G8B8), 128 x 128, rows top-down. Deterministic; run from the repository root:

    python3 scripts/data/make_compass_data.py
"""
import math
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
OUT = os.path.join(ROOT, 'data', 'ui', 'compass.dds')
SIZE = 128
INK = (24, 28, 36)
NORTH = (196, 32, 32)
PAPER = (250, 250, 246)


def write_dds(path, width, height, pixel):
    data = bytearray()
    for y in range(height):
        for x in range(width):
            r, g, b, a = pixel(x, y)
            data += bytes((b, g, r, a))
    pixel_format = struct.pack('<II4sIIIII', 32, 0x41, b'\0\0\0\0', 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                               0xFF000000)
    header = struct.pack('<IIIIIII', 124, 0x100F, height, width, width * 4, 0, 0) + bytes(44) + pixel_format
    header += struct.pack('<IIIII', 0x1000, 0, 0, 0, 0)
    with open(path + '.tmp', 'wb') as f:
        f.write(b'DDS ' + header + bytes(data))
    os.replace(path + '.tmp', path)


def inside_triangle(p, a, b, c):
    def side(u, v, w):
        return (u[0] - w[0]) * (v[1] - w[1]) - (v[0] - w[0]) * (u[1] - w[1])
    d1, d2, d3 = side(p, a, b), side(p, b, c), side(p, c, a)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def points(angle, length, width):
    """The two halves of one point of the rose: tip, left and right base corners."""
    c, s = math.cos(angle), math.sin(angle)
    tip = (c * length, s * length)
    left = (-s * width, c * width)
    right = (s * width, -c * width)
    return tip, left, right


def letter_n(x, y):
    """An N of strokes 3 units wide in the box x -7..7, y -56..-40 (top of the picture)."""
    if not (-7 <= x <= 7 and -56 <= y <= -40):
        return False
    if x <= -4 or x >= 4:
        return True
    t = (y + 56) / 16.0
    return abs(x - (-5.5 + 11 * t)) <= 1.8


def pixel(px, py):
    # Four samples a pixel, for smooth edges.
    cover = [0, 0, 0, 0]  # paper, ink, north, ring
    for sy in (0.25, 0.75):
        for sx in (0.25, 0.75):
            x = px + sx - SIZE / 2
            y = py + sy - SIZE / 2
            r = math.hypot(x, y)
            kind = None
            if letter_n(x, y):
                kind = 1
            for k in range(8):
                angle = -math.pi / 2 + k * math.pi / 4
                length = 38 if k % 2 == 0 else 24
                tip, left, right = points(angle, length, 7 if k % 2 == 0 else 5)
                if inside_triangle((x, y), tip, left, (0, 0)) or inside_triangle((x, y), tip, right, (0, 0)):
                    kind = 2 if k == 0 else 1
            if kind is None and 27 <= r <= 30:
                kind = 3
            if kind is None and r <= 34:
                kind = 0
            if kind is not None:
                cover[kind] += 1
    total = sum(cover)
    if total == 0:
        return (0, 0, 0, 0)
    colours = (PAPER, INK, NORTH, INK)
    rgb = [sum(colours[k][i] * cover[k] for k in range(4)) // total for i in range(3)]
    return (rgb[0], rgb[1], rgb[2], 255 * total // 4)


def main():
    write_dds(OUT, SIZE, SIZE, pixel)


if __name__ == '__main__':
    main()
