#!/usr/bin/env python3
"""Writes the pool data: the pictures new pools start with and the first pool style.

data/pool/coping/Rust.jpg (rust-coloured coping stone), data/region/paver222.jpg (the pool tool's
coping: sand pavers), data/retwall/stone500.jpg (the pool wall: grey stone courses),
data/pool/tile/Tile347.jpg (vanishing edges: blue-green glass tile) and
data/pool/tile/Tile703.jpg (the tile band: small blue squares) and data/pool/tile/Tile549.jpg (the
nosing of seats and stairs) are small tileable baseline JPEG pictures, one 36-inch tile each;
"data/pool/finish/Pebble Sheen(R)-Arctic White.bmp", the seats' and stairs' own finish, is a 24-bit
BMP of the same size. data/washes/solid78.jpg, the finish, is the water data's. coping.inf, finish.inf
and tile.inf in those folders give their pictures their categories (Coping, Finishes, Tiles), the
picture browser's pages for them.
data/pool/style/Pool Style1.sty is a file of scene objects (UTF-16 with a byte-order mark, CRLF
lines) holding one pool, 240 by 480 inches and 36 deep, with a bullnose coping on every edge:
the style the swimming pool wizard offers first, in a 480 by 720 inch pool decking (data/region/
paver208.jpg slab, paver219.jpg coping, paver139.jpg tile band) and with a pool wall along the
decking's far edge (data/retwall/Stone494.jpg faces, stone505.jpg coping); a seat, stairs and a
rill of pool water come with it.
data/pool/accessory/Stairs1.bfm (three steps, the pool accessory new ones start with) and
data/pool/accessory/Spa1.bfm (a spa basin whose "fx_pool" part, facing up, holds its water) are
models in the model file format.
Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_pool_data.py [data folder]   (default: data/ beside scripts/)
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_terrain_textures import jpeg  # noqa: E402
from make_accent_data import write  # noqa: E402
from make_patio_data import SIZE, courses, squares  # noqa: E402
from make_catalog_data import merged, mesh  # noqa: E402
from make_catalog_data import part as model_part  # noqa: E402
from make_plant_data import mesh_record, model_file  # noqa: E402
from make_region_data import description  # noqa: E402

PICTURES = {
    ('pool', 'coping', 'Rust.jpg'): courses((168, 96, 60), (110, 70, 50), 2),
    ('region', 'paver222.jpg'): squares((214, 196, 160), (160, 148, 124), 2),
    ('retwall', 'stone500.jpg'): courses((128, 124, 118), (80, 78, 74), 4),
    ('pool', 'tile', 'Tile347.jpg'): squares((60, 150, 150), (200, 210, 210), 8),
    ('pool', 'tile', 'Tile703.jpg'): squares((40, 90, 170), (210, 214, 220), 8),
    # The nosing of pool seats and stairs: dark blue edge tiles.
    ('pool', 'tile', 'Tile549.jpg'): squares((20, 50, 110), (150, 170, 200), 6),
    # The decking's slab, coping and tile band, the pool wall's faces and coping.
    ('region', 'paver208.jpg'): squares((196, 180, 150), (150, 136, 112), 3),
    ('region', 'paver219.jpg'): courses((206, 190, 164), (150, 140, 120), 2),
    ('region', 'paver139.jpg'): squares((180, 120, 90), (120, 80, 60), 4),
    ('retwall', 'Stone494.jpg'): courses((150, 140, 126), (96, 90, 82), 3),
    ('retwall', 'stone505.jpg'): squares((170, 164, 154), (120, 116, 110), 2),
}


def pebbles(x, y):
    """Pebble finish: near-white with a fixed scatter of grey-blue specks (a small hash, no
    random state, so the picture is the same on every run)."""
    h = (x * 73856093 ^ y * 19349663) & 0xFFFF
    if h % 11 == 0:
        return (150, 160, 172)
    return (236, 238, 240)


def bmp24(width, height, pixel):
    row_size = (width * 3 + 3) // 4 * 4
    image = bytearray()
    for y in range(height - 1, -1, -1):  # bottom-up rows, blue first
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b'\0' * (row_size - len(row))
        image += row
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(image), 0, 0, 14 + 40)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    return header + info + bytes(image)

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


def seat_keys(class_name, index, outline, steps=None):
    """A pool seat (or, with steps (rise, run, count), pool stairs) of Line points, 12 below the
    pool's top, in the pool's finish."""
    keys = ['[Class]=%s' % class_name, 'Index=%d' % index, 'Magic=%d' % (index + 1), 'Layer=0',
            'AdvFlags=4294966207', 'PlanShadowOffset=6', 'Version=101']
    keys += view_material('data\\pool\\finish\\Pebble Sheen(R)-Arctic White.bmp')
    keys += view_material('data\\pool\\tile\\Tile549.jpg')
    keys += object_material('data\\pool\\tile\\Tile703.jpg')
    keys += ['NosingSize=6', 'AddNosing=1', 'AddTile=0', 'TileSize=6', 'SingleTile=1', 'SingleNosingTile=1',
             'UsePoolMaterial=1']
    if steps:
        keys += ['Rise=%g' % steps[0], 'Run=%g' % steps[1]]
    keys.append('Depth=12')
    if steps:
        keys.append('NumSteps=%d' % steps[2])
    keys += shape([(x, z, 0) for x, z in outline], 1, [])
    return keys


def pool_water_keys(index, outline):
    keys = ['[Class]=PoolWater', 'Index=%d' % index, 'Magic=%d' % (index + 1), 'Layer=0', 'AdvFlags=4294966207',
            'PlanShadowOffset=6', 'Version=100', 'Elevation=3', 'WaterColor=4294967295', 'WaterEffect=2',
            'AddSteam=0']
    return keys + shape([(x, z, 0) for x, z in outline], 1, [])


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
    # A bench along the long side, three steps at the shallow end and a narrow rill of water along
    # the other long side, within the pool's own reach so the style stays centred on the pool; all
    # counter-clockwise seen from above.
    keys += seat_keys('PoolSeat', 2, [(0, 360), (18, 360), (18, 120), (0, 120)])
    keys += seat_keys('PoolStairs', 3, [(60, 480), (180, 480), (180, 444), (60, 444)], (12, 12, 3))
    keys += pool_water_keys(4, [(244, 380), (254, 380), (254, 100), (244, 100)])
    # A 480 by 720 decking round the pool, and a wall along its far edge.
    keys += decking_keys(5, -120, -120, 480, 720)
    keys += wall_keys(6, -100, 340, 580)
    keys += ['[Class]=END_OBJECTS', 'FilterCount=0']
    text = ''.join(k + '\r\n' for k in keys)
    return b'\xff\xfe' + text.encode('utf-16-le')


STONE = (0.85, 0.85, 0.82, 1.0)
WATER = (0.3, 0.55, 0.8, 1.0)


def pool_stairs_model():
    """The default pool accessory: three steps 36 wide, 12 deep and 7 high each, built down from
    the top (y 0) towards -21, the lowest step furthest out."""
    steps = merged((0, -7, 0, 36, 0, 12), (0, -14, 0, 36, -7, 24), (0, -21, 0, 36, -14, 36))
    return model_file(model_part('Stairs1', children=(model_part('steps', (mesh(steps, STONE, 'stone'),)),)))


def spa_basin_model():
    """A round-cornered spa basin 72 by 72 with walls 30 high, holding a water surface 2 below
    their top: the "fx_pool" part, one quad facing up."""
    walls = merged((0, 0, 0, 72, 30, 4), (0, 0, 68, 72, 30, 72), (0, 0, 4, 4, 30, 68), (68, 0, 4, 72, 30, 68),
                   (4, 0, 4, 68, 2, 68))
    y = 28.0
    up = (0, 1, 0)
    water = mesh_record([((4, y, 4), up, (0, 0)), ((4, y, 68), up, (0, 1)), ((68, y, 68), up, (1, 1)),
                         ((68, y, 4), up, (1, 0))], [0, 1, 2, 0, 2, 3], WATER, 'water')
    return model_file(model_part('Spa1', children=(model_part('walls', (mesh(walls, STONE, 'stone'),)),
                                                   model_part('fx_pool', (water,)))))


# The pool folders' pictures by category, the picture browser's pages for them.
DESCRIPTIONS = {
    'coping': {'Coping': ['Rust.jpg']},
    'finish': {'Finishes': ['Pebble Sheen(R)-Arctic White.bmp']},
    'tile': {'Tiles': ['Tile347.jpg', 'Tile549.jpg', 'Tile703.jpg']},
}


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    for parts, pixel in PICTURES.items():
        write(os.path.join(data, *parts), jpeg(SIZE, SIZE, pixel))
    write(os.path.join(data, 'pool', 'finish', 'Pebble Sheen(R)-Arctic White.bmp'), bmp24(SIZE, SIZE, pebbles))
    for folder, categories in DESCRIPTIONS.items():
        write(os.path.join(data, 'pool', folder, folder + '.inf'), description(categories))
    write(os.path.join(data, 'pool', 'accessory', 'Stairs1.bfm'), pool_stairs_model())
    write(os.path.join(data, 'pool', 'accessory', 'Spa1.bfm'), spa_basin_model())
    write(os.path.join(data, 'pool', 'style', 'Pool Style1.sty'), style_file())


if __name__ == '__main__':
    main()
