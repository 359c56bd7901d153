# Pictures and wizards with real files: the style pictures and defaults of the Tools menu's
# wizards, a picture of an installed package laid in the plan upright and flat, the design
# carrying it archived, and a point list of elevations imported.
import math
import os
import re
import shutil
import time

import xsession
from designer.session import *  # noqa: F401,F403
from designer.wizards import (click_to_place_in_plan, usermodel_file_dialog, usermodel_next, usermodel_page_point,
                              usermodel_wizard, open_satellite_wizard, plain_png)

# An RGBA PNG of an installed package (debconf's, on every Debian system).
LOGO_PNG = "/usr/share/pixmaps/debian-logo.png"
# A drawing of an installed package (librecad-data's) whose lines all lie at one height.
LIBRECAD_DXF = "/usr/share/librecad/library/kinetics/kin25.dxf"
# The Tools menu's places of the wizards, counted from its first item.
TOOLS_PLACES = {"Landscape Wizard": 0, "House Wizard": 1, "Deck Wizard": 2, "Pond Wizard": 3, "Accent Wizard": 4,
                "Pool Wizard": 5, "Picture Import Wizard": 7, "Terrain Elevation Import Wizard": 10}
PICTURE_WIDTH_FIELD = (977, 308)    # the selected picture's panel: Width
PICTURE_TILT_FIELD = (977, 380)     # and Tilt angle


def tools_wizard(title):
    """The wizard of the title opened from its place in the Tools menu, drawn."""
    usermodel_wizard(title, (TOOLS_PLACES[title],), 20)
    return drawn_window(title, 60)


def wizard_rect(wizard):
    return (wizard.left, wizard.top, wizard.right, wizard.bottom)


def next_page(wizard, name):
    """Next at the wizard's foot; the new page once drawn and still, shot under the name."""
    rect = wizard_rect(wizard)
    before = settled(rect)
    x.click(wizard.left + wizard.width - 227, wizard.top + wizard.height - 27)
    changed_from(before, rect, "the wizard's next page", 45)
    page = settled(rect)
    page.crop(*rect).save_png(os.path.join(pictures, name + ".png"))
    return page


def cancel_wizard(wizard):
    """Cancel at the wizard's foot and Yes to its question (Return takes the first button)."""
    before = set(w.id for w in xsession.windows())
    x.click(wizard.left + wizard.width - 142, wizard.top + wizard.height - 27, settle=1.0)
    wait_for("the wizard's cancel question", 30, lambda: [
        w for w in xsession.windows() if w.id not in before and xsession.viewable(w.id) and 40 < w.width < 700])
    time.sleep(0.5)
    x.keys("Return", settle=1.0)
    wait_for("the wizard to close", 30, lambda: all(w.id != wizard.id for w in dialogs()))


def coloured(c):
    """A colour of a picture, not of the wizard's greys and whites (nor the stand-in picture's)."""
    return max(c) - min(c) >= 40


def style_picture(page, wizard):
    """The share of the wizard window's pixels in colour: the style picture's (the page's text
    and buttons are grey on white)."""
    return page.share(*wizard_rect(wizard), coloured)


def near(colour, tolerance):
    return lambda c: xsession.distance(c, colour) <= tolerance


def radio_marks(page, wizard, top):
    """The dark ink in the mark of each of the lot-size page's seven radio buttons of the row at
    the page's top (page pixels): the chosen one's mark holds its dot."""
    inks = []
    for i in range(7):
        left, y = usermodel_page_point(wizard, 10 + 48 * i, top)
        inks.append(page.share(left, y, left + 20, y + 20, lambda c: sum(c) < 300))
    return inks


def step_wizard_pictures():
    """The style pictures of the Tools menu's style wizards and the Landscape Wizard's lot size:
    the House Wizard's "Select House Style" shows the house style's picture (its roof), the Pond,
    Swimming Pool, Deck and Accent wizards' style pages their styles' pictures (none the grey
    stand-in); the Landscape Wizard's lot-size page starts with 100' chosen for both sides, and
    its house, pond and fence pages show their pictures. Each wizard cancelled."""
    new_design()
    to_plan()
    shares = {}
    # The roof of a house style's picture, the water of a pond style's.
    marks = {"house": ("roof", (150, 120, 104)), "pond": ("water", (62, 118, 156))}

    def measure(name, page, wizard, kind):
        shares[name] = style_picture(page, wizard)
        if kind in marks:
            what, colour = marks[kind]
            shares[name + " " + what] = page.share(*wizard_rect(wizard), near(colour, 20))

    for title in ("House Wizard", "Pond Wizard", "Pool Wizard", "Deck Wizard", "Accent Wizard"):
        wizard = tools_wizard(title)
        kind = title.split()[0].lower()
        measure(title, next_page(wizard, "wizpics-%s-2" % kind), wizard, kind)
        cancel_wizard(wizard)
    wizard = tools_wizard("Landscape Wizard")
    lot = next_page(wizard, "wizpics-landscape-2-lot")
    widths, lengths = radio_marks(lot, wizard, 60), radio_marks(lot, wizard, 130)
    note("wizard pictures: lot-size marks, width %s, length %s" % (
        [round(v, 3) for v in widths], [round(v, 3) for v in lengths]))
    for number, kind in enumerate(("house", "pond", "fence"), 3):
        measure("landscape " + kind, next_page(wizard, "wizpics-landscape-%d-%s" % (number, kind)), wizard, kind)
    cancel_wizard(wizard)
    note("wizard pictures: coloured shares %s" % {k: round(v, 4) for k, v in shares.items()})
    for name in ("House Wizard", "Pond Wizard", "Pool Wizard", "Deck Wizard", "Accent Wizard",
                 "landscape house", "landscape pond", "landscape fence"):
        # The picture stands some 120 pixels square in a window of 580 x 450: the stand-in grey
        # picture has no colour, a style's over a tenth of the picture (a fence on its lawn strip).
        check("wizpics-%s" % name.lower().replace(" ", "-"), shares[name] > 0.015,
              "the %s page's style picture in colour (over 1.5%% of the window)" % name, "%.4f" % shares[name])
    for name in ("House Wizard roof", "Pond Wizard water", "landscape house roof", "landscape pond water"):
        check("wizpics-%s" % name.lower().replace(" ", "-"), shares[name] > 0.01, "the %s of the style's picture" % name,
              "%.4f" % shares[name])
    for side, inks in (("width", widths), ("length", lengths)):
        others = [v for i, v in enumerate(inks) if i != 1]
        check("wizpics-lot-%s" % side, inks[1] > 0.05 and inks[1] > 2 * max(others),
              "the lot %s's second button (100') chosen, its mark the one with a dot" % side,
              [round(v, 3) for v in inks])


