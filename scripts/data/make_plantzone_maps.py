#!/usr/bin/env python3
"""Makes the eight placeholder maps of the plant hardiness zones dialog,
data/ui/plantzone/plantzone_<region>.dds: bands of the zone numbers a region spans, each band in
its zone's colour with its number written on it, inside a frame in the region's own colour. They
are drawn by us and hold no real zone data. Uncompressed 32-bit DDS (A8R8G8B8), 160 x 112, rows
top-down. Deterministic; run from the repository root:

    python3 scripts/data/make_plantzone_maps.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_compass_data import write_dds  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
OUT = os.path.join(ROOT, 'data', 'ui', 'plantzone')
WIDTH, HEIGHT = 160, 112
FRAME = 6
INK = (20, 20, 24)

# Zones 1 to 11, cold to warm.
ZONE_COLOURS = [
    (150, 110, 200), (120, 130, 220), (90, 160, 230), (80, 190, 200), (90, 200, 140), (150, 210, 90),
    (200, 215, 80), (235, 200, 70), (240, 160, 60), (230, 110, 60), (210, 70, 70),
]

# File name, frame colour (the region's key in the outside runs) and the zones its bands span.
REGIONS = [
    ('plantzone_us_east.dds', (200, 40, 40), range(3, 11)),
    ('plantzone_us_west.dds', (200, 120, 20), range(4, 11)),
    ('plantzone_canada.dds', (40, 150, 40), range(1, 9)),
    ('plantzone_alaska.dds', (40, 150, 160), range(1, 8)),
    ('plantzone_europe.dds', (30, 60, 200), range(5, 11)),
    ('plantzone_australia.dds', (130, 40, 170), range(8, 12)),
    ('plantzone_mexico.dds', (180, 40, 120), range(7, 12)),
    ('plantzone_hawaii.dds', (60, 60, 60), range(9, 12)),
]

# A 3 x 5 figure font, rows top-down.
DIGITS = {
    '0': ['###', '#.#', '#.#', '#.#', '###'], '1': ['.#.', '##.', '.#.', '.#.', '###'],
    '2': ['###', '..#', '###', '#..', '###'], '3': ['###', '..#', '.##', '..#', '###'],
    '4': ['#.#', '#.#', '###', '..#', '..#'], '5': ['###', '#..', '###', '..#', '###'],
    '6': ['###', '#..', '###', '#.#', '###'], '7': ['###', '..#', '.#.', '.#.', '.#.'],
    '8': ['###', '#.#', '###', '#.#', '###'], '9': ['###', '#.#', '###', '..#', '###'],
}
SCALE = 2


def band_of(x, y, count, phase):
    """The band index at a point: bands run top to bottom, their borders gently waved."""
    inner = HEIGHT - 2 * FRAME
    wave = 5.0 * math.sin((x / WIDTH) * 2 * math.pi + phase)
    t = (y - FRAME + wave) / inner
    return min(count - 1, max(0, int(t * count)))


def draw_map(frame, zones, phase):
    zones = list(zones)
    count = len(zones)
    pixels = [(0, 0, 0, 255)] * (WIDTH * HEIGHT)
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if x < FRAME or y < FRAME or x >= WIDTH - FRAME or y >= HEIGHT - FRAME:
                colour = frame
            else:
                colour = ZONE_COLOURS[zones[band_of(x, y, count, phase)] - 1]
            pixels[y * WIDTH + x] = colour + (255,)
    # Each band's number, at its middle, left of centre.
    inner = HEIGHT - 2 * FRAME
    for i, zone in enumerate(zones):
        text = str(zone)
        top = FRAME + int((i + 0.5) * inner / count) - (5 * SCALE) // 2
        left = WIDTH // 3
        for k, ch in enumerate(text):
            for row, line in enumerate(DIGITS[ch]):
                for col, mark in enumerate(line):
                    if mark != '#':
                        continue
                    for dy in range(SCALE):
                        for dx in range(SCALE):
                            px = left + k * 4 * SCALE + col * SCALE + dx
                            py = top + row * SCALE + dy
                            if FRAME <= px < WIDTH - FRAME and FRAME <= py < HEIGHT - FRAME:
                                pixels[py * WIDTH + px] = INK + (255,)
    return pixels


def main():
    os.makedirs(OUT, exist_ok=True)
    for index, (name, frame, zones) in enumerate(REGIONS):
        pixels = draw_map(frame, zones, index * 0.7)
        write_dds(os.path.join(OUT, name), WIDTH, HEIGHT, lambda x, y: pixels[y * WIDTH + x])


if __name__ == '__main__':
    main()
