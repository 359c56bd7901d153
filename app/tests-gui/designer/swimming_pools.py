# Swimming pools: the pool wizard's pool, its edges, parts, decking, stairs and seat,
# the pool tools of the Add menu.
import os
import re
import time

import xsession
from designer import daylight, water
from xsession import distance
from designer.session import *  # noqa: F401,F403


# ---- the swimming pool wizard (helper "pools"): Tools > Swimming Pool Wizard..., Next, Next,
# Finish; the pool it adds clicked and its Height typed; saved, opened again


POOL_HEIGHT = (962, 419)             # the pool panel's Height field (the Options group's first row)
# With the groups above it closed, the "Infinity Edge & Glass Options" group's rows.
POOL_FLOWING_WATER = (897, 607)
POOL_FLOWING_HIGH = (820, 680)
POOL_EDIT_EDGES = (780, 703)
# With every group but "Information" closed: its six rows and "Calculate".
POOL_INFO_ROWS = (806, 428, 1006, 556)
POOL_CALCULATE = (785, 571)
# The near (bottom) short edge of the wizard's pool in the plan: the fitted perspective looks at
# its outer face; the far edge's water falls behind the pool.
POOL_NEAR_EDGE = (369, 462)


def pool_points(block):
    """The outline's points of a saved pool block: its second shape (the first is the depth line)."""
    shapes = re.split(r"^Xform=", block, flags=re.M)
    if len(shapes) < 3:
        return []
    return [tuple(float(v) for v in m.groups())
            for m in re.finditer(r"^P\d+=([-\d.e]+),([-\d.e]+),([-\d.e]+),", shapes[2], re.M)]


def pool_saved(path, what):
    """The saved pool: its four corners a 240 by 480 rectangle on the lot's middle and Height 12."""
    block = object_block(design_text(path), "Pool")
    expect(block, "a pool in %s (%s)" % (os.path.basename(path), what), "no [Class]=Pool block")
    height = saved_value(block, "Height")
    expect(height is not None and abs(float(height) - 12) <= 0.01, "the pool saved with Height 12 (%s)" % what,
           "Height=%s" % height)
    points = pool_points(block)
    note("pools: %s: outline %s" % (what, points))
    expect(len(points) == 4, "the pool's four corners (%s)" % what, points)
    return points


def open_pool_wizard():
    """Tools opened by Alt+T and the items below its first tried one by one until the window
    that opens is the pool wizard; its window."""
    return open_tools_wizard("Pool Wizard", "pools-1-tools-menu")


def pool_from_wizard(name):
    """A new design in the plan view and the wizard's first style added by Next, Next, Finish:
    the plan view's rectangle once the pool shows in it."""
    new_design()
    to_plan()
    view = area(*VIEW)
    bare = settled(view)
    wizard = open_pool_wizard()
    wizard = drawn_window("Pool Wizard", 60)
    shot(name + "-2-wizard-page-1")
    note("%s: the wizard at %d, %d, %d x %d" % (name, wizard.left, wizard.top, wizard.width, wizard.height))
    wizard_through("Pool Wizard", 3, name + "-3-wizard")
    changed_from(bare, view, "the pool in the plan view")
    return view


def pool_finish_box(plan):
    """The plan's largest patch of the pool finish's colour (the water data's muddy blue-grey,
    92, 104, 112; the view's grey margins come close to it too): x0, x1, y0, y1."""
    (l, t, r, b) = VIEW
    inside = [(px, py) for py in range(t, b, 2) for px in range(l, r, 2)
              if distance(plan.pixel(px, py), (92, 104, 112)) < 25]
    expect(len(inside) > 20, "the pool's finish in the plan view", "%d points of its colour" % len(inside))
    patch = neighbour_groups(set(inside), 2)[0]
    xs, ys = [p[0] for p in patch], [p[1] for p in patch]
    return min(xs), max(xs), min(ys), max(ys)


def pool_body_point(plan):
    """A point of the wizard pool's finish clear of its style's seat (along the pool's left side)
    and stairs (across its far end): three quarters across, half way down."""
    x0, x1, y0, y1 = pool_finish_box(plan)
    return x0 + 3 * (x1 - x0) // 4, (y0 + y1) // 2


def step_pools():
    """Tools > Swimming Pool Wizard..., Next, Next, Finish: the first pool style's pool joins the
    design in the middle of the lot and the plan view shows its coping ring round its finish;
    the pool clicked and its Height typed as 12; saved, opened again and saved again: the
    corners kept (within half an inch) and Height 12; the perspective view shows its walls
    below the lot."""
    view = pool_from_wizard("pools")
    settled(view)
    deselect()
    plan = settled(view)
    shot("pools-4-plan")
    # The finish is the water data's muddy blue-grey (92, 104, 112); the coping lies round it.
    x0, x1, y0, y1 = pool_finish_box(plan)
    cx, cy = (x0 + x1) // 2, (y0 + y1) // 2
    finish = mean_at(plan, [(cx + dx, cy + dy) for dx in (-2, 0, 2) for dy in (-2, 0, 2)])
    ring = [plan.pixel(*p) for p in ((x0 - 3, cy), (x1 + 3, cy), (cx, y0 - 3), (cx, y1 + 3))]
    note("pools: the finish over x %d..%d, y %d..%d, %s; round it %s" % (x0, x1, y0, y1, finish, ring))
    check("pools-coping-ring", all(distance(c, finish) > 30 and distance(c, (255, 255, 255)) > 20 for c in ring)
          and y1 - y0 > x1 - x0,
          "a coping ring round the finish, the pool longer than wide", (finish, ring, (x0, x1, y0, y1)))
    click_seen(pool_body_point(plan), area(*PANEL), "the pool clicked on its finish, clear of its seat and stairs")
    shot("pools-5-panel")
    type_into(POOL_HEIGHT, '12"')
    shot("pools-6-height")
    path = os.path.join(designs, "pool.swd")
    save_as(path)
    first = pool_saved(path, "when added")
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "pool-again.swd")
    save_as(again)
    second = pool_saved(again, "after opening")
    expect(all(distance(a, b_) <= 0.5 for a, b_ in zip(sorted(first), sorted(second))),
           "the corners kept within half an inch", (first, second))
    fit_perspective_to_all(park=True)
    seen = perspective_picture("pools-7-perspective")
    # Looked at from above, the opening in the ground shows the walls' tile band and finish:
    # the tile's blue and the finish's blue-grey, colours neither grass nor sky has.
    (l, t, r, b) = VIEW
    tiles = [(px, py) for py in range(t, b, 3) for px in range(l, r, 3)
             if distance(seen.pixel(px, py), (40, 90, 170)) < 50 or distance(seen.pixel(px, py), (92, 104, 112)) < 14]
    note("pools: %d points of tile and finish in the perspective view" % len(tiles))
    check("pools-walls-seen", len(tiles) > 30, "the pool's tile band and finish seen in the perspective view",
          len(tiles))


