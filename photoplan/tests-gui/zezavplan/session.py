# One session of Sodwick ZezavPlan driven from outside: on the X server that xvfb-run gives it,
# under a window manager, with a fresh home, driven by real X input (XTest); each step starts the
# built photo program (and Sodwick Designer where it hands a design over), closes its start-up
# windows by clicks, measures the screen and the designs it writes, and closes the program by its
# window's close button. Here are what the steps share: the session's home and window manager,
# the waits, the programs' start and close, and the helpers several groups use; each group's
# module holds its steps and their helpers and takes these names with
# "from zezavplan.session import *".
import os
import re
import shutil
import signal
import subprocess
import sys
import time
import zlib

source_dir = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(source_dir, "scripts", "data"))
import menutable  # noqa: E402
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


x = xsession.X()
# The active window answers the driver's pings (xsession.X.handled): the waits after input last
# as long as the program that takes it needs to handle it. The photo program waits for the 3D
# program it starts to edit a design, and answers nothing meanwhile: the window asked is the
# active one each time.
x.answering = lambda: xsession.active_program_window() or \
    (lambda w: w.id if w else None)(main_window(photo_title))
x.answering_kept = False
output = open(os.path.join(home, "program-output.txt"), "w")
wm = None


def start():
    """The session's window manager, the pointer parked in the screen's corner."""
    global wm
    wm = xsession.start_window_manager(env, home)
    x.move(x.width - 2, x.height - 2)


def shot(name):
    picture = x.screenshot()
    picture.save_png(os.path.join(pictures, name + ".png"))
    panel_selections_checked(picture, name)
    return picture


# Only the field with the keyboard focus may show its selection: every screenshot a step takes
# (shot, settled) has at most one field's selected text in the photo program's property panel,
# the right end of its main window. Watched while a step runs; a failure is counted once a step.
selection_watch = {"on": False, "step": ""}
PANEL_WIDTH = 330  # the property panel's column at the main window's right, with its scroll bar


def panel_selections_checked(picture, what):
    if not selection_watch["on"]:
        return
    # Nothing to look at further on the screens where no two selections show at all.
    if len(xsession.selection_boxes(picture, 0, 0, picture.width, picture.height)) <= 1:
        return
    main = main_window(photo_title)
    # Another window (a dialog, the 3D program) shows selections of its own.
    if not main or others(photo_title):
        return
    boxes = xsession.selection_boxes(picture, main.right - PANEL_WIDTH, main.top, main.right, main.bottom)
    if len(boxes) <= 1:
        return
    selection_watch["on"] = False
    name = "selections-%s-%s" % (selection_watch["step"], what)
    picture.save_png(os.path.join(pictures, name + ".png"))
    check(selection_watch["step"] + "-panel-fields-one-selection", False,
          "at most one field of the panel showing selected text (the focused one's)",
          "%d fields' selections %s (%s.png)" % (len(boxes), boxes, name))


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
        # A frame drawn since the last look, or the pause where no window answers.
        if x.drawn(seconds=max(0.1, end - time.time())) is None:
            time.sleep(pause)
        now = x.screenshot()
        if not xsession.rows_changed(last, now, 0, 0, x.width, x.height):
            panel_selections_checked(now, "settled")
            return now
        last = now
    panel_selections_checked(last, "settled")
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


# The welcome window as the last start showed it, and the window: [picture, window].
welcome_shots = []


