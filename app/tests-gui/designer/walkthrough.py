# The walkthrough and what moves: the roamview camera and its options, captions and
# viewpoints, the movie, animations.
import os
import re
import shutil
import subprocess
import time

import xsession
from designer.session import *  # noqa: F401,F403


# ---- strips (helper "strips"): a strip light, a sprinkler head and a sprinkler line drawn,
# saved and opened again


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


def covered_drawn_again(before, box, progress):
    """Once the question after an export shows, the view as it stood before the export all
    round the question, where the export's dialog and its "Rendering..." window stood: the
    program draws again what they covered although its loop draws no frames while it asks."""
    time.sleep(1.0)  # the window manager places the question and the windows below it draw
    now = x.screenshot()
    now.save_png(os.path.join(pictures, "export-question-over-view.png"))
    left, top, right, bottom = area(*VIEW)
    # The question with its frame and title bar, and a margin for its shadow.
    qleft, qtop, qright, qbottom = box.left - 8, box.top - 32, box.right + 8, box.bottom + 8
    strips = [(left, top, right, qtop), (left, qbottom, right, bottom), (left, qtop, qleft, qbottom),
              (qright, qtop, right, qbottom)]
    pixels = sum(max(0, r - l) * max(0, b - t) for l, t, r, b in strips)
    changed = sum(xsession.changed_share(before, now, l, t, r, b) * max(0, r - l) * max(0, b - t)
                  for l, t, r, b in strips if r > l and b > t)
    share = changed / max(pixels, 1)
    note("export: the progress window at %s, the question at %s; %.2f%% of the view round the question "
         "differs from before the export" % (progress, box, 100 * share))
    check("export-covered-drawn-again", share < 0.01,
          "the view round the question as before the export (no \"Rendering...\" left behind)",
          "%.2f%% of it changed" % (100 * share))


def export_view_picture(picture_path, name, choose=None):
    """F5: the picture's file chosen in the save dialog, "Export to File" (its size row set by
    choose(dialog) when given), OK, and "No" to opening the picture; the PNG's (width, height).
    The question after the export stands over the view as it was before the export."""
    before = settled(area(*VIEW))
    x.keys("F5", settle=0.5)
    wait_for('the picture save dialog', 30, lambda: xsession.find_window("Save As"))
    time.sleep(1.0)
    x.keys("Control_L", "a")
    x.type_path(picture_path)
    x.keys("Return", settle=1.0)
    export = wait_for('the "Export to File" dialog', 60, lambda: xsession.find_window("Export to File"))
    time.sleep(1.0)
    if choose:
        choose(export)
    shot(name)
    # OK: the button at (200, 160)-(270, 184).
    x.click(export.left + 235, export.top + 172, settle=0.5)
    progress = []

    def written():
        if not progress:
            shown = xsession.find_window("Rendering...")
            if shown:
                progress.append(shown)
        return os.path.isfile(picture_path) and os.path.getsize(picture_path) > 0
    wait_for("%s on disk" % os.path.basename(picture_path), 240, written)
    wait_for('the export to end', 60, lambda: xsession.find_window("Export to File") is None)
    covered_drawn_again(before, wait_for("the question whether to open the exported file", 60, save_question),
                        progress[0] if progress else None)
    answer_open_question()
    with open(picture_path, "rb") as f:
        head = f.read(24)
    expect(head[:8] == b"\x89PNG\r\n\x1a\n", "a PNG picture", head[:8])
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


# The "Creating Movie" progress window's parts, from its inside's top left.
PROGRESS_LINE = (14, 13, 350, 26)    # the line of text
PROGRESS_WELL = (13, 38, 354, 54)    # the bar's well, inside its frame
PROGRESS_CANCEL = (182, 81)          # the Cancel button's middle
BAR_GREEN = (6, 176, 37)


