#!/usr/bin/env python3
"""Makes the interface pictures of data/ui: the theme pictures (button faces, key caps, tab
strips) of the three themes, the toolbar icons (svg/), the small icons (svg2/), each with its
dark scheme's variant in a light ink (<name>_dark.svg), and the cursor pictures (cursors/). Deterministic; run from the repository root:

    python3 scripts/data/make_ui_data.py

The icons share one look: a 32-unit (toolbar) or 20-unit (small) view box, 2-unit round
strokes in one ink colour, an accent colour by family (plants green, water blue, hardscape
brown, lights amber), and the shapes drawn from a few primitives so that every icon reads at
small sizes.
"""
import math
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
UI = os.path.join(ROOT, 'data', 'ui')

# ---------------------------------------------------------------- theme pictures (32-bit BMP)

THEMES = {
    # name: (face top, face bottom, border, hot top, pressed top, selected, disabled, key)
    'light': ((252, 252, 253), (226, 228, 233), (150, 154, 164), (255, 249, 224), (208, 212, 222),
              (196, 214, 238), (236, 236, 238), (88, 92, 102)),
    'medium': ((206, 208, 214), (178, 181, 189), (112, 116, 126), (222, 214, 186), (160, 164, 174),
               (150, 172, 204), (190, 191, 195), (64, 68, 78)),
    'dark': ((92, 96, 106), (66, 69, 77), (36, 38, 44), (112, 108, 88), (50, 52, 58),
             (56, 84, 124), (70, 72, 78), (28, 30, 36)),
}


