#!/usr/bin/env python3
# Sodwick Retoucher as a user runs it, on the X server that xvfb-run gives it, driven by real X
# input (the XTest extension): "sodwick-retoucher a.png" on a white picture shows its name in
# the title; F1 over the picture asks the desktop (a stand-in xdg-open that notes what it is
# given) for the help page of the rectangle selection, the tool the editor starts with; Draw from
# the Tools menu, a stroke, Ctrl+Z, a second stroke elsewhere, F1 asking for Draw's page; every
# menu item highlighted and the Tools menu's dialogs opened and left by Escape, Blur's Help button
# and F1 in Program Settings asking for their pages, each page asked the topic's own, titled as
# the tool or dialog, with 80 words or more; Help > Contents, Index and Search asking for the
# contents, the index and the search page; File Save As "b.tga", File Exit. The program ends with exit code 0, its log asks the string table for no text
# it lacks, it made no documents folder but its own, and b.tga holds the second stroke in red and
# nothing of the first one. Arguments: the program; SODWICK_SESSION_HOME is the home.
import ctypes
import html
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editorrun import fail, read_tga, strings_complete, wait_for as wait_until  # noqa: E402

program = sys.argv[1]
home = os.environ["SODWICK_SESSION_HOME"]
shutil.rmtree(home, ignore_errors=True)
os.makedirs(home)
env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share",
           XDG_DOCUMENTS_DIR=home + "/Documents")
pictures = home + "/pictures"
os.makedirs(pictures)
# The desktop's opener: a stand-in that notes each page it is asked to show.
opener = home + "/opener"
asked_pages = home + "/pages-asked.txt"
os.makedirs(opener)
with open(opener + "/xdg-open", "w") as f:
    f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' % asked_pages)
os.chmod(opener + "/xdg-open", 0o755)
env["PATH"] = opener + os.pathsep + env.get("PATH", "")


def write_png(path, width, height, rgb):
    rows = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class XInput:
    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            fail("no X display")

    def flush(self, pause=0.05):
        self.x11.XFlush(self.display)
        time.sleep(pause)

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.flush(0.03)

    def button(self, press):
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1 if press else 0, 0)
        self.flush(0.1)

    def code(self, name):
        return self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))

    def keys(self, *names, settle=0.3):
        """Presses the keys in order and lets them go in reverse: ("Control_L", "z")."""
        codes = [self.code(n) for n in names]
        for c in codes:
            self.xtst.XTestFakeKeyEvent(self.display, c, 1, 0)
            self.flush(0.02)
        for c in reversed(codes):
            self.xtst.XTestFakeKeyEvent(self.display, c, 0, 0)
            self.flush(0.02)
        time.sleep(settle)

    def type(self, text):
        names = {"/": "slash", ".": "period", "-": "minus", " ": "space"}
        for ch in text:
            # X keeps the events in order: the characters need no pause of their own.
            self.keys(names.get(ch, ch), settle=0)

    def stroke(self, x0, x1, y):
        self.move(x0, y)
        self.button(True)
        for x in range(x0, x1 + 1, 5):
            self.move(x, y)
        self.button(False)
        time.sleep(0.3)


def window_geometry(title):
    """Absolute left, top, width and height of the shown window of the title, or None."""
    result = subprocess.run(["xwininfo", "-name", title], capture_output=True, text=True)
    if result.returncode != 0:
        return None
    values = {}
    for line in result.stdout.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    if values.get("Map State") != "IsViewable":
        return None
    try:
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]), int(values["Width"]),
                int(values["Height"]))
    except (KeyError, ValueError):
        return None


def wait_for(what, seconds, check):
    return wait_until(editor, what, seconds, check)


def pages_asked():
    return open(asked_pages).read().splitlines() if os.path.exists(asked_pages) else []


def page_asked(what, expected, title, least=80):
    """After the key or click of `what`: the one new page the desktop was asked for is the help
    folder's page `expected`, its title the one given, with `least` words or more."""
    before = len(page_asked.seen)
    asked = wait_for("help page asked for by %s" % what, 30, lambda: pages_asked()[before:])
    page_asked.seen = pages_asked()
    if len(asked) != 1 or os.path.basename(asked[0]) != expected or \
            os.path.basename(os.path.dirname(asked[0])) != "sodwickre":
        fail("%s asked for %s, not help/sodwickre/%s" % (what, asked, expected))
    text = open(asked[0], encoding="utf-8").read()
    shown = title_of(text)
    words = len(re.findall(r"[A-Za-z]+", re.sub(r"<[^>]+>", " ", text[text.find("<body>"):])))
    if shown != title:
        fail("%s: %s is titled %r, not %r" % (what, expected, shown, title))
    if words < least:
        fail("%s: %s has %d words, fewer than %d" % (what, expected, words, least))
    print("%s: %s \"%s\", %d words" % (what, expected, shown, words))


