# The photo program's own help topics and its Program Settings.
import collections
import os
import re
import shutil
import signal
import subprocess
import time

import make_photo_data
import xsession
from zezavplan.session import *  # noqa: F401,F403
from zezavplan.scene3d import open_design_wizard


def terminated(photo, name):
    """SIGTERM, as a logout sends it: the program ends within 5 s with exit code 0 and "Close
    complete" last in its log (killed past that, so the step goes on)."""
    photo.send_signal(signal.SIGTERM)
    began = time.time()
    try:
        photo.wait(5)
    except subprocess.TimeoutExpired:
        shot(name + "-still-running")
        photo.kill()
        photo.wait()
    took = time.time() - began
    last = text_of(photo_log).rstrip("\n").split("\n")[-1]
    check(name + "-terminated", took < 5 and photo.returncode == 0 and last.endswith("Close complete"),
          "exit code 0 within 5 s of SIGTERM, the log ending 'Close complete'",
          "%s after %.1f s, exit code %d, the last log line %r" % ("ended" if took < 5 else "killed", took,
                                                                 photo.returncode, last))


# ---- photovariants: the photo program's own help topics ----
# Step "photovariants": the desktop's opener is a script that notes
# what it is asked to open. F1 in the new design (at most one object, no tool topic, no panel
# rows) opens the overview topic 575 of the photo help; a mask drawn over the lawn and left
# selected, F1 opens the topic of the selected mask's panel, 250. F1 then asks the help of what
# has the focus, each a page of the photo help: the Rotate tool's own topic (256), the Region
# tool's panel (237: the tool has none), the Program Settings' second page, Graphics (its topic 0,
# the contents), and its third, User Interface (454), each once its tab is clicked, F3's
# Environment settings (287) and the Picture Import Wizard's first page (290). The 3D Design
# Wizard's first and second pages each open its topic, 294, and that page tells the wizard: titled
# as the wizard's window, "3D Design Wizard", its steps the wizard's pages one by one (the first
# page's words, the second's "Run Sodwick Designer" and its words after the run), no tool's
# steps. Then F9's Program Settings over the unsaved mask, and
# SIGTERM: ended within 5 s, exit code 0, the mask kept as the backup.
SETTINGS_GRAPHICS_TAB = (120, 21)   # the second tab, in the dialog's inside


def help_page_told(path):
    """Whether the help page tells something: its title, at least three paragraphs and four list
    items (steps, controls, keys), and 80 words or more."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    words = re.findall(r"[A-Za-z]+", re.sub(r"<[^>]+>", " ", text))
    return bool(re.search(r"<title>[^<]+</title>", text)) and text.count("<p>") >= 3 and \
        text.count("<li>") >= 4 and len(words) >= 80


# The 3D Design Wizard's pages as their texts begin, in order: the welcome, the page that runs
# the 3D program and what it says after the run, the last page's import.
DESIGN_WIZARD_PAGES = ["This wizard will help you import a 3D design created using",
                       "Click the button below to run", "Run Sodwick Designer",
                       "This wizard will continue after you close", "Your 3D design is ready to be imported"]


def design_wizard_told(path):
    """Whether the help page tells the 3D Design Wizard (and what it tells instead)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    title = re.search(r"<title>([^<]*)</title>", text)
    steps = " ".join(re.sub(r"<[^>]+>", "", s) for s in re.findall(r"<li>(.*?)</li>", text[text.find("<ol>"):
                                                                                          text.find("</ol>")]))
    steps = steps.replace("&quot;", '"').replace("&#x27;", "'")
    places = [steps.find(p) for p in DESIGN_WIZARD_PAGES]
    ok = bool(title) and title.group(1) == "3D Design Wizard" and all(p >= 0 for p in places) and \
        places == sorted(places) and "Click in the view" not in steps
    return ok, "titled %r, steps %r" % (title.group(1) if title else None, steps[:600])


