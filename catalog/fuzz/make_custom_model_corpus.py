#!/usr/bin/env python3
"""Writes the small seed corpus of CustomModelFuzz: custom-model keys as designs store them, with
model blobs that are cut, oversized, not a model or not compressed as they claim, and keys that
are not finite. Deterministic; run from anywhere."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'CustomModelFuzz')

KEYS = 'Pos=12.5,0,-3\nRotOrigin=0,10,0\nScale=100,100,100\nAngles=0,45,0\nElevation=0\nScaleEvenly=1\nMirror=0\n'


def blob(data, compress=False):
    """The blob lines as the design writes them: sizes, then 256 bytes a line in upper-case hex."""
    if compress:
        packed = zlib.compress(data)
        lines = 'NumBytes=%d\nUCNumBytes=%d\n' % (len(packed), len(data))
        data = packed
    else:
        lines = 'NumBytes=%d\nUCNumBytes=0\n' % len(data)
    for i in range(0, len(data), 256):
        lines += 'Data%d=%s\n' % (i // 256, data[i:i + 256].hex().upper())
    return lines


# The model header: magic, version, reserved word; then a root part record begins.
HEADER = struct.pack('<III', 0x11111111, 107, 0)
PART = HEADER + struct.pack('<I', 11) + 'CustomModel'.encode('utf-16-le') + bytes(64)

SEEDS = {
    'no_blob': KEYS,
    'not_finite': 'Pos=nan,inf,-inf\nRotOrigin=1e40,nan,0\nScale=nan,0,1e30\nAngles=inf,nan,1e30\n'
                  'Elevation=nan\nScaleEvenly=-4\nMirror=4294967295\n',
    'header_only': KEYS + blob(HEADER),
    'cut_part': KEYS + blob(PART),
    'compressed_part': KEYS + blob(PART, compress=True),
    'not_a_model': KEYS + blob(b'\x00' * 300),
    'oversized': KEYS + 'NumBytes=1073741825\nUCNumBytes=0\nData0=11111111\n',
    'lies_about_inflating': KEYS + 'NumBytes=8\nUCNumBytes=2000000000\nData0=789C030000000001\n',
    'short_data': KEYS + 'NumBytes=600\nUCNumBytes=0\nData0=1111111107000000\n',
    'cut_keys': 'Pos=1,\nScale=,,\nAngles=1\nNumBytes=',
}

os.makedirs(OUT, exist_ok=True)
for key, text in SEEDS.items():
    with open(os.path.join(OUT, key), 'wb') as f:
        f.write(text.encode('ascii'))
