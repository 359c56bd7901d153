#!/usr/bin/env python3
"""Writes the seed corpora of the picture fuzz targets: TexturePictureFuzz (pictures through the
texture class), the texture kit's PictureDecodeFuzz (its decoders alone) and ui's
ThemePictureFuzz (theme pictures). Small PNG, JPEG, BMP and GIF files of
the kinds the decoders take, plus headers that state far more pixels than their bytes hold.
Deterministic; run from anywhere."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUTS = [os.path.join(HERE, 'corpus', 'TexturePictureFuzz'),
        os.path.join(ROOT, 'platform', 'texkit', 'fuzz', 'corpus', 'PictureDecodeFuzz'),
        os.path.join(ROOT, 'ui', 'fuzz', 'corpus', 'ThemePictureFuzz')]


def pixel(x, y):
    return (x * 37 % 256, y * 53 % 256, (x + y) * 17 % 256, 255 if (x + y) % 3 else 120)


def png_chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))


def png(w, h, colour_type, depth=8, palette=None, stored=False, claimed=None):
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
    rows = b''
    for y in range(h):
        row = bytearray()
        bits = []
        for x in range(w):
            p = pixel(x, y)
            if colour_type == 3:
                bits.append((x + y) % (1 << depth))
            elif colour_type == 0:
                bits.append(p[0] >> (8 - depth) if depth < 8 else p[0])
            else:
                values = {2: p[:3], 4: (p[0], p[3]), 6: p}[colour_type]
                for v in values:
                    row += bytes([v, v]) if depth == 16 else bytes([v])
        if bits:
            if depth == 16:
                for v in bits:
                    row += bytes([v, v])
            else:
                acc, n = 0, 0
                for v in bits:
                    acc, n = (acc << depth) | v, n + depth
                    if n == 8:
                        row.append(acc)
                        acc, n = 0, 0
                if n:
                    row.append(acc << (8 - n))
        rows += bytes([y % 5]) + bytes(row)  # every filter type appears
    data = zlib.compress(rows, 0 if stored else 9)
    cw, ch = claimed or (w, h)
    out = b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', struct.pack('>IIBBBBB', cw, ch, depth, colour_type, 0, 0, 0))
    if palette:
        out += png_chunk(b'PLTE', bytes(palette))
    return out + png_chunk(b'IDAT', data) + png_chunk(b'IEND', b'')


class Bits:
    def __init__(self):
        self.out, self.acc, self.n = bytearray(), 0, 0

    def put(self, value, count):
        for i in range(count - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.n += 1
            if self.n == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)
                self.acc, self.n = 0, 0

    def flush(self):
        while self.n:
            self.put(1, 1)
        return bytes(self.out)


def jpeg(w, h, components, claimed=None):
    """Baseline JPEG of flat 8 x 8 blocks: DC categories 0 to 11 with 4-bit codes, every AC run
    ended at once by a 1-bit end-of-block code."""
    def segment(marker, body):
        return struct.pack('>BBH', 0xFF, marker, len(body) + 2) + body
    cw, ch = claimed or (w, h)
    out = b'\xFF\xD8' + segment(0xDB, b'\x00' + b'\x01' * 64)
    sof = struct.pack('>BHHB', 8, ch, cw, components)
    for c in range(components):
        sof += bytes([c + 1, 0x11, 0])
    out += segment(0xC0, sof)
    out += segment(0xC4, b'\x00' + bytes([0, 0, 0, 12] + [0] * 12) + bytes(range(12)))
    out += segment(0xC4, b'\x10' + bytes([1] + [0] * 15) + b'\x00')
    sos = bytes([components]) + b''.join(bytes([c + 1, 0x00]) for c in range(components)) + b'\x00\x3F\x00'
    out += segment(0xDA, sos)
    bits = Bits()
    previous = [0] * components
    for by in range((h + 7) // 8):
        for bx in range((w + 7) // 8):
            p = pixel(bx * 8, by * 8)
            for c in range(components):
                dc = (p[c] - 128) * 8
                diff = dc - previous[c]
                previous[c] = dc
                category = abs(diff).bit_length()
                bits.put(category, 4)
                if category:
                    bits.put(diff if diff > 0 else diff - 1 + (1 << category), category)
                bits.put(0, 1)
    return out + bits.flush() + b'\xFF\xD9'


def bmp(w, h, bpp, claimed=None, cut=0):
    cw, ch = claimed or (w, h)
    stride = (w * bpp + 31) // 32 * 4
    palette = b''
    if bpp <= 8:
        palette = b''.join(bytes([i * 255 // ((1 << bpp) - 1), 90, 255 - i * 255 // ((1 << bpp) - 1), 0])
                           for i in range(1 << bpp))
    rows = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray()
        if bpp <= 8:
            acc, n = 0, 0
            for x in range(w):
                acc, n = (acc << bpp) | ((x + y) % (1 << bpp)), n + bpp
                if n == 8:
                    row.append(acc)
                    acc, n = 0, 0
            if n:
                row.append(acc << (8 - n))
        else:
            for x in range(w):
                r, g, b, a = pixel(x, y)
                row += bytes([b, g, r, a][:bpp // 8])
        rows += bytes(row) + bytes(stride - len(row))
    if bpp == 32:  # a version 4 header with bit masks and alpha, as the themes carry
        info = struct.pack('<IiiHHIIiiII', 108, cw, ch, 1, 32, 3, len(rows), 2835, 2835, 0, 0)
        info += struct.pack('<IIII', 0xFF0000, 0xFF00, 0xFF, 0xFF000000) + b'BGRs' + bytes(48)
    else:
        info = struct.pack('<IiiHHIIiiII', 40, cw, ch, 1, bpp, 0, len(rows), 2835, 2835, 0, 0)
    offset = 14 + len(info) + len(palette)
    data = b'BM' + struct.pack('<IHHI', offset + len(rows), 0, 0, offset) + info + palette + bytes(rows)
    return data[:len(data) - cut]


def gif(w, h, frame=None, claimed=None):
    """Two-colour GIF whose LZW stream clears its table every two codes, so the code width stays 3."""
    fw, fh = frame or (w, h)
    cw, ch = claimed or (w, h)
    out = b'GIF89a' + struct.pack('<HHBBB', cw, ch, 0x80, 0, 0) + b'\x00\x00\x00\xF0\x90\x30'
    out += b'\x2C' + struct.pack('<HHHHB', 0, 0, fw, fh, 0)
    codes = []
    pixels = [(x + y) % 2 for y in range(fh) for x in range(fw)]
    for i in range(0, len(pixels), 2):
        codes.append(4)
        codes += pixels[i:i + 2]
    codes.append(5)
    acc, n, stream = 0, 0, bytearray()
    for code in codes:
        acc |= code << n
        n += 3
        while n >= 8:
            stream.append(acc & 0xFF)
            acc >>= 8
            n -= 8
    if n:
        stream.append(acc)
    out += b'\x02'
    for i in range(0, len(stream), 255):
        block = stream[i:i + 255]
        out += bytes([len(block)]) + bytes(block)
    return out + b'\x00\x3B'


def tga(w, h, bits, rle, body, claimed=None):
    cw, ch = claimed or (w, h)
    head = struct.pack('<BBBHHBHHHHBB', 0, 0, 10 if rle else 2, 0, 0, 0, 0, 0, cw, ch, bits,
                       0x28 if bits == 32 else 0x20)
    return head + body


def main():
    grey_palette = [v for i in range(16) for v in (i * 17, 255 - i * 17, 128)]
    files = {
        'png_rgba': png(13, 7, 6),
        'png_rgb16': png(5, 9, 2, depth=16),
        'png_grey4': png(11, 3, 0, depth=4),
        'png_grey_alpha': png(6, 6, 4),
        'png_palette': png(9, 5, 3, depth=4, palette=grey_palette),
        'png_stored_1x1': png(1, 1, 6, stored=True),
        'png_claims_16384': png(4, 4, 6, stored=True, claimed=(16384, 16384)),
        'jpeg_grey': jpeg(16, 16, 1),
        'jpeg_colour': jpeg(24, 13, 3),
        'jpeg_claims_16384': jpeg(16, 16, 3, claimed=(16384, 16384)),
        'bmp_24': bmp(5, 3, 24),
        'bmp_32_v4': bmp(7, 5, 32),
        'bmp_8': bmp(6, 4, 8),
        'bmp_1': bmp(17, 3, 1),
        'bmp_header_only': bmp(1, 1, 24, claimed=(768, 12542))[:87],
        'bmp_cut_row': bmp(5, 3, 24, cut=1),
        'gif_checker': gif(6, 4),
        'gif_small_frame': gif(8, 8, frame=(3, 2)),
        'gif_claims_16384': gif(2, 2, claimed=(16384, 16384)),
        'tga_rgb': tga(3, 2, 24, False, bytes(range(18))),
        'tga_rle': tga(4, 2, 32, True, bytes([0x83, 1, 2, 3, 4, 0x03]) + bytes(range(16))),
        'tga_claims_16384': tga(2, 2, 32, False, bytes(16), claimed=(16384, 16384)),
    }
    for out in OUTS:
        os.makedirs(out, exist_ok=True)
        for name, data in files.items():
            with open(os.path.join(out, name), 'wb') as f:
                f.write(data)


if __name__ == '__main__':
    main()
