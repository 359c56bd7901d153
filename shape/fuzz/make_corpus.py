#!/usr/bin/env python3
"""Writes the small seed corpus of ShapeFileFuzz: shape files and shape clipboard texts, as the
program writes them (UTF-16LE, CR LF) and damaged. Deterministic; run from anywhere."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'ShapeFileFuzz')
IDENTITY = ','.join(['1', '0', '0', '0', '0', '1', '0', '0', '0', '0', '1', '0', '0', '0', '0', '1'])


def curve(points, closed=True, data=None, handles=True):
    lines = ['Closed=%d' % (1 if closed else 0), 'NumData=16', 'NumPoints=%d' % len(points),
             'NumData2=%d' % (len(points) if handles else 0)]
    for i, (x, z, kind) in enumerate(points):
        lines.append('P%d=%s,0,%s,%s,%d' % (i, x, z, '1' if kind == 1 else '0', 1000 + i))
        for k in range(16):
            lines.append('D%d,%d=%s' % (i, k, (data or {}).get((i, k), '0')))
    if handles:
        for i, (x, z, kind) in enumerate(points):
            lines.append('I%d=%d,%s,0,%s,%s,0,%s' % (i, kind, x, z, x, z))
    return lines


def shape(curves, version='100', class_id='4011', xform=IDENTITY):
    lines = []
    if version is not None:
        lines.append('ShapeVersion=' + version)
    if class_id is not None:
        lines.append('ClassID=' + class_id)
    lines.append('Xform=' + xform)
    lines.append('NumCurves=%d' % len(curves))
    for c in curves:
        lines += c
    return lines


def utf16(lines, bom=False):
    text = ''.join(line + '\r\n' for line in lines)
    return (b'\xff\xfe' if bom else b'') + text.encode('utf-16-le')


SQUARE = [(0, 0, 1), (120, 0, 1), (120, 120, 1), (0, 120, 1)]
ROUND = [(0, 0, 3), (60, -10, 3), (120, 0, 3), (130, 60, 3), (120, 120, 3), (0, 120, 3)]
HOLE = [(30, 30, 1), (30, 60, 1), (60, 60, 1), (60, 30, 1)]

SEEDS = {
    'square': utf16(shape([curve(SQUARE)])),
    'square_bom': utf16(shape([curve(SQUARE)]), bom=True),
    'outline_and_hole': utf16(shape([curve(ROUND), curve(HOLE)])),
    'open_path_heights': utf16(shape([curve(SQUARE[:3], closed=False, data={(1, 0): '24.5', (2, 3): '-1'})])),
    'no_handles': utf16(shape([curve(SQUARE, handles=False)])),
    'no_class': utf16(shape([curve(SQUARE)], class_id=None)),
    'version_101': utf16(shape([curve(SQUARE)], version='101')),
    'no_curves': utf16(shape([])),
    'huge_counts': utf16(shape([['Closed=1', 'NumData=99999999', 'NumPoints=65535', 'NumData2=-4']])),
    'odd_numbers': utf16(shape([curve([(1e30, -1e-30, 1), ('nan', 'inf', 1), ('1e39', '-0', 3)])],
                               xform=','.join(['nan'] * 16))),
    'far_and_non_finite': utf16(['ShapeVersion=100', 'ClassID=1', 'Xform=1,0,0,0,0,nan,0,0,0,0,1,0,0,0,0,1',
                                 'NumCurves=1', 'Closed=1', 'NumData=1', 'NumPoints=3', 'NumData2=3',
                                 'P0=nan,inf,-inf,1,1000', 'D0,0=nan', 'P1=3e38,0,-3e38,1,1001', 'P2=0,0,10,1,1002',
                                 'I0=3,nan,0,0,inf,0,0', 'I1=3,3e38,0,0,-3e38,0,0', 'I2=1,0,0,10,0,0,10']),
    'cut_short': utf16(shape([curve(ROUND), curve(HOLE)]))[:301],
}

os.makedirs(OUT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(data)
