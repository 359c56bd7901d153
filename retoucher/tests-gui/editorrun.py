# What the picture editor's outside runs share: waiting for what the running program shows,
# leaving it by File Exit or SIGTERM and checking how it ended (its log too), and reading back
# the TGA files it saves (uncompressed or run-length true colour, 24 or 32 bits, either row
# order).
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import time


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


def fresh_home():
    """The run's home (SODWICK_SESSION_HOME) emptied, and the environment that makes it the
    program's home."""
    home = os.environ["SODWICK_SESSION_HOME"]
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(home)
    return home, dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share",
                      XDG_DOCUMENTS_DIR=home + "/Documents")


def file_dialog(x, editor, key, title, path):
    """A File menu entry (Alt+F, then its key) whose dialog of the title takes the path typed into
    its name field with Return; waits until the dialog has closed."""
    import xsession
    x.keys("Alt_L", "f")
    x.keys(key)
    wait_for(editor, 'the "%s" dialog' % title, 60, lambda: xsession.find_window(title))
    time.sleep(0.5)
    x.keys("Control_L", "a")
    x.type_path(path)
    x.keys("Return")
    wait_for(editor, 'the "%s" dialog closed' % title, 30, lambda: not xsession.find_window(title))


def start(program, picture, env, home, unprivileged=False):
    """The program started on the picture, in the home, its output kept in the home; bound by
    the modes of files as any user is when asked (scripts/tests/run-unprivileged.sh: root's
    capabilities dropped), which modes_bind_program tells whether this machine permits."""
    output = open(os.path.join(home, "program-output.txt"), "w")
    command = ["sh", UNPRIVILEGED, program, picture] if unprivileged else [program, picture]
    return subprocess.Popen(command, env=env, stdout=output, stderr=subprocess.STDOUT, cwd=home)


UNPRIVILEGED = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "scripts",
                            "tests", "run-unprivileged.sh")


def modes_bind_program():
    """Whether a program started with start(..., unprivileged=True) is refused a read-only folder:
    false only where root's capabilities cannot be dropped."""
    return subprocess.run(["sh", UNPRIVILEGED, "true"], capture_output=True).returncode == 0


def save_as_typed(x, editor, type_letter, name):
    """File Save As: the file type list opened by a click and its entry of the initial taken
    (the list's entries begin with different letters), then the name typed into the name field
    (Alt+N) and taken with Return; waits until the dialog has closed."""
    import xsession
    x.keys("Alt_L", "f")
    x.keys("a")
    dialog = wait_for(editor, 'the "Save As" dialog', 60, lambda: xsession.find_window("Save As"))
    time.sleep(0.5)
    # The list is the dialog's lowest row, under the name field.
    x.click(dialog.left + dialog.width // 2, dialog.bottom - 24, settle=0.5)
    x.keys(type_letter)
    x.keys("Return")
    x.keys("Alt_L", "n")
    x.keys("Control_L", "a")
    x.type_path(name)
    x.keys("Return")
    wait_for(editor, 'the "Save As" dialog closed', 30, lambda: not xsession.find_window("Save As"))


def last_box_text(home, start_of_text):
    """The text of the last box the program logged that begins with the words, or None: the
    editor writes each error box's text to its log as it shows it."""
    logged = open(os.path.join(home, "program-output.txt"), errors="replace").read()
    at = logged.rfind(start_of_text)
    if at < 0:
        return None
    # The box's text is its first line, and after an empty line its reason.
    lines = logged[at:].split("\n")
    return "\n".join(lines[:3]) if len(lines) >= 3 and lines[1] == "" else lines[0]


def wait_for(editor, what, seconds, check, pause=0.2):
    """The check's first true answer within the time; fails when the program ends first or the
    time runs out."""
    end = time.time() + seconds
    while time.time() < end:
        value = check()
        if value:
            return value
        if editor.poll() is not None:
            fail("the program ended (exit code %d) while waiting for %s" % (editor.returncode, what))
        time.sleep(pause)
    fail("no " + what)


def exit_by_menu(x, editor, window):
    """File Exit, after a click on the help bar at the window's foot takes the keyboard back
    from whatever window held it; fails when the program does not end within a minute."""
    x.click(window.left + window.width // 2, window.top + window.height - 8)
    x.keys("Alt_L", "f")
    x.keys("x")
    try:
        editor.wait(60)
    except subprocess.TimeoutExpired:
        fail("the program did not end after File Exit")


def strings_complete(log):
    """Fails when the program's log says it asked its string table for a text it lacks."""
    missing = sorted(set(int(n) for n in re.findall(r"String table has no text (\d+)", log)))
    if missing:
        fail("the string table lacks the texts %s that the program asked for" % missing)


def terminated(editor, what, seconds=5):
    """SIGTERM, as a desktop's logout sends it: fails unless the program ends within the time
    with exit code 0."""
    editor.send_signal(signal.SIGTERM)
    try:
        code = editor.wait(seconds)
    except subprocess.TimeoutExpired:
        fail("%s: the program still runs %d s after SIGTERM" % (what, seconds))
    if code != 0:
        fail("%s: after SIGTERM the exit code is %d, not 0" % (what, code))


def ended_well(editor, wm, home):
    """Ends what is left of the run (the program, the window manager) and fails unless the
    program ended with exit code 0 (its output, in home, is shown then) having found every text
    it asked for."""
    if editor.poll() is None:
        editor.kill()
        editor.wait()
    if wm:
        wm.terminate()
        wm.wait()
    output = open(os.path.join(home, "program-output.txt"), errors="replace").read()
    if editor.returncode != 0:
        print(output[-3000:])
        fail("exit code %d" % editor.returncode)
    strings_complete(output)


def read_tga(path):
    """Width, height and a function giving (r, g, b) of a pixel, top row 0."""
    data = open(path, "rb").read()
    id_length, map_type, kind = data[0], data[1], data[2]
    width, height, bits, descriptor = struct.unpack("<HHBB", data[12:18])
    if map_type != 0 or kind not in (2, 10) or bits not in (24, 32):
        raise ValueError("no true-colour TGA (type %d, %d bits)" % (kind, bits))
    size = bits // 8
    at = 18 + id_length
    pixels = bytearray()
    if kind == 2:
        pixels = data[at:at + width * height * size]
    else:
        while len(pixels) < width * height * size:
            head = data[at]
            at += 1
            count = (head & 0x7F) + 1
            if head & 0x80:
                pixels += data[at:at + size] * count
                at += size
            else:
                pixels += data[at:at + size * count]
                at += size * count
    top_first = bool(descriptor & 0x20)

    def pixel(x, y):
        row = y if top_first else height - 1 - y
        i = (row * width + x) * size
        return pixels[i + 2], pixels[i + 1], pixels[i]

    return width, height, pixel
