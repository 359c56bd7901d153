#!/usr/bin/env python3
"""Makes the picture editor's interface data: its toolbar and small icons that the design
programs do not already have (data/ui/svg/, data/ui/svg2/), the plain fallback strips used when
the drawings are absent (data/ui/rtx/), the tooltip footer's help icon, bitmap 2023
(resources/retoucher/2023.bmp), the tools' cursors, and the about box's pictures: its
background 2087, which names the program (an 8-bit run-length coded BMP, a few kilobytes), and
its close button 2094 and 2093 (under the mouse). Deterministic; run from the repository root:

    python3 scripts/data/make_retoucher_ui_data.py

The drawings share the look of make_ui_data.py and reuse its primitives.
"""
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_data import ACCENTS, INK, circle, path, poly, rect, svg, write, write_icon  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
UI = os.path.join(ROOT, 'data', 'ui')
DARK_INK = '#d8dae0'

MARQUEE = ' stroke-dasharray="3 2"'


def marquee(shape):
    return shape.replace('/>', MARQUEE + '/>', 1)


def toolbar(dark=False):
    ink = DARK_INK if dark else INK
    sel = {
        'selrect': marquee(rect(5, 7, 22, 18, stroke=ink)),
        'selellipse': marquee('<ellipse cx="16" cy="16" rx="11" ry="8" fill="none" stroke="%s"/>' % ink),
        'selpoly': marquee(poly([(5, 24), (9, 6), (20, 10), (27, 25)], close=True, stroke=ink)),
        'selfreehand': marquee(path('M6 20 C4 8 16 4 22 8 C30 14 22 28 12 25 C8 24 7 22 6 20', stroke=ink)),
        'selsimilar': marquee(rect(4, 6, 14, 14, stroke=ink)) + rect(14, 12, 12, 12, 2, fill=ACCENTS['ui'], stroke=ink),
    }
    return sel


TOOLBAR = {
    'draw': path('M6 26 L22 10 L26 14 L10 30 Z') + path('M6 26 L4 30 L10 30'),
    'fill': path('M8 14 L18 4 L28 14 L18 24 Z') + path('M27 18 C29 22 29 25 27 26 C25 25 25 22 27 18', fill=ACCENTS['ui']),
    'erase': path('M6 22 L18 10 L26 18 L18 26 H10 Z') + path('M12 16 L20 24'),
    'clone': circle(11, 12, 6) + circle(21, 20, 6, fill=ACCENTS['ui']) + path('M15 16 L17 18'),
    'fliph': path('M16 4 V28') + poly([(13, 8), (4, 16), (13, 24)], close=True) + poly([(19, 8), (28, 16), (19, 24)], close=True, fill=ACCENTS['ui']),
    'flipv': path('M4 16 H28') + poly([(8, 13), (16, 4), (24, 13)], close=True) + poly([(8, 19), (16, 28), (24, 19)], close=True, fill=ACCENTS['ui']),
    'rotleft': path('M10 10 A9 9 0 1 1 8 20') + poly([(4, 6), (10, 10), (4, 14)]),
    'rotright': path('M22 10 A9 9 0 1 0 24 20') + poly([(28, 6), (22, 10), (28, 14)]),
    'crop': path('M9 3 V23 H29') + path('M3 9 H23 V29'),
    'blur': circle(16, 16, 11, fill=ACCENTS['ui']) + circle(16, 16, 7) + circle(16, 16, 3),
    'sharpen': poly([(16, 4), (28, 27), (4, 27)], close=True) + path('M16 10 V22'),
    'bright': circle(16, 16, 6, fill=ACCENTS['ui']) + ''.join(
        path(f'M{16 + 9 * dx} {16 + 9 * dy} L{16 + 13 * dx} {16 + 13 * dy}')
        for dx, dy in [(1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7)]),
    'replacecolor': rect(4, 4, 12, 12, 2, fill=ACCENTS['ui']) + rect(16, 16, 12, 12, 2) + path('M20 8 C26 8 26 12 26 12') + poly([(23, 11), (26, 14), (29, 11)]),
    'rtxoptions': rect(5, 6, 22, 20, 2) + path('M9 12 H23 M9 16 H23 M9 20 H17'),
}

SMALL = {
    'selreplace': marquee(rect(3, 4, 14, 12)),
    'seladd': marquee(rect(2, 5, 11, 11)) + path('M15 3 V9 M12 6 H18'),
    'selsub': marquee(rect(2, 5, 11, 11)) + path('M12 6 H18'),
    'plus_dark': path('M10 4 V16 M4 10 H16', stroke=DARK_INK),
}


