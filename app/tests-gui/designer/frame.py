# The main window's frame: the File menu's recent designs, the environment settings of the
# perspective toolbar, the page setup and its rulers, the tool bars' icons in each colour scheme,
# and a selected plant's panel kept open while each scheme is chosen.
import collections
import os
import re
import shutil
import time

import xsession
from designer.daylight import RAYS_HOURS, rays_fixture
from designer.session import *  # noqa: F401,F403


def step_recent_files():
    """File lists the designs last opened: a design saved as first.swd, a new design started,
    and the File menu's first recent entry (key 1) opens first.swd again. Then File Open given
    a text file and an empty file under a design's name: each is refused as no design file (not
    as a design of an unsupported version), and first.swd stays open."""
    new_design()
    path = os.path.join(designs, "first.swd")
    save_as(path)
    new_design()
    title = open_first_recent("first.swd", "recent-1-file-menu")
    shot("recent-2-after-key-1")
    if not title.endswith("first.swd"):
        escape_all()
    expect(title.endswith("first.swd"), "the File menu's first recent entry to open first.swd", "the title %r" % title)
    for name, content in (("notes.swd", b"shopping list: mulch, edging\n"), ("empty.swd", b"")):
        path = os.path.join(designs, name)
        with open(path, "wb") as f:
            f.write(content)
        said = "%s is not a design file." % name
        file_dialog("o", "Open", path)
        try:
            wait_for("the error box's text in the log", 30, lambda: said in log_text())
        except StepFailed:
            pass
        shot("recent-3-open-" + name)
        x.keys("Return", settle=1.0)
        click(HELPBAR)
        expect(said in log_text(), "the error box saying %r" % said,
               "the log's last lines %r" % log_text().strip().splitlines()[-3:])
        title = main_title_now() or ""
        expect(title.endswith("first.swd"), "first.swd still open after %s was refused" % name, "the title %r" % title)


PRINT_PLAN_CAPTION = (190, 100, 256, 134)   # below the main toolbar's printer icon, to the bar's foot


def caption_lines(shot, left, top, right, bottom):
    """The runs of rows holding dark text pixels in the rectangle: (first row, last row, width of
    their dark pixels' span) each."""
    runs, start, lo, hi = [], None, right, left
    for yy in range(top, bottom + 1):
        dark = [xx for xx in range(left, right) if yy < bottom and sum(shot.pixel(xx, yy)) < 300]
        if dark:
            start = yy if start is None else start
            lo, hi = min(lo, dark[0]), max(hi, dark[-1])
        elif start is not None:
            runs.append((start, yy - 1, hi - lo + 1))
            start, lo, hi = None, right, left
    return runs


def step_environment():
    """Environment on the perspective toolbar opens the environment settings. Before it, the
    main toolbar's "Print Plan View" caption stands on the two lines its menu text gives ("Print
    Plan" over "View", the first about twice as wide), whole above the bar's foot."""
    escape_all()
    lines = caption_lines(x.screenshot(), *area(*PRINT_PLAN_CAPTION))
    expect(len(lines) == 2 and all(last - first >= 6 for first, last, _ in lines) and
           lines[0][2] >= 1.5 * lines[1][2] and lines[1][1] <= area(*PRINT_PLAN_CAPTION)[3] - 4,
           "the Print Plan View caption on two whole lines, Print Plan over View, above the bar's foot",
           "text rows (first, last, width) %s" % lines)
    to_perspective()
    titles = titles_opened_by_click(ENVIRONMENT_BUTTON, "environment-1-after-click")
    expect("Environment settings" in titles, 'the "Environment settings" window', "new windows %s" % titles)


# ---- the graphics settings' render options
# The "Graphics Settings" dialog's controls, in its client coordinates.
GRAPHICS_RENDER_OPTIONS_TAB = (211, 22)
GRAPHICS_SUN_RAYS_PERSPECTIVE = (196, 314)   # the "Sun rays:" row's Perspective box
GRAPHICS_OK = (221, 519)


def points_apart(a, b, rect, step=2):
    """How many points of the rectangle (every step-th column and row) differ between two
    screenshots by more than a shade."""
    left, top, right, bottom = rect
    return sum(1 for yy in range(top, bottom, step) for xx in range(left, right, step)
               if sum(abs(p - q) for p, q in zip(a.pixel(xx, yy), b.pixel(xx, yy))) > 30)


def render_options():
    """F7 over the perspective, its "Render Options" page: the dialog, and the part of the view
    beside it (the window manager places the dialog over the view's middle)."""
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    x.keys("F7", settle=0.5)
    dialog = drawn_window("Graphics Settings", 60)
    x.click(*dialog.at(*GRAPHICS_RENDER_OPTIONS_TAB), settle=0.5)
    left, top, right, bottom = area(*VIEW)
    seen = (left, top, min(dialog.left - 12, right), bottom)
    expect(seen[2] - seen[0] >= 100, "the view showing beside the dialog", "the dialog at %r" % dialog)
    return dialog, seen


