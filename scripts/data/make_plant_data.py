#!/usr/bin/env python3
"""Makes the plants' data, small stand-ins of our own:

- data/plant/Maple.bfm: a tree 240 in tall (a trunk and a crown), one model without variants;
- data/shrub/Boxwood.bfm: a shrub of three variants, plantstyle5w, plantstyle5su and
  plantstyle10, each with three detail levels (_lod0, _lod1, _lod2);
- data/plant2/Sunflower.tga: a picture plant (a billboard with a clear background);
- data/plant3/Orange Gerbera Daisy.bfm and data/plant2/Leopards Bane.bfm: low flowering model
  plants (well under 100 in wide), the first templates of new plant fills and plant rows;
- their descriptions: data/plant/plant.inf, data/shrub/shrub.inf, data/plant2/plant2.inf,
  data/plant3/plant3.inf
  ("Filename", "Category", "Botanical Name", "Zones", "Mature Age" in years, "Mature Height"
  in inches);
- data/symbol/plant/PlantSymbol01_M01.tga, the default plan symbol, and two more symbols,
  PlantSymbol02_M01.tga and PlantSymbol03_M01.tga.

Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_plant_data.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sky_pictures import field  # noqa: E402
from make_startup_data import write  # noqa: E402

LEVEL_FLAGS = {'_lod0': 0x80, '_lod1': 0x100, '_lod2': 0x200}
IDENTITY = (1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)


def mesh_record(vertices, indices, colour, material_name='plant', skin=None, morphs=()):
    """One mesh in a plain material of the colour (r, g, b, a); vertices: (position, normal, uv).

    skin: per vertex (w0, w1, w2, (i0, i1, i2, i3)), three weights and four bone numbers of the
    part's bones (the fourth weight is what the three leave of 1); morphs: up to four targets,
    each one offset (x, y, z) per vertex."""
    body = bytearray()
    for p, n, uv in vertices:
        body += struct.pack('<8f', *p, *n, *uv)
    texture = ''
    out = struct.pack('<8I', 0x42424242, len(vertices), len(indices) // 3, 1 if skin else 0, 0, 0,
                      len(morphs), 0) + bytes(20)
    out += struct.pack('<3I', 0x32443244, len(material_name) + 1, 0) + struct.pack('<4f', *colour)
    out += struct.pack('<3f', 0, 0.4, 0) + struct.pack('<3I', 0, len(texture) + 1, 0x2)
    out += struct.pack('<9f', 1, 0, 0, 0, 0, 1, 0, 0, 0) + bytes(36)
    out += material_name.encode('utf-16-le') + bytes(2) + texture.encode('utf-16-le') + bytes(2)
    out += bytes(body) + bytes(4 * len(vertices)) + struct.pack('<%dI' % len(indices), *indices)
    if skin:
        assert len(skin) == len(vertices)
        for w0, w1, w2, bones in skin:
            out += struct.pack('<3f4B', w0, w1, w2, *bones)
    for target in morphs:
        assert len(target) == len(vertices)
        out += struct.pack('<I', 0x15824374) + bytes(20)
        for offset in target:
            out += struct.pack('<3f', *offset)
    return out


def part_record(name, meshes=(), children=(), flags=0, bones=(), inverse_bind=None):
    """bones: the names of the parts whose matrices move this part's skinned meshes;
    inverse_bind: the 16 floats that make this part a bone (its matrix for a skinned vertex is
    these times the part's world matrix)."""
    bone_text = '\r'.join(bones).encode('ascii')
    if inverse_bind is not None:
        flags |= 0x40
    out = struct.pack('<I', 0x22222222) + field(name, 256) + struct.pack('<16f', *IDENTITY)
    out += struct.pack('<4I', len(bone_text), len(meshes), len(children), flags)
    if inverse_bind is not None:
        out += struct.pack('<16f', *inverse_bind)
    out += bone_text
    for m in meshes:
        out += m
    for c in children:
        out += c
    return out


def model_file(root):
    return struct.pack('<3I', 0x11111111, 107, 0) + root


def box(x0, y0, z0, x1, y1, z1):
    """A box's faces, one normal per face, outward winding."""
    vertices, indices = [], []
    lo, hi = (x0, y0, z0), (x1, y1, z1)
    for axis in range(3):
        for sign in (1, -1):
            n = [0, 0, 0]
            n[axis] = sign
            u_axis, v_axis = (axis + 1) % 3, (axis + 2) % 3
            base = len(vertices)
            for u, v in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0.0, 0.0, 0.0]
                p[axis] = hi[axis] if sign > 0 else lo[axis]
                p[u_axis] = hi[u_axis] if u > 0 else lo[u_axis]
                p[v_axis] = hi[v_axis] if v > 0 else lo[v_axis]
                vertices.append((tuple(p), tuple(n), ((u + 1) / 2, (v + 1) / 2)))
            quad = [0, 1, 2, 0, 2, 3] if sign > 0 else [0, 2, 1, 0, 3, 2]
            indices += [base + i for i in quad]
    return vertices, indices


