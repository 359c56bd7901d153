# Accessories placed from the library: benches, a fire pit's effects, the library
# browser and its Search button, two accessories made one custom model.
import os
import re
import time

import xsession
from designer.session import *  # noqa: F401,F403


# ---- placed models (the models step)

ADD_MENU_MODELING, ADD_MENU_PART = (134, 202), (291, 334)
BROWSER_GRID_LEFT = 222               # the library browser's grid: right of its 148-unit category panel
MODEL_CLICKS = [(300, 420), (370, 420), (440, 420)]
MODEL_HEIGHT = (977, 421)             # the selected accessory's Height field


def choose_library_model(name):
    """The "Choose artwork" browser opened from the model thumbnail, on the current model's
    category ("Patio", whose models the grid sorts by name); the model's cell clicked, then OK."""
    browser = browser_open(name)
    index = ["Bench", "Fire Pit", "Patio Set8", "Planter"].index(name)
    cell = browser_grid(browser, index)
    # The grid fills a cell at a time on a loaded machine: the click is given again until the
    # information panel below the grid names another model than the one the browser opened on.
    info = (browser.left + BROWSER_GRID_LEFT, browser.top + 455, browser.right - 20, browser.top + 590)
    before = x.screenshot()
    end = time.time() + 60
    while True:
        x.click(*cell, settle=0.5)
        deadline = time.time() + 5
        while time.time() < deadline and xsession.changed_share(before, x.screenshot(), *info) < 0.002:
            rest(0.3)
        if xsession.changed_share(before, x.screenshot(), *info) >= 0.002 or time.time() > end:
            break
    shot("models-2-browser-" + name.lower())
    x.click(browser.right - 126, browser.bottom - 15, settle=1.0)
    wait_for("the browser to close", 20, lambda: xsession.find_window("Choose artwork") is None)
    settled(area(*PANEL))


def place_by_clicks(points, name):
    """The current placing tool's model put down at each point (in plan), Ctrl held on all but
    the last click so that the tool stays; a picture after each, under the name."""
    view = area(*VIEW)
    # The tool takes the chosen model for its preview in a frame of its own: on a loaded machine
    # a click before that frame places the model it had.
    x.glide(*at(points[0][0], points[0][1] - 30))
    rest(2.0)
    settled(view, seconds=20, pause=1.5)
    for i, p in enumerate(points):
        x.glide(*at(p[0], p[1] - 30))
        x.glide(*at(*p))
        rest(0.8)
        if i < len(points) - 1:
            ctrl_click(at(*p))
        else:
            x.click(*at(*p), settle=1.0)
        settled(view)
        shot("%s-%d" % (name, i + 1))