# ---------------------------------------------------------------- plain fallback strips

def png(width, height, pixel, trailer=b''):
    rows = b''.join(b'\0' + b''.join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9)) +
            chunk(b'IEND', b'') + trailer)


def fallback_strip(cells, cell, height, icon):
    """A grey rounded square per cell, left-top for the small strip, centred for the toolbar's."""
    def pixel(x, y):
        cx = x % cell
        left = 0 if cell != height else (cell - icon) // 2
        top = (height - icon) // 2 if cell == height else 0
        inside = left + 1 <= cx < left + icon - 1 and top + 1 <= y < top + icon - 1
        return (96, 100, 110, 255) if inside else (242, 238, 238, 0)
    return pixel


def bmp24(width, height, pixel):
    stride = (width * 3 + 3) & ~3
    rows = b''
    for y in range(height - 1, -1, -1):
        row = b''.join(bytes(pixel(x, y)) for x in range(width))
        rows += row + b'\0' * (stride - len(row))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(rows), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return header + info + rows


def help_icon(x, y):
    """A blue disc with a white question mark on magenta (the mask colour), blue-green-red."""
    dx, dy = x - 7.5, y - 7.5
    if dx * dx + dy * dy > 56:
        return (255, 0, 255)
    mark = {(6, 4), (7, 3), (8, 3), (9, 4), (9, 5), (8, 6), (7, 7), (7, 8), (7, 11)}
    return (255, 255, 255) if (x, y) in mark else (200, 120, 40)


# ---------------------------------------------------------------- cursors and about box

# The cursor resources of the editor's cursor table: a small mark per kind beside a cross whose
# centre is the hot spot. kind: 'rect', 'poly', 'free', 'similar', 'move', 'pan', 'zoom',
# 'fill', 'size'; mode: '', '+', '-' or 'close'.
CURSORS = {
    3007: ('rect', ''), 3006: ('rect', ''), 3047: ('rect', ''), 3048: ('rect', '+'), 3049: ('rect', '-'),
    2078: ('move', ''), 3023: ('poly', ''), 3026: ('poly', '+'), 3025: ('poly', '-'), 3024: ('poly', 'close'),
    3019: ('free', ''), 3022: ('free', '+'), 3021: ('free', '-'), 3014: ('pan', ''), 3040: ('zoom', ''),
    2075: ('move', ''), 2076: ('size', 'ns'), 3041: ('size', 'we'), 3042: ('size', 'nwse'),
    3043: ('size', 'nesw'), 3015: ('zoom', '+'), 3044: ('similar', ''), 3045: ('similar', '+'),
    3046: ('similar', '-'), 3050: ('fill', ''),
}


def cursor(kind, mode):
    def on(x, y):
        if kind == 'size':
            d = {'ns': abs(x - 16) <= 1 and 6 <= y <= 26, 'we': abs(y - 16) <= 1 and 6 <= x <= 26,
                 'nwse': abs(x - y) <= 1 and 6 <= x <= 26, 'nesw': abs(x + y - 32) <= 1 and 6 <= x <= 26}
            return d[mode]
        cross = (x == 16 and 8 <= y <= 24 and abs(y - 16) > 2) or (y == 16 and 8 <= x <= 24 and abs(x - 16) > 2)
        mark = {'rect': 20 <= x <= 28 and y in (20, 27) or x in (20, 28) and 20 <= y <= 27,
                'poly': abs(x - 24) + abs(y - 24) == 4,
                'free': (x - 24) ** 2 + (y - 24) ** 2 in range(9, 17),
                'similar': 20 <= x <= 28 and 20 <= y <= 28 and (x + y) % 3 == 0,
                'move': abs(x - 16) + abs(y - 16) in (10, 11),
                'pan': (x - 16) ** 2 + (y - 16) ** 2 in range(49, 65),
                'zoom': (x - 13) ** 2 + (y - 13) ** 2 in range(25, 37) or (19 <= x <= 24 and x == y),
                'fill': 20 <= x <= 28 and 22 <= y <= 28 and (x in (20, 28) or y == 28)}[kind]
        sign = ((mode in ('+', '-') and y == 4 and 24 <= x <= 30) or (mode == '+' and x == 27 and 1 <= y <= 7)
                or (mode == 'close' and (x - 27) ** 2 + (y - 4) ** 2 <= 4))
        return cross or mark or sign

    def pixel(x, y):
        if on(x, y):
            return (0, 0, 0, 255)
        near = any(on(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1))
        return (255, 255, 255, 255) if near else (0, 0, 0, 0)
    return pixel


