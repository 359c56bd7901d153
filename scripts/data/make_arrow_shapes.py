#!/usr/bin/env python3
"""Writes the program's arrow heads of dimension lines and label leaders, data/ui/arrow/*.shp, as
shape files (UTF-16 LE text of key=value lines, one curve of Line points each). Every head is
drawn with its tip at x = 20 and its body along +x, so that the loader puts the tip at the origin
and makes the head one unit long; a circle is centred on its tip, so that it sits on the point
it marks.
Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_arrow_shapes.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_brush_shapes import shape_file  # noqa: E402
from make_heightmap_samples import write_new  # noqa: E402


def circle(radius=10.0, corners=24):
    # Counter-clockwise seen from above, starting on the far side from the leader.
    return [(20.0 + radius * math.cos(2 * math.pi * k / corners), radius * math.sin(2 * math.pi * k / corners))
            for k in range(corners)]


ARROWS = {
    'Arrow - Filled': ([(20.0, 0.0), (40.0, 5.0), (40.0, -5.0)], True),
    'Arrow - Open': ([(40.0, 6.0), (20.0, 0.0), (40.0, -6.0)], False),
    'Arrow - Closed': ([(20.0, 0.0), (40.0, 5.0), (40.0, -5.0)], True),
    'Circle - Filled': (circle(), True),
    'Circle - Open': (circle(), True),
    'Slash': ([(14.0, -6.0), (26.0, 6.0)], False),
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data')
    for name in sorted(ARROWS):
        points, closed = ARROWS[name]
        write_new(os.path.join(root, 'ui', 'arrow', name + '.shp'), shape_file(points, closed))


if __name__ == '__main__':
    main()
