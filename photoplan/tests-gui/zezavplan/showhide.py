# The first accessory browser, the Show/Hide list and the palette's Night button: the palette
# ends past 1024 pixels, so this group runs on a wider screen (1280 x 800).
import os
import time

import make_photo_data
import xsession
from zezavplan.session import *  # noqa: F401,F403


# ---- photoshowhide: the photo program's Show/Hide list and its Night button ----
# Step "photoshowhide": first the session's first Add Accessory panel and browser (below); then
# View > Show/Hide Objects... lists ten types
# (each row one Hide and one Lock square), no heading; Cancel. The pointer resting on the last
# button of the palette shows the Night tip ("Toggle between day and night."); a click on the
# button puts the design's night preset in force (saved "ZezavTimeOfDay=1") and the accessory
# placed on the lawn first turns darker (the plan light falls on it, not on the photograph).


SHOWHIDE_SQUARE = (192, 192, 192)  # a clear Hide or Lock square's frame

# ---- the first Add Accessory panel and the first library browser of the session ----
# Before anything else of the step, in the session's fresh home: the Accessory tool chosen, its
# panel's Model box shows the default model's picture within 1 s; a click on the box opens the
# "Choose artwork" browser, whose four tiles (Bench, Fire Pit, Patio Set8, Planter) show their
# pictures within 1 s of its window, while the browser answers: every ping within 0.3 s, and a
# click on the Bench tile selects it (its label strip turns the selection's blue) within the same
# second. Then Escape.
ACCESSORY_MODEL_BOX = (-218, 162, -130, 250)  # the panel's Model box, from the frame's right, top
BROWSER_FIRST_TILE = (228, 6)  # the first tile's picture square in the browser's inside
BROWSER_TILE_STEP, BROWSER_TILE_SIDE = 122, 110  # Medium cells
BROWSER_TILES = ("Bench", "Fire Pit", "Patio Set8", "Planter")
SELECTED_BLUE = (42, 165, 255)


def pictured(picture, left, top, right, bottom):
    """The share of a box's pixels (4 pixels inside its edges) darker than the light shading of an
    empty picture box: a thumbnail's model (an empty box has none, a model a tenth and more)."""
    return picture.share(left + 4, top + 4, right - 4, bottom - 4, lambda c: max(c) < 200)


def tile_box(browser, i):
    left, top = browser.at(BROWSER_FIRST_TILE[0] + i * BROWSER_TILE_STEP, BROWSER_FIRST_TILE[1])
    return left + 4, top + 4, left + BROWSER_TILE_SIDE - 4, top + BROWSER_TILE_SIDE - 4


def first_accessory_browser():
    main = main_window(photo_title)
    enabled = photo_enabled_add_items()
    focus(photo_title)
    x.keys("Escape", settle=0.3)
    x.keys("Alt_L", "a", settle=0.8)
    for _ in range(enabled.index("Accessory")):
        x.keys("Down", settle=0.2)
    x.keys("Return", settle=0.0)
    chosen = time.time()
    box = (main.right + ACCESSORY_MODEL_BOX[0], main.top + ACCESSORY_MODEL_BOX[1],
           main.right + ACCESSORY_MODEL_BOX[2], main.top + ACCESSORY_MODEL_BOX[3])
    filled = None
    while filled is None and time.time() - chosen < 1.0:
        now = x.screenshot()
        if pictured(now, *box) > 0.1:
            filled = time.time() - chosen
    shot("showhide-accessory-panel")
    note("accessory panel: the Model box's picture %s after the tool's key (the floor: 1 s)" %
         ("%.2f s" % filled if filled is not None else "not"))
    check("accessory-model-box", filled is not None, "the Model box's picture within 1 s of the tool",
          "%.2f s" % filled if filled is not None else "empty after %.2f s" % (time.time() - chosen))
    x.click((box[0] + box[2]) // 2, (box[1] + box[3]) // 2, settle=0.0)
    browser = wait_for('the "Choose artwork" browser', 30, lambda: xsession.find_window("Choose artwork"), 0.05)
    opened = time.time()
    shown, pings, selected = None, [], None
    clicked = False
    while time.time() - opened < 1.0:
        ping = time.time()
        pings.append((x.handled(0.3), time.time() - ping))
        now = x.screenshot()
        shares = [pictured(now, *tile_box(browser, i)) for i in range(len(BROWSER_TILES))]
        if shown is None and min(shares) > 0.1:
            shown = time.time() - opened
        if clicked and selected is None:
            left, top, right, bottom = tile_box(browser, 0)
            # The label strip below the picture square.
            if now.share_near(left, bottom + 12, right, bottom + 20, SELECTED_BLUE, 12) > 0.5:
                selected = time.time() - opened
        if not clicked:
            left, top, right, bottom = tile_box(browser, 0)
            x.click((left + right) // 2, (top + bottom) // 2, settle=0.0)
            clicked = True
    shot("showhide-accessory-browser")
    note("browser pings %s" % ", ".join("%s %.2f s" % p for p in pings))
    note("accessory browser: its four tiles' pictures %s after its window (the floor: 1 s), Bench selected %s" %
         ("%.2f s" % shown if shown is not None else "not", "%.2f s" % selected if selected is not None else "not"))
    check("accessory-browser-tiles", shown is not None,
          "the pictures of %s within 1 s of the browser" % ", ".join(BROWSER_TILES),
          "%.2f s, %s" % (shown, [round(v, 2) for v in shares]) if shown is not None else
          "%s after 1 s" % [round(v, 2) for v in shares])
    check("accessory-browser-answers", all(answered for answered, _ in pings) and selected is not None,
          "every ping answered within 0.3 s and the Bench tile selected within 1 s",
          "pings %s, selected %s" % ([round(t, 2) for _, t in pings], selected))
    focus("Choose artwork")
    x.keys("Escape", settle=1.0)
    wait_for("the browser to close", 30, lambda: xsession.find_window("Choose artwork") is None)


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
    first_accessory_browser()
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
