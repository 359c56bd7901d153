#!/usr/bin/env python3
"""Writes the small seed corpus of RoamCamFuzz: camera-path keys as designs store them, and
damaged ones (holds of 1e9, speeds not finite, one viewpoint, caption counts far too large, an
old version, cut lines). Deterministic; run from anywhere."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'RoamCamFuzz')
IDENTITY = ','.join(['1', '0', '0', '0', '0', '1', '0', '0', '0', '0', '1', '0', '0', '0', '0', '1'])
NEW_POINT = {2: '72', 6: '4', 8: '1', 9: '1', 15: '1'}


def path(points, closed=False, data=None, version='304', captions=None, num_text=None):
    lines = ['Version=' + version, 'Name=Camera 1', 'Reverse=0', 'Xform=' + IDENTITY, 'NumCurves=1',
             'Closed=%d' % (1 if closed else 0), 'NumData=16', 'NumPoints=%d' % len(points), 'NumData2=0']
    for i, (x, z) in enumerate(points):
        lines.append('P%d=%s,0,%s,1,%d' % (i, x, z, 1000 + i))
        for k in range(16):
            value = (data or {}).get((i, k), NEW_POINT.get(k, '0'))
            lines.append('D%d,%d=%s' % (i, k, value))
    texts = captions if captions is not None else []
    lines.append('NumText=%s' % (num_text if num_text is not None else len(texts)))
    for i, t in enumerate(texts):
        lines.append('Text%d=%s' % (i, t))
    return '\n'.join(lines) + '\n'


CAPTION = '\a'.join(['Hello', '1', '20', '8', '1', '0', '1'])
SEEDS = {
    'plain': path([(0, 0), (240, 0), (240, 240)], captions=['', CAPTION, '', '']),
    'closed_fade': path([(0, 0), (240, 0), (240, 240), (0, 240)], closed=True, data={(1, 7): '2', (2, 7): '8'}),
    'huge_hold': path([(0, 0), (240, 0)], data={(0, 5): '1e9', (1, 5): '1e9'}),
    'not_finite': path([(0, 0), (240, 0)], data={(0, 6): 'nan', (1, 6): 'inf', (0, 0): 'nan', (1, 10): '-inf'}),
    'one_point': path([(0, 0)]),
    'many_captions': path([(0, 0), (240, 0)], num_text='2000000000'),
    'old_version': path([(0, 0), (240, 0)], version='302', data={(0, 7): '0.5'}),
    'older_caption': path([(0, 0), (10, 0)], captions=['', '\a'.join(['Old', '1', 'Arial', '1', '30', '3', '2',
                                                                          '255', '10', '1'])]),
    'cut': 'Version=304\nName=\bx\nNumCurves=1\nClosed=1\nNumPoints=99999\nP0=1,',
}

os.makedirs(OUT, exist_ok=True)
for key, text in SEEDS.items():
    with open(os.path.join(OUT, key), 'wb') as f:
        f.write(text.encode('ascii'))
