# Drawing over the photograph: a region, a picture and a mask; an edging along the lawn;
# a photo text; a plant with its shadow; a mask's points moved in Edit Points and undone.
import os
import subprocess
import time
import zlib

import make_photo_data
import xsession
from zezavplan.session import *  # noqa: F401,F403


# ---- photoshapes: a region, a picture and a mask drawn over the photograph ----
# Step "photoshapes": the program started, a region
# drawn by four clicks and a right click on the lawn with "Perspective" 80 typed into its panel,
# a picture added by one click on the wall, a mask drawn over the picture's lower half; the
# design saved, opened again and saved once more; the view measured against the photograph.
# Then the frame's shortcuts from the region's Perspective field (field_shortcuts, below).

SHAPES_PERSPECTIVE_FIELD = (962, 372)  # the region tool's "Perspective" field in the panel
SHAPES_REGION = [(100, 600), (420, 600), (420, 780), (100, 780)]  # picture pixels, on the lawn
SHAPES_PICTURE_AT = (600, 380)  # the wall: the 2:1 dog picture is 40 units tall around it


def enter_in_field(field, text):
    """A panel field's text replaced by the text and entered."""
    x.click(*field, settle=0.5)
    x.keys("Control_L", "a", settle=0.2)
    x.type(text)
    x.keys("Return", settle=1.0)


def photo_units(pixel):
    return pixel[0] * PHOTO_W / make_photo_data.WIDTH, 200.0 - pixel[1] * 200.0 / make_photo_data.HEIGHT


def outline_points(section):
    points = []
    for i in range(int(section.get("NumPoints", "0"))):
        values = section.get("P%d" % i, "").split(",")
        if len(values) >= 3:
            points.append((float(values[0]), float(values[2])))
    return points


