#!/usr/bin/env python3
"""Writes the small seed corpus of LightFixturesFuzz: light fixture keys as designs store them,
and damaged ones (numbers that are none, beams and ranges out of range, old versions, cut
lines). Deterministic; run from anywhere."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'LightFixturesFuzz')

LIGHT_KEYS = ('Color=4294901760\nRange=96\nBeamAngle=60\nCastShadows=1\nBrightness=450\nTemperature=3200\n'
              'SetRange=1\nOnTime=1\nEffect=3\nEffectSpeed=150\nEffectOffset=2\nUseIes=0\n'
              'IesPath=data\\light\\profile\\Light Profile14.dds\n')
SEEDS = {
    'landscape': 'Path=data\\light\\Light174.bfm\nElevation=0\nPos=10,0,20\nSize=7,17,7\nAngles=0,0,0\n'
                 'AlignToTerrain=0\nSnapToSurf=0\nAspect=1\nMirror=0\nVersion=103\nVersion=102\n' + LIGHT_KEYS,
    'pool': 'Path=data\\pool\\light\\Pool Light1.bfm\nSnapToSurf=0\nVersion=103\nVersion=102\n' + LIGHT_KEYS +
            'Version=300\n',
    'house': 'Version=101\n' + LIGHT_KEYS + 'Falloff=40\n',
    'old': 'Path=data\\light\\Light60.bfm\nSize=10,20,10\nAngles=0,30,0\nVersion=103\nVersion=101\n'
           'LightColor=16711680\nRange=80\nBeamAngle=45\nShowCone=1\nAddCorona=1\n',
    'not_numbers': 'Version=102\nColor=x\nRange=nan\nBeamAngle=inf\nBrightness=-nan\nTemperature=1e40\n'
                   'EffectSpeed=nan\nEffectOffset=inf\nFalloff=nan\n',
    'out_of_range': 'Version=102\nRange=-5\nBeamAngle=0\nBrightness=-300\nFalloff=500\nOnTime=99\nEffect=-7\n',
    'cut': 'Version=10',
}

os.makedirs(OUT, exist_ok=True)
for key, text in SEEDS.items():
    with open(os.path.join(OUT, key), 'wb') as f:
        f.write(text.encode('ascii'))
