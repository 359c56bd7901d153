# What a program-level session needs of the X server it runs on: real input through the XTest
# extension, the windows the window manager shows (their titles and places), and screenshots
# of the whole screen read back from the server. Only libX11 and libXtst, through ctypes.
import atexit
import collections
import ctypes
import os
import re
import select
import shutil
import struct
import subprocess
import sys
import time
import zlib


def window_manager_running():
    have = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True)
    return "window id" in have.stdout


def start_window_manager(env, home, skip_reason="the program is driven under a window manager only"):
    """Openbox, with the session's home, unless the display has a window manager already (None
    then). A loaded machine may take a while to bring it up, and its display a while to take
    clients: one that ended at once is started again after a pause. Without openbox the run is
    skipped (exit code 77); one that never comes up fails the run with its output."""
    if window_manager_running():
        return None
    if not shutil.which("openbox"):
        print("SKIPPED: no openbox on PATH (scripts/install-deps.sh installs it); " + skip_reason)
        sys.exit(77)
    log = os.path.join(home, "openbox-output.txt")
    with open(log, "w") as output:
        for attempt in range(6):
            if attempt:
                time.sleep(2)
            wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=output, stderr=subprocess.STDOUT)
            end = time.time() + 60
            while time.time() < end and wm.poll() is None:
                if window_manager_running():
                    return wm
                time.sleep(0.1)
            if wm.poll() is None:
                wm.kill()
                wm.wait()
                break
            print("the window manager ended at start (exit code %d)" % wm.returncode, flush=True)
    print("FAIL: the window manager did not start; its output:\n" + open(log, errors="replace").read()[-1500:])
    sys.exit(1)


def cheap_frames_profile(home, program_folder):
    """The profile a session's program starts with where its task allows: the cheapest frames a
    user can choose (no anti-aliasing, whose edge search was two thirds of a plan frame on the
    software renderer) and nothing else, so that a first start's windows still come.
    program_folder is the profile's folder below ~/.config/Brackenfold."""
    folder = os.path.join(home, ".config", "Brackenfold", program_folder)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "profile.ini"), "w") as f:
        f.write("[Settings]\nAA=0\n")


class RunTime:
    """Where an outside run's time goes, printed as one line when the run ends (the report of
    `make test` sums the lines of every run, scripts/tests/report-tests.py): the program's starts,
    each from its process's start until its first window takes input, and the processor time of
    the driver (screenshots measured) and of the programs it started. The rest is waiting for
    what the programs draw."""
    MARK = "outside-run time:"

    def __init__(self):
        self.begun = time.monotonic()
        self.starting = 0.0
        self.starts = 0
        atexit.register(self.report)

    def started(self, process):
        """The program's process has its first window up and taking input: its age is the time
        its start took (from the process's start time the kernel keeps)."""
        try:
            with open("/proc/%d/stat" % process.pid) as f:
                since_boot = int(f.read().rsplit(")", 1)[1].split()[19]) / os.sysconf("SC_CLK_TCK")
            with open("/proc/uptime") as f:
                age = float(f.read().split()[0]) - since_boot
        except (OSError, ValueError, IndexError):
            return
        self.starting += max(0.0, age)
        self.starts += 1

    def report(self):
        spent = os.times()
        print("%s %.1f s in all; %d program starts %.1f s; processor time: the driver %.1f s, the programs %.1f s"
              % (self.MARK, time.monotonic() - self.begun, self.starts, self.starting, spent.user + spent.system,
                 spent.children_user + spent.children_system), flush=True)


run_time = RunTime()


class XError(Exception):
    pass


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as the pixels need them.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong)]


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


_ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


