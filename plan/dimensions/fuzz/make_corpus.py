#!/usr/bin/env python3
"""Writes the small seed corpus of DimensionSectionFuzz: the keys of a 3D dimension and of a lot
boundary as a design stores them, damaged ones, and rich-text forms. Deterministic; run from
anywhere."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'DimensionSectionFuzz')

def shape(points, closed):
    lines = ['Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1', 'NumCurves=1', 'Closed=%d' % closed, 'NumData=16',
             'NumPoints=%d' % len(points), 'NumData2=%d' % len(points)]
    for i, (x, z) in enumerate(points):
        lines.append('P%d=%g,0,%g,0,%d' % (i, x, z, 500 + i))
        lines += ['D%d,%d=0' % (i, d) for d in range(16)]
    for i, (x, z) in enumerate(points):
        lines.append('I%d=0,%g,0,%g,%g,0,%g' % (i, x, z, x, z))
    return lines


SHAPE = shape([(0, 0), (100, 0), (200, 50)], 0)
SQUARE = shape([(0, 0), (1200, 0), (1200, 1200), (0, 1200)], 1)
SEEDS = {
    'dimension': ['#101#Version=101', 'LineColor=4281532433', 'TextColor=4294967295', 'Elevation=48',
                  '#101#Roamview=1'] + SHAPE,
    'dimension_damaged': ['#101#Version=101', 'LineColor=x', 'Elevation=nan', '#101#Roamview=-4',
                          'NumCurves=999999999'],
    'boundary': ['Version=101', 'LineStyle=5,4.0000,1,C4278206592'] + SQUARE +
                ['Font=Arial', 'Style=0', 'Color=4278190080', 'Height=12', 'Units=0', 'Bearings=1', 'ShowPlan=1'],
    'boundary_no_curve': ['Version=101', 'LineStyle=garbage', 'Units=77', 'Height=-5', 'Style=99'],
    'rich_empty': ['123422110000000400000000'],
    'rich_garbage': ['9999999999999999999999999999999999999999'],
}

os.makedirs(OUT, exist_ok=True)
for name, lines in SEEDS.items():
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(('\r\n'.join(lines) + '\r\n').encode('utf-8'))