# ---- pool edges and "Calculate" (helper "pools"): the wizard's pool, its near short edge made a
# sloped vanishing edge by "Edit Edges", "Flowing water" High, "Calculate"


def step_pool_edges():
    """The wizard's pool clicked and raised to Height 24; "Flowing water" High; "Edit Edges" and
    its near short edge clicked twice (coping wall, tiered, sloped vanishing edge); "Calculate":
    the Information rows filled, the plan shows the water area in light blue and its outline in
    yellow. Saved and opened again: that edge kind 3, the others coping walls; the perspective
    view differs from the same design with "Flowing water" None."""
    view = pool_from_wizard("pooledges")
    settled(view)
    deselect()
    plan = settled(view)
    click_seen(pool_body_point(plan), area(*PANEL), "the pool clicked on its finish, clear of its seat and stairs")
    shot("pooledges-4-panel-top")
    # Raised 24 above the lot, so that the water spilling over the edge runs down its outer face
    # in sight; sunk in the lot it would fall under the ground.
    type_into(POOL_HEIGHT, '24"')
    # The panel's groups closed by their headers, one after another, bring the later ones up.
    for k in range(4):
        x.click(852, 188 + 24 * k, settle=1.0)
        settled(area(*PANEL))
    x.click(860, 316, settle=1.0)
    settled(area(*PANEL))
    shot("pooledges-5-edges-group")
    click(POOL_FLOWING_WATER)
    rest(1.0)
    # Its list opens below it: None, Low, Medium, High.
    click(POOL_FLOWING_HIGH, settle=1.0)
    settled(view)
    shot("pooledges-6-flowing-high")
    click(POOL_EDIT_EDGES)
    rest(1.0)
    shot("pooledges-7-edit-edges")
    # Coping wall to tiered vanishing edge shows in the plan; tiered to sloped looks the same there.
    edge_click_seen(at(*POOL_NEAR_EDGE), view, "the near short edge made a vanishing edge")
    # The rebuilt pool is hovered again by a move away and back before the second click.
    x.glide(*at(POOL_NEAR_EDGE[0], POOL_NEAR_EDGE[1] + 40))
    rest(1.0)
    x.glide(*at(*POOL_NEAR_EDGE))
    rest(1.5)
    x.button(1, True)
    x.button(1, False)
    rest(1.0)
    settled(view)
    shot("pooledges-8-edge-clicked")
    x.click(852, 316, settle=1.0)
    settled(area(*PANEL))
    x.click(860, 412, settle=1.0)
    before = settled(view)
    shot("pooledges-9-information")
    empty = settled(area(*POOL_INFO_ROWS))
    click(POOL_CALCULATE, settle=1.0)
    changed_from(empty, area(*POOL_INFO_ROWS), "the Information rows filled by Calculate")
    changed_from(before, view, "the plan view after Calculate")
    plan = settled(view)
    shot("pooledges-10-calculated")
    # The water's highlight over the finish, and its outline in yellow.
    (l, t, r, b) = VIEW
    points = [(px, py) for py in range(t, b, 2) for px in range(l, r, 2)]
    blue = [p for p in points if plan.pixel(*p)[2] > 190 and plan.pixel(*p)[2] - plan.pixel(*p)[0] > 40
            and before.pixel(*p)[2] < 150]
    # The outline is a pixel wide: every pixel round the highlight is looked at.
    bx = [p[0] for p in blue] or [l]
    by = [p[1] for p in blue] or [t]
    near = [(px, py) for py in range(min(by) - 8, max(by) + 9) for px in range(min(bx) - 8, max(bx) + 9)]
    yellow = [p for p in near if plan.pixel(*p)[0] > 180 and plan.pixel(*p)[1] > 180 and plan.pixel(*p)[2] < 150]
    note("pooledges: %d light blue and %d yellow points after Calculate" % (len(blue), len(yellow)))
    check("pooledges-water-area", len(blue) > 50, "the water area in light blue over the pool", len(blue))
    check("pooledges-perimeter", len(yellow) > 10, "the water perimeter in yellow", len(yellow))
    path = os.path.join(designs, "pool-edges.swd")
    save_as(path)
    block = object_block(design_text(path), "Pool")
    expect(float(saved_value(block, "NegEdgeWater") or -1) == 3, "the pool saved with Flowing water High",
           saved_value(block, "NegEdgeWater"))
    # The outline's kinds: data channel 1 of its points (its shape follows the depth line's).
    outline = re.split(r"^Xform=", block, flags=re.M)
    kinds = [float(v) for v in re.findall(r"^D\d+,1=([-\d.e]+)", outline[2] if len(outline) > 2 else "", re.M)]
    note("pooledges: saved edge kinds %s" % kinds)
    check("pooledges-kind-saved", kinds.count(3.0) == 1, "one edge saved as a sloped vanishing edge", kinds)
    # The same design without flowing water, for the view beside it.
    plain = os.path.join(designs, "pool-edges-none.swd")
    raw = open(path, "rb").read()
    wide = raw[:2] in (b"\xff\xfe", b"\xfe\xff")
    text = re.sub(r"^NegEdgeWater=.*$", "NegEdgeWater=0", design_text(path), flags=re.M)
    with open(plain, "wb") as f:
        f.write(text.encode("utf-16") if wide else text.encode("utf-8"))
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "pool-edges-again.swd")
    save_as(again)
    reread = re.split(r"^Xform=", object_block(design_text(again), "Pool"), flags=re.M)
    kinds_again = [float(v) for v in re.findall(r"^D\d+,1=([-\d.e]+)", reread[2] if len(reread) > 2 else "", re.M)]
    check("pooledges-kind-reopened", kinds_again == kinds, "the vanishing edge kept on its edge when opened again",
          (kinds, kinds_again))
    fit_perspective_to_all(park=True)
    flowing = perspective_picture("pooledges-11-flowing")
    new_design()
    open_by_dialog(plain)
    fit_perspective_to_all(park=True)
    still = perspective_picture("pooledges-12-none")
    # Below the near edge's top, which the fit (over the style's decking and wall round the pool)
    # puts just above the middle of the view: the pool's outer face, the decking and the lawn.
    # The water surface above it ripples and differs anyway.
    (l, t, r, b) = area(*VIEW)
    below = (t + b) // 2 + 20
    differ = [(px, py) for py in range(below, b, 2) for px in range(l, r, 2)
              if distance(flowing.pixel(px, py), still.pixel(px, py)) > 24]
    note("pooledges: %d points below the edge differ between High and None" % len(differ))
    check("pooledges-sheet-seen", len(differ) > 20, "the water over the vanishing edge seen in the perspective view",
          len(differ))


