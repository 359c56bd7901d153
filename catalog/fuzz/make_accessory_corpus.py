#!/usr/bin/env python3
"""Writes the small seed corpus of AccessoryFuzz: placed-model keys as designs store them, and
damaged ones (values not finite, sizes and elevations out of range, old versions, cut lines).
Deterministic; run from anywhere."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'AccessoryFuzz')

SEEDS = {
    'plain': 'Path=data\\accessory\\Bench.bfm\nElevation=0\nPos=12.5,0,-3\nSize=40,30,20\n'
             'Angles=0,90,0\nAlignToTerrain=0\nSnapToSurf=0\nAspect=1\nMirror=0\nVersion=103\n',
    'not_finite': 'Path=data\\part\\Block.bfm\nElevation=nan\nPos=inf,-inf,nan\nSize=nan,1e40,0\n'
                  'Angles=inf,nan,1e30\nVersion=103\n',
    'out_of_range': 'Path=data\\part\\Block.bfm\nElevation=99999\nSize=0.0001,9e9,-5\nMirror=1\nVersion=103\n',
    'old_version': 'Path=data\\accessory\\Planter.bfm\nSnapToSurf=0\nEnableBump=1\nVersion=102\n',
    'materials': 'Path=data\\accessory\\Patio Set8.bfm\nVersion=103\nCustMats=1\nCount=99999999\nM0=1\n',
    'cut': 'Path=\nPos=1,\nSize=,,\nAngles=1',
}

os.makedirs(OUT, exist_ok=True)
for key, text in SEEDS.items():
    with open(os.path.join(OUT, key), 'wb') as f:
        f.write(text.encode('ascii'))