# The about box's picture (2087): the program's name in white on a green band, above a framed
# landscape, the picture the program edits. A stroke font of its own draws the name: each glyph
# a few polylines on a grid (cap height 10, x-height 7, baseline 0, y up), arcs as polylines.

BAND = (60, 110, 90)  # the close button's ground (close_button), so that it sits in the band
PAPER = (250, 250, 250)
FRAME = (75, 75, 75)
SKY = (190, 220, 240)
SUN = (250, 200, 60)
HILLS = ((110, 170, 90), (80, 140, 70))
NAME = 'Sodwick Retoucher'
BAND_HEIGHT = 70
NAME_LEFT, NAME_BASELINE, NAME_UNIT = 24, 52, 3.0  # pixels; NAME_UNIT pixels per grid step
NAME_STROKE = 1.15  # grid steps
INK_LEVELS = 16


def arc(cx, cy, rx, ry, start, end, steps=16):
    """Points from angle start to end (degrees, counter-clockwise positive)."""
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


# Each glyph: (advance width, polylines).
GLYPHS = {
    'S': (5.8, [arc(2.9, 7.5, 2.8, 2.5, 25, 270) + arc(2.9, 2.5, 2.9, 2.5, 90, -155)]),
    'R': (5.6, [[(0, 0), (0, 10), (2.9, 10)] + arc(2.9, 7.6, 2.4, 2.4, 90, -90) + [(0, 5.2)], [(2.6, 5.2), (5.6, 0)]]),
    'o': (6.0, [arc(3, 3.5, 3, 3.5, 0, 360, 24)]),
    'd': (6.0, [arc(3, 3.5, 3, 3.5, 0, 360, 24), [(6, 0), (6, 10)]]),
    'w': (7.6, [[(0, 7), (1.9, 0), (3.8, 7), (5.7, 0), (7.6, 7)]]),
    'i': (0.0, [[(0, 0), (0, 7)], [(0, 9.4), (0, 9.5)]]),
    'c': (5.6, [arc(3, 3.5, 3, 3.5, 40, 320, 20)]),
    'k': (5.0, [[(0, 0), (0, 10)], [(5, 7), (0, 2.4)], [(1.9, 4.4), (5, 0)]]),
    'e': (6.0, [[(0.1, 3.6), (6, 3.6)] + arc(3, 3.5, 3, 3.5, 0, 320, 22)]),
    't': (3.6, [[(1.4, 9.5), (1.4, 1.4)] + arc(2.9, 1.4, 1.5, 1.4, 180, 290, 6), [(0, 7), (3.6, 7)]]),
    'u': (6.0, [[(0, 7), (0, 3)] + arc(3, 3, 3, 3, 180, 360, 16), [(6, 7), (6, 0)]]),
    'h': (6.0, [[(0, 0), (0, 10)], [(0, 4)] + arc(3, 4, 3, 3, 180, 0, 16) + [(6, 0)]]),
    'r': (4.2, [[(0, 0), (0, 7)], [(0, 3.6)] + arc(3.4, 3.6, 3.4, 3.4, 180, 80, 10)]),
}
LETTER_GAP, WORD_GAP = 2.4, 4.0


def name_segments():
    """The name's strokes as segments in picture pixels."""
    segments, pen = [], 0.0
    for ch in NAME:
        if ch == ' ':
            pen += WORD_GAP
            continue
        advance, lines = GLYPHS[ch]
        for line in lines:
            points = [(NAME_LEFT + (pen + gx) * NAME_UNIT, NAME_BASELINE - gy * NAME_UNIT) for gx, gy in line]
            segments += list(zip(points, points[1:]))
        pen += advance + LETTER_GAP
    return segments