def picture_ink(picture, centre):
    """The box (left, top, right, bottom) and the number of the dark pixels (a black line, the
    flood of stripes) within 160 pixels across and 70 up and down of the centre, clear of the
    lot's dashed boundary."""
    cx, cy = centre
    inked = [(px, py) for py in range(cy - 70, cy + 71) for px in range(cx - 160, cx + 161)
             if max(picture.pixel(px, py)) < 90]
    if not inked:
        return None, 0
    xs, ys = [p[0] for p in inked], [p[1] for p in inked]
    return (min(xs), min(ys), max(xs), max(ys)), len(inked)


def select_all(empty):
    """Select All (A, to the view under the pointer): the design's one object, its panel shown."""
    x.glide(*at(*PARKED_POINTER))
    rest(0.3)
    x.keys("a", settle=1.0)
    changed_from(empty, area(*PANEL), "the panel of the object Select All took")
    settled(area(*PANEL))


def marked_around(before, after, line):
    """The pixels of the line's box and a band 12 pixels wide around it whose colour changed
    (by more than 60 in a channel) between the screenshots: the selection's marks (the line's
    frame, the tools' frame and handles) drawn there."""
    left, top, right, bottom = line
    return sum(1 for py in range(top - 12, bottom + 13) for px in range(left - 12, right + 13)
               if xsession.distance(before.pixel(px, py), after.pixel(px, py)) > 60)


