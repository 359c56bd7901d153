#!/usr/bin/env python3
"""Writes the rock data, from code and deterministically:

- data/rock/rockborder/rock border1.bfm: the rough border rocks, four pieces "rock1".."rock4"
  side by side along +x (each about 12 in wide, x 0..48), standing on y = 0, made for a rock
  size of 12; their facets are coarse and their outlines uneven;
- data/rock/rockborder/rock border2.bfm: the smoother rocks, four pieces laid out the same way,
  rounder and of finer facets;
- data/rock/model/Boulder1.bfm: the default boulder, about 36 x 22 x 30 in, on y = 0 and centred
  on the origin in plan;
- data/rock/rock15.jpg (the rock border texture) and data/rock/rock48.jpg (the boulder
  texture): grey-brown mottled stone pictures;
- data/road/data/guardrail.shp: the guardrail beam's cross-section, a W-beam drawn as an open
  curve of Line points in plan: x the depth (its largest x the back, towards the posts), z the
  height (the program scales it to 12 in);
- data/road/accessory/texture/Guardrail.jpg (galvanised steel) and
  data/deck_fence/composite5.jpg (the posts' composite wood);
- data/rock/rock.inf and data/road/accessory/texture/texture.inf: the categories (Rock, Metal) of
  those folders' pictures, the picture browser's pages for them;
- data/stoneedging/Scalloped2.bfm: the default edging stone, 16 in long along its own +x, 3 in
  thick and up to 7 in tall, its top scalloped into an arch, with an "fx_overlap" part centred
  1 in along it (neighbouring stones overlap by 1 in);
- data/stoneedging/Block2.bfm: a 12 x 4 x 6 in block with an "fx_cut" part (a wedge that bevels
  the cut faces) and an "fx_overlap" part centred 0.5 in along it.

Usage (from the repository root): scripts/data/make_rock_data.py [data folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_brush_shapes import number  # noqa: E402
from make_catalog_data import merged, part  # noqa: E402
from make_plant_data import mesh_record, model_file  # noqa: E402
from make_startup_data import write  # noqa: E402
from make_terrain_textures import jpeg  # noqa: E402
from make_region_data import description  # noqa: E402

STONE = (0.58, 0.55, 0.5, 1.0)


def bump(i, j, seed):
    """A repeatable unevenness in -1..1 for ring i, segment j."""
    return math.sin(12.9898 * (i + 1) + 78.233 * (j + 1) + 37.719 * seed) * 0.5 + \
        math.sin(4.1 * (j + 1) * (seed + 1) + 1.7 * i) * 0.5


def rock(cx, cz, rx, rz, height, rings, segments, roughness, seed):
    """A closed stone: an ellipsoid of the radii in plan and the height, its bottom flattened onto
    y = 0, its surface pushed in and out by the roughness (a fraction of the radius)."""
    vertices, indices = [], []
    for i in range(rings + 1):
        theta = math.pi * i / rings
        for j in range(segments + 1):
            phi = 2 * math.pi * (j % segments) / segments
            n = (math.sin(theta) * math.cos(phi), math.cos(theta), math.sin(theta) * math.sin(phi))
            k = 1.0 if i in (0, rings) else 1.0 + roughness * bump(i, j % segments, seed)
            y = max(0.0, height / 2 * (1 + n[1]) * (0.9 + 0.1 * k))
            p = (round(cx + rx * k * n[0], 4), round(y, 4), round(cz + rz * k * n[2], 4))
            vertices.append((p, tuple(round(c, 5) for c in n), (j / segments, i / rings)))
    for i in range(rings):
        for j in range(segments):
            a, b = i * (segments + 1) + j, (i + 1) * (segments + 1) + j
            indices += [a, a + 1, b, a + 1, b + 1, b]
    return vertices, indices


# Width, depth and height of each border piece; the widths add up to the pieces' 12 in pitch.
PIECES = ((11.5, 10.0, 7.5), (12.0, 11.0, 8.5), (11.0, 9.5, 6.5), (12.5, 10.5, 8.0))


def border(name, rings, segments, roughness):
    children = []
    x = 0.0
    for index, (width, depth, height) in enumerate(PIECES):
        # Each piece fills its 12 in slot, so the file spacing is the rock size.
        centre = x + 6.0
        v, i = rock(centre, 0.0, width / 2, depth / 2, height, rings, segments, roughness, index + 1)
        children.append(part('rock%d' % (index + 1), (mesh_record(v, i, STONE, 'rock'),)))
        x += 12.0
    return model_file(part(name, children=children))


def boulder():
    v, i = rock(0.0, 0.0, 18.0, 15.0, 22.0, 8, 14, 0.12, 7)
    return model_file(part('Boulder1', (mesh_record(v, i, STONE, 'rock'),)))


def stone_picture(seed, base):
    def pixel(x, y):
        m = (math.sin(x * 0.31 + seed) * math.sin(y * 0.27 - seed) + math.sin((x + y) * 0.11 + 2 * seed)) * 0.25
        speck = 0.12 if (x * 7 + y * 13 + seed) % 17 == 0 else 0.0
        return tuple(max(0, min(255, int(c * (1 + m) - 60 * speck))) for c in base)
    return jpeg(64, 64, pixel)


# The W-beam: two waves bulging forward (small x) from the back plane at x 3.25.
W_BEAM = ((3.25, 0.0), (1.1, 1.3), (0.2, 3.0), (1.1, 4.7), (2.7, 6.0), (1.1, 7.3), (0.2, 9.0), (1.1, 10.7),
          (3.25, 12.0))


def open_shape_file(points):
    lines = ['ShapeVersion=100', 'ClassID=0', 'NumCurves=1', 'Closed=0', 'NumData=16',
             'NumPoints=%d' % len(points), 'NumData2=%d' % len(points)]
    for i, (x, z) in enumerate(points):
        lines.append('P%d=%s,0,%s,0,%d' % (i, number(x), number(z), 1000 + i))
    for i, (x, z) in enumerate(points):
        lines.append('I%d=0,%s,0,%s,%s,0,%s' % (i, number(x), number(z), number(x), number(z)))
    return ('\ufeff' + ''.join(line + '\r\n' for line in lines)).encode('utf-16-le')


def scalloped():
    # The arch: slices of the stone 1 in long, each as tall as the arch is over its middle.
    slices = []
    for k in range(16):
        middle = k + 0.5
        height = 5.0 + 2.0 * math.sin(math.pi * middle / 16)
        slices.append((k, 0, 0, k + 1, round(height, 4), 3))
    body = merged(*slices)
    marker = merged((0.5, 0, 0, 1.5, 1, 1))
    return model_file(part('Scalloped2', (mesh_record(body[0], body[1], STONE, 'stone'),), (
        part('fx_overlap', (mesh_record(marker[0], marker[1], STONE, 'stone'),)),)))


def block():
    body = merged((0, 0, 0, 12, 4, 6))
    # A wedge, narrower at the top, that the program stretches over the part of a stone it cuts.
    v = [((0, 0, 0), (0, 0, -1), (0, 0)), ((1, 0, 0), (0, 0, -1), (1, 0)), ((0.8, 1, 0), (0, 0, -1), (1, 1)),
         ((0.2, 1, 0), (0, 0, -1), (0, 1)), ((0, 0, 1), (0, 0, 1), (0, 0)), ((1, 0, 1), (0, 0, 1), (1, 0)),
         ((0.8, 1, 1), (0, 0, 1), (1, 1)), ((0.2, 1, 1), (0, 0, 1), (0, 1))]
    faces = [0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7]
    marker = merged((0, 0, 0, 1, 1, 1))
    return model_file(part('Block2', (mesh_record(body[0], body[1], STONE, 'stone'),), (
        part('fx_cut', (mesh_record(v, faces, STONE, 'stone'),)),
        part('fx_overlap', (mesh_record(marker[0], marker[1], STONE, 'stone'),)))))


def steel(x, y):
    shade = 168 + int(14 * math.sin(y * 0.5) + 8 * math.sin(x * 0.13 + y * 0.07))
    return (shade, shade + 4, shade + 8)


def composite(x, y):
    grain = int(18 * math.sin(y * 0.9 + 3 * math.sin(x * 0.05)))
    return (110 + grain, 92 + grain, 74 + grain)


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    out = lambda *parts: os.path.join(data, 'rock', *parts)  # noqa: E731
    write(out('rockborder', 'rock border1.bfm'), border('rock border1', 4, 7, 0.18))
    write(out('rockborder', 'rock border2.bfm'), border('rock border2', 8, 16, 0.05))
    write(out('model', 'Boulder1.bfm'), boulder())
    write(out('rock15.jpg'), stone_picture(3, (150, 140, 128)))
    write(out('rock48.jpg'), stone_picture(5, (138, 132, 124)))
    write(os.path.join(data, 'road', 'data', 'guardrail.shp'), open_shape_file(W_BEAM))
    write(os.path.join(data, 'road', 'accessory', 'texture', 'Guardrail.jpg'), jpeg(64, 64, steel))
    write(os.path.join(data, 'deck_fence', 'composite5.jpg'), jpeg(64, 64, composite))
    # The pond's and the stream's stone pictures lie here too (make_pond_data.py, make_water_data.py).
    write(out('rock.inf'), description({'Rock': ['rock15.jpg', 'rock30.jpg', 'rock36.jpg', 'rock48.jpg']}))
    write(os.path.join(data, 'road', 'accessory', 'texture', 'texture.inf'), description({'Metal': ['Guardrail.jpg']}))
    write(os.path.join(data, 'stoneedging', 'Scalloped2.bfm'), scalloped())
    write(os.path.join(data, 'stoneedging', 'Block2.bfm'), block())
    print('rock data written')
    return 0


if __name__ == '__main__':
    sys.exit(main())