def run_photo_shapes():
    photo = subprocess.Popen([photo_program], env=env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    first = close_start_windows(photo, photo_title, photo_log)
    main = main_window(photo_title)
    points = photo_points(first, (main.left, main.top, main.right, main.bottom))
    if not points:
        raise StepFailed("the default photograph was not found in the view")
    shot("shapes-0-photograph")

    photo_add_tool("Region")
    shot("shapes-1-region-tool")
    draw_photo_outline(points, SHAPES_REGION)
    settled(6)
    shot("shapes-2-region")
    enter_in_field(SHAPES_PERSPECTIVE_FIELD, "80")
    settled(6)

    photo_add_tool("Picture")
    x.glide(*photo_screen(points, SHAPES_PICTURE_AT))
    time.sleep(1.0)
    x.click(*photo_screen(points, SHAPES_PICTURE_AT), settle=1.5)
    settled(6)

    photo_add_tool("Mask")
    draw_photo_outline(points, SHAPES_MASK)
    focus(photo_title)
    x.keys("Escape", settle=0.5)
    # A click on the sky leaves nothing selected, so no outline marks show in the measures.
    x.click(*photo_screen(points, make_photo_data.PROBES["sky"]), settle=1.0)
    drawn = settled(10)
    shot("shapes-3-drawn")

    def mean(picture, pixel):
        sx, sy = photo_screen(points, pixel)
        return picture.mean(sx - 2, sy - 2, sx + 3, sy + 3)

    def far(a, b):
        return a is None or b is None or max(abs(p - q) for p, q in zip(a, b)) > 8

    inside = (260, 700)
    check("shapes-region-shows", far(mean(drawn, inside), mean(first, inside)),
          "the region's ground unlike the lawn at %r" % (inside,), (mean(drawn, inside), mean(first, inside)))
    for probe in ("sky", "roof"):
        pixel = make_photo_data.PROBES[probe]
        check("shapes-outside-" + probe, not far(mean(drawn, pixel), mean(first, pixel)),
              "the photograph's %s unchanged" % probe, (mean(drawn, pixel), mean(first, pixel)))
    masked = (520, 440)
    check("shapes-mask-shows-photo", not far(mean(drawn, masked), mean(first, masked)),
          "the photograph inside the mask at %r" % (masked,), (mean(drawn, masked), mean(first, masked)))

    saved = os.path.join(designs, "shapes.swh")
    file_dialog(photo_title, "a", "Save As", saved)
    wait_for("shapes.swh on disk", 30, lambda: os.path.isfile(saved) and os.path.getsize(saved) > 0)
    wait_for("the Save As dialog to close", 20, lambda: xsession.find_window("Save As") is None)
    regions = saved_objects(saved, "ZezavRegion")
    check("shapes-region-saved", len(regions) == 1 and regions[0].get("Persp") == "80",
          "one region saved with Persp=80", [r.get("Persp") for r in regions])
    expected = [photo_units(p) for p in SHAPES_REGION]
    seen = outline_points(regions[0]) if regions else []
    near = len(seen) == 4 and all(min(abs(a - c) + abs(b - d) for c, d in seen) < 1.5 for a, b in expected)
    check("shapes-region-points", near, "the four clicked points (within a pixel)", seen)
    check("shapes-picture-saved", len(saved_objects(saved, "ZezavPicture")) == 1, "one picture saved",
          len(saved_objects(saved, "ZezavPicture")))
    check("shapes-mask-saved", len(saved_objects(saved, "ZezavMask")) == 1, "one mask saved",
          len(saved_objects(saved, "ZezavMask")))

    again = reopen_and_save_again(saved, "shapes")
    for name in ("ZezavRegion", "ZezavPicture", "ZezavMask"):
        a, b = saved_objects(saved, name), saved_objects(again, name)
        same_points = len(a) == len(b) == 1 and all(
            abs(p[0] - q[0]) <= 0.5 and abs(p[1] - q[1]) <= 0.5 for p, q in zip(outline_points(a[0]), outline_points(b[0])))
        keys = ("Persp", "PicSize", "PicAngle", "Texture", "Transp", "FlipHoriz", "FlipVert", "Shadow")
        same_values = len(a) == len(b) == 1 and all(a[0].get(k) == b[0].get(k) for k in keys)
        check("shapes-reopened-" + name, same_points and same_values, "%s kept through saving and opening" % name,
              (a, b))
    shot("shapes-4-reopened")
    field_shortcuts(points, again)
    quit_by_close(photo, photo_title, photo_log, "shapes-closed")


SHAPES_FIELD_FROM_POINT = (-11, -5, 43, 13)  # the Perspective field's inside around its point
TYPED_ELSEWHERE = "nothing-typed-here-lands-in-the-field"


def field_shortcuts(points, path):
    """The region (saved as path) selected by a click on it, the keyboard focus given to its
    Perspective field by a click: that field alone shows its selection, and the frame's shortcuts
    are the frame's. 60 entered, the field clicked again, Ctrl+Z shows 80 again; Ctrl+O opens the
    Open dialog (after the question whether to save, answered No), which takes what is typed
    next, the field as it was once the dialog is closed; 70 typed, Ctrl+S saves the design under
    its name with the region at 70 (the field's typing counts first); Ctrl+N starts a new
    design."""
    focus(photo_title)
    x.click(*photo_screen(points, (260, 700)), settle=1.0)
    settled(6)
    field = tuple(SHAPES_PERSPECTIVE_FIELD[i % 2] + d for i, d in enumerate(SHAPES_FIELD_FROM_POINT))
    main = main_window(photo_title)
    panel = (main.right - PANEL_WIDTH, main.top, main.right, main.bottom)
    x.click(*SHAPES_PERSPECTIVE_FIELD, settle=0.5)
    focused = shot("shapes-5-field-focused")
    boxes = xsession.selection_boxes(focused, *panel)
    check("shapes-field-focused-selection", len(boxes) == 1 and boxes[0][0] < field[2] and field[0] < boxes[0][2]
          and boxes[0][1] < field[3] and field[1] < boxes[0][3],
          "one selection in the panel, the focused Perspective field's %s" % (field,), boxes)
    selected = boxes[0] if boxes else field

    # Undo from the field whose typing is committed.
    x.type("60")
    x.keys("Return", settle=1.0)
    x.click(*SHAPES_PERSPECTIVE_FIELD, settle=0.5)
    raised = settled(6)
    x.keys("Control_L", "z", settle=1.0)
    undone = settled(6)
    shot("shapes-6-field-undone")
    check("shapes-field-undo", xsession.selected_text_same(focused, undone, selected) and
          not xsession.selected_text_same(raised, undone, selected),
          "Ctrl+Z in the committed field to show its 80 selected again", "%d pixels of its text differ from its 80, "
          "%d from its 60" % (xsession.differing_pixels(focused, undone, *selected),
                              xsession.differing_pixels(raised, undone, *selected)))

    # Open: the dialog takes what is typed; the field as it was.
    x.keys("Control_L", "o", settle=1.0)

    def open_dialog():
        question = xsession.find_window(photo_title)
        if question and question.id != main.id:
            time.sleep(1.0)
            x.keys("Alt_L", "n", settle=1.0)
            return None
        return xsession.find_window("Open")
    dialog = wait_for('the "Open" dialog after Ctrl+O in the Perspective field', 20, open_dialog, 0.3)
    time.sleep(1.0)
    x.type(TYPED_ELSEWHERE)
    x.keys("Escape", settle=1.0)
    wait_for("the Open dialog to close", 20, lambda: xsession.find_window("Open") is None)
    back = settled(6)
    shot("shapes-7-field-after-open")
    check("shapes-field-open-typed-elsewhere", xsession.selected_text_same(focused, back, selected),
          "the Perspective field as before the Open dialog (%r), its 80 selected" % (dialog,),
          "%d pixels of its text differ" % xsession.differing_pixels(focused, back, *selected))

    # Save: 70 typed, Ctrl+S writes the named design at once with it.
    written = os.path.getmtime(path)
    x.type("70")
    x.keys("Control_L", "s", settle=1.0)
    wait_for("the design saved again by Ctrl+S", 30, lambda: os.path.getmtime(path) != written and
             any(r.get("Persp") == "70" for r in saved_objects(path, "ZezavRegion")))
    check("shapes-field-save", [r.get("Persp") for r in saved_objects(path, "ZezavRegion")] == ["70"],
          "the region saved by Ctrl+S with the 70 typed into its field", saved_objects(path, "ZezavRegion"))

    # New, from the field.
    x.click(*SHAPES_PERSPECTIVE_FIELD, settle=0.5)
    before = text_of(photo_log).count("New document")
    x.keys("Control_L", "n", settle=1.0)
    try:
        wait_for("a new design after Ctrl+N in the Perspective field", 20,
                 lambda: text_of(photo_log).count("New document") > before)
        started = True
    except StepFailed:
        started = False
    check("shapes-field-new", started, "Ctrl+N in the Perspective field to start a new design",
          "no new design in the log; windows %r" % [w.title for w in others(photo_title)])
    settled(6)


# ---- photoedging: edging and a retaining wall drawn over photo objects ----
# Step "photoedging": the program started, a picture placed on the lawn, then Add > Edging, three
# clicks across the picture and a right click, and "Height" 12 in the selected edging's panel:
# the edging's band covers the lawn along the curve and the picture it was drawn over, while the
# sky stays as photographed. The tool bar's Send to Back puts the band under the picture, Bring to
# Front over it again. An accessory placed on the lawn shows in its new panel the sizes it shows
# when selected again, and a retaining wall drawn over it afterwards covers it. The wall's
# "Closed" ticked draws its closing side; Ctrl+Z clears the box and takes the side away again.
# The design is saved (every edging point 12 high, the accessory 50 along its largest side),
# opened again and saved once more: the edging's keys, points and heights stay. The accessory's
# "Width" given 100 makes it twice as large on every side.


EDGING_POINTS = [(150, 700), (450, 660), (750, 700)]  # picture pixels on the lawn
EDGING_PICTURE_AT = (450, 640)  # the picture under the edging's middle: 160 pixels tall about it
EDGING_BAND = (400, 622, 500, 650)  # picture pixels of the band over the picture, 12 high
EDGING_KEYS = ("Version", "Width", "Persp", "RenderPriority", "NumPoints")
EDGING_HEIGHT_FIELD = (977, 470)  # the selected edging's "Height" field in the panel
TOOLBAR_Y, BRING_TO_FRONT_X, SEND_TO_BACK_X = 43, 408, 460  # the tool bar's buttons, in the frame's inside
ACCESSORY_AT = (950, 640)  # picture pixels on the lawn, right of the edging
ACCESSORY_SIZE_FIELDS = {"Width": (962, 325), "Depth": (962, 349), "Height": (962, 373)}  # the panel's fields
WALL_POINTS = [(850, 760), (950, 600), (1050, 760)]  # an arch over the accessory, open at the bottom
WALL_AREA = (850, 520, 1050, 760)  # picture pixels about the accessory and the wall
WALL_CLOSING_SIDE = (920, 730, 980, 752)  # picture pixels the closing side alone covers
WALL_CLOSED_BOX = (721, 452)  # the selected wall's "Closed" check box in the panel


def picture_box(points, box):
    """A rectangle of picture pixels on the screen."""
    a, b = photo_screen(points, box[:2]), photo_screen(points, box[2:])
    return min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]), max(a[1], b[1])


