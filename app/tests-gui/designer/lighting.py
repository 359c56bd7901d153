# Lights at night: a landscape light, strip lights and sprinklers.
import os
import re
import time

from xsession import distance
from designer.session import *  # noqa: F401,F403


# ---- landscape lights (helper "lights"): a light placed at night lights the lawn with its colour

LIGHT_FILTER_SWATCH = (850, 644)      # the "Filter color" swatch of the new lights' panel
LIGHT_POST = (370, 480)               # the fixture's post in the perspective fitted to it
LIGHT_NEAR_LAWN = [(150, 640, 230, 680), (530, 640, 610, 680)]   # the lawn beside the light's foot
LIGHT_FAR_LAWN = [(60, 400, 140, 430), (600, 400, 680, 430)]     # the lawn towards the horizon
LIGHT_GLASS = (345, 302, 395, 328)    # the middle of the lamp head's glass, below its cap


def glass_glow_seen(colour, kelvin, hour):
    """The display colour of a lit fixture's glass at the hour: the light's colour (red, green,
    blue 0..255) made linear and tinted by the colour temperature's table entry, its display
    colour pulled away from mid-grey by its largest linear channel (the glow), given out whole as
    the glass's own light; then the hour's exposure, the tone curve and sRGB. The sky's light on
    the glass at night adds a few levels at most."""
    from designer import daylight
    tint = daylight.colour_temperature(kelvin)
    linear = [(c / 255.0) ** 2.2 * t for c, t in zip(colour, tint)]
    largest = max(linear)
    glow = [(c ** 0.45454544 - 0.5) * largest + 0.5 for c in linear]
    exposure = daylight.hour_light(hour)[2]
    return tuple(round(daylight.display(daylight.shoulder(max(g, 0.0) ** 2.2 * exposure)), 1) for g in glow)


