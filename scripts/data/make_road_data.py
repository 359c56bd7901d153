#!/usr/bin/env python3
"""Writes the data of sidewalks, curbs and roads, from code and deterministically:

- data/road/data/Sidewalk.bfm: the section pieces every sidewalk is swept from. A root part holds
  twenty parts, one regular-grid mesh each, modelled lying along +X (along the strip), +Y up and
  +Z across it, starting at the origin:
  "nocol_<kind>" the walk piece of each kind (straight, drive_left, drive_ramp, drive_right,
  walk_ramp), a 36 x 6 x 24 in slab; "nocol_curb<type>_<kind>" the curb pieces of curb types 1
  (Standard, 6 in across), 2 (Standard w/Gutter, 18 in) and 3 (Rounded, 12 in), each 6 in tall
  at its top;
- data/region/Paver132.jpg: the walk's default picture, light square slabs;
- data/road/curb/Curb1.jpg: the curb's, smooth grey concrete;
- data/road/surface/Asphalt6.jpg: the road surface's, dark speckled asphalt;
- data/road/curb/curb.inf and data/road/surface/surface.inf: those pictures' categories
  (Concrete, Asphalt), the picture browser's pages for them;
- three joint decals with alpha, a dark line (the middle 40 % of the decal) across a clear picture:
  data/road/sidewalk/joint/Default Sidewalk Joint.tga, Default Sidewalk False Joint.tga (a
  fainter line) and data/road/curb/joint/Default Curb Joint.tga;
- the road markings: data/road/decal/Wheelchair2.jpg, a white wheelchair symbol on blue, and
  data/road/decal/Arrow1.jpg, a white arrow on dark asphalt;
- data/road/accessory/Street Sign4.bfm: a street sign, a post 3 x 84 x 3 in and a plate 30 x 8 x 1
  in on top of it, in two parts ("post", "plate") of the plain material, standing on the origin.

Usage (from the repository root): scripts/data/make_road_data.py
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sky_pictures import field, model_file, write  # noqa: E402
from make_terrain_textures import jpeg  # noqa: E402
from make_plant_data import tga  # noqa: E402
from make_region_data import description  # noqa: E402

KINDS = ('straight', 'drive_left', 'drive_ramp', 'drive_right', 'walk_ramp')
COLUMNS = (0.0, 12.0, 24.0, 36.0)

# Cross-sections (across z, up y), from the drawn curve outwards, ending on the ground at the far
# side: the order the section reader sorts a column's vertices into.
WALK = ((0, 0), (0, 6), (24, 6), (24, 0))
CURBS = {
    1: ((0, 0), (0, 6), (6, 6), (6, 0)),
    2: ((0, 0), (0, 1), (12, 1.5), (12.5, 6), (18, 6), (18, 0)),
    3: ((0, 0), (0, 4), (0.6, 5.4), (2, 6), (12, 6), (12, 0)),
}


def grid_piece(section):
    """A regular grid: one column of the section at every x of COLUMNS, quads between columns."""
    vertices, indices = [], []
    n = len(section)
    for x in COLUMNS:
        for j, (z, y) in enumerate(section):
            # The normal of the face that leaves the point outwards, good enough for a piece the
            # mesher re-orients.
            if j + 1 < n:
                dz, dy = section[j + 1][0] - z, section[j + 1][1] - y
            else:
                dz, dy = z - section[j - 1][0], y - section[j - 1][1]
            length = (dz * dz + dy * dy) ** 0.5 or 1.0
            normal = (0.0, dz / length, -dy / length)
            vertices.append(((x, float(y), float(z)), normal, (x / 36.0, z / 60.0)))
    for c in range(len(COLUMNS) - 1):
        for j in range(n - 1):
            a, b = c * n + j, c * n + j + 1
            d, e = (c + 1) * n + j, (c + 1) * n + j + 1
            indices += [a, d, e, a, e, b]
    return vertices, indices


def part(name, section):
    """One part of the section model: a model file's part record without the file header."""
    vertices, indices = grid_piece(section)
    return model_file(name, vertices, indices, 'section')[12:]


def section_model():
    children = [part('nocol_%s' % kind, WALK) for kind in KINDS]
    for curb_type in (1, 2, 3):
        children += [part('nocol_curb%d_%s' % (curb_type, kind), CURBS[curb_type]) for kind in KINDS]
    out = struct.pack('<3I', 0x11111111, 107, 0)
    out += struct.pack('<I', 0x22222222) + field('sections', 256)
    out += struct.pack('<16f', 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)
    out += struct.pack('<4I', 0, 0, len(children), 0)
    return out + b''.join(children)


