#!/usr/bin/env python3
# Sodwick Designer as a user meets it, from outside: the built program started with a fresh home
# (no profile), on the X server that xvfb-run gives it, under a window manager, driven by real X
# input (XTest); its start-up windows closed by clicks, what the screen shows measured on
# screenshots taken from the X server, the files it writes checked, and closed as a desktop
# closes it (the window's close button, SIGTERM for whatever is left), with its exit code and
# its log's last line checked.
#
# Usage: designer-program.py PROGRAM [STEP ...]   (no step: all of them, in the order below)
# The home is SODWICK_SESSION_HOME; the screenshots of each step are kept there as PNG files.
# One step by hand, as the ctests designer_program_* run their groups:
#   SODWICK_SESSION_HOME=/tmp/session QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=xcb_egl \
#   xvfb-run -a -s "-screen 0 1024x768x24" python3 app/tests-gui/designer-program.py \
#       build-lean/bin/sodwick-designer snap
# Without openbox the run is skipped (exit code 77).
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time

# Nothing is written below the sources: no compiled copy of the helper module beside it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import jpegmean  # noqa: E402
import xsession  # noqa: E402
from xsession import distance  # noqa: E402

program = os.path.abspath(sys.argv[1])
source_dir = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
home = os.environ["SODWICK_SESSION_HOME"]
shutil.rmtree(home, ignore_errors=True)
os.makedirs(home)
pictures = os.path.join(home, "screens")
os.makedirs(pictures)
designs = os.path.join(home, "designs")
os.makedirs(designs)

# The desktop's opener, as the program finds it on PATH: it notes what it was asked to open.
opener_dir = os.path.join(home, "bin")
os.makedirs(opener_dir)
opened_list = os.path.join(home, "opened.txt")
with open(os.path.join(opener_dir, "xdg-open"), "w") as f:
    f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' % opened_list)
os.chmod(os.path.join(opener_dir, "xdg-open"), 0o755)

env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share",
           XDG_DOCUMENTS_DIR=home + "/Documents", PATH=opener_dir + ":" + os.environ.get("PATH", ""))
# The compiled shaders may come from a cache shared by the build's program tests: the first start
# compiles them once for all.
env.setdefault("XDG_CACHE_HOME", home + "/.cache")

log_path = os.path.join(home, "Documents/Sodwick Designer 2023/Custom Data/temp/log.txt")
main_title = "Sodwick Designer 2023"
started = time.time()


class StepFailed(Exception):
    pass


def note(text):
    print("[%5.1f s] %s" % (time.time() - started, text), flush=True)


def log_text():
    try:
        with open(log_path, "rb") as f:
            return f.read().decode("utf-16", errors="replace").replace("\r", "")
    except OSError:
        return ""


def wait_for(what, seconds, check, pause=0.2):
    end = time.time() + seconds
    while True:
        value = check()
        if value:
            return value
        if designer.poll() is not None:
            raise StepFailed("the program ended (exit code %d) while waiting for %s" % (designer.returncode, what))
        if time.time() > end:
            raise StepFailed("no %s within %d s" % (what, seconds))
        time.sleep(pause)


def shot(name):
    picture = x.screenshot()
    picture.save_png(os.path.join(pictures, name + ".png"))
    return picture


def main_window():
    """The main window: the largest shown window whose title starts with the program's name
    (its message boxes are titled with the name too)."""
    found = [w for w in xsession.windows() if w.title.startswith(main_title) and w.width > 1]
    found.sort(key=lambda w: w.width * w.height, reverse=True)
    for w in found:
        if xsession.viewable(w.id):
            return w
    return None


def main_title_now():
    w = main_window()
    return w.title if w else None


# ---- start

wm = xsession.start_window_manager(env, home)
x = xsession.X()
note("screen %d x %d" % (x.width, x.height))
x.move(x.width - 2, x.height - 2)
stderr_file = open(os.path.join(home, "program-output.txt"), "w")
designer = subprocess.Popen([program], env=env, stdout=stderr_file, stderr=subprocess.STDOUT, cwd=home)


def drawn_window(title, seconds):
    """The shown window of the title once the window manager has placed it and its inside is
    drawn and still: a loaded machine maps a window black and may move it once more."""
    window = wait_for('the "%s" window' % title, seconds, lambda: xsession.find_window(title))

    def drawn():
        w = xsession.find_window(title)
        if not w:
            return None
        rect = (w.left, w.top, w.right, w.bottom)
        first = x.screenshot()
        if first.share(*rect, lambda c: sum(c) < 30) > 0.2:
            return None
        time.sleep(0.5)
        again = xsession.find_window(title)
        if not again or (again.left, again.top, again.width, again.height) != (w.left, w.top, w.width, w.height):
            return None
        return again if not xsession.rows_changed(first, x.screenshot(), *rect) else None
    return wait_for('the "%s" window drawn' % title, 120, drawn, 0.5) or window


def click_until_closed(title, point_in, tries=3):
    """Clicks the window's point (point_in(window) on the screen) until the window is gone, the
    window found again before each click."""
    for _ in range(tries):
        window = drawn_window(title, 30)
        x.click(*point_in(window))
        try:
            wait_for('the "%s" window to close' % title, 20, lambda: xsession.find_window(title) is None)
            return
        except StepFailed:
            if designer.poll() is not None:
                raise
    raise StepFailed('the "%s" window stayed open after %d clicks on its button' % (title, tries))


