#!/usr/bin/env python3
"""Writes the primitives' data: data/retwall/Stone76.jpg, the picture new boxes, cylinders and
ramps start with: a small tileable baseline JPEG of warm grey ashlar blocks, one 36-inch tile,
plain enough that its mean colour tells it apart from the lawn on the screen.
Deterministic: run it again and the file comes out byte for byte the same.
Usage: scripts/data/make_primitive_data.py [data folder]   (default: data/ beside scripts/)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_terrain_textures import jpeg  # noqa: E402
from make_accent_data import write  # noqa: E402

SIZE = 64


def ashlar(base, joint, rows, length):
    """Running-bond blocks: every row half a block along from the one below, a shade per block."""
    height = SIZE // rows

    def pixel(x, y):
        row = y // height
        shift = (length // 2) * (row % 2)
        if y % height == 0 or (x + shift) % length == 0:
            return joint
        shade = (((x + shift) // length) * 5 + row * 3) % 4 * 4
        return tuple(max(0, min(255, c - shade)) for c in base)
    return pixel


PICTURES = {
    ('retwall', 'Stone76.jpg'): ashlar((168, 156, 140), (104, 98, 90), 4, 32),
}


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    for (folder, name), pixel in PICTURES.items():
        write(os.path.join(data, folder, name), jpeg(SIZE, SIZE, pixel))


if __name__ == '__main__':
    main()
