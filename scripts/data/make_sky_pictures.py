#!/usr/bin/env python3
"""Writes the sky's pictures and the lighting's fallback maps as small uncompressed DDS files
(32-bit RGBA), from code and deterministically:

- data/sky/style/texture/sky0.dds .. sky6.dds: the dome pictures of the seven hour slots
  (0 midnight, 3 dawn and dusk, 6 noon), and skyclouds.dds, the second texture they share;
- data/sky/moon_1_8.dds, moon_1_4.dds, moon_1_2.dds, moon_3_4.dds, moon_full.dds,
  moon_harvest.dds: the moon's phases;
- data/sky/irradiance.dds and data/default/default_cube.dds: the sky irradiance map and the
  environment cube the lighting falls back to (six faces each);
- data/sky/default_env_day.dds, default_env_night.dds, default_env_sunrise.dds: the default
  environment cubes by the hour (noon's, midnight's and dawn's sky over the ground);
- data/default/brdf.dds: the split-sum lookup of the lit passes;
- data/skyline/Skyline1.dds, panels/Skyline1_b.dds and their winter pictures
  (winter/Winter Skyline1.dds, winter/panels/Winter Skyline1_b.dds): the default skyline, a
  line of distant trees and hills, transparent above it;
- data/sky/skydome.bfm: the sky dome model, a sphere of radius 1 seen from inside (the sky
  scales it to fit the far plane);
- data/sky/style/Sky8.jpg and Sky2.jpg: the pictures of the sky styles that the style picker
  shows (their slot pictures and tints are named in data/sky/style/sky.inf).

Usage (from the repository root): scripts/data/make_sky_pictures.py
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_terrain_textures import jpeg  # noqa: E402  (the ground pictures' JPEG writer)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

DDSD_CAPS, DDSD_HEIGHT, DDSD_WIDTH, DDSD_PITCH, DDSD_PIXELFORMAT = 0x1, 0x2, 0x4, 0x8, 0x1000
DDPF_ALPHAPIXELS, DDPF_RGB = 0x1, 0x40
DDSCAPS_TEXTURE, DDSCAPS_COMPLEX = 0x1000, 0x8
DDSCAPS2_CUBEMAP_ALL = 0x200 | 0xFC00


def dds_bytes(width, height, faces):
    """faces: one or six lists of rows of (r, g, b, a) tuples, 0..255."""
    cube = len(faces) == 6
    header = struct.pack('<4s7I44x', b'DDS ', 124,
                         DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT,
                         height, width, width * 4, 0, 1)
    header += struct.pack('<8I', 32, DDPF_RGB | DDPF_ALPHAPIXELS, 0, 32,
                          0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000)
    header += struct.pack('<5I', DDSCAPS_TEXTURE | (DDSCAPS_COMPLEX if cube else 0),
                          DDSCAPS2_CUBEMAP_ALL if cube else 0, 0, 0, 0)
    assert len(header) == 128
    body = bytearray()
    for face in faces:
        for row in face:
            for r, g, b, a in row:
                body += bytes((r, g, b, a))
    return header + bytes(body)


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        f.write(data)
    os.replace(tmp, path)


def clamp8(v):
    return max(0, min(255, int(round(v))))


def noise(x, y, seed, period=None):
    """A smooth value noise of our own: hashed lattice, cosine-interpolated; with a period the
    lattice repeats, so that a picture made of it tiles."""
    def h(ix, iy):
        if period:
            ix, iy = ix % period, iy % period
        n = (ix * 374761393 + iy * 668265263 + seed * 2147483647) & 0xFFFFFFFF
        n = (n ^ (n >> 13)) * 1274126177 & 0xFFFFFFFF
        return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    sx, sy = (1 - math.cos(fx * math.pi)) / 2, (1 - math.cos(fy * math.pi)) / 2
    top = h(ix, iy) * (1 - sx) + h(ix + 1, iy) * sx
    bottom = h(ix, iy + 1) * (1 - sx) + h(ix + 1, iy + 1) * sx
    return top * (1 - sy) + bottom * sy


# Zenith and horizon colours of the seven hour slots.
SLOTS = [
    ((8, 10, 24), (24, 30, 52)),      # 0 midnight
    ((10, 14, 30), (30, 36, 62)),     # 1
    ((16, 22, 46), (52, 52, 80)),     # 2 before dawn, after dusk
    ((70, 90, 150), (240, 160, 110)), # 3 dawn and dusk
    ((80, 130, 210), (190, 210, 235)),# 4 morning and afternoon
    ((70, 125, 215), (180, 205, 238)),# 5
    ((60, 115, 215), (170, 200, 240)),# 6 noon
]


def sky_slot(zenith, horizon, width=64, height=32):
    rows = []
    for y in range(height):
        t = y / (height - 1)  # 0 at the zenith (top), 1 at the horizon
        t = t * t
        rows.append([tuple(clamp8(zenith[k] + (horizon[k] - zenith[k]) * t) for k in range(3)) + (255,)
                     for _ in range(width)])
    return rows


def clouds(width=64, height=64):
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            # The dome repeats the clouds across the sky: they must tile.
            v = noise(x / 8, y / 8, 3, width // 8) * 0.6 + noise(x / 4, y / 4, 7, width // 4) * 0.4
            a = clamp8(max(0.0, v - 0.55) * 2.2 * 255)
            row.append((255, 255, 255, a))
        rows.append(row)
    return rows


def moon(phase, tint=(235, 232, 220), size=64):
    """phase: lit fraction of the disc's width from the right, 0..1 (1 full)."""
    rows = []
    c = (size - 1) / 2
    r = size / 2 - 2
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = (x - c) / r, (y - c) / r
            d2 = dx * dx + dy * dy
            if d2 > 1:
                edge = max(0.0, 1 - (math.sqrt(d2) - 1) * r)
                row.append((0, 0, 0, 0) if edge <= 0 else (tint[0], tint[1], tint[2], clamp8(edge * 60)))
                continue
            half = math.sqrt(max(0.0, 1 - dy * dy))
            # The terminator: an ellipse across the disc.
            terminator = half * (1 - 2 * phase)
            lit = dx >= terminator
            mare = 0.82 + 0.18 * noise(x / 6, y / 6, 11)
            shade = mare * (1.0 if lit else 0.06)
            row.append(tuple(clamp8(tint[k] * shade) for k in range(3)) + (255,))
        rows.append(row)
    return rows


