# The background photograph: imported by the picture wizard, chosen in the Background
# Picture dialog.
import os
import re
import shutil
import subprocess
import time

import xsession
from imagemagick import identified, pixels_differing
from zezavplan.session import *  # noqa: F401,F403


# ---- photopicwiz: a background photograph imported by the picture wizard ----
# Step "photopicwiz": Tools > Picture Import Wizard..., the first
# type ("Background Zezav ..."), a 2:1 JPEG of an installed package chosen in the dialog the
# picture page opens, Next, Next, Finish: the copy in "picture2/background/Custom/" named as the
# JPEG it holds (identify reads a JPEG, no ".tga" beside it), its pixels the original's (compare),
# the message 6576, the view showing the new photograph; saved with "BackPicTex" naming the copy
# and "DrawingSize" 400 x 200, opened again and saved once more with the same lines.

# A 2048 x 1024 photograph of assimp-testmodels.
PICWIZ_PHOTOGRAPH = "/usr/share/assimp/models/LWO/LWO2/MappingModes/earthSpherical.jpg"


def new_photograph_shown(view, before):
    """The view's mean colour once it has moved more than 6 levels from before (within a minute),
    or None."""
    def changed():
        now = x.screenshot().mean(*view)
        return now if now and before and max(abs(a - b) for a, b in zip(now, before)) > 6 else None
    try:
        return wait_for("the view to show the new photograph", 60, changed, 0.5)
    except StepFailed:
        return None


def background_lines(path):
    """A saved design's "BackPicTex" and "DrawingSize" lines."""
    text = text_of(path)
    return ([l for l in text.splitlines() if l.startswith("BackPicTex=")],
            [l for l in text.splitlines() if l.startswith("DrawingSize=")])


