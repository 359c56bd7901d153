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

# The strip lights, sprinkler heads and sprinkler lines of StripsAndSprinklersFuzz.
STRIPS_OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'StripsAndSprinklersFuzz')
CURVE = ('Transform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1\nNumCurves=1\nClosed=0\nNumPoints=3\n'
         'P0=0,0,0,1,12,0,0,-90\nP1=120,0,0,1,12,0,0,-90\nP2=120,0,96,1,12,0,0,-90\n')
STRIP_SEEDS = {
    'strip': 'Product=Tape\nElevation=0\nBrightness=300\nStartRange=0\nEndRange=48\nBeamAngle=90\n'
             'OnTime=3\nShowShapeRoamview=1\nColor=4294901760\nTemperature=3000\nEffect=2\nFxSpeed=100\n'
             'FxOffset=0\nLineStyle=1,2.0000,1,C4278190080\n' + CURVE,
    'strip_old': 'Brightness=250\nBeamAngle=60\nFalloff=33\nOnTime=1\nColor=16711680\n' + CURVE,
    'strip_no_curve': 'Brightness=300\nEndRange=48\nNumCurves=0\n',
    'head': 'Path=data\\sprinkler\\sprinkler head.bfm\nElevation=0\nPos=10,0,20\nSize=0,0,0\nAngles=0,0,0\n'
            'Version=103\nVersion=200\nAngle=90\nRadius=96\nOnDuringRoamview=1\n'
            'LineStyle=1,1.0000,0,C4282400832\nTransp=50\nProduct=Rotor\n',
    'head_huge': 'Version=200\nAngle=1e9\nRadius=-1e30\nTransp=-5\n',
    'head_not_numbers': 'Version=200\nAngle=nan\nRadius=inf\nTransp=nan\nLineStyle=x\n',
    'line': 'Version=100\nLineStyle=1,2.0000,1,C4290141193\n' + CURVE + 'Product=PVC 1/2\n',
    'line_no_style': 'Version=100\n' + CURVE,
    'cut': 'Angle=3',
}
os.makedirs(STRIPS_OUT, exist_ok=True)
for key, text in STRIP_SEEDS.items():
    with open(os.path.join(STRIPS_OUT, key), 'wb') as f:
        f.write(text.encode('ascii'))
