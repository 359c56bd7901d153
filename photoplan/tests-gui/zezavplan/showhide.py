# The Show/Hide list and the palette's Night button: the palette ends past 1024 pixels,
# so this group runs on a wider screen (1280 x 800).
import os
import time

import make_photo_data
import xsession
from zezavplan.session import *  # noqa: F401,F403


# ---- photoshowhide: the photo program's Show/Hide list and its Night button ----
# Step "photoshowhide": View > Show/Hide Objects... lists ten types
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


STEPS = [("photoshowhide", run_photo_show_hide)]
