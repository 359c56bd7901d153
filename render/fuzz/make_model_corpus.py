#!/usr/bin/env python3
"""Writes the small seed corpus of ModelFileFuzz: model files of every version the reader takes,
with skin, bones, node trees, hulls, morph targets and wind, and a few broken ones.
Deterministic; run from the repository root."""
import os
import struct

OUT = os.path.join(os.path.dirname(__file__), 'corpus', 'ModelFileFuzz')
IDENTITY = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]


def u32(*v):
    return struct.pack('<%dI' % len(v), *v)


def f32(*v):
    return struct.pack('<%df' % len(v), *v)


def utf16z(text):
    return (text + '\0').encode('utf-16-le')


def material(version, name='paint', texture='', color=(1, 0, 0, 1)):
    if version <= 104:
        return u32(0x33333333) + name.encode().ljust(256, b'\0') + texture.encode().ljust(256, b'\0') + f32(*color)
    n, t = len(name) + 1, len(texture) + 1
    if version <= 106:
        block = u32(0x32323232, n, 0) + f32(*color) + f32(0, 0.4, 0) + u32(t, 2) + b'\0' * 28
    else:
        block = (u32(0x32443244, n, 0) + f32(*color) + f32(0, 0.4, 0) + u32(0, t, 2) + f32(1, 0, 0, 0) +
                 f32(0, 1, 0, 0) + f32(0) + b'\0' * 36)
    return block + utf16z(name) + utf16z(texture)


QUAD = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 1)]


def mesh(version, skin=False, tree=False, hull=False, morphs=0, wind=False, name='paint'):
    v, idx = len(QUAD), [0, 1, 2, 0, 2, 3]
    verts = b''.join(f32(x, y, z, 0, 0, 1, x, y) for x, y, z in QUAD)
    if version >= 105:
        out = u32(0x42424242, v, 2, int(skin), int(tree), 4 if hull else 0, morphs, v if wind else 0) + b'\0' * 20
    else:
        out = u32(0x44444444, v, 2, int(skin))
    out += material(version, name) + verts
    if version >= 105:
        out += u32(*([0x80808080] * v)) + u32(*idx)
    else:
        out += struct.pack('<6H', *idx)
    if skin:
        out += b''.join(f32(1, 0, 0) + bytes([1, 0, 0, 0]) for _ in range(v))
    if version >= 105:
        if tree:
            out += u32(1) + b'\0' * 24 + f32(2.5) + bytes([1]) + b'\0' * 28 + u32(0xFFFFFFFF) * 3
        if hull:
            out += u32(0, 1, 2, 3)
        for _ in range(morphs):
            out += u32(0x15824374) + b'\0' * 20 + f32(*([0.5] * (3 * v)))
        if wind:
            out += f32(*([0.25] * (4 * v)))
    return out


def part(version, name, meshes=(), children=(), flags=0, matrix=IDENTITY, bones='', inverse=None):
    out = u32(0x22222222) + name.encode().ljust(256, b'\0') + f32(*matrix)
    out += u32(len(bones), len(meshes), len(children))
    if version >= 104:
        out += u32(flags | (0x40 if inverse else 0))
    if inverse:
        out += f32(*inverse)
    out += bones.encode()
    if version < 107 and flags & 0x20:
        return out
    return out + b''.join(meshes) + b''.join(children)


def model(version, root):
    return u32(0x11111111, version) + (u32(0) if version >= 103 else b'') + root


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {}
    for version in (102, 104):
        files['v%d_two_leaves' % version] = model(version, part(version, '', children=[
            part(version, 'a', [mesh(version)]), part(version, 'b', [mesh(version)]),
            part(version, 'gate_l', [mesh(version, name='x')], matrix=IDENTITY[:13] + [5, 0, 1])]))
    files['v104_placeholder'] = model(104, part(104, '', children=[
        part(104, 'lamp', [mesh(104)], flags=0x80), part(104, 'LAMP', flags=0x20),
        part(104, 'other', flags=0x100), part(104, 'x', flags=0x200)]))
    files['v105_tree_hull'] = model(105, part(105, 'root', [mesh(105, tree=True, hull=True)]))
    files['v106_skinned'] = model(106, part(106, '', children=[
        part(106, 'Arm', inverse=IDENTITY), part(106, 'body', [mesh(106, skin=True)], bones='arm\r')]))
    files['v107_wind_morph'] = model(107, part(107, '', [mesh(107, hull=True, morphs=2, wind=True)],
                                              children=[part(107, 'm', [mesh(107)], matrix=[-1] + IDENTITY[1:])]))
    whole = files['v107_wind_morph']
    files['v107_truncated'] = whole[:len(whole) // 2]
    files['v107_huge_count'] = whole[:12 + 324] + u32(0xFFFFFFF0) + whole[12 + 328:]
    files['v108_header'] = u32(0x11111111, 108, 0) + whole[12:]
    for name, data in files.items():
        with open(os.path.join(OUT, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
