# The round trips a user starts from the photo program's own buttons and commands, each program
# started by the one before it as a user's click starts it: the Background Picture dialog's
# "Edit using the Picture Editor..." (Sodwick Retoucher flips the photograph, saves it and ends:
# the flipped photograph comes back behind the design), the 3D Design Wizard's "Run Sodwick
# Designer 2023" (the designer finds no exchange file made for it, says how to come back in a
# wrapped notice, opens the sample there and hands it back) and the 3D Design panel's "Edit..."
# (the designer opens the design handed over, again with its wrapped notice). The designers'
# File menus and every program's recent-file list never name a file of a round trip.
import os
import subprocess
import time

import make_photo_data
import xsession
from zezavplan.session import *  # noqa: F401,F403

retoucher_program = os.path.join(os.path.dirname(photo_program), "sodwick-retoucher")
sample = os.path.join(source_dir, "data", "samples", "Front Garden.swd")


def started_child(program, parent, seen=()):
    """The process of the program (its path as the first word of its command line) that the
    parent process started and that is not one of seen: its id and words, or None. Other
    sessions run the same programs at the same time: only the parent's own child counts."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) in seen:
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                if int(f.read().rsplit(")", 1)[1].split()[1]) != parent.pid:
                    continue
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                words = [w.decode(errors="replace") for w in f.read().split(b"\0")[:-1]]
        except (OSError, ValueError, IndexError):
            continue
        if words and words[0] == program:
            return int(entry), words
    return None


def running(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def native(path):
    """A path as the programs pass it between them (their stored form may use backslashes)."""
    return path.replace("\\", "/")


def photo_back(name):
    """The photo program's window once the program it waited for has ended. A caller left
    minimised is restored as a user restores it, from the window list, and said (its own
    fault, not this group's)."""
    try:
        wait_for("the photo program's window", 3, lambda: main_window(photo_title))
    except StepFailed:
        note("%s: the photo program stayed minimised; restored from the window list" % name)
        for w in xsession.windows():
            if w.title.startswith(photo_title):
                subprocess.run(["xdotool", "windowactivate", str(w.id)], env=env, capture_output=True)
        wait_for("the photo program's window", 20, lambda: main_window(photo_title))
    return settled(10)


def photo_wizard():
    """The photo program's 3D Design Wizard (the designer's notice of that title is narrower)."""
    return [w for w in xsession.windows()
            if w.title == "3D Design Wizard" and w.width > 520 and xsession.viewable(w.id)]


def text_lines(picture, left, top, right, bottom):
    """The lines of dark text inside a rectangle: runs of rows holding ink, and the rightmost
    inked column."""
    lines, rightmost, inked = 0, None, False
    for y in range(int(top), int(bottom)):
        row = [px for px in range(int(left), int(right)) if sum(picture.pixel(px, y)) < 300]
        if row:
            rightmost = max(rightmost or 0, max(row))
        lines += bool(row) and not inked
        inked = bool(row)
    return lines, rightmost


def designer_round_trip(name, photo, seen, handed_over):
    """The designer the photo program started: its command line read, the exchange files
    checked while it runs, its compatibility box and its notice closed by clicks, the notice's
    text measured. Its id and words."""
    found = wait_for("Sodwick Designer started by the photo program", 60,
                     lambda: started_child(designer_program, photo, seen), 0.1)
    pid, words = found
    check(name + "-words", len(words) == 5 and words[1] == "-editdesign" and words[3] == photo_title,
          'the designer, "-editdesign", the result file, "%s", the design file' % photo_title, words)
    result, design = (native(words[2]), native(words[4])) if len(words) == 5 else ("", "")
    # The designer writes the result file when it closes: while it runs there is none.
    check(name + "-no-result-file", not os.path.exists(result), "no result file while the designer runs",
          "%s, %d bytes" % (result, os.path.getsize(result)) if os.path.exists(result) else "")

    def notice():
        if xsession.find_window("Video Card Compatibility Check"):
            click_until_closed("Video Card Compatibility Check",
                               lambda w: w.at(w.width * 237 // 270, w.height * 231 // 250), photo)
        if not running(pid):
            raise StepFailed("Sodwick Designer ended (%s)" % name)
        # The wizard of the photo program has the same title: the notice is the narrower.
        return [w for w in xsession.windows() if w.title == "3D Design Wizard" and w.width < 520 and
                xsession.viewable(w.id)]
    box = wait_for('the designer\'s "3D Design Wizard" notice', 120, notice, 0.3)[0]
    time.sleep(1.0)
    picture = shot(name + "-notice")
    # The message of the 309 x 116 box: 40, 8, 257 x 78 in its units.
    area = (box.left + box.width * 40 // 309, box.top + box.height * 8 // 116,
            box.left + box.width * 297 // 309, box.top + box.height * 86 // 116)
    lines, rightmost = text_lines(picture, *area)
    check(name + "-notice-wrapped", lines >= 4 and rightmost is not None and rightmost < area[2] - 4,
          "two paragraphs in four lines or more, none reaching the box's right edge (%d)" % area[2],
          "%d lines, ink up to x %s" % (lines, rightmost))
    # The design file: the one handed over, or the designer's new design, saved before its notice.
    head = text_of(design)[:40]
    check(name + "-design-file", head.startswith("CustomDataOffset="),
          "a design document in %s%s" % (design, " (the design handed over)" if handed_over else ""),
          "%r (%s)" % (head, "%d bytes" % os.path.getsize(design) if os.path.exists(design) else "missing"))
    x.click(*box.at(box.width * 410 // 463, box.height * 171 // 198), settle=1.0)
    wait_for("the notice to close", 20, lambda: not notice())
    return pid, words


def designer_recent_row(name):
    """The designer's File menu opened: the row above its last ("Exit and return to ...") is
    "Recent File", greyed, while the list is empty; a listed file would be black."""
    focus("Sodwick Designer")
    x.keys("Alt_L", "f", settle=1.0)
    # The menu is a window of its own, which the toolkit names after the program's class.
    popup = wait_for("the File menu", 20, lambda: [w for w in xsession.windows() if w.title == "sodwick" and
                                                   w.height > 200 and xsession.viewable(w.id)])[0]
    time.sleep(0.8)
    menu_shot = shot(name + "-file-menu")
    x.keys("Escape", settle=0.5)
    # The menu's text rows, bottom up: dark ink (black, or the greyed items' grey), the rows that
    # the separators and the frame cross whole left out.
    left, top, right, bottom = popup.left + 20, popup.top + 2, min(popup.right - 4, popup.left + 300), popup.bottom - 2
    bands, current = [], None
    for y in range(bottom, top, -1):
        dark = [sum(menu_shot.pixel(px, y)) for px in range(left, right) if sum(menu_shot.pixel(px, y)) < 600]
        if dark and len(dark) < 0.6 * (right - left):
            current = min(dark) if current is None else min(current, min(dark))
        elif current is not None:
            bands.append(current)
            current = None
    darkest = [d // 3 for d in bands[:2]]
    check(name + "-recent-greyed", len(darkest) == 2 and darkest[0] < 80 and darkest[1] > 150,
          'the File menu ending with "Recent File" greyed (darkest level above 150) and the black Exit item',
          "darkest levels of the last rows, bottom up: %s" % darkest)


def designer_closed(name, pid):
    """The designer closed by its window's close button, its log ending "Close complete"."""
    w = main_window("Sodwick Designer")
    frame = xsession.frame_of(w) if w else None
    if frame:
        x.click(frame[2] - 10, (frame[1] + w.top) // 2, settle=1.0)
    wait_for("Sodwick Designer to end", 60, lambda: not running(pid))
    last = text_of(designer_log).rstrip("\n").split("\n")[-1]
    check(name + "-closed", last.endswith("Close complete"), "the designer's log ending 'Close complete'", last)


def recent_entries():
    """Every recent-file entry of every program's profile below the home: (profile, entry)."""
    found = []
    for root, _dirs, files in os.walk(os.path.join(home, ".config", "Brackenfold")):
        for file in files:
            section = None
            for line in open(os.path.join(root, file), errors="replace").read().split("\n"):
                if line.startswith("["):
                    section = line.strip()
                elif section == "[Recent File List]" and "=" in line and line.split("=", 1)[1].strip():
                    found.append((os.path.relpath(os.path.join(root, file), home), line.split("=", 1)[1]))
    return found


def run_photo_exchange():
    # Both design programs draw their cheapest frames (no anti-aliasing): four programs start here.
    for folder in ("Sodwick Designer 2023", "Sodwick Designer 2023/Zezav"):
        xsession.cheap_frames_profile(home, folder)
    photo, first, points = started_photo_design()
    retouchers = set()

    # ---- Settings > Background Picture..., "Edit using the Picture Editor..."
    focus(photo_title)
    x.keys("Alt_L", "s", settle=0.8)
    x.keys("b", settle=1.0)
    dialog = wait_for('the "Background Picture Settings" dialog', 30,
                      lambda: xsession.find_window("Background Picture Settings"))
    time.sleep(1.0)
    dialog = xsession.find_window("Background Picture Settings") or dialog
    shot("exchange-1-background-dialog")
    # The button at 8, 72, 137 x 14 of the dialog's 235 x 113 units.
    x.click(*dialog.at(dialog.width * 76 // 235, dialog.height * 79 // 113), settle=1.0)
    try:
        pid, words = wait_for("Sodwick Retoucher started by the button", 30,
                              lambda: started_child(retoucher_program, photo, retouchers), 0.1)
    except StepFailed:
        pid, words = None, []
        shot("exchange-2-no-editor")
    check("background-editor-started", pid is not None,
          "Sodwick Retoucher started by \"Edit using the Picture Editor...\"",
          "no program, windows %s" % [w.title for w in others(photo_title)])
    edited = None
    if pid:
        check("background-editor-words", len(words) == 7 and words[1] == "-exec" and words[3] == photo_title and
              native(words[5]).endswith("/Custom Data/default/Custom/default_backpicture.bmp") and
              os.path.isfile(native(words[6])),
              '-exec, the result file, "%s", the save folder, the offered .../default/Custom/'
              'default_backpicture.bmp and the working copy on disk' % photo_title, words)
        edited = native(words[5]) if len(words) == 7 else None
        wait_for("the editor's window", 60, lambda: xsession.find_window("Sodwick Retoucher", exact=False))
        time.sleep(1.5)
        shot("exchange-2-editor")
        # Edit > Flip Vertical, Ctrl+S, File > Exit, by the keyboard.
        x.keys("Alt_L", "e", settle=0.8)
        x.keys("v", settle=1.5)
        x.keys("Control_L", "s", settle=1.5)
        wait_for("the edited picture on disk", 30, lambda: edited and os.path.isfile(edited))
        x.keys("Alt_L", "f", settle=0.8)
        x.keys("x", settle=1.0)
        wait_for("Sodwick Retoucher to end", 30, lambda: not running(pid))
        retouchers.add(pid)
        # The saved picture, read by ImageMagick: upside down at every probe.
        wrong = []
        for probe, (px, py) in make_photo_data.PROBES.items():
            read = subprocess.run(["convert", edited + "[1x1+%d+%d]" % (px, py), "-depth", "8", "rgb:-"],
                                  capture_output=True).stdout
            wanted = make_photo_data.picture(px, make_photo_data.HEIGHT - 1 - py)
            if len(read) != 3 or max(abs(a - b) for a, b in zip(read, wanted)) > 10:
                wrong.append((probe, wanted, tuple(read)))
        check("background-edited-file", not wrong, "the saved picture upside down at every probe", wrong)
    dialog = wait_for("the dialog again", 30, lambda: xsession.find_window("Background Picture Settings"))
    time.sleep(1.0)
    dialog = xsession.find_window("Background Picture Settings") or dialog
    # The dialog applies the edited picture at once: the photograph behind it, where the dialog
    # leaves it in sight, shows upside down before OK.
    if edited:
        frame = xsession.frame_of(dialog) or (dialog.left, dialog.top, dialog.right, dialog.bottom)
        probes = []
        for probe, (px, py) in make_photo_data.PROBES.items():
            sx, sy = photo_screen(points, (px, py))
            if not (frame[0] - 4 <= sx <= frame[2] + 4 and frame[1] - 4 <= sy <= frame[3] + 4):
                probes.append((probe, (sx, sy), make_photo_data.picture(px, make_photo_data.HEIGHT - 1 - py)))

        def flipped_behind():
            shown = x.screenshot()
            wrong = []
            for probe, (sx, sy), wanted in probes:
                seen = shown.mean(sx - 1, sy - 1, sx + 2, sy + 2)
                if not seen or max(abs(a - b) for a, b in zip(seen, wanted)) > 10:
                    wrong.append((probe, wanted, seen))
            return wrong
        wrong = flipped_behind()
        end = time.time() + 10
        while probes and wrong and time.time() < end:
            time.sleep(0.5)
            wrong = flipped_behind()
        shot("exchange-3-behind-dialog")
        note("background: %d probes beside the dialog, %d not yet flipped: %s" % (len(probes), len(wrong), wrong))
        check("background-flipped-at-once", len(probes) >= 2 and not wrong,
              "the photograph behind the open dialog upside down at every probe beside it, before OK",
              "%d probes, not flipped: %s" % (len(probes), wrong))
    # OK at 178, 7, 50 x 14.
    x.click(*dialog.at(dialog.width * 203 // 235, dialog.height * 14 // 113), settle=1.0)
    wait_for("the dialog to close", 20, lambda: xsession.find_window("Background Picture Settings") is None)
    flipped = settled(10)
    shot("exchange-3-flipped")
    # The photograph upside down where it stood: each probe shows the colour of its mirror point.
    wrong = []
    for probe, (px, py) in make_photo_data.PROBES.items():
        sx, sy = photo_screen(points, (px, py))
        seen = flipped.mean(sx - 1, sy - 1, sx + 2, sy + 2)
        wanted = make_photo_data.picture(px, make_photo_data.HEIGHT - 1 - py)
        if not seen or max(abs(a - b) for a, b in zip(seen, wanted)) > 10:
            wrong.append((probe, wanted, seen))
    check("background-flipped", not wrong, "every probe of the photograph showing its mirror point's colour", wrong)

    # ---- Tools > 3D Design Wizard..., Next, "Run Sodwick Designer 2023"
    focus(photo_title)
    main = main_window(photo_title)
    x.click(main.left + 242, main.top + 8, settle=0.8)
    x.click(main.left + 310, main.top + 95, settle=1.0)
    wizard = wait_for("the 3D Design Wizard", 30, photo_wizard)[0]
    time.sleep(1.0)
    wizard_next(wizard)
    time.sleep(1.0)
    shot("exchange-4-run-page")
    designers = set()
    x.click(*wizard.at(125, 115), settle=0.1)
    pid, words = designer_round_trip("run", photo, designers, False)
    designers.add(pid)
    refused = "is not a design file"
    check("run-no-refusal", refused not in text_of(designer_log), "no \"... is not a design file.\" in the designer",
          [line for line in text_of(designer_log).split("\n") if refused in line])
    # The sample opened there as the starting point: a design opened for another program, kept
    # out of the designer's recent files.
    file_dialog("Sodwick Designer", "o", "Open", sample)
    wait_for("the designer's title naming Front Garden.swd", 60, lambda: main_window("Sodwick Designer") and
             main_window("Sodwick Designer").title.endswith("Front Garden.swd"))
    settled(8)
    designer_recent_row("run")
    designer_closed("run", pid)
    photo_back("run")
    wizard = wait_for("the wizard's last page", 30, photo_wizard)[0]
    shot("exchange-5-wizard-back")
    wizard_next(wizard)  # Finish
    wait_for("the wizard to close", 30, lambda: xsession.find_window("3D Design Wizard") is None)
    settled(10)
    shot("exchange-6-design-placed")

    # ---- the 3D Design panel's "Edit..."
    x.click(785, 357, settle=0.1)
    pid, words = designer_round_trip("edit", photo, designers, True)
    designers.add(pid)
    settled(8)
    # The designer titles its window as for any design it opens: the product with its year, then
    # the file's name and extension, here those of the design file the photo program handed over.
    handed = os.path.basename(native(words[4])) if len(words) == 5 else "?"
    editing = main_window("Sodwick Designer")
    check("edit-title", editing is not None and editing.title == "Sodwick Designer 2023 - " + handed,
          '"Sodwick Designer 2023 - %s", the design file of the command line' % handed,
          editing.title if editing else "no window")
    designer_recent_row("edit")
    designer_closed("edit", pid)
    photo_back("edit")
    shot("exchange-7-edited")

    # No program's recent files name a file of a round trip (the folder temp, the working
    # copies); the designer's list stays empty, as every design it opened was another program's.
    entries = recent_entries()
    check("recent-no-round-trip", not [e for e in entries if "\\temp\\" in e[1] or "/temp/" in e[1]] and
          not [e for e in entries if "Zezav" not in e[0] and "Retoucher" not in e[0]],
          "no recent file of a round trip, none in the designer's list", entries)
    saved = saved_as("exchange.swh")
    text = text_of(saved)
    back = [line for line in text.split("\n") if line.startswith("BackPicTex=")]
    named = back[0].replace("\\\\", "/").replace("\\", "/") if len(back) == 1 else ""
    check("background-saved",
          edited is not None and named.endswith("Custom Data/default/Custom/default_backpicture.bmp"),
          "BackPicTex naming the edited picture", back)
    check("design-saved", len(saved_objects(saved, "ZezavDesign")) == 1, "one 3D Design in exchange.swh",
          len(saved_objects(saved, "ZezavDesign")))
    quit_by_close(photo, photo_title, photo_log, "exchange-closed")


STEPS = [("photoexchange", run_photo_exchange)]
