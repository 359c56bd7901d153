# Water features: streams, ponds, waterfalls and fountains, water curtains, jumping jets.
import math
import os
import re
import time

import xsession
from xsession import distance
from designer.session import *  # noqa: F401,F403


# ---- plan dimensions and texts: a linear dimension on a rectangle's side, a radial one on a
# circle, the linear one's units, a text's size


# The stream run (a 1024 x 768 screen): the centre line clicked in the plan view, the panel's
# "Water level" field and "Edit Flow Path" toggle, and where the flow path's end is dragged to.
STREAM_POINTS = [(250, 420), (380, 450), (510, 420)]
STREAM_WATER_LEVEL = (960, 467)
STREAM_EDIT_FLOW_PATH = (780, 558)
STREAM_END_DRAGGED_TO = (520, 470)
# Where the fitted perspective shows the channel: a band across the view's middle.
STREAM_CHANNEL_BAND = (46, 300, 676, 560)
STREAM_ZOOM_AT, STREAM_ZOOM_STEPS = (370, 430), 6


def stream_shapes(block):
    """A saved stream's flow path and outline (its two shapes, in that order), each as its points."""
    parts = re.split(r"^NumCurves=\d+\s*$", block, flags=re.M)
    return [rocks_points(part) for part in parts[1:3]]


def stream_saved(path, what):
    text = design_text(path)
    found = blocks(text, "Stream")
    expect(len(found) == 1, "one stream " + what, len(found))
    level = saved_value(found[0], "WaterLevel")
    expect(level is not None and abs(level - 50) < 1e-3, '"WaterLevel" 50 ' + what, level)
    shapes = stream_shapes(found[0])
    expect(len(shapes) == 2 and len(shapes[0]) >= 2 and len(shapes[1]) >= 4,
           "a flow path and a strip outline " + what, shapes)
    return shapes


def arrow_share(picture, rect):
    """The share of the rectangle's pixels (every second) in the flow arrows' cyan (0xFFFFFF5A,
    red in the low byte)."""
    left, top, right, bottom = rect
    hits = total = 0
    for y_ in range(top, bottom, 2):
        for x_ in range(left, right, 2):
            r, g, b = picture.pixel(x_, y_)[:3]
            total += 1
            hits += r < 150 and g > 200 and b > 200
    return hits / max(total, 1)


def step_stream():
    """Add > Water Features > Stream: three clicks, a right click; "Water level" 50; "Edit Flow
    Path" and its end dragged. Saved and opened again: the outline's points within 0.5 in, the
    level 50, the flow path as dragged. The perspective's channel differs from level 0; the plan
    shows the flow arrows while the path is edited."""
    new_design()
    to_plan()
    add_menu_tool("w", "Stream")
    draw_outline(STREAM_POINTS)
    shot("stream-1-drawn")
    type_into(at(*STREAM_WATER_LEVEL), "50")
    view = area(*VIEW)
    before = settled(view)
    click(at(*STREAM_EDIT_FLOW_PATH), settle=0.5)
    editing = changed_from(before, view, "the flow path's points and arrows after Edit Flow Path")
    editing = settled(view)
    shot("stream-2-editing-flow-path")
    arrows = arrow_share(editing, view) - arrow_share(before, view)
    note("stream: %.3f %% of the plan shows arrows while the flow path is edited" % (100 * arrows))
    expect(arrows > 0.00002, "flow arrows in the plan while the path is edited", "%.3f %%" % (100 * arrows))
    x.glide(*at(*STREAM_POINTS[-1]))
    rest(0.3)
    x.button(1, True)
    x.glide(*at(*STREAM_END_DRAGGED_TO), steps=12, pause=0.05)
    rest(0.3)
    x.button(1, False)
    changed_from(editing, view, "the flow path's end dragged")
    shot("stream-3-end-dragged")
    click(at(*STREAM_EDIT_FLOW_PATH), settle=0.5)
    deselect()
    path = os.path.join(designs, "stream.swd")
    save_as(path)
    flow, outline = stream_saved(path, "when drawn")
    ends = (flow[0], flow[-1])
    moved = max(abs(a - b) for a, b in zip(flow[-1], flow[0]))
    note("stream: flow path %s, outline of %d points" % (ends, len(outline)))
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "stream-again.swd")
    save_as(again)
    flow_again, outline_again = stream_saved(again, "after opening")
    expect(len(outline_again) == len(outline), "the outline's points kept", (len(outline), len(outline_again)))
    for a, b in zip(outline, outline_again):
        expect(max(abs(p - q) for p, q in zip(a, b)) <= 0.5, "the outline's points within 0.5 in", (a, b))
    expect(len(flow_again) == len(flow) and all(max(abs(p - q) for p, q in zip(a, b)) <= 0.5
                                                for a, b in zip(flow, flow_again)),
           "the flow path kept as dragged", (flow, flow_again))
    expect(moved > 1, "the flow path's end away from its start", moved)
    fit_perspective_to_all()
    # Closer: the channel is 60 in wide and its water below the ground around it.
    x.move(*at(*STREAM_ZOOM_AT))
    x.wheel(True, STREAM_ZOOM_STEPS)
    perspective_picture("stream-4-reopened")
    # Levels 50, 100 and 0 through the panel, all seen from that one camera. Seen this low, the
    # water at 50 lies 10 in down the channel behind its rocks; at 100 it fills the channel.
    at_50 = stream_level_picture("50")
    at_100 = stream_level_picture("100", at_50)
    at_0 = stream_level_picture("0", at_100)
    band = area(*STREAM_CHANNEL_BAND)
    share_50 = xsession.changed_share(at_0, at_50, *band, tolerance=40)
    share_100 = xsession.changed_share(at_0, at_100, *band, tolerance=40)
    note("stream: %.2f %% of the channel's band differs between level 50 and 0, %.2f %% between 100 and 0" %
         (100 * share_50, 100 * share_100))
    expect(max(share_50, share_100) > 0.002, "the channel's water in the perspective, not at level 0",
           "%.2f %% / %.2f %%" % (100 * share_50, 100 * share_100))


