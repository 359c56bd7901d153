#!/usr/bin/env python3
"""Writes the small seed corpora of the animation fuzz targets: clips (".bfa") of both key
layouts, damaged ones, and effect definitions of each kind, well-formed and damaged. The clips
come from the data script's writer. Deterministic; run from anywhere."""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'scripts', 'data'))
from make_animation_data import bfa_bytes  # noqa: E402


def key(ms, x):
    return (ms, (x, 0.0, 0.0), (0.0, 0.0, 0.0, 1.0), (1.0, 1.0, 1.0))


CLIPS = {
    'walk_102': bfa_bytes(1500, [('Hips', False, [key(0, 0), key(750, 1), key(1500, 0)]),
                                 ('Arm', True, [key(0, 2)])]),
    'walk_101': bfa_bytes(1500, [('Hips', False, [key(0, 0), key(1500, 1)])], version=101),
    'empty': bfa_bytes(0, []),
    'old_version': bfa_bytes(1000, [('A', False, [key(0, 0)])], version=100),
    'many_tracks': bfa_bytes(1000, [('A', False, [key(0, 0)])], track_count=0x7FFFFFFF),
    'long_name': bfa_bytes(1000, [('n' * 255, False, [key(0, 0)])]),
    'cut_short': bfa_bytes(1000, [('A', False, [key(0, 0), key(500, 1)])])[:-3],
    'keyless': bfa_bytes(1000, [('A', False, [])]),
}

DEFINITIONS = {
    'smoke': 'Type=Particle\r\nVel=0,24,0\r\nAccel=2,6,0\r\nConeAngle=12\r\nMinStartSize=6\r\n'
             'MaxStartSize=10\r\nMinLife=2\r\nMaxLife=3.5\r\nParticlesSec=12\r\nMaxParticles=48\r\n'
             'StartDist=5\r\nSpin=40\r\nTexAnimFps=8\r\n',
    'huge': 'Type=Particle\r\nMaxParticles=1000000000\r\nParticlesSec=1e9\r\nMinLife=1e9\r\n'
            'MaxSizeVel=1e38\r\nStartDist=nan\r\n',
    'fire': 'Type=Fire\r\nSize=24,36\r\nTexAnimFps=0\r\nTexture=data\\effect\\flame_0x0.dds\r\n'
            'LightColor=255,128,0\r\nLightRange=240\r\nLightBrightness=800\r\n',
    'sound': '// a comment\r\nType=Sound\r\nPath=data\\effect\\waterfall_slow.wav\r\nLoop=1\r\n',
    'broken': 'Type=Particle\r\nno equals\r\n',
    'utf16': '\ufeffType=Particle\r\nMaxParticles=3\r\n',
}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def main():
    for name, data in CLIPS.items():
        write(os.path.join(HERE, 'corpus', 'AnimFuzz', name), data)
    for name, text in DEFINITIONS.items():
        data = text.encode('utf-16-le') if text.startswith('\ufeff') else text.encode('latin-1')
        write(os.path.join(HERE, 'corpus', 'EffectDefinitionFuzz', name), data)


if __name__ == '__main__':
    main()
