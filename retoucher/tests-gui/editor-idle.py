#!/usr/bin/env python3
# Sodwick Retoucher left alone with a picture open: over 10 s it uses under 1 % of a core (its
# view is not redrawn while nothing changes), and SIGTERM then ends it with exit code 0.
# Arguments: the program; SODWICK_SESSION_HOME is the home.
import os
import shutil
import signal
import struct
import subprocess
import sys
import time
import zlib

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
editor = subprocess.Popen([program, picture], env=env, stderr=subprocess.DEVNULL)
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
    editor.send_signal(signal.SIGTERM)
    try:
        code = editor.wait(5)
    except subprocess.TimeoutExpired:
        fail("SIGTERM did not end the idle program within 5 s")
    if code != 0:
        fail("after SIGTERM the exit code is %d, not 0" % code)
finally:
    if editor.poll() is None:
        editor.kill()
print("ok: idle under 1 % of a core, ended by SIGTERM")
