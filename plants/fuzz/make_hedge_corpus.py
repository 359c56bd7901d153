#!/usr/bin/env python3
"""Writes the seed corpus of HedgeFuzz: hedge sections as designs store them (the object keys,
"Version", the view material, "LeafDensity", "Roundness", "Width" and the outline), and damaged
ones: one point, points within a tenth of an inch, an enormous leaf density, values that are no
numbers. Deterministic; run from anywhere."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'HedgeFuzz')


MATERIAL = ['Version=202', 'Material=data\\hedge\\%s', 'MatSize=36', 'MatAngle=0', 'MatOffset=0,0',
            'DefaultRender=1', 'Pbr=0,40,0']


def hedge(points, density='50', roundness='25', width='36', closed=0, custom=0, texture='Juniper.jpg'):
    """A hedge section as a design stores it; points are (x, z, height[, type])."""
    material = [line.replace('%s', texture) for line in MATERIAL]
    lines = ['Layer=0', 'AdvFlags=4294966207', 'PlanShadowOffset=6', 'Version=300'] + material
    lines += ['Version=100', 'PlanView=1'] + material
    lines += ['CustomView=%d' % custom, 'PlanTransp=0', 'PlanLineStyle=1,0.1000,1,C4278190080',
              'LeafDensity=' + density, 'Roundness=' + roundness, 'Width=' + width,
              'Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1', 'NumCurves=1', 'Closed=%d' % closed, 'NumData=16',
              'NumPoints=%d' % len(points), 'NumData2=%d' % len(points)]
    for i, p in enumerate(points):
        x, z, height = p[:3]
        kind = p[3] if len(p) > 3 else 0
        lines.append('P%d=%s,0,%s,%d,%d' % (i, x, z, kind, 500 + i))
        lines.append('D%d,0=%s' % (i, height))
        lines += ['D%d,%d=0' % (i, k) for k in range(1, 16)]
    for i, p in enumerate(points):
        x, z = p[:2]
        lines.append('I%d=0,%s,0,%s,%s,0,%s' % (i, x, z, x, z))
    return ('\n'.join(lines) + '\n').encode('latin-1')


SEEDS = {
    'straight.txt': hedge([(0, 0, 48), (240, 0, 60)]),
    'bent_spline.txt': hedge([(0, 0, 48, 1), (120, 0, 48, 1), (120, 120, 72, 1)], custom=1),
    'one_point.txt': hedge([(10, 10, 48)]),
    'close_points.txt': hedge([(10, 10, 48), (10.05, 10, 48), (10.02, 10.03, 48)]),
    'dense.txt': hedge([(0, 0, 48), (100, 0, 48)], density='1000000000'),
    'not_numbers.txt': hedge([(0, 0, 48), (100, 0, 48)], density='nan', roundness='inf', width='-inf'),
    'privet.txt': hedge([(0, 0, 48), (100, 0, 48)], texture='Privet.jpg'),
    'closed_ring.txt': hedge([(0, 0, 48), (60, 0, 48), (60, 60, 48)], closed=1),
    # Found by a fuzz run: a closed hedge whose first point lies 1e20 away, the others missing.
    'far_first_point.txt': b'NumCurves=1\nClosed=1\nNumPoints=3\nP0=99999999999999999999',
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(OUT, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
