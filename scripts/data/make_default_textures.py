#!/usr/bin/env python3
"""Writes the renderer's default pictures and its default model, from code and deterministically
(run it again and the files come out byte for byte the same):

- the pictures of the shared default-texture table (render/DefaultTextures.cpp), small
  uncompressed 32-bit RGBA DDS files: the plain white, black, empty and flat-bump pictures, the
  rough stone bump maps, the water waves, the noise and dither pictures, the preview
  background, the editing marks of the interface, the camera-path icons and transition masks, the string-light
  bulbs and the line types. brdf.dds comes with the sky pictures (make_sky_pictures.py);
- data/default/default.dds, the checker a missing picture is drawn with, and black_cube.dds;
- data/default/default.bfm, the model drawn in place of a missing one: a small grey box
  standing on the origin; data/ui/camera.bfm, the camera-path marker.

Usage: scripts/data/make_default_textures.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sky_pictures import clamp8, dds_bytes, model_file, noise  # noqa: E402
from make_startup_data import write  # noqa: E402


def picture(width, height, pixel):
    """One face of rows: pixel(x, y) -> (r, g, b, a)."""
    return [[tuple(pixel(x, y)) for x in range(width)] for y in range(height)]


def plain(colour, size=4):
    return (size, size, [picture(size, size, lambda x, y: colour)])


def hashed(x, y, seed):
    """A white-noise byte of the cell, of our own hash."""
    n = (x * 73856093 ^ y * 19349663 ^ seed * 83492791) & 0xFFFFFFFF
    n = (n ^ (n >> 13)) * 1274126177 & 0xFFFFFFFF
    return (n ^ (n >> 16)) & 0xFF


def bayer(n):
    """The n x n ordered-dither matrix (n a power of two), values 0 .. n*n-1."""
    if n == 1:
        return [[0]]
    half = bayer(n // 2)
    m = [[0] * n for _ in range(n)]
    for y in range(n):
        for x in range(n):
            q = half[y % (n // 2)][x % (n // 2)] * 4
            m[y][x] = q + (0, 2, 3, 1)[(y * 2 // n) * 2 + (x * 2 // n)]
    return m


def threshold_picture(n):
    m = bayer(n)

    def pixel(x, y):
        v = clamp8((m[y][x] + 0.5) / (n * n) * 255)
        return (v, v, v, v)
    return (n, n, [picture(n, n, pixel)])


def height_field(size, seed, octaves):
    """A tiling height field of value noise, 0..1: octaves are (cells across, weight)."""
    return [[sum(w * noise(x * c / size, y * c / size, seed + c, c) for c, w in octaves)
             for x in range(size)] for y in range(size)]


def normal_map(heights, strength):
    """A tangent-space normal map of the tiling height field (flat is 128, 128, 255)."""
    size = len(heights)

    def pixel(x, y):
        dx = (heights[y][(x + 1) % size] - heights[y][(x - 1) % size]) * strength
        dy = (heights[(y + 1) % size][x] - heights[(y - 1) % size][x]) * strength
        length = math.sqrt(dx * dx + dy * dy + 1)
        return (clamp8((-dx / length * 0.5 + 0.5) * 255), clamp8((-dy / length * 0.5 + 0.5) * 255),
                clamp8((1 / length * 0.5 + 0.5) * 255), 255)
    return (size, size, [picture(size, size, pixel)])


def rough_cut(size=64):
    # Chisel marks: broken ridges across the stone over a fine grain.
    h = height_field(size, 31, ((4, 0.5), (16, 0.35), (32, 0.15)))
    for y in range(size):
        for x in range(size):
            h[y][x] += 0.25 * abs(math.sin((x + 2 * y) * 2 * math.pi / 16))
    return normal_map(h, 6)


def rough_face(size=64):
    # A split face: larger, softer lumps.
    return normal_map(height_field(size, 47, ((2, 0.55), (8, 0.35), (16, 0.1))), 5)


def water_waves(size=64):
    # Crossing swells; whole waves across the picture so that it tiles.
    waves = ((1, 2, 0.5), (3, -1, 0.3), (-2, 5, 0.15), (7, 3, 0.05))
    h = [[sum(a * math.sin(2 * math.pi * (kx * x + ky * y) / size) for kx, ky, a in waves) * 0.5 + 0.5
          for x in range(size)] for y in range(size)]
    return normal_map(h, 4)


def noise_picture(size=64):
    # Four unrelated tiling noises, one per channel.
    fields = [height_field(size, 101 + 17 * k, ((4, 0.6), (8, 0.3), (16, 0.1))) for k in range(4)]
    return (size, size, [picture(size, size, lambda x, y: [clamp8(f[y][x] * 255) for f in fields])])


def noise_raw(size=64):
    # One noise, grey: its first channel is read on the processor.
    f = height_field(size, 211, ((4, 0.5), (8, 0.3), (16, 0.2)))
    return (size, size, [picture(size, size, lambda x, y: (clamp8(f[y][x] * 255),) * 3 + (255,))])


def dither_noise(size=64):
    return (size, size, [picture(size, size, lambda x, y: [hashed(x, y, 5 + k) for k in range(4)])])


def preview_back(size=64):
    # The backdrop of model previews: light grey, darker towards the floor.
    def pixel(x, y):
        v = clamp8(232 - 72 * (y / (size - 1)) ** 1.5)
        return (v, v, v, 255)
    return (size, size, [picture(size, size, pixel)])


def coverage(d):
    """Antialiased coverage of a signed distance in pixels (negative inside)."""
    return max(0.0, min(1.0, 0.5 - d))


def sprite(size, shapes):
    """shapes: (signed distance of (x, y) in pixels from the centre, colour) drawn in order."""
    c = size / 2

    def pixel(x, y):
        px, py = x + 0.5 - c, y + 0.5 - c
        out = [0.0, 0.0, 0.0, 0.0]
        for dist, colour in shapes:
            a = coverage(dist(px, py)) * colour[3] / 255
            if a <= 0:
                continue
            keep = out[3] * (1 - a)
            total = a + keep
            out = [(colour[k] * a + out[k] * keep) / total for k in range(3)] + [total]
        return [clamp8(v) for v in out[:3]] + [clamp8(out[3] * 255)]
    return (size, size, [picture(size, size, pixel)])


def circle(r, cx=0.0, cy=0.0):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(r, width):
    return lambda x, y: abs(math.hypot(x, y) - r) - width / 2


def box(hw, hh, cx=0.0, cy=0.0):
    def d(x, y):
        qx, qy = abs(x - cx) - hw, abs(y - cy) - hh
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0)
    return d


def segment(ax, ay, bx, by, width):
    def d(x, y):
        vx, vy, wx, wy = bx - ax, by - ay, x - ax, y - ay
        t = max(0.0, min(1.0, (wx * vx + wy * vy) / (vx * vx + vy * vy)))
        return math.hypot(wx - vx * t, wy - vy * t) - width / 2
    return d


def union(*parts):
    return lambda x, y: min(p(x, y) for p in parts)


def triangle(a, b, c):
    """A filled triangle, its corners in either order."""
    corners = (a, b, c)
    cx, cy = sum(p[0] for p in corners) / 3, sum(p[1] for p in corners) / 3

    def side(p, q, x, y):
        return ((x - p[0]) * (q[1] - p[1]) - (y - p[1]) * (q[0] - p[0])) / math.hypot(q[0] - p[0], q[1] - p[1])

    def d(x, y):
        # Positive outside each edge: the centre of the triangle gives the inside's sign.
        return max(side(p, q, x, y) * (-1 if side(p, q, cx, cy) > 0 else 1)
                   for p, q in zip(corners, corners[1:] + corners[:1]))
    return d


def outline(shape, width):
    """The band of the given width inside the shape's edge."""
    return lambda x, y: max(shape(x, y), -(shape(x, y) + width))


