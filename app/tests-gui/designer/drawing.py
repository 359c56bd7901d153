# Regions drawn in the plan: a patio on ground a region raises, a region closed by
# snapping onto its first corner, a region's 3D grass, patio stairs on raised ground.
import os
import re
import time

import xsession
from xsession import distance
from designer.session import *  # noqa: F401,F403


def step_patio_height():
    """A patio of Height 2 and Elevation 6 on ground raised to 10 by a region has its top at 18.
    The region's Height taper at 100 raises the ground under it flat (a lower taper makes a
    mound that stands 10 only at its middle). The patio's outline, which the saved design holds,
    lies on its top: the lowest ground under it, its elevation and its height. Seen as well
    through the program's own fit of the perspective view to the selected patio (Zoom to
    Selection, Z), which looks at the middle of the patio's slab (the slab and its border under
    the top at 18: a middle between 14 and 18), as the saved design's perspective camera holds
    it. A patio that took the ground under its outline as 0 has its top at 8 and is looked at
    from the ground (10) or below."""
    to_plan()
    region_tool()
    draw_outline([(150, 200), (590, 200), (590, 640), (150, 640)])
    # A height far past the row's range is clamped to its limit, 3600 in, never taken as 0.
    type_into(REGION_HEIGHT, "1e30")
    huge = os.path.join(designs, "region-huge.swd")
    save_as(huge)
    region = object_block(design_text(huge), "Region")
    height = re.search(r"^TopologyHeight=([-\d.e+]+)\s*$", region or "", re.M)
    expect(height and abs(float(height.group(1)) - 3600) < 0.01, "the region saved with TopologyHeight=3600",
           height.group(0) if height else "no such line in its block")
    type_into(REGION_HEIGHT, '10"')
    type_into(REGION_TAPER, "100")
    tool(BUILDING_TAB, PATIO_BUTTON, "Patio")
    draw_outline([(320, 370), (420, 370), (420, 470), (320, 470)])
    type_into(PATIO_ELEVATION, '6"')
    shot("height-1-plan")
    to_perspective()
    x.glide(*at(370, 420))
    before = settled(area(*VIEW))
    x.keys("z", settle=0.5)
    changed_from(before, area(*VIEW), "Zoom to Selection (Z)")
    settled(area(*VIEW))
    shot("height-2-perspective-fitted")
    path = os.path.join(designs, "patio.swd")
    save_as(path)
    text = design_text(path)
    region, patio = object_block(text, "Region"), object_block(text, "Patio")
    for key, value in (("TopologyHeight", "10"), ("TopologyTaper", "100")):
        expect(region and re.search(r"^%s=%s(\.0*)?\s*$" % (key, value), region, re.M),
               "the region saved with %s=%s" % (key, value), "no such line in its block")
    for key, value in (("Elevation", "6"), ("Height", "2")):
        expect(patio and re.search(r"^%s=%s(\.0*)?\s*$" % (key, value), patio, re.M),
               "the patio saved with %s=%s" % (key, value), "no such line in its block")
    tops = [float(y) for y in re.findall(r"^P\d+=[-\d.]+,([-\d.]+),", patio, re.M)]
    expect(len(tops) == 4, "the patio's four corners in patio.swd", "%d" % len(tops))
    note("height: the patio's outline at heights %s" % ", ".join("%.2f" % t for t in tops))
    expect(all(abs(t - 18) <= 0.05 for t in tops), "the patio's top at 18 (ground 10 + elevation 6 + height 2)",
           "its corners at %s" % ", ".join("%.2f" % t for t in tops))
    m = re.search(r"\[ViewSettings 2\][^[]*?^At=([-\d.]+),([-\d.]+),([-\d.]+)", text, re.M | re.S)
    expect(m, "the perspective camera in patio.swd", "no [ViewSettings 2] At line")
    looked_at = float(m.group(2))
    note("height: the fitted perspective looks at height %.2f" % looked_at)
    expect(14 - 0.5 <= looked_at <= 18 + 0.5, "the fitted view to look at the slab's middle, between 14 and 18 "
           "(a top at 18)", "height %.2f: the patio's top is not 18 above a ground of 10" % looked_at)


