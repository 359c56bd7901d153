# The modeling tools: boxes, cylinders and ramps, extrusions, lofts and columns.
import os
import re
import time

import xsession
from xsession import distance
from designer.session import *  # noqa: F401,F403


# ---- boxes, cylinders and ramps (helper "prims"): drawn with two clicks each from the Add menu


PRIM_BOX = (150, 300)                # the box's first corner; the second 48 in away along x and z
PRIM_CYLINDER = [(360, 300), (400, 300)]   # centre and a point on the circle
PRIM_RAMP = [(500, 240), (560, 400)]       # its plan rectangle's corners
PRIM_CALIBRATE = 40                  # pixels between the corners of the box that measures the plan
PRIM_BOX_HEIGHT = (977, 611)         # the selected box panel's Height field
PRIM_PROBE = (150, 520)              # the first corner of the box that measures the plan


def prim_sizes(block, keys):
    """The named number keys of a saved primitive, and its Pos, as floats."""
    found = {}
    for key in keys:
        m = re.search(r"^%s=([-\d.e,]+)\s*$" % key, block, re.M)
        found[key] = tuple(float(v) for v in m.group(1).split(",")) if m else None
    return found


def prim_blocks(path):
    text = design_text(path)
    return {kind: blocks(text, kind) for kind in ("BoxObj", "Cylinder", "Ramp")}


