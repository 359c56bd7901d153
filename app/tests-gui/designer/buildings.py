# Houses: opened from designs, with doors and windows, drawn from the Add menu with their
# roof types, their lit windows at night.
import os
import re
import time

from xsession import distance, runs
from designer.session import *  # noqa: F401,F403


# ---- houses (opened from fixture designs made here from the program's own empty design)


# Three houses on the middle of the new design's 3000-inch lot: a hip house 240 x 120, an L
# with gables at its two short ends, and a footprint that crosses itself. Plan (x, z), inches.
HOUSE_HIP = [(900, 1400), (1140, 1400), (1140, 1520), (900, 1520)]
HOUSE_L = [(1300, 1300), (1660, 1300), (1660, 1480), (1480, 1480), (1480, 1660), (1300, 1660)]
HOUSE_L_GABLES = {1, 4}   # the walls from points 1 and 4: the short ends
HOUSE_EIGHT = [(1900, 1400), (2100, 1600), (2100, 1400), (1900, 1600)]


def house_fixture(template_path, path):
    """The saved empty design with the three houses after its terrain."""
    text = design_text(template_path)
    newline = "\r\n" if "\r\n" in text else "\n"
    m = re.search(r"^\[Class\]=Terrain\s*$.*?(?=^\[)", text, re.M | re.S)
    if not m:
        raise StepFailed("no terrain block in the saved empty design")
    houses = (house_block(9001, HOUSE_HIP) + house_block(9002, HOUSE_L, HOUSE_L_GABLES) +
              house_block(9003, HOUSE_EIGHT)).replace("\n", newline)
    data = text[:m.end()] + houses + text[m.end():]
    raw = open(template_path, "rb").read(2)
    with open(path + ".tmp", "wb") as f:
        f.write(data.encode("utf-16") if raw in (b"\xff\xfe", b"\xfe\xff") else data.encode("utf-8"))
    os.replace(path + ".tmp", path)
    return blocks(data, "Building")


def house_keys(block):
    return [line.strip() for line in block.strip().splitlines() if line.strip()]