WHITE, BLACK = (255, 255, 255, 255), (0, 0, 0, 255)


def control_point(fill, cross=False, size=16):
    shapes = [(box(6, 6), BLACK), (box(4.5, 4.5), fill)]
    if cross:
        shapes.append((union(segment(-3, -3, 3, 3, 1.5), segment(-3, 3, 3, -3, 1.5)), BLACK))
    return sprite(size, shapes)


def line_picture(width, height, on, edge_alpha):
    """A textured line: u runs along the line (on(u) says where it is drawn), v across it."""
    def pixel(x, y):
        across = abs((y + 0.5) / height * 2 - 1)
        a = 255 if across < 0.5 else edge_alpha
        return (255, 255, 255, a if on(x) else 0)
    return (width, height, [picture(width, height, pixel)])


def ribbon_pattern(across, along, on):
    """A plan line type's pattern: a ribbon's u runs across it (the picture's x), its v along it
    (the picture's y, on(v) says where the line is drawn)."""
    def pixel(x, y):
        return (255, 255, 255, 255 if on(y) else 0)
    return (across, along, [picture(across, along, pixel)])


def dashes(pattern):
    """pattern: lengths on, off, on, off ... in texels, repeated along the picture."""
    period = sum(pattern)

    def on(x):
        x %= period
        for i, n in enumerate(pattern):
            if x < n:
                return i % 2 == 0
            x -= n
        return False
    return on


