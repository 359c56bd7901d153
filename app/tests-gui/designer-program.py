#!/usr/bin/env python3
# Sodwick Designer as a user meets it, from outside: one start of the built program with a fresh
# home, real X input and measured screenshots (designer/session.py), running steps, one per
# capability the program joins up. The steps come in groups of related user tasks, one module a
# group in designer/ (drawing.py, hardscape.py, swimming_pools.py, ...).
#
# Usage: designer-program.py PROGRAM [GROUP | STEP ...]
#   GROUP  every step of that group, in its module's order, in one session (as the ctest
#          designer_program_<group> runs it; a group of more than some four minutes runs as a
#          few ctests, designer_program_<group>_<part>, each naming its steps: app/folder.cmake);
#   STEP   that step alone (several names: all they name, in the order of GROUPS and of each
#          group's steps);
#   none   every step but those that end the program.
# The home is SODWICK_SESSION_HOME; the screenshots of each step are kept there as PNG files.
# One step by hand:
#   SODWICK_SESSION_HOME=/tmp/session QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=xcb_egl \
#   xvfb-run -a -s "-screen 0 1024x768x24" python3 app/tests-gui/designer-program.py \
#       build-lean/bin/sodwick-designer snap
# Without openbox the run is skipped (exit code 77).
import os
import sys

# Nothing is written below the sources: no compiled copy of the session's modules beside them.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

GROUPS = ["drawing", "panels", "frame", "user_task", "navigation", "termination", "accessories", "modeling",
          "buildings", "hardscape", "plan_drawing", "overlay_pictures", "plants", "lighting", "daylight", "water",
          "swimming_pools", "wizards", "pictures_wizards", "walkthrough", "samples", "full_disk", "read_only_home", "waiting"]
# These end the program (SIGTERM): each runs in a session of its own, after the steps before it.
ENDING_STEPS = {"term-dialog", "term-changed", "print-ended"}
# These judge the perspective's picture as a new user's quality draws it (the plants' models
# point by point, anti-aliased): their sessions keep the new user's profile. The others start
# with the cheapest frames (no anti-aliasing: a frame costs a quarter on the software renderer).
FULL_QUALITY_STEPS = {"task"}
# These change the program's home before it starts: each runs in a session of its own.
OWN_HOME_STEPS = {"full-disk", "read-only-home"}

if len(sys.argv) < 2:
    print("usage: designer-program.py PROGRAM [GROUP | STEP ...]; the groups are %s" % GROUPS)
    sys.exit(2)
from designer import session  # noqa: E402
from step_groups import chosen_steps  # noqa: E402

steps = chosen_steps("designer", GROUPS, sys.argv[2:])
if not sys.argv[2:]:
    steps = [(name, step) for name, step in steps if name not in ENDING_STEPS | OWN_HOME_STEPS]
# A step may need its home made ready before the program starts (a file system of its own).
session.start([step.prepare for _, step in steps if hasattr(step, "prepare")],
              cheap_frames=not any(name in FULL_QUALITY_STEPS for name, _ in steps))
sys.exit(session.run(steps))
