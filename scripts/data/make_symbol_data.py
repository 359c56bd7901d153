#!/usr/bin/env python3
"""Makes the data of the plan symbols and labels, from code and deterministically:

- data/default/default_symbol.sym: the symbol drawn in place of a symbol file that cannot be
  read, two crossing plan lines (a cross 48 in wide);
- data/symbol/other/North Indicator2.sym: the default symbol of new symbols, a north arrow: a
  closed arrow head pointing to +z (north, the top of the plan) over its shaft, and the letter
  "N" above it;
- data/plant_picture/Bottle Palm.tga: the plant label's default picture, 64 x 64 with a clear
  background: a palm seen from above, fronds radiating from a brown crown;
- data/ui/camera.bfm: the camera the 3D view label shows at its viewpoint, a small body with a
  lens pointing along +z (the direction the camera looks).

Usage: scripts/data/make_symbol_data.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_building_data import number, plan_shape_keys  # noqa: E402
from make_catalog_data import merged, mesh, part  # noqa: E402
from make_plant_data import model_file, tga  # noqa: E402
from make_accent_data import write  # noqa: E402


def text_keys(index, text, x, z, height):
    """A plan text in the older plain form (bold "Arial", centred, black)."""
    return [('[Class]', 'CadText'), ('Index', '-1'), ('Magic', '0'), ('Layer', '0'),
            ('AdvFlags', '4294966207'), ('PlanShadowOffset', '6'), ('RenderPriority', str(0x13000000 + index)),
            ('Version', '0'), ('Pos', '%s,0,%s' % (number(x), number(z))), ('Text', text), ('Font', 'Arial'),
            ('Align', '1'), ('Style', '2'), ('Height', number(height)), ('Color', '4278190080'),
            ('Angle', '0'), ('Transparency', '0'), ('LineSpacing', '1')]


def sym(sections):
    """sections: lists of (name, value) pairs, one list per object."""
    keys = [('Count', str(len(sections)))]
    for s in sections:
        keys += s
    text = '\ufeff' + ''.join('%s=%s\r\n' % kv for kv in keys)
    return text.encode('utf-16-le')


def default_symbol():
    return sym([plan_shape_keys(0, 'CadLine', [(-24, -24), (24, 24)], False),
                plan_shape_keys(1, 'CadLine', [(-24, 24), (24, -24)], False)])


def north_indicator():
    head = [(0, 60), (-18, 18), (0, 26), (18, 18)]
    return sym([plan_shape_keys(0, 'CadLine', head, True),
                plan_shape_keys(1, 'CadLine', [(0, 26), (0, -60)], False),
                text_keys(2, 'N', -9, 96, 30)])


def bottle_palm(x, y):
    cx, cy = 31.5, 31.5
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    if r < 5:
        return (120, 84, 48, 255)
    if r < 30:
        angle = math.atan2(dy, dx)
        # Nine fronds, each a wedge that narrows towards its tip.
        frond = (angle / (2 * math.pi) * 9) % 1
        width = 0.42 * (1 - r / 32)
        if abs(frond - 0.5) < width:
            shade = int(150 - r * 2)
            return (40, max(80, shade), 40, 255)
    return (0, 0, 0, 0)


def camera_model():
    body = merged((-6, -4, -8, 6, 4, 6), (-3, 4, -4, 3, 6, 2))
    lens = merged((-3, -3, 6, 3, 3, 11))
    return model_file(part('camera', children=(
        part('body', (mesh(body, (0.2, 0.2, 0.22, 1.0), 'body'),)),
        part('lens', (mesh(lens, (0.05, 0.05, 0.08, 1.0), 'lens'),)))))


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    write(os.path.join(data, 'default', 'default_symbol.sym'), default_symbol())
    write(os.path.join(data, 'symbol', 'other', 'North Indicator2.sym'), north_indicator())
    write(os.path.join(data, 'plant_picture', 'Bottle Palm.tga'), tga(64, 64, bottle_palm))
    write(os.path.join(data, 'ui', 'camera.bfm'), camera_model())


if __name__ == '__main__':
    main()