def step_models():
    """Add > Landscape > Accessory; the model thumbnail opens "Choose artwork", where "Bench" is
    chosen; three clicks place three benches (Ctrl held on the first two, so the tool stays); the
    last one's Height set to 60 in its panel; over the perspective N lets it go and Ctrl+Z takes it
    again; Save As, and the design opened again: the benches where they were clicked (within half
    an inch of each other's saved places), the Height 60 kept; the perspective picture shows the
    benches, unlike the bare lot. Then Add > Modeling > Part and a click: a sphere is placed."""
    new_design()
    bare = perspective_picture("models-0-bare-lot")
    to_plan()
    add_menu_item(ADD_MENU_LANDSCAPE, ADD_MENU_ACCESSORY, "Accessory")
    shot("models-1-accessory-panel")
    panel_before = settled(area(*PANEL))
    choose_library_model("Bench")
    # The browser's window goes before its loop hands the choice back: until the panel shows the
    # chosen model, a click in the view still meets the model the tool had.
    changed_from(panel_before, area(*PANEL), "the panel showing the chosen model", 60)
    place_by_clicks(MODEL_CLICKS, "models-3-click")
    settled(area(*PANEL))
    shot("models-4-after-clicks")
    type_into(MODEL_HEIGHT, '60"')
    shot("models-5-height-60")
    # Select None (N) with the pointer brought over the perspective: the view takes the keys as
    # the pointer comes over it, so the letter is the view's, not the tab bar's the click left
    # them with. Undone again, so that the undo steps below stay the benches' own.
    to_perspective()
    x.glide(*at(*PARKED_POINTER))
    x.keys("n", settle=0.5)
    wait_for("nothing selected after N over the perspective", 20, lambda: panel_empty(panel_now()), 0.5)
    shot("models-5-select-none")
    x.keys("Control_L", "z", settle=0.5)
    wait_for("the bench selected again by Ctrl+Z", 20, lambda: not panel_empty(panel_now()), 0.5)
    to_plan()
    first_path = os.path.join(designs, "benches.swd")
    save_as(first_path)
    first = blocks(design_text(first_path), "Accessory")
    check("models-three-benches", len(first) == 3 and all("Bench.bfm" in b for b in first),
          "three Accessory blocks of Bench.bfm in benches.swd", "%d blocks" % len(first))
    heights = [saved_triple(b, "Size") for b in first]
    check("models-height-60", any(h and abs(h[1] - 60) < 0.01 for h in heights),
          "one bench saved with Size height 60", "sizes %s" % heights)

    # The perspective, fitted to the benches, with and without them (undone, then done again).
    fit_perspective_to_all()
    with_benches = perspective_picture("models-6-perspective-benches")
    for _ in range(4):
        x.keys("Control_L", "z", settle=0.4)
    x.move(*at(*PARKED_POINTER))
    without = perspective_picture_after(with_benches, VIEW, "models-7-perspective-undone")
    share = xsession.changed_share(with_benches, without, *area(*VIEW))
    note("models: the benches change %.2f%% of the perspective" % (100 * share))
    check("models-perspective", share > 0.002, "the benches seen in the perspective, unlike the bare lot",
          "%.3f%% of the view changed" % (100 * share))
    for _ in range(4):
        x.keys("Control_L", "Shift_L", "z", settle=0.4)

    # Opened again: the same places and the Height kept.
    new_design()
    open_by_dialog(first_path)
    second_path = os.path.join(designs, "benches-again.swd")
    save_as(second_path)
    second = blocks(design_text(second_path), "Accessory")
    # The design's object order is its update order, not the order of the clicks: matched by place.
    places = list(zip(sorted(saved_triple(a, "Pos") or () for a in first),
                      sorted(saved_triple(b, "Pos") or () for b in second)))
    check("models-reopened", len(second) == 3 and all(p and q and max(abs(p[i] - q[i]) for i in (0, 2)) <= 0.5
                                                      for p, q in places),
          "the three benches at their saved places (within 0.5 in) after opening", "%s" % places)
    check("models-height-kept", any(h and abs(h[1] - 60) < 0.01 for h in (saved_triple(b, "Size") for b in second)),
          "the Height 60 kept after opening", "sizes %s" % [saved_triple(b, "Size") for b in second])

    # A part: Add > Modeling > Part and one click.
    to_plan()
    add_menu_item(ADD_MENU_MODELING, ADD_MENU_PART, "Part")
    x.click(*at(370, 560), settle=1.0)
    settled(area(*VIEW))
    shot("models-8-part")
    part_path = os.path.join(designs, "part.swd")
    save_as(part_path)
    parts = blocks(design_text(part_path), "PartObj")
    check("models-part", len(parts) == 1 and "Smooth Sphere2.bfm" in parts[0],
          "one PartObj of data\\part\\Smooth Sphere2.bfm placed", "%d parts" % len(parts))


# ---- model-part effects (helper "anim"): a fire pit's flame and smoke move in the perspective


def quick_ctrl_click(point):
    """Ctrl held over a click as a quick hand holds it: down just before the button, up just
    after, all sent before the program has taken the click."""
    ctrl = x.code("Control_L")
    x.glide(*point)
    time.sleep(0.1)
    x.xtst.XTestFakeKeyEvent(x.display, ctrl, 1, 0)
    x.xtst.XTestFakeButtonEvent(x.display, 1, 1, 0)
    x.xtst.XTestFakeButtonEvent(x.display, 1, 0, 0)
    x.xtst.XTestFakeKeyEvent(x.display, ctrl, 0, 0)
    x.flush(0.3)


def step_quick_ctrl_clicks():
    """Add > Landscape > Accessory with its first model: two quick Ctrl+clicks (Ctrl up as soon
    as the button is, before the program takes the click) and a plain click place three
    accessories, the tool staying after each Ctrl+click as the click had Ctrl held."""
    new_design()
    to_plan()
    add_menu_item(ADD_MENU_LANDSCAPE, ADD_MENU_ACCESSORY, "Accessory")
    view = area(*VIEW)
    x.glide(*at(MODEL_CLICKS[0][0], MODEL_CLICKS[0][1] - 30))
    rest(2.0)
    settled(view, seconds=20, pause=1.5)
    for p in MODEL_CLICKS[:-1]:
        quick_ctrl_click(at(*p))
        settled(view)
    x.click(*at(*MODEL_CLICKS[-1]), settle=1.0)
    settled(view)
    shot("quick-ctrl-1-placed")
    path = os.path.join(designs, "quick-ctrl.swd")
    save_as(path)
    placed = blocks(design_text(path), "Accessory")
    check("quick-ctrl-three", len(placed) == 3, "three accessories from two quick Ctrl+clicks and a click",
          "%d" % len(placed))


