#!/usr/bin/env python3
# Sodwick Retoucher started from outside as a file manager starts it, one picture named on its
# command line (the built program, a fresh home for every start, on the X server that xvfb-run
# gives it, under a window manager). The pictures are ImageMagick's: 200 x 120, the left half
# red and the right half blue, written as GIF, PNG, JPEG, BMP and TGA (every type the Open
# dialog's reader takes) and as a JPEG named .jpeg, a name the dialog's "Picture files" do not
# list and its "All files" does.
# 1. Each opens as File Open opens it: the window's title names the file and the screenshot
#    shows its red and its blue side by side, in the picture's proportions. The GIF's is then
#    saved with File Save As as gif.png: ImageMagick finds every pixel of the GIF in it.
# 2. A GIF that is not there, one cut short and (where the program is bound by the modes of files,
#    scripts/tests/run-unprivileged.sh) one it may not read: a box comes before any picture that
#    names the file and says why it cannot be opened; Return takes it and "Untitled" follows.
# Every start ends by its window's close request (a title bar's X) with exit code 0, asking its
# string table for no text it lacks. Arguments: the program; SODWICK_SESSION_HOME is the home.
# Without openbox the run is skipped (exit code 77).
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
tests_gui = os.path.join(os.path.dirname(os.path.dirname(here)), "app", "tests-gui")
sys.path.insert(0, tests_gui)
sys.path.insert(0, here)
import imagemagick  # noqa: E402
import xsession  # noqa: E402
from editorrun import (fail, file_dialog, fresh_home, last_box_text, modes_bind_program, start,  # noqa: E402
                       strings_complete, wait_for)

CONVERT = "/usr/bin/convert"
if not os.path.exists(CONVERT):
    fail("%s is missing: scripts/install-deps.sh installs imagemagick" % CONVERT)
RED, BLUE = (200, 40, 40), (40, 90, 220)
WIDTH, HEIGHT = 200, 120
CLOSE_WINDOW = os.path.join(tests_gui, "x-close-window.py")

program = os.path.abspath(sys.argv[1])
root, env = fresh_home()
pictures = os.path.join(root, "pictures")
os.makedirs(pictures)


