#!/usr/bin/env python3
"""Writes the house data, from code and deterministically:

- data/building/roof/roof174.jpg: the roofing of new houses, dark grey shingle courses (the
  ridge caps take it too while no ridge picture stands beside it);
- data/building/wall2/lap.jpg: the siding's base picture, near-white lap boards; new houses name
  it lap_$Ta5b8c6.jpg, a picture no disk holds, which the texture loader makes from this one by
  multiplying every pixel with the tag's colour a5b8c6 (pale blue-grey boards);
- data/building/wall2/wall2.inf: the folder's picture descriptions, which define the tinted name,
  so that the program counts it as a file and the siding lists offer it, and give the tinted
  picture its category (Siding), the picture browser's page for it; the base picture stands in
  the category Base pictures, which data/global_excludes.inf excludes, so the browser lists the
  siding once, as "Lap Siding"; data/building/roof/roof.inf and
  data/building/wall/wall.inf give the roofing and the gable siding theirs (Shingles, Siding);
- data/building/wall/Wall22.jpg: a new house's own gable siding, warm beige shingles;
- data/deck_fence/painted wood11.jpg: the corner trim's painted wood, near white with a faint
  grain (the trim colour multiplies it);
- data/building/gutter/gutter.bfm: the gutter, one mesh: an open U of thin sheet, x across the
  gutter from the eave side (at the origin) outward, y up, pulled along z from 0 to 12; its end
  face at the smallest z is the profile the roof sweeps along the eaves;
- data/building/door/door152.bfm, data/building/door/Garage Door16x7.bfm: doors (x along the
  wall, centred, y up from the sill, z across the wall, +z outward) with parts "trim" (the frame
  standing 1 in proud of the wall line), the leaf, "fx_clip" (the box cut out of the wall, 8 in
  either side of the wall line) and "fx_opening" (the dark pane behind the leaf);
- data/building/window/window23.bfm, data/building/window/Awning Window4.bfm: windows of the same
  layout with "glass" (the pane on the wall line, mirror glass) and "covering" (the blind just
  inside it);
- data/building/window/facade/Bathroom1.dds and facade/night/Bathroom1_night.dds: the room seen
  through a window that shows its interior, a cube of six 64 x 64 faces (a small bathroom: tiled
  walls, a wooden floor, a pale ceiling and a mirror on the far wall), by day in cool daylight
  and lit in the evening by a warm ceiling lamp;
- data/building/window/covering/covering1.dds to covering5.dds: the window coverings, 64 x 64,
  v running from the top of the covering (0) to its bottom (1): white and beige slat blinds, a
  grey roller blind, cream and dark red curtains in folds;
- data/symbol/other/Door2.sym, Garage Door1.sym, Window1.sym, Window2.sym, Awning2.sym: plan
  symbols, each the wall rectangle (one long side on the wall side, z = 0) and the swing arc or
  sash lines beyond it, as plan shapes.

Usage: scripts/data/make_building_data.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sky_pictures import model_file  # noqa: E402
from make_terrain_textures import jpeg  # noqa: E402
from make_accent_data import write  # noqa: E402
from make_region_data import description  # noqa: E402

SIZE = 64


def clamp(c):
    return tuple(max(0, min(255, int(v))) for v in c)


def shingles(base, gap, rows, tabs):
    """Courses of shingle tabs, each course offset by half a tab, a dark gap under each course."""
    height = SIZE // rows
    width = SIZE // tabs

    def pixel(x, y):
        row = y // height
        if y % height >= height - 2:
            return gap
        shift = (width // 2) * (row % 2)
        if (x + shift) % width == 0:
            return gap
        tab = ((x + shift) // width * 7 + row * 5) % 5
        fade = (y % height) * 2
        return clamp(c - tab * 4 + fade for c in base)
    return pixel


def lap_boards(base, shadow, boards):
    """Horizontal lap boards: each board lighter at its top, a shadow line under its lower edge."""
    height = SIZE // boards

    def pixel(x, y):
        inside = y % height
        if inside >= height - 1:
            return shadow
        grain = math.sin(x * 0.4 + (y // height) * 1.7) * 3
        return clamp(c - inside * 1.5 + grain for c in base)
    return pixel


def painted_wood(x, y):
    grain = math.sin(x * 0.3 + 2.5 * math.sin(y * 0.07)) * 0.5 + 0.5
    return clamp((246 - 10 * grain, 244 - 10 * grain, 238 - 12 * grain))


PICTURES = {
    ('building', 'roof', 'roof174.jpg'): shingles((92, 92, 98), (40, 40, 44), 4, 4),
    # Near white, so that the tint the house names gives the boards their colour.
    ('building', 'wall2', 'lap.jpg'): lap_boards((250, 250, 250), (176, 176, 176), 8),
    ('building', 'wall', 'Wall22.jpg'): shingles((212, 190, 156), (150, 130, 104), 8, 8),
    ('deck_fence', 'painted wood11.jpg'): painted_wood,
}

# The gutter's cross-section, an open U from the eave side outward (x across, y up), inches.
GUTTER_PROFILE = [(0.0, 0.0), (0.0, -4.0), (0.75, -5.0), (4.25, -5.0), (5.0, -4.0), (5.5, 0.5)]
GUTTER_LENGTH = 12.0


def gutter_model():
    """One strip per profile segment from z = 0 to the length, flat-shaded, facing into the U."""
    vertices, indices = [], []
    for i in range(len(GUTTER_PROFILE) - 1):
        (x0, y0), (x1, y1) = GUTTER_PROFILE[i], GUTTER_PROFILE[i + 1]
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        normal = (-dy / length, dx / length, 0.0)
        base = len(vertices)
        v0 = sum(math.hypot(GUTTER_PROFILE[k + 1][0] - GUTTER_PROFILE[k][0],
                            GUTTER_PROFILE[k + 1][1] - GUTTER_PROFILE[k][1]) for k in range(i)) / 12.0
        v1 = v0 + length / 12.0
        for (x, y, v) in ((x0, y0, v0), (x1, y1, v1)):
            for z in (0.0, GUTTER_LENGTH):
                vertices.append(((x, y, z), normal, (z / 12.0, v)))
        # Corners: a0 = (p0, z0), a1 = (p0, z1), b0 = (p1, z0), b1 = (p1, z1).
        a0, a1, b0, b1 = base, base + 1, base + 2, base + 3
        indices += [a0, b0, b1, a0, b1, a1]
    return model_file('gutter', vertices, indices)


# ---- Doors and windows ----

def box_mesh(x0, y0, z0, x1, y1, z1, colour, material):
    from make_plant_data import box, mesh_record
    vertices, indices = box(x0, y0, z0, x1, y1, z1)
    return mesh_record(vertices, indices, colour, material)


def pane(x0, y0, x1, y1, z, colour, material):
    """One quad facing +z (outward)."""
    from make_plant_data import mesh_record
    n = (0.0, 0.0, 1.0)
    vertices = [((x0, y0, z), n, (0, 1)), ((x1, y0, z), n, (1, 1)), ((x1, y1, z), n, (1, 0)),
                ((x0, y1, z), n, (0, 0))]
    return mesh_record(vertices, [0, 1, 2, 0, 2, 3], colour, material)


TRIM = (1.0, 1.0, 1.0, 1.0)
LEAF = (0.45, 0.3, 0.2, 1.0)
DARK = (0.05, 0.05, 0.06, 1.0)
GLASS = (0.6, 0.7, 0.75, 0.35)
BLIND = (0.9, 0.88, 0.8, 1.0)
CLIP = 8.0


def frame(width, height, board, sill=True):
    """The trim boards around an opening width x height, standing from z 0 to 1."""
    w = width / 2
    boards = [box_mesh(-w - board, 0, 0, -w, height + board, 1, TRIM, 'trim'),
              box_mesh(w, 0, 0, w + board, height + board, 1, TRIM, 'trim'),
              box_mesh(-w, height, 0, w, height + board, 1, TRIM, 'trim')]
    if sill:
        boards.append(box_mesh(-w, -board, 0, w, 0, 1, TRIM, 'trim'))
    return boards


def door_model(name, width, height):
    from make_catalog_data import part
    from make_plant_data import model_file
    w = width / 2
    return model_file(part(name, children=(
        part('trim', tuple(frame(width, height, 3, sill=False))),
        part('leaf', (box_mesh(-w, 0, -0.75, w, height, 0.75, LEAF, 'leaf'),)),
        part('fx_clip', (box_mesh(-w, 0, -CLIP, w, height, CLIP, DARK, 'clip'),)),
        part('fx_opening', (pane(-w, 0, w, height, -4, DARK, 'opening'),)))))


def window_model(name, width, height):
    from make_catalog_data import part
    from make_plant_data import model_file
    w = width / 2
    return model_file(part(name, children=(
        part('trim', tuple(frame(width, height, 3))),
        # The pane's material asks for the mirror-glass shader by its name, as a window's glazing
        # does: the panel offers glass, interior and night rows only for windows that have it.
        part('glass', (pane(-w, 0, w, height, 0, GLASS, 'glass shader_window'),)),
        part('covering', (pane(-w, 0, w, height, -0.5, BLIND, 'covering'),)),
        part('fx_clip', (box_mesh(-w, 0, -CLIP, w, height, CLIP, DARK, 'clip'),)),
        part('fx_opening', (pane(-w, 0, w, height, -4, DARK, 'opening'),)))))


def number(v):
    text = ('%.6f' % v).rstrip('0').rstrip('.')
    return '0' if text in ('-0', '') else text


def plan_shape_keys(index, class_name, points, closed, transparency=0):
    """A plan shape's section of a symbol file: its object keys, its material, its own keys and
    its outline of straight segments through the points (x, z)."""
    keys = [('[Class]', class_name), ('Index', '-1'), ('Magic', '0'), ('Layer', '0'),
            ('AdvFlags', '4294966207'), ('PlanShadowOffset', '6'), ('RenderPriority', str(0x13000000 + index)),
            ('Version', '202'), ('Material', 'data\\washes\\solid49.jpg'), ('MatSize', '0'), ('MatAngle', '0'),
            ('MatOffset', '0,0'), ('DefaultRender', '1'), ('Pbr', '0,40,0'),
            ('Version', '100'), ('Transparency', number(transparency)), ('LineStyle', '1,0.1000,1,C4278190080'),
            ('Xform', '1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1'), ('NumCurves', '1'), ('Closed', '1' if closed else '0'),
            ('NumData', '16'), ('NumPoints', str(len(points))), ('NumData2', str(len(points)))]
    for i, (x, z) in enumerate(points):
        keys.append(('P%d' % i, '%s,0,%s,0,%d' % (number(x), number(z), 1000 + i)))
        keys += [('D%d,%d' % (i, k), '0') for k in range(16)]
    for i, (x, z) in enumerate(points):
        keys.append(('I%d' % i, '0,%s,0,%s,%s,0,%s' % (number(x), number(z), number(x), number(z))))
    return keys


def symbol_file(shapes):
    """shapes: (class name, points, closed, transparency) in drawing order."""
    keys = [('Count', str(len(shapes)))]
    for i, (class_name, points, closed, transparency) in enumerate(shapes):
        keys += plan_shape_keys(i, class_name, points, closed, transparency)
    text = '\ufeff' + ''.join('%s=%s\r\n' % kv for kv in keys)
    return text.encode('utf-16-le')


def wall_rectangle(width, depth):
    """The part of the symbol in the wall: its long side at z = 0 on the wall side."""
    w = width / 2
    return ('CadRect', [(-w, 0), (w, 0), (w, depth), (-w, depth)], True, 0)


def swing(width, depth, steps=12):
    """A door's quarter swing from the hinge side, beyond the wall rectangle."""
    w = width / 2
    arc = [(-w + width * math.cos(math.pi / 2 * k / steps), depth + width * math.sin(math.pi / 2 * k / steps))
           for k in range(steps + 1)]
    return [('CadArc', arc, False, 0), ('CadLine', [(-w, depth), (-w, depth + width)], False, 0)]