page_asked.seen = []


def title_of(text):
    found = re.search(r"<title>(.*?)</title>", text)
    return html.unescape(found.group(1)) if found else ""


a = pictures + "/a.png"
b = pictures + "/b.tga"
c = pictures + "/c.tga"
write_png(a, 400, 300, (255, 255, 255))
editor = subprocess.Popen([program, a], env=env, stderr=subprocess.PIPE, text=True)
try:
    left, top, width, height = wait_for('window "Sodwick Retoucher - a.png"', 120,
                                        lambda: window_geometry("Sodwick Retoucher - a.png"))
    time.sleep(1.0)
    x = XInput()
    # The view fills the window below its bars: its middle lies a little below and right of the
    # window's; the picture is centred in it.
    cx, cy = left + width // 2 + 20, top + height // 2 + 20

    def refocus():
        # A closed dialog takes the keyboard focus with it: a click on the help bar gives it back.
        x.move(cx, top + height - 8)
        x.button(True)
        x.button(False)

    def save_as(path):
        refocus()
        x.keys("Alt_L", "f")
        x.keys("a")
        wait_for('the "Save As" dialog', 60, lambda: window_geometry("Save As"))
        time.sleep(0.5)
        # The file name field has the focus: its text replaced by the new path.
        x.keys("Control_L", "a")
        x.type(path)
        x.keys("Return")
        name = os.path.basename(path)
        wait_for(name, 60, lambda: os.path.exists(path))
        wait_for('title "Sodwick Retoucher - %s"' % name, 60,
                 lambda: window_geometry("Sodwick Retoucher - %s" % name))

    x.move(cx, cy)
    # Help over the picture: the page of the tool in use, the rectangle selection at first.
    x.keys("F1")
    page_asked("F1 over the picture with the rectangle selection", "topic_1322.html", "Select Rectangle")
    x.keys("Alt_L", "t")
    x.keys("d")
    x.stroke(cx - 30, cx + 30, cy - 100)
    x.keys("Control_L", "z")
    x.stroke(cx - 30, cx + 30, cy + 20)
    x.keys("F1")
    page_asked("F1 over the picture with Draw", "topic_1336.html", "Draw")
    # Every item of every menu highlighted (the help bar asks for its prompt), and the dialogs of
    # the Tools and Help menus opened and left with Escape: every text they ask for is there.
    for letter, items in (("f", 8), ("e", 14), ("v", 4), ("t", 10), ("h", 8)):
        x.keys("Alt_L", letter)
        for _ in range(items):
            x.keys("Down", settle=0.05)
        x.keys("Escape", settle=0.1)
        x.keys("Escape", settle=0.2)
    for letter, downs, title in (("t", 4, "Blur Picture"), ("t", 5, "Sharpen Picture"), ("t", 6, "Replace Color"),
                                 ("t", 7, "Color and Brightness"), ("t", 8, "Resize Picture"),
                                 ("t", 9, "Program Settings")):
        refocus()
        x.keys("Alt_L", letter)
        for _ in range(downs):
            x.keys("Down", settle=0.05)
        x.keys("Return")
        dialog = wait_for('the "%s" dialog' % title, 30, lambda: window_geometry(title))
        time.sleep(0.3)
        if title == "Blur Picture":
            # Its Help button, the lowest of the three buttons at its right.
            x.move(dialog[0] + dialog[2] - 48, dialog[1] + 88)
            x.button(True)
            x.button(False)
            page_asked("Blur's Help button", "topic_1341.html", "Blur Picture")
        elif title == "Program Settings":
            x.keys("F1")
            page_asked("F1 in Program Settings", "topic_1347.html", "Program Settings")
        x.keys("Escape")
        wait_for('the "%s" dialog closed' % title, 30, lambda: not window_geometry(title))
    for letter, page, title in (("c", "index.html", "Sodwick Retoucher Help"), ("i", "helpindex.html", "Index"),
                                ("s", "search.html", "Search")):
        refocus()
        x.keys("Alt_L", "h")
        x.keys(letter)
        page_asked("Help's item %s" % letter, page, title, 0)
    save_as(b)
    # Dialogs by the keys alone. Program Settings opens on its selected radio button,
    # "Checkerboard": Down selects "Solid color:"; three Tabs (the colour swatch, the scheme list)
    # reach "Reverse mouse wheel zoom direction", which Space ticks; Return is OK. Resize Picture
    # opens on "Width:", its text selected: 200 replaces it; two Tabs reach "Scale evenly", which
    # Space clears, Shift+Tab goes back to "Height:", 100 replaces its text; Return.
    for downs, title, keys in ((9, "Program Settings", ["Down", "Tab", "Tab", "Tab", "space", "Return"]),
                               (8, "Resize Picture", ["200", "Tab", "Tab", "space", "Shift_L+Tab", "100",
                                                      "Return"])):
        refocus()
        x.keys("Alt_L", "t")
        for _ in range(downs):
            x.keys("Down", settle=0.05)
        x.keys("Return")
        wait_for('the "%s" dialog' % title, 30, lambda: window_geometry(title))
        time.sleep(0.5)
        for key in keys:
            if key.isdigit():
                x.type(key)
            else:
                x.keys(*key.split("+"), settle=0.3)
        wait_for('the "%s" dialog closed by its keys' % title, 30, lambda: not window_geometry(title))
    save_as(c)
    refocus()
    x.keys("Alt_L", "f")
    x.keys("x")
    try:
        editor.wait(60)
    except subprocess.TimeoutExpired:
        editor.kill()
        print(editor.stderr.read()[-3000:])
        fail("the program did not end after File Exit")
    log = editor.stderr.read()
