#!/usr/bin/env python3
"""Writes the board fence's data, from code and deterministically:

- data/deck_fence/fence_style/fence style1.sty .. fence style3.sty: fence styles (UTF-16 LE
  with byte-order mark, "[Class]=Fence" and the thirteen style keys); style 3 is the default
  of new fences, style 1 a two-rail ranch fence;
- data/deck_fence/fence_style/preview/preview_fence style1.dds .. preview_fence style3.dds: the
  styles' thumbnails (200 x 200), which the Style row and the style browser show: the style's
  fence seen from the front, its posts, caps, rails and boards, over a strip of lawn;
- data/deck_fence/fence_model/fence_post.bfm: a 3.5 in square post, 72 in tall, standing on the
  origin;
- data/deck_fence/fence_model/fence_rail.bfm: a 1.5 x 3.5 in rail 72 in long along +X;
- data/deck_fence/fence_model/fence_board_<kind>.bfm: the seven 6 in wide, 72 in tall boards
  (square, round, dogear, gothic, frenchgothic, contemporary, mediterranean), centred on x = 0,
  0.75 in thick; only their tops differ;
- data/deck_fence/postcap/Pyramid1.bfm and Flat1.bfm: post caps in the material "wood", which a
  fence replaces by its own;
- data/deck_fence/wood11.jpg: the fence texture, a light wood grain;
- data/deck_fence/deck_fence.inf: the folder's picture descriptions, which give the texture the
  name lists and the selection's description show ("Light Wood", not the file's "wood11"), and
  every picture of the folder (those the deck, house and rock data write there too) its category
  (Wood, Composite), the picture browser's page for it.
- data/deck_fence/gate/gate10.bfm: a double gate 36 in wide and 72 in tall, its leaves "gate_l"
  (x -18..0) and "gate_r" (x 0..18) below the root; gate11.bfm: a single leaf of the same size;
- data/panelfence/Fence01.bfm: a panel 80 in wide (x -40..40) and 60 in tall, its "post_a"
  (x -40..-36) and "post_b" (x 36..40) at the ends and two rails and pickets between them;
- data/panelfence/gate/Fence13 Gate1.bfm: a panel gate 36 in wide and 60 in tall, one leaf "gate"
  with a latch post beside it.

Usage (from the repository root): scripts/data/make_fence_data.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sky_pictures import dds_bytes, model_file, write  # noqa: E402
from make_terrain_textures import jpeg  # noqa: E402
from make_catalog_data import part, merged, mesh  # noqa: E402
from make_plant_data import model_file as parts_model_file  # noqa: E402

GATE_WOOD = (0.62, 0.45, 0.28, 1.0)
POST_WOOD = (0.50, 0.36, 0.22, 1.0)

STYLE_KEYS = ('PostHeight', 'BoardWidth', 'BoardHeight', 'BoardSpacing', 'BoardOffset', 'PostSpacing',
              'RailOffset', 'RailStyle', 'BoardStyle', 'CapStyle', 'NumRails', 'Texture', 'ShadowBox')


def style_file(values):
    lines = ['[Class]=Fence'] + ['%s=%s' % (k, values[k]) for k in STYLE_KEYS]
    return b'\xff\xfe' + ''.join(line + '\r\n' for line in lines).encode('utf-16-le')


def style(board_style, cap, rail_style=0, spacing=1, shadow=0, rails=2):
    return {'PostHeight': 72, 'BoardWidth': 6, 'BoardHeight': 72, 'BoardSpacing': spacing, 'BoardOffset': 0,
            'PostSpacing': 96, 'RailOffset': 8, 'RailStyle': rail_style, 'BoardStyle': board_style,
            'CapStyle': cap, 'NumRails': rails, 'Texture': 'data\\deck_fence\\wood11.jpg', 'ShadowBox': shadow}


def solid(faces):
    """Flat-shaded model data from planar convex faces (lists of points, counter-clockwise seen from
    outside): vertices and indices, texture coordinates from the face's plane."""
    vertices, indices = [], []
    for face in faces:
        a, b, c = face[0], face[1], face[2]
        u = [b[i] - a[i] for i in range(3)]
        v = [c[i] - a[i] for i in range(3)]
        n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        length = math.sqrt(sum(x * x for x in n)) or 1.0
        n = [x / length for x in n]
        major = max(range(3), key=lambda i: abs(n[i]))
        axes = [i for i in range(3) if i != major]
        base = len(vertices)
        for p in face:
            vertices.append((tuple(p), tuple(n), (p[axes[0]] / 24.0, p[axes[1]] / 24.0)))
        for k in range(1, len(face) - 1):
            indices += [base, base + k, base + k + 1]
    return vertices, indices