def step_effects():
    """Add > Landscape > Accessory, "Fire Pit" (a model with "fx_fire" and "fx_smoke" parts)
    chosen and placed by a click; the perspective fitted to it (Zoom to Selection, Z), then the
    walkthrough (Ctrl+Enter, its options confirmed): two pictures half a second apart differ, as
    the flame flickers and the smoke rises."""
    new_design()
    to_plan()
    add_menu_item(ADD_MENU_LANDSCAPE, ADD_MENU_ACCESSORY, "Accessory")
    panel_before = settled(area(*PANEL))
    choose_library_model("Fire Pit")
    # Until the panel shows the chosen model, a click in the view still meets the tool's old one.
    changed_from(panel_before, area(*PANEL), "the panel showing the chosen model", 60)
    x.glide(*at(370, 390))
    rest(2.0)
    settled(area(*VIEW), seconds=20, pause=1.5)
    x.glide(*at(370, 420))
    rest(0.8)
    x.click(*at(370, 420), settle=1.0)
    settled(area(*VIEW))
    shot("effects-1-placed")
    fit_perspective_to_all()
    shot("effects-2-perspective")
    # The walkthrough runs frames without input: Ctrl+Enter, its options confirmed with Enter.
    focus_main_window()
    x.keys("Control_L", "Return", settle=2.0)
    shot("effects-3-walkthrough-options")
    x.keys("Return", settle=3.0)
    time.sleep(3)
    first = shot("effects-4-walkthrough")
    # On a loaded machine a frame can take seconds: pairs half a second apart for up to 20 s.
    for attempt in range(40):
        time.sleep(0.5)
        second = shot("effects-5-half-a-second-later")
        share = xsession.changed_share(first, second, 0, 0, 1024, 768)
        if share > 0.0005:
            break
        first = second
    x.keys("Escape", settle=2.0)
    note("effects: %.3f%% of the perspective changed in half a second" % (100 * share))
    check("effects-moving", share > 0.0005, "the flame and smoke move: pictures 0.5 s apart differ",
          "%.4f%% of the view changed" % (100 * share))


# ---- user models (helper "usermodels"): Tools > Model Import Wizard..., Accessory, a model
# file, Height 48, "Cart", Finish; the accessory tool places the cart; then Tools > Model
# Creation Wizard... over two accessories

def browser_open(what):
    """The "Choose artwork" browser opened from the accessory panel's model thumbnail, its grid
    given time to fill: the browser's window."""
    before = dialogs()
    click(MODEL_THUMBNAIL, settle=0.5)
    opened = new_windows(before, 30)
    browser = xsession.find_window("Choose artwork")
    expect(browser is not None, 'the model browser ("Choose artwork") for %s' % what,
           "new windows %s" % [w.title for w in opened])
    # Drawn: the category panel's background fills its lower part.
    panel = (browser.left + 10, browser.bottom - 120, browser.left + BROWSER_GRID_LEFT - 20, browser.bottom - 60)
    wait_for("the browser's panels to show", 60,
             lambda: x.screenshot().share_near(*panel, (240, 240, 242), 12) > 0.5)
    settled(browser_grid(browser), seconds=30)
    return browser


