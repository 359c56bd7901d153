#!/usr/bin/env python3
"""Makes the light fixtures' data, small stand-ins of our own:

- data/light/Light174.bfm, the default landscape light: a post with a lamp head, a "glass"
  part (lit with the light's colour), a "preview" part (the plan mark shown while designing)
  and an emitter part "fx_lt_1" whose first triangle faces down (one spot shining down);
- data/building/light/House Light13.bfm: a wall lantern with a "glass" part and an "fx_lt_1"
  emitter facing down;
- data/pool/light/Pool Light1.bfm: a flat round pool lamp with an "fx_lt_1" emitter facing out
  of its face;
- data/road/light/Street Light7.bfm: a pole with an "fx_lt_point" part (four spots around the
  horizontal plane) under its head;
- data/light/light.inf: their descriptions ("Filename", "Category", "Name", "_Color",
  "_Range"); the street light's record gives a warm colour and a range;
- data/symbol/other/Floodlight10.sym: the plan symbol of house lights (the wall rectangle and
  a fan of three rays);
- data/light/profile/lamp.ies: an IES photometric file of our own (a lamp that throws most of
  its light downward), and data/light/profile/Light Profile14.dds, the default light profile,
  made from it: 512 x 3 floats (R32), the candela of the vertical angles 0 to 180 degrees
  normalised to the brightest, the same in each of the three rows.

Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_light_data.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_building_data import symbol_file, wall_rectangle  # noqa: E402
from make_catalog_data import merged, mesh, part  # noqa: E402
from make_plant_data import mesh_record, model_file  # noqa: E402
from make_startup_data import write  # noqa: E402

METAL = (0.18, 0.18, 0.2, 1.0)
BRASS = (0.55, 0.45, 0.25, 1.0)
GLASS = (0.9, 0.9, 0.85, 1.0)
MARK = (1.0, 0.85, 0.2, 1.0)


def down_triangle(x, y, z):
    """One triangle at height y whose normal faces -y: (p2 - p0) x (p0 - p1) points down."""
    vertices = [((x, y, z), (0, -1, 0), (0, 0)), ((x + 0.5, y, z), (0, -1, 0), (1, 0)),
                ((x, y, z + 0.5), (0, -1, 0), (0, 1))]
    return mesh_record(vertices, [0, 1, 2], GLASS, 'emitter')


def out_triangle(x, y, z):
    """One triangle in the x-y plane at depth z whose normal faces +z."""
    vertices = [((x, y, z), (0, 0, 1), (0, 0)), ((x + 0.5, y, z), (0, 0, 1), (1, 0)),
                ((x, y + 0.5, z), (0, 0, 1), (0, 1))]
    return mesh_record(vertices, [0, 1, 2], GLASS, 'emitter')


def landscape_light():
    post = merged((-1, 0, -1, 1, 14, 1), (-3, 0, -3, 3, 0.5, 3))
    head = merged((-3.5, 16, -3.5, 3.5, 17, 3.5))
    glass = merged((-2.5, 14, -2.5, 2.5, 16, 2.5))
    mark = merged((-6, 0, -6, 6, 0.25, 6))
    return model_file(part('Light174', children=(
        part('post', (mesh(post, METAL, 'metal'),)),
        part('head', (mesh(head, METAL, 'metal'),)),
        part('glass', (mesh(glass, GLASS, 'glass'),)),
        part('preview_mark', (mesh(mark, MARK, 'mark'),)),
        part('fx_lt_1', (down_triangle(0, 13.9, 0),)))))


def house_light():
    plate = merged((-3, 0, 0, 3, 10, 0.5))
    arm = merged((-0.5, 6, 0.5, 0.5, 7, 4))
    glass = merged((-2, 2, 2, 2, 7, 6))
    return model_file(part('House Light13', children=(
        part('plate', (mesh(plate, BRASS, 'brass'),)),
        part('arm', (mesh(arm, BRASS, 'brass'),)),
        part('glass', (mesh(glass, GLASS, 'glass'),)),
        part('fx_lt_1', (down_triangle(0, 1.9, 4),)))))


def pool_light():
    ring = merged((-5, -5, 0, 5, 5, 0.5))
    glass = merged((-4, -4, 0.5, 4, 4, 1))
    return model_file(part('Pool Light1', children=(
        part('ring', (mesh(ring, METAL, 'metal'),)),
        part('glass', (mesh(glass, GLASS, 'glass'),)),
        part('fx_lt_1', (out_triangle(0, 0, 1.1),)))))


def street_light():
    pole = merged((-3, 0, -3, 3, 180, 3), (-9, 0, -9, 9, 2, 9))
    head = merged((-10, 180, -10, 10, 186, 10))
    glass = merged((-8, 174, -8, 8, 180, 8))
    return model_file(part('Street Light7', children=(
        part('pole', (mesh(pole, METAL, 'metal'),)),
        part('head', (mesh(head, METAL, 'metal'),)),
        part('glass', (mesh(glass, GLASS, 'glass'),)),
        part('fx_lt_point', (down_triangle(0, 173.9, 0),)))))


def floodlight_symbol():
    rays = [('CadLine', [(0, 6), (18 * math.sin(a), 6 + 18 * math.cos(a))], False, 0)
            for a in (-math.pi / 6, 0.0, math.pi / 6)]
    return symbol_file([wall_rectangle(12, 6)] + rays)


# The lamp of our own: candela by vertical angle (0 straight down), one horizontal angle.
IES_ANGLES = [0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180]


def ies_candela(angle):
    return round(1200 * math.cos(math.radians(min(angle, 90)) * 0.9) ** 2 + (40 if angle <= 120 else 10), 1)


def ies_text():
    values = [ies_candela(a) for a in IES_ANGLES]
    lines = ['IESNA:LM-63-2002', '[TEST] made by make_light_data.py', '[MANUFAC] Sodwick stand-in',
             '[LUMCAT] lamp', '[LUMINAIRE] downward lamp', 'TILT=NONE',
             '1 1000 1 %d 1 1 2 0.0 0.0 0.0' % len(IES_ANGLES), '1 1 40',
             ' '.join(str(a) for a in IES_ANGLES), '0', ' '.join('%.1f' % v for v in values)]
    return ('\r\n'.join(lines) + '\r\n').encode('ascii')


def profile_dds():
    """512 x 3 R32 floats: the candela at 0..180 degrees, linearly between the file's angles."""
    width, height = 512, 3
    peak = max(ies_candela(a) for a in IES_ANGLES)
    row = []
    for i in range(width):
        angle = 180.0 * i / (width - 1)
        k = min(int(angle // 10), len(IES_ANGLES) - 2)
        f = (angle - IES_ANGLES[k]) / 10.0
        c = ies_candela(IES_ANGLES[k]) * (1 - f) + ies_candela(IES_ANGLES[k + 1]) * f
        row.append(c / peak)
    DDSD = 0x1 | 0x2 | 0x4 | 0x1000 | 0x8  # caps, height, width, pixel format, pitch
    header = struct.pack('<4s7I44x', b'DDS ', 124, DDSD, height, width, width * 4, 0, 1)
    header += struct.pack('<8I', 32, 0x4, struct.unpack('<I', b'DX10')[0], 0, 0, 0, 0, 0)
    header += struct.pack('<5I', 0x1000, 0, 0, 0, 0)
    header += struct.pack('<5I', 41, 3, 0, 1, 0)  # R32_FLOAT, a 2D texture, one item
    assert len(header) == 148
    return header + b''.join(struct.pack('<%df' % width, *row) for _ in range(height))


INF_HEADER = 'Filename\tCategory\tName\t_Color\t_Range\n'


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    out = lambda *parts: os.path.join(data, *parts)  # noqa: E731
    write(out('light', 'Light174.bfm'), landscape_light())
    write(out('building', 'light', 'House Light13.bfm'), house_light())
    write(out('pool', 'light', 'Pool Light1.bfm'), pool_light())
    write(out('road', 'light', 'Street Light7.bfm'), street_light())
    write(out('light', 'light.inf'), (INF_HEADER + 'Light174.bfm\tPath Lights\tPath Light\t\t\n').encode('ascii'))
    write(out('road', 'light', 'light.inf'),
          (INF_HEADER + 'Street Light7.bfm\tStreet Lights\tStreet Light\t255,200,140\t600\n').encode('ascii'))
    write(out('symbol', 'other', 'Floodlight10.sym'), floodlight_symbol())
    write(out('light', 'profile', 'lamp.ies'), ies_text())
    write(out('light', 'profile', 'Light Profile14.dds'), profile_dds())
    print('light data written')
    return 0


if __name__ == '__main__':
    sys.exit(main())
