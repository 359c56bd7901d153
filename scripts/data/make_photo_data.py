#!/usr/bin/env python3
"""Makes the data of Sodwick ZezavPlan, the photo program, that is ours to make:

- data/default/default_backpicture.jpg: the photograph a new photo design starts over, 1200 by
  800 pixels, synthetic: sky, a house with its roof, wall and door, and the lawn in front, each
  a flat colour so that the picture can be found again on the screen.
- resources/zezavplan/strings.txt: the photo program's string table: Sodwick Designer's, with
  the photo program's document strings, its photo commands and its palette's tooltips.
- the photo shapes' default pictures: data/picture/tree12.tga and data/picture/dog6.tga (256 by
  128, cut out by their alpha), the plant picture data/plant_picture/Orange Profusion Zinnia.tga
  with its description row in data/plant_picture/plant_picture.inf (botanical name, zones,
  mature age in years, mature height), and the square ground tile data/region/grass53.jpg.
- the photo lights and accessories: data/light/Garden Light18.bfm, the default photo light (a
  post lamp whose emitter part "fx_lt_01" glows about itself: a spotlight's emitter facing +z,
  out of the photograph, laid its beam off to the side of the post), data/light/Garden
  Light19.bfm (a glow lamp, emitter "fx_lt_xx"), data/light/Garden Light20.bfm (a glass block
  lamp without an emitter part: its glow lies at its box centre, which is the glass's own, as a
  lamp that glows through its whole body does), data/accessory/Planter Box.bfm (100 by 50 by 20), and the beam and glow pictures
  data/effect/zezav_spotlight.dds and data/effect/zezav_pointlight.dds (64 by 64, white, their
  strength in the alpha: the spot's fades from its bottom row, the glow's from its centre).
- the picture billboards' records: data/picture/picture.inf gives each picture its height in
  inches (dog6.tga 30; three 8 by 8 signs with the heights 8000, 3 and "x", which the billboard
  clamps to 6000, to 6, and ignores); and two background photographs in
  data/picture2/background/: house_wide.jpg (2:1, 200 by 100) and house_classic.jpg (4:3, 160
  by 120), one flat colour each above a lawn.

Deterministic: run it again and the files come out byte for byte the same.
Usage: scripts/data/make_photo_data.py [source root]   (default: the root above scripts/)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_terrain_textures import jpeg  # noqa: E402
from make_hedge_data import tga32  # noqa: E402
from make_catalog_data import merged, mesh, part  # noqa: E402
from make_plant_data import mesh_record, model_file  # noqa: E402
from make_sky_pictures import dds_bytes  # noqa: E402

WIDTH, HEIGHT = 1200, 800

# The picture's areas, painted in order (later ones over earlier ones): name, box, colour.
AREAS = [
    ('sky', (0, 0, WIDTH, 560), (150, 190, 230)),
    ('lawn', (0, 560, WIDTH, HEIGHT), (80, 140, 60)),
    ('roof', (340, 160, 860, 260), (120, 60, 50)),
    ('wall', (380, 260, 820, 560), (200, 170, 130)),
    ('door', (560, 420, 640, 560), (90, 60, 40)),
]

# Points well inside each area (picture pixels), which tests measure on the screen.
PROBES = {'sky': (100, 100), 'roof': (600, 200), 'wall': (450, 380), 'door': (600, 500), 'lawn': (200, 700)}


def picture(x, y):
    colour = AREAS[0][2]
    for _name, (x0, y0, x1, y1), c in AREAS:
        if x0 <= x < x1 and y0 <= y < y1:
            colour = c
    return colour


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temp = path + '.tmp'
    with open(temp, 'wb') as f:
        f.write(data)
    os.replace(temp, path)


# The photo program's own texts, over Sodwick Designer's of the same number.
PHOTO_STRINGS = [
    (5001, 'Sodwick ZezavPlan\\n\\nLandscape\\nLandscapes (*.swh)\\n.swh\\nswh.Document\\nLandscape'),
    (9635, 'swh'),
    (1999, 'Night\\nToggle between day and night'),
    (1549, 'Region\\nAdd a region\\nClick to place the region\'s points; double-click to finish'),
    (1550, 'Accessory\\nAdd an accessory\\nClick to place the accessory'),
    (1551, 'Plant\\nAdd a plant\\nClick to place the plant'),
    (1552, 'Light\\nAdd a light\\nClick to place the light'),
    (1553, 'Mask\\nAdd a mask\\nClick to place the mask\'s points; double-click to finish'),
    (1554, 'Text\\nAdd text\\nClick to place the text'),
    (1555, 'Edging\\nAdd edging\\nClick to place the edging\'s points; double-click to finish'),
    (1556, 'Picture\\nAdd a picture\\nClick to place the picture'),
    (1557, 'Retaining Wall\\nAdd a retaining wall\\nClick to place the wall\'s points; double-click to finish'),
    (7545, 'Plants'), (7546, 'Regions'), (7547, 'Pictures'), (7548, 'Accessories'), (7549, 'Edging'),
    (7550, 'Retaining Walls'), (7551, 'Lights'), (7552, 'Masks'), (7553, 'Text'), (7589, '3D Designs'),
    (9020, 'Add text.'),
    (9021, 'Add a retaining wall.\\nRetaining walls can be straight or curved.\\nYou can adjust the edging height at each point if needed.'),
    (9022, 'Add a region filled with a material.\\nUseful for creating lawns, flower beds, playgrounds, driveways, and more.'),
    (9023, 'Add an accessory.\\nA variety of accessories are available, including lawn furniture, trellises, fencing, and more.'),
    (9024, 'Add a landscape light.\\nStyles include path lights, deck lights, Japanese lanterns, and more.'),
    (9025, 'Add a photo or other picture.\\nA large variety of pictures are available, including animals, people, planters, container gardens, and more.\\nUse the <b>Picture Import Wizard </b>to import custom photos.'),
    (9026, 'Add a plant picture.\\nThousands of plants are available, including flowers, trees, shrubs, tropical, and more.\\nUse the <b>Plant Creation Wizard </b> to create a custom plant.\\nUse the <b>Picture Import Wizard </b>to import a custom plant picture.'),
    (9027, 'Add edging.\\nA wide variety of materials are available, including brick, stone, concrete, and wood.\\nYou can adjust the edging height at each point if needed.'),
    (9028, 'Add a mask which prevents other objects from drawing over the background.'),
    (9029, 'Import a photo or other picture using the wizard.'),
    (9030, 'Import a 3D design using the wizard.\\nCreate a 3D design and place it over your photo.'),
    (9031, 'Toggle between day and night.'),
    (9032, '(Ctrl+P)\\nPrint your design.'),
    # The photo light tool's prompt and add command.
    (1517, 'Landscape Light\\nAdd a Landscape Light\\nAdd Landscape Light $BAR $LCLICK to add a landscape light $BAR '
           'hold $CTRL $PLUS $LCLICK to add more than one $BAR $F1'),

    # The photo program's rich tooltips and its Show/Hide Objects labels.
    (9000, '(Ctrl+Z)\\nUndo your last action or selection.'),
    (9001, '(Ctrl+Shift+Z)\\nRedo your last undone action or selection.'),
    (9002, '(Ctrl+O)\\nOpen a saved design.'),
    (9003, '(Ctrl+S)\\nSave the design to a disk file.\\nFiles are backed up automatically when the <b>Auto Backup </b>feature is enabled.'),
    (9004, '(Ctrl+X)\\nCut the selection and move it to the clipboard.'),
    (9005, '(Ctrl+C)\\nCopy the selected objects to the clipboard.'),
    (9006, '(Ctrl+V)\\nPaste the contents of the clipboard.'),
    (9007, 'Delete the selection.'),
    (9008, '(T key)\\nSelect and move objects.'),
    (9009, '(S key)\\nSelect and scale objects.\\nObjects are scaled evenly.\\nSome objects provide additional scaling options via the Property window.'),
    (9010, '(Middle mouse button)\\nPan the view.'),
    (9011, '(Left+Right mouse buttons)\\nZoom the view in or out.'),
    (10502, '(+ and - keys)\\nAdjust the view height.'),
    (9012, 'Zoom into a rectangular area of the design.'),
    (9013, '(Z key)\\nZoom the view to the current selection.\\nIf nothing is selected, the view will zoom out until the entire design is visible.'),
    (9014, "Edit the points that define this object's shape.\\nWhen you are finished editing points, click Edit Points again to leave point editing mode."),
    (9015, 'Toggle Insert Points mode.\\nTo insert a point, click on the edge of the shape.'),
    (9016, 'Deleted the selected points.'),
    (10170, "Edit this plant's common and botanical names."),
    (9017, '(R key)\\nSelect and rotate objects.\\nSome objects provide additional rotation options via the Property window.'),
    (9018, '(<b>Ctrl+F</b>)\\nDraw the selected objects on top of other objects.\\nFor finer control, use the <b>Bring Forward </b>command (<b>F </b> key).'),
    (9019, '(<b>Ctrl+B</b>)\\nDraw the selected objects beneath other objects.\\nFor finer control, use the <b>Send Backward </b>command (<b>B </b> key).'),
    (6607, 'Plants'),
    (6608, 'Lights'),
    (6610, 'Regions'),
    (6667, 'Pictures'),
    (6609, 'Accessories'),
    (6668, 'Edging'),
    (6669, 'Retaining Walls'),
    (6611, 'Masks'),
    (6612, 'Text'),
    (8591, '3D Designs'),
    (1048, 'Print'),
    # The photo program's own menu commands: menu text and help-bar prompt.
    (1033, 'Background Picture\\nChoose the photograph the design is drawn over\\nChoose the photograph the design is drawn over'),
    (1049, 'Export to File\\nSave the design over its photograph as a picture file\\nSave the design over its photograph as a picture file'),
    (4386, 'Environment Settings\\nChange the light of day and night over the photograph\\nChange the light of day and night over the photograph'),
    (57664, 'About Sodwick ZezavPlan\\nShow the program\'s version and legal notice\\nShow the program\'s version and legal notice'),
    # The picture import wizard's photo types and its background message.
    (3500, 'Background Zezav (of your existing landscape)'),
    (3501, 'Other Zezav (such as a favorite animal)'),
    (3502, 'Plant'),
    (3504, 'Region Material'),
    (3521, 'Edging or Retaining Wall Material'),
    (6576, 'Your background picture was imported successfully.\\n\\nTo edit the imported picture, click '
           'Settings > Background Picture. Or, if you change the original picture, then you can re-run the '
           'wizard to import it.'),
]

def strings(designer_table):
    own = {number for number, _ in PHOTO_STRINGS}
    lines = ['# Sodwick ZezavPlan string table, made by scripts/data/make_photo_data.py from Sodwick',
             '# Designer\'s: number<TAB>text (UTF-8). \\n is a line feed, \\t a tab, \\\\ a backslash.',
             '', '# The photo program\'s own texts']
    lines += ['%d\t%s' % (number, text) for number, text in PHOTO_STRINGS]
    lines += ['', '# Sodwick Designer\'s texts']
    for raw in designer_table.split('\n'):
        if not raw or raw.startswith('#'):
            continue
        number = raw.split('\t', 1)[0]
        if number.isdigit() and int(number) in own:
            continue
        lines.append(raw)
    return ('\n'.join(lines) + '\n').encode()


# The photo shapes' pictures: flat shapes on a transparent ground, so that a test finds them.
def tree(x, y):
    # A round crown over a trunk, 128 by 256.
    if (x - 64) ** 2 + (y - 90) ** 2 < 60 ** 2:
        return (40, 110, 40, 255)
    if 56 <= x < 72 and 90 <= y < 250:
        return (100, 70, 40, 255)
    return (0, 0, 0, 0)


def dog(x, y):
    # A body, a head and four legs, 256 by 128.
    inside = (40 <= x < 190 and 40 <= y < 90) or ((x - 205) ** 2 + (y - 45) ** 2 < 28 ** 2) or \
        any(lx <= x < lx + 14 and 88 <= y < 124 for lx in (50, 80, 150, 172))
    return (150, 100, 50, 255) if inside else (0, 0, 0, 0)


def zinnia(x, y):
    # Orange flower heads over a green mound, 128 by 128.
    for cx, cy in ((40, 40), (88, 36), (64, 64)):
        if (x - cx) ** 2 + (y - cy) ** 2 < 16 ** 2:
            return (240, 120, 20, 255)
    if (x - 64) ** 2 + (y - 110) ** 2 < 52 ** 2 and y < 128:
        return (50, 120, 40, 255)
    return (0, 0, 0, 0)


def grass(x, y):
    # A square tile of blades that repeats without a seam.
    shade = ((x * 7 + y * 13) % 23) - 11
    return (60 + shade, 130 + shade, 50 + shade // 2)


PLANT_PICTURE_INF = ('Filename\tCategory\tBotanical Name\tZones\tMature Age\tMature Height\n'
                     'Orange Profusion Zinnia.tga\tAnnuals\tZinnia \'Profusion Orange\'\t'
                     '2,3,4,5,6,7,8,9,10,11\t1\t12\n')


PICTURE_INF = ('Filename\tCategory\tHeight\n'
               'dog6.tga\tAnimals\t30\n'
               'sign_giant.tga\tSigns\t8000\n'
               'sign_small.tga\tSigns\t3\n'
               'sign_plain.tga\tSigns\tx\n')


def sign(x, y):
    return (200, 40 + 20 * (x % 4), 40, 255)


def backdrop(colour):
    def paint(x, y, height):
        return colour if y < height * 2 // 3 else (70, 140, 60)
    return paint


def billboard_data(root):
    write(os.path.join(root, 'data', 'picture', 'picture.inf'), PICTURE_INF.encode())
    for name in ('sign_giant.tga', 'sign_small.tga', 'sign_plain.tga'):
        write(os.path.join(root, 'data', 'picture', name), tga32(8, 8, sign))
    folder = os.path.join(root, 'data', 'picture2', 'background')
    wide = backdrop((90, 150, 220))
    classic = backdrop((220, 180, 90))
    write(os.path.join(folder, 'house_wide.jpg'), jpeg(200, 100, lambda x, y: wide(x, y, 100)))
    write(os.path.join(folder, 'house_classic.jpg'), jpeg(160, 120, lambda x, y: classic(x, y, 120)))


def shape_pictures(root):
    write(os.path.join(root, 'data', 'picture', 'tree12.tga'), tga32(128, 256, tree))
    write(os.path.join(root, 'data', 'picture', 'dog6.tga'), tga32(256, 128, dog))
    write(os.path.join(root, 'data', 'plant_picture', 'Orange Profusion Zinnia.tga'), tga32(128, 128, zinnia))
    write(os.path.join(root, 'data', 'plant_picture', 'plant_picture.inf'), PLANT_PICTURE_INF.encode())
    write(os.path.join(root, 'data', 'region', 'grass53.jpg'), jpeg(128, 128, grass))


METAL = (0.25, 0.25, 0.27, 1.0)
GLASS = (1.0, 0.95, 0.8, 1.0)
CLAY = (0.7, 0.42, 0.3, 1.0)


def emitter(x, y, z):
    """One triangle in the x-y plane at depth z whose face points +z."""
    vertices = [((x, y, z), (0, 0, 1), (0, 0)), ((x + 0.5, y, z), (0, 0, 1), (1, 0)),
                ((x, y + 0.5, z), (0, 0, 1), (0, 1))]
    return mesh_record(vertices, [0, 1, 2], GLASS, 'emitter')


def garden_light(name, emitter_name):
    post = merged((-1, 0, -1, 1, 20, 1), (-3, 0, -3, 3, 0.5, 3))
    head = merged((-3, 20, -3, 3, 24, 3))
    children = [part('post', (mesh(post, METAL, 'metal'),)), part('head', (mesh(head, METAL, 'metal'),))]
    if emitter_name:
        children.append(part(emitter_name, (emitter(0, 22, 3.1),)))
    return model_file(part(name, children=tuple(children)))


def glass_block_light(name):
    # No emitter part, so the glow lies at the box centre: the glass spans the lamp's height but
    # for the foot plate and the cap, so that centre is the glass's own. A post lamp without an
    # emitter would glow about the middle of its post, well below its head.
    fittings = merged((-4, 0, -4, 4, 1, 4), (-1.5, 19, -1.5, 1.5, 20, 1.5))
    glass = merged((-5, 1, -5, 5, 19, 5))
    return model_file(part(name, children=(part('base', (mesh(fittings, METAL, 'metal'),)),
                                           part('globe', (mesh(glass, GLASS, 'glass'),)))))


def planter_box():
    return model_file(part('Planter Box', (mesh(merged((-50, 0, -10, 50, 50, 10)), CLAY, 'clay'),)))


def beam_picture(x, y, size=64):
    # Strongest at the bottom row, where the emitter is, and along the middle.
    along = y / (size - 1)
    across = 1.0 - abs(x - (size - 1) / 2) / ((size - 1) / 2)
    return (255, 255, 255, int(round(255 * along * across)))


def glow_picture(x, y, size=64):
    c = (size - 1) / 2
    r = min(1.0, ((x - c) ** 2 + (y - c) ** 2) ** 0.5 / c)
    return (255, 255, 255, int(round(255 * (1.0 - r) ** 2)))


def photo_lights(root):
    write(os.path.join(root, 'data', 'light', 'Garden Light18.bfm'), garden_light('Garden Light18', 'fx_lt_01'))
    write(os.path.join(root, 'data', 'light', 'Garden Light19.bfm'), garden_light('Garden Light19', 'fx_lt_xx'))
    write(os.path.join(root, 'data', 'light', 'Garden Light20.bfm'), glass_block_light('Garden Light20'))
    write(os.path.join(root, 'data', 'accessory', 'Planter Box.bfm'), planter_box())
    size = 64
    for name, fn in (('zezav_spotlight.dds', beam_picture), ('zezav_pointlight.dds', glow_picture)):
        rows = [[fn(x, y) for x in range(size)] for y in range(size)]
        write(os.path.join(root, 'data', 'effect', name), dds_bytes(size, size, [rows]))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
    with open(os.path.join(root, 'resources', 'designer', 'strings.txt'), encoding='utf-8') as f:
        designer = f.read()
    write(os.path.join(root, 'resources', 'zezavplan', 'strings.txt'), strings(designer))
    write(os.path.join(root, 'data', 'default', 'default_backpicture.jpg'), jpeg(WIDTH, HEIGHT, picture))
    shape_pictures(root)
    photo_lights(root)
    billboard_data(root)


if __name__ == '__main__':
    main()
