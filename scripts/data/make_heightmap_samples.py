#!/usr/bin/env python3
"""Writes the sample height picture data/heightmap/sample1.bmp: a 64 x 64 grey mound, white at
its top and black around it, as an uncompressed 24-bit BMP.
Deterministic: run it again and the file comes out byte for byte the same.
Usage: scripts/data/make_heightmap_samples.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import struct
import sys

SIZE = 64


def grey(x, y):
    # A smooth mound with a gentle ridge across it, so that the sample shows both.
    dx = (x + 0.5) / SIZE - 0.5
    dy = (y + 0.5) / SIZE - 0.5
    mound = max(0.0, 1.0 - math.sqrt(dx * dx + dy * dy) / 0.5)
    mound = mound * mound * (3.0 - 2.0 * mound)
    ridge = 0.15 * math.cos(dx * math.pi * 2.0) * mound
    return max(0, min(255, int(round(255.0 * min(1.0, mound + ridge)))))


def bmp(width, height, pixel):
    row_size = (width * 3 + 3) // 4 * 4
    image = bytearray()
    for y in range(height - 1, -1, -1):  # bottom-up rows
        row = bytearray()
        for x in range(width):
            g = pixel(x, y)
            row += bytes((g, g, g))
        row += b'\0' * (row_size - len(row))
        image += row
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(image), 0, 0, 14 + 40)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    return header + info + bytes(image)


def write_new(path, data):
    folder = os.path.dirname(path)
    os.makedirs(folder, exist_ok=True)
    temp = path + '.tmp'
    if os.path.lexists(temp):
        os.unlink(temp)
    fd = os.open(temp, os.O_WRONLY | os.O_CREAT | os.O_EXCL | getattr(os, 'O_NOFOLLOW', 0), 0o644)
    with os.fdopen(fd, 'wb') as out:
        out.write(data)
        out.flush()
        os.fsync(out.fileno())
    os.replace(temp, path)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data')
    write_new(os.path.join(root, 'heightmap', 'sample1.bmp'), bmp(SIZE, SIZE, grey))


if __name__ == '__main__':
    main()
