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
import re
import shutil
import signal
import subprocess
import sys
import time

# Nothing is written below the sources: no compiled copy of the helper module beside it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import distance  # noqa: E402

program = os.path.abspath(sys.argv[1])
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

def window_manager_running():
    have = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True)
    return "window id" in have.stdout


def start_window_manager():
    """Openbox, with the session's home, unless the display has a window manager already. A
    loaded machine may take a while to bring it up; one that ended at once is started again."""
    if window_manager_running():
        return None
    if not shutil.which("openbox"):
        print("SKIPPED: no openbox on PATH (scripts/install-deps.sh installs it); the program is driven under a "
              "window manager only")
        sys.exit(77)
    with open(os.path.join(home, "openbox-output.txt"), "w") as output:
        for _ in range(2):
            wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=output, stderr=subprocess.STDOUT)
            end = time.time() + 60
            while time.time() < end and wm.poll() is None:
                if window_manager_running():
                    return wm
                time.sleep(0.1)
            if wm.poll() is None:
                wm.kill()
                wm.wait()
                break
            note("the window manager ended at start (exit code %d)" % wm.returncode)
    print("FAIL: the window manager did not start; its output:\n" +
          open(os.path.join(home, "openbox-output.txt"), errors="replace").read()[-1500:])
    sys.exit(1)


wm = start_window_manager()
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


def changed_from(before, rect, what, seconds=30):
    """Waits for the rectangle to differ from the screenshot before; the screenshot then."""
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


def click_seen(point, rect, what, number=1):
    """A click at the screen point once the rectangle is still, then the rectangle's change."""
    x.glide(*point)
    before = settled(rect)
    x.button(number, True)
    x.button(number, False)
    changed_from(before, rect, what)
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


def tool(tab, button, name):
    """A drawing tool chosen from its tab's button: its panel shows."""
    click(tab)
    time.sleep(0.5)
    click_seen(at(*button), area(*PANEL), "the %s button" % name)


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


def save_as(path):
    """File, Save As, the path typed into the dialog's name field, Enter; the file on disk."""
    open_file_menu()
    x.keys("a", settle=0.5)
    wait_for('the "Save As" dialog', 30, lambda: xsession.find_window("Save As"))
    time.sleep(1.0)
    x.keys("Control_L", "a")
    x.type(path)
    x.keys("Return", settle=1.0)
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


def step_recent_files():
    """File lists the designs last opened: a design saved as first.swd, a new design started,
    and the File menu's first recent entry (key 1) opens first.swd again."""
    new_design()
    path = os.path.join(designs, "first.swd")
    save_as(path)
    new_design()
    open_file_menu()
    shot("recent-1-file-menu")
    x.keys("1", settle=0.5)
    try:
        wait_for("first.swd in the title", 30, lambda: (main_title_now() or "").endswith("first.swd"))
    except StepFailed:
        pass
    title = main_title_now() or ""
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


STEPS = [("height", step_patio_height), ("snap", step_snap_close), ("browser", step_texture_browser),
         ("help", step_panel_help), ("menu", step_point_menu), ("recent", step_recent_files),
         ("environment", step_environment)]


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


chosen = sys.argv[2:] or [name for name, _ in STEPS]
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
                escape_all()
    except StepFailed as e:
        results.append(("start", str(e)))
        note("FAIL start: %s" % e)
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
for name, why in results:
    print("%s %s%s" % ("FAIL" if why else "PASS", name, ": " + why if why else ""))
print("%d passed, %d failed (%.0f s; screenshots in %s)" % (len(results) - len(failed), len(failed),
                                                          time.time() - started, pictures))
if failed:
    tail = open(os.path.join(home, "program-output.txt"), errors="replace").read()[-1500:]
    print("the program's output ends:\n" + tail)
sys.exit(1 if failed else 0)