def close_start_windows(program, title, log, notice=None):
    """The compatibility box and the welcome window closed by clicks; "Start a New Design". The
    compatibility box is first handed to notice, when given (to be measured)."""
    designs_before = text_of(log).count("New document")
    end = time.time() + 300
    while time.time() < end:
        if xsession.find_window("Video Card Compatibility Check"):
            if notice:
                notice(xsession.find_window("Video Card Compatibility Check"))
                notice = None
            click_until_closed("Video Card Compatibility Check",
                               lambda w: w.at(w.width * 237 // 270, w.height * 231 // 250), program)
        if xsession.find_window("Welcome"):
            time.sleep(1.0)
            # Kept once its picture is drawn (a loaded machine maps it black first): its paper
            # left of the rows light.
            end_drawn = time.time() + 30
            while time.time() < end_drawn:
                w = xsession.find_window("Welcome")
                picture = x.screenshot()
                if w and sum(picture.pixel(*w.at(int(158 * w.width / 580), int(395 * w.width / 580)))) > 500:
                    welcome_shots[:] = [picture, w]
                    break
                time.sleep(0.3)
            click_until_closed("Welcome", lambda w: w.at(int(387 * w.width / 580), int(150 * w.width / 580)),
                               program)
            break
        if program.poll() is not None:
            raise StepFailed("the program ended at its start (exit code %d)" % program.returncode)
        time.sleep(0.3)
    wait_for("the main window", 60, lambda: main_window(title))
    wait_for("a new design in the log", 120, lambda: text_of(log).count("New document") > designs_before)
    first = settled(12)
    xsession.run_time.started(program)
    return first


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
    """File > the dialog of the key, the path typed and Return; the time of that Return (the
    keys wait for the program to take them, so a slow open is over when this returns)."""
    focus(title)
    x.keys("Alt_L", "f", settle=0.8)
    x.keys(key, settle=0.8)
    wait_for('the "%s" dialog' % dialog, 30, lambda: xsession.find_window(dialog))
    time.sleep(1.0)
    x.keys("Control_L", "a")
    x.type_path(path)
    pressed = time.monotonic()
    x.keys("Return", settle=1.0)
    return pressed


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


def scene_block(section):
    """The photo scene block a saved 3D Design section carries (its Data rows in hex, deflated
    when UCNumBytes gives the unpacked size)."""
    data = bytes.fromhex("".join(section["Data%d" % i] for i in range(100000) if "Data%d" % i in section))
    if section.get("UCNumBytes", "0") == "0":
        return data
    try:
        return zlib.decompress(data)
    except zlib.error:
        return zlib.decompress(data, -15)


def designer_started(photo, what):
    """Sodwick Designer started by the photo program (what: how), up with its main window, the
    compatibility box closed when it comes; its once-only prompt then closed by its OK."""
    def designer_up():
        if xsession.find_window("Video Card Compatibility Check"):
            click_until_closed("Video Card Compatibility Check",
                               lambda w: w.at(w.width * 237 // 270, w.height * 231 // 250), photo)
        w = main_window("Sodwick Designer")
        return w if w and w.width > 700 else None
    wait_for("Sodwick Designer started by " + what, 240, designer_up, 0.5)
    close_design_prompt(photo)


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


# ---- what several groups draw over the photograph and read from the designs

PHOTO_W = 200.0 * make_photo_data.WIDTH / make_photo_data.HEIGHT  # the photograph's width in units
SHAPES_MASK = [(420, 380), (780, 380), (780, 470), (420, 470)]  # the picture's lower half and more


def enabled_menu_items(frame_file, menu):
    """The enabled items of a menu of a frame's menu table (app/<frame_file>), in order: those
    whose command selects a tool the tool table makes (the keyboard passes over the greyed
    others)."""
    items = menutable.command_items(
        menutable.popup(menutable.rows(source_dir, frame_file), lambda title: title == menu))
    return menutable.enabled_labels(source_dir, items)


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


def text_written_at(at, text):
    """With the Text tool chosen, a click on the screen point opens the rich-text dialog "Edit
    text": its text replaced by the text typed, and OK."""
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
    x.type(text)
    # OK stands at the top right of the dialog: 36 dialog units in from the right, 13 down.
    x.click(dialog.left + dialog.width - dialog.width * 36 // 361, dialog.top + dialog.height * 13 // 207,
            settle=1.0)
    wait_for('the "Edit text" dialog to close', 30, lambda: xsession.find_window("Edit text") is None)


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


PICWIZ_TOOLBAR_BUTTON = (972, 75)   # the toolbar's "Picture Import Wizard", at the main window's top right


def open_picture_wizard(by_toolbar=False, settle=0.5):
    """The picture wizard opened by the toolbar's button or by Tools > Picture Import Wizard...
    (the menu's first item); its window."""
    for _ in range(3):
        focus(photo_title)
        if by_toolbar:
            main = main_window(photo_title)
            x.glide(main.left + PICWIZ_TOOLBAR_BUTTON[0], main.top + PICWIZ_TOOLBAR_BUTTON[1])
            x.click(main.left + PICWIZ_TOOLBAR_BUTTON[0], main.top + PICWIZ_TOOLBAR_BUTTON[1], settle=1.0)
        else:
            x.keys("Alt_L", "t", settle=0.8)
            x.keys("Return", settle=1.0)
        try:
            wait_for("the picture wizard", 30, lambda: xsession.find_window("Picture Import Wizard"))
            break
        except StepFailed:
            x.keys("Escape", settle=0.5)
    else:
        raise StepFailed("the picture wizard did not open")
    time.sleep(settle)
    return xsession.find_window("Picture Import Wizard")


def wizard_next(wizard):
    """Next (or Finish, in its place) at the wizard frame's foot, left of Cancel and Help."""
    x.click(wizard.left + wizard.width - 227, wizard.top + wizard.height - 27, settle=1.0)


def wizard_picture_page(wizard, path):
    """Next from the type page: the picture page opens its open-picture dialog at once, where the
    path is typed; the dialog gone."""
    windows_before = set(w.id for w in xsession.windows())
    wizard_next(wizard)
    dialog = wait_for("the open-picture dialog", 30, lambda: [w for w in xsession.windows() if w.id not in
                                                             windows_before and w.title and xsession.viewable(w.id)])
    time.sleep(1.0)
    x.keys("Control_L", "a")
    x.type_path(path)
    x.keys("Return", settle=1.5)
    wait_for("the dialog to close", 30, lambda: all(w.id != dialog[0].id or not xsession.viewable(w.id)
                                                   for w in xsession.windows()))


def end_programs():
    """The programs a failed step left running (each step starts its own), ended by their ids, so
    that the next step starts on a screen of its own."""
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/stat" % entry) as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            continue
        if parent == os.getpid() and (not wm or int(entry) != wm.pid):
            note("ending process %s, left by the step" % entry)
            os.kill(int(entry), signal.SIGKILL)


def run(steps):
    """The session: the window manager, then the steps (name, function) in their order, each
    a failure of its own. The exit code of the run."""
    start()
    try:
        for name, step in steps:
            note("step %s" % name)
            # A start writes its log anew, and a step counts the designs its start logs from the
            # count it reads before: the last step's log would hide the new one's first design.
            for log in (photo_log, designer_log):
                if os.path.exists(log):
                    os.remove(log)
            before = len(failures)
            selection_watch.update(on=True, step=name)
            try:
                step()
            except StepFailed as e:
                selection_watch["on"] = False
                failures.append(str(e))
                note("FAIL: %s" % e)
                shot("failed-" + name)
                end_programs()
            selection_watch["on"] = False
            # Every text the programs asked their string tables for is there.
            for log in (photo_log, designer_log):
                missing = sorted(set(re.findall(r"String table has no text (\d+)", text_of(log))), key=int)
                check(name + "-strings-" + os.path.basename(log), not missing,
                      "every text the program asked for in its string table", "texts %s missing" % ", ".join(missing))
            note("%s %s" % ("PASS" if len(failures) == before else "FAIL", name))
    finally:
        if wm:
            wm.terminate()
    if failures:
        print("FAILED: %s" % ", ".join(failures))
        return 1
    print("PASSED")
    return 0
