#!/usr/bin/env python3
"""Makes the irrigation data, small stand-ins of our own:

- data/sprinkler/sprinkler head.bfm: a pop-up sprinkler head: a round body flush with the
  ground, a "nozzle" riser on top (shown only while the head sprays in the walkthrough) and
  nine spray parts "fx_sprn0" ... "fx_sprn8", one every 45 degrees of the sweep starting at +z
  and turning towards +x (parts 0 and 8 share the direction); each is one small triangle at the
  nozzle whose normal points out along its direction and a little up, so that the spray leaves
  the head there;
- data/effect/sprn.txt: the spray, a particle effect of fine water thrown out and falling back
  (the head scales its speeds and sizes by its radius); the looping water sound the heads play,
  "sound_waterfall_slow", is made by make_animation_data.py.

Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_irrigation_data.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_catalog_data import merged, mesh, part  # noqa: E402
from make_plant_data import mesh_record, model_file  # noqa: E402
from make_startup_data import write  # noqa: E402

BODY = (0.12, 0.12, 0.12, 1.0)
RISER = (0.25, 0.25, 0.27, 1.0)
WATER = (0.8, 0.9, 1.0, 1.0)


def spray_triangle(k):
    """One triangle at the nozzle facing out along k x 45 degrees from +z towards +x, 30 up."""
    a = math.radians(45 * k)
    out = (math.sin(a), 0.0, math.cos(a))
    up = math.radians(30)
    n = (out[0] * math.cos(up), math.sin(up), out[2] * math.cos(up))
    centre = (out[0] * 0.6, 4.0, out[2] * 0.6)
    # Two edges across the normal: the side along the ground and the one tilted with it.
    side = (math.cos(a), 0.0, -math.sin(a))
    lift = (-out[0] * math.sin(up), math.cos(up), -out[2] * math.sin(up))
    p0 = centre
    p1 = tuple(round(centre[i] + 0.2 * side[i], 6) for i in range(3))
    p2 = tuple(round(centre[i] + 0.2 * lift[i], 6) for i in range(3))
    normal = tuple(round(c, 6) for c in n)
    # Wound so that (p2 - p0) x (p0 - p1) points along the normal, as the light emitters are.
    vertices = [(tuple(round(c, 6) for c in p0), normal, (0, 0)), (p2, normal, (0, 1)), (p1, normal, (1, 0))]
    return mesh_record(vertices, [0, 1, 2], WATER, 'spray')


def sprinkler_head():
    body = merged((-1.5, 0, -1.5, 1.5, 1.5, 1.5))
    riser = merged((-0.5, 1.5, -0.5, 0.5, 4.0, 0.5))
    sprays = tuple(part('fx_sprn%d' % k, (spray_triangle(k),)) for k in range(9))
    return model_file(part('sprinkler head', children=(
        part('body', (mesh(body, BODY, 'body'),)),
        part('nozzle', (mesh(riser, RISER, 'riser'),)),
    ) + sprays))


SPRAY = ['// Fine water thrown from a sprinkler nozzle and falling back', 'Type=Particle',
         'Texture=data\\effect\\smoke_4x4.dds', 'Vel=0,0,0', 'Accel=0,-32,0', 'ConeAngle=8',
         'MinStartSpeed=40', 'MaxStartSpeed=60', 'MinStartSize=0.5', 'MaxStartSize=1', 'MinSizeVel=0.5',
         'MaxSizeVel=1', 'Spin=0', 'MinLife=0.6', 'MaxLife=1', 'ParticlesSec=30', 'MaxParticles=30',
         'Alpha=0.5', 'BlendType=1']


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    out = lambda *parts: os.path.join(data, *parts)  # noqa: E731
    write(out('sprinkler', 'sprinkler head.bfm'), sprinkler_head())
    write(out('effect', 'sprn.txt'), ''.join(line + '\r\n' for line in SPRAY).encode('latin-1'))
    print('irrigation data written')
    return 0


if __name__ == '__main__':
    sys.exit(main())
