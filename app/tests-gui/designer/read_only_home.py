# The program's home with its configuration and cache folders read-only, met by a user bound by
# the folders' modes: the program starts, says once that it cannot keep its settings and once
# that its compiled shaders stay in memory, and runs: a region drawn and the design saved where
# the user may write. Run as root (CI), the program runs with none of root's capabilities (those
# that write past a folder's mode): it keeps its user id, so it reads its build wherever that
# lies, even below a folder only its owner may enter. Where they cannot be dropped, the run is
# skipped, saying so.
import atexit
import os
import subprocess
import sys

from designer import session as the_session
from designer.session import *  # noqa: F401,F403

# Every capability gone, none gained at the program's exec.
DROP = ["setpriv", "--inh-caps=-all", "--bounding-set=-all"]


def read_only_home():
    """Before the start: the configuration and cache folders of the program's home (empty but for
    the session's profile), all they hold, read-only to their owner, the user the program runs as; started as
    root, the program to run without root's capabilities."""
    if os.geteuid() == 0:
        try:
            dropped = subprocess.run([*DROP, "true"], capture_output=True).returncode == 0
        except OSError:
            dropped = False
        if not dropped:
            print("SKIPPED: cannot drop root's capabilities here (setpriv missing or not permitted)")
            sys.exit(77)
        the_session.program_prefix = DROP
    # Given back at the end, so that the build folder can be removed by its owner.
    atexit.register(lambda: [os.chmod(folder, 0o755) for folder, _, _ in os.walk(home)])
    cache = os.path.join(home, ".cache")
    env.update(XDG_CACHE_HOME=cache)
    for top in (os.path.join(home, ".config"), cache):
        os.makedirs(top, exist_ok=True)
        for folder, _, files in os.walk(top):
            for name in files:
                os.chmod(os.path.join(folder, name), 0o444)
            os.chmod(folder, 0o555)


def logged(text):
    return log_text().count(text)


def step_read_only_home():
    """Started with the read-only folders: the program runs as the session's user with no
    capability to write past a folder's mode, its log says once that the settings cannot be kept
    (permission denied) and once that the compiled shaders stay in memory; a region drawn and the
    design saved into the documents folder, which reads back with it."""
    with open("/proc/%d/status" % designer.pid) as status:
        fields = dict(line.split(":", 1) for line in status if ":" in line)
    uid, effective = fields["Uid"].split()[1], int(fields["CapEff"], 16)
    check("ro-user", uid == str(os.geteuid()) and effective == 0,
          "the program running as the session's user, without capabilities",
          "uid %s, capabilities %x" % (uid, effective))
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
