# The program's home with its configuration and cache folders read-only, met by a user without
# root rights (root writes into any folder): the program starts, says once that it cannot keep its
# settings and once that its compiled shaders stay in memory, and runs: a region drawn and the
# design saved where the user may write. Run as root (CI), the program runs as nobody; elsewhere
# the run is skipped, saying so.
import os
import shutil
import stat
import sys

from designer import session as the_session
from designer.session import *  # noqa: F401,F403

NOBODY = 65534


def read_only_home():
    """Before the start: the home the program's user's own, its configuration and cache folders
    (empty but for the session's profile) read-only; the program to run as nobody."""
    if os.geteuid() != 0:
        print("SKIPPED: running the program as another user needs root (CI runs as root)")
        sys.exit(77)
    # The program and the session's home must be reachable by the other user: a build below a
    # folder only its owner may enter cannot be run so.
    for place in (program, home):
        folder = os.path.dirname(os.path.abspath(place))
        while folder != os.path.dirname(folder):
            if not os.stat(folder).st_mode & stat.S_IXOTH:
                print("SKIPPED: %s is closed to other users, so nobody cannot reach %s" % (folder, place))
                sys.exit(77)
            folder = os.path.dirname(folder)
    cache = os.path.join(home, ".cache")
    env.update(XDG_CACHE_HOME=cache)
    for root, folders, files in os.walk(home):
        for name in folders + files:
            os.lchown(os.path.join(root, name), NOBODY, NOBODY)
    os.chown(home, NOBODY, NOBODY)
    for folder in (os.path.join(home, ".config"), cache):
        os.makedirs(folder, exist_ok=True)
        os.chown(folder, 0, 0)
        os.chmod(folder, 0o555)
    # The X server's key, where the program's user may read it.
    if env.get("XAUTHORITY"):
        key = os.path.join(home, ".Xauthority")
        shutil.copyfile(env["XAUTHORITY"], key)
        os.chown(key, NOBODY, NOBODY)
        env.update(XAUTHORITY=key)
    the_session.program_user = NOBODY


def logged(text):
    return log_text().count(text)


def step_read_only_home():
    """Started with the read-only folders: the program runs as nobody, its log says once that the
    settings cannot be kept (permission denied) and once that the compiled shaders stay in memory;
    a region drawn and the design saved into the documents folder, which reads back with it."""
    with open("/proc/%d/status" % designer.pid) as status:
        uid = next(line.split()[1] for line in status if line.startswith("Uid:"))
    check("ro-user", uid == str(NOBODY), "the program running as nobody", "uid %s" % uid)
    settings = [line for line in log_text().splitlines() if "Settings cannot be kept: " in line]
    check("ro-settings", len(settings) == 1 and "Permission denied" in settings[0],
          "the log saying once that the settings cannot be kept, permission denied", settings)
    shaders = logged("compiled shaders are kept in memory for this run")
    check("ro-shaders", shaders == 1, "the log saying once that the compiled shaders stay in memory",
          "%d times" % shaders)
    path = os.path.join(home, "Documents", "read-only-home.swd")
    to_plan()
    region_tool()
    draw_outline([(200, 250), (300, 250), (300, 350), (200, 350)])
    deselect()
    save_as(path)
    check("ro-saved", len(blocks(design_text(path), "Region")) == 1, "the design saved with its region",
          "%d regions" % len(blocks(design_text(path), "Region")))
    check("ro-folders", os.listdir(os.path.join(home, ".cache")) == [], "nothing in the read-only cache folder",
          os.listdir(os.path.join(home, ".cache")))


step_read_only_home.prepare = read_only_home
STEPS = [("read-only-home", step_read_only_home)]