def step_sun_rays():
    """F7 over the still perspective, "Render Options": ticking the Perspective column's "Sun
    rays:" box redraws the view at once, with no input after the click, and what it draws then
    is the whole change: after OK the frames the program draws by itself show that picture.
    Unticking it the same way brings the first picture back. The camera looks towards the early
    sun, as the daylight steps' does: a new design's camera at 9 o'clock has the sun behind it,
    where the pass draws no rays, and the view changed only where the pass's clamp to 0..1
    touched light above 1, which the day's presets no longer give."""
    new_design()
    to_plan()
    template = os.path.join(designs, "sun-rays-empty.swd")
    save_as(template)
    path = os.path.join(designs, "sun-rays.swd")
    rays_fixture(template, path, *RAYS_HOURS[0], False)
    open_by_dialog(path)
    escape_all()
    to_perspective()
    dialog, seen = render_options()
    first = settled(seen, seconds=10)
    for state, expected in (("on", None), ("off", first)):
        before = settled(seen, seconds=10)
        x.click(*dialog.at(*GRAPHICS_SUN_RAYS_PERSPECTIVE))
        clicked = time.time()
        shown = changed_from(before, seen, "the view after the sun-ray box was ticked %s" % state, seconds=30)
        note("sun-rays: the view changed %.1f s after the click (%s)" % (time.time() - clicked, state))
        # Nothing more is given, not even a ping: the frame shown must be the change entire,
        # which the frames drawn after the dialog closed show.
        time.sleep(2)
        x.click(*dialog.at(*GRAPHICS_OK))
        wait_for('the "Graphics Settings" window to close', 20, lambda: xsession.find_window("Graphics Settings") is None)
        time.sleep(6)
        later = x.screenshot()
        shot("sun-rays-%s" % state)
        moved, after = points_apart(before, shown, seen), points_apart(shown, later, seen)
        check("sun-rays-%s-whole" % state, moved > 20 and after <= moved // 10,
              "the view drawn at once with the sun rays %s, as the frames after OK draw it" % state,
              "%d points changed at once, %d more by the frames after" % (moved, after))
        if expected is not None:
            back = points_apart(expected, later, seen)
            check("sun-rays-back", back <= moved // 10, "the first picture back without the sun rays",
                  "%d points apart from it" % back)
        else:
            dialog, seen = render_options()
    click(HELPBAR)
    new_design()


GRAPHICS_OPTIONS = (53, 519)   # the options button left of OK, whose menu saves, loads and resets
GRAPHICS_RESET_PAGE = (115, 565)  # that menu's third item, "Reset settings on this page"


def step_short_question():
    """A question of a few words stands under the program's whole name: Graphics Settings (F7),
    its options button, "Reset settings on this page" (the menu's third item) asks
    "Reset settings on this page?" in a box at least as wide as its title needs in the window
    manager's title bar, where it was cut to "Sodwick D…ner 2023"; No keeps the page, and
    Cancel closes the dialog."""
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    x.keys("F7", settle=0.5)
    dialog = drawn_window("Graphics Settings", 60)
    x.click(*dialog.at(*GRAPHICS_OPTIONS), settle=0.8)
    before = dialogs()
    x.click(*dialog.at(*GRAPHICS_RESET_PAGE), settle=0.5)
    asked = new_windows(before, 20)
    shot("short-question")
    note("short question: opened %r" % [(w.title, w.width) for w in asked])
    expect([w.title for w in asked] == [main_title], 'one question titled "%s"' % main_title,
           [w.title for w in asked])
    width, needed = xsession.title_room(asked[0])
    note("short question: the frame %d px wide, its title needs %d px" % (width, needed))
    check("short-question-whole-title", width >= needed,
          "the box at least as wide as its whole title needs (%d px)" % needed, "%d px wide" % width)
    close_window(asked[0])  # Escape: No
    close_window(dialog)


# ---- page set-up and rulers
# The page set-up dialog's controls, in its client coordinates.


PAGE_DRAWING_LIST = (212, 116)
PAGE_OK = (150, 414)
RULER_THICKNESS = 16


def page_dialog():
    return xsession.find_window("Page Setup")


def page_lot_edges(picture):
    """The plan's lot (left, top, right, bottom) on the screen: the light ground (white, its grid
    lines light blue) inside the grey around it, along the view's middle row and column."""
    left, top, right, bottom = area(*VIEW)
    row, column = ruler_bands(picture)
    # Inside the rulers, which are light too.
    left, top = max(left, (column or left) + 2), max(top, (row or top) + 2)
    light = lambda c: sum(c) > 600
    mid_y, mid_x = (top + bottom) // 2, (left + right) // 2

    def run(points):
        """The first light stretch along the points: where it starts and where eight grey pixels in
        a row end it (the grid's lines outside the lot are light but thin)."""
        start = next((i for i, p in enumerate(points) if light(picture.pixel(*p))), None)
        if start is None:
            return None
        grey = 0
        for i in range(start, len(points)):
            grey = 0 if light(picture.pixel(*points[i])) else grey + 1
            if grey >= 8:
                return start, i - 7
        return start, len(points)

    across = run([(px, mid_y) for px in range(left, right)])
    down = run([(mid_x, py) for py in range(top, bottom)])
    if not across or not down or across[1] - across[0] < 20 or down[1] - down[0] < 20:
        return None
    return left + across[0], top + down[0], left + across[1], top + down[1]


def ruler_bands(picture):
    """The rulers' base lines: the dark row along the bottom of the top ruler and the dark
    column along the right of the left one, found near the view's top left corner."""
    left, top, right, bottom = area(*VIEW)
    dark = lambda c: sum(c) < 250
    row = next((py for py in range(top - 30, top + 30)
                if picture.share(left + 40, py, right - 40, py + 1, dark) > 0.9), None)
    column = next((px for px in range(left - 30, left + 30)
                   if picture.share(px, top + 40, px + 1, bottom - 40, dark) > 0.9), None)
    return row, column


