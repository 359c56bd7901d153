# A picture edited in Sodwick Retoucher from a design program's picture options, driven from
# outside: what the sessions of Sodwick Designer and Sodwick ZezavPlan share. The options
# button's menu is looked at once (closed by Escape), then opened again and its item chosen, the
# button and the item clicked as xdotool clicks (the pointer taken to the point, the press and
# the release at once), the pointer resting on the button first, as a hand leaves it; the Retoucher
# then is driven by clicks alone: its Flip Horizontal button, its File menu, Exit, and Yes of
# its save question. The default picture (a brown dog, its head on the right) comes back flipped.
import time

import xsession

# The options menu's "Edit using Picture Editor..." from the options button, in both programs.
EDIT_FROM_OPTIONS = (-97, 116)
# Window points of the Retoucher's main window (maximised on a 1024 x 768 screen).
EDITOR_FLIP = (549, 56)
EDITOR_FILE = (20, 8)
EDITOR_EXIT = (45, 143)
BROWN = (150, 100, 50)


def brown_mask(picture, box):
    """The pixels of the dog's brown in the box (screen left, top, right, bottom), row by row."""
    left, top, right, bottom = box
    return [[xsession.distance(picture.pixel(xx, y), BROWN) <= 40 for xx in range(left, right)]
            for y in range(top, bottom)]


def mirrored(before, after):
    """The share of the pixels whose brown differs between two masks as they stand, and as the
    second stands mirrored left to right."""
    count = sum(len(row) for row in before) or 1
    direct = sum(a != b for ra, rb in zip(before, after) for a, b in zip(ra, rb))
    flipped = sum(a != b for ra, rb in zip(before, after) for a, b in zip(ra, reversed(rb)))
    return direct / count, flipped / count


def retoucher_window():
    found = [w for w in xsession.windows() if w.title.startswith("Sodwick Retoucher -") and w.width > 700 and
             xsession.viewable(w.id)]
    return found[0] if found else None


def retoucher_gone():
    return not [w for w in xsession.windows() if w.title.startswith("Sodwick Retoucher")]


def edit_flipped(x, options, before, wait_for, settled, shot, prefix):
    """From the screen point of a picture's options button (before: a screenshot of the program
    then), "Edit using Picture Editor...", the picture flipped in the Retoucher by clicks and saved
    by its Exit. The checks it measured, (name, condition, expected, seen) each, once the
    Retoucher has ended; wait_for(what, seconds, test, pause) raises when the time runs out,
    settled() gives a screenshot once the screen is still, shot(name) keeps one."""
    checks = []
    # The menu's white stands 15 levels above a light scheme's panel ground: a small tolerance sees it.
    menu_box = (options[0] - 220, options[1] - 10, options[0] + 20, options[1] + 160)
    # The menu looked at once and left by Escape, then opened again for the edit.
    for look in (True, False):
        x.glide(*options)
        x.snap_click(*options)
        wait_for("the options menu", 20,
                 lambda: xsession.changed_share(before, x.screenshot(), *menu_box, tolerance=8) > 0.2, 0.2)
        time.sleep(0.5)
        if look:
            x.keys("Escape", settle=0.5)
            wait_for("the options menu to close", 20,
                     lambda: xsession.changed_share(before, x.screenshot(), *menu_box, tolerance=8) < 0.05,
                     0.2)
            x.glide(options[0] - 300, options[1] + 300)
    shot(prefix + "-options")
    x.snap_click(options[0] + EDIT_FROM_OPTIONS[0], options[1] + EDIT_FROM_OPTIONS[1])
    editor = wait_for("Sodwick Retoucher", 120, retoucher_window, 0.3)
    time.sleep(1.0)
    editor = retoucher_window() or editor
    opened = settled()
    shot(prefix + "-editor")
    checks.append((prefix + "-editor-pointer", x.pointer_free(),
                   "the pointer free for the Retoucher (a grab of it succeeds)", "AlreadyGrabbed: the caller holds it"))
    canvas = (editor.left + 60, editor.top + 130, editor.right - 20, editor.bottom - 40)
    x.glide(*editor.at(*EDITOR_FLIP))
    x.click(*editor.at(*EDITOR_FLIP), settle=1.0)
    flipped = settled()
    shot(prefix + "-editor-flipped")
    moved = xsession.changed_share(opened, flipped, *canvas)
    checks.append((prefix + "-editor-click", moved > 0.05,
                   "the Retoucher's picture flipped by its button (over 5 % changed)", "%.3f changed" % moved))
    x.click(*editor.at(*EDITOR_FILE), settle=1.0)
    menu = settled()
    shot(prefix + "-editor-menu")
    # The menu opens below its title, over the tool bar's left end.
    shown = xsession.changed_share(flipped, menu, editor.left, editor.top + 20, editor.left + 180, editor.top + 150)
    checks.append((prefix + "-editor-menu", shown > 0.2,
                   "the Retoucher's File menu opened by a click (over 20 % changed)", "%.3f changed" % shown))
    x.click(*editor.at(*EDITOR_EXIT), settle=1.0)

    def question():
        return xsession.find_window("Sodwick Retoucher")
    try:
        box = wait_for("the Retoucher's save question", 15, question, 0.3)
    except Exception:
        # The clicks did not reach it: the keys end it, so that the caller comes back.
        x.keys("Escape", settle=0.5)
        x.keys("Alt_L", "f", settle=0.8)
        x.keys("x", settle=1.0)
        box = wait_for("the Retoucher's save question", 30, question, 0.3)
    time.sleep(0.5)
    box = question() or box
    shot(prefix + "-editor-question")
    # Yes, the first of its three buttons at its foot.
    x.click(box.left + box.width * 22 // 100, box.bottom - 20, settle=1.0)
    try:
        wait_for("the Retoucher to end", 15, retoucher_gone, 0.3)
    except Exception:
        x.keys("Return", settle=1.0)
        wait_for("the Retoucher to end", 60, retoucher_gone, 0.3)
    return checks
