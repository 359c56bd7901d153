#!/usr/bin/env python3
# Sodwick Retoucher with pictures that no one on the project made, from outside: the built
# program started with a fresh home on a copy of openbox's RGBA icon (/usr/share/pixmaps/
# openbox.png, 48 x 48, alpha from 0 to 255), on the X server that xvfb-run gives it, under a
# window manager, driven by real X input (XTest); every file it writes read by ImageMagick.
# 1. A rectangle dragged in the icon, Blur from the toolbar taken with Return, File Save: before
#    anything is written a question says the file's transparency would be lost. Escape (No):
#    icon.png is byte for byte the package's. File Save As "kept.png" and Return (Yes) at the
#    question: kept.png is 48 x 48, every pixel opaque as the question said, and outside the
#    rectangle the colour of each pixel the original shows opaque is the original's.
# 2. File Open of assimp-testmodels' X/top.tga (24 bits, descriptor 0: its rows stored bottom row
#    first): the view shows it upright as the format's origin bit says (ImageMagick's decoding
#    with -auto-orient; its plain decoding keeps the stored order, the mirror). A rectangle
#    dragged, Blur, File Save As "top.png" and "top.tga", neither asking anything: both equal the
#    upright original outside the rectangle, pixel for pixel (alpha 255).
# 3. File Open of assimp-testmodels' MD2/faerie2.bmp (220 x 193, 8-bit palette) as ImageMagick
#    writes palette BMPs, run-length coded (RLE8): opened without an error, File Save As
#    "faerie.png" asks nothing and holds every pixel of the package's picture.
# 4. A rectangle of it cleared with Delete (transparent), then File Save As with each entry of
#    "Files of type" chosen and a name typed without extension: the file has the type's
#    extension (All Files: the open picture's) and, by its first bytes, the type's format; only
#    JPEG asks its question. PNG chosen and "mixed.tga" typed: the typed extension decides, a TGA.
# 5. The TGA's descriptor declares the 8 alpha bits it stores; ffmpeg and ImageMagick
#    (-auto-orient) both read the cleared rectangle transparent, the rest the package's pixels.
# 6. A read-only folder (mode 0555; the program started bound by the modes of files as any user,
#    scripts/tests/run-unprivileged.sh): File Save of its pic.jpg and Save As of new.png in it each
#    refused in a box that names the file, says the save failed and that for want of permission;
#    the folder holds what it held.
# File Exit ends the program with exit code 0.
# Arguments: the program; SODWICK_SESSION_HOME is the home. Without openbox the run is skipped
# (exit code 77).
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(here)), "app", "tests-gui"))
sys.path.insert(0, here)
import xsession  # noqa: E402
from editorrun import (ended_well, exit_by_menu, fail, file_dialog, fresh_home, last_box_text,  # noqa: E402
                       modes_bind_program, save_as_typed, start, wait_for as wait_until)

ICON = "/usr/share/pixmaps/openbox.png"
TGA = "/usr/share/assimp/models/X/top.tga"
PALETTE_BMP = "/usr/share/assimp/models/MD2/faerie2.bmp"
CONVERT, IDENTIFY, FFMPEG = "/usr/bin/convert", "/usr/bin/identify", "/usr/bin/ffmpeg"
for needed in (ICON, TGA, PALETTE_BMP, CONVERT, IDENTIFY, FFMPEG):
    if not os.path.exists(needed):
        fail("%s is missing: scripts/install-deps.sh installs openbox, assimp-testmodels, imagemagick and ffmpeg" %
             needed)

program = os.path.abspath(sys.argv[1])
home, env = fresh_home()
icon, kept = home + "/icon.png", home + "/kept.png"
top_png, top_tga = home + "/top.png", home + "/top.tga"
coded, faerie = home + "/faerie-rle.bmp", home + "/faerie.png"
shutil.copyfile(ICON, icon)
original_icon = open(ICON, "rb").read()
GREY = (100, 100, 100)