def picked_by_click(view, line, empty):
    """The Select tool's click on the upright picture's line (a quarter along it, on its middle
    row) selects it: its panel shows and its marks are drawn on and around the line; a click on
    bare ground then selects nothing, the marks gone. The emptied panel, as deselect gives it."""
    before = settled(view, seconds=10)
    spot = (line[0] + (line[2] - line[0]) // 4, (line[1] + line[3]) // 2)
    x.glide(*spot)
    rest(0.3)
    x.button(1, True)
    x.button(1, False)
    try:
        changed_from(empty, area(*PANEL), "the panel after the click on the picture's line", 10)
    except StepFailed:
        if designer.poll() is not None:
            raise
    # Away from the line, so that the marks are the selection's, not the hover's.
    x.glide(*at(*PARKED_POINTER))
    rest(0.5)
    panel = panel_now()
    chosen = settled(view, seconds=10)
    chosen.crop(*view).save_png(os.path.join(pictures, "planpic-8b-clicked.png"))
    marked = marked_around(before, chosen, line)
    note("plan picture click at %s: panel empty %s, marked pixels %d" % (spot, panel_empty(panel), marked))
    # The marks run along the line's whole length at least.
    check("planpic-click-selects", not panel_empty(panel) and marked >= line[2] - line[0],
          "the click on the line selecting the picture: its panel, its marks along the line (%d pixels changed "
          "at least)" % (line[2] - line[0]), "panel empty %s, %d pixels changed" % (panel_empty(panel), marked))
    x.click(*at(*BARE_GROUND), settle=0.3)
    x.glide(*at(*PARKED_POINTER))
    rest(0.5)
    panel = panel_now()
    away = settled(view, seconds=10)
    left = marked_around(before, away, line)
    note("plan picture click on bare ground: panel empty %s, changed pixels %d" % (panel_empty(panel), left))
    check("planpic-click-away-deselects", panel_empty(panel) and left * 10 < max(marked, 1),
          "a click on bare ground selecting nothing: the panel empty, the marks gone",
          "panel empty %s, %d pixels still changed" % (panel_empty(panel), left))
    return panel


def import_picture_file(source, name):
    """File > Import > Picture... with the file, of the type "Picture" (5), through the wizard's
    pages (their pictures under the name) to Finish; back once the wizard has closed."""
    open_file_menu()
    before = dialogs()
    # Import (its mnemonic opens it on its first item, Model...), then Picture... below it.
    x.keys("i", settle=0.6)
    x.keys("Down", settle=0.3)
    x.keys("Return", settle=0.8)
    opened = [w for w in new_windows(before, 30) if w.title == "Picture Import Wizard"]
    expect(opened, "File > Import > Picture... opening the picture wizard", [w.title for w in dialogs()])
    wizard = drawn_window("Picture Import Wizard", 60)
    usermodel_next(wizard, name + "-1-type")
    # The type list: Escape closes the list a click opened; the arrows walk up to its first type
    # (from a new user's type 11, or the type the wizard kept from its last import) and down to
    # "Picture" (5).
    x.click(*usermodel_page_point(wizard, 150, 72), settle=0.8)
    x.keys("Escape", settle=0.4)
    for _ in range(12):
        x.keys("Up", settle=0.2)
    for _ in range(5):
        x.keys("Down", settle=0.2)
    before = dialogs()
    usermodel_next(wizard, name + "-2-open-dialog")
    usermodel_file_dialog(before, source, "picture file")
    usermodel_next(wizard, name + "-3-destination")
    usermodel_next(wizard, name + "-4-final")
    usermodel_next(wizard, name + "-5-finished")
    wait_for('the "Picture Import Wizard" window to close', 30, lambda: all(w.id != wizard.id for w in dialogs()))


def step_plan_picture():
    """File > Import > Picture... with an installed package's RGBA PNG, of the type "Picture",
    placed in the plan: upright (Tilt angle 0) it shows as a thin dark outline as wide as the
    picture, 5' and then 40' wide (Width typed in its panel), not a flood of stripes; a click on
    its line with the Select tool selects it, a click on bare ground deselects it; tilted to
    90 it lies in the plan as the picture itself. Saved with Width 40' and Tilt 90; the design
    is kept as design.swd for the archive."""
    new_design()
    to_plan()
    source_dir = os.path.join(home, "picture sources")
    os.makedirs(source_dir, exist_ok=True)
    source = os.path.join(source_dir, "logo.png")
    shutil.copyfile(LOGO_PNG, source)
    import_picture_file(source, "planpic")
    view = area(*VIEW)
    click_to_place_in_plan(view, "the picture placed in the plan")
    (l, t, r, b) = VIEW
    centre = at((l + r) // 2, (t + b) // 2)
    select_tool()

    def measured(name):
        empty = deselect()
        picture = settled(view, seconds=10)
        picture.crop(*view).save_png(os.path.join(pictures, "planpic-%s.png" % name))
        box, count = picture_ink(picture, centre)
        note("plan picture %s: dark pixels %d in %s" % (name, count, box))
        return picture, box, count, empty

    _, small, small_count, empty = measured("6-upright-5ft")
    expect(small, "the placed picture drawn near the middle of the plan", small)
    select_all(empty)
    type_into(PICTURE_WIDTH_FIELD, "40'")
    shot("planpic-7-width-40ft")
    _, wide, wide_count, empty = measured("8-upright-40ft")
    thin = lambda box: box is not None and box[3] - box[1] <= 5
    check("planpic-upright-outline", thin(small) and thin(wide) and
          abs((wide[2] - wide[0]) - 8 * (small[2] - small[0])) <= 6 and wide_count <= 3 * (wide[2] - wide[0] + 8),
          "an upright picture drawn as a thin outline (5 pixels high at most) 8 times as wide at 40' as at 5', "
          "its pixels about twice its width", "5': %s (%d pixels), 40': %s (%d pixels)" % (small, small_count, wide,
                                                                                      wide_count))
    empty = picked_by_click(view, wide, empty)
    # Lying flat, turned back about its foot (north of it): the picture itself, its red swirl on
    # the plan, the grid showing through where the picture is transparent.
    select_all(empty)
    type_into(PICTURE_TILT_FIELD, "90")
    flat, _, _, _ = measured("9-flat")
    (cx, cy) = centre
    red = flat.share(cx - 80, cy - 130, cx + 81, cy + 31, lambda c: c[0] > 130 and c[1] < 90 and c[2] < 120)
    count = red * 161 * 161
    check("planpic-flat-picture", count > 300, "the picture tilted to 90 lying in the plan as itself (its red)",
          "%d red pixels north of its foot" % count)
    path = os.path.join(designs, "design.swd")
    save_as(path)
    found = blocks(design_text(path), "Picture")
    block = found[0] if found else ""
    check("planpic-saved", len(found) == 1 and abs(float(saved_value(block, "Width") or 0) - 480) < 0.5 and
          abs(float(saved_value(block, "Tilt") or 0) - 90) < 0.01, "one picture saved 480 wide, tilted 90",
          block[:400])


def step_archive():
    """File > Archive... on design.swd (its picture a custom file of the user's): the dialog
    proposes design_archive.swd, which Enter writes; the archive holds the picture and the custom
    data package after its "CustomDataOffset"; the open design keeps its title "... - design.swd"
    (no "(Archive)"), its changes (File > New asks to save them) and its file, byte for byte."""
    path = os.path.join(designs, "design.swd")
    expect(os.path.isfile(path) and (main_title_now() or "").endswith("design.swd"),
           "design.swd open (the plan-picture step before)", main_title_now())
    original = open(path, "rb").read()
    stamp = os.stat(path).st_mtime_ns
    # A change not saved: the design's Picture row set back upright.
    select_all(deselect())
    type_into(PICTURE_TILT_FIELD, "0")
    title_before = main_title_now()
    archive = os.path.join(designs, "design_archive.swd")
    open_file_menu()
    before = dialogs()
    x.keys("r", settle=0.5)
    opened = new_windows(before, 30)
    expect(opened, "the archive's save dialog", [w.title for w in dialogs()])
    time.sleep(1.0)  # the window manager places and focuses the new window
    shot("archive-1-dialog")
    # The proposed name, as the dialog's name field holds it: taken as it stands.
    x.keys("Return", settle=1.0)
    wait_for("design_archive.swd on disk", 30, lambda: os.path.isfile(archive) and os.path.getsize(archive) > 0)
    wait_for("the archive's dialog to close", 20, lambda: all(w.id != opened[0].id for w in dialogs()))
    rest(1.0)
    title_after = main_title_now()
    shot("archive-2-after")
    note("archive: title before %r, after %r" % (title_before, title_after))
    data = open(archive, "rb").read()
    text = data.decode("utf-16", errors="replace")
    offset = re.match(r"\ufeff?CustomDataOffset=\s*(\d+)", text)
    packed = int(offset.group(1)) if offset else 0
    tail = data[packed:packed + 400].decode("utf-16-le", errors="replace") if packed else ""
    pictures_saved = blocks(text.replace("\r", ""), "Picture")
    texture = re.search(r"^Texture=(.*)$", pictures_saved[0], re.M) if pictures_saved else None
    texture = texture.group(1).strip() if texture else ""
    # The wizard's copy of the picture in the user's custom data, whatever its name's ending.
    custom = os.path.join(home, "Documents/Sodwick Designer 2023/Custom Data/picture/Custom")
    copies = [os.path.join(custom, n) for n in sorted(os.listdir(custom)) if n.startswith("logo.")] \
        if os.path.isdir(custom) else []
    carried = bool(copies) and packed > 0 and open(copies[0], "rb").read() in data[packed:]
    check("archive-written", 0 < packed < len(data) and tail.startswith("CustomDataPath=") and carried and
          texture.lower().startswith("custom data\\scene\\"),
          "design_archive.swd carrying the picture's file after its CustomDataOffset, its picture naming the "
          "packed copy", "offset %d of %d bytes, %r, %s carried: %s, texture %r" % (
              packed, len(data), tail[:40], copies, carried, texture))
    check("archive-title", title_after == title_before == "%s - design.swd" % main_title,
          'the title "%s - design.swd" before and after' % main_title, "%r, then %r" % (title_before, title_after))
    check("archive-design-untouched", open(path, "rb").read() == original and os.stat(path).st_mtime_ns == stamp,
          "design.swd unchanged, byte for byte", "%d bytes now" % os.path.getsize(path))
    # Still changed: File > New asks to save.
    escape_all()
    open_file_menu()
    x.keys("n", settle=0.5)
    asked = wait_for("the save question", 20, save_question)
    check("archive-still-modified", asked is not None, "File > New asking to save the design's change", asked)
    answer_save_question("No")
    wait_for("an untitled design", 20, lambda: (main_title_now() or "").endswith("Untitled"))


def message_icon(box, name):
    """The shares of yellow (a warning's icon) and blue (information's) in the icon column of the
    message box, shot under the name; the box closed by Return."""
    time.sleep(1.0)
    picture = settled((box.left, box.top, box.right, box.bottom))
    picture.crop(box.left, box.top, box.right, box.bottom).save_png(os.path.join(pictures, name + ".png"))
    # The icon stands left of the text: yellow for a warning, blue for information.
    yellow = picture.share(box.left, box.top, box.left + 80, box.bottom,
                           lambda c: c[0] > 170 and c[1] > 120 and c[2] < 90)
    blue = picture.share(box.left, box.top, box.left + 80, box.bottom, lambda c: c[2] > 150 and c[2] > c[0] + 60)
    note("%s: the message's icon column: yellow %.4f, blue %.4f" % (name, yellow, blue))
    x.keys("Return", settle=1.0)
    wait_for("the message to close", 20, lambda: all(w.id != box.id for w in xsession.windows()))
    return yellow, blue


def elevation_import(source, name, kind):
    """The Terrain Elevation Import Wizard on the file, through its pages with Next (the file
    page goes on by itself), and Finish; the messages the import shows in turn, each as the
    (yellow, blue) shares of its icon column, once the wizard has closed."""
    wizard = tools_wizard("Terrain Elevation Import Wizard")
    before = dialogs()
    x.click(wizard.left + wizard.width - 227, wizard.top + wizard.height - 27)
    usermodel_file_dialog(before, source, kind)
    rect = wizard_rect(wizard)
    settled(rect, seconds=10)
    shot(name + "-1-second")
    next_page(wizard, name + "-2-units")
    next_page(wizard, name + "-3-finish")
    before = set(w.id for w in xsession.windows())
    x.click(wizard.left + wizard.width - 227, wizard.top + wizard.height - 27)
    icons = []

    def message():
        shown = [w for w in xsession.windows() if w.id not in before and xsession.viewable(w.id)
                 and 40 < w.width < 700 and w.title == main_title]
        return shown[0] if shown else None

    # Each box in turn until the wizard has closed with none left open.
    end = time.time() + 90
    while True:
        box = message()
        if box:
            icons.append(message_icon(box, "%s-%d-message" % (name, 4 + len(icons))))
            before.add(box.id)
            continue
        if all(w.id != wizard.id for w in dialogs()):
            time.sleep(1.0)
            if not message():
                break
        if time.time() > end:
            raise StepFailed("the wizard still open %d s after Finish" % (end - time.time() + 90))
        rest(0.3)
    return icons


def step_elevation_wizard():
    """File > Import > Terrain Elevation... (the Tools wizard) with a point list of 25 x y z
    points 10 apart, the lowest at 0: page 5 takes the point list in meters (its drawing units,
    as a point list sets them), Finish imports contour lines up the 4 m hill; the message
    "25 elevation points were imported." carries the information icon, not the warning's."""
    new_design()
    to_plan()
    source = os.path.join(home, "points.csv")
    with open(source, "w") as f:
        f.write("X,Y,Z\n")
        for i in range(5):
            for j in range(5):
                f.write("%d,%d,%g\n" % (10 * i, 10 * j, 4 - abs(i - 2) - abs(j - 2)))
    (yellow, blue), = elevation_import(source, "elevation", "point list")
    check("elevation-information-icon", blue > 0.01 and yellow < 0.002,
          "the imported points' message with the information icon (blue), not the warning's (yellow)",
          "yellow %.4f, blue %.4f" % (yellow, blue))
    path = os.path.join(designs, "elevation.swd")
    save_as(path)
    heights = sorted(set(saved_value(block, "Elevation") for block in blocks(design_text(path), "Contour")))
    note("elevation: the contour lines' heights %s" % heights)
    # The hill's top, 4 m (157.5 in), sliced every 24 in: 0 to 144 in; read in inches it would
    # be 4 in high, and no slice but 0.
    check("elevation-meters", heights and heights[-1] == 144 and all(h % 24 == 0 for h in heights),
          "contour lines every 24 in up to 144 in: the 4 m hill read in meters", heights)


def hill_csv(path):
    """A survey of a round hill in meters: 13 x 13 points 10 feet apart, 12 feet high with the bell
    profile h = 12' exp(-r^2 / (2 (20')^2)). Sliced every 2 feet its rings have radii
    20' sqrt(2 ln(12 / h)): 37.9' at 2', 29.6' at 4', 23.5' at 6', 18.0' at 8', 12.1' at 10'."""
    foot = 0.3048
    with open(path, "w") as f:
        f.write("X,Y,Z\n")
        for i in range(-6, 7):
            for j in range(-6, 7):
                x0, z0 = 10 * i, 10 * j
                f.write("%.5f,%.5f,%.6f\n" % (x0 * foot, z0 * foot,
                                               12 * foot * math.exp(-(x0 * x0 + z0 * z0) / 800.0)))


def step_elevation_hill():
    """A surveyed hill (hill_csv) through the Terrain Elevation Import Wizard: its contour lines
    are the hill's rings and, at the lowest level, its foot over the survey's corners, all within
    the survey's 120' square. In the plan the outer ring (75.8' across) lies some 1.28 times as
    far from the top as the next one (59.2'), and the lines' ink spans no more than the survey
    (1.58 times the outer ring): no line runs out towards the lot's edges; in the saved design no
    contour point lies beyond the survey (60' from the top, a foot to spare)."""
    new_design()
    to_plan()
    source = os.path.join(home, "hill.csv")
    hill_csv(source)
    bare = settled(area(*VIEW))
    elevation_import(source, "hill", "point list")
    # The import leaves its lines selected: Select None (N) with the pointer over the view, so
    # that no gizmo stands among them.
    deselect()
    x.glide(*at(*BARE_GROUND))
    x.keys("n", settle=0.5)
    drawn = settled(area(*VIEW))
    drawn.crop(*area(*VIEW)).save_png(os.path.join(pictures, "hill-5-plan.png"))
    left, top, right, bottom = area(*VIEW)
    # The lines: pixels the import changed, away from the view's edges (its scroll bars).
    changed = set()
    for yy in range(top + 4, bottom - 4):
        for xx in range(left + 4, right - 4):
            a, b = bare.pixel(xx, yy), drawn.pixel(xx, yy)
            if max(abs(a[k] - b[k]) for k in range(3)) > 40:
                changed.add((xx, yy))
    if not changed:
        raise StepFailed("no contour line drawn in the plan")
    xs = sorted(p[0] for p in changed)
    ys = sorted(p[1] for p in changed)
    # The hill's top: the middle of the changed pixels' central half (the rings about it).
    cx = xs[len(xs) // 2]
    cy = ys[len(ys) // 2]
    # Along the row and the column through the top, the changed runs outward from the top: the
    # farthest and the next farthest ring on each of the four sides.
    ratios, outer = [], []
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        runs, inside, d = [], False, 0
        while left + 4 <= cx + d * dx < right - 4 and top + 4 <= cy + d * dy < bottom - 4:
            hit = any((cx + (d + k) * dx + k * dy, cy + (d + k) * dy + k * dx) in changed for k in (-1, 0, 1)
                      if 0 <= d + k)
            if hit and not inside:
                runs.append(d)
            inside = hit
            d += 1
        # Runs closer than 6 pixels are one line's (its label, its anti-aliasing).
        merged = []
        for r in runs:
            if not merged or r - merged[-1] > 6:
                merged.append(r)
        if len(merged) >= 2:
            ratios.append(merged[-1] / max(1, merged[-2]))
        outer.append(merged[-1] if merged else 0)
    # Every line within the outer ring: the ink's box as wide and as high as that ring.
    spans = ((xs[-1] - xs[0]) / max(1, outer[0] + outer[1]), (ys[-1] - ys[0]) / max(1, outer[2] + outer[3]))
    note("hill: the plan's lines about (%d, %d): outer to next ring ratios %s; the ink's box %d x %d pixels, "
         "%s times the outer ring's" % (cx, cy, [round(r, 2) for r in ratios], xs[-1] - xs[0], ys[-1] - ys[0],
                                        [round(v, 2) for v in spans]))
    path = os.path.join(designs, "hill.swd")
    save_as(path)
    text = design_text(path)
    found = blocks(text, "Contour")
    heights = sorted(set(saved_value(block, "Elevation") for block in found))
    centre_x = centre_z = None
    points = [p for block in found for p in shape_points(block)]
    if points:
        # The top: the middle of the saved points' box (the rings are round about it).
        centre_x = (min(p[0] for p in points) + max(p[0] for p in points)) / 2
        centre_z = (min(p[2] for p in points) + max(p[2] for p in points)) / 2
    reach = max((max(abs(p[0] - centre_x), abs(p[2] - centre_z)) for p in points), default=0)
    note("hill: %d contour lines at %s in; the farthest point %.0f in from the top" % (len(found), heights, reach))
    check("hill-rings-in-plan", len(ratios) == 4 and all(1.1 < r < 1.5 for r in ratios),
          "on each side of the top the outermost line 1.28 times as far as the next (rings of 37.9' and 29.6')",
          [round(r, 2) for r in ratios])
    check("hill-lines-within-survey", all(v < 1.66 for v in spans),
          "the lines' ink no wider nor higher than the survey, 1.58 times the outer ring, 5 % to spare (none "
          "out towards the lot's edges)", [round(v, 2) for v in spans])
    check("hill-within-survey", points and reach <= 732 and heights[:4] == [0, 24, 48, 72],
          "contour lines at 0 (the foot), 24, 48, 72 in ... none beyond the survey's 60' (720 in) from the top",
          "%s in; %.0f in" % (heights, reach))


def ground_and_band(picture):
    """The ground's colour in the view (the middle colour of its lower half) and the rows of the
    view that show ground: below the last row holding a pixel far darker than it (the trees on
    the horizon; under 60 % of its brightness) down to the view's foot."""
    left, top, right, bottom = area(*VIEW)
    lower = sorted(picture.pixel(xx, yy) for yy in range((top + bottom) // 2, bottom - 4, 4)
                   for xx in range(left + 4, right - 4, 4))
    ground = lower[len(lower) // 2]
    limit = 0.6 * sum(ground)
    rows = [yy for yy in range(top, bottom - 4, 2)
            if any(sum(picture.pixel(xx, yy)) < limit for xx in range(left + 4, right - 4, 2))]
    return ground, ((rows[-1] + 6) if rows else top, bottom - 4)


def longest_dark(picture, ground, rows, name):
    """The longest stretch (its box's larger side, in pixels) of the pixels in the view's rows that
    are far darker than the ground's colour: under 60 % of its brightness, 2-pixel steps apart."""
    left, _, right, _ = area(*VIEW)
    limit = 0.6 * sum(ground)
    cells = set((xx, yy) for yy in range(rows[0], rows[1], 2) for xx in range(left + 4, right - 4, 2)
                if sum(picture.pixel(xx, yy)) < limit)
    longest, seen = 0, set()
    for cell in cells:
        if cell in seen:
            continue
        group, todo = [], [cell]
        seen.add(cell)
        while todo:
            cx, cy = todo.pop()
            group.append((cx, cy))
            for n in ((cx + 2, cy), (cx - 2, cy), (cx, cy + 2), (cx, cy - 2)):
                if n in cells and n not in seen:
                    seen.add(n)
                    todo.append(n)
        xs, ys = [c[0] for c in group], [c[1] for c in group]
        longest = max(longest, max(xs) - min(xs), max(ys) - min(ys))
    note("%s: %d pixels far darker than the ground %s in rows %d-%d; the longest stretch %d pixels" % (
        name, len(cells), ground, rows[0], rows[1], longest))
    return longest


def step_elevation_edge():
    """A 3 m hill surveyed in meters (21 x 21 points 1 m apart) through the Terrain Elevation
    Import Wizard with its defaults: the ground keeps the height of its foot out to the lot's
    edges, so in perspective no dark strip runs along an edge of the lot (the edge strip down to
    the ground around the lot has no height): no stretch of pixels far darker than the ground was
    before the import longer than the hill itself (100 pixels), seen as the design opens and
    orbited; nor after the imported lines are copied and pasted into a new design."""
    new_design()
    to_plan()
    source = os.path.join(home, "hill-meters.csv")
    with open(source, "w") as f:
        f.write("X,Y,Z\n")
        for i in range(-10, 11):
            for j in range(-10, 11):
                f.write("%d,%d,%.5f\n" % (i, j, 3 * math.exp(-(i * i + j * j) / 18.0)))
    ground, rows = ground_and_band(perspective_picture("edge-1-before"))
    to_plan()
    elevation_import(source, "edge", "point list")
    # The import leaves its lines selected: copied with the pointer over the plan.
    x.glide(*at(*BARE_GROUND))
    x.keys("Control_L", "c")

    def longest(name):
        to_perspective()
        deselect()
        return name, longest_dark(perspective_picture("edge-" + name), ground, rows, name)

    seen = [longest("5-imported")]
    turn_view(area(*VIEW), 480, 0, "the view orbited")
    seen.append(longest("6-orbited"))
    new_design()
    to_plan()
    view = area(*VIEW)
    before = settled(view)
    x.glide(*at(*BARE_GROUND))
    x.keys("Control_L", "v")
    changed_from(before, view, "the lines pasted", 30)
    seen.append(longest("7-pasted"))
    check("elevation-edge-no-strip", all(longest < 100 for _, longest in seen),
          "no stretch far darker than the ground longer than 100 pixels: no strip along the lot's edges", seen)


def step_elevation_drawing():
    """A drawing without elevations (an installed package's DXF) through the Terrain Elevation
    Import Wizard: the count "N shapes were extracted." comes first, as news, in a box without an
    icon; when every shape lay at one height and so no contour line could be made, "Sorry, no
    elevations were imported..." follows with the warning icon."""
    new_design()
    to_plan()
    source = os.path.join(home, "drawing.dxf")
    if os.path.isfile(LIBRECAD_DXF):
        shutil.copy(LIBRECAD_DXF, source)
    else:
        # Without the package: a small drawing of flat lines of its own.
        with open(source, "wb") as f:
            f.write(site_dxf())
    icons = elevation_import(source, "flat-drawing", "drawing")
    path = os.path.join(designs, "flat-drawing.swd")
    save_as(path)
    contours = len(blocks(design_text(path), "Contour"))
    note("flat drawing: %d boxes %s; %d contour lines saved" % (len(icons), icons, contours))
    check("flat-drawing-count-news", icons and icons[0][0] < 0.002 and icons[0][1] < 0.002,
          "the count of extracted shapes first, in a box without an icon (neither yellow nor blue)", icons)
    check("flat-drawing-nothing-warned", contours > 0 or (len(icons) == 2 and icons[1][0] > 0.01),
          "with no contour line made, the warning (yellow icon) after the count", icons)



# The pictures of the wizards' previews: a photograph's 3:2, a square and a nearly square one
# taller than wide (width, height, colour).
PREVIEW_PICTURES = [("photo", 600, 400, (240, 140, 20)), ("square", 512, 512, (20, 120, 230)),
                    ("tall", 1689, 1800, (40, 170, 60))]
PICWIZ_PREVIEW = (10, 56, 350, 190)    # the picture page's preview, in the page's pixels
SATWIZ_PREVIEW = (10, 56, 350, 190)


def preview_box(wizard, preview, colour, name):
    """The box (left, top, right, bottom, inclusive) of the picture's colour in the preview, the
    preview shot under the name."""
    box = usermodel_page_point(wizard, preview[0], preview[1]) + usermodel_page_point(wizard, preview[2], preview[3])
    picture = settled(box)
    picture.crop(*box).save_png(os.path.join(pictures, name + ".png"))
    return ink_box(picture, box[0], box[1], box[2], box[3], near(colour, 40))


def preview_aspects(wizard, preview, sources, name, first_opened):
    """Each picture chosen in the file dialog of the preview page (the first one in the dialog the
    page opened, the others in the one a click on the preview opens): its drawn width / height
    against its own, as (name, drawn box, drawn aspect, own aspect)."""
    found = []
    for number, (kind, path, w, h, colour) in enumerate(sources):
        if number:
            before = dialogs()
            x.click(*usermodel_page_point(wizard, (preview[0] + preview[2]) // 2, (preview[1] + preview[3]) // 2))
            usermodel_file_dialog(before, path, "picture file")
        elif first_opened is not None:
            usermodel_file_dialog(first_opened, path, "picture file")
        rest(0.5)
        box = preview_box(wizard, preview, colour, "%s-%s" % (name, kind))
        drawn = (box[2] - box[0] + 1) / float(box[3] - box[1] + 1) if box else 0
        found.append((kind, box, round(drawn, 3), round(w / float(h), 3)))
    note("%s: the previews' pictures %s" % (name, found))
    return found


def text_lines(picture, left, top, right, bottom):
    """The lines of dark text in the rectangle, each (top, bottom, left, right) inclusive."""
    rows = [yy for yy in range(top, bottom) if any(dark(picture.pixel(xx, yy)) for xx in range(left, right))]
    lines = []
    for t, b in xsession.runs(rows, 1):
        xs = [xx for xx in range(left, right) for yy in range(t, b + 1) if dark(picture.pixel(xx, yy))]
        lines.append((t, b, min(xs), max(xs)))
    return lines


def whole_paragraph(lines, full, top):
    """Whether the lines from the first at or below top show a whole paragraph: each line as tall
    as a whole line of text (full: a line's top to bottom) and the last shorter than the first,
    the end of its text; a line cut by the page's edge is flatter."""
    below = [line for line in lines if line[0] >= top]
    return bool(below) and all(line[1] - line[0] >= full - 2 for line in below) and \
        below[-1][3] < below[0][3] - 20, below


def step_wizard_previews():
    """The Picture Import Wizard's picture page and the Satellite Picture Import Wizard's: a
    600 x 400 photograph, a 512 x 512 and a 1689 x 1800 picture each previewed in its own
    proportions (drawn width / height within 3 % of the picture's), not stretched to the
    preview's shape. The satellite wizard's last page shows its note whole ("Note: This wizard
    will make a copy of the picture. If you change the original, you can re-import it using this
    wizard."), and the Terrain Elevation wizard's first page its text down to "To get started,
    click Next."."""
    new_design()
    to_plan()
    folder = os.path.join(home, "preview pictures")
    os.makedirs(folder, exist_ok=True)
    sources = []
    for kind, w, h, colour in PREVIEW_PICTURES:
        path = os.path.join(folder, kind + ".png")
        plain_png(path, w, h, colour)
        sources.append((kind, path, w, h, colour))

    wizard = tools_wizard("Picture Import Wizard")
    next_page(wizard, "previews-picwiz-2-type")
    before = dialogs()
    x.click(wizard.left + wizard.width - 227, wizard.top + wizard.height - 27)
    picture_found = preview_aspects(wizard, PICWIZ_PREVIEW, sources, "previews-picwiz", before)
    cancel_wizard(wizard)

    satellite = open_satellite_wizard()
    next_page(satellite, "previews-satwiz-2-save")
    before = dialogs()
    x.click(satellite.left + satellite.width - 227, satellite.top + satellite.height - 27)
    satellite_found = preview_aspects(satellite, SATWIZ_PREVIEW, sources, "previews-satwiz", before)
    next_page(satellite, "previews-satwiz-4-destination")
    last = next_page(satellite, "previews-satwiz-5-last")
    lines = text_lines(last, *usermodel_page_point(satellite, 10, 30), satellite.right - 30,
                       satellite.bottom - 50)
    note("satellite wizard's last page: text lines %s" % lines)
    cancel_wizard(satellite)

    elevation = tools_wizard("Terrain Elevation Import Wizard")
    first = settled(wizard_rect(elevation))
    first.crop(*wizard_rect(elevation)).save_png(os.path.join(pictures, "previews-elevation-1.png"))
    elevation_lines = text_lines(first, *usermodel_page_point(elevation, 10, 30), elevation.right - 10,
                                 elevation.bottom - 50)
    note("terrain elevation wizard's first page: text lines %s" % elevation_lines)
    x.click(elevation.left + elevation.width - 142, elevation.top + elevation.height - 27, settle=1.0)
    wait_for("the elevation wizard to close", 30, lambda: all(w.id != elevation.id for w in dialogs()))

    for wizard_name, found in (("picwiz", picture_found), ("satwiz", satellite_found)):
        for kind, box, drawn, own in found:
            check("previews-%s-%s" % (wizard_name, kind), box is not None and abs(drawn / own - 1) <= 0.03,
                  "the %s picture previewed in its own proportions %.3f (within 3 %%)" % (kind, own),
                  "drawn %s, %.3f" % (box, drawn))
    # A whole line of text: the first line under the page's heading ("Your satellite picture is
    # ready to be imported."), from its ascenders to its descenders ("y", "p").
    full = lines[0][1] - lines[0][0] if lines else 0
    note_top = lines[-1][0] if lines else 0
    # The note is the last paragraph: its lines start after the widest gap between lines.
    gaps = [(lines[i + 1][0] - lines[i][1], i + 1) for i in range(len(lines) - 1)]
    starts = sorted(i for _, i in sorted(gaps)[-4:]) if gaps else []
    note_top = lines[starts[-1]][0] if starts else note_top
    whole, note_lines = whole_paragraph(lines, full, note_top)
    check("satwiz-note-whole", full >= 8 and len(note_lines) >= 2 and whole,
          "the satellite wizard's note on two lines or more, each whole, its last line its end",
          "lines %s, a whole line %d high" % (note_lines, full))
    # The elevation page's text ends with "To get started, click Next.", a short line alone
    # after a gap, whole.
    efull = elevation_lines[0][1] - elevation_lines[0][0] if elevation_lines else 0
    elast = elevation_lines[-1] if elevation_lines else (0, 0, 0, 0)
    check("elevation-first-page-whole", len(elevation_lines) >= 8 and elast[1] - elast[0] >= efull - 2 and
          elast[0] - elevation_lines[-2][1] >= 6 and elast[3] - elast[2] > 100,
          'the first page\'s text down to its last line, "To get started, click Next." whole (over 100 pixels wide)',
          elevation_lines[-3:])


PICLIT_COLOUR = (168, 206, 237)      # a light sky blue, the whole picture


def write_flat_png(path, colour, width, height):
    """A PNG of one colour (opaque RGB) written with the session's own PNG writer."""
    xsession.Picture(width, height, bytes(colour) * (width * height)).save_png(path)


def step_picture_lit():
    """A picture of one light colour imported (File > Import > Picture..., type "Picture") and
    placed in the plan, turned towards the viewer as new pictures are; in perspective, fitted to
    it, at the design's hour: the picture's middle within 8 levels of its colour lit as the ground
    beside it is lit (the hour's sun and sky on a face turned up, designer/daylight.py), from
    the side the camera looks at it."""
    from designer import daylight
    new_design()
    to_plan()
    source_dir = os.path.join(home, "picture sources")
    os.makedirs(source_dir, exist_ok=True)
    source = os.path.join(source_dir, "sky.png")
    write_flat_png(source, PICLIT_COLOUR, 64, 96)
    import_picture_file(source, "piclit")
    view = area(*VIEW)
    click_to_place_in_plan(view, "the picture placed in the plan")
    select_tool()
    deselect()
    path = os.path.join(designs, "picture-lit.swd")
    save_as(path)
    hour = re.search(r"^HourOfDay=(\d+)\s*$", design_text(path), re.M)
    hour = int(hour.group(1)) if hour else 9
    fit_perspective_to_all()
    upright = perspective_picture("piclit-6-upright")
    (l, t, r, b) = VIEW
    cx, cy = (l + r) // 2, (t + b) // 2
    seen = upright.mean(*area(cx - 20, cy - 20, cx + 20, cy + 20))
    want = daylight.lit_colour(PICLIT_COLOUR, hour, 1.0, False)
    ground = upright.mean(*area(cx - 20, b - 60, cx + 20, b - 20))
    note("piclit: the picture %s, its colour lit at %d o'clock %s; the ground below it %s" % (seen, hour, want, ground))
    check("piclit-lit", xsession.distance(seen, want) <= 8,
          "the picture within 8 levels of %s, its colour %s lit as the ground is" % (want, PICLIT_COLOUR), seen)


STEPS = [("wizard-pictures", step_wizard_pictures), ("plan-picture", step_plan_picture), ("archive", step_archive),
         ("picture-lit", step_picture_lit), ("elevation-wizard", step_elevation_wizard),
         ("elevation-hill", step_elevation_hill), ("elevation-edge", step_elevation_edge),
         ("elevation-drawing", step_elevation_drawing),
         ("wizard-previews", step_wizard_previews)]

