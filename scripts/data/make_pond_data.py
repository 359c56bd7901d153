#!/usr/bin/env python3
"""Writes the pond data: the rock picture new ponds start with and the pond styles.

data/rock/rock36.jpg is a grey stone picture (64 x 64, one 36-inch tile), the pond's rock border.
data/pond/Pond Style1.sty and data/pond/Pond Style2.sty are files of scene objects (UTF-16 with a
byte-order mark, CRLF lines) that the pond wizard pastes:
- Style1 (the wizard's first style): one pond, an eight-point spline outline about 240 by 180
  inches, 24 deep, water level 90, small ripples, fish on, rocks of 18 inches on every edge;
- Style2: a kidney-shaped pond of ten spline points about 300 by 200 inches, 30 deep, water level
  80, calm water, rocks on all edges but the two along its inner curve.
A waterfall and plants join the styles when their objects exist.
Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_pond_data.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_accent_data import write  # noqa: E402
from make_pool_data import object_material, view_material  # noqa: E402
from make_rock_data import stone_picture  # noqa: E402


def outline_keys(points, flags):
    """A shape of one closed curve of Spline points (x, z); data channel 0 is the rock flag."""
    keys = ['Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1', 'NumCurves=1', 'Closed=1', 'NumData=16',
            'NumPoints=%d' % len(points), 'NumData2=%d' % len(points)]
    for i, (x, z) in enumerate(points):
        keys.append('P%d=%g,0,%g,0,%d' % (i, x, z, 500 + i))
        keys += ['D%d,%d=%g' % (i, k, flags[i] if k == 0 else 0) for k in range(16)]
    for i, (x, z) in enumerate(points):
        keys.append('I%d=1,%g,0,%g,%g,0,%g' % (i, x, z, x, z))
    return keys


def pond_keys(index, points, flags, depth, level, effect, rock_size):
    keys = ['[Class]=Pond', 'PondFileVersion=103']
    keys += object_material('data\\rock\\rock36.jpg')
    keys += ['RockSize=%g' % rock_size, 'RockSmooth=1', 'WaterLevel=%g' % level, 'RockBorder=1',
             'WaterEffect=%d' % effect, 'AddFish=1', 'AddSteam=0']
    keys += ['Index=%d' % index, 'Magic=%d' % (index + 1), 'Layer=0', 'AdvFlags=4294966207',
             'PlanShadowOffset=6', 'Version=305']
    keys += view_material('data\\washes\\solid78.jpg')
    keys += ['TopologyHeight=%g' % -depth, 'TopologyTaper=0', 'RenderPriority=41943039',
             'UpdatePriority=83886080']
    keys += outline_keys(points, flags)
    keys += view_material('data\\region\\Paver140.jpg')
    keys += ['AddBorder=0', 'BorderWidth=10', 'BorderInset=0', 'AddGrass=0', 'GrassWidth=1', 'GrassHeight=2',
             'EdgeStyle=1']
    return keys


def ellipse(rx, rz, n):
    """n points counter-clockwise seen from above, first on +x."""
    return [(round(rx * math.cos(2 * math.pi * i / n), 2), round(-rz * math.sin(2 * math.pi * i / n), 2))
            for i in range(n)]


def kidney():
    points = []
    for i in range(10):
        a = 2 * math.pi * i / 10
        r = 1.0 - 0.35 * max(0.0, math.sin(a)) ** 2
        points.append((round(150 * r * math.cos(a), 2), round(-100 * r * math.sin(a), 2)))
    return points


def style_file(objects):
    keys = ['CustomDataOffset=0000000000000000', 'FileVersion=512', '[SceneObjects]=0']
    for o in objects:
        keys += o
    keys += ['[Class]=END_OBJECTS', 'FilterCount=0']
    text = ''.join(k + '\r\n' for k in keys)
    return b'\xff\xfe' + text.encode('utf-16-le')


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    write(os.path.join(data, 'rock', 'rock36.jpg'), stone_picture(11, (132, 128, 122)))
    first = ellipse(120, 90, 8)
    write(os.path.join(data, 'pond', 'Pond Style1.sty'),
          style_file([pond_keys(1, first, [1] * len(first), 24, 90, 2, 18)]))
    second = kidney()
    flags = [0 if i in (2, 3) else 1 for i in range(len(second))]
    write(os.path.join(data, 'pond', 'Pond Style2.sty'),
          style_file([pond_keys(1, second, flags, 30, 80, 1, 15)]))


if __name__ == '__main__':
    main()
