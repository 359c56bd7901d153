#!/usr/bin/env python3
"""Writes the data of the animation clips and the model-part effects, from code and
deterministically (run it again and the files come out byte for byte the same):

- data/default/default.bfa: the clip every clip that cannot be read falls back to: one second,
  no tracks, so a model playing it keeps its pose;
- data/effect/smoke.txt, spa_steam.txt, jumpingjet_splash.txt: particle definitions;
- data/effect/fire.txt: a flame with a flickering light;
- data/effect/sound_waterfall_slow.txt: the looping sound of waterfalls and sprinkler heads;
- data/effect/smoke_4x4.dds (64 x 64): a 4 x 4 sheet of soft puffs, white with the shape in
  alpha, each frame a little larger than the one before;
- data/effect/flame_4x2.dds (128 x 128): a 4 x 2 sheet of flame frames, orange to yellow;
- data/accessory/Fire Pit.bfm: a ring of stones 36 in across with a part "fx_fire" on its floor
  and a part "fx_smoke" above it, each a small quad facing up (so the smoke rises);
- data/effect/waterfall_slow.wav: one second of soft noise-like rushing, 16-bit mono PCM at
  11025 samples per second, whose end meets its start so it loops without a click.

The clip writer (bfa_bytes) also makes the seeds of the clip fuzz target.

Usage: scripts/data/make_animation_data.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sky_pictures import clamp8, dds_bytes  # noqa: E402
from make_startup_data import write  # noqa: E402

ANIM_MAGIC = 0xAAAAAAAA
TRACK_MAGIC = 0xBBBBBBBB


def bfa_bytes(length_ms, tracks, version=102, track_count=None):
    """A clip file. tracks: (name, mirrored, keys) with keys (ms, (px, py, pz), (qx, qy, qz, qw),
    (sx, sy, sz)); version 101 leaves the scale out. track_count overrides the header's count."""
    count = len(tracks) if track_count is None else track_count
    out = bytearray(struct.pack('<5I', ANIM_MAGIC, version, length_ms, 0, count))
    for name, mirrored, keys in tracks:
        raw = name.encode('latin-1')[:256]
        out += struct.pack('<I', TRACK_MAGIC) + raw + b'\0' * (256 - len(raw))
        out += struct.pack('<IB', len(keys), 1 if mirrored else 0)
        for ms, pos, rot, scale in keys:
            out += struct.pack('<I3f4f', ms, *pos, *rot)
            if version >= 102:
                out += struct.pack('<3f', *scale)
    return bytes(out)


DEFINITIONS = {
    'smoke.txt': ['// Grey smoke rising from a chimney or a fire pit',
                  'Type=Particle', 'Texture=data\\effect\\smoke_4x4.dds', 'Vel=0,24,0', 'Accel=2,6,0',
                  'ConeAngle=12', 'MinStartSpeed=6', 'MaxStartSpeed=12', 'MinStartSize=6', 'MaxStartSize=10',
                  'MinSizeVel=6', 'MaxSizeVel=12', 'Spin=40', 'MinLife=2', 'MaxLife=3.5', 'ParticlesSec=12',
                  'MaxParticles=48', 'Alpha=0.6', 'BlendType=1'],
    'spa_steam.txt': ['// Steam over a warm spa', 'Type=Particle', 'Texture=data\\effect\\smoke_4x4.dds',
                      'Vel=0,8,0', 'Accel=0,2,0', 'StartDist=30', 'ConeAngle=20', 'MinStartSpeed=2',
                      'MaxStartSpeed=5', 'MinStartSize=12', 'MaxStartSize=20', 'MinSizeVel=4', 'MaxSizeVel=8',
                      'Spin=20', 'MinLife=3', 'MaxLife=5', 'ParticlesSec=6', 'MaxParticles=30', 'Alpha=0.25'],
    'jumpingjet_splash.txt': ['// Spray where a jumping jet lands', 'Type=Particle', 'Vel=0,40,0',
                              'Accel=0,-386,0', 'ConeAngle=35', 'MinStartSpeed=20', 'MaxStartSpeed=60',
                              'MinStartSize=1', 'MaxStartSize=2', 'MinLife=0.3', 'MaxLife=0.6',
                              'ParticlesSec=40', 'MaxParticles=40', 'Alpha=0.8', 'BlendType=2'],
    'fire.txt': ['// A flame standing on the part, with its flickering light', 'Type=Fire',
                 'Texture=data\\effect\\flame_4x2.dds', 'Size=24,36', 'TexAnimFps=12', 'Facing=1',
                 'LightColor=255,160,64', 'LightRange=240', 'LightBrightness=40'],
    'sound_waterfall_slow.txt': ['// Falling water, heard within twenty feet', 'Type=Sound',
                                 'Path=data\\effect\\waterfall_slow.wav', 'Loop=1', 'Volume=80',
                                 'MinDist=48', 'MaxDist=1200'],
}


