#!/usr/bin/env python3
# Sodwick Retoucher's Blur as a user meets it, from outside: the built program started with a
# fresh home on a 200 x 150 picture of a sharp black and yellow checkerboard (2-pixel squares in
# a 1-pixel yellow frame), on the X server that xvfb-run gives it, under a window manager, driven
# by real X input (XTest). A rectangle dragged with Select Rectangle (the tool a picture opens
# with); Blur from the toolbar, left by Cancel, by its frame's close button and by Return (the
# blur kept, then undone); Blur again, 50 typed into Amount; OK clicked; File Save As "b.tga"; File
# Open of a valid 20000 x 20000 PNG, refused in a box whose text (in the log) says it needs more
# memory than the editor gives a picture, b.tga still open; Blur
# once more and SIGTERM while its dialog previews: the program ends within 5 s, b.tga untouched.
# Before that: an empty PNG, a text named .jpg and a JPEG cut short each refused by File Open in a
# box that names the file and says why, and so a.png, deleted, from File's recent entries; Flip Horizontal
# fits the mirrored picture where Fit on Screen puts it; Zoom to Rectangle from fit, a 40 x 30
# pixel rectangle dragged: its 2-pixel squares become 2 x min(view width / 40, view height / 30)
# screen pixels wide, its middle at the view's; Flip Vertical there fits the picture again.
# Before the drag, from the keys alone as the picture opened: Ctrl+A outlines the whole picture and
# Ctrl+D takes the outline away; Cut and Copy are greyed until the drag makes its selection.
# The program ends with exit code 0; b.tga is the picture outside the rectangle byte for byte,
# and inside it the Blur filter's result blended half over the old picture: the filter is the 3 x 3
# kernel 1 2 1 / 2 16 2 / 1 2 1 divided by 28, computed here from the old pixels, and Amount
# blends it over them (at 100 each pixel would be the filter's, at 0 the old one).
# Arguments: the program; SODWICK_SESSION_HOME is the home. Without openbox the run is skipped
# (exit code 77).
import os
import shutil
import struct
import subprocess
import sys
import time
import zlib

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(here)), "app", "tests-gui"))
sys.path.insert(0, here)
import xsession  # noqa: E402
from editorrun import (ended_well, fail, last_box_text, start, read_tga, terminated,  # noqa: E402
                       wait_for as wait_until)

program = os.path.abspath(sys.argv[1])
home = os.environ["SODWICK_SESSION_HOME"]
shutil.rmtree(home, ignore_errors=True)
os.makedirs(home)
env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share",
           XDG_DOCUMENTS_DIR=home + "/Documents")
W, H = 200, 150
YELLOW, BLACK = (255, 255, 0), (0, 0, 0)
# The rectangle dragged, in picture pixels: from its top-left pixel to its bottom-right one.
SEL = (50, 40, 150, 110)