def ruler_ticks(picture, horizontal):
    """Positions along a ruler where a tick runs its full thickness (the major ticks)."""
    row, column = ruler_bands(picture)
    left, top, right, bottom = area(*VIEW)
    dark = lambda c: sum(c) < 300
    found = []
    if horizontal and row is not None:
        for px in range(left, right):
            if all(dark(picture.pixel(px, py)) for py in range(row - 12, row)):
                found.append(px)
    elif not horizontal and column is not None:
        for py in range(top, bottom):
            if all(dark(picture.pixel(px, py)) for px in range(column - 12, column)):
                found.append(py)
    return found


def near_any(value, values, reach=2):
    return any(abs(v - value) <= reach for v in values)


def step_pagesetup():
    """File > Page Setup..., "Letter", OK: the lot becomes 1020 x 1320 (the plan's lot in that
    proportion, the view zoomed to it); the rulers' major ticks stand at the lot's corner (0, 0);
    Set Ruler Origin... from the rulers' corner box and a click on the lot's top left corner moves
    the major ticks there; Undo puts them back. Saved and opened again: "DrawingSize=8.5,11"; its
    first half opened is refused with a message, the file and the open design as they were."""
    new_design()
    to_plan()
    open_file_menu()
    x.keys("u", settle=0.5)
    wait_for('the "Page Setup" dialog', 30, page_dialog)
    time.sleep(1.0)  # the window manager places and focuses the new window
    dialog = page_dialog()
    shot("pagesetup-1-dialog")
    # The drawing-size list taken by a click (which drops it), Escape closing the list, and Up to
    # its first entry, "Letter": the list keeps the keyboard while its dialog is modal.
    combo = (dialog.left + PAGE_DRAWING_LIST[0], dialog.top + PAGE_DRAWING_LIST[1])
    x.glide(*combo)
    x.click(*combo, settle=1.0)
    shot("pagesetup-2-list-open")
    x.keys("Escape", settle=0.5)
    expect(page_dialog() is not None, "the dialog still open after Escape closed its list", None)
    for _ in range(30):
        x.keys("Up", settle=0.05)
    rest(1.0)
    shot("pagesetup-3-letter")
    x.click(dialog.left + PAGE_OK[0], dialog.top + PAGE_OK[1], settle=1.0)
    wait_for('the "Page Setup" dialog to close', 20, lambda: page_dialog() is None)
    click(HELPBAR)
    x.move(*at(*PARKED_POINTER))
    plan = settled(area(*VIEW), seconds=10)
    plan.save_png(os.path.join(pictures, "pagesetup-4-plan.png"))
    edges = page_lot_edges(plan)
    note("pagesetup: lot %s in the view %s, ruler base lines %s" % (edges, area(*VIEW), ruler_bands(plan)))
    expect(edges is not None, "the lot in the plan", edges)
    width, height = edges[2] - edges[0], edges[3] - edges[1]
    check("pagesetup-lot", abs(width - height * 1020 / 1320) <= 4,
          "the lot 1020 x 1320 in proportion (%.1f px wide for its height)" % (height * 1020 / 1320),
          "%d x %d px" % (width, height))
    ticks_h, ticks_v = ruler_ticks(plan, True), ruler_ticks(plan, False)
    note("pagesetup: major ticks %s / %s" % (ticks_h, ticks_v))
    check("pagesetup-ruler-ticks", len(ticks_h) >= 2 and len(ticks_v) >= 2, "major ticks on both rulers",
          "%d and %d" % (len(ticks_h), len(ticks_v)))
    # A new page's origin is the lot's corner (0, 0): its left edge and its bottom.
    check("pagesetup-origin-left", near_any(edges[0], ticks_h), "a major tick at the lot's left x=%d" % edges[0],
          ticks_h)
    check("pagesetup-origin-bottom", near_any(edges[3], ticks_v),
          "a major tick at the lot's bottom y=%d" % edges[3], ticks_v)

    # Set Ruler Origin... from the corner box's menu, then a click on the lot's top left corner.
    row, column = ruler_bands(plan)
    left_ruler = (column - RULER_THICKNESS, row + 1, column + 1, area(*VIEW)[3])
    box = (column - 8, row - 8)
    x.glide(*box)
    menu = popup_after(lambda: x.click(*box, settle=0.5))
    expect(menu is not None, "the ruler origin box's menu", menu)
    shot("pagesetup-5-origin-menu")
    x.click(menu[0] + 30, menu[1] + 10, settle=0.5)
    corner = (edges[0] + 1, edges[1] + 1)
    x.glide(*corner)
    rest(1.5)
    x.click(*corner, settle=1.0)
    x.move(*at(*PARKED_POINTER))
    moved = settled(area(*VIEW), seconds=10)
    moved.save_png(os.path.join(pictures, "pagesetup-6-origin-set.png"))
    ticks_h, ticks_v = ruler_ticks(moved, True), ruler_ticks(moved, False)
    note("pagesetup: after the click, major ticks %s / %s" % (ticks_h, ticks_v))
    check("pagesetup-origin-ticks", near_any(corner[0], ticks_h, 3) and near_any(corner[1], ticks_v, 3),
          "major ticks at the clicked corner %s" % (corner,), "%s / %s" % (ticks_h, ticks_v))
    # The left ruler counts from the lot's top now: its labels change, its ticks stay.
    # (The pointer's dotted marker may cross it in one row.)
    relabelled = xsession.rows_changed(plan, moved, *left_ruler)
    check("pagesetup-origin-labels", relabelled >= 3, "the left ruler's labels renumbered",
          "%d rows changed" % relabelled)
    origin_path = os.path.join(designs, "pagesetup-origin.swd")
    save_as(origin_path)
    origin = re.search(r"^RulerOrigin=([-\d.]+),([-\d.]+),([-\d.]+)\s*$", design_text(origin_path), re.M)
    note("pagesetup: saved %s" % (origin.group(0) if origin else None))
    expect(origin and abs(float(origin.group(1))) <= 6 and abs(float(origin.group(3)) - 1320) <= 6,
           "RulerOrigin at the lot's top left corner (0, 0, 1320) within 6 in",
           origin.group(0) if origin else None)
    focus_main_window()
    x.move(*at(*PARKED_POINTER))
    x.keys("Control_L", "z", settle=1.0)
    undone = settled(area(*VIEW), seconds=10)
    undone.save_png(os.path.join(pictures, "pagesetup-7-undone.png"))
    back = xsession.rows_changed(plan, undone, *left_ruler)
    check("pagesetup-undo", back <= 1, "the left ruler as before the origin was set", "%d rows changed" % back)

    path = os.path.join(designs, "pagesetup.swd")
    save_as(path)
    drawing = r"^DrawingSize=([-\d.]+),([-\d.]+)\s*$"
    m = re.search(drawing, design_text(path), re.M)
    expect(m and abs(float(m.group(1)) - 8.5) < 1e-3 and abs(float(m.group(2)) - 11) < 1e-3,
           "DrawingSize=8.5,11 in pagesetup.swd", m.group(0) if m else None)
    # The saved design cut short (its first half) is refused with a message: the open design and
    # the file stay as they were.
    with open(path, "rb") as f:
        whole = f.read()
    cut = os.path.join(designs, "pagesetup-cut.swd")
    with open(cut, "wb") as f:
        f.write(whole[:len(whole) // 2])
    title = main_title_now()
    file_dialog("o", "Open", cut)
    refused = wait_for("the refusal of the cut design", 60,
                       lambda: [w for w in dialogs() if w.title != "Open"] or None)
    shot("pagesetup-8-cut-refused")
    logged = log_text()
    x.keys("Return", settle=1.0)
    wait_for("the message to close", 30, lambda: not [w for w in dialogs() if w.title != "Open"])
    with open(cut, "rb") as f:
        kept = f.read() == whole[:len(whole) // 2]
    check("pagesetup-cut-refused", refused and ("Error opening " + cut) in logged and kept and
          main_title_now() == title, 'a message, "Error opening %s" logged, the file and the title as they were' % cut,
          ([w.title for w in refused or []], logged[-300:], kept, main_title_now()))
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "pagesetup-again.swd")
    save_as(again)
    m = re.search(drawing, design_text(again), re.M)
    expect(m and abs(float(m.group(1)) - 8.5) < 1e-3 and abs(float(m.group(2)) - 11) < 1e-3,
           "DrawingSize=8.5,11 after opening it again", m.group(0) if m else None)


# ---- the greeting windows' pictures


def left_half_pictured(picture, window):
    """The share of the window's left half, in its body between 40 and 90 % of its height, whose
    colour stands apart from the paper (taken right of every text, 60 % down)."""
    paper = picture.pixel(window.left + window.width * 9 // 10, window.top + window.height * 6 // 10)
    apart = seen = 0
    # Every third pixel each way: a share, quickly on a loaded machine.
    for py in range(window.top + window.height * 4 // 10, window.top + window.height * 9 // 10, 3):
        for px in range(window.left, window.left + window.width // 2, 3):
            seen += 1
            apart += sum(abs(a - b) for a, b in zip(picture.pixel(px, py), paper)) > 24
    return apart / seen if seen else 0.0


def text_contrast(picture, left, top, right, bottom):
    """How far the texts in the rectangle stand from what lies under them: the rectangle's most
    common colour is taken as the ground, and the result is the largest difference in brightness
    of a pixel from it (0 for text of the ground's own brightness)."""
    counts = {}
    for py in range(top, bottom):
        for px in range(left, right):
            c = picture.pixel(px, py)
            counts[c] = counts.get(c, 0) + 1
    ground = max(counts, key=counts.get)
    light = lambda c: 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]
    return max(abs(light(c) - light(ground)) for c in counts)


def step_greetings():
    """The splash at the start shows its legal notice readably: the notice's letters (from 278,
    315 of the 530 x 348 picture) stand at least 100 levels of brightness from what is under
    them. The welcome window at the start and the about box (Help > About) show a picture over
    their left half rather than bare paper: over a quarter of that half's body stands apart from
    the paper; each of the welcome window's six rows has its picture left of its text. A click
    closes the about box."""
    splash = greeting_shots.get("splash")
    check("greetings-splash-seen", splash is not None, "the 530 x 348 splash while the program starts", None)
    if splash:
        picture, window = splash
        contrast = text_contrast(picture, window.left + 278, window.top + 315, window.right - 4, window.bottom - 2)
        note("greetings: the splash's legal notice %.0f levels from its ground" % contrast)
        check("greetings-splash-notice", contrast >= 100, "the legal notice at least 100 levels from its ground",
              "%.0f" % contrast)
    picture, welcome = greeting_shots["welcome"]
    share = left_half_pictured(picture, welcome)
    note("greetings: %.0f%% of the welcome window's left half pictured" % (100 * share))
    check("greetings-welcome", share > 0.25, "a picture over the welcome window's left half",
          "%.1f%% apart from the paper" % (100 * share))
    # Each row's picture: 68 pixels left of its text (233), centred on the row (150 + 49 i, at 96
    # DPI); the paper beside it at 158.
    scale = welcome.width / 580.0
    for row in range(6):
        cy = int((150 + 49 * row) * scale)
        paper = picture.pixel(*welcome.at(int(158 * scale), cy))
        left, top = welcome.at(int(183 * scale), cy - int(14 * scale))
        right, bottom = welcome.at(int(215 * scale), cy + int(14 * scale))
        apart = picture.share(left, top, right, bottom, lambda c: sum(abs(a - b) for a, b in zip(c, paper)) > 60)
        check("greetings-welcome-row-%d-picture" % row, apart > 0.1, "a picture left of row %d's text" % row,
              "%.1f%% apart from the paper" % (100 * apart))
    escape_all()
    focus_main_window()
    x.keys("Alt_L", "h", settle=0.5)
    x.keys("a", settle=0.5)
    about = drawn_window("About Sodwick Designer", 30)
    shown = shot("greetings-1-about")
    share = left_half_pictured(shown, about)
    note("greetings: %.0f%% of the about box's left half pictured" % (100 * share))
    click_until_closed("About Sodwick Designer", lambda w: w.at(w.width * 3 // 4, w.height // 2))
    check("greetings-about", share > 0.25, "a picture over the about box's left half",
          "%.1f%% apart from the paper" % (100 * share))


def step_device_recovery():
    """The program's start after its graphics device was lost, as it restarts itself:
    "-devicerecovery" and the design it kept as a recovery file (here the shipped sample Front
    Garden: terrain, regions and plants). The note box says so; the design is there under no
    name; saved again it holds every object of the sample as it was (but for the handles an
    opened design gets anew)."""
    sample = os.path.join(source_dir, "data", "samples", "Front Garden.swd")
    recovery = os.path.join(designs, "lost.recovery")
    os.makedirs(designs, exist_ok=True)
    shutil.copyfile(sample, recovery)
    quit_by_close("recovery-quit")
    start_designer("-devicerecovery", recovery)

    def note_box():
        if xsession.find_window("Video Card Compatibility Check"):
            click_until_closed("Video Card Compatibility Check",
                               lambda w: w.at(w.width * 237 // 270, w.height * 231 // 250))
        return [w for w in dialogs() if w.title == main_title] if main_window() else None

    box = wait_for("the recovery note", 240, note_box)
    shot("recovery-1-note")
    x.keys("Return", settle=1.0)
    wait_for("the note to close", 20, lambda: all(w.id != box[0].id for w in dialogs()))
    close_start_windows("Untitled")
    path = os.path.join(designs, "recovered.swd")
    save_as(path)
    expected, saved = design_text(sample), design_text(path)
    for kind in ("Terrain", "Region", "Plant"):
        want, got = as_saved(blocks(expected, kind)), as_saved(blocks(saved, kind))
        expect(len(got) == len(want), "the recovered design's %d %s objects" % (len(want), kind),
               "%d saved" % len(got))




# ---- the colour schemes' icons
# The "Program Settings" dialog's controls, in its client coordinates.
SETTINGS_UI_TAB = (234, 22)          # "User Interface", the fourth tab
SETTINGS_SCHEME_LIST = (295, 53)     # its "Color scheme:" list
SETTINGS_OK = (222, 419)
# The icons' centres: the Main tab's tool bar along the top (with nothing selected and nothing
# done in a new design, only Open, Save and Print Plan View can be used), the tool box down the
# left (its fourth button, for a shape's points, waits for a shape).
SCHEME_BAR_Y = 86
SCHEME_BAR_ENABLED = {"Open": 122, "Save": 168, "Print Plan View": 222}
SCHEME_BAR_DISABLED = {"Undo": 26, "Redo": 72, "Cut": 281, "Copy": 326, "Paste": 372, "Bring to Front": 426,
                       "Send to Back": 477, "Mirror": 531, "Add shapes": 579, "Subtract shapes": 631,
                       "Intersect shapes": 687}
# The Landscape tab's tools, every one of them ready in a new design.
SCHEME_LANDSCAPE_ENABLED = {"Region": 124, "Path": 171, "Edging": 219, "Stone Edging": 267, "Hedge": 316,
                            "Accessory": 373, "Landscape Light": 442, "Rock": 500, "Rock Border": 546,
                            "Picture": 594, "Plant": 641, "Plant Fill": 687, "Plant Row": 733}
SCHEME_BOX_X = 22
SCHEME_BOX_ENABLED = {"Select": 158, "Rotate": 200, "Scale": 242, "Move": 330, "Zoom": 372,
                      "Zoom to Rectangle": 414, "Orbit": 456, "Grid": 502, "Snap": 543, "Snap Points": 590}
SCHEME_BAR_GROUND = (740, 72, 900, 124)   # the bar right of its last icon, left of the logo
MAIN_TAB = (25, 50)


def icon_inks(picture, icons, across):
    """The ink of each icon against its bar (xsession.Picture.ink: its 30 pixels farthest from the
    commonest colour of the 36 x 33 box about its centre); across, icons along a row."""
    inks = {}
    for name, middle in icons.items():
        cx, cy = at(middle, SCHEME_BAR_Y) if across else at(SCHEME_BOX_X, middle)
        inks[name] = picture.ink(cx - 18, cy - 16, cx + 18, cy + 17, 30)
    return inks


def landscape_page(name):
    """The screenshot of the Landscape tab's tool bar, the Main tab shown again after it."""
    click(LANDSCAPE_TAB)
    rest(0.5)
    x.glide(*at(*PARKED_POINTER))
    picture = settled(area(0, 60, 760, 140), seconds=10)
    picture.save_png(os.path.join(pictures, "schemes-%s-landscape.png" % name))
    click(MAIN_TAB)
    rest(0.5)
    return picture


def check_scheme_icons(scheme, picture, landscape):
    """Every enabled icon of the tool bars (the Main and the Landscape tab's) and of the tool box
    at least 90 levels from its bar; every disabled one drawn (20 levels) and at most 0.7 of the
    faintest enabled one."""
    enabled = icon_inks(picture, SCHEME_BAR_ENABLED, True)
    enabled.update(icon_inks(landscape, SCHEME_LANDSCAPE_ENABLED, True))
    enabled.update(icon_inks(picture, SCHEME_BOX_ENABLED, False))
    disabled = icon_inks(picture, SCHEME_BAR_DISABLED, True)
    xsession.check_scheme_icons(check, "schemes-%s" % scheme.lower(), enabled, disabled, note)


def choose_scheme(moves, name, by_menu=False):
    """F9's Program Settings (or, by_menu, the Settings menu's last item, "Program Settings...",
    reached by Alt+S and Up from its first), its User Interface tab, the colour scheme list given
    the keys (Down or Up, the times) and OK; the screenshot once the tool bar has turned to the
    scheme's ground and settled."""
    before = x.screenshot().mean(*area(*SCHEME_BAR_GROUND))
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    if by_menu:
        if not popup_after(lambda: x.keys("Alt_L", "s", settle=0.5)):
            raise StepFailed("Alt+S showed no Settings menu")
        x.keys("Up", settle=0.3)
        x.keys("Return", settle=1.0)
    else:
        x.keys("F9", settle=1.0)
    dialog = drawn_window("Program Settings", 60)
    x.click(*dialog.at(*SETTINGS_UI_TAB), settle=0.8)
    x.click(*dialog.at(*SETTINGS_SCHEME_LIST), settle=0.8)
    for key in moves:
        x.keys(key, settle=0.3)
    # Return takes the list's choice; OK then closes the dialog.
    x.keys("Return", settle=0.8)
    shot("schemes-%s-chosen" % name)
    if xsession.find_window("Program Settings"):
        x.click(*dialog.at(*SETTINGS_OK), settle=0.5)
    wait_for('the "Program Settings" window to close', 30, lambda: xsession.find_window("Program Settings") is None)
    try:
        wait_for("the tool bar in the %s scheme" % name, 60,
                 lambda: distance(x.screenshot().mean(*area(*SCHEME_BAR_GROUND)), before) > 20, 0.5)
    except StepFailed:
        pass
    x.glide(*at(*PARKED_POINTER))
    picture = settled((0, 0, x.width, x.height), seconds=10)
    picture.save_png(os.path.join(pictures, "schemes-%s.png" % name))
    return picture


# The property panel's title icon (the 26 x 26 box inside it) and the grounds of the frame's
# themed parts, clear of icons and texts: the panel below its rows, the tool box below its last
# button, the help bar right of its texts.
SCHEME_HEADER_ICON = (717, 155)
SCHEME_PLAN_RULER = (60, 137, 680, 150)   # the plan view's horizontal ruler
SCHEME_GROUNDS = {"panel": (720, 400, 1000, 700), "tool box": (4, 620, 40, 700), "help bar": (824, 746, 1004, 764)}


def commonest(picture, box):
    """The commonest colour of a box of the picture."""
    left, top, right, bottom = box
    counts = collections.Counter(picture.pixel(px, py) for py in range(top, bottom) for px in range(left, right))
    return counts.most_common(1)[0][0]


def theme_colours(scheme, first="BackColor", second="HelpbarBackColor"):
    """Two colours of a scheme's theme file (BackColor and HelpbarBackColor unless named), as a
    start in that scheme reads them."""
    path = os.path.join(source_dir, "data", "ui", "theme", scheme, "uitheme_%s.txt" % scheme)
    colours = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, _, value = line.partition("=")
            if value and not key.strip().startswith("//"):
                colours[key.strip()] = tuple(int(v) for v in value.split(","))
    return colours[first], colours[second]


def check_scheme_grounds(scheme, picture):
    """Each themed part of the frame on its theme file's ground, within 4 levels, as a start in
    that scheme draws it: the panel and tool box BackColor, the help bar HelpbarBackColor."""
    back, helpbar = theme_colours({"Medium": "medium", "Dark": "dark"}[scheme])
    seen = {name: picture.mean(*area(*box)) for name, box in SCHEME_GROUNDS.items()}
    want = {name: helpbar if name == "help bar" else back for name in SCHEME_GROUNDS}
    check("schemes-%s-grounds" % scheme.lower(), all(distance(seen[n], want[n]) <= 4 for n in seen),
          "the panel and tool box at %r, the help bar at %r" % (back, helpbar), seen)


def header_icon(picture):
    """The ink of the panel title's class icon against the title row, and the share of white in
    the box."""
    cx, cy = at(*SCHEME_HEADER_ICON)
    box = (cx - 13, cy - 13, cx + 13, cy + 13)
    return picture.ink(*box, inked=30), picture.share_near(*box, (255, 255, 255), 16)


def accessory_panel(name):
    """The Landscape tab's Accessory tool chosen: the screenshot of its panel, kept; Escape then
    ends the tool and the Main tab is shown again."""
    click(LANDSCAPE_TAB)
    rest(0.5)
    click((SCHEME_LANDSCAPE_ENABLED["Accessory"], SCHEME_BAR_Y))
    rest(1.0)
    x.glide(*at(*PARKED_POINTER))
    picture = settled((0, 0, x.width, x.height), seconds=10)
    picture.save_png(os.path.join(pictures, "schemes-%s-accessory.png" % name))
    x.keys("Escape", settle=0.5)
    click(MAIN_TAB)
    rest(0.5)
    return picture


def step_schemes():
    """In each colour scheme, Light as a new user starts, then Medium and Dark chosen in F9's
    Program Settings (User Interface, "Color scheme:"), every icon of the Main and the Landscape
    tab's tool bar and of the tool box stands out from its bar, and the disabled ones of a new design (nothing
    selected, nothing done, nothing cut) are drawn fainter than every enabled one, still drawn.
    Each scheme's bar is darker than the one before; the panel, the tool box and the help bar
    take the theme file's grounds, as a start in the scheme draws them; the Add Accessory title's
    icon stands on the panel's ground, in Dark as clear as in Light. Light is chosen again at the
    end."""
    escape_all()
    new_design()
    click(MAIN_TAB)
    x.glide(*at(*PARKED_POINTER))
    light = settled((0, 0, x.width, x.height), seconds=10)
    light.save_png(os.path.join(pictures, "schemes-light.png"))
    check_scheme_icons("Light", light, landscape_page("light"))
    light_header = header_icon(accessory_panel("light"))
    grounds = [light.mean(*area(*SCHEME_BAR_GROUND))]
    for name, moves in (("Medium", ["Down"]), ("Dark", ["Down"])):
        picture = choose_scheme(moves, name.lower())
        grounds.append(picture.mean(*area(*SCHEME_BAR_GROUND)))
        check("schemes-%s-bar" % name.lower(), sum(grounds[-1]) < sum(grounds[-2]) - 60,
              "the tool bar darker than in the scheme before", grounds)
        check_scheme_icons(name, picture, landscape_page(name.lower()))
        check_scheme_grounds(name, picture)
        # The Add Accessory title's icon, the palette's pale strokes in Dark, on the row's own
        # ground: as clear as Light's dark strokes on its, no white tile about them.
        shown = header_icon(accessory_panel(name.lower()))
        note("the Add Accessory title's icon in %s: ink %.0f (Light %.0f), %.0f%% white" %
             (name, shown[0], light_header[0], 100 * shown[1]))
        if name == "Dark":
            # The perspective toolbar's test for the view looks for a light bar: the tabs are
            # clicked and the view waited for instead.
            click(PLAN_TAB)
            rest(1.0)
            x.glide(*at(*PARKED_POINTER))
            plan = settled((0, 0, x.width, x.height), seconds=10)
            plan.save_png(os.path.join(pictures, "schemes-dark-plan.png"))
            # Around the plan the rulers take the theme's ruler ground (their commonest colour,
            # below their labels and between their ticks); the plan itself is the view's own
            # drawing on white in every scheme.
            ruler = commonest(plan, area(*SCHEME_PLAN_RULER))
            want = theme_colours("dark", "RulerBackColor")[0]
            check("schemes-dark-plan-rulers", distance(ruler, want) <= 4,
                  "the plan's horizontal ruler on the Dark RulerBackColor %r" % (want,), ruler)
            click(PERSPECTIVE_TAB)
            rest(1.0)
            check("schemes-dark-header-icon", shown[0] >= 0.7 * light_header[0] and shown[1] < 0.05,
                  "the title's icon at least 0.7 of its Light ink (%.0f), on no white tile" % light_header[0],
                  "ink %.0f, %.0f%% white" % (shown[0], 100 * shown[1]))
    again = choose_scheme(["Up", "Up"], "light-again").mean(*area(*SCHEME_BAR_GROUND))
    check("schemes-light-again", distance(again, grounds[0]) <= 8, "the tool bar's Light ground %r again" %
          (grounds[0],), again)


# The panel of a placed Red Oak, selected: boxes of its labels and values (each one text on its
# row's ground) and of the row's ground right of the plant's thumbnail and its menu button.
SCHEME_PLANT_AT = (360, 420)
SCHEME_PLANT_TEXTS = {"Elevation": (713, 329, 800, 345), "Angle": (713, 353, 800, 369),
                      "Season": (713, 512, 800, 528), "Current age": (713, 580, 800, 596),
                      '"Red Oak"': (718, 462, 900, 478), '"15 years"': (808, 582, 986, 595)}
SCHEME_PLANT_GROUND = (936, 236, 990, 320)


def plant_panel_texts(name):
    """The selected plant's panel, settled: each text's ink against its box's ground (Picture.ink
    of its 30 pixels farthest from the box's commonest colour) with that ground, and the mean of
    the row's ground beside the thumbnail; the screenshot kept."""
    x.glide(*at(*PARKED_POINTER))
    picture = settled(area(*PANEL), seconds=10)
    picture.save_png(os.path.join(pictures, "scheme-panels-%s.png" % name))
    texts = {}
    for text, box in SCHEME_PLANT_TEXTS.items():
        texts[text] = (round(picture.ink(*area(*box), inked=30)), commonest(picture, area(*box)))
    return texts, picture.mean(*area(*SCHEME_PLANT_GROUND))


def plant_panel_again():
    """The plant's panel made anew in the scheme now shown: a click on bare ground lets the plant
    go, a click on it selects it again."""
    click(BARE_GROUND)
    rest(1.0)
    click_seen(at(*SCHEME_PLANT_AT), area(*PANEL), "the plant selected again")


def step_scheme_panels():
    """A placed Red Oak's panel (Elevation, Angle, Season, Current age, its names and read-only
    values) stays open while Dark, Medium and Light are chosen in turn in Program Settings, opened
    from the Settings menu: after each switch its labels' and values' inks against their grounds
    are within 8 levels of the same panel made anew in that scheme (the plant let go and selected
    again; Light: the one made at the start), their grounds within 4 levels of it, and the row's
    ground beside the thumbnail within 4 of the scheme's BackColor (its theme file). A new design
    is left."""
    escape_all()
    new_design()
    to_plan()
    click(LANDSCAPE_TAB)
    rest(0.5)
    click(PLANT_BUTTON, settle=1.0)
    click_seen(at(*SCHEME_PLANT_AT), area(*PANEL), "the click placing the tree")
    x.keys("Escape", settle=0.5)
    made = {"Light": plant_panel_texts("light")}
    for scheme, moves in (("Dark", ["Down", "Down"]), ("Medium", ["Up"]), ("Light", ["Up"])):
        choose_scheme(moves, "panel-" + scheme.lower(), by_menu=True)
        kept = plant_panel_texts(scheme.lower() + "-kept")
        if scheme not in made:
            plant_panel_again()
            made[scheme] = plant_panel_texts(scheme.lower() + "-made")
        fresh = made[scheme]
        back = theme_colours(scheme.lower(), "BackColor")[0]
        note("scheme-panels %s: kept %r, made anew %r" % (scheme, kept, fresh))
        apart = {text: (kept[0][text][0], fresh[0][text][0]) for text in SCHEME_PLANT_TEXTS
                 if abs(kept[0][text][0] - fresh[0][text][0]) > 8 or
                 distance(kept[0][text][1], fresh[0][text][1]) > 4}
        check("scheme-panels-%s-texts" % scheme.lower(), not apart,
              "every label's and value's ink within 8 levels of the panel made in %s, on its ground" % scheme,
              apart or kept[0])
        check("scheme-panels-%s-ground" % scheme.lower(), distance(kept[1], back) <= 4,
              "the row beside the thumbnail on the %s BackColor %r" % (scheme, back), kept[1])
    # The steps after it quit over a saved or untouched design.
    new_design()


# ---- Program Settings' whole numbers take digits only

SETTINGS_BACKUP_TAB = (88, 22)       # "Backup", the second tab
SETTINGS_FREQUENCY = (170, 85)       # its "Backup every" box, below the tabs


def designer_profile_lines(key):
    """The lines of the designer's profile.ini (not the photo program's) that set the key."""
    found = []
    for root, _, names in os.walk(os.path.join(home, ".config")):
        if "profile.ini" in names and os.path.basename(root) != "Zezav":
            with open(os.path.join(root, "profile.ini"), "rb") as f:
                text = f.read().decode("utf-8", errors="replace").replace("\r", "").replace(" ", "")
            found += [line for line in text.split("\n") if line.startswith(key + "=")]
    return found


def step_settings_digits():
    """F9's Program Settings, its Backup tab: "abc" typed over the whole of "Backup every" leaves
    its number as it was (the box takes digits only), and Return closes the dialog with the
    profile's AutoBackupFreq not 1 (a letter read as no number was stored as an auto-backup
    every minute)."""
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    x.keys("F9", settle=1.0)
    dialog = drawn_window("Program Settings", 60)
    x.click(*dialog.at(*SETTINGS_BACKUP_TAB), settle=0.8)
    box = dialog.at(SETTINGS_FREQUENCY[0] - 28, SETTINGS_FREQUENCY[1] - 9) + \
        dialog.at(SETTINGS_FREQUENCY[0] + 28, SETTINGS_FREQUENCY[1] + 9)
    shown = settled(box).crop(*box)
    x.click(*dialog.at(*SETTINGS_FREQUENCY), settle=0.5)
    x.keys("Control_L", "a", settle=0.2)
    x.type("abc")
    # The box left for the dialog's ground, its text unselected as it was.
    x.click(*dialog.at(300, 300), settle=0.5)
    typed = settled(box).crop(*box)
    shot("settings-digits-typed")
    check("settings-digits-refused", typed.rgb == shown.rgb, '"abc" typed into "Backup every" refused, its number '
          "as shown before", "the box changed")
    x.keys("Return", settle=1.0)
    wait_for('the "Program Settings" window to close', 30, lambda: xsession.find_window("Program Settings") is None)
    stored = designer_profile_lines("AutoBackupFreq")
    check("settings-digits-stored", "AutoBackupFreq=1" not in stored, "AutoBackupFreq in profile.ini not 1",
          stored)


STEPS = [("recent", step_recent_files), ("environment", step_environment), ("sun-rays", step_sun_rays),
         ("short-question", step_short_question),
         ("pagesetup", step_pagesetup),
         ("greetings", step_greetings), ("schemes", step_schemes), ("scheme-panels", step_scheme_panels), ("device-recovery", step_device_recovery),
         ("settings-digits", step_settings_digits)]
