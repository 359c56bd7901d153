#!/usr/bin/env python3
"""Writes the accent data: the two paver pictures accents start with and the first accent style.

data/region/paver137.jpg and paver140.jpg are small tileable baseline JPEG pictures of laid
pavers (one 36-inch tile each); data/accent/style/Patio1.sty is a file of scene objects (UTF-16
with a byte-order mark, CRLF lines) holding one bordered accent shape, a 120-inch square, that
the accent wizard offers first.
Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_accent_data.py [data folder]   (default: data/ beside scripts/)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_terrain_textures import jpeg  # noqa: E402

SIZE = 64


def pavers(base, mortar, rows):
    """Running-bond pavers: rows of bricks, each row shifted by half a brick."""
    brick_h = SIZE // rows
    brick_w = brick_h * 2

    def pixel(x, y):
        row = y // brick_h
        shift = (brick_w // 2) * (row % 2)
        in_x = (x + shift) % brick_w
        in_y = y % brick_h
        if in_x == 0 or in_y == 0:
            return mortar
        # A little shade per brick so the pattern reads.
        shade = ((x + shift) // brick_w * 7 + row * 5) % 4 * 6
        return tuple(max(0, min(255, c - shade)) for c in base)
    return pixel


PICTURES = {
    'paver137.jpg': pavers((168, 92, 66), (120, 112, 104), 8),
    'paver140.jpg': pavers((150, 140, 128), (96, 90, 84), 4),
}


def square_points(x0, z0, side):
    # Counter-clockwise seen from above, as the designer keeps outer boundaries.
    return [(x0, z0 + side), (x0 + side, z0 + side), (x0 + side, z0), (x0, z0)]


def accent_shape_keys(index, points, texture, border_colour_stored, border_width):
    keys = [('[Class]', 'AccentShape'), ('Index', str(index)), ('Magic', str(index + 1)), ('Layer', '0'),
            ('AdvFlags', '4294966207'), ('PlanShadowOffset', '6'), ('RenderPriority', '50331649'),
            ('MaxElev', '600'), ('AddBorder', '1'), ('BorderColor', str(border_colour_stored)),
            ('BorderWidth', border_width)]
    material = [('Version', '202'), ('Material', texture), ('MatSize', '0'), ('MatAngle', '0'),
                ('MatOffset', '0,0'), ('DefaultRender', '1'), ('Pbr', '0,40,0')]
    keys += material + [('Version', '100'), ('PlanView', '1')] + material
    keys += [('CustomView', '0'), ('PlanTransp', '0'), ('PlanLineStyle', '1,0.1000,1,C4278190080'),
             ('Xform', '1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1'), ('NumCurves', '1'), ('Closed', '1'),
             ('NumData', '16'), ('NumPoints', str(len(points))), ('NumData2', str(len(points)))]
    for i, (x, z) in enumerate(points):
        keys.append(('P%d' % i, '%g,0,%g,0,%d' % (x, z, 500 + i)))
        keys += [('D%d,%d' % (i, k), '0') for k in range(16)]
    # Type Line (0) with both handles on the point.
    for i, (x, z) in enumerate(points):
        keys.append(('I%d' % i, '0,%g,0,%g,%g,0,%g' % (x, z, x, z)))
    return keys


def style_file():
    keys = [('CustomDataOffset', '0000000000000000'), ('FileVersion', '512'), ('[SceneObjects]', '0')]
    # A dark brown border of 4 inches, stored with red and blue exchanged (0xAARRGGBB).
    keys += accent_shape_keys(1, square_points(0, 0, 120), 'data\\region\\paver137.jpg', 0xFF4A3020, '4')
    keys += [('[Class]', 'END_OBJECTS'), ('FilterCount', '0')]
    text = ''.join('%s=%s\r\n' % kv for kv in keys)
    return b'\xff\xfe' + text.encode('utf-16-le')


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temp = path + '.tmp'
    with open(temp, 'wb') as f:
        f.write(data)
    os.replace(temp, path)


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    for name, pixel in PICTURES.items():
        write(os.path.join(data, 'region', name), jpeg(SIZE, SIZE, pixel))
    write(os.path.join(data, 'accent', 'style', 'Patio1.sty'), style_file())


if __name__ == '__main__':
    main()
