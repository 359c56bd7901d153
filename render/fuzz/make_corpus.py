#!/usr/bin/env python3
"""Writes the small seed corpus of TextureFileFuzz: sound and broken texture files, DDS files
and TGA files. Deterministic; run from the repository root."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), 'corpus', 'TextureFileFuzz')


def png(w, h, pixel):
    raw = b''.join(b'\0' + b''.join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


def dds(w, h, levels, pf, data, caps2=0, ext=None):
    header = struct.pack('<7I', 124, 0x21007, h, w, 0, 0, levels) + b'\0' * 44 + pf
    header += struct.pack('<5I', 0x401008, caps2, 0, 0, 0)
    return b'DDS ' + header + (ext or b'') + data


RGBA = struct.pack('<8I', 32, 0x41, 0, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000)
DXT1 = struct.pack('<8I', 32, 0x4, 0x31545844, 0, 0, 0, 0, 0)
DX10 = struct.pack('<8I', 32, 0x4, 0x30315844, 0, 0, 0, 0, 0)


def bft(logical, stored, levels, alphas, has_alpha):
    header = bytearray(256)
    struct.pack_into('<6I', header, 0, 0x12427898, 100, logical[0], logical[1], stored[0], stored[1])
    struct.pack_into('<IHBB', header, 24, len(levels), len(alphas), 1 if has_alpha else 0, 0)
    body = bytearray()
    for i, level in enumerate(levels):
        struct.pack_into('<II', header, 32 + i * 8, 256 + len(body), len(level))
        body += level
    for i, a in enumerate(alphas):
        struct.pack_into('<II', header, 144 + i * 8, 256 + len(body), len(a))
        body += a
    return bytes(header + body)


def tga(w, h, bits, rle, pixels):
    kind = 10 if rle else 2
    head = struct.pack('<BBBHHBHHHHBB', 0, 0, kind, 0, 0, 0, 0, 0, w, h, bits, 0x28 if bits == 32 else 0x20)
    return head + pixels


def main():
    os.makedirs(OUT, exist_ok=True)
    px = lambda x, y: (x * 30 % 256, y * 60 % 256, 90, 255 if x % 2 else 128)
    files = {
        'bft_png_alpha': bft((8, 4), (8, 4), [png(8, 4, px), png(4, 2, px)],
                             [bytes([255, 8, 0, 40]) * 4, bytes([1, 2, 254, 3]) * 2], True),
        'bft_dds_level': bft((6, 4), (8, 4), [dds(8, 4, 1, RGBA, bytes(range(128)))], [], False),
        'bft_long_run': bft((4, 2), (4, 2), [png(4, 2, px)], [bytes([255, 9, 0, 7])], True),
        'bft_counts': bft((4, 4), (4, 4), [png(4, 4, px)] * 14, [b'\1'] * 14, True)[:300],
        'dds_rgba_mips': dds(4, 4, 3, RGBA, bytes(range(84))),
        'dds_bc1': dds(8, 8, 1, DXT1, bytes(range(32))),
        'dds_cube': dds(2, 2, 1, RGBA, bytes(range(96)), caps2=0xFE00),
        'dds_dx10_array': dds(2, 2, 1, DX10, bytes(range(32)), ext=struct.pack('<5I', 26, 3, 0, 2, 0)),
        'dds_truncated': dds(64, 64, 7, RGBA, bytes(40)),
        'tga_rgb': tga(3, 2, 24, False, bytes(range(18))),
        'tga_rle': tga(4, 2, 32, True, bytes([0x83, 1, 2, 3, 4, 0x03]) + bytes(range(16))),
    }
    for name, data in files.items():
        with open(os.path.join(OUT, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
