# The photo design on paper and in a file: File > Print... and File > Export to File... of a
# design holding a photograph, a plant, a light, a text, a picture and a mask.
import os
import re
import subprocess
import time

import make_photo_data
import xsession
from file_headers import PICTURE_SAVE_TYPES, header_kind
from imagemagick import identified, pixels_not_opaque, size_of
from zezavplan.session import *  # noqa: F401,F403


# ---- photoprint: the print dialog's paper and sheets, the printed page, the exported picture ----
# Step "photoprint": the program started over its photograph, Add > Plant and a click on the
# wall, a light and a picture placed by a click, a text "Hello" written on the lawn and a mask
# drawn over the plant; File > Print... opens "Print" (the photo print layout), which names the
# printer's paper (the PDF file printer of a machine without a print system) and shows the one
# sheet to be printed in its preview; OK and the system print dialog's output file: one page, as
# pdfinfo reads it. File > Export to File... is enabled: its picture dialog, then "Export to File"
# and OK write a PNG that identify reads, at the drawing's aspect, opaque on every pixel as the
# view is, showing the whole photograph edge to edge (its sky either side of the roof, its lawn at
# the bottom). Then Export to File with each type of "Files of type" chosen and a name typed
# without extension: the file has the type's extension, by its first bytes the type's format,
# and as its reader takes it (ImageMagick; poppler's pdfimages for the PDF's pictures) every
# pixel opaque.

PLANT_AT = (600, 380)  # picture pixels on the wall, where the plant stands
TEXT_AT = (600, 720)  # the lawn
LIGHT_AT = (1000, 700)  # the lawn, far from its probe
PICTURE_AT = (1000, 420)  # the sky right of the roof, below its probe
# The photo print dialog's controls, in its client's pixels.
PRINT_PAPER_TEXT = (124, 270, 460, 290)
PRINT_COUNT_TEXT = (154, 294, 250, 314)
PRINT_PREVIEW = (240, 92, 460, 260)
PRINT_OK = (50, 356)


def dialogs():
    return [w for w in xsession.windows() if xsession.viewable(w.id) and w.title]


def new_windows(before, seconds, title=None):
    known = {w.id for w in before}

    def fresh():
        return [w for w in dialogs() if w.id not in known and (title is None or w.title == title)] or None
    return wait_for("a new window" if title is None else '"%s"' % title, seconds, fresh)


def new_windows_now(before):
    known = {w.id for w in before}
    return [w for w in dialogs() if w.id not in known]


def pixel_of(path, px, py):
    """The picture's colour at a pixel, as ImageMagick reads it: (r, g, b) in 0..255, or None."""
    found = subprocess.run(["convert", path, "-format", "%%[fx:int(255*p{%d,%d}.r)] %%[fx:int(255*p{%d,%d}.g)] "
                            "%%[fx:int(255*p{%d,%d}.b)]" % (px, py, px, py, px, py), "info:"],
                           capture_output=True, text=True, timeout=60)
    try:
        return tuple(int(v) for v in found.stdout.split()[:3])
    except ValueError:
        return None


def typed_over(text, settle=0.5):
    """The focused text field's text replaced by the typed text, then Return."""
    x.keys("Control_L", "a")
    x.type(text)
    x.keys("Return", settle=settle)


def file_menu_item(key):
    focus(photo_title)
    x.keys("Escape", settle=0.3)
    x.keys("Alt_L", "f", settle=0.8)
    x.keys(key, settle=0.5)


