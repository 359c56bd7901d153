# Moving about the design: the navigation wheel, orbiting in perspective, the plan view
# pulled along by a drag past its edge, the skyline on the horizon.
import os
import re
import time

import xsession
from xsession import distance
from designer.session import *  # noqa: F401,F403
from designer.swimming_pools import pool_from_wizard


# ---- the user task, as a new user does it: one run from the first start to the design opened
# again at the next start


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


def processor_seconds(pid):
    """The process's processor time so far (user and system, all its threads), from /proc."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def processors_over(seconds, view):
    """The program's processor time over the seconds, per second, and the screen updates of the
    view's rectangle a second in that time (a screenshot every half second that differs from the
    one before)."""
    left, top, right, bottom = view
    pid = designer.pid
    last = x.grab(left, top, right - left, bottom - top)
    updates = 0
    before, start = processor_seconds(pid), time.time()
    while time.time() - start < seconds:
        time.sleep(0.5)
        now = x.grab(left, top, right - left, bottom - top)
        if now != last:
            updates += 1
            last = now
    elapsed = time.time() - start
    return (processor_seconds(pid) - before) / elapsed, updates / elapsed


def idle_loop_floor(name, view):
    """The floor of the figures at rest: the program's processor time over 10 s with its frame
    loop idle, the main window minimised as a task bar does (the loop then draws nothing and only
    waits), from 2 s after the window manager has it minimised; then the window restored as a task
    bar restores it, and the view seen to show its picture again (the loop drawing once more)."""
    window = main_window()
    before = settled(view)
    x.minimise(window.id)
    wait_for("the main window minimised", 20, lambda: xsession.minimised(window.id))
    time.sleep(2)
    pid = designer.pid
    used, start = processor_seconds(pid), time.time()
    time.sleep(10)
    used = (processor_seconds(pid) - used) / (time.time() - start)
    x.activate(window.id)
    wait_for("the main window restored", 20, lambda: not xsession.minimised(window.id) and main_window())
    restored = time.time()
    focus_main_window()
    x.move(*at(*PARKED_POINTER))
    # A window mapped again shows nothing of its own until the program draws it: the wait is for
    # the picture itself.
    again, changed = None, 1.0
    while changed >= 0.02 and time.time() - restored < 20:
        time.sleep(0.3)
        again = x.screenshot()
        changed = xsession.changed_share(before, again, *view)
    shown = time.time() - restored
    note("%s: the view's picture back %.1f s after the window was restored" % (name, shown))
    if changed >= 0.02:
        before.save_png(os.path.join(pictures, name + "-before-minimised.png"))
        again.save_png(os.path.join(pictures, name + "-restored.png"))
    check(name + "-restored", changed < 0.02, "the view's picture shown again within 20 s of the minimised "
          "window's restore", "%.1f%% of it changed" % (100 * changed))
    check(name + "-loop-idle", used <= 0.02, "the minimised program at most 0.02 of a processor, drawing "
          "nothing", "%.3f" % used)
    return used


def beside_idle_loop(name, figures, floor):
    """The benchmark's lines: each view's processors at rest beside the same design with the frame
    loop idle, and what the frames at rest add to that floor."""
    for view, (used, _) in figures.items():
        print("%s %s: %.3f processors at rest beside %.3f with the frame loop idle (the frames add %.3f)" %
              (name, view, used, floor, used - floor), flush=True)


def step_idle():
    """Nothing moving: the program's processor time over 10 s, 3 s after each view was shown and
    settled, the pointer still: at most 0.3 of a processor in perspective, 0.05 in plan, each
    printed beside the same design with the frame loop idle (the window minimised). The
    perspective comes first, after the click on its tab, whose release once left a button held
    and the still picture drawn at full rate."""
    figures = {}
    for view, at_most in (("perspective", 0.3), ("plan", 0.05)):
        (to_perspective if view == "perspective" else to_plan)()
        settled(area(*VIEW))
        time.sleep(3)
        used, updates = processors_over(10, area(*VIEW))
        figures[view] = (used, updates)
        print("idle %s: %.3f processors, %.2f screen updates a second" % (view, used, updates), flush=True)
        check("idle-" + view, used <= at_most, "the still %s view at most %.2f of a processor" % (view, at_most),
              "%.3f" % used)
    beside_idle_loop("idle new design", figures, idle_loop_floor("idle-new", area(*VIEW)))


# A design as a user makes one: a pool and a pond, a deck, a fence along the front with a gate, a
# bed, a patio, a path, a slope, plants and a house with a door and a window, each drawn with its
# tool in the plan (screen points of the plan view).
IDLE_POND = [(90, 190), (200, 190), (200, 280), (90, 280)]
IDLE_DECK = [(500, 190), (620, 190), (620, 270), (500, 270)]
IDLE_FENCE = [(100, 650), (350, 650), (620, 650)]
IDLE_GATE = (225, 650)
IDLE_BED = [(80, 470), (220, 470), (220, 600), (80, 600)]
IDLE_PATIO = [(240, 480), (330, 480), (330, 540), (240, 540)]
IDLE_PATH = [(600, 300), (640, 470)]
IDLE_SLOPE = [(150, 320), (150, 440)]
IDLE_PLANTS = [(150, 530), (560, 520), (300, 210)]
IDLE_HOUSE = [(380, 620), (500, 620), (500, 565), (380, 565)]
IDLE_OPENINGS = (("Door", (420, 620)), ("Window", (460, 565)))


def idle_design():
    """The design built by the tools in the plan view and saved: its path."""
    pool_from_wizard("idle-design")
    for submenu, what, points in (("w", "Pond", IDLE_POND), ("b", "Deck", IDLE_DECK), ("b", "Fence", IDLE_FENCE),
                                  ("b", "Patio", IDLE_PATIO), ("l", "Path", IDLE_PATH), ("b", "House", IDLE_HOUSE)):
        add_menu_tool(submenu, what)
        draw_outline([at(*p) for p in points])
    for what, place in (("Fence Gate", IDLE_GATE),) + IDLE_OPENINGS:
        add_menu_tool("b", what)
        click_seen(at(*place), area(*PANEL), "the click placing the %s" % what.lower())
    add_menu_tool("t", "Slope")
    x.click(*at(*IDLE_SLOPE[0]), settle=0.5)
    click_seen(at(*IDLE_SLOPE[1]), area(*VIEW), "the slope's second click")
    region_tool()
    draw_outline([at(*p) for p in IDLE_BED])
    # The tool places one plant a click and then hands over to selection: chosen for each.
    for spot in IDLE_PLANTS:
        click(LANDSCAPE_TAB)
        rest(0.5)
        click(PLANT_BUTTON, settle=1.0)
        click_seen(at(*spot), area(*PANEL), "a plant placed")
    escape_all()
    deselect()
    path = os.path.join(designs, "idle-design.swd")
    save_as(path)
    text = design_text(path)
    kinds = {kind: len(blocks(text, kind)) for kind in ("Pool", "Pond", "Deck", "Fence", "FenceGate", "Patio", "Path",
                                                        "Slope", "Building", "Door", "Window", "Region", "Plant")}
    expect(all(kinds.values()), "every object drawn saved", kinds)
    return path


def step_idle_design():
    """A design with a pool, a pond, a deck, a fence with a gate, a bed, a patio, a path, a slope,
    plants and a house with a door and a window, opened: the
    pointer still, 3 s after each view settled, the program's processor time over 10 s at most
    0.3 of a processor in perspective, the animation running (the water's ripples move, seen in
    the screen's updates) and paused (the Pause key), and 0.05 in plan. The processors and screen updates a second are
    printed (the idle step prints them for a new design), and each view's processors beside the
    same design with the frame loop idle (the window minimised)."""
    path = idle_design()
    new_design()
    open_by_dialog(path)
    time.sleep(2.0)  # the window manager places and focuses the new window
    fit_perspective_to_all()
    view = area(*VIEW)
    figures = {}
    for name, pause in (("perspective", False), ("perspective-paused", True), ("plan", False)):
        if name == "plan":
            to_plan()
        elif pause:
            x.keys("Pause", settle=0.5)
        x.move(*at(*PARKED_POINTER))
        settled(view, seconds=20)
        time.sleep(3)
        used, updates = processors_over(10, view)
        figures[name] = (used, updates)
        print("idle design %s: %.3f processors, %.2f screen updates a second" % (name, used, updates), flush=True)
        if pause:
            x.keys("Pause", settle=0.5)
    beside_idle_loop("idle design", figures, idle_loop_floor("idle-design", view))
    for name, at_most in (("perspective", 0.3), ("perspective-paused", 0.3), ("plan", 0.05)):
        check("idle-design-" + name, figures[name][0] <= at_most, "the design's %s view at most %.2f of a "
              "processor" % (name, at_most), "%.3f" % figures[name][0])
    # The frames' rate is chosen so that they keep to the share, not dropped: the water is still
    # seen to move.
    check("idle-design-moving", figures["perspective"][1] > 0, "the pool's and pond's water seen to move in "
          "perspective while it rests", "%.2f screen updates a second" % figures["perspective"][1])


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


# ---- the perspective's field of view typed into its dialog

# The "Field of View" dialog's inside: its angle box and an empty spot of its ground.
FOV_BOX = (230, 40, 320, 62)
FOV_EMPTY = (150, 90)


def open_fov_dialog():
    """View > Set Field of View... from the keyboard; the dialog once it shows."""
    focus_main_window()
    x.keys("Alt_L", "v", settle=0.5)
    x.keys("f", settle=0.5)
    dialog = wait_for("the Field of View dialog", 60, lambda: xsession.find_window("Field of View"))
    x.drawn()
    time.sleep(0.5)
    return xsession.find_window("Field of View") or dialog


def fov_box(dialog, name):
    """The angle box's picture, once the dialog is still (the box's caret and selection kept out by
    what the caller did before)."""
    left, top = dialog.at(*FOV_BOX[:2])
    right, bottom = dialog.at(*FOV_BOX[2:])
    picture = settled((left, top, right, bottom))
    picture.save_png(os.path.join(pictures, "fov-%s.png" % name))
    return picture.crop(left + 2, top + 2, right - 2, bottom - 2)


def type_fov(dialog, text, leave):
    """The box clicked, its text replaced by the typed one, then left: "click" clicks the dialog's
    empty ground and then presses Tab (a click on the ground gives the focus back to the box, as a
    dialog keeps it on its last control, caret and all; Tab takes it on to OK), "return" presses
    Return, "none" leaves the box focused."""
    middle = ((FOV_BOX[0] + FOV_BOX[2]) // 2, (FOV_BOX[1] + FOV_BOX[3]) // 2)
    x.click(*dialog.at(*middle), settle=0.3)
    x.keys("Control_L", "a", settle=0.1)
    x.type(text)
    if leave == "click":
        x.click(*dialog.at(*FOV_EMPTY), settle=0.5)
        x.keys("Tab", settle=0.5)
    elif leave == "return":
        x.keys("Return", settle=0.5)


def step_fov():
    """View > Set Field of View...: 120 typed into its box and a click on the dialog's ground shows
    the angle held to 90 (the box as when 90 is typed and left) and the camera moves (the view
    beside the dialog changes); 70 applied, then 45 typed and Return closes the dialog with 45 taken:
    opened again, the box shows what 45 typed and left showed. Only the slider applied a value before:
    the typed one was never read."""
    to_plan()
    region_tool()
    draw_outline([(200, 250), (400, 250), (400, 450), (200, 450)])
    to_perspective()
    x.glide(*at(*PARKED_POINTER))
    before = settled(area(*VIEW), seconds=12, pause=0.6)
    dialog = open_fov_dialog()
    # The view left of the dialog, where the dialog covers nothing.
    left, top, right, bottom = area(*VIEW)
    beside = (left + 4, top + 4, min(right, dialog.left - 12), bottom - 4)
    type_fov(dialog, "120", "none")
    typed = fov_box(dialog, "1-120-typed")
    x.click(*dialog.at(*FOV_EMPTY), settle=0.5)
    x.keys("Tab", settle=0.5)
    held = fov_box(dialog, "2-120-left")
    after = settled(beside, seconds=12, pause=0.6)
    moved = xsession.changed_share(before, after, *beside)
    type_fov(dialog, "90", "click")
    ninety = fov_box(dialog, "3-90-left")
    check("fov-typed-held", held.rgb == ninety.rgb and held.rgb != typed.rgb,
          "120 typed and left shown as 90 typed and left shows it", "held %s the 90's, %s the typed text" %
          ("as" if held.rgb == ninety.rgb else "unlike", "as" if held.rgb == typed.rgb else "unlike"))
    check("fov-typed-applied", moved > 0.05, "the perspective beside the dialog changed by the typed angle",
          "%.1f%% of it changed" % (100 * moved))
    type_fov(dialog, "45", "click")
    forty_five = fov_box(dialog, "4-45-left")
    # 70 applied by leaving the box; 45 then typed and Return, the box not left before.
    type_fov(dialog, "70", "click")
    seventy = fov_box(dialog, "5-70-left")
    type_fov(dialog, "45", "return")
    wait_for("the Field of View dialog to close on Return", 30, lambda: xsession.find_window("Field of View") is None)
    dialog = open_fov_dialog()
    x.click(*dialog.at(*FOV_EMPTY), settle=0.5)
    reopened = fov_box(dialog, "6-reopened")
    check("fov-return-kept", reopened.rgb == forty_five.rgb and seventy.rgb != forty_five.rgb,
          "the dialog opened again showing the 45 typed and taken by Return",
          "the box %s" % ("as 45 showed" if reopened.rgb == forty_five.rgb else
                          "as 70 showed" if reopened.rgb == seventy.rgb else "unlike 45 and 70"))
    x.keys("Escape", settle=0.5)
    wait_for("the Field of View dialog to close", 30, lambda: xsession.find_window("Field of View") is None)


# ---- patio stairs: a flight drawn on ground raised to 10 stands on it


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
    new_design()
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


# ---- pool decking and wall edits (helper "pools"): the decking's coping switched off on one
# edge, a wall point raised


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


# A house drawn small in the plan's middle: 100 x 50 pixels of a 630 x 544 view.
ZOOM_HOUSE_CORNER = (310, 440)      # its south-west corner
ZOOM_HOUSE_SIZE = (100, 50)
# The share of the view's width or height that a house fitted to the view spans at least: the
# fit gives its box a view of about 1.9 times its larger side in perspective (a 60 degree field
# and three quarters of the side's room), 1.1 times in plan (the scroll bars' room).
ZOOM_HOUSE_SPAN = {"perspective": 0.35, "plan": 0.6}


def house_extent(with_house, without, what):
    """The screen box of what the house puts in the view: the points where the view with it
    differs from the same view once it is deleted. Its spans as shares of the view's width and
    height and its middle's offset from the view's middle as shares of them."""
    left, top, right, bottom = area(*VIEW)
    groups = changed_blobs(without, with_house, (left + 4, top + 4, right - 4, bottom - 4), tolerance=30, step=2)
    points = [p for g in groups if len(g) >= 6 for p in g]
    expect(points, "the house in the view after Zoom to Selection in %s" % what, "nothing of it changed by Delete")
    box = (min(p[0] for p in points), min(p[1] for p in points), max(p[0] for p in points), max(p[1] for p in points))
    w, h = right - left, bottom - top
    spans = ((box[2] - box[0]) / w, (box[3] - box[1]) / h)
    off = (abs((box[0] + box[2]) / 2 - (left + right) / 2) / w, abs((box[1] + box[3]) / 2 - (top + bottom) / 2) / h)
    return box, spans, off


def step_zoom_house():
    """Add > Building > House, four clicks round a small rectangle and a right click, a door and a
    window clicked on its walls; a click inside the house selects it. Zoom to Selection (Z) in perspective and then in plan frames it: the view's picture
    against the same view once the house is deleted (Delete, then Undo) shows the house spanning
    most of the view's width or height, its middle near the view's middle. The command zooms
    every view to the selection, the one it is used in last: the plan, drawn with the house a
    sixth of its width, shows it framed after the perspective's Zoom to Selection alone."""
    new_design()
    to_plan()
    add_menu_tool("b", "House")
    (cx, cy), (w, h) = ZOOM_HOUSE_CORNER, ZOOM_HOUSE_SIZE
    draw_outline([(cx, cy), (cx + w, cy), (cx + w, cy - h), (cx, cy - h)])
    for what, place in (("Door", (cx + w // 3, cy)), ("Window", (cx + 2 * w // 3, cy - h))):
        add_menu_tool("b", what)
        click_seen(at(*place), area(*PANEL), "the click placing the %s" % what.lower())
    # The house taken by a click inside it, as a user picks it.
    click_select(at(cx + w // 2, cy - h // 2), deselect())
    for what in ("perspective", "plan after the perspective's", "plan"):
        (to_perspective if what == "perspective" else to_plan)()
        focus_main_window()
        x.glide(*at(*PARKED_POINTER))
        if what != "plan after the perspective's":
            zoom_to_selection()
        x.move(*at(*PARKED_POINTER))
        shown = settled(area(*VIEW), seconds=12, pause=0.6)
        shown.save_png(os.path.join(pictures, "zoom-house-%s.png" % what.replace("'", "").replace(" ", "-")))
        x.glide(*at(*PARKED_POINTER))
        x.keys("Delete", settle=0.8)
        without = changed_from(shown, area(*VIEW), "Delete of the house in %s" % what)
        without = settled(area(*VIEW), seconds=12, pause=0.6)
        without.save_png(os.path.join(pictures, "zoom-house-%s-deleted.png" % what.replace("'", "").replace(" ", "-")))
        box, spans, off = house_extent(shown, without, what)
        note("zoom-house: in %s the house spans %.2f of the view's width and %.2f of its height (%s), its "
             "middle %.2f and %.2f off the view's middle" % (what, spans[0], spans[1], box, off[0], off[1]))
        least = ZOOM_HOUSE_SPAN["perspective" if what == "perspective" else "plan"]
        check("zoom-house-" + what.replace("'", "").replace(" ", "-"), max(spans) >= least and max(off) <= 0.2,
              "Zoom to Selection framing the house in %s: at least %.2f of the view's width or height, its "
              "middle within 0.2 of the view's" % (what, least),
              "%.2f by %.2f, %.2f and %.2f off" % (spans + off))
        # The house back, selected, for the other view.
        x.keys("Control_L", "z", settle=0.8)
        changed_from(without, area(*VIEW), "Undo of the Delete in %s" % what)
        settled(area(*PANEL))


STEPS = [("navwheel", step_navwheel), ("idle", step_idle), ("idle-design", step_idle_design), ("orbit", step_orbit),
         ("edge-scroll", step_edge_scroll), ("skyline", step_skyline), ("zoom-house", step_zoom_house), ("fov", step_fov)]
