# The light of the day on the ground's materials: flat squares of grass, mulch, brick pavers,
# concrete and wood decking seen from above in perspective at three hours, each square's mean
# colour against the colour its picture takes under the hour's sun and sky through the tone
# curve, worked out here from the hour's presets, the colour temperature table and the tone
# curve's constants; the same squares in plan against their pictures' own colours. The sun's rays
# at the first and last hours they draw; plants and patios on a steep slope, read from the
# design saved again; a patio, the lawn and a house's walls through the hours of the day and at
# sunset and night, set one after the other in the environment settings, against their pictures'
# own colours.
import math
import os
import re

import xsession
from xsession import distance
from designer.session import *  # noqa: F401,F403
from designer.session import source_dir

# The squares: side in inches, each the next a little larger, so that the largest patch of the
# picture names its material whichever way the view shows the row.
DAYLIGHT_SQUARES = [("grass", "data\\region\\grass53.jpg"), ("mulch", "data\\region\\mulch14.jpg"),
                    ("brick pavers", "data\\region\\paver137.jpg"), ("concrete", "data\\region\\concrete4.jpg"),
                    ("wood decking", "data\\deck_fence\\wood8.jpg")]
DAYLIGHT_SIDE, DAYLIGHT_GROWTH, DAYLIGHT_GAP = 200, 30, 60
# The ground under the squares, darker and greyer than any of them, so that each stands out.
DAYLIGHT_GROUND = "data\\region\\paver499.jpg"
DAYLIGHT_HOURS = (9, 12, 17)
# The row's middle, on the lot; the perspective's camera 1800 inches above it, a little behind,
# looking down at it; the plan's from 1000 inches (which sets its scale).
DAYLIGHT_MIDDLE = (1000, 1000)
DAYLIGHT_EYE_HEIGHT, DAYLIGHT_EYE_BACK, DAYLIGHT_PLAN_HEIGHT = 1800, 240, 1000


def colour_temperature(kelvin):
    """The linear colour of the application's colour temperature table for the temperature: the
    entry of the index the time-of-day rule gives, from the table's own formula."""
    index = min(int(min(max((kelvin - 1000) / 9000.0, 0.0), 1.0) * 256), 255)
    t = (index / 255.0 * 9000 + 1000) / 100
    red = 255 if t <= 66 else 329.698727446 * (t - 60) ** -0.1332047592
    green = (99.4708025861 * math.log(t) - 161.1195681661 if t <= 66
             else 288.1221695283 * (t - 60) ** -0.0755148492)
    blue = 255 if t >= 66 else (0 if t < 19 else 138.5177312231 * math.log(t - 10) - 305.0447927307)
    return [min(max(c / 255.0, 0.0), 1.0) ** 2.2 for c in (red, green, blue)]


def hour_presets():
    """The shipped time-of-day presets: hour -> the ten items of its line."""
    raw = open(os.path.join(source_dir, "data", "default", "timeofday.txt"), "rb").read()
    text = raw.decode("utf-16") if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else raw.decode("utf-8")
    presets = {}
    for line in text.splitlines():
        if line.strip().startswith("//") or "=" not in line:
            continue
        key, value = line.split("=", 1)
        items = [v.strip() for v in value.split(",")]
        if key.strip().isdigit() and len(items) == 10:
            presets[int(key)] = items
    return presets


def hour_light(hour):
    """The sun colour, the sky (ambient) colour, the exposure and the sine of the sun's arc
    angle of a whole hour, as the settings build them from the preset line."""
    items = hour_presets()[hour]
    sun_i, sky_i, sun_k, sky_k, _, stops = (float(v) for v in items[:6])
    sun = [sun_i * c * math.pi for c in colour_temperature(sun_k)]
    sky = [sky_i * c * math.pi for c in colour_temperature(sky_k)]
    exposure = 1.0 / (2 ** stops * 1.2)
    x = hour
    if x > 18.00001:
        x -= 12
    elif x < 5.99999:
        x += 12
    x = min(max(x, 6), 18)
    arc = min(max((x - 6) * math.pi / 12, 0.17453292), 2.9670596)
    if abs(arc - math.pi / 2) < math.radians(10):
        arc = 1.3962634
    return sun, sky, exposure, math.sin(arc)


def sky_reflection(nv):
    """The share of the sky a rough matte face mirrors: 0.04 times the split-sum scale plus its
    bias at roughness 1 (the regions' surfaces), from the lookup picture's fit at its last row."""
    size = 32
    roughness = (size - 0.5) / size
    nv = (min(int(nv * size), size - 1) + 0.5) / size
    c0, c1 = (-1, -0.0275, -0.572, 0.022), (1, 0.0425, 1.04, -0.04)
    r = [roughness * c0[k] + c1[k] for k in range(4)]
    a004 = min(r[0] * r[0], 2 ** (-9.28 * nv)) * r[0] + r[1]
    scale = max(0, min(255, int(round((a004 * -1.04 + r[2]) * 255)))) / 255.0
    bias = max(0, min(255, int(round((a004 * 1.04 + r[3]) * 255)))) / 255.0
    return min(max(0.04 * scale + bias, 0.0), 1.0)


def linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def display(c):
    c = min(max(c, 0.0), 1.0)
    return 255.0 * (c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055)


def shoulder(x):
    """The tone curve: linear up to the knee, then rolling off towards white."""
    knee = 0.6
    return min(x, knee) + (1 - knee) * (1 - math.exp(-max(x - knee, 0) / (1 - knee)))