def browser_grid(browser, cell=None):
    """The grid's rectangle on the screen (the browser's right part above the information
    panel), or with a cell index of the Medium cells the middle of that cell's picture."""
    left, top = browser.left + BROWSER_GRID_LEFT, browser.top
    if cell is None:
        return left, top, browser.right - 20, top + 137
    columns = max(1, (browser.width - BROWSER_GRID_LEFT - 16) // 122)
    return left + (cell % columns) * 122 + 61, top + (cell // columns) * 137 + 55


BROWSER_BENCHES, BROWSER_FAVORITES = (110, 96), (110, 217)  # category buttons, from the browser's top left
BROWSER_MAKER = (110, 184)                                  # the maker's button, ACME's logo


def browser_button(browser, button):
    """The middle of a category button of the browser's left panel."""
    return browser.left + button[0], browser.top + button[1]


def library_spread(picture, rect):
    """How many distinct colours (in steps of 8 levels) the rectangle shows."""
    left, top, right, bottom = rect
    return len({tuple(c // 8 for c in picture.pixel(px, py)) for py in range(top, bottom, 2)
                for px in range(left, right, 2)})


def library_selected_cell(browser, picture, index):
    """How much of the label under a cell of the grid is the selection's blue."""
    cx, cy = browser_grid(browser, index)
    return picture.share_near(cx - 50, cy + 62, cx + 50, cy + 72, (42, 165, 255), 30)


def step_library_first_page():
    """The first use of the library browser with no thumbnail of its category in the user's cache:
    the "Choose artwork" window shows its first page of cells (shaded, lighter than the grid's
    empty part) within 1 s of the click on the accessory panel's model thumbnail, and within 1 s
    of that page its four cells show the models' pictures, the thumbnails shipped beside them
    (a render of each would be seconds of a software renderer)."""
    cached = os.path.join(env["XDG_CACHE_HOME"], "sodwick-designer", "thumbnails", "data", "accessory")
    for folder, _, files in os.walk(cached):
        for name in files:
            if name.startswith("preview_"):
                os.remove(os.path.join(folder, name))
    new_design()
    to_plan()
    add_menu_item(ADD_MENU_LANDSCAPE, ADD_MENU_ACCESSORY, "Accessory")
    x.glide(*at(*MODEL_THUMBNAIL))
    rest(0.5)
    x.button(1, True)
    x.button(1, False)
    clicked = time.time()
    shown_after, browser, picture = None, None, None
    while time.time() < clicked + 30:
        browser = browser or xsession.find_window("Choose artwork")
        if browser:
            picture = x.screenshot()
            left, top = browser.left + BROWSER_GRID_LEFT, browser.top
            lit = sum(picture.mean(left + 10, top + 1, left + 110, top + 4)) / 3
            bare = sum(picture.mean(left + 10, top + 300, left + 400, top + 380)) / 3
            if lit > bare + 6:
                shown_after = time.time() - clicked
                break
        time.sleep(0.05)
    expect(browser is not None and shown_after is not None, 'the "Choose artwork" window with its cells',
           "none after 30 s")
    shot("librarypage-1-first-page")
    note("librarypage: the first page shown %.2f s after the click" % shown_after)
    check("librarypage-shown", shown_after <= 1.0, "the browser's first page within 1 s of the click",
          "shown after %.2f s" % shown_after)
    cells = [browser_grid(browser, i) for i in range(4)]
    squares = [(cx - 40, cy - 40, cx + 40, cy + 40) for cx, cy in cells]
    end = clicked + shown_after + 1.0
    spreads = [library_spread(picture, square) for square in squares]
    while min(spreads) < 6 and time.time() < end:
        time.sleep(0.05)
        picture = x.screenshot()
        spreads = [library_spread(picture, square) for square in squares]
    filled_after = time.time() - clicked - shown_after
    shot("librarypage-2-filling")
    note("librarypage: %.2f s after the first page its first four cells show %s colours" % (filled_after, spreads))
    check("librarypage-fills", min(spreads) >= 6, "the first page's four cells filled in with their pictures within 1 s",
          "%s colours in their squares after %.2f s" % (spreads, filled_after))
    x.click(browser.right - 48, browser.bottom - 15, settle=1.0)
    wait_for("the browser to close", 20, lambda: xsession.find_window("Choose artwork") is None)


def step_library_browser():
    """Add > Landscape > Accessory; the model thumbnail opens "Choose artwork" on the current
    model's category ("Patio"): its picture shows the category buttons on the left (the maker's
    a logo that spells its name) and shaded cells in the grid (lighter than the background, unlike the grid's empty part). The Left key
    twice moves the selection from the patio set to the bench; "Benches" lists the bench alone;
    a right click on it offers "Add to Favorites", which writes its favourite file (UTF-16); the
    "Favorites" button lists it; OK: the panel's model picture changes; opened again, the
    browser is still on "Favorites"."""
    new_design()
    to_plan()
    add_menu_item(ADD_MENU_LANDSCAPE, ADD_MENU_ACCESSORY, "Accessory")
    model = area(MODEL_THUMBNAIL[0] - 40, MODEL_THUMBNAIL[1] - 40, MODEL_THUMBNAIL[0] + 40, MODEL_THUMBNAIL[1] + 40)
    model_before = x.screenshot().crop(*model)
    browser = browser_open("the accessory")
    first = shot("library-1-browser")
    left, top = browser.left, browser.top
    buttons = (left + 12, top + 90, left + 210, top + 280)
    face = first.share_near(*buttons, (240, 240, 242), 6)
    check("library-categories", face < 0.8, "category buttons drawn in the left panel",
          "%.0f%% of it plain background" % (100 * face))
    # The maker's button (below Patio) shows the maker's small logo alone: its green band spells
    # the name in light letters.
    cx, cy = browser_button(browser, BROWSER_MAKER)
    band = (cx - 12, cy - 4, cx + 12, cy + 4)
    lettered = first.share(*band, lambda c: min(c) > 190)
    banded = first.share(*band, lambda c: c[1] > c[0] + 25 and c[1] > c[2] + 25 and c[1] < 140)
    note("library maker button: %.3f light, %.3f green" % (lettered, banded))
    check("library-maker-button", lettered > 0.15 and banded > 0.3, "the maker's button lettered on its green logo",
          "%.0f%% light, %.0f%% green" % (100 * lettered, 100 * banded))
    # The cells' shading: the rows above a cell's picture are lighter than the bare background.
    cell_top = (left + BROWSER_GRID_LEFT + 10, top + 1, left + BROWSER_GRID_LEFT + 110, top + 4)
    empty = (left + BROWSER_GRID_LEFT + 10, top + 300, left + BROWSER_GRID_LEFT + 400, top + 380)
    lit, bare = sum(first.mean(*cell_top)) / 3, sum(first.mean(*empty)) / 3
    check("library-cells", lit > bare + 6, "shaded cells, lighter than the grid's empty part",
          "cell top %.1f, empty %.1f" % (lit, bare))

    def selected_cell(picture, index):
        return library_selected_cell(browser, picture, index)

    check("library-selected", selected_cell(first, 2) > 0.3, "the patio set's cell selected (blue label)",
          "%.2f blue" % selected_cell(first, 2))
    for _ in range(2):
        x.keys("Left", settle=0.5)
    moved = shot("library-2-left-twice")
    check("library-arrow-keys", selected_cell(moved, 0) > 0.3 and selected_cell(moved, 2) < 0.1,
          "the bench's cell selected after Left twice", "bench %.2f, patio set %.2f blue" %
          (selected_cell(moved, 0), selected_cell(moved, 2)))

    grid = browser_grid(browser)
    x.click(*browser_button(browser, BROWSER_BENCHES), settle=0.5)
    benches = changed_from(moved, grid, 'the grid of "Benches"')
    settled(grid)
    benches = shot("library-3-benches")
    second = browser_grid(browser, 1)
    check("library-benches", benches.share_near(second[0] - 50, second[1] - 50, second[0] + 50, second[1] + 50,
                                                (240, 240, 242), 6) > 0.9 and selected_cell(benches, 0) > 0.3,
          '"Benches": the bench alone, selected', "second cell %.2f background" %
          benches.share_near(second[0] - 50, second[1] - 50, second[0] + 50, second[1] + 50, (240, 240, 242), 6))

    menu = popup_after(lambda: x.right_click(*browser_grid(browser, 0)))
    expect(menu, "the grid's context menu after the right click", "no menu")
    shot("library-4-menu")
    x.click((menu[0] + menu[2]) // 2, menu[1] + 12, settle=1.0)
    favourite = os.path.join(home, "Documents/Sodwick Designer 2023/Custom Data/accessory/Favorites/Bench_bfm.fav")
    wait_for("the favourite file", 20, lambda: os.path.exists(favourite))
    with open(favourite, "rb") as f:
        written = f.read()
    check("library-favourite-file", written == b"\xff\xfe" + "data\\accessory\\Bench.bfm\r\n".encode("utf-16-le"),
          "Bench_bfm.fav: FF FE and the bench's path in UTF-16", repr(written[:80]))

    favorites_button = (left + 30, top + 206, left + 190, top + 226)
    before_favorites = x.screenshot()
    x.click(*browser_button(browser, BROWSER_FAVORITES), settle=0.5)
    changed_from(before_favorites, favorites_button, 'the "Favorites" button checked')
    settled(grid)
    listed = shot("library-5-favorites")
    check("library-favorites", selected_cell(listed, 0) > 0.3 and
          listed.share_near(second[0] - 50, second[1] - 50, second[0] + 50, second[1] + 50, (240, 240, 242), 6) > 0.9,
          '"Favorites" lists the bench alone', "bench %.2f blue" % selected_cell(listed, 0))

    x.click(browser.right - 126, browser.bottom - 15, settle=1.0)
    wait_for("the browser to close", 20, lambda: xsession.find_window("Choose artwork") is None)
    settled(area(*PANEL))
    model_after = x.screenshot().crop(*model)
    share = xsession.changed_share(model_before, model_after, 0, 0, model_after.width, model_after.height)
    check("library-row", share > 0.05, "the panel's model picture changed to the bench",
          "%.1f%% changed" % (100 * share))

    browser = browser_open("the accessory again")
    again = shot("library-6-reopened")
    share = xsession.changed_share(listed, again, *favorites_button)
    check("library-category-kept", share < 0.05 and selected_cell(again, 0) > 0.3,
          'opened again on "Favorites", the bench selected', "%.1f%% of the button changed" % (100 * share))
    x.click(browser.right - 48, browser.bottom - 15, settle=1.0)
    wait_for("the browser to close", 20, lambda: xsession.find_window("Choose artwork") is None)


def category_buttons(picture, browser):
    """The category buttons of the browser's left panel, top to bottom: (top, bottom) of each on
    the screen, from the rows where their grey outline crosses a column of the panel."""
    column = browser.left + 45
    edges = [py for py in range(browser.top + 90, browser.bottom - 60)
             if xsession.distance(picture.pixel(column, py), (150, 154, 164)) <= 16]
    return [(a, b) for a, b in zip(edges, edges[1:]) if b - a >= 12 and
            picture.share_near(column, a + 2, column + 1, b - 1, (240, 240, 242), 2) < 0.5]


def step_library_search_again():
    """The library browser's "Search" button opens "Search for Artwork"; "e" and Enter list the
    models whose names hold an e, and "Search" is the checked category. A click on the
    bench's cell and Right select the fire pit (the grid has the keys). A click on "Search" while
    it is the checked category is ignored, as its category buttons' clicks are once checked: no
    dialog opens, the grid and the button stay as they were; the button takes the keys, so Right
    moves the grid's selection no more and G, the main window's key for the snap and grid
    settings, opens nothing: the keys stay in the browser, whose Escape closes it. Over the main
    window's view, once the browser is closed, G opens those settings."""
    new_design()
    to_plan()
    add_menu_item(ADD_MENU_LANDSCAPE, ADD_MENU_ACCESSORY, "Accessory")
    browser = browser_open("the search")
    buttons = category_buttons(shot("search-1-browser"), browser)
    expect(len(buttons) >= 3, "the category buttons in the browser's left panel", buttons)
    # "Search" is the last of them.
    search = (browser.left + 110, (buttons[-1][0] + buttons[-1][1]) // 2)
    x.click(*search, settle=0.5)
    wait_for('the "Search for Artwork" dialog', 20, lambda: xsession.find_window("Search for Artwork"))
    rest(0.5)
    x.type("e")
    x.keys("Return", settle=1.0)
    wait_for("the search dialog to close", 20, lambda: xsession.find_window("Search for Artwork") is None)
    grid = browser_grid(browser)
    settled(grid)

    def selected_cell(picture, index):
        return library_selected_cell(browser, picture, index)

    x.click(*browser_grid(browser, 0), settle=0.8)
    x.keys("Right", settle=0.8)
    found = settled(grid)
    shot("search-2-found")
    button = (browser.left + 40, buttons[-1][0] + 2, browser.left + 180, buttons[-1][1] - 2)
    # The checked category's face is the light blue one, the others grey.
    blue = found.share(*button, lambda c: c[2] > c[0] + 25)
    check("search-checked", blue > 0.6, 'the "Search" button checked after the search',
          "%.0f%% of its face blue" % (100 * blue))
    check("search-grid-keys", selected_cell(found, 1) > 0.3 and selected_cell(found, 0) < 0.1,
          "the fire pit's cell selected after a click on the bench's and Right",
          "bench %.2f, fire pit %.2f blue" % (selected_cell(found, 0), selected_cell(found, 1)))

    before = dialogs()
    x.click(*search, settle=0.5)
    opened = new_windows(before, 3)
    again = shot("search-3-clicked-again")
    face = xsession.changed_share(found, again, *button)
    check("search-again-ignored", not opened and face < 0.02 and
          xsession.changed_share(found, again, *browser_grid(browser)) < 0.01,
          "no dialog opened by the click on the checked Search button, the button and the grid unchanged",
          "windows %s, %.1f%% of the button changed" % ([w.title for w in opened], 100 * face))
    x.keys("Right", settle=0.8)
    x.type("g")
    opened = new_windows(before, 3)
    typed = shot("search-4-keys")
    check("search-again-keys", not opened and selected_cell(typed, 1) > 0.3 and selected_cell(typed, 2) < 0.1,
          "the keys at the Search button: Right moving the grid's selection no more, G opening nothing",
          "windows %s; fire pit %.2f, patio set %.2f blue" % ([w.title for w in opened], selected_cell(typed, 1),
                                                            selected_cell(typed, 2)))
    x.keys("Escape", settle=1.0)
    wait_for("the browser closed by Escape", 20, lambda: xsession.find_window("Choose artwork") is None)
    # The same G in the main window, the pointer over its view, opens the settings.
    x.glide(*at(*PARKED_POINTER))
    rest(0.5)
    before = dialogs()
    x.type("g")
    opened = new_windows(before, 20)
    note("library-search: G over the view opened %s" % [w.title for w in opened])
    check("search-g-in-main-window", opened, "G in the main window opening its snap and grid settings", "no window")
    for w in opened:
        close_window(w)


# ---- custom models: two accessories made one editable model, one face given another picture


CUSTOM_CLICKS = [(300, 420), (313, 420)]
CUSTOM_EDIT_POLYGONS = (920, 581)     # "Edit Polygons" with the panel scrolled to its foot
CUSTOM_FACE = (267, 450)              # the front of a chair of the fitted perspective
CUSTOM_FACE_BOX = (254, 432, 280, 462)
CUSTOM_MATERIAL = (850, 308)          # the Material thumbnail of the scrolled panel
CUSTOM_MATERIAL_BOX = (812, 270, 888, 346)  # inside its frame


def custom_blob(text):
    """The custom model's saved data lines, joined."""
    block = blocks(text, "CustomModel")
    return "".join(re.findall(r"^Data\d+=(\S*)\s*$", block[0], re.M)) if block else ""


def custom_convert():
    """Tools > Convert to Custom Model (the fifth item from the menu's foot, which Up reaches
    first), and Yes to the question whether to convert."""
    for attempt in range(3):
        open_tools_menu()
        for _ in range(5):
            x.keys("Up", settle=0.2)
        shot("custom-2-tools-menu-%d" % attempt)
        before = dialogs()
        x.keys("Return", settle=0.8)
        asked = new_windows(before, 20)
        if asked:
            time.sleep(1.0)  # the window manager places and focuses the new window
            shot("custom-3-question")
            x.keys("Alt_L", "y", settle=0.8)
            wait_for("the question to close", 20, lambda: all(w.id != asked[0].id for w in dialogs()))
            return
    raise StepFailed("Convert to Custom Model asked nothing")


def step_custommodel():
    """Two accessories placed in plan, both selected, Tools > Convert to Custom Model, Yes: one
    custom model in their place. Its panel's "Edit Polygons", a click on a face of it in the
    perspective, another picture chosen for that face; Save As and opened again: the model's
    data as saved; the perspective shows the face changed."""
    new_design()
    to_plan()
    add_menu_item(ADD_MENU_LANDSCAPE, ADD_MENU_ACCESSORY, "Accessory")
    place_by_clicks(CUSTOM_CLICKS, "custom-1-accessory")
    placed_path = os.path.join(designs, "accessories.swd")
    save_as(placed_path)
    placed = blocks(design_text(placed_path), "Accessory")
    expect(len(placed) == 2, "two Accessory blocks in accessories.swd", len(placed))
    select_tool()
    x.click(*at(*PARKED_POINTER), settle=0.5)
    x.keys("a", settle=1.0)
    settled(area(*PANEL))
    custom_convert()
    settled(area(*PANEL), seconds=30)
    shot("custom-4-converted")
    converted_path = os.path.join(designs, "custom.swd")
    save_as(converted_path)
    text = design_text(converted_path)
    models = blocks(text, "CustomModel")
    check("custom-converted", len(models) == 1 and not blocks(text, "Accessory"),
          "one CustomModel block and no Accessory in custom.swd",
          "%d custom models, %d accessories" % (len(models), len(blocks(text, "Accessory"))))
    # Fitted to the model in perspective, still selected.
    to_perspective()
    focus_main_window()
    x.glide(*at(*PARKED_POINTER))
    x.click(*at(*PARKED_POINTER), settle=0.5)
    x.keys("a", settle=0.5)
    zoom_to_selection()
    settled(area(*VIEW), seconds=30)
    shot("custom-5-perspective")
    scroll_panel_to_foot("custom-6-panel-foot")
    click(CUSTOM_EDIT_POLYGONS)
    settled(area(*PANEL))
    shot("custom-7-edit-polygons")
    x.move(*at(*PARKED_POINTER))
    plain = settled(area(*VIEW), seconds=30)
    panel = settled(area(*PANEL))
    x.glide(*at(*CUSTOM_FACE))
    x.click(*at(*CUSTOM_FACE), settle=1.0)
    changed_from(panel, area(*PANEL), "the panel after a face is picked", 30)
    picked = settled(area(*PANEL))
    shot("custom-8-face")
    before = dialogs()
    click(CUSTOM_MATERIAL, settle=0.5)
    new_windows(before, 30)
    browser = xsession.find_window("Choose artwork")
    expect(browser is not None, 'the picture browser ("Choose artwork") for the face', [w.title for w in dialogs()])
    settled(browser_grid(browser), seconds=30)
    shot("custom-9-browser")
    # The face's white is on no page of the browser's: it opens on the first, Asphalt, whose one
    # picture is dark.
    x.click(*browser_grid(browser, 0), settle=1.0)
    x.click(browser.right - 126, browser.bottom - 15, settle=1.0)
    wait_for("the browser to close", 20, lambda: xsession.find_window("Choose artwork") is None)
    chosen = settled(area(*PANEL))
    shot("custom-10-material")
    # The face's white before; the asphalt after, not the panel's blank.
    shown = xsession.changed_share(picked, chosen, *area(*CUSTOM_MATERIAL_BOX))
    check("custom-material-thumbnail", shown > 0.5, "the Material thumbnail showing the chosen picture",
          "%.1f%% of the thumbnail changed" % (100 * shown))
    # Polygon editing left, so that the picked face shows as drawn, not marked.
    click(CUSTOM_EDIT_POLYGONS)
    x.move(*at(*PARKED_POINTER))
    textured = perspective_picture_after(plain, CUSTOM_FACE_BOX, "custom-11-textured")
    share = xsession.changed_share(plain, textured, *area(*CUSTOM_FACE_BOX))
    check("custom-face-changed", share > 0.3, "the picked face shown with its new picture",
          "%.1f%% of the face changed" % (100 * share))
    edited_path = os.path.join(designs, "custom-edited.swd")
    save_as(edited_path)
    edited = custom_blob(design_text(edited_path))
    # The data is packed: the edit shows as data unlike the converted model's.
    check("custom-edit-saved", edited and edited != custom_blob(text), "the model's data changed by the edit",
          "%d hex digits, %s" % (len(edited), "changed" if edited != custom_blob(text) else "unchanged"))
    new_design()
    open_by_dialog(edited_path)
    again_path = os.path.join(designs, "custom-again.swd")
    save_as(again_path)
    check("custom-reopened", custom_blob(design_text(again_path)) == edited,
          "the model's data saved again as it was opened", "different data")


# ---- the rubber band and the click over a placed accessory (the band-pick step)

def band_over(a, b, empty):
    """The Select tool's rubber band from a to b (screen points), nothing selected before; the
    panel once it has changed (or stayed as it was, 10 s on)."""
    deselect()
    x.glide(*a)
    rest(0.3)
    x.button(1, True)
    x.glide(*b, steps=12, pause=0.05)
    rest(0.3)
    x.button(1, False)
    try:
        changed_from(empty, area(*PANEL), "the panel after the rubber band from %s to %s" % (a, b), 10)
    except StepFailed:
        if designer.poll() is not None:
            raise
    return panel_now()


def judge_band_pick(what, bare, empty):
    """The object last drawn is found where the plan's picture changed from the bare one; with
    the Select tool a band 20 pixels around it selects it, a band as large beside it (over the
    bare ground) selects nothing, and a click on its middle selects it."""
    view = area(*VIEW)
    x.glide(*at(*PARKED_POINTER))
    placed = settled(view, seconds=10)
    box = changed_box(bare, placed, view)
    note("band pick: the %s drawn over %s" % (what, box))
    expect(box and box[2] - box[0] >= 3 and box[3] - box[1] >= 3, "the %s drawn in the plan" % what, "%s" % (box,))
    left, top, right, bottom = box
    around = band_over((left - 20, top - 20), (right + 20, bottom + 20), empty)
    shot("band-pick-%s-around" % what)
    check("band-pick-%s-around" % what, not panel_empty(around), "the band around the %s selecting it" % what,
          "an empty panel")
    width = right - left + 40
    beside = band_over((right + 30, top - 20), (right + 30 + width, bottom + 20), empty)
    shot("band-pick-%s-beside" % what)
    check("band-pick-%s-beside" % what, panel_empty(beside),
          "a band over the bare ground beside the %s selecting nothing" % what, "the panel shows a selection")
    # On a pixel it draws, the nearest to its middle (a fire pit is a ring, hollow in the middle).
    mx, my = (left + right) // 2, (top + bottom) // 2
    drawn = [(px, py) for py in range(top, bottom) for px in range(left, right)
             if xsession.distance(bare.pixel(px, py), placed.pixel(px, py)) > 40]
    spot = min(drawn, key=lambda p: (p[0] - mx) ** 2 + (p[1] - my) ** 2)
    clicked = click_select(spot, empty)
    shot("band-pick-%s-click" % what)
    check("band-pick-%s-click" % what, not panel_empty(clicked), "a click on the %s selecting it" % what,
          "an empty panel")
    deselect()
    x.glide(*at(*PARKED_POINTER))
    return settled(view, seconds=10)


def step_band_pick():
    """Add > Landscape > Accessory with its first model, placed by one click in the plan, and
    Add > Plan Detail > Circle of two clicks; with the Select tool a rubber band drawn around each
    as the plan shows it selects it, a band as large over the bare ground beside it selects
    nothing, and a click on it selects it."""
    new_design()
    to_plan()
    empty = deselect()
    view = area(*VIEW)
    x.glide(*at(*PARKED_POINTER))
    bare = settled(view, seconds=10)
    add_menu_item(ADD_MENU_LANDSCAPE, ADD_MENU_ACCESSORY, "Accessory")
    spot = (370, 420)
    x.glide(*at(spot[0], spot[1] - 30))
    rest(2.0)
    settled(view, seconds=20, pause=1.5)
    x.glide(*at(*spot))
    rest(0.8)
    x.click(*at(*spot), settle=1.0)
    settled(view)
    deselect()
    bare = judge_band_pick("accessory", bare, empty)
    add_menu_tool("p", "Circle")
    click_seen(at(200, 250), view, "the circle's centre")
    click_seen(at(225, 250), area(*PANEL), "the circle's second click")
    deselect()
    judge_band_pick("circle", bare, empty)

# The accessory tool keeps its model from one design to the next, and the library browser its
# category: the custom model (the patio set's chairs) and the library browser (opened on the
# patio set) want the tool's first model, and the library browser ends on "Favorites", where the
# models and effects steps would not find their models in the grid. So the group takes two starts
# of the program (app/folder.cmake): custommodel and the library's steps in one, models and effects in
# the other.
# The band-pick step goes first in its start, on the tool's first model (after the effects step
# it would place the fire pit, a ring a few pixels wide).
STEPS = [("librarypage", step_library_first_page), ("custommodel", step_custommodel), ("library", step_library_browser),
         ("library-search", step_library_search_again),
         ("band-pick", step_band_pick), ("models", step_models), ("effects", step_effects),
         ("quick-ctrl", step_quick_ctrl_clicks)]
