#!/usr/bin/env python3
"""Writes the walkthrough's birds and butterflies, from code and deterministically:
- data/wildlife/bird/jay.bfm, robin.bfm, sparrow.bfm: a small bird each (body, head, two wings),
  built at about 20 in long so that the program's per-kind scale brings it to garden size;
- data/wildlife/bird/bird_idle0.bfa .. bird_idle5.bfa, bird_takeoff.bfa, bird_prepland.bfa,
  bird_land.bfa and <kind>_fly.bfa, <kind>_glide.bfa for each kind: the birds' clips, without
  tracks (the bird keeps its pose while they play);
- data/wildlife/butterfly/charaxes.bfm, ideopsis.bfm, loxolomia.bfm, monarch.bfm, morpho.bfm,
  tiger.bfm: a butterfly each, two coloured wings about 3 in across;
- data/wildlife/butterfly/butterfly_flying.bfa: the flapping clip.
The pond fish are made by make_fish_data.py.

Usage (from the repository root): scripts/data/make_wildlife_data.py [data folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_animation_data import bfa_bytes  # noqa: E402
from make_plant_data import box, mesh_record, model_file, part_record  # noqa: E402
from make_startup_data import write  # noqa: E402

BIRDS = {
    'jay': (0.35, 0.45, 0.75),
    'robin': (0.75, 0.35, 0.2),
    'sparrow': (0.55, 0.45, 0.35),
}

BUTTERFLIES = {
    'charaxes': (0.85, 0.45, 0.15),
    'ideopsis': (0.85, 0.85, 0.9),
    'loxolomia': (0.5, 0.4, 0.3),
    'monarch': (0.95, 0.5, 0.05),
    'morpho': (0.15, 0.35, 0.95),
    'tiger': (0.95, 0.8, 0.2),
}

# Clip lengths in milliseconds: the land clip must end for a bird to perch.
BIRD_SHARED_CLIPS = [('bird_idle%d' % k, 1500 + 250 * k) for k in range(6)] + [
    ('bird_takeoff', 600), ('bird_prepland', 800), ('bird_land', 500)]


def bird_model(colour):
    body_v, body_i = box(-3, -3, -8, 3, 3, 8)
    head_v, head_i = box(-2, 1, 8, 2, 5, 12)
    left_v, left_i = box(-14, 0, -4, -3, 1, 4)
    right_v, right_i = box(3, 0, -4, 14, 1, 4)
    meshes = [mesh_record(v, i, colour + (1.0,), 'bird') for v, i in
              ((body_v, body_i), (head_v, head_i), (left_v, left_i), (right_v, right_i))]
    return model_file(part_record('bird', meshes))


def butterfly_model(colour):
    left_v, left_i = box(-1.5, 0, -1, -0.1, 0.05, 1)
    right_v, right_i = box(0.1, 0, -1, 1.5, 0.05, 1)
    body_v, body_i = box(-0.1, -0.1, -0.8, 0.1, 0.1, 0.8)
    meshes = [mesh_record(left_v, left_i, colour + (1.0,), 'wing'),
              mesh_record(right_v, right_i, colour + (1.0,), 'wing'),
              mesh_record(body_v, body_i, (0.1, 0.1, 0.1, 1.0), 'body')]
    return model_file(part_record('butterfly', meshes))


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    birds = os.path.join(data, 'wildlife', 'bird')
    for name, colour in BIRDS.items():
        write(os.path.join(birds, name + '.bfm'), bird_model(colour))
        write(os.path.join(birds, name + '_fly.bfa'), bfa_bytes(400, []))
        write(os.path.join(birds, name + '_glide.bfa'), bfa_bytes(1200, []))
    for name, ms in BIRD_SHARED_CLIPS:
        write(os.path.join(birds, name + '.bfa'), bfa_bytes(ms, []))
    flies = os.path.join(data, 'wildlife', 'butterfly')
    for name, colour in BUTTERFLIES.items():
        write(os.path.join(flies, name + '.bfm'), butterfly_model(colour))
    write(os.path.join(flies, 'butterfly_flying.bfa'), bfa_bytes(300, []))


if __name__ == '__main__':
    main()
