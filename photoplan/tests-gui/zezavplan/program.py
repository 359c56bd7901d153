# The photo program's own help topics and its Program Settings.
import os
import signal
import subprocess
import time

import make_photo_data
import xsession
from zezavplan.session import *  # noqa: F401,F403


def terminated(photo, name):
    """SIGTERM, as a logout sends it: the program ends within 5 s with exit code 0 and "Close
    complete" last in its log (killed past that, so the step goes on)."""
    photo.send_signal(signal.SIGTERM)
    began = time.time()
    try:
        photo.wait(5)
    except subprocess.TimeoutExpired:
        shot(name + "-still-running")
        photo.kill()
        photo.wait()
    took = time.time() - began
    last = text_of(photo_log).rstrip("\n").split("\n")[-1]
    check(name + "-terminated", took < 5 and photo.returncode == 0 and last.endswith("Close complete"),
          "exit code 0 within 5 s of SIGTERM, the log ending 'Close complete'",
          "%s after %.1f s, exit code %d, the last log line %r" % ("ended" if took < 5 else "killed", took,
                                                                 photo.returncode, last))


# ---- photovariants: the photo program's own help topics ----
# Step "photovariants": the desktop's opener is a script that notes
# what it is asked to open. F1 in the new design (at most one object, no tool topic, no panel
# rows) opens the overview topic 575 of the photo help; a mask drawn over the lawn and left
# selected, F1 opens the topic of the selected mask's panel, 250. Then F9's Program Settings over
# the unsaved mask, and SIGTERM: ended within 5 s, exit code 0, the mask kept as the backup.


