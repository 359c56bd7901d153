#!/usr/bin/env python3
"""Writes the people the character tool places, from code and deterministically:

- data/character/Woman12.bfm: a woman about 64 in tall facing -z; the root part "Woman12"
  holds the hip bone "CC_Base_Hip" (standing 36 in above the ground), which carries the body,
  the head with the whites of its eyes and the legs, so a clip that moves the hip moves the
  whole figure; below the hip, the part "Face" holds the meshes that move with the four values
  a character hands its model every frame, skinned to the hip, as morph targets: the eyelids
  (target 0, the pulse: at 1 they close over the eyes), the irises (targets 1 and 2, the
  negative and the positive swing: the eyes glance to the figure's right and left) and the chest
  (target 3, the wave: it rises and falls as the figure breathes);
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
from make_plant_data import IDENTITY, box, mesh_record, model_file, part_record  # noqa: E402
from make_startup_data import write  # noqa: E402

IDENTITY_Q = (0.0, 0.0, 0.0, 1.0)
ONE = (1.0, 1.0, 1.0)


SKIN = (0.85, 0.68, 0.55)
LID = (0.72, 0.54, 0.43)
EYE_WHITE = (0.93, 0.93, 0.9)
IRIS = (0.12, 0.08, 0.05)
# Eye sockets on the face (z = -4), before scaling: each eye's white spans 1.2 to 2.8 in either
# side of the middle and 23.6 to 25.2 in above the hip.
EYE_X = ((-2.8, -1.2), (1.2, 2.8))
EYE_Y = (23.6, 25.2)
# An open lid is a strip just above the white; closing moves its lower edge below the white.
LID_REST = (25.1, 25.4)
LID_CLOSED = 23.4
# An iris looks ahead in the middle of its white and glances 0.4 in to either side.
IRIS_HALF, IRIS_Y, GLANCE = 0.4, (23.8, 25.0), 0.4
# The chest's front rises 0.6 in at the top of a breath.
CHEST, BREATH = (-6, 10, -4.3, 6, 17, -4.0), 0.6
WHOLE_HIP = (1.0, 0.0, 0.0, (1, 0, 0, 0))  # every vertex follows bone 1, the hip, alone


def boxes(extents, k):
    """The faces of several boxes as one mesh, scaled by k."""
    vertices, indices = [], []
    for extent in extents:
        v, i = box(*(c * k for c in extent))
        indices += [len(vertices) + n for n in i]
        vertices += v
    return vertices, indices


def face(k, shirt):
    """The meshes that move by the character's four values, in the hip's frame: each carries the
    morph targets up to the last one it uses (a target of the value that does not move it is all
    zeros)."""
    def targets(vertices, moves):
        # moves: target number -> the offset of one vertex
        out = [[(0.0, 0.0, 0.0)] * len(vertices) for _ in range(4)]
        for n, move in moves.items():
            out[n] = [move(p) for p, _, _ in vertices]
        while out and not any(any(o) for o in out[-1]):
            out.pop()
        return out

    def skinned(vertices, indices, colour, moves):
        return mesh_record(vertices, indices, colour + (1.0,), 'person', [WHOLE_HIP] * len(vertices),
                           targets(vertices, moves))

    lids = boxes([(x0 - 0.2, LID_REST[0], -4.35, x1 + 0.2, LID_REST[1], -4.25) for x0, x1 in EYE_X], k)
    drop = (LID_CLOSED - LID_REST[0]) * k
    irises = boxes([((x0 + x1) / 2 - IRIS_HALF, IRIS_Y[0], -4.2, (x0 + x1) / 2 + IRIS_HALF, IRIS_Y[1], -4.1)
                    for x0, x1 in EYE_X], k)
    chest = boxes([CHEST], k)
    return [
        # The pulse closes the lids: their lower edges come down over the eyes.
        skinned(*lids, LID, {0: lambda p: (0.0, drop if p[1] < LID_REST[1] * k - 1e-4 else 0.0, 0.0)}),
        # The negative swing turns the eyes towards -x, the positive one towards +x.
        skinned(*irises, IRIS, {1: lambda p: (-GLANCE * k, 0.0, 0.0), 2: lambda p: (GLANCE * k, 0.0, 0.0)}),
        # The wave fills the chest: its front comes forward.
        skinned(*chest, shirt, {3: lambda p: (0.0, 0.0, -BREATH * k if p[2] < CHEST[2] * k + 1e-4 else 0.0)}),
    ]


def person(name, height, shirt, trousers):
    """A figure of boxes below its hip bone; the hip stands at 36 in (scaled with the height)."""
    k = height / 64.0
    hip = 36.0 * k
    parts = []
    for (x0, y0, z0, x1, y1, z1), colour in (
            ((-8, 0, -4, 8, 20, 4), shirt),            # body, hip up
            ((-4, 20, -4, 4, 28, 4), SKIN),            # head
            ((-7, -36, -3, -1, 0, 3), trousers),       # left leg
            ((1, -36, -3, 7, 0, 3), trousers)):        # right leg
        v, i = box(x0 * k, y0 * k, z0 * k, x1 * k, y1 * k, z1 * k)
        parts.append(mesh_record(v, i, colour + (1.0,), 'person'))
    whites = boxes([(x0, EYE_Y[0], -4.1, x1, EYE_Y[1], -4.0) for x0, x1 in EYE_X], k)
    parts.append(mesh_record(*whites, EYE_WHITE + (1.0,), 'person'))
    face_part = part_record('Face', face(k, shirt), bones=['CC_Base_Hip'])
    # The hip is the face's bone: its bind pose is the file's, so the face's vertices are given
    # in the hip's own frame.
    hip_part = part_record('CC_Base_Hip', parts, children=[face_part], inverse_bind=IDENTITY)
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
