#!/usr/bin/env python3
"""Writes the ambient sounds that the hourly lighting presets name (data/default/timeofday.txt,
made by make_startup_data.py), from code and deterministically (run it again and the files come
out byte for byte the same):

- data/sound/ambient/morning.wav: soft wind with bird chirps;
- data/sound/ambient/day.wav: stronger wind with rare chirps;
- data/sound/ambient/evening.wav: calm wind with slow, low chirps;
- data/sound/ambient/night.wav: faint wind with crickets.

Each is 1.5 seconds of 16-bit mono PCM at 44100 samples per second: the movie writer and the
sound check take nothing slower. Each loops without a click: the wind is periodic noise and
every call ends inside the loop.

Usage: scripts/data/make_ambient_sounds.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_startup_data import HOURS, write  # noqa: E402

RATE = 44100
SAMPLES = RATE * 3 // 2


class Lcg:
    """A small linear congruential generator: the same numbers on every machine and Python."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0


def wind(seed, level, smooth):
    """Noise low-passed around the loop (the filter runs twice over the buffer, so its end flows
    into its start) with a slow swell of two whole periods per loop."""
    rng = Lcg(seed)
    noise = [rng.next() * 2 - 1 for _ in range(SAMPLES)]
    out = [0.0] * SAMPLES
    y = 0.0
    for _ in range(2):
        for i in range(SAMPLES):
            y += smooth * (noise[i] - y)
            out[i] = y
    peak = max(abs(v) for v in out) or 1.0
    return [level * v / peak * (0.75 + 0.25 * math.sin(2 * math.pi * 2 * i / SAMPLES)) for i, v in enumerate(out)]


def chirps(seed, count, low, high, length, level):
    """Short rising whistles at places the generator picks, each wholly inside the loop."""
    rng = Lcg(seed)
    out = [0.0] * SAMPLES
    n = int(length * RATE)
    for _ in range(count):
        start = int(rng.next() * (SAMPLES - n - 1))
        f0 = low + rng.next() * (high - low)
        phase = 0.0
        for k in range(n):
            t = k / n
            phase += 2 * math.pi * f0 * (1 + 0.4 * t) / RATE
            out[start + k] += level * math.sin(math.pi * t) ** 2 * math.sin(phase)
    return out


def crickets(level):
    """A 4.4 kHz tone in bursts of three pulses, repeating a whole number of times per loop."""
    out = [0.0] * SAMPLES
    period = SAMPLES // 3
    pulse = int(0.02 * RATE)
    for i in range(SAMPLES):
        at = i % period
        if at < 3 * 2 * pulse and (at // pulse) % 2 == 0:
            t = (at % pulse) / pulse
            out[i] = level * math.sin(math.pi * t) * math.sin(2 * math.pi * 4400 * i / RATE)
    return out


def mix(*parts):
    return [sum(values) for values in zip(*parts)]


def wav(samples):
    frames = b''.join(struct.pack('<h', max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    fmt = struct.pack('<HHIIHH', 1, 1, RATE, RATE * 2, 2, 16)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', len(frames)) + frames
    return b'RIFF' + struct.pack('<I', len(body)) + body


SOUNDS = {
    'morning.wav': lambda: mix(wind(11, 0.18, 0.02), chirps(12, 6, 2500, 4200, 0.09, 0.25)),
    'day.wav': lambda: mix(wind(21, 0.30, 0.04), chirps(22, 2, 2200, 3600, 0.08, 0.15)),
    'evening.wav': lambda: mix(wind(31, 0.14, 0.015), chirps(32, 3, 1500, 2600, 0.14, 0.18)),
    'night.wav': lambda: mix(wind(41, 0.06, 0.01), crickets(0.2)),
}


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    named = sorted({values[-1] for values in HOURS})
    missing = [name for name in named if name not in SOUNDS]
    if missing:
        sys.exit('no sound made for the hours\' %s' % ', '.join(missing))
    for name in named:
        write(os.path.join(data, 'sound', 'ambient', name), wav(SOUNDS[name]()))


if __name__ == '__main__':
    main()