def decode(path, orient=True):
    """ImageMagick's pixels of the file: width, height and a list of (r, g, b, a) rows."""
    size = subprocess.run([IDENTIFY, "-format", "%w %h", path], capture_output=True, text=True)
    if size.returncode != 0:
        fail("ImageMagick cannot read %s: %s" % (path, size.stderr.strip()))
    w, h = map(int, size.stdout.split())
    raw = subprocess.run([CONVERT, path] + (["-auto-orient"] if orient else []) + ["-depth", "8", "rgba:-"],
                         capture_output=True).stdout
    if len(raw) != w * h * 4:
        fail("ImageMagick decoded %d bytes of %s, not %d" % (len(raw), path, w * h * 4))
    return w, h, [[tuple(raw[(y * w + x) * 4:(y * w + x) * 4 + 4]) for x in range(w)] for y in range(h)]


def decode_ffmpeg(path, w, h):
    """ffmpeg's pixels of the file as rows of (r, g, b, a), top row first."""
    raw = subprocess.run([FFMPEG, "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgba", "-"],
                         capture_output=True).stdout
    if len(raw) != w * h * 4:
        fail("ffmpeg decoded %d bytes of %s, not %d" % (len(raw), path, w * h * 4))
    return [[tuple(raw[(y * w + x) * 4:(y * w + x) * 4 + 4]) for x in range(w)] for y in range(h)]


def header_kind(path):
    """The format the file's first bytes say it is: each format's own signature; a TGA, which has
    none, by its header's true-colour type and depth and its size."""
    data = open(path, "rb").read()
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        return "PNG"
    if data[:3] == b"\xff\xd8\xff":
        return "JPEG"
    if data[:2] == b"BM":
        return "BMP"
    if len(data) >= 18 and data[1] == 0 and data[2] == 2 and data[16] == 32:
        w, h = data[12] | data[13] << 8, data[14] | data[15] << 8
        if len(data) == 18 + data[0] + w * h * 4:
            return "TGA"
    return "unknown (%s)" % data[:8].hex()


def wait_for(what, seconds, check, pause=0.2):
    return wait_until(editor, what, seconds, check, pause)


def picture_box(window):
    """The picture's screen rectangle (left, top, right, bottom): inside the view's one-pixel
    grey frame, whose top line is the topmost long run of the frame's grey in the window."""
    shot = x.screenshot()
    grey = bytes(GREY)
    for yy in range(max(window.top + 60, 0), min(window.bottom, shot.height)):
        row = shot.rgb[(yy * shot.width + window.left) * 3:(yy * shot.width + window.right) * 3]
        at = row.find(grey * 40)
        while at >= 0 and at % 3:
            at = row.find(grey * 40, at + 1)
        if at < 0:
            continue
        end = at
        while row[end:end + 3] == grey:
            end += 3
        left, right = window.left + at // 3, window.left + end // 3 - 1
        bottom = yy + 1
        while bottom < shot.height and shot.pixel(left, bottom) == GREY:
            bottom += 1
        return left + 1, yy + 1, right, bottom - 1, shot
    return None


def screen_of(box, w, h):
    def at(px, py):
        return (int(box[0] + (px + 0.5) * (box[2] - box[0]) / w), int(box[1] + (py + 0.5) * (box[3] - box[1]) / h))
    return at


def box_up():
    return [w for w in xsession.windows() if w.title == "Sodwick Retoucher" and w.width > 100 and
            xsession.viewable(w.id)]


def select_and_blur(at, sel):
    """A rectangle dragged from its top-left pixel to its bottom-right one, then Blur from the
    toolbar, its dialog taken with Return; waits until the picture inside it changed."""
    inner = at(sel[0] + 3, sel[1] + 3) + at(sel[2] - 3, sel[3] - 3)
    before = x.screenshot().crop(*inner).rgb
    x.move(*at(sel[0], sel[1]))
    x.button(1, True)
    x.glide(*at(sel[2], sel[3]), steps=8, pause=0.05)
    x.button(1, False)
    time.sleep(0.5)
    x.click(main.left + 813, main.top + 70)
    wait_for('the "Blur Picture" dialog', 30, lambda: xsession.find_window("Blur Picture"))
    time.sleep(0.5)
    x.keys("Return")
    wait_for("the Blur dialog closed", 30, lambda: not xsession.find_window("Blur Picture"))
    wait_for("the blurred picture", 10, lambda: x.screenshot().crop(*inner).rgb != before)


def outside(px, py, sel, margin=3):
    return not (sel[0] - margin <= px <= sel[2] + margin and sel[1] - margin <= py <= sel[3] + margin)


