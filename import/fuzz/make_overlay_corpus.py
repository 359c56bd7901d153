#!/usr/bin/env python3
"""Writes the seeds of the overlay fuzz target: overlay design sections (whole, with damaged and
huge sizes, with layer lists) and picture files carrying a small drawing or a PDF page.
Deterministic."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "OverlayFuzz")

SECTIONS = {
    "whole.txt": "Version=402\nPos=120,0,-40.5\nRenderPriority=83886096\nWidth=480\nLength=240\n"
                 "Angle=30\nAspect=1\nRoamview=0\nMirror=1\nTransp=25\nUseCompass=0\nEncPoly=x\n"
                 "UseDwgDrawingSize=1\nNumLayers=2\nN=Site\nV=1\nN=Notes\nV=0\nSrcVisible=1\n"
                 "DestExisting=0\nDestName=Traced\nUseDrawingColor=0\nJoinLines=1\nJoinTol=0.05\n"
                 "Color=4294934592\nContourLines=0\nNumLayers=0\n",
    "nan.txt": "Version=402\nWidth=nan\nLength=0\nAngle=inf\nTransp=-1e30\n",
    "huge.txt": "Version=402\nWidth=100000\nLength=50000\nNumLayers=2147483647\nN=a\n",
    "tall.txt": "Version=402\nWidth=100\nLength=200000\nPos=1e38,5,-1e38\n",
    "empty.txt": "",
}


def texture_file(block):
    png = b"\x89PNG\r\n\x1a\n" + bytes(32)
    header = bytearray(256)
    struct.pack_into("<IIIIIII", header, 0, 0x12427898, 100, 4, 4, 4, 4, 1)
    struct.pack_into("<II", header, 32, 256, len(png))
    return bytes(header) + png + block


def record(kind, size, unit, scale):
    rec = bytearray(552)
    struct.pack_into("<IIIIIi", rec, 0, 0x48571923, 100, kind, size, 0, unit)
    struct.pack_into("<d", rec, 24, scale)
    path = "/plans/site".encode("utf-16-le")
    rec[32:32 + len(path)] = path
    return bytes(rec)


def dxf():
    lines = ["0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "Site", "10", "0", "20", "0", "30", "0",
             "11", "100", "21", "50", "31", "0", "0", "ENDSEC", "0", "EOF"]
    return ("\n".join(lines) + "\n").encode()


def pdf():
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"]
    out = b"%PDF-1.4\n"
    offsets = []
    for i, body in enumerate(objects):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % (i + 1) + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 4\n0000000000 65535 f \n"
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % xref
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, text in SECTIONS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(text.encode())
    drawing = dxf()
    layers = struct.pack("<I", 1) + b"\x01" + struct.pack("<I", 5) + "Site\0".encode("utf-16-le")
    with open(os.path.join(OUT, "drawing.bft"), "wb") as f:
        f.write(texture_file(record(2, len(drawing), -1, 1.0) + layers + drawing))
    page = pdf()
    with open(os.path.join(OUT, "page.bft"), "wb") as f:
        f.write(texture_file(record(1, len(page), -1, 1.0) + page))


if __name__ == "__main__":
    main()