def bulb(shape, colour, glow=0.0, size=32):
    c = (255, 255, 255, 255)
    shapes = []
    if glow:
        shapes.append((circle(size / 2 - 1), colour[:3] + (clamp8(glow),)))
    shapes += [(shape, colour), (circle(2.5, 0, -size / 8), c)]
    return sprite(size, shapes)


def glow(size=32):
    def pixel(x, y):
        r = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        return (255, 255, 255, clamp8(max(0.0, 1 - r) ** 2 * 255))
    return (size, size, [picture(size, size, pixel)])


def arrow(size, colour):
    """An arrow pointing up, with a dark edge so that it shows on light ground."""
    s = size / 32
    head = triangle((0, -14 * s), (10 * s, -2 * s), (-10 * s, -2 * s))
    shaft = box(3.5 * s, 8 * s, 0, 6 * s)
    shape = union(head, shaft)
    return [(lambda x, y: shape(x, y) - 1.5, BLACK), (shape, colour)]


def checker(x, y):
    # Magenta and grey squares: a missing picture is easy to see.
    return (255, 0, 255, 255) if ((x // 8) + (y // 8)) % 2 == 0 else (128, 128, 128, 255)


BLUE, RED, GREY, YELLOW = (40, 110, 255, 255), (230, 30, 30, 255), (150, 150, 150, 255), (255, 220, 40, 255)

PICTURES = {
    'default/default.dds': (32, 32, [picture(32, 32, checker)]),
    'default/default_empty.dds': plain((0, 0, 0, 0)),
    'default/default_black.dds': plain((0, 0, 0, 255)),
    'default/default_white.dds': plain((255, 255, 255, 255)),
    'default/default_bump.dds': plain((128, 128, 255, 255)),
    'default/black_cube.dds': (4, 4, [picture(4, 4, lambda x, y: (0, 0, 0, 255))] * 6),
    'default/roughcut_bump.dds': rough_cut(),
    'default/roughface_bump.dds': rough_face(),
    'effect/waterwaves.dds': water_waves(),
    'default/noise.dds': noise_picture(),
    'default/noise_raw.dds': noise_raw(),
    'default/dither.dds': threshold_picture(4),
    'default/dithernoise.dds': dither_noise(),
    'default/bayerfilter.dds': threshold_picture(8),
    'default/previewback.dds': preview_back(),
    # Editing marks of the interface.
    'ui/litline.dds': line_picture(16, 4, lambda x: True, 96),
    'ui/selline.dds': line_picture(16, 4, dashes((8, 8)), 128),
    'ui/selrect.dds': sprite(16, [(box(8, 8), (60, 120, 255, 56)), (outline(box(8, 8), 1), (60, 120, 255, 255))]),
    'ui/ctrlpoint.dds': control_point(WHITE),
    'ui/closectrlpoint.dds': sprite(32, [(circle(13), BLACK), (circle(11), (60, 200, 80, 255)), (circle(4), WHITE)]),
    'ui/grayctrlpoint.dds': control_point(GREY),
    'ui/SelCtrlPoint.dds': control_point(RED),
    'ui/lockedctrlpoint.dds': control_point(WHITE, cross=True),
    'ui/sellockedctrlpoint.dds': control_point(RED, cross=True),
    'ui/tanpoint.dds': sprite(16, [(circle(6), BLACK), (circle(4.5), BLUE)]),
    'ui/axis.dds': sprite(32, arrow(32, (60, 200, 80, 255))),
    'ui/snaps.dds': sprite(16, [(union(segment(-6, 0, 6, 0, 3), segment(0, -6, 0, 6, 3)), BLACK),
                                (union(segment(-5, 0, 5, 0, 1.2), segment(0, -5, 0, 5, 1.2)), YELLOW)]),
    'ui/rotatehandle.dds': sprite(64, [(ring(20, 8), BLACK), (ring(20, 5), BLUE),
                                       (triangle((20, -30), (30, -14), (8, -16)), BLUE)]),
    'ui/scalehandle.dds': sprite(64, [(union(segment(-22, 22, 22, -22, 8), triangle((26, -26), (26, -6), (6, -26)),
                                             triangle((-26, 26), (-6, 26), (-26, 6))), BLUE)]),
    'ui/rotatetool.dds': sprite(64, [(ring(26, 4), BLACK), (ring(26, 2), WHITE), (circle(3), WHITE)]),
    # Camera-path icons.
    'ui/roamcam/icon_arrow.dds': sprite(32, arrow(32, WHITE)),
    'ui/roamcam/icon_arrow_stop.dds': sprite(32, arrow(32, WHITE) + [(box(10, 2, 0, -15), RED)]),
    'ui/roamcam/icon_cut.dds': sprite(32, [(union(segment(-10, -10, 10, 10, 3), segment(-10, 10, 10, -10, 3)), WHITE),
                                           (ring(4, 2), WHITE)]),
    'ui/roamcam/icon_text.dds': sprite(32, [(box(13, 11), (40, 40, 40, 200)),
                                            (union(segment(-7, -6, 7, -6, 3), segment(0, -6, 0, 7, 3)), WHITE)]),
    # String-light bulbs, seen from the side, the socket up.
    'stringlight/bulb_mini.dds': bulb(box(4, 8, 0, 2), (255, 240, 200, 255)),
    'stringlight/bulb_c.dds': bulb(union(circle(7, 0, 5), triangle((0, -12), (7, 5), (-7, 5))), (255, 230, 170, 255)),
    'stringlight/bulb_globe.dds': bulb(circle(12, 0, 2), (255, 245, 215, 255)),
    'stringlight/bulb_icicle.dds': bulb(triangle((-5, -12), (5, -12), (0, 15)), (220, 235, 255, 255)),
    'stringlight/bulb_meteor.dds': bulb(box(3, 15), (210, 230, 255, 255), glow=60),
    'stringlight/bulb_glow.dds': glow(),
    # Line types: v along the line, one period of the pattern a picture, repeated.
    'ui/linetype_solid.dds': ribbon_pattern(4, 32, lambda y: True),
    'ui/linetype_dot.dds': ribbon_pattern(4, 32, dashes((16, 16))),
    'ui/linetype_dash.dds': ribbon_pattern(4, 32, dashes((24, 8))),
    'ui/linetype_dotdash.dds': ribbon_pattern(4, 32, dashes((12, 4, 2, 4, 0, 10))),
    'ui/linetype_dotdotdash.dds': ribbon_pattern(4, 32, dashes((12, 4, 2, 4, 2, 8))),
    # Plant masses: by a symbol's coverage (u), how much of its edge shows over a symbol of its
    # own group; the inner part of a mass keeps its colour, the outline fades out.
    # The overlay's default picture: a compass rose, north up, on a white disc.
    'overlay/compass2.dds': sprite(128, [(circle(62), BLACK), (circle(60), WHITE), (ring(48, 1.5), BLACK),
                                         (union(segment(-54, 0, 54, 0, 1.5), segment(0, -54, 0, 54, 1.5)), BLACK),
                                         (triangle((0, -56), (9, 0), (-9, 0)), RED),
                                         (triangle((0, 56), (9, 0), (-9, 0)), BLACK)]),
    # Camera-path transition masks: white where the incoming view shows. The wipes fade from the
    # solid side (left, top) to nothing; the dissolve's grey levels open one after another.
    'ui/roamcam/transition/dissolve.dds': (64, 64, [picture(64, 64, lambda x, y: (hashed(x, y, 11),) * 3 + (255,))]),
    'ui/roamcam/transition/horizwipe.dds': (64, 4, [picture(64, 4, lambda x, y: (clamp8(255 * (1 - x / 63)),) * 3 + (255,))]),
    'ui/roamcam/transition/vertwipe.dds': (4, 64, [picture(4, 64, lambda x, y: (clamp8(255 * (1 - y / 63)),) * 3 + (255,))]),
    'ui/roamcam/transition/circle.dds': sprite(64, [(circle(31), WHITE)]),
    'ui/roamcam/transition/diamond.dds': sprite(64, [(union(triangle((0, -31), (31, 0), (-31, 0)), triangle((0, 31), (31, 0), (-31, 0))), WHITE)]),
    'ui/roamcam/transition/flower.dds': sprite(64, [(union(circle(9), *[circle(12, 17 * math.cos(k * math.pi / 3), 17 * math.sin(k * math.pi / 3)) for k in range(6)]), WHITE)]),
    'ui/roamcam/transition/star.dds': sprite(64, [(union(*[triangle((31 * math.sin(k * 2 * math.pi / 5), -31 * math.cos(k * 2 * math.pi / 5)), (12 * math.sin((k * 2 + 2.4) * math.pi / 5), -12 * math.cos((k * 2 + 2.4) * math.pi / 5)), (12 * math.sin((k * 2 - 2.4) * math.pi / 5), -12 * math.cos((k * 2 - 2.4) * math.pi / 5))) for k in range(5)], circle(12)), WHITE)]),
    'ui/plantmass_blend.dds': (64, 1, [picture(64, 1, lambda x, y: (clamp8(255 * (1 - 0.6 * max(0.0, 1 - abs(x / 63 - 0.5) * 4))),) * 3 + (255,))]),
}


def default_model(half=6.0, height=12.0):
    """A box 12 inches on a side, its bottom centred on the origin, one face per quad."""
    vertices, indices = [], []
    for axis in range(3):
        for sign in (1, -1):
            n = [0, 0, 0]
            n[axis] = sign
            u_axis, v_axis = (axis + 1) % 3, (axis + 2) % 3
            base = len(vertices)
            for u, v in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0.0, 0.0, 0.0]
                p[axis] = sign
                p[u_axis], p[v_axis] = u, v
                position = (p[0] * half, (p[1] + 1) / 2 * height, p[2] * half)
                vertices.append((position, tuple(n), ((u + 1) / 2, (v + 1) / 2)))
            quad = [0, 1, 2, 0, 2, 3] if sign > 0 else [0, 2, 1, 0, 3, 2]
            indices += [base + i for i in quad]
    return model_file('default', vertices, indices, 'default')


def camera_model():
    """The camera-path marker: a body 8 x 6 x 12 inches with a lens 4 inches deep in front,
    looking along +z, centred on the origin."""
    vertices, indices = [], []
    for (cx, cy, cz), (hx, hy, hz) in (((0, 0, 0), (4, 3, 6)), ((0, 0, 8), (2, 2, 2))):
        for axis in range(3):
            for sign in (1, -1):
                n = [0, 0, 0]
                n[axis] = sign
                u_axis, v_axis = (axis + 1) % 3, (axis + 2) % 3
                base = len(vertices)
                for u, v in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                    p = [0.0, 0.0, 0.0]
                    p[axis] = sign
                    p[u_axis], p[v_axis] = u, v
                    position = (cx + p[0] * hx, cy + p[1] * hy, cz + p[2] * hz)
                    vertices.append((position, tuple(n), ((u + 1) / 2, (v + 1) / 2)))
                quad = [0, 1, 2, 0, 2, 3] if sign > 0 else [0, 2, 1, 0, 3, 2]
                indices += [base + i for i in quad]
    return model_file('camera', vertices, indices, 'camera')


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    for name, (width, height, faces) in PICTURES.items():
        write(os.path.join(data, name), dds_bytes(width, height, faces))
    write(os.path.join(data, 'default', 'default.bfm'), default_model())
    write(os.path.join(data, 'ui', 'camera.bfm'), camera_model())
    return 0


if __name__ == '__main__':
    sys.exit(main())