def write_bmp(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a); rows written bottom-up, 32 bits with an alpha mask."""
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b, a = pixel(x, y)
            row += bytes((b, g, r, a))
        rows.append(bytes(row))
    data = b''.join(rows)
    header_size = 108  # BITMAPV4HEADER
    offset = 14 + header_size
    file_header = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', header_size, width, height, 1, 32, 3, len(data), 2835, 2835, 0, 0)
    masks = struct.pack('<IIII', 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    info += masks + struct.pack('<I', 0x73524742) + bytes(36) + bytes(12)
    with open(path, 'wb') as f:
        f.write(file_header + info + data)


def write_dds(path, width, height, pixel):
    """An uncompressed 32-bit DDS (A8R8G8B8), rows top-down; pixel(x, y) -> (r, g, b, a)."""
    data = bytearray()
    for y in range(height):
        for x in range(width):
            r, g, b, a = pixel(x, y)
            data += bytes((b, g, r, a))
    pixel_format = struct.pack('<II4sIIIII', 32, 0x41, b'\0\0\0\0', 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                               0xFF000000)
    header = struct.pack('<IIIIIII', 124, 0x100F, height, width, width * 4, 0, 0) + bytes(44) + pixel_format
    header += struct.pack('<IIIII', 0x1000, 0, 0, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'DDS ' + header + bytes(data))


def rounded_coverage(x, y, w, h, radius):
    """Coverage (0..1) of the pixel (x, y) by a rounded rectangle 0..w, 0..h, 4x4 samples."""
    inside = 0
    for sy in range(4):
        for sx in range(4):
            px = x + (sx + 0.5) / 4
            py = y + (sy + 0.5) / 4
            cx = min(max(px, radius), w - radius)
            cy = min(max(py, radius), h - radius)
            if (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius:
                inside += 1
    return inside / 16


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def face_pixel(x, y, w, h, top, bottom, border, radius=4):
    outer = rounded_coverage(x, y, w, h, radius)
    if outer == 0:
        return (0, 0, 0, 0)
    inner = rounded_coverage(x - 1, y - 1, w - 2, h - 2, radius - 1) if 0 < x < w - 1 and 0 < y < h - 1 else 0
    fill = mix(top, bottom, y / max(1, h - 1))
    colour = mix(border, fill, inner)
    return colour + (int(round(outer * 255)),)


def make_theme_pictures(name, colours):
    top, bottom, border, hot, pressed, selected, disabled, key = colours
    folder = os.path.join(UI, 'theme', name)
    os.makedirs(folder, exist_ok=True)
    # Button faces: five rows of 23 pixels (normal, pressed, hot, selected, disabled), 9 pixels
    # wide: a face is drawn only where it is at least the strip's width - 1 wide, and the
    # slider's thumb (10 pixels at 96 DPI) and its spin buttons must show.
    w, rh = 9, 23
    rows = [(top, bottom, border), (pressed, top, border), (hot, bottom, border),
            (selected, mix(selected, bottom, 0.5), border), (disabled, disabled, mix(border, disabled, 0.5))]

    def buttons(x, y):
        r = rows[y // rh]
        return face_pixel(x, y % rh, w, rh, r[0], r[1], r[2])
    write_bmp(os.path.join(folder, 'ui_buttons.bmp'), w, rh * 5, buttons)

    # Key caps: five rows of 20 pixels, a dark rounded key with a lighter lower lip.
    kw, kh = 24, 20

    def keys(x, y):
        yy = y % kh
        return face_pixel(x, yy, kw, kh, mix(key, (255, 255, 255), 0.15), key, mix(key, (0, 0, 0), 0.4), 3)
    write_bmp(os.path.join(folder, 'ui_key.bmp'), kw, kh * 5, keys)

    # Tab strips: five looks of a tab, open at the bottom (lower, main) or the top (upper).
    tw, th = 24, 24
    for file_name, flip in (('ui_tabs_lower.bmp', False), ('ui_tabs_upper.bmp', True), ('ui_tabs_main.bmp', False)):
        def tab(x, y, flip=flip):
            yy = y % th
            state = y // th
            if flip:
                yy = th - 1 - yy
            t = (top, hot, pressed, selected, disabled)[state]
            return face_pixel(x, yy, tw, th + 6, t, bottom, border)
        write_bmp(os.path.join(folder, file_name), tw, th * 5, tab)

    # Toolbar button frames: four looks stacked (normal, hover, pressed, disabled); the normal
    # look is clear so the bar's background shows through.
    looks = [None, (hot, bottom, border), (pressed, top, border), None]
    for file_name, bw, bh in (('ui_maintoolbar_buttons.dds', 44, 78), ('ui_maintoolbarsm_buttons.dds', 40, 48),
                              ('ui_edittoolbar_buttons.dds', 40, 40)):
        def frame(x, y, bw=bw, bh=bh):
            look = looks[y // bh]
            if look is None:
                return (0, 0, 0, 0)
            return face_pixel(x, y % bh, bw, bh, look[0], look[1], look[2])
        write_dds(os.path.join(folder, file_name), bw, bh * 4, frame)


# ---------------------------------------------------------------- icons (SVG)

INK = '#3a4350'
ACCENTS = {'plant': '#3f8f3a', 'water': '#2c7fc4', 'hard': '#9a6b45', 'light': '#d99a1e', 'ui': '#5a6b82',
           'red': '#c0392b'}


def svg(size, body, extra=''):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}"{extra}>'
            f'<g fill="none" stroke="{INK}" stroke-width="2" stroke-linecap="round" '
            f'stroke-linejoin="round">{body}</g></svg>\n')


def poly(points, close=False, fill='none', stroke=None):
    pts = ' '.join(f'{x:g},{y:g}' for x, y in points)
    tag = 'polygon' if close else 'polyline'
    s = f' stroke="{stroke}"' if stroke else ''
    return f'<{tag} points="{pts}" fill="{fill}"{s}/>'


def circle(cx, cy, r, fill='none', stroke=None):
    s = f' stroke="{stroke}"' if stroke else ''
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}"{s}/>'


def rect(x, y, w, h, rx=0, fill='none', stroke=None):
    s = f' stroke="{stroke}"' if stroke else ''
    return f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{rx:g}" fill="{fill}"{s}/>'


def path(d, fill='none', stroke=None):
    s = f' stroke="{stroke}"' if stroke else ''
    return f'<path d="{d}" fill="{fill}"{s}/>'


def label(text, x, y, size, fill=INK):
    return (f'<text x="{x:g}" y="{y:g}" font-family="Liberation Sans" font-weight="bold" '
            f'font-size="{size:g}" text-anchor="middle" fill="{fill}" stroke="none">{text}</text>')


def tree(cx, cy, r, colour=ACCENTS['plant']):
    return circle(cx, cy, r, fill=colour, stroke=INK) + path(f'M{cx} {cy + r} V{cy + r + 5}')


FAMILY = {
    'plant': ['plant', 'hedge', 'plantfill', 'plantrow', 'plantlabel', 'plantlegend', 'qlegend'],
    'water': ['pond', 'stream', 'waterfall', 'fountain', 'jumpingjet', 'pool', 'poolwater', 'poolwall',
              'poolstairs', 'poolseat', 'pooldecking', 'poolaccessory', 'sprinklerline', 'sprinklerhead',
              'watercurtain'],
    'light': ['light', 'buildinglight', 'poollight', 'streetlight', 'striplight', 'stringlight'],
}


def family_of(name):
    for fam, names in FAMILY.items():
        if name in names:
            return fam
    return 'hard'


def toolbar_icon(name):
    """The 32-unit drawing of a toolbar icon."""
    a = ACCENTS
    fixed = {
        'undo': path('M11 9 L5 15 L11 21') + path('M5 15 H20 A7 7 0 0 1 20 29 H14'),
        'redo': path('M21 9 L27 15 L21 21') + path('M27 15 H12 A7 7 0 0 0 12 29 H18'),
        'orbit': '<ellipse cx="16" cy="16" rx="12" ry="6"/>' + circle(16, 16, 4, fill=a['ui']) + poly([(25, 8), (28, 11), (24, 13)]),
        'select': poly([(8, 4), (8, 25), (13, 20), (17, 28), (20, 27), (16, 19), (23, 19)], True, fill='#ffffff'),
        'rotate': path('M26 16 A10 10 0 1 1 21 7') + poly([(21, 2), (22, 8), (16, 9)]),
        'scale': rect(5, 13, 14, 14) + rect(5, 5, 22, 22) + path('M17 15 L26 6 M20 6 H26 V12'),
        'cut': circle(10, 24, 4) + circle(22, 24, 4) + path('M12 21 L22 5 M20 21 L10 5'),
        'copy': rect(5, 9, 14, 18, 2) + rect(12, 4, 14, 18, 2, fill='#ffffff'),
        'paste': rect(6, 6, 18, 22, 2) + rect(11, 3, 8, 6, 2, fill='#ffffff') + rect(14, 14, 14, 15, 2, fill='#ffffff'),
        'bringtofront': rect(4, 4, 14, 14) + rect(13, 13, 15, 15, fill=a['ui']),
        'sendtoback': rect(13, 13, 15, 15, fill=a['ui']) + rect(4, 4, 14, 14, fill='#ffffff'),
        'zoom': circle(13, 13, 8) + path('M19 19 L27 27') + path('M13 9 V17 M9 13 H17'),
        'zoomextents': circle(13, 13, 8) + path('M19 19 L27 27') + rect(9, 9, 8, 8),
        'zoomrect': rect(4, 4, 16, 12) + circle(20, 20, 6) + path('M24 24 L29 29'),
        'pan': path('M16 3 V29 M3 16 H29') + poly([(12, 7), (16, 3), (20, 7)]) + poly([(12, 25), (16, 29), (20, 25)])
        + poly([(7, 12), (3, 16), (7, 20)]) + poly([(25, 12), (29, 16), (25, 20)]),
        'open': path('M4 9 V26 H25 L29 14 H9 L5 26') + path('M4 9 H12 L14 12 H24 V14'),
        'save': rect(5, 5, 22, 22, 2) + rect(10, 5, 12, 8) + rect(9, 18, 14, 9),
        'printplanview': rect(8, 4, 16, 8) + rect(4, 12, 24, 11, 2) + rect(9, 19, 14, 9, fill='#ffffff'),
        'line': path('M5 26 L27 6') + circle(5, 26, 2, fill=INK) + circle(27, 6, 2, fill=INK),
        'curve': path('M4 26 C10 4 22 28 28 6'),
        'arc': path('M5 26 A16 16 0 0 1 27 8'),
        'circle': circle(16, 16, 11),
        'ellipse': '<ellipse cx="16" cy="16" rx="13" ry="8"/>',
        'rectangle': rect(5, 8, 22, 16),
        'roundedrectangle': rect(5, 8, 22, 16, 5),
        'pie': path('M16 16 L16 5 A11 11 0 1 1 5 16 Z'),
        'shape': poly([(5, 24), (9, 7), (20, 4), (27, 14), (22, 27)], True),
        'symbol': poly([(16, 4), (19, 12), (28, 12), (21, 18), (24, 27), (16, 22), (8, 27), (11, 18), (4, 12), (13, 12)], True),
        'cadtext': label('A', 16, 25, 22),
        'label': rect(4, 8, 24, 14, 2) + label('ab', 16, 19, 10),
        '3dtext': label('3D', 16, 22, 15, a['ui']),
        '3dlabel': rect(4, 8, 24, 14, 2) + label('3D', 16, 19, 10),
        'lineardimension': path('M5 20 H27 M5 14 V26 M27 14 V26') + poly([(9, 17), (5, 20), (9, 23)]) + poly([(23, 17), (27, 20), (23, 23)]),
        'radialdimension': circle(16, 16, 11) + path('M16 16 L24 8'),
        '3ddimension': path('M5 24 L27 12 M5 18 V29 M27 6 V17'),
        '3ddimension_dark': path('M5 24 L27 12 M5 18 V29 M27 6 V17', stroke='#e8e8ec'),
        'addshapes': rect(4, 4, 16, 16, fill=a['ui']) + rect(12, 12, 16, 16, fill=a['ui']),
        'subtractshapes': rect(4, 4, 16, 16, fill=a['ui']) + rect(12, 12, 16, 16, fill='#ffffff'),
        'intersectshapes': rect(4, 4, 16, 16) + rect(12, 12, 16, 16) + rect(12, 12, 8, 8, fill=a['ui']),
        'addsolidmodels': circle(12, 14, 8, fill=a['ui']) + circle(20, 18, 8, fill=a['ui']),
        'substractsolidmodels': circle(12, 14, 8, fill=a['ui']) + circle(20, 18, 8, fill='#ffffff'),
        'intersectsolidmodels': circle(12, 14, 8) + circle(20, 18, 8) + path('M16 11 A8 8 0 0 1 16 21 A8 8 0 0 1 16 11', fill=a['ui']),
        'clipmodel': rect(6, 6, 20, 20) + path('M3 20 L29 12', stroke=a['red']),
        'building': poly([(4, 15), (16, 5), (28, 15)]) + rect(7, 14, 18, 14) + rect(14, 20, 5, 8),
        'door': rect(9, 4, 14, 24) + circle(19, 17, 1, fill=INK),
        'window': rect(6, 6, 20, 20) + path('M16 6 V26 M6 16 H26'),
        'fence': path('M4 12 H28 M4 22 H28') + ''.join(path(f'M{x} 6 V28') for x in (7, 13, 19, 25)),
        'fencegate': path('M4 12 H28 M4 22 H28 M7 6 V28 M25 6 V28') + path('M7 12 L25 22'),
        'panelfence': rect(4, 8, 11, 16) + rect(17, 8, 11, 16),
        'panelfencegate': rect(4, 8, 11, 16) + rect(17, 8, 11, 16) + path('M17 8 L28 24'),
        'deck': ''.join(path(f'M4 {y} H28') for y in (9, 14, 19, 24)),
        'deckstairs': poly([(4, 28), (4, 22), (11, 22), (11, 16), (18, 16), (18, 10), (25, 10), (25, 4)]),
        'patio': rect(4, 4, 24, 24) + path('M4 12 H28 M4 20 H28 M12 4 V12 M20 12 V20 M12 20 V28'),
        'patiostairs': poly([(4, 28), (4, 22), (11, 22), (11, 16), (18, 16), (18, 10), (25, 10), (25, 4)]) + path('M4 28 H28'),
        'retwall': ''.join(rect(x, y, 8, 5) for y, xs in ((6, (4, 12, 20)), (11, (8, 16)), (16, (4, 12, 20)), (21, (8, 16))) for x in xs),
        'column': rect(11, 5, 10, 22) + path('M8 5 H24 M8 27 H24'),
        'railing': path('M4 9 H28 M4 27 H28') + ''.join(path(f'M{x} 9 V27') for x in (6, 11, 16, 21, 26)),
        'region': poly([(5, 22), (8, 8), (19, 5), (27, 13), (24, 26), (12, 27)], True, fill='#d8c9a8'),
        'path': path('M4 28 C10 18 20 22 28 4') + path('M10 29 C15 21 24 24 29 11'),
        'edging': path('M4 24 C10 8 22 8 28 24'),
        'stoneedging': ''.join(circle(x, y, 3) for x, y in ((6, 22), (11, 15), (16, 12), (21, 15), (26, 22))),
        'rock': poly([(5, 24), (8, 13), (16, 7), (25, 11), (28, 22), (20, 27)], True, fill='#b9b2a6'),
        'rockborder': ''.join(circle(x, 22, 3, fill='#b9b2a6') for x in (6, 12, 18, 24)) + path('M4 12 H28', stroke=a['water']),
        'accessory': poly([(16, 4), (27, 10), (27, 22), (16, 28), (5, 22), (5, 10)], True) + path('M5 10 L16 16 L27 10 M16 16 V28'),
        'picture': rect(4, 7, 24, 18, 2) + poly([(6, 23), (13, 14), (19, 20), (22, 17), (26, 23)]) + circle(21, 12, 2),
        'roamviewcamera': rect(4, 10, 17, 13, 2) + poly([(21, 14), (28, 10), (28, 23), (21, 19)], True),
        'terrain': poly([(3, 26), (11, 12), (16, 19), (21, 9), (29, 26)], True, fill='#c9d9b0'),
        'heightmap': poly([(3, 26), (11, 12), (16, 19), (21, 9), (29, 26)]) + path('M3 29 H29'),
        'heightgrid': path('M4 8 H28 M4 16 H28 M4 24 H28 M8 4 V28 M16 4 V28 M24 4 V28'),
        'heightpainter': path('M6 26 L20 12') + rect(18, 4, 9, 9, 2, fill=a['hard']),
        'slope': poly([(4, 26), (28, 26), (28, 8)], True),
        'areagrader': rect(4, 10, 24, 12) + path('M4 16 H28', stroke=a['hard']),
        'pathgrader': path('M4 26 C12 18 20 14 28 6') + path('M4 20 C12 12 20 8 28 2', stroke=a['hard']),
        'contourline': path('M4 10 C12 4 20 16 28 10 M4 18 C12 12 20 24 28 18 M4 26 C12 20 20 30 28 26'),
        'lotboundary': poly([(4, 6), (28, 6), (28, 26), (4, 26)], True) + ''.join(circle(x, y, 2, fill=INK) for x, y in ((4, 6), (28, 6), (28, 26), (4, 26))),
        'overlay': rect(4, 4, 18, 18) + rect(10, 10, 18, 18, fill='none', stroke=a['ui']),
        'grid': path('M4 10 H28 M4 16 H28 M4 22 H28 M10 4 V28 M16 4 V28 M22 4 V28'),
        'snap': path('M10 4 V14 A6 6 0 0 0 22 14 V4') + path('M10 9 H14 M18 9 H22', stroke=a['red']),
        'snapsettings': path('M8 4 V12 A5 5 0 0 0 18 12 V4') + circle(24, 24, 4) + path('M24 17 V19 M24 29 V31 M17 24 H19 M29 24 H31'),
        'box': poly([(4, 10), (16, 4), (28, 10), (28, 22), (16, 28), (4, 22)], True) + path('M4 10 L16 16 L28 10 M16 16 V28'),
        'cylinder': '<ellipse cx="16" cy="8" rx="10" ry="4"/>' + path('M6 8 V24 A10 4 0 0 0 26 24 V8'),
        'ramp': poly([(4, 26), (28, 26), (28, 10)], True) + path('M16 26 V18'),
        # The Extrusion button's: an L-shaped outline pulled straight up.
        'exclusion': poly([(4, 26), (4, 18), (12, 14), (12, 20), (20, 16), (28, 20), (12, 28)], True, fill='#d0d6e0') +
                     path('M4 18 V8 L12 4 V14 M12 4 V10 L20 6 L28 10 V20 M20 6 V16') + path('M12 10 L28 10', stroke=a['ui']),
        'lathe': path('M16 4 V28') + path('M16 6 C26 8 22 16 26 26 H16'),
        'loft': '<ellipse cx="10" cy="16" rx="4" ry="10"/><ellipse cx="24" cy="16" rx="3" ry="6"/>' + path('M10 6 L24 10 M10 26 L24 22'),
        'part': poly([(6, 26), (6, 12), (16, 6), (26, 12), (26, 26)], True) + circle(16, 18, 4),
        'converttocustom': rect(4, 4, 12, 12) + path('M16 10 H24 V20') + poly([(20, 17), (24, 22), (28, 17)]) + circle(24, 26, 3),
        'mirror': path('M16 3 V29', stroke=a['ui']) + poly([(13, 8), (4, 24), (13, 24)], True) + poly([(19, 8), (28, 24), (19, 24)], True, fill='#d0d6e0'),
        'offset': path('M4 24 C10 10 22 10 28 24') + path('M4 16 C10 2 22 2 28 16', stroke=a['ui']),
        'embeddedobject': rect(4, 6, 24, 20, 2) + path('M4 12 H28') + rect(8, 16, 6, 6, fill=a['ui']),
        'photomask': rect(4, 7, 24, 18, 2) + circle(16, 16, 6, fill='#d0d6e0'),
        'photonight': rect(4, 7, 24, 18, 2) + path('M19 11 A6 6 0 1 0 22 20 A5 5 0 0 1 19 11', fill=a['ui']),
        'photopicwiz': rect(4, 7, 20, 16, 2) + path('M20 26 L28 18') + circle(28, 18, 2, fill=a['light']),
        'road': path('M10 4 L4 28 M22 4 L28 28') + path('M16 6 V10 M16 14 V18 M16 22 V26'),
        'roadstripe': path('M16 4 V10 M16 14 V20 M16 24 V30', stroke=a['light']),
        'roaddecal': path('M10 4 L4 28 M22 4 L28 28') + poly([(16, 10), (20, 16), (17, 16), (17, 24), (15, 24), (15, 16), (12, 16)], True, fill=INK),
        'roadaccessory': path('M16 8 V28') + poly([(10, 4), (22, 4), (16, 14)], True, fill=a['light']),
        'curb': path('M4 14 H28 M4 14 V24 H28'),
        'curbramp': path('M4 12 H12 L20 22 H28 M4 12 V24 H28'),
        'sidewalk': rect(4, 8, 24, 16) + path('M12 8 V24 M20 8 V24'),
        'guardrail': path('M4 12 H28 M4 18 H28 M8 12 V28 M24 12 V28'),
        'accentstrip': path('M4 20 C12 10 20 26 28 14', stroke=a['light']) + path('M4 24 C12 14 20 30 28 18'),
        'accentshape': poly([(6, 24), (10, 8), (22, 6), (26, 22)], True, fill='#f2dfb0'),
        'character': circle(16, 8, 4) + path('M16 12 V21 M9 16 H23 M16 21 L11 29 M16 21 L21 29'),
        'animobj': circle(12, 16, 7) + path('M21 10 A9 9 0 0 1 21 22 M25 7 A13 13 0 0 1 25 25'),
        'viewheight': path('M16 4 V28') + poly([(11, 9), (16, 4), (21, 9)]) + poly([(11, 23), (16, 28), (21, 23)]),
        'arrows': poly([(10, 8), (24, 16), (10, 24)], True, fill=a['ui']),
        'quillicon': path('M6 26 C12 14 18 8 28 4 C24 14 18 20 8 24'),
        'sodwickicon': poly([(4, 24), (16, 8), (28, 24)], True, fill=a['plant']),
    }
    if name in fixed:
        return fixed[name]
    fam = family_of(name)
    colour = ACCENTS[fam]
    if fam == 'plant':
        base = {'plant': tree(16, 13, 8), 'hedge': rect(4, 10, 24, 12, 6, fill=colour),
                'plantfill': ''.join(tree(x, y, 4) for x, y in ((9, 9), (22, 9), (15, 20))),
                'plantrow': ''.join(tree(x, 13, 4) for x in (7, 16, 25)),
                'plantlabel': tree(11, 12, 6) + rect(18, 20, 11, 8, 2),
                'plantlegend': tree(9, 10, 4) + path('M17 10 H28 M17 22 H28') + tree(9, 22, 4),
                'qlegend': rect(4, 4, 24, 24, 2) + path('M10 11 H22 M10 16 H22 M10 21 H18')}
        return base.get(name, tree(16, 14, 9))
    if fam == 'water':
        wave = path('M4 22 C8 18 12 26 16 22 C20 18 24 26 28 22', stroke=colour)
        base = {'pond': '<ellipse cx="16" cy="17" rx="12" ry="8" fill="#bcd9f0"/>' + wave,
                'stream': path('M4 6 C16 10 8 22 28 26', stroke=colour),
                'waterfall': path('M4 8 H16 V26', stroke=INK) + path('M18 8 V26 M22 12 V26', stroke=colour),
                'fountain': path('M16 28 V10 M16 10 C10 6 8 14 6 18 M16 10 C22 6 24 14 26 18', stroke=colour) + path('M6 28 H26'),
                'jumpingjet': path('M4 26 C10 0 22 0 28 26', stroke=colour),
                'pool': rect(4, 8, 24, 16, 4, fill='#bcd9f0') + wave,
                'poolwater': rect(4, 8, 24, 16, 4) + rect(7, 11, 18, 10, 2, fill='#bcd9f0'),
                'poolwall': rect(4, 8, 24, 16, 4) + rect(7, 11, 18, 10, 2),
                'poolstairs': rect(4, 4, 24, 24, 4) + poly([(8, 24), (8, 19), (14, 19), (14, 14), (20, 14), (20, 9)]),
                'poolseat': rect(4, 4, 24, 24, 4) + path('M8 20 H24 V24'),
                'pooldecking': rect(4, 4, 24, 24) + rect(9, 9, 14, 14, 3, fill='#bcd9f0'),
                'poolaccessory': path('M10 28 V8 A4 4 0 0 1 18 8 M22 28 V8 A4 4 0 0 1 30 8 M10 16 H22 M10 22 H22'),
                'sprinklerline': path('M4 16 H28') + ''.join(circle(x, 16, 2, fill=colour) for x in (8, 16, 24)),
                'sprinklerhead': circle(16, 20, 3, fill=INK) + path('M16 17 C12 8 8 8 4 12 M16 17 C20 8 24 8 28 12', stroke=colour),
                'watercurtain': path('M4 6 H28') + ''.join(path(f'M{x} 8 V26', stroke=colour) for x in (8, 13, 18, 23))}
        return base.get(name, wave)
    if fam == 'light':
        bulb = circle(16, 13, 7, fill='#ffe9a8') + path('M13 20 V24 H19 V20 M14 27 H18')
        base = {'streetlight': path('M10 28 V6 H20') + circle(22, 9, 4, fill='#ffe9a8'),
                'striplight': path('M4 16 H28', stroke=colour) + ''.join(circle(x, 16, 1.5, fill=INK) for x in (8, 14, 20, 26)),
                'stringlight': path('M4 8 C12 18 20 18 28 8') + ''.join(circle(x, y, 2.5, fill='#ffe9a8') for x, y in ((10, 15), (16, 17), (22, 15)))}
        return base.get(name, bulb)
    # Anything else: a tile with the name's initials.
    initials = ''.join(w[0] for w in name.replace('3d', '3 d').split()[:2]).upper() or name[:2].upper()
    return rect(4, 4, 24, 24, 5, fill='#e4e8ee') + label(name[:2].capitalize(), 16, 21, 12)


SMALL = {
    # The small icons: 20-unit drawings.
    'line': path('M3 16 L17 4'), 'spline': path('M2 16 C6 2 12 18 18 4'), 'bezier': path('M2 16 C2 4 18 16 18 4') + circle(2, 4, 1.5, fill=INK),
    'corner': poly([(3, 16), (10, 4), (17, 16)]), 'PickColor': path('M4 16 L12 8') + rect(11, 3, 6, 6, 2, fill=ACCENTS['ui']),
    'DownArrow': poly([(2, 6), (10, 14), (18, 6)]), 'Hidden': path('M2 10 C6 4 14 4 18 10') + path('M4 16 L16 4', stroke=ACCENTS['red']),
    'Locked': rect(4, 9, 12, 9, 2, fill=INK) + path('M7 9 V6 A3 3 0 0 1 13 6 V9'), 'RulerOrigin': path('M4 2 V18 M2 16 H18') + circle(4, 16, 2.5),
    'leftmouse': rect(5, 2, 10, 16, 5) + path('M5 9 H15 M10 2 V9') + rect(5, 2, 5, 7, 2, fill=ACCENTS['ui']),
    'rightmouse': rect(5, 2, 10, 16, 5) + path('M5 9 H15 M10 2 V9') + rect(10, 2, 5, 7, 2, fill=ACCENTS['ui']),
    'vertdivider': path('M10 1 V19', stroke='#9aa2ae'), 'Plus': path('M10 3 V17 M3 10 H17'),
    'Play': poly([(5, 3), (17, 10), (5, 17)], True, fill=INK), 'Pause': path('M7 4 V16 M13 4 V16'),
    'Insert': circle(10, 10, 4) + path('M10 1 V4 M10 16 V19'), 'Delete': path('M4 4 L16 16 M16 4 L4 16', stroke=ACCENTS['red']),
    'Split': path('M2 10 H8 M12 10 H18') + path('M10 4 V16', stroke=ACCENTS['red']), 'Help': circle(10, 10, 8) + label('?', 10, 14.5, 12),
    'EditPoints': poly([(3, 16), (8, 4), (17, 12)]) + ''.join(rect(x - 2, y - 2, 4, 4, fill='#ffffff') for x, y in ((3, 16), (8, 4), (17, 12))),
    'Join': path('M2 10 H18') + circle(10, 10, 3, fill=INK), 'Roof': poly([(2, 14), (10, 5), (18, 14)]),
    'RockBorder': ''.join(circle(x, 12, 3, fill='#b9b2a6') for x in (4, 10, 16)), 'Coping': rect(3, 5, 14, 10, 3) + rect(6, 8, 8, 4, 1, fill='#bcd9f0'),
    'Depth': path('M10 2 V18') + poly([(6, 14), (10, 18), (14, 14)]), 'LineStyle': path('M2 5 H18 M2 10 H6 M9 10 H12 M15 10 H18 M2 15 H18', stroke=INK),
    'Railing': path('M2 5 H18 M2 17 H18 M5 5 V17 M10 5 V17 M15 5 V17'), 'Sidewalk': rect(2, 6, 16, 8) + path('M8 6 V14 M13 6 V14'),
    'Fillet': path('M3 17 V10 A7 7 0 0 1 10 3 H17'), 'Chamfer': path('M3 17 V9 L9 3 H17'),
    'NegEdge': path('M3 10 H17', stroke=ACCENTS['red']), 'YouTube': rect(2, 4, 16, 12, 3, fill=ACCENTS['red']) + poly([(8, 7), (13, 10), (8, 13)], True, fill='#ffffff'),
    'Calculate': rect(4, 2, 12, 16, 2) + path('M7 6 H13 M7 10 H8 M12 10 H13 M7 14 H8 M12 14 H13'),
    'AccentBorder': path('M2 14 C6 6 14 6 18 14', stroke=ACCENTS['light']), 'Miter': poly([(3, 17), (3, 3), (17, 3)]) + path('M3 3 L8 8'),
    'SquareL': rect(3, 5, 10, 10) + path('M3 3 V17'), 'SquareR': rect(7, 5, 10, 10) + path('M17 3 V17'),
    'CtrlPoint': rect(6, 6, 8, 8, fill='#ffffff'), 'SelCtrlPoint': rect(6, 6, 8, 8, fill=ACCENTS['red']),
    'Winter': path('M10 2 V18 M3 6 L17 14 M3 14 L17 6', stroke=ACCENTS['water']), 'Spring': circle(10, 10, 5, fill='#f4b6c8'),
    'Summer': circle(10, 10, 4, fill=ACCENTS['light']) + path('M10 1 V3 M10 17 V19 M1 10 H3 M17 10 H19'),
    'Fall': path('M4 16 C4 6 12 2 16 4 C18 10 12 16 4 16', fill='#d98a3a'), 'DwgLayer': poly([(2, 8), (10, 4), (18, 8), (10, 12)], True) + path('M2 12 L10 16 L18 12'),
    'Visible': path('M2 10 C6 4 14 4 18 10 C14 16 6 16 2 10') + circle(10, 10, 2.5, fill=INK),
    'Unlocked': rect(4, 9, 12, 9, 2) + path('M7 9 V6 A3 3 0 0 1 13 5'), 'Apply': path('M3 10 L8 15 L17 4', stroke=ACCENTS['plant']),
    'Cancel': path('M4 4 L16 16 M16 4 L4 16', stroke=ACCENTS['red']), 'Print': rect(5, 2, 10, 5) + rect(2, 7, 16, 7, 2) + rect(5, 12, 10, 6, fill='#ffffff'),
    'GrOptions': circle(10, 10, 4) + path('M10 1 V4 M10 16 V19 M1 10 H4 M16 10 H19'),
    'Layers': poly([(2, 7), (10, 3), (18, 7), (10, 11)], True, fill='#d0d6e0') + path('M2 11 L10 15 L18 11'),
    'WaterFlow': path('M2 7 C6 3 10 11 14 7 M2 13 C6 9 10 17 14 13', stroke=ACCENTS['water']) + poly([(14, 4), (18, 7), (14, 10)]),
    'RaiseLower': path('M10 2 V18') + poly([(6, 6), (10, 2), (14, 6)]) + poly([(6, 14), (10, 18), (14, 14)]),
    'Flatten': path('M2 14 H18') + path('M4 10 C8 6 12 12 16 8', stroke='#9aa2ae'), 'ClampMin': path('M2 14 H18') + poly([(6, 6), (10, 12), (14, 6)]),
    'ClampMax': path('M2 6 H18') + poly([(6, 14), (10, 8), (14, 14)]), 'Smooth': path('M2 12 C7 6 13 6 18 12'),
    'Roughen': poly([(2, 14), (5, 8), (8, 13), (11, 6), (14, 12), (18, 7)]), 'Erase': poly([(3, 13), (10, 5), (16, 11), (9, 18)], True, fill='#f4b6c8'),
    'Overhang': path('M2 6 H18 M5 6 V17'), 'Bold': label('B', 10, 15, 14), 'Italic': label('<tspan font-style="italic">I</tspan>', 10, 15, 14),
    'Underline': label('U', 10, 13, 12) + path('M5 17 H15'), 'Strikethrough': label('S', 10, 15, 14) + path('M4 10 H16', stroke=ACCENTS['red']),
    'LeftAlign': path('M2 4 H18 M2 8 H12 M2 12 H18 M2 16 H12'), 'CenterAlign': path('M2 4 H18 M5 8 H15 M2 12 H18 M5 16 H15'),
    'RightAlign': path('M2 4 H18 M8 8 H18 M2 12 H18 M8 16 H18'), 'Arc': path('M3 16 A10 10 0 0 1 17 4'),
    'PrevView': poly([(13, 3), (5, 10), (13, 17)]), 'NextView': poly([(7, 3), (15, 10), (7, 17)]),
    'EditView': rect(2, 4, 16, 12, 2) + path('M8 13 L14 7'), 'EnvSettings': circle(10, 10, 7) + path('M3 10 H17 M10 3 C6 7 6 13 10 17 C14 13 14 7 10 3'),
}

# Cursor pictures: 32 units, hot spot in the root's "hotspot" attribute.
CURSOR_ARROW = poly([(2, 2), (2, 22), (7, 17), (11, 26), (14, 25), (10, 16), (17, 16)], True, fill='#ffffff', stroke='#000000')


def cursor(body, hotspot, arrow=True):
    extra = f' hotspot="{hotspot[0]},{hotspot[1]}"'
    return svg(32, (CURSOR_ARROW if arrow else '') + body, extra)


CURSORS = {
    3174: cursor(path('M18 28 V18 H28') + circle(18, 18, 2, fill=INK), (2, 2)),                      # ruler origin
    3395: cursor(path('M4 16 H28') + poly([(8, 12), (4, 16), (8, 20)]) + poly([(24, 12), (28, 16), (24, 20)]), (16, 16), False),  # slider drag
    3396: cursor(path('M16 4 V28') + poly([(12, 8), (16, 4), (20, 8)]) + poly([(12, 24), (16, 28), (20, 24)]), (16, 16), False),
    3400: cursor(path('M6 6 L26 26 M26 6 L6 26'), (16, 16), False),
    3232: cursor(path('M26 22 A7 7 0 1 1 21 15') + poly([(20, 11), (22, 16), (17, 17)]), (2, 2)),     # rotate
    3236: cursor(rect(17, 17, 12, 12) + path('M21 25 L28 18'), (2, 2)),                                # scale
    3109: cursor(rect(19, 19, 6, 6, fill='#ffffff') + path('M22 14 V30 M14 22 H30'), (2, 2)),         # move point
    3151: cursor(rect(19, 19, 8, 8, fill='#ffffff'), (2, 2)),                                          # select point
    3175: cursor(path('M18 28 L28 18', stroke=ACCENTS['red']), (2, 2)),                                # wall cut
    3233: cursor(rect(19, 19, 6, 6) + path('M30 22 A8 8 0 0 1 22 30'), (2, 2)),                        # rotate points
    3238: cursor(rect(19, 19, 6, 6) + path('M27 27 L31 31'), (2, 2)),                                  # scale points
    3176: cursor(path('M18 20 H30 M24 14 V26'), (2, 2)),
    3039: cursor(path('M18 22 H30 M24 16 V28', stroke=ACCENTS['plant']), (2, 2)),                      # create object
    3391: cursor(path('M16 24 H30', stroke=ACCENTS['water']), (2, 2)),                                 # coping and roof edges
    3392: cursor(circle(24, 22, 5), (2, 2)),
    3393: cursor(rect(19, 17, 10, 10, 2), (2, 2)),
    3390: cursor(path('M18 28 L30 16'), (2, 2)),
    3424: cursor(path('M16 28 C20 18 26 18 30 28') + path('M16 22 C20 12 26 12 30 22', stroke=ACCENTS['ui']), (2, 2)),  # offset
    3017: cursor(path('M4 28 L16 16') + rect(15, 4, 13, 13, 3, fill=ACCENTS['ui']), (4, 28), False),  # colour picker
    2215: cursor(path('M20 18 V30 M14 24 H26') + poly([(18, 20), (20, 18), (22, 20)]), (2, 2)),       # moving
    3425: cursor(path('M16 26 H30 M16 26 V18'), (2, 2)),
    3426: cursor(path('M16 24 H22 L28 16 H31 M16 24 V30 H31'), (2, 2)),                               # curb ramp
    2252: cursor(rect(6, 6, 20, 20) + path('M20 20 L28 28') + poly([(22, 28), (28, 28), (28, 22)], True, fill=INK), (16, 16), False),  # overlay resize
}

# Dialog icons, 32 units, named by their resource numbers: the page set-up's sheet standing
# (portrait) and lying (landscape), with its folded corner and a few lines of a plan.
def page_icon(w, h):
    x, y = (32 - w) / 2, (32 - h) / 2
    fold = 6
    return (poly([(x, y), (x + w - fold, y), (x + w, y + fold), (x + w, y + h), (x, y + h)], True, fill='#ffffff')
            + poly([(x + w - fold, y), (x + w - fold, y + fold), (x + w, y + fold)])
            + rect(x + 3, y + h - 10, w - 6, 6, 1, fill=ACCENTS['plant'])
            + path(f'M{x + 3} {y + 8} H{x + w - fold - 2} M{x + 3} {y + 12} H{x + w - 4}', stroke='#9aa2ae'))


DIALOG_ICONS = {
    5202: svg(32, page_icon(20, 28)),  # portrait
    5203: svg(32, page_icon(28, 20)),  # landscape
}


def write(path_name, text):
    os.makedirs(os.path.dirname(path_name), exist_ok=True)
    with open(path_name, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)


TOOLBAR_NAMES = [
    'undo', 'redo', 'orbit', 'select', 'rotate', 'cut', 'copy', 'paste', 'bringtofront', 'sendtoback', 'zoom',
    'zoomextents', 'pan', 'scale', 'picture', 'roamviewcamera', 'building', 'door', 'window', 'deckstairs', 'fence',
    'accessory', 'rock', 'edging', 'path', 'retwall', 'deck', 'region', 'pond', 'light', 'heightmap', 'heightgrid',
    'lotboundary', 'terrain', 'slope', '3ddimension', '3ddimension_dark', 'rockborder', 'plant', 'stream',
    'waterfall', 'fountain', 'jumpingjet', '3dtext', 'buildinglight', 'overlay', 'areagrader', 'pathgrader',
    'fencegate', 'column', 'hedge', 'sprinklerline', 'sprinklerhead', 'grid', 'patio', 'patiostairs', 'line',
    'curve', 'arc', 'ellipse', 'rectangle', 'roundedrectangle', 'pie', 'shape', 'symbol', 'cadtext', 'label', 'open',
    'save', 'printplanview', 'addshapes', 'subtractshapes', 'intersectshapes', 'lineardimension', 'pool',
    'plantlegend', 'pooldecking', 'poolstairs', 'poolseat', 'poolwall', 'embeddedobject', '3dlabel', 'poollight',
    'poolaccessory', 'radialdimension', 'circle', 'photomask', 'photonight', 'snap', 'photopicwiz', 'zoomrect',
    'contourline', 'plantlabel', 'box', 'sidewalk', 'cylinder', 'exclusion', 'ramp', 'part', 'plantfill', 'plantrow',
    'offset', 'lathe', 'converttocustom', 'mirror', 'curbramp', 'road', 'roadstripe', 'roaddecal', 'curb',
    'streetlight', 'roadaccessory', 'guardrail', 'panelfence', 'panelfencegate', 'quillicon', 'sodwickicon',
    'accentstrip', 'accentshape', 'addsolidmodels', 'substractsolidmodels', 'intersectsolidmodels', 'clipmodel',
    'loft', 'character', 'railing', 'snapsettings', 'poolwater', 'heightpainter', 'stoneedging', 'striplight',
    'stringlight', 'viewheight', 'animobj', 'watercurtain', 'qlegend', 'arrows']


# The dark scheme's bars are dark grey: its icons are drawn in a light ink ("<name>_dark.svg",
# which the strips take for that scheme), where the plain ink all but vanished.
DARK_INK = '#e2e6ec'


def write_icon(folder, names, name, size, body):
    text = svg(size, body)
    write(os.path.join(UI, folder, name + '.svg'), text)
    # A name whose dark variant is an icon of its own keeps that icon.
    if name + '_dark' not in names:
        write(os.path.join(UI, folder, name + '_dark.svg'), text.replace(INK, DARK_INK))


def main():
    for name, colours in THEMES.items():
        make_theme_pictures(name, colours)
    for name in TOOLBAR_NAMES:
        write_icon('svg', TOOLBAR_NAMES, name, 32, toolbar_icon(name))
    for name, body in SMALL.items():
        write_icon('svg2', SMALL, name, 20, body)
    for resource, text in CURSORS.items():
        write(os.path.join(UI, 'cursors', f'{resource}.svg'), text)
    for resource, text in DIALOG_ICONS.items():
        write(os.path.join(UI, 'icons', f'{resource}.svg'), text)


if __name__ == '__main__':
    main()
