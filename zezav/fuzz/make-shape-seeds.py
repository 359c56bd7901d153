#!/usr/bin/env python3
"""Writes the seeds of the photo shape reader: saved sections of a picture, a plant of the old
form, a region with values beyond their ranges, a mask, an edging, a wall and a picture
billboard with damaged values, as the objects write them (ANSI text,
CR LF). Deterministic. Usage: zezav/fuzz/make-shape-seeds.py"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUTLINE = ('Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1\nNumCurves=1\nClosed=1\nNumData=0\nNumPoints=4\nNumData2=4\n'
           'P0=0,0,40,0,500\nP1=80,0,40,0,501\nP2=80,0,0,0,502\nP3=0,0,0,0,503\n')
TAIL = 'RenderPriority=310378495\nTexture=data\\picture\\dog6.tga\nFlipHoriz=1\nFlipVert=0\nShadow=1\nTransp=25\n'
SEEDS = {
    'picture.txt': 'Simple=1\n' + OUTLINE + TAIL,
    'old-plant.txt': 'Version=100\nPos=50,0,20\nSize=10\nAngle=0.5\nStartingAge=nan\nTexture=x.tga\n',
    'region.txt': ('Persp=150\nPicSize=1e9\nPicAngle=20\nVersion=302\nSkew=-1e30\nOffsetX=5\nOffsetY=6\n'
                   'StretchX=150\nStretchY=8\n' + OUTLINE + TAIL),
    'mask.txt': OUTLINE.replace('NumPoints=4', 'NumPoints=2') + TAIL,
    'edging.txt': 'Version=101\nWidth=nan\nPersp=100\n' + OUTLINE + 'RenderPriority=1\n',
    'retwall.txt': 'Version=101\nUseCap=1\nWidth=1e30\nPersp=-5\n' + OUTLINE + 'RenderPriority=1\n',
    'billboard.txt': ('Version=101\nTexture=data\\picture\\dog6.tga\nPos=nan,0,5\nWidth=-3\nHeight=nan\n'
                      'Angle=1e30\nElevation=9e9\nAspect=1\nFacing=0\nTilt=400\n'),
}
# Inputs a fuzz run found, byte for byte: a wall of Width=1e30 whose point of dozens of digits put
# every vertex of its weld into one bucket, twelve seconds to open.
FOUND = {
    'retwall_far_point.txt': (
        b'Version=101\r\nUseCap=1\r\nWidth=1e30;\r\nPersp=-5\r\nXform=1,0,\x01\x00a`'
        b'\x00\x03\x9e\x1e0,0,0,1,077777777i777777777,0,0,0,1,0,0,0,0,1\r\nNumCurves'
        b'=1\r\nClosed=1\r\nNumData=0\r\nNumPoints=4\r\nNumData2=4\r\nP0=0,0,40,'
        b'0,500\r\nP1=80,0,48888888888888888888888888888888888q888888888'
        b'88888888888888888888888888888888888888888888888880,0,501\r\nP2'
        b'=80,0,0,0,502\r\nP3=0,0,0,0,503\r\nRenderPriority=1\r\n'
    ),
}


def main():
    folder = os.path.join(HERE, 'corpus', 'PhotoShapeReader')
    os.makedirs(folder, exist_ok=True)
    for name, text in sorted(SEEDS.items()):
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(text.replace('\n', '\r\n').encode('ascii'))
    for name, data in sorted(FOUND.items()):
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
