#!/usr/bin/env python3
# Sodwick Retoucher's option panel and brush outline as a user meets them, from outside: the
# built program started with a fresh home on a picture of (10, 200, 30), on the X server that
# xvfb-run gives it, under a window manager (openbox), driven by real X input (XTest). Draw from
# the Tools menu; its panel dragged by its caption into the view's middle, then to within a few
# pixels of the view's top-left corner and let go: a screenshot shows it flush with the corner
# and the profile on disk says OptionsDockPos=3; the main window moved by the window manager
# (xdotool): the panel comes along; the pointer over the picture: the outline's pixels are the
# inverse of the picture's, and after the next move the old ones are the picture's again.
# Ctrl+O in the panel's Size field opens nothing (the keys go to the field), from the view the
# Open dialog, whose file type list names its patterns once ("Picture files (*.bmp *.tga *.jpg
# *.png)", as wide as that text typed into its name field). Program Settings' colour scheme
# Dark, Medium, then Light (from the Light it starts in), each with OK and a tool's panel open: the
# main tool bar is drawn in the scheme (Light's ground again at the end) and its buttons answer
# clicks, the tool box and the help bar are drawn; in each scheme every icon of the tool bar, the
# tool box and the Selection Options panel stands out from its ground, a disabled one (Cut, Copy,
# Paste, Undo, Redo) at most 0.7 of the faintest enabled one's ink and still drawn, and the Draw
# and Fill panels' colour pickers show the eyedropper. The panel open while the scheme changed,
# every tool's panel opened after it, the Program Settings dialog it was chosen in, the help bar
# and the view are drawn as a start in that scheme draws them (the start of the session for
# Light, a second short start for Dark and Medium): their grounds within 4 levels, 49 of 50 of
# their drawn pixels alike. Replace Color's two pickers show the eyedropper. Edit, Select All and
# Copy offer Paste, whose panel shows its whole text. Two more pictures
# opened: File's recent entries 2 and 3 highlighted show their prompt in the help bar, and the log
# misses no text for them. Help, About: the box comes without a title bar (openbox gives it no
# frame), its picture names the program (the 16 letters of "Sodwick Retoucher", light on its
# band), and it closes on a click. Clone: its help bar says "Right-click" as its panel does (the
# panel's first word found drawn alike in it); a Draw stroke, a right click on it, a Clone drag
# below: File Save As cloned.tga holds the stroke's red twice, the copy left of and below it. A
# stroke, then New: SIGTERM while the save prompt asks ends the program within 5 s with exit code
# 0; its log (and each second start's) asks the string table for no text it lacks. The second
# start in Medium is on a file that holds no picture: while its box says so, before any picture,
# the tool bar's Cut, Copy, Paste, Undo, Redo and Crop to Selection are drawn disabled (at most
# 0.7 of the enabled icons' ink); Return gives a new picture, whose panels are compared.
# Arguments: the program; SODWICK_SESSION_HOME is the home (the screenshots are kept there).
# Without openbox the run is skipped (exit code 77).
import collections
import os
import re
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "app", "tests-gui"))
import xsession  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editorrun import (ended_well, fail, file_dialog, read_tga, start, strings_complete, terminated,  # noqa: E402
                       wait_for as wait_until)

program = os.path.abspath(sys.argv[1])
home = os.environ["SODWICK_SESSION_HOME"]
shutil.rmtree(home, ignore_errors=True)
os.makedirs(home)
env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share",
           XDG_DOCUMENTS_DIR=home + "/Documents")
PICTURE = (10, 200, 30)
INVERSE = (245, 55, 225)


def note(text):
    print(text, flush=True)


def wait_for(what, seconds, check, pause=0.2):
    return wait_until(editor, what, seconds, check, pause)


def dock_on_disk():
    """OptionsDockPos as the profile file on disk holds it, or None."""
    for folder, _, files in os.walk(home + "/.config"):
        for name in files:
            for line in open(os.path.join(folder, name), errors="replace"):
                if line.strip().startswith("OptionsDockPos="):
                    return int(line.strip().split("=", 1)[1])
    return None


def panel():
    return xsession.find_window("Draw Options")


def settled_panel():
    """The panel's window once it stands still (the window manager answers moves a little later)."""
    def still():
        a = panel()
        time.sleep(0.3)
        b = panel()
        return b if a and b and (a.left, a.top) == (b.left, b.top) else None
    return wait_for("the panel standing still", 20, still)


def drag_caption(dx, dy, steps=8):
    """Presses the panel's caption, moves the pointer by (dx, dy) in steps and lets go."""
    p = settled_panel()
    x.move(p.left + 60, p.top + 10)
    time.sleep(0.2)
    x.button(1, True)
    x.glide(p.left + 60 + dx, p.top + 10 + dy, steps=steps, pause=0.05)
    time.sleep(0.2)
    x.button(1, False)
    time.sleep(0.5)
    return settled_panel()


# The Size field in the panel; the main tool bar's tool buttons from the window's left.
SIZE_FIELD = (195, 68)
TOOL_BUTTONS = {"Draw": 351, "Fill": 397, "Erase": 443, "Clone": 489}
# In Program Settings: the colour scheme list, its three entries once it is open, and OK.
SCHEME_LIST = (175, 130)
SCHEME_ENTRIES = {"Light": (134, 149), "Medium": (134, 167), "Dark": (134, 185)}
SETTINGS_OK = (293, 28)
SETTINGS_EMPTY = (300, 150)
# The main tool bar's icons, their middles from the window's left, over its rows 26 to 62; with a
# picture just opened (no selection, nothing to undo, an empty clipboard) the five middle ones
# are disabled.
BAR_ICONS = {"Open": 26, "Save File": 72, "Cut": 117, "Copy": 163, "Paste": 209, "Undo": 255, "Redo": 301,
             "Draw": 351, "Fill": 397}
