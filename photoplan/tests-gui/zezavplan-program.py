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


def window_manager_running():
    have = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True)
    return "window id" in have.stdout


def start_window_manager():
    if window_manager_running():
        return None
    if not shutil.which("openbox"):
        print("SKIPPED: no openbox on PATH; the program is driven under a window manager only")
        sys.exit(77)
    wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    wait_for("the window manager", 60, window_manager_running, 0.1)
    return wm


wm = start_window_manager()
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
