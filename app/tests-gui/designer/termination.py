# The program ended by SIGTERM, as a session's logout ends it: each of these steps ends the
# program, so each runs in a session of its own (ENDING_STEPS).
import os
import signal
import subprocess
import time

import xsession
from designer.session import *  # noqa: F401,F403


# ---- the user task, as a new user does it: one run from the first start to the design opened
# again at the next start


def backup_designs():
    found = []
    for folder, _, files in os.walk(os.path.join(home, "Documents")):
        if os.sep + "AutoBackup" in folder:
            found += [os.path.join(folder, f) for f in files if f.endswith(".swd")]
    return found


def terminated(name):
    """SIGTERM: the program ends within 5 s, exit code 0, "Close complete" its log's last line, the
    changed design kept as its automatic backup (holding the region drawn)."""
    designer.send_signal(signal.SIGTERM)
    began = time.time()
    try:
        designer.wait(5)
    except subprocess.TimeoutExpired:
        shot(name + "-still-running")
        designer.kill()
        designer.wait()
    took = time.time() - began
    ended_by_step.append(name)
    last = log_text().rstrip("\n").split("\n")[-1]
    check(name, took < 5 and designer.returncode == 0 and last.endswith("Close complete"),
          "exit code 0 within 5 s of SIGTERM, the log ending 'Close complete'",
          "%s after %.1f s, exit code %d, the last log line %r" % ("ended" if took < 5 else "killed", took,
                                                                 designer.returncode, last))
    kept = backup_designs()
    check(name + "-backup", kept and any(blocks(design_text(p), "Region") for p in kept),
          "the changed design kept as its automatic backup, with its region", kept or "no backup")


def step_term_dialog():
    """SIGTERM while a modal dialog (Save As) is open over a changed design."""
    to_plan()
    region_tool()
    draw_outline([(200, 250), (400, 250), (400, 450), (200, 450)])
    open_file_menu()
    x.keys("a", settle=0.5)
    wait_for('the "Save As" dialog', 30, lambda: xsession.find_window("Save As"))
    time.sleep(1.0)  # the window manager places and focuses the new window
    shot("term-dialog-1")
    terminated("term-dialog")


def step_term_changed():
    """SIGTERM with a changed design and nothing open over it."""
    to_plan()
    region_tool()
    draw_outline([(200, 250), (400, 250), (400, 450), (200, 450)])
    deselect()
    shot("term-changed-1")
    terminated("term-changed")


STEPS = [("term-dialog", step_term_dialog), ("term-changed", step_term_changed)]
