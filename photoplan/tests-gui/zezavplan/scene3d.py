# The 3D Design Wizard and the 3D Design's "Edit..." as a user meets them: Sodwick ZezavPlan
# starts Sodwick Designer for each, and what the designer hands back is drawn into the
# photograph.
import math
import os
import subprocess
import time

import make_photo_data
import xsession
from zezavplan.session import *  # noqa: F401,F403


def utf16_text(path):
    with open(path, "rb") as f:
        return f.read().decode("utf-16")


def section(text, name, first=0):
    """The lines of the first [Class]=name section at or after the offset, up to the next one."""
    at = text.index("[Class]=%s\r\n" % name, first)
    end = text.index("[Class]=", at + 8)
    return text[at:end]


def moved(block, dx, dz):
    """A section's shapes moved in plan: their transforms, the identity, made a translation."""
    return block.replace("Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1",
                         "Xform=1,0,0,0,0,1,0,0,0,0,1,0,%d,0,%d,1" % (dx, dz))


def with_key(block, key, value):
    lines = block.split("\r\n")
    return "\r\n".join("%s=%s" % (key, value) if line.startswith(key + "=") else line for line in lines)


# Plan x of each object's middle, all on the line z = 240: from left to right the region (480 in
# square, under the maple), the maple, the pool (240 in wide, 480 long, from the pool wizard's
# first style), the pond (the pond wizard's first style, 240 by 180, no rocks) and a patio set.
SCENE_REGION_X, SCENE_PLANT_X, SCENE_POOL_X, SCENE_POND_X, SCENE_ACCESSORY_X = 240, 240, 840, 1320, 1680
SCENE_Z = 240


def scene3d_fixture(path):
    """A design as Sodwick Designer saves one, from the sample design (its settings, terrain and
    region, its maple) and the pool and pond styles the wizards add, with an accessory."""
    garden = utf16_text(os.path.join(source_dir, "data", "samples", "Front Garden.swd"))
    pool = utf16_text(os.path.join(source_dir, "data", "pool", "style", "Pool Style1.sty"))
    pond = utf16_text(os.path.join(source_dir, "data", "pond", "Pond Style1.sty"))
    head = garden[:garden.index("[Class]=Terrain")]
    tail = garden[garden.index("[Class]=END_OBJECTS"):]
    terrain = section(garden, "Terrain")
    region = moved(section(garden, "Region"), SCENE_REGION_X, SCENE_Z)
    maple = section(garden, "Plant", garden.index("CustCommon=Maple") - 400)
    maple = with_key(maple, "Pos", "%d,0,%d" % (SCENE_PLANT_X, SCENE_Z))
    pool_block = moved(section(pool, "Pool"), SCENE_POOL_X - 120, 0)
    pond_block = with_key(moved(section(pond, "Pond"), SCENE_POND_X, SCENE_Z), "RockBorder", "0")
    accessory = ("[Class]=Accessory\r\nIndex=9510\r\nMagic=1\r\nIndex=-1\r\nMagic=0\r\nLayer=0\r\n"
                 "AdvFlags=4294966207\r\nPlanShadowOffset=6\r\nPath=data\\accessory\\Patio Set8.bfm\r\n"
                 "Elevation=0\r\nPos=%d,0,%d\r\nSize=0,0,0\r\nAngles=0,0,0\r\nAlignToTerrain=0\r\n"
                 "SnapToSurf=1\r\nAspect=1\r\nMirror=0\r\n" % (SCENE_ACCESSORY_X, SCENE_Z))
    text = head + terrain + region + maple + pool_block + pond_block + accessory + tail
    with open(path, "wb") as f:
        f.write(b"\xff\xfe" + text.encode("utf-16-le"))


def open_design_wizard():
    """Tools > 3D Design Wizard... (the third enabled item of a new design's Tools menu, the plant
    wizard greyed): its window."""
    focus(photo_title)
    x.keys("Escape", settle=0.3)
    x.keys("Alt_L", "t", settle=0.8)
    for _ in range(2):
        x.keys("Down", settle=0.2)
    x.keys("Return", settle=1.0)
    try:
        return wait_for("the 3D Design Wizard", 20, lambda: xsession.find_window("3D Design Wizard"))
    except StepFailed:
        shot("scene-wizard-not-open")
        raise


