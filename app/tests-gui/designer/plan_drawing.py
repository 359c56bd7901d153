# What the plan draws besides the garden: plan shapes, dimensions, labels and texts,
# symbols and placed objects, the printed plan and the material list.
import os
import random
import re
import signal
import subprocess
import time

import xsession
from designer.plants import plant_block
from file_headers import PICTURE_SAVE_ALL_FILES, PICTURE_SAVE_TYPES, header_kind
from imagemagick import pixels_not_opaque
from xsession import distance, runs
from designer.session import *  # noqa: F401,F403


# ---- the plan's grid zoomed in


# The grid's lines in a new design are of one blue (red 184 of the lawn's 255), the major lines
# opaque and the others at half opacity: across a line, the red its pixels lose together (a line
# a pixel wide, wherever it falls between two) is about 71 on a major line and 32 on another.
GRID_MAJOR_INK = 55                     # a major line's ink across it, at least
GRID_MINOR_INK = 45                     # another line's, at most
GRID_ZOOM_NOTCHES = (3, 9)              # wheel notches in, counted from the new design's view


def grid_lines_seen(picture, box, across):
    """The grid's lines in a box of the plan running along one screen axis (across: the other
    axis, "x" for the lines running down the screen), found where the line's blue (blue above red
    by 8) holds along most of the box: each line as (position, its median ink across it, the
    share of its length where that ink is below a major line's)."""
    left, top, right, bottom = box
    along = range(top, bottom) if across == "x" else range(left, right)
    positions = range(left, right) if across == "x" else range(top, bottom)

    def at_(p, q):
        return picture.pixel(p, q) if across == "x" else picture.pixel(q, p)
    blue = {p: sum(1 for q in along if at_(p, q)[2] - at_(p, q)[0] > 8) for p in positions}
    line_at = [p for p in positions if blue[p] >= 0.6 * len(along)]
    lines = []
    for first, last in runs(line_at, 1):
        ink = sorted((sum(max(0, 255 - at_(p, q)[0]) for p in range(first - 1, last + 2)), q) for q in along)
        median = ink[len(ink) // 2][0]
        weak = sum(1 for v, _ in ink if v < GRID_MAJOR_INK)
        lines.append((first, median, weak / len(ink)))
    return lines


def step_plan_grid():
    """A new design's plan zoomed in a few wheel notches, and more: every major line of the grid
    stays major along its whole length in the view (none breaks into stretches of another line's
    half-opaque look), and the major lines stand evenly spaced (none of them lost to another
    line's look from end to end)."""
    from designer.hardscape import zoom_in_notches
    new_design()
    to_plan()
    view = area(*VIEW)
    # Clear of the rulers' and scroll bars' edges and of the compass in the view's corner.
    box = area(VIEW[0] + 20, VIEW[1] + 20, VIEW[2] - 120, VIEW[3] - 20)
    done = 0
    seen = []
    for notches in GRID_ZOOM_NOTCHES:
        zoom_in_notches(((view[0] + view[2]) // 2, (view[1] + view[3]) // 2), notches - done,
                        "the plan zoomed in a notch")
        done = notches
        x.glide(*at(*PARKED_POINTER))
        picture = settled(view, seconds=10, pause=0.6)
        picture.save_png(os.path.join(pictures, "plan-grid-%d-notches.png" % notches))
        for across in ("x", "y"):
            lines = grid_lines_seen(picture, box, across)
            majors = [l for l in lines if l[1] >= GRID_MAJOR_INK]
            note("plan-grid: %d notches, major lines along %s (position:ink:weak share): %s" %
                 (notches, "y" if across == "x" else "x", ["%d:%d:%.2f" % l for l in majors]))
            seen.append((notches, across, majors))
    for notches, across, majors in seen:
        broken = [l for l in majors if l[2] > 0.02]
        check("plan-grid-%d-%s-whole" % (notches, across), len(majors) >= 3 and not broken,
              "three major grid lines or more, each major along its whole length (%d notches in)" % notches,
              "%d major lines, broken: %s" % (len(majors), ["%d: %.2f weak" % l[::2] for l in broken]))
        gaps = [b[0] - a[0] for a, b in zip(majors, majors[1:])]
        even = sorted(gaps)[len(gaps) // 2] if gaps else 0
        check("plan-grid-%d-%s-even" % (notches, across), gaps and all(abs(g - even) <= 2 for g in gaps),
              "the major lines evenly spaced (%d notches in)" % notches,
              "gaps %s" % gaps)


# ---- plan shapes (the rectangle, circle and curve tools of the Add menu's Plan Detail)


SHAPE_RECT = [(150, 220), (300, 260)]       # the second corner's z is squared by Shift
SHAPE_CIRCLE = [(480, 300), (540, 300)]     # centre and a point on the circle
SHAPE_CURVE = [(150, 520), (250, 470), (350, 560), (450, 500)]
SHAPE_TRANSPARENCY = (977, 404)             # the selected plan shape panel's Transparency field


def dark_share(picture, left, top, right, bottom):
    return picture.share(left, top, right, bottom, lambda c: max(c) < 70)


def step_plan_shapes():
    """Add > Plan Detail: a square drawn with Shift held (its length labels show while the second
    corner is dragged), a circle of two clicks and a curve of four clicks ended by a right click.
    The design is saved and opened again: three plan shapes with the points and values saved,
    the rectangle's fill unlike the lawn around it, with a black outline."""
    new_design()
    to_plan()
    view = area(*VIEW)
    add_menu_tool("p", "Rectangle")
    shift(True)
    try:
        click_seen(at(*SHAPE_RECT[0]), view, "the rectangle's first corner")
        mid = (SHAPE_RECT[0][0] + SHAPE_RECT[1][0]) // 2 + 30, SHAPE_RECT[1][1]
        x.glide(*at(*mid))
        dragging = settled(view)
        dragging.save_png(os.path.join(pictures, "shapes-1-rectangle-drag.png"))
        # The length labels are black text beside the dragged square's right and bottom sides.
        side = at(mid[0] + 4, mid[1])
        labels = dark_share(dragging, side[0] - 120, side[1] - 150, side[0] + 60, side[1] + 60)
        click_seen(at(*mid), area(*PANEL), "the rectangle's second corner")
    finally:
        shift(False)
    shot("shapes-2-rectangle-drawn")
    expect(labels > 0.002, "length labels beside the square while it is dragged", "dark share %.4f" % labels)
    # The new square is selected: its panel takes the transparency.
    type_into(SHAPE_TRANSPARENCY, "50")
    shot("shapes-2b-transparency-50")
    add_menu_tool("p", "Circle")
    click_seen(at(*SHAPE_CIRCLE[0]), view, "the circle's centre")
    click_seen(at(*SHAPE_CIRCLE[1]), area(*PANEL), "the circle's second click")
    add_menu_tool("p", "Curve")
    for i, p in enumerate(SHAPE_CURVE):
        click_seen(at(*p), view, "curve point %d" % (i + 1))
    click_seen(at(*SHAPE_CURVE[-1]), area(*PANEL), "the right click ending the curve", 3)
    deselect()
    drawn = settled(view)
    drawn.save_png(os.path.join(pictures, "shapes-3-drawn.png"))
    # Inside the square (clear of the labels) against the lawn beside it; its edge is black.
    rx, ry = at(SHAPE_RECT[0][0] + 20, SHAPE_RECT[0][1] + 40)
    lx, ly = at(SHAPE_RECT[0][0] - 40, SHAPE_RECT[0][1] + 40)
    fill, lawn = drawn.mean(rx - 4, ry - 4, rx + 4, ry + 4), drawn.mean(lx - 4, ly - 4, lx + 4, ly + 4)
    ex, ey = at(SHAPE_RECT[0][0], SHAPE_RECT[0][1] + 40)
    edge = dark_share(drawn, ex - 3, ey - 3, ex + 3, ey + 3)
    expect(distance(fill, lawn) > 30, "the rectangle's fill unlike the lawn", "fill %s, lawn %s" % (fill, lawn))
    expect(edge > 0.05, "a black outline on the rectangle's left side", "dark share %.3f" % edge)

    path = os.path.join(designs, "shapes.swd")
    save_as(path)
    first = blocks(design_text(path), "CadShape")
    expect(len(first) == 3, "three plan shapes saved", "%d" % len(first))
    counts = sorted(len(shape_points(b)) for b in first)
    note("shapes: points per shape %s" % counts)
    expect(counts[0] == 4 and counts[-1] == 4 and len(counts) == 3,
           "a square, a circle and a curve of four points each", counts)
    squares = [b for b in first if len({p[0] for p in shape_points(b)}) == 2 and len({p[2] for p in shape_points(b)}) == 2]
    square = shape_points(squares[0]) if squares else []
    sides = {round(max(p[i] for p in square) - min(p[i] for p in square), 1) for i in (0, 2)} if square else set()
    expect(len(sides) == 1, "the rectangle drawn with Shift saved as a square", square)
    half = re.search(r"^Transparency=(.*?)\s*$", squares[0], re.M) if squares else None
    expect(half and half.group(1) == "50", "the square saved with Transparency=50", half and half.group(1))
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "shapes-again.swd")
    save_as(again)
    second = blocks(design_text(again), "CadShape")
    expect(len(second) == len(first), "the three shapes back after opening", "%d" % len(second))
    # The design may list them in another order: each is matched by its first point.
    for a in first:
        pa = shape_points(a)
        b = min(second, key=lambda c: sum(abs(u - v) for u, v in zip(pa[0], (shape_points(c) or [(1e9,) * 3])[0])))
        pb = shape_points(b)
        expect(len(pa) == len(pb) and all(abs(u - v) <= 0.5 for p, q in zip(pa, pb) for u, v in zip(p, q)),
               "the points within half an inch", "%s / %s" % (pa, pb))
        for key in ("Transparency", "LineStyle", "Material"):
            va = re.search(r"^%s=(.*?)\s*$" % key, a, re.M)
            vb = re.search(r"^%s=(.*?)\s*$" % key, b, re.M)
            expect(va and vb and va.group(1) == vb.group(1), "%s kept" % key,
                   "%s / %s" % (va and va.group(1), vb and vb.group(1)))
    shot("shapes-4-reopened")


# ---- 3D dimension: a design holding one, opened, seen in the perspective, saved and reopened


DIMENSION_POINTS = [(600, 1200), (1500, 1500), (2400, 1300)]


def dimension_block(index):
    """A 3D dimension as the program writes it: the object's keys, its version, the yellow line,
    white text, 48 inches up, not in the walkthrough, three Line points."""
    lines = ["[Class]=Dimension", "Index=%d" % index, "Magic=1", "Index=-1", "Magic=0", "Layer=0",
             "AdvFlags=4294966207", "PlanShadowOffset=6", "#101#Version=101", "LineColor=4294967040",
             "TextColor=4294967295", "Elevation=48", "#101#Roamview=0",
             "Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1", "NumCurves=1", "Closed=0", "NumData=16",
             "NumPoints=%d" % len(DIMENSION_POINTS), "NumData2=%d" % len(DIMENSION_POINTS)]
    for i, (px, pz) in enumerate(DIMENSION_POINTS):
        lines.append("P%d=%g,0,%g,0,%d" % (i, px, pz, 700 + i))
        for d in range(16):
            lines.append("D%d,%d=0" % (i, d))
    for i, (px, pz) in enumerate(DIMENSION_POINTS):
        lines.append("I%d=0,%g,0,%g,%g,0,%g" % (i, px, pz, px, pz))
    return "\n".join(lines) + "\n"


def with_blocks_after_terrain(template_path, path, added):
    """The saved empty design with the objects' blocks after its terrain."""
    text = design_text(template_path)
    newline = "\r\n" if "\r\n" in text else "\n"
    m = re.search(r"^\[Class\]=Terrain\s*$.*?(?=^\[)", text, re.M | re.S)
    if not m:
        raise StepFailed("no terrain block in the saved empty design")
    write_design_like(template_path, path, text[:m.end()] + added.replace("\n", newline) + text[m.end():])


def dimension_fixture(template_path, path):
    """The saved empty design with the dimension after its terrain."""
    with_blocks_after_terrain(template_path, path, dimension_block(9101))


def yellow_share(picture):
    """The share of the view's pixels (every second in each direction) of the dimension's yellow."""
    left, top, right, bottom = area(*VIEW)
    yellow = total = 0
    for y_ in range(top, bottom, 2):
        for x_ in range(left, right, 2):
            r, g, b = picture.pixel(x_, y_)[:3]
            total += 1
            yellow += r > 190 and g > 190 and b < 110
    return yellow / max(total, 1)


def dimension_saved(path, what):
    """The one dimension of the saved design: its colours, elevation, walkthrough flag and points."""
    found = blocks(design_text(path), "Dimension")
    expect(len(found) == 1, "one 3D dimension " + what, len(found))
    block = found[0]
    values = {key: saved_value(block, key) for key in ("LineColor", "TextColor", "Elevation")}
    values["Roamview"] = saved_value(block, "#101#Roamview")
    note("dimension %s: %s" % (what, values))
    expect(values == {"LineColor": 4294967040, "TextColor": 4294967295, "Elevation": 48, "Roamview": 0},
           "the dimension's yellow line, white text, 48 in and no walkthrough " + what, values)
    points = [tuple(float(v) for v in m.group(1).split(",")[:3])
              for m in re.finditer(r"^P\d*=([-0-9.e,]+)\s*$", block, re.M)]
    expect(len(points) == 3 and all(abs(p[0] - q[0]) <= 0.5 and abs(p[2] - q[1]) <= 0.5
                                    for p, q in zip(points, DIMENSION_POINTS)),
           "the dimension's three points " + what, points)


def step_dimension3d():
    """File > Open of a design with a 3D dimension over the lawn: in the perspective its yellow
    line stands over the green; saved, opened again and saved again, its values and points kept."""
    new_design()
    empty = os.path.join(designs, "dimension-empty.swd")
    save_as(empty)
    bare = perspective_picture("dimension3d-0-lawn")
    fixture = os.path.join(designs, "dimension-fixture.swd")
    dimension_fixture(empty, fixture)
    new_design()
    open_by_dialog(fixture)
    fit_perspective_to_all()
    seen = perspective_picture("dimension3d-1-perspective")
    share, before = yellow_share(seen), yellow_share(bare)
    note("dimension3d: yellow %.2f %% of the perspective, %.2f %% before" % (100 * share, 100 * before))
    expect(share > before + 0.0005, "the dimension's yellow line in the perspective above the lawn",
           "%.3f %% / %.3f %%" % (100 * share, 100 * before))
    saved = os.path.join(designs, "dimension-saved.swd")
    save_as(saved)
    dimension_saved(saved, "when saved")
    new_design()
    open_by_dialog(saved)
    again = os.path.join(designs, "dimension-again.swd")
    save_as(again)
    dimension_saved(again, "after opening")


# ---- callout label: its caption typed in the rich-text dialog and made bold with Ctrl+B


LABEL_POINTS = [(250, 450), (360, 330)]


def edit_text_ink(window, picture):
    """The share of dark pixels in the rich-text dialog's edit field (its upper left part)."""
    left, top = window.left + window.width * 12 // 361, window.top + window.height * 12 // 207
    right, bottom = window.left + window.width * 200 // 361, window.top + window.height * 90 // 207
    return picture.share(left, top, right, bottom, lambda c: sum(c) < 300)


LABEL_LINE_STYLE = (785, 261)               # the selected label panel's "Line Style..." button


def leader_gaps(picture):
    """The breaks in the label's leader along the middle of its run: stretches with no dark pixel
    within a pixel of the line (a dash's gap at this zoom is two or three pixels, so one step
    clear of ink is a break)."""
    (ax, ay), (bx, by) = at(*LABEL_POINTS[0]), at(*LABEL_POINTS[1])
    gaps, run = 0, 0
    steps = int(max(abs(bx - ax), abs(by - ay)))
    for i in range(steps * 20 // 100, steps * 80 // 100):
        px, py = ax + (bx - ax) * i / steps, ay + (by - ay) * i / steps
        inked = picture.share(int(px) - 1, int(py) - 1, int(px) + 2, int(py) + 2, lambda c: sum(c) < 450) > 0
        if inked:
            gaps += run >= 1
            run = 0
        else:
            run += 1
    return gaps


def saved_rich_text(block):
    """The characters of the first rich text a saved object block holds, each with the style
    flags of its run (1 bold, 2 italic, 4 underline, 8 strikethrough): the block's NumBytes,
    UCNumBytes and Data lines, zlib-packed when UCNumBytes is not 0; inside, the character count,
    the runs (font name length and UTF-16 name, flags, four colour floats), the alignment, the
    trim byte and 8 bytes a character (UTF-16 unit, padding, run)."""
    import struct
    import zlib
    size = re.search(r"^NumBytes=(\d+)", block, re.M)
    packed = re.search(r"^UCNumBytes=(\d+)", block, re.M)
    if not size or int(size.group(1)) == 0:
        return []
    data = bytes.fromhex("".join(re.findall(r"^Data\d+=([0-9A-F]*)\s*$", block, re.M)))[:int(size.group(1))]
    if packed and int(packed.group(1)) > 0:
        data = zlib.decompress(data)
    count, runs = struct.unpack_from("<ii", data, 0)
    at, flags = 8, []
    for _ in range(runs):
        (name,) = struct.unpack_from("<i", data, at)
        at += 4 + 2 * name
        flags.append(struct.unpack_from("<I", data, at)[0])
        at += 4 + 16
    at += 4 + 1
    text = []
    for i in range(count):
        unit, _, run = struct.unpack_from("<HHi", data, at + 8 * i)
        text.append((chr(unit), flags[run] if 0 <= run < len(flags) else flags[0]))
    return text


def dialog_point(window, x_units, y_units, width_units, height_units):
    """A point of a dialog given in its dialog units, the dialog's size in them given too."""
    return (window.left + window.width * x_units // width_units,
            window.top + window.height * y_units // height_units)


def choose_in_list(window, point, downs):
    """Clicks the dialog's drop-down list and moves its choice down by the count, then Return."""
    x.click(*point, settle=1.0)
    for _ in range(downs):
        x.keys("Down", settle=0.2)
    x.keys("Return", settle=1.0)


def label_line_style():
    """The selected label's "Line Style..." dialog: Type "Dash" (the third type without "No
    Line"), Width "Custom Width..." (the last entry) typed 2" and confirmed with Enter, OK."""
    before = dialogs()
    click(LABEL_LINE_STYLE, settle=1.0)
    found = [w for w in new_windows(before, 60) if w.title == "Line Style"]
    expect(found, 'the "Line Style" dialog', [w.title for w in dialogs()])
    dialog = found[0]
    time.sleep(1.0)  # the window manager places and focuses the new window
    choose_in_list(dialog, dialog_point(dialog, 87, 14, 197, 110), 2)
    # Each Down chooses the next width at once: the last one opens "Custom Line Width".
    before = dialogs()
    x.click(*dialog_point(dialog, 87, 32, 197, 110), settle=1.0)
    custom = []
    for _ in range(10):
        x.keys("Down", settle=0.3)
        custom = [w for w in new_windows(before, 3) if w.title == "Custom Line Width"]
        if custom:
            break
    expect(custom, 'the "Custom Line Width" dialog', [w.title for w in dialogs()])
    time.sleep(1.0)  # the window manager places and focuses the new window
    x.keys("Control_L", "a")
    x.type('2"')
    x.keys("Return", settle=1.0)
    wait_for('the "Custom Line Width" dialog to close', 30,
             lambda: xsession.find_window("Custom Line Width") is None)
    shot("label-line-style")
    x.click(*dialog_point(dialog, 165, 14, 197, 110), settle=1.0)
    wait_for('the "Line Style" dialog to close', 30, lambda: xsession.find_window("Line Style") is None)


def step_label_richtext():
    """Add > Plan Detail > Label: two clicks and a right click open "Edit text"; "Front walk"
    typed, all of it selected and Ctrl+B: the edit field shows heavier ink; OK (its top right
    button) closes the dialog and the label shows in the plan; saved: one label, its caption
    "Front walk" bold in every character. Its line style
    set to "Dash" with a custom width of 2 in (typed, Enter): the leader, unbroken before, shows
    its dashes in the plan, and the design saves "LineStyle=3,2.0000,..."."""
    new_design()
    to_plan()
    add_menu_tool("p", "Label")
    click_seen(at(*LABEL_POINTS[0]), area(*VIEW), "the label's first point")
    click_seen(at(*LABEL_POINTS[1]), area(*VIEW), "the label's second point")
    shot("label-0-drawn")
    dialog = caption_by_right_click("Front walk")
    # The caption measured unselected (dark on the light field), before and after Ctrl+B.
    x.keys("End", settle=1.0)
    plain = shot("label-1-typed")
    x.keys("Control_L", "a")
    x.keys("Control_L", "b", settle=0.5)
    x.keys("End", settle=1.0)
    bold = shot("label-2-bold")
    thin, heavy = edit_text_ink(dialog, plain), edit_text_ink(dialog, bold)
    note("label: ink %.2f %% typed, %.2f %% after Ctrl+B" % (100 * thin, 100 * heavy))
    expect(thin > 0.001 and heavy > thin * 1.1, "Ctrl+B making the typed caption bold",
           "%.3f %% / %.3f %%" % (100 * thin, 100 * heavy))
    edit_text_ok(dialog)
    plan = settled(area(*VIEW))
    plan.save_png(os.path.join(pictures, "label-3-plan.png"))
    path = os.path.join(designs, "label.swd")
    save_as(path)
    labels = blocks(design_text(path), "CadLabel")
    expect(len(labels) == 1, "one label in the saved design", len(labels))
    caption = saved_rich_text(labels[0]) if labels else []
    expect("".join(c for c, _ in caption) == "Front walk" and all(f & 1 for _, f in caption),
           'the label saved with "Front walk" all bold', caption)
    # Its line style: "Dash" and a custom width of 2 in, typed and confirmed with Enter.
    solid = leader_gaps(plan)
    label_line_style()
    dashed_plan = settled(area(*VIEW))
    dashed_plan.save_png(os.path.join(pictures, "label-4-dashed.png"))
    dashed = leader_gaps(dashed_plan)
    note("label: the leader has %d gaps solid, %d dashed" % (solid, dashed))
    expect(solid <= 1, "the solid leader drawn unbroken", solid)
    expect(dashed >= 3, "the dashed leader drawn in dashes", dashed)
    dashed_path = os.path.join(designs, "label-dashed.swd")
    save_as(dashed_path)
    labels = blocks(design_text(dashed_path), "CadLabel")
    style = re.search(r"^LineStyle=(.*?)\s*$", labels[0], re.M) if labels else None
    expect(style and style.group(1).startswith("3,2.0000,"), 'the label saved with "LineStyle=3,2.0000,..."',
           style and style.group(1))


# ---- plan dimensions and texts: a linear dimension on a rectangle's side, a radial one on a
# circle, the linear one's units, a text's size


DIMS_RECT = [(200, 300), (440, 420)]        # the rectangle's corners (top-left, bottom-right)
DIMS_CIRCLE = [(560, 360), (620, 360)]      # the circle's centre and its right-hand point
DIMS_LINE_AT = (320, 250)                   # the third click: the dimension line above the top side
DIMS_RADIAL_LABEL = (650, 280)              # the radial dimension's label point
DIMS_UNITS = (905, 401)                     # the selected linear dimension's "Units" list


def dims_block(text, name):
    found = blocks(text, name)
    return found[0] if found else ""


def dims_points(block):
    return shape_points(block)


def step_plan_dims():
    """Add > Plan Detail: a rectangle and a circle; Add > Linear Dimension on the rectangle's top
    corners and a third click above it; Add > Radial Dimension with a click on the circle and one
    for its label; the linear one's Units set to Meters in its panel. Saved and opened again: the
    points within half an inch, the values kept. The plan shows the heads at both ends and the
    label above the line."""
    new_design()
    to_plan()
    view = area(*VIEW)
    add_menu_tool("p", "Rectangle")
    click_seen(at(*DIMS_RECT[0]), view, "the rectangle's first corner")
    click_seen(at(*DIMS_RECT[1]), area(*PANEL), "the rectangle's second corner")
    add_menu_tool("p", "Circle")
    click_seen(at(*DIMS_CIRCLE[0]), view, "the circle's centre")
    click_seen(at(*DIMS_CIRCLE[1]), area(*PANEL), "the circle's second click")
    deselect()
    bare = settled(view)
    add_menu_tool("p", "Linear Dimension")
    shot("dims-1-linear-tool")
    top_right = (DIMS_RECT[1][0], DIMS_RECT[0][1])
    click_seen(at(*DIMS_RECT[0]), view, "the dimension's first point")
    # At the second point the preview already runs to it: the click changes nothing to see.
    x.glide(*at(*top_right))
    settled(view)
    x.click(*at(*top_right), settle=1.0)
    x.glide(*at(*DIMS_LINE_AT))
    settled(view)
    click_seen(at(*DIMS_LINE_AT), area(*PANEL), "the click placing the dimension line")
    shot("dims-2-linear-placed")
    # The new dimension is selected: its panel's Units list set to Meters (the fifth choice).
    click(DIMS_UNITS, settle=1.0)
    for _ in range(4):
        x.keys("Down", settle=0.2)
    x.keys("Return", settle=1.0)
    settled(area(*PANEL))
    shot("dims-2b-units-meters")
    add_menu_tool("p", "Radial Dimension")
    click_seen(at(*DIMS_CIRCLE[1]), view, "the click on the circle")
    click_seen(at(*DIMS_RADIAL_LABEL), area(*PANEL), "the radial dimension's label click")
    shot("dims-3-radial-placed")
    deselect()
    drawn = settled(view)
    drawn.save_png(os.path.join(pictures, "dims-4-plan.png"))
    path = os.path.join(designs, "dims.swd")
    save_as(path)
    text = design_text(path)
    linear, radial = dims_block(text, "CadDim"), dims_block(text, "CadRadialDim")
    check("dims-saved", linear != "" and radial != "", "a CadDim and a CadRadialDim saved",
          "%d, %d" % (len(blocks(text, "CadDim")), len(blocks(text, "CadRadialDim"))))
    rects = [b for b in blocks(text, "CadShape") if len({round(p[0], 1) for p in dims_points(b)}) == 2 and
             len({round(p[2], 1) for p in dims_points(b)}) == 2]
    lp = dims_points(linear)
    note("dims: linear points %s" % lp)
    if rects and len(lp) == 4:
        corners = dims_points(rects[0])
        xs, zs = sorted({c[0] for c in corners}), sorted({c[2] for c in corners})
        on_corners = all(min(abs(p[0] - c[0]) + abs(p[2] - c[2]) for c in corners) <= 0.5 for p in (lp[0], lp[3]))
        check("dims-on-corners", on_corners, "the measured points on two corners of the rectangle",
              "%s against %s" % ((lp[0], lp[3]), corners))
        check("dims-length", abs(abs(lp[2][0] - lp[1][0]) - (xs[-1] - xs[0])) <= 0.5,
              "the dimension line as long as the rectangle's side", "%s" % lp)
    # The heads and the label: dark pixels at both ends of the line and above its middle that
    # the bare plan does not have.
    ends = [at(DIMS_RECT[0][0], DIMS_LINE_AT[1]), at(top_right[0], DIMS_LINE_AT[1])]
    for k, (ex, ey) in enumerate(ends):
        new = drawn.share(ex - 12, ey - 8, ex + 12, ey + 8, lambda c: max(c) < 90) - \
            bare.share(ex - 12, ey - 8, ex + 12, ey + 8, lambda c: max(c) < 90)
        check("dims-head-%d" % k, new > 0.05, "a head at the dimension line's end %d" % k, "%.3f" % new)
    # Inline, the label sits in a gap of the line at its middle: pixels there unlike the bare plan.
    mx, my = at((DIMS_RECT[0][0] + top_right[0]) // 2, DIMS_LINE_AT[1])
    label = sum(1 for yy in range(my - 8, my + 8) for xx in range(mx - 30, mx + 30)
                if distance(drawn.pixel(xx, yy), bare.pixel(xx, yy)) > 40)
    check("dims-label", label >= 6, "the label in the line's middle", "%d changed pixels" % label)
    check("dims-units", re.search(r"^Units=4\s*$", linear, re.M) is not None, "the linear dimension saved with Units=4",
          re.findall(r"^Units=.*$", linear, re.M))

    # Opened again and saved: the same points and values.
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "dims-again.swd")
    save_as(again)
    text2 = design_text(again)
    linear2, radial2 = dims_block(text2, "CadDim"), dims_block(text2, "CadRadialDim")
    for name, a, b in (("linear", linear, linear2), ("radial", radial, radial2)):
        pa, pb = dims_points(a), dims_points(b)
        check("dims-reopened-" + name, len(pa) == len(pb) and len(pa) > 0 and
              all(abs(u - v) <= 0.5 for p, q in zip(pa, pb) for u, v in zip(p, q)),
              "the %s dimension's points within half an inch after opening" % name, "%s / %s" % (pa, pb))
        for key in ("Units", "ArrowName", "ArrowSize", "TextHeight", "LineStyle", "TextAlign"):
            va = re.search(r"^%s=(.*?)\s*$" % key, a, re.M)
            vb = re.search(r"^%s=(.*?)\s*$" % key, b, re.M)
            check("dims-kept-%s-%s" % (name, key), va is not None and vb is not None and va.group(1) == vb.group(1),
                  "%s kept by the %s dimension" % (key, name), "%s / %s" % (va and va.group(1), vb and vb.group(1)))


# ---- symbols and labels: a 3D view label drawn with the tool shows the perspective view in its
# frame once selected; a north arrow symbol of objects beside a plant label is broken into its
# members and put back by Undo, and the design reads back as it was saved


VIEWLABEL_POINTS = [(180, 560), (280, 540)]   # the leader's two clicks
VIEWLABEL_FRAME = (430, 360)                   # the right click: the frame's centre
# Inside the frame above its placeholder text (the frame, 240 x 180 in, is some 40 x 30 pixels).
VIEWLABEL_PROBE = (-12, -12, 13, -5)
SYMBOL_AT = (170, 430)                         # inside the north arrow symbol, between its "N" and its head
SYMBOL_BREAK_BUTTON = (785, 427)               # the symbol panel's "Break Symbol" button
SYMBOLS_UNDO = (25, 95)                        # the Main tab's Undo button


def viewlabel_probe(picture):
    cx, cy = at(*VIEWLABEL_FRAME)
    l, t, r, b = VIEWLABEL_PROBE
    return mean_at(picture, [(x_, y_) for y_ in range(cy + t, cy + b) for x_ in range(cx + l, cx + r)])


def symbols_fixture(template_path, path):
    """The saved empty design with a north arrow symbol (a symbol file of objects) 1200 in across
    at the plan's origin and a plant label far to its side."""
    text = design_text(template_path)
    newline = "\r\n" if "\r\n" in text else "\n"
    m = re.search(r"^\[Class\]=Terrain\s*$.*?(?=^\[)", text, re.M | re.S)
    if not m:
        raise StepFailed("no terrain block in the saved empty design")
    head = ["Index=-1", "Magic=0", "Layer=0", "AdvFlags=4294966207", "PlanShadowOffset=6"]
    symbol = ["[Class]=CadSymbol", "Index=9201", "Magic=1"] + head + [
        "RenderPriority=318767200", "Path=data\\symbol\\other\\North Indicator2.sym", "Pos=0,0,0", "Size=1200,1200",
        "Angle=0", "Aspect=1", "Transp=0", "Mirror=0"]
    label = ["[Class]=CadPlantLabel", "Index=9202", "Magic=1"] + head + [
        "RenderPriority=318767201", "Version=100", "Path=data\\plant_picture\\Bottle Palm.tga", "ArrowName=None",
        "ArrowSize=24", "LineStyle=1,0.1000,1,C4278190080", "TextAlign=4", "TextHeight=36", "TextOutline=3",
        "FillColor=4294967295", "FillTransp=0", "Size=60", "Angle=0", "TextPadding=20",
        "Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1", "NumCurves=1", "Closed=0", "NumData=16", "NumPoints=2", "NumData2=2"]
    for i, (px, pz) in enumerate([(4000, 4000), (4200, 4100)]):
        label.append("P%d=%g,0,%g,0,%d" % (i, px, pz, 800 + i))
        label += ["D%d,%d=0" % (i, d) for d in range(16)]
    for i, (px, pz) in enumerate([(4000, 4000), (4200, 4100)]):
        label.append("I%d=0,%g,0,%g,%g,0,%g" % (i, px, pz, px, pz))
    added = newline.join(symbol + label) + newline
    data = text[:m.end()] + added + text[m.end():]
    raw = open(template_path, "rb").read(2)
    with open(path + ".tmp", "wb") as f:
        f.write(data.encode("utf-16") if raw in (b"\xff\xfe", b"\xfe\xff") else data.encode("utf-8"))
    os.replace(path + ".tmp", path)


# ---- export samples (import): a second program started with "exportsamples" on a sample
# folder of its own home, its question answered with Enter, its outputs checked, its end awaited.


def symbols_kinds(path):
    text = design_text(path)
    return {kind: len(blocks(text, kind)) for kind in ("CadSymbol", "CadPlantLabel", "CadLine", "CadText",
                                                        "Cad3DLabel")}


def step_symbols():
    """Add > Plan Detail > 3D Label: two clicks and a right click, "Garden view" typed in "Edit
    text" and OK: the label is added, its frame the placeholder's light blue-grey while it is not
    selected; a click in its frame selects it and the frame fills with the perspective view.
    Then a design with a north arrow symbol and a plant label: the symbol selected, its panel's
    "Break Symbol" puts its two lines and its "N" in the design; Undo brings the symbol back;
    saved and opened again, the symbol and the label read back as saved."""
    new_design()
    empty = os.path.join(designs, "symbols-empty.swd")
    save_as(empty)
    to_plan()
    view = area(*VIEW)
    add_menu_tool("p", "3D Label")
    click_seen(at(*VIEWLABEL_POINTS[0]), view, "the 3D label's first point")
    click_seen(at(*VIEWLABEL_POINTS[1]), view, "the 3D label's second point")
    x.glide(*at(*VIEWLABEL_FRAME))
    settled(view)
    shot("symbols-0-drawn")
    dialog = caption_by_right_click("Garden view")
    x.click(dialog.left + dialog.width - dialog.width * 36 // 361, dialog.top + dialog.height * 13 // 207,
            settle=1.0)
    wait_for('the "Edit text" dialog to close', 30, lambda: xsession.find_window("Edit text") is None)
    deselect()
    blank = settled(view)
    blank.save_png(os.path.join(pictures, "symbols-1-placeholder.png"))
    placeholder = viewlabel_probe(blank)
    note("symbols: placeholder mean %s" % (placeholder,))
    check("symbols-placeholder", placeholder is not None and distance(placeholder, (203, 213, 225)) < 40,
          "the unselected frame in the placeholder's light blue-grey", placeholder)
    x.click(*at(*VIEWLABEL_FRAME), settle=1.0)

    def rendered():
        mean = viewlabel_probe(x.screenshot())
        return mean if mean and max(abs(a - b) for a, b in zip(mean, placeholder)) >= 20 else None
    try:
        wait_for("the selected frame to show the perspective view", 90, rendered, pause=0.5)
    except StepFailed:
        pass
    selected = settled(view)
    selected.save_png(os.path.join(pictures, "symbols-2-selected.png"))
    shown = viewlabel_probe(selected)
    note("symbols: selected frame mean %s" % (shown,))
    check("symbols-rendered", shown is not None and max(abs(a - b) for a, b in zip(shown, placeholder)) >= 20,
          "the selected frame 20 levels or more from the placeholder", "%s / %s" % (shown, placeholder))
    path = os.path.join(designs, "symbols-label.swd")
    save_as(path)
    labels = blocks(design_text(path), "Cad3DLabel")
    check("symbols-label-saved", len(labels) == 1 and "ShapeType=1" in labels[0].replace("\r", ""),
          "one 3D label with its rounded frame saved", len(labels))

    # The symbol of objects and the plant label.
    fixture = os.path.join(designs, "symbols.swd")
    symbols_fixture(empty, fixture)
    new_design()
    open_by_dialog(fixture)
    to_plan()
    kinds = symbols_kinds(fixture)
    note("symbols: fixture %s" % kinds)
    empty_panel = panel_now()
    click_select(at(*SYMBOL_AT), empty_panel)
    shot("symbols-3-symbol-selected")
    click(SYMBOL_BREAK_BUTTON, settle=1.0)
    settled(view)
    shot("symbols-4-broken")
    broken = os.path.join(designs, "symbols-broken.swd")
    save_as(broken)
    after = symbols_kinds(broken)
    note("symbols: broken %s" % after)
    check("symbols-broken", after["CadSymbol"] == 0 and after["CadLine"] == 2 and after["CadText"] == 1 and
          after["CadPlantLabel"] == 1, "the symbol replaced by its two lines and its text", after)
    click(SYMBOLS_UNDO, settle=1.0)
    settled(view)
    shot("symbols-5-undone")
    undone = os.path.join(designs, "symbols-undone.swd")
    save_as(undone)
    back = symbols_kinds(undone)
    check("symbols-undone", back["CadSymbol"] == 1 and back["CadLine"] == 0 and back["CadText"] == 0,
          "Undo bringing the symbol back and taking its members away", back)
    new_design()
    open_by_dialog(undone)
    again = os.path.join(designs, "symbols-again.swd")
    save_as(again)
    for kind in ("CadSymbol", "CadPlantLabel"):
        a, b = as_saved(blocks(design_text(undone), kind)), as_saved(blocks(design_text(again), kind))
        check("symbols-reopened-" + kind, a == b and len(a) == 1, "the %s read back as it was saved" % kind,
              "%d / %d blocks" % (len(a), len(b)))


# ---- printing and export: the plan as a PDF, the Project Material List priced and exported
# (helper "print")


PRINT_RED_HOUSE = [(200, 300), (600, 300), (600, 900), (200, 900)]   # plan (x, z), inches
PRINT_LOT = (1020, 1320)                 # a Letter drawing (8.5 x 11 in) at 120 in an inch


def print_fixture(template_path, path):
    """The saved empty design on a Letter drawing with a house whose plan fill is red."""
    text = design_text(template_path)
    newline = "\r\n" if "\r\n" in text else "\n"
    text, n = re.subn(r"^DrawingSize=[^\r\n]*", "DrawingSize=8.5,11", text, flags=re.M)
    if n == 0:
        raise StepFailed("no DrawingSize in the saved empty design")
    m = re.search(r"^\[Class\]=Terrain\s*$.*?(?=^\[)", text, re.M | re.S)
    if not m:
        raise StepFailed("no terrain block in the saved empty design")
    # Red in the program's colour order (0xAABBGGRR): 0xFF0000FF.
    house = house_block(9201, PRINT_RED_HOUSE).replace("*0*C4294967295", "*0*C4278190335")
    data = text[:m.end()] + house.replace("\n", newline) + text[m.end():]
    raw = open(template_path, "rb").read(2)
    with open(path + ".tmp", "wb") as f:
        f.write(data.encode("utf-16") if raw in (b"\xff\xfe", b"\xfe\xff") else data.encode("utf-8"))
    os.replace(path + ".tmp", path)


# ---- plant labels: six plants of two kinds; the plant label wizard with new keys "a,b,a1,b1"
# puts a label for each plant on "Auto Plant Labels" in both edge columns; saved, undone, and
# the saved design opened again


def print_pdf_red_box(pdf):
    """The PDF's first page at 20 dpi (pdftoppm): its size and the box of its red pixels as shares
    of the page (left, top, right, bottom), or None without red."""
    ppm = pdf + ".ppm"
    subprocess.run(["pdftoppm", "-r", "20", "-f", "1", "-l", "1", "-singlefile", pdf, pdf], check=True,
                   timeout=120)
    data = open(ppm, "rb").read()
    parts = data.split(maxsplit=4)
    width, height = int(parts[1]), int(parts[2])
    rgb = parts[4][:width * height * 3]
    red = [(i % width, i // width) for i in range(width * height)
           if rgb[3 * i] > 180 and rgb[3 * i + 1] < 90 and rgb[3 * i + 2] < 90]
    if not red:
        return (width, height), None
    xs, ys = [p[0] for p in red], [p[1] for p in red]
    return (width, height), (min(xs) / width, min(ys) / height, (max(xs) + 1) / width, (max(ys) + 1) / height)


def step_print():
    """File > Export Plan to File..., "plan.pdf": a one-page PDF of the Letter drawing whose red
    house stands where the plan has it (within 2 % of the page), the open question answered No.
    Tools > Project Material List...: the house's row priced 1.50 in its unit price cell, Export...
    to "matlist.txt" (UTF-16, the price in it), OK; saved and opened again: the price kept. A
    double click on the cell and 2 typed, Return: the list still open, its export priced 2.00."""
    new_design()
    template = os.path.join(designs, "print-empty.swd")
    save_as(template)
    path = os.path.join(designs, "print.swd")
    print_fixture(template, path)
    new_design()
    open_by_dialog(path)
    to_plan()
    shot("print-1-plan")

    pdf = os.path.join(designs, "plan.pdf")
    export_plan_pdf(pdf, "print")
    (width, height), red = print_pdf_red_box(pdf)
    note("print: the PDF page %dx%d px at 20 dpi, red %s" % (width, height, red))
    expect(abs(width - 170) <= 2 and abs(height - 220) <= 2, "a Letter page (170 x 220 px at 20 dpi)",
           (width, height))
    want = (200 / PRINT_LOT[0], (PRINT_LOT[1] - 900) / PRINT_LOT[1], 600 / PRINT_LOT[0],
            (PRINT_LOT[1] - 300) / PRINT_LOT[1])
    expect(red and all(abs(a - b) <= 0.02 for a, b in zip(red, want)),
           "the red house at %s of the page" % (tuple(round(v, 3) for v in want),),
           tuple(round(v, 3) for v in red) if red else None)

    # The material list: the house's row, priced and exported.
    dialog = open_material_list()
    rect = (dialog.left, dialog.top, dialog.right, dialog.bottom)
    listed = settled(rect, seconds=10)
    listed.save_png(os.path.join(pictures, "print-4-matlist.png"))
    cells = print_matlist_cells(listed, dialog)
    note("print: list cells %s" % (cells,))
    expect(cells, "the list's header band and the column lines of its first row", cells)
    row_top, price, edges = cells
    x.glide(*price)
    rest(1.0)
    x.click(*price, settle=1.0)
    x.keys("Control_L", "a")
    x.type("1.50")
    x.keys("Return", settle=1.0)
    priced = settled(rect, seconds=10)
    priced.save_png(os.path.join(pictures, "print-5-priced.png"))
    column = (edges[-1] + dialog.right) // 2
    buttons = print_button_rows(priced, dialog, column)
    note("print: buttons at %s down x=%d" % (buttons, column))
    expect(len(buttons) == 8, "eight buttons down the dialog's right", buttons)
    exported = export_material_list(dialog, column, buttons, os.path.join(designs, "matlist.txt"))
    expect(exported[:2] == b"\xff\xfe" and "1.50" in exported[2:].decode("utf-16-le", errors="replace"),
           "a UTF-16 export holding the price 1.50", exported[:200])
    focus_main_window()
    priced_path = os.path.join(designs, "print-priced.swd")
    save_as(priced_path)
    price_line = r"^[^\r\n\t]+\t[^\r\n\t]+\t[^\r\n\t]*\t[^\r\n]*1\.50\s*$"
    expect(re.search(r"^\[PriceList\]=", design_text(priced_path), re.M) and
           re.search(price_line, design_text(priced_path), re.M), "the price list line with 1.50 saved",
           re.findall(r"^.*\t.*$", design_text(priced_path), re.M)[:5])
    new_design()
    open_by_dialog(priced_path)
    again = os.path.join(designs, "print-priced-again.swd")
    save_as(again)
    expect(re.search(price_line, design_text(again), re.M), "the price 1.50 kept after opening it again",
           re.findall(r"^.*\t.*$", design_text(again), re.M)[:5])

    # A double click opens the cell's editor with its text selected as a click does: typing
    # replaces the price, and Return ends the edit, the list still open.
    dialog = open_material_list()
    rect = (dialog.left, dialog.top, dialog.right, dialog.bottom)
    cells = print_matlist_cells(settled(rect, seconds=10), dialog)
    expect(cells, "the list's first row again", cells)
    row_top, price, edges = cells
    x.glide(*price)
    rest(1.0)
    for _ in range(2):
        x.button(1, True)
        x.button(1, False, pause=0.05)
    rest(0.5)
    x.type("2")
    x.keys("Return", settle=1.0)
    repriced = settled(rect, seconds=10)
    shot("print-6-double-click-priced")
    expect(any(w.id == dialog.id for w in dialogs()), "the material list still open after Return in the cell",
           [w.title for w in dialogs()])
    column = (edges[-1] + dialog.right) // 2
    buttons = print_button_rows(repriced, dialog, column)
    expect(len(buttons) == 8, "eight buttons down the dialog's right", buttons)
    exported = export_material_list(dialog, column, buttons, os.path.join(designs, "matlist-2.txt"))
    rows = [line for line in exported[2:].decode("utf-16-le", errors="replace").splitlines() if "\t" in line]
    note("print: exported after the double click %s" % rows[:3])
    expect(any(re.search(r"\t\$?2\.00\b", line) for line in rows), "the price typed after a double click, 2.00, "
           "in the export", rows[:3])


# ---- placed plan objects and 3D text: Add > Text, Add > Symbol, Add > 3D Text, each with a click


PLACED_TEXT_AT = (220, 300)


PLACED_SYMBOL_AT = (470, 300)


PLACED_3DTEXT_AT = (360, 480)


def text_dialog_after_click(point, text=None):
    """A click that opens the rich-text dialog "Edit text"; its text replaced when one is given,
    then its OK (the top right button); the dialog closed."""
    before = dialogs()
    x.glide(*at(*point))
    settled(area(*VIEW))
    x.click(*at(*point), settle=0.5)
    opened = new_windows(before, 90)
    found = [w for w in opened if w.title == "Edit text"]
    expect(found, 'the "Edit text" dialog after the click', [w.title for w in opened])
    dialog = found[0]
    time.sleep(1.0)  # the window manager places and focuses the new window
    if text is not None:
        x.keys("Control_L", "a")
        x.keys("Delete")
        x.type(text)
    # OK stands at the top right of the dialog: 36 dialog units in from the right, 13 down.
    x.click(dialog.left + dialog.width - dialog.width * 36 // 361, dialog.top + dialog.height * 13 // 207,
            settle=1.0)
    wait_for('the "Edit text" dialog to close', 30, lambda: xsession.find_window("Edit text") is None)


def placed_positions(text):
    """The saved plan text's, symbol's and 3D text's positions (None where missing)."""
    found = {}
    for kind in ("CadText", "CadSymbol", "Text"):
        b = blocks(text, kind)
        found[kind] = saved_triple(b[0], "Pos") if b else None
    return found


def ole_fixture_blob():
    """300 bytes of a stored embedded document that does not pack smaller, as data lines."""
    rnd = random.Random(113)
    data = bytes(rnd.randrange(256) for _ in range(300))
    lines = ["NumBytes=%d" % len(data), "UCNumBytes=0"]
    for i in range(0, len(data), 256):
        lines.append("Data%d=%s" % (i // 256, data[i:i + 256].hex().upper()))
    return lines


def ole_fixture(template_path, path):
    """The saved design with an embedded document after its terrain."""
    text = design_text(template_path)
    newline = "\r\n" if "\r\n" in text else "\n"
    m = re.search(r"^\[Class\]=Terrain\s*$.*?(?=^\[)", text, re.M | re.S)
    if not m:
        raise StepFailed("no terrain block in the saved design")
    block = ["[Class]=CadOle", "Index=9201", "Magic=1", "Index=-1", "Magic=0", "Layer=0", "AdvFlags=4294966207",
             "PlanShadowOffset=6", "RenderPriority=318767200", "Pos=600,0,600", "Size=240,120", "Angle=0",
             "Aspect=1", "TranspBack=1", "Transp=0", "LineStyle=1,0.1000,1,C4278190080", "Extent=200,100",
             "FlipHoriz=0", "FlipVert=0"] + ole_fixture_blob()
    data = text[:m.end()] + newline.join(block) + newline + text[m.end():]
    raw = open(template_path, "rb").read(2)
    with open(path + ".tmp", "wb") as f:
        f.write(data.encode("utf-16") if raw in (b"\xff\xfe", b"\xfe\xff") else data.encode("utf-8"))
    os.replace(path + ".tmp", path)


def step_placed():
    """Add > Text: a click, "Front yard" typed in "Edit text", OK; Add > Symbol: a click; Add > 3D
    Text: a click, OK. The plan shows the text's ink at its click; the perspective shows the 3D
    text standing out from the lawn. Saved and opened again: all three within half an inch."""
    new_design()
    to_plan()
    view = area(*VIEW)
    # Zoomed in about the text's place, so that its letters are tens of pixels tall.
    x.glide(*at(*PLANTEXT_AT))
    x.wheel(True, 8)
    bare = settled(view)
    add_menu_tool("p", "Text")
    text_dialog_after_click(PLACED_TEXT_AT, "Front yard")
    add_menu_tool("p", "Symbol")
    click_seen(at(*PLACED_SYMBOL_AT), view, "the symbol placed by the click")
    deselect()
    # The lawn as the same camera shows it before the 3D text: the plan objects are not in it.
    lawn = perspective_picture("placed-0-lawn")
    to_plan()
    add_menu_tool("u", "3D Text")
    text_dialog_after_click(PLACED_3DTEXT_AT)
    deselect()
    plan = settled(view)
    plan.save_png(os.path.join(pictures, "placed-1-plan.png"))
    tx, ty = at(*PLACED_TEXT_AT)
    ink = sum(1 for yy in range(ty - 20, ty + 20) for xx in range(tx - 10, tx + 80)
              if distance(plan.pixel(xx, yy), bare.pixel(xx, yy)) > 40)
    check("placed-text-ink", ink >= 15, "the plan text's ink at its click", "%d changed pixels" % ink)
    solid = perspective_picture_after(lawn, VIEW, "placed-2-perspective")
    left, top, right, bottom = area(*VIEW)
    # The default camera sees the text far off and small: every pixel of the lawn below the trees.
    changed = [(xx, yy) for yy in range(top + (bottom - top) * 9 // 20, bottom) for xx in range(left, right)
               if distance(solid.pixel(xx, yy), lawn.pixel(xx, yy)) > 40]
    if changed:
        mean_solid = [sum(solid.pixel(xx, yy)[k] for xx, yy in changed) / len(changed) for k in range(3)]
        mean_lawn = [sum(lawn.pixel(xx, yy)[k] for xx, yy in changed) / len(changed) for k in range(3)]
        off = max(abs(a - b) for a, b in zip(mean_solid, mean_lawn))
    else:
        off = 0
    note("placed: %d changed points in the perspective, %.1f levels off the lawn" % (len(changed), off))
    # The bound keeps a wholly different picture out; a loaded machine still streaming the lawn's
    # detail texture when the first picture was taken changes a few thousand more points.
    check("placed-3dtext-seen", 10 <= len(changed) <= 20000 and off >= 20, "the 3D text standing out from the lawn",
          "%d points, %.1f levels" % (len(changed), off))
    path = os.path.join(designs, "placed.swd")
    save_as(path)
    first = placed_positions(design_text(path))
    check("placed-saved", all(first.values()), "a plan text, a symbol and a 3D text saved", first)
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "placed-again.swd")
    save_as(again)
    second = placed_positions(design_text(again))
    for kind in first:
        a, b = first[kind], second[kind]
        check("placed-reopened-" + kind, a is not None and b is not None and
              all(abs(u - v) <= 0.5 for u, v in zip(a, b)),
              "the %s within half an inch after opening" % kind, "%s / %s" % (a, b))
    # A design holding an embedded document: opened and saved, its stored bytes come back as read.
    fixture = os.path.join(designs, "placed-ole.swd")
    ole_fixture(again, fixture)
    new_design()
    open_by_dialog(fixture)
    ole_saved = os.path.join(designs, "placed-ole-saved.swd")
    save_as(ole_saved)
    oles = blocks(design_text(ole_saved), "CadOle")
    kept = [line.strip() for line in (oles[0].splitlines() if oles else [])
            if re.match(r"^(NumBytes|UCNumBytes|Data\d+)=", line.strip())]
    check("placed-ole-kept", len(oles) == 1 and kept == ole_fixture_blob(),
          "the embedded document saved again byte for byte", "%d blocks, %d data lines" % (len(oles), len(kept)))


# ---- plan text: placed with Add > Plan Detail > Text, its caption typed, its Size doubled


PLANTEXT_AT = (300, 420)                   # where the text is placed (its top left)
PLANTEXT_SIZE = (977, 315)                 # the selected text's panel: its "Size" field


def plantext_ink_height(picture):
    """The height in pixels of the dark ink right and below the text's place, or 0."""
    cx, cy = at(*PLANTEXT_AT)
    rows = [py for py in range(cy - 10, cy + 200)
            if picture.share(cx - 10, py, cx + 300, py + 1, lambda c: max(c) < 90) > 0]
    return rows[-1] - rows[0] + 1 if rows else 0


def plan_text_written(text, picture):
    """Add > Plan Detail > Text and a click at the text's place: "Edit text", its text replaced
    by the one typed (the screenshot taken under the name), and OK."""
    add_menu_tool("p", "Text")
    before = dialogs()
    x.glide(*at(*PLANTEXT_AT))
    x.click(*at(*PLANTEXT_AT), settle=1.0)
    found = [w for w in new_windows(before, 90) if w.title == "Edit text"]
    expect(found, 'the "Edit text" dialog after the click', [w.title for w in dialogs()])
    dialog = found[0]
    time.sleep(1.0)  # the window manager places and focuses the new window
    x.keys("Control_L", "a")
    x.keys("Delete")
    x.type(text)
    shot(picture)
    edit_text_ok(dialog)


def edit_text_ok(dialog):
    # OK stands at the top right of the dialog: 36 dialog units in from the right, 13 down.
    x.click(dialog.left + dialog.width - dialog.width * 36 // 361, dialog.top + dialog.height * 13 // 207,
            settle=1.0)
    wait_for('the "Edit text" dialog to close', 30, lambda: xsession.find_window("Edit text") is None)


def step_plan_text():
    """Add > Plan Detail > Text and a click: "Edit text" asks for the caption, "Patio" typed, OK;
    the text shows in the plan. Its panel's "Size" set to 96 (the default 48): the plan shows it
    twice as tall (within 10 %); saved with "Height=96"."""
    new_design()
    to_plan()
    view = area(*VIEW)
    # Zoomed in about the text's place, so that its letters are tens of pixels tall.
    x.glide(*at(*PLANTEXT_AT))
    x.wheel(True, 8)
    bare = settled(view)
    plan_text_written("Patio", "plantext-1-typed")
    changed_from(bare, view, "the text in the plan")
    shot("plantext-2-placed")
    escape_all()
    deselect()
    plain = settled(view)
    plain.save_png(os.path.join(pictures, "plantext-3-plan.png"))
    low = plantext_ink_height(plain)
    # A click on the letters (right and below the place) selects the text again.
    click_seen(at(PLANTEXT_AT[0] + low // 2, PLANTEXT_AT[1] + low // 2), area(*PANEL), "the text selected by a click")
    shot("plantext-4-panel")
    x.click(*at(*PLANTEXT_SIZE), settle=0.5)
    # A bare number counts feet: the inches marked.
    x.keys("Control_L", "a")
    x.type('96"')
    x.keys("Return", settle=1.0)
    settled(view)
    deselect()
    tall = settled(view)
    tall.save_png(os.path.join(pictures, "plantext-5-taller.png"))
    high = plantext_ink_height(tall)
    note("plantext: ink %d px tall at Size 48, %d px at 96" % (low, high))
    expect(low > 3 and abs(high / max(low, 1) - 2.0) <= 0.2, "the text twice as tall at Size 96",
           "%d / %d px" % (high, low))
    path = os.path.join(designs, "plantext.swd")
    save_as(path)
    texts = blocks(design_text(path), "CadText")
    expect(len(texts) == 1 and saved_value(texts[0], "Height") == 96, 'one text saved with "Height=96"',
           [saved_value(t, "Height") for t in texts])


def export_by_dialog(menu_key, path, what, seconds=150, whole=False, file_type=None):
    """The File menu's item of the key (an export): the path typed into its file dialog (after the
    entry of "Files of type" at that 0-based place is chosen, when one is given), then OK in
    "Export to File". The seconds from that OK until the export's next window (the open question,
    or a message) and the windows it opened."""
    before = dialogs()
    open_file_menu()
    x.keys(menu_key, settle=0.5)
    opened = new_windows(before, 30)
    expect(opened, "the file dialog of " + what, [w.title for w in dialogs()])
    dialog = next((w for w in opened if w.title == "Save As"), opened[0])
    xsession.made_active(x, dialog, wait_for)
    if file_type is not None:
        xsession.choose_file_type(x, dialog, file_type)
    x.keys("Control_L", "a")
    # At once, when the folder's listing would take long (/proc).
    x.type(path) if whole else x.type_path(path)
    x.keys("Return", settle=1.0)
    # The picture size and PDF quality come next (OK: the button at (200, 160)-(270, 184)), unless
    # the file dialog already says the file cannot be written.
    told = []

    def next_window():
        told[:] = [w for w in dialogs() if w.title.startswith(main_title)]
        return xsession.find_window("Export to File") or told
    export = wait_for('the "Export to File" dialog', 60, next_window)
    if told:
        return 0.0, told
    xsession.made_active(x, export, wait_for)
    known = {w.id for w in dialogs()}
    t0 = time.time()
    x.click(export.left + 235, export.top + 172, settle=0.0)
    end = t0 + seconds
    while time.time() < end:
        after = [w for w in dialogs() if w.id not in known and w.title.startswith(main_title)]
        if after:
            took = time.time() - t0
            # A window may show under the program's name before it takes its own: the render's
            # progress, on a loaded machine. Only those still so named a moment later are boxes.
            time.sleep(0.5)
            boxes = [w for w in dialogs() if w.id in {a.id for a in after} and w.title.startswith(main_title)]
            if boxes:
                return took, boxes
        time.sleep(0.1)
    return None, []


def start_print_to(pdf):
    """File, Print Plan...: the print dialog's output file set to the path (the PDF file printer is
    the machine's printer), then Print; the dialog."""
    before = dialogs()
    open_file_menu()
    x.keys("p", settle=0.5)
    opened = [w for w in new_windows(before, 30) if w.title == "Print"]
    expect(opened, 'the "Print" dialog', [w.title for w in dialogs()])
    time.sleep(1.0)  # the window manager places and focuses the new window
    dialog = opened[0]
    x.click(dialog.left + 189, dialog.top + 118, settle=0.3)  # "Output file:"
    x.keys("Control_L", "a")
    x.type_path(pdf)
    x.keys("Return", settle=0.0)
    return dialog


def print_plan_to(pdf):
    """Print Plan to the path; the file once complete: renamed into place, however long the
    print pauses between its writes."""
    before = xsession.file_identity(pdf)
    start_print_to(pdf)
    wait_for(os.path.basename(pdf) + " printed", 150,
             lambda: xsession.renamed_into_place(pdf, before) and not any(w.title == "Print" for w in dialogs()), 0.2)


def pdf_page_points(pdf):
    """pdfinfo's page size of the PDF, in points (width, height)."""
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, timeout=60).stdout
    m = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    return (float(m.group(1)), float(m.group(2))) if m else None


def grid_lines(pdf):
    """Lines of a grid across a part of the page beside the house (its right, above the bottom
    edge), rendered at 150 dpi by pdftoppm: the runs of columns and of rows darker than the
    page's white, (columns, rows)."""
    page = pdf_page_points(pdf)
    dpi = 150
    left, top = int(page[0] / 72 * dpi * 0.64), int(page[1] / 72 * dpi * 0.74)
    size = int(dpi * 2.4)
    out = pdf + "-grid"
    subprocess.run(["pdftoppm", "-r", str(dpi), "-x", str(left), "-y", str(top), "-W", str(size), "-H",
                    str(size // 2), "-singlefile", pdf, out], check=True, timeout=120)
    parts = open(out + ".ppm", "rb").read().split(maxsplit=4)
    width, height = int(parts[1]), int(parts[2])
    rgb = parts[4][:width * height * 3]
    columns = [sum(rgb[3 * (y * width + x_)] for y in range(height)) / height for x_ in range(width)]
    rows = [sum(rgb[3 * (y * width + x_)] for x_ in range(width)) / width for y in range(height)]

    def runs_of(means):
        dark = [m < 250 for m in means]
        return sum(1 for i, d in enumerate(dark) if d and (i == 0 or not dark[i - 1]))
    return runs_of(columns), runs_of(rows)


def light_green_box(picture, left, top, right, bottom):
    """The box of the page set-up preview's light green drawing (180, 255, 198), or None."""
    found = [(xx, yy) for yy in range(top, bottom) for xx in range(left, right)
             if distance(picture.pixel(xx, yy), (180, 255, 198)) < 30]
    if not found:
        return None
    xs, ys = [p[0] for p in found], [p[1] for p in found]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def step_print_pdf():
    """Export Viewport to File with the PDF type: a PDF pdfinfo reads; to a folder that takes no
    files: a message box, no file. Print Plan to the PDF file printer with "Print the grid" off, then
    (ticked in Page Setup) on: pdftoppm's pages without and with the grid's lines. Page Setup shows
    the sheets (its preview's drawing) and the paper, the drawing as the export lays it (portrait
    Letter, as pdfinfo reads the exported page). Export Plan to PDF: quick and small."""
    new_design()
    template = os.path.join(designs, "print-pdf-empty.swd")
    save_as(template)
    path = os.path.join(designs, "print-grid.swd")
    print_fixture(template, path)
    text = design_text(path)
    # The screen shows its grid; the page set-up prints none.
    text, n = re.subn(r"^PrintGrid=[^\r\n]*", "PrintGrid=0", text, flags=re.M)
    text = re.sub(r"^ShowGrid=[^\r\n]*", "ShowGrid=1", text, flags=re.M)
    write_design_like(template, path, text)
    new_design()
    open_by_dialog(path)
    to_plan()

    # Export Viewport to File, PDF.
    view_pdf = os.path.join(designs, "view.pdf")
    took, after = export_by_dialog("l", view_pdf, "the viewport export", seconds=60)
    shot("print-pdf-1-view-exported")
    info = subprocess.run(["pdfinfo", view_pdf], capture_output=True, text=True, timeout=60) \
        if os.path.isfile(view_pdf) else None
    note("print-pdf: view.pdf %s, pdfinfo %s" % (os.path.getsize(view_pdf) if os.path.isfile(view_pdf) else None,
                                                 info.returncode if info else None))
    for w in after:
        close_window(w)
    check("viewport-pdf", info is not None and info.returncode == 0 and "Pages:           1" in info.stdout,
          "view.pdf written, one page as pdfinfo reads it", info.stdout[:200] if info else "no file")

    # A type no picture is written as, typed: told in a message box, no file.
    refused = os.path.join(designs, "view.xyz")
    took, after = export_by_dialog("l", refused, "the viewport export", seconds=90)
    shot("print-pdf-2-refused")
    note("print-pdf: refused export, windows %s" % [w.title for w in after])
    check("viewport-unknown-type-told", bool(after) and not os.path.exists(refused),
          "a message box and no file for view.xyz", ([w.title for w in after], os.path.exists(refused)))
    for w in after:
        close_window(w)

    # Printed with the grid off.
    off = os.path.join(designs, "printed-grid-off.pdf")
    print_plan_to(off)
    # Page Setup: its sheets and paper, then "Print the grid" ticked.
    before = dialogs()
    open_file_menu()
    x.keys("u", settle=0.5)
    setup = [w for w in new_windows(before, 30) if w.title == "Page Setup"]
    expect(setup, 'the "Page Setup" dialog', [w.title for w in dialogs()])
    setup = setup[0]
    time.sleep(1.0)
    picture = shot("print-pdf-3-page-setup")
    ox, oy = setup.left, setup.top
    box = light_green_box(picture, ox + 330, oy + 184, ox + 550, oy + 330)
    paper_ink = picture.ink(ox + 124, oy + 342, ox + 400, oy + 362)
    note("print-pdf: page setup preview drawing %s, paper text ink %s" % (box, paper_ink))
    x.click(ox + 350, oy + 142, settle=0.5)  # "Print the grid"
    x.click(ox + 150, oy + 414, settle=1.0)  # OK
    wait_for("the page set-up closed", 20, lambda: all(w.id != setup.id for w in dialogs()))
    on = os.path.join(designs, "printed-grid-on.pdf")
    print_plan_to(on)
    lines_off, lines_on = grid_lines(off), grid_lines(on)
    note("print-pdf: grid lines (columns, rows) off %s, on %s" % (lines_off, lines_on))
    check("printed-grid-follows-setup", lines_off == (0, 0) and min(lines_on) >= 1,
          "no grid line with \"Print the grid\" off, lines with it on", (lines_off, lines_on))

    # The page set-up's sheets and paper, and its drawing as the export lays it.
    plan_pdf = os.path.join(designs, "plan-timed.pdf")
    took, after = export_by_dialog("f", plan_pdf, "the plan export")
    size = os.path.getsize(plan_pdf) if os.path.isfile(plan_pdf) else None
    page = pdf_page_points(plan_pdf) if size else None
    note("print-pdf: Export Plan to PDF took %s s, %s bytes, page %s pt" % (took, size, page))
    for w in after:
        close_window(w)
    aspect = (box[2] - box[0]) / (box[3] - box[1]) if box else None
    check("page-setup-sheets-and-paper", box is not None and paper_ink > 20,
          "the preview's drawing (sheets to print) and the paper's name", (box, paper_ink))
    check("page-setup-drawing-as-exported", page and aspect and abs(aspect - page[0] / page[1]) < 0.06 and
          abs(page[0] - 612) < 1 and abs(page[1] - 792) < 1,
          "the preview's drawing laid as the exported page (Letter portrait, 612 x 792 pt)", (aspect, page))
    check("plan-pdf-quick-and-small", took is not None and took < 20 and size is not None and size < 1000000,
          "the Letter plan at 600 dpi exported within 20 s in under 1 MB", (took, size))


def step_print_ended():
    """Print Plan over a PDF the user has, the program ended (SIGTERM, as a logout does) while it
    prints: the user's file is the old one byte for byte, no part of the print is left beside
    it, and the program ends within 20 s, exit code 0. This ends the program: the last step of
    its session."""
    new_design()
    to_plan()
    # A hidden name: the output file field's completion lists no hidden files, so it does not pop
    # up over the dialog and take the Return meant for it.
    kept = os.path.join(designs, ".kept.pdf")
    old = b"%PDF-1.4 the user's own print\n" + bytes(random.Random(196).randrange(256) for _ in range(65536))
    with open(kept, "wb") as f:
        f.write(old)
    dialog = start_print_to(kept)
    # The print dialog asks before it prints over a file: Yes.
    question = wait_for("the question to print over .kept.pdf", 30,
                        lambda: [w for w in dialogs() if w.title == "Print" and w.id != dialog.id])
    xsession.made_active(x, question[0], wait_for)
    time.sleep(0.5)
    shot("print-ended-1-asked")
    x.click(question[0].right - 137, question[0].bottom - 24, settle=0.0)  # Yes
    seen = []

    def under_way():
        seen[:] = xsession.parts_beside(kept)
        with open(kept, "rb") as f:
            return seen or f.read() != old
    wait_for("the print under way", 120, under_way, 0.02)
    note("print-ended: under way, beside the file %s" % seen)
    designer.send_signal(signal.SIGTERM)
    began = time.time()
    try:
        designer.wait(20)
    except subprocess.TimeoutExpired:
        shot("print-ended-still-running")
        designer.kill()
        designer.wait()
    took = time.time() - began
    ended_by_step.append("print-ended")
    with open(kept, "rb") as f:
        now = f.read()
    left = xsession.parts_beside(kept)
    note("print-ended: ended after %.1f s, exit code %d, file %d bytes (%s), beside it %s" % (
        took, designer.returncode, len(now), "the old ones" if now == old else "changed", left))
    check("print-ended-file-kept", now == old, "the user's .kept.pdf byte for byte as it was",
          "%d bytes, %s" % (len(now), "the same" if now == old else "changed: " + repr(now[:40])))
    check("print-ended-nothing-beside", not left, "no part of the print left beside .kept.pdf", left)
    check("print-ended-exit", took < 20 and designer.returncode == 0,
          "exit code 0 within 20 s of SIGTERM", "exit code %d after %.1f s" % (designer.returncode, took))


# ---- the design the exports picture, and what their files hold

EXPORT_PLANT_AT = (1500, 900)  # lot inches
# Its plan symbol, a picture with soft edges, drawn without waiting for the tree to grow.
EXPORT_PLANT_SYMBOL = "data\\symbol\\plant\\PlantSymbol01_M01.tga"


def export_design(name):
    """A new design holding a plant with a symbol picture and a 3D dimension (written into it saved
    empty, and opened), a text written with its tool and a label with its caption: in plan,
    nothing selected."""
    new_design()
    to_plan()
    empty = os.path.join(designs, name + "-empty.swd")
    save_as(empty)
    path = os.path.join(designs, name + ".swd")
    plant = plant_block(9401, EXPORT_PLANT_AT[0], EXPORT_PLANT_AT[1], 3, EXPORT_PLANT_SYMBOL)
    with_blocks_after_terrain(empty, path, plant + dimension_block(9402))
    open_by_dialog(path)
    plan_after_open()
    plan_text_written("Hello", name + "-text")
    add_menu_tool("p", "Label")
    click_seen(at(*LABEL_POINTS[0]), area(*VIEW), "the label's first point")
    click_seen(at(*LABEL_POINTS[1]), area(*VIEW), "the label's second point")
    edit_text_ok(caption_by_right_click("Front walk"))
    deselect()
    shot(name + "-design")


def not_opaque(paths):
    """The exported files of which some pixel is not opaque, as their readers take them: (name,
    count of such pixels; None when unreadable)."""
    counted = [(os.path.basename(p), pixels_not_opaque(p)) for p in paths]
    return [(name, n) for name, n in counted if n != 0]


def step_view_export():
    """File > Export Viewport to File... of a new user's new design holding a plant, a dimension,
    a text and a label, OK in "Export to File" as it opens: the size list's choice, the
    render-size table's 1280 x 720 that a design starts with, gives a PNG of 1280 x 720 (as
    identify reads it) and a PDF whose page has its aspect 16:9 (as pdfinfo reads it), whatever
    the view's own shape; then as each other type, named by its extension. Then File > Export Plan
    to File... as a PNG (the list's sizes fitted to the drawing's aspect) and Export Viewport
    again: the viewport dialog offers the size the plan export left as its custom entry, and the
    viewport is exported at that size (one stored size for both dialogs). Every pixel of every
    export is opaque, as its reader takes it (ImageMagick; pdfimages for the PDF's pictures)."""
    from imagemagick import size_of
    export_design("view-export")

    def exported(menu_key, name):
        path = os.path.join(designs, name)
        took, after = export_by_dialog(menu_key, path, "the %s export" % name, seconds=90)
        shot("view-export-" + name.replace(".", "-"))
        for w in after:
            close_window(w)
        return path

    picture = exported("l", "view-export.png")
    pdf = exported("l", "view-export.pdf")
    # The other types, named by their extensions.
    others = [exported("l", "view-export" + ext) for _, ext, _ in PICTURE_SAVE_TYPES if ext not in (".png", ".pdf")]
    plan = exported("f", "plan-export.png")
    again = exported("l", "view-again.png")
    see_through = not_opaque([picture, pdf] + others + [plan, again])
    size = size_of(picture) if os.path.isfile(picture) else None
    page = pdf_page_points(pdf) if os.path.isfile(pdf) else None
    plan_size = size_of(plan) if os.path.isfile(plan) else None
    again_size = size_of(again) if os.path.isfile(again) else None
    note("view export: the PNG %s, the PDF's page %s pt; the plan's PNG %s, the viewport's after it %s; "
         "files with pixels not opaque %s" % (size, page, plan_size, again_size, see_through))
    check("view-export-size", size == (1280, 720), "the viewport exported at 1280 x 720", size)
    check("view-export-pdf-aspect", page is not None and abs(page[0] / page[1] - 1280 / 720.0) < 0.01,
          "the viewport's PDF page of aspect 16:9 (%.3f)" % (1280 / 720.0), page)
    check("view-export-after-plan", plan_size is not None and plan_size[0] == 1280 and again_size == plan_size,
          "the viewport exported at the plan export's size (1280 wide, fitted to the drawing), the one stored "
          "size", (plan_size, again_size))
    check("view-export-opaque", not see_through,
          "every pixel of each viewport export, of every type, and of the plan's opaque, as the view shows them "
          "(a plant, a dimension, a text and a label in the design)", see_through)


# ---- Export Plan to File in each type of "Files of type"


def step_plan_types():
    """File > Export Plan to File... of a new design holding a plant, a dimension, a text and a
    label, each entry of "Files of type" chosen and a name typed without extension, then OK in
    "Export to File": the file has the extension of the type chosen, by its first bytes that
    type's format, and as its reader takes it every pixel opaque. "All Files" completes the name with
    the extension of the type last saved (TIF, the last of the list); JPG chosen and a name typed
    with ".png": the typed extension is kept and decides, a PNG."""
    export_design("plan-types")
    folder = os.path.join(designs, "plan-types")
    os.makedirs(folder, exist_ok=True)
    # The PDF, the slow one, first: the type last saved, which "All Files" takes, is a picture's.
    cases = [(place, label, "plan-" + label.lower(), ext, kind)
             for place, (label, ext, kind) in enumerate(PICTURE_SAVE_TYPES)]
    cases = cases[-1:] + cases[:-1]
    cases += [(PICTURE_SAVE_ALL_FILES, "All Files", "plan-all", cases[-1][3], cases[-1][4]),
              (0, "JPG", "plan-typed.png", "", "PNG")]
    seen, wrong, see_through = [], [], []
    t0 = time.time()
    for place, label, typed, ext, kind in cases:
        path = os.path.join(folder, typed + ext)
        others = set(os.listdir(folder))
        # The PDF's export takes several seconds on an idle machine and a minute on a loaded one:
        # its open question, answered before the next export's menu, is waited for as long as the
        # other exports wait.
        took, after = export_by_dialog("f", os.path.join(folder, typed), "the plan export", file_type=place)
        expect(after, 'the export of "%s" as %s ending with its question or a message' % (typed, label),
               "no box within 150 s")
        for w in after:
            close_window(w)
        wait_for("the export's boxes closed", 30, lambda: not [w for w in dialogs() if w.title.startswith(main_title)])
        written = sorted(set(os.listdir(folder)) - others)
        said = header_kind(path)
        seen.append((label, typed, written, said, None if took is None else round(took, 1)))
        see_through += not_opaque([path])
        if said != kind:
            wrong.append('"%s" chosen, "%s" typed: %s written (%s), not %s holding %s' %
                         (label, typed, written, said, os.path.basename(path), kind))
    shot("plan-types-done")
    note("plan-types: %d exports in %.1f s: %s" % (len(cases), time.time() - t0, seen))
    check("plan-export-follows-file-type", not wrong,
          "each export named with its chosen type's extension (All Files: the last saved; a typed .png "
          "kept) and holding that type by its first bytes", wrong)
    check("plan-export-types-opaque", not see_through,
          "every pixel of each type's plan export opaque, as its reader takes it (a plant, a dimension, a text "
          "and a label in the design)", see_through)


STEPS = [("plan-grid", step_plan_grid), ("plan-shapes", step_plan_shapes), ("dimension3d", step_dimension3d),
         ("label-richtext", step_label_richtext), ("dims", step_plan_dims), ("symbols", step_symbols),
         ("print", step_print), ("placed", step_placed), ("plan-text", step_plan_text), ("print-pdf", step_print_pdf),
         ("view-export", step_view_export), ("plan-types", step_plan_types), ("print-ended", step_print_ended)]