def check_scheme_icons(check, name, enabled, disabled, note=None):
    """A colour scheme's icons judged through the session's check (named name + "-icons-stand-out"
    and name + "-disabled-icons-fainter"): every enabled icon's ink (Picture.ink) at least 90
    levels from its bar; every disabled one drawn (20 levels) and at most 0.7 of the faintest
    enabled one. The inks are noted first, when a note is given."""
    shown = lambda inks: ", ".join("%s %.0f" % item for item in inks.items())
    if note:
        note("%s: enabled %s; disabled %s" % (name, shown(enabled), shown(disabled)))
    check(name + "-icons-stand-out", min(enabled.values()) >= 90,
          "every enabled icon's ink at least 90 levels from its bar", shown(enabled))
    faintest = min(enabled.values())
    check(name + "-disabled-icons-fainter", all(20 <= ink <= 0.7 * faintest for ink in disabled.values()),
          "every disabled icon's ink 20 to %.0f levels from its bar (0.7 of the faintest enabled)" %
          (0.7 * faintest), shown(disabled))


class Picture:
    """A screenshot: width, height and 8-bit RGB rows, top row first."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]

    def mean(self, left, top, right, bottom):
        """Mean (r, g, b) of the pixels with left <= x < right, top <= y < bottom, or None."""
        left, top = max(0, int(left)), max(0, int(top))
        right, bottom = min(self.width, int(right)), min(self.height, int(bottom))
        n = (right - left) * (bottom - top)
        if right <= left or bottom <= top:
            return None
        sums = [0, 0, 0]
        for y in range(top, bottom):
            row = self.rgb[(y * self.width + left) * 3:(y * self.width + right) * 3]
            for c in range(3):
                sums[c] += sum(row[c::3])
        return tuple(round(s / n) for s in sums)

    def share(self, left, top, right, bottom, test):
        """The share of the rectangle's pixels whose colour passes the test."""
        hits = n = 0
        for y in range(max(0, top), min(self.height, bottom)):
            for x in range(max(0, left), min(self.width, right)):
                n += 1
                hits += bool(test(self.pixel(x, y)))
        return hits / n if n else 0.0

    def share_near(self, left, top, right, bottom, colour, tolerance):
        """The share of the rectangle's pixels within the tolerance of the colour in every channel
        (distance below it), as share() with that test: a channel at a time through a table of
        the bytes that pass, the three joined as bits, so that a whole panel takes milliseconds
        where a test called per pixel took a second or more on a loaded machine."""
        left, top = max(0, int(left)), max(0, int(top))
        right, bottom = min(self.width, int(right)), min(self.height, int(bottom))
        if right <= left or bottom <= top:
            return 0.0
        tables = [bytes(1 if abs(v - colour[c]) < tolerance else 0 for v in range(256)) for c in range(3)]
        hits = 0
        for y in range(top, bottom):
            row = self.rgb[(y * self.width + left) * 3:(y * self.width + right) * 3]
            passing = -1
            for c in range(3):
                passing &= int.from_bytes(row[c::3].translate(tables[c]), "little")
            hits += passing.bit_count()
        return hits / ((right - left) * (bottom - top))

    def ink(self, left, top, right, bottom, inked=20):
        """How far what is drawn in the rectangle (an icon) stands from its ground, the rectangle's
        commonest colour (the bar, or the button's face): the mean brightness difference from it of
        the inked pixels farthest from it."""
        def brightness(c):
            return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]
        box = collections.Counter(self.pixel(x, y) for y in range(max(0, top), min(self.height, bottom))
                                  for x in range(max(0, left), min(self.width, right)))
        if not box:
            return 0.0
        ground = brightness(box.most_common(1)[0][0])
        far = sorted(((abs(brightness(c) - ground), n) for c, n in box.items()), reverse=True)
        total = taken = 0
        for difference, n in far:
            n = min(n, inked - taken)
            total, taken = total + difference * n, taken + n
            if taken == inked:
                break
        return total / taken

    def crop(self, left, top, right, bottom):
        left, top = max(0, left), max(0, top)
        right, bottom = min(self.width, right), min(self.height, bottom)
        rows = b"".join(self.rgb[(y * self.width + left) * 3:(y * self.width + right) * 3] for y in range(top, bottom))
        return Picture(right - left, bottom - top, rows)

    def save_png(self, path):
        stride = self.width * 3
        raw = b"".join(b"\0" + self.rgb[y * stride:(y + 1) * stride] for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        with open(path + ".new", "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(raw, 3)) + chunk(b"IEND", b""))
        import os
        os.replace(path + ".new", path)


def distance(a, b):
    """The largest difference of the three channels."""
    return max(abs(a[i] - b[i]) for i in range(3))


def runs(positions, bridge):
    """The runs [first, last] of increasing positions, a step of at most bridge joining two."""
    found = []
    for p in positions:
        if found and p - found[-1][1] <= bridge:
            found[-1][1] = p
        else:
            found.append([p, p])
    return found


# The toolkit's highlight behind selected text (Qt's standard palette), in the program's edit
# fields; nothing else the programs draw in their panels has it.
SELECTION_HIGHLIGHT = (48, 140, 198)
_RUN_OF_ONES = re.compile(b"\x01+")


def selection_boxes(picture, left, top, right, bottom, tolerance=8):
    """The boxes (left, top, right, bottom) of selected text shown in the rectangle: patches of
    the selection highlight as tall as a line of text (8 to 30 pixels) and at least 4 wide,
    pixels up to 8 apart along a row and 3 rows apart (the glyphs in them) joined; two fields
    one above the other stay apart. A channel at a time through tables of
    the bytes that pass, as Picture.share_near, so that a panel takes milliseconds."""
    left, top = max(0, int(left)), max(0, int(top))
    right, bottom = min(picture.width, int(right)), min(picture.height, int(bottom))
    if right <= left or bottom <= top:
        return []
    tables = [bytes(1 if abs(v - SELECTION_HIGHLIGHT[c]) < tolerance else 0 for v in range(256)) for c in range(3)]
    boxes = []
    for y in range(top, bottom):
        row = picture.rgb[(y * picture.width + left) * 3:(y * picture.width + right) * 3]
        passing = -1
        for c in range(3):
            passing &= int.from_bytes(row[c::3].translate(tables[c]), "little")
        if not passing:
            continue
        for m in _RUN_OF_ONES.finditer(passing.to_bytes(right - left, "little")):
            a, b = left + m.start(), left + m.end()
            near = [box for box in boxes if a <= box[2] + 8 and b >= box[0] - 8 and y <= box[3] + 3]
            joined = [min([a] + [box[0] for box in near]), min([y] + [box[1] for box in near]),
                      max([b] + [box[2] for box in near]), y + 1]
            boxes = [box for box in boxes if box not in near] + [joined]
    return sorted(tuple(b) for b in boxes if 8 <= b[3] - b[1] <= 30 and b[2] - b[0] >= 4)


class Window:
    def __init__(self, wid, title, left, top, width, height):
        self.id, self.title = wid, title
        self.left, self.top, self.width, self.height = left, top, width, height

    @property
    def right(self):
        return self.left + self.width

    @property
    def bottom(self):
        return self.top + self.height

    def at(self, x, y):
        """A point of the window's inside, from its top left."""
        return self.left + x, self.top + y

    def __repr__(self):
        return '"%s" %dx%d+%d+%d' % (self.title, self.width, self.height, self.left, self.top)


class X:
    """One connection to the display for input and screenshots."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        x = self.x11
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XStringToKeysym.restype = ctypes.c_ulong
        x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XDefaultScreen.argtypes = [ctypes.c_void_p]
        x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XGetImage.restype = ctypes.POINTER(_XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XSetErrorHandler.restype = ctypes.c_void_p
        x.XSetErrorHandler.argtypes = [_ErrorHandler]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
        self._attributes = ctypes.create_string_buffer(256)  # room for an XWindowAttributes
        self.display = x.XOpenDisplay(None)
        if not self.display:
            raise XError("no X display")
        self.root = x.XDefaultRootWindow(self.display)
        screen = x.XDefaultScreen(self.display)
        self.width = x.XDisplayWidth(self.display, screen)
        self.height = x.XDisplayHeight(self.display, screen)
        self.pointer = (0, 0)
        # A window that went away between finding it and pinging it is an error of the server's:
        # noted here (Xlib's own handler ends the process).
        self._errors = 0

        def on_error(display, event):
            self._errors += 1
            return 0
        self._on_error = _ErrorHandler(on_error)
        x.XSetErrorHandler(self._on_error)
        self._protocols = x.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        self._ping = x.XInternAtom(self.display, b"_NET_WM_PING", 0)
        self._pings = 0
        # The replies come to the root window, as to a window manager (the toolkit sends them to
        # those that select StructureNotify or SubstructureNotify there, by its version).
        x.XSelectInput(self.display, self.root, (1 << 17) | (1 << 19))
        # Set by the session: a callable giving a window of the program under test (or None), the
        # one that answers pings (see handled()).
        self.answering = None
        self._answering_window = None
        # Whether the window answering() gave stays the one to ask (False: asked again each
        # time, for sessions whose input goes to more than one program).
        self.answering_kept = True

    # ---- input
    # After input, the driver waits for the program to have taken it, not for a fixed time: a
    # ping (_NET_WM_PING, which the window toolkit answers from its event loop, in the order of
    # the events before it) tells that the program's loop has handled every event sent before
    # it; a second ping, sent once that turn's handling of messages is over, that a frame was
    # drawn after them. A loaded
    # machine draws a frame a second or slower, an idle one ten or more: either way each wait
    # lasts as long as the program takes. Before the program has a window that answers, the
    # waits are the fixed pauses they were.

    def flush(self, pause=0.05):
        self.x11.XFlush(self.display)
        time.sleep(pause)

    def _ping_once(self, window, seconds):
        """One ping of the window and its reply: True when it came, False when the window has gone
        or no reply came within the time, None when the window is not known to the server."""
        x = self.x11
        self._pings += 1
        token = self._pings
        event = _XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = self._protocols
        event.xclient.format = 32
        event.xclient.data[0] = self._ping
        event.xclient.data[1] = token
        event.xclient.data[2] = window
        errors = self._errors
        x.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        x.XSync(self.display, 0)
        if self._errors != errors:
            return None
        end = time.time() + seconds
        fd = x.XConnectionNumber(self.display)
        reply = _XEvent()
        while True:
            while x.XPending(self.display):
                x.XNextEvent(self.display, ctypes.byref(reply))
                c = reply.xclient
                if reply.type == 33 and c.message_type == self._protocols and c.data[0] == self._ping \
                        and c.data[1] == token:
                    return True
            left = end - time.time()
            if left <= 0:
                return False
            if not select.select([fd], [], [], min(left, 0.25))[0] and not self._exists(window):
                return None

    def _exists(self, window):
        """Whether the window is still there (a program that closes it answers no ping)."""
        errors = self._errors
        self.x11.XGetWindowAttributes(self.display, window, ctypes.byref(self._attributes))
        self.x11.XSync(self.display, 0)
        return self._errors == errors

    def handled(self, seconds=20, turns=1):
        """Waits until the program has handled the input sent so far (turns pings answered one
        after the other): True. False when the program did not answer within the time (it is busy:
        the caller's own wait for what the screen shows goes on from there); None, after the fixed
        pause of old, when no window of the program is there to answer."""
        self.x11.XFlush(self.display)
        if not self.answering_kept:
            self._answering_window = None
        for attempt in range(2):
            window = self._answering_window
            if window is None and self.answering:
                window = self._answering_window = self.answering()
            if window is None:
                time.sleep(0.05 * turns)
                return None
            for turn in range(turns):
                if turn:
                    # The loop handles messages for 8 ms before its frame: a ping sent later
                    # than that is answered on its next turn, after the frame.
                    time.sleep(0.015)
                answered = self._ping_once(window, seconds)
                if answered is None:
                    break
                if not answered:
                    return False
            else:
                return True
            self._answering_window = None
        time.sleep(0.05 * turns)
        return None

    def drawn(self, seconds=20):
        """Waits until the program has handled the input sent so far and drawn a frame since."""
        return self.handled(seconds, turns=2)

    def move(self, x, y, pause=0.05):
        self.xtst.XTestFakeMotionEvent(self.display, -1, int(x), int(y), 0)
        self.pointer = (int(x), int(y))
        self.handled() if self.answering else self.flush(pause)

    def glide(self, x, y, steps=5, pause=0.02):
        """The pointer moved in steps, as a hand moves it: programs that follow hover see it (the
        program has taken the last step when this returns)."""
        x0, y0 = self.pointer
        for i in range(1, steps + 1):
            px, py = x0 + (x - x0) * i / steps, y0 + (y - y0) * i / steps
            self.xtst.XTestFakeMotionEvent(self.display, -1, int(px), int(py), 0)
            self.pointer = (int(px), int(py))
            # Apart in time, as a hand's steps are: the toolkit merges motions that come at once,
            # and a menu takes a single one for no move at all.
            self.flush(pause)
        if self.answering:
            self.handled()

    def button(self, number, press, pause=0.1):
        self.xtst.XTestFakeButtonEvent(self.display, number, 1 if press else 0, 0)
        self.handled() if self.answering else self.flush(pause)

    def click(self, x, y, number=1, settle=0.3):
        self.glide(x, y)
        if not self.answering:
            time.sleep(0.1)
        self.button(number, True)
        self.button(number, False)
        self.drawn() if self.answering else time.sleep(settle)

    def snap_click(self, x, y, number=1):
        """The pointer taken to the point in one move and the button pressed and let go at once,
        as xdotool's "mousemove X Y click 1" does: the program gets the three together."""
        self.xtst.XTestFakeMotionEvent(self.display, -1, int(x), int(y), 0)
        self.pointer = (int(x), int(y))
        self.xtst.XTestFakeButtonEvent(self.display, number, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.display, number, 0, 0)
        self.flush()

    def right_click(self, x, y, settle=0.6):
        self.click(x, y, 3, settle)

    def wheel(self, up, count=1):
        for _ in range(count):
            self.button(4 if up else 5, True, 0.02)
            self.button(4 if up else 5, False, 0.15)
        if self.answering:
            self.drawn()

    def code(self, name):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        if not code:
            raise XError("no key for " + name)
        return code

    def _key_events(self, codes, pause):
        for c in codes:
            self.xtst.XTestFakeKeyEvent(self.display, c, 1, 0)
            if not self.answering:
                self.flush(pause)
        for c in reversed(codes):
            self.xtst.XTestFakeKeyEvent(self.display, c, 0, 0)
            if not self.answering:
                self.flush(pause)

    def keys(self, *names, settle=0.3):
        """Presses the keys in order and lets them go in reverse: ("Control_L", "z")."""
        self._key_events([self.code(n) for n in names], 0.03)
        self.drawn() if self.answering else time.sleep(settle)

    _names = {"/": "slash", ".": "period", "-": "minus", " ": "space", "_": ("Shift_L", "underscore"),
              ":": ("Shift_L", "colon"), '"': ("Shift_L", "quotedbl"), "'": "apostrophe"}

    def type(self, text):
        for ch in text:
            name = self._names.get(ch, ch)
            if isinstance(name, tuple):
                names = name
            elif ch.isupper():
                names = ("Shift_L", ch.lower())
            else:
                names = (name,)
            self._key_events([self.code(n) for n in names], 0.03)
            if not self.answering:
                time.sleep(0.01)
        # A typed name stirs the file dialogs' completers, which list folders on a thread of
        # their own and pop up on their own time: the pause of old after the last key.
        if self.answering:
            self.drawn()
        time.sleep(0.2)

    def type_path(self, path):
        """A path typed into a file dialog's name field: its folder first, then a pause while the
        dialog's completer lists that folder (on a thread of its own: a list that comes after
        the name pops up over it and takes the Return meant for the dialog), then the name."""
        folder, name = os.path.split(path)
        if folder:
            self.type(folder.rstrip("/") + "/")
            time.sleep(0.5)
        self.type(name)
        time.sleep(0.3)

    # ---- the screen

    def grab(self, left, top, width, height):
        """The raw pixels of a rectangle of the screen, as bytes: cheap enough to tell, many times a
        second, whether the screen there has changed."""
        image = self.x11.XGetImage(self.display, self.root, int(left), int(top), int(width), int(height),
                                   0xFFFFFFFF, 2)
        if not image:
            raise XError("XGetImage failed")
        im = image.contents
        data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        self.x11.XFree(ctypes.cast(im.data, ctypes.c_void_p))
        self.x11.XFree(ctypes.cast(image, ctypes.c_void_p))
        return data

    def screenshot(self):
        image = self.x11.XGetImage(self.display, self.root, 0, 0, self.width, self.height, 0xFFFFFFFF, 2)
        if not image:
            raise XError("XGetImage failed")
        im = image.contents
        if im.bits_per_pixel != 32:
            raise XError("%d bits per pixel" % im.bits_per_pixel)
        width, height, stride = im.width, im.height, im.bytes_per_line
        data = ctypes.string_at(im.data, stride * height)
        if stride != width * 4:
            data = b"".join(data[y * stride:y * stride + width * 4] for y in range(height))
        # little-endian BGRX, the whole screen a channel at a time
        rgb = bytearray(width * height * 3)
        rgb[0::3] = data[2::4]
        rgb[1::3] = data[1::4]
        rgb[2::3] = data[0::4]
        # What XDestroyImage (a macro) does for an image XGetImage made: its data, then itself.
        self.x11.XFree(ctypes.cast(im.data, ctypes.c_void_p))
        self.x11.XFree(ctypes.cast(image, ctypes.c_void_p))
        return Picture(width, height, bytes(rgb))

    # ---- what a panel or task bar does, and what any client may ask of the server

    def pointer_free(self):
        """Whether a client may take the pointer now: a grab of it on the root window succeeds
        (and is let go at once); False when another client holds it (AlreadyGrabbed), as a
        program does that keeps the pointer while another one should have it."""
        x = self.x11
        x.XGrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_uint, ctypes.c_int,
                                   ctypes.c_int, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
        x.XUngrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        # ButtonPress, asynchronous pointer and keyboard, no confining window, no cursor, now.
        answer = x.XGrabPointer(self.display, self.root, 0, 1 << 2, 1, 1, 0, 0, 0)
        x.XUngrabPointer(self.display, 0)
        x.XSync(self.display, 0)
        return answer == 0

    def _to_window_manager(self, window, message, *data):
        event = _XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = self.x11.XInternAtom(self.display, message, 0)
        event.xclient.format = 32
        for i, value in enumerate(data):
            event.xclient.data[i] = value
        # SubstructureRedirect and SubstructureNotify: the window manager's requests.
        self.x11.XSendEvent(self.display, self.root, 0, (1 << 20) | (1 << 19), ctypes.byref(event))
        self.x11.XSync(self.display, 0)

    def activate(self, window):
        """The window brought back and made active as a task bar does when its button is clicked
        (_NET_ACTIVE_WINDOW from a pager); a minimised window is restored so."""
        self._to_window_manager(window, b"_NET_ACTIVE_WINDOW", 2, 0, 0)

    def minimise(self, window):
        """The window minimised as a task bar does (WM_CHANGE_STATE, IconicState)."""
        self._to_window_manager(window, b"WM_CHANGE_STATE", 3)


_tree_line = re.compile(r'^\s*(0x[0-9a-f]+) (?:"(.*)"|\(has no name\)): \((.*?)\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)'
                        r'\s+\+(-?\d+)\+(-?\d+)')


def made_active(x, window, wait_for):
    """Waits, with the session's wait, until the window manager has placed the new window and made
    it active and the program has taken that in: the keyboard is the window's."""
    wait_for('"%s" active' % window.title, 20, lambda: active_window() == window.id)
    x.handled()


def choose_file_type(x, dialog, place):
    """In a file dialog, "Files of type" (its lowest row, under the name field) opened by a click
    and its entry at the 0-based place taken from the top with the arrow keys; then the name field
    (Alt+N) has the keyboard."""
    x.click(dialog.left + dialog.width // 2, dialog.bottom - 24, settle=0.5)
    x.keys("Home", settle=0.1)
    for _ in range(place):
        x.keys("Down", settle=0.1)
    x.keys("Return", settle=0.3)
    x.keys("Alt_L", "n", settle=0.3)


def file_identity(path):
    """The file at the path as (device, inode), or None when there is none: a file renamed into
    place is another file than the one it replaced."""
    try:
        st = os.stat(path)
    except OSError:
        return None
    return st.st_dev, st.st_ino


def renamed_into_place(path, before):
    """Whether a new file has been renamed into place at the path: there, and another file than
    `before` (the path's file_identity before it was written). The programs write their files
    beside them and rename them over their names once complete, so a file that appears so is
    whole, however slowly it was written."""
    now = file_identity(path)
    return now is not None and now != before


def parts_beside(path):
    """The files the programs write beside the path before they rename them over it."""
    folder, name = os.path.split(path)
    return sorted(f for f in os.listdir(folder or ".") if f.startswith(name + ".save-") and f.endswith(".tmp"))


def windows():
    """Every named window of the screen that is shown, from the window manager's tree."""
    result = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True, errors="replace")
    found = []
    for line in result.stdout.splitlines():
        m = _tree_line.match(line)
        if not m or m.group(2) is None:
            continue
        wid = int(m.group(1), 16)
        found.append(Window(wid, m.group(2), int(m.group(8)), int(m.group(9)), int(m.group(4)), int(m.group(5))))
    return found


def viewable(wid):
    result = subprocess.run(["xwininfo", "-id", str(wid)], capture_output=True, text=True, errors="replace")
    return "IsViewable" in result.stdout


def find_window(title, exact=True):
    """The shown window of the title (or whose title starts with it), or None."""
    for w in windows():
        if (w.title == title if exact else w.title.startswith(title)) and w.width > 1 and viewable(w.id):
            return w
    return None


def active_window():
    """The id of the window the window manager has made active, or None."""
    result = subprocess.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], capture_output=True, text=True)
    m = re.search(r"window id # (0x[0-9a-f]+)", result.stdout)
    return int(m.group(1), 16) if m else None


def active_program_window():
    """The active window when it is one of the suite's programs' (their toolkit names their
    windows' class "sodwick"), or None."""
    wid = active_window()
    if not wid:
        return None
    found = subprocess.run(["xprop", "-id", hex(wid), "WM_CLASS"], capture_output=True, text=True,
                           errors="replace").stdout
    return wid if '"sodwick"' in found else None


def active_window_title():
    wid = active_window()
    if not wid:
        return None
    wid = hex(wid)
    name = subprocess.run(["xprop", "-id", wid, "_NET_WM_NAME", "WM_NAME"], capture_output=True, text=True,
                          errors="replace").stdout
    m = re.search(r'= "(.*)"', name)
    return m.group(1) if m else None


def _geometry(wid):
    result = subprocess.run(["xwininfo", "-id", str(wid)], capture_output=True, text=True)
    values = {}
    for line in result.stdout.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    left, top = int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])
    return left, top, left + int(values["Width"]), top + int(values["Height"])