def dome(radius, height, base, rings, segments):
    """A closed ellipsoid of the radius and height whose bottom lies at base."""
    vertices, indices = [], []
    for i in range(rings + 1):
        theta = math.pi * i / rings
        for j in range(segments + 1):
            phi = 2 * math.pi * j / segments
            n = (math.sin(theta) * math.cos(phi), math.cos(theta), math.sin(theta) * math.sin(phi))
            p = (round(radius * n[0], 4), round(base + height / 2 * (1 + n[1]), 4), round(radius * n[2], 4))
            vertices.append((p, tuple(round(c, 5) for c in n), (j / segments, i / rings)))
    for i in range(rings):
        for j in range(segments):
            a, b = i * (segments + 1) + j, (i + 1) * (segments + 1) + j
            indices += [a, a + 1, b, a + 1, b + 1, b]
    return vertices, indices


BARK = (0.36, 0.25, 0.16, 1.0)


def maple():
    trunk = mesh_record(*box(-8, 0, -8, 8, 96, 8), BARK)
    crown = mesh_record(*dome(80, 170, 70, 8, 12), (0.22, 0.48, 0.16, 1.0))
    return model_file(part_record('Maple', children=[part_record('trunk', [trunk]),
                                                     part_record('crown', [crown])]))


def boxwood():
    """Winter and summer variants at 5 years, one of all seasons at 10; finer levels more round."""
    variants = [('plantstyle5w', 24, (0.30, 0.36, 0.22, 1.0)),
                ('plantstyle5su', 30, (0.20, 0.50, 0.18, 1.0)),
                ('plantstyle10', 36, (0.18, 0.44, 0.15, 1.0))]
    children = []
    for name, height, colour in variants:
        for level, (suffix, flag) in enumerate(sorted(LEVEL_FLAGS.items())):
            rings, segments = (6, 10) if level == 0 else ((4, 6) if level == 1 else (2, 4))
            mesh = mesh_record(*dome(height * 0.6, height, 0, rings, segments), colour)
            children.append(part_record(name + suffix, [mesh], flags=flag))
    return model_file(part_record('Boxwood', children=children))


def flower_clump(name, radius, height, leaf, bloom):
    """A low leafy dome with a flatter ring of blooms on top."""
    leaves = mesh_record(*dome(radius, height * 0.7, 0, 5, 10), leaf)
    blooms = mesh_record(*dome(radius * 0.6, height * 0.3, height * 0.7, 3, 8), bloom)
    return model_file(part_record(name, children=[part_record('leaves', [leaves]),
                                                  part_record('blooms', [blooms])]))


def gerbera():
    return flower_clump('Orange Gerbera Daisy', 7, 14, (0.24, 0.46, 0.18, 1.0), (0.96, 0.48, 0.10, 1.0))


