#!/usr/bin/env python3
"""Makes the four illustrations of the plant label wizard's style choice, the bitmap resources
resources/designer/9764.bmp (leader lines from the edges), 9765.bmp (labels centred over the
plants), 9940.bmp (a unique label for each plant) and 9941.bmp (unique labels sized to cover
their plants). Each is 512 x 245, 24-bit, drawn by us: a plan of a lot with round plant symbols
and label boxes. Deterministic; run from the repository root:

    python3 scripts/data/make_plant_label_pictures.py
"""
import math
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
OUT = os.path.join(ROOT, 'resources', 'designer')
WIDTH, HEIGHT = 512, 245
PAPER = (255, 255, 255)
LOT = (236, 242, 228)
INK = (30, 30, 30)
PLANT_A = (70, 140, 70)
PLANT_B = (150, 110, 60)
BOX = (250, 250, 240)

# (x, y, radius, kind) of the plants on the lot.
PLANTS = [(170, 70, 16, 0), (205, 95, 16, 0), (180, 120, 16, 0), (300, 80, 20, 1), (335, 150, 20, 1),
          (250, 175, 16, 0), (300, 200, 20, 1)]


class Canvas:
    def __init__(self):
        self.px = [[PAPER for _ in range(WIDTH)] for _ in range(HEIGHT)]

    def put(self, x, y, c):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(y0, 0), min(y1, HEIGHT)):
            row = self.px[y]
            for x in range(max(x0, 0), min(x1, WIDTH)):
                row[x] = c

    def frame(self, x0, y0, x1, y1, c):
        self.rect(x0, y0, x1, y0 + 1, c)
        self.rect(x0, y1 - 1, x1, y1, c)
        self.rect(x0, y0, x0 + 1, y1, c)
        self.rect(x1 - 1, y0, x1, y1, c)

    def disc(self, cx, cy, r, c, ring=None):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                d = math.hypot(x - cx, y - cy)
                if d <= r:
                    self.put(x, y, ring if ring and d > r - 2 else c)

    def line(self, x0, y0, x1, y1, c):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(n + 1):
            t = i / n
            self.put(int(round(x0 + (x1 - x0) * t)), int(round(y0 + (y1 - y0) * t)), c)

    def label(self, x, y, w, h):
        """A label box with two lines of 'text' as short strokes."""
        self.rect(x, y, x + w, y + h, BOX)
        self.frame(x, y, x + w, y + h, INK)
        for i, length in enumerate((w - 12, (w - 12) * 2 // 3)):
            yy = y + 5 + i * (h - 10) // 2
            if yy + 2 < y + h - 2:
                self.rect(x + 6, yy, x + 6 + length, yy + 2, INK)

    def lot(self):
        self.rect(110, 20, 400, 230, LOT)
        self.frame(110, 20, 400, 230, INK)
        for x, y, r, kind in PLANTS:
            self.disc(x, y, r, PLANT_A if kind == 0 else PLANT_B, INK)

    def write(self, path):
        pad = (4 - (WIDTH * 3) % 4) % 4
        data = bytearray()
        for y in range(HEIGHT - 1, -1, -1):
            for r, g, b in self.px[y]:
                data += bytes((b, g, r))
            data += bytes(pad)
        offset = 14 + 40
        header = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
        info = struct.pack('<IiiHHIIiiII', 40, WIDTH, HEIGHT, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(path, 'wb') as f:
            f.write(header + info + bytes(data))


def leaders():
    c = Canvas()
    c.lot()
    # One label per group of like plants, in a column at each edge, with a leader to its group.
    left = [(0, 60, (180, 95)), (0, 160, (250, 175))]
    right = [(1, 70, (300, 80)), (1, 170, (300, 200))]
    for _, y, (px, py) in left:
        c.line(96, y + 12, px, py, INK)
        c.disc(px, py, 3, INK)
        c.label(6, y, 90, 24)
    for _, y, (px, py) in right:
        c.line(414, y + 12, px, py, INK)
        c.disc(px, py, 3, INK)
        c.label(414, y, 90, 24)
    return c


def centred():
    c = Canvas()
    c.lot()
    for x, y in ((185, 95), (318, 115), (250, 175)):
        c.label(x - 34, y - 11, 68, 22)
    return c


def unique(cover):
    c = Canvas()
    c.lot()
    for x, y, r, _ in PLANTS:
        w, h = (2 * r + 6, 2 * r - 6) if cover else (44, 16)
        c.label(x - w // 2, y - h // 2, w, h)
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    for number, canvas in ((9764, leaders()), (9765, centred()), (9940, unique(False)), (9941, unique(True))):
        canvas.write(os.path.join(OUT, '%d.bmp' % number))


if __name__ == '__main__':
    main()
