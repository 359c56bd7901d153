# The photo program waiting for a program it started: Sodwick Retoucher editing a picture,
# Sodwick Designer making a 3D design. The other program takes the mouse and the keys, the
# waiting one draws its own window and takes no input, and it comes back to the front, restored,
# when the other ends, with nothing of what went to the other program.
import subprocess
import time

import picture_editor_trip
import xsession
from zezavplan.session import *  # noqa: F401,F403


# ---- photowait: a picture edited in the Retoucher and a 3D design made in the Designer ----
# Step "photowait": a picture placed on the lawn; its options button (the panel's arrow beside
# the thumbnail), "Edit using Picture Editor..." (picture_editor_trip.py): Sodwick Retoucher opens
# the picture, and a client asking for the pointer gets it (nobody else holds it). Clicks on the
# Retoucher's Flip Horizontal button flip its picture, on its File menu open the menu, on Exit
# and on Yes of the save question end it; the photo program comes back active, its menu bar, tool
# bar, tool box and panel as before (no tool chosen, no menu opened by those clicks), the panel's
# thumbnail flipped. Then Tools > 3D Design Wizard..., Next, "Run Sodwick Designer 2023": the
# photo program is minimised while the Designer runs, and once the Designer is closed by its
# window's close button it is back within 10 s, restored and active. Run again (after a Back to
# the wizard's page, or a No to its question about the design), the photo program restored by
# hand while the Designer runs (as a task bar does) shows its own window and wizard, not the
# Designer's pixels, and takes no input: a click on its Region tool and on the wizard's Cancel
# and Alt+F are dropped, so once the Designer has closed no tool is chosen, no menu open and the
# wizard still open.

# Window points of the photo program's main window (1024 x 768 screen, the window maximised).
PICTURE_TOOL = (610, 56)        # the tool bar's Picture
PICTURE_PLACE = (400, 540)      # on the lawn of the default photograph
PICTURE_OPTIONS = (917, 206)    # the Picture panel's options button beside its thumbnail
THUMBNAIL = (806, 162, 894, 250)
REGION_TOOL = (561, 56)
# The frame around the view: menu bar and tool bar right of Undo and Redo (which the edit
# enables), the tool box, the panel's head.
STILL = [(100, 0, 1024, 92), (0, 92, 44, 400), (700, 96, 1024, 126)]
TOOLS_MENU = (242, 8)
DESIGN_WIZARD_ITEM = (310, 95)  # Tools > 3D Design Wizard...
# Window points of the 3D design wizard.
WIZARD_RUN = (125, 114)
WIZARD_CANCEL = (438, 430)


def unchanged(a, b, main):
    """The largest share of pixels changed between two screenshots in the still parts."""
    shares = []
    for left, top, right, bottom in STILL:
        p, q = main.at(left, top), main.at(right, bottom)
        shares.append(xsession.changed_share(a, b, p[0], p[1], q[0], q[1]))
    return max(shares)


def any_window(title):
    """The window of the title, shown or minimised (its id stays), or None."""
    for w in xsession.windows():
        if w.title.startswith(title) and w.width > 100:
            return w
    return None


def designer_started_by_run(photo, wizard):
    """The wizard's "Run Sodwick Designer 2023": the Designer up, its start-up windows closed."""
    x.click(*wizard.at(*WIZARD_RUN), settle=0.5)
    designer_started(photo, "the wizard")
    settled(6)
    if not any_window(photo_title):
        raise StepFailed("the photo program's window is gone while the Designer runs")