def sash(width, depth, rows):
    w = width / 2
    return [('CadLine', [(-w, depth * r / rows), (w, depth * r / rows)], False, 0) for r in range(1, rows)]


def symbols():
    return {
        'Door2.sym': [wall_rectangle(36, 6)] + swing(36, 6),
        'Garage Door1.sym': [wall_rectangle(192, 6), ('CadLine', [(-96, 6), (96, 6)], False, 0),
                             ('CadLine', [(-96, 6), (-96, 96)], False, 0), ('CadLine', [(96, 6), (96, 96)], False, 0)],
        'Window1.sym': [wall_rectangle(36, 6)] + sash(36, 6, 2),
        'Window2.sym': [wall_rectangle(36, 6)] + sash(36, 6, 3),
        'Awning2.sym': [wall_rectangle(36, 6)] + sash(36, 6, 2) +
                       [('CadLine', [(-18, 6), (0, 18)], False, 0), ('CadLine', [(0, 18), (18, 6)], False, 0)],
    }


def room(lit):
    """The bathroom by direction d (x right, y up, z into the room, the window at -z)."""
    def colour_of(d):
        x, y, z = d
        if y < -0.55:          # floor boards along z
            base = (150, 110, 72) if int((x / -y + 4) * 3) % 2 else (136, 98, 64)
        elif y > 0.55:         # ceiling, the lamp in the middle
            base = (236, 236, 230)
            if lit and x * x + z * z < 0.08:
                base = (255, 248, 200)
        else:
            # Tiles: a grout line every eighth of the wall.
            a, b = (x / abs(z), y / abs(z)) if abs(z) >= abs(x) else (z / abs(x), y / abs(x))
            grout = (a * 4) % 1 < 0.08 or (b * 4) % 1 < 0.08
            base = (170, 176, 180) if grout else (208, 222, 228)
            if z > 0.7 and abs(x / z) < 0.35 and -0.1 < y / z < 0.45:   # the mirror
                base = (150, 170, 185)
        if lit:
            warm = (1.25, 1.1, 0.8)
            return clamp(tuple(base[k] * warm[k] for k in range(3))) + (255,)
        cool = (0.7, 0.76, 0.85)
        return clamp(tuple(base[k] * cool[k] for k in range(3))) + (255,)
    return colour_of


