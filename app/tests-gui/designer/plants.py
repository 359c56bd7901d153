# Plants: the default tree in perspective, plant fills and rows, hedges, the plant library,
# plant labels and the plant legend.
import glob
import json
import os
import re
import subprocess
import time

import xsession
from xsession import distance
from designer.session import *  # noqa: F401,F403
from designer.navigation import processor_seconds


# ---- ramps (helper "ramps"): a curb ramp cut into a road's sidewalk, a dashed stripe on it


def tree_pixels(picture, bare, rect, step=2):
    """The points of the rectangle where the picture differs from the bare lot's, split into
    bark-coloured ones (brown-grey: red over green over blue, little saturation) and
    foliage-coloured ones (green well above red and blue)."""
    left, top, right, bottom = (int(v) for v in rect)
    bark, foliage = [], []
    for y in range(top, bottom, step):
        for x_ in range(left, right, step):
            r, g, b = picture.pixel(x_, y)
            if distance((r, g, b), bare.pixel(x_, y)) <= 30:
                continue
            if r >= g >= b and 10 <= r - b <= 90 and 40 <= r <= 230:
                bark.append((x_, y))
            elif g > r + 20 and g > b + 25 and g >= 50:
                foliage.append((x_, y))
    return bark, foliage


def tree_outline(picture, bare, rect, step=2):
    """How many points of the rectangle differ from the bare lot's, and their bounding box."""
    left, top, right, bottom = (int(v) for v in rect)
    points = [(x_, y) for y in range(top, bottom, step) for x_ in range(left, right, step)
              if distance(picture.pixel(x_, y), bare.pixel(x_, y)) > 30]
    if not points:
        return 0, (0, 0, 0, 0)
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return len(points), (min(xs), min(ys), max(xs), max(ys))


def same_tree(a, b, bare, rect):
    """Whether two pictures show the same tree over the bare lot, allowing for its sway in the
    wind: as many changed points within a quarter, the same box within 8 pixels a side. Returns
    the verdict and what was measured."""
    (na, box_a), (nb, box_b) = tree_outline(a, bare, rect), tree_outline(b, bare, rect)
    near = all(abs(p - q) <= 8 for p, q in zip(box_a, box_b))
    alike = na > 0 and 0.8 <= nb / na <= 1.25
    return near and alike, "%d points in %s, then %d in %s" % (na, box_a, nb, box_b)


def plant_button_pressed():
    """The Plant button of the Landscape tab pressed and let go where the pointer rests on it:
    the time of the click and the screen before it."""
    click(LANDSCAPE_TAB)
    rest(0.5)
    x.glide(*at(*PLANT_BUTTON))
    before = settled(area(*PANEL))
    x.button(1, True)
    x.button(1, False)
    return time.time(), before


def plant_tool_chosen(what, seconds):
    """The Plant button pressed; waits for the panel to change and gives the time of the click."""
    clicked, before = plant_button_pressed()
    changed_from(before, area(*PANEL), what, seconds)
    return clicked


def pings_until(done, seconds):
    """Pings the program one after the other (a pause of 0.1 s between them) until done() or the
    time is up: how long each took to be answered (10 s for one not answered within 10 s)."""
    waits = []
    end = time.time() + seconds
    while time.time() < end and designer.poll() is None and not done():
        sent = time.time()
        answered = x.handled(seconds=10)
        waits.append(time.time() - sent if answered else 10.0)
        time.sleep(0.1)
    return waits


def step_plantpanel():
    """The first use of the Plant tool with no thumbnail of its tree in the user's cache: from the
    click on the tool on, while the panel comes with its thumbnail (the one shipped beside the
    tree, read; without it the four seasons of the tree are made, seconds a sample on a software
    renderer, and written to the cache), and for 4 s after the first plant is placed, the window
    answers every ping within half a second. With the shipped thumbnail nothing is made."""
    cached = os.path.join(env["XDG_CACHE_HOME"], "sodwick-designer", "thumbnails", "data", "hdplant",
                          "preview", "preview_0314.dds")
    shipped = os.path.join(source_dir, "data", "hdplant", "preview", "preview_0314.dds")
    if os.path.exists(cached):
        os.remove(cached)
    to_plan()
    clicked, before = plant_button_pressed()
    panel = {}

    def made():
        if "shown" not in panel and xsession.rows_changed(before, x.screenshot(), *area(*PANEL)):
            panel["shown"] = time.time() - clicked
        # A shipped thumbnail is read: the wait ends 2 s after the panel came.
        return os.path.exists(cached) or (os.path.exists(shipped) and "shown" in panel and
                                          time.time() - clicked > panel["shown"] + 2)

    # The four seasons' 800 x 800 pictures take minutes of a processor on the software renderer,
    # and a session shares two with two others: the wait ends when the file is there.
    waits = pings_until(made, 240)
    made_after = time.time() - clicked
    note("plantpanel: the panel shown %s s after the click, the thumbnail there after %.1f s" %
         ("%.1f" % panel["shown"] if "shown" in panel else "no", made_after))
    shot("plantpanel-1-panel")
    expect(os.path.exists(cached) or os.path.exists(shipped), "the tree's thumbnail within 240 s", "none")
    if os.path.exists(shipped):
        check("plantpanel-shipped-read", not os.path.exists(cached), "the shipped thumbnail read, nothing made",
              "a thumbnail made in the cache")
    x.glide(*at(*HDTREE_CLICK))
    rest(0.3)
    x.button(1, True)
    x.button(1, False)
    placed = time.time() + 4
    after = pings_until(lambda: time.time() > placed, 5)
    shot("plantpanel-2-placed")
    note("plantpanel: pings answered after %s s; after the plant was placed %s s" %
         (" ".join("%.2f" % w for w in waits), " ".join("%.2f" % w for w in after)))
    worst = max(waits + after) if waits and after else 10.0
    check("plantpanel-answers", worst <= 0.5, "every ping answered within 0.5 s from the tool's click on",
          "%d pings, the slowest answered after %.2f s" % (len(waits) + len(after), worst))
    escape_all()


def hdtree_cache_lines(text):
    return [line for line in text.split("\n") if line.endswith(".tmp written successfully")]


