# The sample export (-exportsamples): a program of its own, started beside the session's.
import os
import shutil
import subprocess

import jpegmean
import xsession
from xsession import distance
from designer.session import *  # noqa: F401,F403


# ---- export samples (import): a second program started with "exportsamples" on a sample
# folder of its own home, its question answered with Enter, its outputs checked, its end awaited.


def step_export_samples():
    """exportsamples: a fixture design in the sample folder of a fresh home; the question box
    answered with Enter; for the design a plan, a perspective and a walkthrough JPEG and a list;
    the plan picture unlike the perspective one; the program closes by itself. One design: every
    view waits its frames on the software renderer, minutes on a loaded machine."""
    sample_home = os.path.join(home, "samples-home")
    data = os.path.join(sample_home, "Documents/Sodwick Designer 2023/Custom Data/temp/ExportSamples")
    os.makedirs(data)
    # The program's own sample design (written by scripts/data/make_sample_designs.py): it loads
    # without a message, as an unattended run needs.
    sample = os.path.join(source_dir, "data/samples/Front Garden.swd")
    titles = ["Front Garden"]
    for title in titles:
        shutil.copy(sample, os.path.join(data, title + ".swd"))
    sample_env = dict(env, HOME=sample_home, XDG_CONFIG_HOME=sample_home + "/.config",
                      XDG_DATA_HOME=sample_home + "/.local/share", XDG_DOCUMENTS_DIR=sample_home + "/Documents")
    known = {w.id for w in xsession.windows()}
    output = open(os.path.join(home, "exportsamples-output.txt"), "w")
    exporter = subprocess.Popen([program, "-exportsamples"], env=sample_env, stdout=output, stderr=subprocess.STDOUT,
                                cwd=sample_home)
    try:
        def question():
            fresh = [w for w in xsession.windows() if w.id not in known and w.title.startswith(main_title) and
                     40 < w.width < 800 and xsession.viewable(w.id)]
            return fresh[0] if fresh else None
        box = wait_for("the export's question", 180, question)
        shot("samples-1-question")
        # The box's own text area takes the focus; Enter is its default button, OK.
        x.click(box.left + 24, box.top + 24, settle=0.5)
        x.keys("Return", settle=0.5)
        outputs = [os.path.join(data, "ss", t + suffix) for t in titles
                   for suffix in ("_plan.jpg", "_persp.jpg", "_roamview.jpg")]
        outputs += [os.path.join(data, "list", t + ".txt") for t in titles]

        def written():
            return all(os.path.exists(p) and os.path.getsize(p) > 0 for p in outputs)
        try:
            wait_for("four outputs", 900, written, pause=1.0)
        finally:
            shot("samples-2-after")
        missing = [os.path.basename(p) for p in outputs if not os.path.exists(p)]
        check("samples-outputs", not missing, "four outputs", "missing %s" % missing)
        for t in titles:
            plan = jpegmean.mean_rgb(os.path.join(data, "ss", t + "_plan.jpg"))
            persp = jpegmean.mean_rgb(os.path.join(data, "ss", t + "_persp.jpg"))
            check("samples-%s-views" % t, distance(plan, persp) > 6, "the plan picture unlike the perspective one",
                  "means %s and %s" % (plan, persp))
        try:
            exporter.wait(90)
        except subprocess.TimeoutExpired:
            shot("samples-3-still-running")
            raise StepFailed("the export did not close the program within 90 s of its last output")
        check("samples-closed", exporter.returncode == 0, "exit code 0", "exit code %d" % exporter.returncode)
    finally:
        if exporter.poll() is None:
            exporter.kill()
            exporter.wait()
        output.close()


STEPS = [("export-samples", step_export_samples)]
