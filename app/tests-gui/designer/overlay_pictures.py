# Overlays: a picture carrying a drawing laid on the lot, its layers and extracted shapes.
import os
import re
import time

import xsession
from designer.session import *  # noqa: F401,F403


# ---- overlays: a picture file carrying a drawing, laid on the lot


def overlay_picture_file(path, dxf, kind=2, colour=(255, 255, 255)):
    """A ".bft" picture file as the CAD import writes it: a small PNG (white unless told), then
    the document record (kind 2, units from the drawing, scale 1), the drawing's layers and the
    DXF's bytes; for kind 1 the record and the PDF's bytes."""
    import struct
    import zlib

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\0" + bytes(colour) * 4 for _ in range(4))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4, 4, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
    header = bytearray(256)
    struct.pack_into("<IIIIIII", header, 0, 0x12427898, 100, 4, 4, 4, 4, 1)
    struct.pack_into("<II", header, 32, 256, len(png))
    record = bytearray(552)
    struct.pack_into("<IIIIIi", record, 0, 0x48571923, 100, kind, len(dxf), 0, -1)
    struct.pack_into("<d", record, 24, 1.0)
    source = ("/plans/site.dxf" if kind == 2 else "/plans/site.pdf").encode("utf-16-le")
    record[32:32 + len(source)] = source
    layers = struct.pack("<I", 2) if kind == 2 else b""
    for name in ("Left", "Right") if kind == 2 else ():
        encoded = (name + "\0").encode("utf-16-le")
        layers += b"\x01" + struct.pack("<I", len(name) + 1) + encoded
    with open(path, "wb") as f:
        f.write(bytes(header) + png + bytes(record) + layers + dxf)


def ink_runs(picture, box, inked):
    """The widths of the lines of the frame in the box (left, top, right, bottom): the runs of
    inked pixels down the columns and along the rows that cross its sides, 3 pixels clear of its
    corners."""
    left, top, right, bottom = box
    widths = []
    for lines in (((xx, yy) for yy in range(top - 2, bottom + 3)) for xx in range(left + 3, right - 2)), \
                 (((xx, yy) for xx in range(left - 2, right + 3)) for yy in range(top + 3, bottom - 2)):
        for line in lines:
            run = 0
            for point in list(line) + [None]:
                if point is not None and inked(picture.pixel(*point)):
                    run += 1
                    continue
                if run:
                    widths.append(run)
                run = 0
    return widths


def overlay_drawing_design(path, name, fixture=None):
    """The saved design of one overlay with its pictures (whichever the last overlay left as the
    default) replaced by a fixture ".bft" (of the two-layer drawing unless given); the new
    design's path."""
    if fixture is None:
        fixture = os.path.join(designs, "site.bft")
        overlay_picture_file(fixture, site_dxf())
    edited = os.path.join(designs, name)
    raw = open(path, "rb").read()
    encoding = "utf-16" if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else "utf-8"
    # The document's last eight bytes name their own place: as text they may read as a lone
    # surrogate, which passes through unchanged.
    text = raw.decode(encoding, errors="surrogatepass")
    begin = text.index("[Class]=Overlay")
    end = text.find("[Class]=", begin + 1)
    end = len(text) if end < 0 else end
    block = re.sub(r"(?m)^Material=[^\r\n]*", lambda m: "Material=" + fixture, text[begin:end])
    expect(block.count("Material=" + fixture) == 2, "the overlay's two pictures replaced", block[:300])
    with open(edited, "wb") as f:
        f.write((text[:begin] + block + text[end:]).encode(encoding, errors="surrogatepass"))
    return edited


