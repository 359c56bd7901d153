#!/usr/bin/env python3
# Sodwick Retoucher on an error it cannot go on from, as a user meets it: started from a program
# folder whose interface theme is missing, it shows "Error opening ..." in a box captioned
# "Error"; Return on the box ends the program with exit code 1 (not a signal) and the message on
# stderr. A second start is ended by SIGTERM while the box is up: the box is cancelled and the
# program ends with exit code 1 within 5 s. Arguments: the program and the source tree;
# SODWICK_SESSION_HOME is the scratch folder.
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import time

program, source = sys.argv[1], sys.argv[2]
scratch = os.environ["SODWICK_SESSION_HOME"]
shutil.rmtree(scratch, ignore_errors=True)
home = scratch + "/home"
folder = scratch + "/program"
os.makedirs(home)


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


# The program folder: the program's own data, each entry linked, all but the theme folder.
os.makedirs(folder + "/data/ui")
open(folder + "/default.ini", "w").close()
for name in ("resources", "help"):
    os.symlink(source + "/" + name, folder + "/" + name)
for name in os.listdir(source + "/data"):
    if name != "ui":
        os.symlink(source + "/data/" + name, folder + "/data/" + name)
for name in os.listdir(source + "/data/ui"):
    if name != "theme":
        os.symlink(source + "/data/ui/" + name, folder + "/data/ui/" + name)

env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share")


def press_return():
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        fail("no X display")
    code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(b"Return"))
    for down in (1, 0):
        xtst.XTestFakeKeyEvent(display, code, down, 0)
        x11.XFlush(display)
        time.sleep(0.05)
    x11.XCloseDisplay(display)


def box_shown():
    result = subprocess.run(["xwininfo", "-name", "Error"], capture_output=True, text=True)
    return result.returncode == 0 and "IsViewable" in result.stdout


def start(again=True):
    editor = subprocess.Popen([program], cwd=folder, env=env, stderr=subprocess.PIPE, text=True)
    end = time.time() + 60
    while not box_shown():
        if editor.poll() is not None:
            errors = editor.stderr.read()
            # The virtual X server refusing a client on a loaded machine is the harness's, not the
            # program's: said, and the start made once more.
            if again and "could not connect to display" in errors:
                print("note: the program could not reach the X server (%r); it starts once more" %
                      errors.strip().splitlines()[0])
                return start(False)
            fail("the program ended (exit code %d) before its error box: %r" % (editor.returncode, errors[-600:]))
        if time.time() > end:
            editor.kill()
            fail('no box "Error"')
        time.sleep(0.2)
    time.sleep(0.5)
    return editor


def finish(editor, what):
    try:
        _, errors = editor.communicate(timeout=5)
    except subprocess.TimeoutExpired:
        editor.kill()
        fail("the program still runs 5 s after " + what)
    if editor.returncode != 1:
        fail("after %s the exit code is %d, not 1 (a negative code is a signal)" % (what, editor.returncode))
    if "Error opening data\\ui\\theme\\" not in errors:
        fail("the message is not on stderr after %s: %r" % (what, errors[-400:]))


editor = start()
press_return()
finish(editor, "Return on the error box")

editor = start()
editor.send_signal(signal.SIGTERM)
finish(editor, "SIGTERM with the error box up")
print("ok: a missing theme ends the program with its message and exit code 1, also under SIGTERM")
