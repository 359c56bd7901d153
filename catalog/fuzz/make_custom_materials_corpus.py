#!/usr/bin/env python3
"""Writes the small seed corpus of CustomMaterialsFuzz: substitution blobs as property values
carry them (a UTF-16 model name with its count, pair markers, the end marker) and damaged ones.
Deterministic; run from anywhere."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'CustomMaterialsFuzz')


def name(text):
    units = (text + '\0').encode('utf-16-le')
    return struct.pack('<i', len(units) // 2) + units


SEEDS = {
    'empty_list': name('') + struct.pack('<i', -1),
    'named_list': name('data\\plant\\Maple.bfm') + struct.pack('<i', -1),
    'pair_cut': name('m.bfm') + struct.pack('<i', 1) + b'\x00' * 24,
    'huge_count': struct.pack('<i', 0x7fffffff) + b'A\x00',
    'negative_count': struct.pack('<i', -5) + struct.pack('<i', -1),
    'no_end': name('x.bfm'),
}

os.makedirs(OUT, exist_ok=True)
for key, data in SEEDS.items():
    with open(os.path.join(OUT, key), 'wb') as f:
        f.write(data)