def designer_closed():
    """The Designer closed by its window's close button, its log saying so."""
    designer = main_window("Sodwick Designer")
    frame = xsession.frame_of(designer)
    closes = text_of(designer_log).count("Close complete")
    x.click(frame[2] - 10, (frame[1] + designer.top) // 2, settle=1.0)
    wait_for("Sodwick Designer to close", 60, lambda: text_of(designer_log).count("Close complete") > closes)


def back_in_front(seconds):
    """The seconds until the photo program is shown again, not minimised, and active (one of
    its windows), the Designer gone; None when that took longer."""
    start = time.time()

    def test():
        w = main_window(photo_title)
        return w and not xsession.minimised(w.id) and xsession.active_program_window() and \
            not main_window("Sodwick Designer")
    try:
        wait_for("the photo program back", seconds, test, 0.2)
        return time.time() - start
    except StepFailed:
        return None


def back_to_run_page(page, wizard):
    """After a round trip the wizard is on its page again from which the Designer runs: a
    question it asks about the design answered No (the wizard goes on), a later page left by
    Back."""
    settled(6)
    if [w for w in others(photo_title) if w.title != "3D Design Wizard"]:
        # No to the question keeps the wizard on the page that runs the Designer.
        x.keys("n", settle=1.0)
        settled(6)
        return
    now = settled(6)
    if xsession.changed_share(page, now, wizard.left, wizard.top, wizard.right, wizard.bottom) > 0.01:
        x.click(wizard.left + wizard.width - 312, wizard.top + wizard.height - 27, settle=1.0)
        settled(6)


def run_photo_wait():
    photo, first, points = started_photo_design()
    main = main_window(photo_title)
    x.click(*main.at(*PICTURE_TOOL), settle=1.0)
    settled(4)
    x.click(*main.at(*PICTURE_PLACE), settle=1.0)
    placed = settled(6)
    shot("wait-1-placed")
    thumbnail = main.at(*THUMBNAIL[:2]) + main.at(*THUMBNAIL[2:])
    thumb_before = picture_editor_trip.brown_mask(placed, thumbnail)
    for measured in picture_editor_trip.edit_flipped(x, main.at(*PICTURE_OPTIONS), placed, wait_for,
                                                     lambda: settled(8), shot, "wait-2"):
        check(*measured)
    try:
        wait_for("the photo program active again", 20,
                 lambda: xsession.active_window() == main_window(photo_title).id, 0.2)
        active = True
    except StepFailed:
        active = False
    check("wait-picture-active", active, "the photo program active again after the Retoucher",
          xsession.active_window_title())
    back = settled(8)
    shot("wait-7-back")
    direct, flipped_share = picture_editor_trip.mirrored(thumb_before,
                                                         picture_editor_trip.brown_mask(back, thumbnail))
    check("wait-picture-flipped", direct > 0.03 and flipped_share < direct / 3,
          "the thumbnail mirrored left to right by the edit (over 3 % changed, a third of that mirrored)",
          "%.3f changed, %.3f mirrored" % (direct, flipped_share))
    still = unchanged(placed, back, main)
    check("wait-picture-nothing-after", still < 0.01 and not others(photo_title),
          "menu bar, tool bar, tool box and panel as before the edit, no window but the main one",
          "%.3f changed, windows %s" % (still, others(photo_title)))

    # The 3D design wizard's round trips.
    focus(photo_title)
    x.click(*main.at(*TOOLS_MENU), settle=1.0)
    x.click(*main.at(*DESIGN_WIZARD_ITEM), settle=1.0)
    wizard = wait_for("the 3D design wizard", 30, lambda: xsession.find_window("3D Design Wizard"))
    time.sleep(1.0)
    wizard_next(xsession.find_window("3D Design Wizard") or wizard)
    page = settled(6)
    shot("wait-8-wizard")
    wizard = xsession.find_window("3D Design Wizard")

    # The first: the Designer closed at once; the photo program comes back by itself.
    designer_started_by_run(photo, wizard)
    waiting = any_window(photo_title)
    check("wait-design-minimised", xsession.minimised(waiting.id),
          "the photo program minimised while the Designer runs", waiting)
    designer_closed()
    came = back_in_front(10)
    shot("wait-9-designer-ended")
    check("wait-design-restored", came is not None, "the photo program restored and active within 10 s",
          "still minimised (%s)" % [(w.title, xsession.minimised(w.id)) for w in xsession.windows()
                                    if w.title.startswith(photo_title) or w.title == "3D Design Wizard"])
    if came is None:
        x.activate(any_window(photo_title).id)
        time.sleep(2.0)
    back_to_run_page(page, wizard)

    # The second: the photo program restored by hand while the Designer runs.
    designer_started_by_run(photo, wizard)
    x.activate(any_window(photo_title).id)
    wait_for("the photo program restored by hand", 20, lambda: main_window(photo_title), 0.2)
    restored = settled(8)
    shot("wait-10-restored-by-hand")
    own = unchanged(page, restored, main)
    wizard_area = xsession.changed_share(page, restored, wizard.left, wizard.top, wizard.right, wizard.bottom)
    check("wait-design-draws-itself", own < 0.05 and wizard_area < 0.05,
          "its own window and wizard as before the Designer started (under 5 % changed)",
          "%.3f of the frame and %.3f of the wizard changed" % (own, wizard_area))
    x.click(*main.at(*REGION_TOOL), settle=0.5)
    x.click(*wizard.at(*WIZARD_CANCEL), settle=0.5)
    x.keys("Alt_L", "f", settle=0.5)
    time.sleep(1.0)
    shot("wait-11-clicked-while-waiting")
    x.activate(main_window("Sodwick Designer").id)
    time.sleep(1.0)
    designer_closed()
    if back_in_front(20) is None:
        x.activate(any_window(photo_title).id)
        time.sleep(2.0)
    after = settled(8)
    shot("wait-12-after")
    still = unchanged(page, after, main)
    check("wait-design-nothing-after", still < 0.01 and xsession.find_window("3D Design Wizard"),
          "no tool chosen, no menu opened, the wizard still open", "%.3f changed, wizard %s" %
          (still, xsession.find_window("3D Design Wizard")))
    # The wizard left by its Cancel (and its question, when it asks one, by Yes), the program
    # closed without saving.
    wizard = xsession.find_window("3D Design Wizard")
    if wizard:
        x.click(*wizard.at(*WIZARD_CANCEL), settle=1.0)
        time.sleep(1.0)
        if xsession.find_window("3D Design Wizard"):
            x.keys("Return", settle=1.0)
    wait_for("the wizard to close", 20, lambda: not xsession.find_window("3D Design Wizard"))
    w = main_window(photo_title)
    frame = xsession.frame_of(w)
    x.click(frame[2] - 10, (frame[1] + w.top) // 2, settle=1.0)
    time.sleep(1.0)
    x.keys("n", settle=1.0)
    try:
        photo.wait(40)
    except subprocess.TimeoutExpired:
        photo.terminate()
        photo.wait(20)
    last = text_of(photo_log).rstrip("\n").split("\n")[-1]
    check("wait-closed", photo.returncode == 0 and last.endswith("Close complete"),
          "exit code 0 and the log ending 'Close complete'", "exit code %d, %r" % (photo.returncode, last))


STEPS = [("photowait", run_photo_wait)]
