#!/usr/bin/env python3
"""Writes the wash pictures: data/washes/solid49.jpg, the one-colour picture plan shapes are
filled with until the user picks another (a small baseline JPEG of a single light slate blue,
so a new fill reads apart from lawn, paving and mulch), and data/washes/washes.inf, the category
(Washes) of the folder's pictures, the picture browser's page for them.
Deterministic: run it again and the file comes out byte for byte the same.
Usage: scripts/data/make_wash_data.py [data folder]   (default: data/ beside scripts/)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_terrain_textures import jpeg  # noqa: E402
from make_accent_data import write  # noqa: E402
from make_region_data import description  # noqa: E402

SIZE = 16
SOLID49 = (176, 196, 222)


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    write(os.path.join(data, 'washes', 'solid49.jpg'), jpeg(SIZE, SIZE, lambda x, y: SOLID49))
    # solid78.jpg, the water's bed and the pond's and pool's finish, is the water data's.
    write(os.path.join(data, 'washes', 'washes.inf'), description({'Washes': ['solid49.jpg', 'solid78.jpg']}))


if __name__ == '__main__':
    main()