def stream_level_picture(level, before=None):
    """The stream's "Water level" set through its panel (Select All in the plan), nothing selected
    again; the perspective then, its camera where the last fit and zoom left it. Given the
    picture at the level before, the channel's band is waited for to change from it: a loaded
    machine may show the last frame again for a while after the edit."""
    to_plan()
    focus_main_window()
    x.move(*at(*PARKED_POINTER))
    before = panel_now()
    x.keys("a", settle=0.5)
    changed_from(before, area(*PANEL), "the stream's panel after Select All")
    type_into(at(*STREAM_WATER_LEVEL), level)
    deselect()
    if before is None:
        return perspective_picture("stream-level-" + level)
    to_perspective()
    x.move(*at(*PARKED_POINTER))
    return perspective_picture_after(before, STREAM_CHANNEL_BAND, "stream-level-" + level)


# ---- ponds (helper "ponds"): the pond wizard's pond, its water level and one bare edge


POND_WATER_LEVEL = (960, 467)        # the pond panel's "Water level" field
POND_EDIT_BORDER = (780, 678)        # its "Edit Border" toggle, the panel scrolled to its foot


POND_ZOOM_AT, POND_ZOOM_STEPS = (370, 420), 14
POND_PANEL_THUMB = (1015, 400)       # the panel scroll bar's thumb


def pond_box(picture):
    """The box (left, top, right, bottom) on the screen of the largest patch of the pond's fill
    (the washes' blue-grey, 92, 104, 112) in the view; None without one."""
    (l, t, r, b) = VIEW
    inside = [(px, py) for py in range(t, b, 2) for px in range(l, r, 2)
              if distance(picture.pixel(px, py), (92, 104, 112)) < 25]
    if len(inside) < 20:
        return None
    patch = neighbour_groups(set(inside), 2)[0]
    xs, ys = [p[0] for p in patch], [p[1] for p in patch]
    return min(xs), min(ys), max(xs), max(ys)


def step_ponds():
    """Tools > Pond Wizard..., Next, Next, Finish: the first pond style's pond in the middle of
    the lot; the pond clicked, "Water level" 50, "Edit Border" and a click on one of its edges.
    Saved and opened again: level 50, that one edge without rocks and all the others with them.
    The perspective view shows the water below the rim: its pixels differ from level 0."""
    new_design()
    to_plan()
    view = area(*VIEW)
    bare = settled(view)
    open_tools_wizard("Pond Wizard")
    drawn_window("Pond Wizard", 60)
    shot("ponds-1-wizard-page-1")
    wizard_through("Pond Wizard", 3, "ponds-2-wizard")
    changed_from(bare, view, "the pond in the plan view")
    settled(view)
    deselect()
    shot("ponds-3-plan")
    (l, t, r, b) = VIEW
    middle = ((l + r) // 2, (t + b) // 2)
    click_seen(middle, area(*PANEL), "the pond clicked in the middle of the plan")
    shot("ponds-4-panel")
    type_into(POND_WATER_LEVEL, "50")
    # Closer in on the pond, so that one of its edges takes a click.
    x.move(*at(*POND_ZOOM_AT))
    x.wheel(True, POND_ZOOM_STEPS)
    plan = settled(view)
    shot("ponds-5-zoomed")
    box = pond_box(plan)
    expect(box is not None, "the pond's water-grey fill in the plan", box)
    # The panel's foot: its scroll bar's thumb dragged to the bottom.
    x.glide(*at(*POND_PANEL_THUMB))
    rest(0.3)
    x.button(1, True)
    x.glide(*at(POND_PANEL_THUMB[0], 760), steps=12, pause=0.05)
    rest(0.3)
    x.button(1, False)
    settled(area(*PANEL))
    shot("ponds-6-panel-foot")
    click(at(*POND_EDIT_BORDER), settle=0.5)
    # One edge: on the outline between its first two points, where the fill's box puts it
    # (the style's outline is an ellipse through eight points, the first on its right).
    (left, top, right, bottom) = box
    cx, cy, rx, ry = (left + right) / 2, (top + bottom) / 2, (right - left) / 2, (bottom - top) / 2
    edge = (int(round(cx + rx * 0.92388)), int(round(cy - ry * 0.38268)))  # cos, sin of 22.5 degrees
    note("ponds: the fill over %s; the edge clicked at %s" % (box, edge))
    edge_click_seen(edge, view, "the rocks of the clicked edge gone")
    shot("ponds-7-edge-bare")
    click(at(*POND_EDIT_BORDER), settle=0.5)
    deselect()
    path = os.path.join(designs, "pond.swd")
    save_as(path)
    pond_saved(path, "when edited")
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "pond-again.swd")
    save_as(again)
    pond_saved(again, "after opening")
    fit_perspective_to_all()
    # Looking down into the basin: the pond selected, the view turned down and fitted to it.
    x.click(*at(*PARKED_POINTER), settle=0.5)
    x.keys("a", settle=0.5)
    retwall_look_down_at_selection()
    deselect()
    at_50 = perspective_picture("ponds-8-level-50")
    at_0 = pond_level_picture("0")
    share = xsession.changed_share(at_0, at_50, *area(*VIEW), tolerance=30)
    note("ponds: %.2f %% of the perspective view differs between level 50 and level 0" % (100 * share))
    check("ponds-water-seen", share > 0.002, "the pond's water in the perspective view, not at level 0",
          "%.2f %%" % (100 * share))


