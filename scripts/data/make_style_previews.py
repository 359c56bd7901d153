#!/usr/bin/env python3
"""Writes the thumbnails of the design styles that the wizards show, from the style files
themselves and deterministically:

- data/building/style/preview/preview_house style1.dds and preview_house style2.dds (the house
  and landscape wizards' house pictures);
- data/pond/preview/preview_Pond Style1.dds and preview_Pond Style2.dds (the pond and landscape
  wizards' pond pictures);
- data/pool/style/preview/preview_Pool Style1.dds (the swimming pool wizard's);
- data/deck_fence/deck_type/preview/preview_Deck1.dds and preview_Deck2.dds (the deck wizard's);
- data/accent/style/preview/preview_Patio1.dds (the accent wizard's).

Each is the style seen from above in 200 x 200 pixels, where the thumbnail manager looks for a
style's picture first: its objects' outlines filled over a lawn (a house's roof, a deck's boards,
a pond's water inside its rock border, a pool's water with its seat and steps inside the coping,
an accent's pavers), fitted into the picture with a margin, north up. The pictures are stored in
the program's texture container with one PNG level, as the other shipped thumbnails are. Run
after the scripts that write the styles (make_wizard_data.py, make_pond_data.py,
make_pool_data.py, make_deck_data.py, make_accent_data.py):
scripts/data/make_style_previews.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_accent_data import write  # noqa: E402
from make_deck_data import texture_container  # noqa: E402
from make_retoucher_ui_data import png  # noqa: E402

SIZE = 200
MARGIN = 18
# Samples per pixel along each axis: the edges come out smooth, the same on every run.
SUPER = 3

STYLES = (
    ('building/style', 'house style1.sty'), ('building/style', 'house style2.sty'),
    ('pond', 'Pond Style1.sty'), ('pond', 'Pond Style2.sty'),
    ('pool/style', 'Pool Style1.sty'),
    ('deck_fence/deck_type', 'Deck1.sty'), ('deck_fence/deck_type', 'Deck2.sty'),
    ('accent/style', 'Patio1.sty'),
)

LAWN = (104, 152, 76)
LAWN_DARK = (92, 138, 66)
# Fill, edge and the width of the edge band in pixels, per class; a border ring (a pond's rocks,
# a pool's coping) goes outside the fill.
LOOKS = {
    'Building': {'fill': (150, 120, 104), 'edge': (86, 64, 54), 'band': 2.0, 'ridge': True},
    'Deck': {'fill': (190, 146, 98), 'edge': (120, 86, 52), 'band': 1.5, 'boards': (164, 122, 78)},
    'Pond': {'fill': (62, 118, 156), 'edge': (40, 84, 118), 'band': 1.0, 'ring': (138, 134, 126), 'ring_width': 7.0},
    'Pool': {'fill': (86, 176, 214), 'edge': (58, 136, 178), 'band': 1.0, 'ring': (226, 220, 206), 'ring_width': 6.0},
    'PoolSeat': {'fill': (132, 200, 226), 'edge': (96, 164, 196), 'band': 1.0},
    'PoolStairs': {'fill': (150, 210, 232), 'edge': (96, 164, 196), 'band': 1.0, 'boards': (120, 186, 214)},
    'AccentShape': {'fill': (196, 170, 138), 'edge': (128, 104, 80), 'band': 1.5, 'pavers': (170, 144, 114)},
}
# Painted in this order: the lower things first.
ORDER = ('Pond', 'Pool', 'PoolSeat', 'PoolStairs', 'AccentShape', 'Deck', 'Building')


def style_objects(path):
    """The style's objects as (class, [closed outlines]); each outline a list of (x, z) points,
    a spline's (its points' I... lines of kind 1, as ponds store them) smoothed through its points."""
    raw = open(path, 'rb').read()
    text = raw.decode('utf-16')
    objects = []
    current = None
    points, spline, closed = [], False, False

    def end_curve():
        if current is not None and closed and len(points) >= 3:
            current[1].append(smooth(points) if spline else list(points))

    for line in text.replace('\r', '').split('\n'):
        key, _, value = line.partition('=')
        if key == '[Class]':
            end_curve()
            points, spline, closed = [], False, False
            current = None if value == 'END_OBJECTS' else (value, [])
            if current is not None:
                objects.append(current)
        elif key == 'Xform':
            end_curve()
            points, spline, closed = [], False, False
        elif key == 'Closed':
            closed = value.strip() == '1'
        elif re.fullmatch(r'P\d+', key):
            fields = value.split(',')
            points.append((float(fields[0]), float(fields[2])))
        elif re.fullmatch(r'I\d+', key) and value.split(',')[0] == '1':
            spline = True
    end_curve()
    return [(kind, outlines) for kind, outlines in objects if outlines and kind in LOOKS]


def smooth(points, steps=12):
    """A closed Catmull-Rom curve through the points."""
    out = []
    n = len(points)
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        for s in range(steps):
            t = s / float(steps)
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2 +
                                    (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in range(2)))
    return out


def inside(px, py, outline):
    hit = False
    n = len(outline)
    for i in range(n):
        (x0, y0), (x1, y1) = outline[i], outline[(i + 1) % n]
        if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def edge_distance(px, py, outline):
    best = float('inf')
    n = len(outline)
    for i in range(n):
        (x0, y0), (x1, y1) = outline[i], outline[(i + 1) % n]
        dx, dy = x1 - x0, y1 - y0
        length = dx * dx + dy * dy
        t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length))
        ex, ey = x0 + t * dx - px, y0 + t * dy - py
        best = min(best, ex * ex + ey * ey)
    return math.sqrt(best)


def preview(objects):
    """The 200 x 200 RGBA pixel function of the style seen from above."""
    xs = [x for _, outlines in objects for o in outlines for x, _ in o]
    zs = [z for _, outlines in objects for o in outlines for _, z in o]
    span = max(max(xs) - min(xs), max(zs) - min(zs), 1.0)
    ring = max((LOOKS[kind].get('ring_width', 0.0) for kind, _ in objects), default=0.0)
    scale = (SIZE - 2 * MARGIN - 2 * ring) / span
    cx, cz = (min(xs) + max(xs)) / 2.0, (min(zs) + max(zs)) / 2.0
    # North (-z) up: screen y grows with z.
    shapes = []
    for kind in ORDER:
        for k, outlines in objects:
            if k != kind:
                continue
            for o in outlines:
                screen = [(SIZE / 2.0 + (x - cx) * scale, SIZE / 2.0 + (z - cz) * scale) for x, z in o]
                sx = [p[0] for p in screen]
                sy = [p[1] for p in screen]
                shapes.append((LOOKS[kind], screen, (min(sx), min(sy), max(sx), max(sy))))

    def sample(px, py):
        colour = LAWN_DARK if (int(px) // 6 + int(py) // 6) % 2 else LAWN
        for look, screen, (l, t, r, b) in shapes:
            reach = look.get('ring_width', 0.0)
            if not (l - reach <= px <= r + reach and t - reach <= py <= b + reach):
                continue
            within = inside(px, py, screen)
            d = edge_distance(px, py, screen)
            if not within:
                if reach and d <= reach:
                    # Rocks or coping: stones of a few pixels, darker at their joints.
                    stone = (int(px) // 4 * 7 + int(py) // 4 * 13) % 5
                    shade = -18 if stone == 0 else 8 * (stone - 2)
                    colour = tuple(max(0, min(255, c + shade)) for c in look['ring'])
                continue
            if d <= look['band']:
                colour = look['edge']
            elif 'boards' in look and int(py) % 6 == 0:
                colour = look['boards']
            elif 'pavers' in look and (int(px) % 10 == 0 or int(py) % 10 == 0):
                colour = look['pavers']
            elif look.get('ridge') and abs(py - (t + b) / 2.0) < 0.8 and l + 8 < px < r - 8:
                colour = look['edge']
            else:
                colour = look['fill']
        return colour

    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            total = [0, 0, 0]
            for sy in range(SUPER):
                for sx in range(SUPER):
                    c = sample(x + (sx + 0.5) / SUPER, y + (sy + 0.5) / SUPER)
                    for k in range(3):
                        total[k] += c[k]
            n = SUPER * SUPER
            row.append((total[0] // n, total[1] // n, total[2] // n, 255))
        rows.append(row)
    return lambda x, y: rows[y][x]


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    for folder, name in STYLES:
        objects = style_objects(os.path.join(data, folder, name))
        if not objects:
            sys.exit('%s/%s holds no outline to draw' % (folder, name))
        picture = texture_container(SIZE, SIZE, png(SIZE, SIZE, preview(objects)))
        write(os.path.join(data, folder, 'preview', 'preview_%s.dds' % name[:-4]), picture)
    print('style previews written')
    return 0


if __name__ == '__main__':
    sys.exit(main())