def made(name, *options):
    """The two-coloured picture written by ImageMagick into the pictures' folder."""
    path = os.path.join(pictures, name)
    result = subprocess.run([CONVERT, "-size", "%dx%d" % (WIDTH, HEIGHT), "xc:rgb%s" % (RED,), "-fill",
                             "rgb%s" % (BLUE,), "-draw", "rectangle %d,0 %d,%d" % (WIDTH // 2, WIDTH - 1, HEIGHT - 1)]
                            + list(options) + [path], capture_output=True, text=True)
    if result.returncode != 0 or not os.path.exists(path):
        fail("ImageMagick wrote no %s: %s" % (name, result.stderr.strip()))
    return path


def run_home(name):
    """A fresh home of the start's own, and its environment."""
    home = os.path.join(root, name)
    os.makedirs(home)
    return home, dict(env, HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share",
                      XDG_DOCUMENTS_DIR=home + "/Documents")


def editor_windows():
    return [w for w in xsession.windows() if w.title.startswith("Sodwick Retoucher") and w.width > 100 and
            xsession.viewable(w.id)]


def colour_box(shot, window, colour, tolerance=30):
    """The pixels of the window near the colour, counted every second pixel: (count, left, top,
    right, bottom) of the screen rectangle that holds them, or None."""
    tables = [bytes(1 if abs(v - colour[c]) < tolerance else 0 for v in range(256)) for c in range(3)]
    count, xs, ys = 0, [], []
    for y in range(max(0, window.top), min(shot.height, window.bottom), 2):
        row = shot.rgb[(y * shot.width + window.left) * 3:(y * shot.width + window.right) * 3]
        passing = -1
        for c in range(3):
            passing &= int.from_bytes(row[c::3].translate(tables[c]), "little")
        if not passing:
            continue
        count += passing.bit_count()
        ys.append(y)
        # One byte a pixel: pixel i is bit 8 i.
        xs += [(passing.bit_length() - 1) // 8, ((passing & -passing).bit_length() - 1) // 8]
    if not count:
        return None
    return count, window.left + min(xs), min(ys), window.left + max(xs) + 1, max(ys) + 1


def shows_picture(shot, window):
    """What the screenshot says of the picture in the window: None when its red and blue halves
    stand side by side in the picture's proportions, else what is seen."""
    red, blue = colour_box(shot, window, RED), colour_box(shot, window, BLUE)
    if not red or not blue:
        return "no %s on the screen" % ("red" if not red else "blue")
    width, height = blue[3] - red[1], max(red[4], blue[4]) - min(red[2], blue[2])
    if height < 30 or abs(width / height - WIDTH / HEIGHT) > 0.1 * WIDTH / HEIGHT:
        return "the red and blue span %d x %d pixels, not the picture's %d : %d" % (width, height, WIDTH, HEIGHT)
    if abs(red[3] - blue[1]) > 3 or abs(red[2] - blue[2]) > 3 or abs(red[4] - blue[4]) > 3:
        return "red at %s and blue at %s do not meet side by side" % (red[1:], blue[1:])
    for side in (red, blue):
        area = (side[3] - side[1]) * (side[4] - side[2])
        # Every second row was counted.
        if side[0] * 2 < 0.9 * area:
            return "only %d of the %d pixels of a half have its colour" % (side[0] * 2, area)
    return None


def close_cleanly(editor, home, title):
    """The window's close request, as its title bar's X sends it; fails unless the program ends
    within 30 s with exit code 0 having found every text it asked for."""
    window = xsession.find_window(title)
    if not window:
        fail('no window "%s" to close' % title)
    subprocess.run([sys.executable, CLOSE_WINDOW, str(window.id)], check=True)
    try:
        code = editor.wait(30)
    except subprocess.TimeoutExpired:
        fail('"%s" still runs 30 s after its close request' % title)
    output = open(os.path.join(home, "program-output.txt"), errors="replace").read()
    if code != 0:
        print(output[-3000:])
        fail('"%s" ended with exit code %d' % (title, code))
    strings_complete(output)


def opened(path, save_as=None):
    """The program started on the picture: its title names the file and it shows the picture;
    with save_as, File Save As writes it there first."""
    name = os.path.basename(path)
    home, run_env = run_home("open-" + name.replace(".", "-"))
    editor = start(program, path, run_env, home)
    try:
        title = "Sodwick Retoucher - " + name
        # A box or another title is the answer too: it is told at once, not waited out.
        wait_for(editor, 'the window "%s"' % title, 120,
                 lambda: [w for w in editor_windows() if w.title != "Sodwick Retoucher"] or
                 last_box_text(home, "Error opening "))
        xsession.run_time.started(editor)
        time.sleep(1.0)
        shown = editor_windows()
        if [w.title for w in shown] != [title]:
            logged = open(os.path.join(home, "program-output.txt"), errors="replace").read()
            x.screenshot().save_png(os.path.join(root, "cmdline-%s.png" % name))
            fail("started on %s the program shows %s, not one window \"%s\"; its log ends: %s" %
                 (name, [w.title for w in shown], title, logged.strip().splitlines()[-3:]))
        window = shown[0]
        # The view draws the picture shortly after the title names it.
        end = time.time() + 30
        while True:
            shot = x.screenshot()
            said = shows_picture(shot, window)
            if not said or time.time() > end:
                break
            time.sleep(0.5)
        shot.save_png(os.path.join(root, "cmdline-%s.png" % name))
        if said:
            fail("started on %s: %s (the screenshot: cmdline-%s.png)" % (name, said, name))
        print("OK: %s from the command line: the title \"%s\", its red and blue on the screen" % (name, title),
              flush=True)
        if save_as:
            file_dialog(x, editor, "a", "Save As", save_as)
            saved_title = "Sodwick Retoucher - " + os.path.basename(save_as)
            wait_for(editor, 'the title "%s"' % saved_title, 30, lambda: xsession.find_window(saved_title))
            differing = imagemagick.pixels_differing(path, save_as)
            if differing != 0:
                fail("%s saved as %s: ImageMagick finds %s pixels differing (%s)" %
                     (name, os.path.basename(save_as), differing, imagemagick.size_of(save_as)))
            print("OK: Save As wrote %s, every pixel the GIF's" % os.path.basename(save_as), flush=True)
            title = saved_title
        close_cleanly(editor, home, title)
    finally:
        if editor.poll() is None:
            editor.kill()
            editor.wait()


def refused(path, reason, unprivileged=False):
    """The program started on a file it cannot open: before any picture a box names the file and
    says why (the reason's words); Return takes it, "Untitled" follows and closes cleanly."""
    name = os.path.basename(path)
    home, run_env = run_home("refuse-" + name.replace(".", "-"))
    editor = start(program, path, run_env, home, unprivileged=unprivileged)
    try:
        def box_up():
            said = last_box_text(home, "Error opening ")
            boxes = [w for w in editor_windows() if w.title == "Sodwick Retoucher"]
            return (said, boxes) if said and boxes else None
        end = time.time() + 120
        while time.time() < end:
            if box_up():
                break
            titled = [w.title for w in editor_windows() if w.title != "Sodwick Retoucher"]
            if titled:
                time.sleep(1.0)
                x.screenshot().save_png(os.path.join(root, "cmdline-%s.png" % name))
                fail("started on %s the program shows \"%s\" with no box saying why %s cannot be opened "
                     "(the screenshot: cmdline-%s.png)" % (name, titled[0], name, name))
            if editor.poll() is not None:
                fail("started on %s the program ended (exit code %d)" % (name, editor.returncode))
            time.sleep(0.2)
        if not box_up():
            fail("no box naming %s within 120 s" % name)
        xsession.run_time.started(editor)
        time.sleep(1.0)
        said, boxes = box_up()
        box = min(boxes, key=lambda w: w.width * w.height)
        shot = x.screenshot()
        shot.save_png(os.path.join(root, "cmdline-%s.png" % name))
        heading, _, why = said.partition("\n\n")
        if heading != "Error opening " + path or reason not in why:
            fail("started on %s the box says %r, not that %s cannot be opened because %s" % (name, said, path, reason))
        # The box stands on the screen with its text drawn, before any picture.
        ink = shot.ink(box.left, box.top, box.right, box.bottom)
        if ink < 60 or xsession.find_window("Sodwick Retoucher - Untitled"):
            fail("the box naming %s: its text's ink %.0f, a window \"Untitled\" shown %s" %
                 (name, ink, bool(xsession.find_window("Sodwick Retoucher - Untitled"))))
        x.keys("Return")
        wait_for(editor, 'the window "Sodwick Retoucher - Untitled" after the box', 60,
                 lambda: xsession.find_window("Sodwick Retoucher - Untitled"))
        if [w for w in editor_windows() if w.title == "Sodwick Retoucher" and w.width * w.height <=
                box.width * box.height]:
            fail("the box naming %s is still up after Return" % name)
        print("OK: %s refused in a box before any picture: %r" % (name, said.replace("\n", " ")), flush=True)
        close_cleanly(editor, home, "Sodwick Retoucher - Untitled")
    finally:
        if editor.poll() is None:
            editor.kill()
            editor.wait()


wm = xsession.start_window_manager(env, root, "the command line's pictures are looked at under a window manager only")
x = xsession.X()
try:
    gif = made("two.gif")
    if open(gif, "rb").read()[:6] not in (b"GIF87a", b"GIF89a"):
        fail("ImageMagick's two.gif is no GIF")
    opened(gif, save_as=os.path.join(root, "gif.png"))
    for name, options in (("two.png", ()), ("two.jpg", ("-quality", "95")), ("two.bmp", ()), ("two.tga", ()),
                          ("two.jpeg", ("-quality", "95"))):
        opened(made(name, *options))

    cut = os.path.join(pictures, "cut.gif")
    data = open(gif, "rb").read()
    with open(cut, "wb") as f:
        f.write(data[:len(data) // 2])
    refused(os.path.join(pictures, "gone.gif"), "does not exist")
    refused(cut, "cut short")
    if modes_bind_program():
        locked = os.path.join(pictures, "locked.gif")
        shutil.copyfile(gif, locked)
        os.chmod(locked, 0)
        refused(locked, "no permission", unprivileged=True)
    else:
        print("NOTE: root's capabilities cannot be dropped here: the unreadable GIF is not tried", flush=True)
finally:
    if wm:
        wm.terminate()
        wm.wait()
print("OK: every picture named on the command line opened or refused in a box that says why")