def prism(profile, z0, z1):
    """A profile in x-y (counter-clockwise) pulled from z0 to z1 (z1 > z0), closed."""
    front = [(x, y, z1) for x, y in profile]
    back = [(x, y, z0) for x, y in reversed(profile)]
    faces = [front, back]
    n = len(profile)
    for i in range(n):
        (x0, y0), (x1, y1) = profile[i], profile[(i + 1) % n]
        faces.append([(x0, y0, z0), (x1, y1, z0), (x1, y1, z1), (x0, y0, z1)])
    return faces


def box(x0, x1, y0, y1, z0, z1):
    return prism([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], z0, z1)


def arc(cx, cy, r, a0, a1, steps):
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / steps), cy + r * math.sin(a0 + (a1 - a0) * i / steps))
            for i in range(steps + 1)]


def board_profile(kind):
    w, h = 3.0, 72.0
    if kind == 'square':
        top = [(w, h), (-w, h)]
    elif kind == 'round':
        top = arc(0, h - w, w, 0, math.pi, 8)
    elif kind == 'dogear':
        top = [(w, h - 1.5), (w - 1.5, h), (-w + 1.5, h), (-w, h - 1.5)]
    elif kind == 'gothic':
        top = [(w, h - 4), (0, h)] + [(-w, h - 4)]
    elif kind == 'frenchgothic':
        top = [(w, h - 5), (w - 1, h - 4), (0, h), (-w + 1, h - 4), (-w, h - 5)]
    elif kind == 'contemporary':
        top = [(w, h - 2), (-w, h)]
    else:  # mediterranean: a bell, still convex
        top = [(w, h - 3), (w - 0.8, h - 1.2), (w - 2, h - 0.3), (0, h), (-w + 2, h - 0.3), (-w + 0.8, h - 1.2),
               (-w, h - 3)]
    return [(-w, 0.0), (w, 0.0)] + top


def model(name, faces, material=''):
    vertices, indices = solid(faces)
    return model_file(name, vertices, indices, material)


def pyramid():
    s, h, b = 2.25, 3.0, 0.75
    faces = box(-s, s, 0, b, -s, s)
    apex = (0.0, b + h, 0.0)
    corners = [(-s, b, s), (s, b, s), (s, b, -s), (-s, b, -s)]
    for i in range(4):
        faces.append([corners[i], corners[(i + 1) % 4], apex])
    return faces


def wood(x, y):
    grain = math.sin(x * 0.35 + 3.0 * math.sin(y * 0.05) + 0.6 * math.sin(y * 0.31)) * 0.5 + 0.5
    ring = math.sin(y * 0.9 + x * 0.05) * 0.5 + 0.5
    t = 0.75 * grain + 0.25 * ring
    return (int(196 - 46 * t), int(160 - 42 * t), int(112 - 34 * t))


def leaf(x0, x1, height):
    """A framed leaf: two stiles, three rails and pickets between x0 and x1, 1.5 in thick."""
    boxes = [(x0, 0, -0.75, x0 + 3, height, 0.75), (x1 - 3, 0, -0.75, x1, height, 0.75)]
    for y in (4, height * 0.5 - 2, height - 8):
        boxes.append((x0 + 3, y, -0.75, x1 - 3, y + 4, 0.75))
    x = x0 + 4.5
    while x + 3 <= x1 - 4.5:
        boxes.append((x, 2, -0.5, x + 3, height - 2, 0.5))
        x += 4.5
    return merged(*boxes)


def double_gate():
    return parts_model_file(part('gate10', children=(
        part('gate_l', (mesh(leaf(-18, 0, 72), GATE_WOOD, 'gate'),)),
        part('gate_r', (mesh(leaf(0, 18, 72), GATE_WOOD, 'gate'),)))))


def single_gate():
    return parts_model_file(part('gate11', (mesh(leaf(-18, 18, 72), GATE_WOOD, 'gate'),)))


def panel():
    body = merged((-36, 8, -1, 36, 12, 1), (-36, 48, -1, 36, 52, 1),
                  *[(x, 2, -0.5, x + 3, 58, 0.5) for x in range(-34, 34, 6)])
    return parts_model_file(part('Fence01', (mesh(body, GATE_WOOD, 'panel'),), (
        part('post_a', (mesh(merged((-40, 0, -2, -36, 60, 2)), POST_WOOD, 'post'),)),
        part('post_b', (mesh(merged((36, 0, -2, 40, 60, 2)), POST_WOOD, 'post'),)))))


