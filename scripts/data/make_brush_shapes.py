#!/usr/bin/env python3
"""Writes the height painter's brush outlines data/shape/Circle.shp (32 corners on a circle of
radius 36) and data/shape/Square.shp (a 72-inch square), as shape files: UTF-16 LE text of
key=value lines, one closed curve of Line points each.
Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_brush_shapes.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_heightmap_samples import write_new  # noqa: E402


def number(v):
    text = '%.6f' % v
    text = text.rstrip('0').rstrip('.')
    return '0' if text in ('-0', '') else text


def shape_file(points, closed=True):
    lines = ['ShapeVersion=100', 'ClassID=0', 'NumCurves=1', 'Closed=%d' % (1 if closed else 0), 'NumData=16',
             'NumPoints=%d' % len(points), 'NumData2=%d' % len(points)]
    for i, (x, z) in enumerate(points):
        lines.append('P%d=%s,0,%s,0,%d' % (i, number(x), number(z), 1000 + i))
    for i, (x, z) in enumerate(points):
        lines.append('I%d=0,%s,0,%s,%s,0,%s' % (i, number(x), number(z), number(x), number(z)))
    text = '\ufeff' + ''.join(line + '\r\n' for line in lines)
    return text.encode('utf-16-le')


def circle():
    return [(36.0 * math.cos(2 * math.pi * k / 32), 36.0 * math.sin(2 * math.pi * k / 32)) for k in range(32)]


def square():
    return [(-36.0, -36.0), (-36.0, 36.0), (36.0, 36.0), (36.0, -36.0)]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data')
    write_new(os.path.join(root, 'shape', 'Circle.shp'), shape_file(circle()))
    write_new(os.path.join(root, 'shape', 'Square.shp'), shape_file(square()))


if __name__ == '__main__':
    main()