def pond_saved(path, what):
    """The saved pond: "WaterLevel" 50 and one edge of its eight without rocks."""
    block = object_block(design_text(path), "Pond")
    expect(block, "a pond in %s (%s)" % (os.path.basename(path), what), "no [Class]=Pond block")
    level = saved_value(block, "WaterLevel")
    expect(level is not None and abs(level - 50) < 1e-3, '"WaterLevel" 50 (%s)' % what, level)
    flags = edge_flags(block)
    note("ponds: %s: rock flags %s" % (what, flags))
    expect(len(flags) == 8 and flags.count(0.0) == 1 and flags.count(1.0) == 7,
           "one edge of eight without rocks, the others with them (%s)" % what, flags)
    return flags


def pond_level_picture(level):
    """The pond's "Water level" set through its panel (Select All in the plan), nothing selected
    again; the perspective then, its camera where the last fit left it."""
    to_plan()
    focus_main_window()
    x.move(*at(*PARKED_POINTER))
    before = panel_now()
    x.keys("a", settle=0.5)
    changed_from(before, area(*PANEL), "the pond's panel after Select All")
    type_into(at(*POND_WATER_LEVEL), level)
    deselect()
    return perspective_picture("ponds-9-level-" + level)


# ---- water as it looks (helpers "pool-look", "pond-look"): the colour of a pool's or a pond's
# water seen from above, worked out here from the hour's light (designer/daylight.py), the
# floor's picture seen through the water and what the water keeps of the light on its way

# What clear water keeps of the light per inch of path, red, green, blue, as the water's shader
# (data/shader/waterpool.s) absorbs it: a white floor some feet down shows blue-green.
WATER_ABSORPTION = (0.0114, 0.00178, 0.0008)


def unpacked_tint(saved):
    """The water's tint, red, green, blue 0..1, from a saved WaterColor (red and blue exchanged
    in the file); white when the RGB is 0xFFFFFF."""
    colour = int(saved) & 0xFFFFFFFF
    return ((colour >> 16) & 255) / 255.0, ((colour >> 8) & 255) / 255.0, (colour & 255) / 255.0


def water_seen_from(floor_picture, hour, depth, cos_view, tint, rays):
    """The display colour of water of the depth over a flat floor of the picture's mean colour,
    looked at from the angle whose cosine is given, at the hour: the floor lit by the hour's sun
    and sky as a flat face is (its share of the sky mirrored, the caustics moving the light about
    without adding any); on the way up the view ray's path in the water and on the way down the
    depth it reaches are absorbed; tinted; the sky's light mirrored by the water's share at that
    angle (Schlick, water 1.33); the hour's exposure, the tone curve and sRGB."""
    from designer import daylight
    sun, sky, exposure, rise = daylight.hour_light(hour)
    mirror = daylight.sky_reflection(cos_view)
    path = depth / cos_view + depth
    fresnel = 0.02 + 0.98 * (1 - cos_view) ** 5
    out = []
    for c in range(3):
        albedo = daylight.linear(floor_picture[c])
        floor = albedo * (1 - mirror) * (sun[c] * rise + sky[c]) / math.pi + sky[c] / math.pi * mirror
        through = floor * math.exp(-WATER_ABSORPTION[c] * path) * tint[c]
        light = through * (1 - fresnel) + 0.5 * sky[c] / math.pi * fresnel
        if rays and 7 <= hour <= 17:
            light = min(light, 1.0)
        out.append(round(daylight.display(daylight.shoulder(light * exposure)), 1))
    return tuple(out)


