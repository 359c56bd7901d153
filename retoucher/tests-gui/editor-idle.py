#!/usr/bin/env python3
# Sodwick Retoucher left alone with a picture open: over 10 s it uses under 1 % of a core (its
# view is not redrawn while nothing changes). Then a stroke drawn by real X input (XTest) with
# Draw from the Tools menu leaves the picture changed and unsaved, and SIGTERM (a logout) ends it
# within 5 s with exit code 0, asking nothing; its log asks the string table for no text it
# lacks. Arguments: the program; SODWICK_SESSION_HOME is the home.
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
from editorrun import strings_complete, terminated  # noqa: E402

program = sys.argv[1]
home = os.environ["SODWICK_SESSION_HOME"]
shutil.rmtree(home, ignore_errors=True)
os.makedirs(home)
env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share")


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


def write_png(path, width, height, rgb):
    rows = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def shown(title):
    result = subprocess.run(["xwininfo", "-name", title], capture_output=True, text=True)
    return result.returncode == 0 and "IsViewable" in result.stdout


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime, the 14th and 15th fields of the line (the 12th and 13th after the name).
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


picture = home + "/a.png"
write_png(picture, 800, 600, (40, 120, 200))
log_path = home + "/program-output.txt"
editor = subprocess.Popen([program, picture], env=env, stdout=open(log_path, "w"), stderr=subprocess.STDOUT)
try:
    end = time.time() + 60
    while not shown("Sodwick Retoucher - a.png"):
        if editor.poll() is not None:
            fail("the program ended (exit code %d) before its window showed" % editor.returncode)
        if time.time() > end:
            fail('no window "Sodwick Retoucher - a.png"')
        time.sleep(0.2)
    time.sleep(2.0)
    before = cpu_seconds(editor.pid)
    time.sleep(10.0)
    used = cpu_seconds(editor.pid) - before
    print("idle: %.2f s of processor time in 10 s" % used)
    if used > 0.1:
        fail("idle over 10 s the program used %.2f s of processor time (over 1 %% of a core)" % used)
    # A stroke across the picture's middle: the picture is changed and not saved.
    main = xsession.find_window("Sodwick Retoucher - a.png")
    x = xsession.X()
    cx, cy = main.left + main.width // 2 + 20, main.top + main.height // 2 + 20
    x.move(cx, cy)
    x.keys("Alt_L", "t")
    x.keys("d")
    shown_before = x.screenshot()
    x.move(cx - 60, cy)
    x.button(1, True)
    x.glide(cx + 60, cy, steps=12)
    x.button(1, False)
    time.sleep(0.5)
    if xsession.changed_share(shown_before, x.screenshot(), cx - 50, cy - 4, cx + 50, cy + 4) < 0.5:
        fail("the stroke did not show on the picture")
    terminated(editor, "a changed picture, nothing open")
finally:
    if editor.poll() is None:
        editor.kill()
strings_complete(open(log_path, errors="replace").read())
print("ok: idle under 1 % of a core, ended by SIGTERM with its picture changed")