DISABLED_ICONS = ("Cut", "Copy", "Paste", "Undo", "Redo")
# The tool box's icons down the window's left (columns 4 to 40), their middles from its top:
# the five selection tools, Pan, Zoom, Zoom Rectangle, Fit to View.
BOX_ICONS = (120, 163, 205, 246, 288, 334, 375, 418, 460)
# The Selection Options panel's three mode toggles: the icon inside each, from the panel's top
# left.
MODE_ICONS = [(10, 31 + 28 * i, 32, 49 + 28 * i) for i in range(3)]
# The colour picker beside the Color swatch of the Draw and Fill panels, inside its face; those
# of Replace Color beside Old color and New color.
PANEL_PICKER = (144, 34, 162, 50)
REPLACE_PICKERS = {"Old color": (170, 16, 188, 32), "New color": (170, 48, 188, 64)}
# The Paste Picture panel's Cancel button.
PASTE_CANCEL = (176, 98)
# Every tool's options panel and how it is opened: a main tool bar button or a tool box icon
# (the fifth, Select Similar Colors, has a panel of its own).
PANELS = {"Draw Options": ("bar", "Draw"), "Erase Options": ("bar", "Erase"), "Fill Options": ("bar", "Fill"),
          "Clone Options": ("bar", "Clone"), "Selection Options": ("box", 0),
          "Select Similar Colors Options": ("box", 4)}
# The profile's UITheme of each scheme, their order in Program Settings' list.
SCHEME_INDEX = {"Light": 0, "Medium": 1, "Dark": 2}
# The height of a panel's own caption (and its line), above its ground.
PANEL_CAPTION = 24
# The about box's band left of its close button, from the box's top left, where its picture
# names the program, one letter beside the next.
ABOUT_NAME_ROW = (8, 10, 460, 64)
PROGRAM_NAME = "Sodwick Retoucher"
# The Clone Options panel's line of text under its check box, from the panel's top left.
CLONE_PANEL_TEXT = (4, 100, 220, 124)
# Greyed while a box says the command line's file holds no picture, before any picture.
NO_PICTURE_DISABLED = DISABLED_ICONS + ("Crop to Selection",)
CROP_ICON = 755