def step_prims():
    """Add > Modeling > Box: two clicks 48 inches apart (the plan's scale measured first by a box
    that is undone); its panel's Height set to 30. Add > Modeling > Cylinder and Ramp: two clicks
    each. Save, and the design opened again: the sizes within 0.01 and the places within 0.5 in.
    The perspective shows the solids, unlike the bare lot; in plan each solid's top view differs
    from the lawn where it stands."""
    new_design()
    bare_perspective = perspective_picture("prims-0-bare-perspective")
    to_plan()
    x.move(*at(*PARKED_POINTER))
    bare_plan = settled(area(*VIEW))
    bare_plan.save_png(os.path.join(pictures, "prims-0-bare-plan.png"))

    # The plan's scale: a box of known pixels, measured in the saved design, then deleted.
    add_menu_tool("m", "Box")
    probe = (PRIM_PROBE[0] + PRIM_CALIBRATE, PRIM_PROBE[1] + PRIM_CALIBRATE)
    prim_two_clicks(PRIM_PROBE, probe, "probe-box")
    probe_path = os.path.join(designs, "prims-probe.swd")
    save_as(probe_path)
    probe_block = prim_blocks(probe_path)["BoxObj"]
    expect(len(probe_block) == 1, "one box drawn by two clicks", "%d" % len(probe_block))
    probe_size = prim_sizes(probe_block[0], ["Size"])["Size"]
    expect(probe_size and probe_size[0] > 0, "the probe box's size saved", probe_size)
    per_pixel = probe_size[0] / PRIM_CALIBRATE
    note("prims: %.3f in a pixel in plan" % per_pixel)
    # The new box is the selection: Delete with the pointer over the view takes it away.
    x.glide(*at(*PARKED_POINTER))
    before = settled(area(*VIEW))
    x.keys("Delete", settle=0.8)
    changed_from(before, area(*VIEW), "Delete of the probe box")
    settled(area(*VIEW))
    shot("prims-0-probe-deleted")

    add_menu_tool("m", "Box")
    step = max(8, int(round(48 / per_pixel)))
    corner = (PRIM_BOX[0] + step, PRIM_BOX[1] + step)
    prim_two_clicks(PRIM_BOX, corner, "box")
    shot("prims-1-box-panel")
    type_into(PRIM_BOX_HEIGHT, '30"')
    shot("prims-2-box-height-30")
    add_menu_tool("m", "Cylinder")
    prim_two_clicks(PRIM_CYLINDER[0], PRIM_CYLINDER[1], "cylinder",
                    near=(PRIM_CYLINDER[0][0] + 4, PRIM_CYLINDER[0][1] + 2))
    add_menu_tool("m", "Ramp")
    prim_two_clicks(PRIM_RAMP[0], PRIM_RAMP[1], "ramp")
    deselect()
    x.move(*at(*PARKED_POINTER))
    drawn_plan = settled(area(*VIEW))
    drawn_plan.save_png(os.path.join(pictures, "prims-3-plan.png"))

    path = os.path.join(designs, "prims.swd")
    save_as(path)
    first = prim_blocks(path)
    counts = {k: len(v) for k, v in first.items()}
    check("prims-three-solids", counts == {"BoxObj": 1, "Cylinder": 1, "Ramp": 1},
          "one box, one cylinder and one ramp saved", counts)
    if counts != {"BoxObj": 1, "Cylinder": 1, "Ramp": 1}:
        raise StepFailed("saved solids %s" % counts)
    box = prim_sizes(first["BoxObj"][0], ["Size", "Pos", "Elevation"])
    cylinder = prim_sizes(first["Cylinder"][0], ["Height", "Radius1", "Radius2", "Pos"])
    ramp = prim_sizes(first["Ramp"][0], ["Size", "Height2", "Pos"])
    note("prims: box %s, cylinder %s, ramp %s" % (box, cylinder, ramp))
    check("prims-box-48", box["Size"] and abs(box["Size"][0] - 48) <= per_pixel and abs(box["Size"][2] - 48) <= per_pixel,
          "the box 48 in wide and long (within a pixel, %.2f in)" % per_pixel, box["Size"])
    check("prims-box-height-30", box["Size"] and abs(box["Size"][1] - 30) < 0.01,
          "the box's Height 30 from its panel", box["Size"])
    radius = ((PRIM_CYLINDER[0][0] - PRIM_CYLINDER[1][0]) ** 2 +
              (PRIM_CYLINDER[0][1] - PRIM_CYLINDER[1][1]) ** 2) ** 0.5 * per_pixel
    check("prims-cylinder", cylinder["Radius1"] and abs(cylinder["Radius1"][0] - radius) <= 2 * per_pixel and
          abs(cylinder["Height"][0] - 2 * cylinder["Radius1"][0]) < 0.01,
          "a cylinder of radius %.1f in (the clicks' distance: the click 4 pixels from the centre added no point), "
          "twice as high" % radius,
          (cylinder["Radius1"], cylinder["Height"]))
    check("prims-ramp", ramp["Size"] and abs(ramp["Size"][1] - 1) < 0.01 and ramp["Height2"] and
          abs(ramp["Height2"][0] - 48) < 0.01, "a ramp rising from 1 to 48 in", (ramp["Size"], ramp["Height2"]))

    # In plan each solid's top view, unlike the lawn there; in perspective the solids are seen.
    spots = {"box": ((PRIM_BOX[0] + corner[0]) // 2, (PRIM_BOX[1] + corner[1]) // 2),
             "cylinder": PRIM_CYLINDER[0],
             "ramp": ((PRIM_RAMP[0][0] + PRIM_RAMP[1][0]) // 2, (PRIM_RAMP[0][1] + PRIM_RAMP[1][1]) // 2)}
    for what, spot in spots.items():
        sx, sy = at(*spot)
        top, lawn = drawn_plan.mean(sx - 3, sy - 3, sx + 3, sy + 3), bare_plan.mean(sx - 3, sy - 3, sx + 3, sy + 3)
        check("prims-plan-%s" % what, distance(top, lawn) > 30, "the %s's top view unlike the lawn in plan" % what,
              "top %s, lawn %s" % (top, lawn))
    with_solids = perspective_picture("prims-4-perspective")
    share = xsession.changed_share(with_solids, bare_perspective, *area(*VIEW))
    check("prims-perspective", share > 0.002, "the solids seen in the perspective, unlike the bare lot",
          "%.3f%% of the view changed" % (100 * share))

    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "prims-again.swd")
    save_as(again)
    second = prim_blocks(again)
    ok = {k: len(v) for k, v in second.items()} == counts
    for kind, keys in (("BoxObj", ["Size", "Pos"]), ("Cylinder", ["Height", "Radius1", "Radius2", "Pos"]),
                       ("Ramp", ["Size", "Height2", "Pos"])):
        a = prim_sizes(first[kind][0], keys)
        b = prim_sizes(second[kind][0], keys) if second[kind] else {}
        for key in keys:
            tolerance = 0.5 if key == "Pos" else 0.01
            same = a.get(key) and b.get(key) and all(abs(u - v) <= tolerance for u, v in zip(a[key], b[key]))
            check("prims-reopened-%s-%s" % (kind.lower(), key.lower()), bool(same),
                  "%s %s kept after opening (within %s)" % (kind, key, tolerance), "%s / %s" % (a.get(key), b.get(key)))
            ok = ok and bool(same)
    shot("prims-5-reopened")
    expect(ok, "the three solids back as saved", "see the checks above")


# ---- solids: an extrusion, a loft whose path is edited, a column; saved and opened again


SOLID_MIDDLE = (360, 414)
SOLID_PROBE = [(150, 560), (350, 660)]        # an open two-point extrusion that measures the plan
SOLID_SNAP_BUTTON = (21, 543)                 # the left toolbar's snapping switch
MODELING_TAB = (512, 50)
EXTRUSION_ICON = (262, 70, 292, 100)          # the Modeling tab's Extrusion button's picture
SOLID_EXTRUSION = (150, 260)                  # the first corner of the 48 in square
SOLID_LOFT = [(380, 260), (410, 260), (410, 290), (380, 290)]   # the loft's profile square
SOLID_COLUMN = (560, 300)
SOLID_EXTRUSION_HEIGHT = (977, 491)           # the selected extrusion panel's Height field
SOLID_PATH_GROUP = (860, 577)                 # the loft panel's "Path" group, folded at first
SOLID_PATH_EDIT_POINTS = (785, 626)           # its "Edit Points" toggle once unfolded
SOLID_MENU_BUILDING, SOLID_MENU_COLUMN = (131, 48), (276, 136)


def solid_blocks(path):
    text = design_text(path)
    return {kind: blocks(text, kind) for kind in ("Extrusion", "Loft", "Column")}


def solid_curves(block):
    """The saved shape sections of a block, each as its control points."""
    parts = re.split(r"^NumCurves=", block, flags=re.M)[1:]
    return [shape_points(part) for part in parts]


def solid_close_outline(points, what):
    """Clicks at the points and once more on the first: the outline closes there."""
    for i, p in enumerate(points):
        x.glide(*at(*p))
        rest(0.5)
        click_seen(at(*p), area(*VIEW), "the %s's point %d" % (what, i + 1))
    x.glide(*at(*points[0]))
    rest(0.5)
    click_seen(at(*points[0]), area(*PANEL), "the click closing the %s on its first point" % what)
    settled(area(*PANEL))


def step_solids():
    """Add > Modeling > Extrusion: a 48 in square closed on its first point, its panel's Height
    36. Add > Modeling > Loft: a closed profile, then its path's "Edit Points" and the path's end
    point dragged. Add > Building > Column: one click. Saved and opened again: the points within
    0.5 in, the values kept; in plan each solid unlike the lawn where it stands."""
    new_design()
    # The Modeling tab's Extrusion button shows its own picture: ink, and none of the red of a
    # placeholder's cross.
    click(MODELING_TAB, settle=1.0)
    tab = shot("solids-0-modeling-tab")
    button = area(*EXTRUSION_ICON)
    red = tab.share(*button, lambda c: c[0] > 150 and c[1] < 100 and c[2] < 100)
    ink = tab.share(*button, lambda c: sum(c) < 400)
    expect(red < 0.005 and ink > 0.05, "the Extrusion button's picture in ink, no red cross",
           "%.1f%% red, %.1f%% ink" % (100 * red, 100 * ink))
    to_plan()
    x.glide(*at(*SOLID_MIDDLE))
    x.wheel(True, 12)
    settled(area(*VIEW))
    # Snapping off: every click is taken where it is, none lands on the grid or on a point.
    click(SOLID_SNAP_BUTTON, settle=0.8)
    shot("solids-0-snap-off")
    x.glide(*at(*SOLID_MIDDLE))
    bare_plan = settled(area(*VIEW))
    bare_plan.save_png(os.path.join(pictures, "solids-0-bare-plan.png"))

    # The plan's scale and direction: an open probe extrusion of two clicks, deleted again.
    add_menu_tool("m", "Extrusion")
    for i, p in enumerate(SOLID_PROBE):
        x.glide(*at(*p))
        rest(0.5)
        click_seen(at(*p), area(*VIEW), "the probe's point %d" % (i + 1))
    click_seen(at(*SOLID_PROBE[-1]), area(*PANEL), "the right click ending the probe", 3)
    settled(area(*PANEL))
    probe_path = os.path.join(designs, "solids-probe.swd")
    save_as(probe_path)
    probe = solid_blocks(probe_path)["Extrusion"]
    expect(len(probe) == 1, "one open extrusion of two clicks", "%d" % len(probe))
    pts = solid_curves(probe[0])[0] if probe and solid_curves(probe[0]) else []
    expect(len(pts) == 2 and re.search(r"^Closed=0\s*$", probe[0], re.M), "two points, open", pts)
    sx = (pts[1][0] - pts[0][0]) / (SOLID_PROBE[1][0] - SOLID_PROBE[0][0])
    sz = (pts[1][2] - pts[0][2]) / (SOLID_PROBE[1][1] - SOLID_PROBE[0][1])
    note("solids: %.3f x %.3f in a pixel" % (sx, sz))
    focus_main_window()
    x.glide(*at(*SOLID_MIDDLE))
    x.keys("Delete", settle=1.0)
    settled(area(*VIEW))

    side = max(8, int(round(48 / abs(sx))))
    ex, ey = SOLID_EXTRUSION
    square = [(ex, ey), (ex + side, ey), (ex + side, ey + side), (ex, ey + side)]
    add_menu_tool("m", "Extrusion")
    solid_close_outline(square, "extrusion")
    shot("solids-1-extrusion-panel")
    type_into(SOLID_EXTRUSION_HEIGHT, '36"')
    shot("solids-2-extrusion-height-36")

    add_menu_tool("m", "Loft")
    solid_close_outline(SOLID_LOFT, "loft profile")
    shot("solids-3-loft-panel")
    # The path's end as the loft made it, found on the screen through the probe's measure.
    drawn_path = os.path.join(designs, "solids-loft.swd")
    save_as(drawn_path)
    made = solid_blocks(drawn_path)["Loft"]
    made_curves = solid_curves(made[0]) if made else []
    expect(len(made_curves) == 2 and len(made_curves[1]) == 2, "the new loft's profile and two-point path",
           [len(c) for c in made_curves])
    start_world, end_world = made_curves[1][0], made_curves[1][1]
    centre = (SOLID_PROBE[0][0] + (start_world[0] - pts[0][0]) / sx, SOLID_PROBE[0][1] + (start_world[2] - pts[0][2]) / sz)
    end = (int(round(SOLID_PROBE[0][0] + (end_world[0] - pts[0][0]) / sx)),
           int(round(SOLID_PROBE[0][1] + (end_world[2] - pts[0][2]) / sz)))
    note("solids: the path runs from %s to %s, its end at %s on the screen" % (start_world, end_world, end))
    click_seen(at(*SOLID_PATH_GROUP), area(*PANEL), "the Path group unfolded")
    settled(area(*PANEL))
    shot("solids-4-path-group")
    click_seen(at(*SOLID_PATH_EDIT_POINTS), area(*VIEW), "the path's Edit Points")
    shot("solids-5-path-points")
    view = area(*VIEW)
    before = settled(view)
    x.glide(*at(*end))
    rest(0.5)
    x.button(1, True)
    x.glide(*at(end[0] + 60, end[1]), steps=12, pause=0.05)
    rest(0.3)
    x.button(1, False)
    changed_from(before, view, "the path's end point dragged")
    settled(view)
    shot("solids-6-path-dragged")
    click(SOLID_PATH_EDIT_POINTS, settle=0.8)

    add_menu_item(SOLID_MENU_BUILDING, SOLID_MENU_COLUMN, "Column")
    x.glide(*at(*SOLID_COLUMN))
    rest(1.0)
    click_seen(at(*SOLID_COLUMN), area(*PANEL), "the column's click")
    deselect()
    x.glide(*at(*SOLID_MIDDLE))
    drawn_plan = settled(area(*VIEW))
    drawn_plan.save_png(os.path.join(pictures, "solids-7-plan.png"))

    path = os.path.join(designs, "solids.swd")
    save_as(path)
    first = solid_blocks(path)
    counts = {k: len(v) for k, v in first.items()}
    check("solids-three", counts == {"Extrusion": 1, "Loft": 1, "Column": 1},
          "one extrusion, one loft and one column saved", counts)
    if counts != {"Extrusion": 1, "Loft": 1, "Column": 1}:
        raise StepFailed("saved solids %s" % counts)
    extrusion, loft = first["Extrusion"][0], first["Loft"][0]
    outline = solid_curves(extrusion)[0]
    xs, zs = [p[0] for p in outline], [p[2] for p in outline]
    check("solids-extrusion-square", len(outline) == 4 and re.search(r"^Closed=1\s*$", extrusion, re.M) and
          abs(max(xs) - min(xs) - 48) <= 2 * abs(sx) and abs(max(zs) - min(zs) - 48) <= 2 * abs(sz),
          "a closed four-point outline about 48 in square (within two pixels)", outline)
    check("solids-extrusion-height", re.search(r"^Height=36\s*$", extrusion, re.M) is not None,
          "Height=36 from the panel", re.findall(r"^Height=.*$", extrusion, re.M))
    loft_curves = solid_curves(loft)
    check("solids-loft-shapes", len(loft_curves) == 2 and len(loft_curves[0]) == 4 and len(loft_curves[1]) == 2,
          "the loft's profile of four points and its path of two", [len(c) for c in loft_curves])
    if len(loft_curves) == 2 and len(loft_curves[1]) == 2:
        kept, dragged = loft_curves[1]
        moved = dragged[0] - end_world[0]
        check("solids-loft-path-dragged", abs(moved - 60 * sx) <= 4 * abs(sx) and abs(dragged[2] - end_world[2]) <= 4 * abs(sz)
              and max(abs(a - b) for a, b in zip(kept, start_world)) < 0.01,
              "the path's end point alone moved by the 60-pixel drag (%.1f in along x)" % (60 * sx),
              "start %s, end %s (was %s)" % (kept, dragged, end_world))

    for what, spot in (("extrusion", (ex + side // 2, ey + side // 2)), ("loft", (int(round(centre[0])), int(round(centre[1])) - 12)),
                       ("column", SOLID_COLUMN)):
        px, py = at(*spot)
        top, lawn = drawn_plan.mean(px - 2, py - 2, px + 2, py + 2), bare_plan.mean(px - 2, py - 2, px + 2, py + 2)
        check("solids-plan-%s" % what, distance(top, lawn) > 30, "the %s unlike the lawn in plan" % what,
              "there %s, lawn %s" % (top, lawn))

    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "solids-again.swd")
    save_as(again)
    second = solid_blocks(again)
    ok = {k: len(v) for k, v in second.items()} == counts
    for kind in ("Extrusion", "Loft", "Column"):
        a = solid_curves(first[kind][0]) if first[kind] else []
        b = solid_curves(second[kind][0]) if second[kind] else []
        same = len(a) == len(b) and all(len(u) == len(v) and all(
            abs(p - q) <= 0.5 for pu, pv in zip(u, v) for p, q in zip(pu, pv)) for u, v in zip(a, b))
        check("solids-reopened-%s-points" % kind.lower(), same, "the %s's points kept within 0.5 in" % kind, (a, b))
        ok = ok and same
    if first["Column"] and second["Column"]:
        a, b = prim_sizes(first["Column"][0], ["Pos", "Size"]), prim_sizes(second["Column"][0], ["Pos", "Size"])
        same = all(a[k] and b[k] and all(abs(u - v) <= 0.5 for u, v in zip(a[k], b[k])) for k in ("Pos", "Size"))
        check("solids-reopened-column-place", same, "the column's place and size kept within 0.5 in", (a, b))
        ok = ok and same
    height = re.search(r"^Height=36\s*$", second["Extrusion"][0], re.M) if second["Extrusion"] else None
    check("solids-reopened-height", height is not None, "Height=36 after opening", "")
    shot("solids-8-reopened")
    expect(ok and height is not None, "the three solids back as saved", "see the checks above")


STEPS = [("prims", step_prims), ("solids", step_solids)]
