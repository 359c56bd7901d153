# One session of Sodwick Designer driven from outside: the built program started with a fresh
# home (no profile), on the X server that xvfb-run gives it, under a window manager, driven by
# real X input (XTest); its start-up windows closed by clicks, what the screen shows measured on
# screenshots taken from the X server, the files it writes checked, and closed as a desktop
# closes it (the window's close button, SIGTERM for whatever is left), with its exit code and
# its log's last line checked. Here are what every group of steps shares: the start and the
# close, the waits, the places of the 1024 x 768 layout and the helpers several groups use;
# each group's module (drawing.py, swimming_pools.py, ...) holds its own steps and helpers and
# takes these names with "from designer.session import *". What changes while the session runs
# stays in one object each (designer, origin, checks, ended_by_step), never rebound, so that
# every module sees it as it is now.
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import time

import jpegmean
import menutable
import xsession
from xsession import distance

program = os.path.abspath(sys.argv[1])
source_dir = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
home = os.environ["SODWICK_SESSION_HOME"]
pictures = os.path.join(home, "screens")
designs = os.path.join(home, "designs")

# The desktop's opener, as the program finds it on PATH: it notes what it was asked to open.
opener_dir = os.path.join(home, "bin")
opened_list = os.path.join(home, "opened.txt")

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


def rest(pause, seconds=30):
    """After input, the wait for the program to have handled it and drawn a frame since (see
    xsession.X.handled); the fixed pause where no window of the program answers."""
    if x.drawn(seconds) is None:
        time.sleep(pause)


def shot(name):
    picture = x.screenshot()
    picture.save_png(os.path.join(pictures, name + ".png"))
    panel_selections_checked(picture, name)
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

class Running:
    """The program's process: the one started last. A step that ends the program and starts it
    again (the user task) gives this object its new process, so that the name every module took
    from here stands for the program running now."""

    def __init__(self):
        self.process = None

    def __getattr__(self, name):
        return getattr(self.process, name)


designer = Running()
x = xsession.X()
# The program's main window answers the driver's pings (xsession.X.handled): the waits after
# input last as long as the program takes to handle it.
x.answering = lambda: (lambda w: w.id if w else None)(main_window())
wm = None
stderr_file = None


def start(prepare=(), cheap_frames=False):
    """A fresh home, the window manager, the program started: the session's beginning. Each of
    prepare is called once the home is made and its profile written, before the program starts.
    With cheap_frames the home's profile chooses frames without anti-aliasing (see
    xsession.cheap_frames_profile)."""
    global wm, stderr_file
    # An earlier run's read-only folders (a run ended before it gave them back) go too.
    for folder, _, _ in os.walk(home):
        os.chmod(folder, 0o755)
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(home, exist_ok=True)
    os.makedirs(pictures)
    os.makedirs(designs)
    os.makedirs(opener_dir)
    with open(os.path.join(opener_dir, "xdg-open"), "w") as f:
        f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' % opened_list)
    os.chmod(os.path.join(opener_dir, "xdg-open"), 0o755)
    wm = xsession.start_window_manager(env, home)
    note("screen %d x %d" % (x.width, x.height))
    x.move(x.width - 2, x.height - 2)
    stderr_file = open(os.path.join(home, "program-output.txt"), "w")
    if cheap_frames:
        xsession.cheap_frames_profile(home, "Sodwick Designer 2023")
    for ready in prepare:
        ready()
    start_designer()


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


greeting_shots = {}
# False when the program's log cannot be written as it starts (a full disk): the start is then
# judged by the main window alone.
log_kept_at_start = True


def splash_seen(seconds):
    """The splash picture (530 x 348 at 96 DPI, no title of its own) while the program starts,
    once it is drawn and still; None when the compatibility box comes first or the time ends."""
    end = time.time() + seconds
    while time.time() < end and not xsession.find_window("Video Card Compatibility Check"):
        for w in xsession.windows():
            if w.width == 530 and w.height == 348 and xsession.viewable(w.id):
                rect = (w.left, w.top, w.right, w.bottom)
                first = x.screenshot()
                time.sleep(0.3)
                again = x.screenshot()
                if first.share(*rect, lambda c: sum(c) < 30) < 0.2 and not xsession.rows_changed(first, again, *rect):
                    return again, w
        time.sleep(0.05)
    return None