def step_houses():
    """File > Open of a design with a hip house, an L with gables and a figure-eight: in plan the
    houses show white fills with black outlines and the figure-eight a red outline; a click
    inside the L selects it (its panel shows); in perspective the roofs stand above the eaves,
    unlike the sky; Save As and the design opened again keep every key of the three houses."""
    new_design()
    to_plan()
    empty_path = os.path.join(designs, "houses-empty.swd")
    save_as(empty_path)
    empty_plan = plan_after_open()
    empty_perspective = perspective_picture("houses-0-empty-perspective")
    fixture = os.path.join(designs, "houses.swd")
    written = house_fixture(empty_path, fixture)
    to_plan()
    open_by_dialog(fixture)
    # The opened design brings its own view a frame or two after its title shows.
    time.sleep(2.0)  # the window manager places and focuses the new window
    plan = plan_after_open()
    plan.save_png(os.path.join(pictures, "houses-1-plan.png"))
    empty_plan.save_png(os.path.join(pictures, "houses-0-empty-plan.png"))
    left, top, right, bottom = area(*VIEW)
    cells = [(a, b) for b in range(top, bottom, 2) for a in range(left, right, 2)]
    dark = [p for p in cells if max(plan.pixel(*p)) < 60 and max(empty_plan.pixel(*p)) >= 60]
    red = [p for p in cells if plan.pixel(*p)[0] > 170 and max(plan.pixel(*p)[1:]) < 90]
    check("houses-black-outlines", len(dark) >= 40, "black outlines round the houses", "%d new dark pixels" % len(dark))
    check("houses-red-eight", len(red) >= 10, "the figure-eight's outline in red", "%d red pixels" % len(red))
    # The houses' outlines: the dark groups away from the red figure-eight, the largest first.
    red_set = set(red)
    outlines = [g for g in neighbour_groups(dark, 2) if len(g) >= 20 and
                not any((q[0] + dx, q[1] + dy) in red_set for q in g[:50] for dx in (-4, -2, 0, 2, 4)
                        for dy in (-4, -2, 0, 2, 4))]

    def box(group):
        return (min(p[0] for p in group), min(p[1] for p in group), max(p[0] for p in group),
                max(p[1] for p in group))

    def whitened(window):
        """Of the window's points where the bare lot showed its grid, the share now white."""
        l, t, r, b = window
        grid = [(a, c) for c in range(t, b, 2) for a in range(l, r, 2) if min(empty_plan.pixel(a, c)) < 235]
        white = [p for p in grid if min(plan.pixel(*p)) > 235]
        return (len(white) / len(grid)) if grid else 0.0, len(grid)

    check("houses-two-outlines", len(outlines) >= 2, "the hip house's and the L's outlines",
          "%d dark groups" % len(outlines))
    by_area = sorted(outlines[:2], key=lambda g: (box(g)[2] - box(g)[0]) * (box(g)[3] - box(g)[1]))
    hip, ell = box(by_area[0]), box(by_area[1])
    inner = (hip[0] + 5, hip[1] + 5, hip[2] - 4, hip[3] - 4)
    share, seen = whitened(inner)
    check("houses-white-fills", share > 0.9 and seen >= 4, "the hip house filled white over the lot's grid",
          "%.2f of %d grid points white" % (share, seen))
    # The L's quarters: three are inside it (white over the grid), one is the notch (grid shows).
    w, h = (ell[2] - ell[0]) // 2, (ell[3] - ell[1]) // 2
    quarters = [(ell[0] + i * w + 4, ell[1] + j * h + 4, ell[0] + (i + 1) * w - 4, ell[1] + (j + 1) * h - 4)
                for i in (0, 1) for j in (0, 1)]
    shares = [whitened(q)[0] for q in quarters]
    filled = [q for q, f in zip(quarters, shares) if f > 0.9]
    check("houses-l-fill", len(filled) == 3, "three quarters of the L's box filled white, its notch not",
          "shares %s" % ["%.2f" % f for f in shares])
    q = filled[0]
    inside = [((q[0] + q[2]) // 2, (q[1] + q[3]) // 2)]
    empty_panel = deselect()
    panel = click_select(blob_middle(inside), empty_panel)
    panel.save_png(os.path.join(pictures, "houses-2-l-selected.png"))
    check("houses-l-selected", not panel_empty(panel), "the L's panel after the click inside it",
          "the panel empty")
    deselect()
    perspective = perspective_picture("houses-3-perspective")
    roofs = changed_blobs(empty_perspective, perspective, area(*VIEW))
    big = [g for g in roofs if len(g) >= 30]

    def roof_part(group):
        """The top quarter of a house's changed points: the roof standing above its eaves."""
        top_, bottom_ = min(p[1] for p in group), max(p[1] for p in group)
        return [p for p in group if p[1] <= top_ + (bottom_ - top_) / 4]
    def unlike_behind(points):
        return sum(distance(perspective.pixel(*p), empty_perspective.pixel(*p)) for p in points) / len(points)
    unlike = [g for g in big if unlike_behind(roof_part(g)) > 30]
    check("houses-roofs", len(unlike) >= 2, "roofs above the eaves of both houses, unlike what was behind them",
          "%d changed blobs, %d with such a roof" % (len(big), len(unlike)))
    to_plan()
    saved_path = os.path.join(designs, "houses-saved.swd")
    save_as(saved_path)
    open_by_dialog(saved_path)
    again = blocks(design_text(saved_path), "Building")
    check("houses-count", len(again) == 3, "three houses saved", "%d" % len(again))
    def keys(block):
        # The handles are the file's own; everything else is the house's.
        return [k for k in house_keys(block) if not k.startswith("Index=") and not k.startswith("Magic=")]
    for i, a in enumerate(written):
        ka = keys(a)
        first_point = next(k for k in ka if k.startswith("P0="))
        same = [keys(b) for b in again if first_point in keys(b)]
        kb = same[0] if same else []
        diff = [(p, q) for p, q in zip(ka, kb) if p != q][:3]
        check("houses-keys-%d" % i, ka == kb, "house %d's keys as written" % i,
              "%d vs %d keys, first differences %s" % (len(ka), len(kb), diff))


# ---- doors and windows (helper "doors"): windows hang in a house's walls and cut them


WINDOW_WIDTH = (962, 395)             # the window panel's Width field
WINDOW_SYMBOL_THUMB = (812, 211, 889, 288)  # inside the frame of its Symbol row's thumbnail


def window_block(index, house_index, wall_id, dist, width=36, interior=False):
    """A window's record as the program writes it, hung on the house of the index at the wall
    that starts at the point id, at the fraction along it, 36 above the house's base; with the
    interior, "Show interior" on (the default room behind it)."""
    lines = ["[Class]=Window", "Index=%d" % index, "Magic=1", "Index=-1", "Magic=0", "Layer=0",
             "AdvFlags=4294966207", "PlanShadowOffset=6", "Version=102",
             "Path=data\\building\\window\\window23.bfm", "Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1",
             "Elevation=36", "Width=%g" % width, "Height=48", "FlipHoriz=0", "FlipVert=0", "Mirrored=0",
             "ScaleEvenly=0", "Covering=0", "CoveringAmt=0", "CoveringColor=4294967295", "DayTint=4294967295",
             "NightTint=4294967295", "Reflections=50", "ShowInterior=%d" % int(interior), "AddFacade=1", "FacadeOffset=0,0",
             "FacadeWidth=144", "FacadeDefaults=1", "LightOnTime=2",
             "Facade=data\\building\\window\\facade\\Bathroom1.dds", "Symbol=data\\symbol\\other\\Window2.sym",
             "Index=%d" % house_index, "Magic=1", "ID=%d" % wall_id, "Dist=%g" % dist]
    return "\n".join(lines) + "\n"


def doors_fixture(template_path, path, windows, interior=False, houseless=False, placed=None):
    """The saved empty design with the hip house (and, with windows, one in the middle of each of
    its walls, showing their rooms with the interior, or one at each (wall point id, fraction)
    placed) after its terrain; houseless, one window of a house the design does not hold, and no
    house."""
    text = design_text(template_path)
    newline = "\r\n" if "\r\n" in text else "\n"
    m = re.search(r"^\[Class\]=Terrain\s*$.*?(?=^\[)", text, re.M | re.S)
    if not m:
        raise StepFailed("no terrain block in the saved empty design")
    added = window_block(9201, 9101, 500, 0.5) if houseless else house_block(9101, HOUSE_HIP)
    if windows and not houseless:
        placed = placed or [(500 + k, 0.5) for k in range(len(HOUSE_HIP))]
        added += "".join(window_block(9201 + k, 9101, wall, dist, interior=interior)
                         for k, (wall, dist) in enumerate(placed))
    data = text[:m.end()] + added.replace("\n", newline) + text[m.end():]
    # The perspective camera 300 in before the first wall's middle, looking at it.
    data = re.sub(r"(\[ViewSettings 2\][^\[]*?^)Eye=[^\r\n]*(\s*^)At=[^\r\n]*",
                  lambda g: g.group(1) + "Eye=1020,72,1100" + g.group(2) + "At=1020,60,1400", data,
                  count=1, flags=re.M | re.S)
    raw = open(template_path, "rb").read(2)
    with open(path + ".tmp", "wb") as f:
        f.write(data.encode("utf-16") if raw in (b"\xff\xfe", b"\xfe\xff") else data.encode("utf-8"))
    os.replace(path + ".tmp", path)


def step_doors_windows():
    """File > Open of the hip house alone and of the same house with a window in the middle of
    each wall: in perspective the bare house's wall shows its lap siding (siding_seen) and the
    openings show where the bare house showed its wall; a window whose house the design does not
    hold is dropped when the design is opened, so Save As keeps no window; one window
    picked by a rubber band in plan takes "Width" 48 in its panel; Save As and the design opened
    again keep each window on its wall at Dist 0.5, that one 48 wide, and zoomed to in plan its
    symbol covers 48 in of the wall's line; with the house's plan look off, a rubber band round
    two windows outlines each of them inside the frame round both."""
    new_design()
    to_plan()
    empty_path = os.path.join(designs, "doors-empty.swd")
    save_as(empty_path)
    bare_path = os.path.join(designs, "doors-bare-house.swd")
    doors_fixture(empty_path, bare_path, False)
    fixture = os.path.join(designs, "doors-windows.swd")
    doors_fixture(empty_path, fixture, True)
    houseless = os.path.join(designs, "doors-houseless.swd")
    doors_fixture(empty_path, houseless, True, houseless=True)
    check("doors-houseless-fixture", len(blocks(design_text(houseless), "Window")) == 1,
          "the fixture holds its one window", "%d" % len(blocks(design_text(houseless), "Window")))
    open_by_dialog(houseless)
    houseless_saved = os.path.join(designs, "doors-houseless-saved.swd")
    save_as(houseless_saved)
    kept = blocks(design_text(houseless_saved), "Window")
    check("doors-houseless-dropped", not kept, "no window saved without a house", "%d kept" % len(kept))
    bare = open_in_perspective(bare_path, "doors-1-bare-house")
    siding_seen(bare)
    to_plan()
    open_by_dialog(fixture)
    time.sleep(2.0)  # the window manager places and focuses the new window
    plan = plan_after_open()
    plan.save_png(os.path.join(pictures, "doors-2-plan.png"))
    windows = perspective_picture("doors-3-windows")
    changed = changed_blobs(bare, windows, area(*VIEW))
    big = [g for g in changed if len(g) >= 12]
    check("doors-openings", len(big) >= 1, "the windows' openings unlike the bare wall behind them",
          "%d changed blobs of %d points or more" % (len(big), 12))
    # The window in the middle of a long wall, by a rubber band over it alone in plan.
    house = house_outline_box(plan, "doors-outline")
    l, t, r, _ = house
    middle = (l + r) // 2
    origin_x, origin_y = at(0, 0)
    to_plan()
    panel = band_select((middle - 12 - origin_x, t - 8 - origin_y), (middle + 12 - origin_x, t + 8 - origin_y))
    panel.save_png(os.path.join(pictures, "doors-4-window-panel.png"))
    check("doors-window-selected", not panel_empty(panel), "the window's panel after the band over it",
          "the panel empty")
    # The Symbol row's thumbnail: the window's plan symbol drawn over the panel's light ground,
    # what the symbol leaves clear showing that ground (not black).
    black = panel.share(*WINDOW_SYMBOL_THUMB, lambda c: max(c) < 40)
    light = panel.share(*WINDOW_SYMBOL_THUMB, lambda c: min(c) > 200)
    note("doors: the Symbol thumbnail's black share %.3f, light share %.3f" % (black, light))
    check("doors-symbol-thumbnail-ground", black < 0.05 and light > 0.5,
          "the window's symbol thumbnail on the panel's light ground (under 5 % black, over half light)",
          "%.3f black, %.3f light" % (black, light))
    type_into(WINDOW_WIDTH, '48"')
    shot("doors-5-width-48")
    saved_path = os.path.join(designs, "doors-saved.swd")
    save_as(saved_path)
    open_by_dialog(saved_path)
    again = blocks(design_text(saved_path), "Window")
    widths = sorted(saved_value(block, "Width") for block in again)
    # The typed length comes through the unit conversion: within a hundredth.
    check("doors-width-48", len(widths) == 4 and all(w is not None and abs(w - e) < 0.01
                                                   for w, e in zip(widths, (36, 36, 36, 48))),
          "one window 48 wide, the others 36", "widths %s" % widths)
    check("doors-count", len(again) == 4, "four windows saved", "%d" % len(again))
    for i, block in enumerate(again):
        check("doors-dist-%d" % i, saved_value(block, "Dist") == 0.5, "window %d at Dist 0.5" % i,
              "Dist=%s" % saved_value(block, "Dist"))
    doors_symbol_width(house, origin_x, origin_y, saved_path)


def zoomed_to_house(house, origin_x, origin_y, picture):
    """The opened design's plan zoomed to the house (at its screen box before, from a rubber band
    round it), with nothing selected: the view once it has settled."""
    l, t, r, b = house
    plan_after_open()
    band_select((l - 14 - origin_x, t - 14 - origin_y), (r + 14 - origin_x, b + 14 - origin_y))
    x.glide(*at(*PARKED_POINTER))
    zoom_to_selection()
    deselect()
    x.glide(*at(*PARKED_POINTER))
    zoomed = settled(area(*VIEW), seconds=10, pause=0.6)
    zoomed.save_png(os.path.join(pictures, picture + ".png"))
    return zoomed


def doors_symbol_width(house, origin_x, origin_y, saved_path):
    """The reopened house and its windows zoomed to in plan: the scale from the house's black
    outline (240 in between the wall lines of its long walls and the 6-in line centred on them),
    and the widened window's symbol, on the first wall's middle, 48 in wide within an inch."""
    zoomed = zoomed_to_house(house, origin_x, origin_y, "doors-6-symbols-zoomed")
    left, top, right, bottom = area(VIEW[0] + 24, VIEW[1] + 12, VIEW[2] - 12, VIEW[3] - 12)
    dark = [(a, y) for y in range(top, bottom, 2) for a in range(left, right, 2) if max(zoomed.pixel(a, y)) < 60]
    groups = sorted(neighbour_groups(dark, 2), key=len, reverse=True)
    expect(groups, "the house's black outline zoomed to", "no dark points")
    # The symbols break the outline into pieces: its extent is theirs together.
    outline = [p for g in groups if len(g) >= 20 for p in g]
    ol, ot, orr = min(p[0] for p in outline), min(p[1] for p in outline), max(p[0] for p in outline)
    # Outside to outside the outline is the wall lines' 240 in and half the line at each end.
    per_pixel = 246.0 / max(orr - ol, 1)
    note("doors: %.3f in a pixel in plan, zoomed; outline from x %d to %d, top %d" % (per_pixel, ol, orr, ot))
    # The symbol's light slate fill covers the wall line where the window hangs: along the
    # middle of the top wall's line, the run of that colour about the wall's middle.
    row = ot + int(round(3.0 / per_pixel))
    slate = [a for a in range(ol, orr + 1) if distance(zoomed.pixel(a, row), (176, 196, 222)) < 40]
    middle = (ol + orr) / 2.0
    runs = []
    for a in slate:
        if runs and a - runs[-1][-1] <= 1:
            runs[-1].append(a)
        else:
            runs.append([a])
    runs = [r for r in runs if r[0] - 2 <= middle <= r[-1] + 2]
    width = (runs[0][-1] - runs[0][0] + 1) * per_pixel if runs else 0.0
    check("doors-symbol-48", abs(width - 48) <= 1.0, "the widened window's plan symbol 48 in wide within an inch",
          "%.1f in (%s on row %d)" % (width, [(r[0], r[-1]) for r in runs], row))
    ob = max(p[1] for p in outline)
    doors_marks_together(house, (ol, ot, orr, ob), per_pixel, origin_x, origin_y, saved_path)


def doors_marks_together(house, outline, per_pixel, origin_x, origin_y, saved_path):
    """The saved design with its house's own plan look turned off ("CustomView=0": the windows
    show their models, not their symbols), opened and zoomed to the house as before; a rubber
    band round the house's corner that takes the 48-in window in its top wall and the 36-in one
    in its left wall, not the house: each is drawn with its own selection outline, as when it is
    selected alone. Measured across the wall's line at the side of each window that faces into
    the band, where the move tool's frame round the two (6 pixels outside them) never passes:
    the pixels that changed against the plan with nothing selected."""
    text = design_text(saved_path)
    plain_text, turned = re.subn(r"^CustomView=1", "CustomView=0", text, count=1, flags=re.M)
    check("doors-plain-fixture", turned == 1, "the house's plan look turned off in the copy", "%d" % turned)
    plain = os.path.join(designs, "doors-plain.swd")
    raw = open(saved_path, "rb").read(2)
    with open(plain + ".tmp", "wb") as f:
        f.write(plain_text.encode("utf-16") if raw in (b"\xff\xfe", b"\xfe\xff") else plain_text.encode("utf-8"))
    os.replace(plain + ".tmp", plain)
    open_by_dialog(plain)
    time.sleep(2.0)  # the window manager places and focuses the new window
    zoomed = zoomed_to_house(house, origin_x, origin_y, "doors-7-plain-zoomed")
    ol, ot, orr, ob = outline
    inch = 1.0 / per_pixel
    middle_x, middle_y = (ol + orr) / 2.0, (ot + ob) / 2.0
    # Zoomed to the house the roof's eaves now bound it: the band round the corner reaches from
    # outside them to past the top window and the left one (the walls' middles), short of the
    # house's far walls.
    left, top, right, bottom = area(*VIEW)
    band = ((left + 30 - origin_x, top + 30 - origin_y),
            (int(middle_x + 50 * inch) - origin_x, int(middle_y + 40 * inch) - origin_y))
    band_select(*band)
    x.glide(*at(*PARKED_POINTER))
    taken = settled(area(*VIEW), seconds=10, pause=0.6)
    taken.save_png(os.path.join(pictures, "doors-8-two-windows-banded.png"))
    changed = [(a, y) for y in range(top, bottom) for a in range(left, right)
               if distance(zoomed.pixel(a, y), taken.pixel(a, y)) > 40]
    expect(changed, "the selection drawn after the band round the two windows", "nothing changed")
    # The move tool's frame round the two is the rectangle of the most changed row and column
    # at each side (its handle stands past its top right corner); each window's own outline
    # lies 6 pixels inside it, the top window's along its top, the left one's along its left.
    rows, columns = {}, {}
    for a, y in changed:
        rows[y] = rows.get(y, 0) + 1
        columns[a] = columns.get(a, 0) + 1
    low_x, high_x = min(columns), max(columns)
    low_y, high_y = min(rows), max(rows)
    frame_top = max((y for y in rows if y < (low_y + high_y) / 2), key=lambda y: rows[y])
    frame_left = max((a for a in columns if a < (low_x + high_x) / 2), key=lambda a: columns[a])
    frame_right = max((a for a in columns if a > (low_x + high_x) / 2), key=lambda a: columns[a])
    frame_bottom = max((y for y in rows if y > (low_y + high_y) / 2), key=lambda y: rows[y])
    note("doors: the frame round the two windows from (%d, %d) to (%d, %d)" %
         (frame_left, frame_top, frame_right, frame_bottom))
    taken_set = set(changed)
    # Along the 6-pixel line inside the frame, clear of its corners by 20: the share of the
    # places where a changed pixel lies within 2 across it.
    sides = (("top window", [[(a, frame_top + 6 + d) for d in range(-2, 3)]
                             for a in range(frame_left + 20, frame_right - 19)]),
             ("left window", [[(frame_left + 6 + d, y) for d in range(-2, 3)]
                              for y in range(frame_top + 20, frame_bottom - 19)]))
    for what, places in sides:
        marked = sum(any(q in taken_set for q in across) for across in places)
        note("doors: the %s's side of the frame: changed pixels 6 inside it at %d of %d places" %
             (what, marked, len(places)))
        # The window's own side (48 or 36 in) takes some tenth of the frame's side or more, its
        # dashes half of that.
        check("doors-marks-%s" % what.replace(" ", "-"), marked >= max(8, len(places) // 20),
              "the %s's own selection outline inside the frame round the two windows" % what,
              "changed pixels 6 inside the frame at %d of %d places" % (marked, len(places)))
    deselect()


def house_outline_box(plan, name):
    """The screen box of the one house's black outline in plan (the group of black points twice
    as wide as it is tall), checked under the name."""
    left, top, right, bottom = area(*VIEW)
    cells = [(a, b) for b in range(top, bottom, 2) for a in range(left, right, 2)]
    dark = [p for p in cells if max(plan.pixel(*p)) < 60]

    def box(group):
        return (min(p[0] for p in group), min(p[1] for p in group), max(p[0] for p in group),
                max(p[1] for p in group))
    houses = [box(g) for g in neighbour_groups(dark, 2) if len(g) >= 10 and
              1.5 <= (box(g)[2] - box(g)[0]) / max(box(g)[3] - box(g)[1], 1) <= 2.5]
    check(name, len(houses) == 1, "the house's black outline in plan", "%d such groups" % len(houses))
    return houses[0]


def window_pair_marks(zoomed, taken, house):
    """Of the two windows on the house's bottom wall line (the runs of their symbols' slate along
    the line's middle row, in the plan with nothing selected): for each end of each window, the
    rows of the wall's black line where a selection mark crosses it within 3 pixels of that end
    (pixels changed against the plan with nothing selected); and the share of the columns
    between the two windows, clear of both by 10, where a mark lies on the wall's line."""
    l, t, r, b = house
    middle = (l + r) // 2
    wall = [y for y in range(b - 30, b + 1) if max(zoomed.pixel(middle, y)) < 60]
    expect(wall, "the house's bottom wall line in the zoomed plan", "no black rows at column %d" % middle)
    row = wall[len(wall) // 2]
    slate = [a for a in range(l, r + 1) if distance(zoomed.pixel(a, row), (176, 196, 222)) < 40]
    windows = [(first, last) for first, last in runs(slate, 2) if last - first >= 6]
    expect(len(windows) == 2, "the two windows' symbols on the wall line", "runs %s on row %d" % (windows, row))

    def changed(a, y):
        return distance(zoomed.pixel(a, y), taken.pixel(a, y)) > 40
    ends = [sum(1 for y in wall if any(changed(a, y) for a in range(end - 3, end + 4)))
            for first, last in windows for end in (first, last)]
    gap = range(windows[0][1] + 10, windows[1][0] - 9)
    on_wall = sum(1 for a in gap if any(changed(a, y) for y in wall)) / max(1, len(gap))
    return wall, windows, ends, on_wall


def step_window_pair():
    """Two windows on one wall of the hip house (at a quarter and three quarters of its bottom
    wall in the plan), opened and zoomed to in plan, picked together by a rubber band round both:
    each shows its own selection mark round its symbol, across the wall's line at both its ends,
    and the move tool's frame round the two stands outside their marks, not on the wall's line
    between them."""
    new_design()
    to_plan()
    empty_path = os.path.join(designs, "pair-empty.swd")
    save_as(empty_path)
    fixture = os.path.join(designs, "window-pair.swd")
    doors_fixture(empty_path, fixture, True, placed=[(500, 0.25), (500, 0.75)])
    open_by_dialog(fixture)
    time.sleep(2.0)  # the window manager places and focuses the new window
    plan = plan_after_open()
    house = house_outline_box(plan, "pair-house-outline")
    origin_x, origin_y = at(0, 0)
    zoomed = zoomed_to_house(house, origin_x, origin_y, "pair-1-zoomed")
    house = house_outline_box(zoomed, "pair-house-outline-zoomed")
    l, t, r, b = house
    # The wall from the house's first point runs along the bottom of the plan: the band round
    # its middle three quarters takes both windows, not the house.
    band_select((l + (r - l) // 8 - origin_x, b - 16 - origin_y), (r - (r - l) // 8 - origin_x, b + 16 - origin_y))
    x.glide(*at(*PARKED_POINTER))
    taken = settled(area(*VIEW), seconds=10, pause=0.6)
    taken.save_png(os.path.join(pictures, "pair-2-banded.png"))
    wall, windows, ends, on_wall = window_pair_marks(zoomed, taken, house)
    note("pair: wall line rows %d to %d, windows %s; marked wall rows at their ends %s; marks on the wall "
         "between them at %.2f of its columns" % (wall[0], wall[-1], windows, ends, on_wall))
    check("pair-own-marks", min(ends) >= 3, "each window's own mark across the wall's line at both its ends",
          "marked rows at the ends %s of %d" % (ends, len(wall)))
    check("pair-gap-clear", on_wall <= 0.02, "no mark on the wall's line between the two windows",
          "marks at %.2f of its columns" % on_wall)
    deselect()


# The siding of a new house, seen on the bare house of the doors' step.
SIDING_TINT = (0xa5, 0xb8, 0xc6)      # the tag of the walls' picture name, lap_$Ta5b8c6.jpg
SIDING_BOX = (200, 360, 540, 500)     # the wall's middle in the view, clear of the roof and ground


def siding_seen(wall):
    """The bare hip house's first wall as the perspective shows it 300 in before its middle: the
    wall shows the tinted picture the loader makes from the shipped base lap.jpg, not the magenta
    and grey checker of a missing picture: its colour keeps the order of the tinted picture's mean
    (blue above green above red, where the checker's green lies below its red and blue), and its
    lap boards' shadow lines make the rows up the wall alternately light and dark (the base has
    one every eighth of its height, 4.5 in)."""
    left, top, right, bottom = area(*SIDING_BOX)
    seen = wall.mean(left, top, right, bottom)
    check("siding-hue", seen[2] > seen[1] > seen[0], "the wall in the order of the tinted siding's mean "
          "(blue above green above red)", "mean %s" % (seen,))
    # The boards: the wall's row means cross their mean at each board; a plain wall hardly at all.
    (turns, spread), _ = texture_pattern(wall, (left, top, right, bottom))
    note("siding: the row means cross their mean %d times over %d rows, spread %.1f" % (turns, bottom - top, spread))
    check("siding-boards", turns >= 16 and spread >= 12, "light and dark rows up the wall: the lap boards",
          "%d crossings, spread %.1f" % (turns, spread))
    base = shipped_picture_mean("data\\building\\wall2\\lap.jpg", "siding")
    expected = tuple(round(b * t / 255.0) for b, t in zip(base, SIDING_TINT))
    note("siding: the wall's mean %s, the tinted picture's %s" % (seen, expected))


# ---- drawing a house, its roof types and a lit window (helper "houses"): from the Add menu,
# the house panel's "Edit Roof Type" and the window panel's "Show interior"


HOUSE_DRAW_PROBE = (180, 300)        # the south-west corner of the probe outline that measures the plan
HOUSE_DRAW_PROBE_SIZE = (100, 50)    # its size in pixels
HOUSE_EDIT_ROOF_TYPE = (852, 678)    # the house panel's "Edit Roof Type" toggle, the panel at its foot


def house_points(block):
    """The footprint's points (x, z) and each wall's roof kind (data 0) of a saved house."""
    points = [(float(m.group(2)), float(m.group(3))) for m in
              re.finditer(r"^P(\d+)=([-\d.e]+),[-\d.e]+,([-\d.e]+)", block, re.M)]
    kinds = [float(m.group(2)) for m in re.finditer(r"^D(\d+),0=([-\d.e]+)", block, re.M)]
    return points, kinds


def house_outline_clicks(corner, size):
    """Four clicks round a rectangle in plan (screen y grows southward), a right click to end."""
    (cx, cy), (w, h) = corner, size
    draw_outline([(cx, cy), (cx + w, cy), (cx + w, cy - h), (cx, cy - h)])


def house_drawing_plan_look(bare, plan, corner, size):
    """A house drawn with the defaults shows its roof's default plan look: filled with its plan
    material, the solid white colour, over the lot's grid, and outlined in black (the plan line
    style, 6 in wide)."""
    (cx, cy), (w, h) = corner, size
    left, top = at(cx, cy - h)
    right, bottom = at(cx + w, cy)
    # Inside, clear of the outline and of the window's symbol on the south wall.
    inside = [(a, b) for b in range(top + 8, bottom - 14, 2) for a in range(left + 8, right - 8, 2)]
    grid = [p for p in inside if min(bare.pixel(*p)) < 235]
    white = [p for p in grid if min(plan.pixel(*p)) > 235]
    check("house-drawing-plan-white", len(grid) >= 4 and len(white) >= 0.9 * len(grid),
          "the drawn house filled white over the lot's grid", "%d of %d grid points white" % (len(white), len(grid)))
    # The outline: new dark points along the north, west and east walls.
    edges = [(a, b) for b in range(top - 4, top + 5) for a in range(left + 8, right - 8, 2)]
    edges += [(a, b) for a in list(range(left - 4, left + 5)) + list(range(right - 4, right + 5))
              for b in range(top + 8, bottom - 8, 2)]
    dark = [p for p in edges if max(plan.pixel(*p)) < 60 and max(bare.pixel(*p)) >= 60]
    check("house-drawing-plan-outline", len(dark) >= (w + h) // 2, "a black outline round the drawn house",
          "%d new dark points along its walls" % len(dark))


def step_house_drawing():
    """Add > House: four clicks on a 240 x 120 in rectangle and a right click make one house;
    "Edit Roof Type" in its panel and a click on each short wall make them gables; Add > Window
    and a click on a long wall hang a window there; Save, and the design opened again keeps both
    gables and the window's place. (The window panel offers no "Show interior" row while the
    placed window reports no glass, so the lit pane is not driven from here yet.)"""
    new_design()
    to_plan()
    x.move(*at(*PARKED_POINTER))
    bare_plan = settled(area(*VIEW))
    # The plan's scale: a probe outline of known pixels, measured in the saved design, deleted.
    add_menu_tool("b", "House")
    house_outline_clicks(HOUSE_DRAW_PROBE, HOUSE_DRAW_PROBE_SIZE)
    probe_path = os.path.join(designs, "house-draw-probe.swd")
    save_as(probe_path)
    probe = blocks(design_text(probe_path), "Building")
    expect(len(probe) == 1, "one house drawn by four clicks", "%d" % len(probe))
    points, _ = house_points(probe[0])
    # Under load a click of the probe may be lost; its width is all it is for.
    expect(len(points) >= 3, "three footprint points or more", points)
    probe_width = max(p[0] for p in points) - min(p[0] for p in points)
    # Zoomed to the probe, its black outline gives the scale the house is drawn at.
    x.glide(*at(*PARKED_POINTER))
    zoomed = zoom_to_selection()
    zoomed.save_png(os.path.join(pictures, "house-drawing-0-probe-zoomed.png"))
    # Inside the view's own frame line, which is as dark.
    left, top, right, bottom = area(VIEW[0] + 24, VIEW[1] + 12, VIEW[2] - 12, VIEW[3] - 12)
    dark = [(a, b) for b in range(top, bottom, 2) for a in range(left, right, 2) if max(zoomed.pixel(a, b)) < 60]
    groups = sorted(neighbour_groups(dark, 2), key=len, reverse=True)
    expect(groups, "the probe's black outline after Zoom to Selection", "no dark points")
    outline = groups[0]
    span = max(p[0] for p in outline) - min(p[0] for p in outline)
    expect(span > 100, "the probe zoomed to more than 100 pixels", "%d pixels" % span)
    per_pixel = probe_width / span
    origin_x, origin_y = at(0, 0)
    corner = (min(p[0] for p in outline) - origin_x + 40, max(p[1] for p in outline) - origin_y - 40)
    note("house-drawing: %.3f in a pixel in plan, zoomed" % per_pixel)
    before = settled(area(*VIEW))
    x.keys("Delete", settle=0.8)
    changed_from(before, area(*VIEW), "Delete of the probe house")
    bare_zoomed = settled(area(*VIEW))

    add_menu_tool("b", "House")
    size = (int(round(240 / per_pixel)), int(round(120 / per_pixel)))
    house_outline_clicks(corner, size)
    panel = settled(area(*PANEL))
    panel.save_png(os.path.join(pictures, "house-drawing-1-panel.png"))
    cx, cy = corner
    # "Edit Roof Type", at the panel's foot, then a click just inside each short wall's middle.
    scroll_panel_to_foot("house-drawing-1-panel-foot")
    click(HOUSE_EDIT_ROOF_TYPE, settle=1.0)
    shot("house-drawing-2-edit-roof-type")
    # The hovered wall's highlight is all a click changes in plan: the saved kinds tell.
    for wall_x in (cx + 4, cx + size[0] - 4):
        x.glide(*at(wall_x, cy - size[1] // 2 + 6))
        rest(0.5)
        x.glide(*at(wall_x, cy - size[1] // 2))
        rest(1.5)
        x.click(*at(wall_x, cy - size[1] // 2), settle=2.0)
    shot("house-drawing-3-gables")
    click(HOUSE_EDIT_ROOF_TYPE, settle=1.0)
    add_menu_tool("b", "Window")
    long_wall = (cx + size[0] // 2, cy)
    click_seen(at(*long_wall), area(*PANEL), "the click on the long wall")
    deselect()
    x.move(*at(*PARKED_POINTER))
    plan = settled(area(*VIEW))
    plan.save_png(os.path.join(pictures, "house-drawing-5-plan-symbol.png"))
    house_drawing_plan_look(bare_zoomed, plan, corner, size)
    perspective_picture("house-drawing-6-perspective-gables")
    to_plan()
    saved_path = os.path.join(designs, "house-drawing.swd")
    save_as(saved_path)
    text = design_text(saved_path)
    houses, windows = blocks(text, "Building"), blocks(text, "Window")
    check("house-drawing-one-house", len(houses) == 1, "one house", "%d" % len(houses))
    check("house-drawing-one-window", len(windows) == 1, "one window", "%d" % len(windows))
    if len(houses) != 1 or len(windows) != 1:
        raise StepFailed("saved %d houses and %d windows" % (len(houses), len(windows)))
    points, kinds = house_points(houses[0])
    width = max(p[0] for p in points) - min(p[0] for p in points)
    depth = max(p[1] for p in points) - min(p[1] for p in points)
    check("house-drawing-size", abs(width - 240) <= per_pixel + 0.5 and abs(depth - 120) <= per_pixel + 0.5,
          "a house 240 x 120 in", "%.1f x %.1f" % (width, depth))
    short = [k for i, k in enumerate(kinds) if abs(points[i][0] - points[(i + 1) % len(points)][0]) < 1]
    long_ = [k for i, k in enumerate(kinds) if abs(points[i][0] - points[(i + 1) % len(points)][0]) >= 1]
    check("house-drawing-gables", short == [1, 1] and long_ == [0, 0], "kind 1 on both short walls, 0 on the long",
          "short %s, long %s" % (short, long_))
    looks = re.findall(r"^Material=(.*?)\s*$", houses[0], re.M)
    custom = saved_value(houses[0], "CustomView")
    check("house-drawing-plan-material", len(looks) >= 2 and looks[1] == "*0*C4294967295" and custom == 1,
          "the roof's plan material the solid white colour (*0*C4294967295), each view's look on",
          "materials %s, CustomView=%s" % (looks[:2], custom))
    dist = saved_value(windows[0], "Dist")
    open_by_dialog(saved_path)
    time.sleep(1.0)  # the window manager places and focuses the new window
    again_path = os.path.join(designs, "house-drawing-again.swd")
    save_as(again_path)
    again = design_text(again_path)
    _, kinds_again = house_points(blocks(again, "Building")[0])
    check("house-drawing-kinds-kept", kinds_again == kinds, "the roof kinds kept", "%s vs %s" % (kinds_again, kinds))
    dist_again = saved_value(blocks(again, "Window")[0], "Dist")
    check("house-drawing-dist-kept", dist_again is not None and abs(dist_again - dist) <= 0.01,
          "the window's Dist within 0.01", "%s vs %s" % (dist_again, dist))
    check("house-drawing-dist-middle", dist is not None and abs(dist - 0.5) <= 0.05,
          "the window near the middle of the long wall", "Dist=%s" % dist)


# ---- custom models: two accessories made one editable model, one face given another picture

def step_lit_windows():
    """The hip house with a window in the middle of each wall, opened with "Show interior" on at
    21:00 and at 12:00, and with it off at 21:00. In perspective, before the first wall's middle,
    the window at 21:00 shows its lit room where the plain one shows its dark pane, the wall
    around it alike; the room at 12:00 is unlike the lit one."""
    new_design()
    to_plan()
    empty = os.path.join(designs, "lit-empty.swd")
    save_as(empty)
    seen = {}
    for name, hour, interior in (("night-interior", 21, True), ("night-plain", 21, False),
                                 ("noon-interior", 12, True)):
        at_hour = os.path.join(designs, "lit-at-%d.swd" % hour)
        hour_fixture(empty, at_hour, hour)
        path = os.path.join(designs, "lit-%s.swd" % name)
        doors_fixture(at_hour, path, True, interior)
        open_by_dialog(path)
        plan_after_open()
        seen[name] = perspective_picture("lit-%d-%s" % (len(seen) + 1, name))
    left, top, right, bottom = area(*VIEW)
    # Above the navigation wheel: it fades in and out with the pointer and the hour on its own.
    above_wheel = wheel_spot()[1] - 64
    changed = changed_blobs(seen["night-plain"], seen["night-interior"], (left, top, right, above_wheel))
    panes = [g for g in changed if len(g) >= 12]
    if not check("lit-room-at-night", bool(panes), "the lit room unlike the plain window's dark pane at 21:00",
                 "%d changed blobs of 12 points or more" % len(panes)):
        return
    pane = panes[0]
    pl, pt = min(p[0] for p in pane), min(p[1] for p in pane)
    pr, pb = max(p[0] for p in pane), max(p[1] for p in pane)
    middle = (left + right) / 2.0
    check("lit-room-in-the-window", pl <= middle + 40 and pr >= middle - 40 and
          sum(len(g) for g in changed) <= 2 * len(pane) + 20,
          "the change in the first wall's window before the camera, the wall around it alike",
          "largest change %s of %d points, %d in all" % ((pl, pt, pr, pb), len(pane), sum(len(g) for g in changed)))

    def mean(picture):
        cells = [picture.pixel(a, b) for b in range(pt, pb + 1, 3) for a in range(pl, pr + 1, 3)]
        return tuple(sum(c[i] for c in cells) / len(cells) for i in range(3))
    night, noon = mean(seen["night-interior"]), mean(seen["noon-interior"])
    check("lit-room-by-day", distance(night, noon) > 20, "the room at 12:00 unlike the lit room at 21:00",
          "mean colours %s / %s" % (tuple(int(v) for v in night), tuple(int(v) for v in noon)))


# ---- a window on each wall (helper "window-walls"): a drawn house, Add > Window and a click on
# the middle of each wall, the east one first


WALLS_HOUSE = (260, 330, 460, 500)     # the house's corners as clicked: left, top, right, bottom
WALLS_ZOOM_AT, WALLS_ZOOM_STEPS = (360, 414), 24


def window_walls_lines(plan):
    """The house's wall lines in plan, as the snapped clicks left them: the box (left, top, right,
    bottom, in the layout's pixels) of the middles of its black outline band, which is some pixels
    thick this close in."""
    left, top, right, bottom = area(*VIEW)
    dark = [(a, b) for b in range(top, bottom, 2) for a in range(left, right, 2) if max(plan.pixel(a, b)) < 60]
    groups = sorted(neighbour_groups(dark, 2), key=len, reverse=True)
    expect(groups, "the house's black outline in plan", "no dark points")
    g = groups[0]
    l, t, r, b = min(p[0] for p in g), min(p[1] for p in g), max(p[0] for p in g), max(p[1] for p in g)
    row = (t + b) // 2
    thick = 1
    while thick < (r - l) // 4 and max(plan.pixel(l + thick, row)) < 60:
        thick += 1
    half = thick // 2
    ox, oy = at(0, 0)
    return l + half - ox, t + half - oy, r - half - ox, b - half - oy


def window_walls_spot(house, window, lines):
    """Where the saved window hangs on the screen: its fraction along the wall that starts at the
    point of its id, the saved footprint laid over the wall lines (z grows up the screen)."""
    points = [(float(m.group(1)), float(m.group(2)), int(float(m.group(3)))) for m in
              re.finditer(r"^P\d+=([-\d.e]+),[-\d.e]+,([-\d.e]+),[-\d.e]+,([-\d.e]+)", house, re.M)]
    ids = [p[2] for p in points]
    wall, dist = int(saved_value(window, "ID")), saved_value(window, "Dist")
    if wall not in ids or dist is None:
        raise StepFailed("the window's wall %s not among the house's points %s" % (wall, ids))
    k = ids.index(wall)
    (x0, z0, _), (x1, z1, _) = points[k], points[(k + 1) % len(points)]
    xs, zs = [p[0] for p in points], [p[1] for p in points]
    l, t, r, b = lines
    wx, wz = x0 + (x1 - x0) * dist, z0 + (z1 - z0) * dist
    return (int(round(l + (wx - min(xs)) / (max(xs) - min(xs)) * (r - l))),
            int(round(b - (wz - min(zs)) / (max(zs) - min(zs)) * (b - t))))


def window_walls_mark(before, after, point):
    """How many points within 8 pixels of the point turned darker between the two pictures."""
    px, py = at(*point)
    return sum(1 for b in range(py - 8, py + 9) for a in range(px - 8, px + 9)
               if sum(after.pixel(a, b)) + 60 < sum(before.pixel(a, b)))


def step_window_walls():
    """Add > House drawn by four clicks and a right click; Add > Window and a click on the
    middle of each of its walls, east, north, west, south: each window's symbol is drawn across
    its wall in plan (new points darker where it was clicked) and saved on a wall of its own near
    its middle; then a click where each saved window hangs selects that window alone, which
    Delete takes away (the house and the other windows stay)."""
    new_design()
    to_plan()
    # Closer in, so that a window's symbol is some pixels across the wall's line.
    x.move(*at(*WALLS_ZOOM_AT))
    x.wheel(True, WALLS_ZOOM_STEPS)
    settled(area(*VIEW))
    l, t, r, b = WALLS_HOUSE
    add_menu_tool("b", "House")
    draw_outline([(l, b), (r, b), (r, t), (l, t)])
    deselect()
    x.move(*at(*PARKED_POINTER))
    lines = window_walls_lines(settled(area(*VIEW)))
    l, t, r, b = lines
    walls = [("east", (r, (t + b) // 2)), ("north", ((l + r) // 2, t)), ("west", (l, (t + b) // 2)),
             ("south", ((l + r) // 2, b))]
    ids = set()
    spots = []
    for name, point in walls:
        x.move(*at(*PARKED_POINTER))
        before = settled(area(*VIEW))
        add_menu_tool("b", "Window")
        x.glide(*at(point[0] + 6, point[1] + 6))
        rest(0.3)
        x.glide(*at(*point))
        rest(0.5)
        click_seen(at(*point), area(*PANEL), "the click on the %s wall" % name)
        deselect()
        x.move(*at(*PARKED_POINTER))
        after = settled(area(*VIEW))
        after.save_png(os.path.join(pictures, "walls-1-%s.png" % name))
        marked = window_walls_mark(before, after, point)
        note("window-walls: %d new dark points at the %s wall's middle" % (marked, name))
        check("window-walls-%s-drawn" % name, marked >= 4, "the %s wall's window drawn in plan" % name,
              "%d new dark points" % marked)
        path = os.path.join(designs, "walls-%s.swd" % name)
        save_as(path)
        text = design_text(path)
        found = blocks(text, "Window")
        new = [w for w in found if saved_value(w, "ID") not in ids]
        check("window-walls-%s-saved" % name, len(found) == len(ids) + 1 and len(new) == 1 and
              abs((saved_value(new[0], "Dist") or 0) - 0.5) <= 0.1,
              "one more window, on a wall of its own, near its middle", "%d windows, new %s" %
              (len(found), [(saved_value(w, "ID"), saved_value(w, "Dist")) for w in new]))
        ids.update(saved_value(w, "ID") for w in new)
        spots.append(window_walls_spot(blocks(text, "Building")[0], new[0], lines))
    note("window-walls: wall lines %s; the windows hang at %s" % (lines, spots))
    select_tool()
    for (name, _), point in zip(walls, spots):
        x.move(*at(*PARKED_POINTER))
        before = settled(area(*VIEW))
        panel = panel_now()
        x.glide(*at(point[0] + 6, point[1] + 6))
        rest(0.3)
        x.glide(*at(*point))
        rest(0.5)
        x.click(*at(*point), settle=1.0)
        shown = settled(area(*PANEL))
        shown.save_png(os.path.join(pictures, "walls-2-%s-clicked.png" % name))
        check("window-walls-%s-picked" % name, panel_share(panel, shown) > 0.01,
              "the click on the %s wall's window selecting something" % name, "the panel unchanged")
        x.keys("Delete", settle=0.8)
        changed_from(before, area(*VIEW), "Delete of the %s wall's window" % name)
        deselect()
        path = os.path.join(designs, "walls-deleted-%s.swd" % name)
        save_as(path)
        text = design_text(path)
        left = len(blocks(text, "Window"))
        check("window-walls-%s-selectable" % name, len(blocks(text, "Building")) == 1 and
              left == 3 - [w for w, _ in walls].index(name),
              "the click on the %s window selecting it alone: Delete left the house and the other windows" % name,
              "%d houses, %d windows" % (len(blocks(text, "Building")), left))


STEPS = [("houses", step_houses), ("doors-windows", step_doors_windows), ("window-pair", step_window_pair),
         ("house-drawing", step_house_drawing), ("lit-windows", step_lit_windows),
         ("window-walls", step_window_walls)]