CUBE_AXES = [  # +x, -x, +y, -y, +z, -z: (forward, right, up) of each face
    ((1, 0, 0), (0, 0, -1), (0, 1, 0)),
    ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
    ((0, 1, 0), (1, 0, 0), (0, 0, -1)),
    ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
    ((0, 0, 1), (1, 0, 0), (0, 1, 0)),
    ((0, 0, -1), (-1, 0, 0), (0, 1, 0)),
]


def cube(size, colour_of):
    faces = []
    for forward, right, up in CUBE_AXES:
        rows = []
        for y in range(size):
            row = []
            for x in range(size):
                u = (x + 0.5) / size * 2 - 1
                v = 1 - (y + 0.5) / size * 2
                d = [forward[k] + right[k] * u + up[k] * v for k in range(3)]
                n = math.sqrt(sum(c * c for c in d))
                row.append(colour_of([c / n for c in d]))
            rows.append(row)
        faces.append(rows)
    return faces


def environment(d, slot=5, ground=(88, 96, 76)):
    """The sky of an hour slot (the day's by default) above a grey-green ground."""
    if d[1] >= 0:
        t = d[1] ** 0.5
        zenith, horizon = SLOTS[slot]
        return tuple(clamp8(horizon[k] + (zenith[k] - horizon[k]) * t) for k in range(3)) + (255,)
    return ground + (255,)


