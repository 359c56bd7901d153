#!/usr/bin/env python3
"""Writes the small seed corpus of TextOleFuzz: sections of 3D texts (current, older, damaged)
and of embedded documents (with a stored document, without, damaged). The first byte chooses
the reader: even a 3D text, odd an embedded document. Deterministic; run from anywhere."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'TextOleFuzz')


def plain(lines):
    return ('\r\n'.join(lines) + '\r\n').encode('latin-1')


def blob(data):
    lines = ['NumBytes=%d' % len(data), 'UCNumBytes=0']
    for i in range(0, len(data), 256):
        lines.append('Data%d=%s' % (i // 256, data[i:i + 256].hex().upper()))
    return lines


SEEDS = {
    'text_current': b'\x00' + plain(['Index=-1', 'Magic=0', 'Layer=0', 'FileVersion=101', 'Pos=10,0,20', 'NumBytes=0',
                                     'Height=48', 'Depth=12', 'Angle=0', 'Tilt=90', 'Elevation=0',
                                     'ShowRoamview=1', 'LineSpacing=1']),
    'text_older': b'\x00' + plain(['Pos=0,0,0', 'Text=Oak\bElm', 'Font=Arial', 'Align=1', 'Style=3', 'Height=24',
                                   'Depth=6', 'Color=255', 'Angle=45']),
    'text_damaged': b'\x00' + plain(['FileVersion=101', 'Pos=nan,inf,1', 'NumBytes=2147483647', 'Height=-4',
                                     'Depth=inf', 'Tilt=nan', 'Elevation=1e30', 'LineSpacing=nan']),
    'ole_stored': b'\x01' + plain(['Index=-1', 'Magic=0', 'Layer=0', 'RenderPriority=318767104', 'Pos=0,0,0',
                                   'Size=0,0', 'Angle=0', 'Aspect=1', 'TranspBack=1', 'Transp=0',
                                   'LineStyle=1,0.1000,1,C4278190080', 'Extent=200,100', 'FlipHoriz=0',
                                   'FlipVert=0'] + blob(bytes(range(70)))),
    'ole_without': b'\x01' + plain(['Pos=5,0,5', 'Size=100,100', 'Extent=0,0']),
    'ole_damaged': b'\x01' + plain(['Pos=1,2', 'Size=inf,nan', 'Angle=1e38', 'Extent=-7,1', 'LineStyle=9,9,9',
                                    'NumBytes=-1', 'Data0=ZZ']),
}

os.makedirs(OUT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(data)
