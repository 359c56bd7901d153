#!/usr/bin/env python3
"""Makes the data that Sodwick Designer's start-up reads and that is ours to make:

- data/default/timeofday.txt: the 24 hourly lighting presets (UTF-16 LE with byte-order mark,
  "hour=sun, ambient, sun K, ambient K, fifth value, exposure stops, fog R, G, B, sound").
- data/default/previewenv.dds: the environment cube of model previews (a soft studio light).
- data/ui/sodwick-designer.svg: the program icon the desktop entry shows.

The default pictures and the black cube are made by make_default_textures.py, the sky's
irradiance cube and the default environment cube by make_sky_pictures.py.
Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_startup_data.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import struct
import sys


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temp = path + '.tmp'
    with open(temp, 'wb') as f:
        f.write(data)
    os.replace(temp, path)


def cube_dds(size, pixel):
    """A legacy-header RGBA8 DDS cube map of one level. pixel(face, x, y) -> RGBA."""
    flags = 0x1007 | 0x8
    pf = struct.pack('<8I', 32, 0x41, 0, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000)
    header = struct.pack('<7I', 124, flags, size, size, size * 4, 0, 1) + b'\0' * 44 + pf
    header += struct.pack('<5I', 0x1000 | 0x8, 0xFE00, 0, 0, 0)
    body = bytearray()
    for face in range(6):
        for y in range(size):
            for x in range(size):
                body += bytes(pixel(face, x, y))
    return b'DDS ' + header + bytes(body)


def direction(face, x, y, size):
    """The unit direction through the texel's centre (faces +x, -x, +y, -y, +z, -z)."""
    u = 2 * (x + 0.5) / size - 1
    v = 2 * (y + 0.5) / size - 1
    d = [(1, -v, -u), (-1, -v, u), (u, 1, v), (u, -1, -v), (u, -v, 1), (-u, -v, -1)][face]
    n = math.sqrt(sum(c * c for c in d))
    return [c / n for c in d]


def clamp8(value):
    return max(0, min(255, int(round(value))))


def preview_env(face, x, y):
    d = direction(face, x, y, 16)
    # A key light from the upper front left over a neutral grey room.
    key = max(0.0, -0.5 * d[0] + 0.7 * d[1] + 0.5 * d[2]) ** 4
    base = 110 + 70 * d[1]
    return (clamp8(base + 120 * key), clamp8(base + 115 * key), clamp8(base + 105 * key), 255)


# Sun and ambient intensity, their colour temperatures, the fifth value, exposure (stops), fog
# colour and the hour's ambient sound. Night is dim moonlight, noon bright and neutral.
HOURS = []
for hour in range(24):
    daylight = max(0.0, math.sin((hour - 6) / 12 * math.pi))
    sun = round(0.05 + 2.95 * daylight, 3)
    ambient = round(0.1 + 0.9 * daylight, 3)
    sun_k = int(2000 + 3800 * daylight ** 0.5) if daylight > 0 else 4100
    ambient_k = 9000 if daylight > 0 else 7500
    exposure = round(2.0 * (1 - daylight), 2)
    fog = tuple(clamp8(c * (0.25 + 0.75 * daylight)) for c in (200, 214, 230))
    sound = 'night.wav' if daylight == 0 else 'morning.wav' if hour < 11 else 'day.wav' if hour < 17 else 'evening.wav'
    HOURS.append((sun, ambient, sun_k, ambient_k, 0, exposure) + fog + (sound,))


def time_of_day():
    lines = ['// Hourly lighting: sun, ambient, sun K, ambient K, fifth value, exposure stops, '
             'fog red, green, blue, ambient sound']
    for hour, values in enumerate(HOURS):
        lines.append('%d=%s' % (hour, ', '.join(str(v) for v in values)))
    return '\ufeff' + '\r\n'.join(lines) + '\r\n'


ICON = '''<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" width="64" height="64">
  <rect x="2" y="2" width="60" height="60" rx="12" fill="#2f6b3a"/>
  <path d="M6 46 Q20 36 32 42 T58 38 V58 H6 Z" fill="#8fc46a"/>
  <path d="M32 12 C22 22 22 32 32 38 C42 32 42 22 32 12 Z" fill="#cfe8b0"/>
  <path d="M32 20 V48" stroke="#5a3d1e" stroke-width="3" stroke-linecap="round"/>
</svg>
'''


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    write(os.path.join(data, 'default', 'timeofday.txt'), time_of_day().encode('utf-16-le'))
    write(os.path.join(data, 'default', 'previewenv.dds'), cube_dds(16, preview_env))
    write(os.path.join(data, 'ui', 'sodwick-designer.svg'), ICON.encode('ascii'))


if __name__ == '__main__':
    main()