def irradiance(d):
    """The cosine-weighted light of that sky: bright from above, dim from below."""
    up = d[1] * 0.5 + 0.5
    return tuple(clamp8(60 + (k == 2) * 20 + up * (120 + (k == 2) * 30)) for k in range(3)) + (255,)


def brdf_lookup(size=32):
    """Scale and bias of the split-sum approximation by (n.v, roughness): an analytic fit."""
    rows = []
    for y in range(size):
        roughness = (y + 0.5) / size
        row = []
        for x in range(size):
            nv = (x + 0.5) / size
            c0 = (-1, -0.0275, -0.572, 0.022)
            c1 = (1, 0.0425, 1.04, -0.04)
            r = [roughness * c0[k] + c1[k] for k in range(4)]
            a004 = min(r[0] * r[0], 2 ** (-9.28 * nv)) * r[0] + r[1]
            scale = a004 * -1.04 + r[2]
            bias = a004 * 1.04 + r[3]
            row.append((clamp8(scale * 255), clamp8(bias * 255), 0, 255))
        rows.append(row)
    return rows


def skyline(seed, winter, width=128, height=32):
    """Distant trees on hills: opaque below a ragged line, transparent above; snow on top."""
    rows = [[None] * width for _ in range(height)]
    for x in range(width):
        # The picture repeats around the ring: the line is periodic across its width.
        u = x / width
        hill = 0.35 + 0.18 * noise(u * 6, 0.5, seed, 6) + 0.08 * math.sin(u * 2 * math.pi)
        trees = 0.12 * noise(u * 48, 1.5, seed + 1, 48)
        top = 1 - (hill + trees)  # 0 at the picture's top
        for y in range(height):
            v = y / (height - 1)
            if v < top:
                rows[y][x] = (0, 0, 0, 0)
                continue
            depth = (v - top) / max(1e-3, 1 - top)
            shade = 0.75 + 0.25 * noise(x / 4, y / 4, seed + 2, width // 4)
            r, g, b = 70 * shade, 92 * shade, 74 * shade
            if winter and depth < 0.35:
                w = 1 - depth / 0.35
                r, g, b = r + (230 - r) * w, g + (234 - g) * w, b + (240 - b) * w
            rows[y][x] = (clamp8(r), clamp8(g), clamp8(b), 255)
    return rows


def style_picture(zenith, horizon, ground, width=96, height=64):
    """A style's picture: its sky from zenith to horizon with a few clouds, a strip of ground."""
    rows = []
    for y in range(height):
        t = y / (height * 0.75)
        row = []
        for x in range(width):
            if t >= 1:
                row.append(ground + (255,))
                continue
            c = [zenith[k] + (horizon[k] - zenith[k]) * t * t for k in range(3)]
            cloud = max(0.0, noise(x / 10, y / 6, 5) - 0.6) * 2.5 * (1 - t)
            row.append(tuple(clamp8(c[k] + (250 - c[k]) * cloud) for k in range(3)) + (255,))
        rows.append(row)
    return rows


def field(text, size):
    data = text.encode('ascii')[:size]
    return data + bytes(size - len(data))


def model_file(part_name, vertices, indices, material_name=''):
    """A model file (version 107) of one part with one mesh in a plain material. vertices:
    (position, normal, uv) tuples; indices: three per triangle."""
    body = bytearray()
    for p, n, uv in vertices:
        body += struct.pack('<8f', *p, *n, *uv)
    texture = ''
    out = struct.pack('<3I', 0x11111111, 107, 0)
    out += struct.pack('<I', 0x22222222) + field(part_name, 256)
    out += struct.pack('<16f', 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)
    out += struct.pack('<4I', 0, 1, 0, 0)  # bone text, one mesh, no children, flags
    out += struct.pack('<8I', 0x42424242, len(vertices), len(indices) // 3, 0, 0, 0, 0, 0) + bytes(20)
    out += struct.pack('<3I', 0x32443244, len(material_name) + 1, 0) + struct.pack('<4f', 1, 1, 1, 1)
    out += struct.pack('<3f', 0, 0.4, 0) + struct.pack('<3I', 0, len(texture) + 1, 0x2)
    out += struct.pack('<9f', 1, 0, 0, 0, 0, 1, 0, 0, 0) + bytes(36)
    out += material_name.encode('utf-16-le') + bytes(2) + texture.encode('utf-16-le') + bytes(2)
    out += bytes(body) + bytes(4 * len(vertices)) + struct.pack('<%dI' % len(indices), *indices)
    return out


def dome_model(rings=16, segments=32):
    """The sky dome: a UV sphere of radius 1, y up, its normals facing inwards."""
    vertices = []
    for i in range(rings + 1):
        theta = math.pi * i / rings
        for j in range(segments + 1):
            phi = 2 * math.pi * j / segments
            p = (math.sin(theta) * math.cos(phi), math.cos(theta), math.sin(theta) * math.sin(phi))
            vertices.append((p, tuple(-c for c in p), (j / segments, i / rings)))
    indices = []
    for i in range(rings):
        for j in range(segments):
            a, b = i * (segments + 1) + j, (i + 1) * (segments + 1) + j
            indices += [a, b, a + 1, a + 1, b, b + 1]
    return model_file('skydome', vertices, indices, 'sky')


def main():
    for i, (zenith, horizon) in enumerate(SLOTS):
        write('data/sky/style/texture/sky%d.dds' % i, dds_bytes(64, 32, [sky_slot(zenith, horizon)]))
    write('data/sky/style/texture/skyclouds.dds', dds_bytes(64, 64, [clouds()]))
    phases = [('moon_1_8', 0.125, None), ('moon_1_4', 0.25, None), ('moon_1_2', 0.5, None),
              ('moon_3_4', 0.75, None), ('moon_full', 1.0, None), ('moon_harvest', 1.0, (250, 180, 110))]
    for name, phase, tint in phases:
        write('data/sky/%s.dds' % name, dds_bytes(64, 64, [moon(phase, tint or (235, 232, 220))]))
    write('data/sky/irradiance.dds', dds_bytes(8, 8, cube(8, irradiance)))
    write('data/default/default_cube.dds', dds_bytes(16, 16, cube(16, environment)))
    for name, slot, ground in [('day', 6, (88, 96, 76)), ('night', 0, (8, 9, 12)), ('sunrise', 3, (60, 52, 44))]:
        write('data/sky/default_env_%s.dds' % name,
              dds_bytes(16, 16, cube(16, lambda d, slot=slot, ground=ground: environment(d, slot, ground))))
    write('data/default/brdf.dds', dds_bytes(32, 32, [brdf_lookup()]))
    for winter, prefix in ((False, ''), (True, 'winter/Winter ')):
        write('data/skyline/%sSkyline1.dds' % prefix, dds_bytes(128, 32, [skyline(11, winter)]))
        panel = prefix.replace('winter/', 'winter/panels/') if winter else 'panels/'
        write('data/skyline/%sSkyline1_b.dds' % panel, dds_bytes(128, 32, [skyline(23, winter)]))
    for name, zenith, horizon, ground in (('Sky8', (60, 115, 215), (170, 200, 240), (96, 124, 70)),
                                          ('Sky2', (150, 160, 185), (225, 215, 205), (110, 118, 84))):
        rows = style_picture(zenith, horizon, ground)
        write('data/sky/style/%s.jpg' % name, jpeg(96, 64, lambda x, y: rows[y][x][:3]))
    write('data/sky/skydome.bfm', dome_model())
    print('sky pictures written')
    return 0


if __name__ == '__main__':
    sys.exit(main())