def close_greetings():
    """The compatibility box, then the welcome window, each closed by a click as a new user does."""
    # The first start compiles the shaders before the first window: allow it minutes.
    drawn_window("Video Card Compatibility Check", 240)
    shot("start-1-compatibility")
    # Its Close button: 50 x 14 of the box's 270 x 250 dialog units, at (212, 224).
    click_until_closed("Video Card Compatibility Check",
                       lambda w: w.at(w.width * 237 // 270, w.height * 231 // 250))
    drawn_window("Welcome", 120)
    shot("start-2-welcome")
    # The program starts with a design of its own; the welcome window's choice makes another.
    designs_before = log_text().count("New document")
    # "Start a New Design": the first item, at (233, 138)-(542, 163) of the 580 x 480 window.
    click_until_closed("Welcome", lambda w: w.at(int(387 * w.width / 580), int(150 * w.width / 580)))
    wait_for("the main window", 60, main_window)
    wait_for("the new design in the log", 120, lambda: log_text().count("New document") > designs_before)
    settled((0, 0, x.width, x.height))
    stray = dialogs()
    if stray:
        raise StepFailed("a window besides the main one after the start: %s" % [w.title for w in stray])


# ---- where things are
# Places measured on this layout: the main window maximised on a 1024 x 768 screen, its client
# area from (0, 19). Each is given as on that screen and moved with the window's client area.
origin = [0, 19]


def at(sx, sy):
    return origin[0] + sx, origin[1] + sy - 19


def area(left, top, right, bottom):
    return at(left, top) + at(right, bottom)


PLAN_TAB, PERSPECTIVE_TAB = (69, 720), (134, 720)
ENVIRONMENT_BUTTON = (279, 723)
LANDSCAPE_TAB, BUILDING_TAB = (220, 50), (70, 50)
REGION_BUTTON, PATIO_BUTTON = (124, 95), (705, 95)
SELECT_TOOL = (22, 160)
PANEL_TITLE_ROW = (930, 140, 1024, 170)  # the right end of the panel's title row, where its "?" is
REGION_THUMBNAIL = (850, 270)         # the region panel's material picture
REGION_HEIGHT = (962, 419)            # the region panel's Height field
REGION_TAPER = (962, 443)             # its Height taper field
REGION_EDIT_POINTS = (780, 486)
PATIO_ELEVATION = (975, 419)
HELPBAR = (350, 755)
VIEW = (46, 142, 676, 686)            # the view's picture, inside its scroll bars
PANEL = (706, 140, 1024, 700)         # the property panel


def click(p, **kw):
    x.click(*at(*p), **kw)


def escape_all():
    for _ in range(3):
        x.keys("Escape", settle=0.2)


# ---- waiting for what the screen shows
# A loaded machine draws a frame a second or slower: each action waits for what it shows rather
# than for a fixed time.

def settled(rect, seconds=6, pause=0.3):
    """A screenshot once the rectangle (left, top, right, bottom) has stopped changing, or the
    last one after the time."""
    last = x.screenshot()
    end = time.time() + seconds
    while time.time() < end:
        time.sleep(pause)
        now = x.screenshot()
        if not xsession.rows_changed(last, now, *rect):
            return now
        last = now
    return last


def changed_from(before, rect, what, seconds=60):
    """Waits for the rectangle to differ from the screenshot before; the screenshot then. A tool's
    first panel renders its thumbnails before it shows: past thirty seconds on a machine loaded
    past a hundred."""
    end = time.time() + seconds
    while True:
        now = x.screenshot()
        if xsession.rows_changed(before, now, *rect):
            return now
        if designer.poll() is not None:
            raise StepFailed("the program ended (exit code %d) while waiting for %s" % (designer.returncode, what))
        if time.time() > end:
            raise StepFailed("%s: nothing changed on the screen within %d s" % (what, seconds))
        time.sleep(0.25)


def click_seen(point, rect, what, number=1, seconds=60):
    """A click at the screen point once the rectangle is still, then the rectangle's change."""
    x.glide(*point)
    before = settled(rect)
    x.button(number, True)
    x.button(number, False)
    changed_from(before, rect, what, seconds)
    return settled(rect)


def perspective_shown():
    """The perspective toolbar (Environment, Graphics, Pause) shows only in the perspective view:
    the dark lines of the Environment button's globe on the light bar (a bar not drawn yet, black,
    is neither view)."""
    picture = x.screenshot()
    left, top = at(270, 713)
    ink = picture.share(left, top, left + 20, top + 20, lambda c: sum(c) < 360)
    bar = picture.mean(left - 10, top, left - 6, top + 20)
    return 0.05 < ink < 0.6 and sum(bar) > 600


def to_tab(tab, shown, name):
    for _ in range(2):
        if perspective_shown() == shown:
            return
        x.glide(*at(*tab))
        time.sleep(0.3)
        click(tab)
        try:
            wait_for("the %s view" % name, 20, lambda: perspective_shown() == shown, 0.5)
            time.sleep(1.0)
            return
        except StepFailed:
            pass
    raise StepFailed("the %s tab did not switch the view" % name)


def to_plan():
    to_tab(PLAN_TAB, False, "Plan")


def to_perspective():
    to_tab(PERSPECTIVE_TAB, True, "Perspective")


def select_tool():
    click(SELECT_TOOL)
    time.sleep(0.5)


def tool(tab, button, name, seconds=60):
    """A drawing tool chosen from its tab's button: its panel shows."""
    click(tab)
    time.sleep(0.5)
    click_seen(at(*button), area(*PANEL), "the %s button" % name, seconds=seconds)


def region_tool():
    tool(LANDSCAPE_TAB, REGION_BUTTON, "Region")


def type_into(field, text):
    """A panel field given a new value as a user does: clicked, its text replaced, Enter."""
    click(field)
    x.keys("Control_L", "a", settle=0.1)
    x.type(text)
    x.keys("Return", settle=0.5)
    settled(area(*VIEW))


def draw_outline(points, finish=True):
    """Clicks at the points, each once the view has shown the one before; with finish, a right
    click at the last one ends the outline, and the panel shows the object drawn."""
    for i, p in enumerate(points):
        click_seen(at(*p), area(*VIEW), "the click at outline point %d" % (i + 1))
    if finish:
        click_seen(at(*points[-1]), area(*PANEL), "the right click ending the outline", 3)


def dialogs():
    """The program's shown windows with a title, other than its main window."""
    main = main_window()
    return [w for w in xsession.windows() if w.title and w.width > 40 and (not main or w.id != main.id) and
            w.title not in ("Openbox", "sodwick") and xsession.viewable(w.id)]


def titles_opened_by_click(point, picture):
    """Clicks the point and returns the titles of the windows it opened (their picture taken
    first, then each closed again)."""
    before = dialogs()
    click(point, settle=0.5)
    opened = new_windows(before, 20)
    time.sleep(1.0)
    shot(picture)
    for w in opened:
        close_window(w)
    return [w.title for w in opened]


def caption_by_right_click(text):
    """A right click ending a label's points opens "Edit text": its text replaced by the given
    one; the dialog, still open."""
    before = dialogs()
    x.button(3, True)
    x.button(3, False)
    opened = new_windows(before, 90)
    found = [w for w in opened if w.title == "Edit text"]
    expect(found, 'the "Edit text" dialog after the right click', [w.title for w in opened])
    time.sleep(1.0)
    x.keys("Control_L", "a")
    x.keys("Delete")
    x.type(text)
    return found[0]


def new_windows(before, seconds):
    """The windows shown within the time that were not there before, or []."""
    known = {w.id for w in before}
    end = time.time() + seconds
    while time.time() < end:
        found = [w for w in dialogs() if w.id not in known]
        if found:
            return found
        time.sleep(0.25)
    return []


def close_window(window):
    """Escape, until the window is gone."""
    for _ in range(4):
        x.keys("Escape", settle=0.5)
        try:
            wait_for('the "%s" window to close' % window.title, 10,
                     lambda: all(w.id != window.id for w in dialogs()))
            return
        except StepFailed:
            pass


def top_windows():
    """Ids of the shown windows right below the root (menus and dialogs too, named or not)."""
    result = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True, errors="replace")
    ids = [int(m.group(1), 16) for m in re.finditer(r"^\s+(0x[0-9a-f]+)", result.stdout, re.M)]
    return {wid for wid in ids if xsession.viewable(wid)}


def popup_after(action, seconds=20):
    """Runs the action; the geometry (left, top, right, bottom) of a window it opened, or None."""
    before = top_windows()
    action()
    end = time.time() + seconds
    while time.time() < end:
        for wid in top_windows() - before:
            geometry = xsession._geometry(wid)
            if geometry[2] - geometry[0] > 20 and geometry[3] - geometry[1] > 20:
                return geometry
        time.sleep(0.25)
    return None


def expect(condition, expected, seen):
    if not condition:
        raise StepFailed("expected %s; saw %s" % (expected, seen))


def save_question():
    """The program's question whether to save (a box titled with its name), or None."""
    for w in dialogs():
        if w.title == main_title:
            return w
    return None


def answer_save_question(answer):
    """When the program asks whether to save, the answer's key; the box or None."""
    box = save_question()
    if box:
        shot("save-question")
        x.keys("Alt_L", answer[0].lower(), settle=0.5)
        wait_for("the save question to close", 20, lambda: all(w.id != box.id for w in dialogs()))
        note("answered %s to %r" % (answer, box))
    return box


def focus_main_window():
    """The keyboard focus in the main window, as a click on its help bar gives it."""
    for _ in range(3):
        main = main_window()
        if main and xsession.active_window() == main.id:
            return
        click(HELPBAR)
        try:
            wait_for("the main window active", 10, lambda: main_window() and
                     xsession.active_window() == main_window().id, 0.5)
            return
        except StepFailed:
            pass
    raise StepFailed("the main window did not take the keyboard focus (active: %r)" % xsession.active_window_title())


def open_file_menu():
    """File opened from the keyboard (Alt+F); the menu's geometry once it shows."""
    focus_main_window()
    for _ in range(2):
        menu = popup_after(lambda: x.keys("Alt_L", "f", settle=0.5))
        if menu:
            time.sleep(0.5)
            return menu
        escape_all()
    raise StepFailed("Alt+F showed no File menu")


def open_tools_menu():
    """Tools opened from the keyboard (Alt+T) over the main window, with nothing else open."""
    escape_all()
    focus_main_window()
    if not popup_after(lambda: x.keys("Alt_L", "t", settle=0.5)):
        raise StepFailed("Alt+T showed no Tools menu")


def new_design():
    """File, New; the save question answered No; done when the program has logged the new
    design and its title says Untitled."""
    escape_all()
    select_tool()
    click(HELPBAR)
    designs_before = log_text().count("New document")
    open_file_menu()
    x.keys("n", settle=0.5)
    end = time.time() + 30
    while time.time() < end and log_text().count("New document") == designs_before:
        if answer_save_question("No"):
            break
        time.sleep(0.25)
    wait_for("the new design in the log", 30, lambda: log_text().count("New document") > designs_before)
    wait_for("an untitled design", 20, lambda: (main_title_now() or "").endswith("Untitled"))
    settled(area(0, 19, 1024, 768))
    stray = dialogs()
    expect(not stray, "no window but the main one after File, New", [w.title for w in stray])


def file_dialog(key, title, path):
    """The File menu's item of the key; the path typed into its dialog's name field, Enter."""
    open_file_menu()
    x.keys(key, settle=0.5)
    wait_for('the "%s" dialog' % title, 30, lambda: xsession.find_window(title))
    time.sleep(1.0)
    x.keys("Control_L", "a")
    x.type(path)
    x.keys("Return", settle=1.0)


def save_as(path):
    """File, Save As, the path typed into the dialog's name field, Enter; the file on disk."""
    file_dialog("a", "Save As", path)
    wait_for(os.path.basename(path) + " on disk", 30, lambda: os.path.isfile(path) and os.path.getsize(path) > 0)
    wait_for('the title "... - %s"' % os.path.basename(path), 30,
             lambda: (main_title_now() or "").endswith(os.path.basename(path)))
    wait_for('the "Save As" dialog to close', 20, lambda: xsession.find_window("Save As") is None)
    # The closed dialog took the keyboard focus with it: a click on the help bar gives it back.
    click(HELPBAR)


# ---- the steps

def object_block(text, kind):
    """The saved lines of the design's first object of the class, up to the next object."""
    m = re.search(r"^\[Class\]=%s\s*$(.*?)(?=^\[)" % kind, text, re.M | re.S)
    return m.group(1) if m else ""


def design_text(path):
    data = open(path, "rb").read(4 << 20)
    if data[:2] in (b"\xff\xfe", b"\xfe\xff"):
        return data.decode("utf-16", errors="replace")
    return data.decode("utf-8", errors="replace")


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


def step_texture_browser():
    """A click on the material thumbnail of the region panel opens the picture browser, the
    window titled "Choose artwork"."""
    new_design()
    to_plan()
    region_tool()
    shot("browser-1-panel")
    titles = titles_opened_by_click(REGION_THUMBNAIL, "browser-2-after-click")
    expect("Choose artwork" in titles, 'the picture browser ("Choose artwork")', "new windows %s" % titles)


def help_button(picture):
    """The middle of the "?" drawn at the right end of the panel's title row, or None: the box
    around its dark glyph, which is a few pixels across and stands clear of the title's text."""
    left, top, right, bottom = area(*PANEL_TITLE_ROW)
    ink = [(px, py) for py in range(top, min(bottom, picture.height)) for px in range(left, min(right, picture.width))
           if sum(picture.pixel(px, py)) < 350]
    if not ink:
        return None
    xs, ys = [p[0] for p in ink], [p[1] for p in ink]
    if not (3 <= max(xs) - min(xs) <= 14 and 5 <= max(ys) - min(ys) <= 18):
        return None
    return (min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2


def step_panel_help():
    """The "?" of the panel's title row, found on the screen, opens the panel's help page: the
    desktop's opener is asked for an existing page of the program's help folder."""
    new_design()
    to_plan()
    region_tool()
    if os.path.exists(opened_list):
        os.remove(opened_list)
    panel = settled(area(*PANEL))
    panel.save_png(os.path.join(pictures, "help-1-panel.png"))
    button = help_button(panel)
    expect(button, 'a "?" at the right of the panel\'s title row', "no such mark on the screen (help-1-panel.png)")
    x.click(*button, settle=0.5)
    end = time.time() + 15
    asked = ""
    while time.time() < end and not asked:
        if os.path.exists(opened_list):
            asked = open(opened_list).read().strip()
        time.sleep(0.25)
    shot("help-2-after-click")
    page = asked.splitlines()[0] if asked else ""
    expect(page.endswith(".html") and "/help/sodwick/" in page and os.path.isfile(page),
           "the opener asked for a page of help/sodwick/", repr(asked) if asked else "nothing opened")
    note("help: the \"?\" at %s opened %s" % (button, page))


def step_point_menu():
    """A right click on a point of a selected region's outline in Edit Points opens the point
    menu, whose first item is Edit Points: Down and Enter on it leave point editing, and the
    panel is as it was before point editing began (the Edit menu's first item, Undo, would take
    the region away instead; without a menu the panel stays in point editing)."""
    new_design()
    to_plan()
    region_tool()
    corner = (300, 350)
    draw_outline([corner, (450, 350), (450, 500), (300, 500)])
    panel = area(*PANEL)
    selected = settled(panel)
    selected.save_png(os.path.join(pictures, "menu-1-selected.png"))
    editing = click_seen(at(*REGION_EDIT_POINTS), panel, "the Edit Points switch")
    editing.save_png(os.path.join(pictures, "menu-2-edit-points.png"))
    x.glide(*at(*corner))
    settled(area(*VIEW))
    menu = popup_after(lambda: x.right_click(*at(*corner), settle=0.5))
    shot("menu-3-after-right-click")
    if not menu:
        escape_all()
    expect(menu, "a menu at the point", "no menu opened")
    note("menu: %d x %d at (%d, %d)" % (menu[2] - menu[0], menu[3] - menu[1], menu[0], menu[1]))
    x.keys("Down", settle=0.3)
    x.keys("Return", settle=0.5)
    try:
        changed_from(editing, panel, "the menu's first item")
    except StepFailed:
        pass
    left = settled(panel)
    left.save_png(os.path.join(pictures, "menu-4-first-item.png"))
    escape_all()
    still, back = xsession.changed_share(editing, left, *panel), xsession.changed_share(selected, left, *panel)
    expect(still > 0.02 and back < 0.01, "the menu's first item (Edit Points) to leave point editing, the "
           "region still selected", "%.1f%% of the panel changed from point editing, %.1f%% differs from the "
           "selected region's panel" % (100 * still, 100 * back))


def open_first_recent(file_name, picture):
    """The File menu's first recent entry (key 1) chosen; the main window's title once it names
    the file, or as it stands after 30 s."""
    open_file_menu()
    shot(picture)
    x.keys("1", settle=0.5)
    try:
        wait_for(file_name + " in the title", 30, lambda: (main_title_now() or "").endswith(file_name))
    except StepFailed:
        pass
    return main_title_now() or ""


def step_recent_files():
    """File lists the designs last opened: a design saved as first.swd, a new design started,
    and the File menu's first recent entry (key 1) opens first.swd again."""
    new_design()
    path = os.path.join(designs, "first.swd")
    save_as(path)
    new_design()
    title = open_first_recent("first.swd", "recent-1-file-menu")
    shot("recent-2-after-key-1")
    if not title.endswith("first.swd"):
        escape_all()
    expect(title.endswith("first.swd"), "the File menu's first recent entry to open first.swd", "the title %r" % title)


def step_environment():
    """Environment on the perspective toolbar opens the environment settings."""
    escape_all()
    to_perspective()
    titles = titles_opened_by_click(ENVIRONMENT_BUTTON, "environment-1-after-click")
    expect("Environment settings" in titles, 'the "Environment settings" window', "new windows %s" % titles)


# ---- the user task, as a new user does it: one run from the first start to the design opened
# again at the next start

# Checks of the user task that today's program fails on for a defect being mended: each runs and
# says so, its failure noted as expected (XFAIL) instead of failing the run; once it passes (XPASS)
# its line comes off the list. SODWICK_KNOWN_OPEN, when set, is the list instead: names split by
# commas; set and empty, every check must pass.
KNOWN_OPEN = {
    "colour-region-perspective": "the mulch is lit bluish in perspective: its blue 15 to 27 levels above its picture's "
                                 "where the grid's lines leave it",
    "colour-path-perspective": "the pavers show some 8 levels from their picture in perspective (green low, blue "
                               "high), measured on a band two or three points wide, edges and all",
}
if "SODWICK_KNOWN_OPEN" in os.environ:
    KNOWN_OPEN = {name: "named in SODWICK_KNOWN_OPEN" for name in os.environ["SODWICK_KNOWN_OPEN"].split(",") if name}
checks = []


def check(name, condition, expected, seen):
    """A named check of the task: a failure ends the step unless the check is known open."""
    known = KNOWN_OPEN.get(name)
    if condition:
        checks.append((name, "XPASS" if known else "pass"))
        note("%s %s%s" % ("XPASS" if known else "ok", name, " (known open: %s; take it off KNOWN_OPEN)" % known
                                                           if known else ""))
        return True
    text = "expected %s; saw %s" % (expected, seen)
    if known:
        checks.append((name, "XFAIL"))
        note("XFAIL %s: %s (known open: %s)" % (name, text, known))
        return False
    checks.append((name, "FAIL"))
    raise StepFailed("%s: %s" % (name, text))


def changed_blobs(before, after, rect, tolerance=30, step=3):
    """The groups of neighbouring points (every step pixels) of the rectangle whose colour differs
    between the screenshots by more than the tolerance, the largest first."""
    left, top, right, bottom = (int(v) for v in rect)
    cells = set()
    for y in range(top, bottom, step):
        for x_ in range(left, right, step):
            if distance(before.pixel(x_, y), after.pixel(x_, y)) > tolerance:
                cells.add((x_, y))
    return neighbour_groups(cells, step)


def neighbour_groups(cells, step=3, reach=1):
    """The points (every step pixels) in groups of neighbours, the largest first; with a reach
    above 1, points up to reach steps apart (along a row or a column) are neighbours."""
    cells = set(cells)
    groups = []
    offsets = [(i * step, 0) for i in range(1, reach + 1)] + [(0, i * step) for i in range(1, reach + 1)]
    offsets += [(-dx, -dy) for dx, dy in offsets]
    while cells:
        seed = cells.pop()
        group, stack = [seed], [seed]
        while stack:
            cx, cy = stack.pop()
            for n in ((cx + dx, cy + dy) for dx, dy in offsets):
                if n in cells:
                    cells.remove(n)
                    group.append(n)
                    stack.append(n)
        groups.append(group)
    groups.sort(key=len, reverse=True)
    return groups


def blob_middle(group):
    """The point of the group nearest its centroid: inside it, whatever its shape."""
    cx = sum(p[0] for p in group) / len(group)
    cy = sum(p[1] for p in group) / len(group)
    return min(group, key=lambda p: (p[0] - cx) ** 2 + (p[1] - cy) ** 2)


def crown_point(group):
    """The group's point nearest the middle of its upper third: a standing model's crown, its
    shadow, which lies on the ground below it on the screen, left out of the middle."""
    top, bottom = min(p[1] for p in group), max(p[1] for p in group)
    upper = [p for p in group if p[1] <= top + (bottom - top) / 3] or group
    cx = sum(p[0] for p in upper) / len(upper)
    cy = sum(p[1] for p in upper) / len(upper)
    return min(group, key=lambda p: (p[0] - cx) ** 2 + (p[1] - cy) ** 2)


def blob_inside(group, step=3, margin=3):
    """The group's points that lie margin steps deep in it (its edges, where outlines and
    blending are, left out); a group broken by the grid's lines, which are not part of it, has
    its point margin steps away taken one step nearer or farther."""
    points = set(group)
    d = margin * step

    def reaches(p, dx, dy):
        return any((p[0] + dx * k, p[1] + dy * k) in points for k in (d - step, d, d + step) if k > 0)
    return [p for p in group if all(reaches(p, dx, dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]


def mean_at(picture, points):
    sums = [0, 0, 0]
    for p in points:
        c = picture.pixel(*p)
        for i in range(3):
            sums[i] += c[i]
    return tuple(round(s / len(points), 1) for s in sums) if points else None


def picture_mean(texture):
    """The mean colour of a picture of the data folder, named as a design names it."""
    path = os.path.join(source_dir, *texture.replace("\\", "/").split("/"))
    return tuple(round(c, 1) for c in jpegmean.mean_rgb(path))


def texture_of(block, key="Texture"):
    m = re.search(r"^[^=\n]*%s[^=\n]*=\s*(data\\[^\s,]+\.jpg)" % key, block, re.M | re.I)
    return m.group(1) if m else None


def panel_now():
    return settled(area(*PANEL))


def panel_share(a, b):
    return xsession.changed_share(a, b, *area(*PANEL))


def deselect():
    """Nothing selected: Escape, and a click with the Select tool on bare ground (in perspective, N)."""
    escape_all()
    select_tool()
    # In perspective the plan's bare ground may lie under an object: there Select None (N) alone,
    # the pointer over the view, which takes the keys under it.
    perspective = perspective_shown()

    # A loaded machine may take seconds to show the emptied panel: each try waits for it.
    def emptied(seconds):
        end = time.time() + seconds
        while True:
            picture = panel_now()
            if panel_empty(picture) or time.time() > end:
                return picture
            time.sleep(0.3)

    end = time.time() + 30
    while True:
        if perspective:
            # A click on the sky selects nothing and gives the view the keys, which a panel
            # field may have kept.
            x.glide(*at(*PARKED_POINTER))
            x.click(*at(*PARKED_POINTER), settle=0.3)
        else:
            x.click(*at(*BARE_GROUND), settle=0.3)
        picture = emptied(1.5)
        if panel_empty(picture):
            return picture
        x.keys("n", settle=0.5)
        picture = emptied(4)
        if panel_empty(picture) or time.time() > end:
            return picture


def band_select(a, b):
    """The objects inside the rectangle from a to b selected with the Select tool's rubber band,
    which picks them without the click's pick rules; the panel then."""
    deselect()
    x.glide(*at(*a))
    before = panel_now()
    x.button(1, True)
    x.glide(*at(*b), steps=12, pause=0.05)
    time.sleep(0.3)
    x.button(1, False)
    changed_from(before, area(*PANEL), "the rubber band from %s to %s" % (a, b))
    return panel_now()


def click_select(point, empty):
    """A click with the Select tool at the screen point, nothing selected before; the panel
    once it has changed (or stayed as it was, 10 s on)."""
    deselect()
    x.glide(*point)
    time.sleep(0.3)
    x.button(1, True)
    x.button(1, False)
    try:
        changed_from(empty, area(*PANEL), "the panel after the click at %s" % (point,), 10)
    except StepFailed:
        if designer.poll() is not None:
            raise
    return panel_now()


def add_menu_items(submenu):
    """The enabled items of an Add submenu, in order, as the program builds them: the submenu's
    items in the frame's menu table whose command selects a tool the tool table makes (the
    others are greyed, and the keyboard passes over them)."""
    source = os.environ.get("SODWICK_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
    frame = open(os.path.join(source, "app", "FrameTables.cpp"), encoding="utf-8").read()
    table = open(os.path.join(source, "tools", "ToolTable.cpp"), encoding="utf-8").read()
    start = frame.index('P(L"&Add", {')
    at = re.compile(r'P\(L"([^"]*)", \{(.*?)\}\)', re.S)
    items = []
    for title, body in at.findall(frame[start + 12:]):
        if title.replace("&", "")[:1].lower() == submenu.lower() and "&" + title.replace("&", "")[:1] in title:
            items = re.findall(r'I\((\d+), L"([^"]*)"\)', body)
            break
    tool_of = {int(c): int(i) for i, _, c in re.findall(r'\{(\d+), "(\w+)", (\d+)\}', table)}
    made = {int(n) for n in re.findall(r"case (\d+): return new", table)}
    return [label for command, label in items if tool_of.get(int(command)) in made]


def add_menu_tool(submenu, what):
    """A tool chosen from the Add menu by the keyboard: Alt+A, the submenu's letter, Down to the
    item, Enter; its panel shows. The item is found by its label among the submenu's enabled
    items, so that tools landing before it do not move it."""
    enabled = add_menu_items(submenu)
    if what not in enabled:
        raise StepFailed("no enabled %r in the Add submenu %r: %s" % (what, submenu, enabled))
    downs = enabled.index(what)
    escape_all()
    focus_main_window()
    before = panel_now()
    menu = popup_after(lambda: x.keys("Alt_L", "a", settle=0.5))
    if not menu:
        raise StepFailed("Alt+A showed no Add menu")
    x.keys(submenu, settle=0.6)
    for _ in range(downs):
        x.keys("Down", settle=0.15)
    shot("task-menu-" + what.lower().replace(" ", "-"))
    x.keys("Return", settle=0.5)
    changed_from(before, area(*PANEL), "the %s tool's panel" % what)
    settled(area(*PANEL))


def zoom_to_selection():
    """Zoom to Selection (Z) with the pointer over the view; the view once it has settled."""
    view = area(*VIEW)
    before = settled(view)
    x.keys("z", settle=0.5)
    try:
        changed_from(before, view, "Zoom to Selection (Z)", 30)
    except StepFailed:
        pass
    return settled(view, seconds=10, pause=0.6)


def turn_view_down(view):
    """The perspective turned down: the right button dragged down from above the view's middle
    (the far ground, where the press selects nothing); the turn waited for."""
    left, top, right, bottom = view
    middle = ((left + right) // 2, (top + bottom) // 2)
    x.glide(middle[0], middle[1] - 90)
    before = settled(view)
    x.button(3, True)
    x.glide(middle[0], middle[1] + 90, steps=12, pause=0.05)
    time.sleep(0.3)
    x.button(3, False)
    try:
        changed_from(before, view, "the view turned down", 30)
    except StepFailed:
        pass


def fit_perspective_to_all(park=True):
    """The perspective fitted to everything (Select All, Zoom to Selection), nothing selected;
    the pointer parked again unless asked to stay where letting go of the selection left it."""
    to_perspective()
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    # A click on the sky first: the keys then go to the view, not to a panel field that kept them.
    x.click(*at(*PARKED_POINTER), settle=0.5)
    x.keys("a", settle=0.5)
    zoom_to_selection()
    deselect()
    if park:
        x.move(*at(*PARKED_POINTER))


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


def perspective_picture(name):
    to_perspective()
    x.move(*at(*PARKED_POINTER))
    picture = settled(area(*VIEW), seconds=12, pause=0.6)
    picture.save_png(os.path.join(pictures, name + ".png"))
    return picture


def perspective_picture_after(before, box, name, seconds=40):
    """The perspective picture once the box (in the 1024 x 768 layout) differs from the picture
    before: a loaded machine may show the last frame again for a while after an edit, which a
    settled picture alone would take for the edit's result. Past the time, the picture as it is."""
    rect = area(*box)
    end = time.time() + seconds
    while time.time() < end and not xsession.rows_changed(before, x.screenshot(), *rect):
        if designer.poll() is not None:
            break
        time.sleep(0.3)
    return perspective_picture(name)


def start_designer(*arguments):
    global designer
    designer = subprocess.Popen([program, *arguments], env=env, stdout=stderr_file, stderr=subprocess.STDOUT,
                                cwd=home)


def close_start_windows(opened=None):
    """Whatever start-up windows this start shows (the compatibility box only until it has been
    closed once), each closed by a click; the main window's place then. A start with a design
    shows no welcome: it is done once the frame names the design (opened)."""
    end = time.time() + 240
    while time.time() < end:
        if xsession.find_window("Video Card Compatibility Check"):
            click_until_closed("Video Card Compatibility Check",
                               lambda w: w.at(w.width * 237 // 270, w.height * 231 // 250))
        if opened and main_window() and main_window().title.endswith(opened):
            break
        if xsession.find_window("Welcome"):
            drawn_window("Welcome", 60)
            click_until_closed("Welcome", lambda w: w.at(int(387 * w.width / 580), int(150 * w.width / 580)))
            break
        if designer.poll() is not None:
            raise StepFailed("the program ended at its start (exit code %d)" % designer.returncode)
        time.sleep(0.3)
    else:
        if opened:
            raise StepFailed("the frame's title never named %s (%r)" % (opened, main_window() and main_window().title))
        raise StepFailed("no welcome window at the start")
    wait_for("the main window", 60, main_window)
    settled((0, 0, x.width, x.height), seconds=10)
    w = main_window()
    origin[:] = [w.left, w.top]


def quit_by_close(name):
    """The window's close button: a saved design ends without a question, exit code 0 and
    "Close complete" the log's last line."""
    escape_all()
    w = main_window()
    frame = xsession.frame_of(w) if w else None
    check(name + "-frame", frame, "the main window in a window manager's frame", "none")
    x.click(frame[2] - 10, (frame[1] + w.top) // 2, settle=1.0)
    question = None
    try:
        designer.wait(30)
    except subprocess.TimeoutExpired:
        question = save_question()
        shot(name + "-still-running")
        if question:
            answer_save_question("No")
        try:
            designer.wait(20)
        except subprocess.TimeoutExpired:
            designer.kill()
            designer.wait()
    last = log_text().rstrip("\n").split("\n")[-1]
    check(name, designer.returncode == 0 and last.endswith("Close complete") and not question,
          "exit code 0, no question for a saved design, the log ending 'Close complete'",
          "exit code %d, %s, the last log line %r" % (designer.returncode, "a save question" if question else
                                                      "no question", last))


def saved_value(block, key):
    m = re.search(r"^%s=([-\d.]+)\s*$" % key, block, re.M)
    return float(m.group(1)) if m else None


def blocks(text, kind):
    return re.findall(r"^\[Class\]=%s\s*$(.*?)(?=^\[)" % kind, text, re.M | re.S)


def as_saved(found):
    """Objects' saved blocks as what they hold, in no order: without the handles (Index, Magic) a
    design gives its objects anew each time it is opened, a zero written as -0 read as 0."""
    kept = []
    for block in found:
        lines = [line for line in block.splitlines() if not re.match(r"(Index|Magic)=", line)]
        kept.append("\n".join(re.sub(r"(?<![\d.])-(0(?:\.0+)?)(?![\d.])", r"\1", line) for line in lines))
    return sorted(kept)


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
BARE_GROUND = (300, 360)
# The view takes its keys under the pointer: in perspective it waits in the sky, over nothing.
PARKED_POINTER = (360, 160)
PATH_BUTTON, PLANT_BUTTON = (171, 95), (646, 95)
GRID_HEIGHT = (977, 386)
TASK_HEIGHT_TEXT, TASK_HEIGHT = '24"', 24.0
GRID_RAISE_TEXT = "4'"


def panel_empty(picture):
    """Nothing selected, the panel shows nothing: its ground colour all over."""
    left, top, right, bottom = area(*PANEL)
    ground = picture.pixel(right - 5, bottom - 5)
    return picture.share_near(left + 4, top + 4, right - 4, bottom - 4, ground, 6) > 0.97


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
    # The largest group each plant's undo took is its crown, with its shadow.
    standing = [blobs[name][0] for name, _ in plant_steps if blobs[name] and len(blobs[name][0]) > 8]
    # The picture before a plant's undo shows it selected: its selection marks (the box, the
    # arrows above it) went with it. Its own points are those where the whole drawing, nothing
    # selected, shows something too; a swaying crown keeps most of them.
    bodies = [[p for p in group if distance(full.pixel(*p), bare.pixel(*p)) > 30] for group in standing]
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
        picked = click_select(crown_point(spots[name]) if name.startswith("plant") else blob_middle(spots[name]),
                              empty)
        picked.crop(*area(*PANEL)).save_png(os.path.join(pictures, "task-picked-%s-perspective.png" % name))
        share = panel_share(references[name], picked)
        check("select-%s-perspective" % name.rstrip("123"), share < 0.02 and not panel_empty(picked),
              "a click on the %s in perspective to show its panel" % name,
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


def plan_after_open():
    to_plan()
    deselect()
    return settled(area(*VIEW))


def open_by_dialog(path):
    """File, Open, the path typed into the dialog's name field, Enter."""
    file_dialog("o", "Open", path)
    wait_for('the title "... - %s"' % os.path.basename(path), 60,
             lambda: (main_title_now() or "").endswith(os.path.basename(path)))
    click(HELPBAR)


def wheel_spot():
    """The middle of the navigation wheel, its centre part: at the bottom left of the perspective
    view, which has no scroll bars (its picture reaches 22 pixels lower than the plan's). The
    wheel is 116 pixels across; its sectors meet on lines through the middle that name no part."""
    left, top, right, bottom = area(*VIEW)
    return left + 58, bottom + 22 - 58


def hover_wheel(times, name):
    """The pointer onto the navigation wheel and off it again, the times over; the program alive."""
    to_perspective()
    spot = wheel_spot()
    away = at(360, 250)
    x.glide(*away)
    box = (spot[0] - 58, spot[1] - 58, spot[0] + 58, spot[1] + 58)
    # The centre part's tooltip opens below and right of the pointer: the wheel's look is measured
    # on its upper half, which the tooltip leaves alone.
    upper = (box[0], box[1], box[2], spot[1])
    idle = settled(box)
    x.glide(*spot, steps=4)
    # The wheel lights within a frame or two of the pointer's arrival; a loaded machine takes
    # seconds a frame, so a fixed wait of a second and a half saw the idle look.
    end = time.time() + 15
    while True:
        time.sleep(0.5)
        hovered = shot(name + "-hovered")
        shown = xsession.changed_share(idle, hovered, *upper)
        if shown > 0.05 or time.time() > end:
            break
    check(name + "-shown", shown > 0.05, "the navigation wheel shown under the pointer",
          "%.1f%% of its square changed" % (100 * shown))
    for i in range(times):
        x.glide(*spot, steps=4, pause=0.03)
        time.sleep(0.2)
        x.glide(*away, steps=4, pause=0.03)
        if designer.poll() is not None:
            break
    time.sleep(1.0)
    shot(name)
    check(name, designer.poll() is None, "the program running after the pointer went onto the wheel %d times"
          % times, "it ended with exit code %s" % designer.returncode)


def step_navwheel():
    """After File, New and after File, Open, the pointer onto the navigation wheel 20 times: the
    program stays."""
    to_plan()
    region_tool()
    draw_outline([(200, 250), (400, 250), (400, 450), (200, 450)])
    path = os.path.join(designs, "wheel.swd")
    save_as(path)
    new_design()
    hover_wheel(20, "wheel-after-new")
    to_plan()
    new_design()
    open_by_dialog(path)
    hover_wheel(20, "wheel-after-open")


def step_orbit():
    """Orbiting in perspective (a drag with the right button held) for a few seconds: the view
    turns, and the screen updates a second it shows are counted and printed."""
    to_perspective()
    left, top, right, bottom = area(*VIEW)
    middle = ((left + right) // 2, (top + bottom) // 2)
    x.move(middle[0] - 120, middle[1])
    settled(area(*VIEW))
    before = x.grab(left, top, right - left, bottom - top)
    x.button(3, True)
    last = before
    updates, start = 0, time.time()
    step = 0
    # Five seconds are counted; on a loaded machine the drag goes on (back and forth) until the
    # view has shown two updates, for at most twenty seconds.
    while time.time() - start < 5.0 or (updates < 2 and time.time() - start < 20.0):
        step += 1
        phase = ((time.time() - start) / 5.0) % 2.0
        offset = 240 * (phase if phase <= 1.0 else 2.0 - phase)
        x.move(middle[0] - 120 + offset, middle[1], pause=0.03)
        now = x.grab(left, top, right - left, bottom - top)
        if now != last:
            updates += 1
            last = now
    seconds = time.time() - start
    x.move(middle[0] + 120, middle[1], pause=0.03)
    x.button(3, False)
    settled(area(*VIEW))
    after = x.grab(left, top, right - left, bottom - top)
    print("orbit: %d screen updates in %.1f s: %.2f updates a second (%d pointer moves)" %
          (updates, seconds, updates / seconds, step), flush=True)
    check("orbit-turns", updates >= 2 and after != before, "the view turning as the right button drags it",
          "%d updates, the view %s" % (updates, "turned" if after != before else "as it was"))


def backup_designs():
    found = []
    for folder, _, files in os.walk(os.path.join(home, "Documents")):
        if os.sep + "AutoBackup" in folder:
            found += [os.path.join(folder, f) for f in files if f.endswith(".swd")]
    return found


ended_by_step = []


def terminated(name):
    """SIGTERM: the program ends within 5 s, exit code 0, "Close complete" its log's last line, the
    changed design kept as its automatic backup (holding the region drawn)."""
    designer.send_signal(signal.SIGTERM)
    began = time.time()
    try:
        designer.wait(5)
    except subprocess.TimeoutExpired:
        shot(name + "-still-running")
        designer.kill()
        designer.wait()
    took = time.time() - began
    ended_by_step.append(name)
    last = log_text().rstrip("\n").split("\n")[-1]
    check(name, took < 5 and designer.returncode == 0 and last.endswith("Close complete"),
          "exit code 0 within 5 s of SIGTERM, the log ending 'Close complete'",
          "%s after %.1f s, exit code %d, the last log line %r" % ("ended" if took < 5 else "killed", took,
                                                                 designer.returncode, last))
    kept = backup_designs()
    check(name + "-backup", kept and any(blocks(design_text(p), "Region") for p in kept),
          "the changed design kept as its automatic backup, with its region", kept or "no backup")


def step_term_dialog():
    """SIGTERM while a modal dialog (Save As) is open over a changed design."""
    to_plan()
    region_tool()
    draw_outline([(200, 250), (400, 250), (400, 450), (200, 450)])
    open_file_menu()
    x.keys("a", settle=0.5)
    wait_for('the "Save As" dialog', 30, lambda: xsession.find_window("Save As"))
    time.sleep(1.0)
    shot("term-dialog-1")
    terminated("term-dialog")


def step_term_changed():
    """SIGTERM with a changed design and nothing open over it."""
    to_plan()
    region_tool()
    draw_outline([(200, 250), (400, 250), (400, 450), (200, 450)])
    deselect()
    shot("term-changed-1")
    terminated("term-changed")


# ---- placed models (the models step)

ADD_MENU_LANDSCAPE, ADD_MENU_ACCESSORY = (139, 114), (291, 224)
ADD_MENU_MODELING, ADD_MENU_PART = (134, 202), (291, 334)
MODEL_THUMBNAIL = (850, 270)          # the accessory panel's model picture
BROWSER_GRID_LEFT = 222               # the library browser's grid: right of its 148-unit category panel
MODEL_CLICKS = [(300, 420), (370, 420), (440, 420)]
MODEL_HEIGHT = (977, 421)             # the selected accessory's Height field


def ctrl_click(point):
    """A click with Ctrl held, as a user adds more than one of a kind."""
    ctrl = x.code("Control_L")
    before = x.screenshot()
    x.xtst.XTestFakeKeyEvent(x.display, ctrl, 1, 0)
    x.flush(0.2)
    x.click(*point, settle=0.8)
    # The program reads Ctrl as the window system has it when it handles the click: on a loaded
    # machine Ctrl stays down until the click has shown in the view.
    try:
        changed_from(before, area(*VIEW), "the Ctrl+click", 20)
    except StepFailed:
        pass
    settled(area(*VIEW))
    x.xtst.XTestFakeKeyEvent(x.display, ctrl, 0, 0)
    x.flush(0.3)


def add_menu_item(submenu, item, what):
    """An item of the Add menu chosen with the mouse: the menu opened by Alt+A, the submenu
    hovered, the item clicked; the tool's panel shows."""
    escape_all()
    focus_main_window()
    before = panel_now()
    if not popup_after(lambda: x.keys("Alt_L", "a", settle=0.5)):
        raise StepFailed("Alt+A showed no Add menu")
    x.glide(*at(*submenu))
    time.sleep(0.8)
    x.glide(*at(item[0], submenu[1]), steps=3)
    x.glide(*at(*item))
    time.sleep(0.5)
    shot("models-menu-" + what.lower())
    x.click(*at(*item), settle=0.8)
    changed_from(before, area(*PANEL), "the %s tool's panel" % what)
    settled(area(*PANEL))


def choose_library_model(name):
    """The "Choose artwork" browser opened from the model thumbnail, on the current model's
    category ("Patio", whose models the grid sorts by name); the model's cell clicked, then OK."""
    browser = browser_open(name)
    index = ["Bench", "Fire Pit", "Patio Set8", "Planter"].index(name)
    cell = browser_grid(browser, index)
    # The grid fills a cell at a time on a loaded machine: the click is given again until the
    # information panel below the grid names another model than the one the browser opened on.
    info = (browser.left + BROWSER_GRID_LEFT, browser.top + 455, browser.right - 20, browser.top + 590)
    before = x.screenshot()
    end = time.time() + 60
    while True:
        x.click(*cell, settle=0.5)
        deadline = time.time() + 5
        while time.time() < deadline and xsession.changed_share(before, x.screenshot(), *info) < 0.002:
            time.sleep(0.3)
        if xsession.changed_share(before, x.screenshot(), *info) >= 0.002 or time.time() > end:
            break
    shot("models-2-browser-" + name.lower())
    x.click(browser.right - 126, browser.bottom - 15, settle=1.0)
    wait_for("the browser to close", 20, lambda: xsession.find_window("Choose artwork") is None)
    settled(area(*PANEL))


def place_by_clicks(points, name):
    """The current placing tool's model put down at each point (in plan), Ctrl held on all but
    the last click so that the tool stays; a picture after each, under the name."""
    view = area(*VIEW)
    # The tool takes the chosen model for its preview in a frame of its own: on a loaded machine
    # a click before that frame places the model it had.
    x.glide(*at(points[0][0], points[0][1] - 30))
    time.sleep(2.0)
    settled(view, seconds=20, pause=1.5)
    for i, p in enumerate(points):
        x.glide(*at(p[0], p[1] - 30))
        x.glide(*at(*p))
        time.sleep(0.8)
        if i < len(points) - 1:
            ctrl_click(at(*p))
        else:
            x.click(*at(*p), settle=1.0)
        settled(view)
        shot("%s-%d" % (name, i + 1))


def step_models():
    """Add > Landscape > Accessory; the model thumbnail opens "Choose artwork", where "Bench" is
    chosen; three clicks place three benches (Ctrl held on the first two, so the tool stays); the
    last one's Height set to 60 in its panel; Save As, and the design opened again: the benches
    where they were clicked (within half an inch of each other's saved places), the Height 60
    kept; the perspective picture shows the benches, unlike the bare lot. Then Add > Modeling >
    Part and a click: a sphere is placed."""
    new_design()
    bare = perspective_picture("models-0-bare-lot")
    to_plan()
    add_menu_item(ADD_MENU_LANDSCAPE, ADD_MENU_ACCESSORY, "Accessory")
    shot("models-1-accessory-panel")
    panel_before = settled(area(*PANEL))
    choose_library_model("Bench")
    # The browser's window goes before its loop hands the choice back: until the panel shows the
    # chosen model, a click in the view still meets the model the tool had.
    changed_from(panel_before, area(*PANEL), "the panel showing the chosen model", 60)
    place_by_clicks(MODEL_CLICKS, "models-3-click")
    settled(area(*PANEL))
    shot("models-4-after-clicks")
    type_into(MODEL_HEIGHT, '60"')
    shot("models-5-height-60")
    first_path = os.path.join(designs, "benches.swd")
    save_as(first_path)
    first = blocks(design_text(first_path), "Accessory")
    check("models-three-benches", len(first) == 3 and all("Bench.bfm" in b for b in first),
          "three Accessory blocks of Bench.bfm in benches.swd", "%d blocks" % len(first))
    heights = [saved_triple(b, "Size") for b in first]
    check("models-height-60", any(h and abs(h[1] - 60) < 0.01 for h in heights),
          "one bench saved with Size height 60", "sizes %s" % heights)

    # The perspective, fitted to the benches, with and without them (undone, then done again).
    fit_perspective_to_all()
    with_benches = perspective_picture("models-6-perspective-benches")
    for _ in range(4):
        x.keys("Control_L", "z", settle=0.4)
    x.move(*at(*PARKED_POINTER))
    without = perspective_picture_after(with_benches, VIEW, "models-7-perspective-undone")
    share = xsession.changed_share(with_benches, without, *area(*VIEW))
    note("models: the benches change %.2f%% of the perspective" % (100 * share))
    check("models-perspective", share > 0.002, "the benches seen in the perspective, unlike the bare lot",
          "%.3f%% of the view changed" % (100 * share))
    for _ in range(4):
        x.keys("Control_L", "Shift_L", "z", settle=0.4)

    # Opened again: the same places and the Height kept.
    new_design()
    open_by_dialog(first_path)
    second_path = os.path.join(designs, "benches-again.swd")
    save_as(second_path)
    second = blocks(design_text(second_path), "Accessory")
    # The design's object order is its update order, not the order of the clicks: matched by place.
    places = list(zip(sorted(saved_triple(a, "Pos") or () for a in first),
                      sorted(saved_triple(b, "Pos") or () for b in second)))
    check("models-reopened", len(second) == 3 and all(p and q and max(abs(p[i] - q[i]) for i in (0, 2)) <= 0.5
                                                      for p, q in places),
          "the three benches at their saved places (within 0.5 in) after opening", "%s" % places)
    check("models-height-kept", any(h and abs(h[1] - 60) < 0.01 for h in (saved_triple(b, "Size") for b in second)),
          "the Height 60 kept after opening", "sizes %s" % [saved_triple(b, "Size") for b in second])

    # A part: Add > Modeling > Part and one click.
    to_plan()
    add_menu_item(ADD_MENU_MODELING, ADD_MENU_PART, "Part")
    x.click(*at(370, 560), settle=1.0)
    settled(area(*VIEW))
    shot("models-8-part")
    part_path = os.path.join(designs, "part.swd")
    save_as(part_path)
    parts = blocks(design_text(part_path), "PartObj")
    check("models-part", len(parts) == 1 and "Smooth Sphere2.bfm" in parts[0],
          "one PartObj of data\\part\\Smooth Sphere2.bfm placed", "%d parts" % len(parts))


def saved_triple(block, key):
    m = re.search(r"^%s=([-\d.e]+),([-\d.e]+),([-\d.e]+)\s*$" % key, block, re.M)
    return tuple(float(v) for v in m.groups()) if m else None


# ---- 3D grass (helper "grass"): a region with grass grows blades in the perspective view

GRASS_REGION = [(150, 200), (590, 200), (590, 640), (150, 640)]
GRASS_CLOSER = (370, 470)
GRASS_SKY = (360, 170)


def green(c):
    return c[1] > c[0] + 20 and c[1] > c[2] + 20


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
        time.sleep(0.4)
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


# ---- houses (opened from fixture designs made here from the program's own empty design)

# Three houses on the middle of the new design's 3000-inch lot: a hip house 240 x 120, an L
# with gables at its two short ends, and a footprint that crosses itself. Plan (x, z), inches.
HOUSE_HIP = [(900, 1400), (1140, 1400), (1140, 1520), (900, 1520)]
HOUSE_L = [(1300, 1300), (1660, 1300), (1660, 1480), (1480, 1480), (1480, 1660), (1300, 1660)]
HOUSE_L_GABLES = {1, 4}   # the walls from points 1 and 4: the short ends
HOUSE_EIGHT = [(1900, 1400), (2100, 1600), (2100, 1400), (1900, 1600)]


def house_block(index, points, gables=()):
    """A house's record as the program writes it: the object's keys, the version, the roof look
    (perspective roofing, a white plan fill with a black 6-inch outline), the wall and gable
    materials, the parameters and the footprint with each wall's roof kind."""
    def material(texture):
        return ["Version=202", "Material=" + texture, "MatSize=36", "MatAngle=0", "MatOffset=0,0",
                "DefaultRender=1", "Pbr=0,40,0"]
    lines = ["[Class]=Building", "Index=%d" % index, "Magic=1", "Index=-1", "Magic=0", "Layer=0",
             "AdvFlags=4294966207", "PlanShadowOffset=6", "Version=302"]
    lines += material("data\\building\\roof\\roof174.jpg") + ["Version=100", "PlanView=1"]
    lines += material("*0*C4294967295") + ["CustomView=1", "PlanTransp=0", "PlanLineStyle=1,6.0000,1,C4278190080"]
    lines += material("data\\building\\wall2\\lap_$Ta5b8c6.jpg") + material("data\\building\\wall\\Wall22.jpg")
    lines += ["WallHeight=120", "Elevation=0", "RoofPitch=40", "RoofOverhang=18", "AddCornerTrim=1",
              "TrimWidth=3.5", "TrimColor=4294967295", "AddUpperPitch=0", "UpperPitch=40", "UpperOffset=36",
              "RidgeWidth=9", "AddGutters=1", "AddRidgeCaps=1", "UseLegacy=0", "DefaultGable=1",
              "Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1", "NumCurves=1", "Closed=1", "NumData=16",
              "NumPoints=%d" % len(points), "NumData2=%d" % len(points)]
    for i, (px, pz) in enumerate(points):
        lines.append("P%d=%g,0,%g,0,%d" % (i, px, pz, 500 + i))
        for d in range(16):
            lines.append("D%d,%d=%d" % (i, d, 1 if d == 0 and i in gables else 0))
    # The handles of Line points lie on their points.
    for i, (px, pz) in enumerate(points):
        lines.append("I%d=0,%g,0,%g,%g,0,%g" % (i, px, pz, px, pz))
    return "\n".join(lines) + "\n"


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
    time.sleep(2.0)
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


# ---- model-part effects (helper "anim"): a fire pit's flame and smoke move in the perspective

def step_effects():
    """Add > Landscape > Accessory, "Fire Pit" (a model with "fx_fire" and "fx_smoke" parts)
    chosen and placed by a click; the perspective fitted to it (Zoom to Selection, Z), then the
    walkthrough (Ctrl+Enter, its options confirmed): two pictures half a second apart differ, as
    the flame flickers and the smoke rises."""
    new_design()
    to_plan()
    add_menu_item(ADD_MENU_LANDSCAPE, ADD_MENU_ACCESSORY, "Accessory")
    panel_before = settled(area(*PANEL))
    choose_library_model("Fire Pit")
    # Until the panel shows the chosen model, a click in the view still meets the tool's old one.
    changed_from(panel_before, area(*PANEL), "the panel showing the chosen model", 60)
    x.glide(*at(370, 390))
    time.sleep(2.0)
    settled(area(*VIEW), seconds=20, pause=1.5)
    x.glide(*at(370, 420))
    time.sleep(0.8)
    x.click(*at(370, 420), settle=1.0)
    settled(area(*VIEW))
    shot("effects-1-placed")
    fit_perspective_to_all()
    shot("effects-2-perspective")
    # The walkthrough runs frames without input: Ctrl+Enter, its options confirmed with Enter.
    focus_main_window()
    x.keys("Control_L", "Return", settle=2.0)
    shot("effects-3-walkthrough-options")
    x.keys("Return", settle=3.0)
    time.sleep(3)
    first = shot("effects-4-walkthrough")
    # On a loaded machine a frame can take seconds: pairs half a second apart for up to 20 s.
    for attempt in range(40):
        time.sleep(0.5)
        second = shot("effects-5-half-a-second-later")
        share = xsession.changed_share(first, second, 0, 0, 1024, 768)
        if share > 0.0005:
            break
        first = second
    x.keys("Escape", settle=2.0)
    note("effects: %.3f%% of the perspective changed in half a second" % (100 * share))
    check("effects-moving", share > 0.0005, "the flame and smoke move: pictures 0.5 s apart differ",
          "%.4f%% of the view changed" % (100 * share))


# ---- plan shapes (the rectangle, circle and curve tools of the Add menu's Plan Detail)

SHAPE_RECT = [(150, 220), (300, 260)]       # the second corner's z is squared by Shift
SHAPE_CIRCLE = [(480, 300), (540, 300)]     # centre and a point on the circle
SHAPE_CURVE = [(150, 520), (250, 470), (350, 560), (450, 500)]
SHAPE_TRANSPARENCY = (977, 404)             # the selected plan shape panel's Transparency field


def shape_points(block):
    """The control points of a saved shape section, as (x, y, z) floats."""
    return [tuple(float(v) for v in m.group(1).split(",")[:3])
            for m in re.finditer(r"^P\d+=([-0-9.e,]+)\s*$", block, re.M)]


def shift(press):
    x.xtst.XTestFakeKeyEvent(x.display, x.code("Shift_L"), 1 if press else 0, 0)
    x.flush(0.1)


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


# ---- doors and windows (helper "doors"): windows hang in a house's walls and cut them

WINDOW_WIDTH = (962, 395)             # the window panel's Width field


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


def doors_fixture(template_path, path, windows, interior=False):
    """The saved empty design with the hip house (and, with windows, one in the middle of each of
    its walls, showing their rooms with the interior) after its terrain."""
    text = design_text(template_path)
    newline = "\r\n" if "\r\n" in text else "\n"
    m = re.search(r"^\[Class\]=Terrain\s*$.*?(?=^\[)", text, re.M | re.S)
    if not m:
        raise StepFailed("no terrain block in the saved empty design")
    added = house_block(9101, HOUSE_HIP)
    if windows:
        added += "".join(window_block(9201 + k, 9101, 500 + k, 0.5, interior=interior) for k in range(len(HOUSE_HIP)))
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
    each wall: in perspective the openings show where the bare house showed its wall; one window
    picked by a rubber band in plan takes "Width" 48 in its panel; Save As and the design opened
    again keep each window on its wall at Dist 0.5, that one 48 wide, and zoomed to in plan its
    symbol covers 48 in of the wall's line."""
    new_design()
    to_plan()
    empty_path = os.path.join(designs, "doors-empty.swd")
    save_as(empty_path)
    bare_path = os.path.join(designs, "doors-bare-house.swd")
    doors_fixture(empty_path, bare_path, False)
    fixture = os.path.join(designs, "doors-windows.swd")
    doors_fixture(empty_path, fixture, True)
    open_by_dialog(bare_path)
    time.sleep(2.0)
    plan_after_open()
    bare = perspective_picture("doors-1-bare-house")
    to_plan()
    open_by_dialog(fixture)
    time.sleep(2.0)
    plan = plan_after_open()
    plan.save_png(os.path.join(pictures, "doors-2-plan.png"))
    windows = perspective_picture("doors-3-windows")
    changed = changed_blobs(bare, windows, area(*VIEW))
    big = [g for g in changed if len(g) >= 12]
    check("doors-openings", len(big) >= 1, "the windows' openings unlike the bare wall behind them",
          "%d changed blobs of %d points or more" % (len(big), 12))
    # The window in the middle of a long wall, by a rubber band over it alone in plan: the
    # house's black outline is the group of black points twice as wide as it is tall.
    left, top, right, bottom = area(*VIEW)
    cells = [(a, b) for b in range(top, bottom, 2) for a in range(left, right, 2)]
    dark = [p for p in cells if max(plan.pixel(*p)) < 60]

    def box(group):
        return (min(p[0] for p in group), min(p[1] for p in group), max(p[0] for p in group),
                max(p[1] for p in group))
    houses = [box(g) for g in neighbour_groups(dark, 2) if len(g) >= 10 and
              1.5 <= (box(g)[2] - box(g)[0]) / max(box(g)[3] - box(g)[1], 1) <= 2.5]
    check("doors-outline", len(houses) == 1, "the house's black outline in plan", "%d such groups" % len(houses))
    l, t, r, _ = houses[0]
    middle = (l + r) // 2
    origin_x, origin_y = at(0, 0)
    to_plan()
    panel = band_select((middle - 12 - origin_x, t - 8 - origin_y), (middle + 12 - origin_x, t + 8 - origin_y))
    panel.save_png(os.path.join(pictures, "doors-4-window-panel.png"))
    check("doors-window-selected", not panel_empty(panel), "the window's panel after the band over it",
          "the panel empty")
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
    doors_symbol_width(houses[0], origin_x, origin_y)


def doors_symbol_width(house, origin_x, origin_y):
    """The reopened house and its windows zoomed to in plan: the scale from the house's black
    outline (240 in between the wall lines of its long walls and the 6-in line centred on them),
    and the widened window's symbol, on the first wall's middle, 48 in wide within an inch."""
    l, t, r, b = house
    plan_after_open()
    band_select((l - 14 - origin_x, t - 14 - origin_y), (r + 14 - origin_x, b + 14 - origin_y))
    x.glide(*at(*PARKED_POINTER))
    zoom_to_selection()
    deselect()
    x.glide(*at(*PARKED_POINTER))
    zoomed = settled(area(*VIEW), seconds=10, pause=0.6)
    zoomed.save_png(os.path.join(pictures, "doors-6-symbols-zoomed.png"))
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


def prim_two_clicks(first, second, what, near=None):
    """The two clicks of a primitive's tool; a click near the first one between them (within the
    tool's 7 pixels) is no second corner: the solid is still made from the two given. The pointer
    rests on each point before its click: the tool takes the point the pointer was last seen at."""
    view = area(*VIEW)
    left, top = at(min(first[0], second[0]) - 4, min(first[1], second[1]) - 4)
    right, bottom = at(max(first[0], second[0]) + 4, max(first[1], second[1]) + 4)
    for attempt in range(3):
        x.glide(*at(*first))
        time.sleep(1.0)
        bare = settled(view)
        click_seen(at(*first), view, "the %s's first click" % what)
        x.glide(*at(*second))
        time.sleep(1.0)
        banded = settled(view)
        # The rubber band from the first corner to the pointer shows the first point was taken.
        if xsession.changed_share(banded, bare, left, top, right, bottom) > 0.01:
            break
        note("prims: the %s's first click took no point (attempt %d); Backspace and again" % (what, attempt + 1))
        x.keys("BackSpace", settle=0.5)
    shot("prims-%s-rubber-band" % what)
    if near:
        x.glide(*at(*near))
        time.sleep(1.0)
        x.click(*at(*near), settle=1.0)
        settled(view)
        shot("prims-%s-near-click" % what)
        x.glide(*at(*second))
        time.sleep(1.0)
    click_seen(at(*second), area(*PANEL), "the %s's second click" % what)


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


# ---- fences: a panel fence and a board fence, a gate in each, its opening angle kept

FENCE_PANEL_POINTS = [(150, 300), (350, 300), (550, 300)]
FENCE_BOARD_POINTS = [(150, 500), (350, 500), (550, 500)]
FENCE_PANEL_GATE_AT = (250, 300)
FENCE_BOARD_GATE_AT = (350, 500)
FENCE_GATE_OPEN_ANGLE = (977, 308)   # the panel gate tool's "Open angle" field
FENCE_GATE_BLOB_MIN = 3              # sampled points (every 3 pixels) of a gate's change in the perspective
FENCE_ZOOM_STEPS = 3                 # wheel notches in on the fitted fences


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


def step_fences():
    """Add > Building > Panel Fence: three clicks and a right click; Add > Building > Fence: three
    clicks and a right click; Add > Building > Fence Gate clicked on the board fence, and Panel
    Fence Gate, its "Open angle" set to 45 in its panel, clicked on the panel fence. Saved,
    opened again and saved again: both gates attached to their fences, "OpenAngle=45". The
    perspective shows the fences broadside; beside the same view before the gates, the picture
    changes only in narrow spots where the gates are."""
    new_design()
    to_plan()
    view = area(*VIEW)
    # The Building submenu opens on its first enabled item, Fence; the disabled ones are passed.
    add_menu_tool("b", "Panel Fence")
    draw_outline(FENCE_PANEL_POINTS)
    shot("fences-1-panel-fence")
    add_menu_tool("b", "Fence")
    draw_outline(FENCE_BOARD_POINTS)
    shot("fences-2-board-fence")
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


def dark(c):
    return sum(c) < 330


def road_span(picture, column):
    """The first and last rows of the road's dark surface in a plan column: its longest dark run
    (gaps of two pixels bridged, as the outline's line meets the surface), or None."""
    left, top, right, bottom = area(*VIEW)
    sx = at(column, 0)[0]
    rows = [y for y in range(top, bottom) if dark(picture.pixel(sx, y))]
    runs = []
    for y in rows:
        if runs and y - runs[-1][1] <= 3:
            runs[-1][1] = y
        else:
            runs.append([y, y])
    if not runs:
        return None
    first, last = max(runs, key=lambda r: r[1] - r[0])
    return first, last


def road_flags(block):
    return [float(v) for _, v in sorted((int(i), v) for i, v in re.findall(r"^D(\d+),0=(\S+)\s*$", block, re.M))]


def joints_plan(spot):
    """The plan zoomed in about a spot on a sidewalk band, settled and saved."""
    x.glide(*spot)
    time.sleep(0.5)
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
        time.sleep(1.0)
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
DECK_VIEW_MIDDLE = (360, 414)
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
    settled(area(*PANEL))
    shot("deck-1-drawn")
    type_into(DECK_ELEVATION, '36"')
    shot("deck-2-elevation-36")
    before = dialogs()
    click(DECK_SAVE_STYLE, settle=1.0)
    wait_for("the style's save dialog", 30, lambda: [w for w in dialogs() if w not in before])
    time.sleep(1.0)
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


# ---- overlays: a picture file carrying a drawing, laid on the lot

def overlay_picture_file(path, dxf):
    """A ".bft" picture file as the CAD import writes it: a small white PNG, then the drawing
    record (kind 2, units from the drawing, scale 1), its layers and the DXF's bytes."""
    import struct
    import zlib

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\0" + b"\xff\xff\xff" * 4 for _ in range(4))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4, 4, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
    header = bytearray(256)
    struct.pack_into("<IIIIIII", header, 0, 0x12427898, 100, 4, 4, 4, 4, 1)
    struct.pack_into("<II", header, 32, 256, len(png))
    record = bytearray(552)
    struct.pack_into("<IIIIIi", record, 0, 0x48571923, 100, 2, len(dxf), 0, -1)
    struct.pack_into("<d", record, 24, 1.0)
    source = "/plans/site.dxf".encode("utf-16-le")
    record[32:32 + len(source)] = source
    layers = struct.pack("<I", 2)
    for name in ("Left", "Right"):
        encoded = (name + "\0").encode("utf-16-le")
        layers += b"\x01" + struct.pack("<I", len(name) + 1) + encoded
    with open(path, "wb") as f:
        f.write(bytes(header) + png + bytes(record) + layers + dxf)


def site_dxf():
    """Two layers side by side: a red frame on the left half, a blue one on the right, in inches."""
    out = ["0", "SECTION", "2", "HEADER", "9", "$INSUNITS", "70", "1", "0", "ENDSEC",
           "0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER"]
    for name, colour in (("Left", 1), ("Right", 5)):
        out += ["0", "LAYER", "2", name, "70", "0", "62", str(colour)]
    out += ["0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"]

    def line(layer, x1, y1, x2, y2):
        return ["0", "LINE", "8", layer, "10", str(x1), "20", str(y1), "30", "0", "11", str(x2), "21", str(y2),
                "31", "0"]
    for layer, x0 in (("Left", 0), ("Right", 120)):
        for a, b in (((x0, 0), (x0 + 110, 0)), ((x0 + 110, 0), (x0 + 110, 120)),
                     ((x0 + 110, 120), (x0, 120)), ((x0, 120), (x0, 0))):
            out += line(layer, a[0], a[1], b[0], b[1])
    out += ["0", "ENDSEC", "0", "EOF"]
    return ("\n".join(out) + "\n").encode()


def ink_runs(picture, box, inked):
    """The widths of the lines of the frame in the box (left, top, right, bottom): the runs of
    inked pixels down the columns and along the rows that cross its sides, 3 pixels clear of its
    corners."""
    left, top, right, bottom = box
    widths = []
    for lines in (((xx, yy) for yy in range(top - 2, bottom + 3)) for xx in range(left + 3, right - 2)), \
                 (((xx, yy) for xx in range(left - 2, right + 3)) for yy in range(top + 3, bottom - 2)):
        for line in lines:
            run = 0
            for point in list(line) + [None]:
                if point is not None and inked(picture.pixel(*point)):
                    run += 1
                    continue
                if run:
                    widths.append(run)
                run = 0
    return widths


def ink_box(picture, left, top, right, bottom, inked):
    """The bounding box of the inked pixels in the rectangle, or None."""
    xs, ys = [], []
    for yy in range(top, bottom):
        for xx in range(left, right):
            if inked(picture.pixel(xx, yy)):
                xs.append(xx)
                ys.append(yy)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def overlay_drawing_design(path, name):
    """The saved design of one overlay with its picture replaced by a fixture ".bft" of the
    two-layer drawing; the new design's path."""
    fixture = os.path.join(designs, "site.bft")
    overlay_picture_file(fixture, site_dxf())
    edited = os.path.join(designs, name)
    raw = open(path, "rb").read()
    encoding = "utf-16" if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else "utf-8"
    # The document's last eight bytes name their own place: as text they may read as a lone
    # surrogate, which passes through unchanged.
    changed = raw.decode(encoding, errors="surrogatepass").replace("data\\overlay\\compass2.dds", fixture)
    with open(edited, "wb") as f:
        f.write(changed.encode(encoding, errors="surrogatepass"))
    return edited


def step_overlays():
    """Add > Utilities > Overlay, a click in the plan: an overlay of the class defaults (240 inches,
    the compass picture). Its saved record names its keys; given a picture file that carries a
    two-layer drawing, the design opens again with the overlay showing the drawing's lines, 1 to 2
    pixels wide, and the drawing's size and layers in its saved record."""
    new_design()
    to_plan()
    view = area(*VIEW)
    add_menu_tool("u", "Overlay")
    centre = ((VIEW[0] + VIEW[2]) // 2, (VIEW[1] + VIEW[3]) // 2)
    click_seen(at(*centre), view, "the overlay laid at the click")
    shot("overlays-1-placed")
    path = os.path.join(designs, "overlay.swd")
    save_as(path)
    text = design_text(path)
    found = blocks(text, "Overlay")
    expect(len(found) == 1, "one overlay saved", "%d" % len(found))
    block = found[0] if found else ""
    expect("Version=402" in block, "the overlay's Version=402", block[:200])
    keys = re.findall(r"^(?:#[^#]*#)?(\w+)=", block, re.M)
    order = ["Pos", "RenderPriority", "Width", "Length", "Angle", "Aspect", "Roamview", "Mirror", "Transp",
             "UseCompass", "EncPoly", "UseDwgDrawingSize", "NumLayers", "SrcVisible", "ContourLines"]
    at_key = [keys.index(k) if k in keys else -1 for k in order]
    expect(all(i >= 0 for i in at_key) and at_key == sorted(at_key), "the overlay's keys in their order",
           [k for k, i in zip(order, at_key) if i < 0])
    expect(saved_value(block, "Width") == 240, "a new overlay 240 inches wide", saved_value(block, "Width"))
    expect("compass2.dds" in block, "the class's compass picture", "")

    edited = overlay_drawing_design(path, "overlay-drawing.swd")
    new_design()
    open_by_dialog(edited)
    plan = plan_after_open()
    plan.save_png(os.path.join(pictures, "overlays-2-drawing.png"))
    # The drawing's red frame (its lines drawn over white, faint where they fall between pixels).
    red = lambda c: c[0] > 200 and c[0] - c[1] > 50 and c[0] - c[2] > 50
    vl, vt, vr, vb = view
    frame = ink_box(plan, vl, vt, vr, vb, red)
    expect(frame is not None, "the drawing's red frame in the plan", "no red pixels")
    if frame is None:
        return
    widths = ink_runs(plan, frame, red)
    expect(len(widths) >= 4 and all(1 <= w <= 2 for w in widths), "the drawing's lines 1 to 2 pixels wide",
           sorted(set(widths)))
    # Zoomed in about the frame until it shows eight times as wide: the drawing is drawn again at
    # the new scale, its lines as thin as before.
    middle = ((frame[0] + frame[2]) // 2, (frame[1] + frame[3]) // 2)
    wide = frame[2] - frame[0]
    # Measured with the pointer off the overlay: over it, the overlay's hover outline covers the
    # drawing's edges that lie on its own.
    aside = (vl + 8, vb - 8)

    def measured():
        x.glide(*aside)
        picture = settled(area(*VIEW), seconds=8, pause=0.4)
        return picture, ink_box(picture, vl, vt, vr, vb, red)

    zoomed, near = plan, frame
    # A view still easing into its zoom can show the frame wider than it settles at: measured
    # again after a rest, and zoomed on while it falls short.
    # Wheel steps a loaded machine drops are made up for, within a time limit.
    end = time.time() + 150
    for _ in range(80):
        if time.time() > end:
            break
        if near is None or near[2] - near[0] >= 8 * wide or near[0] <= vl + 1 or near[2] >= vr - 2:
            time.sleep(0.8)
            zoomed, near = measured()
            if near is None or near[2] - near[0] >= 8 * wide or near[0] <= vl + 1 or near[2] >= vr - 2:
                break
        middle = ((near[0] + near[2]) // 2, (near[1] + near[3]) // 2)
        x.glide(*middle)
        x.wheel(True)
        zoomed, near = measured()
    zoomed.save_png(os.path.join(pictures, "overlays-3-zoomed.png"))
    near = ink_box(zoomed, vl, vt, vr, vb, red)
    expect(near is not None and near[2] - near[0] >= 8 * wide, "the frame eight times as wide after zooming in",
           (frame, near))
    widths = ink_runs(zoomed, near, red) if near else []
    expect(len(widths) >= 2 and all(1 <= w <= 2 for w in widths), "the lines 1 to 2 pixels wide at 8x",
           sorted(set(widths)))

    again = os.path.join(designs, "overlay-again.swd")
    save_as(again)
    back = blocks(design_text(again), "Overlay")
    block = back[0] if back else ""
    width = saved_value(block, "Width") or 0
    expect(abs(width - 230.17) < 1.0, "the overlay the drawing's width (230 inches and the padding)", width)
    expect(saved_value(block, "NumLayers") == 2 and "N=Left" in block and "N=Right" in block,
           "the drawing's two layers saved with the overlay", re.findall(r"^N=.*$", block, re.M))

# ---- landscape lights (helper "lights"): a light placed at night lights the lawn with its colour

LIGHT_MENU_ITEM = (291, 246)          # Add > Landscape > Light, the item below Accessory
LIGHT_CLICK = (370, 420)              # where the light is placed in the plan
LIGHT_FILTER_SWATCH = (850, 644)      # the "Filter color" swatch of the new lights' panel
LIGHT_POST = (370, 480)               # the fixture's post in the perspective fitted to it
LIGHT_NEAR_LAWN = [(150, 640, 230, 680), (530, 640, 610, 680)]   # the lawn beside the light's foot
LIGHT_FAR_LAWN = [(60, 400, 140, 430), (600, 400, 680, 430)]     # the lawn towards the horizon


def hour_fixture(template_path, path, hour, settings=None):
    """The saved empty design at another hour of the day, with the design settings given (name to
    value, each a line the saved design has) changed too."""
    text = design_text(template_path)
    if not re.search(r"^HourOfDay=\d+\s*$", text, re.M):
        raise StepFailed("no HourOfDay line in the saved empty design")
    data = re.sub(r"^HourOfDay=\d+", "HourOfDay=%d" % hour, text, flags=re.M)
    for name, value in (settings or {}).items():
        data, count = re.subn(r"^%s=[^\r\n]*" % re.escape(name), "%s=%s" % (name, value), data, count=1,
                              flags=re.M)
        if count != 1:
            raise StepFailed("no %s line in the saved empty design" % name)
    write_design_like(template_path, path, data)


def write_design_like(template_path, path, data):
    """The design text written in the encoding of the saved design it was made from."""
    raw = open(template_path, "rb").read(2)
    with open(path + ".tmp", "wb") as f:
        f.write(data.encode("utf-16") if raw in (b"\xff\xfe", b"\xfe\xff") else data.encode("utf-8"))
    os.replace(path + ".tmp", path)


def open_design_at_hour(empty_name, name, hour):
    """A new design saved empty (under the first name), made the design of that hour (under the
    second) and opened, in plan: its path."""
    new_design()
    empty = os.path.join(designs, empty_name)
    save_as(empty)
    at_hour = os.path.join(designs, name)
    hour_fixture(empty, at_hour, hour)
    new_design()
    open_by_dialog(at_hour)
    to_plan()
    return at_hour


def red_swatch(picture, rect):
    """The middle of the pure red cells of the colour chooser's basic colours."""
    left, top, right, bottom = (int(v) for v in rect)
    found = [(px, py) for py in range(top, bottom, 2) for px in range(left, right, 2)
             if distance(picture.pixel(px, py), (255, 0, 0)) < 20]
    if not found:
        return None
    found.sort()
    return found[len(found) // 2]


def step_lights():
    """A lot at 21:00 (its design's hour): Add > Landscape > Light, its "Filter color" set to red
    in the colour chooser, one click places the landscape light. Saved, its block holds
    "Color=4294901760" and the light keys; opened again and saved, the same keys. The
    perspective at night with the light beside the same view with the light deleted: the lawn
    around the light at least 10 levels brighter and redder, the lawn far from it unchanged
    (within 1)."""
    open_design_at_hour("lights-empty.swd", "lights-night.swd", 21)
    add_menu_item(ADD_MENU_LANDSCAPE, LIGHT_MENU_ITEM, "Light")
    shot("lights-1-tool-panel")
    before = dialogs()
    click(LIGHT_FILTER_SWATCH, settle=1.0)
    opened = new_windows(before, 20)
    expect(len(opened) == 1, "the colour chooser", "new windows %s" % [w.title for w in opened])
    chooser = opened[0]
    time.sleep(1.0)
    picture = shot("lights-2-chooser")
    red = red_swatch(picture, (chooser.left, chooser.top, chooser.right, chooser.top + chooser.height // 2))
    expect(red is not None, "a pure red cell among the chooser's basic colours", "none")
    x.click(*red, settle=0.5)
    x.keys("Return", settle=1.0)
    wait_for("the colour chooser to close", 20, lambda: all(w.id != chooser.id for w in dialogs()))
    panel = settled(area(*PANEL))
    swatch = panel.pixel(*at(*LIGHT_FILTER_SWATCH))
    check("lights-filter-red", distance(swatch, (255, 0, 0)) < 40, "the Filter color swatch red", swatch)
    view = area(*VIEW)
    x.glide(*at(LIGHT_CLICK[0], LIGHT_CLICK[1] - 30))
    x.glide(*at(*LIGHT_CLICK))
    time.sleep(0.8)
    x.click(*at(*LIGHT_CLICK), settle=1.0)
    settled(view)
    select_tool()
    shot("lights-3-placed")
    saved = os.path.join(designs, "lights.swd")
    save_as(saved)
    first = blocks(design_text(saved), "Light")
    check("lights-one-light", len(first) == 1, "one Light block in lights.swd", "%d blocks" % len(first))
    block = first[0]
    keys = ["Version=102", "Color=4294901760", "BeamAngle=", "Brightness=300", "Temperature=6500", "SetRange=0",
            "OnTime=2", "Effect=0", "UseIes=0", "IesPath="]
    missing = [k for k in keys if not re.search(r"^%s" % re.escape(k), block, re.M)]
    check("lights-keys", not missing and "Light174.bfm" in block, "the light keys with Color=4294901760",
          "missing %s" % missing)

    # The perspective at night fitted to the light, with the light and with it deleted.
    fit_perspective_to_all(park=False)
    lit = perspective_picture("lights-4-perspective-lit")
    # The fixture clicked (the view takes the keys then), Delete with the pointer over it.
    focus_main_window()
    x.glide(*at(*LIGHT_POST))
    x.click(*at(*LIGHT_POST), settle=0.8)
    settled(area(*PANEL))
    before = settled(area(*VIEW))
    x.keys("Delete", settle=0.8)
    changed_from(before, area(*VIEW), "Delete of the light")
    x.move(*at(*PARKED_POINTER))
    dark = perspective_picture_after(lit, LIGHT_NEAR_LAWN[0], "lights-5-perspective-deleted")
    # Fitted to the 17 in fixture, the view shows the lawn at its foot (within 60 in) below it
    # and the lawn hundreds of inches off towards the horizon.
    def gain(box):
        a, b = lit.mean(*area(*box)), dark.mean(*area(*box))
        return a, b, max(a) - max(b), (a[0] - a[2]) - (b[0] - b[2])
    for box in LIGHT_NEAR_LAWN:
        a, b, brighter, redder = gain(box)
        note("lights: near %s lit %s, deleted %s" % (box, a, b))
        check("lights-lawn-lit", brighter >= 10 and redder >= 10,
              "the lawn at the light's foot at least 10 levels brighter and redder",
              "%s lit against %s deleted at %s" % (a, b, box))
    for box in LIGHT_FAR_LAWN:
        a, b, _, _ = gain(box)
        note("lights: far %s lit %s, deleted %s" % (box, a, b))
        check("lights-far-unlit", max(abs(p - q) for p, q in zip(a, b)) <= 1,
              "the lawn far from the light unchanged (within 1)", "%s lit against %s deleted at %s" % (a, b, box))
    x.keys("Control_L", "z", settle=0.6)

    # Opened again and saved: the same light keys.
    new_design()
    open_by_dialog(saved)
    again = os.path.join(designs, "lights-again.swd")
    save_as(again)
    second = blocks(design_text(again), "Light")
    light_keys = lambda b: [line.strip() for line in b.splitlines()  # noqa: E731
                            if re.match(r"\s*(Version|Color|Range|BeamAngle|CastShadows|Brightness|Temperature|"
                                        r"SetRange|OnTime|Effect|EffectSpeed|EffectOffset|UseIes|IesPath)=", line)]
    check("lights-reopened", len(second) == 1 and light_keys(second[0]) == light_keys(block),
          "the light keys alike after opening", "%s against %s" % (second and light_keys(second[0]),
                                                                   light_keys(block)))

# ---- retaining walls: a wall drawn across raised ground with its terrain cut, and an edging

RETWALL_GRID = [(200, 300), (520, 560)]      # the height grid raising the ground the wall cuts into
RETWALL_POINTS = [(150, 400), (360, 430), (600, 400)]
RETWALL_EDGING = [(200, 620), (500, 620)]
RETWALL_MATERIAL_GROUP = (852, 220)          # the wall panel's "Wall Material" group, open
RETWALL_CUT_GROUP = (852, 512)               # its "Cut Terrain" group once that one is closed
RETWALL_ELEVATION = (977, 310)               # its "Elevation" field then
RETWALL_FOOT_TEXT = "-3'"                    # the wall's foot, which the cut brings the ground down to
RETWALL_CUT_BOX = (721, 541)                 # the "Cut terrain" check box once its group is open


def retwall_look_down_at_selection():
    """The perspective turned down over the ground (the right button dragged down from the far
    ground) and fitted to the selection (Zoom to Selection), so that the ground beside the wall
    shows."""
    to_perspective()
    focus_main_window()
    view = area(*VIEW)
    turn_view_down(view)
    x.glide(*at(*PARKED_POINTER))
    zoom_to_selection()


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


# ---- drawing a house, its roof types and a lit window (helper "houses"): from the Add menu,
# the house panel's "Edit Roof Type" and the window panel's "Show interior"

HOUSE_DRAW_PROBE = (180, 300)        # the south-west corner of the probe outline that measures the plan
HOUSE_DRAW_PROBE_SIZE = (100, 50)    # its size in pixels
HOUSE_EDIT_ROOF_TYPE = (852, 678)    # the house panel's "Edit Roof Type" toggle, the panel at its foot


def scroll_panel_to_foot(name):
    """The property panel scrolled to its last rows by the wheel over it."""
    x.glide(*at((PANEL[0] + PANEL[2]) // 2, (PANEL[1] + PANEL[3]) // 2))
    x.wheel(False, 40)
    time.sleep(1.0)
    settled(area(*PANEL)).save_png(os.path.join(pictures, name + ".png"))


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
    settled(area(*VIEW))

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
        time.sleep(0.5)
        x.glide(*at(wall_x, cy - size[1] // 2))
        time.sleep(1.5)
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
    dist = saved_value(windows[0], "Dist")
    open_by_dialog(saved_path)
    time.sleep(1.0)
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


# ---- solids: an extrusion, a loft whose path is edited, a column; saved and opened again

SOLID_MIDDLE = (360, 414)
SOLID_PROBE = [(150, 560), (350, 660)]        # an open two-point extrusion that measures the plan
SOLID_SNAP_BUTTON = (21, 543)                 # the left toolbar's snapping switch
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
        time.sleep(0.5)
        click_seen(at(*p), area(*VIEW), "the %s's point %d" % (what, i + 1))
    x.glide(*at(*points[0]))
    time.sleep(0.5)
    click_seen(at(*points[0]), area(*PANEL), "the click closing the %s on its first point" % what)
    settled(area(*PANEL))


def step_solids():
    """Add > Modeling > Extrusion: a 48 in square closed on its first point, its panel's Height
    36. Add > Modeling > Loft: a closed profile, then its path's "Edit Points" and the path's end
    point dragged. Add > Building > Column: one click. Saved and opened again: the points within
    0.5 in, the values kept; in plan each solid unlike the lawn where it stands."""
    new_design()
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
        time.sleep(0.5)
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
    time.sleep(0.5)
    x.button(1, True)
    x.glide(*at(end[0] + 60, end[1]), steps=12, pause=0.05)
    time.sleep(0.3)
    x.button(1, False)
    changed_from(before, view, "the path's end point dragged")
    settled(view)
    shot("solids-6-path-dragged")
    click(SOLID_PATH_EDIT_POINTS, settle=0.8)

    add_menu_item(SOLID_MENU_BUILDING, SOLID_MENU_COLUMN, "Column")
    x.glide(*at(*SOLID_COLUMN))
    time.sleep(1.0)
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
    time.sleep(1.0)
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
    click(LANDSCAPE_TAB)
    time.sleep(0.5)
    x.glide(*at(*PLANT_BUTTON))
    before = settled(area(*PANEL))
    x.button(1, True)
    x.button(1, False)
    changed_from(before, area(*PANEL), "the Plant button", 180)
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
        time.sleep(3)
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


def edge_flags(block):
    """Data channel 0 of each control point of a shape record, in order."""
    return [float(v) for v in re.findall(r"^D\d+,0=([-\d.e]+)\s*$", block, re.M)]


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
        time.sleep(1.5)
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


def rocks_points(block):
    """A saved outline's control points, (x, y, z)."""
    return [tuple(float(v) for v in m.group(1).split(",")[:3])
            for m in re.finditer(r"^P\d*=([-0-9.e,]+)\s*$", block, re.M)]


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


def rocks_view_change(bare, built):
    """The share of the view's pixels (every fourth in each direction) that the objects changed."""
    left, top, right, bottom = area(*VIEW)
    changed = total = 0
    for y_ in range(top, bottom, 4):
        for x_ in range(left, right, 4):
            a, b = bare.pixel(x_, y_), built.pixel(x_, y_)
            total += 1
            changed += sum(abs(p - q) for p, q in zip(a, b)) > 60
    return changed / max(total, 1)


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

# Plant fills and plant rows drawn in the plan of a new design, zoomed in on its middle.
FILLS_LINE_BUTTON = (817, 365)           # the defaults panel's "Curve type": its Line button
FILLS_MAX_PLANTS = (977, 238)            # the fill panel's "Max plants" field
FILLS_EXPLODE = (920, 307)               # the row panel's "Explode" button
FILLS_ZOOM_AT, FILLS_ZOOM_STEPS = (360, 420), 6
FILLS_SNAP_BUTTON = (21, 543)           # the snap toggle, on in a new design: the clicks land where made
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
    time.sleep(1.0)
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
    time.sleep(1.0)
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
    time.sleep(1.0)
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


def dimension_fixture(template_path, path):
    """The saved empty design with the dimension after its terrain."""
    text = design_text(template_path)
    newline = "\r\n" if "\r\n" in text else "\n"
    m = re.search(r"^\[Class\]=Terrain\s*$.*?(?=^\[)", text, re.M | re.S)
    if not m:
        raise StepFailed("no terrain block in the saved empty design")
    data = text[:m.end()] + dimension_block(9101).replace("\n", newline) + text[m.end():]
    raw = open(template_path, "rb").read(2)
    with open(path + ".tmp", "wb") as f:
        f.write(data.encode("utf-16") if raw in (b"\xff\xfe", b"\xfe\xff") else data.encode("utf-8"))
    os.replace(path + ".tmp", path)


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
    time.sleep(1.0)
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
    time.sleep(1.0)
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
    # OK stands at the top right of the dialog: 36 dialog units in from the right, 13 down.
    x.click(dialog.left + dialog.width - dialog.width * 36 // 361, dialog.top + dialog.height * 13 // 207,
            settle=1.0)
    wait_for('the "Edit text" dialog to close', 30, lambda: xsession.find_window("Edit text") is None)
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

# The stream run (a 1024 x 768 screen): the centre line clicked in the plan view, the panel's
# "Water level" field and "Edit Flow Path" toggle, and where the flow path's end is dragged to.
STREAM_POINTS = [(250, 420), (380, 450), (510, 420)]
STREAM_WATER_LEVEL = (960, 467)
STREAM_EDIT_FLOW_PATH = (780, 558)
STREAM_END_DRAGGED_TO = (520, 470)
# Where the fitted perspective shows the channel: a band across the view's middle.
STREAM_CHANNEL_BAND = (46, 300, 676, 560)
STREAM_ZOOM_AT, STREAM_ZOOM_STEPS = (370, 430), 6


def stream_shapes(block):
    """A saved stream's flow path and outline (its two shapes, in that order), each as its points."""
    parts = re.split(r"^NumCurves=\d+\s*$", block, flags=re.M)
    return [rocks_points(part) for part in parts[1:3]]


def stream_saved(path, what):
    text = design_text(path)
    found = blocks(text, "Stream")
    expect(len(found) == 1, "one stream " + what, len(found))
    level = saved_value(found[0], "WaterLevel")
    expect(level is not None and abs(level - 50) < 1e-3, '"WaterLevel" 50 ' + what, level)
    shapes = stream_shapes(found[0])
    expect(len(shapes) == 2 and len(shapes[0]) >= 2 and len(shapes[1]) >= 4,
           "a flow path and a strip outline " + what, shapes)
    return shapes


def arrow_share(picture, rect):
    """The share of the rectangle's pixels (every second) in the flow arrows' cyan (0xFFFFFF5A,
    red in the low byte)."""
    left, top, right, bottom = rect
    hits = total = 0
    for y_ in range(top, bottom, 2):
        for x_ in range(left, right, 2):
            r, g, b = picture.pixel(x_, y_)[:3]
            total += 1
            hits += r < 150 and g > 200 and b > 200
    return hits / max(total, 1)


def step_stream():
    """Add > Water Features > Stream: three clicks, a right click; "Water level" 50; "Edit Flow
    Path" and its end dragged. Saved and opened again: the outline's points within 0.5 in, the
    level 50, the flow path as dragged. The perspective's channel differs from level 0; the plan
    shows the flow arrows while the path is edited."""
    new_design()
    to_plan()
    add_menu_tool("w", "Stream")
    draw_outline(STREAM_POINTS)
    shot("stream-1-drawn")
    type_into(at(*STREAM_WATER_LEVEL), "50")
    view = area(*VIEW)
    before = settled(view)
    click(at(*STREAM_EDIT_FLOW_PATH), settle=0.5)
    editing = changed_from(before, view, "the flow path's points and arrows after Edit Flow Path")
    editing = settled(view)
    shot("stream-2-editing-flow-path")
    arrows = arrow_share(editing, view) - arrow_share(before, view)
    note("stream: %.3f %% of the plan shows arrows while the flow path is edited" % (100 * arrows))
    expect(arrows > 0.00002, "flow arrows in the plan while the path is edited", "%.3f %%" % (100 * arrows))
    x.glide(*at(*STREAM_POINTS[-1]))
    time.sleep(0.3)
    x.button(1, True)
    x.glide(*at(*STREAM_END_DRAGGED_TO), steps=12, pause=0.05)
    time.sleep(0.3)
    x.button(1, False)
    changed_from(editing, view, "the flow path's end dragged")
    shot("stream-3-end-dragged")
    click(at(*STREAM_EDIT_FLOW_PATH), settle=0.5)
    deselect()
    path = os.path.join(designs, "stream.swd")
    save_as(path)
    flow, outline = stream_saved(path, "when drawn")
    ends = (flow[0], flow[-1])
    moved = max(abs(a - b) for a, b in zip(flow[-1], flow[0]))
    note("stream: flow path %s, outline of %d points" % (ends, len(outline)))
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "stream-again.swd")
    save_as(again)
    flow_again, outline_again = stream_saved(again, "after opening")
    expect(len(outline_again) == len(outline), "the outline's points kept", (len(outline), len(outline_again)))
    for a, b in zip(outline, outline_again):
        expect(max(abs(p - q) for p, q in zip(a, b)) <= 0.5, "the outline's points within 0.5 in", (a, b))
    expect(len(flow_again) == len(flow) and all(max(abs(p - q) for p, q in zip(a, b)) <= 0.5
                                                for a, b in zip(flow, flow_again)),
           "the flow path kept as dragged", (flow, flow_again))
    expect(moved > 1, "the flow path's end away from its start", moved)
    fit_perspective_to_all()
    # Closer: the channel is 60 in wide and its water below the ground around it.
    x.move(*at(*STREAM_ZOOM_AT))
    x.wheel(True, STREAM_ZOOM_STEPS)
    perspective_picture("stream-4-reopened")
    # Levels 50, 100 and 0 through the panel, all seen from that one camera. Seen this low, the
    # water at 50 lies 10 in down the channel behind its rocks; at 100 it fills the channel.
    at_50 = stream_level_picture("50")
    at_100 = stream_level_picture("100", at_50)
    at_0 = stream_level_picture("0", at_100)
    band = area(*STREAM_CHANNEL_BAND)
    share_50 = xsession.changed_share(at_0, at_50, *band, tolerance=40)
    share_100 = xsession.changed_share(at_0, at_100, *band, tolerance=40)
    note("stream: %.2f %% of the channel's band differs between level 50 and 0, %.2f %% between 100 and 0" %
         (100 * share_50, 100 * share_100))
    expect(max(share_50, share_100) > 0.002, "the channel's water in the perspective, not at level 0",
           "%.2f %% / %.2f %%" % (100 * share_50, 100 * share_100))


def stream_level_picture(level, before=None):
    """The stream's "Water level" set through its panel (Select All in the plan), nothing selected
    again; the perspective then, its camera where the last fit and zoom left it. Given the
    picture at the level before, the channel's band is waited for to change from it: a loaded
    machine may show the last frame again for a while after the edit."""
    to_plan()
    focus_main_window()
    x.move(*at(*PARKED_POINTER))
    before = panel_now()
    x.keys("a", settle=0.5)
    changed_from(before, area(*PANEL), "the stream's panel after Select All")
    type_into(at(*STREAM_WATER_LEVEL), level)
    deselect()
    if before is None:
        return perspective_picture("stream-level-" + level)
    to_perspective()
    x.move(*at(*PARKED_POINTER))
    return perspective_picture_after(before, STREAM_CHANNEL_BAND, "stream-level-" + level)


# ---- strips (helper "strips"): a strip light, a sprinkler head and a sprinkler line drawn,
# saved and opened again

STRIP_POINTS = [(200, 300), (420, 300), (420, 460)]   # the strip light's three clicks in the plan
SPRINKLER_HEAD_CLICK = (560, 420)                   # where the sprinkler head is placed
SPRINKLER_LINE_POINTS = [(200, 560), (520, 600)]    # the sprinkler line's two clicks
STRIP_BEAM_ANGLE = (976, 306)                       # the strip panel's "Beam angle" field
SPRINKLER_RADIUS = (976, 260)                       # the sprinkler head panel's "Radius" field


def step_strips():
    """Add > Utilities > Strip Light, three clicks and a right click, its panel's "Beam angle"
    60; Add > Water Features > Sprinkler Head, one click, its panel's "Radius" 96 in; Add > Water
    Features > Sprinkler Line, two clicks and a right click. Saved, the design holds one block of
    each with its keys and the two typed values; opened again and saved, the blocks alike, the
    plan shows the line in its style's blue, and zoomed to the head its circle's radius is
    96 +- 2 in against the design's grid."""
    new_design()
    to_plan()
    add_menu_tool("u", "Strip Light")
    draw_outline(STRIP_POINTS, finish=True)
    type_into(STRIP_BEAM_ANGLE, "60")
    select_tool()
    add_menu_tool("w", "Sprinkler Head")
    view = area(*VIEW)
    x.glide(*at(SPRINKLER_HEAD_CLICK[0], SPRINKLER_HEAD_CLICK[1] - 30))
    x.glide(*at(*SPRINKLER_HEAD_CLICK))
    time.sleep(0.8)
    x.click(*at(*SPRINKLER_HEAD_CLICK), settle=1.0)
    settled(view)
    type_into(SPRINKLER_RADIUS, '96"')
    select_tool()
    add_menu_tool("w", "Sprinkler Line")
    draw_outline(SPRINKLER_LINE_POINTS, finish=True)
    select_tool()
    shot("strips-1-drawn")
    saved = os.path.join(designs, "strips.swd")
    save_as(saved)
    text = design_text(saved)
    kinds = {"StripLight": ["Product=", "Brightness=300", "EndRange=48", "BeamAngle=60", "OnTime=3",
                            "ShowShapeRoamview=1", "Temperature=6500", "LineStyle=1,2.0000,1,C4278190080"],
             "SprinklerHead": ["Version=200", "Angle=360", "Radius=96", "OnDuringRoamview=1", "Transp=50",
                               "LineStyle=1,1.0000,0,C4282400832"],
             "SprinklerLine": ["Version=100", "LineStyle=1,2.0000,1,C4290141193"]}
    first = {}
    for kind, keys in kinds.items():
        found = blocks(text, kind)
        check("strips-one-" + kind, len(found) == 1, "one %s block" % kind, "%d blocks" % len(found))
        if found:
            missing = [k for k in keys if not re.search(r"^%s" % re.escape(k), found[0], re.M)]
            check("strips-keys-" + kind, not missing, "the %s keys" % kind, "missing %s" % missing)
        first[kind] = as_saved(found)

    new_design()
    open_by_dialog(saved)
    again = os.path.join(designs, "strips-again.swd")
    save_as(again)
    text = design_text(again)
    for kind in kinds:
        check("strips-reopened-" + kind, as_saved(blocks(text, kind)) == first[kind],
              "the %s block alike after opening" % kind, as_saved(blocks(text, kind)))
    # The pipe in the plan in its style's blue, (9, 92, 182), within 8 levels.
    (lx0, ly0), (lx1, ly1) = SPRINKLER_LINE_POINTS
    band = area(lx0, min(ly0, ly1) - 12, lx1, max(ly0, ly1) + 12)
    end = time.time() + 60
    while True:
        reopened = settled(area(*VIEW), seconds=30)
        pipe = round(reopened.share_near(*band, (9, 92, 182), 9) * (band[2] - band[0]) * (band[3] - band[1]))
        if pipe >= 10 or time.time() > end:
            break
        time.sleep(1.0)
    reopened.save_png(os.path.join(pictures, "strips-2-reopened.png"))
    note("strips: %d pixels of the pipe's blue along the sprinkler line" % pipe)
    check("strips-pipe-colour", pipe >= 10, "the sprinkler line drawn in (9, 92, 182) within 8 levels",
          "%d pixels of it" % pipe)
    # The head's spray circle in a plan zoomed to it, measured against the design's 24 in grid.
    view = area(*VIEW)
    click_select(at(*SPRINKLER_HEAD_CLICK), panel_now())
    zoom_to_selection()
    deselect()
    x.move(*at(*PARKED_POINTER))
    zoomed = settled(view, seconds=30, pause=1.0)
    zoomed.save_png(os.path.join(pictures, "strips-3-head-zoomed.png"))
    radius, seen = sprinkler_circle_radius(zoomed, view)
    note("strips: %s" % seen)
    check("strips-head-circle", radius is not None and abs(radius - 96) <= 2,
          "the head's circle of radius 96 +- 2 in", seen)


def sprinkler_circle_radius(picture, view):
    """The radius in inches of the dark grey (64, 64, 64) ring in the plan, the inches a pixel
    taken from the spacing of the grid's lines (24 in; 120 in between the darker major lines
    when only those show) along a row clear of the ring; none when either is not found."""
    # Inside the rulers along the view's top and left; the ring's drop shadow is a lighter grey.
    left, top, right, bottom = view[0] + 18, view[1] + 12, view[2] - 2, view[3] - 2
    dark = [(px, py) for py in range(top, bottom, 2) for px in range(left, right)
            if max(picture.pixel(px, py)) < 80 and max(picture.pixel(px, py)) - min(picture.pixel(px, py)) < 24]
    dark += [(px, py) for px in range(left, right, 2) for py in range(top, bottom)
             if max(picture.pixel(px, py)) < 80 and max(picture.pixel(px, py)) - min(picture.pixel(px, py)) < 24]
    if len(dark) < 20:
        return None, "%d dark grey pixels: no ring" % len(dark)
    xs, ys = [p[0] for p in dark], [p[1] for p in dark]
    width, height = max(xs) - min(xs), max(ys) - min(ys)
    rows = [y for y in (min(ys) - 6, max(ys) + 6, top + 2, bottom - 2) if top <= y < bottom
            and not (min(ys) - 3 <= y <= max(ys) + 3)]
    for row in rows:
        # The faint lines are smoothed over two pixels: each line's place is the middle of its
        # pixels weighted by how blue they are.
        runs = []
        for px in range(left, right):
            r, g, b = picture.pixel(px, row)
            if b - r > 8:
                if runs and px - runs[-1][-1][0] <= 1:
                    runs[-1].append((px, b - r))
                else:
                    runs.append([(px, b - r)])
        if len(runs) < 2:
            continue
        centres = [sum(px * w for px, w in run) / sum(w for _, w in run) for run in runs]
        gaps = [b - a for a, b in zip(centres, centres[1:])]
        middle = sorted(gaps)[len(gaps) // 2]
        if middle < 4 or any(abs(g - middle) > 2 for g in gaps):
            continue
        majors = [max(w for _, w in run) > 40 for run in runs]
        inches = 120 if all(majors) else 24
        per_inch = (centres[-1] - centres[0]) / (len(centres) - 1) / inches
        radius = (width + height) / 4 / per_inch
        return radius, ("ring %d x %d px, grid lines %.2f px apart on row %d (%d in): radius %.1f in"
                        % (width, height, per_inch * inches, row, inches, radius))
    return None, "ring %d x %d px; no evenly spaced grid lines on rows %s" % (width, height, rows)


WALK_POINTS = [(220, 560), (380, 540), (520, 580), (380, 640)]


def walk_points(block):
    """A saved camera path's viewpoints, (x, y, z), and their Elevation channel."""
    points = [tuple(float(v) for v in m.group(1).split(",")[:3])
              for m in re.finditer(r"^P\d*=([-0-9.e,]+)\s*$", block, re.M)]
    heights = [float(m.group(1)) for m in re.finditer(r"^D\d+,2=([-0-9.e]+)\s*$", block, re.M)]
    return points, heights


def walk_saved(path, what):
    found = blocks(design_text(path), "RoamCam")
    expect(len(found) == 1, "one camera path " + what, len(found))
    points, heights = walk_points(found[0])
    note("walk %s: %d viewpoints, Elevation %s" % (what, len(points), heights))
    expect(len(points) == 4, "the four viewpoints " + what, points)
    expect(heights and all(abs(h - 72) < 1e-3 for h in heights), "Elevation 72 on every viewpoint " + what, heights)
    expect(re.search(r"^Version=304\s*$", found[0], re.M), "the path saved as version 304 " + what, found[0][:300])
    return points


def roamview_options_inside(window, cx, cy):
    """A point of the walkthrough options' 420 x 330 layout on the screen."""
    return window.left + window.width * cx // 420, window.top + window.height * cy // 330


def roamview_options_ok(window):
    """Clicks OK of the walkthrough options; the walk starts once they are gone. The pointer then
    rests in the middle of the main window, where the walk's window holds it: a pointer moved
    anywhere else once the walk runs turns the walker's look by its way there."""
    x.click(*roamview_options_inside(window, 205, 308))
    wait_for("the walkthrough options closed", 60,
             lambda: not [w for w in dialogs() if w.title == "Roamview Walkthrough"])
    main = main_window()
    x.move(main.left + main.width // 2, main.top + main.height // 2)


def walk_enter_and_wait(before):
    """Ctrl+Enter over the perspective, and the view once it shows the walkthrough."""
    x.move(*at(*PARKED_POINTER))
    x.keys("Control_L", "Return", settle=1.0)
    # The walkthrough's options come first: confirmed as they stand.
    roamview_options_ok(drawn_window("Roamview Walkthrough", 60))
    return changed_from(before, area(*VIEW), "the walkthrough's first frames", 60)


def walk_leave(reference, name):
    """Esc ends the walkthrough: the perspective comes back as it was before it."""
    walking = x.screenshot()
    x.keys("Escape", settle=1.0)
    changed_from(walking, area(*VIEW), "the perspective after Esc", 60)
    # A walkthrough frame can take longer than a second here: settled means still across frames.
    back = settled(area(*VIEW), seconds=30, pause=2.0)
    back.save_png(os.path.join(pictures, name + ".png"))
    share = rocks_view_change(reference, back)
    expect(share < 0.02, "Esc restores the perspective", "%.2f %% of the view differs" % (100 * share))


def walk_until_changed(first, what, share_wanted, seconds=60):
    """Pictures of the view every 2 s until one differs from the first by the share wanted (a
    slow renderer advances the design by at most a tenth of a second a frame); the last one."""
    end = time.time() + seconds
    while True:
        time.sleep(2.0)
        now = x.screenshot()
        share = rocks_view_change(first, now)
        if share > share_wanted or time.time() > end:
            note("walk: %.2f %% of the view changed: %s" % (100 * share, what))
            expect(share > share_wanted, what, "%.2f %% of the view within %d s" % (100 * share, seconds))
            return now


def walk_window():
    """The walk's own window: the shown top-level window titled with the product's name alone."""
    return xsession.find_window("Sodwick Designer")


def walk_profile_full_screen():
    """FullScreenRoamview as the profile holds it now, or None."""
    for root, _, names in os.walk(home):
        for name in names:
            if name == "profile.ini":
                m = re.search(r"^FullScreenRoamview=(\S*)\s*$", open(os.path.join(root, name), encoding="utf-8",
                                                                      errors="replace").read(), re.M)
                if m:
                    return m.group(1)
    return None


def walk_window_over(rect, what):
    """The walk's window, once it lies exactly on the rectangle (left, top, width, height): a
    window of its own, owned by none, that has the input."""
    def placed():
        w = walk_window()
        return w if w and (w.left, w.top, w.width, w.height) == rect else None
    try:
        window = wait_for("the walk's window over " + what, 30, placed, pause=0.5)
    except StepFailed:
        w = walk_window()
        raise StepFailed("the walk's window not over %s %s: %s" % (what, rect, w and (w.left, w.top, w.width, w.height)))
    clients = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], capture_output=True, text=True).stdout
    expect(window.id in [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", clients)],
           "the walk's window a top-level window of its own (%s)" % what, clients.strip())
    owner = subprocess.run(["xprop", "-id", str(window.id), "WM_TRANSIENT_FOR"], capture_output=True, text=True).stdout
    expect("window id" not in owner, "the walk's window owned by no other window (%s)" % what, owner.strip())
    wait_for("the walk's window active (%s)" % what, 20, lambda: xsession.active_window() == window.id)
    return window


def step_walk():
    """Add > Utilities > Roamview Camera in the sample garden: four clicks on the plan and a
    right click make an open camera path; saved and reopened it keeps its viewpoints within half
    an inch, each at Elevation 72. With the design's walkthrough set to play it (RVType 1),
    Ctrl+Enter plays the path: pictures 2 s apart come to differ, Esc brings the perspective back.
    Walking freely, W and then the Left arrow held: the view turns."""
    garden = os.path.join(designs, "walk-garden.swd")
    shutil.copyfile(os.path.join(source_dir, "data", "samples", "Front Garden.swd"), garden)
    new_design()
    open_by_dialog(garden)
    to_plan()
    add_menu_tool("u", "Roamview Camera")
    draw_outline(WALK_POINTS)
    shot("walk-1-path")
    deselect()
    path = os.path.join(designs, "walk.swd")
    save_as(path)
    drawn = walk_saved(path, "when drawn")
    found = blocks(design_text(path), "RoamCam")[0]
    expect(re.search(r"^Closed=0\s*$", found, re.M), "the right click leaving the path open", found[:300])
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "walk-again.swd")
    save_as(again)
    kept = walk_saved(again, "after opening")
    for a, b in zip(drawn, kept):
        expect(max(abs(p - q) for p, q in zip(a, b)) <= 0.5, "every viewpoint kept within 0.5 in", "%s / %s" % (a, b))

    # The design set to play its path in the walkthrough.
    raw = open(again, "rb").read()
    utf16 = raw[:2] in (b"\xff\xfe", b"\xfe\xff")
    text = design_text(again)
    playing = re.sub(r"^RVType=.*$", "RVType=1", text, count=1, flags=re.M)
    playing = re.sub(r"^RVCameraName=.*$", "RVCameraName=Camera 1", playing, count=1, flags=re.M)
    expect("RVType=1" in playing and "RVCameraName=Camera 1" in playing, "the design's walkthrough keys to set",
           "no RVType or RVCameraName line")
    fixture = os.path.join(designs, "walk-playing.swd")
    with open(fixture + ".tmp", "wb") as f:
        f.write(playing.encode("utf-16") if utf16 else playing.encode("utf-8"))
    os.replace(fixture + ".tmp", fixture)
    new_design()
    open_by_dialog(fixture)
    before = perspective_picture("walk-2-perspective")
    # The perspective toolbar: its Pause button and its paused text show whether the design runs.
    toolbar = x.screenshot()
    first = walk_enter_and_wait(before)
    first.save_png(os.path.join(pictures, "walk-3-playing.png"))
    later = walk_until_changed(first, "the film moving on", 0.01)
    later.save_png(os.path.join(pictures, "walk-4-playing-later.png"))
    walk_leave(before, "walk-5-after-esc")
    share = xsession.changed_share(toolbar, x.screenshot(), *area(262, 712, 500, 734))
    expect(share < 0.02, "the design running after the walk as before it (the Pause button unchanged)",
           "%.1f %% of the toolbar's buttons differ" % (100 * share))

    # Walking freely through the garden: W held for a second.
    new_design()
    open_by_dialog(again)
    free = perspective_picture("walk-6-free")
    walk_enter_and_wait(free)
    start = settled(area(*VIEW), seconds=10, pause=0.6)
    # Walking ahead over the bare lawn changes almost nothing to see; turning with the Left
    # arrow held swings the tree line across the view. A loaded machine draws a frame a second
    # or slower and each frame turns by at most a tenth of a second's turn: the key is held
    # until the view shows the turn (at most 20 s).
    for key, wanted in (("w", None), ("Left", 0.005)):
        code = x.code(key)
        x.xtst.XTestFakeKeyEvent(x.display, code, 1, 0)
        x.flush(1.0)
        end = time.time() + (20 if wanted else 0)
        while time.time() < end and xsession.changed_share(start, x.screenshot(), *area(*VIEW)) < wanted:
            time.sleep(0.5)
        x.xtst.XTestFakeKeyEvent(x.display, code, 0, 0)
        x.flush(0.1)
    walked = walk_until_changed(start, "the Left arrow held turning the view", 0.005, 30)
    walked.save_png(os.path.join(pictures, "walk-7-walked.png"))

    # The walk has a window of its own, over the main window; Enter alone leaves it there,
    # Alt+Enter puts it over the whole screen and back, and the profile keeps the choice.
    main = main_window()
    over_main = (main.left, main.top, main.width, main.height)
    walk_window_over(over_main, "the main window")
    x.keys("Return", settle=1.5)
    walk_window_over(over_main, "the main window after Enter alone")
    expect(walk_profile_full_screen() in (None, "0"), "Enter alone not switching to full screen",
           walk_profile_full_screen())
    for wanted, rect, what in (("1", (0, 0, x.width, x.height), "the whole screen"),
                               ("0", over_main, "the main window again")):
        before = x.screenshot()
        x.keys("Alt_L", "Return", settle=1.5)
        walk_window_over(rect, what + " after Alt+Enter")
        # The band above the main window's inside (its title bar) turns into the walk and back.
        changed_from(before, (0, 0, x.width, max(origin[1], 2)), "the band above the main window's inside", 60)
        now = settled((rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3]), seconds=20, pause=1.0)
        now.save_png(os.path.join(pictures, "walk-9-alt-enter-%s.png" % wanted))
        dark = now.share(rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3], lambda c: sum(c) < 30)
        note("walk: %.1f %% of the walk's window over %s near black" % (100 * dark, what))
        expect(dark < 0.5, "the walk drawn over all of its window over " + what, "%.1f %% black" % (100 * dark))
        expect(walk_profile_full_screen() == wanted, "FullScreenRoamview=%s in the profile" % wanted,
               walk_profile_full_screen())
    walk_leave(free, "walk-8-after-esc")
    # The view has its drawing window back: the walk's own window is gone.
    wait_for("the walk's window gone after Esc", 30, lambda: walk_window() is None)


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
    time.sleep(1.5)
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
    time.sleep(2.0)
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


# ---- export samples (import): a second program started with "exportsamples" on a sample
# folder of its own home, its question answered with Enter, its outputs checked, its end awaited.

def step_export_samples():
    """exportsamples: a fixture design in the sample folder of a fresh home; the question box
    answered with Enter; for the design a plan, a perspective and a walkthrough JPEG and a list;
    the plan picture unlike the perspective one; the program closes by itself. One design: every
    view waits its frames on the software renderer, minutes on a loaded machine."""
    sample_home = os.path.join(home, "samples-home")
    data = os.path.join(sample_home, "Documents/Sodwick Designer 2023/Custom Data/temp/ExportSamples")
    os.makedirs(data)
    # The program's own sample design (written by scripts/data/make_sample_designs.py): it loads
    # without a message, as an unattended run needs.
    sample = os.path.join(source_dir, "data/samples/Front Garden.swd")
    titles = ["Front Garden"]
    for title in titles:
        shutil.copy(sample, os.path.join(data, title + ".swd"))
    sample_env = dict(env, HOME=sample_home, XDG_CONFIG_HOME=sample_home + "/.config",
                      XDG_DATA_HOME=sample_home + "/.local/share", XDG_DOCUMENTS_DIR=sample_home + "/Documents")
    known = {w.id for w in xsession.windows()}
    output = open(os.path.join(home, "exportsamples-output.txt"), "w")
    exporter = subprocess.Popen([program, "-exportsamples"], env=sample_env, stdout=output, stderr=subprocess.STDOUT,
                                cwd=sample_home)
    try:
        def question():
            fresh = [w for w in xsession.windows() if w.id not in known and w.title.startswith(main_title) and
                     40 < w.width < 800 and xsession.viewable(w.id)]
            return fresh[0] if fresh else None
        box = wait_for("the export's question", 180, question)
        shot("samples-1-question")
        # The box's own text area takes the focus; Enter is its default button, OK.
        x.click(box.left + 24, box.top + 24, settle=0.5)
        x.keys("Return", settle=0.5)
        outputs = [os.path.join(data, "ss", t + suffix) for t in titles
                   for suffix in ("_plan.jpg", "_persp.jpg", "_roamview.jpg")]
        outputs += [os.path.join(data, "list", t + ".txt") for t in titles]

        def written():
            return all(os.path.exists(p) and os.path.getsize(p) > 0 for p in outputs)
        try:
            wait_for("four outputs", 900, written, pause=1.0)
        finally:
            shot("samples-2-after")
        missing = [os.path.basename(p) for p in outputs if not os.path.exists(p)]
        check("samples-outputs", not missing, "four outputs", "missing %s" % missing)
        for t in titles:
            plan = jpegmean.mean_rgb(os.path.join(data, "ss", t + "_plan.jpg"))
            persp = jpegmean.mean_rgb(os.path.join(data, "ss", t + "_persp.jpg"))
            check("samples-%s-views" % t, distance(plan, persp) > 6, "the plan picture unlike the perspective one",
                  "means %s and %s" % (plan, persp))
        try:
            exporter.wait(90)
        except subprocess.TimeoutExpired:
            shot("samples-3-still-running")
            raise StepFailed("the export did not close the program within 90 s of its last output")
        check("samples-closed", exporter.returncode == 0, "exit code 0", "exit code %d" % exporter.returncode)
    finally:
        if exporter.poll() is None:
            exporter.kill()
            exporter.wait()
        output.close()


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


def open_tools_wizard(title, shots=None):
    """Tools opened by Alt+T and the items below its first tried one by one until the window
    that opens has the title; that window. With shots, each opened menu is shot under that name."""
    for downs in range(10):
        open_tools_menu()
        for _ in range(downs):
            x.keys("Down", settle=0.15)
        if shots:
            shot("%s-%d" % (shots, downs))
        before = dialogs()
        x.keys("Return", settle=0.8)
        opened = new_windows(before, 10)
        if any(w.title == title for w in opened):
            return [w for w in opened if w.title == title][0]
        for w in opened:
            close_window(w)
    raise StepFailed("no item of the Tools menu opened the \"%s\" window" % title)


def wizard_through(title, pages, name=None, finish_seconds=120):
    """The open wizard of the title taken page by page with Next and closed with Finish (they
    share their place at the wizard's foot, left of Cancel and Help): each click given where the
    window stands once it is drawn and still, each page's change waited for, a click that changed
    nothing given once more, and the close waited for as long as Finish may take to build. A
    loaded machine draws a page seconds late, and a click on a page still being made goes
    nowhere. With name, each page is shot as name-page-N. The wizard window before Finish."""
    wizard = drawn_window(title, 60)
    rect = (wizard.left, wizard.top, wizard.right, wizard.bottom)
    button = (wizard.left + wizard.width - 227, wizard.top + wizard.height - 27)
    for page in range(2, pages + 1):
        before = settled(rect)
        for tries in range(2):
            x.click(*button)
            try:
                changed_from(before, rect, 'the "%s" page %d after Next' % (title, page), 45)
                break
            except StepFailed:
                if tries:
                    raise
        settled(rect)
        if name:
            shot("%s-page-%d" % (name, page))
    settled(rect)
    x.click(*button)
    closed = lambda: all(w.id != wizard.id for w in dialogs())
    try:
        wait_for('the "%s" window to close' % title, finish_seconds, closed)
    except StepFailed:
        # Finish still on the screen and the wizard unchanged: the click went nowhere.
        if designer.poll() is not None or closed():
            raise
        x.click(*button)
        wait_for('the "%s" window to close after a second Finish' % title, finish_seconds, closed)
    return wizard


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
    the major ticks there; Undo puts them back. Saved and opened again: "DrawingSize=8.5,11"."""
    new_design()
    to_plan()
    open_file_menu()
    x.keys("u", settle=0.5)
    wait_for('the "Page Setup" dialog', 30, page_dialog)
    time.sleep(1.0)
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
    time.sleep(1.0)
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
    time.sleep(1.5)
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
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "pagesetup-again.swd")
    save_as(again)
    m = re.search(drawing, design_text(again), re.M)
    expect(m and abs(float(m.group(1)) - 8.5) < 1e-3 and abs(float(m.group(2)) - 11) < 1e-3,
           "DrawingSize=8.5,11 after opening it again", m.group(0) if m else None)


# ---- thumbnails, the model row's menu, the material editor and the colour dialog (helper "thumbs")

THUMBS_PATIO = (370, 420)              # where the patio set is placed, in the plan


def thumbs_spread(picture, rect):
    """How many distinct colours (in steps of 8 levels) the rectangle shows."""
    left, top, right, bottom = rect
    return len({tuple(c // 8 for c in picture.pixel(px, py)) for py in range(top, bottom, 2)
                for px in range(left, right, 2)})


def thumbs_far_share(a, b, rect, levels=2, step=2):
    """The share of pixels of the rectangle whose colour differs by more than the levels."""
    left, top, right, bottom = rect
    far = seen = 0
    for py in range(top, bottom, step):
        for px in range(left, right, step):
            p, q = a.pixel(px, py), b.pixel(px, py)
            seen += 1
            far += max(abs(p[k] - q[k]) for k in range(3)) > levels
    return far / max(seen, 1)


def thumbs_dialog(title, seconds=30):
    """The dialog once the window manager has placed it: the same geometry twice, a second apart."""
    first = wait_for('the "%s" dialog' % title, seconds, lambda: xsession.find_window(title))
    for _ in range(10):
        time.sleep(1.0)
        now = xsession.find_window(title)
        if now and (now.left, now.top, now.width, now.height) == (first.left, first.top, first.width, first.height):
            return now
        first = now or first
    return first


def thumbs_close_with_ok(title, ok):
    """OK: Enter, then a click on the button (dialog units) while the dialog is still there."""
    x.keys("Return", settle=1.0)
    end = time.time() + 20
    while xsession.find_window(title) and time.time() < end:
        dialog = xsession.find_window(title)
        if dialog:
            x.click(*thumbs_units(dialog, *ok), settle=1.5)
    wait_for("the %s dialog to close" % title, 20, lambda: xsession.find_window(title) is None)


def thumbs_units(dialog, dlu_width, dlu_height, dx, dy):
    """A point of the dialog given in its dialog units, from its size in dialog units."""
    return dialog.at(int(dx * dialog.width / dlu_width), int(dy * dialog.height / dlu_height))


def thumbs_row_menu(point, downs, what):
    """The row's menu opened by a right click on its thumbnail; Down the times given and Enter."""
    x.glide(*at(*point))
    menu = popup_after(lambda: x.right_click(*at(*point), settle=0.6))
    shot("thumbs-menu-" + what)
    expect(menu, "the row's menu for %s" % what, "no menu opened")
    for _ in range(downs):
        x.keys("Down", settle=0.2)
    x.keys("Return", settle=0.5)


def step_thumbs():
    """A patio set placed from Add > Landscape > Accessory: its row's thumbnail is a picture, not
    one flat colour. The row's menu (a right click on the thumbnail) offers "Change..." and
    "Edit Materials..."; the latter opens "Edit Materials", where Scale 200 on the first material
    and OK change the perspective picture and the saved design; Undo (Ctrl+Z, after one more for
    the deselection, which is a step of its own) brings both back, the picture within 2 levels. A region's
    material row: "Edit Color and Brightness..." from its menu, Brightness 50 typed, and the
    dialog's preview and then the row's thumbnail are brighter."""
    new_design()
    to_plan()
    add_menu_item(ADD_MENU_LANDSCAPE, ADD_MENU_ACCESSORY, "Accessory")
    x.glide(*at(THUMBS_PATIO[0], THUMBS_PATIO[1] - 30))
    x.glide(*at(*THUMBS_PATIO))
    time.sleep(0.8)
    x.click(*at(*THUMBS_PATIO), settle=1.0)
    settled(area(*VIEW))
    panel = settled(area(*PANEL))
    shot("thumbs-1-placed")
    tx, ty = at(*MODEL_THUMBNAIL)
    spread = thumbs_spread(panel, (tx - 25, ty - 25, tx + 25, ty + 25))
    note("thumbs: the model row's thumbnail shows %d colours" % spread)
    check("thumbs-row-thumbnail", spread >= 6, "the patio set's thumbnail to be a picture, not one colour",
          "%d colours in its square" % spread)

    fit_perspective_to_all(park=True)
    before = perspective_picture("thumbs-2-before")
    # Selected again in the plan, where the patio set stands where it was clicked.
    to_plan()
    select_tool()
    click_seen(at(*THUMBS_PATIO), area(*PANEL), "the click selecting the patio set")
    settled(area(*PANEL))
    thumbs_row_menu(MODEL_THUMBNAIL, 2, "model")
    dialog = thumbs_dialog("Edit Materials")
    shot("thumbs-3-edit-materials")
    # Template 4010 is 266 x 303 dialog units; the Scale edit's middle at (240, 96).
    x.click(*thumbs_units(dialog, 266, 303, 240, 96), settle=0.4)
    x.keys("Control_L", "a", settle=0.1)
    x.type("200")
    x.keys("Tab", settle=0.8)
    shot("thumbs-4-scale-200")
    # OK's middle at (125, 289).
    thumbs_close_with_ok("Edit Materials", (266, 303, 125, 289))
    deselect()
    after = perspective_picture_after(before, VIEW, "thumbs-5-scale-200")
    changed = xsession.changed_share(before, after, *area(*VIEW))
    note("thumbs: Scale 200 changed %.2f%% of the perspective" % (100 * changed))
    check("thumbs-materials-edited", changed > 0.001, "the perspective to change with the patio set's scale 200",
          "%.3f%% changed" % (100 * changed))
    edited_path = os.path.join(designs, "thumbs-edited.swd")
    save_as(edited_path)
    edited = object_block(design_text(edited_path), "Accessory") or ""
    check("thumbs-materials-saved", re.search(r"^UVMat0=0\.5,", edited, re.M),
          "the patio set saved with its table's texture scale 200 (UVMat0=0.5,...)", "no such line in its block")
    # Two steps back: the deselection (a step of its own), then the material edit.
    focus_main_window()
    x.move(*at(*PARKED_POINTER))
    x.click(*at(*PARKED_POINTER), settle=0.5)
    x.keys("Control_L", "z", settle=1.0)
    x.keys("Control_L", "z", settle=1.0)
    deselect()
    undone = perspective_picture_after(after, VIEW, "thumbs-6-undone")
    undone_path = os.path.join(designs, "thumbs-undone.swd")
    save_as(undone_path)
    block = object_block(design_text(undone_path), "Accessory") or ""
    check("thumbs-materials-undone-saved", block and not re.search(r"^UVMat0=0\.5,", block, re.M),
          "the patio set saved without the texture scale 200 after Undo", "UVMat0=0.5 still in its block")
    far = thumbs_far_share(before, undone, area(*VIEW))
    note("thumbs: after Undo %.2f%% of the perspective differs by more than 2 levels" % (100 * far))
    check("thumbs-materials-undone", far < 0.002, "Undo to bring the perspective back within 2 levels",
          "%.3f%% of its pixels differ by more" % (100 * far))

    # A region's material: its colour and brightness.
    to_plan()
    region_tool()
    draw_outline([(200, 250), (500, 250), (500, 550), (200, 550)])
    plain = settled(area(*PANEL))
    rx, ry = at(*REGION_THUMBNAIL)
    thumb = (rx - 15, ry - 15, rx + 15, ry + 15)
    thumbs_row_menu(REGION_THUMBNAIL, THUMBS_BRIGHTNESS_DOWNS, "texture")
    dialog = thumbs_dialog("Color and Brightness")
    shot("thumbs-7-brightness")
    # Template 4397 is 331 x 143 dialog units: the preview at (8, 8) 107 x 100, the Brightness
    # edit's middle at (309, 15), OK's at (29, 127).
    preview = (thumbs_units(dialog, 331, 143, 30, 30) + thumbs_units(dialog, 331, 143, 93, 86))
    first = settled(preview)
    x.click(*thumbs_units(dialog, 331, 143, 309, 15), settle=0.4)
    x.keys("Control_L", "a", settle=0.1)
    x.type("50")
    x.keys("Tab", settle=0.8)
    thumbs_brighter(first, preview, "thumbs-brightness-preview", "the dialog's preview", "thumbs-8-brightness-50")
    thumbs_close_with_ok("Color and Brightness", (331, 143, 29, 127))
    thumbs_brighter(plain, thumb, "thumbs-brightness-row", "the region's thumbnail", "thumbs-9-row")


def thumbs_brighter(before, rect, name, what, picture):
    """The rectangle once it changed from the picture before: brighter by more than 15 levels
    (the sum of the three channels' means)."""
    after = changed_from(before, rect, "%s after Brightness 50" % what, seconds=20)
    shot(picture)
    gain = sum(after.mean(*rect)) - sum(before.mean(*rect))
    note("thumbs: Brightness 50 raised %s by %.1f levels (sum of three)" % (what, gain))
    check(name, gain > 15, "%s brighter after Brightness 50" % what, "%.1f levels more" % gain)


# The region's material menu: Change..., Picture, Solid Color, then Edit Color and Brightness...
THUMBS_BRIGHTNESS_DOWNS = 4


# ---- user models (helper "usermodels"): Tools > Model Import Wizard..., Accessory, a model
# file, Height 48, "Cart", Finish; the accessory tool places the cart; then Tools > Model
# Creation Wizard... over two accessories

USERMODEL_CUSTOM = os.path.join(home, "Documents/Sodwick Designer 2023/Custom Data/accessory/Custom")


def usermodel_wizard(title, tries=range(16), seconds=6):
    """Tools opened by Alt+T and its items (that many places down) tried one by one until the
    window that opens within the seconds has the title; that window."""
    for downs in tries:
        open_tools_menu()
        for _ in range(downs):
            x.keys("Down", settle=0.15)
        before = dialogs()
        x.keys("Return", settle=0.8)
        # Items before it may open nothing (a plant wizard without one plant selected).
        opened = new_windows(before, seconds)
        found = [w for w in opened if w.title == title]
        if found:
            return found[0]
        for w in opened:
            close_window(w)
    raise StepFailed('no item of the Tools menu opened the "%s" window' % title)


def usermodel_page_point(wizard, px, py):
    """A point of the wizard's shown page in the page's own pixels: pages stand 14 x 14 dialog
    units (21, 22 pixels at 96 DPI) into the frame."""
    return (wizard.left + 21 + px, wizard.top + 22 + py)


def usermodel_next(wizard, picture):
    """Next (or Finish, in its place) at the frame's foot, left of Cancel and Help."""
    x.click(wizard.left + wizard.width - 227, wizard.top + wizard.height - 27, settle=1.0)
    shot(picture)


def usermodel_file_dialog(before, path, what):
    """The file dialog that the page opened: the path typed into its name field, Enter."""
    opened = new_windows(before, 30)
    expect(opened, "the %s dialog" % what, [w.title for w in dialogs()])
    time.sleep(1.0)
    x.keys("Control_L", "a")
    x.type(path)
    x.keys("Return", settle=1.5)
    wait_for("the %s dialog to close" % what, 20, lambda: all(w.id != opened[0].id for w in dialogs()))


def step_usermodels():
    """Tools > Model Import Wizard...: Accessory, the fixture chair model chosen, Height 48 typed,
    "Set File Name..." with "Cart", Finish: "accessory/Custom/Cart.bfm" in the user's custom
    data, the accessory tool current, so a click in the plan places a cart 48 in high, saved with
    the new model. Then the cart and a second one selected and Tools > Model Creation Wizard...
    with "Pair": "accessory/Custom/Pair.bfm" written and its thumbnail made."""
    new_design()
    to_plan()
    source_dir = os.path.join(home, "model sources")
    os.makedirs(source_dir, exist_ok=True)
    repo = os.environ.get("SODWICK_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
    source = os.path.join(source_dir, "chair.bfm")
    shutil.copyfile(os.path.join(repo, "catalog", "tests", "fixtures", "chair.bfm"), source)
    wizard = usermodel_wizard("Model Import Wizard")
    shot("usermodels-1-import-wizard")
    usermodel_next(wizard, "usermodels-2-kind")
    before = dialogs()
    usermodel_next(wizard, "usermodels-3-open-dialog")
    usermodel_file_dialog(before, source, "model file")
    time.sleep(1.0)
    shot("usermodels-4-size-page")
    # The Height edit, the second of the Size group.
    x.click(*usermodel_page_point(wizard, 137, 124), settle=0.4)
    x.keys("Control_L", "a", settle=0.1)
    x.type('48"')
    x.keys("Tab", settle=1.0)
    shot("usermodels-5-height-48")
    usermodel_next(wizard, "usermodels-6-destination")
    before = dialogs()
    x.click(*usermodel_page_point(wizard, 80, 88), settle=0.5)
    usermodel_file_dialog(before, "Cart", "destination")
    shot("usermodels-7-cart")
    usermodel_next(wizard, "usermodels-8-final")
    usermodel_next(wizard, "usermodels-9-finished")
    wait_for('the "Model Import Wizard" window to close', 30, lambda: all(w.id != wizard.id for w in dialogs()))
    cart = os.path.join(USERMODEL_CUSTOM, "Cart.bfm")
    wait_for("Cart.bfm in the custom accessory folder", 30, lambda: os.path.isfile(cart))
    check("usermodels-import-file", os.path.getsize(cart) > 100, "accessory/Custom/Cart.bfm written",
          "%d bytes" % os.path.getsize(cart))
    # The accessory tool is current: a click places the new model.
    view = area(*VIEW)
    bare = settled(view)
    (l, t, r, b) = VIEW
    spot = ((l + r) // 2, (t + b) // 2)
    x.glide(*at(spot[0], spot[1] - 30))
    x.glide(*at(*spot))
    time.sleep(0.8)
    # Ctrl keeps the tool for one more cart.
    ctrl_click(at(*spot))
    placed = changed_from(bare, view, "the cart placed in the plan")
    shot("usermodels-10-placed")
    # A second cart beside it, for the creation wizard.
    second = (spot[0] + 60, spot[1])
    x.glide(*at(*second))
    time.sleep(0.8)
    x.click(*at(*second), settle=1.0)
    changed_from(placed, view, "the second cart placed in the plan")
    path = os.path.join(designs, "usermodels.swd")
    save_as(path)
    found = blocks(design_text(path), "Accessory")
    block = found[0] if found else ""
    check("usermodels-cart-placed", len(found) == 2 and re.search(r"Custom\\Cart\.bfm", block),
          "two accessories of the new model Custom\\Cart.bfm in the saved design", block[:300])
    sizes = [float(v) for v in re.findall(r"^Size=[-\d.e]+,([-\d.e]+),", block, re.M)]
    note("usermodels: the cart's saved sizes %s" % sizes)
    check("usermodels-cart-height", any(abs(v - 48) < 0.6 for v in sizes), "the cart 48 in high", sizes)

    # Both carts selected: a click on the first, Shift and a click on the second.
    empty = deselect()
    click_select(at(*spot), empty)
    shift(True)
    x.click(*at(*second), settle=1.0)
    shift(False)
    time.sleep(1.0)
    shot("usermodels-11-selected")
    wizard = usermodel_wizard("Model Creation Wizard")
    shot("usermodels-12-creation-wizard")
    usermodel_next(wizard, "usermodels-13-kind")
    usermodel_next(wizard, "usermodels-14-destination")
    before = dialogs()
    x.click(*usermodel_page_point(wizard, 80, 88), settle=0.5)
    usermodel_file_dialog(before, "Pair", "destination")
    usermodel_next(wizard, "usermodels-15-final")
    usermodel_next(wizard, "usermodels-16-finished")
    wait_for('the "Model Creation Wizard" window to close', 30, lambda: all(w.id != wizard.id for w in dialogs()))
    pair = os.path.join(USERMODEL_CUSTOM, "Pair.bfm")
    wait_for("Pair.bfm in the custom accessory folder", 30, lambda: os.path.isfile(pair))
    previews = []
    for root, _, names in os.walk(os.path.join(home, "Documents")):
        previews += [os.path.join(root, n) for n in names if n.lower().startswith("preview_pair")]
    note("usermodels: thumbnails %s" % previews)
    check("usermodels-creation-thumbnail", previews, "the new model's thumbnail made", previews)
def browser_open(what):
    """The "Choose artwork" browser opened from the accessory panel's model thumbnail, its grid
    given time to fill: the browser's window."""
    before = dialogs()
    click(MODEL_THUMBNAIL, settle=0.5)
    opened = new_windows(before, 30)
    browser = xsession.find_window("Choose artwork")
    expect(browser is not None, 'the model browser ("Choose artwork") for %s' % what,
           "new windows %s" % [w.title for w in opened])
    # Drawn: the category panel's background fills its lower part.
    panel = (browser.left + 10, browser.bottom - 120, browser.left + BROWSER_GRID_LEFT - 20, browser.bottom - 60)
    wait_for("the browser's panels to show", 60,
             lambda: x.screenshot().share_near(*panel, (240, 240, 242), 12) > 0.5)
    settled(browser_grid(browser), seconds=30)
    return browser


def browser_grid(browser, cell=None):
    """The grid's rectangle on the screen (the browser's right part above the information
    panel), or with a cell index of the Medium cells the middle of that cell's picture."""
    left, top = browser.left + BROWSER_GRID_LEFT, browser.top
    if cell is None:
        return left, top, browser.right - 20, top + 137
    columns = max(1, (browser.width - BROWSER_GRID_LEFT - 16) // 122)
    return left + (cell % columns) * 122 + 61, top + (cell // columns) * 137 + 55


BROWSER_BENCHES, BROWSER_FAVORITES = (110, 96), (110, 217)  # category buttons, from the browser's top left


def browser_button(browser, button):
    """The middle of a category button of the browser's left panel."""
    return browser.left + button[0], browser.top + button[1]


def step_library_browser():
    """Add > Landscape > Accessory; the model thumbnail opens "Choose artwork" on the current
    model's category ("Patio"): its picture shows the category buttons on the left and shaded
    cells in the grid (lighter than the background, unlike the grid's empty part). The Left key
    twice moves the selection from the patio set to the bench; "Benches" lists the bench alone;
    a right click on it offers "Add to Favorites", which writes its favourite file (UTF-16); the
    "Favorites" button lists it; OK: the panel's model picture changes; opened again, the
    browser is still on "Favorites"."""
    new_design()
    to_plan()
    add_menu_item(ADD_MENU_LANDSCAPE, ADD_MENU_ACCESSORY, "Accessory")
    model = area(MODEL_THUMBNAIL[0] - 40, MODEL_THUMBNAIL[1] - 40, MODEL_THUMBNAIL[0] + 40, MODEL_THUMBNAIL[1] + 40)
    model_before = x.screenshot().crop(*model)
    browser = browser_open("the accessory")
    first = shot("library-1-browser")
    left, top = browser.left, browser.top
    buttons = (left + 12, top + 90, left + 210, top + 280)
    face = first.share_near(*buttons, (240, 240, 242), 6)
    check("library-categories", face < 0.8, "category buttons drawn in the left panel",
          "%.0f%% of it plain background" % (100 * face))
    # The cells' shading: the rows above a cell's picture are lighter than the bare background.
    cell_top = (left + BROWSER_GRID_LEFT + 10, top + 1, left + BROWSER_GRID_LEFT + 110, top + 4)
    empty = (left + BROWSER_GRID_LEFT + 10, top + 300, left + BROWSER_GRID_LEFT + 400, top + 380)
    lit, bare = sum(first.mean(*cell_top)) / 3, sum(first.mean(*empty)) / 3
    check("library-cells", lit > bare + 6, "shaded cells, lighter than the grid's empty part",
          "cell top %.1f, empty %.1f" % (lit, bare))

    def selected_cell(picture, index):
        cx, cy = browser_grid(browser, index)
        return picture.share_near(cx - 50, cy + 62, cx + 50, cy + 72, (42, 165, 255), 30)

    check("library-selected", selected_cell(first, 2) > 0.3, "the patio set's cell selected (blue label)",
          "%.2f blue" % selected_cell(first, 2))
    for _ in range(2):
        x.keys("Left", settle=0.5)
    moved = shot("library-2-left-twice")
    check("library-arrow-keys", selected_cell(moved, 0) > 0.3 and selected_cell(moved, 2) < 0.1,
          "the bench's cell selected after Left twice", "bench %.2f, patio set %.2f blue" %
          (selected_cell(moved, 0), selected_cell(moved, 2)))

    grid = browser_grid(browser)
    x.click(*browser_button(browser, BROWSER_BENCHES), settle=0.5)
    benches = changed_from(moved, grid, 'the grid of "Benches"')
    settled(grid)
    benches = shot("library-3-benches")
    second = browser_grid(browser, 1)
    check("library-benches", benches.share_near(second[0] - 50, second[1] - 50, second[0] + 50, second[1] + 50,
                                                (240, 240, 242), 6) > 0.9 and selected_cell(benches, 0) > 0.3,
          '"Benches": the bench alone, selected', "second cell %.2f background" %
          benches.share_near(second[0] - 50, second[1] - 50, second[0] + 50, second[1] + 50, (240, 240, 242), 6))

    menu = popup_after(lambda: x.right_click(*browser_grid(browser, 0)))
    expect(menu, "the grid's context menu after the right click", "no menu")
    shot("library-4-menu")
    x.click((menu[0] + menu[2]) // 2, menu[1] + 12, settle=1.0)
    favourite = os.path.join(home, "Documents/Sodwick Designer 2023/Custom Data/accessory/Favorites/Bench_bfm.fav")
    wait_for("the favourite file", 20, lambda: os.path.exists(favourite))
    with open(favourite, "rb") as f:
        written = f.read()
    check("library-favourite-file", written == b"\xff\xfe" + "data\\accessory\\Bench.bfm\r\n".encode("utf-16-le"),
          "Bench_bfm.fav: FF FE and the bench's path in UTF-16", repr(written[:80]))

    favorites_button = (left + 30, top + 206, left + 190, top + 226)
    before_favorites = x.screenshot()
    x.click(*browser_button(browser, BROWSER_FAVORITES), settle=0.5)
    changed_from(before_favorites, favorites_button, 'the "Favorites" button checked')
    settled(grid)
    listed = shot("library-5-favorites")
    check("library-favorites", selected_cell(listed, 0) > 0.3 and
          listed.share_near(second[0] - 50, second[1] - 50, second[0] + 50, second[1] + 50, (240, 240, 242), 6) > 0.9,
          '"Favorites" lists the bench alone', "bench %.2f blue" % selected_cell(listed, 0))

    x.click(browser.right - 126, browser.bottom - 15, settle=1.0)
    wait_for("the browser to close", 20, lambda: xsession.find_window("Choose artwork") is None)
    settled(area(*PANEL))
    model_after = x.screenshot().crop(*model)
    share = xsession.changed_share(model_before, model_after, 0, 0, model_after.width, model_after.height)
    check("library-row", share > 0.05, "the panel's model picture changed to the bench",
          "%.1f%% changed" % (100 * share))

    browser = browser_open("the accessory again")
    again = shot("library-6-reopened")
    share = xsession.changed_share(listed, again, *favorites_button)
    check("library-category-kept", share < 0.05 and selected_cell(again, 0) > 0.3,
          'opened again on "Favorites", the bench selected', "%.1f%% of the button changed" % (100 * share))
    x.click(browser.right - 48, browser.bottom - 15, settle=1.0)
    wait_for("the browser to close", 20, lambda: xsession.find_window("Choose artwork") is None)
# ---- printing and export: the plan as a PDF, the Project Material List priced and exported
# (helper "print")

PRINT_RED_HOUSE = [(200, 300), (600, 300), (600, 900), (200, 900)]   # plan (x, z), inches
PRINT_LOT = (1020, 1320)                 # a Letter drawing (8.5 x 11 in) at 120 in an inch
PRINT_MATLIST_HEADER = (192, 220, 255)   # the list's group header band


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


def plantlabel_fixture(template_path, path):
    """The saved empty design with the six plants after its terrain, each from the sample
    design's plant record, their keys "old"."""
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
    for index, (common, botanical, model, px, pz) in enumerate(PLANTLABEL_PLANTS):
        block = found[0].replace("\r\n", "\n")
        block = re.sub(r"\AIndex=\d+", "Index=%d" % (9301 + index), block.lstrip("\n"))
        for key, value in (("CustCommon", common), ("CustBot", botanical), ("PlantKey", "old"), ("Symbol", ""),
                           ("Path", model.replace("\\", "\\\\")), ("Pos", "%d,0,%d" % (px, pz))):
            block = re.sub(r"^%s=.*$" % key, "%s=%s" % (key, value), block, flags=re.M)
        plants += "[Class]=Plant\n" + block
    data = text[:m.end()] + plants.replace("\n", newline) + text[m.end():]
    raw = open(template_path, "rb").read(2)
    with open(path + ".tmp", "wb") as f:
        f.write(data.encode("utf-16") if raw in (b"\xff\xfe", b"\xfe\xff") else data.encode("utf-8"))
    os.replace(path + ".tmp", path)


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


def print_button_rows(picture, window, column):
    """The tops of the dialog's buttons down the column: each button's face starts with a row
    brighter than the dialog's face (its shading runs from light at the top to dark)."""
    bright = lambda py: sum(picture.pixel(column, py)) >= 744
    return [py for py in range(window.top + 2, window.bottom - 2) if bright(py) and not bright(py - 1)]


def print_matlist_cells(picture, window):
    """The list's first row: its top and the unit price cell's middle, found by the header band
    (its colour) and the black column lines of the row below it."""
    header = [py for py in range(window.top, window.bottom)
              if picture.share(window.left, py, window.right, py + 1,
                               lambda c: all(abs(a - b) <= 6 for a, b in zip(c, PRINT_MATLIST_HEADER))) > 0.2]
    if not header:
        return None
    # Below the band: its frame and the row's, black across, then the row itself.
    dark_row = lambda py: picture.share(window.left, py, window.right, py + 1, lambda c: sum(c) < 150) > 0.5
    row_top = max(header) + 1
    probe = next((py for py in range(row_top, row_top + 8) if not dark_row(py)), row_top + 2)
    dark = [px for px in range(window.left, window.right) if sum(picture.pixel(px, probe)) < 150]
    lines = []
    for px in dark:
        if not lines or px - lines[-1][-1] > 2:
            lines.append([px])
        else:
            lines[-1].append(px)
    edges = [g[0] for g in lines]
    # The row's frame on the left, then the quantity, unit price and cost edges.
    if len(edges) < 5:
        return None
    return row_top, ((edges[2] + edges[3]) // 2, probe + 6), edges


def open_material_list():
    """Tools > Project Material List... (the Tools menu's last item): its window."""
    focus_main_window()
    before = dialogs()
    if not popup_after(lambda: x.keys("Alt_L", "t", settle=0.5)):
        raise StepFailed("Alt+T showed no Tools menu")
    x.keys("Up", settle=0.3)
    x.keys("Return", settle=0.8)
    opened = [w for w in new_windows(before, 30) if w.title == "Project Material List"]
    expect(opened, 'the "Project Material List" dialog', [w.title for w in dialogs()])
    return opened[0]


def export_material_list(dialog, column, buttons, text_path):
    """Export... (the fourth button down the column) to the path, then OK (the first): the
    exported bytes."""
    before = dialogs()
    x.click(column - 20, buttons[3] + 10, settle=1.0)
    saving = new_windows(before, 30)
    expect(saving, "the export's file dialog", [w.title for w in dialogs()])
    time.sleep(1.0)
    x.keys("Control_L", "a")
    x.type(text_path)
    x.keys("Return", settle=1.0)
    wait_for(os.path.basename(text_path) + " on disk", 30,
             lambda: os.path.isfile(text_path) and os.path.getsize(text_path) > 2)
    exported = open(text_path, "rb").read()
    wait_for("the export's dialog to close", 20, lambda: all(w.id != saving[0].id for w in dialogs()))
    x.click(column - 20, buttons[0] + 10, settle=1.0)
    wait_for("the material list to close", 20, lambda: all(w.id != dialog.id for w in dialogs()))
    return exported


def step_print():
    """File > Export Plan to File..., "plan.pdf": a one-page PDF of the Letter drawing whose red
    house stands where the plan has it (within 2 % of the page), the open question answered No.
    Tools > Project Material List...: the house's row priced 1.50 in its unit price cell, Export...
    to "matlist.txt" (UTF-16, the price in it), OK; saved and opened again: the price kept."""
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
    before = dialogs()
    open_file_menu()
    x.keys("f", settle=0.5)
    opened = new_windows(before, 30)
    expect(opened, "the export's file dialog", [w.title for w in dialogs()])
    time.sleep(1.0)
    shot("print-2-export-dialog")
    x.keys("Control_L", "a")
    x.type(pdf)
    x.keys("Return", settle=1.0)
    # The picture size and PDF quality come next; OK: the button at (200, 160)-(270, 184).
    export = wait_for('the "Export to File" dialog', 60, lambda: xsession.find_window("Export to File"))
    time.sleep(1.0)
    x.click(export.left + 235, export.top + 172, settle=0.5)
    wait_for("plan.pdf on disk", 150, lambda: os.path.isfile(pdf) and os.path.getsize(pdf) > 1000, 0.5)
    question = [w for w in new_windows([], 60) if w.id != opened[0].id]
    if question:
        shot("print-3-open-question")
        close_window(question[0])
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
    time.sleep(1.0)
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


def step_plantlabels():
    """Six plants of two kinds; Tools > Plant Label Wizard..., Next, "Plant key", Options...,
    "Generate new keys", format "a,b,a1,b1", OK, Next, Finish: the plan shows labels in both
    edge columns; saved: a label per plant on "Auto Plant Labels", the Maples keyed "a" and the
    Boxwoods "b"; Undo and saved again: no labels there, the old keys; the first save opened
    again and saved: labels and keys kept."""
    new_design()
    to_plan()
    empty = os.path.join(designs, "plantlabels-empty.swd")
    save_as(empty)
    fixture = os.path.join(designs, "plantlabels.swd")
    plantlabel_fixture(empty, fixture)
    open_by_dialog(fixture)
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
# ---- ponds (helper "ponds"): the pond wizard's pond, its water level and one bare edge

POND_WATER_LEVEL = (960, 467)        # the pond panel's "Water level" field
POND_EDIT_BORDER = (780, 678)        # its "Edit Border" toggle, the panel scrolled to its foot


POND_ZOOM_AT, POND_ZOOM_STEPS = (370, 420), 14
POND_PANEL_THUMB = (1015, 400)       # the panel scroll bar's thumb


def pond_box(picture):
    """The box (left, top, right, bottom) on the screen of the largest patch of the pond's fill
    (the washes' blue-grey, 92, 104, 112) in the view; None without one."""
    (l, t, r, b) = VIEW
    inside = [(px, py) for py in range(t, b, 2) for px in range(l, r, 2)
              if distance(picture.pixel(px, py), (92, 104, 112)) < 25]
    if len(inside) < 20:
        return None
    patch = neighbour_groups(set(inside), 2)[0]
    xs, ys = [p[0] for p in patch], [p[1] for p in patch]
    return min(xs), min(ys), max(xs), max(ys)


def step_ponds():
    """Tools > Pond Wizard..., Next, Next, Finish: the first pond style's pond in the middle of
    the lot; the pond clicked, "Water level" 50, "Edit Border" and a click on one of its edges.
    Saved and opened again: level 50, that one edge without rocks and all the others with them.
    The perspective view shows the water below the rim: its pixels differ from level 0."""
    new_design()
    to_plan()
    view = area(*VIEW)
    bare = settled(view)
    open_tools_wizard("Pond Wizard")
    drawn_window("Pond Wizard", 60)
    shot("ponds-1-wizard-page-1")
    wizard_through("Pond Wizard", 3, "ponds-2-wizard")
    changed_from(bare, view, "the pond in the plan view")
    settled(view)
    deselect()
    shot("ponds-3-plan")
    (l, t, r, b) = VIEW
    middle = ((l + r) // 2, (t + b) // 2)
    click_seen(middle, area(*PANEL), "the pond clicked in the middle of the plan")
    shot("ponds-4-panel")
    type_into(POND_WATER_LEVEL, "50")
    # Closer in on the pond, so that one of its edges takes a click.
    x.move(*at(*POND_ZOOM_AT))
    x.wheel(True, POND_ZOOM_STEPS)
    plan = settled(view)
    shot("ponds-5-zoomed")
    box = pond_box(plan)
    expect(box is not None, "the pond's water-grey fill in the plan", box)
    # The panel's foot: its scroll bar's thumb dragged to the bottom.
    x.glide(*at(*POND_PANEL_THUMB))
    time.sleep(0.3)
    x.button(1, True)
    x.glide(*at(POND_PANEL_THUMB[0], 760), steps=12, pause=0.05)
    time.sleep(0.3)
    x.button(1, False)
    settled(area(*PANEL))
    shot("ponds-6-panel-foot")
    click(at(*POND_EDIT_BORDER), settle=0.5)
    # One edge: on the outline between its first two points, where the fill's box puts it
    # (the style's outline is an ellipse through eight points, the first on its right).
    (left, top, right, bottom) = box
    cx, cy, rx, ry = (left + right) / 2, (top + bottom) / 2, (right - left) / 2, (bottom - top) / 2
    edge = (int(round(cx + rx * 0.92388)), int(round(cy - ry * 0.38268)))  # cos, sin of 22.5 degrees
    note("ponds: the fill over %s; the edge clicked at %s" % (box, edge))
    edge_click_seen(edge, view, "the rocks of the clicked edge gone")
    shot("ponds-7-edge-bare")
    click(at(*POND_EDIT_BORDER), settle=0.5)
    deselect()
    path = os.path.join(designs, "pond.swd")
    save_as(path)
    pond_saved(path, "when edited")
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "pond-again.swd")
    save_as(again)
    pond_saved(again, "after opening")
    fit_perspective_to_all()
    # Looking down into the basin: the pond selected, the view turned down and fitted to it.
    x.click(*at(*PARKED_POINTER), settle=0.5)
    x.keys("a", settle=0.5)
    retwall_look_down_at_selection()
    deselect()
    at_50 = perspective_picture("ponds-8-level-50")
    at_0 = pond_level_picture("0")
    share = xsession.changed_share(at_0, at_50, *area(*VIEW), tolerance=30)
    note("ponds: %.2f %% of the perspective view differs between level 50 and level 0" % (100 * share))
    check("ponds-water-seen", share > 0.002, "the pond's water in the perspective view, not at level 0",
          "%.2f %%" % (100 * share))


def pond_saved(path, what):
    """The saved pond: "WaterLevel" 50 and one edge of its eight without rocks."""
    block = object_block(design_text(path), "Pond")
    expect(block, "a pond in %s (%s)" % (os.path.basename(path), what), "no [Class]=Pond block")
    level = saved_value(block, "WaterLevel")
    expect(level is not None and abs(level - 50) < 1e-3, '"WaterLevel" 50 (%s)' % what, level)
    flags = edge_flags(block)
    note("ponds: %s: rock flags %s" % (what, flags))
    expect(len(flags) == 8 and flags.count(0.0) == 1 and flags.count(1.0) == 7,
           "one edge of eight without rocks, the others with them (%s)" % what, flags)
    return flags


def pond_level_picture(level):
    """The pond's "Water level" set through its panel (Select All in the plan), nothing selected
    again; the perspective then, its camera where the last fit left it."""
    to_plan()
    focus_main_window()
    x.move(*at(*PARKED_POINTER))
    before = panel_now()
    x.keys("a", settle=0.5)
    changed_from(before, area(*PANEL), "the pond's panel after Select All")
    type_into(at(*POND_WATER_LEVEL), level)
    deselect()
    return perspective_picture("ponds-9-level-" + level)
# ---- pool edges and "Calculate" (helper "pools"): the wizard's pool, its near short edge made a
# sloped vanishing edge by "Edit Edges", "Flowing water" High, "Calculate"


def edge_click_seen(point, rect, what):
    """A click on an outline's edge with an edge-editing tool, then the view's change. The tool
    takes the edge its last hover pick found, and a loaded machine draws frames seconds apart:
    the pointer comes onto the edge, the hover's highlight is waited for (up to 20 s), and a
    click the tool did not take is given again after moving off and back."""
    for attempt in range(3):
        x.glide(point[0], point[1] - 40)
        off = settled(rect)
        x.glide(*point)
        end = time.time() + 20
        while time.time() < end and not xsession.rows_changed(off, x.screenshot(), *rect):
            time.sleep(0.25)
        time.sleep(0.5)
        before = settled(rect)
        x.button(1, True)
        x.button(1, False)
        try:
            changed_from(before, rect, what, 30 if attempt < 2 else 60)
            return settled(rect)
        except StepFailed:
            if attempt == 2:
                raise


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
    time.sleep(1.0)
    # Its list opens below it: None, Low, Medium, High.
    click(POOL_FLOWING_HIGH, settle=1.0)
    settled(view)
    shot("pooledges-6-flowing-high")
    click(POOL_EDIT_EDGES)
    time.sleep(1.0)
    shot("pooledges-7-edit-edges")
    # Coping wall to tiered vanishing edge shows in the plan; tiered to sloped looks the same there.
    edge_click_seen(at(*POOL_NEAR_EDGE), view, "the near short edge made a vanishing edge")
    # The rebuilt pool is hovered again by a move away and back before the second click.
    x.glide(*at(POOL_NEAR_EDGE[0], POOL_NEAR_EDGE[1] + 40))
    time.sleep(1.0)
    x.glide(*at(*POOL_NEAR_EDGE))
    time.sleep(1.5)
    x.button(1, True)
    x.button(1, False)
    time.sleep(1.0)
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
# ---- movie: a box and a camera path recorded as a movie; the view exported with F5

MOVIE_BOX = (300, 330)                 # the box's first corner in plan; the second 60 px away
MOVIE_PATH = [(330, 440), (330, 415)]  # the camera path, walking north towards the box


def movie_boxes(data):
    """The top-level boxes of an MP4 file and, walked into moov/trak/mdia/minf/stbl, the sample
    description's codec with its size and the number of video samples."""
    found = {"top": [], "codec": None, "size": None, "samples": None}

    def walk(start, end, depth):
        at = start
        while at + 8 <= end:
            size = int.from_bytes(data[at:at + 4], "big")
            kind = data[at + 4:at + 8].decode("latin-1")
            head = 8
            if size == 1:
                size = int.from_bytes(data[at + 8:at + 16], "big")
                head = 16
            if size < head or at + size > end:
                raise StepFailed("the movie's box %r at %d does not fit (size %d)" % (kind, at, size))
            if depth == 0:
                found["top"].append(kind)
            if kind in ("moov", "trak", "mdia", "minf", "stbl"):
                walk(at + head, at + size, depth + 1)
            elif kind == "stsd" and found["codec"] is None:
                entry = at + head + 8
                found["codec"] = data[entry + 4:entry + 8].decode("latin-1")
                found["size"] = (int.from_bytes(data[entry + 32:entry + 34], "big"),
                                 int.from_bytes(data[entry + 34:entry + 36], "big"))
            elif kind == "stsz" and found["samples"] is None:
                found["samples"] = int.from_bytes(data[at + head + 8:at + head + 12], "big")
            at += size
    walk(0, len(data), 0)
    return found


def png_mean_at(path, points):
    """The mean colour of a PNG file (8-bit RGB or RGBA, not interlaced) at the points, decoded
    here: the outside run needs no picture library."""
    import zlib
    data = open(path, "rb").read()
    at, idat, header = 8, b"", None
    while at + 8 <= len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind = data[at + 4:at + 8]
        if kind == b"IHDR":
            header = data[at + 8:at + 8 + 13]
        elif kind == b"IDAT":
            idat += data[at + 8:at + 8 + length]
        at += 12 + length
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    if header[8] != 8 or header[9] not in (2, 6) or header[12] != 0:
        raise StepFailed("a PNG of another form: %r" % header)
    n = 4 if header[9] == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * n
    last_row = max(y for _, y in points)
    prior = bytearray(stride)
    rows = {}
    for y in range(last_row + 1):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - n] if i >= n else 0
            b = prior[i]
            c = prior[i - n] if i >= n else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p_ = a + b - c
                pa, pb, pc = abs(p_ - a), abs(p_ - b), abs(p_ - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows[y] = line
        prior = line
    sums = [0, 0, 0]
    for px, py in points:
        for k in range(3):
            sums[k] += rows[py][px * n + k]
    return (width, height), tuple(round(v / len(points), 1) for v in sums)


def export_view_picture(picture_path, name, choose=None):
    """F5: the picture's file chosen in the save dialog, "Export to File" (its size row set by
    choose(dialog) when given), OK, and "No" to opening the picture; the PNG's (width, height)."""
    x.keys("F5", settle=0.5)
    wait_for('the picture save dialog', 30, lambda: xsession.find_window("Save As"))
    time.sleep(1.0)
    x.keys("Control_L", "a")
    x.type(picture_path)
    x.keys("Return", settle=1.0)
    export = wait_for('the "Export to File" dialog', 60, lambda: xsession.find_window("Export to File"))
    time.sleep(1.0)
    if choose:
        choose(export)
    shot(name)
    # OK: the button at (200, 160)-(270, 184).
    x.click(export.left + 235, export.top + 172, settle=0.5)
    wait_for("%s on disk" % os.path.basename(picture_path), 240,
             lambda: os.path.isfile(picture_path) and os.path.getsize(picture_path) > 0)
    wait_for('the export to end', 60, lambda: xsession.find_window("Export to File") is None)
    answer_open_question()
    with open(picture_path, "rb") as f:
        head = f.read(24)
    expect(head[:8] == b"\x89PNG\r\n\x1a\n", "a PNG picture", head[:8])
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def step_movie():
    """A box (Add > Modeling > Box, two clicks) and a camera path (two clicks and a right click)
    saved with the design's movie size set to a custom 320 x 240 at 10 frames a second. File >
    Create Movie: the movie's file chosen, the Create Movie dialog showing "320 x 240  Custom",
    OK; the "Creating Movie" progress window, then "Finished Creating Movie". The MP4 on disk
    walks box by box to an H.264 ('avc1') track of 320 x 240 with as many samples as the dialog
    counted frames. Then F5: the picture's file chosen, "Export to File" with its 1280 x 720 row,
    OK: a PNG of 1280 x 720 whose middle shows the box as the perspective does (within 8
    levels), unlike the bare lot."""
    new_design()
    bare = perspective_picture("movie-0-bare")
    to_plan()
    add_menu_tool("m", "Box")
    prim_two_clicks(MOVIE_BOX, (MOVIE_BOX[0] + 60, MOVIE_BOX[1] + 60), "movie-box")
    deselect()
    add_menu_tool("u", "Roamview Camera")
    draw_outline(MOVIE_PATH)
    deselect()
    shot("movie-1-plan")
    saved = os.path.join(designs, "movie-drawn.swd")
    save_as(saved)
    text = design_text(saved)
    expect(blocks(text, "BoxObj") and blocks(text, "RoamCam"), "a box and a camera path saved", text[:200])
    # The design's movie settings: a size of no row of the list, the rate recommended.
    # Ten frames a second (the least the dialog allows) keep the software-rendered film short.
    for key, value in (("MovieRes", "320,240"), ("MovieFps", "10"), ("MovieType", "0"), ("MovieFormat", "0")):
        if re.search(r"^%s=.*$" % key, text, re.M):
            text = re.sub(r"^%s=.*$" % key, "%s=%s" % (key, value), text, count=1, flags=re.M)
        else:
            text = re.sub(r"^\[Settings\]\s*$", "[Settings]\n%s=%s" % (key, value), text, count=1, flags=re.M)
    expect("MovieRes=320,240" in text, "the design's movie size to set", "no [Settings] section")
    # Both viewpoints at 10 feet a second without smooth starts and stops: a film of about a
    # second, whose frames each accumulate 32 software-rendered samples.
    for i in (0, 1):
        for channel, value in ((6, "10"), (8, "0"), (9, "0")):
            text = re.sub(r"^D%d,%d=.*$" % (i, channel), "D%d,%d=%s" % (i, channel, value), text, count=1, flags=re.M)
    fixture = os.path.join(designs, "movie.swd")
    raw = open(saved, "rb").read(2)
    with open(fixture + ".tmp", "wb") as f:
        f.write(text.encode("utf-16") if raw in (b"\xff\xfe", b"\xfe\xff") else text.encode("utf-8"))
    os.replace(fixture + ".tmp", fixture)
    new_design()
    open_by_dialog(fixture)
    fit_perspective_to_all()
    boxed = perspective_picture("movie-2-perspective")

    movie = os.path.join(designs, "walk-movie.mp4")
    file_dialog("c", "Save As", movie)
    dialog = wait_for('the "Create Movie" dialog', 60, lambda: xsession.find_window("Create Movie"))
    time.sleep(1.0)
    shot("movie-3-dialog")
    # OK: the button at (296, 296)-(346, 320) of the dialog.
    x.click(dialog.left + 321, dialog.top + 308, settle=0.5)
    progress = wait_for('the "Creating Movie" progress window', 60,
                        lambda: xsession.find_window("Creating Movie") or xsession.find_window("Finished Creating Movie"))
    shot("movie-4-progress")
    done = wait_for('the "Finished Creating Movie" dialog', 240, lambda: xsession.find_window("Finished Creating Movie"))
    time.sleep(1.0)
    shot("movie-5-done")
    expect(os.path.isfile(movie) and os.path.getsize(movie) > 1000, "the movie on disk", movie)
    boxes = movie_boxes(open(movie, "rb").read())
    note("movie: boxes %s" % boxes)
    expect(boxes["top"][:1] == ["ftyp"] and "moov" in boxes["top"] and "mdat" in boxes["top"],
           "ftyp, moov and mdat in the movie", boxes["top"])
    expect(boxes["codec"] == "avc1", "an H.264 track", boxes["codec"])
    expect(boxes["size"] == (320, 240), "320 x 240 pictures", boxes["size"])
    expect(boxes["samples"] and boxes["samples"] > 5, "the film's frames as samples", boxes["samples"])
    expect("Movie creation finished. Elapsed time: " in log_text(), "the finish in the log", "no line")
    # Close: the button at (224, 266)-(314, 290).
    x.click(done.left + 269, done.top + 278, settle=1.0)
    wait_for('the finished-movie dialog to close', 30, lambda: xsession.find_window("Finished Creating Movie") is None)
    click(HELPBAR)

    # F5: the view into a picture of 1280 x 720.
    picture_path = os.path.join(designs, "view.png")
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    size = export_view_picture(picture_path, "movie-6-export")
    expect(size == (1280, 720), "1280 x 720 pixels", size)
    left, top, right, bottom = area(*VIEW)
    middle = ((left + right) // 2, (top + bottom) // 2)
    seen = mean_at(boxed, [(middle[0] + dx, middle[1] + dy) for dx in (-2, 0, 2) for dy in (-2, 0, 2)])
    lot = mean_at(bare, [(middle[0] + dx, middle[1] + dy) for dx in (-2, 0, 2) for dy in (-2, 0, 2)])
    _, got = png_mean_at(picture_path, [(640 + dx, 360 + dy) for dx in (-4, 0, 4) for dy in (-4, 0, 4)])
    note("movie: box on screen %s, bare lot %s, exported middle %s" % (seen, lot, got))
    expect(max(abs(a - b) for a, b in zip(seen, lot)) > 24, "the box at the view's middle", (seen, lot))
    expect(max(abs(a - b) for a, b in zip(seen, got)) <= 8, "the box's colour in the picture's middle", (seen, got))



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
    are kept; the perspective view is shot."""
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
# ---- falls (helper "falls"): a waterfall on the wizard pond's rim and a fountain in it, at night

def falls_saved(path, what):
    """The saved waterfall and fountain: a block of each with the light keys, the fountain's
    second "Version" 101."""
    text = design_text(path)
    fall = object_block(text, "Waterfall")
    fountain = object_block(text, "Fountain")
    expect(fall and saved_value(fall, "OnTime") is not None and saved_value(fall, "EffectOffset") is not None,
           "a waterfall with its light keys in %s (%s)" % (os.path.basename(path), what), fall[:200])
    expect("waterfall44.bfm" in fall, "the waterfall's default model (%s)" % what, fall[:200])
    expect(fountain and re.search(r"^Version=101\s*$", fountain, re.M) and "Fountain5.bfm" in fountain,
           "a fountain with its version 101 and default model in %s (%s)" % (os.path.basename(path), what),
           fountain[:200])
    expect(saved_value(fountain, "OnTime") == 3, 'the fountain\'s "On time" Always (%s)' % what,
           saved_value(fountain, "OnTime"))


FALLS_ON_TIME = (897, 579)           # the waterfall and fountain panels' "On time" list


def falls_rim(picture, middle):
    """The first point right of the pond's middle that is no longer the pond's fill, 10 pixels on:
    on the rocks of its rim."""
    fill = picture.pixel(*middle)
    (l, t, r, b) = VIEW
    for px in range(middle[0], r - 12, 2):
        if distance(picture.pixel(px, middle[1]), fill) > 25:
            return px + 10, middle[1]
    raise StepFailed("no rim right of the pond's middle")


def step_falls():
    """A lot at 21:00 with the pond wizard's pond; Add > Water Features > Waterfall, one click on
    the pond's right rim; Add > Water Features > Fountain, one click in the pond's middle, its
    "On time" Always. Saved and opened again: both kept with their keys, the fountain's OnTime 3.
    The perspective at night: the two differ from the pond alone, and the fountain's light,
    switched on, changes its water."""
    open_design_at_hour("falls-empty.swd", "falls-night.swd", 21)
    view = area(*VIEW)
    bare = settled(view)
    open_tools_wizard("Pond Wizard")
    wizard_through("Pond Wizard", 3)
    changed_from(bare, view, "the pond in the plan view")
    settled(view)
    deselect()
    plan = settled(view)
    (l, t, r, b) = VIEW
    middle = ((l + r) // 2, (t + b) // 2)
    rim = falls_rim(plan, middle)
    note("falls: the pond's middle %s, its rim %s" % (middle, rim))
    shot("falls-1-pond")
    fit_perspective_to_all()
    pond_only = perspective_picture("falls-2-pond-only")
    to_plan()
    add_menu_tool("w", "Waterfall")
    before = settled(view)
    x.click(*at(*rim), settle=1.0)
    changed_from(before, view, "the waterfall on the pond's rim")
    shot("falls-3-waterfall")
    add_menu_tool("w", "Fountain")
    before = settled(view)
    x.click(*at(*middle), settle=1.0)
    changed_from(before, view, "the fountain in the pond")
    shot("falls-4-fountain")
    escape_all()
    deselect()
    fit_perspective_to_all()
    unlit = perspective_picture("falls-5-unlit")
    share = xsession.changed_share(pond_only, unlit, *area(*VIEW), tolerance=30)
    note("falls: %.2f %% of the perspective differs from the pond alone" % (100 * share))
    check("falls-seen", share > 0.002, "the waterfall and fountain in the perspective at night",
          "%.2f %%" % (100 * share))
    to_plan()
    click_seen(at(*middle), area(*PANEL), "the fountain clicked in the plan")
    # The list takes the keys while it has the focus: three down from "Off" is "Always".
    click(at(*FALLS_ON_TIME), settle=0.8)
    for _ in range(3):
        x.keys("Down", settle=0.2)
    shot("falls-6-on-time")
    escape_all()
    deselect()
    path = os.path.join(designs, "falls.swd")
    save_as(path)
    falls_saved(path, "when placed")
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "falls-again.swd")
    save_as(again)
    falls_saved(again, "after opening")
    fit_perspective_to_all()
    lit = perspective_picture_after(unlit, VIEW, "falls-7-lit")
    share = xsession.changed_share(unlit, lit, *area(*VIEW), tolerance=8)
    note("falls: %.3f %% of the perspective changes with the fountain's light on" % (100 * share))
    check("falls-lit", share > 0.0002, "the fountain's water lit at night", "%.3f %%" % (100 * share))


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
    sample = design_text(os.path.join(source_dir, "data", "samples", "Front Garden.swd"))
    found = blocks(sample, "Plant")
    if not found:
        raise StepFailed("no Plant block in the sample design")
    text = design_text(template_path)
    newline = "\r\n" if "\r\n" in text else "\n"
    m = re.search(r"^\[Class\]=Terrain\s*$.*?(?=^\[)", text, re.M | re.S)
    if not m:
        raise StepFailed("no terrain block in the saved empty design")
    added = ""
    for index, (common, botanical, model, px, pz) in enumerate(PLANTLEGEND_PLANTS):
        block = found[0].replace("\r\n", "\n")
        block = re.sub(r"\AIndex=\d+", "Index=%d" % (9401 + index), block.lstrip("\n"))
        for key, value in (("CustCommon", common), ("CustBot", botanical), ("Symbol", ""),
                           ("Path", model.replace("\\", "\\\\")), ("Pos", "%d,0,%d" % (px, pz))):
            block = re.sub(r"^%s=.*$" % key, "%s=%s" % (key, value), block, flags=re.M)
        added += "[Class]=Plant\n" + block
    added += ("[Class]=CadPlantLegend\nIndex=9410\nRenderPriority=318767104\nVersion=101\n"
              "Xform=1,0,0,0,0,1,0,0,0,0,1,0,1500,0,1500,1\nCurColumn=3\n")
    # A block without its columns loads every column disabled: the fixture names the ones a new
    # legend has.
    for kind, (enabled, label) in enumerate(PLANTLEGEND_COLUMNS):
        added += ("ID=%d\nEnabled=%d\nLabel=%s\nUseBodyStyle=1\nFont=Arial\nStyle=0\nAlign=1\n"
                  "Color=4278190080\n" % (kind, enabled, label))
    data = text[:m.end()] + added.replace("\n", newline) + text[m.end():]
    raw = open(template_path, "rb").read(2)
    with open(path + ".tmp", "wb") as f:
        f.write(data.encode("utf-16") if raw in (b"\xff\xfe", b"\xfe\xff") else data.encode("utf-8"))
    os.replace(path + ".tmp", path)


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
        time.sleep(0.5)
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
        time.sleep(0.5)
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
        time.sleep(0.5)
    shot("plantlegend-2-started-with-design")
    if not share > 0.05:
        raise StepFailed("the design given at the start shows no legend (%.4f of its place changed)" % share)
    note("plantlegend: %.3f of its place drawn, keys kept" % share)

ANIMS_PLANT = (420, 500)                  # the plant placed in the plan
ANIMS_CORNERS = [(360, 440), (480, 560)]  # the influence box's corners around it (bare ground elsewhere)
ANIMS_PERSON = (560, 290)                 # where the character tool's click places a person
ANIMS_ROTATE_Y = (977, 484)               # the panel's "Rotation speed Y" field
ANIMS_PREVIEW = (721, 350)                # its "Preview animation" check box
ANIMS_PERSON_SEEN = (486, 425)            # where the fitted perspective shows her


def anims_box():
    (x0, y0), (x1, y1) = ANIMS_CORNERS
    return area(x0 - 10, y0 - 10, x1 + 10, y1 + 10)


def anims_keys(path):
    """The saved blocks of the animation and the character, without their handles."""
    text = design_text(path)
    return as_saved(blocks(text, "AnimObj")), as_saved(blocks(text, "Character"))


def step_animations():
    """Add > Utilities > Animation, two corners around a plant, "Rotation speed Y" 90 and
    "Preview animation" on: while it is selected, plan pictures half a second apart differ in the
    box; deselected, the box and its plant look as they did before the preview. Add > Utilities >
    Character and one click: a person stands there in the plan and in perspective (her red shirt
    in the picture). Saved and opened again: the keys of both objects are equal."""
    new_design()
    to_plan()
    view = area(*VIEW)
    # The first use of the tool in a fresh home grows the default tree and makes its plan symbol:
    # how long the panel took to show is noted, the freeze a user meets there.
    asked = time.time()
    tool(LANDSCAPE_TAB, PLANT_BUTTON, "Plant")
    note("animations: the Plant tool's first use showed its panel after %.1f s" % (time.time() - asked))
    click_seen(at(*ANIMS_PLANT), area(*PANEL), "the click placing the plant")
    deselect()
    shot("anims-1-plant")
    add_menu_tool("u", "Animation")
    x.glide(*at(*ANIMS_CORNERS[0]))
    time.sleep(1.0)
    x.click(*at(*ANIMS_CORNERS[0]), settle=0.5)
    settled(view)
    x.glide(*at(*ANIMS_CORNERS[1]))
    time.sleep(1.0)
    click_seen(at(*ANIMS_CORNERS[1]), area(*PANEL), "the animation's second corner")
    shot("anims-2-panel")
    type_into(ANIMS_ROTATE_Y, "90")
    deselect()
    still = settled(view, seconds=10)
    still.save_png(os.path.join(pictures, "anims-3-still.png"))
    # The animation selected again by a click on its box, away from the plant.
    (x0, y0), (x1, y1) = ANIMS_CORNERS
    click_seen(at(x0 + 12, y0 + 12), area(*PANEL), "the animation selected by a click on its box")
    panel = panel_now()
    click_seen(at(*ANIMS_PREVIEW), area(*PANEL), '"Preview animation" ticked')
    first = settled(area(*PANEL))
    first = x.screenshot()
    first.save_png(os.path.join(pictures, "anims-4-turning-a.png"))
    time.sleep(0.5)
    second = changed_from(first, anims_box(), "the box and its plant turning in the preview", 30)
    second.save_png(os.path.join(pictures, "anims-5-turning-b.png"))
    share = xsession.changed_share(first, second, *anims_box(), tolerance=30)
    note("animations: %.2f %% of the box differs half a second on" % (100 * share))
    check("animations-preview-turns", share > 0.002, "the previewed box and plant turning", "%.2f %%" % (100 * share))
    deselect()
    back = settled(view, seconds=10)
    back.save_png(os.path.join(pictures, "anims-6-stopped.png"))
    left = xsession.changed_share(still, back, *anims_box(), tolerance=30)
    note("animations: %.2f %% of the box differs from before the preview" % (100 * left))
    check("animations-restored", left < 0.01, "the plant and the box back where they were", "%.2f %%" % (100 * left))

    add_menu_tool("u", "Character")
    # At this zoom (2 pixels a foot) the person's 16 in are a few pixels.
    person = area(ANIMS_PERSON[0] - 6, ANIMS_PERSON[1] - 6, ANIMS_PERSON[0] + 6, ANIMS_PERSON[1] + 6)
    before = settled(view)
    x.glide(*at(*ANIMS_PERSON))
    time.sleep(1.0)
    click_seen(at(*ANIMS_PERSON), area(*PANEL), "the click placing the person")
    deselect()
    placed = settled(view, seconds=10)
    shot("anims-8-person-plan")
    drawn = xsession.changed_share(before, placed, *person, tolerance=30)
    check("animations-person-plan", drawn > 0.01, "the person drawn in the plan where clicked", "%.2f %%" % (100 * drawn))
    # In perspective, fitted to everything, she stands right of the plant: a dark upright figure
    # of a few pixels where the ground around is lit grass.
    fit_perspective_to_all()
    look = perspective_picture("anims-9-person-perspective")
    near = area(ANIMS_PERSON_SEEN[0] - 8, ANIMS_PERSON_SEEN[1] - 12, ANIMS_PERSON_SEEN[0] + 8, ANIMS_PERSON_SEEN[1] + 12)
    around = area(ANIMS_PERSON_SEEN[0] + 30, ANIMS_PERSON_SEEN[1] - 12, ANIMS_PERSON_SEEN[0] + 46, ANIMS_PERSON_SEEN[1] + 12)
    very_dark = lambda c: sum(c) < 120
    figure, grass = look.share(*near, very_dark), look.share(*around, very_dark)
    note("animations: very dark share %.2f %% where she stands, %.2f %% beside" % (100 * figure, 100 * grass))
    check("animations-person-perspective", figure > 0.03 and figure > 3 * grass,
          "the person standing in the perspective view", "%.2f %% (%.2f %% beside)" % (100 * figure, 100 * grass))
    deselect()

    path = os.path.join(designs, "animations.swd")
    save_as(path)
    anims, people = anims_keys(path)
    expect(len(anims) == 1 and len(people) == 1, "one animation and one character saved", (len(anims), len(people)))
    expect(re.search(r"^RotateSpeed=0,90,0\s*$", anims[0], re.M), '"RotateSpeed" 0,90,0 saved', anims[0][-300:])
    expect(re.search(r"^Model=.*Woman12\.bfm\s*$", people[0], re.M | re.I), "the default person's model saved",
           people[0][-300:])
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "animations-again.swd")
    save_as(again)
    check("animations-keys", anims_keys(again) == (anims, people), "the same keys after opening the design",
          "%s" % (anims_keys(again),))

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
    time.sleep(0.8)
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

def step_landscape_wizard():
    """Tools, Landscape Wizard on a new design, Next through the pages with their first choices
    (100' x 100', the first house, pond and fence styles), Finish: the plan shows the new landscape;
    the design saved and opened again holds the same house, pond and fence."""
    new_design()
    to_plan()
    view = area(*VIEW)
    bare = settled(view)
    open_tools_wizard("Landscape Wizard", "landscape-1-tools-menu")
    wizard = drawn_window("Landscape Wizard", 60)
    note("landscape: the wizard at %d, %d, %d x %d" % (wizard.left, wizard.top, wizard.width, wizard.height))
    wizard_through("Landscape Wizard", 7, "landscape-2")
    changed_from(bare, view, "the new landscape in the plan view")
    settled(view)
    shot("landscape-3-plan")
    path = os.path.join(designs, "landscape.swd")
    save_as(path)
    first = design_text(path)
    kinds = [k for k in re.findall(r"^\[Class\]=(\w+)\s*$", first, re.M) if k not in ("END_OBJECTS", "Terrain")]
    note("landscape: saved %s" % kinds)
    for kind in ("Building", "Fence"):
        expect(kind in kinds, "the landscape saved with a %s" % kind, kinds)
    open_by_dialog(path)
    again = os.path.join(designs, "landscape-again.swd")
    save_as(again)
    kinds_again = [k for k in re.findall(r"^\[Class\]=(\w+)\s*$", design_text(again), re.M)
                   if k not in ("END_OBJECTS", "Terrain")]
    expect(sorted(kinds_again) == sorted(kinds), "the reopened landscape holds the same objects",
           "%s against %s" % (kinds_again, kinds))
    # Handles are given anew on reading: the objects' own values must come back unchanged.
    def values(text, kind):
        return [l for l in object_block(text, kind).splitlines() if not re.match(r"(Index|Magic)=", l)]
    for kind in ("Building", "Deck", "Fence"):
        expect(values(design_text(again), kind) == values(first, kind),
               "the reopened %s saved as before" % kind, "its saved lines differ")
# ---- wizard commands (helper "commands"): a wizard of the Tools menu is one undo step


def commands_classes(path):
    """The classes of the saved design's objects, counted."""
    found = {}
    for kind in re.findall(r"^\[Class\]=(\S+)\s*$", design_text(path), re.M):
        found[kind] = found.get(kind, 0) + 1
    return found


def step_wizard_undo():
    """Tools > Pond Wizard..., Next, Next, Finish: the pond style's objects in the design, saved;
    one Ctrl+Z takes all of them away again (one undo step), saved again: the bare design's
    objects, no more."""
    new_design()
    to_plan()
    view = area(*VIEW)
    bare_path = os.path.join(designs, "wizard-bare.swd")
    save_as(bare_path)
    bare = commands_classes(bare_path)
    before = settled(view)
    open_tools_wizard("Pond Wizard")
    drawn_window("Pond Wizard", 60)
    shot("wizard-undo-1-page-1")
    wizard_through("Pond Wizard", 3, "wizard-undo-2")
    changed_from(before, view, "the pond in the plan view")
    settled(view)
    shot("wizard-undo-3-pond")
    added_path = os.path.join(designs, "wizard-pond.swd")
    save_as(added_path)
    added = commands_classes(added_path)
    note("wizard undo: bare %s, with the pond %s" % (bare, added))
    expect(sum(added.values()) > sum(bare.values()), "the pond style's objects added", added)
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    x.keys("Control_L", "z", settle=1.0)
    settled(view)
    shot("wizard-undo-4-undone")
    undone_path = os.path.join(designs, "wizard-undone.swd")
    save_as(undone_path)
    undone = commands_classes(undone_path)
    note("wizard undo: after one Ctrl+Z %s" % undone)
    expect(undone == bare, "one Ctrl+Z to take the whole pond away", undone)


def answer_open_question():
    """The question whether to open the exported file, answered No; the box."""
    box = wait_for("the question whether to open the exported file", 60, save_question)
    shot("open-question")
    answer_save_question("No")
    return box
def step_walk_options():
    """Ctrl+Enter asks how to walk: in a design with a camera path and the most wildlife, the
    "Roamview Walkthrough" options show; "Roamview Camera" puts the camera list where the check
    boxes were, "Standard" brings them back, and OK starts the walk. On the bare lot pictures
    a second apart come to differ (the butterflies fly); F1 shows the key menu, whose F3 opens
    the Environment settings; Esc closes those and Esc ends the walk (the perspective is back)."""
    new_design()
    to_plan()
    add_menu_tool("u", "Roamview Camera")
    draw_outline(WALK_POINTS)
    deselect()
    path = os.path.join(designs, "walkopts.swd")
    save_as(path)
    raw = open(path, "rb").read()
    utf16 = raw[:2] in (b"\xff\xfe", b"\xfe\xff")
    wild = re.sub(r"^WildlifeAmt=.*$", "WildlifeAmt=3", design_text(path), count=1, flags=re.M)
    expect("WildlifeAmt=3" in wild, "the design's wildlife amount to set", "no WildlifeAmt line")
    fixture = os.path.join(designs, "walkopts-wild.swd")
    with open(fixture + ".tmp", "wb") as f:
        f.write(wild.encode("utf-16") if utf16 else wild.encode("utf-8"))
    os.replace(fixture + ".tmp", fixture)
    new_design()
    open_by_dialog(fixture)
    before = perspective_picture("walkopts-1-perspective")

    x.move(*at(*PARKED_POINTER))
    x.keys("Control_L", "Return", settle=1.0)
    options = drawn_window("Roamview Walkthrough", 60)
    shot("walkopts-2-options")

    def inside(cx, cy):
        return roamview_options_inside(options, cx, cy)

    shared = inside(40, 76) + inside(400, 162)   # where the list and the check boxes take turns
    standard = x.screenshot()
    x.click(*inside(60, 60))
    cameras = changed_from(standard, shared, "the camera list in place of the check boxes", 30)
    cameras.save_png(os.path.join(pictures, "walkopts-3-camera.png"))
    x.click(*inside(60, 36))
    changed_from(cameras, shared, "the check boxes back for Standard", 30)
    shot("walkopts-4-standard")
    roamview_options_ok(options)
    wait_for("the walkthrough's start in the log", 60, lambda: "*** Starting Roamview ***" in log_text())
    first = changed_from(before, area(*VIEW), "the walkthrough's first frames", 60)

    # The butterflies flutter: two pictures a second apart differ, within 40 s.
    moved = False
    end = time.time() + 40
    while not moved and time.time() < end:
        a = x.screenshot()
        time.sleep(1.0)
        b = x.screenshot()
        moved = xsession.rows_changed(a, b, *area(*VIEW))
    expect(moved, "pictures a second apart differ on the bare lot", "the view stood still for 40 s")
    first.save_png(os.path.join(pictures, "walkopts-5-walking.png"))

    before_menu = dialogs()
    x.keys("F1", settle=1.0)
    menus = [w for w in new_windows(before_menu, 60) if w.title == "Roamview Walkthrough"]
    expect(menus, "the key menu after F1", [w.title for w in dialogs()])
    time.sleep(1.0)
    shot("walkopts-6-menu")
    before_env = dialogs()
    x.keys("F3", settle=1.0)
    opened = new_windows(before_env, 60)
    expect([w for w in opened if w.title == "Environment settings"], "F3 in the menu opens the Environment settings",
           [w.title for w in opened])
    shot("walkopts-7-environment")
    x.keys("Escape", settle=2.0)
    wait_for("the Environment settings closed", 30,
             lambda: not [w for w in dialogs() if w.title == "Environment settings"])
    # The second Esc ends the walk: the perspective comes back as it was.
    walk_leave(before, "walkopts-8-after-esc")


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
    time.sleep(1.0)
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


CURTAIN_POINTS = [(240, 420), (560, 420)]   # the curtain line's two clicks in the plan


CURTAIN_PATTERN = (905, 257)                 # the new curtain's panel: its "Pattern" list


CURTAIN_SPACING = (977, 304)                 # and its "Spacing" field


def curtain_selected_by_select_all():
    """With the curtain alone in the design, Select All (A) in the plan: its panel, settled."""
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    before = settled(area(*PANEL))
    x.keys("a", settle=0.5)
    changed_from(before, area(*PANEL), "the curtain's panel after Select All")
    return settled(area(*PANEL))


def step_curtains():
    """Add > Water Features > Water Curtain, two clicks and a right click; in its panel "Pattern"
    Sheet. Saved, the design holds one curtain with the class's values (spacing 2 in, flow 1, the
    class line style, the line 96 in up) and the sheet; opened again and saved, the block alike."""
    new_design()
    to_plan()
    add_menu_tool("w", "Water Curtain")
    draw_outline(CURTAIN_POINTS, finish=True)
    select_tool()
    shot("curtains-1-drawn")
    # The list takes the keyboard with a click; Down moves it to its second entry, "Sheet".
    x.glide(*CURTAIN_PATTERN)
    x.click(*CURTAIN_PATTERN, settle=1.0)
    x.keys("Down", settle=1.0)
    shot("curtains-2-sheet")
    saved = os.path.join(designs, "curtains.swd")
    save_as(saved)
    found = blocks(design_text(saved), "WaterCurtain")
    check("curtains-one", len(found) == 1, "one WaterCurtain block", "%d blocks" % len(found))
    if found:
        keys = ["Product=", "Elevation=0", "Color=4294967295", "Dir=0", "Spacing=2", "FlowRate=1", "Pattern=1",
                "OnTime=0", "Brightness=100", "Temperature=6500", "Effect=0", "EffectSpeed=100",
                "EffectOffset=0", "LineStyle=1,2.0000,1,C4278190080", "NumPoints=2", "D0,0=96", "D1,0=96"]
        missing = [k for k in keys if not re.search(r"^%s" % re.escape(k), found[0], re.M)]
        check("curtains-keys", not missing, "the curtain's keys", "missing %s" % missing)
    reopened_alike(saved, found, "WaterCurtain", "curtains", "the curtain")
    shot("curtains-3-reopened")

    # The perspective of the sheet, twice half a second apart (the water flows), then the same
    # curtain as rain at 48 in: the rain must change more of the view than the sheet's own flow.
    fit_perspective_to_all()
    sheet = perspective_picture("curtains-4-sheet")
    time.sleep(0.5)
    flowing = x.screenshot()
    flow_share = xsession.changed_share(sheet, flowing, *area(*VIEW), tolerance=30)
    # The design holds the curtain alone: Select All in the plan shows its panel.
    to_plan()
    curtain_selected_by_select_all()
    x.glide(*CURTAIN_PATTERN)
    x.click(*CURTAIN_PATTERN, settle=1.0)
    x.keys("Up", settle=1.0)
    type_into(CURTAIN_SPACING, '48"')
    shot("curtains-5-rain-panel")
    deselect()
    fit_perspective_to_all()
    rain = perspective_picture_after(sheet, VIEW, "curtains-6-rain")
    rain_share = xsession.changed_share(sheet, rain, *area(*VIEW), tolerance=30)
    note("curtains: the sheet's flow changes %.3f %% of the view, rain at 48 in %.3f %%"
         % (100 * flow_share, 100 * rain_share))
    check("curtains-rain-differs", rain_share > max(2 * flow_share, 0.0005),
          "rain at 48 in differs from the sheet beyond its flow", "%.3f %% against %.3f %%"
          % (100 * rain_share, 100 * flow_share))


def reopened_alike(saved, found, kind, name, what):
    """The saved design opened again and saved anew: its blocks of the kind as the first save's."""
    first = as_saved(found)
    new_design()
    open_by_dialog(saved)
    again = os.path.join(designs, name + "-again.swd")
    save_as(again)
    back = blocks(design_text(again), kind)
    check(name + "-reopened", as_saved(back) == first, what + " alike after opening", as_saved(back))


JET_POINT = (360, 500)          # the jet's click in the plan, on the lot's bare ground


JET_FLOW_RATE = (977, 279)      # the new jet's panel: its "Flow rate" field


def step_jets():
    """Add > Water Features > Jumping Jet, one click in the plan; in its panel "Flow rate" 75.
    Saved, the design holds one jet with the class's timing (on 1 s, off 1 s, angle 60) and that
    flow; opened again and saved, the block alike. In the perspective the jet's bursts travel along
    its arc: two pictures half a second apart (or the next frame drawn) differ."""
    new_design()
    to_plan()
    view = area(*VIEW)
    bare = settled(view)
    add_menu_tool("w", "Jumping Jet")
    x.click(*at(*JET_POINT), settle=1.0)
    changed_from(bare, view, "the jet in the plan view")
    shot("jets-1-placed")
    type_into(JET_FLOW_RATE, "75")
    shot("jets-2-flow")
    escape_all()
    deselect()
    saved = os.path.join(designs, "jets.swd")
    save_as(saved)
    found = blocks(design_text(saved), "JumpingJet")
    check("jets-one", len(found) == 1, "one JumpingJet block", "%d blocks" % len(found))
    if found:
        keys = ["Path=data\\jumpingjet\\jumping_jet.bfm", "OnTime=1", "OffTime=1", "StartDelay=0",
                "FlowRate=75", "Color=4294967295", "LightOnTime=0", "Brightness=100", "Temperature=6500",
                "Effect=0", "EffectSpeed=100", "EffectOffset=0"]
        missing = [k for k in keys if not re.search(r"^%s" % re.escape(k), found[0], re.M | re.I)]
        check("jets-keys", not missing, "the jet's keys", "missing %s" % missing)
    reopened_alike(saved, found, "JumpingJet", "jets", "the jet")
    fit_perspective_to_all()
    burst = perspective_picture("jets-3-perspective")
    # Half a second on, or the next frame a loaded machine draws after it: on one second, off one.
    time.sleep(0.5)
    rect = area(*VIEW)
    end = time.time() + 30
    later = x.screenshot()
    while time.time() < end and not xsession.rows_changed(burst, later, *rect):
        time.sleep(0.3)
        later = x.screenshot()
    later.save_png(os.path.join(pictures, "jets-4-later.png"))
    share = xsession.changed_share(burst, later, *rect, tolerance=30)
    note("jets: %.3f %% of the perspective changes from one picture to the next" % (100 * share))
    check("jets-bursts", share > 0.0002, "the jet's water moving along its arc", "%.3f %%" % (100 * share))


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


def step_ies_wizard():
    """Tools > IES Light Profile Import Wizard...: Next opens the file dialog of page 2, where
    "lamp.ies" is chosen; Next proposes its name, Next and Finish: "lamp.dds" in the custom
    profile folder below the user's data folder. Then Add > Landscape > Light and one click: the
    saved light's "IesPath" names the imported profile."""
    new_design()
    to_plan()
    repo = os.environ.get("SODWICK_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
    source_dir = os.path.join(home, "profiles")
    os.makedirs(source_dir, exist_ok=True)
    source = os.path.join(source_dir, "lamp.ies")
    shutil.copyfile(os.path.join(repo, "data", "light", "profile", "lamp.ies"), source)
    wizard = usermodel_wizard("IES Light Profile Import Wizard")
    shot("ies-1-welcome")
    before = dialogs()
    usermodel_next(wizard, "ies-2-open-dialog")
    usermodel_file_dialog(before, source, "IES profile file")
    shot("ies-3-profile")
    usermodel_next(wizard, "ies-4-destination")
    usermodel_next(wizard, "ies-5-final")
    usermodel_next(wizard, "ies-6-finished")
    wait_for('the "IES Light Profile Import Wizard" window to close', 30,
             lambda: all(w.id != wizard.id for w in dialogs()))

    def imported():
        for root, _, names in os.walk(os.path.join(home, "Documents")):
            if "lamp.dds" in names and root.replace("\\", "/").endswith("light/profile/Custom"):
                return os.path.join(root, "lamp.dds")
        return None
    wait_for("lamp.dds in the custom profile folder", 30, lambda: imported() is not None)
    profile = imported()
    # 512 x 3 floats behind a DDS header.
    check("ies-profile-written", os.path.getsize(profile) >= 512 * 3 * 4 + 128, "lamp.dds written whole",
          "%d bytes" % os.path.getsize(profile))

    add_menu_item(ADD_MENU_LANDSCAPE, LIGHT_MENU_ITEM, "Light")
    view = area(*VIEW)
    bare = settled(view)
    x.glide(*at(LIGHT_CLICK[0], LIGHT_CLICK[1] - 30))
    x.glide(*at(*LIGHT_CLICK))
    time.sleep(0.8)
    x.click(*at(*LIGHT_CLICK), settle=1.0)
    changed_from(bare, view, "the light placed in the plan")
    select_tool()
    shot("ies-7-light")
    saved = os.path.join(designs, "ies-light.swd")
    save_as(saved)
    found = blocks(design_text(saved), "Light")
    block = found[0] if found else ""
    check("ies-new-light-profile", len(found) == 1 and
          re.search(r"^IesPath=(Custom Data\\)?light\\profile\\Custom\\lamp\.dds\s*$", block, re.M | re.I) is not None,
          "the new light's IesPath names light\\profile\\Custom\\lamp.dds",
          re.findall(r"^IesPath=.*$", block, re.M))


def click_to_place_in_plan(view, what):
    """A placing tool's click in the middle of the plan, the pointer come from a little above it
    (the tool's preview follows it there); waits for the view to show what was placed."""
    bare = settled(view)
    (l, t, r, b) = VIEW
    spot = ((l + r) // 2, (t + b) // 2)
    x.glide(*at(spot[0], spot[1] - 30))
    x.glide(*at(*spot))
    time.sleep(0.8)
    x.click(*at(*spot), settle=1.0)
    changed_from(bare, view, what)


def step_picture_wizard():
    """Tools > Picture Import Wizard...: the type "Picture", a JPEG of the user's chosen in the
    dialog the picture page opens, Next, Next, Finish: "picture/Custom/lawn.tga" in the user's
    custom data holds the JPEG's bytes, "PicWizardType" 5 is remembered, and the picture tool is
    current, so a click in the plan places a picture billboard of the new picture."""
    new_design()
    to_plan()
    repo = os.environ.get("SODWICK_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
    source_dir = os.path.join(home, "picture sources")
    os.makedirs(source_dir, exist_ok=True)
    source = os.path.join(source_dir, "lawn.jpg")
    shutil.copyfile(os.path.join(repo, "data", "region", "mulch14.jpg"), source)
    wizard = usermodel_wizard("Picture Import Wizard")
    shot("picwiz-1-welcome")
    usermodel_next(wizard, "picwiz-2-type")
    # The type list opens under a click; Escape closes it and the arrows walk to "Picture" (5)
    # from the first run's type 11.
    x.click(*usermodel_page_point(wizard, 150, 72), settle=0.8)
    x.keys("Escape", settle=0.4)
    for _ in range(6):
        x.keys("Up", settle=0.2)
    shot("picwiz-3-picture-type")
    before = dialogs()
    usermodel_next(wizard, "picwiz-4-open-dialog")
    usermodel_file_dialog(before, source, "picture file")
    shot("picwiz-5-picture-page")
    usermodel_next(wizard, "picwiz-6-destination")
    usermodel_next(wizard, "picwiz-7-final")
    usermodel_next(wizard, "picwiz-8-finished")
    wait_for('the "Picture Import Wizard" window to close', 30, lambda: all(w.id != wizard.id for w in dialogs()))
    copy = os.path.join(home, "Documents/Sodwick Designer 2023/Custom Data/picture/Custom/lawn.tga")
    wait_for("lawn.tga in the custom picture folder", 30, lambda: os.path.isfile(copy))
    check("picwiz-copy", open(copy, "rb").read() == open(source, "rb").read(),
          "picture/Custom/lawn.tga holds the JPEG's bytes", "%d bytes" % os.path.getsize(copy))
    profiles = [os.path.join(r, n) for r, _, ns in os.walk(home) for n in ns if n == "profile.ini"]
    remembered = any(re.search(r"^PicWizardType=5\s*$", open(f, encoding="utf-8", errors="replace").read(), re.M)
                     for f in profiles)
    check("picwiz-type", remembered, '"PicWizardType" 5 in the profile', profiles)
    view = area(*VIEW)
    click_to_place_in_plan(view, "the picture placed in the plan")
    shot("picwiz-9-placed")
    path = os.path.join(designs, "picture-wizard.swd")
    save_as(path)
    found = blocks(design_text(path), "Picture")
    check("picwiz-placed", found and re.search(r"^Texture=.*Custom\\lawn\.tga", found[0], re.M | re.I),
          "a picture of Custom\\lawn.tga in the saved design", (found[0] if found else "")[:300])


def edge_plan_target(text):
    m = re.search(r"\[ViewSettings 0\][^[]*?^At=([-\d.]+),([-\d.]+),([-\d.]+)", text, re.M | re.S)
    return (float(m.group(1)), float(m.group(3))) if m else None


def edge_patios(text):
    """Each saved patio's outline corners (x, z) and its move in x and z (its transform's translation)."""
    found = []
    for block in blocks(text, "Patio"):
        corners = [(float(a), float(c)) for a, c in re.findall(r"^P\d+=([-\d.]+),[-\d.]+,([-\d.]+)", block, re.M)]
        m = re.search(r"^Xform=([-\d.,]+)\s*$", block, re.M)
        cells = [float(v) for v in m.group(1).split(",")] if m else []
        found.append((corners, (cells[12], cells[14]) if len(cells) == 16 else None))
    return found


def edge_saved(name):
    """The design saved as the name: its plan camera's target (x, z) and its two patios, the one
    further left first (a move changes a patio's transform, not its outline: the outline tells
    which is which)."""
    path = os.path.join(designs, name)
    save_as(path)
    text = design_text(path)
    target, patios = edge_plan_target(text), edge_patios(text)
    expect(target and len(patios) == 2 and all(len(c) == 4 and m for c, m in patios),
           "the plan camera and both patios in %s" % name, "camera %s, patios %s" % (target, patios))
    patios.sort(key=lambda p: min(c[0] for c in p[0]))
    return target, patios


def step_edge_scroll():
    """A selected patio dragged past the plan view's right edge and held there pulls the view
    along: while the pointer stands still outside the view, the view's picture keeps changing;
    after the release the saved plan camera looks further right (+x),
    not up or down, the dragged patio moved right by more than the camera (the pointer's travel
    on top of the scroll) and the other patio stayed where it was."""
    to_plan()
    tool(BUILDING_TAB, PATIO_BUTTON, "Patio")
    draw_outline([(100, 220), (180, 220), (180, 300), (100, 300)])
    tool(BUILDING_TAB, PATIO_BUTTON, "Patio")
    draw_outline([(360, 440), (520, 440), (520, 520), (360, 520)])
    select_tool()
    picture = band_select((340, 420), (540, 540))
    expect(not panel_empty(picture), "the second patio selected by the rubber band", "an empty panel")
    target0, patios0 = edge_saved("edge-before.swd")
    view = area(*VIEW)
    x.glide(*at(510, 480))
    settled(view)
    x.button(1, True)
    x.glide(*at(600, 480), steps=8, pause=0.05)
    x.glide(*at(770, 480), steps=12, pause=0.05)  # 94 pixels past the view's right edge
    # The pointer stands still; each new picture of the view is a frame that scrolled it.
    last, changes = x.screenshot(), 0
    end = time.time() + 90
    while changes < 8 and time.time() < end:
        time.sleep(0.3)
        now = x.screenshot()
        if xsession.rows_changed(last, now, *view):
            changes += 1
        last = now
    x.button(1, False)
    shot("edge-1-scrolled")
    expect(changes >= 8, "the view to keep moving while the pointer is held outside it (8 new pictures)",
           "%d within 90 s" % changes)
    settled(view)
    target1, patios1 = edge_saved("edge-after.swd")
    (_, landmark0), (_, dragged0) = patios0
    (_, landmark1), (_, dragged1) = patios1
    camera_dx, camera_dz = target1[0] - target0[0], target1[1] - target0[1]
    patio_dx = dragged1[0] - dragged0[0]
    note("edge: the plan camera moved %.1f, %.1f; the dragged patio %.1f in x" % (camera_dx, camera_dz, patio_dx))
    expect(camera_dx > 1 and abs(camera_dz) < 0.5, "the plan camera moved right, not up or down",
           "moved %.2f in x and %.2f in z" % (camera_dx, camera_dz))
    expect(patio_dx > camera_dx + 1, "the dragged patio moved with the pointer and the scroll",
           "%.2f against the camera's %.2f" % (patio_dx, camera_dx))
    moved = abs(landmark1[0] - landmark0[0]) + abs(landmark1[1] - landmark0[1])
    expect(moved < 0.01, "the other patio to stay where it was", "a corner moved %.3f" % moved)
def step_curtain_click():
    """A water curtain drawn, then nothing selected: a click on its line in the plan selects it (its
    panel shows, as Select All shows it with the curtain alone in the design); a click on open
    ground well beside the line leaves nothing selected."""
    new_design()
    to_plan()
    add_menu_tool("w", "Water Curtain")
    draw_outline(CURTAIN_POINTS, finish=True)
    select_tool()
    empty = deselect()
    check("curtainclick-none", panel_empty(empty), "nothing selected before the click", "a panel")
    (x0, y0), (x1, y1) = CURTAIN_POINTS
    on_line = ((x0 + x1) // 2, y0)
    clicked = click_seen(at(*on_line), area(*PANEL), "the click on the curtain's line")
    shot("curtainclick-1-clicked")
    check("curtainclick-selects", not panel_empty(clicked), "a panel after the click on the line", "none")
    deselect()
    everything = curtain_selected_by_select_all()
    share = panel_share(clicked, everything)
    check("curtainclick-its-panel", share < 0.02, "the click's panel is the curtain's",
          "%.3f %% of the panel differs from Select All's" % (100 * share))
    deselect()
    beside = (on_line[0], y0 + 60)
    x.glide(*at(*beside))
    x.click(*at(*beside), settle=1.0)
    after = settled(area(*PANEL))
    shot("curtainclick-2-beside")
    check("curtainclick-beside-none", panel_empty(after), "nothing selected by a click 60 pixels off the line",
          "a panel")
def caption_white_share(picture):
    """The share of pure white pixels in the middle of the view, where a centred caption stands
    (the garden there is lawn and tree line, never white)."""
    left, top, right, bottom = area(*VIEW)
    w, h = right - left, bottom - top
    return picture.share(left + w // 6, top + h * 3 // 10, right - w // 6, bottom - h * 3 // 10,
                         lambda c: min(c) >= 235)


def step_walk_caption():
    """A camera path drawn in the sample garden (four clicks, right click) and saved; its first
    viewpoint's caption switched on in the saved design, centred at size 60, and the walkthrough
    set to play the path (RVType 1). Ctrl+Enter plays it: the caption's white letters stand in
    the middle of the view while the first stretch plays; Esc brings back the perspective
    without them."""
    garden = os.path.join(designs, "caption-garden.swd")
    shutil.copyfile(os.path.join(source_dir, "data", "samples", "Front Garden.swd"), garden)
    new_design()
    open_by_dialog(garden)
    to_plan()
    add_menu_tool("u", "Roamview Camera")
    draw_outline(WALK_POINTS)
    deselect()
    path = os.path.join(designs, "caption.swd")
    save_as(path)
    raw = open(path, "rb").read()
    utf16 = raw[:2] in (b"\xff\xfe", b"\xfe\xff")
    text = design_text(path)
    found = blocks(text, "RoamCam")
    expect(len(found) == 1, "one camera path", len(found))
    line = re.search(r"^Text1=(.*)$", found[0], re.M)
    expect(line and len(line.group(1).split("\x07")) == 7, "the first viewpoint's caption of seven fields",
           (line.group(0) if line else found[0][:400]).encode("unicode_escape")[:300])
    # Fields: text, enabled, size, position, margin, transparency, shadow.
    fields = line.group(1).split("\x07")
    fields[1:4] = ["1", "60", "4"]
    block = found[0].replace(line.group(0), "Text1=" + "\x07".join(fields), 1)
    playing = text.replace(found[0], block, 1)
    playing = re.sub(r"^RVType=.*$", "RVType=1", playing, count=1, flags=re.M)
    playing = re.sub(r"^RVCameraName=.*$", "RVCameraName=Camera 1", playing, count=1, flags=re.M)
    expect("RVType=1" in playing and "RVCameraName=Camera 1" in playing, "the design's walkthrough keys to set",
           "no RVType or RVCameraName line")
    fixture = os.path.join(designs, "caption-playing.swd")
    with open(fixture + ".tmp", "wb") as f:
        f.write(playing.encode("utf-16") if utf16 else playing.encode("utf-8"))
    os.replace(fixture + ".tmp", fixture)
    new_design()
    open_by_dialog(fixture)
    before = perspective_picture("caption-1-perspective")
    bare = caption_white_share(before)
    walk_enter_and_wait(before)
    shown = [None]

    def caption_shown():
        shown[0] = x.screenshot()
        return caption_white_share(shown[0]) > bare + 0.005
    wait_for("the caption's white letters in the middle of the playing path", 60, caption_shown, pause=1.0)
    shown[0].save_png(os.path.join(pictures, "caption-2-playing.png"))
    note("walk caption: %.2f %% white in the middle, %.2f %% before"
         % (100 * caption_white_share(shown[0]), 100 * bare))
    x.keys("Escape", settle=1.0)
    back = [None]

    def caption_gone():
        back[0] = x.screenshot()
        return caption_white_share(back[0]) <= bare + 0.002
    wait_for("the perspective without the caption after Esc", 60, caption_gone, pause=1.0)
    back[0].save_png(os.path.join(pictures, "caption-3-after-esc.png"))


# ---- custom models: two accessories made one editable model, one face given another picture

CUSTOM_CLICKS = [(300, 420), (313, 420)]
CUSTOM_EDIT_POLYGONS = (920, 581)     # "Edit Polygons" with the panel scrolled to its foot
CUSTOM_FACE = (267, 450)              # the front of a chair of the fitted perspective
CUSTOM_FACE_BOX = (254, 432, 280, 462)
CUSTOM_MATERIAL = (850, 308)          # the Material thumbnail of the scrolled panel


def custom_blob(text):
    """The custom model's saved data lines, joined."""
    block = blocks(text, "CustomModel")
    return "".join(re.findall(r"^Data\d+=(\S*)\s*$", block[0], re.M)) if block else ""


def custom_convert():
    """Tools > Convert to Custom Model (the fifth item from the menu's foot, which Up reaches
    first), and Yes to the question whether to convert."""
    for attempt in range(3):
        open_tools_menu()
        for _ in range(5):
            x.keys("Up", settle=0.2)
        shot("custom-2-tools-menu-%d" % attempt)
        before = dialogs()
        x.keys("Return", settle=0.8)
        asked = new_windows(before, 20)
        if asked:
            shot("custom-3-question")
            x.keys("Alt_L", "y", settle=0.8)
            wait_for("the question to close", 20, lambda: all(w.id != asked[0].id for w in dialogs()))
            return
    raise StepFailed("Convert to Custom Model asked nothing")


def step_custommodel():
    """Two accessories placed in plan, both selected, Tools > Convert to Custom Model, Yes: one
    custom model in their place. Its panel's "Edit Polygons", a click on a face of it in the
    perspective, another picture chosen for that face; Save As and opened again: the model's
    data as saved; the perspective shows the face changed."""
    new_design()
    to_plan()
    add_menu_item(ADD_MENU_LANDSCAPE, ADD_MENU_ACCESSORY, "Accessory")
    place_by_clicks(CUSTOM_CLICKS, "custom-1-accessory")
    placed_path = os.path.join(designs, "accessories.swd")
    save_as(placed_path)
    placed = blocks(design_text(placed_path), "Accessory")
    expect(len(placed) == 2, "two Accessory blocks in accessories.swd", len(placed))
    select_tool()
    x.click(*at(*PARKED_POINTER), settle=0.5)
    x.keys("a", settle=1.0)
    settled(area(*PANEL))
    custom_convert()
    settled(area(*PANEL), seconds=30)
    shot("custom-4-converted")
    converted_path = os.path.join(designs, "custom.swd")
    save_as(converted_path)
    text = design_text(converted_path)
    models = blocks(text, "CustomModel")
    check("custom-converted", len(models) == 1 and not blocks(text, "Accessory"),
          "one CustomModel block and no Accessory in custom.swd",
          "%d custom models, %d accessories" % (len(models), len(blocks(text, "Accessory"))))
    # Fitted to the model in perspective, still selected.
    to_perspective()
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    x.click(*at(*PARKED_POINTER), settle=0.5)
    x.keys("a", settle=0.5)
    zoom_to_selection()
    settled(area(*VIEW), seconds=30)
    shot("custom-5-perspective")
    scroll_panel_to_foot("custom-6-panel-foot")
    click(CUSTOM_EDIT_POLYGONS)
    settled(area(*PANEL))
    shot("custom-7-edit-polygons")
    x.move(*at(*PARKED_POINTER))
    plain = settled(area(*VIEW), seconds=30)
    panel = settled(area(*PANEL))
    x.glide(*at(*CUSTOM_FACE))
    x.click(*at(*CUSTOM_FACE), settle=1.0)
    changed_from(panel, area(*PANEL), "the panel after a face is picked", 30)
    settled(area(*PANEL))
    shot("custom-8-face")
    before = dialogs()
    click(CUSTOM_MATERIAL, settle=0.5)
    new_windows(before, 30)
    browser = xsession.find_window("Choose artwork")
    expect(browser is not None, 'the picture browser ("Choose artwork") for the face', [w.title for w in dialogs()])
    settled(browser_grid(browser), seconds=30)
    shot("custom-9-browser")
    x.click(*browser_grid(browser, 0), settle=1.0)  # "Light Wood", the category's one picture
    x.click(browser.right - 126, browser.bottom - 15, settle=1.0)
    wait_for("the browser to close", 20, lambda: xsession.find_window("Choose artwork") is None)
    settled(area(*PANEL))
    shot("custom-10-material")
    # Polygon editing left, so that the picked face shows as drawn, not marked.
    click(CUSTOM_EDIT_POLYGONS)
    x.move(*at(*PARKED_POINTER))
    textured = perspective_picture_after(plain, CUSTOM_FACE_BOX, "custom-11-textured")
    share = xsession.changed_share(plain, textured, *area(*CUSTOM_FACE_BOX))
    check("custom-face-changed", share > 0.3, "the picked face shown with its new picture",
          "%.1f%% of the face changed" % (100 * share))
    edited_path = os.path.join(designs, "custom-edited.swd")
    save_as(edited_path)
    edited = custom_blob(design_text(edited_path))
    # The data is packed: the edit shows as data unlike the converted model's.
    check("custom-edit-saved", edited and edited != custom_blob(text), "the model's data changed by the edit",
          "%d hex digits, %s" % (len(edited), "changed" if edited != custom_blob(text) else "unchanged"))
    new_design()
    open_by_dialog(edited_path)
    again_path = os.path.join(designs, "custom-again.swd")
    save_as(again_path)
    check("custom-reopened", custom_blob(design_text(again_path)) == edited,
          "the model's data saved again as it was opened", "different data")
STRIP_NIGHT_POINTS = [(300, 320), (340, 320), (340, 350)]  # a short strip: fitted, its lit ground fills the view


def step_strip_night():
    """A lot at 21:00 (its design's hour): Add > Utilities > Strip Light, three clicks and a right
    click. The perspective fitted to it at night beside the same view with the strip deleted: the
    ground the strip lights (its 48 in reach round the path) at least 10 levels brighter over a
    patch of the view, and the view's far rows, well past that reach, unchanged (within 2)."""
    open_design_at_hour("strip-night-empty.swd", "strip-night.swd", 21)
    add_menu_tool("u", "Strip Light")
    draw_outline(STRIP_NIGHT_POINTS, finish=True)
    select_tool()
    fit_perspective_to_all()
    lit = perspective_picture("strip-night-1-lit")
    # Select All and Delete with the keys in the view: the same view without the strip.
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    x.click(*at(*PARKED_POINTER), settle=0.5)
    x.keys("a", settle=0.8)
    settled(area(*PANEL))
    x.keys("Delete", settle=0.8)
    x.move(*at(*PARKED_POINTER))
    dark = perspective_picture_after(lit, VIEW, "strip-night-2-deleted", seconds=60)
    left, top, right, bottom = area(*VIEW)
    brighter, samples = 0, 0
    for py in range(top, bottom, 2):
        for px in range(left, right, 2):
            samples += 1
            if max(lit.pixel(px, py)) - max(dark.pixel(px, py)) >= 10:
                brighter += 1
    note("strip-night: %d of %d samples at least 10 levels brighter with the strip" % (brighter, samples))
    check("strip-night-ground-lit", brighter >= 40,
          "the ground round the strip at least 10 levels brighter (40 samples or more)",
          "%d samples of %d" % (brighter, samples))
    # The rows at the top of the ground, hundreds of inches beyond the strip in the fitted view.
    far = (left, top + (bottom - top) // 3, right, top + (bottom - top) // 3 + 12)
    a, b = lit.mean(*far), dark.mean(*far)
    check("strip-night-far-unlit", max(abs(p - q) for p, q in zip(a, b)) <= 2,
          "the view's far rows unchanged (within 2)", "%s lit against %s without the strip" % (a, b))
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
# ---- the viewpoint editor (helper "walk"): a camera path's first viewpoint aimed through the
# view with its frame and counter, the aim undone; the view exported as a 640 x 480 picture

VIEWPOINT_BOX = (300, 330)                 # the box's first corner in plan; the second 60 px away
VIEWPOINT_PATH = [(330, 440), (330, 415)]  # the camera path, walking north towards the box
VIEWPOINT_EDIT_POINTS = (785, 281)         # the camera path panel's "Edit Points" toggle
VIEWPOINT_EDIT_VIEW = (758, 617)           # its "Edit View" toggle
VIEWPOINT_CLIENT = (45, 131, 692, 710)     # the perspective's whole picture (no rulers or scroll bars)


def viewpoint_white_share(picture, rect):
    """The share of the rectangle's pixels that are light grey to white, as the frame's and the
    counter's ink is drawn (about 225 in each channel)."""
    return picture.share(*(int(v) for v in rect), lambda c: min(c) > 180 and max(c) - min(c) < 12)


def viewpoint_first_size(export):
    """The export's size list at (120, 46)-(380, 68) taken by a click (which drops it), Escape
    closing the list, and Up to its first row, 640 x 480: the list keeps the keyboard while its
    dialog is modal."""
    x.glide(export.left + 250, export.top + 57)
    x.click(export.left + 250, export.top + 57, settle=1.0)
    x.keys("Escape", settle=0.5)
    expect(xsession.find_window("Export to File") is not None, "the dialog still open after Escape closed its list",
           None)
    for _ in range(12):
        x.keys("Up", settle=0.05)
    time.sleep(1.0)


def step_viewpoint():
    """A box and a camera path of two viewpoints in plan; the path's panel: "Edit Points", a click
    on the first viewpoint, "Edit View": the view looks through the viewpoint, white brackets at
    the middle and the corners and the counter "Viewpoint 1/2" below the middle. An orbit by a
    right-button drag moves the view; once it has rested, Ctrl+Z brings the view back to the
    viewpoint as it was. F5, the 640 x 480 row, OK, "No" to opening it: a PNG of 640 x 480."""
    new_design()
    to_plan()
    add_menu_tool("m", "Box")
    prim_two_clicks(VIEWPOINT_BOX, (VIEWPOINT_BOX[0] + 60, VIEWPOINT_BOX[1] + 60), "viewpoint-box")
    deselect()
    add_menu_tool("u", "Roamview Camera")
    draw_outline(VIEWPOINT_PATH)
    shot("viewpoint-1-panel")
    left, top, right, bottom = area(*VIEW)
    click_seen(at(*VIEWPOINT_EDIT_POINTS), area(*PANEL), "the path's Edit Points")
    click_seen(at(*VIEWPOINT_PATH[0]), (left, top, right, bottom), "the first viewpoint chosen")
    shot("viewpoint-2-point")
    plan = settled((left, top, right, bottom))
    x.click(*at(*VIEWPOINT_EDIT_VIEW), settle=0.5)
    x.move(*at(*PARKED_POINTER))
    wait_for("the view looking through the viewpoint", 60, lambda: perspective_shown(), 0.5)
    entered = changed_from(plan, (left, top, right, bottom), "the view through the viewpoint")
    entered = settled((left, top, right, bottom), seconds=12, pause=0.6)
    entered.save_png(os.path.join(pictures, "viewpoint-3-edit-view.png"))
    # The frame: s = min(w, h) / 6 about the picture's middle, arms s / 4; the counter below it.
    # The box behind is dark: the light ink stands out.
    cl, ct, cr, cb = area(*VIEWPOINT_CLIENT)
    cx, cy, s = (cl + cr) / 2, (ct + cb) / 2, min(cr - cl, cb - ct) / 6
    arm = s / 4
    corner = (cx - s - 6, cy - s - 6, cx - s + arm, cy - s + 6)
    counter = (cx - s, cy + s + 2, cx + s, cy + s + 24)
    note("viewpoint: white %.3f on the top left bracket, %.3f in the counter's row"
         % (viewpoint_white_share(entered, corner), viewpoint_white_share(entered, counter)))
    expect(viewpoint_white_share(entered, corner) > 0.08, "the white bracket at the frame's top left corner",
           viewpoint_white_share(entered, corner))
    expect(viewpoint_white_share(entered, counter) > 0.01, 'the white letters of "Viewpoint 1/2" below the frame',
           viewpoint_white_share(entered, counter))

    # An orbit by the right button: the view turns; at rest it becomes one step.
    x.move(int(cx), int(cy) - 60)
    time.sleep(0.5)
    x.button(3, True)
    for k in range(1, 13):
        x.move(int(cx) + 10 * k, int(cy) - 60, pause=0.05)
    x.button(3, False)
    x.move(*at(*PARKED_POINTER))
    orbited = changed_from(entered, (left, top, right, bottom), "the orbit turning the view")
    orbited = settled((left, top, right, bottom), seconds=12, pause=0.6)
    orbited.save_png(os.path.join(pictures, "viewpoint-4-orbited.png"))
    turned = xsession.changed_share(entered, orbited, left, top, right, bottom)
    expect(turned > 0.02, "the orbit turning the view", turned)
    time.sleep(1.0)
    focus_main_window()
    x.keys("Control_L", "z", settle=1.0)
    back = [None]

    def returned():
        back[0] = settled((left, top, right, bottom), seconds=6, pause=0.5)
        return xsession.changed_share(entered, back[0], left, top, right, bottom) < 0.01
    wait_for("Ctrl+Z bringing the viewpoint back", 60, returned, 1.0)
    back[0].save_png(os.path.join(pictures, "viewpoint-5-undone.png"))

    # F5: the view into a picture of 640 x 480.
    picture_path = os.path.join(designs, "viewpoint.png")
    size = export_view_picture(picture_path, "viewpoint-6-export", viewpoint_first_size)
    expect(size == (640, 480), "640 x 480 pixels", size)
# ---- pool stairs edited (helper "pools"): the wizard's stairs clicked and given four steps of
# rise 6 from the panel; the seat clicked and taken off the pool's finish

POOL_STAIRS_RISE = (977, 246)         # the stairs panel's "Step rise" field, the Options group open
POOL_STAIRS_COUNT = (977, 318)        # its "Number of steps" field
POOL_SEAT_FINISH_GROUP = (860, 188)   # the seat panel's "Finish Material" group header
POOL_SEAT_SAME_MATERIAL = (721, 213)  # that group's first row: "Use same material as pool"


def step_pool_stairs_edit():
    """Tools > Swimming Pool Wizard..., Next, Next, Finish; the pool zoomed to; its stairs clicked
    in the plan view, their panel's "Number of steps" typed 4 and "Step rise" 6; the seat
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
OVERLAY_EDIT_LAYERS = (785, 556)     # the overlay panel's "Edit Layers..." button
OVERLAY_EXTRACT_SHAPES = (932, 556)  # and its "Extract Shapes..."


def dialog_ok(title, ok):
    """The dialog's OK button clicked (ok: the window to its point inside), again while the
    dialog is still there; the dialog gone."""
    end = time.time() + 20
    while xsession.find_window(title) and time.time() < end:
        dialog = xsession.find_window(title)
        if dialog:
            x.click(*dialog.at(*ok(dialog)), settle=1.5)
    wait_for("the %s dialog to close" % title, 20, lambda: xsession.find_window(title) is None)


def step_overlay_layers():
    """A design with an overlay of a two-layer drawing, opened; the overlay selected by a click
    on it; "Edit Layers..." in its panel, one layer hidden and OK: the overlay's saved size
    changes; "Extract Shapes..." and OK: the drawing's lines come out as shapes, selected; Ctrl+Z
    takes them away again. Saved and opened again: the overlay's keys as saved."""
    new_design()
    to_plan()
    view = area(*VIEW)
    add_menu_tool("u", "Overlay")
    centre = ((VIEW[0] + VIEW[2]) // 2, (VIEW[1] + VIEW[3]) // 2)
    click_seen(at(*centre), view, "the overlay laid at the click")
    path = os.path.join(designs, "layers-overlay.swd")
    save_as(path)
    edited = overlay_drawing_design(path, "layers-drawing.swd")
    new_design()
    open_by_dialog(edited)
    plan = plan_after_open()
    red = lambda c: c[0] > 200 and c[0] - c[1] > 50 and c[0] - c[2] > 50
    vl, vt, vr, vb = view
    frame = wait_for("the drawing's red frame in the plan", 60,
                     lambda: ink_box(settled(view), vl, vt, vr, vb, red), pause=1.0)
    note("overlay layers: red frame %s" % (frame,))
    # Between the drawing's two frames, inside the overlay.
    click_seen((frame[2] + 4, (frame[1] + frame[3]) // 2), area(*PANEL), "the overlay's panel")
    shot("overlay-layers-1-panel")
    saved = lambda name: blocks(design_text(name), "Overlay")
    # Both frames and the padding (the overlays step saves it).
    width_before = 230.17

    before = dialogs()
    click(OVERLAY_EDIT_LAYERS, settle=0.5)
    layers = drawn_window("Show/Hide Layers", 30)
    note("overlay layers: %r" % (layers,))
    shot("overlay-layers-2-dialog")
    # The first row's "On" mark, in the list's first column below its header.
    ux, uy = layers.width * 4 / 220.0, layers.height * 8 / 180.0
    x.click(*layers.at(int(2 * ux + 12), int(uy + 22 + 9)), settle=1.0)
    shot("overlay-layers-3-hidden")
    dialog_ok("Show/Hide Layers", lambda w: (int(w.width - 9.5 * ux), int(1.75 * uy)))
    second = os.path.join(designs, "layers-2.swd")
    save_as(second)
    block = (saved(second) or [""])[0]
    width_after = saved_value(block, "Width") or 0
    note("overlay layers: width %s before, %s with a layer hidden; %s" % (width_before, width_after,
                                                                          re.findall(r"^V=.*$", block, re.M)))
    # The right frame alone is 110 inches wide: the overlay shrinks to it.
    expect(100 < width_after < 0.6 * width_before, "the overlay shrunk to its shown layer", (width_before,
                                                                                           width_after))
    expect(re.search(r"^V=0\s*$", block, re.M), "one layer saved hidden", re.findall(r"^V=.*$", block, re.M))

    panel = settled(area(*PANEL))
    click(OVERLAY_EXTRACT_SHAPES, settle=0.5)
    drawn_window("Extract Shapes", 30)
    shot("overlay-layers-4-extract")
    before = [w for w in dialogs() if w.title != "Extract Shapes"]
    dialog_ok("Extract Shapes", lambda w: (361, 22))
    # "1 shapes were extracted.": the shown frame's four lines, of one colour, joined into one.
    told = new_windows(before, 30)
    shot("overlay-layers-5-extracted")
    expect(told, "the message telling how many shapes came out", "none")
    for w in told:
        close_window(w)
    changed_from(panel, area(*PANEL), "the extracted shapes' panel", 30)
    shot("overlay-layers-6-selected")
    third = os.path.join(designs, "layers-3.swd")
    save_as(third)
    shapes = len(re.findall(r"^\[Class\]=CadShape\s*$", design_text(third), re.M))
    note("overlay layers: %d shapes extracted" % shapes)
    expect(shapes == 1, "the shown frame's four lines joined into one shape", shapes)
    # The keyboard to the view: a click beside the extracted frame; the selection steps that
    # click and the extraction made are undone with the shapes (three Ctrl+Z), the layer edit
    # before them stays.
    focus_main_window()
    x.click(frame[2] + 12, frame[3], settle=0.5)
    for _ in range(3):
        x.keys("Control_L", "z", settle=1.0)
    settled(view)
    shot("overlay-layers-7-undone")
    fourth = os.path.join(designs, "layers-4.swd")
    save_as(fourth)
    text = design_text(fourth)
    left = len(re.findall(r"^\[Class\]=CadShape\s*$", text, re.M))
    note("overlay layers: %d shapes after Ctrl+Z" % left)
    expect(not left, "Ctrl+Z took the shapes away", left)
    kept = (blocks(text, "Overlay") or [""])[0]
    expect(re.search(r"^V=0\s*$", kept, re.M), "the hidden layer kept through the undo",
           re.findall(r"^V=.*$", kept, re.M))
    new_design()
    open_by_dialog(fourth)
    fifth = os.path.join(designs, "layers-5.swd")
    save_as(fifth)
    again = (saved(fifth) or [""])[0]
    # The object's place in the file (Index, Magic) follows the objects saved before it.
    keys = lambda b: [line for line in b.splitlines() if line.strip() and not re.match(r"(Index|Magic)=", line)]
    expect(keys(again) == keys(kept) and kept, "the overlay's keys as saved after opening again",
           [a for a, b in zip(keys(again), keys(kept)) if a != b][:4])
# ---- plan text: placed with Add > Plan Detail > Text, its caption typed, its Size doubled

PLANTEXT_AT = (300, 420)                   # where the text is placed (its top left)
PLANTEXT_SIZE = (977, 315)                 # the selected text's panel: its "Size" field


def plantext_ink_height(picture):
    """The height in pixels of the dark ink right and below the text's place, or 0."""
    cx, cy = at(*PLANTEXT_AT)
    rows = [py for py in range(cy - 10, cy + 200)
            if picture.share(cx - 10, py, cx + 300, py + 1, lambda c: max(c) < 90) > 0]
    return rows[-1] - rows[0] + 1 if rows else 0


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
    add_menu_tool("p", "Text")
    before = dialogs()
    x.glide(*at(*PLANTEXT_AT))
    x.click(*at(*PLANTEXT_AT), settle=1.0)
    found = [w for w in new_windows(before, 90) if w.title == "Edit text"]
    expect(found, 'the "Edit text" dialog after the click', [w.title for w in dialogs()])
    dialog = found[0]
    time.sleep(1.0)
    x.keys("Control_L", "a")
    x.keys("Delete")
    x.type("Patio")
    shot("plantext-1-typed")
    x.click(dialog.left + dialog.width - dialog.width * 36 // 361, dialog.top + dialog.height * 13 // 207,
            settle=1.0)
    wait_for('the "Edit text" dialog to close', 30, lambda: xsession.find_window("Edit text") is None)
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
        time.sleep(1.0)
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


def step_skyline():
    """A design at 10:00 opened with its skyline and the same design with "AddSkyline" off: in
    perspective the first shows the skyline's panels (dark green hills and trees) along the
    horizon where the second shows sky, and the sky above them stays the same."""
    new_design()
    empty = os.path.join(designs, "skyline-empty.swd")
    save_as(empty)
    shown = os.path.join(designs, "skyline-on.swd")
    hour_fixture(empty, shown, 10, {"AddSkyline": "1"})
    hidden = os.path.join(designs, "skyline-off.swd")
    hour_fixture(empty, hidden, 10, {"AddSkyline": "0"})
    new_design()
    open_by_dialog(hidden)
    off = perspective_picture("skyline-1-off")
    to_plan()
    open_by_dialog(shown)
    on = perspective_picture("skyline-2-on")
    left, top, right, bottom = area(*VIEW)
    points = [(a, b) for b in range(top + 4, bottom - 4, 3) for a in range(left + 4, right - 4, 3)]

    def sky(p):
        return p[2] > p[0] + 12 and p[2] >= p[1]

    def hills(p):
        return p[1] > p[0] + 6 and p[1] > p[2] + 4 and max(p) < 150

    open_sky = [p for p in points if sky(off.pixel(*p))]
    covered = [p for p in open_sky if hills(on.pixel(*p))]
    check("skyline-panels", len(covered) >= 200, "200 or more points of sky without the skyline dark green "
          "with it", "%d of %d sky points" % (len(covered), len(open_sky)))
    rows = sorted({p[1] for p in covered})
    high = [p for p in open_sky if rows and p[1] < rows[0] - 12]
    same = [p for p in high if distance(off.pixel(*p), on.pixel(*p)) <= 6]
    check("skyline-sky-above", high and len(same) >= 0.95 * len(high), "the sky above the skyline as it was",
          "%d of %d points above it within 6 levels" % (len(same), len(high)))


# ---- a region's gradient (helper "plan"): the texture row's menu, Gradient, two colours typed
# into the colour chooser, the dialog's preview and the saved value

# The plan look's material menu: Change..., Picture, Solid Color, Gradient (the first Down
# lights Change...).
GRADIENT_DOWNS = 4
GRADIENT_PER_VIEW = (721, 213)        # the region panel's "Custom appearance in each view" box
GRADIENT_PLAN_THUMBNAIL = (850, 300)  # then its Plan tab's material picture


def gradient_pick(dialog, swatch, html):
    """The swatch (dialog units of the 201 x 115 "Gradient Options") clicked: the colour chooser
    opens; its HTML field (Alt+H) given the colour, Enter; the chooser closed."""
    for attempt in range(2):
        x.click(*thumbs_units(dialog, 201, 115, *swatch), settle=1.0)
        try:
            wait_for('the "Select Color" dialog', 30, lambda: xsession.find_window("Select Color"))
            break
        except StepFailed:
            if attempt:
                raise
    chooser = thumbs_dialog("Select Color")
    shot("gradient-chooser-" + html.strip("#"))
    x.keys("Alt_L", "h", settle=0.5)
    x.keys("Control_L", "a", settle=0.2)
    # The typing helper knows no "#": it is Shift with the key of its own name.
    x.keys("Shift_L", "numbersign", settle=0.1)
    x.type(html.lstrip("#"))
    shot("gradient-chooser-typed-" + html.strip("#"))
    x.keys("Return", settle=1.0)
    wait_for('the "Select Color" dialog to close', 30, lambda: xsession.find_window("Select Color") is None)
    return chooser


def step_gradient():
    """A region drawn, "Custom appearance in each view" checked; its plan look's texture row's
    menu (a right click on the thumbnail), Gradient: the
    "Gradient Options" dialog; the start swatch's chooser given #ff0000, the end's #0000ff: the
    preview runs from red on its left to blue on its right; OK; saved, the region's texture is
    "*1*C4278190335*C4294901760" (red and blue, opaque, red in the low byte)."""
    new_design()
    to_plan()
    region_tool()
    draw_outline([(200, 250), (500, 250), (500, 550), (200, 550)])
    panel = settled(area(*PANEL))
    click(GRADIENT_PER_VIEW)
    changed_from(panel, area(*PANEL), "the panel after \"Custom appearance in each view\"")
    settled(area(*PANEL))
    shot("gradient-0-per-view")
    thumbs_row_menu(GRADIENT_PLAN_THUMBNAIL, GRADIENT_DOWNS, "gradient")
    dialog = thumbs_dialog("Gradient Options")
    shot("gradient-1-dialog")
    gradient_pick(dialog, (157, 14), "#ff0000")
    gradient_pick(dialog, (157, 34), "#0000ff")
    dialog = thumbs_dialog("Gradient Options")
    left = thumbs_units(dialog, 201, 115, 12, 25) + thumbs_units(dialog, 201, 115, 22, 70)
    right = thumbs_units(dialog, 201, 115, 72, 25) + thumbs_units(dialog, 201, 115, 82, 70)
    picture = settled(left[:2] + right[2:])
    picture.save_png(os.path.join(pictures, "gradient-2-preview.png"))
    (lr, lg, lb), (rr, rg, rb) = picture.mean(*left), picture.mean(*right)
    note("gradient: preview left (%.0f, %.0f, %.0f), right (%.0f, %.0f, %.0f)" % (lr, lg, lb, rr, rg, rb))
    expect(lr > lb + 100 and rb > rr + 100, "the preview red on its left and blue on its right",
           "left (%.0f, %.0f, %.0f), right (%.0f, %.0f, %.0f)" % (lr, lg, lb, rr, rg, rb))
    thumbs_close_with_ok("Gradient Options", (201, 115, 112, 101))
    path = os.path.join(designs, "gradient.swd")
    save_as(path)
    found = re.findall(r"\*1\*C(\d+)\*C(\d+)", design_text(path))
    expect(("4278190335", "4294901760") in found, 'the region saved with "*1*C4278190335*C4294901760"', found)


def step_cad_wizard():
    """Tools > CAD Drawing Import Wizard... on a new design, the fixture DXF (two framed layers in
    inches) typed into the file dialog the wizard opens, Next through the layer, unit and
    destination pages, Finish: "overlay/Custom/site.bft" in the user's custom data, the plan shows
    the drawing's red and blue frames and the saved design one overlay of it; after the Ctrl+Z of
    the test's own deselection, one Ctrl+Z takes the overlay away again."""
    new_design()
    to_plan()
    view = area(*VIEW)
    source_dir = os.path.join(home, "drawing sources")
    os.makedirs(source_dir, exist_ok=True)
    source = os.path.join(source_dir, "site.dxf")
    with open(source, "wb") as f:
        f.write(site_dxf())
    bare_path = os.path.join(designs, "cadwiz-bare.swd")
    save_as(bare_path)
    bare = commands_classes(bare_path)
    title = "CAD Import Wizard"
    # The CAD wizard's item, else its neighbours.
    usermodel_wizard(title, (9, 10, 8, 11), 20)
    wizard = drawn_window(title, 60)
    shot("cadwiz-1-welcome")
    # Next on the first page: the drawing page opens the file dialog at once.
    button = (wizard.left + wizard.width - 227, wizard.top + wizard.height - 27)
    before = dialogs()
    opened = []
    for _ in range(2):
        x.click(*button)
        opened = [w for w in new_windows(before, 45) if w.title != title]
        if opened:
            break
    expect(opened, "the drawing file dialog", [w.title for w in dialogs()])
    usermodel_file_dialog(before, source, "drawing file")
    shot("cadwiz-2-drawing")
    wizard_through(title, 5, "cadwiz-3")
    copy = os.path.join(home, "Documents/Sodwick Designer 2023/Custom Data/overlay/Custom/site.bft")
    wait_for("site.bft in the custom overlay folder", 30, lambda: os.path.isfile(copy))
    # The new overlay is selected: zoomed to, then let go, its lines stand clear of the handles.
    focus_main_window()
    x.glide(*at((VIEW[0] + VIEW[2]) // 2, VIEW[1] + 40))
    time.sleep(0.5)
    zoom_to_selection()
    deselect()
    red = lambda c: c[0] > 200 and c[0] - c[1] > 50 and c[0] - c[2] > 50
    blue = lambda c: c[2] > 200 and c[2] - c[0] > 50 and c[2] - c[1] > 50
    vl, vt, vr, vb = view
    frame = wait_for("the drawing's red frame in the plan", 60,
                     lambda: ink_box(settled(view), vl, vt, vr, vb, red), pause=1.0)
    right = ink_box(settled(view), vl, vt, vr, vb, blue)
    note("cad wizard: red frame %s, blue frame %s" % (frame, right))
    shot("cadwiz-4-overlay")
    check("cadwiz-lines", frame[2] - frame[0] > 40 and frame[3] - frame[1] > 40 and right and right[0] > frame[2],
          "the drawing's red frame and the blue one right of it in the plan", (frame, right))
    added_path = os.path.join(designs, "cadwiz-added.swd")
    save_as(added_path)
    found = blocks(design_text(added_path), "Overlay")
    check("cadwiz-overlay", len(found) == 1 and re.search(r"overlay\\Custom\\site\.bft", found[0], re.I),
          "one overlay of overlay\\Custom\\site.bft saved", (found[0] if found else "none")[:300])
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    # The first Ctrl+Z gives back the selection the click let go, the second the import.
    x.keys("Control_L", "z", settle=1.0)
    wait_for("the overlay selected again after Ctrl+Z", 60, lambda: not panel_empty(panel_now()), 0.5)
    x.keys("Control_L", "z", settle=1.0)
    wait_for("the red frame gone after Ctrl+Z", 60,
             lambda: not ink_box(settled(view), vl, vt, vr, vb, red), pause=1.0)
    shot("cadwiz-5-undone")
    undone_path = os.path.join(designs, "cadwiz-undone.swd")
    save_as(undone_path)
    undone = commands_classes(undone_path)
    note("cad wizard: bare %s, after Ctrl+Z %s" % (bare, undone))
    check("cadwiz-undo", undone == bare, "one Ctrl+Z takes the overlay away", undone)


def satwiz_png(path):
    """A 32 x 32 PNG of plain orange (240, 140, 20)."""
    import struct
    import zlib

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\0" + b"\xf0\x8c\x14" * 32 for _ in range(32))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 32, 32, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def step_satellite_wizard():
    """Tools > Satellite Picture Import Wizard... on a new design: Next, Next, the fixture "lot.png"
    typed into the file dialog the picture page opens, Next (the copy proposed as "lot"), Finish:
    "overlay/Custom/lot.tga" in the user's custom data holds the PNG's bytes unchanged and the
    overlay tool is current, so a click in the plan places an overlay of the orange picture, saved
    with the design."""
    new_design()
    to_plan()
    view = area(*VIEW)
    source_dir = os.path.join(home, "aerial sources")
    os.makedirs(source_dir, exist_ok=True)
    source = os.path.join(source_dir, "lot.png")
    satwiz_png(source)
    open_tools_menu()
    # The item just above the CAD wizard's.
    for _ in range(8):
        x.keys("Down", settle=0.15)
    before = dialogs()
    x.keys("Return", settle=0.8)
    opened = new_windows(before, 30)
    expect(opened and "Wizard" in opened[0].title, "the satellite picture wizard", [w.title for w in opened])
    first = drawn_window(opened[0].title, 60)
    shot("satwiz-1-welcome")
    rect = (first.left, first.top, first.right, first.bottom)
    button = (first.left + first.width - 227, first.top + first.height - 27)
    page = settled(rect)
    for tries in range(2):
        x.click(*button)
        try:
            changed_from(page, rect, "the satellite wizard's second page", 45)
            break
        except StepFailed:
            if tries:
                raise
    settled(rect)
    shot("satwiz-2-save")
    # Next on the second page: the picture page opens the file dialog at once.
    before = dialogs()
    dialog = []
    for _ in range(2):
        x.click(*button)
        dialog = [w for w in new_windows(before, 45) if w.id != first.id]
        if dialog:
            break
    expect(dialog, "the picture file dialog", [w.title for w in dialogs()])
    usermodel_file_dialog(before, source, "picture file")
    shot("satwiz-3-picture")
    wizard_through("Picture Import Wizard", 3, "satwiz-4")
    copy = os.path.join(home, "Documents/Sodwick Designer 2023/Custom Data/overlay/Custom/lot.tga")
    wait_for("lot.tga in the custom overlay folder", 30, lambda: os.path.isfile(copy))
    check("satwiz-copy", open(copy, "rb").read() == open(source, "rb").read(),
          "overlay/Custom/lot.tga holds the PNG's bytes", "%d bytes" % os.path.getsize(copy))
    click_to_place_in_plan(view, "the overlay placed in the plan")
    orange = lambda c: c[0] > 180 and 90 < c[1] < 190 and c[2] < 90
    vl, vt, vr, vb = view
    laid = wait_for("the orange picture in the plan", 60, lambda: ink_box(settled(view), vl, vt, vr, vb, orange),
                    pause=1.0)
    note("satellite wizard: orange %s" % (laid,))
    shot("satwiz-5-placed")
    path = os.path.join(designs, "satellite-wizard.swd")
    save_as(path)
    found = blocks(design_text(path), "Overlay")
    check("satwiz-placed", len(found) == 1 and re.search(r"overlay\\Custom\\lot\.tga", found[0], re.I),
          "an overlay of overlay\\Custom\\lot.tga in the saved design", (found[0] if found else "none")[:300])


STEPS = [("height", step_patio_height), ("snap", step_snap_close),
         ("browser", step_texture_browser), ("help", step_panel_help), ("menu", step_point_menu),
         ("recent", step_recent_files), ("environment", step_environment),
         ("task", step_user_task), ("navwheel", step_navwheel), ("orbit", step_orbit),
         ("term-dialog", step_term_dialog), ("term-changed", step_term_changed),
         ("models", step_models), ("grass", step_grass), ("houses", step_houses),
         ("effects", step_effects), ("plan-shapes", step_plan_shapes),
         ("doors-windows", step_doors_windows), ("prims", step_prims), ("fences", step_fences),
         ("roads", step_roads), ("deck", step_deck), ("overlays", step_overlays),
         ("retwall", step_retwall), ("house-drawing", step_house_drawing), ("solids", step_solids),
         ("ramps", step_ramps), ("lights", step_lights), ("hdtrees", step_hdtrees),
         ("railing", step_railing), ("rocks", step_rocks), ("dimension3d", step_dimension3d),
         ("label-richtext", step_label_richtext), ("dims", step_plan_dims), ("fills", step_fills),
         ("stream", step_stream), ("strips", step_strips), ("walk", step_walk),
         ("stairs", step_stairs), ("hedges", step_hedge), ("plantlib", step_plantlib),
         ("export-samples", step_export_samples), ("symbols", step_symbols), ("pools", step_pools),
         ("pagesetup", step_pagesetup), ("thumbs", step_thumbs), ("usermodels", step_usermodels),
         ("library", step_library_browser), ("print", step_print),
         ("plantlabels", step_plantlabels), ("ponds", step_ponds), ("pool-edges", step_pool_edges),
         ("movie", step_movie), ("pool-parts", step_pool_parts), ("pooldeck", step_pooldeck),
         ("falls", step_falls), ("plantlegend", step_plantlegend), ("animations", step_animations),
         ("pool-tools", step_pool_tools), ("landscape", step_landscape_wizard),
         ("wizard-undo", step_wizard_undo), ("walk-options", step_walk_options),
         ("placed", step_placed), ("curtains", step_curtains), ("jets", step_jets),
         ("patio-stairs", step_patio_stairs), ("ies-wizard", step_ies_wizard),
         ("picture-wizard", step_picture_wizard), ("edge-scroll", step_edge_scroll),
         ("curtainclick", step_curtain_click), ("walk-caption", step_walk_caption),
         ("custommodel", step_custommodel), ("strip-night", step_strip_night),
         ("lit-windows", step_lit_windows), ("viewpoint", step_viewpoint),
         ("pool-stairs-edit", step_pool_stairs_edit), ("overlay-layers", step_overlay_layers),
         ("plan-text", step_plan_text), ("skyline", step_skyline), ("gradient", step_gradient), ("pooldeck-edit", step_pooldeck_edit), ("cad-wizard", step_cad_wizard), ("satellite-wizard", step_satellite_wizard)]
def close_as_a_desktop_does():
    """The window's close button in the window manager's title bar; a save question answered No;
    then SIGTERM for whatever is left, as a session's logout sends it. The exit code and the log's
    last line."""
    escape_all()
    w = main_window()
    frame = xsession.frame_of(w) if w else None
    if frame:
        # The close button is the rightmost of the title bar's buttons.
        x.click(frame[2] - 10, (frame[1] + w.top) // 2, settle=2.0)
        shot("close-1-after-close-button")
        question = answer_save_question("No")
        if question:
            note("close: answered No to %r" % question)
    try:
        designer.wait(30)
        how = "the close button"
    except subprocess.TimeoutExpired:
        note("close: still running 30 s after the close button; SIGTERM")
        shot("close-2-still-running")
        designer.send_signal(signal.SIGTERM)
        try:
            designer.wait(10)
            how = "SIGTERM"
        except subprocess.TimeoutExpired:
            designer.kill()
            designer.wait()
            return "the program ran on 10 s after SIGTERM (killed)"
    last = log_text().rstrip("\n").split("\n")[-1]
    problems = []
    if designer.returncode != 0:
        problems.append("exit code %d" % designer.returncode)
    if not last.endswith("Close complete"):
        problems.append("the log's last line is %r, not 'Close complete'" % last)
    note("close: ended by %s, exit code %d, last log line %r" % (how, designer.returncode, last))
    return "; ".join(problems)


# These end the program (SIGTERM): each runs alone, after the steps before it.
ENDING_STEPS = {"term-dialog", "term-changed"}
chosen = sys.argv[2:] or [name for name, _ in STEPS if name not in ENDING_STEPS]
unknown = [c for c in chosen if c not in dict(STEPS)]
if unknown:
    print("unknown step(s) %s; the steps are %s" % (unknown, [name for name, _ in STEPS]))
    sys.exit(2)
results = []
try:
    try:
        close_greetings()
        w = main_window()
        origin[:] = [w.left, w.top]
        shot("start-3-main-window")
        for name, step in STEPS:
            if name not in chosen:
                continue
            note("step %s" % name)
            try:
                step()
                results.append((name, None))
                note("PASS %s" % name)
            except (StepFailed, xsession.XError) as e:
                results.append((name, str(e)))
                note("FAIL %s: %s" % (name, e))
                # What the screen showed when the step gave up, for whoever reads the failure.
                try:
                    shot("failed-" + name)
                except xsession.XError:
                    pass
                escape_all()
    except StepFailed as e:
        results.append(("start", str(e)))
        note("FAIL start: %s" % e)
    if ended_by_step and designer.poll() is not None:
        ending = None
    else:
        ending = close_as_a_desktop_does() if designer.poll() is None else \
            "the program ended by itself (exit code %d)" % designer.returncode
    results.append(("close", ending or None))
finally:
    if designer.poll() is None:
        designer.kill()
        designer.wait()
    if wm:
        wm.terminate()

failed = [(name, why) for name, why in results if why]
for name, outcome in checks:
    if outcome != "pass":
        print("%s %s%s" % (outcome, name, ": known open (%s)" % KNOWN_OPEN[name] if name in KNOWN_OPEN else ""))
for name, why in results:
    print("%s %s%s" % ("FAIL" if why else "PASS", name, ": " + why if why else ""))
print("%d passed, %d failed (%.0f s; screenshots in %s)" % (len(results) - len(failed), len(failed),
                                                          time.time() - started, pictures))
if failed:
    tail = open(os.path.join(home, "program-output.txt"), errors="replace").read()[-1500:]
    print("the program's output ends:\n" + tail)
sys.exit(1 if failed else 0)
