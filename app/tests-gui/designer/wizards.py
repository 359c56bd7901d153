# The Tools menu's wizards: the landscape and pond wizards, and the import wizards for
# models (the project's own and real ones of the installed test models, measured as placed),
# light profiles, pictures, CAD drawings and satellite pictures.
import os
import re
import shutil
import time

import xsession
from imagemagick import identified, pixels_differing
from designer.session import *  # noqa: F401,F403


# ---- user models (helper "usermodels"): Tools > Model Import Wizard..., Accessory, a model
# file, Height 48, "Cart", Finish; the accessory tool places the cart; then Tools > Model
# Creation Wizard... over two accessories


USERMODEL_CUSTOM = os.path.join(home, "Documents/Sodwick Designer 2023/Custom Data/accessory/Custom")


def usermodel_wizard(title, tries=range(16), seconds=6):
    """The wizard of the title opened from the Tools menu (session.open_tools_wizard), each item
    tried given the seconds to open its window: items before it may open nothing (a plant wizard
    without one plant selected)."""
    return open_tools_wizard(title, tries=tries, seconds=seconds)


def usermodel_page_point(wizard, px, py):
    """A point of the wizard's shown page in the page's own pixels: pages stand 14 x 14 dialog
    units (21, 22 pixels at 96 DPI) into the frame."""
    return (wizard.left + 21 + px, wizard.top + 22 + py)


def usermodel_next(wizard, picture):
    """Next (or Finish, in its place) at the frame's foot, left of Cancel and Help."""
    x.click(wizard.left + wizard.width - 227, wizard.top + wizard.height - 27, settle=1.0)
    shot(picture)


def usermodel_file_dialog(before, path, what):
    """The file dialog that the page opened: the path typed into its name field, Enter."""
    opened = new_windows(before, 30)
    expect(opened, "the %s dialog" % what, [w.title for w in dialogs()])
    time.sleep(1.0)  # the window manager places and focuses the new window
    x.keys("Control_L", "a")
    x.type_path(path)
    x.keys("Return", settle=1.5)
    wait_for("the %s dialog to close" % what, 20, lambda: all(w.id != opened[0].id for w in dialogs()))


def usermodel_source(*path):
    """A model file of the sources (path below the source folder) copied into the home's "model
    sources" folder, named in lower case, as a user's own file to import; its path."""
    source_dir = os.path.join(home, "model sources")
    os.makedirs(source_dir, exist_ok=True)
    repo = os.environ.get("SODWICK_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..", ".."))
    source = os.path.join(source_dir, path[-1].lower())
    shutil.copyfile(os.path.join(repo, *path), source)
    return source