def lit_colour(picture, hour, nv, limited):
    """The display colour of a flat face turned up, of the picture's mean colour, under the
    hour's sun and sky: a matte face reflects 1 / pi of the light falling on it (the presets
    carry their intensities times pi), less what it mirrors of the sky; the hour's exposure, the
    tone curve, sRGB. limited: the frame's light limited to 0..1 before the tone mapping, as the
    sun rays' pass leaves it at their hours."""
    sun, sky, exposure, rise = hour_light(hour)
    mirror = sky_reflection(nv)
    out = []
    for c in range(3):
        albedo = linear(picture[c])
        light = albedo * (1 - mirror) * (sun[c] * rise + sky[c]) / math.pi + sky[c] / math.pi * mirror
        if limited:
            light = min(light, 1.0)
        out.append(round(display(shoulder(light * exposure)), 1))
    return tuple(out)


def square_block(index, left, near, side, texture):
    """A region's record as the program writes it: a square of the side from (left, near), its
    picture in both views."""
    def material():
        return ["Version=202", "Material=" + texture, "MatSize=36", "MatAngle=0", "MatOffset=0,0",
                "DefaultRender=1", "Pbr=0,40,0"]
    corners = [(left, near + side), (left + side, near + side), (left + side, near), (left, near)]
    lines = ["[Class]=Region", "Index=%d" % index, "Magic=9", "Index=-1", "Magic=0", "Layer=0",
             "AdvFlags=4294966207", "PlanShadowOffset=6", "Version=305"]
    lines += material() + ["Version=100", "PlanView=1"] + material()
    lines += ["CustomView=0", "PlanTransp=0", "PlanLineStyle=1,0.1000,1,C4278190080", "TopologyHeight=0",
              "TopologyTaper=0", "RenderPriority=33554433", "UpdatePriority=67108865",
              "Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1", "NumCurves=1", "Closed=1", "NumData=16",
              "NumPoints=4", "NumData2=4"]
    for i, (px, pz) in enumerate(corners):
        lines.append("P%d=%g,0,%g,0,%d" % (i, px, pz, 500 + i))
        lines += ["D%d,%d=%d" % (i, d, 1 if d < 2 else 0) for d in range(16)]
    for i, (px, pz) in enumerate(corners):
        lines.append("I%d=0,%g,0,%g,%g,0,%g" % (i, px, pz, px, pz))
    lines += material() + ["Version=100", "PlanView=1"] + material()
    lines += ["CustomView=0", "PlanTransp=0", "PlanLineStyle=1,0.1000,1,C4278190080", "AddBorder=0",
              "BorderWidth=10", "BorderInset=0", "AddGrass=0", "GrassWidth=1", "GrassHeight=2", "EdgeStyle=1"]
    return "\n".join(lines) + "\n"


def daylight_layout():
    """(name, picture, left, near, side) of each square: a row along x about the middle."""
    sides = [DAYLIGHT_SIDE + DAYLIGHT_GROWTH * i for i in range(len(DAYLIGHT_SQUARES))]
    width = sum(sides) + DAYLIGHT_GAP * (len(sides) - 1)
    left = DAYLIGHT_MIDDLE[0] - width / 2.0
    layout = []
    for (name, picture), side in zip(DAYLIGHT_SQUARES, sides):
        layout.append((name, picture, left, DAYLIGHT_MIDDLE[1] - side / 2.0, side))
        left += side + DAYLIGHT_GAP
    return layout


def set_key(text, section, key, value):
    """The text with the key of the section set to the value (added at the section's start when
    the section has none)."""
    m = re.search(r"^\[%s\]=.*?$(.*?)(?=^\[)" % re.escape(section), text, re.M | re.S)
    if not m:
        raise StepFailed("no [%s] section in the saved design" % section)
    body = m.group(1)
    line = re.compile(r"^%s=.*?$" % re.escape(key), re.M)
    if line.search(body):
        body = line.sub(lambda _: "%s=%s" % (key, value), body, count=1)
    else:
        body = "\n%s=%s" % (key, value) + body
    return text[:m.start(1)] + body + text[m.end(1):]


def daylight_fixture(template, path, hour, squares):
    """The saved empty design at the hour: the squares after its terrain on the darker ground,
    no fog, no vignette and no grid over the ground (their shares are not the sun's and the
    sky's), both views above the row."""
    text = design_text(template)
    newline = "\r\n" if "\r\n" in text else "\n"
    text = text.replace("\r\n", "\n")
    for key, value in (("HourOfDay", hour), ("Fog", 0), ("Vig", 0), ("Dof", 0), ("ShowGrid", 0)):
        text = set_key(text, "Settings", key, value)
    text = re.sub(r"^(\[Class\]=Terrain\s*$.*?^Texture=).*?$", lambda m: m.group(1) + DAYLIGHT_GROUND, text,
                  count=1, flags=re.M | re.S)
    mx, mz = DAYLIGHT_MIDDLE
    for view in ("ViewSettings 0", "ViewSettings 1"):
        text = set_key(text, view, "Eye", "%d,%d,%d" % (mx, DAYLIGHT_PLAN_HEIGHT, mz))
        text = set_key(text, view, "At", "%d,0,%d" % (mx, mz))
    text = set_key(text, "ViewSettings 2", "Eye", "%d,%d,%d" % (mx, DAYLIGHT_EYE_HEIGHT, mz - DAYLIGHT_EYE_BACK))
    text = set_key(text, "ViewSettings 2", "At", "%d,0,%d" % (mx, mz))
    if squares:
        m = re.search(r"^\[Class\]=Terrain\s*$.*?(?=^\[)", text, re.M | re.S)
        if not m:
            raise StepFailed("no terrain block in the saved empty design")
        blocks = "".join(square_block(9101 + i, left, near, side, picture)
                         for i, (_, picture, left, near, side) in enumerate(daylight_layout()))
        text = text[:m.end()] + blocks + text[m.end():]
    raw = open(template, "rb").read(2)
    data = text.replace("\n", newline)
    with open(path + ".tmp", "wb") as f:
        f.write(data.encode("utf-16") if raw in (b"\xff\xfe", b"\xfe\xff") else data.encode("utf-8"))
    os.replace(path + ".tmp", path)