def lay_overlay():
    """A new design, the plan, Add > Utilities > Overlay and a click in the middle of the view: the
    overlay laid. The view's rectangle."""
    new_design()
    to_plan()
    view = area(*VIEW)
    add_menu_tool("u", "Overlay")
    centre = ((VIEW[0] + VIEW[2]) // 2, (VIEW[1] + VIEW[3]) // 2)
    click_seen(at(*centre), view, "the overlay laid at the click")
    return view


def step_overlays():
    """Add > Utilities > Overlay, a click in the plan: an overlay of the class defaults (240 inches,
    the compass picture). Its saved record names its keys; given a picture file that carries a
    two-layer drawing, the design opens again with the overlay showing the drawing's lines, 1 to 2
    pixels wide, and the drawing's size and layers in its saved record."""
    view = lay_overlay()
    shot("overlays-1-placed")
    path = os.path.join(designs, "overlay.swd")
    save_as(path)
    text = design_text(path)
    found = blocks(text, "Overlay")
    expect(len(found) == 1, "one overlay saved", "%d" % len(found))
    block = found[0] if found else ""
    expect("Version=402" in block, "the overlay's Version=402", block[:200])
    keys = re.findall(r"^(?:#[^#]*#)?(\w+)=", block, re.M)
    order = ["Pos", "RenderPriority", "Width", "Length", "Angle", "Aspect", "Roamview", "Mirror", "Transp",
             "UseCompass", "EncPoly", "UseDwgDrawingSize", "NumLayers", "SrcVisible", "ContourLines"]
    at_key = [keys.index(k) if k in keys else -1 for k in order]
    expect(all(i >= 0 for i in at_key) and at_key == sorted(at_key), "the overlay's keys in their order",
           [k for k, i in zip(order, at_key) if i < 0])
    expect(saved_value(block, "Width") == 240, "a new overlay 240 inches wide", saved_value(block, "Width"))
    expect("compass2.dds" in block, "the class's compass picture", "")

    edited = overlay_drawing_design(path, "overlay-drawing.swd")
    new_design()
    open_by_dialog(edited)
    plan = plan_after_open()
    plan.save_png(os.path.join(pictures, "overlays-2-drawing.png"))
    # The drawing's red frame (its lines drawn over white, faint where they fall between pixels).
    red = lambda c: c[0] > 200 and c[0] - c[1] > 50 and c[0] - c[2] > 50
    vl, vt, vr, vb = view
    frame = ink_box(plan, vl, vt, vr, vb, red)
    expect(frame is not None, "the drawing's red frame in the plan", "no red pixels")
    if frame is None:
        return
    widths = ink_runs(plan, frame, red)
    expect(len(widths) >= 4 and all(1 <= w <= 2 for w in widths), "the drawing's lines 1 to 2 pixels wide",
           sorted(set(widths)))
    # Zoomed in about the frame until it shows eight times as wide: the drawing is drawn again at
    # the new scale, its lines as thin as before.
    middle = ((frame[0] + frame[2]) // 2, (frame[1] + frame[3]) // 2)
    wide = frame[2] - frame[0]
    # Measured with the pointer off the overlay: over it, the overlay's hover outline covers the
    # drawing's edges that lie on its own.
    aside = (vl + 8, vb - 8)

    def measured():
        x.glide(*aside)
        picture = settled(area(*VIEW), seconds=8, pause=0.4)
        return picture, ink_box(picture, vl, vt, vr, vb, red)

    zoomed, near = plan, frame
    # A view still easing into its zoom can show the frame wider than it settles at: measured
    # again after a rest, and zoomed on while it falls short.
    # Wheel steps a loaded machine drops are made up for, within a time limit.
    end = time.time() + 150
    for _ in range(80):
        if time.time() > end:
            break
        if near is None or near[2] - near[0] >= 8 * wide or near[0] <= vl + 1 or near[2] >= vr - 2:
            # The drawing is drawn anew for the new scale only once the camera has stood for
            # half a second (until then the view shows the last picture scaled): a time the
            # program keeps by its clock, so the wait is one of time.
            rest(0.8)
            time.sleep(0.7)
            zoomed, near = measured()
            if near is None or near[2] - near[0] >= 8 * wide or near[0] <= vl + 1 or near[2] >= vr - 2:
                break
        middle = ((near[0] + near[2]) // 2, (near[1] + near[3]) // 2)
        x.glide(*middle)
        x.wheel(True)
        zoomed, near = measured()
    zoomed.save_png(os.path.join(pictures, "overlays-3-zoomed.png"))
    near = ink_box(zoomed, vl, vt, vr, vb, red)
    expect(near is not None and near[2] - near[0] >= 8 * wide, "the frame eight times as wide after zooming in",
           (frame, near))
    widths = ink_runs(zoomed, near, red) if near else []
    expect(len(widths) >= 2 and all(1 <= w <= 2 for w in widths), "the lines 1 to 2 pixels wide at 8x",
           sorted(set(widths)))

    again = os.path.join(designs, "overlay-again.swd")
    save_as(again)
    back = blocks(design_text(again), "Overlay")
    block = back[0] if back else ""
    width = saved_value(block, "Width") or 0
    expect(abs(width - 230.17) < 1.0, "the overlay the drawing's width (230 inches and the padding)", width)
    expect(saved_value(block, "NumLayers") == 2 and "N=Left" in block and "N=Right" in block,
           "the drawing's two layers saved with the overlay", re.findall(r"^N=.*$", block, re.M))


def endless_pdf():
    """A PDF whose page tree names itself as its one page: the PDF library never ends reading it."""
    body = b"%PDF-1.4\n"
    catalog = len(body)
    body += b"1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
    pages = len(body)
    body += b"2 0 obj\n<< /Type /Pages /Kids [2 0 R] /Count 1 >>\nendobj\n"
    xref = len(body)
    body += b"xref\n0 3\n0000000000 65535 f \n%010d 00000 n \n%010d 00000 n \n" % (catalog, pages)
    return body + b"trailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % xref


def step_overlay_endless_pdf():
    """A design whose overlay's picture carries a PDF that the PDF library never ends reading,
    as a design from outside may: opened by the dialog, the design is open within 40 s (the PDF's
    reading is ended after 10), the overlay shows the picture stored in front of the PDF (blue),
    the log says once that the reading was ended, and the design saved again keeps the overlay
    and its picture."""
    view = lay_overlay()
    path = os.path.join(designs, "pdf-overlay.swd")
    save_as(path)
    fixture = os.path.join(designs, "endless.bft")
    overlay_picture_file(fixture, endless_pdf(), kind=1, colour=(0, 0, 255))
    edited = overlay_drawing_design(path, "pdf-overlay-endless.swd", fixture)
    new_design()
    logged = len(log_text())
    started_open = time.time()
    open_by_dialog(edited)
    took = time.time() - started_open
    note("the design with the endless PDF open after %.1f s" % took)
    expect(took < 40, "the design open within 40 s", "%.1f s" % took)
    plan = plan_after_open()
    plan.save_png(os.path.join(pictures, "overlays-4-endless-pdf.png"))
    # The overlay 240 inches a side: some 40 pixels a side at the plan's first scale.
    blue = lambda c: c[2] > 180 and c[0] < 90 and c[1] < 90
    vl, vt, vr, vb = view
    shown = sum(1 for yy in range(vt, vb) for xx in range(vl, vr) if blue(plan.pixel(xx, yy)))
    expect(shown >= 600, "the overlay's stored picture (blue) in the plan", "%d blue pixels" % shown)
    ended = log_text()[logged:].count("Reading the document of")
    expect(ended == 1, "the ended reading logged once", ended)
    again = os.path.join(designs, "pdf-overlay-again.swd")
    started_save = time.time()
    save_as(again)
    back = blocks(design_text(again), "Overlay")
    expect(len(back) == 1 and "endless.bft" in back[0], "the overlay and its picture saved again",
           back[0][:200] if back else "no overlay")
    expect(time.time() - started_save < 20, "saved without reading the PDF again",
           "%.1f s" % (time.time() - started_save))


# ---- pool stairs edited (helper "pools"): the wizard's stairs clicked and given four steps of
# rise 6 from the panel; the seat clicked and taken off the pool's finish

OVERLAY_EDIT_LAYERS = (785, 556)     # the overlay panel's "Edit Layers..." button
OVERLAY_EXTRACT_SHAPES = (932, 556)  # and its "Extract Shapes..."


def dialog_ok(title, ok):
    """The dialog's OK button clicked (ok: the window to its point inside), again while the
    dialog is still there; the dialog gone."""
    end = time.time() + 20
    while xsession.find_window(title) and time.time() < end:
        dialog = xsession.find_window(title)
        if dialog:
            x.click(*dialog.at(*ok(dialog)), settle=1.5)
    wait_for("the %s dialog to close" % title, 20, lambda: xsession.find_window(title) is None)


def step_overlay_layers():
    """A design with an overlay of a two-layer drawing, opened; the overlay selected by a click
    on it; "Edit Layers..." in its panel, one layer hidden and OK: the overlay's saved size
    changes; "Extract Shapes..." and OK: the drawing's lines come out as shapes, selected; Ctrl+Z
    takes them away again. Saved and opened again: the overlay's keys as saved."""
    view = lay_overlay()
    path = os.path.join(designs, "layers-overlay.swd")
    save_as(path)
    edited = overlay_drawing_design(path, "layers-drawing.swd")
    new_design()
    open_by_dialog(edited)
    plan = plan_after_open()
    red = lambda c: c[0] > 200 and c[0] - c[1] > 50 and c[0] - c[2] > 50
    vl, vt, vr, vb = view
    frame = wait_for("the drawing's red frame in the plan", 60,
                     lambda: ink_box(settled(view), vl, vt, vr, vb, red), pause=1.0)
    note("overlay layers: red frame %s" % (frame,))
    # Between the drawing's two frames, inside the overlay.
    click_seen((frame[2] + 4, (frame[1] + frame[3]) // 2), area(*PANEL), "the overlay's panel")
    shot("overlay-layers-1-panel")
    saved = lambda name: blocks(design_text(name), "Overlay")
    # Both frames and the padding (the overlays step saves it).
    width_before = 230.17

    before = dialogs()
    click(OVERLAY_EDIT_LAYERS, settle=0.5)
    layers = drawn_window("Show/Hide Layers", 30)
    note("overlay layers: %r" % (layers,))
    shot("overlay-layers-2-dialog")
    # The first row's "On" mark, in the list's first column below its header.
    ux, uy = layers.width * 4 / 220.0, layers.height * 8 / 180.0
    x.click(*layers.at(int(2 * ux + 12), int(uy + 22 + 9)), settle=1.0)
    shot("overlay-layers-3-hidden")
    dialog_ok("Show/Hide Layers", lambda w: (int(w.width - 9.5 * ux), int(1.75 * uy)))
    second = os.path.join(designs, "layers-2.swd")
    save_as(second)
    block = (saved(second) or [""])[0]
    width_after = saved_value(block, "Width") or 0
    note("overlay layers: width %s before, %s with a layer hidden; %s" % (width_before, width_after,
                                                                          re.findall(r"^V=.*$", block, re.M)))
    # The right frame alone is 110 inches wide: the overlay shrinks to it.
    expect(100 < width_after < 0.6 * width_before, "the overlay shrunk to its shown layer", (width_before,
                                                                                           width_after))
    expect(re.search(r"^V=0\s*$", block, re.M), "one layer saved hidden", re.findall(r"^V=.*$", block, re.M))

    panel = settled(area(*PANEL))
    click(OVERLAY_EXTRACT_SHAPES, settle=0.5)
    drawn_window("Extract Shapes", 30)
    shot("overlay-layers-4-extract")
    before = [w for w in dialogs() if w.title != "Extract Shapes"]
    # OK at the top of the buttons down the dialog's right side, 262 x 204 dialog units.
    dialog_ok("Extract Shapes", lambda w: (int(w.width * 230 / 262.0), int(w.height * 14 / 204.0)))
    # "1 shapes were extracted.": the shown frame's four lines, of one colour, joined into one.
    told = new_windows(before, 30)
    shot("overlay-layers-5-extracted")
    expect(told, "the message telling how many shapes came out", "none")
    for w in told:
        close_window(w)
    changed_from(panel, area(*PANEL), "the extracted shapes' panel", 30)
    shot("overlay-layers-6-selected")
    third = os.path.join(designs, "layers-3.swd")
    save_as(third)
    shapes = len(re.findall(r"^\[Class\]=CadShape\s*$", design_text(third), re.M))
    note("overlay layers: %d shapes extracted" % shapes)
    expect(shapes == 1, "the shown frame's four lines joined into one shape", shapes)
    # The keyboard to the view: a click beside the extracted frame; the selection steps that
    # click and the extraction made are undone with the shapes (three Ctrl+Z), the layer edit
    # before them stays.
    focus_main_window()
    x.click(frame[2] + 12, frame[3], settle=0.5)
    for _ in range(3):
        x.keys("Control_L", "z", settle=1.0)
    settled(view)
    shot("overlay-layers-7-undone")
    fourth = os.path.join(designs, "layers-4.swd")
    save_as(fourth)
    text = design_text(fourth)
    left = len(re.findall(r"^\[Class\]=CadShape\s*$", text, re.M))
    note("overlay layers: %d shapes after Ctrl+Z" % left)
    expect(not left, "Ctrl+Z took the shapes away", left)
    kept = (blocks(text, "Overlay") or [""])[0]
    expect(re.search(r"^V=0\s*$", kept, re.M), "the hidden layer kept through the undo",
           re.findall(r"^V=.*$", kept, re.M))
    new_design()
    open_by_dialog(fourth)
    fifth = os.path.join(designs, "layers-5.swd")
    save_as(fifth)
    again = (saved(fifth) or [""])[0]
    # The object's place in the file (Index, Magic) follows the objects saved before it.
    keys = lambda b: [line for line in b.splitlines() if line.strip() and not re.match(r"(Index|Magic)=", line)]
    expect(keys(again) == keys(kept) and kept, "the overlay's keys as saved after opening again",
           [a for a, b in zip(keys(again), keys(kept)) if a != b][:4])




OVERLAY_RESIZE_TOGGLE = (860, 534)  # the overlay panel's "Resize using known distance" toggle


def step_overlay_resize():
    """The laid overlay selected, "Resize using known distance" in its panel and two clicks on
    the overlay: the "Enter Distance" box opens framed over the main window (centred on it, not
    at the screen's corner), its text "Enter the distance between the two points. The overlay
    will be resized to match this distance." whole on its lines; Escape closes it."""
    view = lay_overlay()
    select_tool()
    centre = ((VIEW[0] + VIEW[2]) // 2, (VIEW[1] + VIEW[3]) // 2)
    x.click(*at(*centre), settle=1.0)
    rest(1.0)
    shot("overlay-resize-1-panel")
    click(OVERLAY_RESIZE_TOGGLE, settle=1.0)
    before = dialogs()
    for dx in (-15, 15):
        x.glide(*at(centre[0] + dx, centre[1]))
        rest(0.3)
        x.click(*at(centre[0] + dx, centre[1]), settle=0.8)
    opened = [w for w in new_windows(before, 30) if w.title == "Enter Distance"]
    expect(opened, 'the "Enter Distance" box after the second point', [w.title for w in dialogs()])
    box = drawn_window("Enter Distance", 30)
    main = main_window()
    frame = xsession.frame_of(box)
    picture = shot("overlay-resize-2-distance")
    rect = (box.left, box.top, box.right, box.bottom)
    lines = []
    rows = [yy for yy in range(box.top, box.bottom)
            if any(dark(picture.pixel(xx, yy)) for xx in range(box.left + 4, box.right - 4))]
    for t, b in xsession.runs(rows, 1):
        xs = [xx for xx in range(box.left + 4, box.right - 4) for yy in range(t, b + 1) if dark(picture.pixel(xx, yy))]
        lines.append((t, b, min(xs), max(xs)))
    note("overlay resize: the box at %s (main window %s), frame %s, its text lines %s" %
         (rect, (main.left, main.top, main.right, main.bottom), frame, lines))
    x.keys("Escape", settle=1.0)
    wait_for("the distance box to close", 20, lambda: all(w.id != box.id for w in dialogs()))
    mx, my = (main.left + main.right) / 2.0, (main.top + main.bottom) / 2.0
    bx, by = (box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0
    check("overlay-resize-box-over-main", box.left > 0 and box.top > 0 and abs(bx - mx) <= 60 and abs(by - my) <= 60,
          "the box over the main window, about its middle (%.0f, %.0f), not at the screen's corner" % (mx, my),
          "the box at %s" % (rect,))
    check("overlay-resize-box-framed", frame is not None and frame[1] < box.top - 10,
          "the box framed by the window manager (its title bar above it)", frame)
    # The prompt's two sentences, some 440 pixels of text at the dialog font: two lines or more
    # in the box's 236, each as tall as the first; on one line it is cut at the label's edge.
    # The prompt's lines start at the label's left edge; the edit's value (selected, so light on
    # the highlight, as the dialog's first focus) and the buttons' texts stand further right.
    text = [t for t in lines if abs(t[2] - lines[0][2]) <= 6] if lines else []
    full = text[0][1] - text[0][0] if text else 0
    check("overlay-resize-text-whole", len(text) >= 2 and all(t[1] - t[0] >= full - 2 for t in text),
          "the box's text on two lines or more, each whole", lines)


STEPS = [("overlays", step_overlays), ("overlay-layers", step_overlay_layers),
         ("overlay-endless-pdf", step_overlay_endless_pdf), ("overlay-resize", step_overlay_resize)]
