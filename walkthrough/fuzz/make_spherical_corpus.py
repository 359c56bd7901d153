#!/usr/bin/env python3
"""Writes the small seed corpus of SphericalInjectionFuzz: MP4 box trees as the movie writer
makes them (movie box behind or in front of the media data, 64-bit sizes, co64 tables) and
damaged ones (sizes below the header, size 0, a child overrunning its parent, a short file,
a chunk table whose length disagrees with its count). Deterministic; run from anywhere."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'SphericalInjectionFuzz')


def box(kind, payload=b'', large=False):
    if large:
        return struct.pack('>I4sQ', 1, kind, 16 + len(payload)) + payload
    return struct.pack('>I4s', 8 + len(payload), kind) + payload


def stco(offsets, count=None):
    n = len(offsets) if count is None else count
    return box(b'stco', struct.pack('>II', 0, n) + b''.join(struct.pack('>I', o) for o in offsets))


def co64(offsets):
    return box(b'co64', struct.pack('>II', 0, len(offsets)) + b''.join(struct.pack('>Q', o) for o in offsets))


def movie(table, large=False):
    stbl = box(b'stbl', box(b'stsd', b'\0' * 16) + table)
    trak = box(b'trak', box(b'tkhd', b'\0' * 84) + box(b'mdia', box(b'mdhd', b'\0' * 24) + box(b'minf', stbl)),
               large)
    return box(b'moov', box(b'mvhd', b'\0' * 100) + trak + box(b'trak', box(b'tkhd', b'\0' * 84)))


FTYP = box(b'ftyp', b'isom\0\0\2\0isomiso2avc1mp41')
MDAT = box(b'mdat', b'\x11' * 64)
SEEDS = {
    'moov_behind': FTYP + MDAT + movie(stco([48, 80])),
    'moov_in_front': FTYP + movie(stco([400, 420])) + MDAT,
    'large_track': FTYP + MDAT + movie(co64([48]), large=True),
    'bad_table_length': FTYP + MDAT + movie(stco([48, 60], count=7)),
    'size_below_header': FTYP + struct.pack('>I4s', 4, b'moov'),
    'size_zero': FTYP + struct.pack('>I4s', 0, b'mdat') + b'\0' * 16,
    'child_overruns': FTYP + struct.pack('>I4s', 16, b'moov') + struct.pack('>I4s', 64, b'trak') + b'\0' * 8,
    'truncated': (FTYP + MDAT + movie(stco([48])))[:-10],
}

os.makedirs(OUT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(data)