def light_green_box(picture, left, top, right, bottom):
    """The box of the print preview's light green drawing (180, 255, 198), or None."""
    found = [(xx, yy) for yy in range(top, bottom) for xx in range(left, right)
             if xsession.distance(picture.pixel(xx, yy), (180, 255, 198)) < 30]
    if not found:
        return None
    xs, ys = [p[0] for p in found], [p[1] for p in found]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def reads_as_one(picture, left, top, right, bottom):
    """Whether the dark ink of a text line is the one digit "1": a single glyph no wider than 8
    pixels whose middle rows are each one stroke (the rows of a "0" cross two). The ink's box."""
    inked = [(xx, yy) for yy in range(top, bottom) for xx in range(left, right)
             if sum(picture.pixel(xx, yy)) < 300]
    if not inked:
        return False, None
    xs, ys = [p[0] for p in inked], [p[1] for p in inked]
    box = (min(xs), min(ys), max(xs) + 1, max(ys) + 1)
    ink = set(inked)
    height = box[3] - box[1]
    for yy in range(box[1] + height // 3, box[1] + 2 * height // 3 + 1):
        if len(xsession.runs([xx for xx in range(box[0], box[2]) if (xx, yy) in ink], 1)) != 1:
            return False, box
    return box[2] - box[0] <= 8, box


def placed_by_click(points, tool, pixel):
    """The Add menu's tool chosen and a click on a picture pixel of the photograph."""
    photo_add_tool(tool)
    at = photo_screen(points, pixel)
    x.glide(*at)
    time.sleep(1.0)
    x.click(*at, settle=1.5)


def run_photo_print():
    photo, first, points = started_photo_design()
    placed_by_click(points, "Plant", PLANT_AT)
    settled(6)
    # What the exports must show opaque, away from the photograph's probes: a text, a light, a
    # picture and a mask over the plant.
    placed_by_click(points, "Light", LIGHT_AT)
    focus(photo_title)
    x.keys("Escape", settle=0.5)
    photo_add_tool("Text")
    at = photo_screen(points, TEXT_AT)
    x.glide(*at)
    time.sleep(1.0)
    text_written_at(at, "Hello")
    placed_by_click(points, "Picture", PICTURE_AT)
    settled(6)
    photo_add_tool("Mask")
    draw_photo_outline(points, SHAPES_MASK)
    focus(photo_title)
    x.keys("Escape", settle=0.5)
    x.click(*photo_screen(points, make_photo_data.PROBES["sky"]), settle=1.0)
    settled(6)
    shot("print-0-design")

    # File > Print...: the photo print layout.
    before = dialogs()
    file_menu_item("p")
    layout = new_windows(before, 30, "Print")[0]
    time.sleep(1.0)
    picture = shot("print-1-layout")
    ox, oy = layout.left, layout.top
    paper_ink = picture.ink(ox + PRINT_PAPER_TEXT[0], oy + PRINT_PAPER_TEXT[1], ox + PRINT_PAPER_TEXT[2],
                            oy + PRINT_PAPER_TEXT[3])
    one, count_box = reads_as_one(picture, ox + PRINT_COUNT_TEXT[0], oy + PRINT_COUNT_TEXT[1],
                                  ox + PRINT_COUNT_TEXT[2], oy + PRINT_COUNT_TEXT[3])
    box = light_green_box(picture, ox + PRINT_PREVIEW[0], oy + PRINT_PREVIEW[1], ox + PRINT_PREVIEW[2],
                          oy + PRINT_PREVIEW[3])
    note("photoprint: paper ink %s, sheet count %s (ink %s), preview drawing %s" % (paper_ink, one, count_box, box))
    check("print-paper-named", paper_ink > 20, "the printer's paper named beside \"Printer paper:\"", paper_ink)
    check("print-sheet-shown", box is not None and one,
          "the preview showing the drawing on its sheet, \"Sheets to be printed:\" 1", (box, count_box))

    # OK, then the system's print dialog with its output file: one page.
    pdf = os.path.join(designs, "photo-printed.pdf")
    before = dialogs()
    x.click(ox + PRINT_OK[0], oy + PRINT_OK[1], settle=0.5)
    system = new_windows(before, 30, "Print")[0]
    time.sleep(1.0)
    shot("print-2-system-dialog")
    x.click(system.left + 189, system.top + 118, settle=0.3)  # "Output file:"
    before = xsession.file_identity(pdf)
    typed_over(pdf)
    # Complete once renamed into place: the print is written beside its file.
    try:
        wait_for("the page printed", 120, lambda: xsession.renamed_into_place(pdf, before), 0.2)
    except StepFailed:
        pass
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, timeout=60)
    pages = re.search(r"^Pages:\s+(\d+)", info.stdout, re.M)
    note("photoprint: pdfinfo %s, pages %s" % (info.returncode, pages.group(1) if pages else None))
    check("print-one-page", info.returncode == 0 and pages and pages.group(1) == "1",
          "one page, as pdfinfo reads it", info.stdout[:200])

    # File > Export to File...: the picture dialog, then "Export to File" and OK.
    saved = saved_as("photo-print.swh")
    size = re.search(r"^DrawingSize=([-0-9.e]+),([-0-9.e]+)\s*$", text_of(saved), re.M)
    drawing = (float(size.group(1)), float(size.group(2))) if size else None
    exported = os.path.join(designs, "photo-export.png")
    export_to_file(exported, shots=True)
    kind, dimensions, clear = identified(exported), size_of(exported), pixels_not_opaque(exported)
    note("photoprint: export %s %s, drawing %s, %s pixels not opaque" % (kind, dimensions, drawing, clear))
    check("export-opaque", clear == 0, "every pixel of the exported PNG opaque, as the view shows it", clear)
    aspect_kept = dimensions and drawing and abs(dimensions[0] / dimensions[1] - drawing[0] / drawing[1]) < 0.01
    check("export-picture", kind == "PNG" and aspect_kept,
          "a PNG at the drawing's aspect %s" % (drawing,), (kind, dimensions))
    if kind == "PNG" and dimensions:
        # The whole photograph, edge to edge: its sky at the top left and either side of the roof
        # (which spans 340 to 860 of its 1200 pixels), the roof between, its lawn at the bottom.
        def at(px, py):
            return pixel_of(exported, dimensions[0] * px // make_photo_data.WIDTH,
                            dimensions[1] * py // make_photo_data.HEIGHT)
        probes = {"sky": at(100, 100), "sky-left-of-roof": at(310, 200), "roof": at(600, 200),
                  "sky-right-of-roof": at(890, 200), "lawn": at(200, 760)}
        note("photoprint: exported %s" % probes)
        blue = lambda c: c and c[2] > c[0] + 40
        check("export-whole-photograph",
              all(blue(probes[k]) for k in ("sky", "sky-left-of-roof", "sky-right-of-roof")) and probes["roof"] and
              probes["roof"][0] > probes["roof"][1] + 30 and probes["lawn"] and
              probes["lawn"][1] > probes["lawn"][0] + 30 and probes["lawn"][1] > probes["lawn"][2] + 30,
              "the photograph edge to edge: sky (blue) either side of the roof (red), lawn (green) below", probes)

    # Export to File again with each type of "Files of type" chosen and a name typed without
    # extension: the file has the type's extension and, by its first bytes, the type's format.
    folder = os.path.join(designs, "photo-types")
    os.makedirs(folder)
    seen, wrong, see_through = [], [], []
    t0 = time.time()
    for place, (label, ext, kind) in enumerate(PICTURE_SAVE_TYPES):
        path = os.path.join(folder, "photo-" + label.lower())
        others = set(os.listdir(folder))
        export_to_file(path, file_type=place)
        written = sorted(set(os.listdir(folder)) - others)
        said = header_kind(path + ext)
        clear = pixels_not_opaque(path + ext)
        seen.append((label, written, said, clear))
        if said != kind:
            wrong.append('"%s" chosen, "%s" typed: %s written (%s), not %s holding %s' %
                         (label, os.path.basename(path), written, said, os.path.basename(path + ext), kind))
        if clear != 0:
            see_through.append((label, clear))
    note("photoprint: %d exports by type in %.1f s (type, files, kind, pixels not opaque): %s" %
         (len(seen), time.time() - t0, seen))
    check("export-follows-file-type", not wrong,
          "each export named with its chosen type's extension, holding that type by its first bytes", wrong)
    check("export-types-opaque", not see_through,
          "every pixel of each type's export opaque, as its reader takes it (a text, a plant, a light, a "
          "picture and a mask in the design)", see_through)
    quit_by_close(photo, photo_title, photo_log, "print-closed")


def export_to_file(path, file_type=None, shots=False):
    """File > Export to File...: the path typed into the picture dialog (after the entry of "Files
    of type" at that 0-based place is chosen, when one is given), OK in "Export to File", and No
    to the offer to open the file."""
    file_menu_item("e")
    try:
        dialog = wait_for("the picture save dialog", 20, lambda: xsession.find_window("Save As"))
    except StepFailed:
        shot("print-3-no-export")
        raise StepFailed("File > Export to File... opened nothing (the item greyed)")
    xsession.made_active(x, dialog, wait_for)
    if file_type is not None:
        xsession.choose_file_type(x, dialog, file_type)
    typed_over(path, settle=1.0)
    export = wait_for('the "Export to File" dialog', 60, lambda: xsession.find_window("Export to File"))
    xsession.made_active(x, export, wait_for)
    if shots:
        shot("print-4-export-dialog")
    before = dialogs()
    x.click(export.left + 235, export.top + 172, settle=0.5)  # OK
    question = wait_for("the offer to open the exported file", 120,
                        lambda: [w for w in new_windows_now(before) if w.title.startswith(photo_title)] or None)
    if shots:
        shot("print-5-open-question")
    x.keys("Escape", settle=1.0)  # No: nothing opened
    wait_for("the question to close", 20, lambda: all(w.id != question[0].id for w in dialogs()))


STEPS = [("photoprint", run_photo_print)]
