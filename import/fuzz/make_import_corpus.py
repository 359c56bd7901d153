#!/usr/bin/env python3
"""Writes the seeds of the 3D Studio and photometric fuzz targets: small whole files, and the
hostile ones the readers must refuse (chunk lengths under the header, children past their
parents, angle counts no file backs). Deterministic."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def chunk(cid, body=b"", length=None):
    return struct.pack("<HI", cid, 6 + len(body) if length is None else length) + body


def vertices(points):
    return chunk(0x4110, struct.pack("<H", len(points)) + b"".join(struct.pack("<3f", *p) for p in points))


def faces(tris, groups=()):
    body = struct.pack("<H", len(tris)) + b"".join(struct.pack("<4H", a, b, c, 0) for a, b, c in tris)
    for name, ids in groups:
        body += chunk(0x4130, name + b"\0" + struct.pack("<H", len(ids)) + b"".join(struct.pack("<H", i) for i in ids))
    return chunk(0x4120, body)


def obj(name, points, tris, groups=(), uv=None):
    mesh = vertices(points)
    if uv is not None:
        mesh += chunk(0x4140, struct.pack("<H", len(uv)) + b"".join(struct.pack("<2f", *t) for t in uv))
    mesh += faces(tris, groups)
    mesh += chunk(0x4160, struct.pack("<12f", 1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 20, 30))
    return chunk(0x4000, name + b"\0" + chunk(0x4100, mesh))


def material(name, rgb, texture=None):
    body = chunk(0xA000, name + b"\0") + chunk(0xA020, chunk(0x0011, bytes(rgb)))
    if texture:
        body += chunk(0xA200, chunk(0xA300, texture + b"\0"))
    return chunk(0xAFFF, body)


def main_file(editor):
    return chunk(0x4D4D, chunk(0x3D3D, editor))


QUAD = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)]
SEEDS_3DS = {
    "quad.3ds": main_file(material(b"Bark", (90, 60, 30), b"bark.jpg") + obj(b"Quad", QUAD, [(0, 1, 2), (0, 2, 3)],
                                                                            [(b"Bark", [0, 1])],
                                                                            [(0, 0), (1, 0), (1, 1), (0, 1)])),
    "two_objects.3ds": main_file(obj(b"A", QUAD, [(0, 1, 2)]) + obj(b"B", QUAD, [(3, 3, 3), (0, 2, 9)])),
    "zero_length.3ds": main_file(chunk(0x1234, length=0)),
    "past_parent.3ds": main_file(chunk(0x4000, b"A\0", length=5000)),
    "orphan_vertices.3ds": main_file(vertices(QUAD)),
    "groups_past_lookup.3ds": main_file(material(b"M", (1, 2, 3)) + obj(b"A", QUAD, [(0, 1, 2), (0, 2, 3)],
                                                                       [(b"X", [0]), (b"Y", [1, 400])])),
}


def ies(vertical, horizontal, lumens=1000, counts=None, version="IESNA:LM-63-2002", tilt="TILT=NONE", mult=1):
    nv, nh = counts if counts else (len(vertical), len(horizontal))
    lines = [version, "[TEST] fuzz", tilt, "1 %g %g %d %d 1 1 0 0 0" % (lumens, mult, nv, nh), "1 1 30",
             " ".join("%g" % v for v in vertical), " ".join("%g" % h for h in horizontal)]
    for _ in horizontal:
        lines.append(" ".join("100" for _ in vertical))
    return ("\r\n".join(lines) + "\r\n").encode()


SEEDS_IES = {
    "fixture.ies": ies(range(0, 181, 5), [0, 90, 180, 270]),
    "absolute.ies": ies(range(0, 91, 5), [0], lumens=-1, mult=2),
    "huge_count.ies": ies([0, 90], [0], counts=(2000000000, 2000000000)),
    "zero_count.ies": ies([0, 90], [0], counts=(0, 1)),
    "falling.ies": ies([0, 5, 10, 7.5], [0]),
    "tilt_include.ies": ies([0, 90], [0], tilt="TILT=INCLUDE"),
    "old.ies": ies([0, 90], [0], version="IESNA:LM-63-1986"),
}


def write(folder, seeds):
    out = os.path.join(HERE, "corpus", folder)
    os.makedirs(out, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    write("Import3dsFuzz", SEEDS_3DS)
    write("IesProfileFuzz", SEEDS_IES)