def saved_view_cosine(text, point):
    """The cosine of the angle between straight up and the line from the point to the saved
    perspective camera's eye."""
    m = re.search(r"^\[ViewSettings 2\]=.*?^Eye=([-\d.e]+),([-\d.e]+),([-\d.e]+)", text, re.M | re.S)
    if not m:
        raise StepFailed("no perspective eye in the saved design")
    eye = [float(v) for v in m.groups()]
    d = [eye[i] - point[i] for i in range(3)]
    return d[1] / math.sqrt(sum(v * v for v in d))


def saved_render_flags(text):
    m = re.search(r"^RP_Design=(\d+)\s*$", text, re.M)
    return int(m.group(1)) if m else 0


def saved_hour(text):
    m = re.search(r"^HourOfDay=([-\d.]+)\s*$", text, re.M)
    return int(float(m.group(1))) if m else 9


def water_box_mean(picture, box):
    """The box's mean colour, the points far from its median (the sun's glints on the waves)
    left out."""
    from designer import daylight
    left, top, right, bottom = box
    return daylight.patch_mean(picture, [(a, y) for y in range(top, bottom, 2) for a in range(left, right, 2)])


def water_moved(first, later, box):
    left, top, right, bottom = box
    points = [(a, y) for y in range(top, bottom, 2) for a in range(left, right, 2)]
    return sum(1 for p in points if distance(first.pixel(*p), later.pixel(*p)) > 12) / len(points)


def water_frames_moving(first, box, what):
    """The frames of water that moves by itself, waited for until a tenth of it has moved from the
    first picture, for some seconds at most: how far two frames move it depends on how many
    frames a second the machine draws, and the hour's light sets how much a ripple shows. The
    last frame and how much of the water it moved."""
    later = changed_from(first, box, "the %s's next frame" % what, seconds=30)
    end = time.time() + 8
    while True:
        later = changed_from(later, box, "the %s's frame after that" % what, seconds=30)
        moved = water_moved(first, later, box)
        if moved >= 0.1 or time.time() > end:
            return later, moved


def water_over_frames(box, name, frames=3):
    """The perspective picture after a change of the design (of its hour), and the water's mean
    colour over the frames that follow it: moving water never rests, so a settled picture never
    comes, and its caustic light moves about from frame to frame (adding none over time), so
    each new frame is waited for and their means averaged. The first frame that differs may
    have been drawn before the change: it is left out."""
    to_perspective()
    x.move(*at(*PARKED_POINTER))
    rect = area(*box)
    picture = x.screenshot()
    means = []
    for n in range(frames + 1):
        picture = changed_from(picture, rect, "the water's frame %d after the change" % (n + 1))
        means.append(water_box_mean(picture, rect))
    note("%s: the water's mean colour frame by frame %s" % (name, means))
    picture.save_png(os.path.join(pictures, name + ".png"))
    return picture, tuple(round(sum(m[c] for m in means[1:]) / frames, 1) for c in range(3))


def check_water_colour(name, seen, box, floor_picture, text, centre, depth, tint, got=None):
    """The water's mean colour in the box (or the one given, measured over frames) within 8
    levels of what the hour's light gives it over the floor's picture at that depth, seen from
    the saved camera."""
    hour = saved_hour(text)
    cos_view = saved_view_cosine(text, centre)
    rays = bool(saved_render_flags(text) & 0x400)
    want = water_seen_from(picture_mean(floor_picture), hour, depth, cos_view, tint, rays)
    got = got or water_box_mean(seen, area(*box))
    note("%s: water %s, by the light of %d o'clock through %.1f in over %s seen at cos %.3f: %s"
         % (name, got, hour, depth, floor_picture, cos_view, want))
    check(name + "-colour", distance(got, want) <= 8,
          "the water within 8 levels of %s (%s under %.1f in of water)" % (want, floor_picture, depth), got)


def check_plan_fill(name, plan, box, texture):
    """The plan's fill in the box within 8 levels of its picture's own colour (the plan's light is
    white, from straight above)."""
    want = picture_mean(texture)
    got = water_box_mean(plan, area(*box))
    note("%s: in plan %s, its picture %s %s" % (name, got, texture, want))
    check(name + "-plan", distance(got, want) <= 8, "the fill in plan within 8 levels of %s's %s" %
          (texture, want), got)


POND_LOOK_OUTLINE = [(300, 350), (360, 350), (360, 410), (300, 410)]   # plan clicks, about 290 in a side
POND_LOOK_BOX = (300, 360, 420, 470)   # the middle of the pond's water seen from above
POND_LOOK_LAWN_BOX = (60, 360, 220, 470)   # the lawn left of the pond, seen from above
GRID_LINE_RISE = 20   # levels a grid line's row or column stands above the water's or lawn's own