def own_pixels(a, b, box, tolerance=40):
    """The pixels of a screen rectangle where two screenshots differ."""
    left, top, right, bottom = box
    return [(px, py) for py in range(top, bottom) for px in range(left, right)
            if xsession.distance(a.pixel(px, py), b.pixel(px, py)) > tolerance]


def field_box(at):
    """A panel field's inside about its point."""
    return at[0] - 11, at[1] - 5, at[0] + 43, at[1] + 8


def run_photo_edging():
    photo = subprocess.Popen([photo_program], env=env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    first = close_start_windows(photo, photo_title, photo_log)
    main = main_window(photo_title)
    points = photo_points(first, (main.left, main.top, main.right, main.bottom))
    if not points:
        raise StepFailed("the default photograph was not found in the view")
    sky = photo_screen(points, make_photo_data.PROBES["sky"])

    def unselected(name):
        """The view with nothing selected (a click on the sky) and the pointer off the objects."""
        focus(photo_title)
        x.keys("Escape", settle=0.5)
        x.click(*sky, settle=1.0)
        x.glide(*sky)
        picture = settled(10)
        shot(name)
        return picture

    photo_add_tool("Picture")
    at = photo_screen(points, EDGING_PICTURE_AT)
    x.glide(*at)
    time.sleep(1.0)
    x.click(*at, settle=1.5)
    settled(6)
    pictured = unselected("edging-0-picture")
    band = picture_box(points, EDGING_BAND)
    # The band's box where the picture covers the photograph: where the edging must show.
    covered = own_pixels(pictured, first, band)

    photo_add_tool("Edging")
    draw_photo_outline(points, EDGING_POINTS)
    settled(6)
    shot("edging-1-selected")
    # The new edging stays selected: its panel's "Height" given 12 for every point.
    enter_in_field(EDGING_HEIGHT_FIELD, "12")
    front = settled(6)
    shot("edging-2-height")
    x.click(main.left + SEND_TO_BACK_X, main.top + TOOLBAR_Y, settle=1.0)
    back = settled(6)
    shot("edging-3-sent-to-back")
    x.click(main.left + BRING_TO_FRONT_X, main.top + TOOLBAR_Y, settle=1.0)
    again = settled(6)
    shot("edging-4-brought-to-front")
    drawn = unselected("edging-5-drawn")

    def mean(picture, pixel):
        sx, sy = photo_screen(points, pixel)
        return picture.mean(sx - 2, sy - 2, sx + 3, sy + 3)

    def far(a, b):
        return a is None or b is None or max(abs(p - q) for p, q in zip(a, b)) > 8

    def share(a, b):
        """The share of the covered pixels that differ between two screenshots."""
        return sum(1 for px, py in covered if xsession.distance(a.pixel(px, py), b.pixel(px, py)) > 40) / \
            max(1, len(covered))

    note("edging over the picture: %d picture pixels in the band's box %s; the edging drawn changes %.2f of them, "
         "Send to Back %.2f, Bring to Front %.2f again" % (len(covered), band, share(drawn, pictured),
                                                           share(back, front), share(again, back)))
    check("edging-picture-under-band", len(covered) > 200, "the picture covering the band's box (200 pixels)",
          len(covered))
    check("edging-over-picture", share(drawn, pictured) > 0.4,
          "the edging drawn over the picture drawn before it (0.4 of its pixels in the band's box changed)",
          "%.2f" % share(drawn, pictured))
    check("edging-send-to-back", share(back, front) > 0.4 and share(back, pictured) < 0.05,
          "Send to Back putting the edging under the picture (the picture as it was)",
          "%.2f changed, %.2f unlike the picture alone" % (share(back, front), share(back, pictured)))
    check("edging-bring-to-front", share(again, back) > 0.4 and share(again, front) < 0.05,
          "Bring to Front putting the edging over the picture again",
          "%.2f changed, %.2f unlike before" % (share(again, back), share(again, front)))

    # The band rises above the curve: a point just over the middle click shows the edging.
    band_point = (EDGING_POINTS[1][0], EDGING_POINTS[1][1] - 6)
    check("edging-band-shows", far(mean(drawn, band_point), mean(first, band_point)),
          "the edging's band unlike the lawn at %r" % (band_point,), (mean(drawn, band_point), mean(first, band_point)))
    sky_pixel = make_photo_data.PROBES["sky"]
    check("edging-sky-unchanged", not far(mean(drawn, sky_pixel), mean(first, sky_pixel)),
          "the photograph's sky unchanged", (mean(drawn, sky_pixel), mean(first, sky_pixel)))

    accessory_and_wall(points, drawn, unselected)

    saved = os.path.join(designs, "edging.swh")
    file_dialog(photo_title, "a", "Save As", saved)
    wait_for("edging.swh on disk", 30, lambda: os.path.isfile(saved) and os.path.getsize(saved) > 0)
    wait_for("the Save As dialog to close", 20, lambda: xsession.find_window("Save As") is None)
    edgings = saved_objects(saved, "ZezavEdging")
    check("edging-saved", len(edgings) == 1 and edgings[0].get("Persp") == "70" and edgings[0].get("Width") == "2",
          "one edging saved with Persp=70 and Width=2", [(e.get("Persp"), e.get("Width")) for e in edgings])
    seen = outline_points(edgings[0]) if edgings else []
    expected = [photo_units(p) for p in EDGING_POINTS]
    near = len(seen) == 3 and all(min(abs(a - c) + abs(b - d) for c, d in seen) < 1.5 for a, b in expected)
    check("edging-points", near, "the three clicked points (within a pixel)", seen)
    heights = [edgings[0].get("D%d,0" % i) for i in range(len(seen))] if edgings else []
    check("edging-height", len(heights) == 3 and all(h is not None and abs(float(h) - 12) < 1e-3 for h in heights),
          'every point of height 12 (its "D<n>,0")', heights)
    walls = saved_objects(saved, "ZezavRetWall")
    check("edging-wall-open", len(walls) == 1 and walls[0].get("NumPoints") == "3" and walls[0].get("Closed") == "0",
          "the wall saved open with its three points", [(w.get("NumPoints"), w.get("Closed")) for w in walls])
    accessory_width(points, saved, unselected)

    again = reopen_and_save_again(saved, "edging")
    a, b = saved_objects(saved, "ZezavEdging"), saved_objects(again, "ZezavEdging")
    same = len(a) == len(b) == 1 and all(a[0].get(k) == b[0].get(k) for k in EDGING_KEYS) and \
        outline_points(a[0]) == outline_points(b[0]) and \
        all(a[0].get("D%d,0" % i) == b[0].get("D%d,0" % i) for i in range(3))
    check("edging-reopened", same, "the edging kept through saving and opening", (a, b))
    quit_by_close(photo, photo_title, photo_log, "edging-closed")


def accessory_and_wall(points, before, unselected):
    """An accessory placed on the lawn: its new panel's sizes as when it is selected again by a
    click. A retaining wall drawn over it covers it; its "Closed" ticked and undone."""
    photo_add_tool("Accessory")
    at = photo_screen(points, ACCESSORY_AT)
    x.glide(*at)
    time.sleep(1.0)
    x.click(*at, settle=1.5)
    x.glide(*photo_screen(points, make_photo_data.PROBES["sky"]))
    placed = settled(10)
    shot("edging-6-accessory-placed")
    accessoried = unselected("edging-7-accessory")
    x.click(*at, settle=1.5)
    x.glide(*photo_screen(points, make_photo_data.PROBES["sky"]))
    reselected = settled(10)
    shot("edging-8-accessory-reselected")
    fields = {name: xsession.differing_pixels(placed, reselected, *field_box(p))
              for name, p in ACCESSORY_SIZE_FIELDS.items()}
    w, h = field_box(ACCESSORY_SIZE_FIELDS["Width"]), field_box(ACCESSORY_SIZE_FIELDS["Height"])
    width_height = sum(1 for dy in range(h[3] - h[1]) for dx in range(h[2] - h[0])
                       if xsession.distance(reselected.pixel(w[0] + dx, w[1] + dy),
                                            reselected.pixel(h[0] + dx, h[1] + dy)) > 40)
    note("accessory panel: pixels of its size fields unlike when selected again %s; Width unlike Height in %d"
         % (fields, width_height))
    check("edging-accessory-panel-sizes", all(v == 0 for v in fields.values()) and width_height > 10,
          "the new accessory's Width, Depth and Height as when selected again (Width unlike Height)",
          (fields, width_height))
    accessory = own_pixels(accessoried, before, picture_box(points, WALL_AREA))

    photo_add_tool("Retaining Wall")
    draw_photo_outline(points, WALL_POINTS)
    opened = settled(6)
    shot("edging-9-wall")
    walled = set(own_pixels(opened, accessoried, picture_box(points, WALL_AREA)))
    over = [p for p in accessory if p in walled]
    note("wall over the accessory: %d accessory pixels, %d of them changed by the wall" % (len(accessory), len(over)))
    check("edging-wall-over-accessory", len(accessory) > 200 and len(over) > 100,
          "the wall drawn over the accessory drawn before it (100 of its pixels)", (len(accessory), len(over)))
    x.click(*WALL_CLOSED_BOX, settle=1.0)
    closed = settled(6)
    shot("edging-10-wall-closed")
    focus(photo_title)
    x.keys("Control_L", "z", settle=1.0)
    undone = settled(6)
    shot("edging-11-wall-undone")
    side = picture_box(points, WALL_CLOSING_SIDE)
    drawn = xsession.changed_share(opened, closed, *side)
    back = xsession.changed_share(opened, undone, *side)
    # The box's inside, where its tick is drawn (the focus marks its edge).
    tick = (WALL_CLOSED_BOX[0] - 3, WALL_CLOSED_BOX[1] - 3, WALL_CLOSED_BOX[0] + 4, WALL_CLOSED_BOX[1] + 4)
    ticked, cleared = xsession.differing_pixels(opened, closed, *tick), xsession.differing_pixels(opened, undone, *tick)
    note("wall closed: its closing side changed %.2f of %s, after Ctrl+Z %.2f; the box's pixels changed by the "
         "tick %d, after Ctrl+Z %d" % (drawn, side, back, ticked, cleared))
    check("edging-wall-closed", drawn > 0.5 and ticked > 5, '"Closed" ticked drawing the closing side',
          "%.2f drawn, %d pixels of the box" % (drawn, ticked))
    check("edging-wall-undone", back < 0.05 and cleared == 0, 'Ctrl+Z clearing "Closed" and the closing side',
          "%.2f of the side still drawn, %d pixels of the box unlike before the tick" % (back, cleared))


def accessory_width(points, saved, unselected):
    """The accessory saved 50 along its largest side; selected again and "Width" 100 entered, saved
    twice as large on every side."""
    def sizes(path):
        found = saved_objects(path, "ZezavAccessory")
        return [float(v) for v in found[0].get("Size", "").split(",")] if len(found) == 1 else None
    first = sizes(saved)
    check("edging-accessory-default-size", first is not None and len(first) == 3 and abs(max(first) - 50) < 0.01,
          "the accessory saved 50 along its largest side", first)
    unselected("edging-12-before-width")
    x.click(*photo_screen(points, ACCESSORY_AT), settle=1.5)
    settled(6)
    enter_in_field(ACCESSORY_SIZE_FIELDS["Width"], "100")
    settled(6)
    path = saved_as("accessory-width.swh")
    wider = sizes(path)
    check("edging-accessory-width", first and wider and len(wider) == 3 and abs(wider[0] - 100) < 0.01 and
          all(abs(b - 100 / first[0] * a) < 0.01 for a, b in zip(first, wider)),
          "Width 100 making the accessory %s proportionally larger" % (first,), wider)


# ---- phototext: a photo text written over the lawn ----
# Step "phototext": Add > Text, a click on the lawn opens the rich-text
# dialog "Edit text"; "Hi", OK: the text shows over the photograph where it was clicked, and the
# saved design holds one photo text of height 6 whose text reads "Hi".


TEXT_AT = (600, 720)  # picture pixels on the lawn


def started_with_tool_over(tool, pixel):
    """The photo program started, the Add menu's tool chosen and the pointer resting over a
    picture pixel: the process, the view's first picture, the probe points and the pixel on the
    screen."""
    photo, first, points = started_photo_design()
    photo_add_tool(tool)
    at = photo_screen(points, pixel)
    x.glide(*at)
    time.sleep(1.0)
    return photo, first, points, at


def run_photo_text():
    photo, first, points, at = started_with_tool_over("Text", TEXT_AT)
    text_written_at(at, "Hi")
    focus(photo_title)
    x.keys("Escape", settle=0.5)
    x.glide(*photo_screen(points, make_photo_data.PROBES["sky"]))
    written = settled(10)
    shot("text-1-written")
    box = changed_box(first, written, at[0] - 120, at[1] - 120, at[0] + 120, at[1] + 120)
    check("text-shows", box is not None, "the text drawn over the lawn about %r" % (at,), box)
    saved = saved_as("text.swh")
    texts = saved_objects(saved, "ZezavText")

    def letters(section):
        """The printable characters of the text's packed rich text (its font name, then its text)."""
        import struct
        import zlib
        try:
            data = zlib.decompress(bytes.fromhex(section.get("Data0", "")))
        except (ValueError, zlib.error):
            return ""
        # The characters follow the font's record, which need not end on an even byte.
        shown = []
        for start in (0, 1):
            part = data[start:]
            units = struct.unpack("<%dH" % (len(part) // 2), part[:len(part) // 2 * 2])
            shown.append("".join(chr(u) for u in units if 32 <= u < 127))
        return " ".join(shown)

    check("text-saved", len(texts) == 1 and texts[0].get("Height") == "6" and "Hi" in letters(texts[0]),
          'one photo text of height 6 reading "Hi"', [(t.get("Height"), letters(t)) for t in texts])
    quit_by_close(photo, photo_title, photo_log, "text-closed")


# ---- photoplant: a plant placed with the Plant tool's defaults, its shadow on and off ----
# Step "photoplant": Add > Plant, one click on the wall places the default zinnia with "Cast
# shadow" on (the tool's default); the view is taken, then the plant is selected by a click, its
# panel's "Cast shadow" cleared, and the view taken again. The plant's own pixels (where the
# plant without its shadow differs from the photograph) are the same in both: the plant covers
# its shadow, which darkens the wall beside it (by a tenth: a quarter's strength, blended in
# linear light). With the Select tool a rubber band around the plant selects it, one beside it
# over the wall nothing. The design saved holds the plant, its shadow off.

PLANT_AT = (600, 380)  # picture pixels on the wall, the plant's middle
PLANT_CAST_SHADOW = (721, 327)  # the selected plant's "Cast shadow" check box in the panel


def run_photo_plant():
    photo, first, points, at = started_with_tool_over("Plant", PLANT_AT)
    x.click(*at, settle=1.5)
    placed = settled(6)
    focus(photo_title)
    x.keys("Escape", settle=0.5)
    sky = photo_screen(points, make_photo_data.PROBES["sky"])
    # The placed plant's selection frame: its white dashes around the plant.
    dashes = [(px, py) for py in range(at[1] - 100, at[1] + 100) for px in range(at[0] - 100, at[0] + 100)
              if xsession.distance(placed.pixel(px, py), (255, 255, 255)) < 30]
    frame = (min(p[0] for p in dashes), min(p[1] for p in dashes), max(p[0] for p in dashes),
             max(p[1] for p in dashes)) if dashes else None

    def unselected(name, handle=None):
        """The view with nothing selected (a click on the sky) and the pointer off the plant. With
        a handle: the pointer rests on it until a frame has been drawn, then goes to the sky and
        clicks there in one (as xdotool's "mousemove X Y click 1"), the press taken before the
        program draws a frame after the move, as a busy machine takes a click whose pointer
        crossed a handle on its way."""
        if handle:
            x.glide(*handle)
            x.drawn()
            x.snap_click(*sky)
            time.sleep(1.0)
        else:
            x.click(*sky, settle=1.0)
        x.glide(*sky)
        picture = settled(10)
        shot(name)
        return picture

    note("plant: selection frame %s" % (frame,))
    # The frame's top left corner, its turning handle: the pointer passes it on its way to the sky.
    shadowed = unselected("plant-1-shadow-on", (frame[0], frame[1]) if frame else None)
    x.click(*at, settle=1.5)
    settled(6)
    shot("plant-2-selected")
    x.click(*PLANT_CAST_SHADOW, settle=1.0)
    settled(6)
    plain = unselected("plant-3-shadow-off")

    # The plant's own pixels: those its drawing without a shadow changes in the photograph.
    left, top, right, bottom = at[0] - 100, at[1] - 100, at[0] + 100, at[1] + 100

    def differs(a, b, px, py, tolerance):
        p, q = a.pixel(px, py), b.pixel(px, py)
        return max(abs(p[0] - q[0]), abs(p[1] - q[1]), abs(p[2] - q[2])) > tolerance

    own = [(px, py) for py in range(top, bottom) for px in range(left, right) if differs(plain, first, px, py, 40)]
    lost = [p for p in own if differs(shadowed, plain, p[0], p[1], 24)]
    check("plant-drawn", len(own) > 1500, "the plant drawn over the wall (over 1500 pixels)", len(own))
    check("plant-whole-with-shadow", own and len(lost) <= len(own) // 50,
          "the plant's own pixels alike with and without its shadow (at most 2 % apart)",
          "%d of %d apart, the first %r" % (len(lost), len(own), lost[:5]))
    owned = set(own)
    beside = [(px, py) for py in range(top, bottom) for px in range(left, right)
              if (px, py) not in owned and differs(shadowed, plain, px, py, 12) and
              sum(shadowed.pixel(px, py)) < sum(plain.pixel(px, py))]
    check("plant-shadow-beside", len(beside) >= 20, "the shadow darkening the wall beside the plant (20 pixels)",
          len(beside))

    # The Select tool's rubber band 20 pixels around the plant's own pixels selects it (its panel
    # shows); one as large over the wall beside it selects nothing.
    box = changed_box(plain, first, left, top, right, bottom)
    check("plant-box", box is not None, "the plant's own pixels found", box)
    bl, bt, br, bb = box
    panel = (705, 140, 1020, 700)

    def banded(a, b, name):
        x.glide(*a)
        settled(4)
        x.button(1, True)
        x.glide(*b, steps=12, pause=0.05)
        x.button(1, False)
        picture = settled(6)
        shot(name)
        share = xsession.changed_share(plain, picture, *panel)
        x.click(*sky, settle=1.0)
        x.glide(*sky)
        settled(6)
        return share

    around = banded((bl - 20, bt - 20), (br + 20, bb + 20), "plant-4-band-around")
    beside = banded((br + 30, bt - 20), (br + 70 + br - bl, bb + 20), "plant-5-band-beside")
    note("plant band: panel changed %.3f around the plant %s, %.3f beside it" % (around, box, beside))
    check("plant-band-selects", around > 0.05, "the band around the plant selecting it (its panel shown)",
          "%.3f of the panel changed" % around)
    check("plant-band-beside", beside < 0.01, "a band over the wall beside the plant selecting nothing",
          "%.3f of the panel changed" % beside)

    # A press on the plant while it is not selected and a drag: the select-and-move tool selects
    # as the Select tool does and moves only what is selected, so the drag draws a rubber band
    # from the press (its outline along the band's edges) and moves nothing; what lies inside the
    # band is selected at the release (here nothing: the plant reaches beyond it). Hovering the
    # plant first, the help bar names it instead of the tool's prompt over the sky.
    helpbar = (0, 742, 700, 766)
    x.glide(*sky)
    over_sky = settled(6)
    centre = ((bl + br) // 2, (bt + bb) // 2)
    x.glide(*centre)
    over_plant = settled(6)
    named = xsession.changed_share(over_sky, over_plant, *helpbar)
    corner = (centre[0] + 80, centre[1] + 50)
    x.button(1, True)
    x.glide(*corner, steps=12, pause=0.05)
    time.sleep(0.5)
    banding = settled(6)
    shot("plant-6-drag-unselected")
    x.button(1, False)
    released = settled(6)
    shot("plant-7-released")
    # The band's top and right edges, clear of the plant's own pixels.
    edge = [(px, centre[1]) for px in range(br + 4, corner[0] - 2)] + \
           [(corner[0], py) for py in range(centre[1] + 3, corner[1] - 2)]
    outlined = sum(1 for px, py in edge if xsession.distance(banding.pixel(px, py), over_plant.pixel(px, py)) > 30)
    band_share = outlined / max(1, len(edge))
    stayed = changed_box(released, first, left, top, right, bottom)
    unselected_panel = xsession.changed_share(plain, released, *panel)
    note("plant drag unselected: help bar %.3f changed over the plant; band edge %d of %d drawn; after the "
         "release the plant's pixels %s (before %s), panel %.3f changed" % (
             named, outlined, len(edge), stayed, box, unselected_panel))
    check("plant-hover-named", named > 0.01, "the help bar naming the plant under the pointer, not the prompt",
          "%.3f of the help bar changed" % named)
    check("plant-drag-unselected-bands", band_share > 0.6 and unselected_panel < 0.01,
          "a rubber band drawn from the press on the unselected plant, selecting nothing at the release",
          "band edge %.2f drawn, panel %.3f changed" % (band_share, unselected_panel))
    check("plant-drag-unselected-stays", stayed is not None and abs(stayed[0] - box[0]) <= 3 and
          abs(stayed[2] - box[2]) <= 3, "the plant where it stood (its pixels' box within 3 px)", (stayed, box))
    # Selected by a click, the plant moves with a drag from it.
    x.click(*sky, settle=1.0)
    x.glide(*centre)
    x.click(*centre, settle=1.5)
    settled(6)
    x.button(1, True)
    x.glide(centre[0] + 90, centre[1], steps=12, pause=0.05)
    time.sleep(0.5)
    x.button(1, False)
    settled(6)
    x.click(*sky, settle=1.0)
    x.glide(*sky)
    moved_to = changed_box(plain, settled(8), left, top, right + 120, bottom)
    shot("plant-8-moved")
    note("plant drag selected: its pixels' box %s, before %s" % (moved_to, box))
    check("plant-drag-selected-moves", moved_to is not None and abs(moved_to[2] - box[2] - 90) <= 12,
          "the selected plant's pixels 90 px to the right after the drag", (moved_to, box))

    saved = saved_as("plant.swh")
    plants = saved_objects(saved, "ZezavPlant")
    check("plant-saved", len(plants) == 1 and plants[0].get("Shadow") == "0",
          "one plant saved, its shadow off", [p.get("Shadow") for p in plants])
    quit_by_close(photo, photo_title, photo_log, "plant-closed")


# ---- maskpoints: a mask's points dragged in Edit Points and taken back one undo step at a time
# Step "maskpoints": a mask drawn over the wall, its panel's "Edit Points", three of its corners
# dragged in turn; then Ctrl+Z five times in the mode. A press on a point not selected selects
# it as a step of its own before the drag moves it, so the steps come back in turn: the last
# drag, the selection of the point dragged before it (its mark the selected one again, nothing
# moving), that drag, the first point's selection, the first drag. The corners' marks are
# measured on the screen after each Ctrl+Z, and the design saved at the end in the mode holds the
# points as they were drawn.

MASK_EDIT_POINTS = (785, 191)  # the mask panel's "Edit Points" button
MASK_DRAGS = [((420, 380), (440, 340)), ((780, 380), (820, 350)), ((780, 470), (830, 500))]  # picture pixels


def mask_mark(picture, at):
    """What marks a point of the outline at a screen point: "selected" (the red square),
    "point" (a white square), else None."""
    px, py = at
    box = [picture.pixel(px + dx, py + dy) for dx in range(-2, 3) for dy in range(-2, 3)]
    if sum(1 for c in box if c[0] > 200 and c[1] < 80 and c[2] < 80) >= 9:
        return "selected"
    if sum(1 for c in box if min(c) > 235) >= 9:
        return "point"
    return None


def run_mask_points_undo():
    photo, _, points = started_photo_design()
    photo_add_tool("Mask")
    draw_photo_outline(points, SHAPES_MASK)
    settled(6)
    x.click(*MASK_EDIT_POINTS, settle=1.0)
    settled(6)
    shot("maskpoints-1-edit-points")
    for start, end in MASK_DRAGS:
        x.glide(*photo_screen(points, start))
        time.sleep(0.5)
        x.button(1, True)
        x.glide(*photo_screen(points, end), steps=12, pause=0.05)
        time.sleep(0.5)
        x.button(1, False)
        settled(6)
    shot("maskpoints-2-dragged")

    def marks(picture):
        """Per dragged corner: "moved" or "back" with its mark, from where a mark shows."""
        seen = []
        for start, end in MASK_DRAGS:
            at_end = mask_mark(picture, photo_screen(points, end))
            at_start = mask_mark(picture, photo_screen(points, start))
            seen.append(("moved", at_end) if at_end and not at_start else ("back", at_start) if at_start and not at_end
                        else ("?", at_start, at_end))
        return seen

    moved, back = ("moved", "point"), ("back", "point")
    chosen = lambda place: (place, "selected")  # noqa: E731
    # Corner by corner after each Ctrl+Z, as the steps come back.
    expected = [[moved, moved, chosen("moved")],
                [moved, moved, chosen("back")],
                [moved, chosen("moved"), back],
                [moved, chosen("back"), back],
                [chosen("moved"), back, back],
                [chosen("back"), back, back]]
    seen = [marks(settled(6))]
    for n in range(5):
        x.glide(*photo_screen(points, (600, 600)))
        x.keys("Control_L", "z", settle=1.0)
        seen.append(marks(settled(6)))
        shot("maskpoints-3-undo-%d" % (n + 1))
    note("maskpoints: the dragged corners' marks after the drags and each Ctrl+Z: %s" % seen)
    for n, (want, got) in enumerate(zip(expected, seen)):
        check("maskpoints-undo-%d" % n, got == want, "after %d Ctrl+Z the corners' marks %s" % (n, want), got)
    path = saved_as("maskpoints.swh")
    masks = saved_objects(path, "ZezavMask")
    saved = outline_points(masks[0]) if len(masks) == 1 else []
    drawn = [photo_units(p) for p in SHAPES_MASK]
    # The points were clicked on the screen: within two of its pixels, in the picture's units.
    sky, lawn = make_photo_data.PROBES["sky"][0], make_photo_data.PROBES["lawn"][0]
    pixel = abs(photo_units((lawn, 0))[0] - photo_units((sky, 0))[0]) / max(1, abs(points["lawn"][0] - points["sky"][0]))
    check("maskpoints-saved", len(saved) == 4 and all(abs(a - c) <= 2 * pixel and abs(b - d) <= 2 * pixel
                                                      for (a, b), (c, d) in zip(drawn, saved)),
          "the mask saved with the points as drawn %s" % drawn, saved)
    quit_by_close(photo, photo_title, photo_log, "maskpoints-closed")


STEPS = [("photoshapes", run_photo_shapes), ("photoedging", run_photo_edging), ("phototext", run_photo_text),
         ("photoplant", run_photo_plant),
         ("maskpoints", run_mask_points_undo)]