def frame_of(window):
    """The window manager's frame around a window (its title bar above it): the outermost
    window below the root that holds it, as left, top, right, bottom; None when it has none."""
    wid, outer = window.id, None
    while True:
        result = subprocess.run(["xwininfo", "-id", str(wid), "-children"], capture_output=True, text=True)
        m = re.search(r"Parent window id: (0x[0-9a-f]+)", result.stdout)
        if not m or "(the root window)" in result.stdout.split("Parent window id:")[1].splitlines()[0]:
            break
        wid = int(m.group(1), 16)
        outer = wid
    return _geometry(outer) if outer else None


def title_room(window):
    """The title bar's room for a window's title, and the width the title needs there: the window
    manager (openbox, its Clearlooks theme) draws the title in bold 8 pt sans at the screen's
    resolution between the window's icon and its three buttons, which with the gaps between them
    take about five title bar heights, and cuts it short ("Sodwick D…ner 2023") when the frame is narrower. The width of the text is
    ImageMagick's, in the same face."""
    frame = frame_of(window)
    bar = window.top - frame[1] if frame else 0
    dpi = re.search(r"resolution:\s+(\d+)x", subprocess.run(["xdpyinfo"], capture_output=True, text=True).stdout)
    measured = subprocess.run(["convert", "-font", "DejaVu-Sans-Bold", "-pointsize", "8", "-density",
                               dpi.group(1) if dpi else "96", "label:" + window.title, "-format", "%w", "info:"],
                              capture_output=True, text=True, timeout=60)
    text = int(measured.stdout.strip() or 0)
    return (frame[2] - frame[0] if frame else window.width), text + 5 * bar