def grid_lines(picture, box):
    """The rows and the columns of the box (screen pixels) that stand out as the grid's lines: a
    row's mean brightness at least GRID_LINE_RISE above the median of the rows two to four away on
    either side (a ripple or a blade of grass averages out along a whole row; a line does not)."""
    left, top, right, bottom = box

    def brightness(points):
        return sum(sum(picture.pixel(*p)) for p in points) / (3.0 * len(points))

    rows = [brightness([(a, y) for a in range(left, right)]) for y in range(top, bottom)]
    columns = [brightness([(a, y) for y in range(top, bottom)]) for a in range(left, right)]

    def standing_out(values):
        found = 0
        for i, v in enumerate(values):
            near = sorted(values[j] for j in range(max(0, i - 4), min(len(values), i + 5)) if abs(j - i) >= 2)
            found += v - near[len(near) // 2] >= GRID_LINE_RISE
        return found

    return standing_out(rows), standing_out(columns)
POND_LOOK_PLAN_BOX = (312, 362, 348, 398)   # the middle of its outline in plan


def saved_textures(block):
    return [m.strip().replace("/", "\\") for m in re.findall(r"^Material=(.*)$", block, re.M)]


def step_pond_look():
    """A pond drawn with the defaults (Add > Water Features > Pond, four clicks and a right click:
    "Small ripples" water at 90 percent of its 24-inch basin), seen from above: the water's mean
    colour within 8 levels of what the hour's light gives it over the basin's fill through the
    water; its ripples move (a tenth of it or more differs a few frames later, within seconds). In plan:
    the fill's own colour."""
    new_design()
    to_plan()
    add_menu_tool("w", "Pond")
    draw_outline(POND_LOOK_OUTLINE)
    deselect()
    plan = settled(area(*VIEW))
    plan.save_png(os.path.join(pictures, "pond-look-0-plan.png"))
    x.click(*at(*POND_LOOK_PLAN_BOX[:2]), settle=0.5)
    first = look_down_at_selection("pond-look-1-from-above")
    # Water that only moves by itself is drawn a few frames a second at most on a software
    # renderer: its frames are waited for, not a time, past the next one, which may differ by
    # little more than what the move to perspective left behind.
    later, moved = water_frames_moving(first, area(*POND_LOOK_BOX), "pond")
    later.save_png(os.path.join(pictures, "pond-look-2-later.png"))
    # The grid lies on the ground; the pond's water stands over it and hides it, as a pool's does.
    on_water, on_lawn = grid_lines(first, area(*POND_LOOK_BOX)), grid_lines(first, area(*POND_LOOK_LAWN_BOX))
    note("pond-look: grid lines (rows, columns) on the water %s, on the lawn beside it %s" % (on_water, on_lawn))
    check("pond-look-grid-hidden", sum(on_water) == 0 and min(on_lawn) >= 3,
          "no grid line on the pond's water, the grid's lines on the lawn beside it (3 or more rows and columns)",
          "on the water %s, on the lawn %s" % (on_water, on_lawn))
    path = os.path.join(designs, "pond-look.swd")
    save_as(path)
    text = design_text(path)
    block = object_block(text, "Pond")
    expect(block, "a pond in the saved design", "no [Class]=Pond block")
    fills = [t for t in saved_textures(block) if not t.lower().startswith("data\\rock\\")]
    expect(len(fills) >= 2, "the pond's fill pictures in the saved design", saved_textures(block))
    depth = -(saved_value(block, "TopologyHeight") or 0)
    level = saved_value(block, "WaterLevel")
    expect(depth > 0 and level is not None, "the pond's depth and water level saved", (depth, level))
    points = [tuple(float(v) for v in m.groups()) for m in
              re.finditer(r"^P\d+=([-\d.e]+),([-\d.e]+),([-\d.e]+),", block, re.M)][:4]
    centre = (sum(p[0] for p in points) / 4, 2 + depth * level / 100 - depth, sum(p[2] for p in points) / 4)
    note("pond-look: %.2f moved" % moved)
    check("pond-look-moving", moved >= 0.1,
          "the pond's ripples moving: a tenth of it or more changed a few frames later, within seconds",
          "%.2f changed" % moved)
    # The water stands 2 inches above its rim less its share of the basin left empty; the basin
    # is its depth below the rim.
    check_water_colour("pond-look", first, POND_LOOK_BOX, fills[0], text, centre, 2 + depth * level / 100,
                       (1.0, 1.0, 1.0))
    check_plan_fill("pond-look", plan, POND_LOOK_PLAN_BOX, fills[1])


# ---- a pond on a slope's plateau (helper "pond-slope"): the rocks of its bank stand on the raised
# ground


POND_SLOPE_DRAG = [(150, 380), (220, 380)]   # plan clicks, west of the pond: the ground climbs towards it


def rock_points(picture):
    """The view's points (every second) of the rocks' warm grey: red at least 10 above blue and
    no more than 5 below green, brighter than 90 (the lawn is green, the water, the basin's fill
    and the grid's lines are blue-grey)."""
    (l, t, r, b) = area(*VIEW)
    count = 0
    for py in range(t, b, 2):
        for px in range(l, r, 2):
            red, green, blue = picture.pixel(px, py)[:3]
            count += red >= blue + 10 and red >= green - 5 and red > 90
    return count


def step_pond_slope():
    """A pond drawn with the defaults (as "pond-look" draws it), seen from above: its bank's rocks
    show. Add > Terrain > Slope with the tool's defaults (Rise 10') dragged from the west towards
    the pond, so that the ground under it climbs to the plateau raised by the Rise: seen from
    above again, the rocks still show along its bank (half as many of their points at least),
    standing on the raised ground and not buried where the ground was. The saved slope keeps
    Rise 120 on its points."""
    new_design()
    to_plan()
    add_menu_tool("w", "Pond")
    draw_outline(POND_LOOK_OUTLINE)
    deselect()
    x.click(*at(*POND_LOOK_PLAN_BOX[:2]), settle=0.5)
    level = look_down_at_selection("pond-slope-1-level")
    on_level = rock_points(level)
    to_plan()
    deselect()
    add_menu_tool("t", "Slope")
    for point in POND_SLOPE_DRAG:
        x.glide(*at(point[0], point[1] - 6))
        rest(0.3)
        x.glide(*at(*point))
        rest(0.3)
        x.click(*at(*point), settle=0.8)
    deselect()
    x.move(*at(*PARKED_POINTER))
    settled(area(*VIEW))
    x.click(*at(*POND_LOOK_PLAN_BOX[:2]), settle=0.5)
    raised = look_down_at_selection("pond-slope-2-raised")
    on_raised = rock_points(raised)
    note("pond-slope: %d points of the rocks' warm grey on level ground, %d on the slope" % (on_level, on_raised))
    path = os.path.join(designs, "pond-slope.swd")
    save_as(path)
    slopes = blocks(design_text(path), "Slope")
    expect(len(slopes) == 1, "one slope in the saved design", "%d" % len(slopes))
    rises = [float(v) for v in re.findall(r"^D\d+,0=([-\d.e]+)\s*$", slopes[0], re.M)]
    expect(rises and all(abs(v - 120) < 1e-3 for v in rises), "Rise 120 on every point of the slope", rises)
    check("pond-slope-rocks", on_level >= 200 and on_raised >= on_level / 2,
          "the bank's rocks on the raised ground as on level ground (half as many points or more, of 200 or more)",
          "%d on level ground, %d on the slope" % (on_level, on_raised))


# ---- falls (helper "falls"): a waterfall on the wizard pond's rim and a fountain in it, at night


def falls_saved(path, what):
    """The saved waterfall and fountain: a block of each with the light keys, the fountain's
    second "Version" 101."""
    text = design_text(path)
    fall = object_block(text, "Waterfall")
    fountain = object_block(text, "Fountain")
    expect(fall and saved_value(fall, "OnTime") is not None and saved_value(fall, "EffectOffset") is not None,
           "a waterfall with its light keys in %s (%s)" % (os.path.basename(path), what), fall[:200])
    expect("waterfall44.bfm" in fall, "the waterfall's default model (%s)" % what, fall[:200])
    expect(fountain and re.search(r"^Version=101\s*$", fountain, re.M) and "Fountain5.bfm" in fountain,
           "a fountain with its version 101 and default model in %s (%s)" % (os.path.basename(path), what),
           fountain[:200])
    expect(saved_value(fountain, "OnTime") == 3, 'the fountain\'s "On time" Always (%s)' % what,
           saved_value(fountain, "OnTime"))


FALLS_ON_TIME = (897, 579)           # the waterfall and fountain panels' "On time" list


def falls_rim(picture, middle):
    """The first point right of the pond's middle that is no longer the pond's fill, 10 pixels on:
    on the rocks of its rim."""
    fill = picture.pixel(*middle)
    (l, t, r, b) = VIEW
    for px in range(middle[0], r - 12, 2):
        if distance(picture.pixel(px, middle[1]), fill) > 25:
            return px + 10, middle[1]
    raise StepFailed("no rim right of the pond's middle")


def step_falls():
    """A lot at 21:00 with the pond wizard's pond; Add > Water Features > Waterfall, one click on
    the pond's right rim; Add > Water Features > Fountain, one click in the pond's middle, its
    "On time" Always. Saved and opened again: both kept with their keys, the fountain's OnTime 3.
    The perspective at night: the two differ from the pond alone, and the fountain's light,
    switched on, changes its water."""
    open_design_at_hour("falls-empty.swd", "falls-night.swd", 21)
    view = area(*VIEW)
    bare = settled(view)
    open_tools_wizard("Pond Wizard")
    wizard_through("Pond Wizard", 3)
    changed_from(bare, view, "the pond in the plan view")
    settled(view)
    deselect()
    plan = settled(view)
    (l, t, r, b) = VIEW
    middle = ((l + r) // 2, (t + b) // 2)
    rim = falls_rim(plan, middle)
    note("falls: the pond's middle %s, its rim %s" % (middle, rim))
    shot("falls-1-pond")
    fit_perspective_to_all()
    pond_only = perspective_picture("falls-2-pond-only")
    to_plan()
    add_menu_tool("w", "Waterfall")
    before = settled(view)
    x.click(*at(*rim), settle=1.0)
    changed_from(before, view, "the waterfall on the pond's rim")
    shot("falls-3-waterfall")
    add_menu_tool("w", "Fountain")
    before = settled(view)
    x.click(*at(*middle), settle=1.0)
    changed_from(before, view, "the fountain in the pond")
    shot("falls-4-fountain")
    escape_all()
    deselect()
    fit_perspective_to_all()
    unlit = perspective_picture("falls-5-unlit")
    share = xsession.changed_share(pond_only, unlit, *area(*VIEW), tolerance=30)
    note("falls: %.2f %% of the perspective differs from the pond alone" % (100 * share))
    check("falls-seen", share > 0.002, "the waterfall and fountain in the perspective at night",
          "%.2f %%" % (100 * share))
    to_plan()
    click_seen(at(*middle), area(*PANEL), "the fountain clicked in the plan")
    # The list takes the keys while it has the focus: three down from "Off" is "Always".
    click(at(*FALLS_ON_TIME), settle=0.8)
    for _ in range(3):
        x.keys("Down", settle=0.2)
    shot("falls-6-on-time")
    escape_all()
    deselect()
    path = os.path.join(designs, "falls.swd")
    save_as(path)
    falls_saved(path, "when placed")
    new_design()
    open_by_dialog(path)
    again = os.path.join(designs, "falls-again.swd")
    save_as(again)
    falls_saved(again, "after opening")
    fit_perspective_to_all()
    lit = perspective_picture_after(unlit, VIEW, "falls-7-lit")
    share = xsession.changed_share(unlit, lit, *area(*VIEW), tolerance=8)
    note("falls: %.3f %% of the perspective changes with the fountain's light on" % (100 * share))
    check("falls-lit", share > 0.0002, "the fountain's water lit at night", "%.3f %%" % (100 * share))


# ---- placed plan objects and 3D text: Add > Text, Add > Symbol, Add > 3D Text, each with a click


CURTAIN_POINTS = [(240, 420), (560, 420)]   # the curtain line's two clicks in the plan


CURTAIN_PATTERN = (905, 257)                 # the new curtain's panel: its "Pattern" list


CURTAIN_SPACING = (977, 304)                 # and its "Spacing" field


def curtain_selected_by_select_all():
    """With the curtain alone in the design, Select All (A) in the plan: its panel, settled."""
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    before = settled(area(*PANEL))
    x.keys("a", settle=0.5)
    changed_from(before, area(*PANEL), "the curtain's panel after Select All")
    return settled(area(*PANEL))


def step_curtains():
    """Add > Water Features > Water Curtain, two clicks and a right click; in its panel "Pattern"
    Sheet. Saved, the design holds one curtain with the class's values (spacing 2 in, flow 1, the
    class line style, the line 96 in up) and the sheet; opened again and saved, the block alike."""
    new_design()
    to_plan()
    add_menu_tool("w", "Water Curtain")
    draw_outline(CURTAIN_POINTS, finish=True)
    select_tool()
    shot("curtains-1-drawn")
    # The list takes the keyboard with a click; Down moves it to its second entry, "Sheet".
    x.glide(*CURTAIN_PATTERN)
    x.click(*CURTAIN_PATTERN, settle=1.0)
    x.keys("Down", settle=1.0)
    shot("curtains-2-sheet")
    saved = os.path.join(designs, "curtains.swd")
    save_as(saved)
    found = blocks(design_text(saved), "WaterCurtain")
    check("curtains-one", len(found) == 1, "one WaterCurtain block", "%d blocks" % len(found))
    if found:
        keys = ["Product=", "Elevation=0", "Color=4294967295", "Dir=0", "Spacing=2", "FlowRate=1", "Pattern=1",
                "OnTime=0", "Brightness=100", "Temperature=6500", "Effect=0", "EffectSpeed=100",
                "EffectOffset=0", "LineStyle=1,2.0000,1,C4278190080", "NumPoints=2", "D0,0=96", "D1,0=96"]
        missing = [k for k in keys if not re.search(r"^%s" % re.escape(k), found[0], re.M)]
        check("curtains-keys", not missing, "the curtain's keys", "missing %s" % missing)
    reopened_alike(saved, found, "WaterCurtain", "curtains", "the curtain")
    shot("curtains-3-reopened")

    # The perspective of the sheet, twice half a second apart (the water flows), then the same
    # curtain as rain at 48 in: the rain must change more of the view than the sheet's own flow.
    fit_perspective_to_all()
    sheet = perspective_picture("curtains-4-sheet")
    rest(0.5)
    flowing = x.screenshot()
    flow_share = xsession.changed_share(sheet, flowing, *area(*VIEW), tolerance=30)
    # The design holds the curtain alone: Select All in the plan shows its panel.
    to_plan()
    curtain_selected_by_select_all()
    x.glide(*CURTAIN_PATTERN)
    x.click(*CURTAIN_PATTERN, settle=1.0)
    x.keys("Up", settle=1.0)
    type_into(CURTAIN_SPACING, '48"')
    shot("curtains-5-rain-panel")
    deselect()
    fit_perspective_to_all()
    rain = perspective_picture_after(sheet, VIEW, "curtains-6-rain")
    rain_share = xsession.changed_share(sheet, rain, *area(*VIEW), tolerance=30)
    note("curtains: the sheet's flow changes %.3f %% of the view, rain at 48 in %.3f %%"
         % (100 * flow_share, 100 * rain_share))
    check("curtains-rain-differs", rain_share > max(2 * flow_share, 0.0005),
          "rain at 48 in differs from the sheet beyond its flow", "%.3f %% against %.3f %%"
          % (100 * rain_share, 100 * flow_share))


def reopened_alike(saved, found, kind, name, what):
    """The saved design opened again and saved anew: its blocks of the kind as the first save's."""
    first = as_saved(found)
    new_design()
    open_by_dialog(saved)
    again = os.path.join(designs, name + "-again.swd")
    save_as(again)
    back = blocks(design_text(again), kind)
    check(name + "-reopened", as_saved(back) == first, what + " alike after opening", as_saved(back))


JET_POINT = (360, 500)          # the jet's click in the plan, on the lot's bare ground


JET_FLOW_RATE = (977, 279)      # the new jet's panel: its "Flow rate" field


def step_jets():
    """Add > Water Features > Jumping Jet, one click in the plan; in its panel "Flow rate" 75.
    Saved, the design holds one jet with the class's timing (on 1 s, off 1 s, angle 60) and that
    flow; opened again and saved, the block alike. In the perspective the jet's bursts travel along
    its arc: two pictures half a second apart (or the next frame drawn) differ."""
    new_design()
    to_plan()
    view = area(*VIEW)
    bare = settled(view)
    add_menu_tool("w", "Jumping Jet")
    x.click(*at(*JET_POINT), settle=1.0)
    changed_from(bare, view, "the jet in the plan view")
    shot("jets-1-placed")
    type_into(JET_FLOW_RATE, "75")
    shot("jets-2-flow")
    escape_all()
    deselect()
    saved = os.path.join(designs, "jets.swd")
    save_as(saved)
    found = blocks(design_text(saved), "JumpingJet")
    check("jets-one", len(found) == 1, "one JumpingJet block", "%d blocks" % len(found))
    if found:
        keys = ["Path=data\\jumpingjet\\jumping_jet.bfm", "OnTime=1", "OffTime=1", "StartDelay=0",
                "FlowRate=75", "Color=4294967295", "LightOnTime=0", "Brightness=100", "Temperature=6500",
                "Effect=0", "EffectSpeed=100", "EffectOffset=0"]
        missing = [k for k in keys if not re.search(r"^%s" % re.escape(k), found[0], re.M | re.I)]
        check("jets-keys", not missing, "the jet's keys", "missing %s" % missing)
    reopened_alike(saved, found, "JumpingJet", "jets", "the jet")
    fit_perspective_to_all()
    burst = perspective_picture("jets-3-perspective")
    # The jet bursts for one second of the design's time and rests for one; the design's clock
    # advances by at most a tenth of a second a frame, and a software renderer draws a picture
    # that moves by itself a frame or two a second: the pictures after it, for up to 30 s, until
    # one shows the water moved along its arc.
    rect = area(*VIEW)
    end = time.time() + 30
    while True:
        time.sleep(0.5)
        later = x.screenshot()
        share = xsession.changed_share(burst, later, *rect, tolerance=30)
        if share > 0.0002 or time.time() > end or designer.poll() is not None:
            break
    later.save_png(os.path.join(pictures, "jets-4-later.png"))
    note("jets: %.3f %% of the perspective changes from one picture to the next" % (100 * share))
    check("jets-bursts", share > 0.0002, "the jet's water moving along its arc", "%.3f %%" % (100 * share))


# ---- patio stairs: a flight drawn on ground raised to 10 stands on it

def step_curtain_click():
    """A water curtain drawn, then nothing selected: a click on its line in the plan selects it (its
    panel shows, as Select All shows it with the curtain alone in the design); a click on open
    ground well beside the line leaves nothing selected."""
    new_design()
    to_plan()
    add_menu_tool("w", "Water Curtain")
    draw_outline(CURTAIN_POINTS, finish=True)
    select_tool()
    empty = deselect()
    check("curtainclick-none", panel_empty(empty), "nothing selected before the click", "a panel")
    (x0, y0), (x1, y1) = CURTAIN_POINTS
    on_line = ((x0 + x1) // 2, y0)
    clicked = click_seen(at(*on_line), area(*PANEL), "the click on the curtain's line")
    shot("curtainclick-1-clicked")
    check("curtainclick-selects", not panel_empty(clicked), "a panel after the click on the line", "none")
    deselect()
    everything = curtain_selected_by_select_all()
    share = panel_share(clicked, everything)
    check("curtainclick-its-panel", share < 0.02, "the click's panel is the curtain's",
          "%.3f %% of the panel differs from Select All's" % (100 * share))
    deselect()
    beside = (on_line[0], y0 + 60)
    x.glide(*at(*beside))
    x.click(*at(*beside), settle=1.0)
    after = settled(area(*PANEL))
    shot("curtainclick-2-beside")
    check("curtainclick-beside-none", panel_empty(after), "nothing selected by a click 60 pixels off the line",
          "a panel")


STEPS = [("stream", step_stream), ("ponds", step_ponds), ("pond-look", step_pond_look), ("pond-slope", step_pond_slope),
         ("falls", step_falls),
         ("curtains", step_curtains), ("jets", step_jets), ("curtainclick", step_curtain_click)]
