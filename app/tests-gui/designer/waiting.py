# The program waiting for one it started: a picture edited in Sodwick Retoucher. The Retoucher
# takes the mouse and the keys, and none of what went to it reaches this program afterwards.
import picture_editor_trip
import xsession
from designer.session import *  # noqa: F401,F403

PICTURE_BUTTON = (593, 95)          # the Landscape tab's Picture
PICTURE_PLACE = (370, 560)          # on the ground in the perspective
PICTURE_OPTIONS = (917, 249)        # the Picture panel's options button beside its thumbnail
PICTURE_THUMBNAIL = (806, 205, 894, 293)
# The frame around the view: the tabs and the tool bar right of Undo and Redo, the tool box, the
# panel's head.
STILL = [(100, 40, 1024, 132), (0, 138, 44, 600), (700, 140, 1024, 175)]


def step_picture_wait():
    """Landscape > Picture, a picture placed on the ground; its options button, "Edit using
    Picture Editor...": Sodwick Retoucher opens the picture, and a client asking for the pointer
    gets it (nobody else holds it). Clicks on the Retoucher's Flip Horizontal button flip its
    picture, on its File menu open the menu, on Exit and on Yes of the save question end it; the
    program comes back active, its tabs, tool bar, tool box and panel as before (no tool chosen by
    those clicks, Rock Border below the Retoucher's Flip button among them, no menu opened), the
    panel's thumbnail flipped."""
    tool(LANDSCAPE_TAB, PICTURE_BUTTON, "Picture")
    click_seen(at(*PICTURE_PLACE), area(*PANEL), "the picture placed")
    placed = settled((0, 0, x.width, x.height), 8)
    shot("picture-wait-1-placed")
    thumbnail = area(*PICTURE_THUMBNAIL)
    before = picture_editor_trip.brown_mask(placed, thumbnail)
    # While the Retoucher runs, the input waits for whichever program is active.
    answering, kept = x.answering, x.answering_kept
    x.answering, x.answering_kept = xsession.active_program_window, False
    try:
        measured = picture_editor_trip.edit_flipped(x, at(*PICTURE_OPTIONS), placed, wait_for,
                                                    lambda: settled((0, 0, x.width, x.height), 8), shot,
                                                    "picture-wait-2")
    finally:
        x.answering, x.answering_kept = answering, kept
    for name, condition, expected, seen in measured:
        check(name, condition, expected, seen)
    active = None
    try:
        active = wait_for("the program active again", 20,
                          lambda: main_window() and xsession.active_window() == main_window().id, 0.2)
    except StepFailed:
        pass
    back = settled((0, 0, x.width, x.height), 8)
    shot("picture-wait-3-back")
    check("picture-wait-active", active, "the program active again after the Retoucher",
          xsession.active_window_title())
    direct, flipped = picture_editor_trip.mirrored(before, picture_editor_trip.brown_mask(back, thumbnail))
    check("picture-wait-flipped", direct > 0.03 and flipped < direct / 3,
          "the thumbnail mirrored left to right by the edit (over 3 % changed, a third of that mirrored)",
          "%.3f changed, %.3f mirrored" % (direct, flipped))
    still = max(xsession.changed_share(placed, back, *area(*box)) for box in STILL)
    opened = [w.title for w in dialogs()]
    check("picture-wait-nothing-after", still < 0.01 and not opened,
          "tabs, tool bar, tool box and panel as before the edit, no window but the main one",
          "%.3f changed, windows %s" % (still, opened))
    escape_all()


STEPS = [("picture-wait", step_picture_wait)]
