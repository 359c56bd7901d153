# Hardscape: fences and gates, roads, sidewalks and ramps, decks, stairs and railings,
# retaining walls, rocks and edgings.
import os
import re
import time

from xsession import distance, runs
from designer.session import *  # noqa: F401,F403


# ---- fences: a panel fence and a board fence, a gate in each, its opening angle kept


FENCE_PANEL_POINTS = [(150, 300), (350, 300), (550, 300)]
FENCE_BOARD_POINTS = [(150, 500), (350, 500), (550, 500)]
FENCE_PANEL_GATE_AT = (250, 300)
FENCE_BOARD_GATE_AT = (350, 500)
FENCE_GATE_OPEN_ANGLE = (977, 308)   # the panel gate tool's "Open angle" field
FENCE_GATE_BLOB_MIN = 3              # sampled points (every 3 pixels) of a gate's change in the perspective
FENCE_ZOOM_STEPS = 3                 # wheel notches in on the fitted fences
FENCE_STYLE_SWATCH = (810, 210, 890, 288)  # the fence panel's Style picture


def host_index(block):
    """The Index a gate's host link names: the block's second "Index" (the first is its own)."""
    found = re.findall(r"^Index=(-?\d+)\s*$", block, re.M)
    return found[1] if len(found) > 1 else None


def fence_gates_saved(path, what):
    """The saved design's fences and gates: one of each, each gate linked to its fence, the
    panel gate's OpenAngle 45."""
    text = design_text(path)
    panel, board = blocks(text, "PanelFence"), blocks(text, "Fence")
    panel_gate, board_gate = blocks(text, "PanelFenceGate"), blocks(text, "FenceGate")
    note("fences %s: %d panel fence, %d fence, %d panel gate, %d fence gate" %
         (what, len(panel), len(board), len(panel_gate), len(board_gate)))
    expect(len(panel) == 1 and len(board) == 1, "one panel fence and one board fence " + what,
           "%d, %d" % (len(panel), len(board)))
    expect(len(panel_gate) == 1 and len(board_gate) == 1, "a gate in each fence " + what,
           "%d, %d" % (len(panel_gate), len(board_gate)))
    own = lambda b: (re.findall(r"^Index=(-?\d+)\s*$", b, re.M) or [None])[0]
    expect(host_index(panel_gate[0]) == own(panel[0]), "the panel gate attached to the panel fence " + what,
           "%s / %s" % (host_index(panel_gate[0]), own(panel[0])))
    expect(host_index(board_gate[0]) == own(board[0]), "the fence gate attached to the fence " + what,
           "%s / %s" % (host_index(board_gate[0]), own(board[0])))
    angle = saved_value(panel_gate[0], "OpenAngle")
    expect(angle is not None and abs(angle - 45) < 1e-3, "OpenAngle=45 saved " + what, angle)
    width = saved_value(panel[0], "Width")
    expect(width is not None and width > 0, "the panel fence saved with its width", width)


def line_shown(bare, now, a, b):
    """The share of the screen columns from a to b (a plan row) with a pixel within 3 rows of it
    whose colour differs from the bare picture's."""
    (x0, y), (x1, _) = at(*a), at(*b)
    columns = range(min(x0, x1), max(x0, x1))
    marked = sum(1 for sx in columns if any(
        max(abs(p - q) for p, q in zip(bare.pixel(sx, sy), now.pixel(sx, sy))) > 24 for sy in range(y - 3, y + 4)))
    return marked / max(1, len(columns))


def line_ink(bare, now, a, b, reach=4):
    """The ink a plan line from a to b (a plan row) puts on the bare plan: the sum, over the
    pixels within reach rows of it, of how far each one's colour lies from the bare picture's
    (differences of 24 or less left out as the frames' own noise)."""
    (x0, y), (x1, _) = at(*a), at(*b)
    total = 0
    for sx in range(min(x0, x1), max(x0, x1)):
        for sy in range(y - reach, y + reach + 1):
            d = max(abs(p - q) for p, q in zip(bare.pixel(sx, sy), now.pixel(sx, sy)))
            total += d if d > 24 else 0
    return total


# The board fence's line in the plan: a brown of its own (red 102, green 74, blue 47).
FENCE_PLAN_WOOD = (102, 74, 47)


def line_wood(picture, a, b, reach=8):
    """The board fence's wood on a plan line from a to b (a plan row), clear of its ends by 12:
    the pixels within reach rows of it of the fence line's brown (within 40), the columns that
    hold one, and the columns looked at."""
    (x0, y), (x1, _) = at(*a), at(*b)
    columns = range(min(x0, x1) + 12, max(x0, x1) - 12)
    counts = [sum(1 for sy in range(y - reach, y + reach + 1) if distance(picture.pixel(sx, sy), FENCE_PLAN_WOOD) < 40)
              for sx in columns]
    return sum(counts), sum(1 for c in counts if c), len(counts)


def dark_row_near(picture, sx, below):
    """The screen point on the row below `below` where most columns within 30 pixels of sx hold a
    dark pixel, at column sx; None when no row has one."""
    left, top, right, bottom = area(*VIEW)
    counts = {}
    for x_ in range(max(left, sx - 30), min(right, sx + 31)):
        for y_ in range(max(top, below), bottom):
            if dark(picture.pixel(x_, y_)):
                counts[y_] = counts.get(y_, 0) + 1
    if not counts:
        return None
    return sx, max(counts, key=counts.get)


def step_fences():
    """Add > Building > Panel Fence: three clicks and a right click; Add > Building > Fence: three
    clicks and a right click; Add > Building > Fence Gate clicked on the board fence, and Panel
    Fence Gate, its "Open angle" set to 45 in its panel, clicked on the panel fence. Saved,
    opened again and saved again: both gates attached to their fences, "OpenAngle=45". The
    perspective shows the fences broadside; beside the same view before the gates, the picture
    changes only in narrow spots where the gates are. In the plan the board fence shows along its
    line with nothing selected, and a click on its gate selects the gate (Delete; added again)."""
    new_design()
    to_plan()
    view = area(*VIEW)
    bare_plan = settled(view)
    # The Building submenu opens on its first enabled item, Fence; the disabled ones are passed.
    add_menu_tool("b", "Panel Fence")
    draw_outline(FENCE_PANEL_POINTS)
    shot("fences-1-panel-fence")
    add_menu_tool("b", "Fence")
    draw_outline(FENCE_BOARD_POINTS)
    drawn = shot("fences-2-board-fence")
    # The new fence's panel shows its style's picture in the Style row, not a bare grey swatch.
    coloured = drawn.share(*area(*FENCE_STYLE_SWATCH), lambda c: max(c) - min(c) > 40)
    expect(coloured > 0.3, "the Style row's swatch picturing the fence style", "%.0f%% coloured" % (100 * coloured))
    # Selected as drawn, the pointer away from it (no hover mark).
    x.move(*at(*PARKED_POINTER))
    selected = settled(view)
    # Not selected, the board fence still shows in the plan along its line.
    deselect()
    unselected = settled(view)
    shown = line_shown(bare_plan, unselected, FENCE_BOARD_POINTS[0], FENCE_BOARD_POINTS[-1])
    shot("fences-2-board-fence-unselected")
    expect(shown >= 0.5, "the board fence shown in the plan while not selected", "%.2f of its columns" % shown)
    # The object just picked stays at least as visible as it was: its selection marks come over
    # its line, not in its place.
    ink = [line_ink(bare_plan, picture, FENCE_BOARD_POINTS[0], FENCE_BOARD_POINTS[-1])
           for picture in (selected, unselected)]
    note("fences: the board fence's plan ink %d selected, %d not selected" % tuple(ink))
    check("fence-selected-ink", ink[0] >= ink[1] > 0,
          "the selected board fence drawn with at least the ink of the unselected one",
          "%d selected, %d not" % tuple(ink))
    # Its wood stays in sight under the selection's dashes: along the whole line, dashes and gaps
    # alike, the selected fence shows as many pixels of its wood's colour as it does unselected.
    wood = [line_wood(picture, FENCE_BOARD_POINTS[0], FENCE_BOARD_POINTS[-1]) for picture in (selected, unselected)]
    note("fences: the board fence's wood: %d pixels in %d of %d columns selected, %d in %d of %d not selected" %
         (wood[0][0], wood[0][1], wood[0][2], wood[1][0], wood[1][1], wood[1][2]))
    check("fence-selected-wood", wood[1][0] > 0 and wood[0][0] >= wood[1][0] and wood[0][1] >= 0.95 * wood[0][2],
          "the selected board fence's wood in every column, as much of it as unselected",
          "%d pixels in %d of %d columns selected, %d not selected" % (wood[0][0], wood[0][1], wood[0][2], wood[1][0]))
    # The fences broadside before their gates, the perspective fitted to them: the gates' picture,
    # from the same place, is compared with it.
    deselect()
    fit_perspective_to_all()
    # Fitted, the fences still stand far off: zoomed in on the middle of their dark boards.
    fitted = perspective_picture("fences-2a-perspective-fitted")
    left, top, right, bottom = area(*VIEW)
    boards = [(px, py) for py in range(top + 2, bottom - 2, 2) for px in range(left + 2, right - 2, 2)
              if sum(fitted.pixel(px, py)) < 150]
    if boards:
        middle = (sum(p[0] for p in boards) // len(boards), sum(p[1] for p in boards) // len(boards))
        zoom_in_notches(middle, FENCE_ZOOM_STEPS, "the perspective zoomed in a notch on the fences")
    bare = perspective_picture("fences-2b-perspective-without-gates")
    to_plan()
    add_menu_tool("b", "Fence Gate")
    # A gate shows in the plan as little as its fence: its panel tells that it was added.
    click_seen(at(*FENCE_BOARD_GATE_AT), area(*PANEL), "the click adding the fence gate")
    add_menu_tool("b", "Panel Fence Gate")
    # The placing tool's panel holds what the next gate takes: its opening angle among them.
    shot("fences-3-panel-gate-tool")
    type_into(FENCE_GATE_OPEN_ANGLE, "45")
    shot("fences-4-open-angle")
    click_seen(at(*FENCE_PANEL_GATE_AT), area(*PANEL), "the click adding the panel gate")
    shot("fences-5-gates-added")
    # A click on the board gate in the plan takes the gate, not its fence: Delete leaves the
    # fences and the panel gate; then the gate is added again for what follows.
    # The plan has been zoomed since the fences were drawn: the gate is found on the board
    # fence's dark line below its column.
    empty = deselect()
    gate_at = dark_row_near(settled(view), at(*FENCE_BOARD_GATE_AT)[0], below=at(*FENCE_PANEL_GATE_AT)[1] + 40)
    note("fences: the board gate clicked at %s" % (gate_at,))
    expect(gate_at is not None, "the board fence's line in the plan below its gate's column", gate_at)
    click_select(gate_at, empty)
    shot("fences-5a-board-gate-picked")
    x.keys("Delete", settle=1.0)
    picked = os.path.join(designs, "fences-gate-picked.swd")
    save_as(picked)
    text = design_text(picked)
    left = tuple(len(blocks(text, kind)) for kind in ("Fence", "PanelFence", "FenceGate", "PanelFenceGate"))
    expect(left == (1, 1, 0, 1), "the click on the board gate selected the gate alone (fences and gates left)", left)
    add_menu_tool("b", "Fence Gate")
    click_seen(at(*FENCE_BOARD_GATE_AT), area(*PANEL), "the click adding the fence gate again")
    deselect()
    path = os.path.join(designs, "fences.swd")
    save_as(path)
    fence_gates_saved(path, "when drawn")
    gated = perspective_picture("fences-6-perspective")
    # From the same place, the gates change the picture only in separate narrow spots (the
    # openings and the leaves in them): the fences away from them stay as they were.
    blobs = [b for b in changed_blobs(bare, gated, area(*VIEW)) if len(b) >= FENCE_GATE_BLOB_MIN]
    # A gate's change may come in pieces (its leaves, the posts beside it): pieces whose columns
    # overlap are one spot.
    spots = []
    for box in sorted((min(p[0] for p in b), min(p[1] for p in b), max(p[0] for p in b), max(p[1] for p in b))
                      for b in blobs):
        if spots and box[0] <= spots[-1][2] + 6:
            last = spots[-1]
            spots[-1] = (last[0], min(last[1], box[1]), max(last[2], box[2]), max(last[3], box[3]))
        else:
            spots.append(box)
    note("fences: where the gates changed the perspective (boxes): %s" % spots)
    left, top, right, bottom = area(*VIEW)
    expect(len(spots) >= 2 and all(s[2] - s[0] < (right - left) / 3 for s in spots),
           "separate spots changed by the gates, each narrower than a third of the view", spots)
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "fences-again.swd")
    save_as(again)
    fence_gates_saved(again, "after opening")
    perspective_picture("fences-7-perspective-reopened")


