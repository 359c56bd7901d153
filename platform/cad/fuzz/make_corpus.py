#!/usr/bin/env python3
"""Writes the small drawings the DXF reader's fuzz target starts from.

Deterministic. Run from the repository root:
    python3 platform/cad/fuzz/make_corpus.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
# The reader's own target, and the drawing loader's, which walks the blocks too.
OUTS = [os.path.join(HERE, "corpus", "CadDrawingFuzz"),
        os.path.join(ROOT, "import", "fuzz", "corpus", "DwgDrawingFuzz")]


def groups(pairs):
    return "".join("%d\n%s\n" % (code, value) for code, value in pairs)


def drawing(entities, layers=(("0", 7),), units=1, blocks=()):
    pairs = [(0, "SECTION"), (2, "HEADER"), (9, "$INSUNITS"), (70, units), (0, "ENDSEC"),
             (0, "SECTION"), (2, "TABLES"), (0, "TABLE"), (2, "LAYER"), (70, len(layers))]
    for name, color in layers:
        pairs += [(0, "LAYER"), (2, name), (70, 0), (62, color), (6, "CONTINUOUS")]
    pairs += [(0, "ENDTAB"), (0, "ENDSEC"), (0, "SECTION"), (2, "BLOCKS")]
    for name, body in blocks:
        pairs += [(0, "BLOCK"), (8, "0"), (2, name), (70, 0), (10, 0), (20, 0), (30, 0), (3, name)]
        pairs += body
        pairs += [(0, "ENDBLK"), (8, "0")]
    pairs += [(0, "ENDSEC"), (0, "SECTION"), (2, "ENTITIES")]
    pairs += entities
    pairs += [(0, "ENDSEC"), (0, "EOF")]
    return groups(pairs)


def lwpolyline(layer, elevation, points, closed=False, count=None):
    pairs = [(0, "LWPOLYLINE"), (8, layer), (90, len(points) if count is None else count),
             (70, 1 if closed else 0), (38, elevation)]
    for x, y in points:
        pairs += [(10, x), (20, y)]
    return pairs


def polyline3d(layer, points):
    pairs = [(0, "POLYLINE"), (8, layer), (66, 1), (70, 8), (10, 0), (20, 0), (30, 0)]
    for x, y, z in points:
        pairs += [(0, "VERTEX"), (8, layer), (10, x), (20, y), (30, z), (70, 32)]
    return pairs + [(0, "SEQEND"), (8, layer)]


def polyface(layer, vertices, faces):
    """A polyface mesh: its vertices, then its face records (1-based corners, negative before a
    hidden edge)."""
    pairs = [(0, "POLYLINE"), (8, layer), (66, 1), (70, 64), (71, len(vertices)), (72, len(faces)),
             (10, 0), (20, 0), (30, 0)]
    for x, y, z in vertices:
        pairs += [(0, "VERTEX"), (8, layer), (10, x), (20, y), (30, z), (70, 192)]
    for face in faces:
        pairs += [(0, "VERTEX"), (8, layer), (10, 0), (20, 0), (30, 0), (70, 128)]
        pairs += [(71 + k, corner) for k, corner in enumerate(face)]
    return pairs + [(0, "SEQEND"), (8, layer)]


def bomb_blocks(levels):
    blocks = []
    for i in range(levels):
        body = []
        for k in range(10):
            body += [(0, "INSERT"), (8, "0"), (2, "B%d" % (i + 1)), (10, k), (20, 0), (30, 0)]
        blocks.append(("B%d" % i, body))
    blocks.append(("B%d" % levels, lwpolyline("0", 1, [(0, 0), (100, 0), (100, 100)])))
    return blocks


def main():
    contours = drawing(
        lwpolyline("Contour10", 10, [(0, 0), (100, 0), (100, 50)]) +
        lwpolyline("Contour20", 20, [(0, 10), (100, 10), (100, 60)], closed=True) +
        polyline3d("Contour20", [(0, 0, 5), (10, 0, 5), (20, 5, 5)]) +
        [(0, "LINE"), (8, "0"), (10, 0), (20, 0), (30, 1), (11, 5), (21, 5), (31, 1)] +
        [(0, "ARC"), (8, "0"), (10, 5), (20, 5), (30, 0), (40, 3), (50, 0), (51, 90)] +
        [(0, "TEXT"), (8, "0"), (10, 0), (20, 0), (40, 1), (1, "note")],
        layers=(("0", 7), ("Contour10", 1), ("Contour20", -3)), units=2)
    nested = drawing(
        [(0, "INSERT"), (8, "0"), (2, "B"), (10, 1), (20, 1), (30, 0), (41, 2), (42, 2), (50, 45)],
        blocks=(("A", [(0, "POINT"), (8, "0"), (10, 1), (20, 2), (30, 3)]),
                ("B", [(0, "INSERT"), (8, "0"), (2, "A"), (10, 0), (20, 0), (30, 0),
                       (0, "INSERT"), (8, "0"), (2, "B"), (10, 0), (20, 0), (30, 0)])))
    files = {
        "contours.dxf": contours,
        "nested.dxf": nested,
        # A stated vertex count far past the vertices that follow it.
        "huge_count.dxf": drawing(lwpolyline("0", 0, [(0, 0), (1, 1)], count=2000000000)),
        "negative_count.dxf": drawing(lwpolyline("0", 0, [(0, 0), (1, 1)], count=-5)),
        "cut.dxf": contours[: len(contours) // 2],
        # dxflib reads on past the end of file group.
        "after_eof.dxf": contours + groups(lwpolyline("0", 0, [(0, 0)], count=2000000000)),
        "bad_code.dxf": contours.replace("\n38\n", "\nx8\n", 1),
        "dwg.dwg": "AC1027" + "\0" * 64,
        # The other arrays dxflib sizes by stated counts: knots, control and fit points, leader
        # vertices.
        "spline_leader.dxf": drawing(
            [(0, "SPLINE"), (8, "0"), (70, 8), (71, 3), (72, 8), (73, 4), (74, 0)] +
            [(40, k) for k in (0, 0, 0, 0, 1, 1, 1, 1)] +
            sum(([(10, x), (20, y), (30, 0)] for x, y in ((0, 0), (1, 2), (3, 2), (4, 0))), []) +
            [(0, "LEADER"), (8, "0"), (3, "STANDARD"), (71, 1), (72, 0), (76, 2),
             (10, 0), (20, 0), (30, 0), (10, 5), (20, 5), (30, 0)] +
            [(0, "HATCH"), (8, "0"), (10, 0), (20, 0), (30, 0), (2, "SOLID"), (70, 1), (71, 0), (91, 1),
             (92, 1), (93, 2), (72, 1), (10, 0), (20, 0), (11, 1), (21, 0), (72, 1), (10, 1), (20, 0),
             (11, 0), (21, 0), (97, 0), (75, 0), (76, 1), (98, 0)]),
        # An ellipse whose start parameter is so large that a turn added to it changes nothing.
        "far_ellipse.dxf": drawing([(0, "ELLIPSE"), (8, "0"), (10, 0), (20, 0), (30, 0), (11, 5), (21, 0),
                                    (31, 0), (40, 0.5), (41, "1e300"), (42, "-1e300")]),
        # Surfaces: a polyface mesh in a block (one face naming a vertex it lacks), a polygon mesh
        # of 3 by 2 vertices closed round, and a 3D face with a hidden edge.
        "meshes.dxf": drawing(
            [(0, "INSERT"), (8, "0"), (2, "Mesh"), (10, 5), (20, 0), (30, 0)] +
            [(0, "POLYLINE"), (8, "0"), (66, 1), (70, 48), (71, 3), (72, 2), (10, 0), (20, 0), (30, 0)] +
            sum(([(0, "VERTEX"), (8, "0"), (10, i), (20, j), (30, 0), (70, 64)]
                 for i in range(3) for j in range(2)), []) +
            [(0, "SEQEND"), (8, "0")] +
            [(0, "3DFACE"), (8, "0"), (10, 0), (20, 0), (30, 1), (11, 4), (21, 0), (31, 1),
             (12, 4), (22, 3), (32, 1), (13, 4), (23, 3), (33, 1), (70, 2)],
            blocks=(("Mesh", polyface("0", [(0, 0, 0), (10, 0, 0), (10, 10, 5), (0, 10, 5)],
                                      [(1, 2, -3), (1, -2, 3, 4), (1, 2, 9)])),)),
        # Each block refers ten times to the next: 10^30 lines if all were followed.
        "block_bomb.dxf": drawing(
            [(0, "INSERT"), (8, "0"), (2, "B0"), (10, 0), (20, 0), (30, 0)], blocks=bomb_blocks(30)),
    }
    for out in OUTS:
        os.makedirs(out, exist_ok=True)
        for name, text in files.items():
            with open(os.path.join(out, name), "w", newline="\n") as f:
                f.write(text)


if __name__ == "__main__":
    main()