def changed_share(a, b, left, top, right, bottom, tolerance=24):
    """The share of the rectangle's pixels that differ between two screenshots by more than the
    tolerance in some channel."""
    left, top = max(0, int(left)), max(0, int(top))
    right, bottom = min(a.width, b.width, int(right)), min(a.height, b.height, int(bottom))
    if right <= left or bottom <= top:
        return 0.0
    changed = 0
    for y in range(top, bottom):
        i, end = (y * a.width + left) * 3, (y * a.width + right) * 3
        j = (y * b.width + left) * 3
        ra, rb = a.rgb[i:end], b.rgb[j:j + end - i]
        changed += sum(1 for k in range(0, end - i, 3)
                       if max(abs(ra[k] - rb[k]), abs(ra[k + 1] - rb[k + 1]), abs(ra[k + 2] - rb[k + 2])) > tolerance)
    return changed / ((right - left) * (bottom - top))


def differing_pixels(a, b, left, top, right, bottom, tolerance=40):
    """How many pixels of the rectangle differ between two screenshots by more than the tolerance
    in some channel (a glyph told from another)."""
    left, top = max(0, int(left)), max(0, int(top))
    right, bottom = min(a.width, b.width, int(right)), min(a.height, b.height, int(bottom))
    return sum(1 for y in range(top, bottom) for x in range(left, right) if distance(a.pixel(x, y), b.pixel(x, y)) > tolerance)


def selected_text_same(a, b, box):
    """Whether the two screenshots show the same selected text in the selection box (a box of
    selection_boxes): the glyphs on the highlight, the caret at its right end left out."""
    return differing_pixels(a, b, box[0], box[1], box[2] - 2, box[3]) == 0


def rows_changed(a, b, left, top, right, bottom):
    """How many rows of the rectangle differ at all between two screenshots (a quick test of
    whether anything changed there)."""
    left, top = max(0, int(left)), max(0, int(top))
    right, bottom = min(a.width, b.width, int(right)), min(a.height, b.height, int(bottom))
    count = 0
    for y in range(top, bottom):
        if a.rgb[(y * a.width + left) * 3:(y * a.width + right) * 3] != \
                b.rgb[(y * b.width + left) * 3:(y * b.width + right) * 3]:
            count += 1
    return count


def minimised(wid):
    """Whether the window manager keeps the window minimised (its WM_STATE is IconicState)."""
    found = subprocess.run(["xprop", "-id", str(wid), "WM_STATE"], capture_output=True, text=True,
                           errors="replace").stdout
    return "Iconic" in found