def leopards_bane():
    return flower_clump('Leopards Bane', 9, 20, (0.22, 0.44, 0.16, 1.0), (0.98, 0.82, 0.16, 1.0))


def tga(width, height, pixel):
    """Uncompressed 32-bit TGA, rows from the top; pixel(x, y) -> (r, g, b, a)."""
    header = struct.pack('<BBBHHBHHHHBB', 0, 0, 2, 0, 0, 0, 0, 0, width, height, 32, 0x28)
    body = bytearray()
    for y in range(height):
        for x in range(width):
            r, g, b, a = pixel(x, y)
            body += bytes((b, g, r, a))
    return header + bytes(body)


def sunflower(x, y):
    """A stem and a yellow head on a clear background, 64 x 128."""
    cx, cy = 32, 30
    d = math.hypot(x - cx, y - cy)
    if d < 9:
        return (90, 60, 20, 255)
    if d < 20:
        return (240, 200, 30, 255)
    if 30 <= x <= 33 and y >= 40:
        return (50, 120, 40, 255)
    if y > 70 and abs((x - 32) - (y - 90) * 0.8) < 5 and y < 100:
        return (60, 140, 50, 255)
    return (0, 0, 0, 0)


def symbol(style):
    """A round plan symbol of 128 x 128: a disc with a darker rim and, by style, lobes or rings."""
    def pixel(x, y):
        dx, dy = x - 63.5, y - 63.5
        r = math.hypot(dx, dy)
        if r > 62:
            return (0, 0, 0, 0)
        angle = math.atan2(dy, dx)
        if style == 1:
            edge = 56 + 6 * math.cos(angle * 7)
            if r > edge:
                return (0, 0, 0, 0)
            shade = 0.75 + 0.25 * (1 - r / edge)
            return (int(60 * shade), int(140 * shade), int(50 * shade), 255)
        if style == 2:
            band = int(r / 10) % 2
            return ((70, 120, 60, 255) if band else (110, 170, 80, 255))
        rim = r > 56
        return ((40, 90, 35, 255) if rim else (85, 150, 70, 255))
    return tga(128, 128, pixel)


INF_HEADER = 'Filename\tCategory\tBotanical Name\tZones\tMature Age\tMature Height\n'


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    out = lambda *parts: os.path.join(data, *parts)  # noqa: E731
    write(out('plant', 'Maple.bfm'), maple())
    write(out('plant', 'plant.inf'),
          (INF_HEADER + 'Maple.bfm\tTrees\tAcer rubrum\t3,4,5,6,7,8,9\t20\t240\n').encode('ascii'))
    write(out('shrub', 'Boxwood.bfm'), boxwood())
    write(out('shrub', 'shrub.inf'),
          (INF_HEADER + 'Boxwood.bfm\tShrubs\tBuxus sempervirens\t5,6,7,8\t10\t36\n').encode('ascii'))
    write(out('plant2', 'Sunflower.tga'), tga(64, 128, sunflower))
    write(out('plant2', 'plant2.inf'),
          (INF_HEADER + 'Sunflower.tga\tFlowers\tHelianthus annuus\t1,2,3,4,5,6,7,8,9,10,11\t1\t72\n'
           'Leopards Bane.bfm\tPerennials\tDoronicum orientale\t4,5,6,7,8\t2\t20\n').encode('ascii'))
    write(out('plant2', 'Leopards Bane.bfm'), leopards_bane())
    write(out('plant3', 'Orange Gerbera Daisy.bfm'), gerbera())
    write(out('plant3', 'plant3.inf'),
          (INF_HEADER + 'Orange Gerbera Daisy.bfm\tPerennials\tGerbera jamesonii\t8,9,10,11\t1\t14\n')
          .encode('ascii'))
    for i in (1, 2, 3):
        write(out('symbol', 'plant', 'PlantSymbol%02d_M01.tga' % i), symbol(i if i > 1 else 0))
    print('plant data written')
    return 0


if __name__ == '__main__':
    sys.exit(main())