def close_greetings():
    """The compatibility box, then the welcome window, each closed by a click as a new user does."""
    # The splash as the start shows it, for the step that judges its texts.
    greeting_shots["splash"] = splash_seen(240)
    # The first start compiles the shaders before the first window: allow it minutes.
    drawn_window("Video Card Compatibility Check", 240)
    shot("start-1-compatibility")
    # Its Close button: 50 x 14 of the box's 270 x 250 dialog units, at (212, 224).
    click_until_closed("Video Card Compatibility Check",
                       lambda w: w.at(w.width * 237 // 270, w.height * 231 // 250))
    welcome = drawn_window("Welcome", 120)
    # The welcome window as the start showed it, for the steps that judge its picture.
    greeting_shots["welcome"] = (shot("start-2-welcome"), welcome)
    # The program starts with a design of its own; the welcome window's choice makes another.
    designs_before = log_text().count("New document")
    # "Start a New Design": the first item, at (233, 138)-(542, 163) of the 580 x 480 window.
    click_until_closed("Welcome", lambda w: w.at(int(387 * w.width / 580), int(150 * w.width / 580)))
    wait_for("the main window", 60, main_window)
    if log_kept_at_start:
        wait_for("the new design in the log", 120, lambda: log_text().count("New document") > designs_before)
    else:
        wait_for('the title "... - Untitled..."', 120, lambda: "Untitled" in (main_title_now() or ""))
    settled((0, 0, x.width, x.height))
    xsession.run_time.started(designer.process)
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


# ---- what every picture of the panel is held to
# Only the field with the keyboard focus may show its selection: every screenshot a step takes
# (shot) or waits for over the panel (settled) has at most one field's selected text in the
# panel. Watched while a step runs, and once a step: its first failure ends it.
selection_watch = {"on": False, "step": "", "count": 0}


def overlapping(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def panel_selections_checked(picture, what, rect=None):
    panel = area(*PANEL)
    if not selection_watch["on"] or (rect is not None and not overlapping(rect, panel)):
        return
    boxes = xsession.selection_boxes(picture, *panel)
    if len(boxes) <= 1:
        return
    # A dialog over the panel shows selections of its own (its list's, its focused field's).
    if any(overlapping(panel, (w.left, w.top, w.right, w.bottom)) for w in dialogs()):
        return
    selection_watch["on"] = False
    selection_watch["count"] += 1
    name = "selections-%s-%d-%s" % (selection_watch["step"], selection_watch["count"], what)
    picture.save_png(os.path.join(pictures, name + ".png"))
    check("panel-fields-one-selection", False, "at most one field of the panel showing selected text (the "
          "focused one's)", "%d fields' selections %s (%s.png)" % (len(boxes), boxes, name))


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
        # A frame drawn since the last look, or the pause where no window answers.
        if x.drawn(seconds=max(0.1, end - time.time())) is None:
            time.sleep(pause)
        now = x.screenshot()
        if not xsession.rows_changed(last, now, *rect):
            panel_selections_checked(now, "settled", rect)
            return now
        last = now
    note("still changing after %.0f s: %s" % (seconds, rect))
    panel_selections_checked(last, "settled", rect)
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
        rest(0.25)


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
        rest(0.3)
        click(tab)
        try:
            wait_for("the %s view" % name, 20, lambda: perspective_shown() == shown, 0.5)
            rest(1.0)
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
    rest(0.5)


def tool(tab, button, name, seconds=60):
    """A drawing tool chosen from its tab's button: its panel shows."""
    click(tab)
    rest(0.5)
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
    time.sleep(1.0)  # the window manager places and focuses the new window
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
    time.sleep(1.0)  # the window manager places and focuses the new window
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
        rest(0.25)
    return []


def close_window(window):
    """Escape, until the window is gone; each once the window manager has made the window active
    (a box that came up a moment ago may not have the keyboard yet, and the key went to the main
    window: seen with the export's open question)."""
    for _ in range(4):
        try:
            wait_for('"%s" active' % window.title, 10, lambda: xsession.active_window() == window.id or
                     all(w.id != window.id for w in dialogs()))
        except StepFailed:
            pass
        if all(w.id != window.id for w in dialogs()):
            return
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
        rest(0.25)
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
        time.sleep(1.0)  # the window manager places and focuses the new window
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
            rest(0.5)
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
        rest(0.25)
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
    time.sleep(1.0)  # the window manager places and focuses the new window
    x.keys("Control_L", "a")
    x.type_path(path)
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


# ---- checks, and what the screen's pictures and the saved designs show


# Checks of the user task that today's program fails on for a defect being mended: each runs and
# says so, its failure noted as expected (XFAIL) instead of failing the run; once it passes (XPASS)
# its line comes off the list. SODWICK_KNOWN_OPEN, when set, is the list instead: names split by
# commas; set and empty, every check must pass.
KNOWN_OPEN = {
    "colour-region-perspective": "the mulch shows (123.2, 78.3, 57.9) in perspective against its picture's (117.6, "
                                 "70.6, 40.0): the view fitted to the lot stands beyond the design's default fog "
                                 "start (400 ft), whose grey-blue haze the check leaves out; without fog, seen from "
                                 "above, the 9 o'clock light gives (122.7, 72.7, 45.8) (the daylight run)",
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


def shipped_picture_mean(texture, step):
    """The mean colour of a picture the data ought to ship; its absence fails the step, saying so."""
    try:
        return picture_mean(texture)
    except OSError as e:
        raise StepFailed("%s: the data ships no %s (%s)" % (step, texture, e))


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
            rest(0.3)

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
    rest(0.3)
    x.button(1, False)
    changed_from(before, area(*PANEL), "the rubber band from %s to %s" % (a, b))
    return panel_now()


def changed_box(a, b, rect, tolerance=40, step=2):
    """The smallest box (left, top, right, bottom) holding every pixel of the rectangle whose
    colour differs by more than the tolerance between the screenshots (every step-th pixel of
    every step-th row); None when none does."""
    left, top, right, bottom = rect
    xs, ys = [], []
    for py in range(top, bottom, step):
        for px in range(left, right, step):
            if xsession.distance(a.pixel(px, py), b.pixel(px, py)) > tolerance:
                xs.append(px)
                ys.append(py)
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None


def click_select(point, empty):
    """A click with the Select tool at the screen point, nothing selected before; the panel
    once it has changed (or stayed as it was, 10 s on)."""
    deselect()
    x.glide(*point)
    rest(0.3)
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
    source = os.environ.get("SODWICK_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..", ".."))
    add = menutable.popup(menutable.rows(source, "FrameTables.cpp"), lambda title: title == "&Add")
    items = menutable.command_items(menutable.popup(
        add, lambda title: title.replace("&", "")[:1].lower() == submenu.lower()
        and "&" + title.replace("&", "")[:1] in title))
    return menutable.enabled_labels(source, items)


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


def turn_view(view, dx, dy, what):
    """The perspective turned: the right button dragged by (dx, dy) from above the view's middle
    (the far ground, where the press selects nothing); the turn waited for."""
    left, top, right, bottom = view
    start = ((left + right) // 2 - dx // 2, (top + bottom) // 2 - 90)
    x.glide(*start)
    before = settled(view)
    x.button(3, True)
    x.glide(start[0] + dx, start[1] + dy, steps=12, pause=0.05)
    rest(0.3)
    x.button(3, False)
    try:
        changed_from(before, view, what, 30)
    except StepFailed:
        pass


def turn_view_down(view):
    turn_view(view, 0, 180, "the view turned down")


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
        rest(0.3)
    return perspective_picture(name)


# What the program starts through when a step's preparation chose it (a command that execs it,
# so that its process is the program's: root's capabilities dropped).
program_prefix = []


def start_designer(*arguments):
    designer.process = subprocess.Popen([*program_prefix, program, *arguments], env=env, stdout=stderr_file,
                                        stderr=subprocess.STDOUT, cwd=home)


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
        rest(0.3)
    else:
        if opened:
            raise StepFailed("the frame's title never named %s (%r)" % (opened, main_window() and main_window().title))
        raise StepFailed("no welcome window at the start")
    wait_for("the main window", 60, main_window)
    settled((0, 0, x.width, x.height), seconds=10)
    xsession.run_time.started(designer.process)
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
BARE_GROUND = (300, 360)
# The view takes its keys under the pointer: in perspective it waits in the sky, over nothing.
PARKED_POINTER = (360, 160)
PATH_BUTTON, PLANT_BUTTON = (171, 95), (646, 95)
GRID_HEIGHT = (977, 386)
GRID_RAISE_TEXT = "4'"


def panel_empty(picture):
    """Nothing selected, the panel shows nothing: its ground colour all over."""
    left, top, right, bottom = area(*PANEL)
    ground = picture.pixel(right - 5, bottom - 5)
    return picture.share_near(left + 4, top + 4, right - 4, bottom - 4, ground, 6) > 0.97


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


ended_by_step = []


# ---- what several groups of steps use: the Add menu's items, fixture designs, the pool and
# import wizards, the material list, ...


ADD_MENU_LANDSCAPE, ADD_MENU_ACCESSORY = (139, 114), (291, 224)
MODEL_THUMBNAIL = (850, 270)          # the accessory panel's model picture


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
    # A submenu opens on a timer of the toolkit's once hovered: time, not frames.
    x.glide(*at(*submenu))
    time.sleep(0.8)
    x.glide(*at(item[0], submenu[1]), steps=3)
    x.glide(*at(*item))
    time.sleep(0.5)
    shot("models-menu-" + what.lower())
    x.click(*at(*item), settle=0.8)
    changed_from(before, area(*PANEL), "the %s tool's panel" % what)
    settled(area(*PANEL))


def saved_triple(block, key):
    m = re.search(r"^%s=([-\d.e]+),([-\d.e]+),([-\d.e]+)\s*$" % key, block, re.M)
    return tuple(float(v) for v in m.groups()) if m else None


def green(c):
    return c[1] > c[0] + 20 and c[1] > c[2] + 20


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


def shape_points(block):
    """The control points of a saved shape section, as (x, y, z) floats."""
    return [tuple(float(v) for v in m.group(1).split(",")[:3])
            for m in re.finditer(r"^P\d+=([-0-9.e,]+)\s*$", block, re.M)]


def shift(press):
    x.xtst.XTestFakeKeyEvent(x.display, x.code("Shift_L"), 1 if press else 0, 0)
    x.flush(0.1)


def prim_two_clicks(first, second, what, near=None):
    """The two clicks of a primitive's tool; a click near the first one between them (within the
    tool's 7 pixels) is no second corner: the solid is still made from the two given. The pointer
    rests on each point before its click: the tool takes the point the pointer was last seen at."""
    view = area(*VIEW)
    left, top = at(min(first[0], second[0]) - 4, min(first[1], second[1]) - 4)
    right, bottom = at(max(first[0], second[0]) + 4, max(first[1], second[1]) + 4)
    for attempt in range(3):
        x.glide(*at(*first))
        rest(1.0)
        bare = settled(view)
        click_seen(at(*first), view, "the %s's first click" % what)
        x.glide(*at(*second))
        rest(1.0)
        banded = settled(view)
        # The rubber band from the first corner to the pointer shows the first point was taken.
        if xsession.changed_share(banded, bare, left, top, right, bottom) > 0.01:
            break
        note("prims: the %s's first click took no point (attempt %d); Backspace and again" % (what, attempt + 1))
        x.keys("BackSpace", settle=0.5)
    shot("prims-%s-rubber-band" % what)
    if near:
        x.glide(*at(*near))
        rest(1.0)
        x.click(*at(*near), settle=1.0)
        settled(view)
        shot("prims-%s-near-click" % what)
        x.glide(*at(*second))
        rest(1.0)
    click_seen(at(*second), area(*PANEL), "the %s's second click" % what)


def dark(c):
    return sum(c) < 330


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


def ink_box(picture, left, top, right, bottom, inked):
    """The bounding box of the inked pixels in the rectangle, or None."""
    xs, ys = [], []
    for yy in range(top, bottom):
        for xx in range(left, right):
            if inked(picture.pixel(xx, yy)):
                xs.append(xx)
                ys.append(yy)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


LIGHT_MENU_ITEM = (291, 246)          # Add > Landscape > Light, the item below Accessory
LIGHT_CLICK = (370, 420)              # where the light is placed in the plan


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


def open_in_perspective(path, name):
    """The design opened by the File dialog and shown in plan, given the time the window manager
    takes to place and focus the new window; then its perspective picture under the name."""
    open_by_dialog(path)
    time.sleep(2.0)
    plan_after_open()
    return perspective_picture(name)


def look_down_at_selection(name):
    """The selection seen from above in perspective: the view turned down once more than the
    retaining wall's look, so that it looks straight down, and fitted to the selection; the
    picture once it rests."""
    to_perspective()
    focus_main_window()
    turn_view_down(area(*VIEW))
    retwall_look_down_at_selection()
    return perspective_picture(name)


def crossings(values):
    """How many times a run of values crosses its mean, and its spread."""
    average = sum(values) / len(values)
    return (sum(1 for a, b in zip(values, values[1:]) if (a - average) * (b - average) < 0),
            max(values) - min(values))


def texture_pattern(picture, box):
    """The crossings and spreads of a box's row means and of its column means: a picture laid on
    a surface crosses its mean at each of its joints or boards, a flat colour hardly at all."""
    left, top, right, bottom = box
    rows = [sum(sum(picture.pixel(a, y)) for a in range(left, right, 2)) / len(range(left, right, 2))
            for y in range(top, bottom)]
    columns = [sum(sum(picture.pixel(a, y)) for y in range(top, bottom, 2)) / len(range(top, bottom, 2))
               for a in range(left, right)]
    return crossings(rows), crossings(columns)


def scroll_panel_to_foot(name):
    """The property panel scrolled to its last rows by the wheel over it."""
    x.glide(*at((PANEL[0] + PANEL[2]) // 2, (PANEL[1] + PANEL[3]) // 2))
    x.wheel(False, 40)
    rest(1.0)
    settled(area(*PANEL)).save_png(os.path.join(pictures, name + ".png"))


def edge_flags(block):
    """Data channel 0 of each control point of a shape record, in order."""
    return [float(v) for v in re.findall(r"^D\d+,0=([-\d.e]+)\s*$", block, re.M)]


def rocks_points(block):
    """A saved outline's control points, (x, y, z)."""
    return [tuple(float(v) for v in m.group(1).split(",")[:3])
            for m in re.finditer(r"^P\d*=([-0-9.e,]+)\s*$", block, re.M)]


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
FILLS_SNAP_BUTTON = (21, 543)           # the snap toggle, on in a new design: the clicks land where made
DECK_VIEW_MIDDLE = (360, 414)


# Where each window was found in the Tools menu: the menu keeps its order for the session, so a
# wizard opened again is tried there first, not after every item above it (each of which opened
# a window of its own, or waited its seconds for nothing, before the wizard was reached).
tools_places = {}


def tools_table_place(title):
    """The place of the window's item in the Tools menu as the frame's menu table lays it out (the
    item's text without its dots, the separators passed over as the keyboard passes them), or
    None."""
    table = menutable.rows(source_dir, "FrameTables.cpp")
    items = menutable.command_items(menutable.popup(table, lambda t: t.replace("&", "") == "Tools"))
    labels = [label.replace("&", "").rstrip(".") for _, label in items]
    return labels.index(title) if title in labels else None


def tools_places_to_try(title, tries):
    """The places of the Tools menu to try for the window of the title: where it was found before,
    or else where the menu table puts it, first; then the others of tries."""
    first = tools_places.get(title, tools_table_place(title))
    return ([first] if first is not None else []) + [d for d in tries if d != first]


def open_tools_wizard(title, shots=None, tries=range(10), seconds=10):
    """Tools opened by Alt+T and its items (that many places down) tried one by one until the
    window that opens within the seconds has the title, where it was found before or the menu
    table puts it first; that window. With shots, each opened menu is shot under that name."""
    for downs in tools_places_to_try(title, tries):
        open_tools_menu()
        for _ in range(downs):
            x.keys("Down", settle=0.15)
        if shots:
            shot("%s-%d" % (shots, downs))
        before = dialogs()
        x.keys("Return", settle=0.8)
        opened = new_windows(before, seconds)
        if any(w.title == title for w in opened):
            tools_places[title] = downs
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


PRINT_MATLIST_HEADER = (192, 220, 255)   # the list's group header band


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


def path_into_file_dialog(action, path, what, name=None):
    """The file dialog the action opens, the path typed into it, Enter: the dialog's window. A
    screenshot of the dialog when named."""
    before = dialogs()
    action()
    opened = new_windows(before, 30)
    expect(opened, what, [w.title for w in dialogs()])
    time.sleep(1.0)  # the window manager places and focuses the new window
    if name:
        shot(name)
    x.keys("Control_L", "a")
    x.type_path(path)
    x.keys("Return", settle=1.0)
    return opened[0]


def export_material_list(dialog, column, buttons, text_path):
    """Export... (the fourth button down the column) to the path, then OK (the first): the
    exported bytes."""
    saving = path_into_file_dialog(lambda: x.click(column - 20, buttons[3] + 10, settle=1.0), text_path,
                                   "the export's file dialog")
    wait_for(os.path.basename(text_path) + " on disk", 30,
             lambda: os.path.isfile(text_path) and os.path.getsize(text_path) > 2)
    exported = open(text_path, "rb").read()
    wait_for("the export's dialog to close", 20, lambda: all(w.id != saving.id for w in dialogs()))
    x.click(column - 20, buttons[0] + 10, settle=1.0)
    wait_for("the material list to close", 20, lambda: all(w.id != dialog.id for w in dialogs()))
    return exported


def export_plan_pdf(pdf, name):
    """File > Export Plan to File... (F), the PDF's path typed, then OK in "Export to File" (its
    picture size and quality as they are); the question to open the file closed: the PDF on
    disk. The screenshots are named after the step."""
    def export():
        open_file_menu()
        x.keys("f", settle=0.5)
    before = xsession.file_identity(pdf)
    opened = path_into_file_dialog(export, pdf, "the export's file dialog", name + "-export-dialog")
    # The picture size and PDF quality come next; OK: the button at (200, 160)-(270, 184).
    export = wait_for('the "Export to File" dialog', 60, lambda: xsession.find_window("Export to File"))
    time.sleep(1.0)  # the window manager places and focuses the new window
    x.click(export.left + 235, export.top + 172, settle=0.5)
    wait_for(os.path.basename(pdf) + " renamed into place", 150, lambda: xsession.renamed_into_place(pdf, before), 0.2)
    question = [w for w in new_windows([], 60) if w.id != opened.id]
    if question:
        shot(name + "-open-question")
        close_window(question[0])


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
            rest(0.25)
        rest(0.5)
        before = settled(rect)
        x.button(1, True)
        x.button(1, False)
        try:
            changed_from(before, rect, what, 30 if attempt < 2 else 60)
            return settled(rect)
        except StepFailed:
            if attempt == 2:
                raise


# ---- the session's end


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


def run(steps):
    """The session: the start-up windows closed, the steps (name, function) in their order, each
    a failure of its own, and the program closed as a desktop does; what each did, printed. The
    exit code of the run."""
    results = []
    try:
        try:
            close_greetings()
            w = main_window()
            origin[:] = [w.left, w.top]
            shot("start-3-main-window")
            for name, step in steps:
                note("step %s" % name)
                selection_watch.update(on=True, step=name)
                try:
                    step()
                    selection_watch["on"] = False
                    results.append((name, None))
                    note("PASS %s" % name)
                except (StepFailed, xsession.XError) as e:
                    selection_watch["on"] = False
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
        # Every text the program asked its string table for is there.
        missing = sorted(set(re.findall(r"String table has no text (\d+)", log_text())), key=int)
        results.append(("strings", "the string table lacks the texts %s that the program asked for" %
                        ", ".join(missing) if missing else None))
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
    # What the run cost the machine, beside its time: a session on a machine of few processors
    # waits on the processor rather than on its program.
    children, own = resource.getrusage(resource.RUSAGE_CHILDREN), resource.getrusage(resource.RUSAGE_SELF)
    print("processor time: %.0f s in the program and the tools it ran, %.0f s in the driver" %
          (children.ru_utime + children.ru_stime, own.ru_utime + own.ru_stime))
    if failed:
        tail = open(os.path.join(home, "program-output.txt"), errors="replace").read()[-1500:]
        print("the program's output ends:\n" + tail)
    return 1 if failed else 0