def original(px, py):
    if px in (0, W - 1) or py in (0, H - 1):
        return YELLOW
    return YELLOW if (px // 2 + py // 2) % 2 == 0 else BLACK


def wait_for(what, seconds, check, pause=0.2):
    return wait_until(editor, what, seconds, check, pause)


def write_huge_png(path, side):
    """A valid PNG of side x side black pixels: its rows deflated a band at a time."""
    packer = zlib.compressobj(1)
    band = (b"\0" + bytes(3 * side)) * 500
    data = b"".join(packer.compress(band) for _ in range(side // 500)) + packer.flush()

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", data) + chunk(b"IEND", b""))


def file_dialog_open(path):
    """File Open, the path typed into the dialog's name field and taken with Return."""
    main = xsession.find_window("Sodwick Retoucher - b.tga")
    x.click(main.left + main.width // 2, main.bottom - 16)
    x.keys("Alt_L", "f")
    x.keys("o")
    wait_for('the "Open" dialog', 60, lambda: xsession.find_window("Open"))
    time.sleep(0.5)
    x.keys("Control_L", "a")
    x.type_path(path)
    x.keys("Return")
    wait_for('the "Open" dialog closed', 30, lambda: not xsession.find_window("Open"))


def picture_on_screen(shot, window):
    """The picture's screen rectangle (left, top, right, bottom): the box of its yellow pixels
    (its frame is yellow, and nothing else on the screen is)."""
    yellow = bytes(YELLOW)
    left = top = right = bottom = None
    for yy in range(max(window.top, 0), min(window.bottom, shot.height)):
        row = shot.rgb[(yy * shot.width + window.left) * 3:(yy * shot.width + window.right) * 3]
        first = row.find(yellow)
        while first >= 0 and first % 3:
            first = row.find(yellow, first + 1)
        if first < 0:
            continue
        last = row.rfind(yellow)
        while last % 3:
            last = row.rfind(yellow, 0, last + 2)
        x0, x1 = window.left + first // 3, window.left + last // 3 + 1
        left = x0 if left is None else min(left, x0)
        right = x1 if right is None else max(right, x1)
        top = yy if top is None else top
        bottom = yy + 1
    return (left, top, right, bottom) if left is not None else None


def outline_pixels(shot, box):
    """How many pixels within 3 of the picture's edges show the selection's outline: its pen
    pulses through dark reds, which the black and yellow picture and the grey around it hold
    nowhere."""
    count = 0
    for yy in range(box[1] - 3, box[3] + 3):
        near_row = yy < box[1] + 3 or yy >= box[3] - 3
        for xx in range(box[0] - 3, box[2] + 3):
            if near_row or xx < box[0] + 3 or xx >= box[2] - 3:
                r, g, b = shot.pixel(xx, yy)
                count += r >= 24 and g < 12 and b < 12
    return count


def most_outline(box):
    """The most outline pixels in screenshots over a second and a half: the pen is black for a
    moment of each pulse."""
    most = 0
    for _ in range(6):
        most = max(most, outline_pixels(x.screenshot(), box))
        time.sleep(0.25)
    return most


BACKGROUND = (222, 222, 230)


def view_extent(shot, window, box):
    """The view's client rectangle (left, top, right, bottom): the run of its background colour
    through the picture's middle row and column, the picture between."""
    cx, cy = (box[0] + box[2]) // 2, (box[1] + box[3]) // 2
    xs = [xx for xx in range(window.left, window.right) if shot.pixel(xx, cy) == BACKGROUND]
    ys = [yy for yy in range(window.top, window.bottom) if shot.pixel(cx, yy) == BACKGROUND]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def pure(colour):
    return xsession.distance(colour, YELLOW) <= 12 or xsession.distance(colour, BLACK) <= 12


def square_size(shot, left, right, y):
    """The screen width of one of the checkerboard's 2-pixel squares along the row: the middle
    run of pure yellow or black between left and right."""
    widths, run, last = [], 0, None
    for xx in range(left, right):
        c = shot.pixel(xx, y)
        kind = "y" if xsession.distance(c, YELLOW) <= 12 else "b" if xsession.distance(c, BLACK) <= 12 else None
        if kind == last and kind:
            run += 1
            continue
        if last and run:
            widths.append(run)
        run, last = 1, kind
    inner = sorted(widths[1:-1]) or [0]
    return inner[len(inner) // 2]


def pure_share(shot, left, top, right, bottom):
    return shot.share(left, top, right, bottom, pure)


def darkest(shot, left, top, right, bottom):
    return min(sum(shot.pixel(xx, yy)) for yy in range(top, bottom) for xx in range(left, right))


wm = xsession.start_window_manager(env, home, "the Blur dialog is driven under a window manager only")
x = xsession.X()
a = home + "/a.png"
b = home + "/b.tga"
xsession.Picture(W, H, b"".join(bytes(original(px, py)) for py in range(H) for px in range(W))).save_png(a)
huge = home + "/huge.png"
write_huge_png(huge, 20000)
editor = start(program, a, env, home)
try:
    main = wait_for('the window "Sodwick Retoucher - a.png"', 120,
                    lambda: xsession.find_window("Sodwick Retoucher - a.png"))
    time.sleep(1.0)
    main = xsession.find_window("Sodwick Retoucher - a.png")
    xsession.run_time.started(editor)
    box = wait_for("the picture on the screen", 30, lambda: picture_on_screen(x.screenshot(), main), pause=0.5)
    scale = (box[2] - box[0]) / W

    def at(px, py):
        return int(box[0] + (px + 0.5) * scale), int(box[1] + (py + 0.5) * scale)

    # The keys as the picture opened, with no click before them: they reach the commands.
    perimeter = 2 * (box[2] - box[0] + box[3] - box[1])
    x.keys("Control_L", "a")
    shown = most_outline(box)
    if shown < perimeter * 0.8:
        fail("after Ctrl+A %d pixels along the picture's edges show the selection's outline, of %d" %
             (shown, perimeter))
    x.keys("Control_L", "d")
    shown = most_outline(box)
    if shown:
        fail("after Ctrl+D %d pixels along the picture's edges still show an outline" % shown)
    # The main toolbar's Cut and Copy icons, greyed while nothing is selected.
    CUT, COPY = (main.left + 104, main.top + 48, main.left + 132, main.top + 74), \
        (main.left + 150, main.top + 48, main.left + 178, main.top + 74)
    shot = x.screenshot()
    greyed = darkest(shot, *CUT), darkest(shot, *COPY)
    # The drag, in steps as a hand makes it; its release at the rectangle's far corner.
    x.move(*at(SEL[0], SEL[1]))
    x.button(1, True)
    x.glide(*at(SEL[2], SEL[3]), steps=8, pause=0.05)
    x.button(1, False)
    time.sleep(0.5)
    shot = x.screenshot()
    shown = darkest(shot, *CUT), darkest(shot, *COPY)
    if not (min(greyed) > 360 and max(shown) < 200):
        fail("Cut and Copy do not come out of grey with the dragged selection (darkest pixel sums %s before, "
             "%s after)" % (greyed, shown))
    # Inside the rectangle, away from its pulsing outline: what the picture shows there.
    inner = at(SEL[0] + 4, SEL[1] + 4) + at(SEL[2] - 4, SEL[3] - 4)

    def inside():
        return x.screenshot().crop(*inner).rgb

    unblurred = inside()

    def open_blur():
        # The toolbar's Blur button (the sixth group's first, left of Sharpen).
        x.click(main.left + 813, main.top + 70)
        found = wait_for('the "Blur Picture" dialog', 30, lambda: xsession.find_window("Blur Picture"))
        time.sleep(0.5)
        return found

    def left_by(how, keeps):
        """The dialog left by a button, its frame's close button or a key; the picture inside the
        rectangle then as it was (keeps) or changed."""
        wait_for("the dialog closed by " + how, 10, lambda: not xsession.find_window("Blur Picture"))
        time.sleep(0.5)
        if (inside() == unblurred) != keeps:
            fail("after the dialog was left by %s the picture %s" % (how, "changed" if keeps else "is as it was"))

    # The preview shows at once; Cancel and the frame's close button put the picture back.
    dialog = open_blur()
    wait_for("the preview in the picture", 10, lambda: inside() != unblurred)
    x.click(dialog.left + 380 - 48, dialog.top + 56)
    left_by("Cancel", True)
    dialog = open_blur()
    frame = xsession.frame_of(dialog)
    x.click(frame[2] - 10, (frame[1] + dialog.top) // 2)
    left_by("its close button", True)
    # Return is OK: the blur is kept, and one undo takes it back.
    open_blur()
    x.keys("Return")
    left_by("Return", False)
    x.keys("Control_L", "z")
    wait_for("the blur undone", 10, lambda: inside() == unblurred)
    dialog = open_blur()
    # Amount's field: its text selected and replaced by 50.
    x.click(dialog.left + 262, dialog.top + 24)
    x.keys("Control_L", "a")
    x.type("50")
    x.click(dialog.left + 380 - 48, dialog.top + 24)
    wait_for("the dialog closed by its OK button", 30, lambda: not xsession.find_window("Blur Picture"))
    time.sleep(0.5)
    x.keys("Alt_L", "f")
    x.keys("a")
    wait_for('the "Save As" dialog', 60, lambda: xsession.find_window("Save As"))
    time.sleep(0.5)
    x.keys("Control_L", "a")
    x.type_path(b)
    x.keys("Return")
    wait_for("b.tga", 60, lambda: os.path.exists(b))
    wait_for('title "Sodwick Retoucher - b.tga"', 60, lambda: xsession.find_window("Sodwick Retoucher - b.tga"))
    # A valid PNG of 20000 x 20000 pixels (1.6 GB of pixels) opened from File Open: refused in a
    # box that says it is too large for the memory, the saved picture still open.
    file_dialog_open(huge)
    box = wait_for("the box refusing huge.png", 30,
                   lambda: [w for w in xsession.windows() if w.title == "Sodwick Retoucher" and w.width > 100])
    logged = open(os.path.join(home, "program-output.txt"), errors="replace").read()
    if huge + " is too large to open: the picture needs more memory" not in logged:
        fail("huge.png was refused without saying it is too large for the memory: %s" % logged[-600:])
    x.keys("Return")
    wait_for("the box closed", 30, lambda: not xsession.find_window("Sodwick Retoucher"))
    if not xsession.find_window("Sodwick Retoucher - b.tga"):
        fail("after the refusal the title no longer names b.tga")
    print("OK: a 20000 x 20000 PNG refused for its memory, b.tga still open", flush=True)
    # Files that hold no picture, or not all of one, opened from File Open: each refused in a box
    # that names the file and says why, b.tga still open.
    jpeg = home + "/whole.jpg"
    subprocess.run(["/usr/bin/convert", a, jpeg], check=True)
    whole = open(jpeg, "rb").read()
    damaged = (("empty.png", b"", "empty"), ("list.jpg", b"bread, milk, tulip bulbs\n", "no picture"),
               ("short.jpg", whole[:len(whole) // 2], "cut short"))
    for name, data, why in damaged:
        path = os.path.join(home, name)
        open(path, "wb").write(data)
        file_dialog_open(path)
        wait_for("the box refusing " + name, 30,
                 lambda: [w for w in xsession.windows() if w.title == "Sodwick Retoucher" and w.width > 100])
        said = last_box_text(home, "Error opening " + path)
        # The reason is the box's second paragraph: the file's name may hold the same words.
        if not said or why not in said.partition("\n\n")[2]:
            fail("%s (%d bytes) was refused with %r, which does not say the file is %s" % (name, len(data), said, why))
        x.keys("Return")
        wait_for("the box closed", 30, lambda: not xsession.find_window("Sodwick Retoucher"))
        if not xsession.find_window("Sodwick Retoucher - b.tga"):
            fail("after %s was refused the title no longer names b.tga" % name)
        print("OK: %s refused: %r" % (name, said.replace("\n", " ")), flush=True)

    # a.png, gone since it was opened, taken from File's recent entries (b.tga the first, a.png the
    # second): refused in a box that says the file does not exist.
    os.remove(a)
    main = xsession.find_window("Sodwick Retoucher - b.tga")
    x.click(main.left + main.width // 2, main.bottom - 16)
    x.keys("Alt_L", "f")
    x.keys("2")
    wait_for("the box refusing the missing a.png", 30,
             lambda: [w for w in xsession.windows() if w.title == "Sodwick Retoucher" and w.width > 100])
    said = last_box_text(home, "Error opening " + a)
    if not said or "does not exist" not in said.partition("\n\n")[2]:
        fail("the missing a.png, taken from the recent files, was refused with %r" % said)
    x.keys("Return")
    wait_for("the box closed", 30, lambda: not xsession.find_window("Sodwick Retoucher"))
    print("OK: the missing a.png refused: %r" % said.replace("\n", " "), flush=True)

    # Flip Horizontal from the view the picture opened with (0.75 of the fit): a flip, like a turn,
    # fits the picture on the screen again, so the mirrored picture stands where Fit on Screen
    # (Z) puts it, whole inside the view; undone, and fitted with Z.
    main = xsession.find_window("Sodwick Retoucher - b.tga")
    x.click(main.left + main.width // 2, main.bottom - 16)
    shot = x.screenshot()
    opened = picture_on_screen(shot, main)
    view = view_extent(shot, main, opened)
    x.keys("Alt_L", "e")
    x.keys("h")
    wait_for("the mirrored picture fitted", 10,
             lambda: picture_on_screen(x.screenshot(), main) not in (None, opened))
    time.sleep(0.5)
    mirrored_shot = x.screenshot()
    flipped = picture_on_screen(mirrored_shot, main)
    # Edit, Undo (the menu keeps the keyboard after Edit's flip), then Fit on Screen.
    x.keys("Alt_L", "e")
    x.keys("u")
    x.click(main.left + main.width // 2, main.bottom - 16)
    x.keys("z")
    wait_for("the picture fitted", 10, lambda: picture_on_screen(x.screenshot(), main) == flipped)
    time.sleep(0.5)
    shot = x.screenshot()
    fitted = picture_on_screen(shot, main)
    if fitted != flipped or not (view[0] <= fitted[0] and view[1] <= fitted[1] and fitted[2] <= view[2] and
                                 fitted[3] <= view[3]):
        fail("Flip Horizontal from %s left the picture at %s; Fit on Screen puts it at %s in the view %s" %
             (opened, flipped, fitted, view))
    # The picture's inner pixels mirrored left-right (the selection's pulsing outline kept clear of).
    fw, fh = fitted[2] - fitted[0], fitted[3] - fitted[1]
    probes = [(fw * i // 17, fh * j // 13) for i in range(2, 16) for j in range(2, 12)]
    mirrored = sum(xsession.distance(mirrored_shot.pixel(fitted[0] + fw - 1 - u, fitted[1] + v),
                                     shot.pixel(fitted[0] + u, fitted[1] + v)) <= 24 for u, v in probes)
    if mirrored < 0.75 * len(probes):
        fail("Flip Horizontal: %d of %d probes of the picture show it mirrored" % (mirrored, len(probes)))
    print("OK: Flip Horizontal fits the mirrored picture at %s (opened at %s), where Fit on Screen puts it" %
          (flipped, opened), flush=True)

    # Zoom to Rectangle from the View menu, from fit: a 40 x 30 pixel rectangle around the blurred
    # rectangle's bottom-right corner (150, 110) dragged; the view then shows it as large as the
    # view takes it (a square of 2 pixels as wide as 2 x the smaller of view width / 40 and view
    # height / 30), the corner at the view's middle: blurred up-left of it, the sharp
    # checkerboard down-right and down-left.
    fit_square = square_size(x.screenshot(), fitted[0] + 4, fitted[0] + (fitted[2] - fitted[0]) // 5,
                             fitted[1] + (fitted[3] - fitted[1]) * 9 // 10)
    x.keys("Alt_L", "v")
    x.keys("r")
    ZOOMED = (130, 95, 169, 124)
    fit_scale = (fitted[2] - fitted[0]) / W

    def at_fit(px, py):
        return int(fitted[0] + (px + 0.5) * fit_scale), int(fitted[1] + (py + 0.5) * fit_scale)

    x.move(*at_fit(ZOOMED[0], ZOOMED[1]))
    x.button(1, True)
    x.glide(*at_fit(ZOOMED[2], ZOOMED[3]), steps=8, pause=0.05)
    x.button(1, False)
    time.sleep(1.0)
    vx, vy = (view[0] + view[2]) // 2, (view[1] + view[3]) // 2
    wanted = 2 * min((view[2] - view[0]) / 40, (view[3] - view[1]) / 30)

    def zoomed_view(what):
        shot = x.screenshot()
        p = wanted / 2
        square = square_size(shot, vx + int(p), view[2] - 20, vy + int(2.5 * p))
        blocks = {name: pure_share(shot, vx + int(dx * p), vy + int(dy * p), vx + int((dx + 1.5) * p),
                                   vy + int((dy + 1.5) * p))
                  for name, dx, dy in (("up-left", -3.5, -3.5), ("down-right", 2, 2), ("down-left", -3.5, 2))}
        shot.save_png(os.path.join(home, what + ".png"))
        return square, blocks

    square, blocks = zoomed_view("zoomed")
    if abs(square / wanted - 1) > 0.15 or blocks["up-left"] > 0.3 or blocks["down-right"] < 0.9 or \
            blocks["down-left"] < 0.9:
        fail("Zoom to Rectangle from fit: a 2-pixel square is %d screen pixels wide (%d at fit), not about %.0f; "
             "share of sharp checkerboard up-left / down-right / down-left of the view's middle %.2f / %.2f / %.2f "
             "(the blurred corner should be there)" % (square, fit_square, wanted, blocks["up-left"],
                                                       blocks["down-right"], blocks["down-left"]))
    print("OK: Zoom to Rectangle from fit: 2-pixel squares %d screen pixels wide (%d at fit, %.0f wanted), the "
          "dragged corner at the view's middle" % (square, fit_square, wanted), flush=True)
    # Flip Vertical there fits the picture again, as Fit on Screen does.
    x.keys("Alt_L", "e")
    x.keys("v")
    wait_for("the picture fitted after Flip Vertical", 10, lambda: picture_on_screen(x.screenshot(), main) == fitted)
    print("OK: Flip Vertical after Zoom to Rectangle fits the picture at %s" % (fitted,), flush=True)
    x.keys("Alt_L", "e")
    x.keys("u")
    x.click(main.left + main.width // 2, main.bottom - 16)
    x.keys("z")
    wait_for("the picture fitted again", 10, lambda: picture_on_screen(x.screenshot(), main))
    # Blur once more, its preview changing the picture, and SIGTERM while the dialog is up: the
    # program ends at once, b.tga as it was saved.
    saved, blurred = open(b, "rb").read(), inside()
    open_blur()
    wait_for("the second preview in the picture", 10, lambda: inside() != blurred)
    terminated(editor, "the Blur dialog over a changed picture")
    if open(b, "rb").read() != saved:
        fail("b.tga changed after SIGTERM")
finally:
    ended_well(editor, wm, home)
try:
    w, h, pixel = read_tga(b)
except ValueError as error:
    fail("b.tga: %s" % error)
if (w, h) != (W, H):
    fail("b.tga is %d x %d" % (w, h))
# A pixel or two of give at the rectangle's edges, where the drag's screen points fall.
MARGIN = 3
KERNEL = ((1, 2, 1), (2, 16, 2), (1, 2, 1))


def filtered_red(px, py):
    return sum(KERNEL[j][i] * original(px + i - 1, py + j - 1)[0] for j in range(3) for i in range(3)) / 28


changed_outside, wrong_inside, inside = [], [], 0
for py in range(H):
    for px in range(W):
        c = pixel(px, py)
        if SEL[0] + MARGIN <= px < SEL[2] - MARGIN and SEL[1] + MARGIN <= py < SEL[3] - MARGIN:
            inside += 1
            old = original(px, py)[0]
            expected = old + (filtered_red(px, py) - old) * 0.5
            if abs(c[0] - expected) > 3 or c[0] == old:
                wrong_inside.append((px, py, c, round(expected)))
        elif not (SEL[0] - MARGIN <= px < SEL[2] + MARGIN and SEL[1] - MARGIN <= py < SEL[3] + MARGIN):
            if c != original(px, py):
                changed_outside.append((px, py, c))
if changed_outside:
    fail("%d pixels outside the rectangle changed, first %s" % (len(changed_outside), changed_outside[:3]))
if wrong_inside:
    fail("%d of %d pixels inside the rectangle are not blurred at Amount 50, first (x, y, colour, expected "
         "red) %s" % (len(wrong_inside), inside, wrong_inside[:3]))
print("OK: outside the rectangle byte-identical, inside blurred at Amount 50 (%d pixels), exit code 0" % inside)