def square_patches(bare, seen, rect):
    """The inside of each square the picture shows over the bare ground, by material: the five
    largest changed groups in their order across the picture, the row's first the narrowest
    (the squares grow along the row, whichever way the view shows it), their edges left out."""
    # The ground's grid lines cross the squares: points up to three steps apart belong together.
    left, top, right, bottom = (int(v) for v in rect)
    cells = [(px, py) for py in range(top, bottom, 2) for px in range(left, right, 2)
             if distance(bare.pixel(px, py), seen.pixel(px, py)) > 24]
    groups = [g for g in neighbour_groups(cells, 2, 3) if len(g) >= 30][:len(DAYLIGHT_SQUARES)]
    if len(groups) < len(DAYLIGHT_SQUARES):
        raise StepFailed("%d squares seen over the bare ground, not %d (groups of %s points)"
                         % (len(groups), len(DAYLIGHT_SQUARES), [len(g) for g in groups]))
    groups.sort(key=lambda g: sum(p[0] for p in g) / len(g))

    def width(g):
        return max(p[0] for p in g) - min(p[0] for p in g)
    if width(groups[0]) > width(groups[-1]):
        groups.reverse()
    patches = {}
    for (name, _), group in zip(DAYLIGHT_SQUARES, groups):
        # The middle three fifths of the square each way: its outline and edges left out.
        xs, ys = [p[0] for p in group], [p[1] for p in group]
        x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
        inside = [p for p in group if x0 + (x1 - x0) * 0.2 <= p[0] <= x1 - (x1 - x0) * 0.2 and
                  y0 + (y1 - y0) * 0.2 <= p[1] <= y1 - (y1 - y0) * 0.2]
        patches[name] = inside or group
    return patches


