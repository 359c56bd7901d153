#!/usr/bin/env python3
# Sodwick ZezavPlan as a user meets it, from outside (zezavplan/session.py): steps that each start
# the built photo program in one session's home and on its screen, in groups of related tasks,
# one module a group in zezavplan/ (design_files.py, drawing.py, lights.py, exchange.py, ..., waiting.py).
#
# Usage: zezavplan-program.py PHOTO-PROGRAM DESIGNER-PROGRAM [GROUP | STEP ...]
#   GROUP  every step of that group, in its module's order, in one session (as the ctests
#          zezavplan_program_<group> run them);
#   STEP   that step alone (several names: all they name, in the order of GROUPS and of each
#          group's steps);
#   none   photofile: the design saved as "a.swh", opened again, refused by Sodwick Designer.
# The home is SODWICK_SESSION_HOME; the screenshots are kept there as PNG files.
#   SODWICK_SESSION_HOME=/tmp/photo QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=xcb_egl \
#   xvfb-run -a -s "-screen 0 1024x768x24" python3 photoplan/tests-gui/zezavplan-program.py \
#       build-lean/bin/sodwick-zezavplan build-lean/bin/sodwick-designer drawing
# The showhide group wants a 1280 x 800 screen. Without openbox the run is skipped (exit code 77).
import os
import sys

# Nothing is written below the sources: no compiled copy of the session's modules beside them.
sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(here)), "app", "tests-gui"))

GROUPS = ["design_files", "drawing", "lights", "program", "pictures", "printing", "showhide", "exchange", "waiting", "scene3d"]

if len(sys.argv) < 3:
    print("usage: zezavplan-program.py PHOTO-PROGRAM DESIGNER-PROGRAM [GROUP | STEP ...]; the groups are %s" % GROUPS)
    sys.exit(2)
from zezavplan import session  # noqa: E402
from step_groups import chosen_steps  # noqa: E402

sys.exit(session.run(chosen_steps("zezavplan", GROUPS, sys.argv[3:] or ["photofile"])))
