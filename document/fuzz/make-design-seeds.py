#!/usr/bin/env python3
"""Writes the seeds of the design fuzz targets, deterministically, in the form the program's
writer gives a design: UTF-16 LE with a byte-order mark, CR LF lines, the 8-byte tail.

corpus/DesignDocumentReader/*.swd: small lots (a fuzzer opens thousands of designs a second,
and the lot's grid is most of an open's work) with fences and plan shapes of straight and curved
sides, and the forms of ground picture name a design holds.
corpus/DesignInsert/*.sel: selection files of the same objects, as copying them writes.
Two lots hold string lights of a few bulb types and effects on short cords (their wires and
bulbs cost most of such an open; the icicle strands, the dearest, on a lot of their own), one
callout labels.

Usage: document/fuzz/make-design-seeds.py   (run again after a change of the format)
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
IDENTITY = "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1"

# name, paper inches at 120 : 1, fences, plan shapes, ground picture name, kinds of string light
DESIGNS = [
    ("fences", 2, 3, 0, None, ()),
    ("plan-shapes", 2, 1, 2, None, ()),
    ("packed-ground", 1, 1, 0, "Custom Data\\scene\\custom7_1\\Textures\\slate_$T80C0FF.jpg", ()),
    ("colour-ground", 1, 0, 1, "*0*C4282335039", ()),
    ("gradient-ground", 1, 2, 0, "*1*C4278190335*C4294901760", ()),
    ("adjusted-ground", 3, 2, 1, "Textures\\Paving\\brick.jpg*2*20*4294967286*15*-30*4286611584", ()),
    ("string-lights", 1, 0, 0, None, (0, 2)),
    ("icicle-lights", 1, 0, 0, None, (1,)),
    ("labels", 1, 0, 0, None, (), 2),
]

# bulb type, effect, colours, bulb lengths, size of the outline of the string lights
STRING_LIGHTS = [(4, 2, 3, 2, 0.5), (5, 7, 5, 1, 0.25), (6, 9, 2, 4, 0.5)]


def number(v):
    """A float as the writer prints it: shortest round-trip decimal, no exponent, no '.0'."""
    text = repr(float(f"{v:.7g}"))
    if "e" in text or "E" in text:
        text = f"{v:.6f}".rstrip("0").rstrip(".")
    if text.endswith(".0"):
        text = text[:-2]
    return "0" if text in ("-0", "") else text


def outline(k, size=1.0):
    """A few posts around a centre with one curved side, nowhere on round numbers."""
    count = 3 + k % 3
    points = []
    for i in range(count):
        angle = 2 * math.pi * i / count
        x = 60.5 + 20.25 * k + 31.5 * size * math.cos(angle)
        z = 55.75 + 27.5 * size * math.sin(angle)
        points.append((x, 0.0, z, 1 if i == 1 else 0))
    return points


def shape_lines(k, closed, size=1.0):
    lines = [f"Xform={IDENTITY}", "NumCurves=1", f"Closed={1 if closed else 0}", "NumData=16"]
    points = outline(k, size)
    lines += [f"NumPoints={len(points)}", f"NumData2={len(points)}"]
    for i, (x, y, z, _) in enumerate(points):
        lines.append(f"P{i}={number(x)},{number(y)},{number(z)},0,{i + 1}")
        lines.append(f"D{i},0={number(48 + k)}")
        lines += [f"D{i},{c}=0" for c in range(1, 16)]
    for i, (_, _, _, kind) in enumerate(points):
        lines.append(f"I{i}={kind},0,0,0,0,0,0")
    return lines


def object_lines(class_name, index, k, closed):
    return [f"[Class]={class_name}", f"Index={index}", f"Magic={index}",
            "Index=0", "Magic=0", "Layer=0", "AdvFlags=3", "PlanShadowOffset=0"] + shape_lines(k, closed)


def string_light_lines(index, k):
    bulb, effect, colours, lengths, size = STRING_LIGHTS[k % len(STRING_LIGHTS)]
    lines = [f"[Class]=StringLight", f"Index={index}", f"Magic={index}",
             "Index=0", "Magic=0", "Layer=0", "AdvFlags=3", "PlanShadowOffset=0",
             "Version=101", "Product=Bistro", "Elevation=0", "Brightness=300", "BeamAngle=90",
             "StartRange=12", "EndRange=48", "OnTime=1", "CordColor=4278190080", "ShowCordRoamview=1",
             "Spacing=12", f"BulbType={bulb}", f"FxType={effect}", "FxSpeed=100", "FxOffset=0",
             f"NumColors={colours}", f"NumBulbLen={lengths}", "LineStyle=1,0.1000,1,C4278190080",
             "C0=4294967295", "C1=4293528845", "C2=4278867422", "C3=4294701594", "C4=4280602660"]
    for t in range(8):
        for i in range(5):
            lines.append(f"L{t}{i}={number(12 - i if t == 6 else 1.5)}")
    return lines + shape_lines(k + 2, k == 1, size)


def label_lines(index, k):
    """A callout label without its text block (a missing text reads as empty)."""
    lines = [f"[Class]=CadLabel", f"Index={index}", f"Magic={index}",
             "Index=0", "Magic=0", "Layer=0", "AdvFlags=3", "PlanShadowOffset=0",
             "Version=100", "ArrowName=Circle - Filled", f"ArrowSize={24 + k}",
             "LineStyle=1,0.1000,1,C4278190080", "TextHeight=36", f"TextAngle={15 * k}",
             f"TextOutline={k % 4}", "FillColor=4294967295", "FillTransp=50", "TextPadding=20"]
    return lines + shape_lines(k + 4, False)


def objects(fences, shapes, lights=(), labels=0):
    lines, index = [], 3
    for k in range(fences):
        lines += object_lines("Fence", index, k, k % 2 == 0)
        index += 1
    for k in range(shapes):
        lines += object_lines("CadShape", index, k + 1, True)
        index += 1
    for k in lights:
        lines += string_light_lines(index, k)
        index += 1
    for k in range(labels):
        lines += label_lines(index, k)
        index += 1
    return lines


def layers():
    return ["[Layers]=1", "CurLayer=0", "Name0=Layer 1", "Hidden0=0", "Locked0=0"]


def encode(lines):
    return "".join(line + "\r\n" for line in lines).encode("utf-16-le")


def design(paper, fences, shapes, texture, lights=(), labels=0):
    side = number(paper)
    lines = ["CustomDataOffset=0000000000000000", "FileVersion=515",
             "[Settings]=606", "GridSize=24", "TerrainResIndex=0",
             "PrintScaleWorld=120", "PrintScalePaper=1", f"DrawingSize={side},{side}"]
    lines += layers()
    lines += ["[SceneObjects]=0", "[Class]=Terrain", "Index=1", "Magic=1",
              "Index=0", "Magic=0", "Layer=0", "AdvFlags=3", "PlanShadowOffset=0",
              f"Texture={texture or ''}"]
    lines += objects(fences, shapes, lights, labels)
    lines += ["[Class]=END_OBJECTS", "FilterCount=0"]
    lines += ["[ViewSettings 0]=", "Eye=120,120,120", "At=120,0,120",
              "[ViewSettings 1]=", "Eye=120,120,120", "At=120,0,120",
              "[ViewSettings 2]=", "Eye=120,12,0", "At=120,0,120",
              "ViewSetting=2", "SavedViews=0", "[PriceList]=", "[End]"]
    body = b"\xff\xfe" + encode(lines)
    return body + struct.pack("<Q", len(body))


def selection(fences, shapes):
    points = [p for k in range(fences) for p in outline(k)]
    xs = [p[0] for p in points]
    zs = [p[2] for p in points]
    centre = f"{number((min(xs) + max(xs)) / 2)},0,{number((min(zs) + max(zs)) / 2)}"
    lines = ["FileVersion=515"] + layers() + [f"Pos={centre}", "[SceneObjects]=0"]
    lines += objects(fences, shapes)
    lines += ["[Class]=END_OBJECTS", "FilterCount=0"]
    return b"\xff\xfe" + encode(lines)


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def main():
    for name, paper, fences, shapes, texture, lights, *labels in DESIGNS:
        write(os.path.join(CORPUS, "DesignDocumentReader"), name + ".swd",
              design(paper, fences, shapes, texture, lights, *labels))
        if fences:
            write(os.path.join(CORPUS, "DesignInsert"), name + ".sel", selection(fences, shapes))


if __name__ == "__main__":
    main()
