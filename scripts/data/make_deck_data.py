#!/usr/bin/env python3
"""Writes the decks' data, from code and deterministically:

- data/deck_fence/deck_model/railing.bfm: the rail profiles, one part each, every outline pulled
  12 in along +Z from z = 0: "nocol_top0" (3.5 x 1.5), "nocol_top1" (5.5 x 1.5),
  "nocol_top2_chrome" (a 2 in octagon), "nocol_bot0" (3.5 x 1.5 below y = 0) and "nocol_bot1"
  (2 x 2 below y = 0);
- data/deck_fence/deck_model/cement_pad.bfm: a 12 in square footing, 4 in thick, its top 2 in
  above the ground at the origin;
- data/deck_fence/baluster/Metal5.bfm: a metal baluster of one mesh, 2.5 in wide and 2 in tall, so that a
  width taken from the model shows;
- data/deck_fence/posttrim/Pyramid1.bfm: a base trim;
- data/deck_fence/deck_style/Deck Style12.sty (the default of new decks), Deck Style1.sty and
  Deck Style5.sty: deck styles, UTF-16 LE without byte-order mark, first line "Version=201";
- data/deck_fence/deck_style/preview/preview_<style>.dds: each deck style's thumbnail (200 x 200),
  where the style picker finds it: a deck seen from the front and above, its boards along or
  across (BoardDir), its fascia band as deep as FasciaHeight, skirting lattice or open posts
  below (AddSkirting), and along its far and near edges the railing: posts as thick and far apart
  as RailPostSize and RailPostSpacing with flat or pointed caps (CapStyle), the rails and the
  metal balusters at BalusterSpacing. Stored in the program's texture container with one PNG
  level, so that the files stay small;
- data/deck_fence/deck_type/Deck1.sty: a small design holding a house and a 192 x 144 deck;
- data/deck_fence/deck_type/Deck2.sty: the same with 48 in wide stairs in the middle of the
  deck's edge away from the house;
- data/deck_fence/railing_style/Railing Style4.sty (the default of new railings: plain balusters,
  no cap), Railing Style2.sty (the model baluster Spindle2 and the cap Pyramid1) and
  Railing Style7.sty (the chrome top rail, a base trim): railing styles, UTF-16 LE without
  byte-order mark, first line "Version=100";
- data/deck_fence/baluster/Spindle2.bfm: a turned baluster taller than wide (1.5 x 30 x 1.5), in the
  material "metal";
- data/deck_fence/wood8.jpg and data/deck_fence/board/wood8_boards.jpg: the decking and its
  board variant; data/accessory/texture/Lattice4.jpg (skirting) and chrome.tga (chrome rails);
  data/deck_fence/board/board.inf and data/accessory/texture/texture.inf give those two folders'
  pictures their categories (Boards; Lattice, Metal), the picture browser's pages for them.

Usage (from the repository root): scripts/data/make_deck_data.py
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fence_data import box, model, prism, pyramid, wood  # noqa: E402
from make_sky_pictures import field, model_file, write  # noqa: E402
from make_retoucher_ui_data import png  # noqa: E402
from make_terrain_textures import jpeg  # noqa: E402
from make_region_data import description  # noqa: E402

STYLE_KEYS = ('FasciaHeight', 'BoardDir', 'BalusterWidth', 'TopRailHeight', 'BalusterSpacing', 'CapStyle',
              'DefaultRailPosts', 'RailPostTexture', 'RailPostSize', 'RailPostSpacing', 'RailPostInside',
              'DefaultTopRail', 'TopRailTexture', 'TopRailIndex', 'DefaultBottomRail', 'BottomRailTexture',
              'BottomRailIndex', 'AddSupportBlocks', 'DefaultBalusters', 'BalusterModel', 'BalusterWidth',
              'BalusterSpacing', 'DefaultFascia', 'FasciaHeight', 'DefaultFrame', 'FrameTexture', 'AddSkirting',
              'AutoSkirtingHeight', 'SkirtingHeight', 'AddSkirtingTrim', 'SkirtingTrimColor', 'PostTrimStyle')
WOOD = 'data\\deck_fence\\wood8.jpg'


def style(**changes):
    values = {'FasciaHeight': 9.5, 'BoardDir': 0, 'BalusterWidth': 1.5, 'TopRailHeight': 36, 'BalusterSpacing': 4,
              'CapStyle': 'Pyramid1', 'DefaultRailPosts': 1, 'RailPostTexture': WOOD, 'RailPostSize': 3.5,
              'RailPostSpacing': 96, 'RailPostInside': 0, 'DefaultTopRail': 1, 'TopRailTexture': WOOD,
              'TopRailIndex': 0, 'DefaultBottomRail': 1, 'BottomRailTexture': WOOD, 'BottomRailIndex': 0,
              'AddSupportBlocks': 1, 'DefaultBalusters': 1, 'BalusterModel': 'data\\deck_fence\\baluster\\Metal5.bfm',
              'DefaultFascia': 1, 'DefaultFrame': 1, 'FrameTexture': WOOD, 'AddSkirting': 0, 'AutoSkirtingHeight': 1,
              'SkirtingHeight': 36, 'AddSkirtingTrim': 1, 'SkirtingTrimColor': 4294967295, 'PostTrimStyle': 'Pyramid1'}
    values.update(changes)
    return [('Version', 201)] + [(k, values[k]) for k in STYLE_KEYS]


DECK_SKY = (236, 240, 232, 255)
DECK_BOARD = (150, 104, 66, 255)
DECK_BOARD_SEAM = (112, 76, 46, 255)
DECK_FASCIA = (126, 86, 54, 255)
DECK_POST = (104, 70, 42, 255)
DECK_RAIL = (132, 92, 58, 255)
DECK_METAL = (58, 60, 64, 255)
DECK_LATTICE = (214, 200, 176, 255)
DECK_SHADE = (70, 62, 52, 255)
DECK_GRASS = (120, 166, 86, 255)


def deck_style_preview(values):
    """A deck of the style on a patch of lawn, drawn from the front and above in a 200 x 200
    picture: pixel(x, y) -> RGBA."""
    top, front, ground = 92, 150, 178           # the deck's far edge, near edge and the ground
    left, right, skew = 22, 178, 14             # the far edge is skew pixels narrower each side
    fascia = max(3, int(round(float(values['FasciaHeight']) * 0.8)))
    across = float(values['BoardDir']) % 180 != 0
    post_w = max(2, int(round(float(values['RailPostSize']) * 0.9)))
    post_step = max(12, int(round(float(values['RailPostSpacing']) * 0.55)))
    pointed = not str(values['CapStyle']).lower().startswith('flat')
    skirting = int(values['AddSkirting']) > 0
    spacing = max(3, int(round(float(values['BalusterSpacing']) * 1.25)))
    rail_height = int(round(float(values['TopRailHeight']) * 1.1))

    def edge_x(y):
        t = (y - top) / float(front - top)
        return left + skew * (1 - t), right - skew * (1 - t)

    def railing(x, y, base, l, r, height):
        """The railing standing on the edge at row base from x l to r: None where it is not."""
        if not (base - height - 6 <= y <= base and l <= x <= r):
            return None
        rail_top = base - height
        # Posts with their caps.
        for px in range(int(l), int(r) + 1, post_step):
            if px <= x < px + post_w and y >= rail_top - 2:
                return DECK_POST
            if pointed and px - 1 <= x < px + post_w + 1 and rail_top - 6 <= y < rail_top - 2:
                if abs(x - (px + post_w / 2.0)) <= (y - (rail_top - 6)) * 0.8:
                    return DECK_POST
            if not pointed and px - 1 <= x < px + post_w + 1 and rail_top - 4 <= y < rail_top - 2:
                return DECK_POST
        if rail_top <= y < rail_top + 3 or base - 5 <= y < base - 3:
            return DECK_RAIL
        if rail_top + 3 <= y < base - 5 and (int(x) - int(l)) % spacing == 0:
            return DECK_METAL
        return None

    def pixel(x, y):
        far = railing(x, y, top, left + skew, right - skew, rail_height * 3 // 4)
        if far is not None:
            return far
        near = railing(x, y, front, left, right, rail_height)
        if near is not None:
            return near
        if top <= y < front:
            l, r = edge_x(y)
            if l <= x <= r:
                # Boards 6 pixels wide, along the deck or at its angle.
                k = (x - y) if across else y
                return DECK_BOARD_SEAM if int(k) % 6 == 0 else DECK_BOARD
        if front <= y < front + fascia and left <= x <= right:
            return DECK_FASCIA
        if front + fascia <= y < ground and left <= x <= right:
            if skirting:
                return DECK_SHADE if (x + y) % 8 in (0, 1) or (x - y) % 8 in (0, 1) else DECK_LATTICE
            for px in range(int(left) + 4, int(right) + 1, post_step):
                if px <= x < px + post_w:
                    return DECK_POST
            return DECK_SHADE
        if y >= top + 30:
            return DECK_GRASS
        return DECK_SKY
    return pixel


def texture_container(width, height, payload):
    """The program's texture container (magic 0x12427898, version 100) holding one picture file
    as its only level: what a thumbnail cache file may be besides a DDS file."""
    header = struct.pack('<IIIIIIIHBB', 0x12427898, 100, width, height, width, height, 1, 0, 0, 0)
    header += struct.pack('<II', 256, len(payload)) + bytes(8 * 13) + bytes(8 * 14)
    assert len(header) == 256
    return header + payload


def utf16_lines(keys):
    return ''.join('%s=%s\r\n' % kv for kv in keys).encode('utf-16-le')


def mesh_records(faces, material=''):
    """The mesh record of a one-part model file, cut out of it."""
    whole = model('x', faces, material)
    return whole[12 + 340:]


def part(name, meshes, children):
    out = struct.pack('<I', 0x22222222) + field(name, 256)
    out += struct.pack('<16f', 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)
    out += struct.pack('<4I', 0, len(meshes), len(children), 0)
    return out + b''.join(meshes) + b''.join(children)


def multi_part_model(children):
    return struct.pack('<3I', 0x11111111, 107, 0) + part('railing', [], children)


def octagon(r):
    return [(r * math.cos(math.pi / 8 + k * math.pi / 4), 1 + r * math.sin(math.pi / 8 + k * math.pi / 4))
            for k in range(8)]


def rect(x0, x1, y0, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def railing():
    profiles = [('nocol_top0', rect(-1.75, 1.75, 0, 1.5)), ('nocol_top1', rect(-2.75, 2.75, 0, 1.5)),
                ('nocol_top2_chrome', octagon(1.0)), ('nocol_bot0', rect(-1.75, 1.75, -1.5, 0)),
                ('nocol_bot1', rect(-1, 1, -2, 0))]
    children = [part(name, [mesh_records(prism(outline, 0, 12), 'rail')], []) for name, outline in profiles]
    return multi_part_model(children)


def object_keys(cls, index):
    return [('[Class]', cls), ('Index', index), ('Magic', index + 1), ('Layer', 0), ('AdvFlags', 4294966207),
            ('PlanShadowOffset', 6)]


def shape_keys(points):
    keys = [('Xform', '1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1'), ('NumCurves', 1), ('Closed', 1), ('NumData', 16),
            ('NumPoints', len(points)), ('NumData2', len(points))]
    for i, (x, z) in enumerate(points):
        keys.append(('P%d' % i, '%g,0,%g,0,%d' % (x, z, 500 + i)))
        keys += [('D%d,%d' % (i, k), '1' if k == 0 else '0') for k in range(16)]
    for i, (x, z) in enumerate(points):
        keys.append(('I%d' % i, '0,%g,0,%g,%g,0,%g' % (x, z, x, z)))
    return keys


def deck_type(with_stairs=False):
    keys = [('CustomDataOffset', '0000000000000000'), ('FileVersion', '512'), ('[SceneObjects]', '0')]
    house = [(0, -240), (480, -240), (480, 0), (0, 0)]
    keys += object_keys('Building', 1) + shape_keys(house)
    deck = [(96, 144), (288, 144), (288, 0), (96, 0)]
    keys += object_keys('Deck', 2) + [('Version', 201), ('Style', 'data\\deck_fence\\deck_style\\Deck Style12.sty'),
                                      ('Elevation', 30), ('AddJoists', 1), ('AddFootings', 1), ('AddPostsBeams', 1),
                                      ('HideDecking', 0)]
    keys += style() + shape_keys(deck)
    if with_stairs:
        # Edge id -1: the stairs take the edge point nearest their stored place when loaded.
        keys += object_keys('DeckStairs', 3) + [
            ('Version', 201), ('Width', 48), ('Rise', 7), ('Run', 11), ('AutoHeight', 1), ('Height', 36),
            ('LeftRailing', 1), ('RightRailing', 1), ('Index', 2), ('Magic', 3), ('ID', -1), ('Dist', 0.5),
            ('Pos', '192,0,144'), ('TreadUseDeck', 1), ('RiserUseDeck', 1), ('StringerUseDeck', 1),
            ('HideGapLines', 0), ('AddSkirting', 1), ('RoundNosing', 1)]
    keys += [('[Class]', 'END_OBJECTS'), ('FilterCount', '0')]
    return b'\xff\xfe' + utf16_lines(keys)


def boards(x, y):
    r, g, b = wood(x, y)
    if y % 16 in (0, 15):  # the gap between two 5.5 in boards
        return (r // 3, g // 3, b // 3)
    return (r, g, b)


def lattice(x, y):
    on = (x + y) % 16 < 3 or (x - y) % 16 < 3
    return (236, 232, 222) if on else (40, 44, 36)


def tga(width, height, pixel):
    header = struct.pack('<BBBHHBHHHHBB', 0, 0, 2, 0, 0, 0, 0, 0, width, height, 24, 0)
    body = bytearray()
    for y in range(height - 1, -1, -1):
        for x in range(width):
            r, g, b = pixel(x, y)
            body += bytes((b, g, r))
    return header + bytes(body)


def chrome(x, y):
    t = 0.5 + 0.5 * math.sin(y * 0.2 + x * 0.05)
    v = int(150 + 100 * t)
    return (v, v, min(255, v + 8))


# ---- Railing styles ----
RAILING_STYLE_KEYS = ('BalusterWidth', 'TopRailHeight', 'BalusterSpacing', 'CapStyle', 'RailPostTexture',
                      'RailPostSize', 'RailPostSpacing', 'TopRailTexture', 'TopRailIndex', 'BottomRailTexture',
                      'BottomRailIndex', 'DefaultBalusters', 'BalusterModel', 'BalusterWidth', 'BalusterSpacing',
                      'PostTrimStyle')


def railing_style(**changes):
    values = {'BalusterWidth': 1.5, 'TopRailHeight': 36, 'BalusterSpacing': 4, 'CapStyle': '',
              'RailPostTexture': WOOD, 'RailPostSize': 3.5, 'RailPostSpacing': 96, 'TopRailTexture': WOOD,
              'TopRailIndex': 0, 'BottomRailTexture': WOOD, 'BottomRailIndex': 0, 'DefaultBalusters': 1,
              'BalusterModel': 'data\\deck_fence\\baluster\\Metal5.bfm', 'PostTrimStyle': 'None'}
    values.update(changes)
    return [('Version', 100)] + [(k, values[k]) for k in RAILING_STYLE_KEYS]


def spindle():
    """A baluster of a square foot, a slimmer shaft and a square head: taller than wide."""
    return box(-0.75, 0.75, 0, 3, -0.75, 0.75) + box(-0.5, 0.5, 3, 27, -0.5, 0.5) + box(-0.75, 0.75, 27, 30, -0.75, 0.75)


def write_railing_data():
    write('data/deck_fence/baluster/Spindle2.bfm', model('spindle', spindle(), 'metal'))
    styles = {
        'Railing Style4.sty': railing_style(),
        'Railing Style2.sty': railing_style(DefaultBalusters=0, BalusterModel='data\\deck_fence\\baluster\\Spindle2.bfm',
                                            BalusterWidth=1.5, BalusterSpacing=3.5, CapStyle='Pyramid1',
                                            RailPostSize=4, RailPostSpacing=72),
        'Railing Style7.sty': railing_style(TopRailIndex=2, BottomRailIndex=1, TopRailHeight=42,
                                            PostTrimStyle='Pyramid1', CapStyle='Flat1'),
    }
    for name, keys in styles.items():
        write('data/deck_fence/railing_style/' + name, utf16_lines(keys))


def main():
    write('data/deck_fence/deck_model/railing.bfm', railing())
    write('data/deck_fence/deck_model/cement_pad.bfm', model('pad', box(-6, 6, -2, 2, -6, 6)))
    write('data/deck_fence/baluster/Metal5.bfm', model('baluster', box(-1.25, 1.25, 0, 2, -0.5, 0.5), 'metal'))
    write('data/deck_fence/posttrim/Pyramid1.bfm', model('trim', pyramid(), 'wood'))
    styles = {
        'Deck Style12.sty': style(),
        'Deck Style1.sty': style(DefaultRailPosts=0, RailPostSize=5.5, RailPostSpacing=72, CapStyle='Flat1'),
        'Deck Style5.sty': style(BoardDir=45, AddSkirting=1, DefaultFascia=0, FasciaHeight=11.25),
    }
    for name, keys in styles.items():
        write('data/deck_fence/deck_style/' + name, utf16_lines(keys))
        title = name[:-len('.sty')]
        write('data/deck_fence/deck_style/preview/preview_%s.dds' % title,
              texture_container(200, 200, png(200, 200, deck_style_preview(dict(keys)))))
    write('data/deck_fence/deck_type/Deck1.sty', deck_type())
    write('data/deck_fence/deck_type/Deck2.sty', deck_type(with_stairs=True))
    write('data/deck_fence/wood8.jpg', jpeg(64, 64, wood))
    write('data/deck_fence/board/wood8_boards.jpg', jpeg(64, 64, boards))
    write('data/accessory/texture/Lattice4.jpg', jpeg(64, 64, lattice))
    write('data/accessory/texture/chrome.tga', tga(32, 32, chrome))
    write('data/deck_fence/board/board.inf', description({'Boards': ['wood8_boards.jpg']}))
    write('data/accessory/texture/texture.inf', description({'Lattice': ['Lattice4.jpg'], 'Metal': ['chrome.tga']}))
    write_railing_data()
    print('deck data written')
    return 0


if __name__ == '__main__':
    sys.exit(main())