def text(lines):
    return ''.join(line + '\r\n' for line in lines).encode('latin-1')


def smoke_sheet(frame_size=16, columns=4, rows=4):
    size_x, size_y = frame_size * columns, frame_size * rows
    pixels = []
    for y in range(size_y):
        row = []
        for x in range(size_x):
            frame = (y // frame_size) * columns + x // frame_size
            u = ((x % frame_size) + 0.5) / frame_size * 2 - 1
            v = ((y % frame_size) + 0.5) / frame_size * 2 - 1
            radius = 0.55 + 0.4 * frame / (columns * rows - 1)
            a = max(0.0, 1 - math.hypot(u, v) / radius) ** 1.5
            row.append((235, 235, 235, clamp8(a * 255)))
        pixels.append(row)
    return dds_bytes(size_x, size_y, [pixels])


def flame_sheet(frame_w=32, frame_h=64, columns=4, rows=2):
    size_x, size_y = frame_w * columns, frame_h * rows
    pixels = []
    for y in range(size_y):
        row = []
        for x in range(size_x):
            frame = (y // frame_h) * columns + x // frame_w
            u = ((x % frame_w) + 0.5) / frame_w * 2 - 1          # -1 .. 1 across
            h = 1 - ((y % frame_h) + 0.5) / frame_h              # 0 at the bottom, 1 at the top
            sway = 0.15 * math.sin(frame * 0.8 + h * 5)
            width = 0.9 * (1 - h) ** 0.7 * (0.85 + 0.15 * math.cos(frame * 1.3 + h * 9))
            d = abs(u - sway * h) / max(width, 1e-3)
            a = max(0.0, 1 - d) * min(1.0, (1 - h) * 6)
            heat = max(0.0, 1 - d) * (1 - h)
            row.append((255, clamp8(110 + 145 * heat), clamp8(30 + 90 * heat * heat), clamp8(a * 255)))
        pixels.append(row)
    return dds_bytes(size_x, size_y, [pixels])


def waterfall_wav(seconds=1.0, rate=11025):
    n = int(seconds * rate)
    samples = bytearray()
    for i in range(n):
        t = i / rate
        # Whole cycles over the clip's length, so the end meets the start.
        value = 0.0
        for k, amp in ((37, 0.30), (113, 0.22), (271, 0.18), (617, 0.12), (1399, 0.08), (2903, 0.05)):
            value += amp * math.sin(2 * math.pi * k * t / seconds + k * 0.7)
        samples += struct.pack('<h', int(max(-1.0, min(1.0, value * 0.5)) * 32767))
    header = struct.pack('<4sI4s4sIHHIIHH4sI', b'RIFF', 36 + len(samples), b'WAVE', b'fmt ', 16, 1, 1,
                         rate, rate * 2, 2, 16, b'data', len(samples))
    return header + bytes(samples)


def fire_pit():
    from make_catalog_data import STONE, merged, mesh, part
    from make_plant_data import mesh_record, model_file
    stones = merged(*[(x - 5, 0, z - 5, x + 5, 8, z + 5)
                      for x, z in ((-13, 0), (13, 0), (0, -13), (0, 13), (-9, -9), (9, -9), (-9, 9), (9, 9))])

    def up_quad(y, half):
        # The first triangle's winding gives the normal (0, 1, 0) the effect is attached along.
        up = (0.0, 1.0, 0.0)
        vertices = [((-half, y, -half), up, (0, 0)), ((-half, y, half), up, (0, 1)),
                    ((half, y, -half), up, (1, 0)), ((half, y, half), up, (1, 1))]
        return mesh_record(vertices, [0, 1, 2, 2, 1, 3], STONE, 'marker')

    return model_file(part('Fire Pit', (mesh(stones, STONE, 'stone'),), (
        part('fx_fire', (up_quad(1, 2),)), part('fx_smoke', (up_quad(30, 2),)))))


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                             '..', '..', 'data')
    write(os.path.join(data, 'default', 'default.bfa'), bfa_bytes(1000, []))
    for name, lines in DEFINITIONS.items():
        write(os.path.join(data, 'effect', name), text(lines))
    write(os.path.join(data, 'effect', 'smoke_4x4.dds'), smoke_sheet())
    write(os.path.join(data, 'effect', 'flame_4x2.dds'), flame_sheet())
    write(os.path.join(data, 'effect', 'waterfall_slow.wav'), waterfall_wav())
    write(os.path.join(data, 'accessory', 'Fire Pit.bfm'), fire_pit())


if __name__ == '__main__':
    main()
