# The property panel: the material thumbnail's picture browser, the title row's help, F1 on
# what has the focus, the point menu of Edit Points, the thumbnails' row menus, a region's
# gradient, and the frame's shortcuts from a panel field.
import html
import os
import re
import time

import xsession
from designer.session import *  # noqa: F401,F403
from designer.wizards import commands_classes, usermodel_wizard


def step_texture_browser():
    """A click on the material thumbnail of the region panel opens the picture browser, the
    window titled "Choose artwork". Its row menu's "Change..." opens it on the page of the
    region's own picture, mulch14 (the "Mulch" of the folder's descriptions): the grid shows that
    picture's cell, a patch of its colours, not an empty page. So does the retaining wall's: its
    Wall Material's "Change..." opens on the page of stone646 (the "Stone" of data/retwall's
    descriptions), not on an empty Favorites page."""
    new_design()
    to_plan()
    region_tool()
    shot("browser-1-panel")
    titles = titles_opened_by_click(REGION_THUMBNAIL, "browser-2-after-click")
    expect("Choose artwork" in titles, 'the picture browser ("Choose artwork")', "new windows %s" % titles)
    browser_own_page(REGION_THUMBNAIL, "region", "data\\region\\mulch14.jpg", "browser-own-page")
    add_menu_tool("b", "Retaining Wall")
    shot("browser-4-wall-panel")
    browser_own_page(RETWALL_THUMBNAIL, "wall", "data\\retwall\\stone646.jpg", "browser-wall-own-page")
    add_menu_tool("b", "House")
    siding_listed_once()


HOUSE_WALL_THUMBNAIL = (850, 486)  # the House tool's panel: its Wall Material picture


