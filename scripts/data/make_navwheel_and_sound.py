#!/usr/bin/env python3
"""Writes the navigation wheel's pictures and the default sound, from code and
deterministically (run it again and the files come out byte for byte the same):

- data/ui/navwheel0.dds: the wheel's ring, a grey disc with a darker rim, 128 x 128 RGBA;
- data/ui/navwheel1.dds: the highlight of the lower sector (the wheel turns it for the others),
  the 120-degree wedge below the centre disc;
- data/ui/navwheel_mask.dds: the hit mask, whose red byte names the part under each pixel:
  128 the centre disc, 32 the upper-left sector, 64 the upper-right one, 96 the lower one,
  0 outside the wheel;
- data/default/default.wav: the sound played in place of a missing one, half a second of a
  soft 440 Hz tone, 16-bit mono PCM at 22050 samples per second, fading in and out.

Usage: scripts/data/make_navwheel_and_sound.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sky_pictures import dds_bytes  # noqa: E402
from make_startup_data import write  # noqa: E402

SIZE = 128
CENTRE_RADIUS = 0.34   # of the half size
OUTER_RADIUS = 0.98


def polar(x, y):
    """Radius (0..1 of the half size) and angle in degrees (0 straight down, counter-clockwise
    towards the right... measured so that the lower sector spans -60..60) of a pixel centre."""
    half = SIZE / 2
    dx = (x + 0.5 - half) / half
    dy = (y + 0.5 - half) / half
    return math.hypot(dx, dy), math.degrees(math.atan2(dx, dy))


def part(x, y):
    r, a = polar(x, y)
    if r > OUTER_RADIUS:
        return 0
    if r <= CENTRE_RADIUS:
        return 128
    if -60 <= a <= 60:
        return 96
    return 32 if a < 0 else 64


def ring(x, y):
    r, _ = polar(x, y)
    if r > OUTER_RADIUS:
        return (0, 0, 0, 0)
    if r > OUTER_RADIUS - 0.06 or abs(r - CENTRE_RADIUS) < 0.03:
        return (150, 150, 150, 255)
    return (235, 235, 235, 200)


def highlight(x, y):
    r, a = polar(x, y)
    if CENTRE_RADIUS + 0.03 < r < OUTER_RADIUS - 0.06 and -58 <= a <= 58:
        return (255, 255, 255, 160)
    return (0, 0, 0, 0)


def picture(pixel):
    return [[tuple(pixel(x, y)) for x in range(SIZE)] for y in range(SIZE)]


def mask(x, y):
    v = part(x, y)
    return (v, v, v, 255)


def default_wav():
    rate, seconds, freq = 22050, 0.5, 440.0
    n = int(rate * seconds)
    fade = int(rate * 0.02)
    samples = bytearray()
    for i in range(n):
        envelope = min(1.0, i / fade, (n - 1 - i) / fade)
        value = int(round(0.3 * 32767 * envelope * math.sin(2 * math.pi * freq * i / rate)))
        samples += struct.pack('<h', value)
    fmt = struct.pack('<HHIIHH', 1, 1, rate, rate * 2, 2, 16)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', len(samples)) + bytes(samples)
    return b'RIFF' + struct.pack('<I', len(body)) + body


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data')
    write(os.path.join(data, 'ui', 'navwheel0.dds'), dds_bytes(SIZE, SIZE, [picture(ring)]))
    write(os.path.join(data, 'ui', 'navwheel1.dds'), dds_bytes(SIZE, SIZE, [picture(highlight)]))
    write(os.path.join(data, 'ui', 'navwheel_mask.dds'), dds_bytes(SIZE, SIZE, [picture(mask)]))
    write(os.path.join(data, 'default', 'default.wav'), default_wav())


if __name__ == '__main__':
    main()