def red_swatch(picture, rect):
    """The middle of the pure red cells of the colour chooser's basic colours."""
    left, top, right, bottom = (int(v) for v in rect)
    found = [(px, py) for py in range(top, bottom, 2) for px in range(left, right, 2)
             if distance(picture.pixel(px, py), (255, 0, 0)) < 20]
    if not found:
        return None
    found.sort()
    return found[len(found) // 2]


def step_lights():
    """A lot at 21:00 (its design's hour): Add > Landscape > Light, its "Filter color" set to red
    in the colour chooser, one click places the landscape light. Saved, its block holds
    "Color=4294901760" and the light keys; opened again and saved, the same keys. The
    perspective at night with the light beside the same view with the light deleted: the lawn
    around the light at least 10 levels brighter and redder, the lawn far from it unchanged
    (within 1); the glass of the lamp's head glows red, as bright as its glow at that hour's
    exposure."""
    open_design_at_hour("lights-empty.swd", "lights-night.swd", 21)
    add_menu_item(ADD_MENU_LANDSCAPE, LIGHT_MENU_ITEM, "Light")
    shot("lights-1-tool-panel")
    before = dialogs()
    click(LIGHT_FILTER_SWATCH, settle=1.0)
    opened = new_windows(before, 20)
    expect(len(opened) == 1, "the colour chooser", "new windows %s" % [w.title for w in opened])
    chooser = opened[0]
    time.sleep(1.0)  # the window manager places and focuses the new window
    picture = shot("lights-2-chooser")
    red = red_swatch(picture, (chooser.left, chooser.top, chooser.right, chooser.top + chooser.height // 2))
    expect(red is not None, "a pure red cell among the chooser's basic colours", "none")
    x.click(*red, settle=0.5)
    x.keys("Return", settle=1.0)
    wait_for("the colour chooser to close", 20, lambda: all(w.id != chooser.id for w in dialogs()))
    panel = settled(area(*PANEL))
    swatch = panel.pixel(*at(*LIGHT_FILTER_SWATCH))
    check("lights-filter-red", distance(swatch, (255, 0, 0)) < 40, "the Filter color swatch red", swatch)
    view = area(*VIEW)
    x.glide(*at(LIGHT_CLICK[0], LIGHT_CLICK[1] - 30))
    x.glide(*at(*LIGHT_CLICK))
    rest(0.8)
    x.click(*at(*LIGHT_CLICK), settle=1.0)
    settled(view)
    select_tool()
    shot("lights-3-placed")
    saved = os.path.join(designs, "lights.swd")
    save_as(saved)
    first = blocks(design_text(saved), "Light")
    check("lights-one-light", len(first) == 1, "one Light block in lights.swd", "%d blocks" % len(first))
    block = first[0]
    keys = ["Version=102", "Color=4294901760", "BeamAngle=", "Brightness=300", "Temperature=6500", "SetRange=0",
            "OnTime=2", "Effect=0", "UseIes=0", "IesPath="]
    missing = [k for k in keys if not re.search(r"^%s" % re.escape(k), block, re.M)]
    check("lights-keys", not missing and "Light174.bfm" in block, "the light keys with Color=4294901760",
          "missing %s" % missing)

    # The perspective at night fitted to the light, with the light and with it deleted.
    fit_perspective_to_all(park=False)
    lit = perspective_picture("lights-4-perspective-lit")
    # The lamp's head: its glass glows with the light's colour, whatever falls on it.
    glass = lit.mean(*area(*LIGHT_GLASS))
    want = glass_glow_seen((255, 0, 0), 6500, 21)
    note("lights: the glass of the lamp's head %s, its glow at 21:00 %s" % (glass, want))
    check("lights-glass-glow", distance(glass, want) <= 12,
          "the lamp head's glass within 12 levels of its red glow %s" % (want,), glass)
    # The fixture clicked (the view takes the keys then), Delete with the pointer over it.
    focus_main_window()
    x.glide(*at(*LIGHT_POST))
    x.click(*at(*LIGHT_POST), settle=0.8)
    settled(area(*PANEL))
    before = settled(area(*VIEW))
    x.keys("Delete", settle=0.8)
    changed_from(before, area(*VIEW), "Delete of the light")
    x.move(*at(*PARKED_POINTER))
    dark = perspective_picture_after(lit, LIGHT_NEAR_LAWN[0], "lights-5-perspective-deleted")
    # Fitted to the 17 in fixture, the view shows the lawn at its foot (within 60 in) below it
    # and the lawn hundreds of inches off towards the horizon.
    def gain(box):
        a, b = lit.mean(*area(*box)), dark.mean(*area(*box))
        return a, b, max(a) - max(b), (a[0] - a[2]) - (b[0] - b[2])
    for box in LIGHT_NEAR_LAWN:
        a, b, brighter, redder = gain(box)
        note("lights: near %s lit %s, deleted %s" % (box, a, b))
        check("lights-lawn-lit", brighter >= 10 and redder >= 10,
              "the lawn at the light's foot at least 10 levels brighter and redder",
              "%s lit against %s deleted at %s" % (a, b, box))
    for box in LIGHT_FAR_LAWN:
        a, b, _, _ = gain(box)
        note("lights: far %s lit %s, deleted %s" % (box, a, b))
        check("lights-far-unlit", max(abs(p - q) for p, q in zip(a, b)) <= 1,
              "the lawn far from the light unchanged (within 1)", "%s lit against %s deleted at %s" % (a, b, box))
    x.keys("Control_L", "z", settle=0.6)

    # Opened again and saved: the same light keys.
    new_design()
    open_by_dialog(saved)
    again = os.path.join(designs, "lights-again.swd")
    save_as(again)
    second = blocks(design_text(again), "Light")
    light_keys = lambda b: [line.strip() for line in b.splitlines()  # noqa: E731
                            if re.match(r"\s*(Version|Color|Range|BeamAngle|CastShadows|Brightness|Temperature|"
                                        r"SetRange|OnTime|Effect|EffectSpeed|EffectOffset|UseIes|IesPath)=", line)]
    check("lights-reopened", len(second) == 1 and light_keys(second[0]) == light_keys(block),
          "the light keys alike after opening", "%s against %s" % (second and light_keys(second[0]),
                                                                   light_keys(block)))


# ---- strips (helper "strips"): a strip light, a sprinkler head and a sprinkler line drawn,
# saved and opened again


STRIP_POINTS = [(200, 300), (420, 300), (420, 460)]   # the strip light's three clicks in the plan
SPRINKLER_HEAD_CLICK = (560, 420)                   # where the sprinkler head is placed
SPRINKLER_LINE_POINTS = [(200, 560), (520, 600)]    # the sprinkler line's two clicks
STRIP_BEAM_ANGLE = (976, 306)                       # the strip panel's "Beam angle" field
SPRINKLER_RADIUS = (976, 260)                       # the sprinkler head panel's "Radius" field


def step_strips():
    """Add > Utilities > Strip Light, three clicks and a right click, its panel's "Beam angle"
    60; Add > Water Features > Sprinkler Head, one click, its panel's "Radius" 96 in; Add > Water
    Features > Sprinkler Line, two clicks and a right click. Saved, the design holds one block of
    each with its keys and the two typed values; opened again and saved, the blocks alike, the
    plan shows the line in its style's blue, and zoomed to the head its circle's radius is
    96 +- 2 in against the design's grid."""
    new_design()
    to_plan()
    add_menu_tool("u", "Strip Light")
    draw_outline(STRIP_POINTS, finish=True)
    type_into(STRIP_BEAM_ANGLE, "60")
    select_tool()
    add_menu_tool("w", "Sprinkler Head")
    view = area(*VIEW)
    x.glide(*at(SPRINKLER_HEAD_CLICK[0], SPRINKLER_HEAD_CLICK[1] - 30))
    x.glide(*at(*SPRINKLER_HEAD_CLICK))
    rest(0.8)
    x.click(*at(*SPRINKLER_HEAD_CLICK), settle=1.0)
    settled(view)
    type_into(SPRINKLER_RADIUS, '96"')
    select_tool()
    add_menu_tool("w", "Sprinkler Line")
    draw_outline(SPRINKLER_LINE_POINTS, finish=True)
    select_tool()
    shot("strips-1-drawn")
    saved = os.path.join(designs, "strips.swd")
    save_as(saved)
    text = design_text(saved)
    kinds = {"StripLight": ["Product=", "Brightness=300", "EndRange=48", "BeamAngle=60", "OnTime=3",
                            "ShowShapeRoamview=1", "Temperature=6500", "LineStyle=1,2.0000,1,C4278190080"],
             "SprinklerHead": ["Version=200", "Angle=360", "Radius=96", "OnDuringRoamview=1", "Transp=50",
                               "LineStyle=1,1.0000,0,C4282400832"],
             "SprinklerLine": ["Version=100", "LineStyle=1,2.0000,1,C4290141193"]}
    first = {}
    for kind, keys in kinds.items():
        found = blocks(text, kind)
        check("strips-one-" + kind, len(found) == 1, "one %s block" % kind, "%d blocks" % len(found))
        if found:
            missing = [k for k in keys if not re.search(r"^%s" % re.escape(k), found[0], re.M)]
            check("strips-keys-" + kind, not missing, "the %s keys" % kind, "missing %s" % missing)
        first[kind] = as_saved(found)

    new_design()
    open_by_dialog(saved)
    again = os.path.join(designs, "strips-again.swd")
    save_as(again)
    text = design_text(again)
    for kind in kinds:
        check("strips-reopened-" + kind, as_saved(blocks(text, kind)) == first[kind],
              "the %s block alike after opening" % kind, as_saved(blocks(text, kind)))
    # The pipe in the plan in its style's blue, (9, 92, 182), within 8 levels.
    (lx0, ly0), (lx1, ly1) = SPRINKLER_LINE_POINTS
    band = area(lx0, min(ly0, ly1) - 12, lx1, max(ly0, ly1) + 12)
    end = time.time() + 60
    while True:
        reopened = settled(area(*VIEW), seconds=30)
        pipe = round(reopened.share_near(*band, (9, 92, 182), 9) * (band[2] - band[0]) * (band[3] - band[1]))
        if pipe >= 10 or time.time() > end:
            break
        rest(1.0)
    reopened.save_png(os.path.join(pictures, "strips-2-reopened.png"))
    note("strips: %d pixels of the pipe's blue along the sprinkler line" % pipe)
    check("strips-pipe-colour", pipe >= 10, "the sprinkler line drawn in (9, 92, 182) within 8 levels",
          "%d pixels of it" % pipe)
    # The head's spray circle in a plan zoomed to it, measured against the design's 24 in grid.
    view = area(*VIEW)
    click_select(at(*SPRINKLER_HEAD_CLICK), panel_now())
    zoom_to_selection()
    deselect()
    x.move(*at(*PARKED_POINTER))
    zoomed = settled(view, seconds=30, pause=1.0)
    zoomed.save_png(os.path.join(pictures, "strips-3-head-zoomed.png"))
    radius, seen = sprinkler_circle_radius(zoomed, view)
    note("strips: %s" % seen)
    check("strips-head-circle", radius is not None and abs(radius - 96) <= 2,
          "the head's circle of radius 96 +- 2 in", seen)


def sprinkler_circle_radius(picture, view):
    """The radius in inches of the dark grey (64, 64, 64) ring in the plan, the inches a pixel
    taken from the spacing of the grid's lines (24 in; 120 in between the darker major lines
    when only those show) along a row clear of the ring; none when either is not found."""
    # Inside the rulers along the view's top and left; the ring's drop shadow is a lighter grey.
    left, top, right, bottom = view[0] + 18, view[1] + 12, view[2] - 2, view[3] - 2
    dark = [(px, py) for py in range(top, bottom, 2) for px in range(left, right)
            if max(picture.pixel(px, py)) < 80 and max(picture.pixel(px, py)) - min(picture.pixel(px, py)) < 24]
    dark += [(px, py) for px in range(left, right, 2) for py in range(top, bottom)
             if max(picture.pixel(px, py)) < 80 and max(picture.pixel(px, py)) - min(picture.pixel(px, py)) < 24]
    if len(dark) < 20:
        return None, "%d dark grey pixels: no ring" % len(dark)
    xs, ys = [p[0] for p in dark], [p[1] for p in dark]
    width, height = max(xs) - min(xs), max(ys) - min(ys)
    rows = [y for y in (min(ys) - 6, max(ys) + 6, top + 2, bottom - 2) if top <= y < bottom
            and not (min(ys) - 3 <= y <= max(ys) + 3)]
    for row in rows:
        # The faint lines are smoothed over two pixels: each line's place is the middle of its
        # pixels weighted by how blue they are.
        runs = []
        for px in range(left, right):
            r, g, b = picture.pixel(px, row)
            if b - r > 8:
                if runs and px - runs[-1][-1][0] <= 1:
                    runs[-1].append((px, b - r))
                else:
                    runs.append([(px, b - r)])
        if len(runs) < 2:
            continue
        centres = [sum(px * w for px, w in run) / sum(w for _, w in run) for run in runs]
        gaps = [b - a for a, b in zip(centres, centres[1:])]
        middle = sorted(gaps)[len(gaps) // 2]
        if middle < 4 or any(abs(g - middle) > 2 for g in gaps):
            continue
        majors = [max(w for _, w in run) > 40 for run in runs]
        inches = 120 if all(majors) else 24
        per_inch = (centres[-1] - centres[0]) / (len(centres) - 1) / inches
        radius = (width + height) / 4 / per_inch
        return radius, ("ring %d x %d px, grid lines %.2f px apart on row %d (%d in): radius %.1f in"
                        % (width, height, per_inch * inches, row, inches, radius))
    return None, "ring %d x %d px; no evenly spaced grid lines on rows %s" % (width, height, rows)


# ---- custom models: two accessories made one editable model, one face given another picture

STRIP_NIGHT_POINTS = [(300, 320), (340, 320), (340, 350)]  # a short strip: fitted, its lit ground fills the view


def step_strip_night():
    """A lot at 21:00 (its design's hour): Add > Utilities > Strip Light, three clicks and a right
    click. The perspective fitted to it at night beside the same view with the strip deleted: the
    ground the strip lights (its 48 in reach round the path) at least 10 levels brighter over a
    patch of the view, and the view's far rows, well past that reach, unchanged (within 2)."""
    open_design_at_hour("strip-night-empty.swd", "strip-night.swd", 21)
    add_menu_tool("u", "Strip Light")
    draw_outline(STRIP_NIGHT_POINTS, finish=True)
    select_tool()
    fit_perspective_to_all()
    lit = perspective_picture("strip-night-1-lit")
    # Select All and Delete with the keys in the view: the same view without the strip.
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    x.click(*at(*PARKED_POINTER), settle=0.5)
    x.keys("a", settle=0.8)
    settled(area(*PANEL))
    x.keys("Delete", settle=0.8)
    x.move(*at(*PARKED_POINTER))
    dark = perspective_picture_after(lit, VIEW, "strip-night-2-deleted", seconds=60)
    left, top, right, bottom = area(*VIEW)
    brighter, samples = 0, 0
    for py in range(top, bottom, 2):
        for px in range(left, right, 2):
            samples += 1
            if max(lit.pixel(px, py)) - max(dark.pixel(px, py)) >= 10:
                brighter += 1
    note("strip-night: %d of %d samples at least 10 levels brighter with the strip" % (brighter, samples))
    check("strip-night-ground-lit", brighter >= 40,
          "the ground round the strip at least 10 levels brighter (40 samples or more)",
          "%d samples of %d" % (brighter, samples))
    # The rows at the top of the ground, hundreds of inches beyond the strip in the fitted view.
    far = (left, top + (bottom - top) // 3, right, top + (bottom - top) // 3 + 12)
    a, b = lit.mean(*far), dark.mean(*far)
    check("strip-night-far-unlit", max(abs(p - q) for p, q in zip(a, b)) <= 2,
          "the view's far rows unchanged (within 2)", "%s lit against %s without the strip" % (a, b))


# ---- string lights: a string light's bulbs in perspective through the texture purge

STRING_NIGHT_POINTS = [(300, 330), (380, 330)]   # a short string: fitted, its bulbs spread over the view


def bulb_samples(picture, box):
    """The pixels of the box in the red or the blue of the string's default bulb colours
    (234, 13, 13) and (10, 83, 222), as small lit bulbs show them at night: nothing else in the
    view is of either."""
    left, top, right, bottom = box
    seen = 0
    for py in range(top, bottom):
        for px in range(left, right):
            r, g, b = picture.pixel(px, py)[:3]
            if (r >= 90 and g < 60 and b < 60) or (b >= 90 and r < 40 and g < b - 40):
                seen += 1
    return seen


def step_string_night():
    """A lot at 21:00: Add > Utilities > String Light, two clicks and a right click. The
    perspective fitted to it shows its bulbs (always on) in their red and blue; past the program's
    resource purge (every 10 s of its frames), new frames of the view a wheel step nearer still show
    them and the program lives on: the bulb pictures it draws with outlive the purge."""
    open_design_at_hour("string-night-empty.swd", "string-night.swd", 21)
    add_menu_tool("u", "String Light")
    draw_outline(STRING_NIGHT_POINTS, finish=True)
    select_tool()
    fit_perspective_to_all()
    view = area(*VIEW)
    lit = perspective_picture("string-night-1-lit")
    first = bulb_samples(lit, view)
    note("string-night: %d pixels of the bulbs' red and blue" % first)
    check("string-night-bulbs", first >= 20, "the string's bulbs drawn in red and blue (20 pixels or more)",
          "%d pixels" % first)
    # The purge runs on the program's clock, not on anything the view shows: the wait is its
    # period and a little more; then a wheel step towards the string draws new frames.
    time.sleep(11)
    x.glide(*at(360, 420))
    x.wheel(True)
    rest(0.5)
    x.move(*at(*PARKED_POINTER))
    again = perspective_picture_after(lit, VIEW, "string-night-2-after-purge", seconds=20)
    alive = designer.poll() is None
    check("string-night-alive", alive, "the program alive after the purge in perspective",
          "alive" if alive else "ended with exit code %s" % designer.returncode)
    after = bulb_samples(again, view)
    note("string-night: %d pixels of the bulbs' red and blue after the purge" % after)
    check("string-night-bulbs-after-purge", alive and after >= max(20, first // 2),
          "the string's bulbs drawn after the purge (half the pixels or more)", "%d pixels" % after)


STEPS = [("lights", step_lights), ("strips", step_strips), ("strip-night", step_strip_night),
         ("string-night", step_string_night)]