# ---- roads: a road drawn by its centre line, its sidewalks and their joints


ROAD_CENTRE = [(120, 380), (360, 260), (600, 380)]
ROAD_SLAB_LENGTH = (962, 643)   # the road panel's "Slab length" field
ROAD_EDIT_SIDEWALK = (780, 733)  # its "Edit Sidewalk" toggle
ROAD_COLUMN = 240               # a plan column that crosses the road's first side and its surface
ROAD_JOINT_ZOOM_STEPS = 8       # wheel steps in from the fitted road to see its sidewalk joints


def road_span(picture, column):
    """The first and last rows of the road's dark surface in a plan column: its longest dark run
    (gaps of two pixels bridged, as the outline's line meets the surface), or None."""
    left, top, right, bottom = area(*VIEW)
    sx = at(column, 0)[0]
    spans = runs([y for y in range(top, bottom) if dark(picture.pixel(sx, y))], 3)
    if not spans:
        return None
    first, last = max(spans, key=lambda r: r[1] - r[0])
    return first, last


def road_flags(block):
    return [float(v) for _, v in sorted((int(i), v) for i, v in re.findall(r"^D(\d+),0=(\S+)\s*$", block, re.M))]


def joints_plan(spot):
    """The plan zoomed in about a spot on a sidewalk band, settled and saved."""
    x.glide(*spot)
    rest(0.5)
    before = settled(area(*VIEW))
    x.wheel(True, ROAD_JOINT_ZOOM_STEPS)
    try:
        changed_from(before, area(*VIEW), "the plan zoomed in on the sidewalk", 30)
    except StepFailed:
        pass
    close = settled(area(*VIEW), seconds=10, pause=0.6)
    close.save_png(os.path.join(pictures, "roads-1c-plan-joints.png"))
    return close


def joint_marks(picture):
    """The joint lines across the plan's sidewalk bands: dark grey pixels with the band's light
    concrete (not the white ground) a few pixels to either side (the road's outline has the
    asphalt on one side), gathered into marks; their count."""
    vl, vt, vr, vb = area(*VIEW)

    def concrete(c):
        return 420 < sum(c) < 620 and max(c) - min(c) < 30

    def near(px, py, d):
        return any(concrete(picture.pixel(px + d * k, py)) for k in (1, 2, 3))
    def joint(c):
        return sum(c) < 250 and max(c) - min(c) < 12
    marks = []
    # The rulers along the view's left and top edges are left out.
    for py in range(vt + 14, vb - 4):
        for px in range(vl + 20, vr - 4):
            if joint(picture.pixel(px, py)) and near(px, py, -1) and near(px, py, 1):
                for m in marks:
                    if abs(m[0] - px) <= 4 and abs(m[1] - py) <= 4:
                        m[0], m[1] = px, py
                        break
                else:
                    marks.append([px, py])
    return len(marks)


