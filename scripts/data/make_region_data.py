#!/usr/bin/env python3
"""Writes the pictures new regions and paths start with.

data/region/mulch14.jpg is a small tileable baseline JPEG of dark bark mulch (the region's surface)
and data/region/paver138.jpg one of grey running-bond pavers (the path's surface), one 36-inch tile
each, in colours that differ plainly from the lawn so that a drawn area shows in both views;
data/region/concrete4.jpg is poured concrete (footings and concrete areas), a pale grey with a fine
speckle.
data/region/region.inf describes the folder's pictures (those other scripts write there too) with
their categories, so that the picture browser offers a page for each and opens a region's
material on the page of its own picture.
Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_region_data.py [data folder]   (default: data/ beside scripts/)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_accent_data import pavers, write, SIZE  # noqa: E402
from make_terrain_textures import jpeg  # noqa: E402


def mulch(x, y):
    """Bark chips: a fixed hash per 4-pixel cell picks the chip's shade."""
    cell = ((x // 4) * 73856093) ^ ((y // 4) * 19349663)
    shade = (cell >> 3) % 5 * 9
    grain = ((x * 7 + y * 13) % 5) * 2
    return (min(255, 96 + shade + grain), min(255, 58 + shade // 2 + grain), min(255, 34 + shade // 3))


def concrete(x, y):
    """Poured concrete: a pale warm grey, a fixed hash per pixel for the sand's speckle."""
    cell = (x * 73856093) ^ (y * 19349663)
    speckle = (cell >> 5) % 7 * 3 - 9
    return (160 + speckle, 158 + speckle, 152 + speckle)


PICTURES = {
    'concrete4.jpg': concrete,
    'mulch14.jpg': mulch,
    'paver138.jpg': pavers((176, 172, 164), (104, 100, 96), 8),
}

# The folder's pictures by category, as the browser's category buttons list them.
CATEGORIES = {
    'Concrete': ['concrete4.jpg'],
    'Grass': ['grass53.jpg'],
    'Mulch': ['mulch14.jpg'],
    'Pavers': ['Paver132.jpg', 'paver137.jpg', 'paver138.jpg', 'paver139.jpg', 'paver140.jpg', 'paver208.jpg',
               'paver219.jpg', 'paver222.jpg', 'paver499.jpg', 'paver726.jpg'],
}


def description(categories):
    """A folder's description file: a row of its picture and category for every picture of the
    table {category: [picture, ...]}, in name order."""
    rows = sorted((name, category) for category, names in categories.items() for name in names)
    return ('Filename\tCategory\n' + ''.join('%s\t%s\n' % row for row in rows)).encode('ascii')


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    for name, pixel in PICTURES.items():
        write(os.path.join(data, 'region', name), jpeg(SIZE, SIZE, pixel))
    write(os.path.join(data, 'region', 'region.inf'), description(CATEGORIES))


if __name__ == '__main__':
    main()