def slabs(x, y):
    """Square light slabs, 64 pixels a slab, with a thin grey seam."""
    if x % 64 == 0 or y % 64 == 0:
        return (150, 146, 138)
    shade = ((x // 64) * 5 + (y // 64) * 3) % 3 * 4
    return (206 - shade, 200 - shade, 190 - shade)


def concrete(x, y):
    speck = ((x * 73856093) ^ (y * 19349663)) >> 4 & 7
    return (178 + speck, 178 + speck, 172 + speck)


def asphalt(x, y):
    speck = ((x * 83492791) ^ (y * 2654435761)) >> 5 & 15
    return (58 + speck, 58 + speck, 62 + speck)


def joint(alpha):
    """The middle 40 % of the decal's width dark: about two of a walk joint's 4.5 inches."""
    def pixel(x, y):
        return (30, 30, 30, alpha if 19 <= x < 45 else 0)
    return pixel


# ---- Road markings and the street sign ----

def wheelchair(x, y):
    """A white wheelchair symbol on blue: the head, the back and seat, and the wheel."""
    blue, white = (24, 70, 160), (245, 245, 245)
    if (x - 30) ** 2 + (y - 12) ** 2 <= 16:
        return white
    if 27 <= x <= 32 and 18 <= y <= 36:
        return white
    if 27 <= x <= 44 and 32 <= y <= 36:
        return white
    if 42 <= x <= 46 and 32 <= y <= 50:
        return white
    r = ((x - 30) ** 2 + (y - 44) ** 2) ** 0.5
    if 10 <= r <= 13 and y >= 36:
        return white
    return blue


def arrow(x, y):
    """A white arrow pointing up the picture on dark asphalt."""
    if 26 <= x < 38 and 24 <= y < 58:
        return (240, 240, 240)
    if y >= 6 and y < 26 and abs(x - 32) <= (y - 6) * 0.8:
        return (240, 240, 240)
    return asphalt(x, y)


def cuboid(x0, y0, z0, x1, y1, z1):
    """The six faces of a box, outward normals, each face its own four corners."""
    faces = (
        ((0, 0, -1), ((x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0))),
        ((0, 0, 1), ((x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (x0, y0, z1))),
        ((-1, 0, 0), ((x0, y0, z1), (x0, y1, z1), (x0, y1, z0), (x0, y0, z0))),
        ((1, 0, 0), ((x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1))),
        ((0, 1, 0), ((x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0))),
        ((0, -1, 0), ((x0, y0, z1), (x0, y0, z0), (x1, y0, z0), (x1, y0, z1))),
    )
    vertices, indices = [], []
    for normal, corners in faces:
        base = len(vertices)
        for k, p in enumerate(corners):
            vertices.append((p, normal, ((0, 1, 1, 0)[k], (0, 0, 1, 1)[k])))
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return vertices, indices


def street_sign():
    post = model_file('post', *cuboid(-1.5, 0, -1.5, 1.5, 84, 1.5), 'post')[12:]
    plate = model_file('plate', *cuboid(-15, 84, -0.5, 15, 92, 0.5), 'plate')[12:]
    out = struct.pack('<3I', 0x11111111, 107, 0)
    out += struct.pack('<I', 0x22222222) + field('Street Sign4', 256)
    out += struct.pack('<16f', 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)
    out += struct.pack('<4I', 0, 0, 2, 0)
    return out + post + plate


def main():
    write('data/road/data/Sidewalk.bfm', section_model())
    write('data/region/Paver132.jpg', jpeg(64, 64, slabs))
    write('data/road/curb/Curb1.jpg', jpeg(64, 64, concrete))
    write('data/road/surface/Asphalt6.jpg', jpeg(64, 64, asphalt))
    write('data/road/curb/curb.inf', description({'Concrete': ['Curb1.jpg']}))
    write('data/road/surface/surface.inf', description({'Asphalt': ['Asphalt6.jpg']}))
    write('data/road/sidewalk/joint/Default Sidewalk Joint.tga', tga(64, 64, joint(230)))
    write('data/road/sidewalk/joint/Default Sidewalk False Joint.tga', tga(64, 64, joint(120)))
    write('data/road/curb/joint/Default Curb Joint.tga', tga(64, 64, joint(230)))
    write('data/road/decal/Wheelchair2.jpg', jpeg(64, 64, wheelchair))
    write('data/road/decal/Arrow1.jpg', jpeg(64, 64, arrow))
    write('data/road/accessory/Street Sign4.bfm', street_sign())
    print('road data written')
    return 0


if __name__ == '__main__':
    sys.exit(main())
