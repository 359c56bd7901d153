#!/usr/bin/env python3
"""Writes the small seed corpus of SymbolFileFuzz: symbol files (short, empty, looping, with an
unknown class) and the sections of plant labels and 3D view labels, damaged ones too. The first
byte chooses the reader: 0 a symbol file, 1 a plant label, 2 a 3D view label. Deterministic; run
from anywhere."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'SymbolFileFuzz')


def shape(points, closed):
    lines = ['Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1', 'NumCurves=1', 'Closed=%d' % closed, 'NumData=16',
             'NumPoints=%d' % len(points), 'NumData2=%d' % len(points)]
    for i, (x, z) in enumerate(points):
        lines.append('P%d=%g,0,%g,0,%d' % (i, x, z, 500 + i))
        lines += ['D%d,%d=0' % (i, d) for d in range(16)]
    for i, (x, z) in enumerate(points):
        lines.append('I%d=0,%g,0,%g,%g,0,%g' % (i, x, z, x, z))
    return lines


def line(x0, z0, x1, z1):
    return (['[Class]=CadLine', 'Index=-1', 'Magic=0', 'Layer=0', 'RenderPriority=318767104', 'Version=100',
             'Transparency=0', 'LineStyle=1,0.1000,1,C4278190080'] + shape([(x0, z0), (x1, z1)], 0))


def utf16(lines):
    return b'\xff\xfe' + ('\r\n'.join(lines) + '\r\n').encode('utf-16-le')


def plain(lines):
    return ('\r\n'.join(lines) + '\r\n').encode('utf-8')


SEEDS = {
    'sym_two': b'\x00' + utf16(['Count=2'] + line(0, 0, 100, 0) + line(0, 0, 0, 50)),
    'sym_short': b'\x00' + utf16(['Count=3'] + line(0, 0, 100, 0)),
    'sym_zero': b'\x00' + utf16(['Count=0'] + line(0, 0, 100, 0)),
    'sym_huge_count': b'\x00' + utf16(['Count=2147483647'] + line(0, 0, 1, 1)),
    'sym_unknown': b'\x00' + utf16(['Count=2', '[Class]=Nothing', 'Index=-1'] + line(0, 0, 10, 10)),
    'sym_nested': b'\x00' + utf16(['Count=1', '[Class]=CadSymbol', 'Index=-1', 'Magic=0', 'RenderPriority=318767104',
                                   'Path=fuzz.sym', 'Pos=0,0,0', 'Size=0,0']),
    'sym_ansi': b'\x00' + plain(['Count=1'] + line(0, 0, 5, 5)),
    'plant_label': b'\x01' + plain(['Index=-1', 'Magic=0', 'RenderPriority=318767104', 'Version=100',
                                    'Path=data\\plant_picture\\Bottle Palm.tga', 'ArrowName=None', 'ArrowSize=24',
                                    'LineStyle=1,0.1000,1,C4278190080', 'TextAlign=4', 'TextHeight=36',
                                    'TextOutline=3', 'FillColor=4294967295', 'FillTransp=0', 'Size=60', 'Angle=0',
                                    'TextPadding=20'] + shape([(0, 0), (200, 0)], 0)),
    'plant_label_legacy': b'\x01' + plain(['Version=0', 'Path=data\\plant2\\..', 'Text=A\bB', 'TextAlign=9',
                                           'TextHeight=1e39', 'Size=nan', 'TextOutline=77']),
    'view_label': b'\x02' + plain(['Index=-1', 'Magic=0', 'RenderPriority=318767104', 'Version=100', 'ShapeType=1',
                                   'ArrowName=None', 'ArrowSize=24', 'LineStyle=1,0.1000,1,C4278190080',
                                   'Size=240,180.004501', 'Angle=0', 'TextAlign=4', 'TextHeight=36', 'EnableDof=0',
                                   'DofStart=0', 'DofRange=0', 'DofBlur=0', 'Elevation=72', 'Heading=0', 'Pitch=0',
                                   'PrintStyle=0', 'TextPadding=20'] + shape([(0, 0), (100, 0), (200, 50), (0, -24)], 0)),
    'view_label_damaged': b'\x02' + plain(['Version=0', 'ShapeType=99', 'Size=1e30,-5', 'PrintStyle=6', 'Angle=inf',
                                           'NumCurves=1', 'Closed=0', 'NumPoints=1', 'P0=0,0,0,0,1']),
}

os.makedirs(OUT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(data)
