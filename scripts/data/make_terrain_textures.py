#!/usr/bin/env python3
"""Writes the default ground pictures of data/terrain/ as small, tileable baseline JPEG files.

terrain5.jpg is the ground of a new design; detail/terrain5~d.jpg its near-detail picture and
detail/far_detail.jpg the far-detail picture every picture ground uses. All three repeat
seamlessly: every pattern is a sum of waves whose periods divide the picture size. terrain.inf
gives the ground its category (Grass), the picture browser's page for it.
Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_terrain_textures.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import sys

SIZE = 64

# The standard example tables of the JPEG format.
LUMA_Q = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56,
          14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
          49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHROMA_Q = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99,
            47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32
ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,
          7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31,
          39, 46, 53, 60, 61, 54, 47, 55, 62, 63]
DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d], bytes.fromhex(
    '01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a'
    '3435363738393a434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a9293949596'
    '9798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2'
    'f3f4f5f6f7f8f9fa'))
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    '000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a26272829'
    '2a35363738393a434445464748494a535455565758595a636465666768696a737475767778797a82838485868788898a929394'
    '95969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9ea'
    'f2f3f4f5f6f7f8f9fa'))


def scaled(table, quality):
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    return [min(max((q * scale + 50) // 100, 1), 255) for q in table]


def huffman_codes(spec):
    counts, symbols = spec
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[symbols[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.bits = 0

    def write(self, value, length):
        for i in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.bits += 1
            if self.bits == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)  # byte stuffing
                self.acc = 0
                self.bits = 0

    def flush(self):
        while self.bits:
            self.write(1, 1)


COS = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]


def fdct(block):
    out = [0.0] * 64
    for v in range(8):
        for u in range(8):
            s = 0.0
            for y in range(8):
                row = block[y * 8:y * 8 + 8]
                cy = COS[v][y]
                s += cy * sum(row[x] * COS[u][x] for x in range(8))
            cu = math.sqrt(0.5) if u == 0 else 1.0
            cv = math.sqrt(0.5) if v == 0 else 1.0
            out[v * 8 + u] = 0.25 * cu * cv * s
    return out


def magnitude(value):
    length = abs(value).bit_length()
    bits = value if value >= 0 else value + (1 << length) - 1
    return length, bits


def encode_block(writer, coeffs, previous_dc, dc_codes, ac_codes):
    diff = coeffs[0] - previous_dc
    length, bits = magnitude(diff)
    writer.write(*dc_codes[length])
    if length:
        writer.write(bits, length)
    run = 0
    for k in range(1, 64):
        c = coeffs[k]
        if c == 0:
            run += 1
            continue
        while run > 15:
            writer.write(*ac_codes[0xF0])
            run -= 16
        length, bits = magnitude(c)
        writer.write(*ac_codes[(run << 4) | length])
        writer.write(bits, length)
        run = 0
    if run:
        writer.write(*ac_codes[0x00])
    return coeffs[0]


def jpeg(width, height, pixel, quality=90):
    """Baseline JPEG, YCbCr without subsampling. pixel(x, y) -> (r, g, b)."""
    lq, cq = scaled(LUMA_Q, quality), scaled(CHROMA_Q, quality)
    planes = [[0.0] * (width * height) for _ in range(3)]
    for y in range(height):
        for x in range(width):
            r, g, b = pixel(x, y)
            i = x + y * width
            planes[0][i] = 0.299 * r + 0.587 * g + 0.114 * b - 128
            planes[1][i] = -0.168736 * r - 0.331264 * g + 0.5 * b
            planes[2][i] = 0.5 * r - 0.418688 * g - 0.081312 * b
    codes = [(huffman_codes(DC_LUMA), huffman_codes(AC_LUMA)), (huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA))]
    writer = BitWriter()
    dc = [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            for comp in range(3):
                block = [planes[comp][min(bx + x, width - 1) + min(by + y, height - 1) * width]
                         for y in range(8) for x in range(8)]
                q = lq if comp == 0 else cq
                d = fdct(block)
                coeffs = [int(round(d[ZIGZAG[k]] / q[ZIGZAG[k]])) for k in range(64)]
                dc_codes, ac_codes = codes[0 if comp == 0 else 1]
                dc[comp] = encode_block(writer, coeffs, dc[comp], dc_codes, ac_codes)
    writer.flush()

    def segment(marker, body):
        return bytes([0xFF, marker]) + (len(body) + 2).to_bytes(2, 'big') + body

    out = bytearray(b'\xFF\xD8')
    out += segment(0xE0, b'JFIF\0\x01\x01\0\0\x01\0\x01\0\0')
    out += segment(0xDB, bytes([0]) + bytes(lq[ZIGZAG[k]] for k in range(64)) +
                   bytes([1]) + bytes(cq[ZIGZAG[k]] for k in range(64)))
    out += segment(0xC0, bytes([8]) + height.to_bytes(2, 'big') + width.to_bytes(2, 'big') +
                   bytes([3, 1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    for cls_id, spec in ((0x00, DC_LUMA), (0x10, AC_LUMA), (0x01, DC_CHROMA), (0x11, AC_CHROMA)):
        out += segment(0xC4, bytes([cls_id]) + bytes(spec[0]) + bytes(spec[1]))
    out += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    out += writer.out
    out += b'\xFF\xD9'
    return bytes(out)


def waves(x, y, terms):
    """A tileable pattern in -1 .. 1: waves with whole numbers of periods across the picture."""
    total = sum(a for a, _, _, _ in terms)
    s = sum(a * math.sin(2 * math.pi * (fx * x + fy * y) / SIZE + phase) for a, fx, fy, phase in terms)
    return s / total


GRASS = [(1.0, 3, 1, 0.3), (0.8, -2, 5, 1.1), (0.6, 7, 3, 2.0), (0.5, 11, -6, 0.7), (0.4, -13, 9, 2.9),
         (0.3, 17, 14, 1.7), (0.25, 23, -19, 0.2), (0.2, -29, 27, 2.4)]
FINE = [(1.0, 16, 5, 0.1), (0.9, -7, 21, 1.3), (0.8, 26, -11, 2.2), (0.7, 31, 29, 0.8), (0.6, -27, 30, 1.9)]
FAR = [(1.0, 1, 2, 0.4), (0.8, -3, 1, 1.6), (0.6, 2, -4, 2.5), (0.4, 5, 3, 0.9)]


def clamp(v):
    return max(0, min(255, int(round(v))))


def ground(x, y):
    n = waves(x, y, GRASS)
    return clamp(86 + 30 * n), clamp(128 + 36 * n), clamp(52 + 18 * n)


def detail(x, y):
    # Mid-grey with fine blades: the shader scales the ground colour by it around 1.
    n = waves(x, y, FINE)
    return clamp(128 + 40 * n), clamp(128 + 40 * n), clamp(128 + 40 * n)


def far_detail(x, y):
    n = waves(x, y, FAR)
    return clamp(128 + 24 * n), clamp(128 + 24 * n), clamp(128 + 24 * n)


FILES = {
    'terrain5.jpg': ground,
    os.path.join('detail', 'terrain5~d.jpg'): detail,
    os.path.join('detail', 'far_detail.jpg'): far_detail,
}


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    folder = os.path.join(data, 'terrain')
    for name, pixel in FILES.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        temp = path + '.tmp'
        with open(temp, 'wb') as f:
            f.write(jpeg(SIZE, SIZE, pixel))
        os.replace(temp, path)
    # The ground's category, the picture browser's page for it.
    path = os.path.join(folder, 'terrain.inf')
    with open(path + '.tmp', 'wb') as f:
        f.write(b'Filename\tCategory\nterrain5.jpg\tGrass\n')
    os.replace(path + '.tmp', path)


if __name__ == '__main__':
    main()