def run_photo_picture_wizard():
    import re
    photo = subprocess.Popen([photo_program], env=env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    first = close_start_windows(photo, photo_title, photo_log)
    main = main_window(photo_title)
    view = (main.left + 60, main.top + 120, main.right - 320, main.bottom - 80)
    before = first.mean(*view)
    # The user's own copy of it, whose name sorts after the program's background pictures
    # (photobackground picks the first of them in the browser, which lists this one too).
    source = os.path.join(home, "yard.jpg")
    shutil.copyfile(PICWIZ_PHOTOGRAPH, source)
    wizard = open_picture_wizard(settle=1.0)
    shot("picwiz-1-welcome")

    def next_button():
        wizard_next(wizard)

    next_button()
    typed = shot("picwiz-2-type")
    # The type box's face (the page's 10, 62 to 350, 102; the page 21, 21 into the wizard): its
    # dark columns, right of the type's icon, end in the box's arrow standing alone, no wider than
    # itself and apart from the type's name, which ran under it.
    left, top = wizard.at(21 + 40, 21 + 62 + 10)
    right, bottom = wizard.at(21 + 350 - 2, 21 + 102 - 10)
    runs = xsession.runs([px for px in range(left, right)
                          if any(sum(typed.pixel(px, py)) < 400 for py in range(top, bottom))], 2)
    arrow_apart = len(runs) >= 2 and runs[-1][1] - runs[-1][0] <= 20 and runs[-1][0] - runs[-2][1] >= 4
    check("picwiz-type-name-clear-of-arrow", arrow_apart,
          "the type's name ending clear of the box's arrow (a last dark run at most 20 wide, 4 apart)",
          runs[-3:])
    wizard_picture_page(wizard, source)
    # The preview (the page's 10, 56 to 350, 190, 340 x 134): the 2:1 photograph fitted by its
    # proportions, its full height taken, so 268 pixels wide (its oceans reach its sides; its
    # poles' ice, near white, is the page's ground), not stretched over the preview's 340.
    left, top = wizard.at(21 + 10, 21 + 56)
    right, bottom = wizard.at(21 + 350, 21 + 190)
    time.sleep(1.0)
    previewed = shot("picwiz-3-picture")
    ground = previewed.pixel(left - 6, top + 40)
    inked = [px for py in range(top + 1, bottom - 1, 2) for px in range(left + 1, right - 1)
             if xsession.distance(previewed.pixel(px, py), ground) > 40]
    width = max(inked) - min(inked) + 1 if inked else 0
    note("picwiz: the preview's photograph from x %s to %s, %d wide (2 x 134 = 268 in its proportions)" %
         (min(inked) if inked else None, max(inked) if inked else None, width))
    check("picwiz-preview-proportions", abs(width / 268.0 - 1) <= 0.03,
          "the 2:1 photograph previewed in its proportions: 268 pixels wide at the preview's 134 (within 3 %)",
          width)
    next_button()
    shot("picwiz-4-destination")
    next_button()
    shot("picwiz-5-final")
    next_button()
    def message_box():
        return [w for w in xsession.windows() if w.title == "Sodwick ZezavPlan 2023" and xsession.viewable(w.id)
                and 40 < w.width < 700] or None
    box = wait_for("the message that the background was imported", 60, message_box)[0]
    shot("picwiz-6-message")
    x.keys("Return", settle=1.0)
    if message_box():
        # OK at the box's lower right.
        x.click(box.left + box.width - 52, box.top + box.height - 24, settle=1.0)
    wait_for("the message to close", 30, lambda: message_box() is None)
    wait_for("the wizard to close", 30, lambda: xsession.find_window("Picture Import Wizard") is None)
    folder = os.path.join(home, "Documents/Sodwick Designer 2023/Custom Data/picture2/background/Custom")
    copies = sorted(n for n in os.listdir(folder) if n.startswith("yard.")) if os.path.isdir(folder) else []
    copy = os.path.join(folder, copies[0]) if copies else None
    kind = identified(copy) if copy else None
    apart = pixels_differing(source, copy) if copy else None
    note("picwiz: copies %s, identify %s, compare %s pixels apart" % (copies, kind, apart))
    check("picwiz-copy-named-by-content", copies == ["yard.jpg"] and kind == "JPEG",
          "one copy, yard.jpg, that identify reads as a JPEG", (copies, kind))
    check("picwiz-copy", apart == 0 and open(copy, "rb").read() == open(source, "rb").read(),
          "the copy's pixels (and bytes) the photograph's", apart)

    seen = new_photograph_shown(view, before)
    shot("picwiz-7-photograph")
    check("picwiz-view", seen is not None, "the view's colour moved from %r" % (before,), seen)

    saved = os.path.join(designs, "picwiz.swh")
    file_dialog(photo_title, "a", "Save As", saved)
    wait_for("picwiz.swh on disk", 30, lambda: os.path.isfile(saved) and os.path.getsize(saved) > 0)
    wait_for("the Save As dialog to close", 20, lambda: xsession.find_window("Save As") is None)
    back, size = background_lines(saved)
    check("picwiz-backpictex", back and back[0].lower().endswith("custom\\yard.jpg"),
          '"BackPicTex" naming Custom\\yard.jpg', back)
    check("picwiz-drawing-size", size and re.match(r"DrawingSize=400(\.0+)?,200(\.0+)?$", size[0].strip()),
          '"DrawingSize" 400 x 200', size)
    file_dialog(photo_title, "o", "Open", saved)
    wait_for("the title naming picwiz.swh", 60, lambda: (main_window(photo_title) and
                                                      main_window(photo_title).title.endswith("picwiz.swh")))
    again = os.path.join(designs, "picwiz-again.swh")
    file_dialog(photo_title, "a", "Save As", again)
    wait_for("picwiz-again.swh on disk", 30, lambda: os.path.isfile(again) and os.path.getsize(again) > 0)
    check("picwiz-reopened", background_lines(again) == (back, size), "the reopened design keeps both lines",
          background_lines(again))
    quit_by_close(photo, photo_title, photo_log, "picwiz-closed")


# ---- photopicwizcancel: the picture wizard closes at once when the user leaves it ----
# Step "photopicwizcancel": the welcome window's picture import item, as a new user takes it
# while the program still builds its first frames, the toolbar's "Picture Import Wizard" button
# twice (its command opens the wizard while the button is still held down) and Tools > Picture
# Import Wizard...; the wizard is left on its first page by its Cancel button, by its frame's
# close button, by Cancel again and by Esc: each time it is gone within 3 s.


def leave_picture_wizard(how, wizard, name):
    """The wizard left by its Cancel button, Esc or its frame's close button: whether it was gone
    within 3 s of the input."""
    shot("picwizcancel-%s-open" % name)
    asked = time.time()
    if how == "cancel":
        # Cancel, right of Next at the frame's foot.
        x.click(wizard.left + wizard.width - 138, wizard.top + wizard.height - 27)
    elif how == "escape":
        x.keys("Escape")
    else:
        frame = xsession.frame_of(wizard)
        x.click(frame[2] - 10, (frame[1] + wizard.top) // 2)
    try:
        wait_for("the wizard to close", 20, lambda: xsession.find_window("Picture Import Wizard") is None, 0.1)
    except StepFailed:
        pass
    took = time.time() - asked
    shot("picwizcancel-%s-closed" % name)
    gone = xsession.find_window("Picture Import Wizard") is None
    check("picwizcancel-" + name, took < 3.0 and gone, "the wizard closed within 3 s", "%.1f s" % took)
    return gone


def run_photo_picture_wizard_cancel():
    photo = subprocess.Popen([photo_program], env=env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    end = time.time() + 300
    while not xsession.find_window("Welcome") and time.time() < end and photo.poll() is None:
        if xsession.find_window("Video Card Compatibility Check"):
            click_until_closed("Video Card Compatibility Check",
                               lambda w: w.at(w.width * 237 // 270, w.height * 231 // 250), photo)
        time.sleep(0.3)
    # The welcome window's fourth item: the picture wizard, before the first frames are there.
    click_until_closed("Welcome", lambda w: w.at(int(387 * w.width / 580), int(297 * w.width / 580)), photo)
    wizard = wait_for("the picture wizard", 60, lambda: xsession.find_window("Picture Import Wizard"))
    time.sleep(0.5)
    if leave_picture_wizard("cancel", xsession.find_window("Picture Import Wizard") or wizard, "welcome-cancel"):
        # The welcome window again, as nothing was imported: a new design from it.
        close_start_windows(photo, photo_title, photo_log)
        for by_toolbar, how, name in ((True, "close", "toolbar-close"), (True, "cancel", "toolbar-cancel"),
                                      (False, "escape", "menu-escape")):
            if not leave_picture_wizard(how, open_picture_wizard(by_toolbar), name):
                break
    quit_by_close(photo, photo_title, photo_log, "picwizcancel-closed")


# ---- photobackground: the background photograph chosen in its settings dialog ----
# Step "photobackground": Settings > Background Picture... opens
# "Background Picture Settings", its preview showing the design's photograph; a click on its preview opens the picture browser on the
# background pictures (sorted by name: house_classic.jpg, 4:3, then house_wide.jpg, 2:1); the
# 4:3 one chosen, OK, and the dialog's OK: the view shows the new photograph, the design is
# 200 high and 4/3 of that wide ("DrawingSize" 266.67 x 200, "BackPicTex" naming the picture),
# kept when the saved design is opened again.


BACKDLG_UNITS = (235, 113)    # the dialog's inside in base units
BACKDLG_PREVIEW = (111, 35)   # the preview's middle
BACKDLG_OK = (203, 14)        # OK, at the top right


def run_photo_background():
    import re
    photo, first, points = started_photo_design()
    main = main_window(photo_title)
    view = (main.left + 60, main.top + 120, main.right - 320, main.bottom - 80)
    before = first.mean(*view)
    dialog = None
    for _ in range(3):
        focus(photo_title)
        x.keys("Escape", settle=0.3)
        x.keys("Alt_L", "s", settle=0.8)
        x.keys("b", settle=1.0)
        try:
            dialog = wait_for("the background dialog", 30,
                              lambda: xsession.find_window("Background Picture Settings"))
            break
        except StepFailed:
            x.keys("Escape", settle=0.5)
    if not dialog:
        raise StepFailed("Settings > Background Picture... opened no dialog")
    time.sleep(1.0)
    dialog = xsession.find_window("Background Picture Settings") or dialog
    shot("background-1-dialog")

    def dialog_at(units):
        return (dialog.left + dialog.width * units[0] // BACKDLG_UNITS[0],
                dialog.top + dialog.height * units[1] // BACKDLG_UNITS[1])

    # The preview shows the photograph the design shows (this design names none of its own: the
    # default one, a house between sky and lawn), not an empty frame: three colours of it each
    # cover a tenth of the preview's middle.
    middle = dialog_at(BACKDLG_PREVIEW)
    preview = x.screenshot().crop(middle[0] - 36, middle[1] - 32, middle[0] + 36, middle[1] + 32)
    counts = {}
    for i in range(0, len(preview.rgb), 3):
        counts[preview.rgb[i:i + 3]] = counts.get(preview.rgb[i:i + 3], 0) + 1
    large = sorted((n for n in counts.values() if n >= len(preview.rgb) // 30), reverse=True)
    check("background-preview", len(large) >= 3, "the preview showing the design's photograph",
          "colours covering a tenth of its middle: %d (pixels %s)" % (len(large), large[:4]))
    x.click(*dialog_at(BACKDLG_PREVIEW), settle=1.0)
    browser = wait_for("the picture browser", 60, lambda: xsession.find_window("Choose artwork"))
    time.sleep(1.0)
    browser = xsession.find_window("Choose artwork") or browser
    grid_left = browser.left + 222
    settled(12)
    shot("background-2-browser")
    columns = max(1, (browser.width - 222 - 16) // 122)
    note("browser %r, %d columns" % (browser, columns))
    # The first cell: house_classic.jpg.
    x.click(grid_left + 61, browser.top + 55, settle=1.0)
    shot("background-3-chosen")
    x.click(browser.right - 126, browser.bottom - 15, settle=1.0)
    wait_for("the browser to close", 30, lambda: xsession.find_window("Choose artwork") is None)
    shot("background-4-dialog-again")
    x.click(*dialog_at(BACKDLG_OK), settle=1.0)
    wait_for("the dialog to close", 30, lambda: xsession.find_window("Background Picture Settings") is None)

    seen = new_photograph_shown(view, before)
    shot("background-5-photograph")
    check("background-view", seen is not None, "the view's colour moved from %r" % (before,), seen)

    def size_of(lines):
        m = re.match(r"DrawingSize=([-0-9.e]+),([-0-9.e]+)$", lines[0].strip()) if lines else None
        return (float(m.group(1)), float(m.group(2))) if m else None

    saved = saved_as("background.swh")
    back, size = background_lines(saved)
    check("background-backpictex", back and back[0].lower().endswith("house_classic.jpg"),
          '"BackPicTex" naming house_classic.jpg', back)
    wh = size_of(size)
    check("background-drawing-size", wh is not None and abs(wh[0] - 266.67) < 0.01 and abs(wh[1] - 200) < 0.01,
          '"DrawingSize" 266.67 x 200', size)
    again = reopen_and_save_again(saved, "background")
    check("background-reopened", background_lines(again) == (back, size), "the reopened design keeps both lines",
          background_lines(again))
    quit_by_close(photo, photo_title, photo_log, "background-closed")


STEPS = [("photopicwiz", run_photo_picture_wizard), ("photopicwizcancel", run_photo_picture_wizard_cancel),
         ("photobackground", run_photo_background)]
