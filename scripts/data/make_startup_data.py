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


# The hourly presets: sun and ambient intensity, their colour temperatures, the fifth value,
# exposure (stops), fog colour and the hour's ambient sound.
#
# The night (19:00 to 05:00) is dim moonlight under a darkened exposure. The daylight hours,
# 06:00 to 18:00, are worked out backwards from how the program turns a preset into a picture, so
# that a surface in the open in sun shows its own picture's colour:
# - the settings make the sun's colour its intensity x the colour-temperature table's colour of
#   its kelvin x pi, the ambient colour likewise, and the exposure 1 / (2^stops x 1.2);
# - the sun pass lights a matte face by its picture's colour x (sun colour x cosine + ambient
#   colour) / pi, so a level face in the open takes its picture's colour times
#   sun x colour(sun K) x sin(arc) + ambient x colour(sky K), the pi cancelling;
# - tone mapping multiplies by the exposure and stays linear up to 0.6, then comes sRGB. The sky
#   is its style's picture, display colour already, copied into the same light and multiplied by
#   the same exposure.
# So the exposure is 1 all day (-log2 1.2 stops): the sky shows its picture as drawn and no
# ordinary surface in the sun goes past 1, which the 8-bit passes of the sun rays and the depth of
# field would clip and the bloom would spread. The hour's light is then what the eye should see:
# on a level face in the open the sum above, in luminance, is 1 (the picture's own colour) while
# the sun stands 45 degrees or more above the horizon, and 0.55 + 0.45 x sin(arc) / sin(45) below
# that (0.87 at 30 degrees, 0.71 at 15): morning and evening are dimmer through less light, never
# through less exposure on top of it.
#
# Of that light the sky gives nearly half, far more than a clear sky's fifth, because a wall out of
# the sun has nothing else: the sun pass gives a face turned sideways about a quarter of the sky
# light a level face takes (0.6 for the ground's darker half of its view, times the irradiance
# map's side over its top), and a wall's picture at a third of its colour needs about a tenth of
# its light. So the sun gives 0.53 x min(1, sin(arc) / sin(45))^0.35 (0.53 with the sun 45 degrees up or more,
# where the ground in a shadow still shows under half the light beside it; 0.42 at 15 degrees,
# where the sky's light softens the shadows) and the sky the rest; a low sun's own intensity is
# hence the larger, and a face turned to it glows as in evening light. A low sun shines through
# more air and is redder (2000 K + 3800 K x the square root of the day's sine), and the sky's
# light, a near white 7000 K with the sun 45 degrees up or more, goes down to a white 6500 K at 15
# degrees: the first and last hours are warmer. Sunrise and sunset (06:00 and 18:00, the sun 10
# degrees up, the arc going no lower) are 0.4 of the day's light, the red 2000 K sun giving 0.35 of
# it. The fog pass lights its colour by the ambient + half the sun, so the fog colour is the
# daytime haze at the hour's level divided by that light, as far as 255 goes.
SKY_KELVIN, LOW_SKY_KELVIN, HAZE = 7000, 6500, (200, 214, 230)
SUN_SHARE = 0.53
HORIZON_LEVEL, HORIZON_SHARE = 0.4, 0.35
NIGHT_STOPS = 2.0
DAY_STOPS = round(-math.log2(1.2), 3)


def temperature_colour(kelvin):
    """The linear colour of the program's colour-temperature table for the temperature: the
    entry the settings pick (index = clamp((K - 1000) / 9000) x 256, at most 255), by the rule
    the table is built by."""
    index = min(int(min(max((kelvin - 1000) / 9000.0, 0.0), 1.0) * 256), 255)
    t = (1000 + index * 9000 / 255.0) / 100
    red = 255 if t <= 66 else 329.698727446 * (t - 60) ** -0.1332047592
    green = 99.4708025861 * math.log(t) - 161.1195681661 if t <= 66 else 288.1221695283 * (t - 60) ** -0.0755148492
    blue = 255 if t >= 66 else 0 if t < 19 else 138.5177312231 * math.log(t - 10) - 305.0447927307
    return [min(max(c / 255.0, 0.0), 1.0) ** 2.2 for c in (red, green, blue)]


def luminance(c):
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]


def sun_arc(hour):
    """The sun's arc angle of the whole hour as the settings give it: (h - 6) x 15 degrees,
    within 10..170 degrees, and 80 degrees within 10 degrees of the zenith."""
    arc = min(max((min(max(hour, 6), 18) - 6) * math.pi / 12, math.radians(10)), math.radians(170))
    return math.radians(80) if abs(arc - math.pi / 2) < math.radians(10) else arc


def daylight_hour(hour, day):
    """The first nine items of a daylight hour's line; day is the sine of the day's progress."""
    arc = sun_arc(hour)
    rise = math.sin(arc)
    if hour in (6, 18):
        level, share = HORIZON_LEVEL, HORIZON_SHARE
    else:
        level = min(1.0, 0.55 + 0.45 * rise / math.sin(math.radians(45)))
        share = SUN_SHARE * min(1.0, rise / math.sin(math.radians(45))) ** 0.35
    sun_k = int(2000 + 3800 * day ** 0.5)
    elevation = math.degrees(min(arc, math.pi - arc))
    sky_k = int(LOW_SKY_KELVIN + (SKY_KELVIN - LOW_SKY_KELVIN) * min(max((elevation - 15) / 30.0, 0.0), 1.0))
    sun_colour, sky_colour = temperature_colour(sun_k), temperature_colour(sky_k)
    sun = round(share * level / (rise * luminance(sun_colour)), 3)
    ambient = round((1 - share) * level / luminance(sky_colour), 3)
    exposure = 1 / (2 ** DAY_STOPS * 1.2)
    fog_light = luminance([ambient * a + 0.5 * sun * s for a, s in zip(sky_colour, sun_colour)])
    fog = tuple(clamp8(255 * min((c / 255.0) ** 2.2 * level / (exposure * fog_light), 1.0) ** (1 / 2.2)) for c in HAZE)
    return (sun, ambient, sun_k, sky_k, 0, DAY_STOPS) + fog


HOURS = []
for hour in range(24):
    day = max(0.0, math.sin((hour - 6) / 12 * math.pi))
    sound = 'night.wav' if day == 0 else 'morning.wav' if hour < 11 else 'day.wav' if hour < 17 else 'evening.wav'
    if 6 <= hour <= 18:
        HOURS.append(daylight_hour(hour, day) + (sound,))
    else:
        HOURS.append((0.05, 0.1, 4100, 7500, 0, NIGHT_STOPS, 50, 54, 58, sound))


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