def siding_listed_once():
    """The House tool's Wall Material "Change..." opens the browser on the Siding page, where the
    tinted siding of new houses, "Lap Siding" (selected, its cell framed blue), is followed at
    once by the gable's brick-coloured Wall22: the near-white picture the siding is made from
    ("lap") has no cell between them."""
    thumbs_row_menu(HOUSE_WALL_THUMBNAIL, 1, "house")
    browser = thumbs_dialog("Choose artwork")
    rest(1.0)
    time.sleep(2.0)
    picture = x.screenshot()
    shot("browser-house-change")
    close_window(browser)
    # The grid's first row of cells: right of the category panel, below the title.
    left, top = browser.left + 225, browser.top + 10
    right, bottom = browser.left + browser.width - 20, browser.top + 150
    blue = [px for px in range(left, right) for py in range(top, bottom, 3)
            if (lambda c: c[2] >= 200 and c[0] <= 90 and c[1] <= 180)(picture.pixel(px, py))]
    brick = [px for px in range(left, right) for py in range(top, bottom, 3)
             if (lambda c: c[0] >= 170 and 130 <= c[1] <= 205 and c[2] <= 165 and c[0] - c[2] >= 40)(picture.pixel(px, py))]
    expect(blue and brick, "the selected Lap Siding cell and the Wall22 cell on the Siding page",
           "%d blue and %d brick-coloured points" % (len(blue), len(brick)))
    cell = max(blue) - min(blue)
    gap = min(brick) - max(blue)
    note("browser: Lap Siding's cell %d..%d, Wall22's from %d" % (min(blue), max(blue), min(brick)))
    check("browser-siding-once", 0 <= gap < cell // 2, "Wall22's cell right after Lap Siding's (under half a "
          "cell, %d px, between them)" % (cell // 2), "%d px between them" % gap)


RETWALL_THUMBNAIL = (850, 270)  # the retaining wall tool's panel: its Wall Material picture


def browser_own_page(thumbnail, what, own, name):
    """The row menu's "Change..." of the material thumbnail opens the picture browser on the page
    of the material's own picture: the grid shows its cell, many sampled pixels near the
    picture's mean colour."""
    thumbs_row_menu(thumbnail, 1, what)
    browser = thumbs_dialog("Choose artwork")
    # The grid draws its cells' pictures once the window is placed.
    rest(1.0)
    time.sleep(2.0)
    picture = x.screenshot()
    shot("browser-%s-change" % what)
    mean = picture_mean(own)
    # The grid: right of the category panel (148 dialog units), above the information panel.
    grid = (browser.left + 240, browser.top + 30, browser.left + browser.width - 20,
            browser.top + browser.height * 55 // 100)
    near = sum(1 for py in range(grid[1], grid[3], 2) for px in range(grid[0], grid[2], 2)
               if distance(picture.pixel(px, py), mean) < 40)
    close_window(browser)
    title = own.split("\\")[-1]
    note("browser: %d sampled pixels of the grid within 40 levels of %s's mean %s" % (near, title, mean))
    check(name, near >= 400, "the %s cell on the page Change... opens (400 or more sampled pixels near its "
          "mean colour)" % title, "%d" % near)


def help_button(picture):
    """The middle of the "?" drawn at the right end of the panel's title row, or None: the box
    around its dark glyph, which is a few pixels across and stands clear of the title's text."""
    left, top, right, bottom = area(*PANEL_TITLE_ROW)
    ink = [(px, py) for py in range(top, min(bottom, picture.height)) for px in range(left, min(right, picture.width))
           if sum(picture.pixel(px, py)) < 350]
    if not ink:
        return None
    xs, ys = [p[0] for p in ink], [p[1] for p in ink]
    if not (3 <= max(xs) - min(xs) <= 14 and 5 <= max(ys) - min(ys) <= 18):
        return None
    return (min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2


def opened_within(seconds):
    """What the desktop's opener was asked to open, once it has been asked (within the seconds);
    empty when nothing."""
    end = time.time() + seconds
    asked = ""
    while time.time() < end and not asked:
        if os.path.exists(opened_list):
            asked = open(opened_list).read().strip()
        time.sleep(0.25)
    return asked


def step_panel_help():
    """The "?" of the panel's title row, found on the screen, opens the panel's help page: the
    desktop's opener is asked for an existing page of the program's help folder."""
    new_design()
    to_plan()
    region_tool()
    if os.path.exists(opened_list):
        os.remove(opened_list)
    panel = settled(area(*PANEL))
    panel.save_png(os.path.join(pictures, "help-1-panel.png"))
    button = help_button(panel)
    expect(button, 'a "?" at the right of the panel\'s title row', "no such mark on the screen (help-1-panel.png)")
    x.click(*button, settle=0.5)
    asked = opened_within(15)
    shot("help-2-after-click")
    page = asked.splitlines()[0] if asked else ""
    expect(page.endswith(".html") and "/help/sodwick/" in page and os.path.isfile(page),
           "the opener asked for a page of help/sodwick/", repr(asked) if asked else "nothing opened")
    note("help: the \"?\" at %s opened %s" % (button, page))


# The tool box's Rotate button (enabled in a new design) and the Program Settings dialog's
# second tab, "Backup", in the dialog's client coordinates (the fourth is at 234).
ROTATE_BUTTON = (22, 200)
SETTINGS_BACKUP_TAB = (82, 22)


def settings_backup_page(picture):
    """Program Settings opened by its key (F9) with the Select tool current, its Backup tab
    clicked."""
    select_tool()
    focus_main_window()
    x.keys("F9", settle=1.0)
    dialog = drawn_window("Program Settings", 60)
    x.click(*dialog.at(*SETTINGS_BACKUP_TAB), settle=0.8)
    shot(picture)


def asked_after_f1(what, keys=("F1",), page_of_words=True):
    """F1 (or the keys) pressed with real X input; the help page the desktop's opener was asked
    for (".../help/sodwick/topic_618.html") once the file exists in the program's help folder."""
    if os.path.exists(opened_list):
        os.remove(opened_list)
    for key in keys:
        x.keys(*key.split(), settle=0.5)
    asked = opened_within(20)
    page = asked.splitlines()[0] if asked else ""
    expect(page and "/help/sodwick/" in page and os.path.isfile(page), "a page of help/sodwick/ for F1 %s" % what,
           repr(asked) if asked else "nothing opened")
    text = open(page, encoding="utf-8", errors="replace").read()
    words = re.findall(r"[A-Za-z]+", re.sub(r"<[^>]+>", " ", text))
    told = re.search(r"<title>[^<]+</title>", text) and text.count("<p>") >= 3 and text.count("<li>") >= 4 and \
        len(words) >= 80
    expect(not page_of_words or told, "a title, paragraphs and steps on the page for F1 %s" % what,
           "%d words, %d paragraphs in %s" % (len(words), text.count("<p>"), page))
    note("help: F1 %s asked for %s" % (what, page))
    return page


def step_f1_help():
    """F1 opens the help page of what has the focus, each page one of the help folder's with its
    own topic: the Rotate tool's (618) once its button is clicked; the Region tool's panel's
    (671: the tool has no topic of its own, so its defaults panel answers); a placed waterfall's,
    once it is clicked (843, the panel of selected waterfalls); the Program Settings
    dialog's second page, Backup, once its tab is clicked (1160, not the main window's); the Pond
    Wizard's first page (the wizard's topic, 813). Help > Search opens the help's search page."""
    new_design()
    to_plan()
    click(ROTATE_BUTTON)
    rest(0.5)
    focus_main_window()
    asked = os.path.basename(asked_after_f1("with the Rotate tool"))
    check("f1-tool", asked == "topic_618.html", "topic_618.html", asked)
    region_tool()
    focus_main_window()
    asked = os.path.basename(asked_after_f1("with the Region tool's panel"))
    check("f1-panel", asked == "topic_671.html", "topic_671.html", asked)
    add_menu_tool("w", "Waterfall")
    (l, t, r, b) = VIEW
    spot = at((l + r) // 2, (t + b) // 2)
    before = settled(area(*VIEW))
    x.click(*spot, settle=1.0)
    changed_from(before, area(*VIEW), "the waterfall placed in the plan")
    deselect()
    click_seen(spot, area(*PANEL), "the waterfall clicked in the plan")
    shot("f1-selected-waterfall")
    focus_main_window()
    asked = os.path.basename(asked_after_f1("with a selected waterfall's panel"))
    check("f1-selection-panel", asked == "topic_843.html", "topic_843.html", asked)
    deselect()
    settings_backup_page("f1-settings-backup")
    asked = os.path.basename(asked_after_f1("on Program Settings' Backup page"))
    check("f1-tab-page", asked == "topic_1160.html", "topic_1160.html", asked)
    x.keys("Escape", settle=0.5)
    wait_for('the "Program Settings" window to close', 30, lambda: xsession.find_window("Program Settings") is None)
    wizard = usermodel_wizard("Pond Wizard")
    drawn_window("Pond Wizard", 60)
    shot("f1-pond-wizard")
    asked = os.path.basename(asked_after_f1("on the Pond Wizard's first page"))
    check("f1-wizard-page", asked == "topic_813.html", "topic_813.html", asked)
    x.keys("Escape", settle=0.5)
    try:
        wait_for("the Pond Wizard to close", 20, lambda: all(w.id != wizard.id for w in dialogs()))
    except StepFailed:
        close_window(wizard)
    focus_main_window()
    page = asked_after_f1("Help > Search", ("Alt_L h", "s"), page_of_words=False)
    searchable = open(page, encoding="utf-8").read()
    check("f1-search", os.path.basename(page) == "search.html" and "<input" in searchable and
          '"topic_671.html"' in searchable, "search.html, a search field over the words of every page", page)


def step_point_menu():
    """A right click on a point of a selected region's outline in Edit Points opens the point
    menu, whose first item is Edit Points: Down and Enter on it leave point editing, and the
    panel is as it was before point editing began (the Edit menu's first item, Undo, would take
    the region away instead; without a menu the panel stays in point editing)."""
    new_design()
    to_plan()
    region_tool()
    corner = (300, 350)
    draw_outline([corner, (450, 350), (450, 500), (300, 500)])
    panel = area(*PANEL)
    selected = settled(panel)
    selected.save_png(os.path.join(pictures, "menu-1-selected.png"))
    editing = click_seen(at(*REGION_EDIT_POINTS), panel, "the Edit Points switch")
    editing.save_png(os.path.join(pictures, "menu-2-edit-points.png"))
    x.glide(*at(*corner))
    settled(area(*VIEW))
    menu = popup_after(lambda: x.right_click(*at(*corner), settle=0.5))
    shot("menu-3-after-right-click")
    if not menu:
        escape_all()
    expect(menu, "a menu at the point", "no menu opened")
    note("menu: %d x %d at (%d, %d)" % (menu[2] - menu[0], menu[3] - menu[1], menu[0], menu[1]))
    x.keys("Down", settle=0.3)
    x.keys("Return", settle=0.5)
    try:
        changed_from(editing, panel, "the menu's first item")
    except StepFailed:
        pass
    left = settled(panel)
    left.save_png(os.path.join(pictures, "menu-4-first-item.png"))
    escape_all()
    still, back = xsession.changed_share(editing, left, *panel), xsession.changed_share(selected, left, *panel)
    expect(still > 0.02 and back < 0.01, "the menu's first item (Edit Points) to leave point editing, the "
           "region still selected", "%.1f%% of the panel changed from point editing, %.1f%% differs from the "
           "selected region's panel" % (100 * still, 100 * back))


# ---- thumbnails, the model row's menu, the material editor and the colour dialog (helper "thumbs")


THUMBS_PATIO = (370, 420)              # where the patio set is placed, in the plan


def thumbs_spread(picture, rect):
    """How many distinct colours (in steps of 8 levels) the rectangle shows."""
    left, top, right, bottom = rect
    return len({tuple(c // 8 for c in picture.pixel(px, py)) for py in range(top, bottom, 2)
                for px in range(left, right, 2)})


def thumbs_far_share(a, b, rect, levels=2, step=2):
    """The share of pixels of the rectangle whose colour differs by more than the levels."""
    left, top, right, bottom = rect
    far = seen = 0
    for py in range(top, bottom, step):
        for px in range(left, right, step):
            p, q = a.pixel(px, py), b.pixel(px, py)
            seen += 1
            far += max(abs(p[k] - q[k]) for k in range(3)) > levels
    return far / max(seen, 1)


def thumbs_dialog(title, seconds=30):
    """The dialog once the window manager has placed it: the same geometry twice, a second apart."""
    first = wait_for('the "%s" dialog' % title, seconds, lambda: xsession.find_window(title))
    for _ in range(10):
        time.sleep(1.0)
        now = xsession.find_window(title)
        if now and (now.left, now.top, now.width, now.height) == (first.left, first.top, first.width, first.height):
            return now
        first = now or first
    return first


def thumbs_close_with_ok(title, ok):
    """OK: Enter, then a click on the button (dialog units) while the dialog is still there."""
    x.keys("Return", settle=1.0)
    end = time.time() + 20
    while xsession.find_window(title) and time.time() < end:
        dialog = xsession.find_window(title)
        if dialog:
            x.click(*thumbs_units(dialog, *ok), settle=1.5)
    wait_for("the %s dialog to close" % title, 20, lambda: xsession.find_window(title) is None)


def thumbs_units(dialog, dlu_width, dlu_height, dx, dy):
    """A point of the dialog given in its dialog units, from its size in dialog units."""
    return dialog.at(int(dx * dialog.width / dlu_width), int(dy * dialog.height / dlu_height))


def thumbs_row_menu(point, downs, what):
    """The row's menu opened by a right click on its thumbnail; Down the times given and Enter."""
    x.glide(*at(*point))
    menu = popup_after(lambda: x.right_click(*at(*point), settle=0.6))
    shot("thumbs-menu-" + what)
    expect(menu, "the row's menu for %s" % what, "no menu opened")
    for _ in range(downs):
        x.keys("Down", settle=0.2)
    x.keys("Return", settle=0.5)


def step_thumbs():
    """A patio set placed from Add > Landscape > Accessory: its row's thumbnail is a picture, not
    one flat colour. The row's menu (a right click on the thumbnail) offers "Change..." and
    "Edit Materials..."; the latter opens "Edit Materials", where Scale 200 on the first material
    and OK change the perspective picture and the saved design; Undo (Ctrl+Z, after one more for
    the deselection, which is a step of its own) brings both back, the picture within 2 levels. A region's
    material row: "Edit Color and Brightness..." from its menu, Brightness 50 typed, and the
    dialog's preview and then the row's thumbnail are brighter."""
    new_design()
    to_plan()
    add_menu_item(ADD_MENU_LANDSCAPE, ADD_MENU_ACCESSORY, "Accessory")
    x.glide(*at(THUMBS_PATIO[0], THUMBS_PATIO[1] - 30))
    x.glide(*at(*THUMBS_PATIO))
    rest(0.8)
    x.click(*at(*THUMBS_PATIO), settle=1.0)
    settled(area(*VIEW))
    panel = settled(area(*PANEL))
    shot("thumbs-1-placed")
    tx, ty = at(*MODEL_THUMBNAIL)
    square = (tx - 25, ty - 25, tx + 25, ty + 25)
    # A thumbnail not made yet shows its placeholder while the program makes it between frames:
    # the row's picture once it has come (a minute at most on a loaded machine).
    end = time.time() + 60
    spread = thumbs_spread(panel, square)
    while spread < 6 and time.time() < end:
        rest(0.5)
        spread = thumbs_spread(x.screenshot(), square)
    note("thumbs: the model row's thumbnail shows %d colours" % spread)
    check("thumbs-row-thumbnail", spread >= 6, "the patio set's thumbnail to be a picture, not one colour",
          "%d colours in its square" % spread)

    fit_perspective_to_all(park=True)
    before = perspective_picture("thumbs-2-before")
    # Selected again in the plan, where the patio set stands where it was clicked.
    to_plan()
    select_tool()
    click_seen(at(*THUMBS_PATIO), area(*PANEL), "the click selecting the patio set")
    settled(area(*PANEL))
    thumbs_row_menu(MODEL_THUMBNAIL, 2, "model")
    dialog = thumbs_dialog("Edit Materials")
    shot("thumbs-3-edit-materials")
    # Template 4010 is 266 x 303 dialog units; the Scale edit's middle at (240, 96).
    x.click(*thumbs_units(dialog, 266, 303, 240, 96), settle=0.4)
    x.keys("Control_L", "a", settle=0.1)
    x.type("200")
    x.keys("Tab", settle=0.8)
    shot("thumbs-4-scale-200")
    # OK's middle at (125, 289).
    thumbs_close_with_ok("Edit Materials", (266, 303, 125, 289))
    deselect()
    after = perspective_picture_after(before, VIEW, "thumbs-5-scale-200")
    changed = xsession.changed_share(before, after, *area(*VIEW))
    note("thumbs: Scale 200 changed %.2f%% of the perspective" % (100 * changed))
    # The material is the lattice of the table's stand and the chairs' backs, dark in the shade of
    # the top: a few hundred pixels of the view (its picture's lines twice as fine) change.
    check("thumbs-materials-edited", changed > 0.0002, "the perspective to change with the patio set's scale 200",
          "%.3f%% changed" % (100 * changed))
    edited_path = os.path.join(designs, "thumbs-edited.swd")
    save_as(edited_path)
    edited = object_block(design_text(edited_path), "Accessory") or ""
    check("thumbs-materials-saved", re.search(r"^UVMat0=0\.5,", edited, re.M),
          "the patio set saved with its table's texture scale 200 (UVMat0=0.5,...)", "no such line in its block")
    # Two steps back: the deselection (a step of its own), then the material edit.
    focus_main_window()
    x.move(*at(*PARKED_POINTER))
    x.click(*at(*PARKED_POINTER), settle=0.5)
    x.keys("Control_L", "z", settle=1.0)
    x.keys("Control_L", "z", settle=1.0)
    deselect()
    undone = perspective_picture_after(after, VIEW, "thumbs-6-undone")
    undone_path = os.path.join(designs, "thumbs-undone.swd")
    save_as(undone_path)
    block = object_block(design_text(undone_path), "Accessory") or ""
    check("thumbs-materials-undone-saved", block and not re.search(r"^UVMat0=0\.5,", block, re.M),
          "the patio set saved without the texture scale 200 after Undo", "UVMat0=0.5 still in its block")
    far = thumbs_far_share(before, undone, area(*VIEW))
    note("thumbs: after Undo %.2f%% of the perspective differs by more than 2 levels" % (100 * far))
    check("thumbs-materials-undone", far < 0.002, "Undo to bring the perspective back within 2 levels",
          "%.3f%% of its pixels differ by more" % (100 * far))

    # A region's material: its colour and brightness.
    to_plan()
    region_tool()
    draw_outline([(200, 250), (500, 250), (500, 550), (200, 550)])
    plain = settled(area(*PANEL))
    rx, ry = at(*REGION_THUMBNAIL)
    thumb = (rx - 15, ry - 15, rx + 15, ry + 15)
    thumbs_row_menu(REGION_THUMBNAIL, THUMBS_BRIGHTNESS_DOWNS, "texture")
    dialog = thumbs_dialog("Color and Brightness")
    shot("thumbs-7-brightness")
    # Template 4397 is 331 x 143 dialog units: the preview at (8, 8) 107 x 100, the Brightness
    # edit's middle at (309, 15), OK's at (29, 127).
    preview = (thumbs_units(dialog, 331, 143, 30, 30) + thumbs_units(dialog, 331, 143, 93, 86))
    first = settled(preview)
    x.click(*thumbs_units(dialog, 331, 143, 309, 15), settle=0.4)
    x.keys("Control_L", "a", settle=0.1)
    x.type("50")
    x.keys("Tab", settle=0.8)
    thumbs_brighter(first, preview, "thumbs-brightness-preview", "the dialog's preview", "thumbs-8-brightness-50")
    thumbs_close_with_ok("Color and Brightness", (331, 143, 29, 127))
    thumbs_brighter(plain, thumb, "thumbs-brightness-row", "the region's thumbnail", "thumbs-9-row")


def thumbs_brighter(before, rect, name, what, picture):
    """The rectangle once it changed from the picture before: brighter by more than 15 levels
    (the sum of the three channels' means)."""
    after = changed_from(before, rect, "%s after Brightness 50" % what, seconds=20)
    shot(picture)
    gain = sum(after.mean(*rect)) - sum(before.mean(*rect))
    note("thumbs: Brightness 50 raised %s by %.1f levels (sum of three)" % (what, gain))
    check(name, gain > 15, "%s brighter after Brightness 50" % what, "%.1f levels more" % gain)


# The region's material menu: Change..., Picture, Solid Color, then Edit Color and Brightness...
THUMBS_BRIGHTNESS_DOWNS = 4


# ---- a region's gradient (helper "plan"): the texture row's menu, Gradient, two colours typed
# into the colour chooser, the dialog's preview and the saved value


# The plan look's material menu: Change..., Picture, Solid Color, Gradient (the first Down
# lights Change...).
GRADIENT_DOWNS = 4
GRADIENT_PER_VIEW = (721, 213)        # the region panel's "Custom appearance in each view" box
GRADIENT_PLAN_THUMBNAIL = (850, 300)  # then its Plan tab's material picture


def gradient_pick(dialog, swatch, html):
    """The swatch (dialog units of the 201 x 115 "Gradient Options") clicked: the colour chooser
    opens; its HTML field (Alt+H) given the colour, Enter; the chooser closed."""
    for attempt in range(2):
        x.click(*thumbs_units(dialog, 201, 115, *swatch), settle=1.0)
        try:
            wait_for('the "Select Color" dialog', 30, lambda: xsession.find_window("Select Color"))
            break
        except StepFailed:
            if attempt:
                raise
    chooser = thumbs_dialog("Select Color")
    shot("gradient-chooser-" + html.strip("#"))
    x.keys("Alt_L", "h", settle=0.5)
    x.keys("Control_L", "a", settle=0.2)
    # The typing helper knows no "#": it is Shift with the key of its own name.
    x.keys("Shift_L", "numbersign", settle=0.1)
    x.type(html.lstrip("#"))
    shot("gradient-chooser-typed-" + html.strip("#"))
    x.keys("Return", settle=1.0)
    wait_for('the "Select Color" dialog to close', 30, lambda: xsession.find_window("Select Color") is None)
    return chooser


def step_gradient():
    """A region drawn, "Custom appearance in each view" checked; its plan look's texture row's
    menu (a right click on the thumbnail), Gradient: the
    "Gradient Options" dialog; the start swatch's chooser given #ff0000, the end's #0000ff: the
    preview runs from red on its left to blue on its right; OK; saved, the region's texture is
    "*1*C4278190335*C4294901760" (red and blue, opaque, red in the low byte)."""
    new_design()
    to_plan()
    region_tool()
    draw_outline([(200, 250), (500, 250), (500, 550), (200, 550)])
    panel = settled(area(*PANEL))
    click(GRADIENT_PER_VIEW)
    changed_from(panel, area(*PANEL), "the panel after \"Custom appearance in each view\"")
    settled(area(*PANEL))
    shot("gradient-0-per-view")
    thumbs_row_menu(GRADIENT_PLAN_THUMBNAIL, GRADIENT_DOWNS, "gradient")
    dialog = thumbs_dialog("Gradient Options")
    shot("gradient-1-dialog")
    gradient_pick(dialog, (157, 14), "#ff0000")
    gradient_pick(dialog, (157, 34), "#0000ff")
    dialog = thumbs_dialog("Gradient Options")
    left = thumbs_units(dialog, 201, 115, 12, 25) + thumbs_units(dialog, 201, 115, 22, 70)
    right = thumbs_units(dialog, 201, 115, 72, 25) + thumbs_units(dialog, 201, 115, 82, 70)
    picture = settled(left[:2] + right[2:])
    picture.save_png(os.path.join(pictures, "gradient-2-preview.png"))
    (lr, lg, lb), (rr, rg, rb) = picture.mean(*left), picture.mean(*right)
    note("gradient: preview left (%.0f, %.0f, %.0f), right (%.0f, %.0f, %.0f)" % (lr, lg, lb, rr, rg, rb))
    expect(lr > lb + 100 and rb > rr + 100, "the preview red on its left and blue on its right",
           "left (%.0f, %.0f, %.0f), right (%.0f, %.0f, %.0f)" % (lr, lg, lb, rr, rg, rb))
    thumbs_close_with_ok("Gradient Options", (201, 115, 112, 101))
    path = os.path.join(designs, "gradient.swd")
    save_as(path)
    found = re.findall(r"\*1\*C(\d+)\*C(\d+)", design_text(path))
    expect(("4278190335", "4294901760") in found, 'the region saved with "*1*C4278190335*C4294901760"', found)


# ---- the frame's shortcuts from a panel field (helper "field-keys")

TYPED_ELSEWHERE = "nothing-typed-here-lands-in-the-field"


# The inside of the region panel's Height field, from its point REGION_HEIGHT.
HEIGHT_FIELD_FROM_POINT = (-27, -9, 27, 9)


def field_box(point):
    return tuple(point[i % 2] + d for i, d in enumerate(HEIGHT_FIELD_FROM_POINT))


def text_columns(picture, box):
    """How many columns of the field's inside hold text or selection (pixels far from white)."""
    left, top, right, bottom = box
    return sum(1 for cx in range(left + 1, right - 1)
               if any(distance(picture.pixel(cx, cy), (255, 255, 255)) > 80 for cy in range(top + 1, bottom - 1)))


def shortcut_dialog(keys, title, what):
    """The shortcut pressed; its dialog, once shown (its window), after the question whether to
    save the changed design, answered No, where one comes first; or the step fails saying so."""
    x.keys(*keys, settle=0.5)

    def shown():
        if answer_save_question("No"):
            return None
        return xsession.find_window(title)
    try:
        dialog = wait_for('the "%s" dialog' % title, 20, shown, 0.25)
    except StepFailed:
        dialog = None
    check("field-keys-" + what, dialog, 'the "%s" dialog after %s with the focus in the Height field' %
          (title, "+".join(keys)), "no such window (%s)" % [w.title for w in dialogs()])
    time.sleep(1.0)  # the window manager places and focuses the new window
    return dialog


def step_field_keys():
    """With the keyboard focus in a drawn region's Height field (a number field of its panel), that
    field alone shows its selection, and the frame's shortcuts are the frame's: Ctrl+O opens the
    Open dialog, which takes what is typed next (closed, the field shows its value as before);
    Ctrl+Z in the field whose typing is committed (12 and Enter) undoes the design's change; Ctrl+S
    with 7 typed into it saves the region at 7 ft (the field's typing counts first) by the Save As
    dialog, which takes the path; Ctrl+N starts a new design. The field keeps the keys it edits
    with: Ctrl+A selects its text, 12 and 7 are typed into it."""
    new_design()
    to_plan()
    region_tool()
    draw_outline([(150, 200), (590, 200), (590, 640), (150, 640)])
    panel = area(*PANEL)
    height = at(*REGION_HEIGHT)
    click(REGION_HEIGHT, settle=0.5)
    focused = settled(panel)
    focused.save_png(os.path.join(pictures, "field-keys-1-focused.png"))
    field = field_box(height)
    boxes = xsession.selection_boxes(focused, *panel)
    note("field-keys: the Height field %s, selections %s" % (field, boxes))
    check("field-keys-focused-selection", len(boxes) == 1 and overlapping(boxes[0], field),
          "one selection in the panel, the focused Height field's %s" % (field,), boxes)
    selected = boxes[0] if boxes else field

    # Ctrl+O: the Open dialog, whatever is typed next going there; the field as it was.
    dialog = shortcut_dialog(("Control_L", "o"), "Open", "open")
    x.type(TYPED_ELSEWHERE)
    close_window(dialog)
    back = settled(panel)
    back.save_png(os.path.join(pictures, "field-keys-2-after-open.png"))
    check("field-keys-open-typed-elsewhere", xsession.selected_text_same(focused, back, selected),
          "the Height field as before the Open dialog, its 0 selected",
          "%d pixels of its text differ" % xsession.differing_pixels(focused, back, *selected))

    # Typed, its text selected by Ctrl+A (a key the field edits with, not the frame's Angle
    # Snap) and committed, 12 ft; the field clicked again, Ctrl+Z takes the design back to 0.
    x.type("12")
    typed = settled(panel)
    x.keys("Control_L", "a", settle=0.5)
    all_selected = settled(panel)
    selections = (xsession.selection_boxes(typed, *field), xsession.selection_boxes(all_selected, *field))
    check("field-keys-select-all", not selections[0] and len(selections[1]) == 1,
          "the typed 12 without a selection, then selected by Ctrl+A", "selections %s, then %s" % selections)
    x.keys("Return", settle=0.5)
    settled(panel)
    click(REGION_HEIGHT, settle=0.5)
    raised = settled(panel)
    x.keys("Control_L", "z", settle=0.5)
    try:
        changed_from(raised, field, "the Height field after Ctrl+Z", 10)
    except StepFailed:
        pass
    undone = settled(panel)
    undone.save_png(os.path.join(pictures, "field-keys-3-undone.png"))
    check("field-keys-undo", xsession.selected_text_same(focused, undone, selected) and
          not xsession.selected_text_same(raised, undone, selected),
          "Ctrl+Z in the committed field to show its 0 selected again", "%d pixels of its text differ from its 0, "
          "%d from its 12" % (xsession.differing_pixels(focused, undone, *selected),
                              xsession.differing_pixels(raised, undone, *selected)))

    # 7 typed (not committed), Ctrl+S: the Save As dialog takes the path, the region is saved at 7 ft.
    x.type("7")
    path = os.path.join(designs, "field-keys.swd")
    dialog = shortcut_dialog(("Control_L", "s"), "Save As", "save")
    x.keys("Control_L", "a")
    x.type_path(path)
    x.keys("Return", settle=1.0)
    wait_for("field-keys.swd on disk", 30, lambda: os.path.isfile(path) and os.path.getsize(path) > 0)
    wait_for('the "Save As" dialog to close', 20, lambda: xsession.find_window("Save As") is None)
    saved = settled(panel)
    saved.save_png(os.path.join(pictures, "field-keys-4-saved.png"))
    region = object_block(design_text(path), "Region")
    m = re.search(r"^TopologyHeight=([-\d.e+]+)\s*$", region, re.M)
    check("field-keys-save-typed-value", m and abs(float(m.group(1)) - 84) < 0.01,
          "the region saved with the 7 ft typed into its field: TopologyHeight=84", m.group(0) if m else "none")
    check("field-keys-save-typed-elsewhere", text_columns(saved, field) < 20,
          "the Height field holding its short value, the path typed into the dialog",
          "%d columns of text in it" % text_columns(saved, field))

    # Ctrl+N from the field: a new design.
    click(REGION_HEIGHT, settle=0.5)
    designs_before = log_text().count("New document")
    x.keys("Control_L", "n", settle=0.5)
    answer_save_question("No")
    try:
        wait_for("a new design", 20, lambda: log_text().count("New document") > designs_before and
                 (main_title_now() or "").endswith("Untitled"))
        started = True
    except StepFailed:
        started = False
    check("field-keys-new", started, "Ctrl+N in the Height field to start a new, untitled design",
          "the title %r" % main_title_now())
    settled(panel)


# ---- the help page of a window tells that window (helper "f1-fits")

def page_rows(page):
    """The title of a help page and the names of the rows and controls it lists, in its order."""
    text = open(page, encoding="utf-8", errors="replace").read()
    title = re.search(r"<title>([^<]*)</title>", text)
    rows = text[text.find("<h2>Rows and controls</h2>"):text.find("<h2>Keys</h2>")]
    items = [(html.unescape(name), html.unescape(re.sub(r"<[^>]+>", "", said)))
             for name, said in re.findall(r"<li><b>(.*?)</b>:(.*?)</li>", rows)]
    return html.unescape(title.group(1)) if title else "", items, html.unescape(re.sub(r"<[^>]+>", " ", text))


def in_order(wanted, names):
    """Whether the names hold the wanted ones in their order."""
    rest = iter(names)
    return all(any(n == w for n in rest) for w in wanted)


# The new pond's panel, as its class table lists its rows (the title "Add Pond"), and a selected
# house's (the title "House"): the rows each has, in their order. The new pond's has no Information
# group: area, perimeter and volume are an existing pond's.
POND_TOOL_ROWS = ["Add Pond", "Material", "Options", "Depth", "Depth taper", "Water level", "Water effect",
                  "Edge style", "Add fish", "Add steam", "Edit Points", "Curve type", "Rock Border", "Add rock border",
                  "Rock material", "Smoother rocks", "Rock size"]
POND_TOOL_LACKS = ["Information", "Area", "Perimeter", "Volume"]
HOUSE_ROWS = ["House", "Roof Material", "Wall Material", "Gable Material", "Use same material as wall", "Options",
              "Wall height", "Elevation", "Trim color", "Add corner trim", "Corner trim width", "Edit Points", "Roof",
              "Pitch", "Overhang", "Upper offset", "Ridge cap width", "Use legacy", "Add gutters", "Add ridge caps",
              "Add upper pitch", "Upper pitch", "Edit Roof Type", "Information", "Area", "Perimeter"]
FITS_HOUSE = [(300, 350), (450, 350), (450, 480), (300, 480)]
# Program Settings' Backup page as the dialog shows it: the window's title and the tab's, the
# page's controls in their order (a field named by the label before it), then the dialog's own
# buttons; the Graphics page's controls are not on it. The folder is shown, not typed: its "..."
# button chooses it.
BACKUP_TITLE = "Program Settings: Backup"
BACKUP_CONTROLS = ["Enable auto backup", "Backup every", "Number of files", "Backup to folder", "OK", "Cancel", "Help"]
BACKUP_LACKS = ["Device type", "Antialiasing", "Color scheme"]


def step_f1_fits():
    """F1 over the Pond tool's panel opens the pond tool's page (838), titled as the panel,
    "Add Pond", listing the panel's rows in its order, Depth as a length, and none it lacks (no
    Volume); F1 over a house drawn and selected opens its panel's page (580), titled "House", with
    the house panel's rows in their order, its Pitch an angle and no length; F1 on Program
    Settings' Backup page opens its page (1160), titled as the window and the tab, "Program
    Settings: Backup", naming the page's controls in their order, "Backup every" a field to type
    in, "Backup to folder" the folder shown with its button beside it (no field), and none of
    another page's."""
    new_design()
    to_plan()
    add_menu_tool("w", "Pond")
    shot("fits-1-pond-tool")
    focus_main_window()
    page = asked_after_f1("with the Pond tool's panel")
    title, rows, _ = page_rows(page)
    names = [n for n, _ in rows]
    told = dict(rows)
    note("fits: %s titled %r, rows %s" % (os.path.basename(page), title, names))
    pond = (os.path.basename(page), title, rows, names, told)
    add_menu_tool("b", "House")
    draw_outline(FITS_HOUSE)
    shot("fits-2-house")
    focus_main_window()
    page = asked_after_f1("with a drawn house's panel")
    title, rows, _ = page_rows(page)
    names = [n for n, _ in rows]
    pitch = dict(rows).get("Pitch", "").lower()
    note("fits: %s titled %r, rows %s" % (os.path.basename(page), title, names))
    escape_all()
    house = (os.path.basename(page), title, rows, names, pitch)
    settings_backup_page("fits-3-settings-backup")
    page = asked_after_f1("on Program Settings' Backup page")
    title, rows, _ = page_rows(page)
    note("fits: %s titled %r, controls %s" % (os.path.basename(page), title, [n for n, _ in rows]))
    x.keys("Escape", settle=0.5)
    wait_for('the "Program Settings" window to close', 30, lambda: xsession.find_window("Program Settings") is None)
    backup = (os.path.basename(page), title, rows, [n for n, _ in rows], dict(rows))
    # Both looked at before either is judged, so that a run tells of both.
    name, title, rows, names, told = pond
    check("fits-pond-tool", name == "topic_838.html" and title == "Add Pond" and in_order(POND_TOOL_ROWS, names) and
          not any(n in names for n in POND_TOOL_LACKS) and "length" in told.get("Depth", "").lower(),
          "topic_838.html titled 'Add Pond', the rows %s in order, Depth a length, none of %s" %
          (POND_TOOL_ROWS, POND_TOOL_LACKS), "%s titled %r: %s" % (name, title, rows))
    name, title, rows, names, pitch = house
    check("fits-house", name == "topic_580.html" and title == "House" and in_order(HOUSE_ROWS, names) and
          "angle" in pitch and "length" not in pitch and "units" not in pitch,
          "topic_580.html titled 'House', the rows %s in order, Pitch an angle" % HOUSE_ROWS,
          "%s titled %r: %s" % (name, title, rows))
    name, title, rows, names, told = backup
    check("fits-settings-backup", name == "topic_1160.html" and title == BACKUP_TITLE and
          in_order(BACKUP_CONTROLS, names) and not any(n in names for n in BACKUP_LACKS) and
          "field" in told.get("Backup every", "").lower() and "button" in told.get("Backup to folder", "").lower() and
          "type" not in told.get("Backup to folder", "").lower(),
          "topic_1160.html titled %r, the controls %s in order, Backup every a field, Backup to folder a shown "
          "folder and a button (no field to type in), none of %s" %
          (BACKUP_TITLE, BACKUP_CONTROLS, BACKUP_LACKS), "%s titled %r: %s" % (name, title, rows))


# ---- dialogs from the keyboard: the places of their controls, in the dialogs' client pixels

SNAP_ENABLE = (20, 26, 200, 44)        # "Enable Snaps", the snap dialog's first tab stop
SNAP_GRID = (30, 50, 125, 68)          # "Grid", the next one
WIZARD_BACK = (-257, -37, -197, -16)   # "< Back" from the wizard window's bottom right (60 x 21)


def box_in(window, box):
    """A box of the window's client pixels on the screen; negative places count from its right
    and bottom."""
    left, top, right, bottom = box
    if left < 0:
        left, right = window.width + left, window.width + right
    if top < 0:
        top, bottom = window.height + top, window.height + bottom
    return (window.left + left, window.top + top, window.left + right, window.top + bottom)


def keys_dialog(keys, title):
    """The dialog of the title opened by the keys from the main window, drawn."""
    focus_main_window()
    before = dialogs()
    x.keys(*keys, settle=1.0)
    new_windows(before, 30)
    return drawn_window(title, 60)


def pressed(name, times=1, settle=0.4):
    for _ in range(times):
        x.keys(*name.split("+"), settle=settle)


def closed(window, what, seconds=30):
    wait_for("the %s to close" % what, seconds, lambda: all(w.id != window.id for w in dialogs()))


def step_dialog_keys():
    """Dialogs stepped from start to finish by the keys alone, the mouse still: Snap and grid
    settings (G) opens on its first tab stop, "Enable Snaps", with its focus mark, which Tab moves
    to "Grid"; eight Tabs on, Space clears "Show tooltips"; eight more reach "Grid size:", whose
    text is selected, so 7 typed replaces it; Return is OK. Program Settings (F9): Ctrl+Tab shows
    the Backup page, on its "Enable auto backup"; Tab to "Backup every:" (its text replaced by 25
    typed; Alt+U and Alt+G type nothing into it) and "Number of files:" (7), Shift+Tab twice back
    to the check box, which Space clears; Return. The Pond Wizard from the Tools menu by keys opens on "Next >": Space goes on, Tab
    reaches Cancel, Help and "< Back" (its focus mark drawn) and Next again, Space twice more
    (the last on Finish, which the focus went to) builds the pond. Edit Viewpoints (V): Tab to
    "Save...", Space; the proposed name is selected, "Front view" typed replaces it, Return, and
    Return closes the list. Saved: the design holds the grid of 7', the tooltips off, the pond and
    the viewpoint "Front view"; the profile the backup every 25 minutes, 7 files, switched."""
    new_design()
    to_plan()
    x.glide(*at(*PARKED_POINTER))
    bare_path = os.path.join(designs, "dialog-keys-bare.swd")
    save_as(bare_path)
    bare_text = design_text(bare_path)
    bare = commands_classes(bare_path)
    x.glide(*at(*PARKED_POINTER))

    # Snap and grid settings.
    snap = keys_dialog(("g",), "Snap and grid settings")
    whole = (snap.left, snap.top, snap.right, snap.bottom)
    opened = settled(whole)
    opened.save_png(os.path.join(pictures, "dialog-keys-1-snap.png"))
    pressed("Tab")
    moved = settled(whole)
    moved.save_png(os.path.join(pictures, "dialog-keys-2-snap-tab.png"))
    left_mark = xsession.differing_pixels(opened, moved, *box_in(snap, SNAP_ENABLE))
    new_mark = xsession.differing_pixels(opened, moved, *box_in(snap, SNAP_GRID))
    note("dialog-keys: Tab changed %d pixels of \"Enable Snaps\", %d of \"Grid\"" % (left_mark, new_mark))
    check("dialog-keys-snap-focus-mark", left_mark >= 20 and new_mark >= 20,
          'the focus mark (20 pixels or more) leaving "Enable Snaps" and drawn on "Grid" by Tab',
          "%d and %d pixels changed" % (left_mark, new_mark))
    pressed("Tab", 8)
    pressed("space")
    pressed("Tab", 8)
    x.type("7")
    shot("dialog-keys-3-snap-typed")
    pressed("Return", settle=1.0)
    closed(snap, "snap dialog")

    # Program Settings, its Backup page.
    settings = keys_dialog(("F9",), "Program Settings")
    pressed("Control_L+Tab", settle=0.8)
    pressed("Tab")
    x.type("25")
    field = settled((settings.left, settings.top, settings.right, settings.bottom))
    pressed("Alt_L+u")
    pressed("Alt_L+g")
    after_alt = settled((settings.left, settings.top, settings.right, settings.bottom))
    shot("dialog-keys-4-backup")
    typed_by_alt = xsession.differing_pixels(field, after_alt, settings.left, settings.top, settings.right,
                                             settings.bottom)
    # Two letters typed would change some 60 pixels; the caret's blink changes at most its own 20.
    check("dialog-keys-alt-types-nothing", typed_by_alt <= 20,
          "Alt+U and Alt+G changing nothing in the dialog but the caret's blink (no letters in the field)",
          "%d pixels changed" % typed_by_alt)
    pressed("Tab")
    x.type("7")
    # Back to the check box, which greys the fields it switches off.
    pressed("Shift_L+Tab", 2)
    pressed("space")
    pressed("Return", settle=1.0)
    closed(settings, "Program Settings")

    # The Pond Wizard.
    focus_main_window()
    wizard = open_tools_wizard("Pond Wizard")
    wizard = drawn_window("Pond Wizard", 60)
    rect = (wizard.left, wizard.top, wizard.right, wizard.bottom)
    first = settled(rect)
    pressed("space", settle=1.0)
    changed_from(first, rect, "the Pond Wizard's second page after Space on Next", 45)
    second = settled(rect)
    shot("dialog-keys-5-wizard-page-2")
    pressed("Tab", 3)
    on_back = settled(rect)
    shot("dialog-keys-6-wizard-back")
    back_mark = xsession.differing_pixels(second, on_back, *box_in(wizard, WIZARD_BACK))
    check("dialog-keys-wizard-back-focused", back_mark >= 20,
          'Tab from Next over Cancel and Help to "< Back", its focus mark drawn (20 pixels or more)',
          "%d pixels of it changed" % back_mark)
    pressed("Tab")
    pressed("space", settle=1.0)
    changed_from(on_back, rect, "the Pond Wizard's last page after Space on Next", 45)
    settled(rect)
    shot("dialog-keys-7-wizard-last")
    pressed("space", settle=1.0)
    closed(wizard, "Pond Wizard", 120)

    # Edit Viewpoints, Save...
    views = keys_dialog(("v",), "Edit Viewpoints")
    pressed("Tab")
    before = dialogs()
    pressed("space", settle=1.0)
    named = new_windows(before, 30)
    check("dialog-keys-viewpoint-name", named, "the viewpoint's name dialog after Space on \"Save...\"",
          [w.title for w in dialogs()])
    time.sleep(0.5)
    x.type("Front view")
    pressed("Return", settle=1.0)
    wait_for("the name dialog to close", 20, lambda: all(w.id != named[0].id for w in dialogs()))
    pressed("Return", settle=1.0)
    closed(views, "Edit Viewpoints")

    path = os.path.join(designs, "dialog-keys.swd")
    save_as(path)
    text = design_text(path)
    grid = re.search(r"^GridSize=([-\d.e+]+)\s*$", text, re.M)
    tips = re.search(r"^ShowSnapTips=(\S+)\s*$", text, re.M)
    tips_before = re.search(r"^ShowSnapTips=(\S+)\s*$", bare_text, re.M)
    check("dialog-keys-snap-saved", grid and abs(float(grid.group(1)) - 84) < 0.01 and tips and tips_before and
          tips.group(1) != tips_before.group(1),
          "the design saved with GridSize=84 (7' typed over the selected text) and ShowSnapTips switched",
          "%s, %s (before %s)" % (grid and grid.group(0), tips and tips.group(0), tips_before and tips_before.group(0)))
    added = commands_classes(path)
    check("dialog-keys-pond-built", sum(added.values()) > sum(bare.values()),
          "the pond's objects in the design after Finish by Space", "%s, before %s" % (added, bare))
    names = re.findall(r"^Name=(.*?)\s*$", text[text.find("SavedViews="):] if "SavedViews=" in text else "", re.M)
    check("dialog-keys-viewpoint-saved", "Front view" in names,
          'the saved viewpoint named "Front view" (the typed name replacing the proposed one)', names[:3])
    profile = os.path.join(home, ".config", "Brackenfold", "Sodwick Designer 2023", "profile.ini")
    stored = open(profile, encoding="utf-8", errors="replace").read() if os.path.isfile(profile) else ""
    backup = {k: v for k, v in re.findall(r"^(AutoBackup\w+)=(\S*)\s*$", stored, re.M)}
    note("dialog-keys: the profile's backup settings %s" % backup)
    check("dialog-keys-backup-stored", backup.get("AutoBackupFreq") == "25" and
          backup.get("AutoBackupNumFiles") == "7" and backup.get("AutoBackupEnabled") == "0",
          "AutoBackupFreq=25, AutoBackupNumFiles=7 and AutoBackupEnabled=0 (on by default, Space cleared it)", backup)


STEPS = [("browser", step_texture_browser), ("help", step_panel_help), ("f1", step_f1_help), ("menu", step_point_menu),
         ("thumbs", step_thumbs), ("gradient", step_gradient), ("field-keys", step_field_keys), ("f1-fits", step_f1_fits),
         ("dialog-keys", step_dialog_keys)]
