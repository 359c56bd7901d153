#!/usr/bin/env python3
"""Writes the seeds of the photo scene block reader: a block of the current layout (a one-box
model and a short design), one of the older layout with a flat and a tall water mesh, and one
whose stated end lies past its design. Deterministic. Usage: zezav/fuzz/make-scene-seeds.py"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'scripts', 'data'))
from make_catalog_data import merged, mesh, part  # noqa: E402
from make_plant_data import model_file  # noqa: E402

DESIGN = 'FileVersion=103\r\n'.encode('utf-16-le')


def model():
    return model_file(part('scene', (mesh(merged((-10, 0, -10, 10, 20, 10)), (0.5, 0.5, 0.5, 1), 'box'),)))


def block(end_extra=0):
    m = model()
    at = 24 + len(m)
    return struct.pack('<6I', 0x90387594, 102, 24, at, len(DESIGN), at + len(DESIGN) + end_extra) + m + DESIGN


def water(height, move):
    out = struct.pack('<6I', 0x15891223, 101, 0, 0, 1, 0x80FF4020) + bytes(12) + struct.pack('<3f', *move)
    out += struct.pack('<5I', 0x44444444, 3, 1, 0, 0x33333333) + bytes(512) + struct.pack('<4f', 1, 1, 1, 1)
    for p in ((0, 0, 0), (1, height, 0), (0, 0, 1)):
        out += struct.pack('<8f', *p, 0, 1, 0, 0, 0)
    out += struct.pack('<3H', 0, 1, 2) + struct.pack('<I', 3) + bytes(12) + bytes(12)
    return out


def old_block():
    m = model()
    chunks = water(10, (0, 0, 0)) + water(2, (5, 6, 7))
    at = 40 + len(m) + len(chunks)
    head = struct.pack('<10I', 0x90387594, 101, 0, 2, 0, 0, 0, at, len(DESIGN), at + len(DESIGN))
    return head + m + chunks + DESIGN


def main():
    folder = os.path.join(HERE, 'corpus', 'ZezavSceneReader')
    os.makedirs(folder, exist_ok=True)
    for name, data in (('block.bin', block()), ('old-block.bin', old_block()), ('short.bin', block(16))):
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
