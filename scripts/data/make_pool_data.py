#!/usr/bin/env python3
"""Writes the pool data: the pictures new pools start with and the first pool style.

data/pool/coping/Rust.jpg (rust-coloured coping stone), data/region/paver222.jpg (the pool tool's
coping: sand pavers), data/retwall/stone500.jpg (the pool wall: grey stone courses),
data/pool/tile/Tile347.jpg (vanishing edges: blue-green glass tile) and
data/pool/tile/Tile703.jpg (the tile band: small blue squares) are small tileable baseline JPEG
pictures, one 36-inch tile each. data/washes/solid78.jpg, the finish, is the water data's.
data/pool/style/Pool Style1.sty is a file of scene objects (UTF-16 with a byte-order mark, CRLF
lines) holding one pool, 240 by 480 inches and 36 deep, with a bullnose coping on every edge:
the style the swimming pool wizard offers first, in a 480 by 720 inch pool decking (data/region/
paver208.jpg slab, paver219.jpg coping, paver139.jpg tile band) and with a pool wall along the
decking's far edge (data/retwall/Stone494.jpg faces, stone505.jpg coping).
Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_pool_data.py [data folder]   (default: data/ beside scripts/)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_terrain_textures import jpeg  # noqa: E402
from make_accent_data import write  # noqa: E402
from make_patio_data import SIZE, courses, squares  # noqa: E402

PICTURES = {
    ('pool', 'coping', 'Rust.jpg'): courses((168, 96, 60), (110, 70, 50), 2),
    ('region', 'paver222.jpg'): squares((214, 196, 160), (160, 148, 124), 2),
    ('retwall', 'stone500.jpg'): courses((128, 124, 118), (80, 78, 74), 4),
    ('pool', 'tile', 'Tile347.jpg'): squares((60, 150, 150), (200, 210, 210), 8),
    ('pool', 'tile', 'Tile703.jpg'): squares((40, 90, 170), (210, 214, 220), 8),
    # The decking's slab, coping and tile band, the pool wall's faces and coping.
    ('region', 'paver208.jpg'): squares((196, 180, 150), (150, 136, 112), 3),
    ('region', 'paver219.jpg'): courses((206, 190, 164), (150, 140, 120), 2),
    ('region', 'paver139.jpg'): squares((180, 120, 90), (120, 80, 60), 4),
    ('retwall', 'Stone494.jpg'): courses((150, 140, 126), (96, 90, 82), 3),
    ('retwall', 'stone505.jpg'): squares((170, 164, 154), (120, 116, 110), 2),
}

MATERIAL_ROWS = ['MatSize=36', 'MatAngle=0', 'MatOffset=0,0']


def object_material(texture, default_render=True):
    keys = ['Version=202', 'Material=' + texture] + MATERIAL_ROWS
    if default_render:
        keys.append('DefaultRender=1')
    return keys + ['Pbr=0,40,0']


def view_material(texture):
    return (object_material(texture) + ['Version=100', 'PlanView=1'] + object_material(texture) +
            ['CustomView=0', 'PlanTransp=0', 'PlanLineStyle=1,0.1000,1,C4278190080'])


def shape(points, closed, data):
    """A shape of one curve of Line (0) or Spline (1) points; data is a list of (channel, value)."""
    keys = ['Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1', 'NumCurves=1', 'Closed=%d' % closed, 'NumData=16',
            'NumPoints=%d' % len(points), 'NumData2=%d' % len(points)]
    for i, (x, z, _) in enumerate(points):
        keys.append('P%d=%g,0,%g,0,%d' % (i, x, z, 500 + i))
        values = dict(data)
        keys += ['D%d,%d=%g' % (i, k, values.get(k, 0)) for k in range(16)]
    for i, (x, z, kind) in enumerate(points):
        keys.append('I%d=%d,%g,0,%g,%g,0,%g' % (i, kind, x, z, x, z))
    return keys


def pool_keys(index, x0, z0, width, length, depth):
    keys = ['[Class]=Pool', 'Index=%d' % index, 'Magic=%d' % (index + 1), 'Layer=0', 'AdvFlags=4294966207',
            'PlanShadowOffset=6', 'PFVersion=304']
    keys += view_material('data\\washes\\solid78.jpg')
    keys += view_material('data\\region\\paver222.jpg')
    keys += object_material('data\\pool\\tile\\Tile703.jpg')
    keys += ['CopingType=2', 'AddTile=1', 'TileSize=12', 'WaterColor=4294967295']
    # The depth line across the middle, both points Spline, 36 deep (data channel 0).
    middle = z0 + length / 2.0
    keys += shape([(x0, middle, 1), (x0 + width, middle, 1)], 0, [(0, depth)])
    # Counter-clockwise seen from above; every edge coped (data channel 1 = edge kind 1).
    outline = [(x0, z0 + length, 0), (x0 + width, z0 + length, 0), (x0 + width, z0, 0), (x0, z0, 0)]
    keys += shape(outline, 1, [(1, 1)])
    keys += object_material('data\\retwall\\stone500.jpg', False)
    keys += ['Height=0', 'NegEdgeWater=1', 'WallWidth=12', 'WaterEffect=2', 'NegEdgeUseWall=1',
             'NegEdgeEntireSurf=1']
    keys += object_material('data\\pool\\tile\\Tile347.jpg', False)
    keys += ['CopingHeight=3', 'CopingOverhang=1', 'SingleTile=1', 'AddSteam=0', 'GlassHeight=36',
             'GlassThickness=3', 'NumTiers=1', 'UseOverlapTile=1', 'UseOverlapFinish=1']
    return keys


def decking_keys(index, x0, z0, width, length):
    keys = ['[Class]=PoolDecking', 'Index=%d' % index, 'Magic=%d' % (index + 1), 'Layer=0',
            'AdvFlags=4294966207', 'PlanShadowOffset=6', 'DeckingVersion=102']
    keys += view_material('data\\region\\paver208.jpg')
    keys += ['Elevation=0', 'Height=2']
    keys += view_material('data\\region\\paver219.jpg')
    keys += ['CopingType=1', 'CopingLength=16', 'CopingHeight=2', 'CopingOverhang=0', 'SingleTile=0', 'AutoTrim=1']
    keys += object_material('data\\region\\paver139.jpg')
    keys += ['AddTile=1', 'TileSize=8']
    # Coping on every edge (channel 0), Miter corners (channel 1).
    outline = [(x0, z0 + length, 0), (x0 + width, z0 + length, 0), (x0 + width, z0, 0), (x0, z0, 0)]
    keys += shape(outline, 1, [(0, 1), (1, 1)])
    return keys


def wall_keys(index, x0, x1, z):
    keys = ['[Class]=PoolWall', 'Index=%d' % index, 'Magic=%d' % (index + 1), 'Layer=0', 'AdvFlags=4294966207',
            'PlanShadowOffset=6', 'PoolWallVersion=101']
    keys += object_material('data\\retwall\\Stone494.jpg', False)
    keys += view_material('data\\retwall\\stone505.jpg')
    keys += object_material('data\\region\\paver139.jpg', False)
    keys += ['CopingType=2', 'AddTile=1', 'TileSize=8', 'Elevation=0', 'Width=9']
    # Spline points 36 high (channel 1), coped (channel 0), Miter corners (channel 4).
    keys += shape([(x0, z, 1), ((x0 + x1) / 2.0, z, 1), (x1, z, 1)], 0, [(0, 1), (1, 36), (4, 1)])
    keys += ['SwitchSides=0', 'CopingHeight=3', 'CopingOverhang=2', 'SingleTile=0']
    return keys


def style_file():
    keys = ['CustomDataOffset=0000000000000000', 'FileVersion=512', '[SceneObjects]=0']
    keys += pool_keys(1, 0, 0, 240, 480, 36)
    # A 480 by 720 decking round the pool, and a wall along its far edge.
    keys += decking_keys(2, -120, -120, 480, 720)
    keys += wall_keys(3, -100, 340, 580)
    keys += ['[Class]=END_OBJECTS', 'FilterCount=0']
    text = ''.join(k + '\r\n' for k in keys)
    return b'\xff\xfe' + text.encode('utf-16-le')


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    for parts, pixel in PICTURES.items():
        write(os.path.join(data, *parts), jpeg(SIZE, SIZE, pixel))
    write(os.path.join(data, 'pool', 'style', 'Pool Style1.sty'), style_file())


if __name__ == '__main__':
    main()
