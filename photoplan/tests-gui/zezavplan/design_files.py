# The photo design on disk and between the two programs: saved as a photo design,
# opened again and refused by Sodwick Designer; a 3D design handed over by the designer's
# "-editdesign" close, shown over the photograph and edited in the designer.
import collections
import os
import shutil
import subprocess
import time

import make_photo_data
import xsession
from zezavplan.session import *  # noqa: F401,F403


def run_photo_file():
    photo = subprocess.Popen([photo_program], env=env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    first = close_start_windows(photo, photo_title, photo_log)
    shot("photo-1-started")
    # The welcome window has no row for designing over a photograph here, and no picture of it
    # either: the paper left of where the 3D program shows that row (its picture 68 pixels left
    # of the text at 233, centred on 395, of the 580 x 480 window).
    if welcome_shots:
        picture, welcome = welcome_shots
        scale = welcome.width / 580.0
        paper = picture.pixel(*welcome.at(int(158 * scale), int(395 * scale)))
        left, top = welcome.at(int(183 * scale), int(381 * scale))
        right, bottom = welcome.at(int(215 * scale), int(409 * scale))
        apart = picture.share(left, top, right, bottom, lambda c: sum(abs(a - b) for a, b in zip(c, paper)) > 60)
        check("welcome-no-photo-row-picture", sum(paper) > 500 and apart < 0.02,
              "light paper where the 3D program pictures its photo row",
              "paper %r, %.1f%% apart from it" % (paper, 100 * apart))
    else:
        check("welcome-no-photo-row-picture", False, "the welcome window at the start", "none seen")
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

    # The saved design's first 3,000 bytes: refused with a message, the open design and the file
    # as they were.
    cut = os.path.join(designs, "cut.swh")
    with open(saved, "rb") as f:
        head = f.read(3000)
    with open(cut, "wb") as f:
        f.write(head)
    file_dialog(photo_title, "o", "Open", cut)
    refused = wait_for("the refusal of cut.swh", 60, lambda: [w for w in others(photo_title) if w.title != "Open"])
    shot("photo-3-cut-refused")
    logged = text_of(photo_log)
    check("cut-refused", refused and "Error opening " + cut in logged, 'a message box and "Error opening %s" logged' % cut,
          ([w.title for w in refused], logged[-300:]))
    x.keys("Return", settle=1.0)
    wait_for("the message to close", 30, lambda: not others(photo_title))
    with open(cut, "rb") as f:
        check("cut-unchanged", f.read() == head, "cut.swh byte for byte as written", "changed")
    main = main_window(photo_title)
    check("cut-design-kept", main and main.title.endswith("a.swh"), "the title still naming a.swh",
          main.title if main else None)

    # A retaining wall 1e30 wide, its transform and a point holding numbers of dozens of digits
    # (as a fuzzer wrote it): the design opens in moments. Its weld compared every vertex past
    # the buckets' range with all before it, and held the program half a minute on open.
    lines = text_of(saved).rstrip("\n").split("\n")
    at = lines.index("[Class]=END_OBJECTS")
    wall = ["[Class]=ZezavRetWall", "Index=900", "Magic=1", "Index=-1", "Magic=0", "Layer=0",
            "AdvFlags=4294966207", "PlanShadowOffset=6", "Version=101", "UseCap=1", "Width=1e30", "Persp=-5",
            "Xform=1,0,0,0,0,1,0,1,077777777i777777777,0,0,0,1,0,0,0,0,1", "NumCurves=1", "Closed=1",
            "NumData=0", "NumPoints=4", "NumData2=4", "P0=0,0,40,0,500",
            "P1=80,0,48888888888888888888888888888888888q8888888888888888888888888888888888888888888888888"
            "8888888880,0,501", "P2=80,0,0,0,502", "P3=0,0,0,0,503", "RenderPriority=1"]
    far = os.path.join(designs, "farwall.swh")
    far_bytes = utf16_lines(lines[:at] + wall + lines[at:])
    with open(far, "wb") as f:
        f.write(far_bytes)
    opened = file_dialog(photo_title, "o", "Open", far)
    wait_for("the title naming farwall.swh", 120, lambda: (main_window(photo_title) and
                                                          main_window(photo_title).title.endswith("farwall.swh")))
    took = time.monotonic() - opened  # from the Return that opened it
    shot("photo-3-far-wall")
    check("far-wall-opened", took < 6 and not others(photo_title), "farwall.swh open within 6 s of Return, no message",
          ("%.1f s" % took, [w.title for w in others(photo_title)]))
    with open(far, "rb") as f:
        check("far-wall-file-kept", f.read() == far_bytes, "farwall.swh byte for byte as written", "changed")

    # Help > About names this program.
    focus(photo_title)
    x.keys("Alt_L", "h", settle=0.8)
    x.keys("a", settle=1.0)
    about = wait_for("the about box", 30, lambda: [w for w in others(photo_title) if w.title.startswith("About")])
    shot("photo-4-about")
    check("about-title", [w.title for w in about] == ["About Sodwick ZezavPlan"], '"About Sodwick ZezavPlan"',
          [w.title for w in about])
    x.click(*about[0].at(about[0].width * 3 // 4, about[0].height // 2), settle=1.0)
    wait_for("the about box to close", 30, lambda: not others(photo_title))

    # File > Open Sample: the sample folder of a new home holds the photo program's sample.
    focus(photo_title)
    x.keys("Alt_L", "f", settle=0.8)
    for _ in range(5):  # New, Open, Save, Save As, Archive, then Open Sample
        x.keys("Down", settle=0.2)
    x.keys("Return", settle=1.0)
    wait_for('the "Sample Landscapes" dialog', 30, lambda: xsession.find_window("Sample Landscapes"))
    time.sleep(1.0)
    shot("photo-5-samples")
    x.keys("Control_L", "a")
    x.type_path("Night Lights.swh")
    x.keys("Return", settle=1.0)
    opened = wait_for("the title naming Night Lights.swh", 60, lambda: (main_window(photo_title) and
                      main_window(photo_title).title.endswith("Night Lights.swh")) or None)
    check("sample-opened", opened and not others(photo_title), "the sample Night Lights.swh open, no message",
          [w.title for w in others(photo_title)])
    check_night_lights()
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


# ---- photodesign: a 3D design handed over by Sodwick Designer's "-editdesign" close ----
# Step "photodesign": Sodwick Designer is started for a round trip on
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

    check("design-block-kept", len(a) == len(b) == 1 and scene_block(b[0]) == block,
          "the block saved again byte for byte", (len(a), len(b)))

    # "Edit...": a click selects the design; its panel's button hands the design to Sodwick
    # Designer, whose close sends a new block back as one undoable step.
    x.click(*photo_screen(points, (600, 400)), settle=1.5)
    selected_view = settled(8)
    shot("design-3-selected")
    x.click(785, 357, settle=1.0)
    designer_started(photo, "Edit...")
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
    check("design-edit-new-block", len(e) == 1 and scene_block(e[0]) != block and scene_block(e[0])[:4] == block[:4],
          "a new block from the designer in the design", len(e))
    focus(photo_title)
    # The design comes back from the designer still selected: the selection lives in the object,
    # which the edit keeps. The click on the sky that gives the view the keys misses the design
    # and clears the selection, a selection step of its own.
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
    # Two Ctrl+Z take that step and the edit back: the old design again, still selected (the
    # edit's undo leaves the selection alone), so the view is the one just before "Edit...".
    x.keys("Control_L", "z", settle=1.0)
    x.keys("Control_L", "z", settle=1.0)
    undone_view = settled(8)
    shot("design-7-undone")
    left = differing(selected_view, undone_view, 8)
    check("design-undo-shows", not left, "Ctrl+Z twice: the view as before the edit, the design selected "
          "(within 8 levels)", left[:10])
    # A third takes back the click that selected it: the view as it was opened, band and all left out.
    x.keys("Control_L", "z", settle=1.0)
    unselected_view = settled(8)
    shot("design-8-unselected")
    left = differing(shown, unselected_view, 8)
    check("design-undo-unselected", not left, "Ctrl+Z again: the view as opened (within 8 levels)", left[:10])
    undone = os.path.join(designs, "design-undone.swh")
    file_dialog(photo_title, "a", "Save As", undone)
    wait_for("design-undone.swh on disk", 30, lambda: os.path.isfile(undone) and os.path.getsize(undone) > 0)
    wait_for("the Save As dialog to close", 20, lambda: xsession.find_window("Save As") is None)
    u = saved_objects(undone, "ZezavDesign")
    check("design-undo-old-block", len(u) == 1 and scene_block(u[0]) == block, "Ctrl+Z: the old block again", len(u))
    quit_by_close(photo, photo_title, photo_log, "design-closed")


def night_lamps(picture, view):
    """The lamps standing on the lawn of a night picture, left to right, each as (head x, head y,
    glow x, glow y, fixture height) in screen pixels. The lawn is where green stands 25 levels
    above red and blue, lit or not; a fixture is what is not green on it (grey metal, a cream
    globe), one cluster of columns a lamp; its head the middle of its widest rows, its foot plate
    (the lowest 15% of it) left out; its glow the centroid of the lawn's brightness above the
    lawn's commonest colour within 60 pixels of it."""
    left, top, right, bottom = view
    lawnish = lambda c: c[1] - c[0] > 25 and c[1] - c[2] > 25
    bright = lambda c: 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]
    rows = [y for y in range(top, bottom) if sum(1 for px in range(left, right, 2) if lawnish(picture.pixel(px, y))) > 60]
    if not rows:
        return []
    y0, y1 = min(rows), max(rows)
    xs = [px for px in range(left, right) if lawnish(picture.pixel(px, (y0 + y1) // 2))]
    x0, x1 = min(xs), max(xs)
    counts = collections.Counter(picture.pixel(px, y) for y in range(y0, y1, 3) for px in range(x0, x1, 3))
    ground = bright(counts.most_common(1)[0][0])
    clusters = []
    for px in range(x0, x1 + 1):
        column = [(px, y) for y in range(y0, y1 + 1) if picture.pixel(px, y)[1] - picture.pixel(px, y)[0] < 20]
        if not column:
            continue
        if clusters and px - clusters[-1][-1][0] <= 6:
            clusters[-1].extend(column)
        else:
            clusters.append(column)
    lamps = []
    for cluster in clusters:
        if len(cluster) < 20:
            continue
        ys = [y for _, y in cluster]
        ftop, fbottom = min(ys), max(ys)
        height = fbottom - ftop + 1
        widths = collections.Counter(y for _, y in cluster if y < fbottom - 0.15 * height)
        if not widths:
            continue
        widest = max(widths.values())
        head = [y for y, n in widths.items() if n >= 0.75 * widest]
        head_x = sum(px for px, _ in cluster) / len(cluster)
        total = gx = gy = 0.0
        for y in range(max(y0, ftop - 60), min(y1, fbottom + 60) + 1):
            for px in range(max(x0, int(head_x) - 60), min(x1, int(head_x) + 60) + 1):
                c = picture.pixel(px, y)
                excess = bright(c) - ground if lawnish(c) else 0
                if excess > 2:
                    total, gx, gy = total + excess, gx + excess * px, gy + excess * y
        if total > 0:
            lamps.append((head_x, sum(head) / len(head), gx / total, gy / total, height))
    return lamps


def check_night_lights():
    """The sample's three lamps at night: each one's glow centred on its head, within a fifth of
    the fixture's height (a glow about the middle of a post lamp lies some 0.4 of it below)."""
    main = main_window(photo_title)
    picture = settled(8)
    picture.save_png(os.path.join(pictures, "photo-6-night-lights.png"))
    lamps = night_lamps(picture, (main.left + 50, main.top + 100, main.right - 340, main.bottom - 70))
    seen = ["head (%.0f, %.0f), glow (%.0f, %.0f), %d high" % lamp for lamp in lamps]
    note("the sample's lamps: " + "; ".join(seen))
    check("sample-glows-on-heads", len(lamps) == 3 and
          all(abs(gx - hx) <= 0.2 * h and abs(gy - hy) <= 0.2 * h for hx, hy, gx, gy, h in lamps),
          "three lamps, each glow's centre within a fifth of its fixture's height of its head", seen)


STEPS = [("photofile", run_photo_file), ("photodesign", run_photo_design)]
