#!/usr/bin/env python3
"""Writes the house data, from code and deterministically:

- data/building/roof/roof174.jpg: the roofing of new houses, dark grey shingle courses (the
  ridge caps take it too while no ridge picture stands beside it);
- data/building/wall2/lap_$Ta5b8c6.jpg: the siding of new houses, pale blue-grey lap boards
  (the name's tint tag a5b8c6 is the colour the picture is tinted to);
- data/building/wall/Wall22.jpg: a new house's own gable siding, warm beige shingles;
- data/deck_fence/painted wood11.jpg: the corner trim's painted wood, near white with a faint
  grain (the trim colour multiplies it);
- data/building/gutter/gutter.bfm: the gutter, one mesh: an open U of thin sheet, x across the
  gutter from the eave side (at the origin) outward, y up, pulled along z from 0 to 12; its end
  face at the smallest z is the profile the roof sweeps along the eaves.

Usage: scripts/data/make_building_data.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sky_pictures import model_file  # noqa: E402
from make_terrain_textures import jpeg  # noqa: E402
from make_accent_data import write  # noqa: E402

SIZE = 64


def clamp(c):
    return tuple(max(0, min(255, int(v))) for v in c)


def shingles(base, gap, rows, tabs):
    """Courses of shingle tabs, each course offset by half a tab, a dark gap under each course."""
    height = SIZE // rows
    width = SIZE // tabs

    def pixel(x, y):
        row = y // height
        if y % height >= height - 2:
            return gap
        shift = (width // 2) * (row % 2)
        if (x + shift) % width == 0:
            return gap
        tab = ((x + shift) // width * 7 + row * 5) % 5
        fade = (y % height) * 2
        return clamp(c - tab * 4 + fade for c in base)
    return pixel


def lap_boards(base, shadow, boards):
    """Horizontal lap boards: each board lighter at its top, a shadow line under its lower edge."""
    height = SIZE // boards

    def pixel(x, y):
        inside = y % height
        if inside >= height - 1:
            return shadow
        grain = math.sin(x * 0.4 + (y // height) * 1.7) * 3
        return clamp(c - inside * 1.5 + grain for c in base)
    return pixel


def painted_wood(x, y):
    grain = math.sin(x * 0.3 + 2.5 * math.sin(y * 0.07)) * 0.5 + 0.5
    return clamp((246 - 10 * grain, 244 - 10 * grain, 238 - 12 * grain))


PICTURES = {
    ('building', 'roof', 'roof174.jpg'): shingles((92, 92, 98), (40, 40, 44), 4, 4),
    ('building', 'wall2', 'lap_$Ta5b8c6.jpg'): lap_boards((214, 222, 228), (150, 158, 166), 8),
    ('building', 'wall', 'Wall22.jpg'): shingles((212, 190, 156), (150, 130, 104), 8, 8),
    ('deck_fence', 'painted wood11.jpg'): painted_wood,
}

# The gutter's cross-section, an open U from the eave side outward (x across, y up), inches.
GUTTER_PROFILE = [(0.0, 0.0), (0.0, -4.0), (0.75, -5.0), (4.25, -5.0), (5.0, -4.0), (5.5, 0.5)]
GUTTER_LENGTH = 12.0


def gutter_model():
    """One strip per profile segment from z = 0 to the length, flat-shaded, facing into the U."""
    vertices, indices = [], []
    for i in range(len(GUTTER_PROFILE) - 1):
        (x0, y0), (x1, y1) = GUTTER_PROFILE[i], GUTTER_PROFILE[i + 1]
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        normal = (-dy / length, dx / length, 0.0)
        base = len(vertices)
        v0 = sum(math.hypot(GUTTER_PROFILE[k + 1][0] - GUTTER_PROFILE[k][0],
                            GUTTER_PROFILE[k + 1][1] - GUTTER_PROFILE[k][1]) for k in range(i)) / 12.0
        v1 = v0 + length / 12.0
        for (x, y, v) in ((x0, y0, v0), (x1, y1, v1)):
            for z in (0.0, GUTTER_LENGTH):
                vertices.append(((x, y, z), normal, (z / 12.0, v)))
        # Corners: a0 = (p0, z0), a1 = (p0, z1), b0 = (p1, z0), b1 = (p1, z1).
        a0, a1, b0, b1 = base, base + 1, base + 2, base + 3
        indices += [a0, b0, b1, a0, b1, a1]
    return model_file('gutter', vertices, indices)


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    for parts, pixel in PICTURES.items():
        write(os.path.join(data, *parts), jpeg(SIZE, SIZE, pixel))
    write(os.path.join(data, 'building', 'gutter', 'gutter.bfm'), gutter_model())


if __name__ == '__main__':
    main()