def segment_distance(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    ex, ey = ax + t * dx - px, ay + t * dy - py
    return (ex * ex + ey * ey) ** 0.5


def name_coverage(width, height):
    """{(x, y): ink level 1..INK_LEVELS} of the name, its edges smoothed by distance."""
    half = NAME_STROKE * NAME_UNIT / 2
    cover = {}
    for a, b in name_segments():
        left = int(min(a[0], b[0]) - half - 1)
        right = int(max(a[0], b[0]) + half + 2)
        top = int(min(a[1], b[1]) - half - 1)
        bottom = int(max(a[1], b[1]) + half + 2)
        for y in range(max(top, 0), min(bottom, height)):
            for x in range(max(left, 0), min(right, width)):
                level = round(max(0.0, min(1.0, half + 0.5 - segment_distance(x + 0.5, y + 0.5, a, b))) * INK_LEVELS)
                if level > cover.get((x, y), 0):
                    cover[(x, y)] = level
    return {k: v for k, v in cover.items() if v}


def landscape(x, y):
    """The framed picture below the band, or None outside it."""
    left, top, right, bottom = 24, 112, 224, 312
    if not (left <= x < right and top <= y < bottom):
        return None
    if x < left + 3 or x >= right - 3 or y < top + 3 or y >= bottom - 3:
        return FRAME
    far = top + 130 + 18 * math.sin((x - left) / 23.0)
    near = top + 160 + 14 * math.sin((x - left) / 37.0 + 2.0)
    if y >= near:
        return HILLS[1]
    if y >= far:
        return HILLS[0]
    if (x - (right - 60)) ** 2 + (y - (top + 55)) ** 2 <= 22 * 22:
        return SUN
    return SKY


def about_background():
    """The picture as (palette, index(x, y)) for bmp8_rle."""
    width, height = 530, 348
    ink = name_coverage(width, height)
    palette = [BAND, PAPER, FRAME, SKY, SUN] + list(HILLS)
    shades = len(palette)
    for level in range(1, INK_LEVELS + 1):
        palette.append(tuple(round(c + (255 - c) * level / INK_LEVELS) for c in BAND))

    def index(x, y):
        if y < BAND_HEIGHT:
            level = ink.get((x, y), 0)
            return shades + level - 1 if level else 0
        colour = landscape(x, y)
        return palette.index(colour) if colour else 1
    return palette, index


def bmp8_rle(width, height, palette, index):
    """An 8-bit palette BMP, run-length coded (RLE8): rows bottom first, each a list of
    (count, index) runs ending with an end-of-line mark, the last with end-of-picture."""
    coded = bytearray()
    for y in range(height - 1, -1, -1):
        x = 0
        while x < width:
            value, run = index(x, y), 1
            while x + run < width and run < 255 and index(x + run, y) == value:
                run += 1
            coded += bytes((run, value))
            x += run
        coded += b'\0\0' if y else b'\0\1'
    table = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 54 + len(table)
    header = struct.pack('<2sIHHI', b'BM', offset + len(coded), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 8, 1, len(coded), 2835, 2835, len(palette), 0)
    return header + info + table + bytes(coded)


def close_button(hot):
    def pixel(x, y):
        on = abs(x - 15) == abs(y - 8) and abs(x - 15) <= 5
        if on:
            return (255, 255, 255)
        return (40, 40, 200) if hot else (90, 110, 60)
    return pixel


def save(path_name, data):
    os.makedirs(os.path.dirname(path_name), exist_ok=True)
    with open(path_name, 'wb') as f:
        f.write(data)


def main():
    # Each drawing gets its dark scheme's variant in the light ink, as the design programs'
    # icons do; the selection tools draw their own dark variants (the tool box shows those in
    # the dark scheme as icons of their own), and plus_dark is already the light-ink plus.
    for name, body in TOOLBAR.items():
        write_icon('svg', TOOLBAR, name, 32, body)
    own_dark = {name + '_dark': body for name, body in toolbar(dark=True).items()}
    for name, body in toolbar().items():
        write_icon('svg', own_dark, name, 32, body)
    for name, body in own_dark.items():
        write(os.path.join(UI, 'svg', name + '.svg'), svg(32, body))
    for name, body in SMALL.items():
        if name.endswith('_dark'):
            write(os.path.join(UI, 'svg2', name + '.svg'), svg(20, body))
        else:
            write_icon('svg2', SMALL, name, 20, body)
    save(os.path.join(UI, 'rtx', 'ui_icon_strip_rtx.png'), png(35 * 32, 32, fallback_strip(35, 32, 32, 24)))
    save(os.path.join(UI, 'rtx', 'sm_icon_strip_rtx.png'),
         png(10 * 40, 20, fallback_strip(10, 40, 20, 18), bytes([0x64, 0x0A] + [18] * 10)))
    save(os.path.join(ROOT, 'resources', 'retoucher', '2023.bmp'), bmp24(16, 16, help_icon))
    for number, (kind, mode) in CURSORS.items():
        save(os.path.join(ROOT, 'resources', 'retoucher', 'cursors', '%d.png' % number), png(32, 32, cursor(kind, mode)))
    save(os.path.join(ROOT, 'resources', 'retoucher', '2087.bmp'), bmp8_rle(530, 348, *about_background()))
    save(os.path.join(ROOT, 'resources', 'retoucher', '2094.bmp'), bmp24(31, 17, close_button(False)))
    save(os.path.join(ROOT, 'resources', 'retoucher', '2093.bmp'), bmp24(31, 17, close_button(True)))


if __name__ == '__main__':
    main()
