#!/usr/bin/env python3
"""Writes the pond fish data, from code and deterministically:

- data/wildlife/fish/fish_gold.bfm, fish_hi.bfm, fish_ki.bfm, fish_kohaku.bfm, fish_shiro.bfm,
  fish_taisho.bfm, fish_tancho.bfm, fish_white.bfm: the eight fish, each about 12 in long along
  +z (its head), 4 wide and 3 high, centred on the origin, in the colours of its variety; the
  part "nocol_Body" holds the drawn fish, the part "nocol_BoundBox" a box round it that other
  fish see it by (the program hides it);
- data/wildlife/fish/fish_food.bfm: the food pellet, a brown half-inch cube;
- data/wildlife/fish/anim/fish_idle.bfa, fish_swim_slow.bfa, fish_swim_fast.bfa, fish_eat.bfa:
  the fish clips (idle and slow swimming 1 s, fast swimming 0.5 s, eating 0.8 s), without
  tracks: the fish keep their pose while they play.

Usage (from the repository root): scripts/data/make_fish_data.py [data folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_animation_data import bfa_bytes  # noqa: E402
from make_plant_data import box, mesh_record, model_file, part_record  # noqa: E402
from make_startup_data import write  # noqa: E402

FISH = {
    'fish_gold': (0.95, 0.62, 0.12),
    'fish_hi': (0.85, 0.22, 0.12),
    'fish_ki': (0.95, 0.85, 0.25),
    'fish_kohaku': (0.92, 0.35, 0.25),
    'fish_shiro': (0.2, 0.2, 0.22),
    'fish_taisho': (0.85, 0.4, 0.3),
    'fish_tancho': (0.95, 0.95, 0.95),
    'fish_white': (0.98, 0.97, 0.94),
}


def fish_model(colour):
    # A body narrowing towards the tail: two boxes and a flat tail fin.
    body_v, body_i = box(-2, -1.5, -2, 2, 1.5, 6)
    back_v, back_i = box(-1.2, -1, -5, 1.2, 1, -2)
    tail_v, tail_i = box(-0.2, -1.5, -6, 0.2, 1.5, -5)
    meshes = [mesh_record(v, i, colour + (1.0,), 'fish') for v, i in
              ((body_v, body_i), (back_v, back_i), (tail_v, tail_i))]
    bound_v, bound_i = box(-2, -1.5, -6, 2, 1.5, 6)
    bound = mesh_record(bound_v, bound_i, (1.0, 1.0, 1.0, 1.0), 'nocol')
    root = part_record('fish', children=[part_record('nocol_Body', meshes),
                                         part_record('nocol_BoundBox', [bound])])
    return model_file(root)


def pellet_model():
    v, i = box(-0.25, -0.25, -0.25, 0.25, 0.25, 0.25)
    return model_file(part_record('fish_food', [mesh_record(v, i, (0.45, 0.3, 0.15, 1.0), 'food')]))


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    folder = os.path.join(data, 'wildlife', 'fish')
    for name, colour in FISH.items():
        write(os.path.join(folder, name + '.bfm'), fish_model(colour))
    write(os.path.join(folder, 'fish_food.bfm'), pellet_model())
    for name, ms in (('fish_idle', 1000), ('fish_swim_slow', 1000), ('fish_swim_fast', 500), ('fish_eat', 800)):
        write(os.path.join(folder, 'anim', name + '.bfa'), bfa_bytes(ms, []))


if __name__ == '__main__':
    main()