def progress_sample(window):
    """The progress window now: the share of the bar's well that is filled, and how far the line's
    text reaches from its left (pixels), read from two grabs of the screen."""
    left, top, right, bottom = PROGRESS_WELL
    raw = x.grab(window.left + left, window.top + (top + bottom) // 2, right - left, 1)
    filled = sum(1 for i in range(0, (right - left) * 4, 4)
                 if max(abs(raw[i + 2] - BAR_GREEN[0]), abs(raw[i + 1] - BAR_GREEN[1]), abs(raw[i] - BAR_GREEN[2])) < 40)
    left, top, right, bottom = PROGRESS_LINE
    width, height = right - left, bottom - top
    raw = x.grab(window.left + left, window.top + top, width, height)
    stride = len(raw) // height
    grey = [[(raw[y * stride + i * 4] + raw[y * stride + i * 4 + 1] + raw[y * stride + i * 4 + 2]) // 3
             for i in range(width)] for y in range(height)]
    ground = max(set(v for row in grey for v in row), key=lambda v: sum(row.count(v) for row in grey))
    inked = [i for i in range(width) if any(abs(row[i] - ground) > 80 for row in grey)]
    return filled / (right - left), (inked[-1] + 1 if inked else 0)


def text_lines(picture, left, top, right, bottom, limit=80):
    """The text lines drawn in the rectangle (groups of rows with ink, apart from the ground by more
    than limit levels) and the rightmost inked column; the ground is the rectangle's commonest grey."""
    greys = {}
    for yy in range(top, bottom):
        for xx in range(left, right):
            v = sum(picture.pixel(xx, yy)) // 3
            greys[v] = greys.get(v, 0) + 1
    ground = max(greys, key=greys.get)
    rows, last = [], -1
    for yy in range(top, bottom):
        inked = [xx for xx in range(left, right) if abs(sum(picture.pixel(xx, yy)) // 3 - ground) > limit]
        rows.append(bool(inked))
        if inked:
            last = max(last, inked[-1])
    lines = sum(1 for i, r in enumerate(rows) if r and (i == 0 or not rows[i - 1]))
    return lines, last


def watch_progress(finished_title, seconds):
    """The progress window sampled until the window of finished_title shows: [(time, filled share,
    reach of the line)]."""
    window = wait_for('the "Creating Movie" progress window', 60, lambda: xsession.find_window("Creating Movie"))
    samples, end = [], time.time() + seconds
    while time.time() < end:
        # The progress window may stay under the finished one: that one's showing ends the watch.
        if not xsession.viewable(window.id) or xsession.find_window(finished_title):
            break
        try:
            samples.append((time.time(),) + progress_sample(window))
        except xsession.XError:
            break
        time.sleep(0.15)
    wait_for('the "%s" window' % finished_title, seconds, lambda: xsession.find_window(finished_title))
    return window, samples


def cancel_movie(movie):
    """A longer movie (60 frames a second typed into its dialog, six times the frames): Cancel in
    its progress window once it has run a second. Seconds from the press until the progress window
    is gone; the warning answered."""
    file_dialog("c", "Save As", movie)
    dialog = wait_for('the "Create Movie" dialog', 60, lambda: xsession.find_window("Create Movie"))
    time.sleep(1.0)
    # Frames per second: the edit at (130, 204)-(200, 226); it takes the value as it loses the focus.
    x.click(dialog.left + 165, dialog.top + 215)
    x.keys("Control_L", "a")
    x.type("60")
    x.keys("Tab")
    x.click(dialog.left + 321, dialog.top + 308, settle=0.5)
    window = wait_for('the "Creating Movie" progress window', 60, lambda: xsession.find_window("Creating Movie"))
    time.sleep(1.0)
    shot("movie-7-cancel-progress")
    x.glide(window.left + PROGRESS_CANCEL[0], window.top + PROGRESS_CANCEL[1])
    pressed = time.time()
    x.button(1, True, 0.02)
    x.button(1, False, 0.02)
    while xsession.viewable(window.id) and time.time() - pressed < 30:
        time.sleep(0.02)
    answered = time.time() - pressed
    box = wait_for('the "Movie creation canceled." warning', 30, save_question)
    shot("movie-8-cancelled")
    time.sleep(0.5)  # the window manager focuses the new window
    x.keys("Return", settle=0.5)
    wait_for("the warning to close", 20, lambda: all(w.id != box.id for w in dialogs()))
    return answered


def ffprobe_streams(path):
    """The streams ffprobe reads in the file: [{codec_type, codec_name, width, height, nb_frames,
    sample_rate, channels}]."""
    result = subprocess.run(["ffprobe", "-v", "error", "-show_entries",
                             "stream=codec_type,codec_name,width,height,nb_frames,sample_rate,channels",
                             "-of", "compact=p=0", path], capture_output=True, text=True)
    expect(result.returncode == 0, "ffprobe to read %s" % path, result.stderr.strip())
    streams = []
    for line in result.stdout.splitlines():
        streams.append(dict(item.split("=", 1) for item in line.split("|") if "=" in item))
    return streams


def step_movie():
    """A box (Add > Modeling > Box, two clicks) and a camera path (two clicks and a right click)
    saved with the design's movie size set to a custom 320 x 240 at 10 frames a second. File >
    Create Movie: the movie's file chosen, the Create Movie dialog showing "320 x 240  Custom",
    its global-illumination note whole in two lines or more; OK; the "Creating Movie" progress
    window, sampled every 0.15 s: a bar that only fills and, every time, the long line of the
    frame count and the time left; then "Finished Creating Movie", its label and Close drawn as
    the Create Movie dialog's enabled ones are. The MP4 on disk walks box by box to an H.264
    ('avc1') track of 320 x 240 with as many samples as the dialog counted frames, and ffprobe
    reads it so (the hour's ambient sound, where written, its AAC track). A longer movie (60 frames a
    second typed into the dialog) cancelled a second in: its progress window gone
    within 0.5 s of the press, no movie and no temporary movie left, no error box after the
    warning; the log names no sound missing. Then F5: the picture's file chosen, "Export to
    File" with its 1280 x 720 row, OK: a PNG of 1280 x 720 whose middle shows the box as the
    perspective does (within 8 levels), unlike the bare lot."""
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
    # Both viewpoints at 16 feet a second without smooth starts and stops: a film of some seven
    # frames, each accumulating 32 software-rendered samples.
    for i in (0, 1):
        for channel, value in ((6, "16"), (8, "0"), (9, "0")):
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
    asked = shot("movie-3-dialog")
    # The global-illumination note (on for movies in a new design) between the Output box and the
    # buttons: whole, in lines that end inside the dialog.
    lines, reach = text_lines(asked, dialog.left + 4, dialog.top + 238, dialog.left + 466, dialog.top + 294)
    note("movie: the global-illumination note in %d lines, reaching %d px into the dialog of %d"
         % (lines, reach - dialog.left, dialog.width))
    check("movie-gi-note-whole", lines >= 2 and reach - dialog.left <= 458,
          "the note in two lines or more, its ink ending 12 px inside the dialog's right edge",
          "%d line(s) reaching %d px" % (lines, reach - dialog.left))
    # The ink of an enabled label and button, for the finished dialog's.
    enabled_label = asked.ink(dialog.left + 18, dialog.top + 118, dialog.left + 120, dialog.top + 136)
    enabled_button = asked.ink(dialog.left + 296, dialog.top + 296, dialog.left + 346, dialog.top + 320)
    # OK: the button at (296, 296)-(346, 320) of the dialog.
    x.click(dialog.left + 321, dialog.top + 308, settle=0.5)
    started = time.time()
    window, samples = watch_progress("Finished Creating Movie", 240)
    shot("movie-4-progress")
    done = wait_for('the "Finished Creating Movie" dialog', 240, lambda: xsession.find_window("Finished Creating Movie"))
    took = time.time() - started
    note("movie: %.1f s; the progress window %s sampled %d times: %s" % (
        took, window, len(samples),
        ", ".join("%.1f s %.0f%% %d px" % (t - started, 100 * f, r) for t, f, r in samples)))
    backwards = [(round(a[1], 3), round(b[1], 3)) for a, b in zip(samples, samples[1:]) if b[1] < a[1] - 0.004]
    check("movie-progress-forward", len(samples) >= 3 and not backwards and samples[-1][1] > samples[0][1],
          "three samples or more of a bar that only fills", "%d samples, backwards %s" % (len(samples), backwards))
    # "Rendering frame %d of %d, Time Remaining: ..." reaches some 250 px; "Rendering: 53%" 80.
    short = [r for _, _, r in samples if r < 180]
    check("movie-progress-frames-and-time", samples and not short,
          "every sample the line of the frame count and the time left (reaching 180 px or more)",
          "reaches %s" % [r for _, _, r in samples])
    time.sleep(1.0)
    finished = shot("movie-5-done")
    label = finished.ink(done.left + 10, done.top + 10, done.left + 130, done.top + 28)
    button = finished.ink(done.left + 224, done.top + 266, done.left + 314, done.top + 290)
    note("movie: the finished dialog's label ink %.0f, Close %.0f; the Create Movie dialog's %.0f and %.0f"
         % (label, button, enabled_label, enabled_button))
    check("movie-done-enabled", label >= 0.85 * enabled_label and button >= 0.85 * enabled_button,
          "the finished dialog's label and Close drawn as an enabled dialog's (0.85 of their ink or more)",
          "label %.0f of %.0f, Close %.0f of %.0f" % (label, enabled_label, button, enabled_button))
    expect(os.path.isfile(movie) and os.path.getsize(movie) > 1000, "the movie on disk", movie)
    boxes = movie_boxes(open(movie, "rb").read())
    note("movie: boxes %s" % boxes)
    expect(boxes["top"][:1] == ["ftyp"] and "moov" in boxes["top"] and "mdat" in boxes["top"],
           "ftyp, moov and mdat in the movie", boxes["top"])
    expect(boxes["codec"] == "avc1", "an H.264 track", boxes["codec"])
    expect(boxes["size"] == (320, 240), "320 x 240 pictures", boxes["size"])
    expect(boxes["samples"] and boxes["samples"] > 5, "the film's frames as samples", boxes["samples"])
    expect("Movie creation finished. Elapsed time: " in log_text(), "the finish in the log", "no line")
    streams = ffprobe_streams(movie)
    note("movie: ffprobe reads %s" % streams)
    video = [st for st in streams if st.get("codec_type") == "video"]
    audio = [st for st in streams if st.get("codec_type") == "audio"]
    check("movie-ffprobe", len(video) == 1 and video[0].get("codec_name") == "h264"
          and (video[0].get("width"), video[0].get("height")) == ("320", "240")
          and video[0].get("nb_frames") == str(boxes["samples"])
          and len(audio) <= 1
          and all(st.get("codec_name") == "aac" and st.get("sample_rate") == "44100" for st in audio),
          "one H.264 stream of 320 x 240 with the movie's %s frames, and the hour's ambient sound, where it is "
          "written, as one AAC stream at 44100 Hz" % boxes["samples"], streams)
    # Close: the button at (224, 266)-(314, 290), where the window manager has the dialog now.
    done = xsession.find_window("Finished Creating Movie") or done
    x.click(done.left + 269, done.top + 278, settle=1.0)
    wait_for('the finished-movie dialog to close', 30, lambda: xsession.find_window("Finished Creating Movie") is None)
    click(HELPBAR)

    # A longer movie cancelled: the answer within half a second, and no movie, half or whole.
    cancelled = os.path.join(designs, "walk-cancelled.mp4")
    answered = cancel_movie(cancelled)
    temp = os.path.join(os.path.dirname(log_path))
    left_over = [n for n in os.listdir(temp) if n.lower().endswith(".mp4")] if os.path.isdir(temp) else []
    note("movie: Cancel answered in %.2f s; left in %s: %s" % (answered, temp, left_over))
    check("movie-cancel-answers", answered <= 0.5, "the progress window gone within 0.5 s of Cancel",
          "%.2f s" % answered)
    check("movie-cancel-leaves-nothing", not os.path.exists(cancelled) and not left_over and save_question() is None,
          "no cancelled movie, no temporary movie and no error box after the warning",
          (os.path.exists(cancelled), left_over, save_question()))
    sounds = [line for line in log_text().splitlines() if "Error reading" in line and ".wav" in line.lower()]
    check("movie-sounds-read", not sounds, "no sound the program names missing from the log", sounds)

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


# ---- falls (helper "falls"): a waterfall on the wizard pond's rim and a fountain in it, at night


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


# ---- wizard commands (helper "commands"): a wizard of the Tools menu is one undo step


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


# ---- patio stairs: a flight drawn on ground raised to 10 stands on it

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
    closing the list, and Up to its first row: the list keeps the keyboard while its dialog is
    modal. Then the list dropped again and its first row, 640 x 480, clicked: it takes the mouse
    too."""
    x.glide(export.left + 250, export.top + 57)
    x.click(export.left + 250, export.top + 57, settle=1.0)
    x.keys("Escape", settle=0.5)
    expect(xsession.find_window("Export to File") is not None, "the dialog still open after Escape closed its list",
           None)
    for _ in range(12):
        x.keys("Up", settle=0.05)
    time.sleep(1.0)
    # Down to the second row by the keys, so that the click has a row to change.
    x.keys("Down", settle=0.5)
    dropped = popup_after(lambda: x.click(export.left + 250, export.top + 57, settle=1.0))
    expect(dropped is not None, "the size list dropped by a click", None)
    shot("viewpoint-export-list-dropped")
    left, top, right, bottom = dropped
    # The first row's text, a few pixels below the list's top edge.
    x.glide((left + right) // 2, top + 7, steps=3)
    x.click((left + right) // 2, top + 7, settle=1.0)
    wait_for("the size list to close on the click", 20,
             lambda: all(xsession._geometry(wid) != dropped for wid in top_windows()))
    time.sleep(0.5)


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


STEPS = [("walk", step_walk), ("movie", step_movie), ("animations", step_animations),
         ("walk-options", step_walk_options), ("walk-caption", step_walk_caption),
         ("viewpoint", step_viewpoint)]
