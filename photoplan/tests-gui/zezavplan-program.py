#!/usr/bin/env python3
# Sodwick ZezavPlan as a user meets it, from outside: the built photo program started with a
# fresh home, on the X server that xvfb-run gives it, under a window manager, driven by real X
# input (XTest). Its start-up windows are closed by clicks; the view is measured to show the
# default photograph; the design is saved as "a.swh", a new one started and the saved one opened
# again; the program is closed by its window's close button; then Sodwick Designer is asked to
# open the photo design and must refuse it naming the photo program. Of the home, only the photo
# program's own profile ("Brackenfold/Sodwick Designer 2023/Zezav/profile.ini") may have been
# written by the photo program.
#
# Usage: zezavplan-program.py PHOTO-PROGRAM DESIGNER-PROGRAM
# The home is SODWICK_SESSION_HOME; the screenshots are kept there as PNG files.
#   SODWICK_SESSION_HOME=/tmp/photo QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=xcb_egl \
#   xvfb-run -a -s "-screen 0 1024x768x24" python3 photoplan/tests-gui/zezavplan-program.py \
#       build-lean/bin/sodwick-zezavplan build-lean/bin/sodwick-designer
# Without openbox the run is skipped (exit code 77).
import os
import shutil
import subprocess
import sys
import time
import zlib

sys.dont_write_bytecode = True
source_dir = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(source_dir, "app", "tests-gui"))
sys.path.insert(0, os.path.join(source_dir, "scripts", "data"))
import xsession  # noqa: E402
import make_photo_data  # noqa: E402

photo_program = os.path.abspath(sys.argv[1])
designer_program = os.path.abspath(sys.argv[2])
home = os.environ["SODWICK_SESSION_HOME"]
shutil.rmtree(home, ignore_errors=True)
os.makedirs(home)
pictures = os.path.join(home, "screens")
os.makedirs(pictures)
designs = os.path.join(home, "designs")
os.makedirs(designs)

env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share",
           XDG_DOCUMENTS_DIR=home + "/Documents")
env.setdefault("XDG_CACHE_HOME", home + "/.cache")

custom = os.path.join(home, "Documents/Sodwick Designer 2023/Custom Data/temp")
photo_log = os.path.join(custom, "log_zezav.txt")
designer_log = os.path.join(custom, "log.txt")
photo_title = "Sodwick ZezavPlan 2023"
started = time.time()
failures = []


class StepFailed(Exception):
    pass


def note(text):
    print("[%5.1f s] %s" % (time.time() - started, text), flush=True)


def check(name, condition, expected, seen):
    if condition:
        note("ok: %s" % name)
    else:
        failures.append(name)
        note("FAIL: %s: expected %s, seen %s" % (name, expected, seen))


def text_of(path):
    try:
        with open(path, "rb") as f:
            return f.read().decode("utf-16", errors="replace").replace("\r", "")
    except OSError:
        return ""


def wait_for(what, seconds, test, pause=0.2):
    end = time.time() + seconds
    while True:
        value = test()
        if value:
            return value
        if time.time() > end:
            raise StepFailed("timed out waiting for " + what)
        time.sleep(pause)


wm = xsession.start_window_manager(env, home)
x = xsession.X()
x.move(x.width - 2, x.height - 2)
output = open(os.path.join(home, "program-output.txt"), "w")


def shot(name):
    picture = x.screenshot()
    picture.save_png(os.path.join(pictures, name + ".png"))
    return picture


def main_window(title):
    found = [w for w in xsession.windows() if w.title.startswith(title) and w.width > 1 and xsession.viewable(w.id)]
    found.sort(key=lambda w: w.width * w.height, reverse=True)
    return found[0] if found else None


def others(title):
    main = main_window(title)
    return [w for w in xsession.windows() if w.title and w.width > 40 and (not main or w.id != main.id) and
            w.title not in ("Openbox", "sodwick") and xsession.viewable(w.id)]


def settled(seconds=8, pause=0.4):
    last = x.screenshot()
    end = time.time() + seconds
    while time.time() < end:
        time.sleep(pause)
        now = x.screenshot()
        if not xsession.rows_changed(last, now, 0, 0, x.width, x.height):
            return now
        last = now
    return last


def click_until_closed(title, point_in, program, tries=3):
    for _ in range(tries):
        window = wait_for('the "%s" window' % title, 240, lambda: xsession.find_window(title))
        time.sleep(1.0)
        window = xsession.find_window(title) or window
        x.click(*point_in(window))
        try:
            wait_for('the "%s" window to close' % title, 20, lambda: xsession.find_window(title) is None)
            return
        except StepFailed:
            if program.poll() is not None:
                raise
    raise StepFailed('the "%s" window stayed open' % title)


