#!/usr/bin/env python3
"""Writes the models of the waterfall and fountain tools, from code and deterministically (run
it again and the files come out byte for byte the same):

- data/waterfall/waterfall44.bfm: a ledge of rocks 48 in wide and 30 in high with a lower step
  in front; four marker parts "fx_waterfall0_0" to "fx_waterfall0_3" outline one sheet whose lip
  runs along the ledge's front top edge (c0 -> c1, x from -18 to 18 at y 30, z 12) and which
  falls forward to 30 in in front of it at the ground (c3, c2 at z 42, y 0);
- data/waterfall/spillway.bfm, data/waterfall/flowing water.bfm: copies of it under the names
  older designs sized by their width alone;
- data/fountain/Fountain5.bfm: a round basin 60 in across (a ring of stones, with its water
  surface "fx_pool" 10 in up), a pedestal "nozzle" 36 in high in the middle, a bell marker
  "fx_bell" 12 in across on its top, a spout marker "fx_waterfall" below it and a sheet of
  four corners "fx_waterfall1_0" to "_3" pouring from the pedestal's front;
- data/fountain/water spray.bfm: a copy of it under the name older designs sized by its width;
- data/jumpingjet/jumping_jet.bfm: the jumping jet's nozzle, a housing 8 in square and 3 in high
  set on the ground with a short spout at its front, and the marker "fx_jet" at the spout's tip
  (0, 2, 5) standing upright, its first triangle facing +z: the jet leaves along +z, level, and
  the object's rotation about X tilts it up.

Each marker is a small quad centred on its point: the program takes the centre of a marker's
mesh as its position and the normal of its first triangle as its direction.

Usage: scripts/data/make_water_feature_data.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_catalog_data import STONE, merged, mesh, part  # noqa: E402
from make_plant_data import mesh_record, model_file  # noqa: E402
from make_startup_data import write  # noqa: E402

WATER = (0.3, 0.45, 0.6, 1.0)
MARKER = (1.0, 0.0, 1.0, 1.0)


def marker(name, centre, half=0.5):
    x, y, z = centre
    up = (0.0, 1.0, 0.0)
    vertices = [((x - half, y, z - half), up, (0, 0)), ((x - half, y, z + half), up, (0, 1)),
                ((x + half, y, z - half), up, (1, 0)), ((x + half, y, z + half), up, (1, 1))]
    return part(name, (mesh_record(vertices, [0, 1, 2, 2, 1, 3], MARKER, 'marker'),))


def facing_marker(name, centre, half=0.5):
    """A marker standing upright in the x-y plane whose first triangle faces +z."""
    x, y, z = centre
    ahead = (0.0, 0.0, 1.0)
    vertices = [((x - half, y - half, z), ahead, (0, 0)), ((x + half, y - half, z), ahead, (1, 0)),
                ((x - half, y + half, z), ahead, (0, 1)), ((x + half, y + half, z), ahead, (1, 1))]
    return part(name, (mesh_record(vertices, [0, 1, 2, 2, 1, 3], MARKER, 'marker'),))


def jumping_jet():
    housing = merged((-4, 0, -4, 4, 3, 4), (-1, 1, 4, 1, 3, 5))
    return model_file(part('jumping_jet', (mesh(housing, STONE, 'stone'),),
                           (facing_marker('fx_jet', (0, 2, 5)),)))


def waterfall():
    rocks = merged((-24, 0, -12, 24, 30, 12), (-20, 0, 12, -10, 8, 24), (10, 0, 12, 22, 6, 22),
                   (-30, 0, -6, -24, 20, 10), (24, 0, -6, 30, 18, 10))
    corners = [(-18, 30, 12), (18, 30, 12), (18, 0, 42), (-18, 0, 42)]
    markers = tuple(marker('fx_waterfall0_%d' % i, c) for i, c in enumerate(corners))
    return model_file(part('waterfall44', (mesh(rocks, STONE, 'stone'),), markers))


def fountain():
    stones = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        x, z = 27 * math.sin(a), 27 * math.cos(a)
        stones.append((x - 4, 0, z - 4, x + 4, 12, z + 4))
    basin = merged(*stones, (-26, 0, -26, 26, 2, 26))
    half = 26.0
    up = (0.0, 1.0, 0.0)
    water = mesh_record([((-half, 10, -half), up, (0, 0)), ((-half, 10, half), up, (0, 1)),
                         ((half, 10, -half), up, (1, 0)), ((half, 10, half), up, (1, 1))],
                        [0, 1, 2, 2, 1, 3], WATER, 'water')
    pedestal = part('nozzle', (mesh(merged((-3, 2, -3, 3, 36, 3)), STONE, 'stone'),))
    corners = [(-2, 30, 3.5), (2, 30, 3.5), (2, 10, 14), (-2, 10, 14)]
    sheet = tuple(marker('fx_waterfall1_%d' % i, c, 0.25) for i, c in enumerate(corners))
    children = (part('fx_pool', (water,)), pedestal, marker('fx_bell', (0, 36.5, 0), 6),
                marker('fx_waterfall', (0, 24, 0), 2)) + sheet
    return model_file(part('Fountain5', (mesh(basin, STONE, 'stone'),), children))


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                             '..', '..', 'data')
    falls = waterfall()
    for name in ('waterfall44.bfm', 'spillway.bfm', 'flowing water.bfm'):
        write(os.path.join(data, 'waterfall', name), falls)
    basin = fountain()
    for name in ('Fountain5.bfm', 'water spray.bfm'):
        write(os.path.join(data, 'fountain', name), basin)
    write(os.path.join(data, 'jumpingjet', 'jumping_jet.bfm'), jumping_jet())


if __name__ == '__main__':
    main()