def text_rows_right_ends(picture, dialog):
    """In a file dialog's two lowest rows of text (the name field, then the file type list), the
    right end of each row's text, left of the buttons and the list's arrow; None for a row not
    found."""
    ends = []
    for yy in range(dialog.bottom - 70, dialog.bottom - 4):
        right = None
        for xx in range(dialog.left + dialog.width // 8, dialog.right - 120):
            if sum(picture.pixel(xx, yy)) < 300:
                right = xx
        ends.append(right)
    rows, current = [], []
    for right in ends + [None]:
        if right is None:
            if current:
                rows.append(max(current))
            current = []
        else:
            current.append(right)
    return (rows[-2], rows[-1]) if len(rows) >= 2 else (None, None)


def bar_colours(picture, main):
    """The colours of the main tool bar across the window's top, counted."""
    counts = collections.Counter()
    for yy in range(main.top + 30, main.top + 86, 2):
        for xx in range(main.left + 2, main.left + 520, 2):
            counts[picture.pixel(xx, yy)] += 1
    return counts


def open_settings(window, waiting):
    """Tools, Program Settings: the dialog, once it is drawn."""
    x.click(window.left + window.width // 2, window.bottom - 8, settle=0.3)
    x.keys("Alt_L", "t")
    for _ in range(9):
        x.keys("Down", settle=0.1)
    x.keys("Return")
    dialog = waiting('the "Program Settings" dialog', 30, lambda: xsession.find_window("Program Settings"))
    time.sleep(0.5)
    return dialog


def dialog_picture(dialog):
    """The dialog as it stands with the pointer over none of its controls (below its buttons,
    right of its groups), clicked there: the mouse leads, so the focus mark that the keys show
    (the dialog opened by them) is drawn in no picture compared."""
    x.click(*dialog.at(*SETTINGS_EMPTY), settle=0.3)
    time.sleep(0.5)
    return x.screenshot().crop(dialog.left, dialog.top, dialog.right, dialog.bottom)


def choose_scheme(name, before=None):
    """Tools, Program Settings; the scheme chosen from its list; OK. The dialog is kept as it is
    drawn once the scheme is chosen (and, with before, the scheme it opened in, as it was drawn
    then)."""
    dialog = open_settings(main, wait_for)
    if before:
        scheme_fresh[before]["Program Settings"] = dialog_picture(dialog)
    x.click(*dialog.at(*SCHEME_LIST), settle=0.6)
    x.click(*dialog.at(*SCHEME_ENTRIES[name]), settle=0.6)
    time.sleep(0.5)
    scheme_run.setdefault(name, {})["Program Settings"] = dialog_picture(dialog)
    x.click(*dialog.at(*SETTINGS_OK), settle=0.3)
    wait_for('"Program Settings" closed', 30, lambda: not xsession.find_window("Program Settings"))
    time.sleep(0.8)


def lightness(colour):
    return 0.3 * colour[0] + 0.59 * colour[1] + 0.11 * colour[2]


def icon_contrast(picture, left, top, right, bottom, inked=20):
    """How far the icon in the box stands out from its ground (the box's most common colour):
    the mean lightness difference of its 20 pixels most unlike the ground."""
    return picture.ink(left, top, right, bottom, inked)


# An icon stands out when its ink lies this far (in lightness, 0 to 255) from its ground.
LEGIBLE = 60


def check_icons(scheme, shot, main):
    """Every main tool bar and tool box icon stands out from its bar; a disabled one less than
    the enabled ones beside it, though it is still drawn."""
    bar = {name: icon_contrast(shot, main.left + middle - 18, main.top + 26, main.left + middle + 18, main.top + 62)
           for name, middle in BAR_ICONS.items()}
    box = [icon_contrast(shot, main.left + 4, main.top + middle - 18, main.left + 40, main.top + middle + 18)
           for middle in BOX_ICONS]
    note("%s: tool bar icons %s, tool box icons %s" %
         (scheme, {k: round(v) for k, v in bar.items()}, [round(v) for v in box]))
    enabled = {name: value for name, value in bar.items() if name not in DISABLED_ICONS}
    for name, value in enabled.items():
        if value < LEGIBLE:
            fail("in the %s scheme the tool bar's %s icon lies %.0f from its bar: not legible" % (scheme, name, value))
    for i, value in enumerate(box):
        if value < LEGIBLE:
            fail("in the %s scheme the tool box's icon %d lies %.0f from its bar: not legible" % (scheme, i + 1, value))
    # A disabled icon at most 0.7 of the faintest enabled one's ink, of the tool bar and the tool
    # box, and still drawn.
    enabled.update(("tool box %d" % (i + 1), value) for i, value in enumerate(box))

    def check(what, ok, expected, seen):
        if not ok:
            fail("in the %s scheme (%s): not %s: %s" % (scheme, what, expected, seen))
    xsession.check_scheme_icons(check, scheme, enabled, {name: bar[name] for name in DISABLED_ICONS})


def check_mode_icons(scheme):
    """The Selection Options panel of the tool box's Select Rectangle: its three mode icons stand
    out from their toggles."""
    x.click(main.left + 22, main.top + BOX_ICONS[0], settle=0.5)
    selection = wait_for('the "Selection Options" panel in the %s scheme' % scheme, 20,
                         lambda: xsession.find_window("Selection Options"))
    time.sleep(0.5)
    shot = x.screenshot()
    shot.save_png(os.path.join(home, "selection-%s.png" % scheme.lower()))
    seen = [icon_contrast(shot, *selection.at(l, t), *selection.at(r, b)) for l, t, r, b in MODE_ICONS]
    note("%s: Selection Options mode icons %s" % (scheme, [round(v) for v in seen]))
    for i, value in enumerate(seen):
        if value < LEGIBLE:
            fail("in the %s scheme the Selection Options panel's mode icon %d lies %.0f from its toggle: not legible" %
                 (scheme, i + 1, value))
    return shot.crop(selection.left, selection.top, selection.right, selection.bottom)


def ground(picture, left, top, right, bottom):
    """The box's commonest colour: the ground what lies in it is drawn on."""
    counts = collections.Counter(picture.pixel(xx, yy) for yy in range(top, bottom, 2) for xx in range(left, right, 2))
    return counts.most_common(1)[0][0]


def frame_parts(picture, window):
    """What the main window shows around its bars: the help bar's ground and the view's ground
    right of the picture."""
    return {"help bar": ground(picture, window.left + 2, window.bottom - 24, window.left + 400, window.bottom - 4),
            "view": ground(picture, window.right - 70, window.top + 400, window.right - 30, window.top + 500)}


def from_tools(key, title, name, settle=0.8):
    """The Tools menu's item of the key, after a click on the help bar gives the frame the keys:
    its window of the title and the screen once it is drawn (kept as name.png)."""
    x.click(main.left + main.width // 2, main.bottom - 8, settle=0.3)
    x.keys("Alt_L", "t")
    x.keys(key)
    shown = wait_for('the "%s" window' % title, 30, lambda: xsession.find_window(title))
    time.sleep(settle)
    shot = x.screenshot()
    shot.save_png(os.path.join(home, name + ".png"))
    return shown, shot


def open_panel(window, name, waiting):
    """The tool's options panel opened by a click on its button, once drawn, as a picture."""
    where, which = PANELS[name]
    if where == "bar":
        x.click(window.left + TOOL_BUTTONS[which], window.top + 54, settle=0.3)
    else:
        x.click(window.left + 22, window.top + BOX_ICONS[which], settle=0.3)
    shown = waiting('the "%s" panel' % name, 20, lambda: xsession.find_window(name))
    time.sleep(0.6)
    return x.screenshot().crop(shown.left, shown.top, shown.right, shown.bottom)


def matching(a, b, tolerance=24):
    """Of the pixels of two pictures that either draws off its ground (text, frames, glyphs), the
    share alike within the tolerance in every channel; 0 for pictures of two sizes. Grounds alone
    would let dark text on a dark ground pass."""
    if (a.width, a.height) != (b.width, b.height):
        return 0.0
    ga, gb = picture_ground(a), picture_ground(b)
    inked = alike = 0
    for i in range(0, len(a.rgb), 3):
        pa, pb = a.rgb[i:i + 3], b.rgb[i:i + 3]
        if xsession.distance(pa, ga) <= tolerance and xsession.distance(pb, gb) <= tolerance:
            continue
        inked += 1
        alike += xsession.distance(pa, pb) <= tolerance
    return alike / inked if inked else 1.0


def picture_ground(picture):
    """A panel's or a dialog's ground: the commonest colour below a panel's caption."""
    return ground(picture, 0, PANEL_CAPTION, picture.width, picture.height)


def compare_with_fresh(scheme, run, fresh):
    """Each panel, the dialog and the frame's parts as the run drew them after choosing the scheme
    against a fresh start's in that scheme: the grounds within 4 levels, the pictures alike in
    49 of 50 pixels drawn off the ground (a label left in the old scheme's colour is 1 in 25)."""
    for what, seen in run.items():
        if what not in fresh:
            fail("no fresh start's %s in the %s scheme to compare with" % (what, scheme))
        reference = fresh[what]
        if isinstance(seen, tuple):
            if xsession.distance(seen, reference) > 4:
                fail("after choosing %s the %s's ground is %s, a fresh start's %s" % (scheme, what, seen, reference))
            continue
        name = "%s-%s" % (scheme.lower(), what.lower().replace(" ", "-"))
        seen.save_png(os.path.join(home, name + "-chosen.png"))
        reference.save_png(os.path.join(home, name + "-fresh.png"))
        grounds = picture_ground(seen), picture_ground(reference)
        share = matching(seen, reference)
        note("%s: %s ground %s, a fresh start's %s; %.0f %% of its drawn pixels alike" %
             (scheme, what, grounds[0], grounds[1], 100 * share))
        if xsession.distance(*grounds) > 4:
            fail("after choosing %s the %s's ground is %s, a fresh start's %s" % (scheme, what, grounds[0], grounds[1]))
        if share < 0.98:
            fail("after choosing %s the %s is drawn unlike a fresh start's: %.0f %% of its drawn pixels alike" %
                 (scheme, what, 100 * share))


def fresh_start(scheme, panels, broken=False):
    """A second short start in the scheme, as a user who chose it finds the program after starting
    it again: the session's profile (its window's place) with the scheme, in a home of its own.
    The panels named, Program Settings and the frame's parts as it draws them; it ends by
    SIGTERM with exit code 0, asking its string table for no text it lacks. Broken: started on a
    file that holds no picture, whose box saying so is up before any picture: the main tool bar
    greys what needs a picture to act on (Cut, Copy, Paste, Undo, Redo, Crop to Selection)
    while the box is up, the rest enabled; Return on the box gives a new picture."""
    again = os.path.join(home, "fresh-" + scheme.lower())
    shutil.rmtree(again, ignore_errors=True)
    for folder in (".config", "Documents"):
        shutil.copytree(os.path.join(home, folder), os.path.join(again, folder))
    profiles = [os.path.join(folder, name) for folder, _, names in os.walk(again + "/.config") for name in names
                if name == "profile.ini"]
    if len(profiles) != 1:
        fail("the session left %d profile files" % len(profiles))
    text = open(profiles[0]).read()
    if not re.search(r"^UITheme=\d+$", text, re.M):
        fail("the session's profile holds no UITheme")
    with open(profiles[0], "w") as f:
        f.write(re.sub(r"^UITheme=\d+$", "UITheme=%d" % SCHEME_INDEX[scheme], text, flags=re.M))
    started = time.time()
    picture = a
    if broken:
        picture = os.path.join(again, "broken.png")
        with open(picture, "w") as f:
            f.write("no picture")
    second = start(program, picture, dict(env, HOME=again, XDG_CONFIG_HOME=again + "/.config",
                                          XDG_DATA_HOME=again + "/.local/share",
                                          XDG_DOCUMENTS_DIR=again + "/Documents"), again)
    title = "Sodwick Retoucher - " + ("Untitled" if broken else "a.png")
    try:
        def waiting(what, seconds, check):
            return wait_until(second, what, seconds, check)
        if broken:
            def with_box():
                shown = sorted((w for w in xsession.windows() if w.title == "Sodwick Retoucher" and w.width > 100),
                               key=lambda w: w.width)
                return shown if len(shown) == 2 else None
            _, window = waiting("the box saying broken.png holds no picture, over the %s start" % scheme, 120,
                                  with_box)
            time.sleep(1.0)
            shot = x.screenshot()
            shot.save_png(os.path.join(home, "fresh-%s-no-picture.png" % scheme.lower()))
            icons = dict(BAR_ICONS, **{"Crop to Selection": CROP_ICON})
            inks = {name: icon_contrast(shot, window.left + middle - 18, window.top + 26, window.left + middle + 18,
                                        window.top + 62) for name, middle in icons.items()}

            def check(what, ok, expected, seen):
                if not ok:
                    fail("with the box up before any picture, in the %s scheme (%s): not %s: %s" %
                         (scheme, what, expected, seen))
            xsession.check_scheme_icons(check, scheme + " no picture",
                                        {k: v for k, v in inks.items() if k not in NO_PICTURE_DISABLED},
                                        {k: v for k, v in inks.items() if k in NO_PICTURE_DISABLED}, note)
            x.keys("Return")
        window = waiting('the window "%s" of the %s start' % (title, scheme), 120,
                         lambda: xsession.find_window(title))
        time.sleep(1.0)
        window = xsession.find_window(title)
        seen = {name: open_panel(window, name, waiting) for name in panels}
        shot = x.screenshot()
        shot.save_png(os.path.join(home, "fresh-%s.png" % scheme.lower()))
        seen.update(frame_parts(shot, window))
        dialog = open_settings(window, waiting)
        seen["Program Settings"] = dialog_picture(dialog)
        x.keys("Escape")
        waiting('"Program Settings" closed', 30, lambda: not xsession.find_window("Program Settings"))
        terminated(second, "the fresh start in the %s scheme" % scheme)
    finally:
        if second.poll() is None:
            second.kill()
            second.wait()
    strings_complete(open(os.path.join(again, "program-output.txt"), errors="replace").read())
    note("the fresh start in the %s scheme took %.1f s" % (scheme, time.time() - started))
    shutil.rmtree(again, ignore_errors=True)
    return seen


def help_bar_ink(picture, main):
    """The help bar's pixels far from its ground (text drawn in it)."""
    bar = [picture.pixel(xx, yy) for yy in range(main.bottom - 24, main.bottom - 4)
           for xx in range(main.left + 2, main.left + 400)]
    ground = lightness(collections.Counter(bar).most_common(1)[0][0])
    return sum(1 for c in bar if abs(lightness(c) - ground) > 80)


def dark_ink(picture, left, top, right, bottom, below=80):
    """The pixels of the box (as offsets from its top left) drawn the levels darker than its
    ground, the box's commonest colour: dark text on a light ground."""
    ground = lightness(collections.Counter(picture.pixel(xx, yy) for yy in range(top, bottom)
                                           for xx in range(left, right)).most_common(1)[0][0])
    return {(xx - left, yy - top) for yy in range(top, bottom) for xx in range(left, right)
            if ground - lightness(picture.pixel(xx, yy)) > below}


def runs(values, gap=1):
    """The numbers' runs as (first, last) pairs: numbers up to gap apart join one run."""
    found = []
    for value in sorted(set(values)):
        if found and value - found[-1][1] <= gap:
            found[-1][1] = value
        else:
            found.append([value, value])
    return [tuple(r) for r in found]


def column_runs(ink, gap=1):
    """The runs of the columns that hold ink."""
    return runs((xx for xx, _ in ink), gap)


# Text's faint edges join a word's letters (a space parts words); its dark middles draw them.
EDGES, STROKES = 30, 80


def first_word(picture, left, top, right, bottom):
    """The dark strokes of the box's first word (its first run of text columns wider than a frame
    line, edges included), moved to the origin."""
    first, last = [r for r in column_runs(dark_ink(picture, left, top, right, bottom, EDGES), 2) if r[1] - r[0] > 3][0]
    word = {(xx, yy) for xx, yy in dark_ink(picture, left, top, right, bottom, STROKES) if first <= xx <= last}
    high = min(yy for _, yy in word)
    return {(xx - first, yy - high) for xx, yy in word}


def best_match(word, picture, left, top, right, bottom):
    """How well the word is found among the box's text at its best place (where a run of text
    columns starts): the share of the pixels either draws in the word's box that both draw."""
    width = max(xx for xx, _ in word) + 1
    height = max(yy for _, yy in word) + 1
    strokes = dark_ink(picture, left, top, right, bottom, STROKES)
    best = 0.0
    for first, _ in column_runs(dark_ink(picture, left, top, right, bottom, EDGES), 2):
        for high in range(0, bottom - top - height + 1):
            seen = {(xx - first, yy - high) for xx, yy in strokes
                    if 0 <= xx - first < width and 0 <= yy - high < height}
            union = len(seen | word)
            best = max(best, len(seen & word) / union if union else 0.0)
    return best


def about_box():
    """The program's shown 530 x 348 window (the about box has no title of its own: the toolkit
    names it after the program), not the window manager's frame around it, or None."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True, errors="replace").stdout
    for line in tree.splitlines():
        m = re.match(r'\s*(0x[0-9a-f]+) ".*?\s(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)\s*$', line)
        if m and (int(m.group(2)), int(m.group(3))) == (530, 348) and xsession.viewable(int(m.group(1), 16)):
            return xsession.Window(int(m.group(1), 16), "", int(m.group(4)), int(m.group(5)), 530, 348)
    return None


def ring_box(picture, cx, cy, half):
    """The colours in the square around the point, counted."""
    counts = {}
    for yy in range(cy - half, cy + half + 1):
        for xx in range(cx - half, cx + half + 1):
            c = picture.pixel(xx, yy)
            counts[c] = counts.get(c, 0) + 1
    return counts


wm = xsession.start_window_manager(env, home, "the panels are driven under a window manager only")
x = xsession.X()
x._names = dict(x._names, **{"(": ("Shift_L", "parenleft"), ")": ("Shift_L", "parenright"),
                             "*": ("Shift_L", "asterisk")})
x.move(x.width - 2, x.height - 2)
a = home + "/a.png"
xsession.Picture(320, 240, bytes(PICTURE) * (320 * 240)).save_png(a)
for other in ("b.png", "c.png"):
    xsession.Picture(320, 240, bytes(PICTURE) * (320 * 240)).save_png(os.path.join(home, other))
# Per scheme, what the session drew after choosing it, and what a start in it draws.
scheme_run = {}
scheme_fresh = {"Light": {}}
editor = start(program, a, env, home)
try:
    main = wait_for('the window "Sodwick Retoucher - a.png"', 120,
                    lambda: xsession.find_window("Sodwick Retoucher - a.png"))
    time.sleep(1.5)
    main = xsession.find_window("Sodwick Retoucher - a.png")
    xsession.run_time.started(editor)
    frame = xsession.frame_of(main)
    note("main window %s, frame %s" % (main, frame))
    # The window starts maximised; a double click on the window manager's title bar makes it
    # normal, so that it can be moved.
    if frame and frame[1] < main.top:
        tx, ty = (frame[0] + frame[2]) // 2, (frame[1] + main.top) // 2
        x.move(tx, ty)
        for _ in range(2):
            x.button(1, True, 0.03)
            x.button(1, False, 0.03)
        time.sleep(1.5)
        main = wait_for("the main window again", 20, lambda: xsession.find_window("Sodwick Retoucher - a.png"))
        note("main window after the double click %s" % main)
    x.move(main.left + main.width // 2, main.top + main.height // 2)
    x.keys("Alt_L", "t")
    x.keys("d")
    docked = wait_for('the "Draw Options" panel', 30, panel)
    docked = settled_panel()
    note("panel docked at the start: %s" % docked)
    # Docked at the view's top-left corner (the dock position's start): that corner is the view's.
    corner = (docked.left, docked.top)
    # As the program draws them in the Light scheme it starts in: a fresh start's, to compare
    # with what a scheme chosen later draws.
    time.sleep(0.5)
    shot = x.screenshot()
    scheme_fresh["Light"].update(frame_parts(shot, main))
    scheme_fresh["Light"]["Draw Options"] = shot.crop(docked.left, docked.top, docked.right, docked.bottom)
    scheme_fresh["Light"]["Selection Options"] = open_panel(main, "Selection Options", wait_for)
    x.keys("Alt_L", "t")
    x.keys("d")
    wait_for('the "Draw Options" panel again', 30, panel)
    settled_panel()

    middle = drag_caption(300, 200)
    if (middle.left, middle.top) != (corner[0] + 300, corner[1] + 200):
        fail("dragged by (300, 200) into the middle, the panel stands at (%d, %d), not (%d, %d)" %
             (middle.left, middle.top, corner[0] + 300, corner[1] + 200))
    if dock_on_disk() != 0:
        fail("in the middle, OptionsDockPos on disk is %s, not 0" % dock_on_disk())
    # Back to 10 right of and 8 below the corner: it snaps into it.
    back = drag_caption(-290, -192)
    shot = x.screenshot()
    shot.save_png(os.path.join(home, "panel-docked.png"))
    if (back.left, back.top) != corner:
        fail("let go 10 and 8 from the corner, the panel stands at (%d, %d), not at the corner %s" %
             (back.left, back.top, corner))
    if dock_on_disk() != 3:
        fail("docked at the corner, OptionsDockPos on disk is %s, not 3" % dock_on_disk())
    # Flush on the screenshot: below the panel the view's background starts at the panel's left
    # edge, right of it at its top edge; one pixel further out lie the bars.
    background = shot.pixel(back.left + 40, back.bottom + 40)
    below_in, below_out = shot.pixel(back.left, back.bottom + 4), shot.pixel(back.left - 1, back.bottom + 4)
    right_in, right_out = shot.pixel(back.right + 4, back.top), shot.pixel(back.right + 4, back.top - 1)
    if below_in != background or below_out == background or right_in != background or right_out == background:
        fail("the panel is not flush with the view's corner on the screenshot: background %s, below %s | %s, "
             "right %s | %s" % (background, below_out, below_in, right_out, right_in))
    note("OK: dragged to the corner, the panel is flush with it, OptionsDockPos=3 on disk")

    # The window manager moves the main window: the docked panel comes along.
    before_main, before_panel = xsession.find_window("Sodwick Retoucher - a.png"), settled_panel()
    subprocess.run(["xdotool", "windowmove", str(before_main.id), str(before_main.left + 100),
                    str(before_main.top + 50)], env=env, check=False)
    time.sleep(1.5)
    after_main = wait_for("the moved main window", 20, lambda: xsession.find_window("Sodwick Retoucher - a.png"))
    after_panel = settled_panel()
    moved = (after_main.left - before_main.left, after_main.top - before_main.top)
    followed = (after_panel.left - before_panel.left, after_panel.top - before_panel.top)
    x.screenshot().save_png(os.path.join(home, "window-moved.png"))
    if moved == (0, 0):
        fail("xdotool did not move the main window")
    if followed != moved:
        fail("the main window moved by %s, the docked panel by %s" % (moved, followed))
    note("OK: the window moved by %s, the panel came along" % (moved,))

    # The outline over the picture: the picture fills the middle of the view.
    cx, cy = after_main.left + after_main.width // 2 + 20, after_main.top + after_main.height // 2 + 20
    x.glide(cx, cy, steps=6)
    time.sleep(0.8)
    shot = x.screenshot()
    shot.save_png(os.path.join(home, "ring.png"))
    seen = ring_box(shot, cx, cy, 30)
    if set(seen) - {PICTURE, INVERSE}:
        fail("around the pointer are colours that are neither the picture's nor their inverse: %s" % seen)
    if seen.get(INVERSE, 0) < 40:
        fail("the outline shows %d inverted pixels around the pointer" % seen.get(INVERSE, 0))
    x.glide(cx + 90, cy, steps=3)
    time.sleep(0.8)
    shot = x.screenshot()
    shot.save_png(os.path.join(home, "ring-moved.png"))
    old = ring_box(shot, cx, cy, 30)
    new = ring_box(shot, cx + 90, cy, 30)
    if set(old) != {PICTURE}:
        fail("after the next move the old outline's square holds %s, not the picture alone" % old)
    if new.get(INVERSE, 0) < 40:
        fail("after the move the outline shows %d inverted pixels at the pointer" % new.get(INVERSE, 0))
    note("OK: the outline inverts the picture (%d pixels of %s) and leaves nothing behind" %
         (seen[INVERSE], INVERSE))

    # Ctrl+O while the panel's Size field holds the focus goes to the field: no Open dialog;
    # from the view it opens one.
    field = settled_panel().at(*SIZE_FIELD)
    x.click(*field, settle=0.5)
    x.keys("End")
    x.keys("Control_L", "o", settle=2.0)
    if xsession.find_window("Open"):
        fail("Ctrl+O in the panel's Size field opened the Open dialog")
    # With Pan (View menu) a click gives the view the keys without drawing.
    x.keys("Alt_L", "v")
    x.keys("p")
    x.click(cx, cy + 100, settle=0.5)
    x.keys("Control_L", "o")
    wait_for('the "Open" dialog from Ctrl+O in the view', 30, lambda: xsession.find_window("Open"))
    time.sleep(1.0)
    # Its file type list names the picture files' patterns once: the label is as wide as that
    # text typed into the name field above it (the same font).
    opened = xsession.find_window("Open")
    x.type("Picture files (*.bmp *.tga *.jpg *.png)")
    time.sleep(0.5)
    shot = x.screenshot()
    shot.save_png(os.path.join(home, "open-filter.png"))
    typed, label = text_rows_right_ends(shot, opened)
    if typed is None or label is None or abs(typed - label) > 4:
        fail("the Open dialog's file type label ends at %s, the text it should be (typed into the name field) at %s" %
             (label, typed))
    x.keys("Escape")
    wait_for('the "Open" dialog closed', 30, lambda: not xsession.find_window("Open"))
    note("OK: Ctrl+O types into the field it is given in, and opens the Open dialog from the view")

    # The colour schemes, chosen in Program Settings: the bars are drawn in the new scheme and
    # answer clicks (Fill and Draw show their option panels), back in Light as they were at first.
    main = xsession.find_window("Sodwick Retoucher - a.png")
    light_bar = bar_colours(x.screenshot(), main)
    # Light to Dark to Medium and back to Light, a tool's panel open each time the scheme changes;
    # each panel, the dialog and the frame's parts kept as drawn, to compare with a fresh start's.
    x.click(main.left + TOOL_BUTTONS["Draw"], main.top + 54, settle=0.5)
    wait_for('the "Draw Options" panel before the schemes change', 20, panel)
    during = "Draw Options"
    for scheme, tool in (("Dark", "Fill"), ("Medium", "Draw"), ("Light", "Draw")):
        choose_scheme(scheme, before="Light" if scheme == "Dark" else None)
        shot = x.screenshot()
        run = scheme_run[scheme]
        open_one = xsession.find_window(during)
        if not open_one:
            fail("the %s panel open while the scheme changed to %s is gone" % (during, scheme))
        run[during] = shot.crop(open_one.left, open_one.top, open_one.right, open_one.bottom)
        run.update(frame_parts(shot, main))
        picker = icon_contrast(run[during], *PANEL_PICKER)
        note("%s: the %s panel's colour picker icon %.0f" % (scheme, during, picker))
        if picker < LEGIBLE:
            fail("in the %s scheme the %s panel's colour picker shows no eyedropper (ink %.0f)" % (scheme, during, picker))
        shot.save_png(os.path.join(home, "scheme-%s.png" % scheme.lower()))
        check_icons(scheme, shot, main)
        colours = bar_colours(shot, main)
        if len(colours) < 6:
            fail("in the %s scheme the main tool bar shows %d colours: no buttons drawn" % (scheme, len(colours)))
        # The tool box down the left and the help bar along the foot are drawn too.
        for what, box, least in (("tool box", (2, 100, 38, 400), 4), ("help bar", (2, -24, 300, -6), 3)):
            left, top, right, bottom = box
            top, bottom = [main.top + v if v > 0 else main.bottom + v for v in (top, bottom)]
            seen = {shot.pixel(xx, yy) for yy in range(top, bottom, 2)
                    for xx in range(main.left + left, main.left + right)}
            if len(seen) < least:
                fail("in the %s scheme the %s shows %d colours: not drawn" % (scheme, what, len(seen)))
        if scheme == "Light" and colours.most_common(1)[0][0] != light_bar.most_common(1)[0][0]:
            fail("back in Light the main tool bar's ground is %s, not %s as at first" %
                 (colours.most_common(1)[0][0], light_bar.most_common(1)[0][0]))
        if scheme != "Light" and colours.most_common(1)[0][0] == light_bar.most_common(1)[0][0]:
            fail("in the %s scheme the main tool bar's ground is still Light's %s" % (scheme, colours.most_common(1)[0][0]))
        run["Selection Options"] = check_mode_icons(scheme)
        if scheme == "Dark":
            for name in ("Erase Options", "Clone Options", "Select Similar Colors Options"):
                run[name] = open_panel(main, name, wait_for)
        x.click(main.left + TOOL_BUTTONS[tool], main.top + 54, settle=0.5)
        wait_for('the "%s Options" panel after a click on %s in the %s scheme' % (tool, tool, scheme), 20,
                 lambda: xsession.find_window(tool + " Options"))
        during = tool + " Options"
    note("OK: the bars drawn and answering in the Dark and Medium schemes and back in Light, their icons legible")

    # Replace Color: an eyedropper on each of its two pickers, as the help text tells.
    replace, shot = from_tools("r", "Replace Color", "replace-color")
    inks = {name: icon_contrast(shot, *replace.at(l, t), *replace.at(r, b)) for name, (l, t, r, b) in REPLACE_PICKERS.items()}
    note("Replace Color: the eyedroppers' ink %s" % {k: round(v) for k, v in inks.items()})
    for name, value in inks.items():
        if value < LEGIBLE:
            fail("Replace Color's picker beside %s shows no eyedropper (ink %.0f)" % (name, value))
    x.keys("Escape")
    wait_for('"Replace Color" closed', 30, lambda: not xsession.find_window("Replace Color"))
    note("OK: both of Replace Color's pickers show the eyedropper")

    # Edit, Select All and Copy: Paste is offered (its icon drawn as Open's is); Edit, Paste: the
    # Paste Picture panel, its text in lines of the panel's width; its Cancel ends the paste.
    def edit_menu(key):
        x.click(main.left + main.width // 2, main.bottom - 8, settle=0.3)
        x.keys("Alt_L", "e")
        x.keys(key, settle=0.8)
    edit_menu("a")
    edit_menu("c")
    shot = x.screenshot()
    shot.save_png(os.path.join(home, "copied.png"))
    paste, opened = [icon_contrast(shot, main.left + BAR_ICONS[name] - 18, main.top + 26,
                                   main.left + BAR_ICONS[name] + 18, main.top + 62) for name in ("Paste", "Open")]
    note("after Copy: the Paste icon's ink %.0f, Open's %.0f" % (paste, opened))
    if paste < 0.9 * opened:
        fail("after Copy the Paste icon's ink is %.0f, Open's %.0f: Paste is not offered" % (paste, opened))
    edit_menu("p")
    pasting = wait_for('the "Paste Picture" panel after Copy and Paste', 20,
                       lambda: xsession.find_window("Paste Picture"))
    time.sleep(0.6)
    shot = x.screenshot()
    shot.save_png(os.path.join(home, "paste-panel.png"))
    face = ground(shot, pasting.left + 2, pasting.top + PANEL_CAPTION, pasting.right - 2, pasting.bottom - 2)
    text_rows = [yy for yy in range(pasting.top + PANEL_CAPTION + 4, pasting.top + PANEL_CAPTION + 60)
                 if any(xsession.distance(shot.pixel(xx, yy), face) > 80 for xx in range(pasting.left + 8, pasting.right - 8))]
    # A line of its text is some 12 rows high.
    note("the Paste Picture panel's text over %d rows" % len(text_rows))
    if len(text_rows) < 24:
        fail("the Paste Picture panel's text stands in %d rows: one line, cut at the panel's edge" % len(text_rows))
    x.click(*pasting.at(*PASTE_CANCEL), settle=0.5)
    wait_for('"Paste Picture" closed by its Cancel', 20, lambda: not xsession.find_window("Paste Picture"))
    note("OK: Copy offers Paste, which shows its panel with its whole text")

    # Two more pictures opened from File Open: the recent-file list holds c.png, b.png, a.png.
    for name in ("b.png", "c.png"):
        x.click(main.left + main.width // 2, main.bottom - 8, settle=0.3)
        x.keys("Alt_L", "f")
        x.keys("o")
        wait_for('the "Open" dialog for %s' % name, 30, lambda: xsession.find_window("Open"))
        time.sleep(0.8)
        x.type_path(os.path.join(home, name))
        x.keys("Return")
        wait_for('the window "Sodwick Retoucher - %s"' % name, 30,
                 lambda: xsession.find_window("Sodwick Retoucher - " + name))
        time.sleep(0.5)
    main = xsession.find_window("Sodwick Retoucher - c.png")
    # File's items: New (highlighted as it opens), Open, Save, Save As, then the recent files.
    x.click(main.left + main.width // 2, main.bottom - 8, settle=0.3)
    x.keys("Alt_L", "f", settle=0.5)
    for _ in range(4):
        x.keys("Down", settle=0.1)
    for entry in (2, 3):
        x.keys("Down", settle=0.8)
        shot = x.screenshot()
        shot.save_png(os.path.join(home, "recent-%d.png" % entry))
        if help_bar_ink(shot, main) < 30:
            fail("with File's recent entry %d highlighted the help bar shows no text (%d inked pixels)" %
                 (entry, help_bar_ink(shot, main)))
    x.keys("Escape", settle=0.1)
    x.keys("Escape", settle=0.3)
    log = open(os.path.join(home, "program-output.txt"), errors="replace").read()
    missing = sorted(set(re.findall(r"String table has no text (\d+)", log)))
    if missing:
        fail("with File's recent entries highlighted the log misses the texts %s" % missing)
    note("OK: File's recent entries 2 and 3 show their prompt in the help bar")

    # Help, About: a box of its own drawing, which the window manager frames with no title bar.
    x.click(main.left + main.width // 2, main.bottom - 8, settle=0.3)
    x.keys("Alt_L", "h")
    x.keys("a")
    about = wait_for("the about box", 30, about_box)
    time.sleep(1.0)
    shot = x.screenshot()
    shot.save_png(os.path.join(home, "about.png"))
    # Its picture names the program: light letters on its band, as many as the name has.
    left, top, right, bottom = ABOUT_NAME_ROW
    band = collections.Counter(shot.pixel(xx, yy) for yy in range(about.top + top, about.top + bottom)
                               for xx in range(about.left + left, about.left + right)).most_common(1)[0][0]
    letters = column_runs({(xx, yy) for yy in range(about.top + top, about.top + bottom)
                           for xx in range(about.left + left, about.left + right)
                           if lightness(shot.pixel(xx, yy)) - lightness(band) > 80})
    note("the about box's band %s holds %d light letters" % (band, len(letters)))
    if len(letters) != len(PROGRAM_NAME.replace(" ", "")):
        fail("the about box's band shows %d letters, not the %d of \"%s\": its picture does not name the program" %
             (len(letters), len(PROGRAM_NAME.replace(" ", "")), PROGRAM_NAME))
    frame = xsession.frame_of(about)
    extents = subprocess.run(["xprop", "-id", hex(about.id), "_NET_FRAME_EXTENTS"], capture_output=True,
                             text=True).stdout
    note("about box %s, frame %s, %s" % (about, frame, extents.strip()))
    if frame and tuple(frame) != (about.left, about.top, about.right, about.bottom):
        fail("the window manager frames the about box with %s around %s: it has a title bar" % (frame, about))
    if re.search(r"=\s*\d+,\s*\d+,\s*[1-9]", extents):
        fail("the about box has a window manager's title bar: %s" % extents.strip())
    x.click(about.left + about.width // 2, about.top + about.height // 2, settle=0.5)
    wait_for("the about box closed by a click", 20, lambda: not about_box())
    note("OK: the about box has no title bar and closes on a click")

    def stroke(tool, x0, x1, y):
        """The tool from the Tools menu, a drag with the left button from x0 to x1."""
        x.keys("Alt_L", "t")
        x.keys(tool)
        x.move(x0, y)
        x.button(1, True)
        x.glide(x1, y, steps=8)
        x.button(1, False)

    # Clone as its panel says, a right click taking the source: its help bar says "Right-click"
    # as the panel's text does (the word drawn alike). A Draw stroke (red), a right click on its
    # middle, a Clone drag further down and left, File Save As cloned.tga: the file holds the
    # stroke's red in a second band, left of and below it, which the source the tool starts with
    # (50 pixels up and left of the brush, plain green there) could not give.
    stroke("d", cx - 40, cx + 40, cy + 60)
    cloning, shot = from_tools("c", "Clone Options", "clone", settle=0.6)
    left, top, right, bottom = CLONE_PANEL_TEXT
    word = first_word(shot, cloning.left + left, cloning.top + top, cloning.left + right, cloning.top + bottom)
    found = best_match(word, shot, main.left + 2, main.bottom - 26, main.left + 500, main.bottom - 2)
    note("the Clone panel's first word (%d pixels, %d wide) found in the help bar at %.2f" %
         (len(word), max(xx for xx, _ in word) + 1, found))
    if found < 0.8:
        fail("the Clone tool's help bar does not say \"Right-click\" as its panel does (best match %.2f)" % found)
    x.right_click(cx, cy + 60)
    stroke("c", cx - 110, cx - 70, cy + 110)
    cloned = os.path.join(home, "cloned.tga")
    x.click(main.left + main.width // 2, main.bottom - 8, settle=0.3)
    # The dialog opens in c.png's folder: the name alone is typed.
    file_dialog(x, editor, "a", "Save As", os.path.basename(cloned))
    wait_for("cloned.tga written", 30, lambda: os.path.exists(cloned))
    width, height, pixel = read_tga(cloned)
    bands = runs(yy for yy in range(height) if any(pixel(xx, yy) == (255, 0, 0) for xx in range(width)))
    spans = [[xx for xx in range(width) if any(pixel(xx, yy) == (255, 0, 0) for yy in range(a, b + 1))]
             for a, b in bands]
    note("cloned.tga: red rows in bands %s, columns %s" % (bands, [(c[0], c[-1]) for c in spans]))
    if len(bands) != 2 or not spans[1][-1] < spans[0][-1] or not spans[1][0] < spans[0][0]:
        fail("cloned.tga holds red in the bands %s (columns %s), not the stroke and its copy left of and below it" %
             (bands, [(c[0], c[-1]) for c in spans]))
    note("OK: the Clone tool's help bar says Right-click, and a right click took the source the stroke copied")

    # A stroke leaves the picture changed; New asks whether to save it, and SIGTERM while the
    # box asks ends the program within 5 s with exit code 0.
    x.click(main.left + main.width // 2, main.bottom - 8, settle=0.3)
    stroke("d", cx - 40, cx + 40, cy - 60)
    x.keys("Control_L", "n")
    box = wait_for("the box asking to save the changed picture", 30,
                   lambda: [w for w in xsession.windows() if w.title == "Sodwick Retoucher" and w.width > 100])
    note("the box: %s" % box[0])
    terminated(editor, "the save prompt of a changed picture")

    # What a scheme chosen while the program ran drew, against a start in that scheme.
    scheme_fresh["Dark"] = fresh_start("Dark", list(PANELS))
    scheme_fresh["Medium"] = fresh_start("Medium", ["Fill Options", "Selection Options"], broken=True)
    for scheme in ("Dark", "Medium", "Light"):
        compare_with_fresh(scheme, scheme_run[scheme], scheme_fresh[scheme])
    note("OK: a scheme chosen while the program runs draws its panels, Program Settings, help bar and view as a "
         "fresh start in it does")
finally:
    ended_well(editor, wm, home)
print("OK: panel snapped and followed the window, outline inverted, Ctrl+O where the keys are, the bars and "
      "their icons in the three schemes, the recent entries' prompts, the about box without title bar, "
      "SIGTERM at the save prompt: exit code 0")
