#!/usr/bin/env python3
"""Writes the people the character tool places, from code and deterministically:

- data/character/Woman12.bfm: a woman about 64 in tall facing -z; the root part "Woman12"
  holds the hip bone "CC_Base_Hip" (standing 36 in above the ground), which carries the body,
  the head and the legs, so a clip that moves the hip moves the whole figure;
- data/character/anim/Woman12_Standing0.bfa, Woman12_Standing1.bfa, Woman12_Standing2.bfa: the
  idle variants (a base loop of 2 s and two single plays of 1.5 s that sway and turn a little);
- data/character/anim/Woman12_Walking.bfa: one walk cycle of 1 s whose hip ends 48 in ahead
  (along -z) of where it starts;
- data/character/Man3.bfm with data/character/anim/Man3_Standing.bfa (one idle clip) and
  Man3_Walking0.bfa (a cycle of 1.2 s, 52 in): a second, taller person;
- data/character/character.inf: the two people's catalog records (category People, their
  names and, as the one further value, the scale the character places them at: 1, since the
  models are made at their own heights).

Usage (from the repository root): scripts/data/make_character_data.py [data folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_animation_data import bfa_bytes  # noqa: E402
from make_plant_data import box, mesh_record, model_file, part_record  # noqa: E402
from make_startup_data import write  # noqa: E402

IDENTITY_Q = (0.0, 0.0, 0.0, 1.0)
ONE = (1.0, 1.0, 1.0)


def person(name, height, shirt, trousers):
    """A figure of boxes below its hip bone; the hip stands at 36 in (scaled with the height)."""
    k = height / 64.0
    hip = 36.0 * k
    parts = []
    for (x0, y0, z0, x1, y1, z1), colour in (
            ((-8, 0, -4, 8, 20, 4), shirt),            # body, hip up
            ((-4, 20, -4, 4, 28, 4), (0.85, 0.68, 0.55)),  # head
            ((-7, -36, -3, -1, 0, 3), trousers),       # left leg
            ((1, -36, -3, 7, 0, 3), trousers)):        # right leg
        v, i = box(x0 * k, y0 * k, z0 * k, x1 * k, y1 * k, z1 * k)
        parts.append(mesh_record(v, i, colour + (1.0,), 'person'))
    hip_part = part_record('CC_Base_Hip', parts)
    # The hip's rest pose stands it on the ground: its own matrix holds the height.
    root = part_record(name, children=[hip_part])
    return model_file(root), hip


def idle(length_ms, hip, sway, turn):
    keys = []
    for n in range(5):
        t = n / 4.0
        a = math.sin(t * 2 * math.pi)
        angle = turn * a * math.pi / 180.0
        q = (0.0, math.sin(angle / 2), 0.0, math.cos(angle / 2))
        keys.append((int(length_ms * t), (sway * a, hip, 0.0), q, ONE))
    return bfa_bytes(length_ms, [('CC_Base_Hip', False, keys)])


def walk(length_ms, hip, travel):
    keys = []
    for n in range(9):
        t = n / 8.0
        bob = abs(math.sin(t * 2 * math.pi)) * 1.0
        keys.append((int(length_ms * t), (0.0, hip + bob, -travel * t), IDENTITY_Q, ONE))
    return bfa_bytes(length_ms, [('CC_Base_Hip', False, keys)])


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    folder = os.path.join(data, 'character')
    anim = os.path.join(folder, 'anim')
    woman, hip = person('Woman12', 64.0, (0.75, 0.25, 0.3), (0.2, 0.25, 0.4))
    write(os.path.join(folder, 'Woman12.bfm'), woman)
    write(os.path.join(anim, 'Woman12_Standing0.bfa'), idle(2000, hip, 0.5, 2))
    write(os.path.join(anim, 'Woman12_Standing1.bfa'), idle(1500, hip, 1.5, 8))
    write(os.path.join(anim, 'Woman12_Standing2.bfa'), idle(1500, hip, 1.0, -10))
    write(os.path.join(anim, 'Woman12_Walking.bfa'), walk(1000, hip, 48.0))
    man, hip = person('Man3', 70.0, (0.3, 0.5, 0.35), (0.25, 0.22, 0.2))
    write(os.path.join(folder, 'Man3.bfm'), man)
    write(os.path.join(anim, 'Man3_Standing.bfa'), idle(2000, hip, 0.8, 3))
    write(os.path.join(anim, 'Man3_Walking0.bfa'), walk(1200, hip, 52.0))
    write(os.path.join(folder, 'character.inf'),
          b'Filename\tCategory\tDisplayName\t_Scale\n'
          b'Woman12.bfm\tPeople\tWoman\t1\n'
          b'Man3.bfm\tPeople\tMan\t1\n')


if __name__ == '__main__':
    main()
