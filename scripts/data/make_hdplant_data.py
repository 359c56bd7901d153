#!/usr/bin/env python3
"""Makes the high-detail tree data, small stand-ins of our own:

- data/hdplant/0314.hdt: the tree new plants start with, a red oak described by eight styles,
  young and grown for each season on its own (winter, spring, summer, fall), in the tree
  description format ("TreeVersion" 103, each style "FileVersion" 104, every key in its place);
  the seasons share the tree's shape and differ in their leaves: a few dry brown ones held over
  winter, sparse light green ones in spring, the full dark green crown in summer and red ones
  in fall, falling in the wind;
- data/default/default.hdt: the tree grown in place of a missing description (one style);
- data/hdplant/bark/default_bark.jpg and data/hdplant/foliage/default_foliage.jpg: the bark
  and the summer foliage pictures the styles name; data/hdplant/foliage/oak_winter.jpg,
  oak_spring.jpg and oak_fall.jpg: the oak's leaves in the other seasons;
- data/hdplant/form/model/default_quada.bfm ... default_curlxyb.bfm: the eight leaf forms of
  the "Default" leaf type (flat, curled along, across and both ways; "a" for pictures about as
  wide as tall, "b" for wide ones), each four quads of four vertices in the x-z plane, the stem
  at the origin, the tip towards +z, facing +y; and fan3.bfm, a named form of three blades;
- data/hdplant/hdplant.inf: the description of 0314.hdt ("Filename", "Category", "DisplayName",
  "Botanical Name", "Zones", "Mature Age" in years, "Mature Height" in inches), so that the tree
  is shown by its name.

The tree descriptions are UTF-16LE text with a byte-order mark and CR LF line ends, as the
program's own writer makes them. Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_hdplant_data.py [data folder]   (default: data/ beside scripts/)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_startup_data import write  # noqa: E402
from make_terrain_textures import jpeg  # noqa: E402
from make_plant_data import mesh_record, model_file, part_record  # noqa: E402

BARK = 'data\\hdplant\\bark\\default_bark.jpg'
FOLIAGE = 'data\\hdplant\\foliage\\default_foliage.jpg'
FOLIAGE_LAYERS = 16


def number(value):
    """Floats as the program writes them: no trailing zeros, no trailing point."""
    text = ('%.6f' % value).rstrip('0').rstrip('.')
    return '0' if text in ('-0', '') else text


class Lines:
    def __init__(self):
        self.lines = []

    def put(self, key, value):
        self.lines.append('%s=%s' % (key, value))

    def flag(self, key, on):
        self.put(key, '1' if on else '0')

    def curve(self, key, points=None, var=0.0):
        """A graded value: its variation, the count of its points, then the points; no points
        keeps the value the style starts with."""
        points = points or []
        self.put('Var', number(var))
        self.put(key, '%d' % len(points))
        for i, (t, v) in enumerate(points):
            self.put('P%d' % i, '%s,%s' % (number(t), number(v)))

    def text(self):
        return ''.join(line + '\r\n' for line in self.lines).encode('utf-16-le')


def constant(value):
    return [(0, value), (1, value)]


def level(out, name, add_key, add, length, diameter, pitch, spacing, start=0.0):
    """A bough, branch or twig block: the placement on the level above, then the level itself."""
    out.flag(add_key, add)
    out.flag(name + 'UseEnd', True)
    out.flag(name + 'YawSymmetry', False)
    out.curve(name + 'StartDist', constant(start))
    out.curve(name + 'EndDist', constant(0))
    out.curve(name + 'Len', length)
    out.curve(name + 'LenScale')
    out.curve(name + 'Diam', constant(diameter))
    out.curve(name + 'Spacing', constant(spacing))
    out.curve(name + 'Yaw', constant(137))
    out.curve(name + 'Pitch', constant(pitch))
    out.curve(name + 'Roll')
    out.curve(name + 'Curl')
    out.curve(name + 'Gravity', constant(-10))
    out.curve(name + 'Crookedness', constant(15))
    out.curve(name + 'Clusters')
    out.put(name + 'Wind', '1')
    out.flag(name + 'LocalCurl', False)
    out.flag(name + 'LocalGravity', False)
    out.flag(name + 'AutoScaleDiam', True)
    out.curve(name + 'Probability')


def foliage(out, enabled, path, size, falls=False, share=100):
    out.flag('FoliageEnabled', enabled)
    out.put('FoliagePath', path)
    out.curve('FoliageSize', constant(size) if enabled else None)
    # Leaves from half an inch past the twig's foot to half an inch before its tip, two inches
    # apart, so that the short twigs of a young tree carry leaves too.
    out.curve('FoliageStartDist', constant(0.5) if enabled else None)
    out.curve('FoliageEndDist', constant(0.5) if enabled else None)
    out.curve('FoliageSpacing', constant(2) if enabled else None)
    for key in ('FoliageYaw', 'FoliagePitch', 'FoliageRoll', 'SunAngle', 'SunAngleStrength', 'FoliageGravity'):
        out.curve(key)
    out.flag('UseEndpoint', False)
    out.flag('YawSymmetry', False)
    out.put('Attach', '0')
    out.flag('FallInWind', enabled and falls)
    out.flag('Smooth', False)
    out.put('Shininess', '0')
    # The share of leaf places that carry a leaf: how dense the season's crown is.
    out.curve('FoliageProbability', constant(share) if enabled and share != 100 else None)
    out.put('FoliageType', 'Default')
    out.put('Curl', '0')
    out.curve('CurlAngle')


def style(out, age, seed, trunk, trunk_diam, bough, leaf, seasons=15, falls=False, picture=FOLIAGE, share=100):
    """One style: the tree at an age (months); trunk and bough lengths and the leaf size in inches;
    the season bits (1 winter, 2 spring, 4 summer, 8 fall) it is grown for; its leaves' picture
    and the percentage of leaf places that carry one."""
    out.put('FileVersion', '104')
    out.put('Age', number(age))
    out.put('Seed', '%u' % seed)
    out.put('Seasons', '%u' % seasons)
    out.flag('ExcludeTwigs', False)
    out.put('NumTrunks', '1')
    out.curve('TrunkLen', constant(trunk))
    out.curve('TrunkLenScale')
    out.curve('TrunkDiam', [(0, trunk_diam), (1, trunk_diam * 0.3)])
    out.curve('TrunkSpacing')
    out.curve('TrunkYaw')
    out.curve('TrunkPitch')
    out.curve('TrunkRoll')
    out.curve('TrunkCrookedness', constant(8))
    out.curve('TrunkCurl')
    out.curve('TrunkGravity')
    out.put('TrunkWind', '1')
    # Boughs spread from a third of the trunk up, longest low down, so the crown is round.
    level(out, 'Bough', 'AddBoughs', True, [(0, bough), (0.5, bough * 0.8), (1, bough * 0.3)],
          trunk_diam * 0.35, 50, trunk / 8, trunk / 3)
    level(out, 'Branch', 'AddBranches', True, constant(bough / 3), trunk_diam * 0.12, 40, bough / 6)
    level(out, 'Twig', 'AddTwigs', True, constant(bough / 10), 0.4, 35, bough / 20)
    out.put('Bark', BARK)
    out.put('BarkSize', '48')
    out.put('BarkAngle', '0')
    out.put('BarkOffset', '0,0')
    out.put('BarkShininess', '0')
    for i in range(FOLIAGE_LAYERS):
        foliage(out, i == 0, picture if i == 0 else '', leaf, falls, share)


def tree(styles):
    out = Lines()
    out.put('TreeVersion', '103')
    out.flag('ShadowsEnabled', True)
    out.put('ShadowIntensity', '30')
    out.put('SkeletonEnabled', '0')
    out.put('NumStyles', '%d' % len(styles))
    for s in styles:
        style(out, *s)
    return b'\xff\xfe' + out.text()


# A red oak: 7 ft at 5 years, 15 ft at 20; the crown about as wide as the tree is tall. Each
# season has its own young and grown style, so that a tree between the two ages blends within
# its season: the same seeds give every season the same trunk and boughs, the leaves tell the
# seasons apart by their picture and their density. Red oaks hold a few dry leaves in winter.
WINTER_LEAVES = 'data\\hdplant\\foliage\\oak_winter.jpg'
SPRING_LEAVES = 'data\\hdplant\\foliage\\oak_spring.jpg'
FALL_LEAVES = 'data\\hdplant\\foliage\\oak_fall.jpg'
# (season bit, leaves falling in the wind, picture, percentage of leaf places with a leaf)
SEASONS = [(1, False, WINTER_LEAVES, 15), (2, False, SPRING_LEAVES, 45), (4, False, FOLIAGE, 100),
           (8, True, FALL_LEAVES, 70)]
RED_OAK = ([(60, 1, 84, 3, 40, 4, bit, falls, picture, share) for bit, falls, picture, share in SEASONS] +
           [(240, 2, 180, 9, 140, 5, bit, falls, picture, share) for bit, falls, picture, share in SEASONS])
DEFAULT_TREE = [(60, 7, 120, 5, 70, 5)]


def bark(x, y):
    """Grey-brown furrowed bark: dark vertical furrows that wander a little."""
    furrow = (x + (y // 8) % 3 + (y // 21) % 2 * 2) % 9
    shade = 30 if furrow in (0, 1) else 0
    grain = ((x * 5 + y * 3) % 7) * 3
    return (max(0, 118 - shade + grain), max(0, 100 - shade + grain), max(0, 84 - shade + grain // 2))


def leaves(x, y):
    """Oak leaves in several greens: a fixed hash per 6-pixel cell picks the leaf's shade."""
    cell = ((x // 6) * 73856093) ^ ((y // 6) * 19349663)
    shade = (cell >> 4) % 6 * 10
    vein = 14 if (x % 6 == 3 or y % 6 == 3) else 0
    return (40 + shade // 2, min(255, 96 + shade - vein), 30 + shade // 3)


def leaves_in(base):
    """The oak's leaf pattern in another season's colour: the summer picture's cells and veins
    with their shades moved to the base colour."""
    def pixel(x, y):
        r, g, b = leaves(x, y)
        summer = leaves(0, 0)
        return tuple(max(0, min(255, c + (v - s))) for c, v, s in zip(base, (r, g, b), summer))
    return pixel


# The leaves' colour by season: dry brown, light yellow-green, (summer's own green), oak red.
SEASON_PICTURES = {'oak_winter.jpg': (120, 86, 52), 'oak_spring.jpg': (128, 176, 60),
                   'oak_fall.jpg': (170, 48, 30)}


def leaf_form(columns, rows, half_width):
    """A leaf of columns x rows quads, each of its own four vertices: x across the leaf
    (-half_width..half_width), z along it from the stem (0..1), facing +y; the picture's bottom
    middle at the stem."""
    vertices, indices = [], []
    for r in range(rows):
        for c in range(columns):
            base = len(vertices)
            x0, x1 = -half_width + 2 * half_width * c / columns, -half_width + 2 * half_width * (c + 1) / columns
            z0, z1 = r / rows, (r + 1) / rows
            u0, u1 = c / columns, (c + 1) / columns
            for x, z, u in ((x0, z0, u0), (x0, z1, u0), (x1, z1, u1), (x1, z0, u1)):
                vertices.append(((x, 0, z), (0, 1, 0), (u, 1 - z)))
            indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return vertices, indices


def fan_form():
    """Three blades from the stem, the middle one straight, the others 30 degrees aside."""
    vertices, indices = [], []
    for angle in (-30, 0, 30, 0):
        a = math.radians(angle)
        base = len(vertices)
        for x, z, u, v in ((-0.15, 0, 0, 1), (-0.15, 1, 0, 0), (0.15, 1, 1, 0), (0.15, 0, 1, 1)):
            vertices.append(((x * math.cos(a) + z * math.sin(a), 0, -x * math.sin(a) + z * math.cos(a)),
                             (0, 1, 0), (u, v)))
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return vertices, indices


# The eight default forms: flat, curled along (x), across (y) and both ways, for narrow and wide
# pictures; curling bends them at the joints between their quads.
DEFAULT_FORMS = {'quad': (2, 2), 'curlx': (1, 4), 'curly': (4, 1), 'curlxy': (2, 2)}


def form_model(vertices, indices):
    return model_file(part_record('', [mesh_record(vertices, indices, (1, 1, 1, 1), 'leaf')]))


INF = ('Filename\tCategory\tDisplayName\tBotanical Name\tZones\tMature Age\tMature Height\n'
       '0314.hdt\tTrees\tRed Oak\tQuercus rubra\t3,4,5,6,7,8\t20\t360\n')


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    out = lambda *parts: os.path.join(data, *parts)  # noqa: E731
    write(out('hdplant', '0314.hdt'), tree(RED_OAK))
    write(out('default', 'default.hdt'), tree(DEFAULT_TREE))
    write(out('hdplant', 'hdplant.inf'), INF.encode('ascii'))
    write(out('hdplant', 'bark', 'default_bark.jpg'), jpeg(64, 64, bark))
    write(out('hdplant', 'foliage', 'default_foliage.jpg'), jpeg(64, 64, leaves))
    for name, base in SEASON_PICTURES.items():
        write(out('hdplant', 'foliage', name), jpeg(64, 64, leaves_in(base)))
    for name, (columns, rows) in DEFAULT_FORMS.items():
        for suffix, half_width in (('a', 0.5), ('b', 1.0)):
            write(out('hdplant', 'form', 'model', 'default_%s%s.bfm' % (name, suffix)),
                  form_model(*leaf_form(columns, rows, half_width)))
    write(out('hdplant', 'form', 'model', 'fan3.bfm'), form_model(*fan_form()))
    print('high-detail tree data written')
    return 0


if __name__ == '__main__':
    sys.exit(main())