def patch_mean(picture, points):
    """The mean colour of the points, those far from their median left out (the grid's lines and
    the outline, which are not the material)."""
    colours = [picture.pixel(*p) for p in points]
    middle = [sorted(c[i] for c in colours)[len(colours) // 2] for i in range(3)]
    kept = [c for c in colours if max(abs(c[i] - middle[i]) for i in range(3)) <= 40] or colours
    return tuple(round(sum(c[i] for c in kept) / len(kept), 1) for i in range(3))


def step_daylight():
    """Five flat squares (grass, mulch, brick pavers, concrete, wood decking) opened from a design
    written here, seen from above: in perspective at 9, 12 and 17 o'clock each square's mean
    colour within 8 levels of its picture's colour under the hour's sun and sky through the tone
    curve, as worked out here; in plan within 8 levels of its picture's own colour (the plan's
    light is white, from straight above)."""
    new_design()
    to_plan()
    template = os.path.join(designs, "daylight-empty.swd")
    save_as(template)
    saved = design_text(template)
    flags = re.search(r"^RP_Design=(\d+)\s*$", saved, re.M)
    rays = bool(flags and int(flags.group(1)) & 0x400)
    bare_path = os.path.join(designs, "daylight-bare.swd")
    daylight_fixture(template, bare_path, DAYLIGHT_HOURS[0], False)
    open_by_dialog(bare_path)
    bare_plan = plan_after_open()
    bare_perspective = perspective_picture("daylight-0-bare")
    view = area(*VIEW)
    # The camera looks down at the row, a little forwards: at a square's middle the face turns
    # from the eye by the angle of the eye's height over its distance.
    nv = DAYLIGHT_EYE_HEIGHT / math.hypot(DAYLIGHT_EYE_HEIGHT, DAYLIGHT_EYE_BACK)
    pictures_of = {name: picture_mean(picture) for name, picture in DAYLIGHT_SQUARES}
    for i, hour in enumerate(DAYLIGHT_HOURS):
        path = os.path.join(designs, "daylight-%d.swd" % hour)
        daylight_fixture(template, path, hour, True)
        to_plan()
        open_by_dialog(path)
        if i == 0:
            plan = plan_after_open()
            plan.save_png(os.path.join(pictures, "daylight-plan.png"))
            for name, points in square_patches(bare_plan, plan, view).items():
                got, want = patch_mean(plan, points), pictures_of[name]
                note("daylight: %s in plan %s, its picture %s (%d points)" % (name, got, want, len(points)))
                check("daylight-plan-" + name.replace(" ", "-"), distance(got, want) <= 8,
                      "the %s square in plan within 8 levels of its picture's %s" % (name, want), got)
        seen = perspective_picture("daylight-%d" % hour)
        limited = rays and 7 <= hour <= 17
        # The squares are found at the first hour, whose light sets them off from the bare
        # ground's of the same hour; the camera stays, and so do they.
        if i == 0:
            patches = square_patches(bare_perspective, seen, view)
        for name, points in patches.items():
            got = patch_mean(seen, points)
            want = lit_colour(pictures_of[name], hour, nv, limited)
            note("daylight: %s at %d o'clock %s, by the light of the hour %s (%d points)"
                 % (name, hour, got, want, len(points)))
            check("daylight-%d-%s" % (hour, name.replace(" ", "-")), distance(got, want) <= 8,
                  "the %s square at %d o'clock within 8 levels of %s" % (name, hour, want), got)


# ---- the sun's rays at the first and last hours they draw


# Hours 7 and 17 are the first and last whole hours with sun rays. The sun's arc runs from +x in
# the morning to -x in the evening while north is at 0, 15 degrees above the horizon at these
# hours: the camera stands on the lot's middle, a little above the ground, looking along the arc
# towards the sun, so that open sky lies between the ground and the sun.
RAYS_EYE = (1500, 100, 1500)
RAYS_HOURS = ((7, 1), (17, -1))


def rays_fixture(template, path, hour, towards, rays):
    """The saved empty design at the hour, the perspective camera looking towards the sun's side,
    with the sun rays of the views' feature word on or off."""
    text = design_text(template)
    newline = "\r\n" if "\r\n" in text else "\n"
    text = text.replace("\r\n", "\n")
    flags = re.search(r"^RP_Design=(\d+)\s*$", text, re.M)
    if not flags:
        raise StepFailed("no RP_Design line in the saved empty design")
    word = int(flags.group(1))
    word = word | 0x400 if rays else word & ~0x400
    for key, value in (("HourOfDay", hour), ("RP_Design", word)):
        text = set_key(text, "Settings", key, value)
    ex, ey, ez = RAYS_EYE
    text = set_key(text, "ViewSettings 2", "Eye", "%d,%d,%d" % RAYS_EYE)
    text = set_key(text, "ViewSettings 2", "At", "%d,%d,%d" % (ex + 1000 * towards, ey + 200, ez))
    write_design_like(template, path, text.replace("\n", newline))


def step_rays_hours():
    """At 7 and at 17 o'clock the sun rays draw: with the camera looking towards the low sun, the
    design's sun rays switched on change the perspective picture against the same design without
    them (shafts of light over the sky and the ground towards the sun)."""
    new_design()
    to_plan()
    template = os.path.join(designs, "rays-empty.swd")
    save_as(template)
    compass = re.search(r"^CompassAngle=([-\d.]+)\s*$", design_text(template), re.M)
    expect(compass and float(compass.group(1)) == 0, "north at 0 in a new design",
           compass.group(0) if compass else "no CompassAngle line")
    view = area(*VIEW)
    for hour, towards in RAYS_HOURS:
        seen = []
        for rays in (False, True):
            path = os.path.join(designs, "rays-%d-%s.swd" % (hour, "on" if rays else "off"))
            rays_fixture(template, path, hour, towards, rays)
            to_plan()
            open_by_dialog(path)
            seen.append(perspective_picture("rays-%d-%s" % (hour, "on" if rays else "off")))
        left, top, right, bottom = (int(v) for v in view)
        points = [(a, b) for b in range(top, bottom, 4) for a in range(left, right, 4)]
        changed = sum(1 for p in points if distance(seen[0].pixel(*p), seen[1].pixel(*p)) > 8)
        note("rays-hours: at %d o'clock the rays changed %d of %d points" % (hour, changed, len(points)))
        check("rays-hours-%d" % hour, changed >= len(points) // 20,
              "the sun rays at %d o'clock change a twentieth of the picture or more" % hour,
              "%d of %d points changed by more than 8 levels" % (changed, len(points)))


# ---- plants and patios on a steep slope


# A slope climbing 1200 in along +x across a run of 600 in from x = 1200, as the slope tool draws
# one: its base line runs across the lot in z. Two maples stand halfway up it, side by side along
# the slope's level: a tall one (240 months old) and a young one (36 months, not above 48 in).
# Two patios of 200 x 200 in lie across the lower part of the climb, from x = 1300 to 1500: one
# with the defaults (flat) and one that conforms to the terrain.
SLOPE_RISE, SLOPE_RUN, SLOPE_BASE_X = 1200, 600, 1200
SLOPE_PLANTS = ((9402, 240, 1400), (9403, 36, 1600))
SLOPE_PATIOS = ((9404, 0, 600), (9405, 1, 2200))
SLOPE_PATIO_X = (1300, 1500)


def slope_ground(x):
    """The slope's ground at x, as its Part gives it: a straight climb across the run."""
    return SLOPE_RISE * min(max((x - SLOPE_BASE_X) / float(SLOPE_RUN), 0.0), 1.0)


def slope_block(index):
    """A slope's record as the program writes it."""
    lines = ["[Class]=Slope", "Index=%d" % index, "Magic=1", "Index=-1", "Magic=0", "Layer=0", "AdvFlags=4294966207",
             "PlanShadowOffset=6", "Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1", "NumCurves=1", "Closed=0", "NumData=16",
             "NumPoints=3", "NumData2=3"]
    for i, z in enumerate((3007, 1500, -7)):
        lines.append("P%d=%d,0,%d,0,%d" % (i, SLOPE_BASE_X, z, 500 + i))
        lines += ["D%d,%d=%d" % (i, d, SLOPE_RISE if d == 0 else (SLOPE_RUN if d == 1 else 0)) for d in range(16)]
    lines += ["I0=1,%d,0,3007,%d,0,3007" % (SLOPE_BASE_X, SLOPE_BASE_X),
              "I1=1,%d,0,2102.8,%d,0,897.2" % (SLOPE_BASE_X, SLOPE_BASE_X),
              "I2=1,%d,0,-7,%d,0,-7" % (SLOPE_BASE_X, SLOPE_BASE_X)]
    lines.append("LineStyle=1,2.0000,1,C4281479780")
    return "\n".join(lines) + "\n"


def slope_patio_block(index, conform, near):
    """A patio's record as the program writes it for one drawn with the defaults, the square from
    the climb's lower x to its upper x and from near to near + 200 in z, conforming or not."""
    def material(texture):
        return ["Version=202", "Material=" + texture, "MatSize=36", "MatAngle=0", "MatOffset=0,0",
                "DefaultRender=1", "Pbr=0,40,0"]

    def look(texture):
        return material(texture) + ["Version=100", "PlanView=1"] + material(texture) + [
            "CustomView=0", "PlanTransp=0", "PlanLineStyle=1,0.1000,1,C4278190080"]
    x0, x1 = SLOPE_PATIO_X
    corners = [(x0, near + 200), (x1, near + 200), (x1, near), (x0, near)]
    lines = ["[Class]=Patio", "Index=%d" % index, "Magic=1", "Index=-1", "Magic=0", "Layer=0",
             "AdvFlags=4294966207", "PlanShadowOffset=6", "Version=302", "Elevation=0", "Height=2"]
    lines += look("data\\region\\paver726.jpg") + look("data\\region\\paver499.jpg")
    lines += ["CopingType=1", "CopingLength=12", "CopingHeight=2", "CopingOverhang=0", "ConformToTerrain=%d" % conform,
              "Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1", "NumCurves=1", "Closed=1", "NumData=16", "NumPoints=4",
              "NumData2=4"]
    for i, (px, pz) in enumerate(corners):
        lines.append("P%d=%d,0,%d,0,%d" % (i, px, pz, 502 - i if i < 3 else 503))
        lines += ["D%d,%d=%d" % (i, d, 1 if d < 2 else 0) for d in range(16)]
    lines += ["I%d=0,%d,0,%d,%d,0,%d" % (i, px, pz, px, pz) for i, (px, pz) in enumerate(corners)]
    return "\n".join(lines) + "\n"


def slope_plant_block(sample_block, index, age, z):
    """The sample design's plant record made a maple of the age, halfway up the slope at z."""
    block = re.sub(r"\AIndex=\d+", "Index=%d" % index, sample_block.replace("\r\n", "\n").lstrip("\n"))
    for key, value in (("Path", "data\\\\plant\\\\Maple.bfm"), ("StartingAge", "%d" % age), ("Elevation", "0"),
                       ("Pos", "%d,0,%d" % (SLOPE_BASE_X + SLOPE_RUN // 2, z)), ("Symbol", "")):
        block, count = re.subn(r"^%s=.*$" % key, "%s=%s" % (key, value), block, count=1, flags=re.M)
        if count != 1:
            raise StepFailed("no %s line in the sample design's plant record" % key)
    return "[Class]=Plant\n" + block


def step_on_slope():
    """A design with a steep slope (rise 1200 over a run of 600: its ground's normal has a height
    of 1 / sqrt 5), two maples halfway up it and two patios across its lower climb, opened and
    saved again. The young maple (not above 48 in) stands on the ground, halfway up the rise; the
    tall one, above 48 in and at elevation 0, sinks into the slope by six times the normal's
    height bounded below by 0.5: 3 in. The patio drawn with the defaults stays flat: its outline
    lies at its top, the lowest ground under its corners and its height of 2 in above (the
    ground climbs above it uphill). The one that conforms to the terrain follows the ground: its
    corners at the ground's height under each."""
    new_design()
    to_plan()
    template = os.path.join(designs, "slope-empty.swd")
    save_as(template)
    sample = blocks(design_text(os.path.join(source_dir, "data", "samples", "Front Garden.swd")), "Plant")
    expect(sample, "a plant record in the sample design", "none")
    text = design_text(template)
    newline = "\r\n" if "\r\n" in text else "\n"
    text = text.replace("\r\n", "\n")
    m = re.search(r"^\[Class\]=Terrain\s*$.*?(?=^\[)", text, re.M | re.S)
    if not m:
        raise StepFailed("no terrain block in the saved empty design")
    added = slope_block(9401) + "".join(slope_plant_block(sample[0], *p) for p in SLOPE_PLANTS)
    added += "".join(slope_patio_block(*p) for p in SLOPE_PATIOS)
    path = os.path.join(designs, "slope.swd")
    write_design_like(template, path, (text[:m.end()] + added + text[m.end():]).replace("\n", newline))
    open_by_dialog(path)
    perspective_picture("slope-perspective")
    to_plan()
    again = os.path.join(designs, "slope-again.swd")
    save_as(again)
    saved = design_text(again)
    heights = {}
    for block in blocks(saved, "Plant"):
        pos = re.search(r"^Pos=([-\d.e]+),([-\d.e]+),([-\d.e]+)\s*$", block, re.M)
        if pos:
            heights[round(float(pos.group(3)))] = float(pos.group(2))
    note("on-slope: the maples' heights by z %s" % heights)
    tall, young = heights.get(SLOPE_PLANTS[0][2]), heights.get(SLOPE_PLANTS[1][2])
    expect(tall is not None and young is not None, "both maples saved", heights)
    # The ground's grid cells and its smoothing put it within a hundredth of the rise.
    near = SLOPE_RISE * 0.01
    check("on-slope-plant-ground", abs(young - slope_ground(SLOPE_BASE_X + SLOPE_RUN / 2)) <= near,
          "the young maple on the ground halfway up the rise, %d in" % (SLOPE_RISE // 2), "%.2f" % young)
    check("on-slope-plant-sink", abs((young - tall) - 3) <= 0.05,
          "the tall maple 3 in lower than the young one beside it", "%.2f lower" % (young - tall))
    patios = blocks(saved, "Patio")
    expect(len(patios) == 2, "both patios saved", "%d" % len(patios))
    for block in patios:
        conform = saved_value(block, "ConformToTerrain") == 1
        corners = [(float(px), float(py)) for px, py in re.findall(r"^P\d+=([-\d.]+),([-\d.]+),", block, re.M)]
        note("on-slope: the %s patio's corners (x, height) %s" % ("conforming" if conform else "flat", corners))
        expect(len(corners) == 4, "four corners", corners)
        if conform:
            check("on-slope-patio-follows", all(abs(py - slope_ground(px)) <= near for px, py in corners),
                  "the conforming patio's corners on the ground under each (%s)"
                  % ", ".join("%d at x %d" % (slope_ground(x), x) for x in SLOPE_PATIO_X), corners)
        else:
            top = slope_ground(SLOPE_PATIO_X[0]) + 2
            check("on-slope-patio-flat", all(abs(py - corners[0][1]) <= 0.01 for _, py in corners) and
                  abs(corners[0][1] - top) <= near, "the flat patio's corners level, at the lowest ground "
                  "under them and 2 in above: %d" % top, corners)





# ---- the hours of the day, one after the other, through the environment settings


# A patio drawn with the Patio tool's defaults in the middle of the lot, the perspective fitted
# to it (Zoom to Selection): it lies across the view's middle over the open lawn, seen from near
# the ground, nothing between it and the sun at any hour.
HOURS_PATIO = [(250, 300), (450, 300), (450, 500), (250, 500)]
HOURS_GRID_BUTTON = (22, 502)   # the view toolbar's grid switch
HOURS_LIST = (209, 165)         # the Time of Day page's hour list, in its dialog
HOURS_OK = (222, 399)           # the dialog's OK
HOURS_DIALOG_DOWN = 300         # how far the dialog is dragged down, off the patio and the lawn
# The day from the first to the last whole hour of sun the time list offers before "Sunset"; the
# open-sky hours from 8 to 16.
HOURS_DAY, HOURS_OPEN = range(7, 18), range(8, 17)
# Sunset (the sun on the horizon) and a night hour beside the day's.
HOURS_SUNSET, HOURS_NIGHT = 18, 22
HOURS_SEEN = list(HOURS_DAY) + [HOURS_SUNSET, HOURS_NIGHT]
# A house drawn with the House tool's defaults on the patio's far left corner, in the plan that
# Zoom to Selection fitted to the patio, its footprint a square turned 45 degrees: its two walls
# facing the camera face south-west and
# south-east. The sun's arc runs from +x in the morning to -x in the evening, so the wall turned
# towards +x (on the right) is in the sun from 8 to 12 o'clock (a little of it at noon, the sun
# 80 degrees up on the morning side) and the one on the left from 13 to 16, each out of it the
# other hours.
HOURS_HOUSE = [(230, 195), (320, 285), (230, 375), (140, 285)]
HOURS_HOUSE_MORNING = range(8, 13)


def drag_window(window, dy):
    """The window dragged by its title bar dy pixels down (up when negative); the window then."""
    grip = (window.left + window.width // 2, window.top - 10)
    x.glide(*grip)
    x.button(1, True)
    x.glide(grip[0], grip[1] + dy, steps=10, pause=0.05)
    x.button(1, False)
    return wait_for("the %s window dragged" % window.title, 10,
                    lambda: (lambda w: w if w and abs(w.top - (window.top + dy)) <= 20 else None)(
                        xsession.find_window(window.title)))


def hour_surfaces(built, bare, rect, house_box):
    """The patio's inside and a stretch of lawn in front of it, the points of each: the patio is
    where the picture with it differs from the bare ground's, the house's box and its shadow to
    the right of it left out; the lawn, as wide as the patio's inside, from a little below its
    front edge, where nothing differed (no shadow of its edge)."""
    left, top, right, bottom = (int(v) for v in rect)
    hx0, hy0, hx1, hy1 = house_box

    def by_house(px, py):
        # The house's shadow falls beside it, at its own depth: its rows.
        return py <= hy1 + 6
    cells = [(px, py) for py in range(top, bottom, 2) for px in range(left, right, 2)
             if distance(built.pixel(px, py), bare.pixel(px, py)) > 24 and not by_house(px, py)]
    groups = neighbour_groups(cells, 2, 2)
    expect(groups and len(groups[0]) >= 200, "the patio against the bare ground",
           "changed groups of %s points" % [len(g) for g in groups[:4]])
    patio = groups[0]
    changed = set(cells)
    xs, ys = [p[0] for p in patio], [p[1] for p in patio]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    inside = [p for p in patio if x0 + (x1 - x0) * 0.3 <= p[0] <= x1 - (x1 - x0) * 0.3 and
              y0 + (y1 - y0) * 0.2 <= p[1] <= y1 - (y1 - y0) * 0.2]
    lawn = [(px, py) for py in range(y1 + 12, min(y1 + 72, bottom), 2)
            for px in range(int(x0 + (x1 - x0) * 0.3), int(x1 - (x1 - x0) * 0.3), 2) if (px, py) not in changed]
    expect(len(inside) >= 100 and len(lawn) >= 300, "a patch of the patio and of the lawn in front of it",
           "%d and %d points" % (len(inside), len(lawn)))
    return inside, lawn


def house_walls(built, before, rect):
    """The house's two walls facing the camera, the points of the middle of each: the house is
    where the picture with it differs from the one before it; its walls, below the roof's eaves,
    the rows from three fifths of its height down to a tenth above its foot, as wide as the house
    differs there in most rows; the corner between them where the picture steps most from dark
    to light (at 9 o'clock the sun is on the right wall, the left one out of it); each wall's
    outer sixth and the corner's strip left out."""
    left, top, right, bottom = (int(v) for v in rect)
    cells = [(px, py) for py in range(top, bottom, 2) for px in range(left, right, 2)
             if distance(built.pixel(px, py), before.pixel(px, py)) > 24]
    groups = neighbour_groups(cells, 2, 2)
    expect(groups and len(groups[0]) >= 200, "the house against the patio alone",
           "changed groups of %s points" % [len(g) for g in groups[:4]])
    house = groups[0]
    xs, ys = [p[0] for p in house], [p[1] for p in house]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    h = y1 - y0
    rows = range(int(y0 + h * 0.62), int(y1 - h * 0.1))
    spans = [[px for px in range(x0, x1 + 1) if distance(built.pixel(px, py), before.pixel(px, py)) > 24]
             for py in rows]
    spans = [s for s in spans if s]
    expect(len(spans) >= 6, "the house's walls in rows of their own", "%d rows" % len(spans))
    wx0 = sorted(s[0] for s in spans)[len(spans) // 2]
    wx1 = sorted(s[-1] for s in spans)[len(spans) // 2]

    def light(px):
        return sum(sum(built.pixel(px, py)) for py in rows) / len(rows)
    steps = [(light(px + 2) - light(px - 2), px) for px in range(wx0 + 6, wx1 - 5)]
    expect(steps, "the house's walls wider than a few pixels", "from %d to %d" % (wx0, wx1))
    corner = max(steps)[1]

    def middle(a, b):
        return range(int(a + (b - a) / 6.0), int(b - (b - a) / 6.0))
    walls = {"box": (x0, y0, x1, y1),
             "left": [(px, py) for py in rows for px in middle(wx0, corner)],
             "right": [(px, py) for py in rows for px in middle(corner, wx1)]}
    expect(len(walls["left"]) >= 60 and len(walls["right"]) >= 60, "a patch of each wall of the house",
           "%d and %d points, the walls from %d to %d, the corner at %d" % (
               len(walls["left"]), len(walls["right"]), wx0, wx1, corner))
    return walls


def wall_picture(text):
    """The house's wall picture as its saved walls name it: the base picture's mean colour times
    the tint its name carries ("_$Trrggbb")."""
    names = re.findall(r"^Material=(.+?)\s*$", object_block(text, "Building"), re.M)
    tinted = [n for n in names if re.search(r"_\$T[0-9a-fA-F]{6}\.", n)]
    expect(tinted, "the house's walls named by a tinted picture in hours.swd", names)
    m = re.search(r"^(.*)_\$T([0-9a-fA-F]{6})(\.[^.]+)$", tinted[0])
    base = shipped_picture_mean(m.group(1) + m.group(3), "day-hours")
    tint = [int(m.group(2)[i:i + 2], 16) for i in (0, 2, 4)]
    return tuple(round(b * t / 255.0, 1) for b, t in zip(base, tint))


def step_day_hours():
    """A patio drawn on the open lawn of a new design, seen in perspective with its defaults, and
    a house drawn with the House tool's defaults on its far corner; the hour set from 7 to 18
    o'clock and at 22 in the environment settings' Time of Day list, one hour after the other
    (each shows at once behind the dialog, dragged aside). The patio and the lawn in the sun
    show their pictures' own colours: within a quarter in each channel from 8 to 16 o'clock; at
    7 and 17 at least half of them and warmer than at noon (red over blue higher, as by a low
    sun); at no hour whiter than a quarter above them; at sunset (18) at least a quarter of them,
    warmer than at noon and brighter than at 22. From 8 to 16 the house's wall out of the sun
    shows at least a third of its picture's colour in each channel and the one in the sun no
    channel at 250 or more where its picture's is under 230. The pictures are those the saved
    design names, their mean colours read from the files (the walls' base picture times the
    tint its name carries)."""
    new_design()
    to_plan()
    tool(BUILDING_TAB, PATIO_BUTTON, "Patio")
    draw_outline(HOURS_PATIO)
    to_perspective()
    view = area(*VIEW)
    x.glide((view[0] + view[2]) // 2, (view[1] + view[3]) // 2)
    zoom_to_selection()
    deselect()
    # The grid over the ground is no part of its colour.
    click_seen(at(*HOURS_GRID_BUTTON), view, "the grid switched off")
    x.move(*at(*PARKED_POINTER))
    patio_only = settled(view)
    patio_only.save_png(os.path.join(pictures, "hours-0-patio.png"))
    to_plan()
    add_menu_tool("b", "House")
    draw_outline(HOURS_HOUSE)
    deselect()
    to_perspective()
    x.move(*at(*PARKED_POINTER))
    changed_from(patio_only, view, "the house in perspective")
    with_house = settled(view)
    with_house.save_png(os.path.join(pictures, "hours-0-house.png"))
    walls = house_walls(with_house, patio_only, view)
    before = dialogs()
    click(ENVIRONMENT_BUTTON)
    expect([w for w in new_windows(before, 20) if w.title == "Environment settings"],
           'the "Environment settings" window', [w.title for w in dialogs()])
    dialog = drawn_window("Environment settings", 30)
    # A click opens the hour list and Escape closes it again: the list keeps the keys, and its
    # Up and Down choose the hour before or after at once.
    x.click(*dialog.at(*HOURS_LIST))
    x.keys("Escape")
    dialog = drag_window(dialog, HOURS_DIALOG_DOWN)
    seen_rect = (view[0], view[1], view[2], min(view[3], dialog.top - 24))
    # A new design's hour is 9.
    x.keys("Up")
    x.keys("Up")
    pictures_at = {}
    hour = HOURS_SEEN[0]
    for wanted in HOURS_SEEN:
        while hour < wanted:
            x.keys("Down")
            hour += 1
        pictures_at[hour] = settled(seen_rect, seconds=10)
        pictures_at[hour].save_png(os.path.join(pictures, "hours-%02d.png" % hour))
    # Back to the day's last hour, at which the bare ground is seen.
    while hour > HOURS_DAY[-1]:
        x.keys("Up")
        hour -= 1
    settled(seen_rect, seconds=10)
    dialog = drag_window(dialog, -HOURS_DIALOG_DOWN)
    click_until_closed("Environment settings", lambda w: w.at(*HOURS_OK))
    path = os.path.join(designs, "hours.swd")
    save_as(path)
    text = design_text(path)
    hour_line = re.search(r"^HourOfDay=(\d+)\s*$", text, re.M)
    expect(hour_line and int(hour_line.group(1)) == HOURS_DAY[-1], "the design saved at %d o'clock" % HOURS_DAY[-1],
           hour_line.group(0) if hour_line else "no HourOfDay line")
    patio_texture = re.search(r"^Material=(.+?)\s*$", object_block(text, "Patio"), re.M)
    ground_texture = re.search(r"^Texture=(.+?)\s*$", object_block(text, "Terrain"), re.M)
    expect(patio_texture and ground_texture, "the patio's and the ground's pictures named in hours.swd",
           "patio %s, ground %s" % (patio_texture, ground_texture))
    wants = {"patio": picture_mean(patio_texture.group(1)), "lawn": picture_mean(ground_texture.group(1))}
    wall_want = wall_picture(text)
    # The patio taken away again, the same camera: the bare lawn shows where it lay.
    to_perspective()
    x.glide(*at(*PARKED_POINTER))
    x.click(*at(*PARKED_POINTER))
    x.keys("a")
    x.keys("Delete")
    bare = perspective_picture_after(pictures_at[HOURS_DAY[-1]], seen_rect, "hours-bare")
    house_box = walls["box"]
    patches = dict(zip(("patio", "lawn"), hour_surfaces(pictures_at[HOURS_DAY[-1]], bare, seen_rect, house_box)))
    seen = {(name, hour): patch_mean(pictures_at[hour], points)
            for name, points in patches.items() for hour in HOURS_SEEN}
    for name, want in wants.items():
        note("hours: the %s's picture %s; by the hour %s" % (name, want, ", ".join(
            "%d: %s" % (hour, seen[(name, hour)]) for hour in HOURS_DAY)))

    def warmth(c):
        return c[0] / max(c[2], 1.0)

    def amiss(name, hour, low):
        """What is wrong with the surface's colour at the hour, or None."""
        got, want = seen[(name, hour)], wants[name]
        if any(g > w * 1.25 for g, w in zip(got, want)):
            return "%d: %s, whiter" % (hour, got)
        if any(g < w * low for g, w in zip(got, want)):
            return "%d: %s, darker" % (hour, got)
        if low < 0.75 and warmth(got) < warmth(seen[(name, 12)]) * 1.05:
            return "%d: %s, red over blue %.2f" % (hour, got, warmth(got))
        return None
    for name, want in wants.items():
        wrong = [m for m in (amiss(name, hour, 0.75) for hour in HOURS_OPEN) if m]
        check("hours-%s-day" % name, not wrong, "the %s from %d to %d o'clock within a quarter of its picture's %s "
              "in each channel" % (name, HOURS_OPEN[0], HOURS_OPEN[-1], want), "; ".join(wrong))
        wrong = [m for m in (amiss(name, hour, 0.5) for hour in HOURS_DAY if hour not in HOURS_OPEN) if m]
        check("hours-%s-low-sun" % name, not wrong, "the %s at %s o'clock at least half its picture's %s and at "
              "most a quarter above it in each channel, its red over blue 5 %% above noon's %.2f" % (
                  name, " and ".join(str(h) for h in HOURS_DAY if h not in HOURS_OPEN), want,
                  warmth(seen[(name, 12)])), "; ".join(wrong))

    # The house's walls hour by hour: the one out of the sun lit by the sky and the ground alone,
    # the one in the sun not washed out.
    walls_seen = {(side, hour): patch_mean(pictures_at[hour], walls[side])
                  for side in ("left", "right") for hour in HOURS_OPEN}
    # Where the walls were measured, for a look when the colours are amiss.
    marked = bytearray(pictures_at[12].rgb)
    for side, colour in (("left", b"\xff\x00\xff"), ("right", b"\x00\xff\xff")):
        for px, py in walls[side]:
            i = (py * pictures_at[12].width + px) * 3
            marked[i:i + 3] = colour
    xsession.Picture(pictures_at[12].width, pictures_at[12].height, bytes(marked)).save_png(
        os.path.join(pictures, "hours-walls.png"))
    shaded, sunny = [], []
    for hour in HOURS_OPEN:
        lit = "right" if hour in HOURS_HOUSE_MORNING else "left"
        dark = "left" if lit == "right" else "right"
        out, sun = walls_seen[(dark, hour)], walls_seen[(lit, hour)]
        note("hours: the walls at %d o'clock: in the sun (%s) %s, out of it (%s) %s" % (hour, lit, sun, dark, out))
        if any(o < w / 3.0 for o, w in zip(out, wall_want)):
            shaded.append("%d: %s" % (hour, out))
        if any(c >= 250 and w < 230 for c, w in zip(sun, wall_want)):
            sunny.append("%d: %s" % (hour, sun))
    check("hours-wall-shade", not shaded, "the wall out of the sun from %d to %d o'clock at least a third of its "
          "picture's %s in each channel" % (HOURS_OPEN[0], HOURS_OPEN[-1], wall_want), "; ".join(shaded))
    check("hours-wall-sun", not sunny, "the wall in the sun from %d to %d o'clock under 250 in each channel whose "
          "picture's is under 230 (%s)" % (HOURS_OPEN[0], HOURS_OPEN[-1], wall_want), "; ".join(sunny))

    # Sunset, the sun on the horizon: dimmer than the day and warmer than noon, yet far from the
    # night's dark.
    for name, want in wants.items():
        dusk, night = seen[(name, HOURS_SUNSET)], seen[(name, HOURS_NIGHT)]
        note("hours: the %s at %d o'clock %s, at %d %s" % (name, HOURS_SUNSET, dusk, HOURS_NIGHT, night))
        wrong = [what for what, bad in (
            ("darker than a quarter of its picture's %s" % (want,), any(d < w / 4.0 for d, w in zip(dusk, want))),
            ("red over blue %.2f, not above noon's %.2f" % (warmth(dusk), warmth(seen[(name, 12)])),
             warmth(dusk) <= warmth(seen[(name, 12)])),
            ("not brighter than at %d o'clock" % HOURS_NIGHT, sum(dusk) <= sum(night))) if bad]
        check("hours-%s-sunset" % name, not wrong, "the %s at %d o'clock at least a quarter of its picture's %s in "
              "each channel, warmer than at noon and brighter than at %d o'clock" % (
                  name, HOURS_SUNSET, want, HOURS_NIGHT), "%s: %s" % (dusk, "; ".join(wrong)))

STEPS = [("daylight", step_daylight), ("rays-hours", step_rays_hours), ("on-slope", step_on_slope),
         ("day-hours", step_day_hours)]