def panel_gate():
    return parts_model_file(part('Fence13 Gate1', children=(
        part('gate', (mesh(leaf(-18, 18, 60), GATE_WOOD, 'panel'),)),)))


def style_preview(values):
    """The style's fence from the front in 200 x 200 pixels: two posts with their caps, the rails,
    and the boards between the posts with the style's tops and spacing (a ranch style, rail
    style 1, has rails alone)."""
    paper, lawn, wood, dark = (236, 240, 232, 255), (110, 160, 80, 255), (176, 128, 82, 255), (112, 78, 48, 255)
    posts = ((18, 32), (168, 182))
    top, ground = 52, 172
    gap = 2 * int(values['BoardSpacing'])
    board_kind = int(values['BoardStyle'])
    cap = values['CapStyle']

    def board_top(x, left, right):
        # The top edge of a board at x: square, round, dog-eared or pointed.
        middle, half = (left + right) / 2.0, (right - left) / 2.0
        if board_kind == 1:
            return top + half - math.sqrt(max(half * half - (x - middle) ** 2, 0))
        if board_kind == 2:
            return top + max(0, 4 - min(x - left, right - 1 - x))
        if board_kind >= 3:
            return top + abs(x - middle) * 0.8
        return top

    boards = []
    x = posts[0][1] + 2
    while x + 12 <= posts[1][0] - 2:
        boards.append((x, x + 12))
        x += 12 + gap

    def pixel(px, py):
        if py >= ground:
            return lawn
        for left, right in posts:
            if left <= px < right:
                if cap == 'Pyramid1' and py < 40:
                    return dark if py >= 40 - min(px - left, right - 1 - px) else paper
                if cap == 'Flat1' and 36 <= py < 40 and left - 3 <= px < right + 3:
                    return dark
                return dark if py >= 40 else paper
            if cap == 'Flat1' and 36 <= py < 40 and left - 3 <= px < right + 3:
                return dark
        for y0 in (76, 140) if int(values['NumRails']) >= 2 else (108,):
            if y0 <= py < y0 + 8 and posts[0][1] <= px < posts[1][0]:
                return dark
        if int(values['RailStyle']) != 1:
            for left, right in boards:
                if left <= px < right and py >= board_top(px, left, right) and py < ground - 4:
                    return dark if px in (left, right - 1) else wood
        return paper
    return dds_bytes(200, 200, [[[pixel(px, py) for px in range(200)] for py in range(200)]])


def main():
    write('data/deck_fence/gate/gate10.bfm', double_gate())
    write('data/deck_fence/gate/gate11.bfm', single_gate())
    write('data/panelfence/Fence01.bfm', panel())
    write('data/panelfence/gate/Fence13 Gate1.bfm', panel_gate())
    styles = {
        'fence style1.sty': style(0, 'default', rail_style=1, rails=2),
        'fence style2.sty': style(1, 'Flat1', spacing=2, shadow=1),
        'fence style3.sty': style(2, 'Pyramid1'),
    }
    for name, values in styles.items():
        write('data/deck_fence/fence_style/' + name, style_file(values))
        write('data/deck_fence/fence_style/preview/preview_%s.dds' % name[:-4], style_preview(values))
    write('data/deck_fence/fence_model/fence_post.bfm', model('post', box(-1.75, 1.75, 0, 72, -1.75, 1.75)))
    write('data/deck_fence/fence_model/fence_rail.bfm', model('rail', box(0, 72, -1.75, 1.75, -0.75, 0.75)))
    for kind in ('square', 'round', 'dogear', 'gothic', 'frenchgothic', 'contemporary', 'mediterranean'):
        write('data/deck_fence/fence_model/fence_board_%s.bfm' % kind,
              model('board', prism(board_profile(kind), -0.375, 0.375)))
    write('data/deck_fence/postcap/Pyramid1.bfm', model('cap', pyramid(), 'wood'))
    write('data/deck_fence/postcap/Flat1.bfm', model('cap', box(-2.5, 2.5, 0, 1, -2.5, 2.5), 'wood'))
    write('data/deck_fence/wood11.jpg', jpeg(64, 64, wood))
    # The folder's other pictures come from the deck, house and rock data.
    write('data/deck_fence/deck_fence.inf',
          ('Filename\tCategory\tDisplayName\ncomposite5.jpg\tComposite\t\npainted wood11.jpg\tWood\t\n'
           'wood11.jpg\tWood\tLight Wood\nwood8.jpg\tWood\t\n').encode('ascii'))
    print('fence data written')
    return 0


if __name__ == '__main__':
    sys.exit(main())
