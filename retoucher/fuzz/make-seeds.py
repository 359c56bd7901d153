#!/usr/bin/env python3
"""Writes the seeds of the picture editor's fuzz targets, deterministically and small.

corpus/TgaReader: TGA pictures of 24 and 32 bits, raw and run-length, in both row orders.
corpus/BmpReader: BMP files of 1, 4, 8, 24 bits and 32-bit bit fields.
corpus/PictureDecoder: PNG, BMP and GIF pictures for the platform's codecs, two GIFs cut short,
  and a PNG stating a size too large for the memory.
corpus/KeyValueTable: theme files, 8-bit and UTF-16, one ending in a line without "=".
corpus/PackageReader: the data packages of the design programs' package seeds (one format).

Usage: retoucher/fuzz/make-seeds.py   (run again after a change of a format)
"""
import os
import shutil
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def tga(kind, width, height, bits, descriptor, body):
    return struct.pack("<BBBHHBHHHHBB", 0, 0, kind, 0, 0, 0, 0, 0, width, height, bits, descriptor) + body


def tga_seeds():
    raw24 = bytes([0, 0, 255, 0, 255, 0, 255, 0, 0, 0xDD, 0x11, 0xEE, 10, 20, 30, 40, 50, 60])
    write("TgaReader", "raw24-bottom-up.tga", tga(2, 3, 2, 24, 0, raw24))
    raw32 = bytes([1, 2, 3, 49, 4, 5, 6, 50, 7, 8, 9, 255, 0, 0, 0, 0])
    write("TgaReader", "raw32-top-down.tga", tga(2, 2, 2, 32, 0x20, raw32))
    rle = bytes([0x82, 10, 20, 30, 255, 0x00, 1, 2, 3, 0, 0x01, 4, 5, 6, 255, 7, 8, 9, 255, 0x81, 0, 0, 0, 0])
    write("TgaReader", "rle32-mirrored.tga", tga(10, 4, 2, 32, 0x30, rle))
    write("TgaReader", "rle-crossing.tga", tga(10, 2, 2, 24, 0, bytes([0x83, 1, 2, 3, 0x83, 1, 2, 3])))
    write("TgaReader", "huge.tga", tga(2, 65535, 65535, 32, 0, b"\0\0"))


def bmp(width, height, bits, table, pixels, compression=0, used=0):
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(pixels), 2835, 2835, used, 0)
    body = info + table + pixels
    return b"BM" + struct.pack("<IHHI", 14 + len(body), 0, 0, 14 + 40 + len(table)) + body


def bmp_seeds():
    grey = b"".join(bytes([i, i, i, 0]) for i in range(256))
    write("BmpReader", "8bit-full-table.bmp", bmp(2, 2, 8, grey, bytes([0, 255, 0, 0, 128, 64, 0, 0])))
    two = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    write("BmpReader", "1bit.bmp", bmp(3, 2, 1, two, bytes([0xA0, 0, 0, 0, 0x40, 0, 0, 0]), used=2))
    sixteen = b"".join(bytes([i * 16, 255 - i * 16, i * 8, 0]) for i in range(16))
    write("BmpReader", "4bit.bmp", bmp(3, 1, 4, sixteen, bytes([0x12, 0x30, 0, 0])))
    write("BmpReader", "24bit-top-down.bmp", bmp(2, -2, 24, b"", bytes([0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 9, 9, 9, 0])))
    masks = struct.pack("<III", 0xFF0000, 0xFF00, 0xFF)
    write("BmpReader", "32bit-fields.bmp", bmp(2, 1, 32, masks, bytes([1, 2, 3, 0, 4, 5, 6, 0]), compression=3))
    write("BmpReader", "too-many-colours.bmp", bmp(1, 1, 8, grey[:16], bytes([0, 0, 0, 0]), used=100000))


def png(width, height, colour_type, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    raw = b"".join(b"\0" + row for row in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def picture_seeds():
    write("PictureDecoder", "rgba.png", png(2, 2, 6, [bytes([255, 0, 0, 255, 0, 0, 0, 0]), bytes([0, 255, 0, 128, 255, 0, 255, 255])]))
    write("PictureDecoder", "grey.png", png(3, 1, 0, [bytes([0, 128, 255])]))
    write("PictureDecoder", "rgb.bmp", bmp(2, 1, 24, b"", bytes([0, 0, 255, 255, 0, 255, 0, 0])))
    gif = (b"GIF89a" + struct.pack("<HHBBB", 1, 1, 0x80, 0, 0) + bytes([255, 0, 255, 0, 0, 0]) +
           b"," + struct.pack("<HHHHB", 0, 0, 1, 1, 0) + bytes([2, 2, 0x44, 0x01, 0]) + b";")
    write("PictureDecoder", "one.gif", gif)
    # Cut short inside its picture's coded data, and inside an extension before the picture.
    write("PictureDecoder", "cut.gif", gif[:-3])
    write("PictureDecoder", "cut-extension.gif", gif[:19] + bytes([0x21, 0xF9, 4, 0, 0]))
    # A header stating 20000 x 20000, more pixels than a picture may have: refused for its memory.
    write("PictureDecoder", "huge.png", png(20000, 20000, 2, [bytes(6)]))


def key_value_seeds():
    write("KeyValueTable", "theme.txt", b"// light theme\r\n\r\n  BackColor = 10, 20, 30\r\nBorder=2\r\n")
    text = "\ufeffTextColor=255,255,255\r\nWidth = -12\r\n"
    write("KeyValueTable", "utf16.txt", text.encode("utf-16-le"))
    write("KeyValueTable", "no-equals.txt", b"A=1\nB=2\nthird line\nC=3\n")


def package_seeds():
    source = os.path.join(HERE, "..", "..", "document", "fuzz", "corpus", "PackageReader")
    target = os.path.join(CORPUS, "PackageReader")
    os.makedirs(target, exist_ok=True)
    for name in sorted(os.listdir(source)):
        shutil.copyfile(os.path.join(source, name), os.path.join(target, name))


if __name__ == "__main__":
    tga_seeds()
    bmp_seeds()
    picture_seeds()
    key_value_seeds()
    package_seeds()