def run_photo_variants():
    opener_dir = os.path.join(home, "bin")
    os.makedirs(opener_dir, exist_ok=True)
    opened_list = os.path.join(home, "opened.txt")
    with open(os.path.join(opener_dir, "xdg-open"), "w") as f:
        f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' % opened_list)
    os.chmod(os.path.join(opener_dir, "xdg-open"), 0o755)
    opener_env = dict(env, PATH=opener_dir + ":" + os.environ.get("PATH", ""))
    photo = subprocess.Popen([photo_program], env=opener_env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    notices = []

    def keep_notice(window):
        time.sleep(1.0)
        picture = settled(4)
        picture.save_png(os.path.join(pictures, "variants-0-notice.png"))
        notices.append((picture, xsession.find_window("Video Card Compatibility Check") or window))
    first = close_start_windows(photo, photo_title, photo_log, keep_notice)
    main = main_window(photo_title)
    first.save_png(os.path.join(pictures, "variants-0-start.png"))
    if dark_grounds:
        check_dark_start(first, main, notices)
    points = photo_points(first, (main.left, main.top, main.right, main.bottom))
    if not points:
        raise StepFailed("the default photograph was not found in the view")

    def opened():
        try:
            with open(opened_list, encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def help_opened(topic):
        name = "topic_%d.html" % topic
        return lambda: name in opened()

    focus(photo_title)
    x.click(*photo_screen(points, make_photo_data.PROBES["sky"]), settle=1.0)
    x.keys("F1", settle=1.0)
    wait_for("the overview topic opened", 30, help_opened(575))
    check("variants-help-overview", help_opened(575)(), "topic_575.html opened", opened())

    photo_add_tool("Mask")
    draw_photo_outline(points, SHAPES_MASK)
    focus(photo_title)
    x.keys("Escape", settle=0.5)
    settled(6)
    shot("variants-1-mask")
    x.keys("F1", settle=1.0)
    wait_for("the selected mask's topic opened", 30, help_opened(250))
    check("variants-help-mask", help_opened(250)(), "topic_250.html opened", opened())

    def asked_after_f1(what):
        """F1 with real X input; the name of the page the opener was asked for, once the file
        exists in the photo help folder."""
        before = len(opened().splitlines())
        x.keys("F1", settle=0.5)
        wait_for("a help page for F1 %s" % what, 30, lambda: len(opened().splitlines()) > before)
        page = opened().splitlines()[-1]
        check("variants-help-page", "/help/sodwickphoto/" in page and os.path.isfile(page),
              "a page of help/sodwickphoto/ for F1 %s" % what, page)
        told = help_page_told(page)
        check("variants-help-words", told, "a title, paragraphs and steps on the page for F1 %s" % what, page)
        note("help: F1 %s asked for %s" % (what, page))
        return os.path.basename(page)

    focus(photo_title)
    x.keys("Escape", settle=0.5)
    main = main_window(photo_title)
    x.click(main.left + SETTINGS_ROTATE_ICON[0], main.top + SETTINGS_ROTATE_ICON[1], settle=1.0)
    asked = asked_after_f1("with the Rotate tool")
    check("variants-help-tool", asked == "topic_256.html", "topic_256.html", asked)
    photo_add_tool("Region")
    focus(photo_title)
    asked = asked_after_f1("with the Region tool's panel")
    check("variants-help-panel", asked == "topic_237.html", "topic_237.html", asked)
    x.keys("Escape", settle=0.5)
    focus(photo_title)
    x.keys("F9", settle=1.0)
    dialog = wait_for("the Program Settings dialog", 60, lambda: xsession.find_window("Program Settings"))
    time.sleep(1.0)
    pages = []
    for tab, name in ((SETTINGS_GRAPHICS_TAB, "graphics"), (SETTINGS_UI_TAB, "ui")):
        x.click(*dialog.at(*tab), settle=1.0)
        shot("variants-help-settings-%s" % name)
        pages.append(asked_after_f1("on the Program Settings' %s page" % name))
    check("variants-help-tab-pages", pages == ["index.html", "topic_454.html"],
          "the contents (Graphics has topic 0) and topic_454.html (User Interface)", pages)
    x.keys("Escape", settle=0.5)
    wait_for("the Program Settings to close", 30, lambda: xsession.find_window("Program Settings") is None)
    # F3's Environment settings, a dialog of one page: its own topic, Day and night (the
    # designer's 793 in the photo program's numbers).
    focus(photo_title)
    x.keys("F3", settle=1.0)
    wait_for("the Environment settings", 60, lambda: xsession.find_window("Environment settings"))
    time.sleep(1.0)
    asked = asked_after_f1("in the Environment settings")
    check("variants-help-dialog", asked == "topic_287.html", "topic_287.html", asked)
    x.keys("Escape", settle=0.5)
    wait_for("the Environment settings to close", 30, lambda: xsession.find_window("Environment settings") is None)
    wizard = open_picture_wizard()
    shot("variants-help-wizard")
    asked = asked_after_f1("on the Picture Import Wizard's first page")
    check("variants-help-wizard", asked == "topic_290.html", "topic_290.html", asked)
    x.keys("Escape", settle=0.5)
    wait_for("the wizard to close", 30, lambda: xsession.find_window("Picture Import Wizard") is None)
    wizard = open_design_wizard()
    time.sleep(1.0)
    shot("variants-help-design-wizard-1")
    asked = [asked_after_f1("on the 3D Design Wizard's first page")]
    wizard_next(wizard)
    shot("variants-help-design-wizard-2")
    asked.append(asked_after_f1("on the 3D Design Wizard's second page"))
    told = design_wizard_told(opened().splitlines()[-1])
    # Past its first page the wizard asks whether to cancel: Yes, the question's first button.
    windows_before = set(w.id for w in xsession.windows())
    x.keys("Escape", settle=1.0)
    wait_for("the wizard's question", 30, lambda: [w for w in xsession.windows() if w.id not in windows_before and
                                                  xsession.viewable(w.id) and 40 < w.width < 700])
    x.keys("Return", settle=1.0)
    wait_for("the 3D Design Wizard to close", 30, lambda: xsession.find_window("3D Design Wizard") is None)
    check("variants-help-design-wizard", asked == ["topic_294.html"] * 2 and told[0],
          "topic_294.html on both pages, titled '3D Design Wizard', its steps the wizard's pages in order "
          "and no tool's", "%s: %s" % (asked, told[1]))
    # Program Settings open over the unsaved mask; SIGTERM, as a logout sends it, ends the
    # program within 5 s with exit code 0 and "Close complete" last in its log, the design kept
    # as its automatic backup with the mask in it.
    focus(photo_title)
    x.keys("F9", settle=1.0)
    wait_for("the Program Settings dialog", 60, lambda: xsession.find_window("Program Settings"))
    time.sleep(1.0)
    shot("variants-2-settings-over-the-mask")
    terminated(photo, "variants")
    kept = [os.path.join(folder, f) for folder, _, files in os.walk(os.path.join(home, "Documents"))
            if os.sep + "AutoBackup" in folder for f in files if f.endswith(".swh")]
    check("variants-kept", any(saved_objects(k, "ZezavMask") for k in kept),
          "the unsaved design kept as its automatic backup, with its mask", kept or "no backup")


def check_dark_start(picture, main, notices):
    """The start after photosettings chose Dark: each themed part of the frame within 4 levels of
    what the scheme chosen while running drew; the compatibility notice on the Dark ground, its
    text box white with dark letters, as the notice's box is made."""
    grounds = frame_grounds(picture, main)
    check("variants-dark-start-grounds", all(sum(abs(a - b) for a, b in zip(grounds[name], dark_grounds[name])) / 3.0 <= 4
                                             for name in FRAME_GROUNDS),
          "the palette, tool box, panel and help bar as the Dark scheme chosen while running drew them: %r" %
          dark_grounds, grounds)
    if not notices:
        check("variants-dark-notice", False, "the compatibility notice at the start", "none seen")
        return
    shown, notice = notices[0]
    ground = shown.mean(*notice.at(*NOTICE_GROUND[:2]), *notice.at(*NOTICE_GROUND[2:]))
    box = notice.at(*NOTICE_TEXT[:2]) + notice.at(*NOTICE_TEXT[2:])
    white = shown.share_near(*box, (255, 255, 255), 8)
    letters = shown.share(*box, lambda c: sum(c) < 3 * 100)
    check("variants-dark-notice", ground is not None and abs(sum(ground) / 3.0 - sum(DARK_BACK) / 3.0) <= 4 and
          white > 0.6 and letters > 0.01,
          "the notice's ground at the Dark BackColor %r, its text box white with dark letters" % (DARK_BACK,),
          "ground %r, the box %.0f%% white, %.1f%% dark" % (ground, 100 * white, 100 * letters))


# ---- photosettings: the photo program's own Program Settings ----
# Step "photosettings": F9 opens "Program Settings" on its Backup tab;
# a click on the "User Interface" tab, the colour scheme list given the keys and "Medium" chosen,
# then OK; once more with "Dark". The frame's themed bars (palette and panel) must have turned
# darker each time and stay dark after OK, and the profile must hold "UITheme=2" and the tab shown.
# In each scheme, Light at the start, every icon of the tool bar and the tool box stands out from
# its bar, and the disabled ones of a new design (nothing selected, nothing done, nothing cut)
# are drawn fainter than every enabled one, still drawn. In Dark the picture wizard's pages,
# its picture page with a picture chosen, show nothing white: the pages take the scheme's ground
# as their texts do; and its "Are you sure you want to cancel the wizard?" stands on the wizard's
# dark ground too, under the program's caption. A lamp placed in Dark keeps its panel open while
# Light, Dark, Medium and Dark are chosen through the Settings menu: after each switch its labels
# (Width, Height, Rotate about X, Color, Brightness, Light size) stand against their ground as in
# the same panel made anew in that scheme, and its rows beside the thumbnail and the colour swatch
# take the scheme's ground.


SETTINGS_UI_TAB = (205, 21)      # the third tab, in the dialog's inside (tab bar at 8, 8)
SETTINGS_SCHEME_LIST = (140, 48)  # the "Color scheme:" list on the page below the tabs
SETTINGS_PICTURE_ICON = (611, 43)  # the tool bar's Picture icon, in the frame's inside
SETTINGS_ROTATE_ICON = (22, 157)   # the tool box's Rotate icon
SETTINGS_LIGHT_AT = (300, 690)     # picture pixels on the lawn
SETTINGS_LIGHT_MODEL = (850, 206)  # the light panel's model picture, in the frame's inside
SETTINGS_CAPTION = (227, 434, 325, 446)  # "Current Selection:" in the browser's inside
SETTINGS_PANE = (230, 500, 900, 650)     # the pane below its texts
HEADER_ICON_FROM_RIGHT, HEADER_ICON_Y = 307, 111  # the panel title's class icon, from the frame's top right
# The icons' centres in the frame's inside: the tool bar's row above the captions, the tool
# box's column down the left.
TOOLBAR_ICONS_Y = 43
TOOLBAR_ENABLED = {"Open": 122, "Save": 167, "Print": 213, "Plant": 513, "Region": 561, "Picture": 610,
                   "Accessory": 667, "Edging": 724, "Retaining Wall": 780, "Light": 835, "Mask": 885, "Text": 931}
TOOLBAR_DISABLED = {"Undo": 25, "Redo": 71, "Cut": 263, "Copy": 309, "Paste": 356, "Bring to Front": 408,
                    "Send to Back": 460}
TOOLBOX_ICONS_X = 22
TOOLBOX_ENABLED = {"Rotate": 156, "Scale": 198, "Pan": 244, "Zoom": 286, "Zoom to Selection": 328,
                   "Zoom to Rectangle": 370}


def icon_ink(picture, left, top):
    """How far an icon's ink stands from its bar: its 30 pixels farthest from it in the 36 x 33
    box about the icon whose centre is (left, top)."""
    return picture.ink(left - 18, top - 16, left + 18, top + 17, 30)


def check_icons(scheme, picture, main):
    """Every enabled icon of the tool bar and the tool box at least 90 levels from its bar; every
    disabled one of the tool bar drawn (20 levels) and at most 0.7 of the faintest enabled one."""
    enabled = {name: icon_ink(picture, main.left + cx, main.top + TOOLBAR_ICONS_Y)
               for name, cx in TOOLBAR_ENABLED.items()}
    enabled.update({name: icon_ink(picture, main.left + TOOLBOX_ICONS_X, main.top + cy)
                    for name, cy in TOOLBOX_ENABLED.items()})
    disabled = {name: icon_ink(picture, main.left + cx, main.top + TOOLBAR_ICONS_Y)
                for name, cx in TOOLBAR_DISABLED.items()}
    xsession.check_scheme_icons(check, "settings-%s" % scheme.lower(), enabled, disabled)


def choose_scheme(points, downs, name):
    """F9's Program Settings, its User Interface tab, the colour scheme list given Down the
    times and OK."""
    focus(photo_title)
    # The view takes the keys: a click on the sky gives it the focus and selects nothing.
    x.click(*photo_screen(points, make_photo_data.PROBES["sky"]), settle=1.0)
    x.keys("F9", settle=1.0)
    # A loaded machine may drop the key: it is given again once.
    end = time.time() + 30
    while time.time() < end and not xsession.find_window("Program Settings"):
        time.sleep(0.3)
    if not xsession.find_window("Program Settings"):
        focus(photo_title)
        x.keys("F9", settle=1.0)
    scheme_in_settings(downs, "settings-2-%s-chosen" % name)


def scheme_in_settings(moves, name):
    """In the Program Settings dialog opening: its User Interface tab, the colour scheme list given
    the moves (Down for a positive count, Up for a negative one), a screenshot of the choice kept
    under the name, and OK."""
    dialog = wait_for("the Program Settings dialog", 60, lambda: xsession.find_window("Program Settings"))
    time.sleep(1.0)
    dialog = xsession.find_window("Program Settings") or dialog
    x.click(*dialog.at(*SETTINGS_UI_TAB), settle=1.0)
    x.click(*dialog.at(*SETTINGS_SCHEME_LIST), settle=1.0)
    for _ in range(abs(moves)):
        x.keys("Down" if moves > 0 else "Up", settle=0.4)
    time.sleep(0.6)
    shot(name)
    # Return takes the list's choice; when the list was closed it is the dialog's OK already.
    x.keys("Return", settle=1.5)
    if xsession.find_window("Program Settings"):
        # OK at the dialog's lower right, left of Cancel and Help.
        x.click(*dialog.at(dialog.width - 218, dialog.height - 20), settle=1.0)
    wait_for("the dialog to close", 30, lambda: xsession.find_window("Program Settings") is None)


def profile_lines():
    """The lines of the photo program's profile as written so far (blanks and CRs dropped)."""
    profile = os.path.join(home, ".config", "Brackenfold", "Sodwick Designer 2023", "Zezav", "profile.ini")
    if not os.path.exists(profile):
        return []
    with open(profile, "rb") as f:
        return f.read().decode("utf-8", errors="replace").replace("\r", "").replace(" ", "").split("\n")


def first_white_field(picture, dialog, below):
    """The middle of the topmost white field (a run of 24 or more pure white pixels) in the
    dialog's left half, below the given height of its inside: on the Backup tab, "Backup every"."""
    for y in range(dialog.top + below, dialog.bottom - 40):
        run = 0
        for px in range(dialog.left + 4, dialog.left + dialog.width // 2):
            run = run + 1 if picture.pixel(px, y) == (255, 255, 255) else 0
            if run >= 24:
                return px - run // 2, y + 6
    return None


def backup_letters(points):
    """F9's Program Settings on its Backup tab: "abc" typed into "Backup every" and Return. The
    program says so in a warning box of its own, with the program's caption, over the dialog,
    which stays open; once the box is closed by Return and the dialog by Escape the profile's
    AutoBackupFreq is what it was. (The box's words, "Enter an integer.", are the window layer's
    and are checked where its exchange is tested: the X server does not give a box's text.)"""
    stored = [line for line in profile_lines() if line.startswith("AutoBackupFreq=")]
    focus(photo_title)
    x.click(*photo_screen(points, make_photo_data.PROBES["sky"]), settle=1.0)
    x.keys("F9", settle=1.0)
    dialog = wait_for("the Program Settings dialog", 60, lambda: xsession.find_window("Program Settings"))
    time.sleep(1.0)
    dialog = xsession.find_window("Program Settings") or dialog
    page = settled(4)
    page.save_png(os.path.join(pictures, "settings-0-backup.png"))
    field = first_white_field(page, dialog, 44)
    if not field:
        raise StepFailed('no white "Backup every" field on the Backup tab')
    x.click(*field, settle=0.5)
    x.keys("Control_L", "a", settle=0.2)
    x.type("abc")
    before = set(w.id for w in xsession.windows())
    x.keys("Return", settle=1.0)
    boxes = []
    try:
        boxes = wait_for("a message over the Program Settings", 30, lambda: [
            w for w in xsession.windows() if w.id not in before and xsession.viewable(w.id) and w.width > 40])
    except StepFailed:
        pass
    warned = None
    if boxes:
        box = boxes[0]
        picture = settled(3)
        picture.save_png(os.path.join(pictures, "settings-0-backup-letters.png"))
        # The warning sign: yellow in the box's left part.
        warned = picture.share(box.left, box.top, box.left + box.width // 3, box.bottom,
                               lambda c: c[0] > 200 and c[1] > 180 and c[2] < 90)
        x.keys("Return", settle=1.0)
        wait_for("the message to close", 30, lambda: box.id not in [w.id for w in xsession.windows()
                                                                    if xsession.viewable(w.id)])
    open_now = xsession.find_window("Program Settings") is not None
    check("settings-backup-letters-said", boxes and boxes[0].title == photo_title and len(boxes) == 1 and
          warned and warned > 0.02, '"abc" in "Backup every" and Return: one warning box captioned "%s"' % photo_title,
          "%s, %.1f%% yellow" % (boxes, 100 * (warned or 0)) if boxes else
          "no box; the dialog %s" % ("open" if open_now else "closed"))
    check("settings-backup-letters-kept-open", open_now, "the Program Settings still open after the message",
          "closed")
    if xsession.find_window("Program Settings"):
        x.keys("Escape", settle=1.0)
        wait_for("the dialog to close", 30, lambda: xsession.find_window("Program Settings") is None)
    now = [line for line in profile_lines() if line.startswith("AutoBackupFreq=")]
    check("settings-backup-letters-not-stored", now == stored, "AutoBackupFreq in profile.ini as before (%s)" % stored,
          now)


def wizard_white(name, but=None):
    """The share of the picture wizard's inside that is white, but for a rectangle of the page (the
    page 21, 21 into the wizard), its screenshot kept."""
    wizard = xsession.find_window("Picture Import Wizard")
    picture = settled(4)
    picture.save_png(os.path.join(pictures, "settings-5-wizard-%s.png" % name))
    if not wizard:
        return 1.0
    white = picture.share_near(wizard.left, wizard.top, wizard.right, wizard.bottom, (255, 255, 255), 24)
    if not but:
        return white
    left, top = wizard.at(21 + but[0], 21 + but[1])
    right, bottom = wizard.at(21 + but[2], 21 + but[3])
    kept = picture.share_near(left, top, right, bottom, (255, 255, 255), 24) * (right - left) * (bottom - top)
    return white - kept / (wizard.width * wizard.height)


# The Dark theme's grounds (data/ui/theme/dark/uitheme_dark.txt: BackColor, HelpbarBackColor).
DARK_BACK, DARK_HELPBAR = (48, 50, 56), (40, 42, 47)
# The frame's themed parts, boxes of ground in the frame's inside, clear of icons and texts.
FRAME_GROUNDS = {"palette": (240, 26, 250, 86), "tool box": (4, 401, 40, 541),
                 "panel": (-300, 301, -40, 541), "help bar": (-200, -22, -20, -4)}
# The compatibility notice's ground (below its text box, left of its buttons) and its text box,
# in its inside.
NOTICE_GROUND, NOTICE_TEXT = (100, 327, 300, 335), (20, 20, 250, 150)
# The grounds the Dark scheme chosen while running drew (photosettings), for the start in Dark.
dark_grounds = {}


def frame_grounds(picture, main):
    """The mean colour of each of FRAME_GROUNDS (a negative x counts from the frame's right, a
    negative y from its bottom)."""
    def edge(v, low, high):
        return high + v if v < 0 else low + v
    return {name: picture.mean(edge(l, main.left, main.right), edge(t, main.top, main.bottom),
                               edge(r, main.left, main.right), edge(b, main.top, main.bottom))
            for name, (l, t, r, b) in FRAME_GROUNDS.items()}


def dark_view_white(picture, main):
    """The share of white in the view's strip above the photograph (the plan view is cleared to
    white in every scheme)."""
    return picture.share_near(main.left + 60, main.top + 100, main.left + 640, main.top + 170, (255, 255, 255), 4)


def accessory_header(name, main):
    """The Accessory tool chosen from the Add menu: its panel's screenshot, kept, and the ink of
    the title's class icon against the title row (the 36 x 36 box about its centre) with the share
    of white in that box (the 26 x 26 box about its centre, inside the icon); Escape then ends
    the tool."""
    photo_add_tool("Accessory")
    picture = settled(4)
    picture.save_png(os.path.join(pictures, "settings-6-%s-accessory.png" % name))
    cx, cy = main.right - HEADER_ICON_FROM_RIGHT, main.top + HEADER_ICON_Y
    box = (cx - 13, cy - 13, cx + 13, cy + 13)
    ink = picture.ink(*box, inked=30)
    white = picture.share_near(*box, (255, 255, 255), 16)
    focus(photo_title)
    x.keys("Escape", settle=0.5)
    return ink, white


# A selected lamp's panel, in the frame's inside: boxes of its labels (each one text on the row's
# ground), and of the rows' grounds right of the model's thumbnail and of the colour swatch.
LAMP_LABELS = {"Width": (713, 298, 800, 314), "Height": (713, 346, 800, 362),
               "Rotate about X": (713, 370, 800, 386), "Color": (713, 571, 800, 587),
               "Brightness": (713, 596, 800, 612), "Light size": (713, 620, 800, 636)}
LAMP_GROUNDS = {"beside the thumbnail": (936, 171, 990, 246), "beside the swatch": (900, 573, 1000, 586)}


def scheme_by_menu(moves, name):
    """Settings > "Program Settings...", then the colour scheme given the moves and OK
    (scheme_in_settings), with the keyboard from the help bar: nothing in the view is clicked, so
    what is selected stays so."""
    focus(photo_title)
    x.keys("Alt_L", "s", settle=0.8)
    for _ in range(3):  # past Angle Snap, Set Plant Growth and Environment Settings
        x.keys("Down", settle=0.2)
    x.keys("Return", settle=1.0)
    scheme_in_settings(moves, "settings-7-lamp-%s-chosen" % name)


def lamp_panel(main, name):
    """The selected lamp's panel, settled: each label's ink against its box's ground (Picture.ink
    of its 30 pixels farthest from the box's commonest colour) with that ground, and the rows'
    grounds beside the thumbnail and the swatch (their commonest colours); the screenshot kept."""
    x.move(main.left + 360, main.bottom - 6)
    picture = settled(4)
    picture.save_png(os.path.join(pictures, "settings-7-lamp-%s.png" % name))
    def box(b):
        return main.left + b[0], main.top + b[1], main.left + b[2], main.top + b[3]
    def commonest(b):
        left, top, right, bottom = box(b)
        counts = collections.Counter(picture.pixel(px, py) for py in range(top, bottom) for px in range(left, right))
        return counts.most_common(1)[0][0]
    labels = {label: (round(picture.ink(*box(b), inked=30)), commonest(b)) for label, b in LAMP_LABELS.items()}
    return labels, {ground: commonest(b) for ground, b in LAMP_GROUNDS.items()}


def lamp_panel_through_schemes(main, points, lamp, scheme, switches):
    """The lamp selected at the screen point lamp, its panel made in the scheme shown (scheme): each
    of the switches (a scheme and the list's moves to it) chosen through the Settings menu while
    the panel stays open, the panel's labels' inks against their grounds within 8 levels of the
    same panel made anew in that scheme (the lamp let go by a click on the sky and selected again),
    their grounds within 4 levels, and the rows' grounds beside the thumbnail and the colour
    swatch at the scheme's BackColor (its theme file) within 4."""
    made = {scheme: lamp_panel(main, scheme.lower() + "-made")}
    for scheme, moves in switches:
        scheme_by_menu(moves, scheme.lower())
        kept = lamp_panel(main, scheme.lower() + "-kept")
        if scheme not in made:
            x.click(*photo_screen(points, make_photo_data.PROBES["sky"]), settle=1.0)
            x.click(*lamp, settle=1.5)
            made[scheme] = lamp_panel(main, scheme.lower() + "-made")
        fresh = made[scheme]
        back = theme_back(scheme)
        note("settings: the lamp's panel in %s kept open %r, made anew %r" % (scheme, kept, fresh))
        apart = {label: (kept[0][label][0], fresh[0][label][0]) for label in LAMP_LABELS
                 if abs(kept[0][label][0] - fresh[0][label][0]) > 8 or
                 xsession.distance(kept[0][label][1], fresh[0][label][1]) > 4}
        check("settings-lamp-%s-labels" % scheme.lower(), not apart,
              "every label's ink within 8 levels of the lamp's panel made in %s, on its ground" % scheme,
              apart or kept[0])
        check("settings-lamp-%s-grounds" % scheme.lower(),
              all(xsession.distance(c, back) <= 4 for c in kept[1].values()),
              "the rows beside the thumbnail and the swatch on the %s BackColor %r" % (scheme, back), kept[1])


def theme_back(scheme):
    """A scheme's BackColor, read from its theme file as a start in it reads it."""
    name = scheme.lower()
    with open(os.path.join(source_dir, "data", "ui", "theme", name, "uitheme_%s.txt" % name), encoding="utf-8") as f:
        for line in f:
            key, _, value = line.partition("=")
            if key.strip() == "BackColor":
                return tuple(int(v) for v in value.split(","))
    raise StepFailed("no BackColor in the %s theme file" % name)


def run_photo_settings():
    photo, _, points = started_photo_design()
    main = main_window(photo_title)

    def bars(picture):
        # The palette along the top and the property panel at the right: themed, no photograph.
        top = picture.mean(main.left + 4, main.top + 30, main.right - 4, main.top + 90)
        right = picture.mean(main.right - 300, main.top + 150, main.right - 20, main.bottom - 120)
        return [sum(c) / 3.0 for c in (top, right) if c]

    def darker_than(before):
        def now():
            seen = bars(x.screenshot())
            return seen if len(seen) == 2 and len(before) == 2 and all(b < a - 20 for a, b in zip(before, seen)) \
                else None
        return now

    light_picture = settled(8)
    light = bars(light_picture)
    light_picture.save_png(os.path.join(pictures, "settings-1-light.png"))
    check_icons("Light", light_picture, main)
    light_header = accessory_header("light", main)
    backup_letters(points)

    choose_scheme(points, 1, "medium")
    try:
        wait_for("the frame's bars to turn medium", 60, darker_than(light), 0.5)
    except StepFailed:
        pass
    main = main_window(photo_title) or main
    medium_picture = settled(8)
    medium = bars(medium_picture)
    medium_picture.save_png(os.path.join(pictures, "settings-3-medium.png"))
    check("settings-frame-medium", darker_than(light)() is not None,
          "palette and panel at least 20 levels darker than %r" % (light,), medium)
    check_icons("Medium", medium_picture, main)

    choose_scheme(points, 1, "dark")

    def dark_now():
        now = bars(x.screenshot())
        return now if len(now) == 2 and len(light) == 2 and all(b < a - 40 for a, b in zip(light, now)) and \
            all(b < a - 20 for a, b in zip(medium, now)) else None
    try:
        seen = wait_for("the frame's bars to turn dark", 60, dark_now, 0.5)
    except StepFailed:
        seen = None
    main = main_window(photo_title) or main
    dark = settled(8)
    dark.save_png(os.path.join(pictures, "settings-3-dark.png"))
    check("settings-frame-dark", seen is not None and dark_now() is not None,
          "palette and panel at least 40 levels darker than %r and 20 than %r" % (light, medium), bars(dark))
    # On the dark bars the icons are drawn light: the tool bar's Picture and the tool box's
    # Rotate each hold strokes at least 80 levels brighter than the bar around them.
    for name, (cx, cy) in (("picture", SETTINGS_PICTURE_ICON), ("rotate", SETTINGS_ROTATE_ICON)):
        left, top = main.left + cx - 13, main.top + cy - 13
        ground = dark.mean(left + 28, top, left + 32, top + 26)
        brightness = lambda c: sum(c) / 3.0
        lit = dark.share(left, top, left + 26, top + 26, lambda c: ground and brightness(c) > brightness(ground) + 80)
        check("settings-dark-icon-" + name, lit > 0.03, "light strokes in the %s icon on the dark bar" % name,
              "%.1f%% of its pixels, the bar %r" % (100 * lit, ground))
    check_icons("Dark", dark, main)
    dark_header = accessory_header("dark", main)
    # The title's icon is the palette's, which Dark draws as pale strokes: on the row's own dark
    # ground they stand out as the dark strokes do on Light's, where a white tile swallows them.
    note("the Add Accessory title's icon: Light ink %.0f; Dark ink %.0f, %.0f%% white" %
         (light_header[0], dark_header[0], 100 * dark_header[1]))
    check("settings-dark-header-icon", dark_header[0] >= 0.7 * light_header[0] and dark_header[1] < 0.05,
          "the Add Accessory title's icon at least 0.7 of its Light ink (%.0f) on no white tile" % light_header[0],
          "ink %.0f, %.0f%% white" % (dark_header[0], 100 * dark_header[1]))
    # Each themed part of the frame on the Dark theme's ground, as a start in Dark draws it (the
    # next step's start measures that): the palette, the tool box, the property panel, the help
    # bar; the view around the photograph is the plan view's white.
    dark_grounds.update(frame_grounds(dark, main))
    check("settings-dark-grounds", all(abs(sum(c) / 3.0 - sum(DARK_BACK) / 3.0) <= 4 for name, c in dark_grounds.items()
                                       if name != "help bar") and
          abs(sum(dark_grounds["help bar"]) / 3.0 - sum(DARK_HELPBAR) / 3.0) <= 4,
          "the palette, tool box and panel at the Dark BackColor %r, the help bar at %r" % (DARK_BACK, DARK_HELPBAR),
          dark_grounds)
    check("settings-dark-view-white", dark_view_white(dark, main) > 0.99,
          "the plan view's white around the photograph", "%.1f%%" % (100 * dark_view_white(dark, main)))

    # The picture wizard in Dark: its welcome, type, picture, destination and last pages, then
    # Cancel and Yes to its question.
    source = os.path.join(home, "yard.jpg")
    shutil.copyfile(os.path.join(source_dir, "data", "picture2", "background", "house_wide.jpg"), source)
    wizard = open_picture_wizard(settle=1.0)
    whites = {"welcome": wizard_white("welcome")}
    wizard_next(wizard)
    # The type box's entries stand on white in every scheme, the class icons drawn on white too.
    whites["type"] = wizard_white("type", (10, 62, 350, 102))
    wizard_picture_page(wizard, source)
    whites["picture"] = wizard_white("picture")
    wizard_next(wizard)
    whites["destination"] = wizard_white("destination")
    wizard_next(wizard)
    whites["last"] = wizard_white("last")
    check("settings-dark-wizard-pages", max(whites.values()) < 0.005,
          "under 0.5% of the picture wizard's inside white on each page",
          ", ".join("%s %.1f%%" % (page, 100 * share) for page, share in whites.items()))
    windows_before = set(w.id for w in xsession.windows())
    x.keys("Escape", settle=1.0)
    question = wait_for("the wizard's question", 30, lambda: [w for w in xsession.windows() if w.id not in
                                                            windows_before and xsession.viewable(w.id)
                                                            and 40 < w.width < 700])
    # The question stands in the scheme as the wizard does, under the program's caption.
    asked = settled(3)
    asked.save_png(os.path.join(pictures, "settings-5-wizard-question.png"))
    box = question[0]
    brightness = lambda c: sum(c) / 3.0 if c else None
    ground = brightness(asked.mean(box.left + 4, box.bottom - 12, box.right - 4, box.bottom - 4))
    frame = xsession.find_window("Picture Import Wizard")
    page = brightness(asked.mean(frame.left + 20, frame.bottom - 60, frame.left + 120, frame.bottom - 40)) \
        if frame else None
    note("settings: the wizard's question %r, %dx%d, its foot %s, the wizard's %s" %
         (box.title, box.width, box.height, ground, page))
    # Yes, the box's first button: taken by Return.
    x.keys("Return", settle=1.0)
    check("settings-dark-wizard-question", ground is not None and page is not None and abs(ground - page) <= 12,
          "the question's ground within 12 levels of the wizard's %s" % page, ground)
    check("settings-wizard-question-caption", box.title == photo_title, 'the question captioned "%s"' % photo_title,
          box.title)
    if xsession.find_window("Picture Import Wizard") and xsession.viewable(question[0].id):
        x.click(question[0].left + question[0].width - 140, question[0].bottom - 24, settle=1.0)
    wait_for("the wizard to close", 30, lambda: xsession.find_window("Picture Import Wizard") is None)

    # A light placed and its panel's model picture clicked: the library browser's white
    # "Current Selection:" pane shows its caption in a dark text; the foot of the browser takes the
    # scheme's ground.
    photo_add_tool("Light")
    at = photo_screen(points, SETTINGS_LIGHT_AT)
    x.glide(*at)
    time.sleep(1.0)
    x.click(*at, settle=1.5)
    x.click(main.left + SETTINGS_LIGHT_MODEL[0], main.top + SETTINGS_LIGHT_MODEL[1], settle=1.0)
    browser = wait_for('the "Choose artwork" browser', 60, lambda: xsession.find_window("Choose artwork"))
    time.sleep(1.0)
    browser = xsession.find_window("Choose artwork") or browser
    chosen = shot("settings-4-dark-browser")
    left, top = browser.at(*SETTINGS_CAPTION[:2])
    right, bottom = browser.at(*SETTINGS_CAPTION[2:])
    inked = chosen.share(left, top, right, bottom, lambda c: sum(c) < 3 * 128)
    check("settings-dark-browser-caption", inked > 0.03, 'dark letters of "Current Selection:" on its white pane',
          "%.1f%% of the caption's pixels" % (100 * inked))
    # The information pane is filled with white in every scheme, its texts drawn dark on it.
    pane = browser.at(*SETTINGS_PANE[:2]) + browser.at(*SETTINGS_PANE[2:])
    white = chosen.share_near(*pane, (255, 255, 255), 4)
    check("settings-dark-browser-pane", white > 0.9, 'the "Current Selection:" pane white below its texts',
          "%.1f%% white" % (100 * white))
    # The browser's foot, the strips above and below its path line and buttons, is the dialogs'
    # ground of the scheme, as its path line's own ground is.
    foot = [chosen.mean(*(browser.at(10, browser.height - y0) + browser.at(browser.width - 10, browser.height - y1)))
            for y0, y1 in ((29, 25), (4, 1))]
    check("settings-dark-browser-foot", all(f and xsession.distance(f, DARK_BACK) <= 4 for f in foot),
          "the browser's foot around its path line and buttons on the Dark BackColor %r" % (DARK_BACK,), foot)
    x.keys("Escape", settle=1.0)
    wait_for("the browser to close", 30, lambda: xsession.find_window("Choose artwork") is None)
    # The tool ended, the lamp stays selected with its panel made in Dark: Light, Dark, Medium and
    # Dark again chosen while it stays open.
    focus(photo_title)
    x.keys("Escape", settle=0.5)
    lamp_panel_through_schemes(main, points, at, "Dark", (("Light", -2), ("Dark", 2), ("Medium", -1), ("Dark", 1)))
    saved_as("settings-light.swh")
    quit_by_close(photo, photo_title, photo_log, "settings-closed")
    profile = os.path.join(home, ".config", "Brackenfold", "Sodwick Designer 2023", "Zezav", "profile.ini")
    with open(profile, "rb") as f:
        lines = f.read().decode("utf-8", errors="replace").replace("\r", "").replace(" ", "").split("\n")
    check("settings-theme-stored", "UITheme=2" in lines, '"UITheme=2" in .../Zezav/profile.ini',
          [line for line in lines if "UITheme" in line])
    check("settings-tab-stored", "ZezavProgSettingsTab=2" in lines,
          '"ZezavProgSettingsTab=2" (the User Interface tab shown on OK)',
          [line for line in lines if "ZezavProgSettingsTab" in line])


# ---- photoendnotice: SIGTERM over the first start's graphics notice ----
# Step "photoendnotice": the first start of a fresh home shows the graphics notice over the
# frame; SIGTERM, as a logout sends it, ends the program within 5 s, exit code 0, "Close complete"
# last in its log.


def run_photo_end_notice():
    photo = subprocess.Popen([photo_program], env=env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    wait_for("the graphics notice", 120, lambda: xsession.find_window("Video Card Compatibility Check"))
    settled(4)
    terminated(photo, "endnotice")

# ---- photokeys: the Program Settings and the picture wizard from the keyboard alone ----
# Step "photokeys": F9's Program Settings, Ctrl+Tab to its Backup page (from the tab it was left
# on), which shows with the focus on its first control, "Enable auto backup"; Tab reaches "Backup every:", whose text 25 typed replaces, and Alt+U and Alt+G type
# nothing into it (no more than the caret's blink changes in the dialog); Tab, 7 into "Number of
# files:"; Ctrl+Tab twice shows the User Interface page, on its colour scheme list; two Tabs reach
# "Zoom into mouse position", which Space ticks, two more "Mouse wheel zoom amount:", 7 typed;
# Return is OK: the profile holds AutoBackupFreq=25, AutoBackupNumFiles=7, ZoomIntoOrtho=1 (off by
# default) and MWZoomDelta=7. (The automatic backup stays on: the next step's program keeps its
# unsaved design by it.) Tools > Picture Import Wizard by its keys opens on "Next >": Space goes to the
# type page and Space to the picture page, whose picture dialog takes a photograph's path; Space
# twice more (the second on Finish, which the focus went to on the last page) imports it, Return
# closes its message; the design saved names the copy in "BackPicTex".


def run_photo_keys():
    import re
    photo, _, _ = started_photo_design()
    focus(photo_title)

    def press(*names, times=1, settle=0.4):
        for _ in range(times):
            x.keys(*names, settle=settle)

    def profile_text():
        found = [f for f in profile_files() if "Zezav" in f and f.endswith("profile.ini")]
        if not found:
            return ""
        with open(os.path.join(home, ".config", found[0]), encoding="utf-8", errors="replace") as f:
            return f.read()

    # The dialog opens on the tab it was left on (the step before left User Interface shown).
    shown = re.search(r"^ZezavProgSettingsTab=(\d+)\s*$", profile_text(), re.M)
    x.keys("F9", settle=1.0)
    wait_for("the Program Settings dialog", 60, lambda: xsession.find_window("Program Settings"))
    time.sleep(1.0)  # the window manager places and focuses the new window
    dialog = xsession.find_window("Program Settings")
    whole = (dialog.left, dialog.top, dialog.right, dialog.bottom)
    # On to Backup, the first of the three tabs, round the end.
    press("Control_L", "Tab", times=(3 - int(shown.group(1))) % 3 if shown else 0, settle=0.8)
    press("Tab")
    x.type("25")
    typed = settled(3)
    press("Alt_L", "u")
    press("Alt_L", "g")
    after_alt = settled(3)
    shot("keys-1-backup")
    changed = xsession.differing_pixels(typed, after_alt, *whole)
    # Two letters typed would change some 60 pixels; the caret's blink changes at most its own 20.
    check("keys-alt-types-nothing", changed <= 20, "Alt+U and Alt+G changing nothing in the dialog but the "
          "caret's blink (no letters typed into \"Backup every:\")", "%d pixels changed" % changed)
    press("Tab")
    x.type("7")
    press("Control_L", "Tab", times=2, settle=0.8)
    press("Tab", times=2)
    press("space")
    press("Tab", times=2)
    x.type("7")
    shot("keys-2-interface")
    press("Return", settle=1.0)
    wait_for("the Program Settings to close", 30, lambda: xsession.find_window("Program Settings") is None)
    stored = profile_text()
    values = dict(re.findall(r"^(AutoBackupFreq|AutoBackupNumFiles|ZoomIntoOrtho|MWZoomDelta)=(\S*)\s*$",
                             stored, re.M))
    note("photokeys: the profile's values %s" % values)
    check("keys-settings-stored", values == {"AutoBackupFreq": "25", "AutoBackupNumFiles": "7",
                                             "ZoomIntoOrtho": "1", "MWZoomDelta": "7"},
          "AutoBackupFreq=25, AutoBackupNumFiles=7, ZoomIntoOrtho=1 (off by default), MWZoomDelta=7 in the profile",
          values)

    source = os.path.join(home, "yard.jpg")
    shutil.copyfile(os.path.join(source_dir, "data", "picture2", "background", "house_wide.jpg"), source)
    wizard = open_picture_wizard(settle=1.0)
    rect = (wizard.left, wizard.top, wizard.right, wizard.bottom)
    welcome = settled(3)
    press("space", settle=1.0)
    typed_page = settled(3)
    check("keys-wizard-next", xsession.differing_pixels(welcome, typed_page, *rect) > 200,
          "Space on the wizard's focused Next showing the type page", "the page unchanged")
    windows_before = set(w.id for w in xsession.windows())
    press("space", settle=1.0)
    opened = wait_for("the open-picture dialog", 30, lambda: [w for w in xsession.windows() if w.id not in
                                                             windows_before and w.title and xsession.viewable(w.id)])
    time.sleep(1.0)
    x.keys("Control_L", "a")
    x.type_path(source)
    x.keys("Return", settle=1.5)
    wait_for("the dialog to close", 30, lambda: all(w.id != opened[0].id or not xsession.viewable(w.id)
                                                   for w in xsession.windows()))
    time.sleep(1.0)
    press("space", settle=1.0)
    shot("keys-3-destination")
    press("space", settle=1.0)
    shot("keys-4-final")
    press("space", settle=1.0)

    def message_box():
        return [w for w in xsession.windows() if w.title == photo_title and xsession.viewable(w.id)
                and 40 < w.width < 700] or None
    wait_for("the message that the background was imported", 60, message_box)
    press("Return", settle=1.0)
    wait_for("the wizard to close", 30, lambda: xsession.find_window("Picture Import Wizard") is None)
    saved = saved_as("photokeys.swh")
    back = [l for l in text_of(saved).splitlines() if l.startswith("BackPicTex=")]
    check("keys-wizard-imported", back and back[0].lower().endswith("custom\\yard.jpg"),
          '"BackPicTex" naming Custom\\yard.jpg, the picture the wizard imported', back)
    quit_by_close(photo, photo_title, photo_log, "photokeys-closed")



# The help topics' run ends the program by SIGTERM with its mask unsaved, so the next start
# would offer the kept copy instead of the welcome window: the settings come first, and before
# them the notice that only a fresh home shows.
STEPS = [("photoendnotice", run_photo_end_notice), ("photosettings", run_photo_settings),
         ("photokeys", run_photo_keys), ("photovariants", run_photo_variants)]