# ---- pool seats, stairs and pool water (helper "poolparts"): the wizard's style sets a seat and
# three steps into its pool and a rill of pool water beside it


def saved_reopened_saved(name):
    """The design saved as name.swd, opened again in a new design and saved as name-again.swd:
    both paths."""
    path = os.path.join(designs, name + ".swd")
    save_as(path)
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, name + "-again.swd")
    save_as(again)
    return path, again


def step_pool_parts():
    """Tools > Swimming Pool Wizard..., Next, Next, Finish: the plan view shows the style's pool
    water in its light blue fill beside the pool; saved, opened again and saved again: the seat,
    the stairs (three steps of rise 12 and run 12, 12 below the pool's top) and the pool water
    are kept; the perspective view is shot; the design opened with its stairs' Rise line taken
    out and saved again: the stairs' rise 7, the rise new stairs get."""
    view = pool_from_wizard("poolparts")
    settled(view)
    deselect()
    plan = settled(view)
    shot("poolparts-4-plan")
    # The pool: the largest patch of its dark finish. The rill of pool water lies just right of it
    # in its fill (140, 220, 255) at alpha 200 over the white lot, a pale blue; the lot's light
    # blue grid lines stand on both sides alike, so the right band must hold more of it than the
    # band as wide on the left.
    (l, t, r, b) = VIEW
    dark = [(px, py) for py in range(t, b, 2) for px in range(l, r, 2) if sum(plan.pixel(px, py)) < 330]
    expect(len(dark) > 20, "the pool's finish in the plan view", len(dark))
    patch = neighbour_groups(set(dark), 2)[0]
    x0, x1 = min(p[0] for p in patch), max(p[0] for p in patch)
    y0, y1 = min(p[1] for p in patch), max(p[1] for p in patch)
    pale_blue = lambda c: c[2] > 200 and c[2] - c[0] > 25
    fill = lambda xs: sum(1 for px in xs for py in range(y0, y1) if pale_blue(plan.pixel(px, py)))
    right, left = fill(range(x1 + 1, x1 + 11)), fill(range(x0 - 10, x0))
    note("poolparts: the pool over x %d..%d, y %d..%d; fill colour right %d, left %d" % (x0, x1, y0, y1, right, left))
    check("poolparts-water-fill", right > left + 20, "the pool water's light blue fill beside the pool",
          (right, left))
    for saved in saved_reopened_saved("poolparts"):
        text = design_text(saved)
        stairs = object_block(text, "PoolStairs")
        seat = object_block(text, "PoolSeat")
        expect(stairs and seat and object_block(text, "PoolWater"),
               "a seat, stairs and pool water in %s" % os.path.basename(saved), "missing blocks")
        expect(saved_value(stairs, "NumSteps") == 3 and saved_value(stairs, "Rise") == 12 and
               saved_value(stairs, "Depth") == 12, "the stairs' steps kept in %s" % os.path.basename(saved),
               (saved_value(stairs, "NumSteps"), saved_value(stairs, "Rise"), saved_value(stairs, "Depth")))
        expect(saved_value(seat, "UsePoolMaterial") == 1, "the seat in the pool's finish", seat[:80])
    fit_perspective_to_all(park=True)
    perspective_picture("poolparts-5-perspective")
    # The design with its stairs' rise taken out, as a damaged or hand-edited file may have it,
    # opened: the stairs take the rise new stairs get (7) and save it.
    damaged = os.path.join(designs, "poolparts-norise.swd")
    without_stairs_rise(os.path.join(designs, "poolparts.swd"), damaged)
    new_design()
    open_by_dialog(damaged)
    again = os.path.join(designs, "poolparts-norise-again.swd")
    save_as(again)
    stairs = object_block(design_text(again), "PoolStairs")
    expect(saved_value(stairs, "Rise") == 7 and saved_value(stairs, "NumSteps") == 3,
           "the stairs read without a rise saved with the rise new stairs get",
           (saved_value(stairs, "Rise"), saved_value(stairs, "NumSteps")))


def without_stairs_rise(path, damaged):
    """The saved design at path written to damaged without its stairs' Rise line, in the
    encoding it came in."""
    data = open(path, "rb").read()
    encoding = "utf-16" if data[:2] in (b"\xff\xfe", b"\xfe\xff") else "utf-8"
    text = data.decode(encoding)
    found = re.search(r"^\[Class\]=PoolStairs\s*$(.*?)(?=^\[)", text, re.M | re.S)
    expect(found, "the stairs in %s" % os.path.basename(path), "no PoolStairs block")
    block = re.sub(r"^Rise=[^\r\n]*\r?\n", "", found.group(1), count=1, flags=re.M)
    expect(block != found.group(1), "the stairs' Rise line in %s" % os.path.basename(path), found.group(1)[:80])
    with open(damaged, "wb") as out:
        out.write((text[:found.start(1)] + block + text[found.end(1):]).encode(encoding))


# ---- pool decking and pool wall (helper "pooldeck"): the wizard's style stands in a decking
# that the pool cuts, with a wall on the decking's far side


DECKING_INFORMATION = (859, 595)     # the decking panel's "Information" group, the others closed
# With it open: its two value fields and "Calculate".
DECKING_INFO_ROWS = (806, 612, 1006, 652)
DECKING_AREA_FIELD = (808, 614, 1004, 628)
DECKING_PERIMETER_FIELD = (808, 636, 1004, 650)
DECKING_CALCULATE = (785, 666)


