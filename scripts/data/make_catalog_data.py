#!/usr/bin/env python3
"""Makes the placed models' catalog data, small stand-ins of our own:

- data/accessory/Patio Set8.bfm, the default placed model: a table and four stools in two
  materials (wood, drawn with the lattice picture of make_deck_data.py, and metal), a "placement" part (the footprint shown while designing) and a
  "preview" part (a plan-only mark);
- data/accessory/Bench.bfm: a bench 60 in wide with two "fx_snapmodel" points at its ends,
  facing out, so that benches join end to end;
- data/accessory/Planter.bfm: a planter box with an "fx_snapsurf" part (it sits on surfaces);
- data/accessory/accessory.inf: their descriptions ("Filename", "Category", "Name",
  "_SnapToSurface");
- data/part/Smooth Sphere2.bfm (the default part, a sphere 24 in across) and
  data/part/Block.bfm (a block 12 x 12 x 12 in);
- data/default/default_style_preview.dds, the thumbnail of a style that has none of its own
  (200 x 200, 32-bit, a grey swatch with a darker frame);
- data/ui/ies_preview.bfm, the stage light profiles are shown on: a floor at height 0 reaching
  back to z 0 and a back wall standing at z 0;
- the thumbnail tests' models in catalog/tests/fixtures/: a rug 200 x 150 x 2, a chair and a
  lamp post 8 x 100 x 8;
- the library browser's pictures: data/ui/bitmaps/2068.png, 2069.png and 2070.png, the cells of
  the Small, Medium and Large thumbnails (90 x 106, 122 x 137, 210 x 226), a ramp of green that
  the grid turns into a shading of the theme's background (128 keeps it, below darkens, above
  lightens): a darker frame, a light top fading down; the splitter's grips 8352.png and 8353.png
  (24 x 4, dots with alpha);
- data/logo/Acme.jpg (120 x 40) and Acme_sm.tga (32 x 16, alpha), the logos of the maker
  "[#COMPANY]Acme, inc", each a green band with the name "ACME" lettered across it (the small
  one is all the library's category button of the maker shows), which data/global_defines.inf names ACME (the maker's comma cannot stand
  in a comma-separated category list); data/global_excludes.inf excludes the category Retired,
  so data/accessory/Old Bench.bfm never shows, and the category Base pictures, which the pictures
  that tinted pictures are made from carry, so a library lists the tinted picture alone; accessory.inf gives the models levels
  ("Furniture|Seating"), the category Benches, the maker and a "Website" row;
- data/product/corvane/: the product of a maker that product legends list, Corvane Planter.bfm
  (a stone planter), its information table corvane.inf (maker "[#COMPANY]Corvane-2", a
  "Product" column); its preview picture is drawn by the program into the folder's preview cache.
  No library lists the folder, so the browsers' lists stay as they are.

Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_catalog_data.py [data folder]   (default: data/ beside scripts/)
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_plant_data import box, dome, mesh_record, model_file  # noqa: E402
from make_sky_pictures import dds_bytes, field  # noqa: E402
from make_plant_data import tga  # noqa: E402
from make_retoucher_ui_data import png  # noqa: E402
from make_startup_data import write  # noqa: E402
from make_terrain_textures import jpeg  # noqa: E402

IDENTITY = (1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)
WOOD = (0.55, 0.36, 0.2, 1.0)
METAL = (0.3, 0.32, 0.35, 1.0)
STONE = (0.62, 0.6, 0.56, 1.0)


def part(name, meshes=(), children=(), matrix=IDENTITY):
    out = struct.pack('<I', 0x22222222) + field(name, 256) + struct.pack('<16f', *matrix)
    out += struct.pack('<4I', 0, len(meshes), len(children), 0)
    for m in meshes:
        out += m
    for c in children:
        out += c
    return out


def merged(*boxes):
    """One mesh of several boxes."""
    vertices, indices = [], []
    for b in boxes:
        v, i = box(*b)
        indices += [len(vertices) + k for k in i]
        vertices += v
    return vertices, indices


def mesh(shape, colour, material):
    return mesh_record(shape[0], shape[1], colour, material)


def textured_mesh(shape, colour, material, texture):
    """A mesh record as mesh_record writes one, with a picture: the table top shows its lattice,
    so that a change of its texture scale shows."""
    plain = mesh_record(shape[0], shape[1], colour, material)
    name = material.encode('utf-16-le') + bytes(2)
    at = plain.index(name, 32)
    # The texture name's length (with its terminator): after the counts (32 + 20 bytes), the
    # material's mark (12), colour (16), values (12) and its first word.
    head = bytearray(plain[:at])
    length_at = 32 + 20 + 12 + 16 + 12 + 4
    struct.pack_into('<I', head, length_at, len(texture) + 1)
    return bytes(head) + name + texture.encode('utf-16-le') + bytes(2) + plain[at + len(name) + 2:]


def patio_set():
    table = merged((-20, 26, -20, 20, 28, 20), (-2, 0, -2, 2, 26, 2), (-10, 0, -10, 10, 1, 10))
    stools = merged(*[(x - 6, 0, z - 6, x + 6, 16, z + 6) for x, z in ((-32, 0), (32, 0), (0, -32), (0, 32))])
    footprint = merged((-40, 0, -40, 40, 0.25, 40))
    mark = merged((-3, 0, -3, 3, 0.5, 3))
    return model_file(part('Patio Set8', children=(
        part('table', (textured_mesh(table, WOOD, 'wood', 'data\\accessory\\texture\\Lattice4.jpg'),)),
        part('stools', (mesh(stools, METAL, 'metal'),)),
        part('placement_area', (mesh(footprint, METAL, 'metal'),)),
        part('preview_mark', (mesh(mark, WOOD, 'wood'),)))))


def bench():
    seat = merged((-30, 16, -10, 30, 18, 10), (-28, 0, -8, -24, 16, 8), (24, 0, -8, 28, 16, 8))
    # The snap frame turns the part's y axis into its facing: out of each end.
    right = (0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 30, 9, 0, 1)
    left = (0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, -30, 9, 0, 1)
    return model_file(part('Bench', (mesh(seat, WOOD, 'wood'),), (
        part('fx_snapmodel_right', matrix=right), part('fx_snapmodel_left', matrix=left))))


def planter():
    body = merged((-12, 0, -12, 12, 18, 12))
    return model_file(part('Planter', (mesh(body, STONE, 'stone'),), (part('fx_snapsurf'),)))


def sphere():
    v, i = dome(12, 24, 0, 16, 32)
    return model_file(part('Smooth Sphere2', (mesh_record(v, i, STONE, 'part'),)))


def block():
    return model_file(part('Block', (mesh(merged((-6, 0, -6, 6, 12, 6)), STONE, 'part'),)))


def style_preview():
    """A neutral swatch: light grey with a darker frame two pixels wide."""
    def pixel(x, y):
        edge = min(x, y, 199 - x, 199 - y) < 2
        return (150, 150, 154, 255) if edge else (205, 205, 210, 255)
    return dds_bytes(200, 200, [[[pixel(x, y) for x in range(200)] for y in range(200)]])


def ies_stage():
    floor = merged((-60, -1, -60, 60, 0, 0))
    wall = merged((-60, 0, 0, 60, 60, 1))
    return model_file(part('ies_preview', (mesh(floor, STONE, 'floor'), mesh(wall, STONE, 'wall'))))


def rug():
    return model_file(part('rug', (mesh(merged((-100, 0, -75, 100, 2, 75)), WOOD, 'rug'),)))


def chair():
    legs = [(x - 1, 0, z - 1, x + 1, 17, z + 1) for x in (-8, 8) for z in (-8, 8)]
    body = merged((-9, 17, -9, 9, 19, 9), (-9, 19, 7, 9, 36, 9), *legs)
    return model_file(part('chair', (mesh(body, WOOD, 'wood'),)))


def lamp_post():
    return model_file(part('lamp post', (mesh(merged((-4, 0, -4, 4, 100, 4)), METAL, 'metal'),)))


INF_HEADER = 'Filename\tCategory\tName\t_SnapToSurface\tWebsite\tMaker\n'
ACME_SITE = 'Acme web site,https://example.com/acme'


def cell_green(width, height, x, y):
    """The green value of a thumbnail cell picture: 100 on the frame, 150 at the top fading to
    132 at the bottom inside it."""
    if x == 0 or y == 0 or x == width - 1 or y == height - 1:
        return 100
    return 150 - (18 * y) // (height - 1)


def cell_picture(width, height):
    return png(width, height, lambda x, y: (40, cell_green(width, height, x, y), 40, 255))


def grip(x, y):
    """Three dots across a 24 x 4 strip."""
    on = y in (1, 2) and (x % 8) in (3, 4)
    return (110, 110, 118, 255 if on else 0)


# The maker's name as its logos spell it, five by seven cells a letter, one column apart.
ACME_LETTERS = (
    ('.###.', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'),
    ('.####', '#....', '#....', '#....', '#....', '#....', '.####'),
    ('#...#', '##.##', '#.#.#', '#.#.#', '#...#', '#...#', '#...#'),
    ('#####', '#....', '#....', '####.', '#....', '#....', '#####'),
)
ACME_WIDTH = 6 * len(ACME_LETTERS) - 1


def acme_lettered(x, y, left, top, cell):
    """Whether (x, y) falls on a stroke of "ACME" written from (left, top) in cells of that many
    pixels."""
    column, row = (x - left) // cell, (y - top) // cell
    if x < left or y < top or row >= 7 or column >= ACME_WIDTH or column % 6 == 5:
        return False
    return ACME_LETTERS[column // 6][row][column % 6] == '#'


def acme_logo(x, y):
    """A dark green band, 120 x 40, with the maker's name in light letters across it."""
    band = 8 <= y < 32 and not acme_lettered(x, y, (120 - 3 * ACME_WIDTH) // 2, 10, 3)
    return (40, 90, 50) if band else (230, 240, 230)


def acme_small(x, y):
    """The category button's picture, 32 x 16: the band and the name, the rest clear."""
    if not (2 <= y < 14 and 2 <= x < 30):
        return (0, 0, 0, 0)
    return (230, 240, 230, 255) if acme_lettered(x, y, (32 - ACME_WIDTH) // 2, 4, 1) else (40, 90, 50, 255)


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
    out = lambda *parts: os.path.join(data, *parts)  # noqa: E731
    write(out('accessory', 'Patio Set8.bfm'), patio_set())
    write(out('accessory', 'Bench.bfm'), bench())
    write(out('accessory', 'Planter.bfm'), planter())
    write(out('accessory', 'Old Bench.bfm'), bench())
    write(out('accessory', 'accessory.inf'), (INF_HEADER +
                                              'Patio Set8.bfm\tPatio,Furniture|Tables,ACME\tPatio Set\t\t' + ACME_SITE + '\tACME\n'
                                              'Bench.bfm\tPatio,Benches,Furniture|Seating\tBench\t\t\t\n'
                                              'Planter.bfm\tPatio\tPlanter\tH\t\t\n'
                                              'Fire Pit.bfm\tPatio\tFire Pit\t\t\t\n'
                                              'Old Bench.bfm\tRetired\tOld Bench\t\t\t\n').encode('ascii'))
    write(out('global_defines.inf'), b'DEFINE\tACME\t[#COMPANY]Acme, inc\n')
    write(out('global_excludes.inf'), b'EXCLUDE\tRetired\nEXCLUDE\tBase pictures\n')
    for resource, (w, h) in ((2068, (90, 106)), (2069, (122, 137)), (2070, (210, 226))):
        write(out('ui', 'bitmaps', '%d.png' % resource), cell_picture(w, h))
    for resource in (8352, 8353):
        write(out('ui', 'bitmaps', '%d.png' % resource), png(24, 4, grip))
    write(out('logo', 'Acme.jpg'), jpeg(120, 40, acme_logo))
    write(out('logo', 'Acme_sm.tga'), tga(32, 16, acme_small))
    write(out('product', 'corvane', 'Corvane Planter.bfm'), planter())
    write(out('product', 'corvane', 'corvane.inf'),
          b'Filename\tCategory\tManufacturer\tProduct\n'
          b'Corvane Planter.bfm\tPlanters\t[#COMPANY]Corvane-2\tCorvane Stone Planter CP-24\n')
    write(out('part', 'Smooth Sphere2.bfm'), sphere())
    write(out('part', 'Block.bfm'), block())
    write(out('default', 'default_style_preview.dds'), style_preview())
    write(out('ui', 'ies_preview.bfm'), ies_stage())
    fixtures = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'catalog', 'tests', 'fixtures')
    write(os.path.join(fixtures, 'rug.bfm'), rug())
    write(os.path.join(fixtures, 'chair.bfm'), chair())
    write(os.path.join(fixtures, 'lamp post.bfm'), lamp_post())
    print('catalog data written')
    return 0


if __name__ == '__main__':
    sys.exit(main())