def designer_ready(program):
    """Sodwick Designer's window, once it shows, past its once-only notice."""
    designer_started(program, "the photo program")
    settled(6)
    return main_window("Sodwick Designer")


def close_designer():
    closes = text_of(designer_log).count("Close complete")
    w = main_window("Sodwick Designer")
    frame = xsession.frame_of(w) if w else None
    if frame:
        x.click(frame[2] - 10, (frame[1] + w.top) // 2, settle=1.0)
    wait_for("Sodwick Designer to close", 60, lambda: text_of(designer_log).count("Close complete") > closes)
    wait_for("Sodwick Designer's window gone", 30, lambda: not main_window("Sodwick Designer"))


WIZARD_RUN = (126, 114)   # the wizard's "Run Sodwick Designer 2023" button, from its window's corner
QUESTION_YES = (362, 109)  # the question's Yes, from its window's corner


def photo_back():
    """The photo program's window shown again: a round trip leaves it minimised, and the user then
    restores it (the window manager activates it)."""
    if main_window(photo_title):
        return
    note("the photo program stayed minimised after the designer: restored")
    subprocess.run(["xdotool", "search", "--name", "^" + photo_title, "windowactivate"], env=env,
                   capture_output=True)
    wait_for("the photo program's window", 20, lambda: main_window(photo_title))
    time.sleep(1.0)


def click_starting_designer(point):
    """A click on a button that starts the designer: the photo program answers nothing until the
    designer ends, so the click waits for no answer."""
    answering = x.answering
    x.answering = None
    try:
        x.click(*point, settle=0.5)
    finally:
        x.answering = answering


# The strip of page 2 below its Run button, from the wizard window's corner, where the page says
# what to do once the designer is closed: the last page has no text there.
WIZARD_AFTER_STRIP = (20, 128, 360, 40)


def wizard_after_strip(wizard):
    left, top, width, height = WIZARD_AFTER_STRIP
    return x.grab(wizard.left + left, wizard.top + top, width, height)


def wizard_past(page_2):
    """The wizard's window once it shows a page other than page 2, else None."""
    wizard = xsession.find_window("3D Design Wizard")
    return wizard if wizard and wizard_after_strip(wizard) != page_2 else None


def wizard_round_trip(photo, in_designer):
    """The wizard's page 2 and its Run: the designer started, in_designer done in it, and closed by
    its window's close button. Returns the wizard and page 2's strip below its Run button, which
    tells when the page the design's return posts has come."""
    wizard = open_design_wizard()
    wizard_next(wizard)
    time.sleep(1.0)
    shot("scene-wizard-run-page")
    page_2 = wizard_after_strip(xsession.find_window("3D Design Wizard") or wizard)
    click_starting_designer(wizard.at(*WIZARD_RUN))
    designer_ready(photo)
    in_designer()
    close_designer()
    return wizard, page_2


def question_box():
    """The photo program's own message box (a small window under its title), or None."""
    boxes = [w for w in xsession.windows() if w.title == photo_title and 0 < w.width < 700 and
             xsession.viewable(w.id)]
    return boxes[0] if boxes else None


def photo_view(points):
    """The photograph's rectangle on the screen."""
    left, top = photo_screen(points, (0, 0))
    right, bottom = photo_screen(points, (make_photo_data.WIDTH, make_photo_data.HEIGHT))
    return left, top, right, bottom


def changed_clusters(before, after, view, tolerance=30):
    """The runs of screen columns of the photograph where the picture differs from before (2 or
    more changed points, every other row), split where 10 columns or more change nothing: each
    as (first column, last column, changed points, their mean column); runs of fewer than 20
    points are left out."""
    left, top, right, bottom = view
    counts = {}
    for px in range(left + 2, right - 2):
        n = 0
        for py in range(top + 2, bottom - 2, 2):
            p, q = before.pixel(px, py), after.pixel(px, py)
            if max(abs(p[0] - q[0]), abs(p[1] - q[1]), abs(p[2] - q[2])) > tolerance:
                n += 1
        if n >= 2:
            counts[px] = n
    runs = []
    for px in sorted(counts):
        if runs and px - runs[-1][-1] < 10:
            runs[-1].append(px)
        else:
            runs.append([px])
    found = []
    for run in runs:
        total = sum(counts[c] for c in run)
        if total >= 20:
            found.append((run[0], run[-1], total, sum(c * counts[c] for c in run) / total))
    return found


# Plan x of the objects that draw into the photograph, left to right: the maple, the pool, the
# pond and the patio set (the region draws nothing: a region paints the ground it lies on, and
# the photo scene takes no ground but what the pools and ponds open).
SCENE_DRAWN = [("plant", SCENE_PLANT_X), ("pool", SCENE_POOL_X), ("pond", SCENE_POND_X),
               ("accessory", SCENE_ACCESSORY_X)]


def check_objects_drawn(name, clusters):
    """One run of changed columns for each object that draws, in their order from left to right,
    each where its plan x puts it: the runs' middles on one straight line through the plan x (a
    row of objects at one depth seen from the front), within 6 % of the row's width on the
    screen. The fitted line, or None."""
    note("%s: changed columns %s" % (name, ["%d..%d (%d points)" % (a, b, n) for a, b, n, _ in clusters]))
    if len(clusters) != len(SCENE_DRAWN):
        check(name, False, "one run of changed columns for each of %s" % [n for n, _ in SCENE_DRAWN],
              "%d runs" % len(clusters))
        return None
    xs = [px for _, px in SCENE_DRAWN]
    ys = [m for _, _, _, m in clusters]
    mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
    slope = sum((a - mx) * (b - my) for a, b in zip(xs, ys)) / sum((a - mx) ** 2 for a in xs)
    misses = [abs(my + slope * (a - mx) - b) for a, b in zip(xs, ys)]
    width = clusters[-1][1] - clusters[0][0]
    check(name, slope > 0 and max(misses) <= 0.06 * width,
          "each object's run where its plan x puts it (within %.0f px)" % (0.06 * width),
          ["%s at %.0f, %.0f px off the line" % (n, b, d) for (n, _), b, d in zip(SCENE_DRAWN, ys, misses)])
    return clusters


def deselected(points):
    """A click on the photograph's sky: nothing selected, the view settled."""
    x.click(*photo_screen(points, make_photo_data.PROBES["sky"]), settle=1.0)
    return settled(12)


def block_of(path):
    """The photo scene block of the one 3D Design of a saved photo design, or None."""
    found = saved_objects(path, "ZezavDesign")
    if len(found) != 1:
        return None
    return scene_block(found[0])


def check_block(name, block, regions):
    """The block as the designer writes it, holding the ground volume cut by the pool and the
    pond, and the design: the objects of the fixture and so many regions."""
    head = [int.from_bytes(block[i:i + 4], "little") for i in range(0, 24, 4)] if block and len(block) >= 24 else []
    check(name + "-header", head[:3] == [0x90387594, 102, 24] and head[5] == len(block) and
          head[3] + head[4] == len(block), "magic, 102, 24, the design up to the block's end", head)
    if len(head) < 6:
        return
    model = block[24:head[3]]
    check(name + "-ground-volume", b"fx_clipmesh" in model or "fx_clipmesh".encode("utf-16-le") in model,
          "the ground volume cut by the pool and the pond in the block's model", len(model))
    design = block[head[3]:].decode("utf-16", errors="replace")
    classes = [c for c in design.replace("\r", "").split("\n") if c.startswith("[Class]=")]
    seen = {c[8:]: classes.count(c) for c in classes}
    check(name + "-design", all(seen.get(c) == 1 for c in ("Plant", "Pool", "Pond", "Accessory")) and
          seen.get("Region") == regions, "the plant, the pool, the pond, the accessory and %d region(s)" % regions,
          seen)


def pool_pixel(first, shown, drawn, view, otherwise):
    """A pixel of the pool, where the design draws: the middle of the changed rows of the pool's
    run of columns (the second of those drawn), or otherwise when there is none."""
    if drawn:
        column = int(drawn[1][3])
        hits = [(column, py) for py in range(view[1], view[3], 2)
                if xsession.distance(shown.pixel(column, py), first.pixel(column, py)) > 30]
        if hits:
            return hits[len(hits) // 2]
    return otherwise


def marks_box(selected, plain, view):
    """The box of the selection's marks over the photograph: the pixels white in the picture with
    the selection and not in the plain one (the dashed rectangle around the selection is white,
    and nothing of the photograph is)."""
    box = None
    for py in range(view[1] + 2, view[3] - 2):
        for px in range(view[0] + 2, view[2] - 2):
            p, q = selected.pixel(px, py), plain.pixel(px, py)
            if min(p) >= 250 and min(q) < 250:
                box = (px, py, px, py) if box is None else (min(box[0], px), min(box[1], py), max(box[2], px),
                                                            max(box[3], py))
    return box


def shifted(box, base, dx, dy, tolerance):
    """Whether a box is the base box moved by (dx, dy), each edge within the tolerance."""
    return box is not None and base is not None and all(
        abs(box[i] - base[i] - (dx, dy)[i % 2]) <= tolerance for i in range(4))


def saved_pos(path, key="Pos"):
    found = saved_objects(path, "ZezavDesign")
    return [float(v) for v in found[0][key].split(",")] if len(found) == 1 and key in found[0] else None


# The drag of the selected 3D Design, in screen pixels: left and down, the design staying over the
# photograph.
DESIGN_DRAG = (-40, 60)


def run_design_drag(points, view, first, shown, drawn, saved_edit):
    """The 3D Design clicked (a pixel of its pool) and dragged by DESIGN_DRAG with the select tool:
    its marks and its drawing follow the pointer; Ctrl+Z puts both back, Ctrl+Shift+Z moves them
    again; saved, its Pos is moved by the drag's distance on the photo plane (the photograph 200
    units high), and the design opened again draws where it was moved to. The picture of the
    moved design (nothing selected) and its changed columns."""
    grab = pool_pixel(first, shown, drawn, view, photo_screen(points, (600, 400)))
    dx, dy = DESIGN_DRAG
    drawn_at = changed_box(first, shown, *view)
    x.glide(*grab)
    x.click(*grab, settle=1.5)
    selected = settled(8)
    shot("scene-drag-1-selected")
    marks = marks_box(selected, first, view)
    x.button(1, True)
    x.glide(grab[0] + dx, grab[1] + dy, steps=12, pause=0.05)
    time.sleep(0.5)
    x.button(1, False)
    dragged = settled(8)
    shot("scene-drag-2-dragged")
    marks_dragged = marks_box(dragged, first, view)
    x.keys("Control_L", "z", settle=1.0)
    undone = settled(8)
    shot("scene-drag-3-undone")
    marks_undone = marks_box(undone, first, view)
    x.keys("Control_L", "Shift_L", "z", settle=1.0)
    redone = settled(8)
    shot("scene-drag-4-redone")
    marks_redone = marks_box(redone, first, view)
    moved = deselected(points)
    shot("scene-drag-5-moved")
    drawn_moved = changed_box(first, moved, *view)
    note("scene drag by %s: marks %s, dragged %s, undone %s, redone %s; drawn %s, moved %s" % (
        DESIGN_DRAG, marks, marks_dragged, marks_undone, marks_redone, drawn_at, drawn_moved))
    check("scene-drag-marks-follow", shifted(marks_dragged, marks, dx, dy, 6),
          "the selection's marks moved by the drag %s (6 px)" % (DESIGN_DRAG,), (marks, marks_dragged))
    check("scene-drag-undo", shifted(marks_undone, marks, 0, 0, 2) and shifted(marks_redone, marks_dragged, 0, 0, 2),
          "Ctrl+Z: the marks back where they were; Ctrl+Shift+Z: moved again (2 px)",
          (marks, marks_undone, marks_dragged, marks_redone))
    check("scene-drag-drawn-moved", shifted(drawn_moved, drawn_at, dx, dy, 6),
          "the drawn design moved by the drag %s (6 px)" % (DESIGN_DRAG,), (drawn_at, drawn_moved))
    saved = saved_as("scene3d-moved.swh")
    before, after = saved_pos(saved_edit), saved_pos(saved)
    unit = 200.0 / (view[3] - view[1])
    expected = (before[0] + dx * unit, before[2] - dy * unit) if before else None
    check("scene-drag-saved", after is not None and expected is not None and after[1] == 0 and
          abs(after[0] - expected[0]) <= 4 * unit and abs(after[2] - expected[1]) <= 4 * unit,
          "Pos moved on the photo plane by the drag: x %+.1f, z %+.1f units (4 px)" % (dx * unit, -dy * unit),
          (before, after))
    again = reopen_and_save_again(saved, "scene3d-moved")
    reopened = deselected(points)
    shot("scene-drag-6-reopened")
    drawn_reopened = changed_box(first, reopened, *view)
    check("scene-drag-reopened", shifted(drawn_reopened, drawn_moved, 0, 0, 3) and saved_pos(again) == after,
          "opened again, the design drawn where it was moved to (3 px) and saved with the same Pos",
          (drawn_moved, drawn_reopened, after, saved_pos(again)))
    drawn = check_objects_drawn("scene-drag-objects-drawn", changed_clusters(first, reopened, view))
    run_design_turn(points, view, first, reopened, drawn, again)
    return reopened, drawn


# The rotate handle dragged down along the selection's left edge: a turn of some 15 degrees about
# the middle of the design's rectangle.
DESIGN_TURN_DRAG = 60


def run_design_turn(points, view, first, shown, drawn, saved):
    """The 3D Design selected and turned by the rotate handle on the top-left corner of its marks:
    "Angles" turns, and Pos turns by as much about the middle of the design's rectangle (the
    middle of its bounds, where a single object turns), keeping its distance from it. Ctrl+Z puts
    the marks back."""
    grab = pool_pixel(first, shown, drawn, view, photo_screen(points, (600, 400)))
    x.glide(*grab)
    x.click(*grab, settle=1.5)
    selected = settled(8)
    marks = marks_box(selected, first, view)
    if not marks:
        check("scene-turn-selected", False, "the 3D Design selected, its marks drawn", marks)
        return
    handle = (marks[0] + 1, marks[1] + 1)
    x.glide(*handle)
    settled(4)
    x.button(1, True)
    x.glide(handle[0], handle[1] + DESIGN_TURN_DRAG, steps=12, pause=0.05)
    time.sleep(0.5)
    x.button(1, False)
    turned = settled(8)
    shot("scene-turn-1-turned")
    marks_turned = marks_box(turned, first, view)
    turned_file = saved_as("scene3d-turned.swh")
    x.keys("Control_L", "z", settle=1.0)
    undone = settled(8)
    shot("scene-turn-2-undone")
    marks_undone = marks_box(undone, first, view)
    pos, angles = saved_pos(saved), saved_pos(saved, "Angles")
    pos_turned, angles_turned = saved_pos(turned_file), saved_pos(turned_file, "Angles")
    note("scene turn: marks %s, turned %s, undone %s; Pos %s to %s, Angles %s to %s" % (
        marks, marks_turned, marks_undone, pos, pos_turned, angles, angles_turned))
    # The pivot: the middle of the marks (the design's rectangle) on the photo plane.
    unit = 200.0 / (view[3] - view[1])
    pivot = (((marks[0] + marks[2]) / 2.0 - view[0]) * unit, (view[3] - (marks[1] + marks[3]) / 2.0) * unit)
    if not (pos and pos_turned and angles and angles_turned):
        check("scene-turn-saved", False, "Pos and Angles saved before and after the turn", (pos, pos_turned))
    else:
        arm = (pos[0] - pivot[0], pos[2] - pivot[1])
        arm_turned = (pos_turned[0] - pivot[0], pos_turned[2] - pivot[1])
        swept = abs(math.degrees(math.atan2(arm[0] * arm_turned[1] - arm[1] * arm_turned[0],
                                            arm[0] * arm_turned[0] + arm[1] * arm_turned[1])))
        turn = abs(angles_turned[1] - angles[1])
        check("scene-turn-about-middle", turn >= 5 and abs(math.hypot(*arm_turned) - math.hypot(*arm)) <= 1.5 and
              abs(swept - turn) <= 6,
              '"Angles" turned by 5 degrees or more, Pos turned by as much about the middle of the rectangle %s, '
              'at the same distance (1.5 units, 6 degrees)' % ("(%.1f, %.1f)" % pivot),
              "turned %.1f degrees; Pos %.1f units from it, then %.1f, swept %.1f degrees" % (
                  turn, math.hypot(*arm), math.hypot(*arm_turned), swept))
    check("scene-turn-undo", shifted(marks_undone, marks, 0, 0, 2), "Ctrl+Z: the marks back where they were (2 px)",
          (marks, marks_undone))
    deselected(points)


def run_scene3d_empty():
    """Tools > 3D Design Wizard..., Next, "Run Sodwick Designer 2023"; the designer closed at once
    by its window's close button: its new design shows nothing, so the wizard asks question
    9333 ("The 3D design was empty or did not contain any supported 3D objects..."); Yes ends the
    wizard, and the photo design holds no 3D Design (saved: no ZezavDesign) and shows the
    photograph as before."""
    photo, first, points = started_photo_design()
    view = photo_view(points)
    wizard_round_trip(photo, lambda: None)
    check("scene-empty-refused", "ZezavScene: nothing visible to export" in text_of(designer_log),
          "the designer's log: nothing visible to export", text_of(designer_log).split("\n")[-4:])
    try:
        box = wait_for("question 9333", 20, question_box)
    except StepFailed:
        shot("scene-empty-no-question")
        raise StepFailed("no question after an empty design: the wizard went on (%s)" %
                         ("its last page" if xsession.find_window("3D Design Wizard") else "no wizard"))
    shot("scene-empty-1-question")
    check("scene-empty-question", box.width > 400 and box.height < 200,
          "the question box of the photo program", box)
    click_until_closed(photo_title, lambda w: w.at(w.width * QUESTION_YES[0] // 500, w.height * QUESTION_YES[1] // 133),
                       photo)
    wait_for("the wizard to end", 20, lambda: xsession.find_window("3D Design Wizard") is None)
    photo_back()
    shown = deselected(points)
    shot("scene-empty-2-photo")
    clusters = changed_clusters(first, shown, view)
    check("scene-empty-nothing-drawn", not clusters, "the photograph as before the wizard", clusters)
    saved = saved_as("scene-empty.swh")
    check("scene-empty-no-object", not saved_objects(saved, "ZezavDesign"), "no 3D Design in the saved design",
          len(saved_objects(saved, "ZezavDesign")))
    quit_by_close(photo, photo_title, photo_log, "scene-empty-closed")


# The 3D Design panel's "Edit..." button; the designer's view, where the region is drawn on the
# ground near its camera (window coordinates).
DESIGN_EDIT_BUTTON = (785, 357)
DESIGN_WIDTH_FIELD = (977, 190)  # the panel's Width field
DESIGN_REGION_POINTS = [(200, 560), (420, 560), (420, 630), (200, 630)]


def run_scene3d_objects():
    """Tools > 3D Design Wizard..., Next, "Run Sodwick Designer 2023"; in the designer File > Open
    a design holding a region, a maple, a pool, a pond and a patio set in a row, closed by its
    window's close button; Finish: the 3D Design shows each object that draws in the photograph
    where it stands in the row; saved, its block holds the ground volume cut by the pool and the
    pond and the design. Then the 3D Design clicked and "Edit...": the designer opens the
    design, Add > Landscape > Region draws a second region on its ground, and the close brings
    a new block back: each object again where it stood, the block's design with both regions."""
    photo, first, points = started_photo_design()
    view = photo_view(points)
    fixture = os.path.join(designs, "scene3d.swd")
    scene3d_fixture(fixture)

    def open_fixture():
        file_dialog("Sodwick Designer", "o", "Open", fixture)
        wait_for("the design opened", 60, lambda: "scene3d.swd" in text_of(designer_log))
        settled(10)
        shot("scene-1-designer")
    _, page_2 = wizard_round_trip(photo, open_fixture)
    photo_back()
    box = question_box()
    if box:
        shot("scene-refused")
        raise StepFailed("the design was refused by the wizard's question")
    # The wizard still shows page 2 until the photo program, back from the designer, has taken
    # the page change the design's return posted: a click before it would be page 2's Next.
    wizard = wait_for("the wizard's last page", 30, lambda: wizard_past(page_2))
    time.sleep(1.0)
    wizard_next(wizard)
    wait_for("the wizard to end", 30, lambda: xsession.find_window("3D Design Wizard") is None)
    shown = deselected(points)
    shot("scene-2-finished")
    drawn = check_objects_drawn("scene-objects-drawn", changed_clusters(first, shown, view))
    saved = saved_as("scene3d.swh")
    block = block_of(saved)
    check_block("scene-block", block, 1)

    # "Edit...": a click on the pool selects the 3D Design; its panel's button starts the designer.
    target = (int(drawn[1][3]), (view[1] + view[3]) // 2) if drawn else photo_screen(points, (600, 400))
    probe = [(px, py) for py in range(view[1], view[3], 2) for px in (target[0],)
             if xsession.distance(shown.pixel(px, py), first.pixel(px, py)) > 30]
    if probe:
        target = probe[len(probe) // 2]
    x.click(*target, settle=1.5)
    settled(8)
    shot("scene-3-selected")
    click_starting_designer(DESIGN_EDIT_BUTTON)
    w = designer_ready(photo)
    shot("scene-4-editing")
    focus("Sodwick Designer")
    x.keys("Escape", settle=0.3)
    x.keys("Alt_L", "a", settle=0.8)
    x.keys("l", settle=0.6)
    x.keys("Return", settle=1.0)
    settled(4)
    for px, py in DESIGN_REGION_POINTS:
        x.glide(w.left + px, w.top + py)
        x.click(w.left + px, w.top + py, settle=0.8)
    x.right_click(w.left + DESIGN_REGION_POINTS[-1][0], w.top + DESIGN_REGION_POINTS[-1][1], settle=1.5)
    settled(6)
    shot("scene-5-region-drawn")
    close_designer()
    photo_back()
    edited = deselected(points)
    shot("scene-6-edited")
    again = check_objects_drawn("scene-edit-objects-drawn", changed_clusters(first, edited, view))
    if drawn and again:
        moved_by = [abs(a[3] - b[3]) for a, b in zip(drawn, again)]
        check("scene-edit-in-place", max(moved_by) <= 6, "each object where it stood before the edit (6 px)",
              ["%.0f px" % d for d in moved_by])
    saved_edit = saved_as("scene3d-edited.swh")
    edited_block = block_of(saved_edit)
    check("scene-edit-new-block", edited_block is not None and edited_block != block,
          "a new block from the designer", len(edited_block or b""))
    check_block("scene-edit-block", edited_block, 2)
    edited, again = run_design_drag(points, view, first, edited, again, saved_edit)

    # Made 600 wide in its panel, the 3D Design is drawn as its photo camera sees it, like every
    # photo object (only a mask's outline is cut to the photograph): what reaches beyond the
    # photograph's edges is drawn on the margin around it.
    grab = pool_pixel(first, edited, again, view, target)
    x.glide(*grab)
    x.click(*grab, settle=1.5)
    before_size = settled(8)
    x.click(*DESIGN_WIDTH_FIELD, settle=0.5)
    x.keys("Control_L", "a", settle=0.2)
    x.type("600")
    x.keys("Return", settle=1.0)
    grown = deselected(points)
    shot("scene-7-grown")
    margins = {"left": (max(view[0] - 24, 0), view[1] + 2, view[0] - 2, view[3] - 2),
               "right": (view[2] + 2, view[1] + 2, view[2] + 24, view[3] - 2),
               "above": (view[0] + 2, max(view[1] - 90, 0), view[2] - 2, view[1] - 2),
               "below": (view[0] + 2, view[3] + 2, view[2] - 2, view[3] + 90)}
    shares = {side: xsession.changed_share(before_size, grown, *r) for side, r in margins.items()}
    note("scene: the margins beside the photograph changed by the wider design: %s" % {
        k: round(v, 3) for k, v in shares.items()})
    check("scene-drawn-beyond-photograph", max(shares.values()) > 0.01,
          "the 3D Design made 600 wide drawn on the margin beside the photograph, not cut at its edge",
          {k: round(v, 3) for k, v in shares.items()})
    quit_by_close(photo, photo_title, photo_log, "scene-closed")


STEPS = [("scene3dempty", run_scene3d_empty), ("scene3dobjects", run_scene3d_objects)]
