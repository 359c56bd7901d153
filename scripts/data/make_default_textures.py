#!/usr/bin/env python3
"""Writes the default pictures of data/default/ as small uncompressed RGBA8 DDS files.

The renderer falls back to default.dds for a missing picture and to default_cube.dds for a
missing cube map; the others are the plain textures shaders sample when a material has none.
Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_default_textures.py [data folder]   (default: data/ beside scripts/)
"""
import os
import struct
import sys


def dds(width, height, faces, pixel):
    """A legacy-header DDS of one level; faces is 1 or 6 (a cube). pixel(face, x, y) -> RGBA."""
    flags = 0x1007 | 0x8  # caps, height, width, pixel format, pitch
    caps = 0x1000 | (0x8 if faces == 6 else 0)
    caps2 = 0xFE00 if faces == 6 else 0  # cube map with all six faces
    pf = struct.pack('<8I', 32, 0x41, 0, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000)
    header = struct.pack('<7I', 124, flags, height, width, width * 4, 0, 1) + b'\0' * 44 + pf
    header += struct.pack('<5I', caps, caps2, 0, 0, 0)
    body = bytearray()
    for face in range(faces):
        for y in range(height):
            for x in range(width):
                body += bytes(pixel(face, x, y))
    return b'DDS ' + header + bytes(body)


def checker(face, x, y):
    # Magenta and grey squares: a missing picture is easy to see.
    return (255, 0, 255, 255) if ((x // 8) + (y // 8)) % 2 == 0 else (128, 128, 128, 255)


def sky(face, x, y):
    # A soft sky: lighter above (face 2 is +y), darker below (face 3), a gradient on the sides.
    if face == 2:
        return (170, 200, 235, 255)
    if face == 3:
        return (90, 85, 80, 255)
    t = y / 15.0
    return (int(170 - 60 * t), int(200 - 90 * t), int(235 - 120 * t), 255)


FILES = {
    'default.dds': (32, 32, 1, checker),
    'default_empty.dds': (4, 4, 1, lambda f, x, y: (0, 0, 0, 0)),
    'default_black.dds': (4, 4, 1, lambda f, x, y: (0, 0, 0, 255)),
    'default_white.dds': (4, 4, 1, lambda f, x, y: (255, 255, 255, 255)),
    'default_bump.dds': (4, 4, 1, lambda f, x, y: (128, 128, 255, 255)),
    'default_cube.dds': (16, 16, 6, sky),
    'black_cube.dds': (4, 4, 6, lambda f, x, y: (0, 0, 0, 255)),
}


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    folder = os.path.join(data, 'default')
    os.makedirs(folder, exist_ok=True)
    for name, (w, h, faces, pixel) in FILES.items():
        path = os.path.join(folder, name)
        temp = path + '.tmp'
        with open(temp, 'wb') as f:
            f.write(dds(w, h, faces, pixel))
        os.replace(temp, path)


if __name__ == '__main__':
    main()
