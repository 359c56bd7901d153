# The user task, as a new user does it: one run from the first start to the design opened
# again at the next start.
import os
import re

import xsession
from xsession import distance
from designer.session import *  # noqa: F401,F403


# ---- the user task, as a new user does it: one run from the first start to the design opened
# again at the next start


def crown_point(group):
    """The group's point nearest the middle of its upper third: a standing model's crown, its
    shadow, which lies on the ground below it on the screen, left out of the middle."""
    top, bottom = min(p[1] for p in group), max(p[1] for p in group)
    upper = [p for p in group if p[1] <= top + (bottom - top) / 3] or group
    cx = sum(p[0] for p in upper) / len(upper)
    cy = sum(p[1] for p in upper) / len(upper)
    return min(group, key=lambda p: (p[0] - cx) ** 2 + (p[1] - cy) ** 2)


def with_neighbours(groups, reach=12):
    """The first (largest) group and every other group of more than two points that comes
    within reach pixels of it."""
    merged = list(groups[0])
    for g in groups[1:]:
        if len(g) > 2 and any(abs(p[0] - q[0]) <= reach and abs(p[1] - q[1]) <= reach for p in g for q in merged):
            merged += g
    return merged


def blob_inside(group, step=3, margin=3):
    """The group's points that lie margin steps deep in it (its edges, where outlines and
    blending are, left out); a group broken by the grid's lines, which are not part of it, has
    its point margin steps away taken one step nearer or farther."""
    points = set(group)
    d = margin * step

    def reaches(p, dx, dy):
        return any((p[0] + dx * k, p[1] + dy * k) in points for k in (d - step, d, d + step) if k > 0)
    return [p for p in group if all(reaches(p, dx, dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]


def texture_of(block, key="Texture"):
    m = re.search(r"^[^=\n]*%s[^=\n]*=\s*(data\\[^\s,]+\.jpg)" % key, block, re.M | re.I)
    return m.group(1) if m else None


def undone_points(before, after, full, bare, rect, step=3, tolerance=30):
    """The points (every step pixels) of the rectangle where the full picture differs from the
    bare one by more than the tolerance, before shows what full does and after what bare does."""
    left, top, right, bottom = (int(v) for v in rect)
    points = set()
    for y in range(top, bottom, step):
        for x_ in range(left, right, step):
            f, b = full.pixel(x_, y), bare.pixel(x_, y)
            if distance(f, b) > tolerance and distance(before.pixel(x_, y), f) <= tolerance and \
                    distance(after.pixel(x_, y), b) <= tolerance:
                points.add((x_, y))
    return points


# The user task's layout on the plan view (a 1024 x 768 screen, as above): the mulch region at the
# top left, the path to its right, the plants in a row below them and the height grid at the bottom
# right, each with bare ground around it so that a rubber band takes it alone.
TASK_REGION = [(120, 210), (250, 210), (250, 320), (120, 320)]
TASK_REGION_BAND = ((85, 170), (285, 355))
TASK_REGION_INSIDE = (185, 265)
TASK_PATH = [(330, 230), (450, 190), (600, 230)]
TASK_PATH_BAND = ((310, 170), (640, 260))
TASK_PLANTS = [(150, 470), (260, 470), (370, 470)]
TASK_GRID = [(470, 420), (640, 640)]
TASK_GRID_BAND = ((450, 400), (665, 665))
TASK_GRID_INSIDE = (555, 530)
TASK_HEIGHT_TEXT, TASK_HEIGHT = '24"', 24.0


def plant_bands(plants):
    # Pressed right of the plant: left of the first one the press would land within the pick
    # distance of the lot's edge and take the lot instead of starting a band.
    return [((p[0] + 40, p[1] - 40), (p[0] - 40, p[1] + 40)) for p in plants]


def plan_plant_symbols(picture, count):
    """The middles (in the layout's points) of the count largest plant symbols the plan shows,
    left to right: the plan's only green, on the white lot, the brown mulch, the grey pavers
    and the red height grid."""
    left, top, right, bottom = area(*VIEW)
    green = set()
    for y in range(top, bottom, 2):
        for x_ in range(left, right, 2):
            r, g, b = picture.pixel(x_, y)
            if g > r + 15 and g > b + 5 and g < 200:
                green.add((x_, y))
    groups = [g for g in neighbour_groups(green, step=2, reach=3) if len(g) >= 4][:count]
    return sorted((p[0] - origin[0], p[1] - origin[1] + 19) for p in map(blob_middle, groups))


def plan_moved(before, after):
    """The plan's move between two sightings of the same points (left to right, in the layout's
    points): the plan's scale is the same across and down, so the scale and the offset map a
    point of the one plan to the other."""
    if len(before) < 2 or len(before) != len(after):
        raise StepFailed("the plant symbols in plan: %d before, %d now" % (len(before), len(after)))
    scale = (after[-1][0] - after[0][0]) / (before[-1][0] - before[0][0])
    if not 0.5 < scale < 2:
        raise StepFailed("the plan's scale changed by %.2f between %s and %s" % (scale, before, after))
    dx = sum(p[0] for p in after) / len(after) - scale * sum(p[0] for p in before) / len(before)
    dy = sum(p[1] for p in after) / len(after) - scale * sum(p[1] for p in before) / len(before)
    note("task: the plan moved by %.3f x + (%.1f, %.1f)" % (scale, dx, dy))
    return lambda p: (round(dx + scale * p[0]), round(dy + scale * p[1]))


def step_user_task():
    """The user task, one run: a 4-point mulch region, a path of pavers, three plants and ground
    raised with a height grid, drawn in plan; the perspective fitted to all of it (Select All,
    Zoom to Selection); where each object shows there found by undoing them one by one (and done
    again); each clicked with the Select tool, in plan and in perspective, shows its own panel
    (the panel its rubber-band selection shows, not the empty one); the region's Height changed
    in its panel, undone and done again (read back from the file each time); Save As; the window
    closed (exit code 0); the program started again and the design opened from the recent-file
    list: the file it saves then holds all of it as saved, and the perspective shows the mulch and
    the pavers in their pictures' colours, three plant models where the plants stand and the
    raised ground shaded."""
    view = area(*VIEW)
    to_plan()
    empty = deselect()
    check("nothing-selected", panel_empty(empty), "an empty panel with nothing selected", "a panel shown")

    region_tool()
    draw_outline(TASK_REGION)
    tool(LANDSCAPE_TAB, PATH_BUTTON, "Path")
    for i, p in enumerate(TASK_PATH):
        click_seen(at(*p), view, "the click at path point %d" % (i + 1))
    click_seen(at(*TASK_PATH[-1]), area(*PANEL), "the right click ending the path", 3)
    for i, p in enumerate(TASK_PLANTS):
        # Each plant from the Plant button: a placed plant takes the panel, as a drawn object does.
        # The first use of the tool grows the default tree and renders its plan symbol into the
        # fresh home's cache: a minute or more of one frame on a loaded machine.
        tool(LANDSCAPE_TAB, PLANT_BUTTON, "Plant", seconds=180 if i == 0 else 60)
        if i == 0:
            shot("task-01-plant-tool")
        click_seen(at(*p), area(*PANEL), "the click placing plant %d" % (i + 1))
    escape_all()
    add_menu_tool("t", "Height Grid")
    # The first corner shows only as the pointer's mark; the second makes the grid and its panel.
    x.click(*at(*TASK_GRID[0]), settle=0.5)
    settled(view)
    click_seen(at(*TASK_GRID[1]), area(*PANEL), "the click at the height grid's second corner")
    shot("task-02-grid-drawn")
    type_into(GRID_HEIGHT, GRID_RAISE_TEXT)
    shot("task-03-grid-raised")
    # Every change of the selection is a step of the undo list, as the drawing steps are: those
    # the run makes are counted, to be undone before the drawing is.
    selection_steps = 0 if panel_empty(panel_now()) else 1
    deselect()
    drawn_path = os.path.join(designs, "task-drawn.swd")
    save_as(drawn_path)
    drawn = design_text(drawn_path)
    counts = {kind: len(blocks(drawn, kind)) for kind in ("Region", "Path", "Plant", "HeightGrid")}
    note("task: drawn %s" % counts)
    check("drawn-region", counts["Region"] == 1, "one region drawn", counts["Region"])
    check("drawn-path", counts["Path"] == 1, "one path drawn", counts["Path"])
    check("drawn-plants", counts["Plant"] == 3, "three plants placed", counts["Plant"])
    check("drawn-grid", counts["HeightGrid"] == 1, "one height grid drawn", counts["HeightGrid"])
    grid_block = object_block(drawn, "HeightGrid")
    drawn_plan = settled(view, seconds=20, pause=1.0)
    drawn_plan.save_png(os.path.join(pictures, "task-04-plan.png"))
    drawn_symbols = plan_plant_symbols(drawn_plan, counts["Plant"])
    note("task: plant symbols drawn in plan at %s" % drawn_symbols)

    # The perspective fitted to everything; each object's place there found by undoing it.
    to_perspective()
    focus_main_window()
    # The view takes its keys under the pointer.
    x.glide(*at(*PARKED_POINTER))
    # Fitted from where it stands the view looks across the lot, the flat objects slivers on the
    # ground: it is first turned down (the right button dragged down from the far ground, where
    # the press selects nothing), then fitted to everything from there (Select All, Zoom to
    # Selection), so that each object shows large enough to click.
    turn_view_down(view)
    x.glide(*at(*PARKED_POINTER))
    x.keys("a", settle=0.5)
    selection_steps += 1
    zoom_to_selection()
    # All that Select All took is let go again (the panel of a mixed selection may show nothing),
    # by Select None (N): one step of the undo list, where a click could make two.
    selection_steps += 1
    x.keys("n", settle=0.5)
    wait_for("nothing selected after N", 20, lambda: panel_empty(panel_now()), 0.5)
    x.move(*at(*PARKED_POINTER))
    full = perspective_picture("task-05-perspective")
    for _ in range(selection_steps):
        x.keys("Control_L", "z", settle=0.3)
    note("task: %d selection steps undone first" % selection_steps)
    # Undone a group at a time, each group's change waited for and let settle: a frame can take
    # seconds on a loaded machine, and a step seen late would be put down to the next one.
    # A plant at a time: three undone at once may take several frames, one seen late. A shadow
    # follows its plant a frame or two late: the view counts as settled after 3.5 s unchanged.
    plant_steps = [("plant-undo%d" % (counts["Plant"] - i), 1) for i in range(counts["Plant"])]
    steps = [("grid-raise", 1), ("grid", 1)] + plant_steps + [("path", 1), ("region", 1)]
    pictures_by_step = [settled(view, seconds=20, pause=3.5)]
    for name, undos in steps:
        for _ in range(undos):
            x.keys("Control_L", "z", settle=0.3)
        try:
            changed_from(pictures_by_step[-1], view, "Ctrl+Z of the %s" % name, 30)
        except StepFailed:
            pass
        pictures_by_step.append(settled(view, seconds=20, pause=3.5))
    pictures_by_step[-1].save_png(os.path.join(pictures, "task-06-all-undone.png"))
    for i, (name, _) in enumerate(steps):
        pictures_by_step[i + 1].save_png(os.path.join(pictures, "task-06-undone-%s.png" % name))
    # Undoing an object also moves the selection, and its marks, to the object drawn before it:
    # an object's points are those where the whole drawing (nothing selected) differs from the
    # bare lot (nothing selected either), the picture before its undo shows the whole drawing and
    # the picture after it the bare lot; the marks are in neither.
    bare = pictures_by_step[-1]
    spots = {}
    blobs = {}
    for i, (name, _) in enumerate(steps):
        # The grid's lines, alike in both, break an object's points into rows: two steps join.
        # A tree sways in the wind, so that its leaves stand elsewhere in every picture: a plant's
        # undo took what the picture before it shows and the bare lot does not.
        whole = pictures_by_step[i] if name.startswith("plant-undo") else full
        groups = neighbour_groups(undone_points(pictures_by_step[i], pictures_by_step[i + 1], whole, bare, view),
                                  reach=2)
        if name in ("path", "region"):
            # A plant's shadow that went a frame after its plant is no part of the flat objects:
            # whatever touches a plant's points is left out.
            plant_points = {p for plant, _ in plant_steps for g in blobs[plant] if len(g) > 8 for p in g}
            groups = [g for g in groups if not any((p[0] + dx, p[1] + dy) in plant_points for p in g
                                                   for dx in (-6, -3, 0, 3, 6) for dy in (-6, -3, 0, 3, 6))]
        spots[name] = groups[0] if groups else None
        blobs[name] = groups
        note("task: undoing the %s changed %s points in perspective" % (name, [len(g) for g in groups[:4]]))
    for _, undos in steps + [("selection", selection_steps)]:
        for _ in range(undos):
            x.keys("Control_L", "Shift_L", "z", settle=0.3)
        settled(view, seconds=4)
    redone = perspective_picture("task-07-all-redone")
    differs = xsession.changed_share(full, redone, *view)
    check("redo-all", differs < 0.05, "Ctrl+Shift+Z to bring back all that Ctrl+Z took", "%.1f%% of the view differs"
          % (100 * differs))
    check("perspective-region", spots["region"] and len(spots["region"]) > 30, "the region seen in perspective",
          len(spots["region"] or []))
    check("perspective-path", spots["path"] and len(spots["path"]) > 15, "the path seen in perspective",
          len(spots["path"] or []))
    # The picture before a plant's undo shows it selected: the undo took its crown with its shadow
    # and its selection marks (the box, the arrows above it and the one beside it, which seen this
    # far off is as large as the crown). The plant's group is the one where the whole drawing,
    # nothing selected, shows most. A swaying crown or the grid's lines may break it from its
    # shadow: the groups near it go with it, so that the crown is the upper part of the whole.
    def in_drawing(group):
        return [p for p in group if distance(full.pixel(*p), bare.pixel(*p)) > 30]

    def plant_group(name):
        groups = blobs[name]
        large = [g for g in groups if len(g) > 8]
        note("task: the %s's groups of %s points show %s in the whole drawing" %
             (name, [len(g) for g in large], [len(in_drawing(g)) for g in large]))
        if not large:
            return None
        crown = max(large, key=lambda g: len(in_drawing(g)))
        return with_neighbours([crown] + [g for g in groups if g is not crown])

    standing = [g for g in (plant_group(name) for name, _ in plant_steps) if g]
    # A plant's own points are those where the whole drawing shows something too; a swaying crown
    # keeps most of them.
    bodies = [in_drawing(group) for group in standing]
    standing = [body if len(body) > 8 else group for body, group in zip(bodies, standing)]
    # The plants stand left to right in perspective as in plan: the view looks across the lot.
    for i, group in enumerate(sorted(standing[:counts["Plant"]], key=lambda g: blob_middle(g)[0])):
        spots["plant%d" % (i + 1)] = group
    check("perspective-plant", len(standing) >= counts["Plant"],
          "%d plants seen standing in perspective" % counts["Plant"], "%d" % len(standing))
    check("perspective-raised", spots["grid-raise"] and len(spots["grid-raise"]) > 30,
          "the raised ground seen as shading in perspective", len(spots["grid-raise"] or []))

    # Selected by a click, in plan, then in perspective: the panel of the object's rubber band.
    # Zoom to Selection fitted the plan to the selection too: each object is clicked where the
    # plan shows it now, its drawing's points moved as the plant symbols moved.
    to_plan()
    seen_symbols = plan_plant_symbols(settled(view, seconds=20, pause=1.0), counts["Plant"])
    moved = plan_moved(drawn_symbols, seen_symbols)

    def moved_band(band):
        # Kept inside the view: a band's corner on a scroll bar would drag the bar.
        return tuple((min(max(x_, VIEW[0] + 3), VIEW[2] - 3), min(max(y, VIEW[1] + 3), VIEW[3] - 3))
                     for x_, y in map(moved, band))

    objects = [("region", moved_band(TASK_REGION_BAND), moved(TASK_REGION_INSIDE)),
               ("path", moved_band(TASK_PATH_BAND), moved(TASK_PATH[1]))]
    for i, band in enumerate(plant_bands(seen_symbols)):
        objects.append(("plant%d" % (i + 1), band, seen_symbols[i]))
    objects.append(("grid", moved_band(TASK_GRID_BAND), moved(TASK_GRID_INSIDE)))
    references = {}
    for name, band, point in objects:
        references[name] = band_select(*band)
        references[name].crop(*area(*PANEL)).save_png(os.path.join(pictures, "task-panel-%s.png" % name))
        check("band-" + name.rstrip("123"), not panel_empty(references[name]),
              "the rubber band around the %s to select it" % name, "an empty panel")
    for name, band, point in objects:
        picked = click_select(at(*point), empty)
        picked.crop(*area(*PANEL)).save_png(os.path.join(pictures, "task-picked-%s-plan.png" % name))
        share = panel_share(references[name], picked)
        check("select-%s-plan" % name.rstrip("123"), share < 0.02 and not panel_empty(picked),
              "a click on the %s in plan to show its panel" % name,
              "%.1f%% of the panel differs from its panel%s" % (100 * share, ", empty" if panel_empty(picked) else ""))
    deselect()
    to_perspective()
    spots["grid"] = spots["grid-raise"]
    for name, band, point in objects:
        if not spots.get(name):
            continue
        # A plant is clicked on its crown, above the shadow it casts.
        point = crown_point(spots[name]) if name.startswith("plant") else blob_middle(spots[name])
        picked = click_select(point, empty)
        picked.crop(*area(*PANEL)).save_png(os.path.join(pictures, "task-picked-%s-perspective.png" % name))
        share = panel_share(references[name], picked)
        check("select-%s-perspective" % name.rstrip("123"), share < 0.02 and not panel_empty(picked),
              "a click at %s on the %s in perspective to show its panel" % (point, name),
              "%.1f%% of the panel differs from its panel%s" % (100 * share, ", empty" if panel_empty(picked) else ""))
    deselect()

    # The region's Height in its panel, undone and done again.
    to_plan()
    first_height = saved_value(object_block(drawn, "Region"), "TopologyHeight")
    check("height-before", first_height is not None and abs(first_height - TASK_HEIGHT) > 1,
          "the region saved with a Height other than %g" % TASK_HEIGHT, first_height)
    band_select(*moved_band(TASK_REGION_BAND))
    type_into(REGION_HEIGHT, TASK_HEIGHT_TEXT)
    shot("task-08-region-height")
    x.keys("Control_L", "z", settle=1.0)
    settled(view)
    undone_path = os.path.join(designs, "task-undone.swd")
    save_as(undone_path)
    undone = saved_value(object_block(design_text(undone_path), "Region"), "TopologyHeight")
    check("undo-height", undone == first_height, "Ctrl+Z after the field's edit to give the Height back (%s)"
          % first_height, "the Height saved as %s" % undone)
    # The Save As dialog gone, the window manager may leave no window active: the keys go to the
    # main window, the pointer over its view.
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    x.keys("Control_L", "Shift_L", "z", settle=1.0)
    settled(view)
    path = os.path.join(designs, "task.swd")
    save_as(path)
    text = design_text(path)
    redone = saved_value(object_block(text, "Region"), "TopologyHeight")
    check("redo-height", redone == TASK_HEIGHT, "Ctrl+Shift+Z to do the Height of %g again" % TASK_HEIGHT,
          "the Height saved as %s" % redone)
    saved = {kind: len(blocks(text, kind)) for kind in ("Region", "Path", "Plant", "HeightGrid")}
    check("saved-objects", saved == counts, "the objects drawn in task.swd (%s)" % counts, saved)
    check("saved-grid", object_block(text, "HeightGrid") == grid_block, "the raised height grid as drawn",
          "its block changed")
    last_perspective = perspective_picture("task-09-saved")

    # Closed, started again, opened from the recent-file list.
    quit_by_close("quit")
    start_designer()
    close_start_windows()
    title = open_first_recent("task.swd", "task-10-file-menu")
    opened = check("open-recent", title.endswith("task.swd"),
                   "the File menu's first recent entry to open task.swd", "the title %r" % title)
    if not opened:
        escape_all()
        open_by_dialog(path)
    settled(view, seconds=10)
    again_path = os.path.join(designs, "task-again.swd")
    save_as(again_path)
    again = design_text(again_path)
    for kind in ("Region", "Path", "Plant", "HeightGrid"):
        mine, theirs = as_saved(blocks(text, kind)), as_saved(blocks(again, kind))
        check("reopened-" + kind.lower(), mine == theirs and len(mine) == counts[kind],
              "the %s blocks as saved" % kind,
              "%d saved, %d after opening, %s" % (len(mine), len(theirs), "differing" if mine != theirs else "same"))

    # The perspective as saved: the same picture, the pictures' colours, the plants, the shading.
    seen = perspective_picture("task-11-reopened")
    moved = xsession.changed_share(last_perspective, seen, *view)
    check("reopened-perspective", moved < 0.1, "the perspective as it was before closing",
          "%.1f%% of the view differs" % (100 * moved))
    region_block, path_block = object_block(text, "Region"), object_block(text, "Path")
    for kind, block, fallback in (("region", region_block, "data\\region\\mulch14.jpg"),
                                  ("path", path_block, "data\\region\\paver138.jpg")):
        texture = texture_of(block) or fallback
        want = picture_mean(texture)
        # The region's inside, three steps from its edges; the path is a band two or three points
        # wide, broken into pieces by the grid's lines: all of its pieces, edges and all. The
        # grid's lines, drawn over everything on the ground, are left out: where the bare lot
        # shows a line, not the grass (green above blue).
        if kind == "region":
            inside = blob_inside(spots[kind]) if spots[kind] else []
        else:
            inside = [p for g in blobs[kind] if len(g) >= 4 for p in g]
        inside = [p for p in inside if bare.pixel(*p)[1] > bare.pixel(*p)[2] + 20]
        got = mean_at(seen, inside)
        note("task: the %s's picture %s has the mean %s; in perspective %s (%d points)" %
             (kind, texture, want, got, len(inside)))
        check("colour-%s-perspective" % kind, got and distance(got, want) <= 8,
              "the %s's mean colour within 8 levels of its picture's %s" % (kind, want), got)
    for i in range(3):
        group = spots.get("plant%d" % (i + 1))
        standing = sum(1 for p in group if distance(seen.pixel(*p), bare.pixel(*p)) > 30) if group else 0
        check("plant-model", group and standing > 8 and standing > len(group) // 2,
              "plant %d's model standing where it was placed" % (i + 1), "%d of %d points" %
              (standing, len(group) if group else 0))
    grid = spots["grid-raise"] or []
    levels = sorted(sum(seen.pixel(*p)) / 3 for p in grid)
    spread = levels[len(levels) * 9 // 10] - levels[len(levels) // 10] if levels else 0
    differ = sum(1 for p in grid if distance(seen.pixel(*p), pictures_by_step[1].pixel(*p)) > 30)
    check("raised-ground-shading", grid and differ > len(grid) // 2 and spread > 12,
          "the raised ground shaded: its pixels changed from the flat ground and lit unevenly",
          "%d of %d changed, a spread of %d levels" % (differ, len(grid), spread))
    plan = plan_after_open()
    plan_region = mean_at(plan, [(px, py) for px in range(at(150, 0)[0], at(220, 0)[0], 3)
                                 for py in range(at(0, 230)[1], at(0, 300)[1], 3)])
    want = picture_mean(texture_of(region_block) or "data\\region\\mulch14.jpg")
    check("colour-region-plan", plan_region and distance(plan_region, want) <= 8,
          "the region's mean colour in plan within 8 levels of its picture's %s" % (want,), plan_region)


STEPS = [("task", step_user_task)]