def step_pooldeck():
    """Tools > Swimming Pool Wizard..., Next, Next, Finish: the first style's pool stands in its
    decking; the plan view shows the decking's pavers round the pool and the pool's finish where
    the decking is cut; the decking clicked shows its panel; saved: the decking's and the wall's
    sections with their versions and the decking 480 by 720; the perspective view shows the
    wall's stone faces standing above the decking."""
    view = pool_from_wizard("pooldeck")
    settled(view)
    deselect()
    plan = settled(view)
    shot("pooldeck-1-plan")
    (l, t, r, b) = VIEW
    # The pool's finish: its patch is the cut in the decking.
    x0, x1, y0, y1 = pool_finish_box(plan)
    cx, cy = (x0 + x1) // 2, (y0 + y1) // 2
    # Half a pool's width beyond the pool's finish on either side lies the decking: the pavers'
    # warm grey-brown, neither the lot's white nor the finish.
    reach = max(6, (x1 - x0) // 3)
    sides = [(x0 - reach, cy), (x1 + reach, cy)]
    deck = [mean_at(plan, [(px + dx, py + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]) for px, py in sides]
    note("pooldeck: finish x %d..%d y %d..%d; decking at %s: %s" % (x0, x1, y0, y1, sides, deck))
    check("pooldeck-plan-cut", all(distance(c, (255, 255, 255)) > 40 and distance(c, (92, 104, 112)) > 40 and
                                   c[0] > c[2] for c in deck),
          "the decking's pavers beside the pool, its finish where the decking is cut", deck)
    click_seen(sides[0], area(*PANEL), "the decking clicked beside the pool")
    shot("pooldeck-2-panel")
    # The Information group opened, then "Calculate": the Area and Perimeter rows get values.
    click_seen(DECKING_INFORMATION, area(*PANEL), "the decking's Information group opened")
    shot("pooldeck-2-information")
    after = click_seen(DECKING_CALCULATE, area(*DECKING_INFO_ROWS), "the decking's Area and Perimeter calculated")
    shot("pooldeck-2-calculated")
    ink = lambda c: sum(c) < 300
    rows = [after.share(*area(*box), ink) for box in (DECKING_AREA_FIELD, DECKING_PERIMETER_FIELD)]
    note("pooldeck: dark share of the Area and Perimeter fields %s" % rows)
    check("pooldeck-calculated", all(v > 0.01 for v in rows), "Area and Perimeter shown after Calculate", rows)
    path = os.path.join(designs, "pooldeck.swd")
    save_as(path)
    text = design_text(path)
    deck_block = object_block(text, "PoolDecking")
    wall_block = object_block(text, "PoolWall")
    expect(saved_value(deck_block, "DeckingVersion") == 102, "the decking saved", deck_block[:200])
    expect(saved_value(wall_block, "PoolWallVersion") == 101, "the pool wall saved", wall_block[:200])
    corners = [tuple(float(v) for v in m.groups())
               for m in re.finditer(r"^P\d+=([-\d.e]+),([-\d.e]+),([-\d.e]+),", deck_block, re.M)]
    xs_, zs_ = [c[0] for c in corners], [c[2] for c in corners]
    expect(len(corners) == 4 and abs(max(xs_) - min(xs_) - 480) < 0.5 and abs(max(zs_) - min(zs_) - 720) < 0.5,
           "the decking 480 by 720", corners)
    fit_perspective_to_all(park=True)
    seen = perspective_picture("pooldeck-3-perspective")
    # The wall's stone courses (Stone494: grey-brown, darker than the decking's pavers).
    stone = [(px, py) for py in range(t, b, 3) for px in range(l, r, 3)
             if distance(seen.pixel(px, py), (123, 115, 104)) < 22]
    note("pooldeck: %d points of the wall's stone in the perspective view" % len(stone))
    check("pooldeck-wall-seen", len(stone) > 20, "the pool wall's faces seen above the decking", len(stone))


# ---- pool tools (helper "pooltools"): a pool, its decking, a seat and a wall drawn in it, pool
# water, a pond and a pool accessory, each with its Add menu tool


POOLTOOLS_PROBE = [(120, 220), (200, 220), (120, 300)]   # the scale probe pool's clicks: a right angle
POOLTOOLS_KINDS = ("Pool", "PoolDecking", "PoolSeat", "PoolWall", "PoolWater", "Pond", "PoolAccessory")


def pooltools_points(block):
    """Every shape point of a saved block, (x, y, z), in order."""
    return [tuple(float(v) for v in m.groups())
            for m in re.finditer(r"^P\d+=([-\d.e]+),([-\d.e]+),([-\d.e]+)", block, re.M)]


def pooltools_saved(path, what):
    """The saved blocks of the seven kinds, one each, by kind."""
    text = design_text(path)
    found = {}
    for kind in POOLTOOLS_KINDS:
        got = blocks(text, kind)
        expect(len(got) == 1, "one %s %s" % (kind, what), len(got))
        found[kind] = got[0]
    return found


def pooltools_saved_again(path):
    """The design opened in a new one and saved under a name of its own; that file."""
    new_design()
    open_by_dialog(path)
    again = path.replace(".swd", "-again.swd")
    save_as(again)
    return again


def pooltools_changed_near(bare, drawn, point, what):
    """Whether the plan shows something at the window point where the bare plan had nothing:
    some pixel within 3 of it differs from the bare plan by more than 40."""
    px, py = point
    worst = 0
    for dy in range(-3, 4):
        for dx in range(-3, 4):
            worst = max(worst, distance(bare.pixel(px + dx, py + dy), drawn.pixel(px + dx, py + dy)))
    check("pooltools-plan-" + what, worst > 40, "the %s seen at its place in the plan" % what, worst)


def step_pool_tools():
    """Add > Swimming Pool > Pool, four clicks on a 240 x 480 rectangle and a right click (after a
    probe pool that measures the plan's scale and is taken back with one undo); Pool Decking, four
    clicks round it; Pool Seat, three clicks inside it; Pool Wall, two clicks and a right click;
    Pool Water and Add > Water Features > Pond, four clicks each, elsewhere; Pool Accessory, one
    click. Saved, opened again and saved: seven objects, their points within 0.5 in. The plan
    shows each object at its place."""
    new_design()
    to_plan()
    click(FILLS_SNAP_BUTTON, settle=0.8)
    x.glide(*at(*PARKED_POINTER))
    bare = settled(area(*VIEW), seconds=30, pause=1.5)
    bare.save_png(os.path.join(pictures, "pooltools-0-bare-plan.png"))
    # The plan's scale and place: a probe pool of known pixels, read back from the saved design.
    add_menu_tool("s", "Pool")
    draw_outline(POOLTOOLS_PROBE)
    probe_path = os.path.join(designs, "pooltools-probe.swd")
    save_as(probe_path)
    corners = pool_points(object_block(design_text(probe_path), "Pool"))
    expect(len(corners) == 3, "the probe pool's three corners", corners)
    # The right angle's corner is the first click; the second lies across from it, the third down.
    (ax, ay), (bx, _), (_, by) = POOLTOOLS_PROBE
    corner = [p for p in corners if sum(abs(p[0] - q[0]) < 1 or abs(p[2] - q[2]) < 1 for q in corners) == 3]
    expect(len(corner) == 1, "the probe's right angle", corners)
    near_x, near_z = corner[0][0], corner[0][2]
    across = [p for p in corners if abs(p[0] - near_x) >= 1 and abs(p[2] - near_z) < 1]
    down = [p for p in corners if abs(p[2] - near_z) >= 1 and abs(p[0] - near_x) < 1]
    expect(len(across) == 1 and len(down) == 1, "the probe's sides along the lot's axes", corners)
    sx = (across[0][0] - near_x) / (bx - ax)
    sz = (down[0][2] - near_z) / (by - ay)
    note("pooltools: %.3f in a pixel across, %.3f down; the first click at %.1f, %.1f" % (sx, sz, near_x, near_z))

    def to_window(wx, wz):
        return (int(round(ax + (wx - near_x) / sx)), int(round(ay + (wz - near_z) / sz)))

    # One undo takes the probe out again.
    view = area(*VIEW)
    x.glide(*at(*PARKED_POINTER))
    before = settled(view)
    x.keys("Control_L", "z", settle=0.8)
    changed_from(before, view, "Undo of the probe pool")
    undone = os.path.join(designs, "pooltools-undone.swd")
    save_as(undone)
    expect(not blocks(design_text(undone), "Pool"), "no pool after one undo", "a pool left")

    # The layout in lot inches round the view's middle: the pool, 36 in of decking round it, the
    # wall along the decking's left strip; pool water, a pond and the accessory to the right.
    (l, t, r, b) = VIEW
    mx = near_x + (((l + r) // 2) - ax) * sx
    mz = near_z + (((t + b) // 2) - ay) * sz
    x0, z0 = mx - 330, mz - 240
    pool = [(x0, z0), (x0 + 240, z0), (x0 + 240, z0 + 480), (x0, z0 + 480)]
    decking = [(x0 - 36, z0 - 36), (x0 + 276, z0 - 36), (x0 + 276, z0 + 516), (x0 - 36, z0 + 516)]
    seat = [(x0 + 40, z0 + 40), (x0 + 200, z0 + 40), (x0 + 120, z0 + 110)]
    wall = [(x0 - 18, z0 + 100), (x0 - 18, z0 + 380)]
    water = [(x0 + 360, z0), (x0 + 480, z0), (x0 + 480, z0 + 120), (x0 + 360, z0 + 120)]
    pond = [(x0 + 360, z0 + 220), (x0 + 540, z0 + 220), (x0 + 540, z0 + 380), (x0 + 360, z0 + 380)]
    accessory = (x0 + 600, z0 + 80)
    layout = pool + decking + seat + wall + water + pond + [accessory]
    on_screen = [to_window(*p) for p in layout]
    expect(all(l + 8 < px < r - 8 and t + 8 < py < b - 8 for px, py in on_screen), "the layout inside the view",
           on_screen)
    for submenu, what, points, finish in (("s", "Pool", pool, True), ("s", "Pool Decking", decking, True),
                                          ("s", "Pool Seat", seat, True), ("s", "Pool Wall", wall, True),
                                          ("s", "Pool Water", water, True), ("w", "Pond", pond, True)):
        add_menu_tool(submenu, what)
        draw_outline([to_window(*p) for p in points], finish=finish)
        shot("pooltools-1-" + what.lower().replace(" ", "-"))
    add_menu_tool("s", "Pool Accessory")
    spot = to_window(*accessory)
    x.glide(*at(spot[0], spot[1] - 30))
    x.glide(*at(*spot))
    rest(0.8)
    click_seen(at(*spot), area(*PANEL), "the pool accessory's click")
    deselect()
    x.glide(*at(*PARKED_POINTER))
    drawn = settled(area(*VIEW), seconds=30, pause=1.5)
    drawn.save_png(os.path.join(pictures, "pooltools-2-plan.png"))

    path = os.path.join(designs, "pooltools.swd")
    save_as(path)
    first_saved = pooltools_saved(path, "when drawn")
    outline = pool_points(first_saved["Pool"])
    pxs, pzs = [p[0] for p in outline], [p[2] for p in outline]
    tolerance = 2 * max(abs(sx), abs(sz))
    expect(len(outline) == 4 and abs(max(pxs) - min(pxs) - 240) <= tolerance and
           abs(max(pzs) - min(pzs) - 480) <= tolerance, "a pool of 240 x 480 in", outline)
    wall_points = pooltools_points(first_saved["PoolWall"])
    expect(len(wall_points) == 2, "a wall of two points", wall_points)
    expect(len(pooltools_points(first_saved["PoolSeat"])) == 3, "a seat of three points",
           pooltools_points(first_saved["PoolSeat"]))
    second_saved = pooltools_saved(pooltools_saved_again(path), "after opening")
    for kind in POOLTOOLS_KINDS:
        a, b_ = pooltools_points(first_saved[kind]), pooltools_points(second_saved[kind])
        expect(len(a) == len(b_) and all(max(abs(p - q) for p, q in zip(u, v)) <= 0.5 for u, v in zip(a, b_)),
               "the %s's points kept within 0.5 in" % kind, (a, b_))
    placed = re.search(r"^Pos=([-\d.e]+),([-\d.e]+),([-\d.e]+)", second_saved["PoolAccessory"], re.M)
    expect(placed and abs(float(placed.group(1)) - accessory[0]) <= tolerance + 2 and
           abs(float(placed.group(3)) - accessory[1]) <= tolerance + 2, "the accessory where it was clicked",
           placed.groups() if placed else None)

    # Each object at its place in the plan: the pool's and the water's middles, the decking's
    # strip below the pool, the seat's middle, the wall's, the pond's and the accessory.
    centre = lambda pts: (sum(p[0] for p in pts) / len(pts), sum(p[1] for p in pts) / len(pts))
    for what, point in (("pool", (x0 + 120, z0 + 300)), ("decking", (x0 + 120, z0 + 500)),
                        ("seat", centre(seat)), ("wall", centre(wall)), ("water", centre(water)),
                        ("pond", centre(pond)), ("accessory", accessory)):
        pooltools_changed_near(bare, drawn, to_window(*point), what)


# ---- pool stairs edited (helper "pools"): the wizard's stairs clicked and given four steps of
# rise 6 from the panel; the seat clicked and taken off the pool's finish


POOL_STAIRS_RISE = (977, 246)         # the stairs panel's "Step rise" field, the Options group open
POOL_STAIRS_COUNT = (977, 318)        # its "Number of steps" field
POOL_SEAT_FINISH_GROUP = (860, 188)   # the seat panel's "Finish Material" group header
POOL_SEAT_SAME_MATERIAL = (721, 213)  # that group's first row: "Use same material as pool"


def seat_strip(plan, view):
    """Where the seat's strip along the pool's left wall crosses the view's middle row: from the
    first pixel of its blue tile border to the last before the pool's finish shows on its own
    (a run wider than the border's), as (left, right); None when no border shows."""
    row = (view[1] + view[3]) // 2
    tile = lambda c: c[2] - c[0] > 40 and c[0] < 130
    left = right = None
    for px in range(view[0], (view[0] + view[2]) // 2):
        if tile(plan.pixel(px, row)):
            if left is None:
                left = px
            right = px
        elif right is not None and px - right > 16:
            break
    return (left, right) if left is not None and right - left > 4 else None


def step_pool_stairs_edit():
    """Tools > Swimming Pool Wizard..., Next, Next, Finish; the pool zoomed to; its stairs clicked
    in the plan view, their panel's "Number of steps" typed 4 and "Step rise" 6; the view zoomed
    in on the seat until its middle lies clear of the pick radius of the pool's wall, the seat
    clicked, its "Use same material as pool" unchecked; saved, opened again and saved again: the
    stairs' NumSteps 4 and Rise 6, the seat's UsePoolMaterial 0."""
    view = pool_from_wizard("poolstairs")
    settled(view)
    deselect()
    plan = settled(view)
    # The pool selected and zoomed to, so that its stairs and seat are large enough to click.
    click_seen(pool_body_point(plan), area(*PANEL), "the pool clicked")
    zoom_to_selection()
    deselect()
    plan = settled(view)
    shot("poolstairs-4-plan")
    x0, x1, y0, y1 = pool_finish_box(plan)
    note("poolstairs: finish x %d..%d y %d..%d" % (x0, x1, y0, y1))
    # The stairs lie across the pool's top end, the seat along its left side.
    stairs = ((x0 + x1) // 2, y0 + max(2, (y1 - y0) * 18 // 480))
    seat = (x0 + max(2, (x1 - x0) * 9 // 240), (y0 + y1) // 2)
    click_seen(stairs, area(*PANEL), "the stairs clicked")
    settled(area(*PANEL))
    shot("poolstairs-5-stairs-panel")
    type_into(POOL_STAIRS_COUNT, "4")
    type_into(POOL_STAIRS_RISE, '6"')
    shot("poolstairs-6-stairs-edited")
    deselect()
    # The seat is a strip along the pool's wall, at this scale hardly wider than the pick radius:
    # a click on it lies that near the pool's outline, whose top edge is nearer along the ray
    # than the seat and takes the click. Zoomed in until the strip's middle lies clear of it.
    for _ in range(3):
        x.glide(*seat)
        before = settled(view)
        x.wheel(True, 4)
        changed_from(before, view, "the zoom in about the seat", 30)
        strip = seat_strip(settled(view, seconds=10, pause=0.6), view)
        note("poolstairs: the seat's strip across the view's middle row %s" % (strip,))
        expect(strip is not None, "the seat's tile border across the view's middle row", None)
        seat = ((strip[0] + strip[1]) // 2, (view[1] + view[3]) // 2)
        if seat[0] - strip[0] > 16:
            break
    shot("poolstairs-6-seat-zoomed")
    click_seen(seat, area(*PANEL), "the seat clicked")
    click_seen(POOL_SEAT_FINISH_GROUP, area(*PANEL), "the seat's Finish Material group opened")
    shot("poolstairs-7-seat-finish")
    click_seen(POOL_SEAT_SAME_MATERIAL, area(*PANEL), '"Use same material as pool" unchecked')
    shot("poolstairs-8-seat-own-finish")
    for saved in saved_reopened_saved("poolstairs"):
        text = design_text(saved)
        stairs_block = object_block(text, "PoolStairs")
        seat_block = object_block(text, "PoolSeat")
        expect(saved_value(stairs_block, "NumSteps") == 4 and saved_value(stairs_block, "Rise") == 6,
               "four steps of rise 6 kept in %s" % os.path.basename(saved),
               (saved_value(stairs_block, "NumSteps"), saved_value(stairs_block, "Rise")))
        expect(saved_value(seat_block, "UsePoolMaterial") == 0,
               "the seat in its own finish in %s" % os.path.basename(saved), seat_block[:120])


# ---- pool decking and wall edits (helper "pools"): the decking's coping switched off on one
# edge, a wall point raised


DECKING_COPING_GROUP = (859, 531)    # the decking panel's "Coping" group, the others as they open
DECKING_EDIT_COPING = (781, 646)     # its "Edit Coping" toggle, the panel scrolled to its end
DECKING_PAVER = (190, 174, 149)      # the decking's slab in the plan
WALL_COPING_STONE = (170, 162, 152)  # the pool wall's coping stone in the plan
WALL_EDIT_POINTS = (785, 560)        # the wall panel's "Edit Points", its first two groups open


def pooldeck_edges(plan, row):
    """The decking's left and right edges along the screen row: the first and last points of its
    pavers' colour."""
    (l, t, r, b) = VIEW
    xs = [px for px in range(l, r) if distance(plan.pixel(px, row), DECKING_PAVER) < 30]
    expect(len(xs) > 40, "the decking's pavers along row %d" % row, len(xs))
    return min(xs), max(xs)


def pooldeck_redrawn(before, what):
    """The view's change after an edit, waited for with the pointer stirred a pixel now and then
    (a busy machine may draw the edit late); the saved design, not the picture, is the judge."""
    end = time.time() + 45
    px, py = x.pointer
    while time.time() < end:
        if xsession.rows_changed(before, x.screenshot(), *area(*VIEW)):
            settled(area(*VIEW))
            return
        x.move(px + 1, py)
        x.move(px, py)
        rest(1.0)
    note("%s: the view looked the same after 45 s" % what)


def step_pooldeck_edit():
    """The wizard's pool in its decking, zoomed to the decking. The panel scrolled to its end by
    the wheel (the pointer passing over its list boxes); "Edit Coping" and a click on the
    decking's left edge. The wall clicked, "Edit Points", its middle point dragged up 24 inches
    with Ctrl held. Saved, opened again and saved again: the left edge's coping flag 0, the
    others 1; the wall's middle point 60 high, its ends 36."""
    view = pool_from_wizard("pooldeck-edit")
    settled(view)
    deselect()
    plan = settled(view)
    x0, x1, y0, y1 = pool_finish_box(plan)
    cy = (y0 + y1) // 2
    click_seen((x0 - max(6, (x1 - x0) // 3), cy), area(*PANEL), "the decking clicked beside the pool")
    x.glide(*at(360, 400))
    plan = zoom_to_selection()
    shot("pooldeck-edit-1-zoomed")
    # The program keeps a panel's groups as they were left from one design to the next: an
    # Information group opened by an earlier step (pooldeck) is folded again, as the decking's
    # panel first shows it, so that its rows stand where this step clicks them.
    if x.screenshot().share(*area(*DECKING_INFO_ROWS), lambda c: distance(c, (240, 240, 242)) > 24) > 0.02:
        click_seen(at(*DECKING_INFORMATION), area(*PANEL), "the decking's Information group folded")
    x0, x1, y0, y1 = pool_finish_box(plan)
    cy = (y0 + y1) // 2
    left, right = pooldeck_edges(plan, cy)
    scale = (right - left + 1) / 480.0
    note("pooldeck-edit: decking x %d..%d at row %d, %.3f px per inch" % (left, right, cy, scale))
    click_seen(at(*DECKING_COPING_GROUP), area(*PANEL), "the decking's Coping group opened")
    x.glide(*at(900, 600))
    before = settled(area(*PANEL))
    x.wheel(False, 40)
    changed_from(before, area(*PANEL), "the panel scrolled by the wheel")
    settled(area(*PANEL))
    shot("pooldeck-edit-2-scrolled")
    click_seen(at(*DECKING_EDIT_COPING), area(*PANEL), '"Edit Coping" switched on')
    edge = (left + 2, cy)
    x.glide(*edge)
    before = settled(area(*VIEW))
    x.click(*edge)
    pooldeck_redrawn(before, "the decking's left edge clicked")
    shot("pooldeck-edit-3-coping-off")
    click_seen(at(*DECKING_EDIT_COPING), area(*PANEL), '"Edit Coping" switched off')
    # The wall: its coping stone on the decking, the topmost band of that colour at mid-decking.
    deselect()
    plan = settled(view)
    mid = (left + right) // 2
    (l, t, r, b) = VIEW
    rows = [py for py in range(t, cy) if distance(plan.pixel(mid, py), WALL_COPING_STONE) < 14]
    expect(rows, "the pool wall's coping stone above the pool", "none")
    wall = (mid, (min(rows) + max(rows)) // 2 if max(rows) - min(rows) < 20 else min(rows) + 2)
    note("pooldeck-edit: the wall at %s (rows %d..%d)" % (wall, min(rows), max(rows)))
    click_seen(wall, area(*PANEL), "the pool wall clicked")
    shot("pooldeck-edit-4-wall-panel")
    editing = click_seen(at(*WALL_EDIT_POINTS), area(*VIEW), 'the wall\'s "Edit Points"')
    # The wall's middle point, 240 inches right of the decking's left edge: its marker's white
    # square on the wall's line (the decking holds no white of its own).
    px = left + int(round(240 * scale))
    whites = [py for py in range(min(rows) - 2, min(rows) + 24)
              if min(editing.pixel(px, py)) > 235]
    expect(whites, "the wall's middle point marker", "no white at column %d" % px)
    point = (px, (min(whites) + max(whites)) // 2)
    rise = int(round(24 * scale))
    note("pooldeck-edit: the wall's middle point at %s (white rows %s), %d px up" % (point, whites, rise))
    ctrl = x.code("Control_L")
    x.glide(*point)
    x.xtst.XTestFakeKeyEvent(x.display, ctrl, 1, 0)
    x.flush(0.3)
    x.glide(point[0] + 1, point[1], steps=2)
    x.glide(*point, steps=2)
    settled(area(*VIEW))
    before = x.screenshot()
    x.button(1, True)
    x.glide(point[0], point[1] - rise, steps=8, pause=0.1)
    settled(area(*VIEW))
    x.button(1, False)
    x.flush(0.3)
    pooldeck_redrawn(before, "the wall's middle point raised")
    x.xtst.XTestFakeKeyEvent(x.display, ctrl, 0, 0)
    x.flush(0.3)
    settled(area(*VIEW))
    shot("pooldeck-edit-5-point-raised")
    point_data = lambda block, n, channel: saved_value(block, r"D%d,%d" % (n, channel))
    for saved in saved_reopened_saved("pooldeck-edit"):
        text = design_text(saved)
        deck = object_block(text, "PoolDecking")
        wall = object_block(text, "PoolWall")
        corners = [tuple(float(v) for v in m.groups())
                   for m in re.finditer(r"^P\d+=([-\d.e]+),[-\d.e]+,([-\d.e]+),", deck, re.M)]
        flags = [point_data(deck, n, 0) for n in range(len(corners))]
        bare = [corners[n] for n, f in enumerate(flags) if f == 0]
        expect(len(corners) == 4 and flags.count(1) == 3 and len(bare) == 1 and abs(bare[0][0] + 120) < 0.5,
               "the coping off on the decking's left edge alone in %s" % os.path.basename(saved), (corners, flags))
        heights = [point_data(wall, n, 1) for n in range(3)]
        note("pooldeck-edit: the wall's point heights in %s: %s" % (os.path.basename(saved), heights))
        expect(heights[0] == 36 and heights[2] == 36 and heights[1] is not None and abs(heights[1] - 60) <= 3,
               "the wall's middle point 24 higher in %s" % os.path.basename(saved), heights)


POOL_LOOK_OUTLINE = [(300, 350), (360, 350), (360, 410), (300, 410)]   # plan clicks, about 290 in a side
POOL_LOOK_BOX = (250, 300, 460, 540)   # the pool's water seen from above, clear of its walls' edges
# Its eastern part, which the sun still reaches at 17 o'clock: the floor lies some 35 in below the
# coping, so the western walls' shadow then (the sun 15 degrees up in the west) reaches 35 / tan 15
# degrees, some 130 in across it, a third of the basin and more.
POOL_LOOK_SUNLIT_BOX = (370, 300, 460, 540)
POOL_LOOK_PLAN_BOX = (312, 362, 348, 398)   # the middle of its outline in plan


def step_pool_look():
    """A pool drawn with the defaults (Add > Swimming Pool > Pool, four clicks and a right click:
    "Small ripples" water 5 in below its top), seen from above in perspective: its water shows
    over its basin, unlike the flat dark lid a closed opening in the ground shows: the picture
    inside the coping has a pattern (the ripples and the caustic light on the floor, crossing
    their mean again and again both ways) and moves (much of it differs a few frames later); its
    mean colour is within 8 levels of what the hour's light gives the finish's picture through
    the saved depth of water, seen from the saved camera, at 9 o'clock and, the design saved and
    opened again at each, at 12 and 17 o'clock over its part in the sun (no glare of the high sun
    over the whole surface at noon); in plan the finish's fill shows its plan picture's own colour."""
    new_design()
    to_plan()
    add_menu_tool("s", "Pool")
    draw_outline(POOL_LOOK_OUTLINE)
    first = look_down_at_selection("pool-look-1-from-above")
    # Water that only moves by itself is drawn a few frames a second at most on a software
    # renderer: its frames are waited for, not a time; the second after the first picture, since
    # the next one may differ by little more than what the move to perspective left behind.
    # How far the water moves from one frame to the next is the time between them: frames that
    # come quickly move it little, so its frames are waited for until a tenth of it has moved, for
    # some seconds at most.
    box = area(*POOL_LOOK_BOX)
    later, moved = water.water_frames_moving(first, box, "pool")
    later.save_png(os.path.join(pictures, "pool-look-2-later.png"))
    (rows, row_spread), (columns, column_spread) = texture_pattern(first, box)
    note("pool-look: mean %s, then %s; %.2f moved; rows cross %d times (spread %.1f), columns %d (%.1f)" %
         (first.mean(*box), later.mean(*box), moved, rows, row_spread, columns, column_spread))
    check("pool-look-surface", min(rows, columns) >= 10 and min(row_spread, column_spread) >= 12,
          "the water's pattern over the basin, both ways", "rows %d (%.1f), columns %d (%.1f)" %
          (rows, row_spread, columns, column_spread))
    check("pool-look-moving", moved >= 0.1,
          "the water moving: a tenth of it or more changed a few frames later, within seconds",
          "%.2f changed" % moved)
    # Its colour: the floor's finish under the water's depth, by the light of the hour.
    path = os.path.join(designs, "pool-look.swd")
    save_as(path)
    text = design_text(path)
    block = object_block(text, "Pool")
    expect(block, "a pool in the saved design", "no [Class]=Pool block")
    textures = water.saved_textures(block)
    shapes = re.split(r"^Xform=", block, flags=re.M)
    depths = [float(v) for v in re.findall(r"^D\d+,0=([-\d.e]+)", shapes[1], re.M)] if len(shapes) > 2 else []
    outline = pool_points(block)
    expect(textures and depths and len(outline) == 4, "the pool's finish, depth line and outline saved",
           (textures, depths, outline))
    # The water stands 2 inches below the top, and the coping's height more; the floor lies
    # the depth below the top.
    top = saved_value(block, "Height") or 0
    coping = saved_value(block, "CopingHeight") if saved_value(block, "CopingType") else 0
    water_level = max(top - 2 - (coping or 0), top - max(depths))
    centre = (sum(p[0] for p in outline) / 4, water_level, sum(p[2] for p in outline) / 4)
    depth, tint = water_level - (top - max(depths)), water.unpacked_tint(saved_value(block, "WaterColor"))
    water.check_water_colour("pool-look", first, POOL_LOOK_BOX, textures[0], text, centre, depth, tint)
    # The same water at the day's later hours: the saved design at each opened again, its camera
    # as saved, against the light of that hour where the sun reaches the floor. The noon sun's
    # caustics swing a frame's mean by some ten levels: eight frames give their mean within about
    # two.
    for hour in daylight.DAYLIGHT_HOURS[1:]:
        at_hour = os.path.join(designs, "pool-look-%d.swd" % hour)
        hour_fixture(path, at_hour, hour)
        open_by_dialog(at_hour)
        seen, mean = water.water_over_frames(POOL_LOOK_SUNLIT_BOX, "pool-look-%d-o-clock" % hour, frames=8)
        water.check_water_colour("pool-look-%d" % hour, seen, POOL_LOOK_SUNLIT_BOX, textures[0], design_text(at_hour),
                                 centre, depth, tint, mean)
    deselect()
    to_plan()
    plan = settled(area(*VIEW))
    plan.save_png(os.path.join(pictures, "pool-look-3-plan.png"))
    water.check_plan_fill("pool-look", plan, POOL_LOOK_PLAN_BOX, textures[1])


POOL_SLOPE_CLICKS = [(370, 380), (470, 380)]   # a slope's two clicks beside the pool: the climb between them
POOL_SLOPE_NOTCHES = 7                         # wheel notches out from the pool fitted to the view
POOL_SLOPE_GREEN_MAX = 0.002                   # the share of the water's points the ground's green may take


def pool_water_green(picture, box):
    """The points (every 2 pixels) of the box that show the ground's green."""
    left, top, right, bottom = box
    return [(a, b) for b in range(top, bottom, 2) for a in range(left, right, 2) if green(picture.pixel(a, b))]


def water_box(picture, view):
    """The screen box of the pool's water: inside the box of its coping's sandy points (red well
    above blue and bright; neither the ground's green nor its grid's bluish white are), a tenth
    of the box in from each side (the coping's own width); None when the view shows too little
    of it."""
    left, top, right, bottom = view
    sandy = [(a, b) for b in range(top, bottom, 2) for a in range(left, right, 2)
             if (lambda c: c[0] > 150 and c[0] > c[2] + 40)(picture.pixel(a, b))]
    if len(sandy) < 20:
        return None
    x0, y0 = min(p[0] for p in sandy), min(p[1] for p in sandy)
    x1, y1 = max(p[0] for p in sandy), max(p[1] for p in sandy)
    dx, dy = (x1 - x0) // 10, (y1 - y0) // 10
    return (x0 + dx, y0 + dy, x1 - dx, y1 - dy) if x1 - x0 > 20 and y1 - y0 > 20 else None


def step_pool_slope():
    """Add > Terrain > Slope, two clicks beside where the pool goes; a pool drawn with the defaults
    (Add > Swimming Pool > Pool, four clicks and a right click). Looked down on in perspective,
    the view fitted to the pool, then drawn back from it a wheel notch at a time (as a whole lot
    is seen from above): at every distance no point of its water shows the ground's green, which
    the lot around it shows."""
    new_design()
    to_plan()
    add_menu_tool("t", "Slope")
    x.click(*at(*POOL_SLOPE_CLICKS[0]), settle=0.5)
    click_seen(at(*POOL_SLOPE_CLICKS[1]), area(*VIEW), "the slope's second click")
    add_menu_tool("s", "Pool")
    draw_outline(POOL_LOOK_OUTLINE)
    view = area(*VIEW)
    left, top, right, bottom = view
    middle = ((left + right) // 2, (top + bottom) // 2)
    seen = [(0, look_down_at_selection("pool-slope-0"))]
    for notch in range(1, POOL_SLOPE_NOTCHES + 1):
        x.glide(*middle)
        before = settled(view)
        x.wheel(False, 1)
        try:
            changed_from(before, view, "the view a notch further out", 30)
        except StepFailed:
            pass
        x.move(*at(*PARKED_POINTER))
        seen.append((notch, perspective_picture("pool-slope-%d" % notch)))
    ground = sum(1 for p in ((left + 10, top + 10), (right - 10, bottom - 10)) if green(seen[-1][1].pixel(*p)))
    expect(ground == 2, "the lot's green round the pool", "%d of the view's two far corners green" % ground)
    worst = None
    for notch, picture in seen:
        box = water_box(picture, view)
        if box is None:
            note("pool-slope: %d notches out, too little water in view" % notch)
            continue
        total = len(range(box[1], box[3], 2)) * len(range(box[0], box[2], 2))
        points = pool_water_green(picture, box)
        note("pool-slope: %d notches out, %d of %d points of the water %s green" % (notch, len(points), total, box))
        if worst is None or len(points) / total > worst[1] / worst[2]:
            worst = (notch, len(points), total)
    expect(worst is not None, "the pool's water in view", "no bluish water found")
    check("pool-slope-water", worst[1] <= POOL_SLOPE_GREEN_MAX * worst[2],
          "no ground's green across the pool's water at any distance",
          "%d of %d points green %d notches out" % (worst[1], worst[2], worst[0]))


STEPS = [("pools", step_pools), ("pool-edges", step_pool_edges), ("pool-look", step_pool_look), ("pool-slope", step_pool_slope), ("pool-parts", step_pool_parts),
         ("pooldeck", step_pooldeck), ("pool-tools", step_pool_tools), ("pool-stairs-edit", step_pool_stairs_edit),
         ("pooldeck-edit", step_pooldeck_edit)]