def step_hdtrees():
    """Add > Plant with the default plant (the red oak of data\\hdplant\\0314.hdt) and one click;
    the perspective, fitted to it, shows bark-coloured pixels below foliage-coloured ones where
    the bare lot shows neither, and the log says the tree was written to its cache; saved, the
    program closed and started again, the design opened from the recent-file list: no tree is
    grown again (no new "written successfully" line) and the perspective shows the same tree
    (it sways in the wind, so as many changed points in the same place)."""
    view = area(*VIEW)
    new_design()
    perspective_picture("hdtrees-0-bare-lot")
    to_plan()
    # The tool's panel shows the tree's thumbnail, grown for every season on a fresh home: a
    # minute or more on a loaded machine.
    plant_tool_chosen("the Plant button", 180)
    settled(area(*PANEL))
    shot("hdtrees-1-plant-tool")
    click_seen(at(*HDTREE_CLICK), area(*PANEL), "the click placing the tree")
    escape_all()
    fit_perspective_to_all()
    grown = perspective_picture("hdtrees-2-tree")
    # The lot without the tree under the same camera: the tree deleted, then undone.
    x.glide(*at(*PARKED_POINTER))
    x.click(*at(*PARKED_POINTER), settle=0.5)
    x.keys("a", settle=0.5)
    x.keys("Delete", settle=1.0)
    deselect()
    x.move(*at(*PARKED_POINTER))
    bare = perspective_picture_after(grown, VIEW, "hdtrees-2-without-tree")
    # One Ctrl+Z takes the deletion back; the view is given time to draw the tree again.
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    x.keys("Control_L", "z", settle=2.0)
    # The tree comes back selected: its handles are no part of the picture.
    deselect()
    x.move(*at(*PARKED_POINTER))
    settled(view, seconds=10, pause=1.0)
    again_grown = perspective_picture("hdtrees-2-tree-again")
    # A loaded machine builds the tree's mesh again for a while before it shows.
    end = time.time() + 60
    while not same_tree(grown, again_grown, bare, view)[0] and time.time() < end and designer.poll() is None:
        rest(3)
        again_grown = perspective_picture("hdtrees-2-tree-again-later")
    back, measured = same_tree(grown, again_grown, bare, view)
    check("hdtrees-undone", back, "the tree back after Delete and Ctrl+Z", measured)
    deselect()
    bark, foliage = tree_pixels(grown, bare, view)
    note("hdtrees: %d bark and %d foliage points where the lot was bare" % (len(bark), len(foliage)))
    check("hdtrees-bark-and-leaves", len(bark) >= 20 and len(foliage) >= 20,
          "bark- and foliage-coloured pixels where the bare lot shows none",
          "%d bark, %d foliage points" % (len(bark), len(foliage)))
    # The crown's middle height by its leaves: the tree's shadow on the grass may pass for a few
    # leaves, the trunk's foot stands below most of them.
    lowest_bark = max((p[1] for p in bark), default=0)
    leaf_rows = sorted(p[1] for p in foliage)
    middle_leaf = leaf_rows[len(leaf_rows) // 2] if leaf_rows else 0
    top_leaf = leaf_rows[0] if leaf_rows else 0
    check("hdtrees-trunk-below-crown", bark and foliage and lowest_bark > middle_leaf > top_leaf,
          "the trunk's bark reaching below the crown's leaves",
          "lowest bark at y %d, leaves from y %d, half of them above y %d" % (lowest_bark, top_leaf, middle_leaf))
    written = hdtree_cache_lines(log_text())
    check("hdtrees-cached", len(written) >= 1, "the grown tree written to the tree cache (log)",
          "%d lines" % len(written))
    path = os.path.join(designs, "hdtree.swd")
    save_as(path)
    check("hdtrees-saved", len(blocks(design_text(path), "Plant")) == 1, "one Plant block in hdtree.swd",
          "%d" % len(blocks(design_text(path), "Plant")))
    saved_picture = perspective_picture("hdtrees-3-saved")
    before = log_text()

    quit_by_close("hdtrees-quit")
    start_designer()
    close_start_windows()
    title = open_first_recent("hdtree.swd", "hdtrees-4-file-menu")
    if not title.endswith("hdtree.swd"):
        escape_all()
        open_by_dialog(path)
    escape_all()
    settled(view, seconds=10)
    # The view as it was when saved: fitted to the tree again.
    fit_perspective_to_all()
    again = perspective_picture("hdtrees-5-reopened")
    after = log_text()
    new = after[len(before):] if after.startswith(before) else after
    regrown = hdtree_cache_lines(new)
    check("hdtrees-read-from-cache", not regrown, "no tree grown again after the restart",
          "%d new lines: %s" % (len(regrown), regrown[:2]))
    kept, measured = same_tree(saved_picture, again, bare, view)
    check("hdtrees-same-picture", kept, "the same tree in the perspective after the restart", measured)


HDTREE_CLICK = (360, 420)


# ---- the four seasons of the default tree: red oaks of data\\hdplant\\0314.hdt in a row, each
# in a season of its own (the plant's Season key: 1 winter, 2 spring, 3 summer, 4 fall)


SEASON_TREES_X = (1260, 1420, 1580, 1740)   # lot inches, along z = 1500, in season order
SEASON_BANDS = [(108, 235), (235, 361), (361, 488), (488, 614)]  # their columns of the view
SEASON_LEAVES = ("oak_winter.jpg", "oak_spring.jpg", "default_foliage.jpg", "oak_fall.jpg")
SEASON_SHARES = (15, 45, 100, 70)   # the percentage of leaf places with a leaf, as 0314.hdt says


def plant_block(index, px, pz, season, symbol=""):
    """A plant's record as the program writes it: the default red oak at 120 months, drawn in the
    plan with its own symbol, or with the symbol picture given at its full size."""
    lines = ["[Class]=Plant", "Index=%d" % index, "Magic=1", "Version=101", "StartingAge=120", "Facing=0",
             "Tilt=0", "FlipHoriz=0", "FlipVert=0", "NoLimits=0", "CustCommon=", "CustBot=", "AlignToTerrain=0",
             "Symbol=" + symbol, "UseDefSym=%d" % (not symbol), "SymScale=%d" % (100 if symbol else 1),
             "SymTransp=0", "PlantKey=", "PlantSize=", "Index=-1", "Magic=0", "Layer=0", "AdvFlags=4294966207", "PlanShadowOffset=6",
             "Path=data\\hdplant\\0314.hdt", "Elevation=0", "Pos=%g,0,%g" % (px, pz), "Angles=0,0,0",
             "Mirror=0", "Version=101", "Season=%d" % season]
    return "\n".join(lines) + "\n"


def seasons_fixture(template_path, path, trees):
    """The saved empty design, with the four trees after its terrain when asked, and the
    perspective camera 500 in before the row's middle, looking at the crowns."""
    text = design_text(template_path)
    newline = "\r\n" if "\r\n" in text else "\n"
    m = re.search(r"^\[Class\]=Terrain\s*$.*?(?=^\[)", text, re.M | re.S)
    if not m:
        raise StepFailed("no terrain block in the saved empty design")
    added = "".join(plant_block(9301 + k, px, 1500, k + 1) for k, px in enumerate(SEASON_TREES_X)) if trees else ""
    data = text[:m.end()] + added.replace("\n", newline) + text[m.end():]
    data = re.sub(r"(\[ViewSettings 2\][^\[]*?^)Eye=[^\r\n]*(\s*^)At=[^\r\n]*",
                  lambda g: g.group(1) + "Eye=1500,96,1000" + g.group(2) + "At=1500,84,1500",
                  data, count=1, flags=re.M | re.S)
    write_design_like(template_path, path, data)


def step_tree_seasons():
    """Four red oaks of the default tree, one in each season, in a row before the perspective
    camera: each differs from the bare lot where it stands, and the seasons differ as the tree's
    file says: the redder a season's leaf picture (its mean red over green), the redder its tree
    (fall, winter's dry leaves, spring's light green, summer's dark green), and the more leaf
    places a season fills, the more of the view its tree covers (winter 15, spring 45, fall 70 and
    summer 100 in hundred, for seasons 30 or more apart)."""
    new_design()
    to_plan()
    empty_path = os.path.join(designs, "seasons-empty.swd")
    save_as(empty_path)
    bare_path, trees_path = [os.path.join(designs, "seasons-%s.swd" % name) for name in ("bare", "trees")]
    for path, trees in ((bare_path, False), (trees_path, True)):
        seasons_fixture(empty_path, path, trees)
    bare = open_in_perspective(bare_path, "seasons-1-bare")
    to_plan()
    open_by_dialog(trees_path)
    plan_after_open()
    # Four trees to grow on a fresh home: the view changes until all four stand.
    trees = perspective_picture_after(bare, VIEW, "seasons-2-trees", seconds=120)
    end = time.time() + 120
    top, bottom = VIEW[1], VIEW[3]

    def measured(picture):
        found = []
        for left, right in SEASON_BANDS:
            l, t, r, b = area(left, top, right, bottom)
            changed = [picture.pixel(a, y) for y in range(t, b, 2) for a in range(l, r, 2)
                       if distance(picture.pixel(a, y), bare.pixel(a, y)) > 30]
            mean = tuple(sum(c[i] for c in changed) / len(changed) for i in range(3)) if changed else (0, 0, 0)
            found.append((len(changed), mean))
        return found
    seen = measured(trees)
    while min(n for n, _ in seen) < 20 and time.time() < end and designer.poll() is None:
        rest(3)
        trees = perspective_picture("seasons-2-trees-later")
        seen = measured(trees)
    note("seasons: changed points and their mean colour, winter to fall: %s" %
         ["%d %s" % (n, tuple(round(c) for c in mean)) for n, mean in seen])
    check("seasons-trees", all(n >= 20 for n, _ in seen), "each season's tree where the bare lot was",
          [n for n, _ in seen])
    leaves = [shipped_picture_mean("data\\hdplant\\foliage\\" + name, "seasons") for name in SEASON_LEAVES]
    redness = lambda c: c[0] / max(c[1], 1)  # noqa: E731
    by_picture = sorted(range(4), key=lambda k: redness(leaves[k]))
    by_tree = sorted(range(4), key=lambda k: redness(seen[k][1]))
    check("seasons-colours", by_tree == by_picture, "the trees as red as their seasons' leaf pictures, in order",
          "trees %s, pictures %s (winter 0 to fall 3, least red first)" % (by_tree, by_picture))
    # Leaves the colour of what lies behind them do not count as changed, so only seasons whose
    # shares lie well apart are compared (spring's light green and fall's red, 25 apart, are not).
    pairs = [(a, b) for a in range(4) for b in range(4) if SEASON_SHARES[b] - SEASON_SHARES[a] >= 30]
    wrong = [(a, b) for a, b in pairs if not seen[a][0] < seen[b][0]]
    check("seasons-density", not wrong, "each tree covering less of the view than a season's with 30 in hundred "
          "more leaf places", "out of order (winter 0 to fall 3): %s; changed points %s" %
          (wrong, [n for n, _ in seen]))


# ---- rocks: a rock border, a stone edging, a guardrail and a boulder


# Plant fills and plant rows drawn in the plan of a new design, zoomed in on its middle.
FILLS_LINE_BUTTON = (817, 365)           # the defaults panel's "Curve type": its Line button
FILLS_MAX_PLANTS = (977, 238)            # the fill panel's "Max plants" field
FILLS_EXPLODE = (920, 307)               # the row panel's "Explode" button
FILLS_ZOOM_AT, FILLS_ZOOM_STEPS = (360, 420), 6
FILLS_PROBE = (500, 660)                 # the probe fill's south-west corner
FILLS_PROBE_SIDE = 60                    # its side, in pixels
FILLS_CORNER = (90, 640)                 # the fill's south-west corner (screen y grows southward)
FILLS_ROW = [(120, 230), (600, 230)]     # the row's two clicks, well north of the fill


def fills_points(block):
    """A saved outline's control points, (x, z)."""
    return [(float(m.group(1)), float(m.group(3))) for m in
            re.finditer(r"^P\d*=([-0-9.e]+),([-0-9.e]+),([-0-9.e]+)", block, re.M)]


def fills_symbols(bare, picture):
    """The middles of the groups of pixels (every second one) where the plan differs from the
    bare plan: the plant symbols, each one group."""
    left, top, right, bottom = area(*VIEW)
    changed = [(a, b) for b in range(top, bottom, 2) for a in range(left, right, 2)
               if sum(abs(p - q) for p, q in zip(bare.pixel(a, b), picture.pixel(a, b))) > 90]
    return sorted(blob_middle(g) for g in neighbour_groups(changed, 2) if len(g) >= 3)


def fills_draw_square(corner, side):
    (cx, cy) = corner
    draw_outline([(cx, cy), (cx + side, cy), (cx + side, cy - side), (cx, cy - side)])


def fills_plan(name):
    """The plan with nothing selected and the pointer parked, once it rests."""
    deselect()
    x.move(*at(*PARKED_POINTER))
    rest(1.0)
    picture = settled(area(*VIEW), seconds=10, pause=0.6)
    picture.save_png(os.path.join(pictures, name + ".png"))
    return picture


def fills_saved(path, what):
    text = design_text(path)
    found = {kind: blocks(text, kind) for kind in ("PlantFill", "PlantRow", "Plant")}
    note("fills %s: %s" % (what, ", ".join("%d %s" % (len(b), k) for k, b in found.items())))
    return found


def step_fills():
    """Add > Plant Fill, "Curve type" Line, four clicks on a 240 in square, a right click, "Max
    plants" 20: 16 plants. Add > Plant Row, two clicks: ten plants along it. Saved, opened again:
    the same places. Explode the row: ten plants instead of it; Undo: the row again. The plan
    shows plant symbols only in the square and along the row."""
    new_design()
    to_plan()
    # A loaded machine zooms a notch a frame, a frame a second or more: each notch is given its
    # own wait for the plan to change and settle, so that the probe below measures the scale the
    # drawing is made at.
    for _ in range(FILLS_ZOOM_STEPS):
        x.glide(*at(*FILLS_ZOOM_AT))
        before = settled(area(*VIEW))
        x.wheel(True, 1)
        try:
            changed_from(before, area(*VIEW), "the plan zoomed in a notch", 60)
        except StepFailed:
            pass
    x.move(*at(*PARKED_POINTER))
    rest(1.0)
    bare = settled(area(*VIEW), seconds=30, pause=1.5)
    bare.save_png(os.path.join(pictures, "fills-0-bare-plan.png"))
    click(FILLS_SNAP_BUTTON, settle=0.8)
    add_menu_tool("l", "Plant Fill")
    click(FILLS_LINE_BUTTON, settle=0.8)
    shot("fills-1-defaults-panel")
    # The plan's scale: a probe fill of known pixels, measured in the saved design, deleted.
    fills_draw_square(FILLS_PROBE, FILLS_PROBE_SIDE)
    probe_path = os.path.join(designs, "fills-probe.swd")
    save_as(probe_path)
    probe = fills_saved(probe_path, "probe")["PlantFill"]
    expect(len(probe) == 1, "one plant fill drawn by four clicks", "%d" % len(probe))
    points = fills_points(probe[0])
    expect(len(points) == 4, "the probe fill's four corners", points)
    per_pixel = (max(p[0] for p in points) - min(p[0] for p in points)) / FILLS_PROBE_SIDE
    note("fills: %.3f in a pixel in plan" % per_pixel)
    x.glide(*at(*PARKED_POINTER))
    before = settled(area(*VIEW))
    x.keys("Delete", settle=0.8)
    changed_from(before, area(*VIEW), "Delete of the probe fill")
    settled(area(*VIEW))

    add_menu_tool("l", "Plant Fill")
    side = int(round(240 / per_pixel))
    fills_draw_square(FILLS_CORNER, side)
    type_into(FILLS_MAX_PLANTS, "20")
    rest(1.0)
    settled(area(*PANEL)).save_png(os.path.join(pictures, "fills-2-total-plants.png"))
    add_menu_tool("l", "Plant Row")
    draw_outline(FILLS_ROW)
    shot("fills-3-row-panel")
    drawn = fills_plan("fills-4-plan")
    path = os.path.join(designs, "fills.swd")
    save_as(path)
    found = fills_saved(path, "when drawn")
    expect(len(found["PlantFill"]) == 1 and len(found["PlantRow"]) == 1, "one plant fill and one plant row saved",
           "%d, %d" % (len(found["PlantFill"]), len(found["PlantRow"])))
    corners = fills_points(found["PlantFill"][0])
    xs, zs = [p[0] for p in corners], [p[1] for p in corners]
    expect(len(corners) == 4 and abs(max(xs) - min(xs) - 240) <= 2 * per_pixel and
           abs(max(zs) - min(zs) - 240) <= 2 * per_pixel, "a square of 240 in", corners)
    expect(saved_value(found["PlantFill"][0], "MaxPlants") == 20, '"MaxPlants" 20 saved',
           saved_value(found["PlantFill"][0], "MaxPlants"))

    # The symbols: sixteen inside the square, ten on the row's line, none anywhere else.
    symbols = fills_symbols(bare, drawn)
    (cx, cy), (rx0, ry), (rx1, _) = FILLS_CORNER, FILLS_ROW[0], FILLS_ROW[1]
    in_square = [p for p in symbols if at(cx, 0)[0] <= p[0] <= at(cx + side, 0)[0] and
                 at(0, cy - side)[1] <= p[1] <= at(0, cy)[1]]
    on_row = [p for p in symbols if at(rx0 - 8, 0)[0] <= p[0] <= at(rx1 + 8, 0)[0] and abs(p[1] - at(0, ry)[1]) <= 12]
    note("fills: %d symbols, %d in the square, %d on the row" % (len(symbols), len(in_square), len(on_row)))
    expect(len(in_square) == 16, "16 plant symbols inside the square", len(in_square))
    expect(len(on_row) == 10, "10 plant symbols along the row", len(on_row))
    expect(len(symbols) == len(in_square) + len(on_row), "no symbol outside the square and the row",
           [p for p in symbols if p not in in_square and p not in on_row])

    # Opened again: the same layout, symbol by symbol (half an inch is below a pixel here).
    new_design()
    open_by_dialog(path)
    to_plan()
    reopened = fills_symbols(bare, fills_plan("fills-5-plan-reopened"))
    moved = [max(abs(a[0] - b[0]), abs(a[1] - b[1])) for a, b in zip(symbols, reopened)]
    expect(len(reopened) == len(symbols) and max(moved or [0]) <= 2, "the same symbol places after opening",
           "%d / %d symbols, moved up to %s px" % (len(reopened), len(symbols), max(moved or [0])))

    # The row exploded into ten plants at its own places, and Undo.
    click_seen(at((rx0 + rx1) // 2, ry), area(*PANEL), "the click selecting the row")
    shot("fills-6-row-selected")
    click(FILLS_EXPLODE, settle=1.5)
    exploded_path = os.path.join(designs, "fills-exploded.swd")
    save_as(exploded_path)
    exploded = fills_saved(exploded_path, "exploded")
    expect(len(exploded["PlantRow"]) == 0 and len(exploded["Plant"]) == 10, "the row as 10 plants",
           "%d rows, %d plants" % (len(exploded["PlantRow"]), len(exploded["Plant"])))
    xs = sorted(saved_triple(b, "Pos")[0] for b in exploded["Plant"] if saved_triple(b, "Pos"))
    steps = [b - a for a, b in zip(xs, xs[1:])]
    expect(len(steps) == 9 and max(steps) - min(steps) < 0.5, "the plants evenly along the row", steps)
    x.glide(*at(*PARKED_POINTER))
    x.keys("Control_L", "z", settle=1.5)
    undone_path = os.path.join(designs, "fills-undone.swd")
    save_as(undone_path)
    undone = fills_saved(undone_path, "after Undo")
    expect(len(undone["PlantRow"]) == 1 and len(undone["Plant"]) == 0, "Undo: the row again, no plants",
           "%d rows, %d plants" % (len(undone["PlantRow"]), len(undone["Plant"])))
    fills_plan("fills-7-plan-undone")


# ---- hedges (helper "hedges"): drawn from the Add menu, sized in their panel, seen in both views


HEDGE_VIEW_MIDDLE = (360, 414)
HEDGE_PROBE = [(200, 420), (400, 420)]  # a probe hedge that measures the plan's scale
HEDGE_WIDTH = (977, 531)                # the hedge panel's "Width" field
HEDGE_HEIGHT = (977, 582)               # its "Height" field
HEDGE_CUSTOM_VIEW = (721, 207)          # its "Custom appearance in each view" box


def hedge_heights(block):
    return [float(v) for v in re.findall(r"^D\d+,0=([-0-9.e]+)\s*$", block, re.M)]


def hedge_saved(path, what):
    """The one hedge of the saved design: "Width=48", three points 240 in apart end to end, each
    60 high; its points."""
    found = blocks(design_text(path), "Hedge")
    expect(len(found) == 1, "one Hedge block %s" % what, len(found))
    block = found[0]
    points = rocks_points(block)
    heights = hedge_heights(block)
    note("hedges %s: points %s, heights %s, Width %s" % (what, points, heights, saved_value(block, "Width")))
    expect(len(points) == 3, "three points %s" % what, points)
    expect(abs(points[2][0] - points[0][0] - 240) <= 6 and abs(points[2][2] - points[0][2]) <= 1,
           "the hedge along 240 in (within a pixel) %s" % what, points)
    expect(re.search(r"^Width=48(\.0*)?\s*$", block, re.M), '"Width=48" %s' % what, saved_value(block, "Width"))
    expect(len(heights) == 3 and all(abs(h - 60) < 1e-3 for h in heights), "every point 60 high %s" % what, heights)
    return points


def step_hedge():
    """Add > Landscape > Hedge; three clicks along 240 in (the plan's scale measured first on a
    probe hedge, deleted again) and a right click; "Width" 48 and "Height" 60 in its panel. Saved
    and opened again: the points within half an inch, "Width=48", every height 60. The perspective
    shows a band of Juniper's mean colour standing above the lawn, with leaf cards along its top;
    with custom appearance on, the plan shows the fill's colour inside the band."""
    new_design()
    to_plan()
    # Closer in, so that the band is many pixels wide in the plan.
    x.glide(*at(*HEDGE_VIEW_MIDDLE))
    x.wheel(True, 4)
    settled(area(*VIEW))
    add_menu_tool("l", "Hedge")
    draw_outline(HEDGE_PROBE)
    settled(area(*PANEL))
    probe_path = os.path.join(designs, "hedge-probe.swd")
    save_as(probe_path)
    found = blocks(design_text(probe_path), "Hedge")
    expect(len(found) == 1, "one Hedge block in hedge-probe.swd", len(found))
    pts = rocks_points(found[0])
    expect(len(pts) == 2, "the probe hedge's two points", pts)
    scale = (pts[1][0] - pts[0][0]) / (HEDGE_PROBE[1][0] - HEDGE_PROBE[0][0])
    note("hedges: the plan shows %.3f in a pixel" % scale)
    focus_main_window()
    x.glide(*at(*HEDGE_VIEW_MIDDLE))
    x.keys("Delete", settle=1.0)
    settled(area(*VIEW))
    left, top = HEDGE_PROBE[0]
    points = [(left, top), (left + round(120 / scale), top), (left + round(240 / scale), top)]
    add_menu_tool("l", "Hedge")
    draw_outline(points)
    settled(area(*PANEL))
    shot("hedges-1-drawn")
    type_into(HEDGE_WIDTH, '48"')
    shot("hedges-2-width-48")
    type_into(HEDGE_HEIGHT, '60"')
    shot("hedges-3-height-60")
    deselect()
    path = os.path.join(designs, "hedge.swd")
    save_as(path)
    saved = hedge_saved(path, "when drawn")

    juniper = picture_mean("data\\hedge\\Juniper.jpg")
    # The plan as drawn, the hedge chosen by a click on its middle, its own plan look turned on.
    x.glide(*at(*HEDGE_VIEW_MIDDLE))
    x.click(*at(points[1][0], points[1][1]), settle=1.0)
    settled(area(*PANEL))
    shot("hedges-5-selected")
    click_seen(at(*HEDGE_CUSTOM_VIEW), area(*VIEW), "custom appearance turned on")
    deselect()
    x.move(*at(*PARKED_POINTER))
    plan = settled(area(*VIEW))
    plan.save_png(os.path.join(pictures, "hedges-6-plan-custom.png"))
    half = max(2, round(24 / scale) - 3)
    inside = [at(px, py) for px in range(points[0][0] + 4, points[2][0] - 3, 2)
              for py in range(top - half, top + half + 1, 2)]
    seen = mean_at(plan, inside)
    note("hedges: plan inside %s (%d points), Juniper %s" % (seen, len(inside), juniper))
    check("hedges-plan", seen and distance(seen, juniper) <= 12, "the plan fill within 12 levels of Juniper's mean",
          "%s against %s" % (seen, juniper))

    fit_perspective_to_all()
    built = perspective_picture("hedges-4-perspective")
    # The band: the hedge's face towards the camera, in the sun's shade (dark, green above red),
    # where the lawn around is lit; its rows are those where such points run on.
    left, top_, right, bottom = area(*VIEW)
    cells = [(px, py) for py in range(top_, bottom, 3) for px in range(left, right, 3)]
    shaded = [p for p in cells if sum(built.pixel(*p)) < 120 and built.pixel(*p)[1] > built.pixel(*p)[0] + 4]
    rows = {}
    for p in shaded:
        rows[p[1]] = rows.get(p[1], 0) + 1
    band = sorted(y for y, count in rows.items() if count >= 20)
    note("hedges: %d shaded green points, band rows %s" % (len(shaded), band[:1] + band[-1:]))
    check("hedges-perspective", len(band) >= 4, "a band of the hedge's face standing above the lawn",
          "%d rows" % len(band))
    face = mean_at(built, [p for p in shaded if band and band[0] <= p[1] <= band[-1]])
    if face:
        lit = [c * sum(juniper) / max(1.0, sum(face)) for c in face]
        note("hedges: the shaded face %s, brought to Juniper's brightness %s (Juniper %s)" % (
            face, tuple(round(c, 1) for c in lit), juniper))
    # Its top: the lit top and the leaf cards standing out of it, of Juniper's mean colour.
    crown = [p for p in cells if band and band[0] - 15 <= p[1] < band[0] + 3 and
             distance(built.pixel(*p), juniper) <= 12]
    note("hedges: %d points of Juniper's colour (12 levels) along the band's top" % len(crown))
    check("hedges-leaves", len(crown) >= 10, "the lit top and its leaf cards in Juniper's colour along the band",
          "%d points" % len(crown))

    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "hedge-again.swd")
    save_as(again)
    back = hedge_saved(again, "after opening")
    expect(len(back) == len(saved) and all(distance(a, b) <= 0.5 for a, b in zip(saved, back)),
           "the points within half an inch", "%s / %s" % (saved, back))
    perspective_picture("hedges-7-perspective-reopened")


# ---- plant library: Select Plants and the zone maps


PLANTLIB_COMMON_FIELD = (200, 77)       # the select dialog's "Common name:" box, in its client
PLANTLIB_SELECT_BUTTON = (417, 24)      # its "Select Plants" button
PLANTLIB_ZONES_BUTTON = (106, 273)      # its "Plant Hardiness Zones..." button
PLANTLIB_REGION_LIST = (200, 21)        # the zone dialog's region list
PLANTLIB_REGION_FIELD = (78, 12, 300, 30)  # its field's text
PLANTLIB_CLOSE_BUTTON = (568, 24)       # its Close button
PLANTLIB_MAP = (12, 44, 512, 428)       # its picture
PLANTLIB_EUROPE = (30, 60, 200)         # the Europe map's frame (scripts/data/make_plantzone_maps.py)
PLANTLIB_US_EAST = (200, 40, 40)        # the Eastern United States map's frame


def plantlib_fixture(template_path, path):
    """The saved empty design with a Japanese Maple and a Boxwood after its terrain, each from the
    sample design's plant record."""
    sample = design_text(os.path.join(source_dir, "data", "samples", "Front Garden.swd"))
    found = blocks(sample, "Plant")
    if not found:
        raise StepFailed("no Plant block in the sample design")
    text = design_text(template_path)
    newline = "\r\n" if "\r\n" in text else "\n"
    m = re.search(r"^\[Class\]=Terrain\s*$.*?(?=^\[)", text, re.M | re.S)
    if not m:
        raise StepFailed("no terrain block in the saved empty design")
    plants = ""
    for index, (name, model, x_pos) in enumerate([("Japanese Maple", "data\\plant\\Maple.bfm", -90),
                                                   ("Boxwood", "data\\shrub\\Boxwood.bfm", 90)]):
        block = found[0].replace("\r\n", "\n")
        block = re.sub(r"\AIndex=\d+", "Index=%d" % (9201 + index), block.lstrip("\n"))
        block = re.sub(r"^CustCommon=.*$", "CustCommon=" + name, block, flags=re.M)
        block = re.sub(r"^Path=.*$", "Path=" + model.replace("\\", "\\\\"), block, flags=re.M)
        block = re.sub(r"^Symbol=.*$", "Symbol=", block, flags=re.M)
        block = re.sub(r"^Pos=.*$", "Pos=%d,0,0" % x_pos, block, flags=re.M)
        plants += "[Class]=Plant\n" + block
    data = text[:m.end()] + plants.replace("\n", newline) + text[m.end():]
    raw = open(template_path, "rb").read(2)
    with open(path + ".tmp", "wb") as f:
        f.write(data.encode("utf-16") if raw in (b"\xff\xfe", b"\xfe\xff") else data.encode("utf-8"))
    os.replace(path + ".tmp", path)


# ---- symbols and labels: a 3D view label drawn with the tool shows the perspective view in its
# frame once selected; a north arrow symbol of objects beside a plant label is broken into its
# members and put back by Undo, and the design reads back as it was saved


def plantlib_names(path):
    return sorted(re.search(r"^CustCommon=(.*?)\s*$", b, re.M).group(1) for b in blocks(design_text(path), "Plant"))


def plantlib_select_dialog():
    """Select Plants by its key (P) over the plan; the dialog once drawn."""
    escape_all()
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    x.keys("p", settle=0.5)
    return drawn_window("Select Plants", 30)


def plantlib_zone_dialog(name):
    """The zone maps from the select dialog's "Plant Hardiness Zones..." button: the dialog, its
    picture (saved as name) and the shares of the Europe and Eastern United States frame colours
    in the map."""
    dialog = plantlib_select_dialog()
    x.click(*dialog.at(*PLANTLIB_ZONES_BUTTON), settle=0.5)
    zones = drawn_window("Plant Hardiness Zones", 30)
    picture = settled((zones.left, zones.top, zones.right, zones.bottom))
    picture.crop(zones.left, zones.top, zones.right, zones.bottom).save_png(os.path.join(pictures, name + ".png"))
    l, t = zones.at(PLANTLIB_MAP[0], PLANTLIB_MAP[1])
    r, b = zones.at(PLANTLIB_MAP[2], PLANTLIB_MAP[3])
    europe = picture.share_near(l, t, r, b, PLANTLIB_EUROPE, 30)
    us_east = picture.share_near(l, t, r, b, PLANTLIB_US_EAST, 30)
    note("plantlib: %s: Europe frame %.3f, Eastern United States frame %.3f of the map" % (name, europe, us_east))
    # The region's name in the list's field: dark letters on its light ground.
    l, t = zones.at(PLANTLIB_REGION_FIELD[0], PLANTLIB_REGION_FIELD[1])
    r, b = zones.at(PLANTLIB_REGION_FIELD[2], PLANTLIB_REGION_FIELD[3])
    lettered = picture.share(l, t, r, b, lambda c: sum(c) < 300)
    check(name + "-region-named", lettered > 0.01, "the region's name shown in the list", "%.3f dark" % lettered)
    return zones, europe, us_east


def plantlib_close(title, point):
    window = xsession.find_window(title)
    if window:
        x.click(*window.at(*point), settle=0.5)
        wait_for('the "%s" window to close' % title, 20, lambda: xsession.find_window(title) is None)


def step_plantlib():
    """A design with a Japanese Maple and a Boxwood; Select Plants (P), "map" typed as the common
    name, Select Plants: Delete then takes the Maple alone; two Ctrl+Z (the deletion, then the one
    selection step) and Delete take nothing. From the select dialog, Plant Hardiness Zones: the
    Eastern United States map first; Europe chosen, Close; the program closed and started again,
    the zones opened again: the Europe map."""
    new_design()
    to_plan()
    empty = os.path.join(designs, "plantlib-empty.swd")
    save_as(empty)
    fixture = os.path.join(designs, "plantlib.swd")
    plantlib_fixture(empty, fixture)
    open_by_dialog(fixture)
    time.sleep(2.0)  # the window manager places and focuses the new window
    settled(area(*VIEW))
    dialog = plantlib_select_dialog()
    shot("plantlib-1-select-dialog")
    x.click(*dialog.at(*PLANTLIB_COMMON_FIELD), settle=0.3)
    x.keys("Control_L", "a", settle=0.1)
    x.type("map")
    shot("plantlib-2-typed")
    x.click(*dialog.at(*PLANTLIB_SELECT_BUTTON), settle=0.5)
    wait_for('the "Select Plants" window to close', 20, lambda: xsession.find_window("Select Plants") is None)
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    x.keys("Delete", settle=1.0)
    settled(area(*VIEW))
    deleted = os.path.join(designs, "plantlib-deleted.swd")
    save_as(deleted)
    left = plantlib_names(deleted)
    check("plantlib-selected", left == ["Boxwood"], "the Maple alone selected (Delete left the Boxwood)", left)
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    x.keys("Control_L", "z", settle=1.0)
    x.keys("Control_L", "z", settle=1.0)
    x.keys("Delete", settle=1.0)
    settled(area(*VIEW))
    undone = os.path.join(designs, "plantlib-undone.swd")
    save_as(undone)
    both = plantlib_names(undone)
    check("plantlib-one-undo-step", both == ["Boxwood", "Japanese Maple"],
          "both plants back and nothing selected after two Ctrl+Z", both)

    zones, europe, us_east = plantlib_zone_dialog("plantlib-3-zones-first")
    check("plantlib-first-map", us_east > 0.05 and europe < 0.01, "the Eastern United States map at first use",
          "Eastern United States %.3f, Europe %.3f" % (us_east, europe))
    x.click(*zones.at(*PLANTLIB_REGION_LIST), settle=0.8)
    for _ in range(4):
        x.keys("Down", settle=0.2)
    x.keys("Return", settle=0.5)
    picture = settled((zones.left, zones.top, zones.right, zones.bottom))
    l, t = zones.at(PLANTLIB_MAP[0], PLANTLIB_MAP[1])
    r, b = zones.at(PLANTLIB_MAP[2], PLANTLIB_MAP[3])
    shown = picture.share_near(l, t, r, b, PLANTLIB_EUROPE, 30)
    picture.crop(zones.left, zones.top, zones.right, zones.bottom).save_png(
        os.path.join(pictures, "plantlib-4-zones-europe.png"))
    check("plantlib-europe-chosen", shown > 0.05, "the Europe map once Europe is chosen", "%.3f" % shown)
    plantlib_close("Plant Hardiness Zones", PLANTLIB_CLOSE_BUTTON)
    plantlib_close("Select Plants", (417, 56))
    save_as(os.path.join(designs, "plantlib-saved.swd"))

    quit_by_close("plantlib-quit")
    start_designer()
    close_start_windows()
    zones, europe, us_east = plantlib_zone_dialog("plantlib-5-zones-after-restart")
    check("plantlib-europe-kept", europe > 0.05 and us_east < 0.01, "the Europe map after a restart",
          "Europe %.3f, Eastern United States %.3f" % (europe, us_east))
    plantlib_close("Plant Hardiness Zones", PLANTLIB_CLOSE_BUTTON)
    plantlib_close("Select Plants", (417, 56))


# ---- plant labels: six plants of two kinds; the plant label wizard with new keys "a,b,a1,b1"
# puts a label for each plant on "Auto Plant Labels" in both edge columns; saved, undone, and
# the saved design opened again


# Maples left of the lot's middle (1500 in), Boxwoods right of it, each 500 in apart.
PLANTLABEL_PLANTS = [("Japanese Maple", "Acer palmatum", "data\\plant\\Maple.bfm", 1000, 1000),
                     ("Japanese Maple", "Acer palmatum", "data\\plant\\Maple.bfm", 1000, 1500),
                     ("Japanese Maple", "Acer palmatum", "data\\plant\\Maple.bfm", 1000, 2000),
                     ("Boxwood", "Buxus sempervirens", "data\\shrub\\Boxwood.bfm", 2000, 1000),
                     ("Boxwood", "Buxus sempervirens", "data\\shrub\\Boxwood.bfm", 2000, 1500),
                     ("Boxwood", "Buxus sempervirens", "data\\shrub\\Boxwood.bfm", 2000, 2000)]
# In the pages' own pixels (the wizard's page starts 14 dialog units in from its top left).
PLANTLABEL_KEY_BOX = (30, 135)
PLANTLABEL_OPTIONS = (150, 135)
# In the key dialog's inside.
PLANTLABEL_GENERATE = (30, 65)
PLANTLABEL_FORMAT = (200, 91)
PLANTLABEL_KEY_OK = (145, 185)


def sample_plants_after_terrain(template_path, path, plants, first_index, keys=(), more="", drawing=None):
    """The saved empty design with plants after its terrain, each from the sample design's plant
    record: (common, botanical, model, x, z) each, numbered from first_index, their symbols the
    ones their kind gives, with further keys (name, value) set alike; then the records of more;
    the drawing size (width, height in inches) set when given."""
    sample = design_text(os.path.join(source_dir, "data", "samples", "Front Garden.swd"))
    found = blocks(sample, "Plant")
    if not found:
        raise StepFailed("no Plant block in the sample design")
    text = design_text(template_path)
    newline = "\r\n" if "\r\n" in text else "\n"
    if drawing:
        text, n = re.subn(r"^DrawingSize=[^\r\n]*", "DrawingSize=%g,%g" % drawing, text, flags=re.M)
        if n == 0:
            raise StepFailed("no DrawingSize in the saved empty design")
    m = re.search(r"^\[Class\]=Terrain\s*$.*?(?=^\[)", text, re.M | re.S)
    if not m:
        raise StepFailed("no terrain block in the saved empty design")
    added = ""
    for index, (common, botanical, model, px, pz) in enumerate(plants):
        block = found[0].replace("\r\n", "\n")
        block = re.sub(r"\AIndex=\d+", "Index=%d" % (first_index + index), block.lstrip("\n"))
        for key, value in (("CustCommon", common), ("CustBot", botanical), *keys, ("Symbol", ""),
                           ("Path", model.replace("\\", "\\\\")), ("Pos", "%d,0,%d" % (px, pz))):
            block = re.sub(r"^%s=.*$" % key, "%s=%s" % (key, value), block, flags=re.M)
        added += "[Class]=Plant\n" + block
    added += more
    write_design_like(template_path, path, text[:m.end()] + added.replace("\n", newline) + text[m.end():])


def plantlabel_fixture(template_path, path):
    """The saved empty design with the six plants after its terrain, each from the sample
    design's plant record, their keys "old"."""
    sample_plants_after_terrain(template_path, path, PLANTLABEL_PLANTS, 9301, keys=[("PlantKey", "old")])


def plantlabel_saved(path):
    """The saved design's plant keys by common name, and the labels on "Auto Plant Labels"."""
    text = design_text(path)
    keys = {}
    for b in blocks(text, "Plant"):
        common = re.search(r"^CustCommon=(.*?)\s*$", b, re.M).group(1)
        key = re.search(r"^PlantKey=(.*?)\s*$", b, re.M)
        keys.setdefault(common, set()).add(key.group(1) if key else "")
    names = re.search(r"^\[Layers\]=.*?(?=^\[|\Z)", text, re.M | re.S)
    layer_names = re.findall(r"^Name\d*=(.*?)\s*$", names.group(0), re.M) if names else []
    layer = layer_names.index("Auto Plant Labels") if "Auto Plant Labels" in layer_names else None
    labels = [b for kind in ("CadPlantLabel", "CadLabel") for b in blocks(text, kind)
              if layer is not None and saved_value(b, "Layer") == layer]
    note("plantlabels: %s: keys %s, layers %s, %d labels there" % (os.path.basename(path), keys, layer_names,
                                                                    len(labels)))
    return keys, labels


def open_plant_label_wizard():
    """Tools by Alt+T, then Up from its top round to "Plant Label Wizard..." (the third item from
    the menu's end); its window."""
    for ups in (3, 2, 4, 5):
        open_tools_menu()
        for _ in range(ups):
            x.keys("Up", settle=0.15)
        shot("plantlabels-1-tools-menu-%d" % ups)
        before = dialogs()
        x.keys("Return", settle=0.8)
        opened = new_windows(before, 10)
        if any(w.title == "Plant Label Wizard" for w in opened):
            return [w for w in opened if w.title == "Plant Label Wizard"][0]
        for w in opened:
            close_window(w)
    raise StepFailed("no item of the Tools menu opened the \"Plant Label Wizard\" window")


def open_fixture(name, make):
    """A new design in plan saved empty as name-empty.swd, the fixture made from it as name.swd
    and opened by the Open dialog: the fixture's path."""
    new_design()
    to_plan()
    empty = os.path.join(designs, name + "-empty.swd")
    save_as(empty)
    fixture = os.path.join(designs, name + ".swd")
    make(empty, fixture)
    open_by_dialog(fixture)
    return fixture


def step_plantlabels():
    """Six plants of two kinds; Tools > Plant Label Wizard..., Next, "Plant key", Options...,
    "Generate new keys", format "a,b,a1,b1", OK, Next, Finish: the plan shows labels in both
    edge columns; saved: a label per plant on "Auto Plant Labels", the Maples keyed "a" and the
    Boxwoods "b"; Undo and saved again: no labels there, the old keys; the first save opened
    again and saved: labels and keys kept."""
    open_fixture("plantlabels", plantlabel_fixture)
    view = area(*VIEW)
    bare = settled(view)
    wizard = open_plant_label_wizard()
    wizard = drawn_window("Plant Label Wizard", 30)
    shot("plantlabels-2-page-1")
    page_left, page_top = int(wizard.width * 14 / 387), int(wizard.height * 14 / 302)
    page = lambda px, py: wizard.at(page_left + px, page_top + py)
    # Next and Finish share their place at the wizard's foot, left of Cancel and Help.
    button = (wizard.left + wizard.width - 227, wizard.top + wizard.height - 27)
    x.click(*button, settle=1.0)
    shot("plantlabels-3-page-2")
    x.click(*page(*PLANTLABEL_KEY_BOX), settle=0.5)
    before = dialogs()
    x.click(*page(*PLANTLABEL_OPTIONS), settle=0.8)
    keys = drawn_window("Plant Key Options", 30)
    shot("plantlabels-4-key-options")
    x.click(*keys.at(*PLANTLABEL_GENERATE), settle=0.5)
    # The format list dropped by a click and closed by a second one keeps the focus: Down picks
    # the next format.
    x.click(*keys.at(*PLANTLABEL_FORMAT), settle=0.8)
    x.click(*keys.at(*PLANTLABEL_FORMAT), settle=0.8)
    x.keys("Down", settle=0.5)
    shot("plantlabels-5-format")
    x.click(*keys.at(*PLANTLABEL_KEY_OK), settle=0.8)
    wait_for('the "Plant Key Options" window to close', 20,
             lambda: all(w.id != keys.id for w in dialogs()))
    x.click(*button, settle=1.0)
    shot("plantlabels-6-page-3")
    x.click(*button, settle=1.0)
    wait_for('the "Plant Label Wizard" window to close', 60, lambda: all(w.id != wizard.id for w in dialogs()))
    changed_from(bare, view, "the plant labels in the plan view")
    deselect()
    plan = settled(view, seconds=20)
    shot("plantlabels-7-plan")
    # Leaders and labels in both edge columns: the view changed in its left and right thirds.
    (l, t, r, b) = VIEW
    third = (r - l) // 3
    changed = [sum(1 for py in range(t, b, 3) for px in range(x0, x0 + third, 3)
                   if distance(plan.pixel(px, py), bare.pixel(px, py)) > 60) for x0 in (l, r - third)]
    note("plantlabels: changed points in the left and right thirds: %s" % changed)
    check("plantlabels-both-columns", all(n > 20 for n in changed), "labels and leaders in both edge columns",
          changed)
    first = os.path.join(designs, "plantlabels-labelled.swd")
    save_as(first)
    keyed, labels = plantlabel_saved(first)
    check("plantlabels-labelled", len(labels) == 6 and keyed == {"Japanese Maple": {"a"}, "Boxwood": {"b"}},
          'six labels on "Auto Plant Labels", the Maples keyed "a" and the Boxwoods "b"', (len(labels), keyed))
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    x.keys("Control_L", "z", settle=1.0)
    settled(view)
    undone = os.path.join(designs, "plantlabels-undone.swd")
    save_as(undone)
    keyed, labels = plantlabel_saved(undone)
    check("plantlabels-undone", not labels and keyed == {"Japanese Maple": {"old"}, "Boxwood": {"old"}},
          "no labels after Undo, the old keys", (len(labels), keyed))
    new_design()
    open_by_dialog(first)
    again = os.path.join(designs, "plantlabels-again.swd")
    save_as(again)
    keyed, labels = plantlabel_saved(again)
    check("plantlabels-reopened", len(labels) == 6 and keyed == {"Japanese Maple": {"a"}, "Boxwood": {"b"}},
          "labels and keys kept after opening the design again", (len(labels), keyed))


# ---- falls (helper "falls"): a waterfall on the wizard pond's rim and a fountain in it, at night


PLANTLEGEND_PLANTS = [("Maple 1", "Acer palmatum", "data\\plant\\Maple.bfm", 1000, 1000),
                      ("Maple 2", "Acer palmatum", "data\\plant\\Maple.bfm", 1000, 1500),
                      ("Boxwood", "Buxus sempervirens", "data\\shrub\\Boxwood.bfm", 2000, 1000)]
# Where the legend at (1500, 1500) stands in the plan view of a new design (its lines and cells).
PLANTLEGEND_TABLE = (345, 398, 395, 445)
PLANTLEGEND_TITLE_BACK = (0, 100, 200)
PLANTLEGEND_HEADER_BACK = (213, 234, 255)
PLANTLEGEND_PICK = (370, 421)               # a click on the legend selects it
PLANTLEGEND_COLUMNS_FIELD = (961, 370)     # its panel's "Columns" field, once a column is moved
PLANTLEGEND_MOVE_UP = (780, 303)           # its "Move Up" button (the current column)
PLANTLEGEND_UNDO, PLANTLEGEND_REDO = (25, 95), (71, 95)
PLANTLEGEND_COLUMNS = [(1, "Symbol"), (1, "Qty"), (0, "Key"), (1, "Common"), (1, "Botanical"), (0, "Size")]
PLANTLEGEND_AROUND = (330, 370, 410, 475)  # the legend's place with room for a row more
PLANTLEGEND_FOURTH = (560, 600)            # where the plant tool places a fourth plant


def plantlegend_fixture(template_path, path):
    """The saved empty design with three plants (two alike) from the sample design's plant
    record, and a plant legend at (1500, 1500) with its constructor's columns."""
    legend = ("[Class]=CadPlantLegend\nIndex=9410\nRenderPriority=318767104\nVersion=101\n"
              "Xform=1,0,0,0,0,1,0,0,0,0,1,0,1500,0,1500,1\nCurColumn=3\n")
    # A block without its columns loads every column disabled: the fixture names the ones a new
    # legend has.
    for kind, (enabled, label) in enumerate(PLANTLEGEND_COLUMNS):
        legend += ("ID=%d\nEnabled=%d\nLabel=%s\nUseBodyStyle=1\nFont=Arial\nStyle=0\nAlign=1\n"
                   "Color=4278190080\n" % (kind, enabled, label))
    sample_plants_after_terrain(template_path, path, PLANTLEGEND_PLANTS, 9401, more=legend)


def plantlegend_rows(picture, bare):
    """The first and last screen rows about the legend's place where the picture differs from
    the bare plan; None when none does."""
    (left, top), (right, bottom) = at(*PLANTLEGEND_AROUND[:2]), at(*PLANTLEGEND_AROUND[2:])
    differs = lambda a, b: sum(abs(a[k] - b[k]) for k in range(3)) > 40
    rows = [py for py in range(top, bottom)
            if any(differs(picture.pixel(px, py), bare.pixel(px, py)) for px in range(left, right))]
    return (rows[0], rows[-1]) if rows else None


def plantlegend_new_share(picture, bare, colour, tolerance):
    """The share of the legend's place in the colour in the picture but not in the bare plan."""
    (left, top), (right, bottom) = at(*PLANTLEGEND_TABLE[:2]), at(*PLANTLEGEND_TABLE[2:])
    near = lambda c: all(abs(c[k] - colour[k]) < tolerance for k in range(3))
    hits = sum(1 for py in range(top, bottom) for px in range(left, right)
               if near(picture.pixel(px, py)) and not near(bare.pixel(px, py)))
    return hits / max(1, (right - left) * (bottom - top))


def step_plantlegend():
    """A design of three plants, two alike, and a plant legend: the plan shows the legend where
    it stands; its panel's Move Up on "Common" and "Columns" 2, Undo, Redo: saved with both;
    saved, opened again and saved: the legend's keys the same."""
    new_design()
    to_plan()
    empty = os.path.join(designs, "plantlegend-empty.swd")
    save_as(empty)
    fixture = os.path.join(designs, "plantlegend.swd")
    plantlegend_fixture(empty, fixture)
    view = area(*VIEW)
    table = area(*PLANTLEGEND_TABLE)
    bare = settled(view)
    open_by_dialog(fixture)
    end = time.time() + 60
    share = 0.0
    # A loaded machine may leave the closed file dialog's picture over the plan until the design
    # has loaded: the legend counts as drawn once its title band shows.
    while time.time() < end:
        now = x.screenshot()
        share = xsession.changed_share(bare, now, *table)
        if share > 0.05 and now.share_near(*PLANTLEGEND_TABLE, PLANTLEGEND_TITLE_BACK, 40) > 0.03:
            break
        rest(0.5)
    picture = shot("plantlegend-1-plan")
    if not share > 0.05:
        raise StepFailed("no plant legend drawn where it stands (%.4f of its place changed)" % share)
    # The title band in its colour (red 0, green 100, blue 200), not white like the body.
    band = picture.share_near(*PLANTLEGEND_TABLE, PLANTLEGEND_TITLE_BACK, 40)
    if not band > 0.03:
        raise StepFailed("the legend's title band not in its colour (%.4f of the table)" % band)
    # The header band near (213, 234, 255): pixels of its colour where the bare plan had none
    # (the grid's lines are of a like blue).
    header = plantlegend_new_share(picture, bare, PLANTLEGEND_HEADER_BACK, 9)
    if not header > 0.02:
        raise StepFailed("the legend's header band not in its colour (%.4f of the table more)" % header)
    # A fourth plant of a kind of its own: once the plant changes have settled the legend grows
    # by a row. A one-line title's band 30 + 19.2, the header 33.6 and rows of 60 + 9.6: 222 in
    # tall with two rows, 291.6 with three.
    before = plantlegend_rows(picture, bare)
    expect(before, "the legend's rows found about its place", before)
    tool(LANDSCAPE_TAB, PLANT_BUTTON, "Plant")
    click_seen(at(*PLANTLEGEND_FOURTH), area(*PANEL), "the click placing a fourth plant")
    deselect()
    end = time.time() + 40
    after = before
    while before and time.time() < end:
        after = plantlegend_rows(x.screenshot(), bare)
        if after and after[1] - after[0] > before[1] - before[0] + 4:
            break
        rest(0.5)
    shot("plantlegend-1c-fourth-plant")
    if before and after:
        ratio = (after[1] - after[0] + 1) / (before[1] - before[0] + 1)
        note("plantlegend: %d px tall, %d px with the fourth plant (%.2f)" % (
            before[1] - before[0] + 1, after[1] - after[0] + 1, ratio))
        expect(abs(ratio - 291.6 / 222) < 0.1, "the legend a row taller with the fourth plant",
               "%s then %s" % (before, after))
    # Its panel: Move Up on the current column (Common), "Columns" 2, Undo, Redo. The panel shows
    # the body-styled column's rows only, from its first showing.
    click_seen(at(*PLANTLEGEND_PICK), area(*PANEL), "the legend selected by a click")
    click(PLANTLEGEND_MOVE_UP, settle=1.0)
    settled(area(*PANEL))
    shot("plantlegend-1a-moved-up")
    click(PLANTLEGEND_COLUMNS_FIELD, settle=0.5)
    x.keys("Control_L", "a")
    x.type("2")
    x.keys("Return", settle=1.0)
    settled(area(*PANEL))
    for point in (PLANTLEGEND_UNDO, PLANTLEGEND_REDO):
        click(point, settle=1.0)
        settled(area(*PANEL))
    shot("plantlegend-1b-panel-edits")
    edited = os.path.join(designs, "plantlegend-edited.swd")
    save_as(edited)
    found = blocks(design_text(edited), "CadPlantLegend")
    order = [int(v) for v in re.findall(r"^ID=(\d+)\s*$", found[0], re.M)] if found else []
    expect(found and saved_value(found[0], "NumColumns") == 2, 'the legend saved with "NumColumns=2"',
           found and saved_value(found[0], "NumColumns"))
    expect(order == [0, 1, 3, 2, 4, 5], "Common moved up before Key, kept through Undo and Redo", order)
    first = os.path.join(designs, "plantlegend-saved.swd")
    save_as(first)
    saved = as_saved(blocks(design_text(first), "CadPlantLegend"))
    if len(saved) != 1:
        raise StepFailed("%d plant legends saved" % len(saved))
    open_by_dialog(first)
    second = os.path.join(designs, "plantlegend-again.swd")
    save_as(second)
    again = as_saved(blocks(design_text(second), "CadPlantLegend"))
    if again != saved:
        raise StepFailed("the plant legend reopened differs")
    # The design named on the command line, as a file manager starts the program: the frame's
    # title names it and the legend is there without a click.
    quit_by_close("plantlegend-quit")
    start_designer(second)
    close_start_windows(os.path.basename(second))
    to_plan()
    end = time.time() + 60
    while time.time() < end:
        share = xsession.changed_share(bare, x.screenshot(), *table)
        if share > 0.05:
            break
        rest(0.5)
    shot("plantlegend-2-started-with-design")
    if not share > 0.05:
        raise StepFailed("the design given at the start shows no legend (%.4f of its place changed)" % share)
    note("plantlegend: %.3f of its place drawn, keys kept" % share)



# ---- legend symbols: the plant and product legends' pictures in the plan, the PDF and the
# workbooks; the material list's line ends


LEGENDS_PLANTS = [("Maple", "Acer palmatum", "data\\plant\\Maple.bfm", 200, 300),
                  ("Boxwood", "Buxus sempervirens", "data\\shrub\\Boxwood.bfm", 500, 300)]
LEGENDS_PRODUCT = ("data\\product\\corvane\\Corvane Planter.bfm", 800, 300)
PLAN_DETAIL_TAB, PRODUCT_LEGEND_BUTTON = (574, 50), (1008, 100)
LEGENDS_PAGE = (1020, 1320)                # the Letter drawing at 120 in an inch, plan inches
LEGENDS_PLANT_AT, LEGENDS_PRODUCT_AT = (510, 1150), (510, 850)   # plan (x, z) of the legends' clicks
PLANT_EXCEL_BUTTON, PRODUCT_EXCEL_BUTTON = (919, 465), (781, 334)   # their panels' "Export to Excel..."
LEGENDS_PDF_DPI = 60
PLANT_TITLE_BACK, PLANT_HEADER_BACK = (0, 100, 200), (213, 234, 255)   # the plant legend's bands
PRODUCT_HEADER_BACK = (95, 95, 95)         # the product legend's
LEGEND_ROW, LEGEND_HEADER, LEGEND_PICTURE = 69.6, 33.6, 60.0   # inches: rows, header band, pictures


def legends_fixture(template_path, path):
    """The saved empty design on a Letter drawing (the plan exported to PDF on one small page)
    with two plants of two kinds (the sample design's plant record on their own models, their
    symbols the generated top views) and a Corvane planter."""
    model, px, pz = LEGENDS_PRODUCT
    planter = ("[Class]=Accessory\nIndex=9510\nMagic=1\nIndex=-1\nMagic=0\nLayer=0\nAdvFlags=4294966207\n"
               "PlanShadowOffset=6\nPath=%s\nElevation=0\nPos=%d,0,%d\nSize=0,0,0\nAngles=0,0,0\n"
               "AlignToTerrain=0\nSnapToSurf=1\nAspect=1\nMirror=0\n" % (model, px, pz))
    sample_plants_after_terrain(template_path, path, LEGENDS_PLANTS, 9501, keys=[("UseDefSym", "1")],
                                more=planter, drawing=(8.5, 11))


def colour_band(picture, rect, colour, tolerance=12):
    """The box (left, top, right, bottom) of the first run of three rows or more in the rectangle
    mostly of the colour: its rows at least half as full of it as the fullest, its columns of it
    down at least half the run. None without such rows."""
    left, top, right, bottom = rect
    near = lambda c: all(abs(c[k] - colour[k]) < tolerance for k in range(3))
    counts = [sum(1 for px in range(left, right) if near(picture.pixel(px, py))) for py in range(top, bottom)]
    most = max(counts) if counts else 0
    if most < 8:
        return None
    # A band is some rows tall: a table's one-row border line in a grey near the colour is none.
    first = last = None
    i = 0
    while i < len(counts):
        if counts[i] >= 0.5 * most:
            end = i
            while end + 1 < len(counts) and counts[end + 1] >= 0.5 * most:
                end += 1
            if end - i >= 2:
                first, last = i, end
                break
            i = end
        i += 1
    if first is None:
        return None
    b_top, b_bottom = top + first, top + last
    columns = [px for px in range(left, right)
               if sum(1 for py in range(b_top, b_bottom + 1) if near(picture.pixel(px, py))) >= 0.5 * (last - first + 1)]
    return (columns[0], b_top, columns[-1], b_bottom) if columns else None


def legend_cells(picture, rect, marker, header, rows):
    """A legend's picture cells: the legend found in the rectangle by a band of a colour of its
    own (the marker), its header band the first rows of the header's colour from there down
    within the marker's columns; the line after its first column, dark down the whole header
    band; and for each of the rows the cell of its picture, a 60-inch square in the middle of
    the first column, inches scaled by the header band's 33.6. None when a band is missing."""
    band = colour_band(picture, rect, marker)
    if band and header != marker:
        band = colour_band(picture, (band[0], band[3] + 1, band[2] + 1, rect[3]), header)
    if not band:
        return None
    b_left, b_top, b_right, b_bottom = band
    scale = (b_bottom - b_top + 2) / LEGEND_HEADER    # pixels an inch; the band's lines half over it
    # The column lines: darker than the band by far (at a PDF page's few dots an inch they are
    # grey, not black).
    dark = lambda c: sum(c) < 0.6 * sum(header)
    height = b_bottom - b_top + 1
    line = next((px for px in range(b_left + 3, b_right)
                 if sum(1 for py in range(b_top, b_bottom + 1) if dark(picture.pixel(px, py))) >= 0.8 * height), None)
    if line is None:
        return None
    half = LEGEND_PICTURE / 2 * scale
    middle_x = (b_left + line) / 2
    cells = []
    for i in range(rows):
        middle_y = b_bottom + 1 + (i + 0.5) * LEGEND_ROW * scale
        cells.append((int(middle_x - half + 1), int(middle_y - half + 1), int(middle_x + half), int(middle_y + half)))
    return band, line, cells


def page_on_screen(picture):
    """The drawing's page in the plan, white on the grey beyond it (the grid's lines lighter on
    both): a function from plan (x, z) to the screen, by the page's box (the rows most white,
    their white columns)."""
    left, top, right, bottom = area(*VIEW)
    bright = lambda c: min(c) >= 245
    counts = [sum(1 for px in range(left, right, 2) if bright(picture.pixel(px, py))) for py in range(top, bottom)]
    rows = [top + i for i, n in enumerate(counts) if n >= 0.9 * max(counts)]
    expect(max(counts) > 40 and rows, "the white page in the plan", max(counts))
    probe = (rows[0] + rows[-1]) // 2
    columns = [px for px in range(left, right) if bright(picture.pixel(px, probe))]
    p_left, p_top, p_right = columns[0], rows[0], columns[-1]
    scale = (p_right - p_left + 1) / LEGENDS_PAGE[0]
    note("legends: the page from x=%d to %d, y=%d to %d: %.3f px an inch" % (p_left, p_right, p_top, rows[-1], scale))
    return lambda x_, z: (round(p_left + x_ * scale), round(p_top + (LEGENDS_PAGE[1] - z) * scale))


def cell_ink(picture, cell):
    """The share of a cell's pixels that stand out from the legend's white ground."""
    left, top, right, bottom = cell
    return picture.share(left, top, right, bottom, lambda c: min(c) < 200)


def cell_green(picture, cell):
    """The share of a cell's pixels in a foliage's green, as the plants' symbols are."""
    left, top, right, bottom = cell
    return picture.share(left, top, right, bottom, lambda c: c[1] > c[0] + 30 and c[1] > c[2] + 30)


def legends_measured(picture, what, found):
    """Each picture cell's ink, noted; a failure when a legend or a cell is missing or flat."""
    if not found:
        raise StepFailed("no %s found by its header band" % what)
    band, line, cells = found
    inks = [(cell_ink(picture, cell), cell_green(picture, cell)) for cell in cells]
    note("legends: %s band %s, first column to x=%d, picture cells %s ink and green %s" % (
        what, band, line, cells, ["%.3f %.3f" % v for v in inks]))
    return inks


def ppm_picture(path):
    """A binary PPM (pdftoppm's) as a screenshot-like picture."""
    data = open(path, "rb").read()
    parts = data.split(maxsplit=4)
    width, height = int(parts[1]), int(parts[2])
    return xsession.Picture(width, height, parts[4][:width * height * 3])


# openpyxl drops a workbook's pictures without Pillow: the reader asks for it first.
XLSX_IMAGES = r"""
import json, sys, PIL, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
cells = {"%d,%d" % (c.row - 1, c.column - 1): c.value for row in sheet.iter_rows() for c in row if c.value is not None}
images = [[i.anchor._from.col, i.anchor._from.row] for i in sheet._images]
print(json.dumps({"title": sheet.title, "cells": cells, "images": images}))
"""


def workbook_read(path):
    """The workbook as openpyxl reads it (Debian's python): its first sheet's title, its cells by
    "row,column" (from 0) and its pictures' top-left cells [column, row]."""
    out = subprocess.run(["/usr/bin/python3", "-c", XLSX_IMAGES, path], capture_output=True, text=True, timeout=60)
    if out.returncode != 0:
        raise StepFailed("openpyxl could not read %s: %s" % (path, out.stderr.strip()[-400:]))
    return json.loads(out.stdout)


def export_to_excel(button, path):
    """The selected legend's panel button "Export to Excel...", the file name typed in the save
    dialog, Enter: the workbook on disk."""
    before = dialogs()
    saving = path_into_file_dialog(lambda: click(button, settle=1.0), path, "the spreadsheet export's file dialog")
    wait_for(os.path.basename(path) + " on disk", 60, lambda: os.path.isfile(path) and os.path.getsize(path) > 100)
    wait_for("the export's dialog to close", 20, lambda: all(w.id != saving.id for w in dialogs()))
    # A question to open the workbook is asked only where a spreadsheet program takes the type.
    for w in new_windows(before, 3):
        close_window(w)



def step_legendsymbols():
    """Two plants of two kinds and a Corvane planter; Add > Plan Detail > Plant Legend and a click,
    the Plan Detail palette's product legend and a click: each legend row's picture cell holds
    the plant's symbol or the product's picture in the plan, in the plan exported to PDF (read by
    pdftoppm) and in each legend's workbook from "Export to Excel..." (read by openpyxl: one
    picture a row, in the picture column). The material list exported: every line ends in CR LF
    but the two line feeds the closing disclaimer holds."""
    open_fixture("legends", legends_fixture)
    view = area(*VIEW)
    on_screen = page_on_screen(settled(view))
    add_menu_tool("p", "Plant Legend")
    click_seen(on_screen(*LEGENDS_PLANT_AT), view, "the plant legend placed by the click")
    tool(PLAN_DETAIL_TAB, PRODUCT_LEGEND_BUTTON, "Corvane Product Legend")
    click_seen(on_screen(*LEGENDS_PRODUCT_AT), view, "the product legend placed by the click")
    deselect()
    shot("legends-1-plan")
    # Saved as the plan shows it now: opened again, the whole page shows as it does here.
    placed = os.path.join(designs, "legends-placed.swd")
    save_as(placed)

    # Each legend selected by a click and framed by Zoom to Selection (Z), its picture cells
    # measured; its panel's "Export to Excel...". The plants' symbols are made as the plants are
    # first built, and the plant legend takes them two seconds after the plants have settled.
    results, books = {}, {}
    for what, point, marker, header, rows, button in (
            ("plant", LEGENDS_PLANT_AT, PLANT_TITLE_BACK, PLANT_HEADER_BACK, len(LEGENDS_PLANTS), PLANT_EXCEL_BUTTON),
            ("product", LEGENDS_PRODUCT_AT, PRODUCT_HEADER_BACK, PRODUCT_HEADER_BACK, 1, PRODUCT_EXCEL_BUTTON)):
        if what == "product":
            open_by_dialog(placed)
            on_screen = page_on_screen(settled(view))
        click_seen(on_screen(*point), area(*PANEL), "the %s legend selected by a click" % what)
        zoom_to_selection()
        end = time.time() + 40
        while True:
            picture = x.screenshot()
            found = legend_cells(picture, view, marker, header, rows)
            if found and all(cell_ink(picture, c) > 0.2 for c in found[2]) or time.time() > end:
                break
            rest(0.5)
        picture = settled(view)
        shot("legends-2-%s-legend" % what)
        results["plan " + what] = legends_measured(picture, "the plan's %s legend" % what,
                                                   legend_cells(picture, view, marker, header, rows))
        path = os.path.join(designs, what + "-legend.xlsx")
        export_to_excel(button, path)
        books[what] = workbook_read(path)
        note("legends: %s workbook %s" % (what, books[what]))
        deselect()

    # The plan as a PDF, its first page at 60 dots an inch.
    pdf = os.path.join(designs, "legends.pdf")
    export_plan_pdf(pdf, "legends-3")
    subprocess.run(["pdftoppm", "-r", str(LEGENDS_PDF_DPI), "-f", "1", "-l", "1", "-singlefile", pdf, pdf],
                   check=True, timeout=120)
    page = ppm_picture(pdf + ".ppm")
    page.save_png(os.path.join(pictures, "legends-4-pdf-page.png"))
    whole = (0, 0, page.width, page.height)
    results["PDF plant"] = legends_measured(page, "the PDF's plant legend",
                                            legend_cells(page, whole, PLANT_TITLE_BACK, PLANT_HEADER_BACK, len(LEGENDS_PLANTS)))
    results["PDF product"] = legends_measured(page, "the PDF's product legend",
                                              legend_cells(page, whole, PRODUCT_HEADER_BACK, PRODUCT_HEADER_BACK, 1))

    # The material list exported as text.
    dialog = open_material_list()
    listed = settled((dialog.left, dialog.top, dialog.right, dialog.bottom), seconds=10)
    cells = print_matlist_cells(listed, dialog)
    expect(cells, "the material list's header band and the column lines of its first row", cells)
    column = (cells[2][-1] + dialog.right) // 2
    buttons = print_button_rows(listed, dialog, column)
    expect(len(buttons) == 8, "eight buttons down the material list's right", buttons)
    exported = export_material_list(dialog, column, buttons, os.path.join(designs, "legends-matlist.txt"))
    focus_main_window()

    # Every picture cell inked over a fifth of it; a plant's in its symbol's green.
    for what, inks in results.items():
        plant = what.endswith("plant")
        check("legends-" + what.replace(" ", "-").lower(),
              inks and all(ink > 0.2 and (green > 0.2 or not plant) for ink, green in inks),
              "each picture cell of the %s legend inked over 0.2 of it%s" % (what, ", in green" if plant else ""),
              ["%.3f %.3f" % v for v in inks])
    for what, rows in (("plant", len(LEGENDS_PLANTS)), ("product", 1)):
        book = books[what]
        # The title in row 0, the header in row 1, a picture in column 0 of each body row.
        want = [[0, 2 + i] for i in range(rows)]
        check("legends-%s-workbook" % what, book["title"] == "Sheet1" and sorted(book["images"]) == want,
              'the %s workbook\'s "Sheet1" with a picture in column 0 of rows %s' % (what, [r for _, r in want]),
              (book["title"], book["images"]))
    names = [n for n, *_ in LEGENDS_PLANTS]
    shown = [books["plant"]["cells"].get("%d,2" % (2 + i)) for i in range(len(names))]
    check("legends-plant-workbook-names", sorted(names) == shown, "the plants' common names by their pictures", shown)
    text = exported[2:].decode("utf-16-le", errors="replace")
    bare_feeds = len(re.findall(r"(?<!\r)\n", text))
    check("legends-matlist-line-ends", exported[:2] == b"\xff\xfe" and text.endswith("\r\n") and
          bare_feeds == 2 and "Corvane" in text,
          "a UTF-16 list naming the Corvane planter, its lines ended by CR LF, two line feeds inside the closing disclaimer",
          "%d CR LF, %d bare line feeds, ends %r" % (text.count("\r\n"), bare_feeds, text[-40:]))



# ---- the first use of each placing tool (helper "first-placing"): the window keeps answering

# The tools that place an object with one click, on the ground of a new design, each with its
# tab, its button and where it is placed in the plan (apart from one another).
ROAD_TAB, UTILITIES_TAB, WATER_TAB = (165, 50), (459, 50), (300, 50)
FIRST_PLACING_TOOLS = [
    ("Plant", LANDSCAPE_TAB, (641, 95), (180, 260)), ("Accessory", LANDSCAPE_TAB, (373, 95), (300, 260)),
    ("Landscape Light", LANDSCAPE_TAB, (441, 95), (420, 260)), ("Rock", LANDSCAPE_TAB, (500, 95), (540, 260)),
    ("Picture", LANDSCAPE_TAB, (593, 95), (180, 380)), ("Column", BUILDING_TAB, (317, 95), (300, 380)),
    ("Road Accessory", ROAD_TAB, (422, 95), (420, 380)), ("Street Light", ROAD_TAB, (478, 95), (540, 380)),
    ("Character", UTILITIES_TAB, (429, 95), (180, 500)), ("Fountain", WATER_TAB, (281, 95), (300, 500)),
    ("Jumping Jet", WATER_TAB, (338, 95), (420, 500)), ("Sprinkler Head", WATER_TAB, (455, 95), (540, 500)),
]
FIRST_PLACING_WAIT = 0.5   # what a key sent during the placement may wait for its answer, in s
FIRST_PLACING_KEY_AFTER = 0.05   # when the key follows the click, in s
FIRST_PLACING_REST = 10.0   # how long the new window is looked at before the first tool, at most, in s


def step_first_placing():
    """In a new start, the first use of each tool that places an object with one click on the
    ground (the Landscape tab's Plant, Accessory, Landscape Light, Rock and Picture, the Building
    tab's Column, the Road tab's Road Accessory and Street Light, the Utilities tab's Character,
    the Water Features tab's Fountain, Jumping Jet and Sprinkler Head), as a hand does it: the
    tool's button, the pointer taken from it into the plan and clicked there at once, a key
    (Shift, which changes nothing) 0.05 s later. The key is answered within 0.5 s of being sent,
    and the object shows where it was placed. Before the first tool the program is left alone for up to 10 s, as a new user looks at the window
    first: the Plant tool's plan symbol, which its first plant would otherwise make under the
    click, is in the user's symbol cache by then (its time noted), and the program is at rest
    (under a tenth of a second of processor time in half a second). The renderer starts with
    none of its programs compiled, as on a new user's machine."""
    to_plan()
    symbols = os.path.join(home, "Documents", "Sodwick Designer 2023", "Custom Data", "symbol", "cache")
    rested = time.time()
    while time.time() - rested < FIRST_PLACING_REST and not glob.glob(os.path.join(symbols, "**", "*.dds"),
                                                                          recursive=True):
        time.sleep(0.1)
    note("first-placing: the Plant tool's symbol %s after %.1f s at rest" %
         ("made" if glob.glob(os.path.join(symbols, "**", "*.dds"), recursive=True) else "not made",
          time.time() - rested))
    # ... and until the program has rested a moment: what else it readies at rest is ready by then.
    while time.time() - rested < FIRST_PLACING_REST:
        before = processor_seconds(designer.pid)
        time.sleep(0.5)
        if processor_seconds(designer.pid) - before < 0.1:
            break
    note("first-placing: the program at rest after %.1f s" % (time.time() - rested))
    waits = []
    for name, tab, button, spot in FIRST_PLACING_TOOLS:
        # The pointer stays on the button, off the view, until the hand takes it to the spot.
        tool(tab, button, name)
        bare = settled(area(*VIEW))
        x.snap_click(*at(*spot))
        time.sleep(FIRST_PLACING_KEY_AFTER)
        sent = time.time()
        x.xtst.XTestFakeKeyEvent(x.display, x.code("Shift_L"), 1, 0)
        x.xtst.XTestFakeKeyEvent(x.display, x.code("Shift_L"), 0, 0)
        answered = x.handled(seconds=10)
        wait = time.time() - sent if answered else 10.0
        box = area(spot[0] - 40, spot[1] - 40, spot[0] + 40, spot[1] + 40)
        changed_from(bare, box, "the %s placed" % name, seconds=30)
        waits.append((name, round(wait, 2)))
        escape_all()
    note("first-placing: the key after each tool's first click answered after %s s" % waits)
    slow = [(n, w) for n, w in waits if w > FIRST_PLACING_WAIT]
    check("first-placing-answers", not slow, "the key sent 0.05 s after each placing tool's first click answered "
          "within %.1f s" % FIRST_PLACING_WAIT, "slower: %s" % slow)


def cold_renderer_cache():
    """The renderer keeps the machine code of its programs in a folder the build's program tests
    share, so any session but the first would find them compiled. A new user's machine has
    compiled none of them: the first use of each tool is measured so, with a folder of its own
    that starts empty."""
    folder = os.path.join(home, "renderer-cache")
    os.makedirs(folder)
    env["MESA_SHADER_CACHE_DIR"] = folder


step_first_placing.prepare = cold_renderer_cache
STEPS = [("first-placing", step_first_placing), ("plantpanel", step_plantpanel), ("hdtrees", step_hdtrees), ("tree-seasons", step_tree_seasons), ("fills", step_fills), ("hedges", step_hedge),
         ("plantlib", step_plantlib), ("plantlabels", step_plantlabels), ("plantlegend", step_plantlegend),
         ("legendsymbols", step_legendsymbols)]