finally:
    if editor.poll() is None:
        editor.kill()
        editor.wait()

if editor.returncode != 0:
    print(log[-3000:])
    fail("exit code %d" % editor.returncode)
strings_complete(log)
# The editor's documents are its own: it makes none of the design program's folders.
made = sorted(os.listdir(home + "/Documents")) if os.path.isdir(home + "/Documents") else []
if made != ["Sodwick Retoucher 2023"]:
    fail("the editor made the documents folders %s, not its own alone" % made)
try:
    w, h, pixel = read_tga(b)
except ValueError as error:
    fail("b.tga: %s" % error)
if (w, h) != (400, 300):
    fail("b.tga is %d x %d" % (w, h))
# Rows of red: the second stroke's, and none of the undone first stroke's.
red_rows = [yy for yy in range(h) if any(pixel(xx, yy) == (255, 0, 0) for xx in range(0, w, 2))]
if not red_rows:
    fail("no red stroke in b.tga")
middle = red_rows[len(red_rows) // 2]
red_columns = [xx for xx in range(w) if pixel(xx, middle) == (255, 0, 0)]
centre = (red_columns[0] + red_columns[-1]) // 2
if pixel(centre, middle) != (255, 0, 0):
    fail("the stroke's centre is %s" % (pixel(centre, middle),))
if red_rows[-1] - red_rows[0] > 40:
    fail("red rows %d to %d: the undone stroke is still there" % (red_rows[0], red_rows[-1]))
for corner in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1), (centre, max(0, red_rows[0] - 30))):
    if pixel(*corner) != (255, 255, 255):
        fail("pixel %s is %s, not white" % (corner, pixel(*corner)))
# What the dialogs stepped by the keys stored: the profile's solid ground (0x010101, the solid
# colour never chosen) and reversed zoom, the picture resized to 200 x 100.
stored = {}
for folder, _, names in os.walk(home + "/.config"):
    for name in names:
        if name == "profile.ini":
            for line in open(os.path.join(folder, name), encoding="utf-8", errors="replace"):
                if "=" in line:
                    stored.setdefault(*line.strip().split("=", 1))
if stored.get("ReverseZoom") != "1" or stored.get("BackColor") != str(0x010101):
    fail("Program Settings by the keys stored ReverseZoom=%s, BackColor=%s (expected 1 and %d)" %
         (stored.get("ReverseZoom"), stored.get("BackColor"), 0x010101))
try:
    cw, ch, _ = read_tga(c)
except ValueError as error:
    fail("c.tga: %s" % error)
if (cw, ch) != (200, 100):
    fail("c.tga, resized by the keys, is %d x %d, not 200 x 100" % (cw, ch))
print("OK: stroke centre (%d, %d) red, undone stroke gone, exit code 0; by the keys: ReverseZoom=1, "
      "BackColor=%d, the picture resized to 200 x 100" % (centre, middle, 0x010101))