wm = xsession.start_window_manager(env, home, "the editor's files are driven under a window manager only")
x = xsession.X()
# Bound by the modes of files, as any user is (root's capabilities dropped), for the read-only
# folder's saves.
modes_bind = modes_bind_program()
editor = start(program, icon, env, home, unprivileged=modes_bind)
try:
    main = wait_for('the window "Sodwick Retoucher - icon.png"', 120,
                    lambda: xsession.find_window("Sodwick Retoucher - icon.png"))
    time.sleep(1.0)
    main = xsession.find_window("Sodwick Retoucher - icon.png")
    xsession.run_time.started(editor)
    found = wait_for("the picture's frame on the screen", 30, lambda: picture_box(main), pause=0.5)
    box = found[:4]
    iw, ih, icon_pixels = decode(ICON)
    at = screen_of(box, iw, ih)
    ICON_SEL = (14, 14, 34, 34)
    select_and_blur(at, ICON_SEL)
    # File Save over the picture's own file: the question comes before anything is written.
    x.keys("Alt_L", "f")
    x.keys("s")
    end = time.time() + 15
    while time.time() < end and not box_up():
        if open(icon, "rb").read() != original_icon:
            _, _, now = decode(icon)
            opaque = sum(p[3] == 255 for row in now for p in row)
            fail("File Save wrote icon.png without a word: %d of %d pixels opaque now, %d in the package's "
                 "picture" % (opaque, iw * ih, sum(p[3] == 255 for row in icon_pixels for p in row)))
        time.sleep(0.2)
    if not box_up():
        fail("no question before File Save of a picture whose file has transparency")
    logged = open(os.path.join(home, "program-output.txt"), errors="replace").read()
    if "Asking before %s is saved without its file's transparency" % icon not in logged:
        fail("the box at File Save is not the question about the file's transparency: %s" % logged[-600:])
    x.keys("Escape")
    wait_for("the question closed by Escape (No)", 30, lambda: not box_up())
    time.sleep(0.5)
    if open(icon, "rb").read() != original_icon:
        fail("icon.png changed although the save was refused at its question")
    if box_up():
        fail("another box came after the refused save")
    print("OK: File Save of the RGBA icon asked first; refused, icon.png is the package's byte for byte", flush=True)
    file_dialog(x, editor, "a", "Save As", kept)
    wait_for("the question before kept.png", 15, box_up)
    if os.path.exists(kept):
        fail("kept.png was written before the question was answered")
    x.keys("Return")
    wait_for("kept.png", 30, lambda: os.path.exists(kept))
    wait_for('title "Sodwick Retoucher - kept.png"', 30, lambda: xsession.find_window("Sodwick Retoucher - kept.png"))
    kw, kh, kept_pixels = decode(kept)
    if (kw, kh) != (iw, ih):
        fail("kept.png is %d x %d, not %d x %d" % (kw, kh, iw, ih))
    clear = sum(p[3] != 255 for row in kept_pixels for p in row)
    changed = [(px, py, kept_pixels[py][px], icon_pixels[py][px]) for py in range(ih) for px in range(iw)
               if outside(px, py, ICON_SEL) and icon_pixels[py][px][3] == 255 and
               kept_pixels[py][px][:3] != icon_pixels[py][px][:3]]
    inside = [(px, py) for py in range(ICON_SEL[1] + 2, ICON_SEL[3] - 1)
              for px in range(ICON_SEL[0] + 2, ICON_SEL[2] - 1) if kept_pixels[py][px][:3] != icon_pixels[py][px][:3]]
    if clear or changed or not inside:
        fail("kept.png: %d pixels not opaque (the question said all would be), %d opaque pixels outside the "
             "rectangle of another colour (first %s), %d changed inside it" % (clear, len(changed), changed[:2],
                                                                               len(inside)))
    print("OK: Yes at the question wrote kept.png, all opaque as told, the %d opaque pixels outside the rectangle "
          "the original's, %d blurred inside" % (sum(outside(px, py, ICON_SEL) and icon_pixels[py][px][3] == 255
                                                     for py in range(ih) for px in range(iw)), len(inside)), flush=True)

    # The bottom-left TGA, opened from File Open.
    file_dialog(x, editor, "o", "Open", TGA)
    main = wait_for('title "Sodwick Retoucher - top.tga"', 60,
                    lambda: xsession.find_window("Sodwick Retoucher - top.tga"))
    time.sleep(1.0)
    tw, th, upright = decode(TGA)
    _, _, stored = decode(TGA, orient=False)
    if upright == stored:
        fail("ImageMagick reads top.tga the same with and without its origin: no bottom-left file")
    found = wait_for("top.tga's frame on the screen", 30, lambda: picture_box(main), pause=0.5)
    box, shot = found[:4], found[4]
    at = screen_of(box, tw, th)
    near_upright = near_stored = samples = 0
    for py in range(2, th, 6):
        for px in range(2, tw, 6):
            shown = shot.pixel(*at(px, py))
            samples += 1
            near_upright += xsession.distance(shown, upright[py][px]) <= 8
            near_stored += xsession.distance(shown, stored[py][px]) <= 8
    if near_upright < samples * 0.97 or near_stored > samples * 0.9:
        fail("top.tga on the screen: %d of %d samples as the origin bit sets the rows, %d as they are stored" %
             (near_upright, samples, near_stored))
    print("OK: top.tga shown upright: %d of %d samples as its bottom-left origin says, %d as stored" %
          (near_upright, samples, near_stored), flush=True)
    TGA_SEL = (90, 100, 170, 160)
    select_and_blur(at, TGA_SEL)
    for path in (top_png, top_tga):
        file_dialog(x, editor, "a", "Save As", path)
        wait_for(os.path.basename(path), 30, lambda: os.path.exists(path))
        name = os.path.basename(path)
        wait_for('title "Sodwick Retoucher - %s"' % name, 30,
                 lambda: xsession.find_window("Sodwick Retoucher - " + name))
        if box_up():
            fail("a box came with the save of %s" % name)
        sw, sh, saved = decode(path)
        if (sw, sh) != (tw, th):
            fail("%s is %d x %d" % (name, sw, sh))
        wrong = [(px, py, saved[py][px], upright[py][px]) for py in range(th) for px in range(tw)
                 if outside(px, py, TGA_SEL) and saved[py][px] != upright[py][px]]
        mirrored = sum(saved[py][px] == stored[py][px] for py in range(th) for px in range(tw))
        blurred = sum(saved[py][px] != upright[py][px] for py in range(TGA_SEL[1] + 2, TGA_SEL[3] - 1)
                      for px in range(TGA_SEL[0] + 2, TGA_SEL[2] - 1))
        if wrong or not blurred:
            fail("%s: %d pixels outside the rectangle differ from the upright original (first %s; %d of %d equal "
                 "to the stored order), %d blurred inside" % (name, len(wrong), wrong[:2], mirrored, tw * th,
                                                            blurred))
        print("OK: %s upright, outside the rectangle the original's pixel for pixel, %d blurred inside" %
              (name, blurred), flush=True)

    # The palette BMP run-length coded by ImageMagick (compression, byte 30 of the file: 1).
    made = subprocess.run([CONVERT, PALETTE_BMP, "-compress", "RLE", "BMP3:" + coded], capture_output=True, text=True)
    if made.returncode != 0 or open(coded, "rb").read()[30] != 1:
        fail("ImageMagick made no RLE8 BMP of %s: %s" % (PALETTE_BMP, made.stderr.strip()))
    file_dialog(x, editor, "o", "Open", coded)
    end = time.time() + 30
    while time.time() < end and not xsession.find_window("Sodwick Retoucher - faerie-rle.bmp"):
        if box_up():
            logged = open(os.path.join(home, "program-output.txt"), errors="replace").read()
            fail("the run-length coded BMP is refused: %s" % logged.strip().splitlines()[-1])
        time.sleep(0.2)
    main = wait_for('title "Sodwick Retoucher - faerie-rle.bmp"', 5,
                    lambda: xsession.find_window("Sodwick Retoucher - faerie-rle.bmp"))
    file_dialog(x, editor, "a", "Save As", faerie)
    wait_for("faerie.png", 30, lambda: os.path.exists(faerie))
    main = wait_for('title "Sodwick Retoucher - faerie.png"', 30,
                    lambda: xsession.find_window("Sodwick Retoucher - faerie.png"))
    if box_up():
        fail("a box came with the save of faerie.png")
    pw, ph, package = decode(PALETTE_BMP)
    if decode(coded)[2] != package:
        fail("ImageMagick reads its RLE8 BMP otherwise than the package's picture")
    fw, fh, saved = decode(faerie)
    wrong = sum(saved[py][px] != package[py][px] for py in range(min(ph, fh)) for px in range(min(pw, fw)))
    if (fw, fh) != (pw, ph) or wrong:
        fail("faerie.png is %d x %d with %d pixels unlike the package's %d x %d picture" % (fw, fh, wrong, pw, ph))
    print("OK: the RLE8 BMP opened, faerie.png holds its %d x %d pixels exactly" % (pw, ph), flush=True)

    # 4. A rectangle of faerie.png dragged and cleared with Delete (transparent now), then File
    #    Save As in each type of "Files of type", the name typed without extension: the file has
    #    that type's extension and, by its first bytes, that type's format; only JPEG asks its
    #    question first. All Files completes the name with the open picture's extension; a name
    #    typed with an extension keeps it and has its format, whatever type is chosen.
    found = wait_for("faerie.png's frame on the screen", 30, lambda: picture_box(main), pause=0.5)
    at = screen_of(found[:4], pw, ph)
    CLEARED = (30, 40, 90, 100)
    x.move(*at(CLEARED[0], CLEARED[1]))
    x.button(1, True)
    x.glide(*at(CLEARED[2], CLEARED[3]), steps=8, pause=0.05)
    x.button(1, False)
    time.sleep(0.5)
    x.keys("Delete")
    time.sleep(0.5)
    TYPES = (("JPEG", "j", "as-jpeg", "as-jpeg.jpg"), ("PNG", "p", "as-png", "as-png.png"),
             ("TGA", "t", "as-tga", "as-tga.tga"), ("BMP", "b", "as-bmp", "as-bmp.bmp"),
             ("All Files", "a", "as-all", "as-all.bmp"), ("PNG", "p", "mixed.tga", "mixed.tga"))
    for kind, letter, typed, expected in TYPES:
        path = os.path.join(home, expected)
        save_as_typed(x, editor, letter, typed)
        end = time.time() + 30
        asked = False
        while time.time() < end and not os.path.exists(path):
            if box_up():
                logged = open(os.path.join(home, "program-output.txt"), errors="replace").read()
                wrote = sorted(n for n in os.listdir(home) if n.startswith(typed.split(".")[0]))
                if kind != "JPEG" or asked:
                    fail('Save As with "%s" chosen and "%s" typed asks a question (files now %s): %s' %
                         (kind, typed, wrote, logged.strip().splitlines()[-1]))
                asked = True
                x.keys("Return")
                wait_for("the JPEG question closed", 15, lambda: not box_up())
            time.sleep(0.2)
        if not os.path.exists(path):
            fail('Save As with "%s" chosen and "%s" typed wrote no %s (files there: %s)' %
                 (kind, typed, expected, sorted(n for n in os.listdir(home) if n.startswith("as-") or
                                                n.startswith("mixed"))))
        if kind == "JPEG" and not asked:
            fail("the JPEG save asked nothing about what JPEG loses")
        wait_for('title "Sodwick Retoucher - %s"' % expected, 30,
                 lambda: xsession.find_window("Sodwick Retoucher - " + expected))
        format_wanted = {"All Files": "BMP"}.get(kind, kind) if not typed.endswith(".tga") else "TGA"
        said = header_kind(path)
        if said != format_wanted:
            fail('%s (Save As, "%s" chosen, "%s" typed) is by its header %s, not %s' %
                 (expected, kind, typed, said, format_wanted))
        if decode(path)[:2] != (pw, ph):
            fail("%s is not %d x %d for ImageMagick" % (expected, pw, ph))
        print('OK: Save As, "%s" chosen, "%s" typed: %s, a %s by its header%s' %
              (kind, typed, expected, said, ", after the JPEG question" if asked else ", nothing asked"), flush=True)

    # 5. The TGA read back by ffmpeg and by ImageMagick (-auto-orient): its descriptor declares
    #    the 8 alpha bits it stores, and both readers see the cleared rectangle transparent and
    #    every other pixel opaque with the package's colour.
    tga = os.path.join(home, "as-tga.tga")
    descriptor = open(tga, "rb").read()[17]
    by_magick, by_ffmpeg = decode(tga)[2], decode_ffmpeg(tga, pw, ph)
    for reader, pixels in (("ImageMagick", by_magick), ("ffmpeg", by_ffmpeg)):
        clear = sum(pixels[py][px][3] == 0 for py in range(CLEARED[1] + 3, CLEARED[3] - 2)
                    for px in range(CLEARED[0] + 3, CLEARED[2] - 2))
        wrong = [(px, py, pixels[py][px], package[py][px]) for py in range(ph) for px in range(pw)
                 if outside(px, py, CLEARED) and pixels[py][px] != package[py][px]]
        inner = (CLEARED[2] - CLEARED[0] - 5) * (CLEARED[3] - CLEARED[1] - 5)
        if clear != inner or wrong:
            fail("as-tga.tga read by %s: %d of %d pixels inside the cleared rectangle transparent, %d outside it "
                 "unlike the package's opaque picture (first %s)" % (reader, clear, inner, len(wrong), wrong[:2]))
    if descriptor & 0x0F != 8:
        fail("as-tga.tga's descriptor (byte 17, 0x%02x) declares %d alpha bits, not the 8 each pixel stores" %
             (descriptor, descriptor & 0x0F))
    print("OK: as-tga.tga declares 8 alpha bits (descriptor 0x%02x); ffmpeg and ImageMagick both read the cleared "
          "rectangle transparent and the rest the package's picture" % descriptor, flush=True)

    # 6. A folder that takes no files (mode 0555): File Save of its pic.jpg and File Save As of a
    #    new.png in it each show a box that names the file, says the save failed and why (no
    #    permission); the folder holds what it held, byte for byte.
    if not modes_bind:
        print("NOTE: root's capabilities cannot be dropped here: the read-only folder is not tried", flush=True)
    else:
        ro = os.path.join(home, "ro")
        os.makedirs(ro)
        shutil.copyfile(os.path.join(home, "as-jpeg.jpg"), os.path.join(ro, "pic.jpg"))
        held = open(os.path.join(ro, "pic.jpg"), "rb").read()
        os.chmod(ro, 0o555)
        file_dialog(x, editor, "o", "Open", os.path.join(ro, "pic.jpg"))
        main = wait_for('title "Sodwick Retoucher - pic.jpg"', 30,
                        lambda: xsession.find_window("Sodwick Retoucher - pic.jpg"))

        def refused(what, target):
            end, answered = time.time() + 30, False
            while time.time() < end:
                said = last_box_text(home, "Error saving " + target) or last_box_text(home, "Error opening " + target)
                if said and box_up():
                    break
                if box_up() and not answered and not said:
                    # The question before a JPG save, answered Yes.
                    x.keys("Return")
                    answered = True
                time.sleep(0.2)
            said = last_box_text(home, "Error saving " + target)
            if not said or "permission" not in said.partition("\n\n")[2]:
                logged = open(os.path.join(home, "program-output.txt"), errors="replace").read()
                fail("%s into the read-only folder: the box says %r, not that saving %s failed for want of "
                     "permission" % (what, (said or logged.strip().splitlines()[-1]), target))
            x.keys("Return")
            wait_for("the box closed", 15, lambda: not box_up())
            if sorted(os.listdir(ro)) != ["pic.jpg"] or open(os.path.join(ro, "pic.jpg"), "rb").read() != held:
                fail("after %s the read-only folder holds %s" % (what, sorted(os.listdir(ro))))
            print("OK: %s into the read-only folder: %r; the folder as it was" % (what, said.replace("\n", " ")),
                  flush=True)

        x.keys("Alt_L", "f")
        x.keys("s")
        refused("File Save", os.path.join(ro, "pic.jpg"))
        file_dialog(x, editor, "a", "Save As", os.path.join(ro, "new.png"))
        refused("File Save As", os.path.join(ro, "new.png"))
        os.chmod(ro, 0o755)
    exit_by_menu(x, editor, main)
finally:
    ended_well(editor, wm, home)
print("OK: exit code 0")