def step_usermodels():
    """Tools > Model Import Wizard...: Accessory, the fixture chair model chosen, Height 48 typed,
    "Set File Name..." with "Cart", Finish: "accessory/Custom/Cart.bfm" in the user's custom
    data, the accessory tool current, so a click in the plan places a cart 48 in high, saved with
    the new model. Then the cart and a second one selected and Tools > Model Creation Wizard...
    with "Pair": "accessory/Custom/Pair.bfm" written and its thumbnail made."""
    new_design()
    to_plan()
    source = usermodel_source("catalog", "tests", "fixtures", "chair.bfm")
    wizard = usermodel_wizard("Model Import Wizard")
    shot("usermodels-1-import-wizard")
    usermodel_next(wizard, "usermodels-2-kind")
    before = dialogs()
    usermodel_next(wizard, "usermodels-3-open-dialog")
    usermodel_file_dialog(before, source, "model file")
    time.sleep(1.0)  # the window manager places and focuses the new window
    shot("usermodels-4-size-page")
    # The Height edit, the second of the Size group.
    x.click(*usermodel_page_point(wizard, 137, 124), settle=0.4)
    x.keys("Control_L", "a", settle=0.1)
    x.type('48"')
    x.keys("Tab", settle=1.0)
    shot("usermodels-5-height-48")
    usermodel_next(wizard, "usermodels-6-destination")
    before = dialogs()
    x.click(*usermodel_page_point(wizard, 80, 88), settle=0.5)
    usermodel_file_dialog(before, "Cart", "destination")
    shot("usermodels-7-cart")
    usermodel_next(wizard, "usermodels-8-final")
    usermodel_next(wizard, "usermodels-9-finished")
    wait_for('the "Model Import Wizard" window to close', 30, lambda: all(w.id != wizard.id for w in dialogs()))
    cart = os.path.join(USERMODEL_CUSTOM, "Cart.bfm")
    wait_for("Cart.bfm in the custom accessory folder", 30, lambda: os.path.isfile(cart))
    check("usermodels-import-file", os.path.getsize(cart) > 100, "accessory/Custom/Cart.bfm written",
          "%d bytes" % os.path.getsize(cart))
    # The accessory tool is current: a click places the new model.
    view = area(*VIEW)
    bare = settled(view)
    (l, t, r, b) = VIEW
    spot = ((l + r) // 2, (t + b) // 2)
    x.glide(*at(spot[0], spot[1] - 30))
    x.glide(*at(*spot))
    rest(0.8)
    # Ctrl keeps the tool for one more cart.
    ctrl_click(at(*spot))
    placed = changed_from(bare, view, "the cart placed in the plan")
    shot("usermodels-10-placed")
    # A second cart beside it, for the creation wizard.
    second = (spot[0] + 60, spot[1])
    x.glide(*at(*second))
    rest(0.8)
    x.click(*at(*second), settle=1.0)
    changed_from(placed, view, "the second cart placed in the plan")
    path = os.path.join(designs, "usermodels.swd")
    save_as(path)
    found = blocks(design_text(path), "Accessory")
    block = found[0] if found else ""
    check("usermodels-cart-placed", len(found) == 2 and re.search(r"Custom\\Cart\.bfm", block),
          "two accessories of the new model Custom\\Cart.bfm in the saved design", block[:300])
    sizes = [float(v) for v in re.findall(r"^Size=[-\d.e]+,([-\d.e]+),", block, re.M)]
    note("usermodels: the cart's saved sizes %s" % sizes)
    check("usermodels-cart-height", any(abs(v - 48) < 0.6 for v in sizes), "the cart 48 in high", sizes)

    # Both carts selected: a click on the first, Shift and a click on the second.
    empty = deselect()
    click_select(at(*spot), empty)
    shift(True)
    x.click(*at(*second), settle=1.0)
    shift(False)
    rest(1.0)
    shot("usermodels-11-selected")
    wizard = usermodel_wizard("Model Creation Wizard")
    shot("usermodels-12-creation-wizard")
    usermodel_next(wizard, "usermodels-13-kind")
    usermodel_next(wizard, "usermodels-14-destination")
    before = dialogs()
    x.click(*usermodel_page_point(wizard, 80, 88), settle=0.5)
    usermodel_file_dialog(before, "Pair", "destination")
    usermodel_next(wizard, "usermodels-15-final")
    usermodel_next(wizard, "usermodels-16-finished")
    wait_for('the "Model Creation Wizard" window to close', 30, lambda: all(w.id != wizard.id for w in dialogs()))
    pair = os.path.join(USERMODEL_CUSTOM, "Pair.bfm")
    wait_for("Pair.bfm in the custom accessory folder", 30, lambda: os.path.isfile(pair))
    previews = []
    for root, _, names in os.walk(os.path.join(home, "Documents")):
        previews += [os.path.join(root, n) for n in names if n.lower().startswith("preview_pair")]
    note("usermodels: thumbnails %s" % previews)
    check("usermodels-creation-thumbnail", previews, "the new model's thumbnail made", previews)


# ---- model sizes (helper "modelsizes"): real models of the installed test models imported at a
# size through the Model Import Wizard, placed, measured in the plan, saved and resized by their
# rows


SPIDER_OBJ = "/usr/share/assimp/models/OBJ/spider.obj"
MODELSIZES_WIDTH_ROW = (977, 373)         # the accessory panel's Width field
DUCK_DAE = "/usr/share/assimp/models/Collada/duck.dae"


def modelsizes_text_lines(picture, wizard):
    """The lines of text on the wizard's page above its buttons: runs of rows holding dark ink,
    a run ending where six rows in a row hold none (the note's two lines stand closer, one)."""
    rows = [py for py in range(wizard.top + 40, wizard.bottom - 60)
            if picture.share(wizard.left + 20, py, wizard.right - 20, py + 1, lambda c: sum(c) < 300) > 0]
    return len(xsession.runs(rows, 6))


def modelsizes_import(source, width, name, finish=True):
    """Tools > Model Import Wizard...: Accessory, the source typed into the file dialog the size
    page opens, the width typed into the Width edit and Tab (none: the page's own sizes), Next,
    Next, the last page's picture, Finish; the model written in the custom accessory folder; the
    last page's screenshot. Without finish, the wizard on its last page, Finish not clicked."""
    wizard = usermodel_wizard("Model Import Wizard")
    usermodel_next(wizard, "modelsizes-%s-1-kind" % name)
    before = dialogs()
    usermodel_next(wizard, "modelsizes-%s-2-open-dialog" % name)
    usermodel_file_dialog(before, source, "model file")
    # The converter runs before the page shows the model.
    page = (wizard.left, wizard.top, wizard.right, wizard.bottom)
    settled(page, seconds=20)
    if width is not None:
        x.click(*usermodel_page_point(wizard, 137, 100), settle=0.4)
        x.keys("Control_L", "a", settle=0.1)
        x.type(width)
        x.keys("Tab", settle=1.0)
        settled(page)
    shot("modelsizes-%s-3-width" % name)
    usermodel_next(wizard, "modelsizes-%s-4-destination" % name)
    usermodel_next(wizard, "modelsizes-%s-5-final" % name)
    last = settled(page)
    if not finish:
        return wizard, last
    usermodel_next(wizard, "modelsizes-%s-6-finished" % name)
    wait_for('the "Model Import Wizard" window to close', 60, lambda: all(w.id != wizard.id for w in dialogs()))
    # The wizard names the model after its source file.
    title = os.path.splitext(os.path.basename(source))[0]
    written = os.path.join(USERMODEL_CUSTOM, title + ".bfm")
    wait_for("%s.bfm in the custom accessory folder" % title, 30, lambda: os.path.isfile(written))
    return wizard, last


def modelsizes_boxes(picture):
    """The screen boxes (left, top, right, bottom) of the two models in the zoomed plan, left one
    first: what stands off the lot's white and light blue grid inside the rulers, split at the
    widest gap across it."""
    left, top, right, bottom = area(*VIEW)
    left, top, right, bottom = left + 20, top + 20, right - 4, bottom - 4
    inked = [(px, py) for py in range(top, bottom) for px in range(left, right) if min(picture.pixel(px, py)) < 170]
    columns = sorted(set(px for px, _ in inked))
    if len(columns) < 2:
        return None
    gap, split = max((columns[i + 1] - columns[i], columns[i]) for i in range(len(columns) - 1))
    boxes = []
    for side in (lambda px: px <= split, lambda px: px > split):
        xs = [px for px, _ in inked if side(px)]
        ys = [py for px, py in inked if side(px)]
        boxes.append((min(xs), min(ys), max(xs), max(ys)))
    return boxes


def modelsizes_saved(path):
    """Each saved accessory's model file name with its Pos and Size."""
    found = {}
    for block in blocks(design_text(path), "Accessory"):
        name = re.search(r"^Path=.*\\([^\\]+)\.bfm\s*$", block, re.M)
        if name:
            found[name.group(1).lower()] = (saved_triple(block, "Pos"), saved_triple(block, "Size"))
    return found


def modelsizes_zoomed(picture_name):
    """Everything in the plan's view (Select All (A), Zoom to Selection (Z), then nothing selected
    (N), the keys going to the view under the pointer), settled and kept under the name."""
    escape_all()
    select_tool()
    x.glide(*at(*PARKED_POINTER))
    rest(0.5)
    x.keys("a", settle=1.0)
    zoom_to_selection()
    x.keys("n", settle=1.0)
    picture = settled(area(*VIEW), seconds=10)
    picture.save_png(os.path.join(pictures, picture_name + ".png"))
    return picture


def modelsizes_drawn(saved, name):
    """Both models in view (Select All (A), Zoom to Selection (Z), then nothing selected (N), the
    keys going to the view under the pointer) and the plan widths of both in inches: the plan's
    pixels to the inch from the distance of their saved places and of their drawn middles."""
    picture = modelsizes_zoomed("modelsizes-%s" % name)
    boxes = modelsizes_boxes(picture)
    expect(boxes, "both models in the zoomed plan", boxes)
    # The spider stands left of the duck, both centred on their places.
    (spider, duck) = boxes
    middle = lambda box: (box[0] + box[2]) / 2.0
    inches = saved["duck"][0][0] - saved["spider"][0][0]
    scale = (middle(duck) - middle(spider)) / inches if inches > 0 else 0
    widths = {n: (box[2] - box[0] + 1) / scale if scale > 0 else 0 for n, box in (("spider", spider), ("duck", duck))}
    note("modelsizes %s: boxes %s, %.3f px to the inch, widths %s" % (name, boxes, scale, widths))
    return widths, boxes, scale


def modelsizes_near(seen, expected, share):
    return seen is not None and abs(seen - expected) <= share * expected


def step_model_sizes():
    """The installed test models' OBJ spider imported with Width 4' and their COLLADA duck with
    Width 2', each placed by the accessory tool the wizard leaves current, a little apart: saved
    with those widths; in perspective a sliver of the lot's view; in the plan, zoomed to both,
    each drawn as wide as chosen within 4 %, the plan's scale taken from the distance of their
    saved places; the wizard's last page says "To
    import..." once; the duck's Width row set to 5': its depth and height follow evenly, saved
    so, and the plan draws it 5' wide. Then the wizard's Cancel question is captioned as the
    program's other boxes are."""
    new_design()
    view = area(*VIEW)
    # The new design's lot in perspective, to be seen again with the models on it.
    to_perspective()
    x.glide(*at(*PARKED_POINTER))
    lot = settled(view, seconds=10)
    to_plan()
    (l, t, r, b) = VIEW
    middle = ((l + r) // 2, (t + b) // 2)
    places = {"spider": (middle[0] - 25, middle[1]), "duck": (middle[0] + 25, middle[1])}
    for name, source, width in (("spider", SPIDER_OBJ, "4'"), ("duck", DUCK_DAE, "2'")):
        wizard, last = modelsizes_import(source, width, name)
        if name == "spider":
            # The last page's message: its text lines between the title and the note.
            lines = modelsizes_text_lines(last, wizard)
            check("modelsizes-last-page", lines == 4, "the page's four lines of text (its title, the ready line, "
                  "To import... once, the note)", "%d lines" % lines)
        click_to_place_in_plan(view, "the %s placed in the plan" % name, places[name])
    shot("modelsizes-7-placed")
    path = os.path.join(designs, "modelsizes.swd")
    save_as(path)
    saved = modelsizes_saved(path)
    note("modelsizes: saved %s" % saved)
    expect("spider" in saved and "duck" in saved, "the spider and the duck saved", saved)
    check("modelsizes-saved-widths", modelsizes_near(saved["spider"][1][0], 48, 0.01) and
          modelsizes_near(saved["duck"][1][0], 24, 0.01), "Size widths 48 and 24 in the saved design",
          {n: v[1] for n, v in saved.items()})
    # In perspective, seen from where a new design's camera stands over the lot, a 4' spider and
    # a 2' duck take a sliver of the view; the spider drawn at its source's size towers over it.
    to_perspective()
    x.glide(*at(*PARKED_POINTER))
    placed = settled(view, seconds=10)
    placed.save_png(os.path.join(pictures, "modelsizes-7-perspective.png"))
    share = xsession.changed_share(lot, placed, *view)
    note("modelsizes: the models change %.2f%% of the perspective" % (100 * share))
    check("modelsizes-perspective", share < 0.01, "the two small models changing under 1% of the perspective",
          "%.2f%%" % (100 * share))
    to_plan()
    widths, boxes, _ = modelsizes_drawn(saved, "8-zoomed")
    check("modelsizes-plan-widths", modelsizes_near(widths["spider"], 48, 0.04) and
          modelsizes_near(widths["duck"], 24, 0.04), "the spider 48 in and the duck 24 in wide in the plan",
          widths)

    # The duck's Width row: 5', Enter; its depth and height follow evenly.
    duck = boxes[1]
    click_select((int((duck[0] + duck[2]) / 2), int((duck[1] + duck[3]) / 2)), panel_now())
    shot("modelsizes-9-duck-selected")
    type_into(MODELSIZES_WIDTH_ROW, "5'")
    shot("modelsizes-10-duck-5ft")
    path = os.path.join(designs, "modelsizes-duck-5ft.swd")
    save_as(path)
    resized = modelsizes_saved(path)
    note("modelsizes: saved after Width 5' %s" % resized)
    natural = saved["duck"][1]
    size = resized.get("duck", (None, None))[1]
    evenly = [natural[i] * 60 / natural[0] for i in range(3)]
    check("modelsizes-row-evenly", size and all(modelsizes_near(size[i], evenly[i], 0.01) for i in range(3)),
          "Size %s (width 5', height and depth in proportion)" % (evenly,), size)
    widths, _, _ = modelsizes_drawn(resized, "11-duck-5ft")
    check("modelsizes-plan-width-5ft", modelsizes_near(widths["duck"], 60, 0.04), "the duck 60 in wide in the plan",
          widths)

    # Cancel on the wizard's second page: the question captioned as the program's boxes are.
    wizard = usermodel_wizard("Model Import Wizard")
    usermodel_next(wizard, "modelsizes-12-kind")
    before = set(w.id for w in xsession.windows())
    x.click(wizard.left + wizard.width - 142, wizard.top + wizard.height - 27, settle=1.0)
    question = wait_for("the wizard's cancel question", 30, lambda: [
        w for w in xsession.windows() if w.id not in before and xsession.viewable(w.id) and 40 < w.width < 700])
    shot("modelsizes-13-cancel-question")
    note("modelsizes: the cancel question %r" % question[0].title)
    # Yes, the box's first button: taken by Return.
    x.keys("Return", settle=1.0)
    wait_for("the wizard to close", 30, lambda: all(w.id != wizard.id for w in dialogs()))
    check("modelsizes-cancel-caption", question[0].title == main_title,
          'the question captioned "%s"' % main_title, question[0].title)


# ---- a model imported again under its name (helper "reimport"): the OBJ spider imported and
# placed, then the FBX spider under the same default name "spider"


SPIDER_FBX = "/usr/share/assimp/models/FBX/spider.fbx"


def reimport_question(wizard, what):
    """Finish on the wizard's last page; the program's question box that it opens (a new window
    captioned as the program's boxes are), or None when the wizard closed instead."""
    before = set(w.id for w in xsession.windows())
    x.click(wizard.left + wizard.width - 227, wizard.top + wizard.height - 27, settle=1.0)

    def outcome():
        boxes = [w for w in xsession.windows() if w.id not in before and xsession.viewable(w.id) and
                 w.title == main_title]
        if boxes:
            return boxes
        return ["closed"] if all(w.id != wizard.id for w in dialogs()) else None
    seen = wait_for("the replace question or the wizard closing (%s)" % what, 60, outcome)
    shot("reimport-question-%s" % what)
    return None if seen == ["closed"] else seen[0]


def step_model_reimport():
    """The OBJ spider imported as "spider" and placed; the FBX spider imported under the same
    default name: Finish asks before replacing the model the placed spider shows; No goes back to
    the name page with the file untouched, Finish and Yes replace it; the new spider placed too.
    Saved: both accessories name "spider.bfm", none a name the program made up while running;
    opened again: the plan draws what it drew before saving and the log names no missing model."""
    new_design()
    to_plan()
    view = area(*VIEW)
    (l, t, r, b) = VIEW
    middle = ((l + r) // 2, (t + b) // 2)
    spots = [(middle[0] - 40, middle[1]), (middle[0] + 40, middle[1])]
    written = os.path.join(USERMODEL_CUSTOM, "spider.bfm")

    modelsizes_import(SPIDER_OBJ, "4'", "spider")
    click_to_place_in_plan(view, "the OBJ spider placed in the plan", spots[0])
    first = open(written, "rb").read()

    wizard, _ = modelsizes_import(SPIDER_FBX, "2'", "spider-fbx", finish=False)
    question = reimport_question(wizard, "no")
    check("reimport-asked", question is not None, "a question before the FBX spider replaces the placed "
          "spider's model", "the wizard closed without one" if question is None else question.title)
    if question:
        time.sleep(1.0)  # the window manager places and focuses the new window
        x.keys("Alt_L", "n", settle=1.0)
        wait_for("the question to close", 20, lambda: all(w.id != question.id for w in xsession.windows()))
        page = settled((wizard.left, wizard.top, wizard.right, wizard.bottom))
        page.save_png(os.path.join(pictures, "reimport-after-no.png"))
        open_wizard = any(w.id == wizard.id for w in dialogs())
        untouched = open(written, "rb").read() == first
        check("reimport-no", open_wizard and untouched, "No: the wizard still open and spider.bfm as the OBJ "
              "import wrote it", {"wizard open": open_wizard, "file untouched": untouched})
        # Back on the name page: Next to the last page, Finish, and Yes this time.
        usermodel_next(wizard, "reimport-final-again")
        question = reimport_question(wizard, "yes")
        expect(question, "the replace question asked again", None)
        time.sleep(1.0)
        x.keys("Alt_L", "y", settle=1.0)
        wait_for('the "Model Import Wizard" window to close', 60, lambda: all(w.id != wizard.id for w in dialogs()))
    # Whether asked or not, the FBX spider is written now; the rest of the task goes on.
    wait_for("spider.bfm written again", 30, lambda: open(written, "rb").read() != first)
    click_to_place_in_plan(view, "the FBX spider placed in the plan", spots[1])

    before = modelsizes_zoomed("reimport-before-save")
    path = os.path.join(designs, "reimport.swd")
    save_as(path)
    text = design_text(path)
    paths = re.findall(r"^Path=(.*?)\s*$", "\n".join(blocks(text, "Accessory")), re.M)
    note("reimport: saved model paths %s" % paths)
    check("reimport-saved-names", len(paths) == 2 and all(re.search(r"\\spider\.bfm$", p, re.I) for p in paths) and
          "RenamedDueToImport" not in text, 'both accessories saved with the model "spider.bfm"', paths)

    new_design()
    logged = len(log_text())
    # The program lets go of models nothing holds in a sweep every 10 s, with no sign of it: after
    # one, a name that lived only while the saved design was open is gone, as after a restart.
    time.sleep(12)
    open_by_dialog(path)
    to_plan()
    after = modelsizes_zoomed("reimport-after-open")
    # The models' own colours and the grid's blue lines, pixel by pixel: the plan's drop shadows
    # (grey on the white lot) may be drawn after opening when they were not yet before.
    tinted = lambda c: max(c) - min(c) > 12  # noqa: E731
    left, top, right, bottom = view
    differing = sum(1 for py in range(top, bottom) for px in range(left, right)
                    if (tinted(before.pixel(px, py)) or tinted(after.pixel(px, py))) and
                    max(abs(p - q) for p, q in zip(before.pixel(px, py), after.pixel(px, py))) > 24)
    missing = [line for line in log_text()[logged:].splitlines() if re.search(r"\bModel .* not found", line)]
    note("reimport: %d coloured pixels of the plan differ after opening; missing models %s" % (differing, missing))
    check("reimport-reopened", differing < 60 and not missing, "the plan's models and grid drawn as before "
          "saving (under 60 coloured pixels differing) and no model missing in the log",
          {"differing": differing, "log": missing})


# ---- an FBX in metres (helper "fbxbox"): the installed test models' binary box.fbx imported
# with the wizard's own sizes


# The box of the file: 200 units a side, scaled by its geometric scaling (0.00176812, 0.0015908,
# 0.0015908), turned by its geometric rotation; its header's UnitScaleFactor 100 makes a unit a
# metre. Its corners' extents along x, y, z, in inches, worked out from those numbers.
FBX_BOX = "/usr/share/assimp/models/FBX/box.fbx"
FBX_BOX_INCHES = (20.10, 15.99, 20.84)


def step_model_fbx_box():
    """Tools > Model Import Wizard... with box.fbx and the size page as it comes: the accessory
    placed by the tool the wizard leaves current shows in the plan; saved, its Size is the file's
    box in inches (%s, within 2 %%), and the library's box.bfm holds it.""" % (FBX_BOX_INCHES,)
    new_design()
    to_plan()
    view = area(*VIEW)
    modelsizes_import(FBX_BOX, None, "fbxbox")
    written = os.path.join(USERMODEL_CUSTOM, "box.bfm")
    click_to_place_in_plan(view, "the box placed in the plan")
    shot("fbxbox-7-placed")
    path = os.path.join(designs, "fbxbox.swd")
    save_as(path)
    found = blocks(design_text(path), "Accessory")
    block = found[0] if found else ""
    size = saved_triple(block, "Size") if block else None
    note("fbxbox: saved %s, Size %s, box.bfm %s bytes" % (
        re.findall(r"^Path=.*$", block, re.M), size, os.path.getsize(written) if os.path.isfile(written) else None))
    check("fbxbox-size", len(found) == 1 and re.search(r"Custom\\box\.bfm", block) and size and
          all(modelsizes_near(size[i], FBX_BOX_INCHES[i], 0.02) for i in range(3)),
          "one accessory of Custom\\box.bfm, Size %s" % (FBX_BOX_INCHES,), size)


# ---- the plan behind an open Model Import Wizard: an overlay and three imported models placed,
# the wizard moved off them; each page, the file dialog's choice and the preview drawn, the plan
# still shows every one of them


WIZARD_PLAN_MODELS = [("spider", SPIDER_OBJ, "16'", (-150, -100)), ("duck", DUCK_DAE, "10'", (-150, 60)),
                      ("cube", "/usr/share/assimp/models/3DS/cube_with_diffuse_texture.3DS", "8'", (-40, 150))]
WIZARD_PLAN_REACH = 60   # the pixels around a placed object's spot where it is looked for


def wizard_plan_ink(picture, bare, box):
    """The pixels of the box that differ from the bare lot's picture: what the object draws."""
    left, top, right, bottom = box
    return xsession.differing_pixels(bare, picture, left, top, right + 1, bottom + 1, tolerance=40)


def wizard_plan_rested(name):
    """The plan with nothing selected (Select None, N, the keys going to the view under the
    pointer) and the pointer parked, settled; kept under the name."""
    escape_all()
    select_tool()
    x.glide(*at(*PARKED_POINTER))
    rest(0.5)
    x.keys("n", settle=1.0)
    picture = settled(area(*VIEW), seconds=10)
    picture.save_png(os.path.join(pictures, "wizardplan-%s.png" % name))
    return picture


def step_model_wizard_plan():
    """A new design's plan with an overlay of the class's picture (Add > Utilities > Overlay), a
    picture of the picture wizard and the installed test models' OBJ spider, COLLADA duck and 3DS
    cube imported and placed left of the view's middle. Tools > Model Import Wizard..., its window dragged by its title off them:
    on its first page, its kind page, its size page with the spider's preview drawn, after Select
    Model... took the duck, on its destination page and after it is cancelled, the plan (drawn
    anew where the wizard stood before) shows each of the four as it did before the wizard
    opened."""
    new_design()
    to_plan()
    view = area(*VIEW)
    (l, t, r, b) = VIEW
    middle = ((l + r) // 2, (t + b) // 2)
    bare = wizard_plan_rested("0-bare")
    add_menu_tool("u", "Overlay")
    click_seen(at(*middle), view, "the overlay laid at the click")
    boxes = {}
    before = wizard_plan_rested("1-overlay")
    def around(spot):
        return (max(l, spot[0] - WIZARD_PLAN_REACH), max(t, spot[1] - WIZARD_PLAN_REACH),
                min(r, spot[0] + WIZARD_PLAN_REACH), min(b, spot[1] + WIZARD_PLAN_REACH))

    boxes["overlay"] = changed_box(bare, before, around(middle))
    # A picture billboard of the picture wizard, placed by the picture tool it leaves current.
    picwiz_import(PICWIZ_SOURCE)
    spot = (middle[0] + 20, middle[1] - 150)
    place_at(spot)
    placed = wizard_plan_rested("1-picture")
    boxes["picture"] = changed_box(before, placed, around(spot))
    before = placed
    for name, source, width, (dx, dy) in WIZARD_PLAN_MODELS:
        modelsizes_import(source, width, "wizardplan-" + name)
        spot = (middle[0] + dx, middle[1] + dy)
        place_at(spot)
        placed = wizard_plan_rested("2-" + name)
        boxes[name] = changed_box(before, placed, around(spot))
        before = placed
    note("wizardplan: the drawn boxes %s" % boxes)
    expect(all(boxes.values()), "the overlay, the picture and the three models drawn in the plan", boxes)
    ink = {name: wizard_plan_ink(before, bare, box) for name, box in boxes.items()}
    right_edge = max(box[2] for box in boxes.values())

    wizard = usermodel_wizard("Model Import Wizard")
    # Dragged by its title bar right and down until its left edge clears the objects: the plan
    # under where it stood is drawn again while it is open.
    grab = (wizard.left + 60, wizard.top - 10)
    shift = (max(0, right_edge + 30 - wizard.left), min(130, max(0, 760 - wizard.bottom)))
    x.move(*grab)
    x.button(1, True)
    x.glide(grab[0] + shift[0] // 2, grab[1] + shift[1] // 2)
    x.glide(grab[0] + shift[0], grab[1] + shift[1])
    x.button(1, False)
    wizard = wait_for("the wizard moved right of the objects", 20, lambda: [
        w for w in dialogs() if w.id == wizard.id and w.left > right_edge])[0]
    note("wizardplan: the wizard at %d, %d, %d x %d" % (wizard.left, wizard.top, wizard.width, wizard.height))
    seen = {}

    def plan_now(stage):
        picture = settled(view, seconds=8)
        picture.save_png(os.path.join(pictures, "wizardplan-3-%s.png" % stage))
        seen[stage] = {name: wizard_plan_ink(picture, bare, box) for name, box in boxes.items()}

    plan_now("first-page")
    usermodel_next(wizard, "wizardplan-kind")
    plan_now("kind-page")
    opened = dialogs()
    usermodel_next(wizard, "wizardplan-open-dialog")
    usermodel_file_dialog(opened, SPIDER_OBJ, "model file")
    settled((wizard.left, wizard.top, wizard.right, wizard.bottom), seconds=20)
    plan_now("size-page-spider")
    opened = dialogs()
    x.click(*usermodel_page_point(wizard, 270, 82), settle=1.0)
    usermodel_file_dialog(opened, DUCK_DAE, "model file")
    settled((wizard.left, wizard.top, wizard.right, wizard.bottom), seconds=20)
    plan_now("size-page-duck")
    usermodel_next(wizard, "wizardplan-destination")
    plan_now("destination-page")
    # Cancel, and Yes to its question (the box's first button, taken by Return).
    asked = set(w.id for w in xsession.windows())
    x.click(wizard.left + wizard.width - 142, wizard.top + wizard.height - 27, settle=1.0)
    wait_for("the wizard's cancel question", 30, lambda: [
        w for w in xsession.windows() if w.id not in asked and xsession.viewable(w.id) and 40 < w.width < 700])
    x.keys("Return", settle=1.0)
    wait_for("the wizard to close", 30, lambda: all(w.id != wizard.id for w in dialogs()))
    plan_now("closed")
    note("wizardplan: the objects' drawn pixels before %s, while the wizard was open %s" % (ink, seen))
    lost = ["%s at %s: %d of %d pixels" % (name, stage, count[name], ink[name])
            for stage, count in seen.items() for name in ink if count[name] < 0.8 * ink[name]]
    check("model-wizard-plan-kept", not lost, "the overlay, the picture, the spider, the duck and the cube drawn in the plan "
          "behind the open wizard on each of its pages as before it opened", lost)


# ---- model proportions (helper "proportions"): cubes of the installed test models in each
# format imported at 3' and placed on one spot in the perspective, each drawn as the program's own
# 12-inch block imported at 3'


PROPORTION_SOURCES = [("obj", "/usr/share/assimp/models/OBJ/box.obj"),
                      ("3ds", "/usr/share/assimp/models/3DS/cube_with_diffuse_texture.3DS"),
                      ("dae", "/usr/share/assimp/models/Collada/cube_triangulate.dae"),
                      ("fbx", "/usr/share/assimp/models/FBX/phong_cube.fbx")]
PROPORTION_SPOT = (361, 470)   # the ground where each cube stands, below the fitted view's middle


def changed_box(a, b, rect, tolerance=40):
    """The bounding box (left, top, right, bottom) of the pixels of the rectangle that differ
    between the two pictures by more than the tolerance in some channel, or None."""
    left, top, right, bottom = rect
    xs, ys = [], []
    for py in range(top, bottom):
        i = (py * a.width + left) * 3
        ra, rb = a.rgb[i:i + (right - left) * 3], b.rgb[i:i + (right - left) * 3]
        row = [k // 3 for k in range(0, len(ra), 3)
               if max(abs(ra[k] - rb[k]), abs(ra[k + 1] - rb[k + 1]), abs(ra[k + 2] - rb[k + 2])) > tolerance]
        if row:
            xs += [row[0], row[-1]]
            ys.append(py)
    return (left + min(xs), min(ys), left + max(xs), max(ys)) if xs else None


def proportion_picture(name):
    """The perspective with nothing selected and the pointer parked, settled."""
    deselect()
    x.move(*at(*PARKED_POINTER))
    return perspective_picture("proportions-%s" % name)


def proportion_delete_all():
    """Select All and Delete, the pointer over the view (which takes the keys)."""
    escape_all()
    select_tool()
    x.glide(*at(*PARKED_POINTER))
    x.keys("a", settle=1.0)
    x.keys("Delete", settle=1.0)


def step_model_proportions():
    """The program's 12-inch block imported at Width 3' and placed on one spot of the perspective
    is the measure: each cube of the test models (OBJ, 3DS, COLLADA, FBX), imported at Width 3'
    (3' x 3' x 3' in the panel), placed on that spot, is drawn as wide and as high as the block
    within 5 %, its foot where the block's is."""
    new_design()
    to_plan()
    block = usermodel_source("data", "part", "Block.bfm")
    view = area(*VIEW)
    (l, t, r, b) = VIEW
    # The block placed in the plan frames the perspective: Select All, Zoom to Selection; then it
    # goes, and every model, the block first, is placed on one spot of that view.
    modelsizes_import(block, "3'", "block")
    place_at(((l + r) // 2, (t + b) // 2))
    fit_perspective_to_all()
    proportion_delete_all()
    bare = proportion_picture("bare")
    boxes = {}
    for name, source in [("block", None)] + PROPORTION_SOURCES:
        if source:
            modelsizes_import(source, "3'", "cube-" + name)
        else:
            # The block again: the accessory tool with its model.
            modelsizes_import(block, "3'", "block")
        to_perspective()
        place_at(PROPORTION_SPOT)
        picture = proportion_picture(name)
        boxes[name] = changed_box(bare, picture, view)
        proportion_delete_all()
    note("proportions: drawn boxes %s" % boxes)
    expect(boxes["block"], "the block drawn in the perspective", boxes)
    size = lambda box: (box[2] - box[0] + 1, box[3] - box[1] + 1)  # noqa: E731
    reference = size(boxes["block"])
    measured = {}
    for name, _ in PROPORTION_SOURCES:
        box = boxes[name]
        measured[name] = None if not box else {"width": size(box)[0] / reference[0],
                                               "height": size(box)[1] / reference[1],
                                               "foot": box[3] - boxes["block"][3]}
    note("proportions: against the block %s" % measured)
    check("proportions-perspective", all(m and abs(m["width"] - 1) <= 0.05 and abs(m["height"] - 1) <= 0.05 and
                                         abs(m["foot"]) <= 0.05 * reference[1] for m in measured.values()),
          "every cube drawn as wide and as high as the 3' block within 5%, standing where it stands",
          measured)


# ---- pool tools (helper "pooltools"): a pool, its decking, a seat and a wall drawn in it, pool
# water, a pond and a pool accessory, each with its Add menu tool


def step_landscape_wizard():
    """Tools, Landscape Wizard on a new design, Next through the pages with their first choices
    (100' x 100', the first house, pond and fence styles), Finish: the plan shows the new landscape;
    the design saved and opened again holds the same house, pond and fence."""
    new_design()
    to_plan()
    view = area(*VIEW)
    bare = settled(view)
    open_tools_wizard("Landscape Wizard", "landscape-1-tools-menu")
    wizard = drawn_window("Landscape Wizard", 60)
    note("landscape: the wizard at %d, %d, %d x %d" % (wizard.left, wizard.top, wizard.width, wizard.height))
    wizard_through("Landscape Wizard", 7, "landscape-2")
    changed_from(bare, view, "the new landscape in the plan view")
    settled(view)
    shot("landscape-3-plan")
    path = os.path.join(designs, "landscape.swd")
    save_as(path)
    first = design_text(path)
    kinds = [k for k in re.findall(r"^\[Class\]=(\w+)\s*$", first, re.M) if k not in ("END_OBJECTS", "Terrain")]
    note("landscape: saved %s" % kinds)
    for kind in ("Building", "Fence"):
        expect(kind in kinds, "the landscape saved with a %s" % kind, kinds)
    open_by_dialog(path)
    again = os.path.join(designs, "landscape-again.swd")
    save_as(again)
    kinds_again = [k for k in re.findall(r"^\[Class\]=(\w+)\s*$", design_text(again), re.M)
                   if k not in ("END_OBJECTS", "Terrain")]
    expect(sorted(kinds_again) == sorted(kinds), "the reopened landscape holds the same objects",
           "%s against %s" % (kinds_again, kinds))
    # Handles are given anew on reading: the objects' own values must come back unchanged.
    def values(text, kind):
        return [l for l in object_block(text, kind).splitlines() if not re.match(r"(Index|Magic)=", l)]
    for kind in ("Building", "Deck", "Fence"):
        expect(values(design_text(again), kind) == values(first, kind),
               "the reopened %s saved as before" % kind, "its saved lines differ")


# ---- wizard commands (helper "commands"): a wizard of the Tools menu is one undo step


def commands_classes(path):
    """The classes of the saved design's objects, counted."""
    found = {}
    for kind in re.findall(r"^\[Class\]=(\S+)\s*$", design_text(path), re.M):
        found[kind] = found.get(kind, 0) + 1
    return found


def step_wizard_undo():
    """Tools > Pond Wizard..., Next, Next, Finish: the pond style's objects in the design, saved;
    one Ctrl+Z takes all of them away again (one undo step), saved again: the bare design's
    objects, no more."""
    new_design()
    to_plan()
    view = area(*VIEW)
    bare_path = os.path.join(designs, "wizard-bare.swd")
    save_as(bare_path)
    bare = commands_classes(bare_path)
    before = settled(view)
    open_tools_wizard("Pond Wizard")
    drawn_window("Pond Wizard", 60)
    shot("wizard-undo-1-page-1")
    wizard_through("Pond Wizard", 3, "wizard-undo-2")
    changed_from(before, view, "the pond in the plan view")
    settled(view)
    shot("wizard-undo-3-pond")
    added_path = os.path.join(designs, "wizard-pond.swd")
    save_as(added_path)
    added = commands_classes(added_path)
    note("wizard undo: bare %s, with the pond %s" % (bare, added))
    expect(sum(added.values()) > sum(bare.values()), "the pond style's objects added", added)
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    x.keys("Control_L", "z", settle=1.0)
    settled(view)
    shot("wizard-undo-4-undone")
    undone_path = os.path.join(designs, "wizard-undone.swd")
    save_as(undone_path)
    undone = commands_classes(undone_path)
    note("wizard undo: after one Ctrl+Z %s" % undone)
    expect(undone == bare, "one Ctrl+Z to take the whole pond away", undone)


# ---- patio stairs: a flight drawn on ground raised to 10 stands on it


def step_ies_wizard():
    """Tools > IES Light Profile Import Wizard...: Next opens the file dialog of page 2, where
    "lamp.ies" is chosen; Next proposes its name, Next and Finish: "lamp.dds" in the custom
    profile folder below the user's data folder. Then Add > Landscape > Light and one click: the
    saved light's "IesPath" names the imported profile."""
    new_design()
    to_plan()
    repo = os.environ.get("SODWICK_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..", ".."))
    source_dir = os.path.join(home, "profiles")
    os.makedirs(source_dir, exist_ok=True)
    source = os.path.join(source_dir, "lamp.ies")
    shutil.copyfile(os.path.join(repo, "data", "light", "profile", "lamp.ies"), source)
    wizard = usermodel_wizard("IES Light Profile Import Wizard")
    shot("ies-1-welcome")
    before = dialogs()
    usermodel_next(wizard, "ies-2-open-dialog")
    usermodel_file_dialog(before, source, "IES profile file")
    shot("ies-3-profile")
    usermodel_next(wizard, "ies-4-destination")
    usermodel_next(wizard, "ies-5-final")
    usermodel_next(wizard, "ies-6-finished")
    wait_for('the "IES Light Profile Import Wizard" window to close', 30,
             lambda: all(w.id != wizard.id for w in dialogs()))

    def imported():
        for root, _, names in os.walk(os.path.join(home, "Documents")):
            if "lamp.dds" in names and root.replace("\\", "/").endswith("light/profile/Custom"):
                return os.path.join(root, "lamp.dds")
        return None
    wait_for("lamp.dds in the custom profile folder", 30, lambda: imported() is not None)
    profile = imported()
    # 512 x 3 floats behind a DDS header.
    check("ies-profile-written", os.path.getsize(profile) >= 512 * 3 * 4 + 128, "lamp.dds written whole",
          "%d bytes" % os.path.getsize(profile))

    add_menu_item(ADD_MENU_LANDSCAPE, LIGHT_MENU_ITEM, "Light")
    view = area(*VIEW)
    bare = settled(view)
    x.glide(*at(LIGHT_CLICK[0], LIGHT_CLICK[1] - 30))
    x.glide(*at(*LIGHT_CLICK))
    rest(0.8)
    x.click(*at(*LIGHT_CLICK), settle=1.0)
    changed_from(bare, view, "the light placed in the plan")
    select_tool()
    shot("ies-7-light")
    saved = os.path.join(designs, "ies-light.swd")
    save_as(saved)
    found = blocks(design_text(saved), "Light")
    block = found[0] if found else ""
    check("ies-new-light-profile", len(found) == 1 and
          re.search(r"^IesPath=(Custom Data\\)?light\\profile\\Custom\\lamp\.dds\s*$", block, re.M | re.I) is not None,
          "the new light's IesPath names light\\profile\\Custom\\lamp.dds",
          re.findall(r"^IesPath=.*$", block, re.M))


def place_at(spot):
    """A placing tool's click at the spot of the view, the pointer come from a little above it
    (the tool's preview follows it there)."""
    x.glide(*at(spot[0], spot[1] - 30))
    x.glide(*at(*spot))
    rest(0.8)
    x.click(*at(*spot), settle=1.0)


def click_to_place_in_plan(view, what, spot=None):
    """A placing tool's click at the spot (the middle of the plan unless given), placed as
    place_at places; waits for the view to show what was placed."""
    bare = settled(view)
    (l, t, r, b) = VIEW
    place_at(spot or ((l + r) // 2, (t + b) // 2))
    changed_from(bare, view, what)


# A picture with transparency of an installed package (assimp-testmodels), 640 x 480 RGBA.
PICWIZ_SOURCE = "/usr/share/assimp/models/Collada/teapots_reference.png"


def picwiz_import(source):
    """File > Import > Picture...: the type "Picture", the file chosen in the dialog the picture
    page opens, Next, Next, Finish; the wizard closed, a screenshot of each page kept."""
    escape_all()
    before = dialogs()
    open_file_menu()
    x.keys("i", settle=0.6)  # "&Import"
    x.keys("Down", settle=0.3)  # Model..., Picture...
    x.keys("Return", settle=0.8)
    found = [w for w in new_windows(before, 30) if w.title == "Picture Import Wizard"]
    expect(found, 'the "Picture Import Wizard" window from File > Import > Picture...',
           [w.title for w in dialogs()])
    wizard = found[0]
    shot("picwiz-1-welcome")
    usermodel_next(wizard, "picwiz-2-type")
    # The type list opens under a click; Escape closes it and the arrows walk to "Picture" (5)
    # from the first run's type 11.
    x.click(*usermodel_page_point(wizard, 150, 72), settle=0.8)
    x.keys("Escape", settle=0.4)
    for _ in range(6):
        x.keys("Up", settle=0.2)
    shot("picwiz-3-picture-type")
    before = dialogs()
    usermodel_next(wizard, "picwiz-4-open-dialog")
    usermodel_file_dialog(before, source, "picture file")
    shot("picwiz-5-picture-page")
    usermodel_next(wizard, "picwiz-6-destination")
    usermodel_next(wizard, "picwiz-7-final")
    usermodel_next(wizard, "picwiz-8-finished")
    wait_for('the "Picture Import Wizard" window to close', 30, lambda: all(w.id != wizard.id for w in dialogs()))


def step_picture_wizard():
    """File > Import > Picture...: the type "Picture", an RGBA PNG of an installed package chosen
    in the dialog the picture page opens, Next, Next, Finish: the copy in "picture/Custom/" of the
    user's custom data is named as the PNG it holds (identify reads a PNG, no ".tga" beside it)
    and holds the picture's every pixel, alpha included (compare: 0 pixels apart), "PicWizardType"
    5 is remembered, and the picture tool is current, so a click in the plan places a picture
    billboard of the new picture."""
    new_design()
    to_plan()
    source = PICWIZ_SOURCE
    name = os.path.splitext(os.path.basename(source))[0]
    picwiz_import(source)
    folder = os.path.join(home, "Documents/Sodwick Designer 2023/Custom Data/picture/Custom")
    wait_for("the copy in the custom picture folder", 30,
             lambda: os.path.isdir(folder) and any(n.startswith(name + ".") for n in os.listdir(folder)))
    copies = sorted(n for n in os.listdir(folder) if n.startswith(name + "."))
    copy = os.path.join(folder, copies[0])
    kind = identified(copy)
    apart = pixels_differing(source, copy)
    note("picwiz: copies %s, identify %s, compare %s pixels apart" % (copies, kind, apart))
    check("picwiz-copy-named-by-content", copies == [name + ".png"] and kind == "PNG",
          "one copy, %s.png, that identify reads as a PNG" % name, (copies, kind))
    check("picwiz-copy-pixels", apart == 0 and open(copy, "rb").read() == open(source, "rb").read(),
          "the copy's every pixel, alpha included, the original's (its bytes too)", apart)
    profiles = [os.path.join(r, n) for r, _, ns in os.walk(home) for n in ns if n == "profile.ini"]
    remembered = any(re.search(r"^PicWizardType=5\s*$", open(f, encoding="utf-8", errors="replace").read(), re.M)
                     for f in profiles)
    check("picwiz-type", remembered, '"PicWizardType" 5 in the profile', profiles)
    view = area(*VIEW)
    click_to_place_in_plan(view, "the picture placed in the plan")
    shot("picwiz-9-placed")
    path = os.path.join(designs, "picture-wizard.swd")
    save_as(path)
    found = blocks(design_text(path), "Picture")
    check("picwiz-placed", found and re.search(r"^Texture=.*Custom\\%s\.png" % re.escape(name), found[0],
                                               re.M | re.I),
          "a picture of Custom\\%s.png in the saved design" % name, (found[0] if found else "")[:300])


# ---- a region's gradient (helper "plan"): the texture row's menu, Gradient, two colours typed
# into the colour chooser, the dialog's preview and the saved value


CADWIZ_TITLE = "CAD Import Wizard"
CADWIZ_PDF = "/usr/share/doc/shared-mime-info/shared-mime-info-spec.pdf"
# A plan of architectural symbols, in millimetres: 151 lines, arcs and circles, many meeting
# end to end.
CADWIZ_DXF = "/usr/share/librecad/library/plan/architect/Complete-Lib-V.dxf"
CADWIZ_PREVIEW = (10, 102, 350, 214)   # page 2's preview, in the page's pixels
CADWIZ_SCALE = (170, 74)               # page 4's scale factor field
CADWIZ_SIZE = (10, 92, 390, 110)       # and its size text
CADWIZ_PATH = (10, 100, 350, 160)      # page 5's destination, on lines of its own


def cadwiz_by_file_menu():
    """File > Import > CAD Drawing...: the Import submenu's fourth item."""
    open_file_menu()
    before = dialogs()
    # Import (its mnemonic opens it on its first item, Model...), then three down.
    x.keys("i", settle=0.6)
    for _ in range(3):
        x.keys("Down", settle=0.3)
    x.keys("Return", settle=0.8)
    opened = [w for w in new_windows(before, 30) if w.title == CADWIZ_TITLE]
    expect(opened, "File > Import > CAD Drawing... opening the CAD wizard", [w.title for w in dialogs()])


def cadwiz_drawing_page(source, name, by_file_menu=False):
    """Tools > CAD Drawing Import Wizard... (or File > Import > CAD Drawing...) and Next on its
    first page: the drawing page opens the file dialog at once; the source typed into it. The
    wizard window, its drawing page shown."""
    if by_file_menu:
        cadwiz_by_file_menu()
    else:
        # The CAD wizard's item, else its neighbours.
        usermodel_wizard(CADWIZ_TITLE, (9, 10, 8, 11), 20)
    wizard = drawn_window(CADWIZ_TITLE, 60)
    shot(name + "-1-welcome")
    button = (wizard.left + wizard.width - 227, wizard.top + wizard.height - 27)
    before = dialogs()
    opened = []
    for _ in range(2):
        x.click(*button)
        opened = [w for w in new_windows(before, 45) if w.title != CADWIZ_TITLE]
        if opened:
            break
    expect(opened, "the drawing file dialog", [w.title for w in dialogs()])
    usermodel_file_dialog(before, source, "drawing file")
    shot(name + "-2-drawing")
    return wizard


def cadwiz_page_box(wizard, box):
    """A rectangle of the shown page (page pixels) on the screen."""
    return usermodel_page_point(wizard, box[0], box[1]) + usermodel_page_point(wizard, box[2], box[3])


def cadwiz_preview_ink(wizard, name):
    """Page 2's preview, once still: the number of pixels that stand 16 levels or more from its
    commonest colour (its ground), that colour and the screenshot."""
    box = cadwiz_page_box(wizard, CADWIZ_PREVIEW)
    picture = settled(box)
    picture.crop(*box).save_png(os.path.join(pictures, name + ".png"))
    import collections
    counts = collections.Counter(picture.pixel(xx, yy) for yy in range(box[1], box[3]) for xx in range(box[0], box[2]))
    ground = counts.most_common(1)[0][0]
    inked = sum(n for c, n in counts.items() if xsession.distance(c, ground) >= 16)
    return inked, ground, picture


def cadwiz_next(wizard, name):
    """Next at the wizard's foot, the page's change waited for; the page shot."""
    rect = (wizard.left, wizard.top, wizard.right, wizard.bottom)
    before = settled(rect)
    x.click(wizard.left + wizard.width - 227, wizard.top + wizard.height - 27)
    changed_from(before, rect, "the wizard's next page", 45)
    settled(rect)
    shot(name)


def cadwiz_path_lines(wizard, name):
    """Page 5's destination: the lines of dark text in its place, each (top, bottom, left, right)."""
    box = cadwiz_page_box(wizard, CADWIZ_PATH)
    picture = settled(box)
    picture.crop(*box).save_png(os.path.join(pictures, name + ".png"))
    rows = [yy for yy in range(box[1], box[3]) if any(dark(picture.pixel(xx, yy)) for xx in range(box[0], box[2]))]
    lines = []
    for top, bottom in xsession.runs(rows, 1):
        xs = [xx for xx in range(box[0], box[2]) for yy in range(top, bottom + 1) if dark(picture.pixel(xx, yy))]
        lines.append((top, bottom, min(xs) - box[0], max(xs) - box[0]))
    return lines


def cadwiz_finish(wizard):
    """Next on the destination page, Finish on the last; the wizard gone."""
    cadwiz_next(wizard, "cadwiz-last-page")
    x.click(wizard.left + wizard.width - 227, wizard.top + wizard.height - 27)
    wait_for('the "%s" window to close' % CADWIZ_TITLE, 120, lambda: all(w.id != wizard.id for w in dialogs()))


def pdf_page_aspect(path):
    """The first page's width / height as pdfinfo reads the file."""
    import subprocess
    info = subprocess.run(["pdfinfo", "-f", "1", "-l", "1", path], capture_output=True, text=True, check=True).stdout
    found = re.search(r"^Page\s+1 size:\s+([0-9.]+) x ([0-9.]+) pts", info, re.M)
    expect(found, "pdfinfo's page size of %s" % path, info[:300])
    return float(found.group(1)) / float(found.group(2))


def printed(c):
    """Print on a page: a neutral grey 20 levels or more below white (the plan's grid lines are
    blue)."""
    return max(c) - min(c) <= 6 and max(c) <= 235


def pdf_print_aspect(path):
    """The width / height of the box of the first page's print as pdftoppm draws it (grey, 48
    dots an inch, about the plan's scale once zoomed to the page), its faint edges as printed()
    takes them."""
    import subprocess
    out = subprocess.run(["pdftoppm", "-f", "1", "-l", "1", "-r", "48", "-gray", path], capture_output=True,
                         check=True).stdout
    fields = out.split(maxsplit=4)
    expect(fields[0] == b"P5", "a grey picture from pdftoppm", fields[:4])
    width, height, data = int(fields[1]), int(fields[2]), fields[4]
    xs, ys = [], []
    for yy in range(height):
        row = data[yy * width:(yy + 1) * width]
        inked = [xx for xx in range(width) if row[xx] <= 235]
        if inked:
            xs += [inked[0], inked[-1]]
            ys.append(yy)
    expect(xs, "print on the first page", "a blank page")
    return (max(xs) - min(xs) + 1) / float(max(ys) - min(ys) + 1)


OVERLAY_WIDTH_FIELD = (972, 395)   # the overlay panel's Width field


def step_cad_wizard_pdf():
    """Tools > CAD Drawing Import Wizard... with a package's PDF (letter pages): the drawing page
    previews the page (not one flat colour) in its own aspect; the destination page shows the
    whole path on lines of its own; Finish lays an overlay of the page's aspect (pdfinfo's
    width / height) as saved and as drawn in the plan; 30' typed into its Width gives a Length by
    that aspect."""
    new_design()
    to_plan()
    view = area(*VIEW)
    aspect = pdf_page_aspect(CADWIZ_PDF)
    note("cad wizard pdf: the page's aspect %.4f" % aspect)
    wizard = cadwiz_drawing_page(CADWIZ_PDF, "cadwiz-pdf")
    inked, ground, picture = cadwiz_preview_ink(wizard, "cadwiz-pdf-2-preview")
    # The page fitted by its aspect into the preview's height, centred: its text no wider than
    # the page and about the middle (stretched across the preview, it would run its width).
    box = cadwiz_page_box(wizard, CADWIZ_PREVIEW)
    text = ink_box(picture, box[0] + 2, box[1] + 2, box[2] - 2, box[3] - 2, dark)
    page_width = aspect * (box[3] - box[1])
    middle = (box[0] + box[2]) / 2.0
    note("cad wizard pdf: preview ground %s, %d inked pixels, text %s in %s (the page %.0f pixels wide)" %
         (ground, inked, text, box, page_width))
    check("cadwiz-pdf-preview", inked >= 100 and text and text[2] - text[0] <= page_width and
          abs((text[0] + text[2]) / 2.0 - middle) <= 0.2 * page_width,
          "the page previewed: its text inked within a page %.0f pixels wide about the middle" % page_width,
          "%d inked pixels, text %s" % (inked, text))
    cadwiz_next(wizard, "cadwiz-pdf-3-destination")
    lines = cadwiz_path_lines(wizard, "cadwiz-pdf-3-path")
    note("cad wizard pdf: destination lines %s" % (lines,))
    width = CADWIZ_PATH[2] - CADWIZ_PATH[0]
    check("cadwiz-path-shown", len(lines) >= 2 and all(line[3] < width - 1 for line in lines),
          "the destination on two lines or more within the page", lines)
    cadwiz_finish(wizard)

    copy = os.path.join(home, "Documents/Sodwick Designer 2023/Custom Data/overlay/Custom/shared-mime-info-spec.bft")
    wait_for("the page's picture in the custom overlay folder", 30, lambda: os.path.isfile(copy))
    placed = os.path.join(designs, "cadwiz-pdf.swd")
    save_as(placed)
    found = blocks(design_text(placed), "Overlay")
    block = found[0] if found else ""
    w, l = saved_value(block, "Width") or 0, saved_value(block, "Length") or 1
    note("cad wizard pdf: overlay %s x %s (aspect %.4f)" % (w, l, w / l))
    check("cadwiz-pdf-overlay-aspect", len(found) == 1 and abs(w / l - aspect) <= 0.01 * aspect,
          "one overlay of the page's aspect %.4f" % aspect, "%s x %s" % (w, l))

    # In the plan, zoomed to and let go: the page's print (its grid-coloured ground shows no
    # edge) spans the page as pdftoppm draws it, not stretched.
    focus_main_window()
    x.glide(*at((VIEW[0] + VIEW[2]) // 2, VIEW[1] + 40))
    rest(0.5)
    panel = settled(area(*PANEL))
    panel.crop(*area(*PANEL)).save_png(os.path.join(pictures, "cadwiz-pdf-4-panel.png"))
    zoom_to_selection()
    deselect()
    vl, vt, vr, vb = view
    plan = settled(view)
    plan.save_png(os.path.join(pictures, "cadwiz-pdf-5-plan.png"))
    expected = pdf_print_aspect(CADWIZ_PDF)
    # Inside the rulers along the view's top and left.
    drawn = ink_box(plan, vl + 22, vt + 32, vr - 2, vb - 2, printed)
    drawn_aspect = (drawn[2] - drawn[0] + 1) / float(drawn[3] - drawn[1] + 1) if drawn else 0
    note("cad wizard pdf: the page's print in the plan %s (aspect %.3f), by pdftoppm %.3f" %
         (drawn, drawn_aspect, expected))
    check("cadwiz-pdf-plan-aspect", drawn and abs(drawn_aspect / expected - 1) <= 0.08,
          "the page's print in the plan of aspect %.3f (pdftoppm's)" % expected,
          "%s, aspect %.3f" % (drawn, drawn_aspect))

    # Selected again (Ctrl+Z gives back the selection the click let go): 30' typed as its Width.
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    x.keys("Control_L", "z", settle=1.0)
    wait_for("the overlay selected again after Ctrl+Z", 60, lambda: not panel_empty(panel_now()), 0.5)
    settled(area(*PANEL))
    type_into(OVERLAY_WIDTH_FIELD, "30'")
    shot("cadwiz-pdf-6-width")
    typed = os.path.join(designs, "cadwiz-pdf-width.swd")
    save_as(typed)
    found = blocks(design_text(typed), "Overlay")
    block = found[0] if found else ""
    w, l = saved_value(block, "Width") or 0, saved_value(block, "Length") or 1
    note("cad wizard pdf: after 30' typed, %s x %s" % (w, l))
    check("cadwiz-pdf-width-typed", abs(w - 360) < 0.5 and abs(l - 360 / aspect) <= 0.01 * 360 / aspect,
          "Width 360 and Length %.1f (by the page's aspect)" % (360 / aspect), "%s x %s" % (w, l))


def step_cad_wizard():
    """Tools > CAD Drawing Import Wizard... on a new design, the fixture DXF (two framed layers in
    inches) typed into the file dialog the wizard opens, Next through the layer, unit and
    destination pages, Finish: "overlay/Custom/site.bft" in the user's custom data, the plan shows
    the drawing's red and blue frames and the saved design one overlay of it; after the Ctrl+Z of
    the test's own deselection, one Ctrl+Z takes the overlay away again."""
    new_design()
    to_plan()
    view = area(*VIEW)
    source_dir = os.path.join(home, "drawing sources")
    os.makedirs(source_dir, exist_ok=True)
    source = os.path.join(source_dir, "site.dxf")
    with open(source, "wb") as f:
        f.write(site_dxf())
    bare_path = os.path.join(designs, "cadwiz-bare.swd")
    save_as(bare_path)
    bare = commands_classes(bare_path)
    title = CADWIZ_TITLE
    wizard = cadwiz_drawing_page(source, "cadwiz")
    # The preview: the drawing drawn at the preview's size by its proportions, its frames' lines
    # clear of the preview's frame.
    _, ground, picture = cadwiz_preview_ink(wizard, "cadwiz-2-preview")
    box = cadwiz_page_box(wizard, CADWIZ_PREVIEW)
    # Beside the drawing's white picture the page's own ground shows (its colour at the
    # preview's left edge, inside the frame).
    beside = picture.pixel(box[0] + 3, (box[1] + box[3]) // 2)
    drawn = ink_box(picture, box[0] + 2, box[1] + 2, box[2] - 2, box[3] - 2,
                    lambda c: xsession.distance(c, ground) >= 16 and xsession.distance(c, beside) >= 8)
    reddest = max((picture.pixel(xx, yy) for yy in range(box[1], box[3]) for xx in range(box[0], box[2])),
                  key=lambda c: c[0] - (c[1] + c[2]) / 2)
    wizard_through(title, 5, "cadwiz-3")
    copy = os.path.join(home, "Documents/Sodwick Designer 2023/Custom Data/overlay/Custom/site.bft")
    wait_for("site.bft in the custom overlay folder", 30, lambda: os.path.isfile(copy))
    # The drawing's picture in the file: 2048 pixels along the longer side, the other by the
    # padded drawing's aspect, the drawing's own colours (red 1 and blue 5 of the light palette)
    # on white.
    padded = (230 + 2 * 0.08307085931301117, 120 + 2 * 0.08307085931301117)
    import struct
    import subprocess
    from imagemagick import size_of
    data = open(copy, "rb").read()
    offset, length = struct.unpack_from("<II", data, 32)
    level = os.path.join(home, "site-level0.png")
    with open(level, "wb") as f:
        f.write(data[offset:offset + length])
    level_size = size_of(level)
    colours = subprocess.run(["convert", level, "-format", "%c", "histogram:info:-"], capture_output=True,
                             text=True, timeout=60).stdout
    counts = {m.group(2).upper(): int(m.group(1)) for m in re.finditer(r"^\s*(\d+):.*?(#[0-9A-Fa-f]{6})", colours, re.M)}
    commonest = max(counts, key=counts.get) if counts else None
    note("cad wizard: preview drawing %s (the padded drawing's width / height %.3f), its reddest %s; "
         "the file's picture %s, red %d, blue %d, commonest %s" % (
             drawn, padded[0] / padded[1], reddest, level_size, counts.get("#FF0000", 0),
             counts.get("#0000FF", 0), commonest))
    # Its frames' lines 230 x 120 inches apart, drawn in those proportions, inside the preview's
    # frame.
    lines = (230.0, 120.0)
    ratio = (drawn[2] - drawn[0]) / float(max(drawn[3] - drawn[1], 1)) if drawn else 0
    check("cadwiz-preview-proportions", drawn and drawn[1] > box[1] + 1 and drawn[3] < box[3] - 2 and
          abs(ratio / (lines[0] / lines[1]) - 1) <= 0.03,
          "the drawing previewed in its proportions, %.3f (within 3 %%), inside the preview's frame" %
          (lines[0] / lines[1]), "%s, %.3f" % (drawn, ratio))
    # Drawn at the preview's own scale, its lines keep their colour at full strength: a line one
    # pixel wide in the 2048-pixel picture, shrunk to the preview's width, would keep only the
    # share of its strength that the pixels it spread over gave it, a pale tint.
    check("cadwiz-preview-line-strength", cadwiz_red(reddest),
          "the red lines in the preview at full strength: 200 red or more, green and blue under 80", reddest)
    check("cadwiz-picture-colours", level_size == (2048, int(round(2048 * padded[1] / padded[0]))) and
          counts.get("#FF0000", 0) > 0 and counts.get("#0000FF", 0) > 0 and commonest == "#FFFFFF",
          "the file's picture 2048 x %d, the drawing's pure red and blue on white" %
          int(round(2048 * padded[1] / padded[0])), (level_size, commonest))
    # The new overlay is selected: zoomed to, then let go, its lines stand clear of the handles.
    focus_main_window()
    x.glide(*at((VIEW[0] + VIEW[2]) // 2, VIEW[1] + 40))
    rest(0.5)
    zoom_to_selection()
    deselect()
    red = lambda c: c[0] > 200 and c[0] - c[1] > 50 and c[0] - c[2] > 50
    blue = lambda c: c[2] > 200 and c[2] - c[0] > 50 and c[2] - c[1] > 50
    vl, vt, vr, vb = view
    frame = wait_for("the drawing's red frame in the plan", 60,
                     lambda: ink_box(settled(view), vl, vt, vr, vb, red), pause=1.0)
    right = ink_box(settled(view), vl, vt, vr, vb, blue)
    note("cad wizard: red frame %s, blue frame %s" % (frame, right))
    shot("cadwiz-4-overlay")
    check("cadwiz-lines", frame[2] - frame[0] > 40 and frame[3] - frame[1] > 40 and right and right[0] > frame[2],
          "the drawing's red frame and the blue one right of it in the plan", (frame, right))
    added_path = os.path.join(designs, "cadwiz-added.swd")
    save_as(added_path)
    found = blocks(design_text(added_path), "Overlay")
    check("cadwiz-overlay", len(found) == 1 and re.search(r"overlay\\Custom\\site\.bft", found[0], re.I),
          "one overlay of overlay\\Custom\\site.bft saved", (found[0] if found else "none")[:300])
    # Laid at the drawing's size: its extents and a widest lineweight's margin on each side.
    w, l = (saved_value(found[0], "Width"), saved_value(found[0], "Length")) if found else (None, None)
    check("cadwiz-overlay-size", w is not None and l is not None and abs(w - padded[0]) < 0.01 and
          abs(l - padded[1]) < 0.01, "the overlay %.2f x %.2f in (230 x 120 and 0.083 a side)" % padded, (w, l))
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    # The first Ctrl+Z gives back the selection the click let go, the second the import.
    x.keys("Control_L", "z", settle=1.0)
    wait_for("the overlay selected again after Ctrl+Z", 60, lambda: not panel_empty(panel_now()), 0.5)
    x.keys("Control_L", "z", settle=1.0)
    wait_for("the red frame gone after Ctrl+Z", 60,
             lambda: not ink_box(settled(view), vl, vt, vr, vb, red), pause=1.0)
    shot("cadwiz-5-undone")
    undone_path = os.path.join(designs, "cadwiz-undone.swd")
    save_as(undone_path)
    undone = commands_classes(undone_path)
    note("cad wizard: bare %s, after Ctrl+Z %s" % (bare, undone))
    check("cadwiz-undo", undone == bare, "one Ctrl+Z takes the overlay away", undone)


def feet_dxf():
    """A drawing in feet: a closed red rectangle 20' x 30' (a lightweight polyline), its black
    diagonal and a black circle in it, and a green text standing 1' above its top side, its
    capitals 8' high ("LIT": flat tops and feet, so its ink is as tall as its capitals)."""
    out = ["0", "SECTION", "2", "HEADER", "9", "$INSUNITS", "70", "2", "0", "ENDSEC",
           "0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "0", "70", "0", "62", "7",
           "0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES",
           "0", "LWPOLYLINE", "8", "0", "62", "1", "90", "4", "70", "1"]
    for px, py in ((0, 0), (20, 0), (20, 30), (0, 30)):
        out += ["10", str(px), "20", str(py)]
    out += ["0", "LINE", "8", "0", "10", "0", "20", "0", "30", "0", "11", "20", "21", "30", "31", "0",
            "0", "CIRCLE", "8", "0", "10", "10", "20", "15", "30", "0", "40", "5",
            "0", "TEXT", "8", "0", "62", "3", "10", "1", "20", "31", "30", "0", "40", "8", "1", "LIT",
            "0", "ENDSEC", "0", "EOF"]
    return ("\n".join(out) + "\n").encode()


FEET_TEXT_HEIGHT = 8.0      # the feet drawing's text height and its rectangle's height, feet
FEET_RECTANGLE_HEIGHT = 30.0
# librecad's A0 sheet, landscape, in millimetres: two frames (0 to 1189 by 0 to 841, and 20 to
# 1184 by 5 to 836), black lines of layer 0, with a filing margin left of them.
CADWIZ_A0H = "/usr/share/librecad/library/sheets/A0H.dxf"


def cadwiz_red(c):
    """Red at full strength (200 or more, green and blue under 80): a one-pixel line blended with
    the white around it, or spread over two pixels at half strength each, is not."""
    return c[0] >= 200 and c[1] < 80 and c[2] < 80


def cadwiz_black(c):
    """Black at full strength: every channel under 60."""
    return max(c) < 60


def cadwiz_green(c):
    return c[1] > 120 and c[1] - c[0] > 50 and c[1] - c[2] > 50


def cadwiz_half_green(c):
    """Green text ink covering half a pixel or more (its edges' fainter pixels left out), so that
    its box is as tall as its letters."""
    return c[1] >= 200 and c[0] < 128 and c[2] < 128


def cadwiz_sides(picture, box):
    """The share of each side of the red box (top, bottom, left, right) that is red within two
    pixels of the box's edge."""
    l, t, r, b = box

    def share(along, across):
        hit = sum(1 for a in along if any(cadwiz_red(picture.pixel(*p)) for p in across(a)))
        return hit / float(max(len(along), 1))
    columns, rows = range(l, r + 1), range(t, b + 1)
    return (share(columns, lambda xx: [(xx, yy) for yy in range(t, t + 3)]),
            share(columns, lambda xx: [(xx, yy) for yy in range(b - 2, b + 1)]),
            share(rows, lambda yy: [(xx, yy) for xx in range(l, l + 3)]),
            share(rows, lambda yy: [(xx, yy) for xx in range(r - 2, r + 1)]))


def cadwiz_feet_seen(picture, box, what):
    """The feet drawing where a picture of it shows in the box (left, top, right, bottom,
    exclusive), measured and noted: the red rectangle's box, the share of each of its sides red,
    its reddest pixel, the darkest pixel inside it and the share of its rows the black diagonal
    crosses, the green text's box and its capitals' height against the height 8' has at the
    rectangle's scale. A dictionary."""
    l, t, r, b = box
    rect = ink_box(picture, l, t, r, b, cadwiz_red)
    seen = {"rectangle": rect, "sides": (0, 0, 0, 0), "reddest": None, "darkest": None, "crossed": 0,
            "text": None, "capitals": 0, "want": 0}
    if rect:
        seen["sides"] = cadwiz_sides(picture, rect)
        seen["reddest"] = max((picture.pixel(xx, yy) for yy in range(rect[1], rect[3] + 1)
                               for xx in range(rect[0], rect[2] + 1)), key=lambda c: c[0] - (c[1] + c[2]) / 2)
        inside = [(xx, yy) for yy in range(rect[1] + 3, rect[3] - 2) for xx in range(rect[0] + 3, rect[2] - 2)]
        if inside:
            seen["darkest"] = min((picture.pixel(*p) for p in inside), key=max)
        rows = range(rect[1] + 3, rect[3] - 2)
        seen["crossed"] = sum(1 for yy in rows if any(cadwiz_black(picture.pixel(xx, yy))
                                                      for xx in range(rect[0] + 3, rect[2] - 2))) / float(max(len(rows), 1))
        seen["want"] = FEET_TEXT_HEIGHT / FEET_RECTANGLE_HEIGHT * (rect[3] - rect[1])
    text = ink_box(picture, l, t, r, rect[1] if rect else b, cadwiz_half_green)
    seen["text"] = text
    seen["capitals"] = text[3] - text[1] + 1 if text else 0
    note("cad wizard edges, %s: red %s, sides (top, bottom, left, right) %s, reddest %s, darkest inside %s, "
         "diagonal across %.2f of the rows; text %s, capitals %d pixels (8' at the rectangle's scale %.1f)" % (
             what, rect, ["%.2f" % v for v in seen["sides"]], seen["reddest"], seen["darkest"], seen["crossed"],
             text, seen["capitals"], seen["want"]))
    return seen


def cadwiz_feet_checks(name, seen, box, what):
    """The checks of a picture of the feet drawing (cadwiz_feet_seen): every line in its own colour
    at full strength, the rectangle's four sides, the text above it inside the box."""
    rect, text = seen["rectangle"], seen["text"]
    check(name + "-lines", rect and rect[3] - rect[1] >= 20 and all(v >= 0.95 for v in seen["sides"]) and
          seen["darkest"] is not None and cadwiz_black(seen["darkest"]) and seen["crossed"] >= 0.95,
          "%s: the rectangle's four sides red at full strength (200 or more red, green and blue under 80) "
          "along 95 %% of their length, the diagonal black (under 60) across its rows" % what,
          (rect, seen["sides"], seen["reddest"], seen["darkest"], seen["crossed"]))
    check(name + "-text", text and rect and text[1] > box[1] + 1 and text[3] < rect[1],
          "%s: the green text inside the picture, clear of its top edge, above the rectangle" % what, (text, rect, box))


def cadwiz_capitals_check(name, seen, what):
    """The text's capitals as tall as its height (8' at the rectangle's scale), within 5 %."""
    check(name, seen["want"] > 0 and abs(seen["capitals"] / seen["want"] - 1) <= 0.05,
          "%s: the text's capitals %.1f pixels tall (8' at the 30' rectangle's scale), within 5 %%" %
          (what, seen["want"]), seen["capitals"])


def cadwiz_frame_seen(picture, box, what):
    """librecad's A0 sheet where a picture of it shows in the box, measured and noted: the box of
    its black (under 60) pixels, its darkest pixel, and the rows and columns black along 90 % of
    that box's width or height (its frames' long sides). A dictionary."""
    l, t, r, b = box
    ink = ink_box(picture, l, t, r, b, cadwiz_black)
    darkest = min((picture.pixel(xx, yy) for yy in range(t, b) for xx in range(l, r)), key=max)
    rows, columns = [], []
    if ink:
        for yy in range(ink[1], ink[3] + 1):
            if sum(1 for xx in range(ink[0], ink[2] + 1) if cadwiz_black(picture.pixel(xx, yy))) >= 0.9 * (ink[2] - ink[0] + 1):
                rows.append(yy)
        for xx in range(ink[0], ink[2] + 1):
            if sum(1 for yy in range(ink[1], ink[3] + 1) if cadwiz_black(picture.pixel(xx, yy))) >= 0.9 * (ink[3] - ink[1] + 1):
                columns.append(xx)
    note("cad wizard edges, %s: black ink %s, darkest %s, rows black along 90 %% %s, columns %s" %
         (what, ink, darkest, rows, columns))
    return {"ink": ink, "darkest": darkest, "rows": rows, "columns": columns}


def cadwiz_frame_check(name, seen, box, what):
    """The sheet's frame shown whole in black: lines along its top and bottom and down its left and
    right sides, clear of the box's edges."""
    ink, rows, columns = seen["ink"], seen["rows"], seen["columns"]
    whole = bool(ink and rows and columns and rows[-1] - rows[0] >= 0.85 * (ink[3] - ink[1]) and
                 columns[-1] - columns[0] >= 0.85 * (ink[2] - ink[0]) and ink[0] > box[0] and ink[1] > box[1] and
                 ink[2] < box[2] - 1 and ink[3] < box[3] - 1)
    check(name, whole, "%s: the sheet's frame black (under 60) along its four sides, inside the picture" % what,
          (ink, seen["darkest"], rows[:3] + rows[-3:], columns[:3] + columns[-3:]))


def cadwiz_menu_preview(source, name):
    """File > Import > CAD Drawing... on the source: page 2's preview once still, its picture
    saved as name-preview. The preview's box on the screen and the screenshot."""
    wizard = cadwiz_drawing_page(source, name, by_file_menu=True)
    box = cadwiz_page_box(wizard, CADWIZ_PREVIEW)
    preview = settled(box)
    preview.crop(*box).save_png(os.path.join(pictures, name + "-preview.png"))
    return box, preview


def cadwiz_library_cells(name):
    """The overlay panel's picture row menu's "Change..." opens "Choose artwork" on the page of the
    selected overlay's own picture, in the custom overlay folder: the grid's picture squares of its
    first two rows (Medium cells), screen rectangles, and the screenshot; the browser is closed
    again."""
    from designer.accessories import BROWSER_GRID_LEFT
    from designer.panels import thumbs_dialog, thumbs_row_menu
    thumbs_row_menu(OVERLAY_PICTURE_THUMBNAIL, 1, name)
    browser = thumbs_dialog("Choose artwork")
    grid = (browser.left + BROWSER_GRID_LEFT, browser.top, browser.right - 20, browser.top + 2 * 137)
    # The cells' thumbnails are made a few at a time after the window shows.
    rest(1.0)
    picture = settled(grid, seconds=20, pause=1.0)
    shot(name)
    columns = max(1, (browser.width - BROWSER_GRID_LEFT - 16) // 122)
    squares = []
    for cell in range(2 * columns):
        cx, cy = grid[0] + (cell % columns) * 122 + 61, grid[1] + (cell // columns) * 137 + 55
        squares.append((cx - 56, cy - 56, cx + 56, cy + 56))
    close_window(browser)
    wait_for("the browser to close", 20, lambda: xsession.find_window("Choose artwork") is None)
    return squares, picture


def step_cad_wizard_edges():
    """File > Import > CAD Drawing... with a drawing in feet (a red 20' x 30' rectangle, a black
    diagonal and circle, a green text above the rectangle, its capitals 8' high), the wizard's
    defaults. The wizard's preview shows every line in its own colour at full strength, the
    rectangle's four sides and the text inside the picture, its capitals 8' tall at the
    rectangle's scale; the overlay is as long as the rectangle and the text's capitals together;
    in the plan, zoomed to it and a wheel notch and two out, every side of the rectangle shows red
    along its whole length, in its 2 : 3 proportions, the text stands above its top side with its
    capitals as tall as its height. Then librecad's A0 sheet through the wizard: its preview
    shows the sheet's frame black along its four sides; and the custom overlay library's
    thumbnails of both drawings ("Choose artwork" opened from the overlay panel's picture) show
    them as the preview does."""
    new_design()
    to_plan()
    view = area(*VIEW)
    source = os.path.join(home, "feet.dxf")
    with open(source, "wb") as f:
        f.write(feet_dxf())
    box, preview = cadwiz_menu_preview(source, "cadwiz-edges")
    seen = cadwiz_feet_seen(preview, box, "preview")
    cadwiz_feet_checks("cadwiz-edges-preview", seen, box, "the preview")
    cadwiz_capitals_check("cadwiz-edges-preview-capitals", seen, "the preview")
    wizard_through(CADWIZ_TITLE, 5, "cadwiz-edges-3")
    placed = os.path.join(designs, "cadwiz-edges.swd")
    save_as(placed)
    found = blocks(design_text(placed), "Overlay")
    w, l = (saved_value(found[0], "Width") or 0, saved_value(found[0], "Length") or 0) if found else (0, 0)
    note("cad wizard edges: overlay %s x %s in" % (w, l))
    # The text's capitals reach 8' above its baseline, 31' up: the drawing is 39' long (within 5 %
    # of the text's height) and 20' wide (the text is narrower than the rectangle); a widest
    # lineweight's margin a side.
    pad = 2 * 0.0831
    check("cadwiz-edges-size", len(found) == 1 and abs(w - 12 * (20 + pad)) < 0.1 and
          abs(l - 12 * (39 + pad)) <= 12 * 0.05 * FEET_TEXT_HEIGHT,
          "one overlay 20' wide and 39' long (the text's capitals counted at their height, within 5 %)", (w, l))
    focus_main_window()
    x.glide(*at((VIEW[0] + VIEW[2]) // 2, VIEW[1] + 40))
    rest(0.5)
    zoom_to_selection()
    deselect()
    vl, vt, vr, vb = view
    middle = ((vl + vr) // 2, (vt + vb) // 2)
    for level in range(3):
        if level:
            x.glide(*middle)
            before = settled(view)
            x.wheel(False, 1)
            changed_from(before, view, "the plan zoomed out a wheel notch", 30)
        # Off the overlay, whose outline the pointer over it would draw along its sides; the
        # drawing is drawn anew for the new zoom once the view has stood still half a second (by
        # the program's clock, so the pause is the clock's, not a frame's).
        x.glide(*at(*PARKED_POINTER))
        rest(0.5)
        time.sleep(0.8)
        plan = settled(view, seconds=10, pause=0.6)
        shot("cadwiz-edges-4-zoom-%d" % level)
        box = ink_box(plan, vl, vt, vr, vb, cadwiz_red)
        sides = cadwiz_sides(plan, box) if box else (0, 0, 0, 0)
        text = ink_box(plan, vl, vt, vr, box[1] if box else vb, cadwiz_green)
        seen = cadwiz_feet_seen(plan, view, "plan at zoom %d" % level)
        ratio = (box[2] - box[0] + 1) / float(box[3] - box[1] + 1) if box else 0
        check("cadwiz-edges-sides-%d" % level, box and box[3] - box[1] > 60 and all(s >= 0.95 for s in sides) and
              abs(ratio / (2 / 3.0) - 1) <= 0.05,
              "the rectangle's four sides red along 95 % of their length, 2 : 3", (box, sides, ratio))
        check("cadwiz-edges-text-%d" % level, text and box and text[0] >= box[0] and text[2] <= box[2] and
              box[1] - text[3] <= (box[3] - box[1]) / 10.0,
              "the green text drawn just above the rectangle's top side", (text, box))
        cadwiz_capitals_check("cadwiz-edges-capitals-%d" % level, seen, "the plan at zoom %d" % level)

    # librecad's A0 sheet: its preview, then imported as it comes.
    box, preview = cadwiz_menu_preview(CADWIZ_A0H, "cadwiz-edges-a0h")
    sheet = cadwiz_frame_seen(preview, box, "A0H.dxf's preview")
    cadwiz_frame_check("cadwiz-edges-a0h-preview", sheet, box, "A0H.dxf's preview")
    wizard_through(CADWIZ_TITLE, 5, "cadwiz-edges-a0h-3")
    # The library's thumbnails of both drawings: the A0 sheet's overlay, just imported, is
    # selected, its panel shown.
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    settled(area(*PANEL))
    squares, cells = cadwiz_library_cells("cadwiz-edges-5-library")
    measured = []
    for square in squares:
        inner = (square[0] + 2, square[1] + 2, square[2] - 2, square[3] - 2)
        measured.append((square, ink_box(cells, *inner, cadwiz_green), inner))
    feet = [m for m in measured if m[1]]
    expect(feet, "the feet drawing's cell (green text) in the library's first two rows", [m[0] for m in measured])
    square, _, inner = feet[0]
    cells.crop(*square).save_png(os.path.join(pictures, "cadwiz-edges-5-feet-cell.png"))
    seen = cadwiz_feet_seen(cells, inner, "the library's thumbnail")
    cadwiz_feet_checks("cadwiz-edges-thumbnail", seen, inner, "the library's thumbnail")
    # The A0 sheet's cell is the selected one, framed in the selection's blue six pixels wide.
    selected = [m for m in measured if xsession.distance(cells.pixel(m[0][0] + 2, (m[0][1] + m[0][3]) // 2),
                                                         (42, 165, 255)) < 40]
    expect(selected, "the selected cell (A0H, the overlay's own picture) in the library's first two rows",
           [m[0] for m in measured])
    square = selected[0][0]
    inner = (square[0] + 7, square[1] + 7, square[2] - 7, square[3] - 7)
    cells.crop(*square).save_png(os.path.join(pictures, "cadwiz-edges-5-a0h-cell.png"))
    sheet = cadwiz_frame_seen(cells, inner, "A0H.dxf's thumbnail")
    cadwiz_frame_check("cadwiz-edges-a0h-thumbnail", sheet, inner, "A0H.dxf's thumbnail")


OVERLAY_EXTRACT_BUTTON = (932, 556)  # the overlay panel's "Extract Shapes..." button
OVERLAY_PICTURE_THUMBNAIL = (850, 270)  # the overlay panel's picture


def extract_shapes_dialog(name):
    """"Extract Shapes..." in the selected overlay's panel: the dialog, still, shot; the window and
    its picture."""
    click(OVERLAY_EXTRACT_BUTTON, settle=0.5)
    dialog = drawn_window("Extract Shapes", 30)
    picture = settled((dialog.left, dialog.top, dialog.right, dialog.bottom))
    shot(name)
    return dialog, picture


def extract_shapes_counted(name):
    """"Extract Shapes..." of the selected overlay with its options as they stand, OK, the count
    told closed: the plan shapes of the design saved as name."""
    dialog, _ = extract_shapes_dialog(name + "-dialog")
    before = [w for w in dialogs() if w.title != "Extract Shapes"]
    ux = dialog.width / 262.0
    uy = dialog.height / 204.0
    x.click(*dialog.at(int(230 * ux), int(14 * uy)), settle=1.0)
    told = new_windows(before, 60)
    shot(name + "-told")
    expect(told, "the message telling how many shapes came out", "none")
    for w in told:
        close_window(w)
    path = os.path.join(designs, name + ".swd")
    save_as(path)
    return len(re.findall(r"^\[Class\]=CadShape\s*$", design_text(path), re.M))


def step_cad_wizard_dxf():
    """Tools > CAD Drawing Import Wizard... with a drawing of librecad's: the drawing page previews
    its lines (not one flat colour); on the units page a scale factor typed and left by Tab shows
    the new size at once; Finish lays the overlay, selected. Its "Extract Shapes..." dialog shows
    whole (the colour swatch of its last row inside it) with the list of the design's layers
    beside "Existing layer:"; extracted, undone and extracted again with the same options, the
    same shapes come out (50: its 152 lines and arcs joined where they meet)."""
    new_design()
    to_plan()
    wizard = cadwiz_drawing_page(CADWIZ_DXF, "cadwiz-dxf")
    inked, ground, _ = cadwiz_preview_ink(wizard, "cadwiz-dxf-2-preview")
    note("cad wizard dxf: preview ground %s, %d inked pixels" % (ground, inked))
    check("cadwiz-dxf-preview", inked >= 100, "the drawing's lines in the preview (100 inked pixels or more)",
          "%d inked pixels" % inked)
    cadwiz_next(wizard, "cadwiz-dxf-3-layers")
    cadwiz_next(wizard, "cadwiz-dxf-4-units")
    size = cadwiz_page_box(wizard, CADWIZ_SIZE)
    before = settled(size)
    x.click(*usermodel_page_point(wizard, *CADWIZ_SCALE), settle=0.3)
    x.keys("Control_L", "a", settle=0.1)
    x.type("2")
    x.keys("Tab", settle=0.5)
    try:
        after = changed_from(before, size, "the size text after the scale factor 2 and Tab", 10)
        changed = True
    except StepFailed:
        after, changed = x.screenshot(), False
    shot("cadwiz-dxf-5-scaled")
    check("cadwiz-scale-tab", changed, "the size text changed when the scale factor was left by Tab",
          "the same size text")
    cadwiz_next(wizard, "cadwiz-dxf-6-destination")
    cadwiz_finish(wizard)
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    wait_for("the new overlay's panel", 60, lambda: not panel_empty(panel_now()), 0.5)
    settled(area(*PANEL))
    shot("cadwiz-dxf-7-panel")

    dialog, picture = extract_shapes_dialog("cadwiz-dxf-8-extract")
    ux, uy = dialog.width / 262.0, dialog.height / 204.0
    ground = picture.pixel(*dialog.at(int(230 * ux), int(120 * uy)))
    # The design-layer list beside "Existing layer:" and the swatch of "Use a specific color:"
    # (the overlay's colour, 64, 128, 255), each sampled along its middle.
    listed = picture.share(*dialog.at(int(90 * ux), int(76 * uy)), *dialog.at(int(170 * ux), int(82 * uy)),
                           lambda c: distance(c, ground) >= 8)
    swatch = picture.share(*dialog.at(int(113 * ux), int(181 * uy)), *dialog.at(int(137 * ux), int(187 * uy)),
                           lambda c: distance(c, (64, 128, 255)) <= 40)
    note("extract shapes: %r, ground %s, list %.2f, swatch %.2f" % (dialog, ground, listed, swatch))
    check("extract-dialog-layers", listed >= 0.5, "the design-layer list beside \"Existing layer:\"",
          "%.2f of its place apart from the dialog's ground" % listed)
    check("extract-dialog-whole", swatch >= 0.8, "the colour swatch of the last row inside the dialog",
          "%.2f of its place blue" % swatch)
    close_window(dialog)
    wait_for("the Extract Shapes dialog to close", 20, lambda: xsession.find_window("Extract Shapes") is None)

    first = extract_shapes_counted("cadwiz-dxf-9-first")
    # Ctrl+Z until the saved design holds no extracted shape (selection steps may come off first);
    # the overlay is then selected again, as before the extraction.
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    left = first
    for undo in range(4):
        x.keys("Control_L", "z", settle=1.0)
        path = os.path.join(designs, "cadwiz-dxf-undone.swd")
        save_as(path)
        left = len(re.findall(r"^\[Class\]=CadShape\s*$", design_text(path), re.M))
        if not left:
            break
        focus_main_window()
    expect(not left, "the extracted shapes undone", left)
    focus_main_window()
    wait_for("the overlay selected after the undo", 60, lambda: not panel_empty(panel_now()), 0.5)
    settled(area(*PANEL))
    second = extract_shapes_counted("cadwiz-dxf-10-second")
    note("extract shapes: %d shapes, %d after the undo" % (first, second))
    check("extract-again-same", first > 0 and second == first, "the same shapes extracted after the undo",
          "%d, then %d" % (first, second))


# A drawing of a 3D model: four polyface meshes, 1200 by 420 inches in plan (their vertices'
# x run from -600 to 600, their y from -420 to 0; the file's units are inches).
CADWIZ_3D_DXF = "/usr/share/assimp/models/DXF/issue_2229.dxf"


def dxf_vertex_extent(path):
    """The plan width and length of a DXF's mesh vertices (VERTEX records flagged 64), read from
    the file's own groups."""
    lines = open(path, encoding="latin-1").read().replace("\r", "").split("\n")
    pairs = [(lines[i].strip(), lines[i + 1].strip()) for i in range(0, len(lines) - 1, 2)]
    xs, ys = [], []
    entity, flags, point = None, 0, {}
    for code, value in pairs + [("0", "EOF")]:
        if code == "0":
            if entity == "VERTEX" and flags & 64:
                xs.append(point["10"])
                ys.append(point["20"])
            entity, flags, point = value, 0, {}
        elif code == "70":
            flags = int(value)
        elif code in ("10", "20"):
            point[code] = float(value)
    return max(xs) - min(xs), max(ys) - min(ys)


def step_cad_wizard_3d():
    """Tools > CAD Drawing Import Wizard... with a 3D model's drawing (polyface meshes): the
    drawing page previews its meshes' edges; Finish lays an overlay as wide and long as the
    meshes' vertices (plus the widest line weight's room, 0.083 in, on each side). Then a
    drawing that shows nothing (a reference to an empty block): a message box naming it instead
    of the preview, the file dialog again; cancelled (one question), the overlay folder as it was
    and still one overlay in the design."""
    new_design()
    to_plan()
    width, length = dxf_vertex_extent(CADWIZ_3D_DXF)
    expected = (width + 2 * 0.0830709, length + 2 * 0.0830709)
    wizard = cadwiz_drawing_page(CADWIZ_3D_DXF, "cadwiz-3d")
    _, ground, picture = cadwiz_preview_ink(wizard, "cadwiz-3d-2-preview")
    # The edges are drawn black on the picture's white: dark pixels, not the picture against the
    # page's grey.
    box = cadwiz_page_box(wizard, CADWIZ_PREVIEW)
    edges = sum(1 for yy in range(box[1] + 2, box[3] - 2) for xx in range(box[0] + 2, box[2] - 2)
                if dark(picture.pixel(xx, yy)))
    note("cad wizard 3d: preview ground %s, %d dark pixels" % (ground, edges))
    check("cadwiz-3d-preview", edges >= 100, "the meshes' edges in the preview (100 dark pixels or more)",
          "%d dark pixels" % edges)
    cadwiz_next(wizard, "cadwiz-3d-3-layers")
    cadwiz_next(wizard, "cadwiz-3d-4-units")
    cadwiz_next(wizard, "cadwiz-3d-5-destination")
    cadwiz_finish(wizard)
    folder = os.path.join(home, "Documents/Sodwick Designer 2023/Custom Data/overlay/Custom")
    wait_for("the drawing's picture in the custom overlay folder", 30,
             lambda: os.path.isfile(os.path.join(folder, "issue_2229.bft")))
    placed = os.path.join(designs, "cadwiz-3d.swd")
    save_as(placed)
    found = blocks(design_text(placed), "Overlay")
    block = found[0] if found else ""
    w, l = saved_value(block, "Width") or 0, saved_value(block, "Length") or 0
    note("cad wizard 3d: overlay %s x %s, the meshes %.2f x %.2f" % (w, l, expected[0], expected[1]))
    check("cadwiz-3d-overlay-size", len(found) == 1 and abs(w - expected[0]) <= 0.5 and abs(l - expected[1]) <= 0.5,
          "one overlay %.1f x %.1f in" % expected, "%s x %s" % (w, l))

    # A drawing that shows nothing: its message box names it, the file dialog comes again.
    pictures_before = sorted(os.listdir(folder))
    nothing = os.path.join(designs, "nothing.dxf")
    with open(nothing, "w") as f:
        f.write("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nEmpty\n70\n0\n10\n0\n20\n0\n30\n0\n"
                "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nEmpty\n"
                "10\n0\n20\n0\n30\n0\n0\nENDSEC\n0\nEOF\n")
    focus_main_window()
    before = set(w.id for w in xsession.windows())
    wizard = cadwiz_drawing_page(nothing, "cadwiz-nothing")
    box = wait_for("a message box about the drawing", 30, lambda: [
        w for w in xsession.windows() if w.id not in before and w.id != wizard.id and xsession.viewable(w.id) and
        w.title == main_title])
    shot("cadwiz-nothing-3-message")
    logged = [line for line in log_text().splitlines() if "holds nothing that can be drawn" in line]
    note("cad wizard nothing: box %r, logged %s" % (box[0], logged[-1:]))
    before = dialogs()
    x.keys("Return", settle=1.0)
    again = [w for w in new_windows(before, 30) if w.title != CADWIZ_TITLE]
    shot("cadwiz-nothing-4-dialog-again")
    check("cadwiz-nothing-said", again and any("nothing.dxf" in line for line in logged),
          "a message box naming nothing.dxf, then the file dialog again", (box[0].title, logged[-1:], again))
    # Cancelled, and the wizard with it (Yes, the question's first button).
    before = set(w.id for w in xsession.windows())
    x.keys("Escape", settle=0.3)
    question = wait_for("the wizard's cancel question", 30, lambda: [
        w for w in xsession.windows() if w.id not in before and xsession.viewable(w.id) and w.title == main_title])[0]
    settled((question.left, question.top, question.right, question.bottom))
    shot("cadwiz-nothing-5-cancel-question")
    x.click(question.left + question.width - 138, question.top + question.height - 23, settle=0.5)
    wait_for('the "%s" window to close' % CADWIZ_TITLE, 30, lambda: all(w.id != wizard.id for w in dialogs()))
    focus_main_window()
    again = os.path.join(designs, "cadwiz-3d-after.swd")
    save_as(again)
    overlays = blocks(design_text(again), "Overlay")
    pictures_left = sorted(os.listdir(folder))
    check("cadwiz-nothing-placed-nothing", len(overlays) == 1 and pictures_left == pictures_before,
          "still one overlay and the overlay folder as it was (%s)" % pictures_before, (len(overlays), pictures_left))


def plain_png(path, width, height, colour):
    """A PNG of the size in one plain colour (red, green, blue)."""
    import struct
    import zlib

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\0" + bytes(colour) * width for _ in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def satwiz_png(path):
    """A 32 x 32 PNG of plain orange (240, 140, 20)."""
    plain_png(path, 32, 32, (240, 140, 20))


def open_satellite_wizard():
    """Tools > Satellite Picture Import Wizard... (the item just above the CAD wizard's): its
    window, drawn."""
    open_tools_menu()
    for _ in range(8):
        x.keys("Down", settle=0.15)
    before = dialogs()
    x.keys("Return", settle=0.8)
    opened = new_windows(before, 30)
    expect(opened and "Wizard" in opened[0].title, "the satellite picture wizard", [w.title for w in opened])
    return drawn_window(opened[0].title, 60)


def step_satellite_wizard():
    """Tools > Satellite Picture Import Wizard... on a new design: Next, Next, the fixture "lot.png"
    typed into the file dialog the picture page opens, Next (the copy proposed as "lot"), Finish:
    "overlay/Custom/lot.tga" in the user's custom data holds the PNG's bytes unchanged and the
    overlay tool is current, so a click in the plan places an overlay of the orange picture, saved
    with the design."""
    new_design()
    to_plan()
    view = area(*VIEW)
    source_dir = os.path.join(home, "aerial sources")
    os.makedirs(source_dir, exist_ok=True)
    source = os.path.join(source_dir, "lot.png")
    satwiz_png(source)
    first = open_satellite_wizard()
    shot("satwiz-1-welcome")
    rect = (first.left, first.top, first.right, first.bottom)
    button = (first.left + first.width - 227, first.top + first.height - 27)
    page = settled(rect)
    for tries in range(2):
        x.click(*button)
        try:
            changed_from(page, rect, "the satellite wizard's second page", 45)
            break
        except StepFailed:
            if tries:
                raise
    settled(rect)
    shot("satwiz-2-save")
    # Next on the second page: the picture page opens the file dialog at once.
    before = dialogs()
    dialog = []
    for _ in range(2):
        x.click(*button)
        dialog = [w for w in new_windows(before, 45) if w.id != first.id]
        if dialog:
            break
    expect(dialog, "the picture file dialog", [w.title for w in dialogs()])
    usermodel_file_dialog(before, source, "picture file")
    shot("satwiz-3-picture")
    wizard_through("Picture Import Wizard", 3, "satwiz-4")
    copy = os.path.join(home, "Documents/Sodwick Designer 2023/Custom Data/overlay/Custom/lot.tga")
    wait_for("lot.tga in the custom overlay folder", 30, lambda: os.path.isfile(copy))
    check("satwiz-copy", open(copy, "rb").read() == open(source, "rb").read(),
          "overlay/Custom/lot.tga holds the PNG's bytes", "%d bytes" % os.path.getsize(copy))
    click_to_place_in_plan(view, "the overlay placed in the plan")
    orange = lambda c: c[0] > 180 and 90 < c[1] < 190 and c[2] < 90
    vl, vt, vr, vb = view
    laid = wait_for("the orange picture in the plan", 60, lambda: ink_box(settled(view), vl, vt, vr, vb, orange),
                    pause=1.0)
    note("satellite wizard: orange %s" % (laid,))
    shot("satwiz-5-placed")
    path = os.path.join(designs, "satellite-wizard.swd")
    save_as(path)
    found = blocks(design_text(path), "Overlay")
    check("satwiz-placed", len(found) == 1 and re.search(r"overlay\\Custom\\lot\.tga", found[0], re.I),
          "an overlay of overlay\\Custom\\lot.tga in the saved design", (found[0] if found else "none")[:300])


def step_welcome_wizard():
    """File > Welcome Menu... on a new design: the welcome window's fourth item, "Start a New
    Design using the Wizard", opens the Landscape Wizard; Cancel on its first page brings the
    welcome window back, which Escape closes."""
    new_design()
    open_file_menu()
    x.keys("w", settle=0.5)
    welcome = drawn_window("Welcome", 60)
    shot("welcome-wizard-1-welcome")
    # The item's text at (233, 285)-(542, 310) of the 580 x 480 window.
    x.click(*welcome.at(int(387 * welcome.width / 580), int(297 * welcome.width / 580)), settle=0.5)
    opened = wait_for("a window after the welcome window's wizard item", 60,
                      lambda: [w for w in dialogs() if w.title != "Welcome"])
    note("welcome wizard: %s" % [w.title for w in opened])
    expect(any(w.title == "Landscape Wizard" for w in opened), 'the "Landscape Wizard" window',
           [w.title for w in opened])
    wizard = drawn_window("Landscape Wizard", 60)
    shot("welcome-wizard-2-landscape")
    close_window(wizard)
    again = drawn_window("Welcome", 60)
    shot("welcome-wizard-3-welcome-again")
    close_window(again)


STEPS = [("usermodels", step_usermodels), ("model-sizes", step_model_sizes), ("model-reimport", step_model_reimport),
         ("model-fbx", step_model_fbx_box), ("model-wizard-plan", step_model_wizard_plan),
         ("model-proportions", step_model_proportions), ("landscape", step_landscape_wizard),
         ("wizard-undo", step_wizard_undo), ("ies-wizard", step_ies_wizard),
         ("picture-wizard", step_picture_wizard), ("cad-wizard", step_cad_wizard),
         ("cad-wizard-pdf", step_cad_wizard_pdf), ("cad-wizard-dxf", step_cad_wizard_dxf),
         ("cad-wizard-3d", step_cad_wizard_3d), ("cad-wizard-edges", step_cad_wizard_edges),
         ("satellite-wizard", step_satellite_wizard), ("welcome-wizard", step_welcome_wizard)]