def step_snap_close():
    """A region drawn with snapping on closes on its first point: after three corners, a click
    20 pixels from the first corner (inside the 25-pixel snap distance, outside the 14 pixels
    within which any click closes) snaps onto it and finishes the region: its inside fills, the
    drawing tool gives way to the select tool (the help bar says so), and the saved region has
    the three corners clicked, no fourth at the closing click."""
    new_design()
    to_plan()
    region_tool()
    a, b, c = (250, 300), (450, 300), (450, 500)
    draw_outline([a, b, c], finish=False)
    inside = at((a[0] + b[0] + c[0]) // 3 + 20, (a[1] + b[1] + c[1]) // 3 - 20)
    helpbar = area(0, HELPBAR[1] - 10, HELPBAR[0], HELPBAR[1] + 10)
    x.glide(*at(a[0] + 14, a[1] + 14))
    before = settled(area(*VIEW))
    shot("snap-1-three-corners")
    x.button(1, True)
    x.button(1, False)

    def closed():
        now = x.screenshot()
        was, fill = (p.mean(inside[0] - 4, inside[1] - 4, inside[0] + 4, inside[1] + 4) for p in (before, now))
        bar = xsession.changed_share(before, now, *helpbar) > 0.02
        return (distance(was, fill) > 40 and bar, was, fill, bar)

    end = time.time() + 15
    state = closed()
    while not state[0] and time.time() < end:
        time.sleep(0.5)
        state = closed()
    shot("snap-2-after-closing-click")
    if not state[0]:
        x.keys("Escape", settle=0.5)
    expect(state[0], "the region closed and filled (its inside changing from %s) and the help bar changed" %
           (state[1],), "the inside %s, the help bar %s: the click added a fourth point instead of snapping onto "
           "the first" % (state[2], "changed" if state[3] else "as before"))
    path = os.path.join(designs, "snap.swd")
    save_as(path)
    region = object_block(design_text(path), "Region")
    m = re.search(r"^NumPoints=(\d+)\s*$", region, re.M)
    expect(m and m.group(1) == "3", "the region saved with its 3 corners", "NumPoints=%s" % (m.group(1) if m else "?"))


# ---- 3D grass (helper "grass"): a region with grass grows blades in the perspective view


GRASS_REGION = [(150, 200), (590, 200), (590, 640), (150, 640)]
GRASS_CLOSER = (370, 470)
GRASS_SKY = (360, 170)


def green_where_bare_is_not(bare, grassy, step=2):
    """Pixels of the view green in the grassy picture at places the bare one shows no green;
    and how many green pixels the bare picture has at all."""
    left, top, right, bottom = area(*VIEW)
    new = seen = 0
    for yy in range(top, bottom, step):
        for xx in range(left, right, step):
            b, g = green(bare.pixel(xx, yy)), green(grassy.pixel(xx, yy))
            seen += b
            new += g and not b
    return new, seen


def step_grass():
    """A region drawn on the lawn, the perspective view fitted to it (Zoom to Selection, Z) and
    the design saved: the region shows as bare mulch, not green. The same design with the
    region's "Add 3D grass" on (9-inch, thick blades, as the panel's rows store them), opened
    again from the file with the same camera, grows blades on it: green pixels where the bare
    ground showed none."""
    new_design()
    to_plan()
    region_tool()
    draw_outline(GRASS_REGION)
    to_perspective()
    x.glide(*at(*PARKED_POINTER))
    before = settled(area(*VIEW))
    x.keys("z", settle=0.5)
    changed_from(before, area(*VIEW), "Zoom to Selection (Z)")
    # Closer, down among the blades: the wheel over the region's middle; then nothing selected
    # (a click on the sky), so that both pictures show the same marks.
    x.glide(*at(*GRASS_CLOSER))
    for _ in range(8):
        x.wheel(True)
        rest(0.4)
    escape_all()
    select_tool()
    x.click(*at(*GRASS_SKY), settle=0.5)
    settled(area(*VIEW))
    bare_path = os.path.join(designs, "grass-bare.swd")
    save_as(bare_path)
    bare = perspective_picture("grass-1-bare")
    raw = open(bare_path, "rb").read()
    utf16 = raw[:2] in (b"\xff\xfe", b"\xfe\xff")
    text = design_text(bare_path)
    region = object_block(text, "Region")
    expect(re.search(r"^AddGrass=0\s*$", region, re.M), "the region saved without grass (AddGrass=0)",
           "no such line in its block")
    grown = region
    for key, value in (("AddGrass", "1"), ("GrassWidth", "2"), ("GrassHeight", "4")):
        grown = re.sub(r"^%s=.*$" % key, "%s=%s" % (key, value), grown, count=1, flags=re.M)
    grass_path = os.path.join(designs, "grass.swd")
    data = text.replace(region, grown, 1)
    with open(grass_path + ".tmp", "wb") as f:
        f.write(data.encode("utf-16") if utf16 else data.encode("utf-8"))
    os.replace(grass_path + ".tmp", grass_path)
    to_plan()
    open_by_dialog(grass_path)
    grassy = perspective_picture("grass-2-grown")
    new, seen = green_where_bare_is_not(bare, grassy)
    note("grass: %d sampled pixels turned green where the bare view had none (%d green there already)"
         % (new, seen))
    expect(new >= 50, "blades: green pixels where the bare ground showed none", "%d such pixels" % new)


# ---- patio stairs: a flight drawn on ground raised to 10 stands on it

PATIO_STAIRS_GROUND = [(150, 200), (590, 200), (590, 640), (150, 640)]
PATIO_STAIRS_LINE = [(320, 400), (420, 400)]


def step_patio_stairs():
    """Add > Building > Patio Stairs drawn as a two-point line on a region raised flat to 10 (its
    Height taper at 100). The class defaults give elevation 36, and the elevation counts from
    the lowest ground under the line: the saved top edge lies at 46 (10 + 36), not at 36 as on
    ground taken for 0. In the perspective, fitted to the raised region before the stairs came,
    the flight stands out where it was drawn."""
    new_design()
    to_plan()
    # Twelve notches in, four at a time: the ground some 40 feet across, on which the flight,
    # 66 inches deep and 36 high, is more than a line in the perspective.
    x.glide(*at(*DECK_VIEW_MIDDLE))
    for _ in range(3):
        x.wheel(True, 4)
        settled(area(*VIEW))
    region_tool()
    draw_outline(PATIO_STAIRS_GROUND)
    type_into(REGION_HEIGHT, '10"')
    type_into(REGION_TAPER, "100")
    escape_all()
    deselect()
    fit_perspective_to_all()
    ground = settled(area(*VIEW), seconds=12, pause=0.6)
    ground.save_png(os.path.join(pictures, "patio-stairs-0-ground.png"))
    to_plan()
    settled(area(*VIEW))
    add_menu_tool("b", "Patio Stairs")
    shot("patio-stairs-1-tool-panel")
    draw_outline(PATIO_STAIRS_LINE)
    settled(area(*PANEL))
    shot("patio-stairs-2-drawn")
    escape_all()
    deselect()
    path = os.path.join(designs, "patio-stairs.swd")
    save_as(path)
    text = design_text(path)
    stairs = object_block(text, "PatioStairs")
    expect(stairs, "one PatioStairs in patio-stairs.swd", "no [Class]=PatioStairs block")
    expect(re.search(r"^Elevation=36(\.0*)?\s*$", stairs, re.M), "the stairs saved with Elevation=36",
           re.findall(r"^Elevation=.*$", stairs, re.M))
    tops = [float(y) for y in re.findall(r"^P\d+=[-\d.]+,([-\d.]+),", stairs, re.M)]
    note("patio stairs: the top edge's points at heights %s" % ", ".join("%.2f" % t for t in tops))
    expect(len(tops) == 2, "the stairs' two points in patio-stairs.swd", "%d" % len(tops))
    expect(tops and all(abs(t - 46) <= 0.05 for t in tops),
           "the stairs' top edge at 46 (ground 10 + elevation 36)",
           "its points at %s" % ", ".join("%.2f" % t for t in tops))
    built = perspective_picture_after(ground, VIEW, "patio-stairs-3-perspective")
    left, top, right, bottom = area(*VIEW)
    cells = [(px, py) for px in range(left, right, 4) for py in range(top, bottom, 4)]
    changed = sum(1 for p in cells if distance(built.pixel(*p), ground.pixel(*p)) > 40)
    note("patio stairs: %d of %d points changed from the raised ground in perspective" % (changed, len(cells)))
    check("patio-stairs-perspective", changed > 40, "the flight standing out from the raised ground",
          "%d of %d points" % (changed, len(cells)))


POINT_PRESS_CORNER = (300, 350)      # the region's first corner, the point moved
# The move gizmo's arrow up the plan runs from 22 to 64 pixels above its point: pressed at its
# middle, a little left of its line.
POINT_PRESS_ARROW = (POINT_PRESS_CORNER[0] - 4, POINT_PRESS_CORNER[1] - 43)


def step_point_press():
    """A region's corner selected in Edit Points; the pointer taken onto the move gizmo's arrow up
    the plan and pressed there at once, in one movement of the hand (the press before the frame
    after the move), and dragged 30 pixels right and 50 up: the corner moves along the arrow
    only, the other corners stay, as the saved design shows."""
    new_design()
    to_plan()
    region_tool()
    corner = POINT_PRESS_CORNER
    draw_outline([corner, (450, 350), (450, 500), (300, 500)])
    panel = area(*PANEL)
    click_seen(at(*REGION_EDIT_POINTS), panel, "the Edit Points switch")
    view = area(*VIEW)
    click_seen(at(*corner), view, "the corner selected")
    before_path = os.path.join(designs, "point-press-before.swd")
    save_as(before_path)
    before = shape_points(object_block(design_text(before_path), "Region"))
    # Away from the gizmo for some frames, then onto its arrow and pressed at once, as a quick
    # hand does it, and dragged.
    x.glide(*at(corner[0] - 60, corner[1] + 60))
    settled(view)
    ax, ay = at(*POINT_PRESS_ARROW)
    x.xtst.XTestFakeMotionEvent(x.display, -1, ax, ay, 0)
    x.xtst.XTestFakeButtonEvent(x.display, 1, 1, 0)
    x.pointer = (ax, ay)
    x.flush(0.1)
    # The drag in a hand's steps: the toolkit merges motions that come at once.
    x.glide(ax + 30, ay - 50, steps=10)
    x.button(1, False)
    settled(view)
    shot("point-press-1-dragged")
    after_path = os.path.join(designs, "point-press-after.swd")
    save_as(after_path)
    after = shape_points(object_block(design_text(after_path), "Region"))
    moved = [(b, a) for b, a in zip(before, after) if b != a]
    note("point press: %d points, moved %s" % (len(after), moved))
    check("point-press-arrow", len(before) == len(after) == 4 and len(moved) == 1 and
          abs(moved[0][1][2] - moved[0][0][2]) > 10 and abs(moved[0][1][0] - moved[0][0][0]) < 0.01,
          "one corner moved along the arrow only by the press on it", "moved %s" % moved)


# ---- slope pick: a click on a region lying on a slope's climb selects the region


SLOPE_BASE, SLOPE_TOP = (420, 400), (600, 400)   # the slope's two clicks: the climb between them
SLOPE_REGION = [(470, 330), (550, 330), (550, 470), (470, 470)]
SLOPE_REGION_MIDDLE = (510, 400)


def click_and_delete(point, view_name, kind="Region"):
    """A click with the Select tool at the view point, then Delete and the design saved: a check
    that the click took the region (or the other kind named) and left the slope, as the saved
    design shows."""
    tag = "slopepick" if kind == "Region" else "slope" + kind.lower()
    deselect()
    x.glide(*at(*point))
    rest(0.3)
    x.click(*at(*point), settle=0.8)
    settled(area(*PANEL))
    shot("%s-%s-clicked" % (tag, view_name))
    before = settled(area(*VIEW))
    x.keys("Delete", settle=0.8)
    changed_from(before, area(*VIEW), "Delete of the selection")
    path = os.path.join(designs, "%s-%s.swd" % (tag, view_name))
    save_as(path)
    text = design_text(path)
    kept = [k for k in (kind, "Slope") if object_block(text, k)]
    check("%s-%s" % (tag, view_name), kept == ["Slope"],
          "the click in the %s view selected the %s (the slope kept)" % (view_name, kind.lower()), "kept %s" % kept)


def step_slope_pick():
    """Add > Terrain > Slope, two clicks: its climb lies between them, across the lot; a region
    drawn on the climb. The slope draws only its line there and the region its material: a click
    in the region selects the region, in the plan and in the perspective view (looking at the
    region, its middle under the view's middle). Delete then takes the region and leaves the
    slope, as the saved designs show."""
    new_design()
    to_plan()
    add_menu_tool("t", "Slope")
    x.click(*at(*SLOPE_BASE), settle=0.5)
    click_seen(at(*SLOPE_TOP), area(*VIEW), "the slope's second click")
    region_tool()
    draw_outline(SLOPE_REGION)
    shot("slopepick-1-drawn")
    click_and_delete(SLOPE_REGION_MIDDLE, "plan")
    # The region drawn again, selected as drawn; the perspective fitted to it.
    region_tool()
    draw_outline(SLOPE_REGION)
    to_perspective()
    middle = ((VIEW[0] + VIEW[2]) // 2, (VIEW[1] + VIEW[3]) // 2)
    x.glide(*at(*middle))
    zoom_to_selection()
    click_and_delete(middle, "perspective")


# A patio over the slope's climb lies flat at its lowest corner's ground and its height: up the
# climb the ground rises through it, and in the plan the patio is still drawn over the slope's
# ground, which draws nothing there.
SLOPE_PATIO = [(440, 330), (580, 330), (580, 470), (440, 470)]
SLOPE_PATIO_UPHILL = (560, 400)     # well up the climb, inside the patio


def step_slope_patio_pick():
    """Add > Terrain > Slope, two clicks; a patio drawn across the climb. In the plan the patio is
    drawn over the slope's ground: a click inside it, up the climb where the ground stands above
    its top, selects the patio (Delete then takes the patio and leaves the slope)."""
    new_design()
    to_plan()
    add_menu_tool("t", "Slope")
    x.click(*at(*SLOPE_BASE), settle=0.5)
    click_seen(at(*SLOPE_TOP), area(*VIEW), "the slope's second click")
    tool(BUILDING_TAB, PATIO_BUTTON, "Patio")
    draw_outline(SLOPE_PATIO)
    shot("slopepatio-1-drawn")
    click_and_delete(SLOPE_PATIO_UPHILL, "plan", "Patio")


def step_crossed_region():
    """A region whose outline crosses itself (four clicks in a bow-tie order) is filled with its
    material in the plan like a plain region drawn after it: both lobes and the plain square's
    inside show the mulch picture's mean within 12 levels, not its red alone (a tinted fill showed
    (115, 0, 0)). Selected, its outline is drawn red: it crosses itself."""
    new_design()
    to_plan()
    settled(area(*VIEW))
    region_tool()
    draw_outline([(150, 250), (300, 400), (300, 250), (150, 400)])
    region_tool()
    draw_outline([(400, 250), (550, 250), (550, 400), (400, 400)])
    deselect()
    drawn = settled(area(*VIEW))
    shot("crossed-1-regions")
    mulch = picture_mean("data\\region\\mulch14.jpg")
    # The lobes' middles (each lobe's corners and the crossing at (225, 325)) and the square's.
    places = {"the left lobe": (180, 325), "the right lobe": (270, 325), "the plain region": (475, 325)}
    for what, place in places.items():
        px, py = at(*place)
        colour = drawn.mean(px - 4, py - 4, px + 4, py + 4)
        note("crossed: %s %s, the mulch picture %s" % (what, colour, mulch))
        check("crossed-" + what.split()[-2], all(abs(a - b) <= 12 for a, b in zip(colour, mulch)),
              "%s within 12 levels of the mulch picture's mean %s" % (what, mulch), "%s" % (colour,))
    # Selected, the crossing outline is drawn red along its four edges.
    click(places["the left lobe"])
    selected = settled(area(*VIEW))
    shot("crossed-2-selected")
    left, top = at(150, 250)
    right, bottom = at(300, 400)
    red = selected.share(left - 3, top - 3, right + 3, bottom + 3,
                         lambda c: c[0] >= 200 and c[1] <= 60 and c[2] <= 60)
    check("crossed-selected-red", red >= 0.01, "the selected crossing outline drawn red along its edges",
          "%.4f of the lobes' box red" % red)
    deselect()


def boxes_opened(before, seconds):
    """The boxes shown within the time that were not there before, whatever their title (a box
    titled by the executable's name counts too), or []."""
    main = main_window()
    known = {w.id for w in before}
    end = time.time() + seconds
    while time.time() < end:
        found = [w for w in xsession.windows() if w.id not in known and w.width > 40 and w.height > 40 and
                 (not main or w.id != main.id) and xsession.viewable(w.id)]
        if found:
            return found
        rest(0.25)
    return []


def step_layer_boxes():
    """The layer dialog's questions stand under the product name, as every box of the program:
    a region drawn on the design's one layer; Ctrl+L opens "Edit Layers", "Add Layer" adds a
    second layer (its name edit ended by Return), a click selects the region's layer and "Delete
    Layer" asks whether to delete the layer with its object, titled "Sodwick Designer 2023"; No
    keeps it; Escape then asks "Are you sure you want to cancel your changes?" under the same
    title, and Yes closes the dialog."""
    new_design()
    to_plan()
    region_tool()
    draw_outline([(250, 300), (450, 300), (450, 500), (250, 500)])
    focus_main_window()
    x.keys("Escape", settle=0.3)
    x.keys("Control_L", "l", settle=0.5)
    dialog = drawn_window("Edit Layers", 30)
    shot("layer-boxes-1-dialog")
    # The buttons stand in one column at the dialog's right, each framed by a line darker than
    # the ground (seen right of their texts): OK at the top, then Cancel a step s below it; Add
    # Layer stands 3 steps and a base unit below OK, Delete Layer 4 steps and a unit, the unit
    # being 8/6 of the gap between two buttons.
    column = dialog.right - 16
    picture = x.screenshot()
    ground = picture.pixel(column, dialog.top + 4)
    framed = [y for y in range(dialog.top, dialog.bottom) if distance(picture.pixel(column, y), ground) > 60]
    ok, cancel = ([(a, b) for a, b in zip(framed, framed[1:]) if 14 <= b - a <= 40] + [None, None])[:2]
    note("layer boxes: OK at %s, Cancel at %s" % (ok, cancel))
    expect(ok and cancel, "the dialog's OK and Cancel buttons", (ok, cancel))
    h, s = ok[1] - ok[0], cancel[0] - ok[0]
    unit = (s - h) * 8 / 6.0
    button = lambda steps: (column, int(ok[0] + steps * s + unit + h / 2))
    x.click(*button(3), settle=1.0)  # Add Layer
    x.keys("Return", settle=0.5)
    # The region's layer: the list's first row, below its header row.
    x.click(dialog.left + 40, ok[0] + 20 + 9, settle=0.8)
    shot("layer-boxes-2-first-row")
    before = xsession.windows()
    x.click(*button(4), settle=0.5)  # Delete Layer
    asked = boxes_opened(before, 20)
    shot("layer-boxes-3-delete-question")
    note("layer boxes: Delete Layer opened %r" % [w.title for w in asked])
    expect(asked, "a question before the layer with the region is deleted", "no box")
    expect([w.title for w in asked] == ["Sodwick Designer 2023"], 'the question titled "Sodwick Designer 2023"',
           [w.title for w in asked])
    for w in asked:
        width, needed = xsession.title_room(w)
        check("layer-boxes-whole-title", width >= needed,
              "the box at least as wide as its whole title needs (%d px)" % needed, "%d px wide" % width)
        close_window(w)  # Escape: No, the layer stays
    time.sleep(0.5)
    before = xsession.windows()
    x.keys("Escape", settle=0.5)
    asked = boxes_opened(before, 20)
    shot("layer-boxes-4-cancel-question")
    note("layer boxes: Escape opened %r" % [w.title for w in asked])
    expect([w.title for w in asked] == ["Sodwick Designer 2023"],
           'the question "Are you sure you want to cancel your changes?" titled "Sodwick Designer 2023"',
           [w.title for w in asked])
    for w in asked:
        wait_for('"%s" active' % w.title, 10, lambda: xsession.active_window() == w.id)
        x.keys("Return", settle=0.5)  # Yes, its default button
    wait_for("the Edit Layers dialog to close", 20, lambda: xsession.find_window("Edit Layers") is None)


STEPS = [("height", step_patio_height), ("snap", step_snap_close), ("grass", step_grass),
         ("patio-stairs", step_patio_stairs), ("point-press", step_point_press),
         ("slope-pick", step_slope_pick), ("slope-patio-pick", step_slope_patio_pick),
         ("crossed-region", step_crossed_region), ("layer-boxes", step_layer_boxes)]
