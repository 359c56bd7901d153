#!/usr/bin/env python3
"""Makes the high-detail tree data, small stand-ins of our own:

- data/hdplant/0314.hdt: the tree new plants start with, a red oak described by three styles
  (young, middle-aged and old, all seasons), in the tree description format ("TreeVersion" 103,
  each style "FileVersion" 104, every key in its place);
- data/default/default.hdt: the tree grown in place of a missing description (one style);
- data/hdplant/bark/default_bark.jpg and data/hdplant/foliage/default_foliage.jpg: the bark
  and foliage pictures the styles name;
- data/hdplant/hdplant.inf: the description of 0314.hdt ("Filename", "Category", "DisplayName",
  "Botanical Name", "Zones", "Mature Age" in years, "Mature Height" in inches), so that the tree
  is shown by its name.

The tree descriptions are UTF-16LE text with a byte-order mark and CR LF line ends, as the
program's own writer makes them. Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_hdplant_data.py [data folder]   (default: data/ beside scripts/)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_startup_data import write  # noqa: E402
from make_terrain_textures import jpeg  # noqa: E402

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


def foliage(out, enabled, path, size):
    out.flag('FoliageEnabled', enabled)
    out.put('FoliagePath', path)
    out.curve('FoliageSize', constant(size) if enabled else None)
    for key in ('FoliageStartDist', 'FoliageEndDist', 'FoliageSpacing', 'FoliageYaw', 'FoliagePitch',
                'FoliageRoll', 'SunAngle', 'SunAngleStrength', 'FoliageGravity'):
        out.curve(key)
    out.flag('UseEndpoint', False)
    out.flag('YawSymmetry', False)
    out.put('Attach', '0')
    out.flag('FallInWind', enabled)
    out.flag('Smooth', False)
    out.put('Shininess', '0')
    out.curve('FoliageProbability')
    out.put('FoliageType', 'Default')
    out.put('Curl', '0')
    out.curve('CurlAngle')


def style(out, age, seed, trunk, trunk_diam, bough, leaf):
    """One style: the tree at an age (months); trunk and bough lengths and the leaf size in inches."""
    out.put('FileVersion', '104')
    out.put('Age', number(age))
    out.put('Seed', '%u' % seed)
    out.put('Seasons', '15')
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
        foliage(out, i == 0, FOLIAGE if i == 0 else '', leaf)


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


# A red oak: 10 ft at 5 years, 30 ft at 20, 50 ft at 40; the crown about as wide as the tree is tall.
RED_OAK = [(60, 1, 84, 3, 40, 4), (240, 2, 180, 9, 140, 5), (480, 3, 300, 16, 240, 6)]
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
    print('high-detail tree data written')
    return 0


if __name__ == '__main__':
    sys.exit(main())