def close_start_windows(program, title, log):
    """The compatibility box and the welcome window closed by clicks; "Start a New Design"."""
    designs_before = text_of(log).count("New document")
    end = time.time() + 300
    while time.time() < end:
        if xsession.find_window("Video Card Compatibility Check"):
            click_until_closed("Video Card Compatibility Check",
                               lambda w: w.at(w.width * 237 // 270, w.height * 231 // 250), program)
        if xsession.find_window("Welcome"):
            time.sleep(1.0)
            click_until_closed("Welcome", lambda w: w.at(int(387 * w.width / 580), int(150 * w.width / 580)),
                               program)
            break
        if program.poll() is not None:
            raise StepFailed("the program ended at its start (exit code %d)" % program.returncode)
        time.sleep(0.3)
    wait_for("the main window", 60, lambda: main_window(title))
    wait_for("a new design in the log", 120, lambda: text_of(log).count("New document") > designs_before)
    return settled(12)


def focus(title):
    main = main_window(title)
    for _ in range(3):
        if main and xsession.active_window() == main.id:
            return
        # The bottom edge of the frame is the help bar: a click there selects nothing.
        x.click(main.left + main.width // 3, main.bottom - 6)
        time.sleep(0.5)
        main = main_window(title)


def file_dialog(title, key, dialog, path):
    focus(title)
    x.keys("Alt_L", "f", settle=0.8)
    x.keys(key, settle=0.8)
    wait_for('the "%s" dialog' % dialog, 30, lambda: xsession.find_window(dialog))
    time.sleep(1.0)
    x.keys("Control_L", "a")
    x.type(path)
    x.keys("Return", settle=1.0)


def photo_points(picture, view):
    """The default photograph's five probe points as they show in the view. The photograph's
    outline is found from the rows and columns that the sky's and the lawn's colours fill
    widely (nothing else on the screen has long runs of them)."""
    left, top, right, bottom = view
    sky = make_photo_data.AREAS[0][2]
    lawn = make_photo_data.AREAS[1][2]
    rows, columns = {}, {}
    for py in range(top, bottom, 2):
        for px in range(left, right, 2):
            c = picture.pixel(px, py)
            if xsession.distance(c, sky) <= 12 or xsession.distance(c, lawn) <= 12:
                rows[py] = rows.get(py, 0) + 1
                columns[px] = columns.get(px, 0) + 1
    wide_rows = [y for y, n in rows.items() if n >= 80]
    wide_columns = [x for x, n in columns.items() if n >= 40]
    if not wide_rows or not wide_columns:
        return None
    x0, x1, y0, y1 = min(wide_columns), max(wide_columns) + 2, min(wide_rows), max(wide_rows) + 2
    sx = (x1 - x0) / make_photo_data.WIDTH
    sy = (y1 - y0) / make_photo_data.HEIGHT
    return {name: (int(x0 + px * sx), int(y0 + py * sy)) for name, (px, py) in make_photo_data.PROBES.items()}


def profile_files():
    """The maker's preference files below the home's configuration folder (Qt keeps its file
    dialog's state beside them, which is not the program's)."""
    found = []
    for root, _dirs, files in os.walk(os.path.join(home, ".config", "Brackenfold")):
        for name in files:
            found.append(os.path.relpath(os.path.join(root, name), os.path.join(home, ".config")))
    return sorted(found)


def close_design_prompt(program):
    """The designer started to edit a design says once how to come back; that box holds every
    other input, so the run waits for it after the main window and clicks its OK."""
    # The compatibility box may come up after the main window: it holds the message back.
    def message_up():
        if xsession.find_window("Video Card Compatibility Check"):
            click_until_closed("Video Card Compatibility Check",
                               lambda w: w.at(w.width * 237 // 270, w.height * 231 // 250), program)
        return xsession.find_window("3D Design Wizard")
    wait_for('the "3D Design Wizard" message', 90, message_up, 0.5)
    click_until_closed("3D Design Wizard", lambda w: w.at(w.width * 410 // 463, w.height * 171 // 198),
                       program)


def quit_by_close(program, title, log, name):
    w = main_window(title)
    frame = xsession.frame_of(w) if w else None
    if frame:
        x.click(frame[2] - 10, (frame[1] + w.top) // 2, settle=1.0)
    try:
        program.wait(40)
    except subprocess.TimeoutExpired:
        shot(name + "-still-running")
        program.terminate()
        try:
            program.wait(20)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
    last = text_of(log).rstrip("\n").split("\n")[-1]
    check(name, program.returncode == 0 and last.endswith("Close complete"),
          "exit code 0 and the log ending 'Close complete'", "exit code %d, %r" % (program.returncode, last))


def run():
    photo = subprocess.Popen([photo_program], env=env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    first = close_start_windows(photo, photo_title, photo_log)
    shot("photo-1-started")
    check("new-document-logged", "New document" in text_of(photo_log), '"New document" in log_zezav.txt',
          text_of(photo_log)[-300:])
    raw = open(photo_log, "rb").read(2) if os.path.exists(photo_log) else b""
    check("log-bom", raw == b"\xff\xfe", "the photo log with a UTF-16 byte-order mark", raw)
    main = main_window(photo_title)
    check("title", main and main.title.startswith(photo_title), photo_title, main.title if main else None)

    # The photograph in the view: five probe points each within 8 levels of its area's colour.
    view = (main.left, main.top, main.right, main.bottom)
    points = photo_points(first, view)
    check("photograph-found", points is not None, "the default photograph's sky and lawn in the view", "none")
    if points:
        colours = {area: colour for area, _box, colour in make_photo_data.AREAS}
        for area, point in points.items():
            seen = first.mean(point[0] - 1, point[1] - 1, point[0] + 2, point[1] + 2)
            check("photo-" + area, seen and max(abs(a - b) for a, b in zip(seen, colours[area])) <= 8,
                  "%s %r at %r" % (area, colours[area], point), seen)

    # Save As "a.swh": the design on disk as a photo design of version 415.
    saved = os.path.join(designs, "a.swh")
    file_dialog(photo_title, "a", "Save As", saved)
    wait_for("a.swh on disk", 30, lambda: os.path.isfile(saved) and os.path.getsize(saved) > 0)
    wait_for("the Save As dialog to close", 20, lambda: xsession.find_window("Save As") is None)
    text = text_of(saved)
    check("saved-415", "FileVersion=415" in text, "FileVersion=415 in a.swh", text[:200])
    check("saved-no-logo", "LogoPath=" not in text and "PLW_" not in text, "no logo and plant-label lines",
          [k for k in ("LogoPath=", "PLW_") if k in text])

    # File, New, then the saved design opened again.
    before = text_of(photo_log).count("New document")
    focus(photo_title)
    x.keys("Alt_L", "f", settle=0.8)
    x.keys("n", settle=1.0)
    wait_for("File, New in the log", 30, lambda: text_of(photo_log).count("New document") > before)
    file_dialog(photo_title, "o", "Open", saved)
    wait_for("the title naming a.swh", 60, lambda: (main_window(photo_title) and
                                                   main_window(photo_title).title.endswith("a.swh")))
    shot("photo-2-reopened")
    check("reopened", "Opening" in text_of(photo_log) and not others(photo_title), "a.swh open, no message",
          [w.title for w in others(photo_title)])
    quit_by_close(photo, photo_title, photo_log, "photo-closed")
    photo_profiles = profile_files()
    check("profile", photo_profiles == ["Brackenfold/Sodwick Designer 2023/Zezav/profile.ini"],
          "only .../Zezav/profile.ini written", photo_profiles)

    # The 3D program refuses the photo design, naming the photo program.
    designer = subprocess.Popen([designer_program, saved], env=env, stdout=output, stderr=subprocess.STDOUT,
                                cwd=home)
    def refusal_box():
        # The compatibility box of a first start comes before the design is opened.
        if xsession.find_window("Video Card Compatibility Check"):
            click_until_closed("Video Card Compatibility Check",
                               lambda w: w.at(w.width * 237 // 270, w.height * 231 // 250), designer)
        if designer.poll() is not None:
            raise StepFailed("Sodwick Designer ended (exit code %d)" % designer.returncode)
        return [w for w in xsession.windows() if w.title and xsession.viewable(w.id) and w.width > 40 and
                w.title.startswith("Sodwick Designer") and w.width < 700] or None
    refusal = wait_for("the refusal", 200, refusal_box, 0.5)
    shot("designer-refusal")
    refused = "That file cannot be opened here. Please use Sodwick ZezavPlan to open it."
    logged = wait_for("the refusal in the 3D program's log", 30, lambda: refused in text_of(designer_log) and
                      text_of(designer_log))
    check("designer-refuses", refusal is not None and refused in logged, "a message box: " + refused,
          logged[-400:])
    designer.terminate()
    try:
        designer.wait(30)
    except subprocess.TimeoutExpired:
        designer.kill()
        designer.wait()


# ---- photoshapes: a region, a picture and a mask drawn over the photograph ----
# Run alone with a third argument "photoshapes": the program started with a fresh home, a region
# drawn by four clicks and a right click on the lawn with "Perspective" 80 typed into its panel,
# a picture added by one click on the wall, a mask drawn over the picture's lower half; the
# design saved, opened again and saved once more; the view measured against the photograph.
PHOTO_W = 200.0 * make_photo_data.WIDTH / make_photo_data.HEIGHT  # the photograph's width in units
SHAPES_PERSPECTIVE_FIELD = (962, 372)  # the region tool's "Perspective" field in the panel
SHAPES_REGION = [(100, 600), (420, 600), (420, 780), (100, 780)]  # picture pixels, on the lawn
SHAPES_PICTURE_AT = (600, 380)  # the wall: the 2:1 dog picture is 40 units tall around it
SHAPES_MASK = [(420, 380), (780, 380), (780, 470), (420, 470)]  # the picture's lower half and more


def enabled_menu_items(frame_file, menu):
    """The enabled items of a menu of a frame's menu table (app/<frame_file>), in order: those
    whose command selects a tool the tool table makes (the keyboard passes over the greyed
    others)."""
    import re
    frame = open(os.path.join(source_dir, "app", frame_file), encoding="utf-8").read()
    table = open(os.path.join(source_dir, "tools", "ToolTable.cpp"), encoding="utf-8").read()
    start = frame.index('P(L"%s", {' % menu)
    body = frame[start:frame.index("}),", start)]
    items = re.findall(r'I\((\d+), L"([^"]*)"\)', body)
    tool_of = {int(c): int(i) for i, _, c in re.findall(r'\{(\d+), "(\w+)", (\d+)\}', table)}
    made = {int(n) for n in re.findall(r"case (\d+): return new", table)}
    return [label for command, label in items if tool_of.get(int(command)) in made]


def photo_enabled_add_items():
    """The enabled items of the photo program's Add menu."""
    return enabled_menu_items("FrameTablesPhoto.cpp", "&Add")


def photo_add_tool(what):
    enabled = photo_enabled_add_items()
    if what not in enabled:
        raise StepFailed("no enabled %r in the Add menu: %s" % (what, enabled))
    focus(photo_title)
    x.keys("Escape", settle=0.3)
    x.keys("Alt_L", "a", settle=0.8)
    for _ in range(enabled.index(what)):
        x.keys("Down", settle=0.2)
    x.keys("Return", settle=1.0)
    settled(4)


def photo_screen(points, pixel):
    """A picture pixel of the default photograph on the screen, from two probe points."""
    (sx0, sy0), (sx1, sy1) = points["sky"], points["lawn"]
    (px0, py0), (px1, py1) = make_photo_data.PROBES["sky"], make_photo_data.PROBES["lawn"]
    fx, fy = (sx1 - sx0) / (px1 - px0), (sy1 - sy0) / (py1 - py0)
    return int(round(sx0 + (pixel[0] - px0) * fx)), int(round(sy0 + (pixel[1] - py0) * fy))


def draw_photo_outline(points, spots):
    """The current outline tool's points clicked over the photograph, ended by a right click on
    the last."""
    for p in spots:
        x.click(*photo_screen(points, p), settle=0.8)
    x.right_click(*photo_screen(points, spots[-1]), settle=1.5)


def enter_in_field(field, text):
    """A panel field's text replaced by the text and entered."""
    x.click(*field, settle=0.5)
    x.keys("Control_L", "a", settle=0.2)
    x.type(text)
    x.keys("Return", settle=1.0)


def photo_units(pixel):
    return pixel[0] * PHOTO_W / make_photo_data.WIDTH, 200.0 - pixel[1] * 200.0 / make_photo_data.HEIGHT


def saved_objects(path, name):
    """The sections of the objects of a class in a saved design: their lines, key to value."""
    found, current = [], None
    for line in text_of(path).split("\n"):
        if line.startswith("["):
            current = None
        if line == "[Class]=" + name:
            current = {}
            found.append(current)
        elif current is not None and "=" in line:
            key, value = line.split("=", 1)
            current.setdefault(key, value)
    return found


def outline_points(section):
    points = []
    for i in range(int(section.get("NumPoints", "0"))):
        values = section.get("P%d" % i, "").split(",")
        if len(values) >= 3:
            points.append((float(values[0]), float(values[2])))
    return points


def reopen_and_save_again(saved, name):
    """File, New; the saved design opened again and saved once more as <name>-again.swh."""
    before = text_of(photo_log).count("New document")
    focus(photo_title)
    x.keys("Alt_L", "f", settle=0.8)
    x.keys("n", settle=1.0)
    wait_for("File, New in the log", 30, lambda: text_of(photo_log).count("New document") > before)
    file_dialog(photo_title, "o", "Open", saved)
    wait_for("the title naming %s.swh" % name, 60, lambda: (main_window(photo_title) and
                                                           main_window(photo_title).title.endswith(name + ".swh")))
    again = os.path.join(designs, name + "-again.swh")
    file_dialog(photo_title, "a", "Save As", again)
    wait_for("%s-again.swh on disk" % name, 30, lambda: os.path.isfile(again) and os.path.getsize(again) > 0)
    return again


def run_photo_shapes():
    photo = subprocess.Popen([photo_program], env=env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    first = close_start_windows(photo, photo_title, photo_log)
    main = main_window(photo_title)
    points = photo_points(first, (main.left, main.top, main.right, main.bottom))
    if not points:
        raise StepFailed("the default photograph was not found in the view")
    shot("shapes-0-photograph")

    photo_add_tool("Region")
    shot("shapes-1-region-tool")
    draw_photo_outline(points, SHAPES_REGION)
    settled(6)
    shot("shapes-2-region")
    enter_in_field(SHAPES_PERSPECTIVE_FIELD, "80")
    settled(6)

    photo_add_tool("Picture")
    x.glide(*photo_screen(points, SHAPES_PICTURE_AT))
    time.sleep(1.0)
    x.click(*photo_screen(points, SHAPES_PICTURE_AT), settle=1.5)
    settled(6)

    photo_add_tool("Mask")
    draw_photo_outline(points, SHAPES_MASK)
    focus(photo_title)
    x.keys("Escape", settle=0.5)
    # A click on the sky leaves nothing selected, so no outline marks show in the measures.
    x.click(*photo_screen(points, make_photo_data.PROBES["sky"]), settle=1.0)
    drawn = settled(10)
    shot("shapes-3-drawn")

    def mean(picture, pixel):
        sx, sy = photo_screen(points, pixel)
        return picture.mean(sx - 2, sy - 2, sx + 3, sy + 3)

    def far(a, b):
        return a is None or b is None or max(abs(p - q) for p, q in zip(a, b)) > 8

    inside = (260, 700)
    check("shapes-region-shows", far(mean(drawn, inside), mean(first, inside)),
          "the region's ground unlike the lawn at %r" % (inside,), (mean(drawn, inside), mean(first, inside)))
    for probe in ("sky", "roof"):
        pixel = make_photo_data.PROBES[probe]
        check("shapes-outside-" + probe, not far(mean(drawn, pixel), mean(first, pixel)),
              "the photograph's %s unchanged" % probe, (mean(drawn, pixel), mean(first, pixel)))
    masked = (520, 440)
    check("shapes-mask-shows-photo", not far(mean(drawn, masked), mean(first, masked)),
          "the photograph inside the mask at %r" % (masked,), (mean(drawn, masked), mean(first, masked)))

    saved = os.path.join(designs, "shapes.swh")
    file_dialog(photo_title, "a", "Save As", saved)
    wait_for("shapes.swh on disk", 30, lambda: os.path.isfile(saved) and os.path.getsize(saved) > 0)
    wait_for("the Save As dialog to close", 20, lambda: xsession.find_window("Save As") is None)
    regions = saved_objects(saved, "ZezavRegion")
    check("shapes-region-saved", len(regions) == 1 and regions[0].get("Persp") == "80",
          "one region saved with Persp=80", [r.get("Persp") for r in regions])
    expected = [photo_units(p) for p in SHAPES_REGION]
    seen = outline_points(regions[0]) if regions else []
    near = len(seen) == 4 and all(min(abs(a - c) + abs(b - d) for c, d in seen) < 1.5 for a, b in expected)
    check("shapes-region-points", near, "the four clicked points (within a pixel)", seen)
    check("shapes-picture-saved", len(saved_objects(saved, "ZezavPicture")) == 1, "one picture saved",
          len(saved_objects(saved, "ZezavPicture")))
    check("shapes-mask-saved", len(saved_objects(saved, "ZezavMask")) == 1, "one mask saved",
          len(saved_objects(saved, "ZezavMask")))

    again = reopen_and_save_again(saved, "shapes")
    for name in ("ZezavRegion", "ZezavPicture", "ZezavMask"):
        a, b = saved_objects(saved, name), saved_objects(again, name)
        same_points = len(a) == len(b) == 1 and all(
            abs(p[0] - q[0]) <= 0.5 and abs(p[1] - q[1]) <= 0.5 for p, q in zip(outline_points(a[0]), outline_points(b[0])))
        keys = ("Persp", "PicSize", "PicAngle", "Texture", "Transp", "FlipHoriz", "FlipVert", "Shadow")
        same_values = len(a) == len(b) == 1 and all(a[0].get(k) == b[0].get(k) for k in keys)
        check("shapes-reopened-" + name, same_points and same_values, "%s kept through saving and opening" % name,
              (a, b))
    shot("shapes-4-reopened")
    quit_by_close(photo, photo_title, photo_log, "shapes-closed")


# ---- photolights: a landscape light over the photograph, lit by the night set ----
# Run alone with a third argument "photolights": the program started with a fresh home, Add >
# Light and a click on the lawn; F3 opens "Environment settings", Night and OK switch to the set
# whose landscape lights shine: the beam brightens the photograph around the light against the
# lawn further off. The design is saved, opened again and saved once more: the light's keys stay.
LIGHT_AT = (300, 690)        # picture pixels on the lawn
LIGHT_REFERENCE = (1000, 760)  # lawn far from the light
LIGHT_KEYS = ("FileVersion", "ShowFixture", "EnableLight", "SpotWidth", "LightSize", "LightColor", "Brightness",
              "Path", "Pos", "Size", "Angles", "Persp", "Aspect", "Shadow", "Version")


def run_photo_lights():
    photo = subprocess.Popen([photo_program], env=env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    first = close_start_windows(photo, photo_title, photo_log)
    main = main_window(photo_title)
    points = photo_points(first, (main.left, main.top, main.right, main.bottom))
    if not points:
        raise StepFailed("the default photograph was not found in the view")

    photo_add_tool("Light")
    at = photo_screen(points, LIGHT_AT)
    x.glide(*at)
    time.sleep(1.0)
    x.click(*at, settle=1.5)
    focus(photo_title)
    x.keys("Escape", settle=0.5)
    x.click(*photo_screen(points, make_photo_data.PROBES["sky"]), settle=1.0)

    saved = os.path.join(designs, "light.swh")
    file_dialog(photo_title, "a", "Save As", saved)
    wait_for("light.swh on disk", 30, lambda: os.path.isfile(saved) and os.path.getsize(saved) > 0)
    wait_for("the Save As dialog to close", 20, lambda: xsession.find_window("Save As") is None)
    lights = saved_objects(saved, "ZezavLight")
    check("lights-saved", len(lights) == 1 and lights[0].get("FileVersion") == "100",
          "one light saved with FileVersion=100", lights)
    if not lights:
        raise StepFailed("no light in the design")
    pos = [float(v) for v in lights[0].get("Pos", "0,0,0").split(",")]
    # The beam and glow lie about the fixture, which stands up the photograph from its foot: the
    # lawn from just below the foot to 20 units above it, under the horizon (the sky darkens at
    # night by more than a light brightens the lawn).
    ux, uz = pos[0], pos[2]
    to_pixel = lambda u, v: (u * make_photo_data.WIDTH / PHOTO_W, (200.0 - v) * make_photo_data.HEIGHT / 200.0)
    corner0 = photo_screen(points, to_pixel(ux - 40, uz + 20))
    corner1 = photo_screen(points, to_pixel(ux + 40, uz - 5))
    reference = photo_screen(points, LIGHT_REFERENCE)

    def brightness(picture):
        area = picture.mean(min(corner0[0], corner1[0]), min(corner0[1], corner1[1]),
                            max(corner0[0], corner1[0]), max(corner0[1], corner1[1]))
        far = picture.mean(reference[0] - 3, reference[1] - 3, reference[0] + 4, reference[1] + 4)
        return sum(area) / 3.0 - sum(far) / 3.0 if area and far else None

    # The view takes the keys: a click on the sky gives it the focus and selects nothing.
    focus(photo_title)
    x.click(*photo_screen(points, make_photo_data.PROBES["sky"]), settle=1.0)
    day = settled(10)
    shot("lights-1-day")
    # A loaded machine may drop the key, or take long to show the dialog, or leave the keyboard
    # focus elsewhere after the Save As dialog: until the dialog comes the view is clicked on the
    # sky again and the key given again (an open dialog would take it harmlessly).
    for attempt in range(4):
        if attempt:
            focus(photo_title)
            x.click(*photo_screen(points, make_photo_data.PROBES["sky"]), settle=1.0)
        x.keys("F3", settle=1.0)
        end = time.time() + 25
        while time.time() < end and not xsession.find_window("Environment settings"):
            time.sleep(0.3)
        if xsession.find_window("Environment settings"):
            break
    dialog = wait_for('the "Environment settings" dialog', 60, lambda: xsession.find_window("Environment settings"))
    time.sleep(1.0)
    dialog = xsession.find_window("Environment settings") or dialog
    # "Night": the second radio button at 117, 9 dialog units (a unit: the dialog's width / 282).
    ux_unit, uy_unit = dialog.width / 282.0, dialog.height / 174.0
    x.click(*dialog.at(int(125 * ux_unit), int(14 * uy_unit)), settle=1.0)
    x.click(*dialog.at(int(250 * ux_unit), int(14 * uy_unit)), settle=1.0)  # OK
    wait_for("the dialog to close", 30, lambda: xsession.find_window("Environment settings") is None)
    night = settled(10)
    shot("lights-2-night")
    b0, b1 = brightness(day), brightness(night)
    check("lights-beam-brightens", b0 is not None and b1 is not None and b1 > b0 + 4,
          "the light's surroundings brighter against the far lawn at night", (b0, b1))

    lit = os.path.join(designs, "light-night.swh")
    file_dialog(photo_title, "a", "Save As", lit)
    wait_for("light-night.swh on disk", 30, lambda: os.path.isfile(lit) and os.path.getsize(lit) > 0)
    wait_for("the Save As dialog to close", 20, lambda: xsession.find_window("Save As") is None)
    check("lights-night-saved", "ZezavTimeOfDay=1" in text_of(lit), "ZezavTimeOfDay=1 in the design",
          [l for l in text_of(lit).split("\n") if l.startswith("ZezavTimeOfDay")])
    before = text_of(photo_log).count("New document")
    focus(photo_title)
    x.keys("Alt_L", "f", settle=0.8)
    x.keys("n", settle=1.0)
    wait_for("File, New in the log", 30, lambda: text_of(photo_log).count("New document") > before)
    file_dialog(photo_title, "o", "Open", lit)
    wait_for("the title naming light-night.swh", 60, lambda: (main_window(photo_title) and
                                                             main_window(photo_title).title.endswith("light-night.swh")))
    again = os.path.join(designs, "light-again.swh")
    file_dialog(photo_title, "a", "Save As", again)
    wait_for("light-again.swh on disk", 30, lambda: os.path.isfile(again) and os.path.getsize(again) > 0)
    a, b = saved_objects(lit, "ZezavLight"), saved_objects(again, "ZezavLight")
    check("lights-reopened", len(a) == len(b) == 1 and all(a[0].get(k) == b[0].get(k) for k in LIGHT_KEYS),
          "the light's keys kept through saving and opening", (a, b))
    shot("lights-3-reopened")
    quit_by_close(photo, photo_title, photo_log, "lights-closed")


# ---- photodesign: a 3D design handed over by Sodwick Designer's "-editdesign" close ----
# Run alone with a third argument "photodesign": Sodwick Designer is started for a round trip on
# the sample design "Front Garden.swd" and closed by its window's close button: it writes the
# photo scene block into the design file (magic, version 102, 24-byte header, the end offset the
# file's length) and "1" into the result file. The block goes into a photo design as a 3D Design
# (a design file written here, as the 3D design wizard would leave one); Sodwick ZezavPlan opens
# it, draws the embedded design over the photograph, and saves it again with the block unchanged.
# "Edit..." hands the design to Sodwick Designer, where Select Plants takes the maple, Delete
# removes it and Add > Building > Fence draws a fence; the close brings a new block back: the
# view shows the edited design, and Ctrl+Z shows the view and the block as before the edit.
def utf16_lines(lines):
    return b"\xff\xfe" + "\r\n".join(lines).encode("utf-16-le") + "\r\n".encode("utf-16-le")


def block_lines(block):
    lines = ["NumBytes=%d" % len(block), "UCNumBytes=0"]
    for run, start in enumerate(range(0, len(block), 256)):
        lines.append("Data%d=%s" % (run, block[start:start + 256].hex().upper()))
    return lines


# The designer's Select Plants dialog: its "Common name:" box and "Select Plants" button; the
# fence's points on the ground of the designer's view (window coordinates).
DESIGN_SELECT_NAME, DESIGN_SELECT_PLANTS = (200, 77), (417, 24)
DESIGN_FENCE_POINTS = [(200, 560), (370, 520), (540, 560)]


def designer_building_items():
    """The enabled items of the designer's Add > Building submenu."""
    return enabled_menu_items("FrameTables.cpp", "&Building")


def run_photo_design():
    exchange = os.path.join(designs, "exchange.swd")
    shutil.copyfile(os.path.join(source_dir, "data", "samples", "Front Garden.swd"), exchange)
    result = os.path.join(designs, "result.txt")
    designer = subprocess.Popen([designer_program, "-editdesign", result, photo_title, exchange], env=env,
                                stdout=output, stderr=subprocess.STDOUT, cwd=home)
    def designer_up():
        if xsession.find_window("Video Card Compatibility Check"):
            click_until_closed("Video Card Compatibility Check",
                               lambda w: w.at(w.width * 237 // 270, w.height * 231 // 250), designer)
        if designer.poll() is not None:
            raise StepFailed("Sodwick Designer ended (exit code %d)" % designer.returncode)
        w = main_window("Sodwick Designer")
        return w if w and w.width > 700 else None
    wait_for("Sodwick Designer with the design", 240, designer_up, 0.5)
    close_design_prompt(designer)
    settled(15)
    shot("design-1-designer")
    quit_by_close(designer, "Sodwick Designer", designer_log, "design-designer-closed")
    raw = open(result, "rb").read() if os.path.exists(result) else b""
    check("design-result-1", raw == b"\xff\xfe1\x00", "the result file: a byte-order mark and 1", raw)
    block = open(exchange, "rb").read()
    head = [int.from_bytes(block[i:i + 4], "little") for i in range(0, 24, 4)] if len(block) >= 24 else []
    check("design-block-header", head[:3] == [0x90387594, 102, 24] and head[5] == len(block) and
          head[3] + head[4] == len(block) and block[24:28] == b"\x11\x11\x11\x11",
          "magic, 102, 24, the design at its offset up to the end", head)

    photo = subprocess.Popen([photo_program], env=env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    first = close_start_windows(photo, photo_title, photo_log)
    main = main_window(photo_title)
    points = photo_points(first, (main.left, main.top, main.right, main.bottom))
    if not points:
        raise StepFailed("the default photograph was not found in the view")
    base = os.path.join(designs, "base.swh")
    file_dialog(photo_title, "a", "Save As", base)
    wait_for("base.swh on disk", 30, lambda: os.path.isfile(base) and os.path.getsize(base) > 0)
    wait_for("the Save As dialog to close", 20, lambda: xsession.find_window("Save As") is None)
    section = ["[Class]=ZezavDesign", "Index=3", "Magic=5", "FileVersion=101"] + block_lines(block) + [
        "ReflectStrength=80", "Index=-1", "Magic=0", "Layer=0", "AdvFlags=4294966207", "PlanShadowOffset=6",
        "Path=photoscene", "Pos=150,0,70", "Size=0,0,0", "Angles=16,0,0", "Persp=45", "PerspOffset=0,0",
        "Aspect=1", "RenderPriority=301989890", "Shadow=0", "Version=101", "OldMethod=0"]
    lines = text_of(base).rstrip("\n").split("\n")
    at = lines.index("[Class]=END_OBJECTS")
    fixture = os.path.join(designs, "design.swh")
    with open(fixture, "wb") as f:
        f.write(utf16_lines(lines[:at] + section + lines[at:]))
    file_dialog(photo_title, "o", "Open", fixture)
    wait_for("the title naming design.swh", 60, lambda: (main_window(photo_title) and
                                                        main_window(photo_title).title.endswith("design.swh")))
    x.click(*photo_screen(points, make_photo_data.PROBES["sky"]), settle=1.0)
    shown = settled(15)
    shot("design-2-embedded")
    # The design covers the lawn and the wall around its place: the picture there is not the photograph's.
    changed = 0
    for px in range(200, 1000, 50):
        for py in range(420, 780, 40):
            sx, sy = photo_screen(points, (px, py))
            a, b = shown.mean(sx - 1, sy - 1, sx + 2, sy + 2), first.mean(sx - 1, sy - 1, sx + 2, sy + 2)
            if a and b and max(abs(p - q) for p, q in zip(a, b)) > 8:
                changed += 1
    check("design-drawn", changed >= 5, "the embedded design over the photograph (5 or more probes changed)",
          changed)
    again = os.path.join(designs, "design-again.swh")
    file_dialog(photo_title, "a", "Save As", again)
    wait_for("design-again.swh on disk", 30, lambda: os.path.isfile(again) and os.path.getsize(again) > 0)
    wait_for("the Save As dialog to close", 20, lambda: xsession.find_window("Save As") is None)
    a, b = saved_objects(fixture, "ZezavDesign"), saved_objects(again, "ZezavDesign")

    def blob(section):
        data = bytes.fromhex("".join(section["Data%d" % i] for i in range(10000) if "Data%d" % i in section))
        if section.get("UCNumBytes", "0") == "0":
            return data
        try:
            return zlib.decompress(data)
        except zlib.error:
            return zlib.decompress(data, -15)
    check("design-block-kept", len(a) == len(b) == 1 and blob(b[0]) == block,
          "the block saved again byte for byte", (len(a), len(b)))

    # "Edit...": a click selects the design; its panel's button hands the design to Sodwick
    # Designer, whose close sends a new block back as one undoable step.
    x.click(*photo_screen(points, (600, 400)), settle=1.5)
    settled(8)
    shot("design-3-selected")
    x.click(785, 357, settle=1.0)
    def edit_designer_up():
        if xsession.find_window("Video Card Compatibility Check"):
            click_until_closed("Video Card Compatibility Check",
                               lambda w: w.at(w.width * 237 // 270, w.height * 231 // 250), photo)
        w = main_window("Sodwick Designer")
        return w if w and w.width > 700 else None
    wait_for("Sodwick Designer started by Edit...", 240, edit_designer_up, 0.5)
    close_design_prompt(photo)
    settled(10)
    shot("design-4-editing")
    # In the designer: Select Plants (P) on the common name "maple", Delete: the maple leaves the
    # design; Add > Building > Fence, three clicks on the ground and a right click draw a fence.
    w = main_window("Sodwick Designer")
    focus("Sodwick Designer")
    x.glide(w.left + w.width // 3, w.top + w.height // 2)
    time.sleep(0.5)
    x.keys("p", settle=0.5)
    chooser = wait_for('the designer\'s "Select Plants"', 30, lambda: xsession.find_window("Select Plants"))
    time.sleep(1.0)
    chooser = xsession.find_window("Select Plants") or chooser
    x.click(*chooser.at(*DESIGN_SELECT_NAME), settle=0.3)
    x.keys("Control_L", "a", settle=0.1)
    x.type("maple")
    x.click(*chooser.at(*DESIGN_SELECT_PLANTS), settle=0.5)
    wait_for('the "Select Plants" window to close', 20, lambda: xsession.find_window("Select Plants") is None)
    focus("Sodwick Designer")
    x.glide(w.left + w.width // 3, w.top + w.height // 2)
    x.keys("Delete", settle=1.0)
    settled(6)
    x.keys("Alt_L", "a", settle=0.8)
    x.keys("b", settle=0.6)
    for _ in range(designer_building_items().index("Fence")):
        x.keys("Down", settle=0.2)
    x.keys("Return", settle=1.0)
    settled(4)
    view = (w.left + 50, w.top + 140, w.left + 690, w.top + 700)

    def click_shown(point, right=False):
        # A loaded machine draws the view slowly: each click waits for the view to show it.
        before = x.screenshot()
        x.glide(*point)
        time.sleep(0.5)
        (x.right_click if right else x.click)(*point, settle=0.5)
        end = time.time() + 20
        while time.time() < end and changed_box(before, x.screenshot(), *view, tolerance=20) is None:
            time.sleep(0.3)
    for fx in DESIGN_FENCE_POINTS:
        click_shown((w.left + fx[0], w.top + fx[1]))
    click_shown((w.left + DESIGN_FENCE_POINTS[-1][0], w.top + DESIGN_FENCE_POINTS[-1][1]), right=True)
    settled(8)
    shot("design-4-fence-drawn")
    closes = text_of(designer_log).count("Close complete")
    w = main_window("Sodwick Designer")
    frame = xsession.frame_of(w) if w else None
    if frame:
        x.click(frame[2] - 10, (frame[1] + w.top) // 2, settle=1.0)
    wait_for("Sodwick Designer to close", 60, lambda: text_of(designer_log).count("Close complete") > closes)
    wait_for("the photo program back", 60, lambda: main_window(photo_title) and not main_window("Sodwick Designer"))
    settled(10)
    shot("design-5-edited")
    edited = os.path.join(designs, "design-edited.swh")
    file_dialog(photo_title, "a", "Save As", edited)
    wait_for("design-edited.swh on disk", 30, lambda: os.path.isfile(edited) and os.path.getsize(edited) > 0)
    wait_for("the Save As dialog to close", 20, lambda: xsession.find_window("Save As") is None)
    e = saved_objects(edited, "ZezavDesign")
    check("design-edit-new-block", len(e) == 1 and blob(e[0]) != block and blob(e[0])[:4] == block[:4],
          "a new block from the designer in the design", len(e))
    focus(photo_title)
    # The click on the sky that gives the view the keys is a selection step of its own: two
    # Ctrl+Z take it and the edit back.
    x.click(*photo_screen(points, make_photo_data.PROBES["sky"]), settle=1.0)
    edited_view = settled(10)
    shot("design-6-edited-view")

    def differing(a, b, tolerance):
        """The probes over the design's place where two pictures differ by more than tolerance."""
        found = []
        for px in range(200, 1000, 20):
            for py in range(300, 800, 20):
                sx, sy = photo_screen(points, (px, py))
                m, n = a.mean(sx - 1, sy - 1, sx + 2, sy + 2), b.mean(sx - 1, sy - 1, sx + 2, sy + 2)
                if m and n and max(abs(p - q) for p, q in zip(m, n)) > tolerance:
                    found.append((px, py))
        return found
    changed = differing(shown, edited_view, 8)
    check("design-edit-shows", len(changed) >= 3, "the edited design in the view (3 or more probes changed)",
          len(changed))
    x.keys("Control_L", "z", settle=1.0)
    x.keys("Control_L", "z", settle=1.0)
    undone_view = settled(8)
    shot("design-7-undone")
    # The design comes back unselected (the edit's undo leaves no selection): the view is the one
    # before it was selected, band and all left out.
    left = differing(shown, undone_view, 8)
    check("design-undo-shows", not left, "Ctrl+Z: the view as before the edit (within 8 levels)", left[:10])
    undone = os.path.join(designs, "design-undone.swh")
    file_dialog(photo_title, "a", "Save As", undone)
    wait_for("design-undone.swh on disk", 30, lambda: os.path.isfile(undone) and os.path.getsize(undone) > 0)
    wait_for("the Save As dialog to close", 20, lambda: xsession.find_window("Save As") is None)
    u = saved_objects(undone, "ZezavDesign")
    check("design-undo-old-block", len(u) == 1 and blob(u[0]) == block, "Ctrl+Z: the old block again", len(u))
    quit_by_close(photo, photo_title, photo_log, "design-closed")


# ---- photoedging: an edging drawn along the lawn of the photograph ----
# Run alone with a third argument "photoedging": the program started with a fresh home, Add >
# Edging, three clicks on the lawn and a right click, then "Height" 12 in the selected edging's
# panel: the edging's band covers the lawn along the curve while the sky stays as photographed.
# The design is saved (every point 12 high), opened again and saved once more: the edging's keys,
# points and heights stay.
EDGING_POINTS = [(150, 700), (450, 660), (750, 700)]  # picture pixels on the lawn
EDGING_KEYS = ("Version", "Width", "Persp", "RenderPriority", "NumPoints")
EDGING_HEIGHT_FIELD = (977, 470)  # the selected edging's "Height" field in the panel


def run_photo_edging():
    photo = subprocess.Popen([photo_program], env=env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    first = close_start_windows(photo, photo_title, photo_log)
    main = main_window(photo_title)
    points = photo_points(first, (main.left, main.top, main.right, main.bottom))
    if not points:
        raise StepFailed("the default photograph was not found in the view")
    photo_add_tool("Edging")
    draw_photo_outline(points, EDGING_POINTS)
    settled(6)
    shot("edging-0-selected")
    # The new edging stays selected: its panel's "Height" given 12 for every point.
    enter_in_field(EDGING_HEIGHT_FIELD, "12")
    settled(6)
    shot("edging-0-height")
    focus(photo_title)
    x.keys("Escape", settle=0.5)
    x.click(*photo_screen(points, make_photo_data.PROBES["sky"]), settle=1.0)
    drawn = settled(10)
    shot("edging-1-drawn")

    def mean(picture, pixel):
        sx, sy = photo_screen(points, pixel)
        return picture.mean(sx - 2, sy - 2, sx + 3, sy + 3)

    def far(a, b):
        return a is None or b is None or max(abs(p - q) for p, q in zip(a, b)) > 8

    # The band rises above the curve: a point just over the middle click shows the edging.
    band = (EDGING_POINTS[1][0], EDGING_POINTS[1][1] - 6)
    check("edging-band-shows", far(mean(drawn, band), mean(first, band)),
          "the edging's band unlike the lawn at %r" % (band,), (mean(drawn, band), mean(first, band)))
    sky = make_photo_data.PROBES["sky"]
    check("edging-sky-unchanged", not far(mean(drawn, sky), mean(first, sky)), "the photograph's sky unchanged",
          (mean(drawn, sky), mean(first, sky)))

    saved = os.path.join(designs, "edging.swh")
    file_dialog(photo_title, "a", "Save As", saved)
    wait_for("edging.swh on disk", 30, lambda: os.path.isfile(saved) and os.path.getsize(saved) > 0)
    wait_for("the Save As dialog to close", 20, lambda: xsession.find_window("Save As") is None)
    edgings = saved_objects(saved, "ZezavEdging")
    check("edging-saved", len(edgings) == 1 and edgings[0].get("Persp") == "70" and edgings[0].get("Width") == "2",
          "one edging saved with Persp=70 and Width=2", [(e.get("Persp"), e.get("Width")) for e in edgings])
    seen = outline_points(edgings[0]) if edgings else []
    expected = [photo_units(p) for p in EDGING_POINTS]
    near = len(seen) == 3 and all(min(abs(a - c) + abs(b - d) for c, d in seen) < 1.5 for a, b in expected)
    check("edging-points", near, "the three clicked points (within a pixel)", seen)
    heights = [edgings[0].get("D%d,0" % i) for i in range(len(seen))] if edgings else []
    check("edging-height", len(heights) == 3 and all(h is not None and abs(float(h) - 12) < 1e-3 for h in heights),
          'every point of height 12 (its "D<n>,0")', heights)

    again = reopen_and_save_again(saved, "edging")
    a, b = saved_objects(saved, "ZezavEdging"), saved_objects(again, "ZezavEdging")
    same = len(a) == len(b) == 1 and all(a[0].get(k) == b[0].get(k) for k in EDGING_KEYS) and \
        outline_points(a[0]) == outline_points(b[0]) and \
        all(a[0].get("D%d,0" % i) == b[0].get("D%d,0" % i) for i in range(3))
    check("edging-reopened", same, "the edging kept through saving and opening", (a, b))
    quit_by_close(photo, photo_title, photo_log, "edging-closed")


# ---- photovariants: the photo program's own help topics ----
# Run alone with a third argument "photovariants": the desktop's opener is a script that notes
# what it is asked to open. F1 in the new design (at most one object, no tool topic, no panel
# rows) opens the overview topic 575 of the photo help; a mask drawn over the lawn and left
# selected, F1 opens the topic of the selected mask's panel, 250.
def run_photo_variants():
    opener_dir = os.path.join(home, "bin")
    os.makedirs(opener_dir, exist_ok=True)
    opened_list = os.path.join(home, "opened.txt")
    with open(os.path.join(opener_dir, "xdg-open"), "w") as f:
        f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' % opened_list)
    os.chmod(os.path.join(opener_dir, "xdg-open"), 0o755)
    opener_env = dict(env, PATH=opener_dir + ":" + os.environ.get("PATH", ""))
    photo = subprocess.Popen([photo_program], env=opener_env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    first = close_start_windows(photo, photo_title, photo_log)
    main = main_window(photo_title)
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
    quit_by_close(photo, photo_title, photo_log, "variants-closed")

# ---- photosettings: the photo program's own Program Settings ----
# Run alone with a third argument "photosettings": F9 opens "Program Settings" on its Backup tab;
# a click on the "User Interface" tab, the colour scheme list given the keys and "Dark" chosen,
# then OK. The frame's themed bars (palette and panel) must have turned dark and stay dark after
# OK, and the profile must hold "UITheme=2" and the tab shown.
SETTINGS_UI_TAB = (205, 21)      # the third tab, in the dialog's inside (tab bar at 8, 8)
SETTINGS_SCHEME_LIST = (140, 48)  # the "Color scheme:" list on the page below the tabs


def run_photo_settings():
    photo = subprocess.Popen([photo_program], env=env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    first = close_start_windows(photo, photo_title, photo_log)
    main = main_window(photo_title)
    points = photo_points(first, (main.left, main.top, main.right, main.bottom))
    if not points:
        raise StepFailed("the default photograph was not found in the view")

    def bars(picture):
        # The palette along the top and the property panel at the right: themed, no photograph.
        top = picture.mean(main.left + 4, main.top + 30, main.right - 4, main.top + 90)
        right = picture.mean(main.right - 300, main.top + 150, main.right - 20, main.bottom - 120)
        return [sum(c) / 3.0 for c in (top, right) if c]

    light = bars(settled(8))
    shot("settings-1-light")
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
    dialog = wait_for("the Program Settings dialog", 60, lambda: xsession.find_window("Program Settings"))
    time.sleep(1.0)
    dialog = xsession.find_window("Program Settings") or dialog
    x.click(*dialog.at(*SETTINGS_UI_TAB), settle=1.0)
    x.click(*dialog.at(*SETTINGS_SCHEME_LIST), settle=1.0)
    x.keys("Down", settle=0.4)
    x.keys("Down", settle=1.0)
    shot("settings-2-dark-chosen")
    # Return takes the list's choice; when the list was closed it is the dialog's OK already.
    x.keys("Return", settle=1.5)
    if xsession.find_window("Program Settings"):
        # OK at the dialog's lower right, left of Cancel and Help.
        x.click(*dialog.at(dialog.width - 218, dialog.height - 20), settle=1.0)
    wait_for("the dialog to close", 30, lambda: xsession.find_window("Program Settings") is None)

    def dark_now():
        now = bars(x.screenshot())
        return now if len(now) == 2 and len(light) == 2 and all(b < a - 40 for a, b in zip(light, now)) else None
    try:
        seen = wait_for("the frame's bars to turn dark", 60, dark_now, 0.5)
    except StepFailed:
        seen = None
    dark = settled(8)
    dark.save_png(os.path.join(pictures, "settings-3-dark.png"))
    check("settings-frame-dark", seen is not None and dark_now() is not None,
          "palette and panel at least 40 levels darker than %r" % (light,), bars(dark))
    quit_by_close(photo, photo_title, photo_log, "settings-closed")
    profile = os.path.join(home, ".config", "Brackenfold", "Sodwick Designer 2023", "Zezav", "profile.ini")
    with open(profile, "rb") as f:
        lines = f.read().decode("utf-8", errors="replace").replace("\r", "").replace(" ", "").split("\n")
    check("settings-theme-stored", "UITheme=2" in lines, '"UITheme=2" in .../Zezav/profile.ini',
          [line for line in lines if "UITheme" in line])
    check("settings-tab-stored", "ZezavProgSettingsTab=2" in lines,
          '"ZezavProgSettingsTab=2" (the User Interface tab shown on OK)',
          [line for line in lines if "ZezavProgSettingsTab" in line])



# ---- photopicwiz: a background photograph imported by the picture wizard ----
# Run alone with a third argument "photopicwiz": Tools > Picture Import Wizard..., the first
# type ("Background Zezav ..."), a 2:1 JPEG chosen in the dialog the picture page opens, Next,
# Next, Finish: the copy in "picture2/background/Custom/", the message 6576, the view showing the
# new photograph; saved with "BackPicTex" naming the copy and "DrawingSize" 400 x 200, opened
# again and saved once more with the same lines.
def new_photograph_shown(view, before):
    """The view's mean colour once it has moved more than 6 levels from before (within a minute),
    or None."""
    def changed():
        now = x.screenshot().mean(*view)
        return now if now and before and max(abs(a - b) for a, b in zip(now, before)) > 6 else None
    try:
        return wait_for("the view to show the new photograph", 60, changed, 0.5)
    except StepFailed:
        return None


def background_lines(path):
    """A saved design's "BackPicTex" and "DrawingSize" lines."""
    text = text_of(path)
    return ([l for l in text.splitlines() if l.startswith("BackPicTex=")],
            [l for l in text.splitlines() if l.startswith("DrawingSize=")])


def run_photo_picture_wizard():
    import re
    photo = subprocess.Popen([photo_program], env=env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    first = close_start_windows(photo, photo_title, photo_log)
    main = main_window(photo_title)
    view = (main.left + 60, main.top + 120, main.right - 320, main.bottom - 80)
    before = first.mean(*view)
    repo = os.environ.get("SODWICK_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
    source = os.path.join(home, "yard.jpg")
    shutil.copyfile(os.path.join(repo, "data", "picture2", "background", "house_wide.jpg"), source)
    wizard = None
    for _ in range(3):
        focus(photo_title)
        x.keys("Alt_L", "t", settle=0.8)
        x.keys("Return", settle=1.0)
        try:
            wizard = wait_for("the picture wizard", 30, lambda: xsession.find_window("Picture Import Wizard"))
            break
        except StepFailed:
            x.keys("Escape", settle=0.5)
    if not wizard:
        raise StepFailed("Tools > Picture Import Wizard... opened no wizard")
    time.sleep(1.0)
    wizard = xsession.find_window("Picture Import Wizard") or wizard
    shot("picwiz-1-welcome")

    def next_button():
        # Next (or Finish, in its place) at the frame's foot, left of Cancel and Help.
        x.click(wizard.left + wizard.width - 227, wizard.top + wizard.height - 27, settle=1.0)

    next_button()
    shot("picwiz-2-type")
    windows_before = set(w.id for w in xsession.windows())
    next_button()
    dialog = wait_for("the open-picture dialog", 30, lambda: [w for w in xsession.windows() if w.id not in
                                                             windows_before and w.title and xsession.viewable(w.id)])
    time.sleep(1.0)
    x.keys("Control_L", "a")
    x.type(source)
    x.keys("Return", settle=1.5)
    wait_for("the dialog to close", 30, lambda: all(w.id != dialog[0].id or not xsession.viewable(w.id)
                                                   for w in xsession.windows()))
    shot("picwiz-3-picture")
    next_button()
    shot("picwiz-4-destination")
    next_button()
    shot("picwiz-5-final")
    next_button()
    def message_box():
        return [w for w in xsession.windows() if w.title == "Sodwick ZezavPlan 2023" and xsession.viewable(w.id)
                and 40 < w.width < 700] or None
    box = wait_for("the message that the background was imported", 60, message_box)[0]
    shot("picwiz-6-message")
    x.keys("Return", settle=1.0)
    if message_box():
        # OK at the box's lower right.
        x.click(box.left + box.width - 52, box.top + box.height - 24, settle=1.0)
    wait_for("the message to close", 30, lambda: message_box() is None)
    wait_for("the wizard to close", 30, lambda: xsession.find_window("Picture Import Wizard") is None)
    copy = os.path.join(home, "Documents/Sodwick Designer 2023/Custom Data/picture2/background/Custom/yard.tga")
    check("picwiz-copy", os.path.isfile(copy) and open(copy, "rb").read() == open(source, "rb").read(),
          "picture2/background/Custom/yard.tga holds the JPEG's bytes", os.path.isfile(copy))

    seen = new_photograph_shown(view, before)
    shot("picwiz-7-photograph")
    check("picwiz-view", seen is not None, "the view's colour moved from %r" % (before,), seen)

    saved = os.path.join(designs, "picwiz.swh")
    file_dialog(photo_title, "a", "Save As", saved)
    wait_for("picwiz.swh on disk", 30, lambda: os.path.isfile(saved) and os.path.getsize(saved) > 0)
    wait_for("the Save As dialog to close", 20, lambda: xsession.find_window("Save As") is None)
    back, size = background_lines(saved)
    check("picwiz-backpictex", back and back[0].lower().endswith("yard.tga"), '"BackPicTex" naming yard.tga', back)
    check("picwiz-drawing-size", size and re.match(r"DrawingSize=400(\.0+)?,200(\.0+)?$", size[0].strip()),
          '"DrawingSize" 400 x 200', size)
    file_dialog(photo_title, "o", "Open", saved)
    wait_for("the title naming picwiz.swh", 60, lambda: (main_window(photo_title) and
                                                      main_window(photo_title).title.endswith("picwiz.swh")))
    again = os.path.join(designs, "picwiz-again.swh")
    file_dialog(photo_title, "a", "Save As", again)
    wait_for("picwiz-again.swh on disk", 30, lambda: os.path.isfile(again) and os.path.getsize(again) > 0)
    check("picwiz-reopened", background_lines(again) == (back, size), "the reopened design keeps both lines",
          background_lines(again))
    quit_by_close(photo, photo_title, photo_log, "picwiz-closed")



# ---- photohandles: the move tool's handles over a placed light ----
# Run alone with a third argument "photohandles": Add > Light and a click on the lawn leave the
# light selected under the move tool. The selection's frame and corner handles are found as what
# the selection adds to the photograph; the cursor resting where the 3D program draws the x axis
# arrow (right of the selection's centre) must leave the view as it was without the hover (the
# photo program has no arrows to highlight); a drag of the rotate handle (the frame's top-left
# corner) must change the light's "Angles" turn in the saved design.
HANDLES_LIGHT_AT = (600, 700)  # picture pixels on the lawn, clear of the house


def changed_box(a, b, left, top, right, bottom, tolerance=40):
    """The bounding box of the pixels that differ between two screenshots inside a rectangle."""
    box = None
    left, top = max(0, int(left)), max(0, int(top))
    right, bottom = min(a.width, b.width, int(right)), min(a.height, b.height, int(bottom))
    for y in range(top, bottom):
        for xx in range(left, right):
            p, q = a.pixel(xx, y), b.pixel(xx, y)
            if max(abs(p[0] - q[0]), abs(p[1] - q[1]), abs(p[2] - q[2])) > tolerance:
                box = (xx, y, xx, y) if box is None else (min(box[0], xx), min(box[1], y), max(box[2], xx),
                                                          max(box[3], y))
    return box


def started_photo_design():
    """The photo program started, its start-up windows closed: the process, the view's first
    picture and the default photograph's probe points in it."""
    photo = subprocess.Popen([photo_program], env=env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    first = close_start_windows(photo, photo_title, photo_log)
    main = main_window(photo_title)
    points = photo_points(first, (main.left, main.top, main.right, main.bottom))
    if not points:
        raise StepFailed("the default photograph was not found in the view")
    return photo, first, points


def saved_as(name):
    """Save As <name> in the designs folder, the dialog gone and the file on disk."""
    path = os.path.join(designs, name)
    file_dialog(photo_title, "a", "Save As", path)
    wait_for(name + " on disk", 30, lambda: os.path.isfile(path) and os.path.getsize(path) > 0)
    wait_for("the Save As dialog to close", 20, lambda: xsession.find_window("Save As") is None)
    return path


def run_photo_handles():
    photo, first, points = started_photo_design()
    sky = photo_screen(points, make_photo_data.PROBES["sky"])

    photo_add_tool("Light")
    at = photo_screen(points, HANDLES_LIGHT_AT)
    x.glide(*at)
    time.sleep(1.0)
    x.click(*at, settle=1.5)
    # The cursor rests on the sky, nothing clicked: the new light stays selected.
    x.glide(*sky)
    placed = settled(10)
    shot("handles-1-placed")
    near = (at[0] - 200, at[1] - 260, at[0] + 200, at[1] + 60)
    box = changed_box(first, placed, *near)
    check("handles-selection-shown", box is not None and box[2] - box[0] > 20,
          "the light, its frame and handles drawn about %r" % (at,), box)
    if box is None:
        raise StepFailed("nothing drawn for the light")

    saved = saved_as("handles-before.swh")
    lights = saved_objects(saved, "ZezavLight")
    if len(lights) != 1:
        raise StepFailed("not one light in the design: %d" % len(lights))
    angles_before = [float(v) for v in lights[0].get("Angles", "0,0,0").split(",")]

    # Where the 3D program's x arrow lies: 22 to 64 pixels right of the selection's centre.
    focus(photo_title)
    x.glide(*sky)
    rested = settled(10)
    centre = ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)
    arrow = (centre[0] + 45, centre[1])
    x.glide(*arrow)
    hovered = settled(10)
    shot("handles-2-arrow-place")
    share = xsession.changed_share(rested, hovered, *near)
    check("handles-arrow-hover-shows-nothing", share < 0.002, "the view as without the hover", share)

    # The rotate handle is centred on the frame's top-left corner; its picture reaches a quarter
    # of its 64 pixels beyond it.
    handle = (box[0] + 14, box[1] + 14)
    x.glide(*handle)
    time.sleep(1.0)
    x.button(1, True)
    for step in range(1, 9):
        x.move(handle[0] + 12 * step, handle[1] + 4 * step)
        time.sleep(0.15)
    x.button(1, False)
    x.glide(*sky)
    settled(8)
    shot("handles-3-turned")
    after = saved_as("handles-after.swh")
    turned = saved_objects(after, "ZezavLight")
    angles_after = [float(v) for v in turned[0].get("Angles", "0,0,0").split(",")] if turned else None
    check("handles-rotate-drag-turns", angles_after is not None and abs(angles_after[1] - angles_before[1]) > 1.0,
          '"Angles" turn changed by the rotate drag', (angles_before, angles_after))
    quit_by_close(photo, photo_title, photo_log, "handles-closed")


# ---- phototext: a photo text written over the lawn ----
# Run alone with a third argument "phototext": Add > Text, a click on the lawn opens the rich-text
# dialog "Edit text"; "Hi", OK: the text shows over the photograph where it was clicked, and the
# saved design holds one photo text of height 6 whose text reads "Hi".
TEXT_AT = (600, 720)  # picture pixels on the lawn


def run_photo_text():
    photo, first, points = started_photo_design()
    photo_add_tool("Text")
    at = photo_screen(points, TEXT_AT)
    x.glide(*at)
    time.sleep(1.0)
    dialog = None
    # A loaded machine may take the click for a move: the click is given again until the dialog
    # comes.
    for attempt in range(3):
        x.click(*at, settle=1.0)
        end = time.time() + 40
        while time.time() < end and not xsession.find_window("Edit text"):
            time.sleep(0.3)
        dialog = xsession.find_window("Edit text")
        if dialog:
            break
    dialog = wait_for('the "Edit text" dialog', 30, lambda: xsession.find_window("Edit text"))
    time.sleep(1.0)
    x.keys("Control_L", "a")
    x.keys("Delete")
    x.type("Hi")
    # OK stands at the top right of the dialog: 36 dialog units in from the right, 13 down.
    x.click(dialog.left + dialog.width - dialog.width * 36 // 361, dialog.top + dialog.height * 13 // 207,
            settle=1.0)
    wait_for('the "Edit text" dialog to close', 30, lambda: xsession.find_window("Edit text") is None)
    focus(photo_title)
    x.keys("Escape", settle=0.5)
    x.glide(*photo_screen(points, make_photo_data.PROBES["sky"]))
    written = settled(10)
    shot("text-1-written")
    box = changed_box(first, written, at[0] - 120, at[1] - 120, at[0] + 120, at[1] + 120)
    check("text-shows", box is not None, "the text drawn over the lawn about %r" % (at,), box)
    saved = saved_as("text.swh")
    texts = saved_objects(saved, "ZezavText")

    def letters(section):
        """The printable characters of the text's packed rich text (its font name, then its text)."""
        import struct
        import zlib
        try:
            data = zlib.decompress(bytes.fromhex(section.get("Data0", "")))
        except (ValueError, zlib.error):
            return ""
        # The characters follow the font's record, which need not end on an even byte.
        shown = []
        for start in (0, 1):
            part = data[start:]
            units = struct.unpack("<%dH" % (len(part) // 2), part[:len(part) // 2 * 2])
            shown.append("".join(chr(u) for u in units if 32 <= u < 127))
        return " ".join(shown)

    check("text-saved", len(texts) == 1 and texts[0].get("Height") == "6" and "Hi" in letters(texts[0]),
          'one photo text of height 6 reading "Hi"', [(t.get("Height"), letters(t)) for t in texts])
    quit_by_close(photo, photo_title, photo_log, "text-closed")


# ---- photoshowhide: the photo program's Show/Hide list and its Night button ----
# Run alone with a third argument "photoshowhide": View > Show/Hide Objects... lists ten types
# (each row one Hide and one Lock square), no heading; Cancel. The pointer resting on the last
# button of the palette shows the Night tip ("Toggle between day and night."); a click on the
# button puts the design's night preset in force (saved "ZezavTimeOfDay=1") and the accessory
# placed on the lawn first turns darker (the plan light falls on it, not on the photograph).
SHOWHIDE_SQUARE = (192, 192, 192)  # a clear Hide or Lock square's frame


def square_edges(picture, left, top, right, bottom):
    """The y of the rows inside the rectangle that hold a run of at least seven pixels of a
    clear toggle square's frame colour: a square's top and its bottom edge."""
    edges = []
    for y in range(max(0, top), min(picture.height, bottom)):
        run = best = 0
        for xx in range(max(0, left), min(picture.width, right)):
            p = picture.pixel(xx, y)
            run = run + 1 if max(abs(p[i] - SHOWHIDE_SQUARE[i]) for i in range(3)) <= 6 else 0
            best = max(best, run)
        if best >= 7:
            edges.append(y)
    return edges


def run_photo_show_hide():
    photo, first, points = started_photo_design()
    sky = photo_screen(points, make_photo_data.PROBES["sky"])
    # An accessory on the lawn: the plan light falls on it (the photograph itself is not lit).
    # A loaded machine may lose the menu's keys: the tool is chosen again once.
    at = photo_screen(points, HANDLES_LIGHT_AT)
    box = None
    for attempt in range(2):
        settled(6)
        photo_add_tool("Accessory")
        x.glide(*at)
        time.sleep(1.0)
        x.click(*at, settle=1.5)
        focus(photo_title)
        x.keys("Escape", settle=0.5)
        x.click(*sky, settle=1.0)
        x.glide(*sky)
        placed = settled(10)
        shot("showhide-0-accessory")
        box = changed_box(first, placed, at[0] - 200, at[1] - 200, at[0] + 200, at[1] + 200)
        if box is not None:
            break
    if box is None or box[2] - box[0] < 6 or box[3] - box[1] < 6:
        raise StepFailed("no accessory drawn about %r: %r" % (at, box))
    x.keys("Alt_L", "v", settle=0.8)
    x.keys("s", settle=1.0)
    end = time.time() + 30
    while time.time() < end and not xsession.find_window("Show/Hide Objects"):
        time.sleep(0.3)
    if not xsession.find_window("Show/Hide Objects"):
        focus(photo_title)
        x.keys("Escape", settle=0.3)
        x.keys("Alt_L", "v", settle=0.8)
        x.keys("s", settle=1.0)
    dialog = wait_for("the Show/Hide Objects dialog", 60, lambda: xsession.find_window("Show/Hide Objects"))
    x.glide(dialog.right + 40, dialog.bottom + 40)
    listed = settled(6)
    shot("showhide-1-list")
    dialog = xsession.find_window("Show/Hide Objects") or dialog
    # Rows 16 pixels apart, each with its squares' top and bottom edges 8 pixels apart.
    edges = square_edges(listed, dialog.left, dialog.top, dialog.right, dialog.bottom)
    rows = edges[0::2]
    spaced = (all(b - a == 8 for a, b in zip(edges[0::2], edges[1::2])) and
              all(b - a == 16 for a, b in zip(rows, rows[1:])))
    check("showhide-ten-rows", len(edges) == 20 and spaced,
          "ten rows of Hide and Lock squares, 16 pixels apart, no heading", edges)
    focus("Show/Hide Objects")
    x.keys("Escape", settle=1.0)
    wait_for("the Show/Hide Objects dialog to close", 30, lambda: xsession.find_window("Show/Hide Objects") is None)

    # The Night button: the palette's last button, the last run of drawn columns before the
    # wide empty stretch that parts the buttons from the logo at the right.
    main = main_window(photo_title)
    x.glide(*sky)
    day = settled(8)
    shot("showhide-2-day")
    band = (main.top + 40, main.top + 90)
    background = day.pixel(main.right - 4, band[0] + 10)
    drawn = [xx for xx in range(main.left, main.right - 4)
             if any(max(abs(a - b) for a, b in zip(day.pixel(xx, y), background)) > 40 for y in range(*band, 2))]
    runs = []
    for xx in drawn:
        if runs and xx - runs[-1][1] <= 4:
            runs[-1][1] = xx
        elif runs and xx - runs[-1][1] > 60:
            break
        else:
            runs.append([xx, xx])
    buttons = [r for r in runs if r[1] - r[0] >= 15]
    if not buttons:
        raise StepFailed("no button drawn in the palette: %r" % runs)
    night = ((buttons[-1][0] + buttons[-1][1]) // 2, band[0] + 15)
    note("palette runs %r; the Night button taken at %r" % (runs[-4:], night))

    def night_tip():
        return [w for w in xsession.windows() if w.title.startswith("Night") and xsession.viewable(w.id)] or None
    tip = None
    for attempt in range(2):
        x.glide(night[0] - 6, night[1])
        time.sleep(0.3)
        x.glide(*night)
        try:
            tip = wait_for("the Night tip", 30, night_tip, 0.3)
            break
        except StepFailed:
            tip = None
    shot("showhide-3-night-tip")
    check("night-tip", tip is not None and tip[0].title == "Night: Toggle between day and night.",
          '"Night: Toggle between day and night." shown', [w.title for w in tip] if tip else None)
    x.click(*night, settle=1.0)
    x.glide(*sky)

    def brightness(picture):
        # The accessory's middle, clear of its outline.
        w, h = box[2] - box[0], box[3] - box[1]
        c = picture.mean(box[0] + w // 4, box[1] + h // 4, box[2] - w // 4 + 1, box[3] - h // 4 + 1)
        return sum(c) / 3.0 if c else 0.0
    lit = brightness(day)
    saved = saved_as("night.swh")
    check("night-chosen", "ZezavTimeOfDay=1" in text_of(saved), "ZezavTimeOfDay=1 in the design",
          [line for line in text_of(saved).split("\n") if "ZezavTimeOfDay" in line])
    dark = settled(8)
    dark.save_png(os.path.join(pictures, "showhide-4-night.png"))
    check("night-darker", brightness(dark) < lit - 20, "the accessory at least 20 levels darker than %.1f" % lit,
          brightness(dark))
    quit_by_close(photo, photo_title, photo_log, "showhide-closed")


# ---- photobackground: the background photograph chosen in its settings dialog ----
# Run alone with a third argument "photobackground": Settings > Background Picture... opens
# "Background Picture Settings"; a click on its preview opens the picture browser on the
# background pictures (sorted by name: house_classic.jpg, 4:3, then house_wide.jpg, 2:1); the
# 4:3 one chosen, OK, and the dialog's OK: the view shows the new photograph, the design is
# 200 high and 4/3 of that wide ("DrawingSize" 266.67 x 200, "BackPicTex" naming the picture),
# kept when the saved design is opened again.
BACKDLG_UNITS = (235, 113)    # the dialog's inside in base units
BACKDLG_PREVIEW = (111, 35)   # the preview's middle
BACKDLG_OK = (203, 14)        # OK, at the top right


def run_photo_background():
    import re
    photo, first, points = started_photo_design()
    main = main_window(photo_title)
    view = (main.left + 60, main.top + 120, main.right - 320, main.bottom - 80)
    before = first.mean(*view)
    dialog = None
    for _ in range(3):
        focus(photo_title)
        x.keys("Escape", settle=0.3)
        x.keys("Alt_L", "s", settle=0.8)
        x.keys("b", settle=1.0)
        try:
            dialog = wait_for("the background dialog", 30,
                              lambda: xsession.find_window("Background Picture Settings"))
            break
        except StepFailed:
            x.keys("Escape", settle=0.5)
    if not dialog:
        raise StepFailed("Settings > Background Picture... opened no dialog")
    time.sleep(1.0)
    dialog = xsession.find_window("Background Picture Settings") or dialog
    shot("background-1-dialog")

    def dialog_at(units):
        return (dialog.left + dialog.width * units[0] // BACKDLG_UNITS[0],
                dialog.top + dialog.height * units[1] // BACKDLG_UNITS[1])

    x.click(*dialog_at(BACKDLG_PREVIEW), settle=1.0)
    browser = wait_for("the picture browser", 60, lambda: xsession.find_window("Choose artwork"))
    time.sleep(1.0)
    browser = xsession.find_window("Choose artwork") or browser
    grid_left = browser.left + 222
    settled(12)
    shot("background-2-browser")
    columns = max(1, (browser.width - 222 - 16) // 122)
    note("browser %r, %d columns" % (browser, columns))
    # The first cell: house_classic.jpg.
    x.click(grid_left + 61, browser.top + 55, settle=1.0)
    shot("background-3-chosen")
    x.click(browser.right - 126, browser.bottom - 15, settle=1.0)
    wait_for("the browser to close", 30, lambda: xsession.find_window("Choose artwork") is None)
    shot("background-4-dialog-again")
    x.click(*dialog_at(BACKDLG_OK), settle=1.0)
    wait_for("the dialog to close", 30, lambda: xsession.find_window("Background Picture Settings") is None)

    seen = new_photograph_shown(view, before)
    shot("background-5-photograph")
    check("background-view", seen is not None, "the view's colour moved from %r" % (before,), seen)

    def size_of(lines):
        m = re.match(r"DrawingSize=([-0-9.e]+),([-0-9.e]+)$", lines[0].strip()) if lines else None
        return (float(m.group(1)), float(m.group(2))) if m else None

    saved = saved_as("background.swh")
    back, size = background_lines(saved)
    check("background-backpictex", back and back[0].lower().endswith("house_classic.jpg"),
          '"BackPicTex" naming house_classic.jpg', back)
    wh = size_of(size)
    check("background-drawing-size", wh is not None and abs(wh[0] - 266.67) < 0.01 and abs(wh[1] - 200) < 0.01,
          '"DrawingSize" 266.67 x 200', size)
    again = reopen_and_save_again(saved, "background")
    check("background-reopened", background_lines(again) == (back, size), "the reopened design keeps both lines",
          background_lines(again))
    quit_by_close(photo, photo_title, photo_log, "background-closed")


if len(sys.argv) > 3 and sys.argv[3] == "photoshapes":
    run = run_photo_shapes  # noqa: F811
if len(sys.argv) > 3 and sys.argv[3] == "photodesign":
    run = run_photo_design  # noqa: F811
if len(sys.argv) > 3 and sys.argv[3] == "photolights":
    run = run_photo_lights  # noqa: F811
if len(sys.argv) > 3 and sys.argv[3] == "photoedging":
    run = run_photo_edging  # noqa: F811
if len(sys.argv) > 3 and sys.argv[3] == "photovariants":
    run = run_photo_variants  # noqa: F811
if len(sys.argv) > 3 and sys.argv[3] == "photosettings":
    run = run_photo_settings  # noqa: F811
if len(sys.argv) > 3 and sys.argv[3] == "photopicwiz":
    run = run_photo_picture_wizard  # noqa: F811
if len(sys.argv) > 3 and sys.argv[3] == "photohandles":
    run = run_photo_handles  # noqa: F811
if len(sys.argv) > 3 and sys.argv[3] == "phototext":
    run = run_photo_text  # noqa: F811
if len(sys.argv) > 3 and sys.argv[3] == "photoshowhide":
    run = run_photo_show_hide  # noqa: F811
if len(sys.argv) > 3 and sys.argv[3] == "photobackground":
    run = run_photo_background  # noqa: F811

try:
    run()
except StepFailed as e:
    failures.append(str(e))
    note("FAIL: %s" % e)
    shot("failed")
finally:
    if wm:
        wm.terminate()
if failures:
    print("FAILED: %s" % ", ".join(failures))
    sys.exit(1)
print("PASSED")
