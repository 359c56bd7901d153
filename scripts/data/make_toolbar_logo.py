#!/usr/bin/env python3
"""Makes the toolbar logo drawn at the right end of the tool palette: a neutral mark (three
leaves over a ground line) on a clear background, as data/logo/tez_toolbar_logo.png and a
lighter variant for the dark theme, tez_toolbar_logo_dark.png. Deterministic; run from the
repository root:

    python3 scripts/data/make_toolbar_logo.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
LOGO = os.path.join(ROOT, 'data', 'logo')
WIDTH, HEIGHT = 72, 40
SAMPLES = 4  # per axis, for smooth edges


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a); 8-bit RGBA, no filtering."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + \
        chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)


def leaf(px, py, cx, cy, length, width, angle):
    """Inside a leaf (two arcs meeting at both tips) centred at (cx, cy)."""
    a = math.radians(angle)
    u = (px - cx) * math.cos(a) + (py - cy) * math.sin(a)
    v = -(px - cx) * math.sin(a) + (py - cy) * math.cos(a)
    t = u / (length / 2)
    return abs(t) < 1 and abs(v) < (width / 2) * (1 - t * t)


LEAVES = [(36, 17, 26, 11, 90), (25, 22, 22, 9, 130), (47, 22, 22, 9, 50)]


def shade(x, y, colours):
    leaf_colour, ground_colour = colours
    hits_leaf = hits_ground = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            px = x + (sx + 0.5) / SAMPLES
            py = y + (sy + 0.5) / SAMPLES
            if any(leaf(px, py, *l) for l in LEAVES):
                hits_leaf += 1
            elif 33 <= py <= 35 and 10 <= px <= 62:
                hits_ground += 1
    total = SAMPLES * SAMPLES
    if hits_leaf + hits_ground == 0:
        return (0, 0, 0, 0)
    colour = leaf_colour if hits_leaf >= hits_ground else ground_colour
    return colour + (round(255 * (hits_leaf + hits_ground) / total),)


def main():
    os.makedirs(LOGO, exist_ok=True)
    for suffix, colours in (('', ((78, 138, 70), (96, 100, 108))), ('_dark', ((132, 190, 122), (170, 174, 182)))):
        write_png(os.path.join(LOGO, f'tez_toolbar_logo{suffix}.png'), WIDTH, HEIGHT,
                  lambda x, y, colours=colours: shade(x, y, colours))


if __name__ == '__main__':
    main()
