# The program's home and cache on a small file system (a 64 MB tmpfs), full when the program
# starts and filled again while it runs: the program starts and goes on, a save is refused with
# the reason named, leaving nothing, and the design on disk keeps every byte; once there is room
# again the save is written and the design opens. Mounting needs root
# (CI runs as root): elsewhere, or where mounting is refused, the run is skipped, saying so.
import atexit
import os
import subprocess
import sys

import xsession

from designer import session as the_session
from designer.session import *  # noqa: F401,F403

small = os.path.join(home, "small")
filler = os.path.join(small, "filler")


def mount_small_home():
    """Before the start: the small file system mounted and made the program's home."""
    if os.geteuid() != 0:
        print("SKIPPED: mounting the small file system needs root (CI runs as root)")
        sys.exit(77)
    os.makedirs(small, exist_ok=True)
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64m", "tmpfs", small], capture_output=True,
                             text=True)
    if mounted.returncode != 0:
        print("SKIPPED: mounting a tmpfs is not permitted here: %s" % mounted.stderr.strip())
        sys.exit(77)
    atexit.register(lambda: subprocess.run(["umount", "-l", small]))
    env.update(HOME=small, XDG_CONFIG_HOME=small + "/.config", XDG_DATA_HOME=small + "/.local/share",
               XDG_DOCUMENTS_DIR=small + "/Documents", XDG_CACHE_HOME=small + "/.cache")
    the_session.log_path = os.path.join(small, "Documents/Sodwick Designer 2023/Custom Data/temp/log.txt")
    # The graphics driver's own cache where a new user's is, below the full cache folder: the
    # driver maps its index, which a full disk must not cut short under it.
    env.pop("MESA_SHADER_CACHE_DIR", None)
    env.pop("MESA_GLSL_CACHE_DIR", None)
    # The program starts on the full disk: no settings, no compiled shaders, no log can be kept.
    fill()
    the_session.log_kept_at_start = False


def fill():
    with open(filler, "wb") as f:
        block = b"\0" * (1 << 20)
        try:
            while True:
                f.write(block)
                f.flush()
        except OSError:
            pass
    # What the buffer still held cannot go either.
    st = os.statvfs(small)
    note("full: %d bytes left" % (st.f_bavail * st.f_frsize))


def save_by_menu():
    open_file_menu()
    x.keys("s", settle=1.0)


def error_box():
    return [w for w in dialogs() if w.title == main_title]


def step_full_disk():
    """Started on the full disk: the region panel's small icons drawn; a region drawn, Save As
    refused with an error box, no file left behind; the box closed, space freed: saved. Another
    region drawn, the disk filled again: Save refused with an error box, the file on disk byte for
    byte as it was; the box closed, space freed: Save writes the design with both regions. The log names the refused save's reason and
    says once that the compiled shaders stay in memory and once that the driver's cache is off;
    the design opens again."""
    path = os.path.join(small, "Documents", "full-disk.swd")
    folder = os.path.dirname(path)
    os.makedirs(folder, exist_ok=True)
    before = sorted(os.listdir(folder))
    to_plan()
    region_tool()
    # The panel's small icons, drawn from the strip the program could not cache: the region
    # panel's two "Curve type" buttons.
    icons = settled(area(805, 459, 856, 481), seconds=4).share(*area(805, 459, 856, 481), lambda c: sum(c) < 450)
    check("full-icons", icons > 0.015, "the region panel's curve type icons drawn (dark pixels)",
          "a share of %.3f" % icons)
    draw_outline([(200, 250), (300, 250), (300, 350), (200, 350)])
    deselect()
    file_dialog("a", "Save As", path)
    box = wait_for("the error box of the refused first save", 60, error_box)
    settled((0, 0, x.width, x.height), seconds=4)
    shot("full-disk-0-refused-new")
    check("full-new-refused", sorted(os.listdir(folder)) == before, "nothing left beside the refused new design",
          sorted(set(os.listdir(folder)) - set(before)))
    x.keys("Return", settle=1.0)
    wait_for("the error box to close", 20, lambda: all(w.id != box[0].id for w in dialogs()))
    if xsession.find_window("Save As"):
        x.keys("Escape", settle=1.0)
    wait_for('the "Save As" dialog to close', 20, lambda: xsession.find_window("Save As") is None)
    click(HELPBAR)
    os.remove(filler)
    save_as(path)
    saved = open(path, "rb").read()
    region_tool()
    draw_outline([(400, 250), (500, 250), (500, 350), (400, 350)])
    deselect()
    fill()
    save_by_menu()
    box = wait_for("the error box of the refused save", 60, error_box)
    settled((0, 0, x.width, x.height), seconds=4)
    shot("full-disk-1-refused")
    check("full-refused", open(path, "rb").read() == saved, "the design on disk byte for byte as saved before",
          "it changed")
    x.keys("Return", settle=1.0)
    wait_for("the error box to close", 20, lambda: all(w.id != box[0].id for w in dialogs()))
    os.remove(filler)
    save_by_menu()
    wait_for("the design written once there is room", 60,
             lambda: os.path.getsize(path) != len(saved) and len(blocks(design_text(path), "Region")) == 2)
    reason = "Error writing %s. The file may be in use or the disk may be full." % path
    check("full-named", reason in log_text(), "the log naming the refused save's reason: %r" % reason,
          "not there")
    shaders = log_text().count("compiled shaders are kept in memory for this run")
    check("full-shaders", shaders == 1, "the log saying once that the compiled shaders stay in memory",
          "%d times" % shaders)
    driver = log_text().count("the driver's shader cache is off for this run")
    check("full-driver-cache", driver == 1, "the log saying once that the driver's shader cache is off",
          "%d times" % driver)
    new_design()
    open_by_dialog(path)
    check("full-reopened", (main_title_now() or "").endswith(os.path.basename(path)), "the design open again",
          main_title_now())


step_full_disk.prepare = mount_small_home
STEPS = [("full-disk", step_full_disk)]