def run_photo_variants():
    opener_dir = os.path.join(home, "bin")
    os.makedirs(opener_dir, exist_ok=True)
    opened_list = os.path.join(home, "opened.txt")
    with open(os.path.join(opener_dir, "xdg-open"), "w") as f:
        f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' % opened_list)
    os.chmod(os.path.join(opener_dir, "xdg-open"), 0o755)
    opener_env = dict(env, PATH=opener_dir + ":" + os.environ.get("PATH", ""))
    photo = subprocess.Popen([photo_program], env=opener_env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    first = close_start_windows(photo, photo_title, photo_log)
    main = main_window(photo_title)
    points = photo_points(first, (main.left, main.top, main.right, main.bottom))
    if not points:
        raise StepFailed("the default photograph was not found in the view")

    def opened():
        try:
            with open(opened_list, encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def help_opened(topic):
        name = "topic_%d.html" % topic
        return lambda: name in opened()

    focus(photo_title)
    x.click(*photo_screen(points, make_photo_data.PROBES["sky"]), settle=1.0)
    x.keys("F1", settle=1.0)
    wait_for("the overview topic opened", 30, help_opened(575))
    check("variants-help-overview", help_opened(575)(), "topic_575.html opened", opened())

    photo_add_tool("Mask")
    draw_photo_outline(points, SHAPES_MASK)
    focus(photo_title)
    x.keys("Escape", settle=0.5)
    settled(6)
    shot("variants-1-mask")
    x.keys("F1", settle=1.0)
    wait_for("the selected mask's topic opened", 30, help_opened(250))
    check("variants-help-mask", help_opened(250)(), "topic_250.html opened", opened())
    # Program Settings open over the unsaved mask; SIGTERM, as a logout sends it, ends the
    # program within 5 s with exit code 0 and "Close complete" last in its log, the design kept
    # as its automatic backup with the mask in it.
    focus(photo_title)
    x.keys("F9", settle=1.0)
    wait_for("the Program Settings dialog", 60, lambda: xsession.find_window("Program Settings"))
    time.sleep(1.0)
    shot("variants-2-settings-over-the-mask")
    terminated(photo, "variants")
    kept = [os.path.join(folder, f) for folder, _, files in os.walk(os.path.join(home, "Documents"))
            if os.sep + "AutoBackup" in folder for f in files if f.endswith(".swh")]
    check("variants-kept", any(saved_objects(k, "ZezavMask") for k in kept),
          "the unsaved design kept as its automatic backup, with its mask", kept or "no backup")


# ---- photosettings: the photo program's own Program Settings ----
# Step "photosettings": F9 opens "Program Settings" on its Backup tab;
# a click on the "User Interface" tab, the colour scheme list given the keys and "Dark" chosen,
# then OK. The frame's themed bars (palette and panel) must have turned dark and stay dark after
# OK, and the profile must hold "UITheme=2" and the tab shown.


SETTINGS_UI_TAB = (205, 21)      # the third tab, in the dialog's inside (tab bar at 8, 8)
SETTINGS_SCHEME_LIST = (140, 48)  # the "Color scheme:" list on the page below the tabs
SETTINGS_PICTURE_ICON = (611, 43)  # the tool bar's Picture icon, in the frame's inside
SETTINGS_ROTATE_ICON = (22, 157)   # the tool box's Rotate icon
SETTINGS_LIGHT_AT = (300, 690)     # picture pixels on the lawn
SETTINGS_LIGHT_MODEL = (850, 206)  # the light panel's model picture, in the frame's inside
SETTINGS_CAPTION = (227, 434, 325, 446)  # "Current Selection:" in the browser's inside


def run_photo_settings():
    photo = subprocess.Popen([photo_program], env=env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    first = close_start_windows(photo, photo_title, photo_log)
    main = main_window(photo_title)
    points = photo_points(first, (main.left, main.top, main.right, main.bottom))
    if not points:
        raise StepFailed("the default photograph was not found in the view")

    def bars(picture):
        # The palette along the top and the property panel at the right: themed, no photograph.
        top = picture.mean(main.left + 4, main.top + 30, main.right - 4, main.top + 90)
        right = picture.mean(main.right - 300, main.top + 150, main.right - 20, main.bottom - 120)
        return [sum(c) / 3.0 for c in (top, right) if c]

    light = bars(settled(8))
    shot("settings-1-light")
    focus(photo_title)
    # The view takes the keys: a click on the sky gives it the focus and selects nothing.
    x.click(*photo_screen(points, make_photo_data.PROBES["sky"]), settle=1.0)
    x.keys("F9", settle=1.0)
    # A loaded machine may drop the key: it is given again once.
    end = time.time() + 30
    while time.time() < end and not xsession.find_window("Program Settings"):
        time.sleep(0.3)
    if not xsession.find_window("Program Settings"):
        focus(photo_title)
        x.keys("F9", settle=1.0)
    dialog = wait_for("the Program Settings dialog", 60, lambda: xsession.find_window("Program Settings"))
    time.sleep(1.0)
    dialog = xsession.find_window("Program Settings") or dialog
    x.click(*dialog.at(*SETTINGS_UI_TAB), settle=1.0)
    x.click(*dialog.at(*SETTINGS_SCHEME_LIST), settle=1.0)
    x.keys("Down", settle=0.4)
    x.keys("Down", settle=1.0)
    shot("settings-2-dark-chosen")
    # Return takes the list's choice; when the list was closed it is the dialog's OK already.
    x.keys("Return", settle=1.5)
    if xsession.find_window("Program Settings"):
        # OK at the dialog's lower right, left of Cancel and Help.
        x.click(*dialog.at(dialog.width - 218, dialog.height - 20), settle=1.0)
    wait_for("the dialog to close", 30, lambda: xsession.find_window("Program Settings") is None)

    def dark_now():
        now = bars(x.screenshot())
        return now if len(now) == 2 and len(light) == 2 and all(b < a - 40 for a, b in zip(light, now)) else None
    try:
        seen = wait_for("the frame's bars to turn dark", 60, dark_now, 0.5)
    except StepFailed:
        seen = None
    dark = settled(8)
    dark.save_png(os.path.join(pictures, "settings-3-dark.png"))
    check("settings-frame-dark", seen is not None and dark_now() is not None,
          "palette and panel at least 40 levels darker than %r" % (light,), bars(dark))
    # On the dark bars the icons are drawn light: the tool bar's Picture and the tool box's
    # Rotate each hold strokes at least 80 levels brighter than the bar around them.
    for name, (cx, cy) in (("picture", SETTINGS_PICTURE_ICON), ("rotate", SETTINGS_ROTATE_ICON)):
        left, top = main.left + cx - 13, main.top + cy - 13
        ground = dark.mean(left + 28, top, left + 32, top + 26)
        brightness = lambda c: sum(c) / 3.0
        lit = dark.share(left, top, left + 26, top + 26, lambda c: ground and brightness(c) > brightness(ground) + 80)
        check("settings-dark-icon-" + name, lit > 0.03, "light strokes in the %s icon on the dark bar" % name,
              "%.1f%% of its pixels, the bar %r" % (100 * lit, ground))

    # A light placed and its panel's model picture clicked: the library browser's white
    # "Current Selection:" pane shows its caption in a dark text.
    photo_add_tool("Light")
    at = photo_screen(points, SETTINGS_LIGHT_AT)
    x.glide(*at)
    time.sleep(1.0)
    x.click(*at, settle=1.5)
    x.click(main.left + SETTINGS_LIGHT_MODEL[0], main.top + SETTINGS_LIGHT_MODEL[1], settle=1.0)
    browser = wait_for('the "Choose artwork" browser', 60, lambda: xsession.find_window("Choose artwork"))
    time.sleep(1.0)
    browser = xsession.find_window("Choose artwork") or browser
    chosen = shot("settings-4-dark-browser")
    left, top = browser.at(*SETTINGS_CAPTION[:2])
    right, bottom = browser.at(*SETTINGS_CAPTION[2:])
    inked = chosen.share(left, top, right, bottom, lambda c: sum(c) < 3 * 128)
    check("settings-dark-browser-caption", inked > 0.03, 'dark letters of "Current Selection:" on its white pane',
          "%.1f%% of the caption's pixels" % (100 * inked))
    x.keys("Escape", settle=1.0)
    wait_for("the browser to close", 30, lambda: xsession.find_window("Choose artwork") is None)
    saved_as("settings-light.swh")
    quit_by_close(photo, photo_title, photo_log, "settings-closed")
    profile = os.path.join(home, ".config", "Brackenfold", "Sodwick Designer 2023", "Zezav", "profile.ini")
    with open(profile, "rb") as f:
        lines = f.read().decode("utf-8", errors="replace").replace("\r", "").replace(" ", "").split("\n")
    check("settings-theme-stored", "UITheme=2" in lines, '"UITheme=2" in .../Zezav/profile.ini',
          [line for line in lines if "UITheme" in line])
    check("settings-tab-stored", "ZezavProgSettingsTab=2" in lines,
          '"ZezavProgSettingsTab=2" (the User Interface tab shown on OK)',
          [line for line in lines if "ZezavProgSettingsTab" in line])


# ---- photoendnotice: SIGTERM over the first start's graphics notice ----
# Step "photoendnotice": the first start of a fresh home shows the graphics notice over the
# frame; SIGTERM, as a logout sends it, ends the program within 5 s, exit code 0, "Close complete"
# last in its log.


def run_photo_end_notice():
    photo = subprocess.Popen([photo_program], env=env, stdout=output, stderr=subprocess.STDOUT, cwd=home)
    wait_for("the graphics notice", 120, lambda: xsession.find_window("Video Card Compatibility Check"))
    settled(4)
    terminated(photo, "endnotice")


# The help topics' run ends the program by SIGTERM with its mask unsaved, so the next start
# would offer the kept copy instead of the welcome window: the settings come first, and before
# them the notice that only a fresh home shows.
STEPS = [("photoendnotice", run_photo_end_notice), ("photosettings", run_photo_settings),
         ("photovariants", run_photo_variants)]