def step_roads():
    """Add > Road, three centre clicks and a right click: a road with a sidewalk and curb along
    both long sides. Its "Slab length" set to 60 in its panel; "Edit Sidewalk" pressed and one
    edge of a long side clicked, which takes that edge's sidewalk away. Saved and opened again:
    the road keeps SlabLength=60 and the flag of that edge at 0 (with the two ends' flags), and
    the design holds no Sidewalk of its own (the road makes its sidewalks, it never saves them).
    In the plan the surface shows the asphalt picture's mean and the sidewalk band its light
    concrete, crossed by dark joint lines when zoomed in; in perspective the curbs' light concrete stands just above the dark asphalt."""
    new_design()
    to_plan()
    view = area(*VIEW)
    add_menu_tool("r", "Road")
    draw_outline(ROAD_CENTRE)
    type_into(ROAD_SLAB_LENGTH, '60"')
    # The surface is painted once its ground tiles are made, a few frames after the road.
    def surface_shown():
        picture = settled(view)
        span = road_span(picture, ROAD_COLUMN)
        return (picture, span) if span and span[1] - span[0] > 20 else None
    drawn, (top, bottom) = wait_for("the road's dark surface across plan column %d" % ROAD_COLUMN, 60,
                                    surface_shown, pause=1.0)
    drawn.save_png(os.path.join(pictures, "roads-1-plan.png"))
    # The surface's middle against the asphalt picture's mean.
    sx, mid = at(ROAD_COLUMN, 0)[0], (top + bottom) // 2
    surface = drawn.mean(sx - 3, mid - 3, sx + 4, mid + 4)
    asphalt = picture_mean("data\\road\\surface\\Asphalt6.jpg")
    note("roads: surface %s at (%d, %d) of the run %d-%d, asphalt picture %s" % (surface, sx, mid, top, bottom,
                                                                                 asphalt))
    expect(all(abs(a - b) <= 8 for a, b in zip(surface, asphalt)), "the road's surface within 8 levels of "
           "Asphalt6's mean %s" % (asphalt,), surface)
    click(ROAD_EDIT_SIDEWALK, settle=1.0)
    settled(area(*PANEL))
    # The tool finds the edge under the pointer as it moves: the pointer comes to rest on the
    # edge, and a click that a busy frame missed is made again a little further along it.
    for attempt, dy in enumerate((-1, 0, -2)):
        edge_point = sx + 4 * attempt, top + dy
        x.glide(*edge_point)
        rest(1.0)
        before = settled(view)
        x.click(*edge_point, settle=1.0)
        try:
            changed_from(before, view, "the sidewalk of the clicked edge going", 12)
            break
        except StepFailed:
            note("roads: no change after the edge click at %s" % (edge_point,))
    else:
        raise StepFailed("no edge click took the first side's sidewalk away")
    toggled = settled(view, seconds=10)
    toggled.save_png(os.path.join(pictures, "roads-2-edge-toggled.png"))
    path = os.path.join(designs, "road.swd")
    save_as(path)
    for name, file in (("saved", path), ("reopened", None)):
        if file is None:
            new_design()
            open_by_dialog(path)
            file = os.path.join(designs, "road-again.swd")
            save_as(file)
        text = design_text(file)
        road = object_block(text, "Road")
        expect(road, "a Road in the %s design" % name, "none")
        expect(re.search(r"^SlabLength=60(\.0*)?\s*$", road, re.M), "the %s road with SlabLength=60" % name,
               re.findall(r"^SlabLength=.*$", road, re.M))
        flags = road_flags(road)
        note("roads: %s sidewalk flags %s" % (name, flags))
        expect(len(flags) == 6 and flags.count(0) == 3, "six outline points, the two ends and the clicked edge "
               "without a sidewalk (%s)" % name, flags)
        expect(not re.search(r"^\[Class\]=Sidewalk\s*$", text, re.M), "no Sidewalk saved (%s)" % name,
               "a Sidewalk record")

    to_plan()
    click(ROAD_CENTRE[1], settle=0.5)
    # The sidewalk band along the second side (the first lost one edge's), the road fitted to
    # the plan view: light concrete.
    x.glide(*at(370, 560))
    fitted = zoom_to_selection()
    fitted.save_png(os.path.join(pictures, "roads-1b-plan-fitted.png"))
    band, band_points = [], []
    vl, vt, vr, vb = view
    for sx2 in range(vl + 20, vr - 20):
        column = sx2 - at(0, 0)[0]
        edge = road_span(fitted, column)
        if edge and edge[1] - edge[0] > 40:
            band.append(fitted.pixel(sx2, edge[1] + 4))
            band_points.append((sx2, edge[1] + 4))
    light = sorted(sum(c) for c in band)
    median = light[len(light) // 2] if light else 0
    marks = [c for c in band if sum(c) < median - 60]
    note("roads: sidewalk band of %d pixels, median %d, %d joint pixels" % (len(band), median, len(marks)))
    expect(median > 450, "the sidewalk band beside the road, light concrete", "median level sum %d" % median)
    # The joint decals are two inches wide, under a pixel at this scale: they are looked for
    # closer in, over the middle of the band.
    close = joints_plan(band_points[len(band_points) // 2])
    marks = joint_marks(close)
    note("roads: %d joint marks across the sidewalks zoomed in" % marks)
    expect(marks >= 12, "the sidewalks' joint lines across their bands in the plan, zoomed in", "%d marks" % marks)
    to_perspective()
    x.glide(*at(370, 420))
    fitted = zoom_to_selection()
    fitted.save_png(os.path.join(pictures, "roads-3-perspective.png"))
    vl, vt, vr, vb = view

    def asphalt(c):
        return sum(c) < 330 and max(c) - min(c) < 16

    def concrete(c):
        return sum(c) > 480 and max(c) - min(c) < 30
    step = 2
    asphalt_points = concrete_points = beside = 0
    for py in range(vt, vb, step):
        for px in range(vl, vr, step):
            c = fitted.pixel(px, py)
            if asphalt(c):
                asphalt_points += 1
            elif concrete(c):
                concrete_points += 1
                if any(asphalt(fitted.pixel(px, min(vb - 1, py + d))) for d in range(2, 14, 2)):
                    beside += 1
    total = ((vr - vl) // step) * ((vb - vt) // step)
    note("roads: perspective asphalt %.3f, concrete %.4f, concrete above asphalt %d points"
         % (asphalt_points / total, concrete_points / total, beside))
    expect(asphalt_points / total > 0.02, "the road's grey asphalt filling part of the fitted view",
           "%.3f" % (asphalt_points / total))
    expect(beside > 10, "light curbs and walks standing just above the asphalt in the picture", beside)


# ---- Decks (helper "decks"): a deck drawn, its elevation typed, its style saved into Custom


DECK_MENU_BUILDING, DECK_MENU_DECK = (131, 48), (276, 246)
DECK_ELEVATION = (977, 308)             # the deck panel's Elevation field
DECK_SAVE_STYLE = (931, 357)            # its "Save Style..." button
DECK_STYLE_THUMBNAIL = (850, 249)       # the middle of its Style row's thumbnail
DECK_PROBE = [(260, 330), (460, 330), (460, 500), (260, 500)]


def deck_points(block):
    return [(float(a), float(b), float(c)) for a, b, c in
            re.findall(r"^P\d+=([-\d.e]+),([-\d.e]+),([-\d.e]+),", block, re.M)]


def deck_blocks(path):
    return blocks(design_text(path), "Deck")


def step_deck():
    """Add > Deck; four clicks on a 240 x 120 in rectangle (the plan's scale measured first on a
    probe deck, deleted again) and a right click; "Elevation" 36 in its panel; Save Style... into
    the Custom folder. The saved style file: no byte-order mark, "Version=201" first. Saved and
    opened again: the corners within half an inch, "Elevation=36". In perspective the deck and its
    fascia stand above the lawn; in plan its inside shows near the decking picture's mean."""
    new_design()
    bare = perspective_picture("deck-0-bare-perspective")
    to_plan()
    x.glide(*at(*DECK_VIEW_MIDDLE))
    x.wheel(True, 4)
    settled(area(*VIEW))
    # The plan's scale and place: a probe deck on a known pixel rectangle.
    add_menu_item(DECK_MENU_BUILDING, DECK_MENU_DECK, "Deck")
    draw_outline(DECK_PROBE)
    settled(area(*PANEL))
    probe_path = os.path.join(designs, "deck-probe.swd")
    save_as(probe_path)
    found = deck_blocks(probe_path)
    expect(len(found) == 1, "one Deck block in deck-probe.swd", "%d" % len(found))
    pts = deck_points(found[0])
    expect(len(pts) == 4, "the probe deck's four corners", "%s" % pts)
    xs, zs = sorted(p[0] for p in pts), sorted(p[2] for p in pts)
    sx = (xs[-1] - xs[0]) / (DECK_PROBE[1][0] - DECK_PROBE[0][0])
    sz = (zs[-1] - zs[0]) / (DECK_PROBE[2][1] - DECK_PROBE[1][1])
    note("deck: the plan shows %.3f x %.3f in a pixel" % (sx, sz))
    focus_main_window()
    x.glide(*at(*DECK_VIEW_MIDDLE))
    x.keys("Delete", settle=1.0)
    settled(area(*VIEW))
    # The real deck: 240 x 120 in from the probe's first corner.
    left, top = DECK_PROBE[0]
    corners = [(left, top), (left + round(240 / sx), top), (left + round(240 / sx), top + round(120 / sz)),
               (left, top + round(120 / sz))]
    add_menu_item(DECK_MENU_BUILDING, DECK_MENU_DECK, "Deck")
    draw_outline(corners)
    panel = settled(area(*PANEL))
    shot("deck-1-drawn")
    # The Style row shows the deck style's own thumbnail, not the neutral swatch of a style
    # without one (a flat grey square with its frame).
    tx, ty = at(*DECK_STYLE_THUMBNAIL)
    spread = len({tuple(c // 8 for c in panel.pixel(px, py)) for py in range(ty - 36, ty + 36, 2)
                  for px in range(tx - 36, tx + 36, 2)})
    note("deck: the Style row's thumbnail shows %d colours" % spread)
    check("deck-style-thumbnail", spread >= 6, "the Style row's thumbnail to show the deck style, not one flat grey",
          "%d colours in its square" % spread)
    type_into(DECK_ELEVATION, '36"')
    shot("deck-2-elevation-36")
    before = dialogs()
    click(DECK_SAVE_STYLE, settle=1.0)
    wait_for("the style's save dialog", 30, lambda: [w for w in dialogs() if w not in before])
    time.sleep(1.0)  # the window manager places and focuses the new window
    x.keys("Control_L", "a")
    x.type("e2e deck")
    x.keys("Return", settle=1.5)
    wait_for("the save dialog to close", 20, lambda: not [w for w in dialogs() if w not in before])
    click(HELPBAR)
    styles = []
    for root, _, names in os.walk(home):
        styles += [os.path.join(root, n) for n in names if n.lower() == "e2e deck.sty"]
    expect(styles and os.sep.join(["deck_fence", "deck_style", "Custom"]) in styles[0],
           "e2e deck.sty in the Custom deck style folder", styles)
    raw = open(styles[0], "rb").read()
    text = raw.decode("utf-16-le", errors="replace")
    expect(raw[:2] != b"\xff\xfe" and text.startswith("Version=201\r\n"),
           "the style file without byte-order mark, Version=201 first", repr(raw[:24]))

    path = os.path.join(designs, "deck.swd")
    save_as(path)
    first = deck_blocks(path)
    expect(len(first) == 1, "one Deck block in deck.swd", "%d" % len(first))
    saved = deck_points(first[0])
    xs, zs = sorted(p[0] for p in saved), sorted(p[2] for p in saved)
    note("deck: saved corners %s" % saved)
    expect(len(saved) == 4 and abs(xs[-1] - xs[0] - 240) <= 6 and abs(zs[-1] - zs[0] - 120) <= 6,
           "a 240 x 120 deck (within a pixel)", "%s" % saved)
    expect(re.search(r"^Elevation=36(\.0*)?\s*$", first[0], re.M), "Elevation=36 in deck.swd", "no such line")
    expect(re.search(r"^Style=.*e2e deck\.sty\s*$", first[0], re.M | re.I), "the deck naming the saved style",
           re.findall(r"^Style=.*$", first[0], re.M))

    # Pictures: the perspective over the bare lot, the plan's inside against the decking's mean.
    x.move(*at(*PARKED_POINTER))
    plan = settled(area(*VIEW))
    plan.save_png(os.path.join(pictures, "deck-3-plan.png"))
    # The inside, seven pixels from the edges: past the selection's dashed band, whose white and
    # black dashes lie over the outline; the grid's lines (blue above red) left out.
    inside = [at(px, py) for px in range(corners[0][0] + 7, corners[1][0] - 6)
              for py in range(corners[0][1] + 7, corners[2][1] - 6)]
    inside = [p for p in inside if plan.pixel(*p)[2] <= plan.pixel(*p)[0]]
    wood = picture_mean("data\\deck_fence\\wood8.jpg")
    seen = mean_at(plan, inside)
    note("deck: plan inside %s (%d points), wood8 %s" % (seen, len(inside), wood))
    # The plan shows the decking's picture under the plan's light, which takes a little off it:
    # wood8's own colour (each channel in the picture's proportion within 6 %), from 85 % of its
    # brightness up to its full brightness.
    scale = sum(seen) / sum(wood) if seen else 0
    check("deck-plan", seen and 0.85 <= scale <= 1.02 and
          all(abs(s / (w * scale) - 1) <= 0.06 for s, w in zip(seen, wood)),
          "the plan's inside wood8's colour at 85 to 102 % of its mean's brightness",
          "%s against %s (%.3f of its brightness)" % (seen, wood, scale))
    # The perspective fitted to the deck: wood, lit or in shade (red above green), where the bare
    # lot shows only lawn and sky.
    to_perspective()
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    zoom_to_selection()
    deselect()
    x.move(*at(*PARKED_POINTER))
    with_deck = settled(area(*VIEW), seconds=12, pause=0.6)
    with_deck.save_png(os.path.join(pictures, "deck-4-perspective.png"))
    left, top, right, bottom = area(*VIEW)
    cells = [(px, py) for px in range(left, right, 4) for py in range(top, bottom, 4)]
    wood_now = sum(1 for p in cells if with_deck.pixel(*p)[0] > with_deck.pixel(*p)[1] + 3)
    wood_bare = sum(1 for p in cells if bare.pixel(*p)[0] > bare.pixel(*p)[1] + 3)
    note("deck: wood-coloured in perspective %d of %d points (bare lot %d)" % (wood_now, len(cells), wood_bare))
    check("deck-perspective", wood_now > len(cells) // 50 and wood_now > 4 * wood_bare + 10,
          "the deck and its fascia seen above the lawn", "%d of %d points" % (wood_now, len(cells)))

    # Opened again: the same corners and the elevation.
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "deck-again.swd")
    save_as(again)
    second = deck_blocks(again)
    expect(len(second) == 1, "one Deck block in deck-again.swd", "%d" % len(second))
    back = deck_points(second[0])
    expect(len(back) == 4 and all(distance(a, b) <= 0.5 for a, b in zip(saved, back)),
           "the corners within half an inch", "%s / %s" % (saved, back))
    expect(re.search(r"^Elevation=36(\.0*)?\s*$", second[0], re.M), "Elevation=36 after opening", "no such line")


# ---- retaining walls: a wall drawn across raised ground with its terrain cut, and an edging


RETWALL_GRID = [(200, 300), (520, 560)]      # the height grid raising the ground the wall cuts into
RETWALL_POINTS = [(150, 400), (360, 430), (600, 400)]
RETWALL_EDGING = [(200, 620), (500, 620)]
RETWALL_MATERIAL_GROUP = (852, 220)          # the wall panel's "Wall Material" group, open
RETWALL_CUT_GROUP = (852, 512)               # its "Cut Terrain" group once that one is closed
RETWALL_ELEVATION = (977, 310)               # its "Elevation" field then
RETWALL_FOOT_TEXT = "-3'"                    # the wall's foot, which the cut brings the ground down to
RETWALL_CUT_BOX = (721, 541)                 # the "Cut terrain" check box once its group is open


def retwall_saved(path, when):
    text = design_text(path)
    walls, edgings = blocks(text, "RetWall"), blocks(text, "Edging")
    check("retwall-one-wall-" + when, len(walls) == 1, "one retaining wall " + when, len(walls))
    check("retwall-cut-" + when, len(walls) == 1 and re.search(r"^CutTerrain=1\s*$", walls[0], re.M) is not None,
          "CutTerrain=1 " + when, walls[0][:200] if walls else "no wall")
    check("retwall-edging-" + when, len(edgings) == 1, "one edging " + when, len(edgings))


def step_retwall():
    """Add > Terrain > Height Grid raises the ground; Add > Building > Retaining Wall: three
    clicks across the raised ground's edge and a right click, then "Cut terrain" turned on in its
    panel; Add > Landscape > Edging: two clicks and a right click. Saved, opened again and saved
    again: the wall keeps "CutTerrain=1" and the edging is there; the perspective pictures show
    the cut and the edging, and the ground beside the wall shows lower (changed) once cut."""
    new_design()
    to_plan()
    view = area(*VIEW)
    add_menu_tool("t", "Height Grid")
    x.click(*at(*RETWALL_GRID[0]), settle=0.5)
    settled(view)
    click_seen(at(*RETWALL_GRID[1]), area(*PANEL), "the click at the height grid's second corner")
    type_into(GRID_HEIGHT, GRID_RAISE_TEXT)
    shot("retwall-1-ground-raised")
    deselect()
    # Accent Shape and Accent Strip end the Building list; the wall comes just before them.
    add_menu_tool("b", "Retaining Wall")
    draw_outline(RETWALL_POINTS)
    shot("retwall-2-wall-drawn")
    # The panel is taller than the screen: the material group closed brings the cut rows up.
    click_seen(at(*RETWALL_MATERIAL_GROUP), area(*PANEL), "the Wall Material group closing")
    type_into(RETWALL_ELEVATION, RETWALL_FOOT_TEXT)
    retwall_look_down_at_selection()
    before_cut = perspective_picture("retwall-3-before-cut")
    to_plan()
    click_seen(at(*RETWALL_CUT_GROUP), area(*PANEL), "the Cut Terrain group opening")
    shot("retwall-4-cut-group")
    click_seen(at(*RETWALL_CUT_BOX), area(*PANEL), "the Cut terrain box")
    shot("retwall-5-cut-on")
    after_cut = perspective_picture_after(before_cut, VIEW, "retwall-6-after-cut")
    changed = changed_blobs(before_cut, after_cut, area(*VIEW))
    largest = changed[0] if changed else []
    if largest:
        note("retwall: the cut changed %d points over x %d..%d, y %d..%d" % (
            len(largest), min(p[0] for p in largest), max(p[0] for p in largest),
            min(p[1] for p in largest), max(p[1] for p in largest)))
    check("retwall-ground-cut", len(largest) > 40, "the ground beside the wall changed by the cut", len(largest))
    to_plan()
    add_menu_tool("l", "Edging")
    draw_outline(RETWALL_EDGING)
    shot("retwall-7-edging-drawn")
    deselect()
    path = os.path.join(designs, "retwall.swd")
    save_as(path)
    retwall_saved(path, "when drawn")
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "retwall-again.swd")
    save_as(again)
    retwall_saved(again, "after opening")
    perspective_picture("retwall-8-perspective-reopened")


# ---- ramps (helper "ramps"): a curb ramp cut into a road's sidewalk, a dashed stripe on it


RAMP_ROAD_CENTRE = [(120, 400), (600, 400)]
RAMP_COLUMN = 360                # a plan column that crosses the road where the ramp goes
STRIPE_SPACING = (962, 311)      # the stripe panel's "Spacing" field
RAMP_ZOOM_STEPS = 8


def ramp_host_of(text):
    """The stored host handle of the design's first curb ramp, and the road's own handle."""
    ramp, road = object_block(text, "CurbRamp"), object_block(text, "Road")
    handles = re.findall(r"^Index=(-?\d+)\s*$\s*^Magic=(\d+)\s*$", ramp, re.M)
    own = re.findall(r"^Index=(-?\d+)\s*$\s*^Magic=(\d+)\s*$", road, re.M)
    # The block opens with the ramp's own handle and its object link; the host comes last.
    return (handles[-1] if len(handles) > 2 else None), (own[0] if own else None)


def stripe_dashes_on_asphalt(picture, row, runs):
    """Of the white runs along a row, the dashes of paint on the asphalt: runs of 3 pixels or
    more whose middle column is a band under 40 pixels high with dark pixels just above and below
    it, and whose gap to the dash before is mostly dark. Returns the dashes and what was seen."""
    left, top, right, bottom = area(*VIEW)
    dashes, seen = [], []
    for first, last in runs:
        if last - first < 2:
            continue
        mx = (first + last) // 2
        up = row
        while up > top and min(picture.pixel(mx, up - 1)) > 200 and row - up < 40:
            up -= 1
        down = row
        while down < bottom - 1 and min(picture.pixel(mx, down + 1)) > 200 and down - row < 40:
            down += 1
        above = dark(picture.pixel(mx, max(top, up - 3)))
        below = dark(picture.pixel(mx, min(bottom - 1, down + 3)))
        gap = ""
        if dashes:
            between = range(dashes[-1][1] + 2, first - 1)
            share = sum(dark(picture.pixel(px, row)) for px in between) / max(1, len(between))
            gap = " gap %.2f dark" % share
            if share < 0.8:
                dashes = []
        entry = "%d-%d band %d-%d%s%s%s" % (first, last, up, down, "" if above else " light above",
                                           "" if below else " light below", gap)
        seen.append(entry)
        if down - up < 40 and above and below:
            dashes.append((first, last))
    return dashes, seen


RAMP_CURB_ZOOM_STEPS = 5
RAMP_CURB_GAP_MIN = 12           # pixels: a ramp's break in the curb, zoomed in (the ramp is 10' wide)


def asphalt(c):
    """The road's grey asphalt: dark and nearly grey (the grass is as dark, but green)."""
    return sum(c) < 330 and max(c) - min(c) < 25


def ramp_curb_spot(picture):
    """Where the ramp meets the road in the turned-down perspective: the middle column of the
    asphalt's dark band (the ramp sits halfway along the road) at the band's near (lower) edge;
    None without a band."""
    left, top, right, bottom = area(*VIEW)
    cols = [px for px in range(left + 2, right - 2, 2)
            if picture.share(px, top + 2, px + 1, bottom - 2, asphalt) > 0.03]
    if not cols:
        return None
    cx = (cols[0] + cols[-1]) // 2
    rows = [py for py in range(top + 2, bottom - 2) if asphalt(picture.pixel(cx, py))]
    return (cx, rows[-1] + 3) if rows else None


def curb_bands(picture):
    """The curbs across the turned-down perspective: bands of rows that are nearly black across
    most of the view (the curbs' faces, in their shadow), each with the runs of light columns
    along its middle row (where a ramp takes the curb's place): [(first, last, runs)]."""
    left, top, right, bottom = area(*VIEW)

    def black(c):
        return sum(c) < 150
    rows = [y for y in range(top + 2, bottom - 2) if picture.share(left + 2, y, right - 2, y + 1, black) >= 0.6]
    bands = []
    for y in rows:
        if bands and y - bands[-1][1] <= 1:
            bands[-1][1] = y
        else:
            bands.append([y, y])
    found = []
    for first, last in bands:
        if last - first < 2:
            continue
        middle = (first + last) // 2
        runs = []
        for px in range(left + 2, right - 2):
            if sum(picture.pixel(px, middle)) > 300:
                if runs and px - runs[-1][1] <= 2:
                    runs[-1][1] = px
                else:
                    runs.append([px, px])
        found.append((first, last, [r for r in runs if r[1] - r[0] >= RAMP_CURB_GAP_MIN]))
    return found


def zoom_in_notches(spot, steps, what):
    """The view zoomed in about a screen spot a wheel notch at a time, each notch waited for (a
    notch the loaded machine shows late is not taken for none)."""
    view = area(*VIEW)
    for _ in range(steps):
        x.glide(*spot)
        before = settled(view)
        x.wheel(True, 1)
        try:
            changed_from(before, view, what, 30)
        except StepFailed:
            pass


def step_ramps():
    """A road drawn and saved, then opened again; Add > Curb Ramp and a click on the sidewalk
    below the road's surface; Add > Road Stripe, four clicks down the road and a right click,
    "Spacing" 120 in its panel. Saved and opened again: the ramp names the road as its host and
    the stripe keeps Spacing=120. In the plan white dashes lie on the dark asphalt; in
    perspective the curb shows a gap where the ramp is."""
    new_design()
    to_plan()
    view = area(*VIEW)
    add_menu_tool("r", "Road")
    draw_outline(RAMP_ROAD_CENTRE)

    def surface_shown():
        picture = settled(view)
        span = road_span(picture, RAMP_COLUMN)
        return (picture, span) if span and span[1] - span[0] > 20 else None
    drawn, (top, bottom) = wait_for("the road's dark surface across plan column %d" % RAMP_COLUMN, 60,
                                    surface_shown, pause=1.0)
    road_path = os.path.join(designs, "ramps-road.swd")
    save_as(road_path)
    new_design()
    open_by_dialog(road_path)
    to_plan()
    drawn, (top, bottom) = wait_for("the reopened road's surface", 60, surface_shown, pause=1.0)
    sx = at(RAMP_COLUMN, 0)[0]
    note("ramps: road surface rows %d-%d at column %d" % (top, bottom, sx))

    add_menu_tool("r", "Curb Ramp")
    sidewalk_point = (RAMP_COLUMN, bottom - at(0, 0)[1] + 8)
    x.glide(*at(*sidewalk_point))
    rest(1.0)
    click_seen(at(*sidewalk_point), view, "the click adding the curb ramp")
    shot("ramps-1-ramp-added")

    add_menu_tool("r", "Road Stripe")
    mid = (top + bottom) // 2 - at(0, 0)[1]
    draw_outline([(160, mid), (300, mid), (440, mid), (580, mid)])
    shot("ramps-2-stripe-panel")
    type_into(STRIPE_SPACING, '120"')
    deselect()
    plan = settled(view, seconds=10)
    plan.save_png(os.path.join(pictures, "ramps-3-plan.png"))
    # The road selected by a click on its surface beside the stripe, and fitted to the view.
    click((RAMP_COLUMN, top - at(0, 0)[1] + 6), settle=0.5)
    # Fitted as it stands, the perspective looks along the ground at the road's edge: turned down
    # first, it looks onto the road and its sidewalk.
    retwall_look_down_at_selection()
    deselect()
    x.move(*at(*PARKED_POINTER))
    looking = settled(view, seconds=10, pause=0.6)
    looking.save_png(os.path.join(pictures, "ramps-4-perspective.png"))
    ramp_spot = ramp_curb_spot(looking)
    note("ramps: the road's near edge in the turned-down perspective at %s" % (ramp_spot,))
    expect(ramp_spot is not None, "the road's asphalt in the turned-down perspective", ramp_spot)
    # Zoomed in on the middle of the road's near edge, a notch at a time, each waited for, the
    # curbs are bands a few pixels high: the ramp's curb is broken where the ramp comes down to
    # the road, the other curb runs on unbroken.
    if ramp_spot:
        zoom_in_notches(ramp_spot, RAMP_CURB_ZOOM_STEPS, "the perspective zoomed in a notch on the ramp")
    x.move(*at(*PARKED_POINTER))
    close = settled(view, seconds=10, pause=0.6)
    close.save_png(os.path.join(pictures, "ramps-4b-perspective-ramp.png"))
    bands = curb_bands(close)
    note("ramps: curbs in the zoomed perspective (rows, light runs): %s" % bands)
    broken = [b for b in bands if b[2]]
    expect(len(broken) == 1 and len(broken[0][2]) == 1 and len(bands) >= 2,
           "one curb broken once by the ramp, the other unbroken, in the perspective", bands)
    to_plan()
    # A stripe 4 in wide is under a pixel at the plan's first scale: zoomed in on its middle, a
    # notch at a time, each waited for, it is a few pixels wide and its dashes lie across the
    # view.
    centre = (370, mid)
    zoom_in_notches(at(*centre), RAMP_ZOOM_STEPS, "the plan zoomed in a notch")
    x.move(*at(*PARKED_POINTER))
    zoomed = settled(view, seconds=10, pause=1.0)
    zoomed.save_png(os.path.join(pictures, "ramps-5-plan-zoomed.png"))
    # The zoom need not keep the point under the pointer in place: the stripe's row is the row
    # across the asphalt (mostly dark) with the most white in it.
    def white_runs(y):
        runs = []
        for px in range(view[0] + 2, view[2] - 2):
            if min(zoomed.pixel(px, y)) > 200:
                if runs and px - runs[-1][1] <= 2:
                    runs[-1][1] = px
                else:
                    runs.append([px, px])
        return runs
    asphalt_rows = [y for y in range(view[1] + 2, view[3] - 2)
                    if zoomed.share(view[0] + 20, y, view[2] - 2, y + 1, dark) >= 0.4]
    # The selected road's outline band is dashed white as well, along the asphalt's edge: of the
    # rows, the one whose white runs hold the most paint dashes (asphalt above and below them),
    # then the most white.
    def paint(y):
        runs = white_runs(y)
        return len(stripe_dashes_on_asphalt(zoomed, y, runs)[0]), sum(last - first + 1 for first, last in runs)
    row = max(asphalt_rows or [at(*centre)[1]], key=paint)
    runs = white_runs(row)
    note("ramps: white runs along the zoomed plan's row %d: %s" % (row, runs))

    path = os.path.join(designs, "ramps.swd")
    save_as(path)
    for name, file in (("saved", path), ("reopened", None)):
        if file is None:
            new_design()
            open_by_dialog(path)
            file = os.path.join(designs, "ramps-again.swd")
            save_as(file)
        text = design_text(file)
        host, road = ramp_host_of(text)
        note("ramps: %s ramp host %s, road %s" % (name, host, road))
        expect(host is not None and host == road, "the %s ramp hosted by the road" % name, (host, road))
        stripe = object_block(text, "RoadStripe")
        expect(re.search(r"^Spacing=120(\.0*)?\s*$", stripe, re.M), "the %s stripe with Spacing=120" % name,
               re.findall(r"^Spacing=.*$", stripe, re.M))
    # The paint on the asphalt: white dashes along the stripe's row with dark asphalt in the gaps
    # between them, each dash a narrow band with asphalt above and below it.
    dashes, seen = stripe_dashes_on_asphalt(zoomed, row, runs)
    note("ramps: white dashes on the asphalt in the zoomed plan: %s" % seen)
    expect(len(dashes) >= 2, "at least two white dashes with asphalt between and beside them along row %d" % row,
           seen)


# ---- Railings (helper "rails"): a railing drawn, its post spacing typed; a deck edge toggled


RAILING_MENU_ITEM = (276, 290)          # Add > Building > Railing, two rows below Deck
RAILING_POINTS = [(150, 260), (330, 260), (470, 330)]
RAILING_POSTS_GROUP = (860, 467)        # the railing panel's "Railing Posts" group header
RAILING_MAX_SPACING = (960, 655)        # its "Max spacing" field, the group open
DECK_TOGGLE_RAILING = (790, 357)        # the deck panel's "Toggle Railing" button
RAILING_DECK = [(200, 440), (440, 440), (440, 600), (200, 600)]


def railing_points(block):
    return [(float(a), float(b), float(c)) for a, b, c in
            re.findall(r"^P\d+=([-\d.e]+),([-\d.e]+),([-\d.e]+),", block, re.M)]


def step_railing():
    """Add > Railing; three clicks and a right click; "Max spacing" 48 in its panel. Add > Deck
    on a rectangle; Toggle Railing in its panel and a click on its south edge. Saved and opened
    again: the railing's points within half an inch, "RailPostSpacing=48", the deck's south edge
    without railing. In perspective the railings stand out from the lawn."""
    new_design()
    bare = perspective_picture("railing-0-bare-perspective")
    to_plan()
    # Closer in, as the deck's step draws: railings a few feet tall show in perspective.
    x.glide(*at(*DECK_VIEW_MIDDLE))
    x.wheel(True, 4)
    settled(area(*VIEW))
    add_menu_item(DECK_MENU_BUILDING, RAILING_MENU_ITEM, "Railing")
    shot("railing-1-tool-panel")
    draw_outline(RAILING_POINTS)
    settled(area(*PANEL))
    shot("railing-2-drawn")
    click(RAILING_POSTS_GROUP, settle=1.0)
    settled(area(*PANEL))
    shot("railing-3-posts-open")
    type_into(RAILING_MAX_SPACING, '48"')
    shot("railing-4-spacing-48")

    add_menu_item(DECK_MENU_BUILDING, DECK_MENU_DECK, "Deck")
    draw_outline(RAILING_DECK)
    settled(area(*PANEL))
    shot("railing-5-deck")
    # The tool is current once the hint bar shows its prompt: a loaded machine may take a while.
    hint = (0, 745, 1024, 765)
    before_tool = settled(area(*hint))
    click(DECK_TOGGLE_RAILING, settle=1.0)
    try:
        changed_from(before_tool, area(*hint), "the Toggle Railing tool's prompt", 30)
    except StepFailed:
        pass
    settled(area(*hint))
    shot("railing-6-toggle-railing")
    # The tool finds the edge under the pointer as it moves: the pointer comes to rest on the
    # south edge first, then one click; the saved design tells what it did.
    south = ((RAILING_DECK[2][0] + RAILING_DECK[3][0]) // 2, RAILING_DECK[2][1])
    # A loaded machine may take the click before the hover found the edge: a click that
    # changed nothing in the plan is made again (the pointer brought to the edge anew).
    for attempt in range(3):
        x.glide(*at(south[0] - 20, south[1] - 20))
        x.glide(*at(*south))
        rest(1.5)
        shot("railing-7-edge-hovered")
        view_before = settled(area(*VIEW), seconds=10, pause=1.0)
        x.click(*at(*south), settle=1.5)
        try:
            changed_from(view_before, area(*VIEW), "the south edge's railing toggled", 15)
            break
        except StepFailed:
            note("railing: the click on the south edge changed nothing (try %d)" % (attempt + 1))
    settled(area(*VIEW))
    shot("railing-8-edge-toggled")
    escape_all()
    # The deck selected in plan, the perspective fitted to it; the railing stands beside it.
    click(((RAILING_DECK[0][0] + RAILING_DECK[1][0]) // 2, (RAILING_DECK[0][1] + RAILING_DECK[2][1]) // 2),
          settle=1.0)
    to_perspective()
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    fitted = zoom_to_selection()
    deselect()
    x.move(*at(*PARKED_POINTER))
    picture = settled(area(*VIEW), seconds=12, pause=0.6)
    picture.save_png(os.path.join(pictures, "railing-9-perspective.png"))
    left, top, right, bottom = area(*VIEW)
    cells = [(px, py) for px in range(left, right, 4) for py in range(top, bottom, 4)]

    # What the deck and the railings change of the bare lot's picture: the deck's boards, its
    # posts and balusters and the free-standing railing above the lawn.
    changed = sum(1 for p in cells if distance(picture.pixel(*p), bare.pixel(*p)) > 40)
    note("railing: %d of %d points changed from the bare lot in perspective" % (changed, len(cells)))
    check("railing-perspective", changed > 80, "the deck with its railings standing out from the lawn",
          "%d of %d points" % (changed, len(cells)))
    del fitted
    to_plan()

    path = os.path.join(designs, "railing.swd")
    save_as(path)
    saved = None
    for name, file in (("saved", path), ("reopened", None)):
        if file is None:
            new_design()
            open_by_dialog(path)
            file = os.path.join(designs, "railing-again.swd")
            save_as(file)
        text = design_text(file)
        railing = object_block(text, "Railing")
        expect(railing, "a Railing in the %s design" % name, "none")
        expect(re.search(r"^RailPostSpacing=48(\.0*)?\s*$", railing, re.M),
               "RailPostSpacing=48 (%s)" % name, re.findall(r"^RailPostSpacing=.*$", railing, re.M))
        pts = railing_points(railing)
        note("railing: %s points %s" % (name, pts))
        expect(len(pts) == 3, "the railing's three points (%s)" % name, pts)
        if saved is None:
            saved = pts
        else:
            expect(all(distance(a, b) <= 0.5 for a, b in zip(saved, pts)),
                   "the railing's points within half an inch after opening", "%s / %s" % (saved, pts))
        deck = object_block(text, "Deck")
        expect(deck, "a Deck in the %s design" % name, "none")
        flags = edge_flags(deck)
        note("railing: %s deck railing flags %s" % (name, flags))
        expect(len(flags) == 4 and flags.count(0) == 1, "four deck corners, one edge (the south one) without "
               "railing (%s)" % name, flags)


# ---- rocks: a rock border, a stone edging, a guardrail and a boulder


ROCKS_MENU_ROAD, ROCKS_MENU_LANDSCAPE = (135, 92), (139, 114)
ROCKS_MENU_GUARDRAIL = (291, 268)     # Road > Guardrail, the submenu's ninth item
ROCKS_MENU_STONE_EDGING = (291, 180)  # Landscape > Stone Edging, its fourth
ROCKS_MENU_ROCK = (291, 268)          # Landscape > Rock, its eighth
ROCKS_MENU_ROCK_BORDER = (291, 290)   # Landscape > Rock Border, its ninth
ROCKS_BORDER_SIZE = (975, 491)        # the rock border panel's "Rock size" field
# Near the lot's front edge, where the perspective's camera looks from.
ROCKS_BORDER_POINTS = [(200, 650), (340, 625), (480, 650)]
ROCKS_EDGING_POINTS = [(200, 600), (340, 575), (480, 600)]
ROCKS_GUARDRAIL_POINTS = [(200, 545), (340, 520), (480, 545)]
ROCKS_ROCK_AT = (560, 640)
ROCKS_KINDS = ("RockBorder", "StoneEdging", "Guardrail", "Rock")


def rocks_saved(path, what):
    """One object of each kind in the saved design, the border's "Size" 12; what each holds:
    the outlines' points and the boulder's position."""
    text = design_text(path)
    found = {kind: blocks(text, kind) for kind in ROCKS_KINDS}
    note("rocks %s: %s" % (what, ", ".join("%d %s" % (len(b), k) for k, b in found.items())))
    for kind, saved in found.items():
        expect(len(saved) == 1, "one %s %s" % (kind, what), len(saved))
    size = saved_value(found["RockBorder"][0], "Size")
    expect(size is not None and abs(size - 12) < 1e-3, 'the rock border saved with "Size" 12 ' + what, size)
    held = {kind: rocks_points(found[kind][0]) for kind in ROCKS_KINDS[:3]}
    for kind, points in held.items():
        expect(len(points) == 3, "the %s's three points %s" % (kind, what), points)
    held["Rock"] = [saved_triple(found["Rock"][0], "Pos")]
    expect(held["Rock"][0] is not None, "the boulder's position " + what, found["Rock"][0][:200])
    return held


def step_rocks():
    """Add > Landscape > Rock Border: three clicks, a right click, "Rock size" 12 in its panel;
    Add > Landscape > Stone Edging and Add > Road > Guardrail likewise; Add > Landscape > Rock and
    a click. Saved, opened again and saved again: one of each, the border's "Size" 12, every
    point within half an inch of where it was. The perspective shows them against the lawn."""
    new_design()
    bare = perspective_picture("rocks-0-lawn")
    to_plan()
    add_menu_item(ROCKS_MENU_LANDSCAPE, ROCKS_MENU_ROCK_BORDER, "Rock Border")
    draw_outline(ROCKS_BORDER_POINTS)
    # The field reads feet and inches: the inch mark makes it 12 inches.
    type_into(ROCKS_BORDER_SIZE, '12"')
    shot("rocks-1-border")
    add_menu_item(ROCKS_MENU_LANDSCAPE, ROCKS_MENU_STONE_EDGING, "Stone Edging")
    draw_outline(ROCKS_EDGING_POINTS)
    shot("rocks-2-stone-edging")
    add_menu_item(ROCKS_MENU_ROAD, ROCKS_MENU_GUARDRAIL, "Guardrail")
    draw_outline(ROCKS_GUARDRAIL_POINTS)
    shot("rocks-3-guardrail")
    add_menu_item(ROCKS_MENU_LANDSCAPE, ROCKS_MENU_ROCK, "Rock")
    click_seen(at(*ROCKS_ROCK_AT), area(*PANEL), "the click adding the rock")
    shot("rocks-4-rock")
    deselect()
    path = os.path.join(designs, "rocks.swd")
    save_as(path)
    drawn = rocks_saved(path, "when drawn")
    built = perspective_picture("rocks-5-perspective")
    share = rocks_view_change(bare, built)
    note("rocks: %.1f %% of the perspective changed by them" % (100 * share))
    # Seen from the lot's front, far off: an empty lawn changes nothing, the four about 0.2 %.
    expect(share > 0.001, "the four objects in the perspective, against the lawn", "%.2f %%" % (100 * share))
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "rocks-again.swd")
    save_as(again)
    kept = rocks_saved(again, "after opening")
    for kind in ROCKS_KINDS:
        for a, b in zip(drawn[kind], kept[kind]):
            expect(max(abs(p - q) for p, q in zip(a, b)) <= 0.5, "the %s's points kept within 0.5 in" % kind,
                   "%s / %s" % (a, b))
    perspective_picture("rocks-6-perspective-reopened")


# ---- stairs: deck stairs added to a saved 120 in high deck's south edge, widened to 48 in


STAIRS_DECK = [(200, 400), (440, 400), (440, 520), (200, 520)]
STAIRS_WIDTH = (977, 214)               # the stairs panel's "Total width" field


def stairs_host(block):
    """The deck handle the stairs keep, after their own handle and their object host link."""
    found = re.findall(r"^Index=(-?\d+)\s*$", block, re.M)
    return int(found[-1]) if len(found) >= 3 else None


def step_stairs():
    """A design with a 120 in high deck over the lawn, saved and opened again; Add > Deck Stairs
    and a click on the deck's south edge; "Total width" 48 in its panel. Saved and opened again:
    the stairs with "Width=48", attached to the deck, its material list counting 17 treads. The
    perspective shows the flight going down from the deck where the deck's south railing opens."""
    new_design()
    bare = perspective_picture("stairs-0-bare-perspective")
    to_plan()
    x.glide(*at(*DECK_VIEW_MIDDLE))
    x.wheel(True, 4)
    settled(area(*VIEW))
    add_menu_item(DECK_MENU_BUILDING, DECK_MENU_DECK, "Deck")
    draw_outline(STAIRS_DECK)
    settled(area(*PANEL))
    type_into(DECK_ELEVATION, '120"')
    shot("stairs-1-deck")
    deck_path = os.path.join(designs, "stairs-deck.swd")
    save_as(deck_path)
    new_design()
    open_by_dialog(deck_path)
    to_plan()
    settled(area(*VIEW))
    add_menu_tool("b", "Deck Stairs")
    shot("stairs-2-tool-panel")
    south = ((STAIRS_DECK[2][0] + STAIRS_DECK[3][0]) // 2, STAIRS_DECK[2][1])
    x.glide(*at(south[0], south[1] + 30))
    x.glide(*at(*south))
    rest(1.5)
    shot("stairs-3-preview")
    click_seen(at(*south), area(*PANEL), "the click adding the stairs")
    settled(area(*PANEL))
    shot("stairs-4-added")
    type_into(STAIRS_WIDTH, '48"')
    shot("stairs-5-width-48")
    escape_all()
    deselect()
    path = os.path.join(designs, "stairs.swd")
    save_as(path)
    # The perspective fitted to the deck and its stairs, from the lot's front: the south side
    # with the stairs faces the camera.
    fit_perspective_to_all()
    built = settled(area(*VIEW), seconds=12, pause=0.6)
    built.save_png(os.path.join(pictures, "stairs-6-perspective.png"))
    to_plan()
    left, top, right, bottom = area(*VIEW)
    cells = [(px, py) for px in range(left, right, 4) for py in range(top, bottom, 4)]
    changed = sum(1 for p in cells if distance(built.pixel(*p), bare.pixel(*p)) > 40)
    note("stairs: %d of %d points changed from the bare lot in perspective" % (changed, len(cells)))
    check("stairs-perspective", changed > 80, "the deck and its stairs standing out from the lawn",
          "%d of %d points" % (changed, len(cells)))
    for name, file in (("saved", path), ("reopened", None)):
        if file is None:
            new_design()
            open_by_dialog(path)
            file = os.path.join(designs, "stairs-again.swd")
            save_as(file)
        text = design_text(file)
        stairs = blocks(text, "DeckStairs")
        deck = object_block(text, "Deck")
        expect(len(stairs) == 1 and deck, "one DeckStairs and its Deck (%s)" % name, len(stairs))
        expect(re.search(r"^Width=48(\.0*)?\s*$", stairs[0], re.M), "Width=48 (%s)" % name,
               re.findall(r"^Width=.*$", stairs[0], re.M))
        # The stairs' host handle is the one the deck carries.
        host = stairs_host(stairs[0])
        own = re.search(r"^Index=(-?\d+)\s*$", deck, re.M)
        expect(host is not None and own and host == int(own.group(1)),
               "the stairs attached to the deck (%s)" % name, "%s / %s" % (host, own and own.group(1)))
        pos = saved_triple(stairs[0], "Pos")
        note("stairs: %s at %s" % (name, pos))
    # The reopened design's own material list counts the flight's treads: 120 in at rise 7 is
    # trunc(119.99 / 7) = 17.
    listed = stairs_exported_material_list(os.path.join(designs, "stairs-matlist.txt"))
    rows = [line for line in listed.splitlines() if "Stairs" in line]
    note("stairs: material list rows %s" % rows)
    expect(any(re.search(r"\t\s*17(?:[.,]0*)?(?:\s[^\t]*)?\t", line) for line in rows),
           'the "Deck Stairs" row counting 17 treads', rows or listed[:300])


def stairs_exported_material_list(text_path):
    """The Project Material List exported to the path: its text."""
    dialog = open_material_list()
    shown = settled((dialog.left, dialog.top, dialog.right, dialog.bottom), seconds=10)
    shown.save_png(os.path.join(pictures, "stairs-7-matlist.png"))
    cells = print_matlist_cells(shown, dialog)
    expect(cells, "the list's header band and the column lines of its first row", cells)
    column = (cells[2][-1] + dialog.right) // 2
    buttons = print_button_rows(shown, dialog, column)
    expect(len(buttons) == 8, "eight buttons down the dialog's right", buttons)
    exported = export_material_list(dialog, column, buttons, text_path)
    return exported[2:].decode("utf-16-le", errors="replace")


# ---- gates in the plan: their leaves drawn where they stand, their panels picturing their models


GATE_PLAN_BOX = 24                 # pixels either side of a gate's place searched for its drawing
GATE_PLAN_MIN = 12                 # changed pixels of a gate's drawing: more than a dot
GATE_PLAN_SPAN_MIN = 4             # columns it spans along its fence (36 in at 6 in a pixel)
GATE_MODEL_SWATCH = (806, 206, 892, 292)  # the gate tools' Model picture
GATE_SWATCH_SECONDS = 3            # from the panel shown to its Model picture


def gate_drawing(before, after, place):
    """The pixels around the place that differ from the picture before, and the columns they
    span."""
    gx, gy = at(*place)
    changed = [(px, py) for py in range(gy - GATE_PLAN_BOX, gy + GATE_PLAN_BOX + 1)
               for px in range(gx - GATE_PLAN_BOX, gx + GATE_PLAN_BOX + 1)
               if max(abs(p - q) for p, q in zip(before.pixel(px, py), after.pixel(px, py))) > 24]
    span = (max(p[0] for p in changed) - min(p[0] for p in changed) + 1) if changed else 0
    return len(changed), span


def gate_tool_swatch(tool_name):
    """The gate tool from the Add menu; the seconds until its panel's Model row pictures the
    model (coloured wood, not the blank swatch), None when it stays blank past the bound."""
    add_menu_tool("b", tool_name)
    start = time.time()
    while True:
        coloured = x.screenshot().share(*area(*GATE_MODEL_SWATCH), lambda c: max(c) - min(c) > 40)
        if coloured > 0.05:
            return time.time() - start
        if time.time() - start > GATE_SWATCH_SECONDS:
            return None
        time.sleep(0.2)


def step_gate_plan():
    """Add > Building > Fence and Panel Fence, each three clicks and a right click; Add > Building
    > Fence Gate and Panel Fence Gate, each clicked on its fence. Each gate tool's panel pictures
    its model in its Model row within 3 s. Nothing selected, the plan beside the same plan before
    the gates shows each gate's drawing where it stands: more than a dot, along its fence."""
    new_design()
    to_plan()
    view = area(*VIEW)
    add_menu_tool("b", "Fence")
    draw_outline(FENCE_BOARD_POINTS)
    add_menu_tool("b", "Panel Fence")
    draw_outline(FENCE_PANEL_POINTS)
    deselect()
    before = settled(view)
    shot("gateplan-1-fences")
    for tool_name, place, what in (("Fence Gate", FENCE_BOARD_GATE_AT, "fence gate"),
                                   ("Panel Fence Gate", FENCE_PANEL_GATE_AT, "panel gate")):
        seconds = gate_tool_swatch(tool_name)
        shot("gateplan-2-%s-tool" % what.replace(" ", "-"))
        note("gateplan: the %s tool's Model picture %s" % (what, "after %.1f s" % seconds if seconds is not None
                                                          else "blank after %d s" % GATE_SWATCH_SECONDS))
        check("gateplan-swatch", seconds is not None,
              "the %s tool's Model row picturing its model within %d s" % (what, GATE_SWATCH_SECONDS),
              "a blank swatch")
        click_seen(at(*place), area(*PANEL), "the click adding the %s" % what)
    deselect()
    after = settled(view)
    shot("gateplan-3-gates")
    for place, what in ((FENCE_BOARD_GATE_AT, "fence gate"), (FENCE_PANEL_GATE_AT, "panel gate")):
        count, span = gate_drawing(before, after, place)
        note("gateplan: the %s changed %d pixels across %d columns of the plan" % (what, count, span))
        expect(count >= GATE_PLAN_MIN and span >= GATE_PLAN_SPAN_MIN,
               "the %s drawn in the plan where it stands: at least %d pixels across %d columns" %
               (what, GATE_PLAN_MIN, GATE_PLAN_SPAN_MIN), "%d pixels across %d columns" % (count, span))


# ---- a click on each placed object (the placed-pick step)

# One object of each of these Add menu tools (submenu key, item, how it is drawn) in a cell of
# its own of the plan, the cells' middles on the screen; the bare ground at BARE_GROUND stays
# clear. "square": four corners and the first again; "line": two clicks and a right click;
# "click": one click; "corners": two opposite corners; "gate": one click on the fence of the
# cell before it.
PLACED_PICK_TOOLS = [("b", "Deck", "square"), ("b", "Patio", "square"), ("b", "Fence", "line"),
                     ("b", "Fence Gate", "gate"), ("b", "Retaining Wall", "line"), ("l", "Region", "square"),
                     ("l", "Path", "line"), ("l", "Plant", "click"), ("l", "Accessory", "click"),
                     ("l", "Rock", "click"), ("l", "Hedge", "line"), ("w", "Pond", "square"),
                     ("m", "Box", "corners"), ("p", "Shape", "square")]
PLACED_PICK_COLUMNS = [120, 230, 420, 530, 630]
PLACED_PICK_ROWS = [220, 340, 460, 590]
PLACED_PICK_HALF = 30       # half the side of a square drawn, half a line's length, in pixels
PLACED_PICK_CELL = 52       # half a cell's side: where its object's drawing is looked for
PLACED_PICK_INSIDE = 0.2    # the click near an edge: this share of the drawing's width in from its left


def placed_pick_cells():
    return [(cx, cy) for cy in PLACED_PICK_ROWS for cx in PLACED_PICK_COLUMNS]


def placed_pick_draw(kind, middle, previous):
    cx, cy = middle
    h = PLACED_PICK_HALF
    if kind == "square":
        corners = [(cx - h, cy - h), (cx + h, cy - h), (cx + h, cy + h), (cx - h, cy + h)]
        draw_outline(corners + [corners[0]], finish=False)
    elif kind == "line":
        draw_outline([(cx - h, cy), (cx + h, cy)])
    elif kind == "corners":
        draw_outline([(cx - h, cy - h), (cx + h, cy + h)], finish=False)
    elif kind == "gate":
        # On the fence drawn in the cell before, a third of the way from its middle to its end.
        click_seen(at(previous[0] + h // 3, previous[1]), area(*PANEL), "the click adding the gate")
    else:
        click_seen(at(cx, cy), area(*VIEW), "the click placing the object")


def step_placed_pick():
    """One object of each tool of PLACED_PICK_TOOLS drawn with the mouse in a cell of its own of
    the plan (a 60-pixel square, a 60-pixel line, a click). Nothing selected, each one's drawing
    is found on the screen (the pixels its placing changed in its cell); with the Select tool a
    click at the middle of that drawing and one just inside its left edge each select it (the
    panel shows it). Then a deck alone, in perspective: a click at the middle of its picture and
    one near its edge select it."""
    new_design()
    to_plan()
    view = area(*VIEW)
    cells = placed_pick_cells()
    deselect()
    x.glide(*at(*PARKED_POINTER))
    before = settled(view, seconds=10)
    drawn = []
    for (submenu, item, kind), cell in zip(PLACED_PICK_TOOLS, cells):
        previous = cells[len(drawn) - 1] if drawn else cell
        place = previous if kind == "gate" else cell
        add_menu_tool(submenu, item)
        placed_pick_draw(kind, cell, previous)
        deselect()
        x.glide(*at(*PARKED_POINTER))
        # A gate's drawing is what changed on its fence; the others' the whole of their cell. A
        # model loaded after the click shows a frame or more later.
        px, py = at(*place)
        c = PLACED_PICK_CELL
        try:
            changed_from(before, (px - c, py - c, px + c, py + c), "the %s drawn" % item, 20)
        except StepFailed:
            if designer.poll() is not None:
                raise
        after = settled(view, seconds=10)
        # A gate's drawing in the plan is a mark a few pixels high on its fence's line, near the
        # fence's colour: every pixel of it is looked at.
        gate = kind == "gate"
        box = changed_box(before, after, (px - c, py - c, px + c, py + c), tolerance=24 if gate else 40,
                          step=1 if gate else 2)
        note("placed pick: %s drawn over %s" % (item, box))
        drawn.append((item, box))
        before = after
    shot("placedpick-1-drawn")
    missed = []
    empty = deselect()
    for item, box in drawn:
        if not box:
            missed.append("%s: nothing drawn" % item)
            continue
        left, top, right, bottom = box
        middle = ((left + right) // 2, (top + bottom) // 2)
        edge = (left + max(1, round((right - left) * PLACED_PICK_INSIDE)), middle[1])
        for where, point in (("middle", middle), ("edge", edge)):
            panel = click_select(point, empty)
            picked = not panel_empty(panel)
            note("placed pick: a click near the %s of the %s at %s %s" %
                 (where, item, point, "selects it" if picked else "selects nothing"))
            if not picked:
                missed.append("%s at its %s %s" % (item, where, point))
    shot("placedpick-2-clicked")
    # The deck in perspective: its picture is what it changed in the view.
    new_design()
    bare = perspective_picture("placedpick-3-bare")
    to_plan()
    cx, cy = DECK_VIEW_MIDDLE
    h = 2 * PLACED_PICK_HALF
    add_menu_tool("b", "Deck")
    corners = [(cx - h, cy - h), (cx + h, cy - h), (cx + h, cy + h), (cx - h, cy + h)]
    draw_outline(corners + [corners[0]], finish=False)
    deselect()
    built = perspective_picture("placedpick-4-deck")
    box = changed_box(bare, built, view)
    note("placed pick: the deck in perspective over %s" % (box,))
    empty = deselect()
    if not box:
        missed.append("the deck in perspective: nothing drawn")
    else:
        left, top, right, bottom = box
        middle = ((left + right) // 2, (top + bottom) // 2)
        for where, point in (("middle", middle), ("edge", (left + max(1, round((right - left) * PLACED_PICK_INSIDE)),
                                                            middle[1]))):
            panel = click_select(point, empty)
            picked = not panel_empty(panel)
            note("placed pick: a click near the %s of the deck in perspective at %s %s" %
                 (where, point, "selects it" if picked else "selects nothing"))
            if not picked:
                missed.append("the deck in perspective at its %s %s" % (where, point))
    check("placed-pick", not missed, "a click at the middle and near the edge of each placed object selecting it",
          "; ".join(missed))


STEPS = [("fences", step_fences), ("roads", step_roads), ("deck", step_deck), ("retwall", step_retwall),
         ("ramps", step_ramps), ("railing", step_railing), ("rocks", step_rocks), ("stairs", step_stairs),
         ("gate-plan", step_gate_plan), ("placed-pick", step_placed_pick)]
