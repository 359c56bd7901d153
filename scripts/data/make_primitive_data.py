#!/usr/bin/env python3
"""Writes the primitives' data: data/retwall/Stone76.jpg, the picture new boxes, cylinders and
ramps start with: a small tileable baseline JPEG of warm grey ashlar blocks, one 36-inch tile,
plain enough that its mean colour tells it apart from the lawn on the screen; and
data/column/column9.bfm, the column new columns start with: a square plinth, a round shaft of
sixteen sides and a square cap, 120 in tall in all, standing on y = 0 about the plan origin.
Deterministic: run it again and the file comes out byte for byte the same.
Usage: scripts/data/make_primitive_data.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_terrain_textures import jpeg  # noqa: E402
from make_accent_data import write  # noqa: E402
from make_catalog_data import part  # noqa: E402
from make_plant_data import box, mesh_record, model_file  # noqa: E402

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


COLUMN_HEIGHT = 120
STONE = (0.78, 0.75, 0.70, 1.0)


def shaft(radius, y0, y1, sides):
    """A round shaft's side, one quad per side with normals pointing out of the axis."""
    vertices, indices = [], []
    for i in range(sides + 1):
        a = 2 * math.pi * i / sides
        n = (math.cos(a), 0.0, math.sin(a))
        u = i / sides
        vertices.append(((radius * n[0], y0, radius * n[2]), n, (u, 0.0)))
        vertices.append(((radius * n[0], y1, radius * n[2]), n, (u, 1.0)))
    for i in range(sides):
        b, t, nb, nt = 2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 3
        indices += [b, t, nt, b, nt, nb]
    return vertices, indices


def column():
    """Plinth 0..8, shaft 8..112, cap 112..120: the model is 120 in tall."""
    vertices, indices = [], []
    for v, i in (box(-10, 0, -10, 10, 8, 10), shaft(7, 8, COLUMN_HEIGHT - 8, 16),
                 box(-10, COLUMN_HEIGHT - 8, -10, 10, COLUMN_HEIGHT, 10)):
        indices += [len(vertices) + k for k in i]
        vertices += v
    return model_file(part('column9', (mesh_record(vertices, indices, STONE, 'column'),)))


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    for (folder, name), pixel in PICTURES.items():
        write(os.path.join(data, folder, name), jpeg(SIZE, SIZE, pixel))
    write(os.path.join(data, 'column', 'column9.bfm'), column())


if __name__ == '__main__':
    main()
