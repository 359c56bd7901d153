#!/usr/bin/env python3
"""Writes the retaining wall and edging data: the pictures new walls and edgings start with.

data/retwall/stone486.jpg (the edging: small warm-grey blocks), data/retwall/stone660.jpg (the
wall's cap: long pale slabs) and data/retwall/stone695.jpg (an accent row: dark red-brown
courses) are small tileable baseline JPEG pictures, one 36-inch tile each, plain enough that
their mean colour tells them apart on the screen. The wall face's stone646.jpg comes with the
patio data (make_patio_data.py); the cut tool's handle marks data/ui/grayctrlpoint.dds and
tanpoint.dds with the interface's editing marks (make_default_textures.py). data/retwall/retwall.inf
gives every picture of the folder its category (Stone), the picture browser's page for them.
Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_wall_data.py [data folder]   (default: data/ beside scripts/)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_terrain_textures import jpeg  # noqa: E402
from make_accent_data import write  # noqa: E402
from make_patio_data import courses, squares  # noqa: E402
from make_region_data import description  # noqa: E402

SIZE = 64


def slabs(base, joint, count):
    """Long slabs laid end to end: a joint across every slab and one along the middle."""
    length = SIZE // count

    def pixel(x, y):
        if y % (SIZE // 2) == 0 or (x + (y // (SIZE // 2)) * length // 2) % length == 0:
            return joint
        shade = (x // length + y // (SIZE // 2)) % 2 * 6
        return tuple(max(0, min(255, c - shade)) for c in base)
    return pixel


PICTURES = {
    ('retwall', 'stone486.jpg'): squares((150, 140, 128), (96, 90, 84), 4),
    ('retwall', 'stone660.jpg'): slabs((212, 204, 188), (150, 146, 138), 2),
    ('retwall', 'stone695.jpg'): courses((128, 70, 56), (70, 46, 40), 4),
}


# Every picture of data/retwall/, those of the pool, patio and primitive data (make_pool_data.py,
# make_patio_data.py, make_primitive_data.py) with these, for the picture browser's Stone page.
STONES = ['Stone494.jpg', 'Stone76.jpg', 'stone486.jpg', 'stone500.jpg', 'stone505.jpg', 'stone506.jpg',
          'stone646.jpg', 'stone660.jpg', 'stone695.jpg']


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    for (folder, name), pixel in PICTURES.items():
        write(os.path.join(data, folder, name), jpeg(SIZE, SIZE, pixel))
    write(os.path.join(data, 'retwall', 'retwall.inf'), description({'Stone': STONES}))


if __name__ == '__main__':
    main()