def covering_picture(kind):
    """One face, v from the top (row 0) to the bottom."""
    def pixel(x, y):
        if kind in (0, 1):     # slats: a shaded band at the foot of each 8-row slat
            base = (238, 238, 232) if kind == 0 else (214, 196, 160)
            shade = 0.72 if y % 8 >= 6 else 1.0 - (y % 8) * 0.02
            return clamp(tuple(c * shade for c in base)) + (255,)
        if kind == 2:          # roller blind: fine weave, hem at the bottom
            base = (150, 152, 156)
            weave = 0.94 if (x + y) % 4 == 0 else 1.0
            if y >= 60:
                weave = 0.7
            return clamp(tuple(c * weave for c in base)) + (255,)
        base = (232, 222, 196) if kind == 3 else (140, 30, 36)
        fold = 0.78 + 0.22 * math.cos(x / 64 * 2 * math.pi * 5)
        return clamp(tuple(c * fold for c in base)) + (255,)
    return pixel


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    for parts, pixel in PICTURES.items():
        write(os.path.join(data, *parts), jpeg(SIZE, SIZE, pixel))
    write(os.path.join(data, 'building', 'wall2', 'wall2.inf'),
          'Filename\tCategory\tDisplayName\nlap.jpg\tBase pictures\t\nlap_$Ta5b8c6.jpg\tSiding\tLap Siding\n'.encode('ascii'))
    write(os.path.join(data, 'building', 'roof', 'roof.inf'), description({'Shingles': ['roof174.jpg']}))
    write(os.path.join(data, 'building', 'wall', 'wall.inf'), description({'Siding': ['Wall22.jpg']}))
    write(os.path.join(data, 'building', 'gutter', 'gutter.bfm'), gutter_model())
    write(os.path.join(data, 'building', 'door', 'door152.bfm'), door_model('door152', 36, 80))
    write(os.path.join(data, 'building', 'door', 'Garage Door16x7.bfm'), door_model('Garage Door16x7', 192, 84))
    write(os.path.join(data, 'building', 'window', 'window23.bfm'), window_model('window23', 36, 48))
    write(os.path.join(data, 'building', 'window', 'Awning Window4.bfm'), window_model('Awning Window4', 36, 24))
    for name, shapes in symbols().items():
        write(os.path.join(data, 'symbol', 'other', name), symbol_file(shapes))
    from make_sky_pictures import cube, dds_bytes
    from make_default_textures import picture
    facade = os.path.join(data, 'building', 'window', 'facade')
    write(os.path.join(facade, 'Bathroom1.dds'), dds_bytes(SIZE, SIZE, cube(SIZE, room(False))))
    write(os.path.join(facade, 'night', 'Bathroom1_night.dds'), dds_bytes(SIZE, SIZE, cube(SIZE, room(True))))
    for k in range(5):
        write(os.path.join(data, 'building', 'window', 'covering', 'covering%d.dds' % (k + 1)),
              dds_bytes(SIZE, SIZE, [picture(SIZE, SIZE, covering_picture(k))]))


if __name__ == '__main__':
    main()
