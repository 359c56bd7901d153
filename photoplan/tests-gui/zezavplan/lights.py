# A landscape light over the photograph: lit by the night set, moved and turned by the
# move tool's handles.
import os
import subprocess
import time

import make_photo_data
import xsession
from zezavplan.session import *  # noqa: F401,F403


# ---- photolights: a landscape light over the photograph, lit by the night set ----
# Step "photolights": the program started, Add >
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
    # The new light's glow is centred on it: the lawn left of the post as bright as right of it.
    def side(picture, u0, u1):
        a, b = photo_screen(points, to_pixel(ux + u0, uz + 20)), photo_screen(points, to_pixel(ux + u1, uz - 5))
        area = picture.mean(min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]), max(a[1], b[1]))
        far = picture.mean(reference[0] - 3, reference[1] - 3, reference[0] + 4, reference[1] + 4)
        return sum(area) / 3.0 - sum(far) / 3.0 if area and far else None
    left, right = side(night, -30, -4), side(night, 4, 30)
    check("lights-glow-centred", left is not None and right is not None and min(left, right) > 2 and
          abs(left - right) < 0.35 * max(left, right), "as much light left of the post as right of it",
          (left, right))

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


# ---- photohandles: the move tool's handles over a placed light ----
# Step "photohandles": Add > Light and a click on the lawn leave the
# light selected under the move tool. The selection's frame and corner handles are found as what
# the selection adds to the photograph; the cursor resting where the 3D program draws the x axis
# arrow (right of the selection's centre) must leave the view as it was without the hover (the
# photo program has no arrows to highlight); a drag of the rotate handle (the frame's top-left
# corner) must change the light's "Angles" turn in the saved design.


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


STEPS = [("photolights", run_photo_lights), ("photohandles", run_photo_handles)]
