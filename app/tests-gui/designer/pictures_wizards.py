# Pictures and wizards with real files: the style pictures and defaults of the Tools menu's
# wizards, a picture of an installed package laid in the plan upright and flat, the design
# carrying it archived, and a point list of elevations imported.
import os
import re
import shutil
import time

import xsession
from designer.session import *  # noqa: F401,F403
from designer.wizards import (click_to_place_in_plan, usermodel_file_dialog, usermodel_next, usermodel_page_point,
                              usermodel_wizard)

# An RGBA PNG of an installed package (debconf's, on every Debian system).
LOGO_PNG = "/usr/share/pixmaps/debian-logo.png"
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
    open_file_menu()
    before = dialogs()
    # Import (its mnemonic opens it on its first item, Model...), then Picture... below it.
    x.keys("i", settle=0.6)
    x.keys("Down", settle=0.3)
    x.keys("Return", settle=0.8)
    opened = [w for w in new_windows(before, 30) if w.title == "Picture Import Wizard"]
    expect(opened, "File > Import > Picture... opening the picture wizard", [w.title for w in dialogs()])
    wizard = drawn_window("Picture Import Wizard", 60)
    usermodel_next(wizard, "planpic-1-type")
    # The type list: Escape closes the list a click opened, the arrows walk to "Picture" (5) from
    # a new user's type 11.
    x.click(*usermodel_page_point(wizard, 150, 72), settle=0.8)
    x.keys("Escape", settle=0.4)
    for _ in range(6):
        x.keys("Up", settle=0.2)
    before = dialogs()
    usermodel_next(wizard, "planpic-2-open-dialog")
    usermodel_file_dialog(before, source, "picture file")
    usermodel_next(wizard, "planpic-3-destination")
    usermodel_next(wizard, "planpic-4-final")
    usermodel_next(wizard, "planpic-5-finished")
    wait_for('the "Picture Import Wizard" window to close', 30, lambda: all(w.id != wizard.id for w in dialogs()))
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
    wizard = tools_wizard("Terrain Elevation Import Wizard")
    before = dialogs()
    x.click(wizard.left + wizard.width - 227, wizard.top + wizard.height - 27)
    usermodel_file_dialog(before, source, "point list")
    # The file page goes on by itself to the format page.
    rect = wizard_rect(wizard)
    settled(rect, seconds=10)
    shot("elevation-1-format")
    next_page(wizard, "elevation-2-units")
    next_page(wizard, "elevation-3-finish")
    before = set(w.id for w in xsession.windows())
    x.click(wizard.left + wizard.width - 227, wizard.top + wizard.height - 27)
    box = wait_for("the import's message", 60, lambda: [
        w for w in xsession.windows() if w.id not in before and xsession.viewable(w.id) and 40 < w.width < 700
        and w.title == main_title])[0]
    time.sleep(1.0)
    picture = settled((box.left, box.top, box.right, box.bottom))
    picture.crop(box.left, box.top, box.right, box.bottom).save_png(os.path.join(pictures, "elevation-4-message.png"))
    # The icon stands left of the text: yellow for a warning, blue for information.
    yellow = picture.share(box.left, box.top, box.left + 80, box.bottom,
                           lambda c: c[0] > 170 and c[1] > 120 and c[2] < 90)
    blue = picture.share(box.left, box.top, box.left + 80, box.bottom, lambda c: c[2] > 150 and c[2] > c[0] + 60)
    note("elevation: the message's icon column: yellow %.4f, blue %.4f" % (yellow, blue))
    x.keys("Return", settle=1.0)
    wait_for("the message to close", 20, lambda: all(w.id != box.id for w in xsession.windows()))
    wait_for("the wizard to close", 60, lambda: all(w.id != wizard.id for w in dialogs()))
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


STEPS = [("wizard-pictures", step_wizard_pictures), ("plan-picture", step_plan_picture), ("archive", step_archive),
         ("elevation-wizard", step_elevation_wizard)]
