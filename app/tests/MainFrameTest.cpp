// The main frame's tables, layout, help-bar tokens, tab strip and menus.
#include "app/AppWin.h"
#include "app/FrameTables.h"
#include "app/LaunchOptions.h"
#include "app/tests/FrameTablesText.h"
#include "app/MainTabs.h"
#include "objects/ClassIds.h"
#include "platform/window/Menu.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "ui/Helpbar.h"
#include "ui/ThemedDraw.h"
#include "ui/Toolbar.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks the main frame's data and behaviour, mostly through plain calls and in part on a live
// window. The table, layout, help-bar and tab-strip tests use static functions or objects built
// without a window, so they do not start the window system. The menu and title tests start it,
// create the frame in an inner scope and stop it once the frame is gone. Launch options, the
// current scene and the icon strips are shared by the whole program, so a test that changes them
// resets them before it ends. Marker builds the text expected for an icon: the marker character,
// then its number in decimal.
std::wstring Marker(int icon)
{
    return std::wstring(1, kIconMarker) + std::to_wstring(icon);
}

TEST(MainFrameTables, ObjectButtonsAreUniqueAndIndexed)
{
    const auto rows = FrameTables::ObjectButtons();
    ASSERT_EQ(rows.size(), 185u);
    std::set<int> commands;
    std::set<int> classes;
    for (const ObjectButton& row : rows) {
        EXPECT_TRUE(commands.insert(row.Command).second) << row.Command;
        // Class 0 means a button without a class. Several rows may have it, so it stays out of the
        // uniqueness check, while command numbers must be unique over the whole table.
        if (row.ClassId) {
            EXPECT_TRUE(classes.insert(row.ClassId).second) << row.Command;
        }
    }
    // Constructing the frame, without creating its window, is enough for the lookups and makes it
    // the one Current() returns. Both lookups hand back a pointer into the same table, so the
    // Plant row found by class must be the very row found by command.
    AppWin frame;
    const ObjectButton* plant = frame.FindCommandRow(1525);
    ASSERT_NE(plant, nullptr);
    EXPECT_EQ(plant->Tool, 43);
    EXPECT_EQ(plant->ClassId, ClassIds::Plant);
    EXPECT_EQ(plant->Icon, 39);
    EXPECT_EQ(frame.FindClassRow(ClassIds::Plant), plant);
    EXPECT_EQ(frame.FindClassRow(ClassIds::Terrain)->Command, 1038);
    // 1904 is a real command, the plain Z key among the accelerators, but it has no object button,
    // so the lookup gives null.
    EXPECT_EQ(frame.FindCommandRow(1904), nullptr);
    EXPECT_EQ(AppWin::Current(), &frame);
}

TEST(MainFrameTables, SelectByTypeCoversAnimations)
{
    AppWin frame;
    EXPECT_EQ(frame.SelectByTypeClass(7600), ClassIds::AnimObj);
    EXPECT_EQ(frame.SelectByTypeClass(7554), ClassIds::Plant);
    EXPECT_EQ(frame.SelectByTypeClass(9305), ClassIds::CadQLegend);
    // 0 is the answer for a command that selects no class.
    EXPECT_EQ(frame.SelectByTypeClass(7573), 0);
}

// Compares the table with the list in both directions. Looking up each listed key finds missing or
// changed entries; the equal sizes and the search back through the list find extra ones. Two keys
// may share a command, as T and M do for 1701, but the modifiers are part of the key: V alone is
// 7153, with Ctrl 57637, with Ctrl and Shift 1072.
TEST(MainFrameTables, Accelerators)
{
    struct Key {
        int key;
        bool control, shift;
        int command;
    };
    // The frame's keys, as the product's key table gives them.
    const Key keys[] = {
        {'C', true, false, 57634},        {'X', true, false, 57635},      {VK_DELETE, false, false, 1004},
        {'V', true, false, 57637},        {'V', true, true, 1072},        {'Z', true, true, 57644},
        {'Z', true, false, 57643},        {'N', true, false, 57600},      {'O', true, false, 57601},
        {'S', true, false, 57603},        {'T', false, false, 1701},      {'F', false, false, 1060},
        {'F', true, false, 1003},         {'M', false, false, 1701},      {'R', false, false, 1704},
        {'S', false, false, 1705},        {'Z', false, false, 1904},      {'A', true, false, 1000},
        {'A', false, false, 1006},        {'N', false, false, 1007},      {'L', false, false, 1064},
        {'L', true, false, 3402},         {'P', false, false, 1065},      {'B', false, false, 1061},
        {'B', true, false, 1008},         {'E', false, false, 9967},      {VK_F1 + 8, false, false, 1031},
        {'J', false, false, 1062},        {VK_F1 + 2, false, false, 1013}, {19, false, false, 10435},
        {'D', true, false, 1001},         {'G', true, false, 1016},       {'G', false, false, 1037},
        {'I', true, false, 1042},         {'R', true, false, 1242},       {'P', true, false, 1045},
        {'O', false, false, 1710},        {'H', false, false, 1711},      {'E', true, false, 1714},
        {VK_RETURN, true, false, 5103},   {'V', false, false, 7153},      {VK_F1 + 4, false, false, 1050},
        {VK_F1 + 5, false, false, 7153},  {VK_F1 + 6, false, false, 10371},
    };
    ASSERT_EQ(std::size(keys), 44u);
    for (const Key& k : keys)
        EXPECT_EQ(FrameTables::FindAccelerator(k.key, k.control, k.shift), k.command)
            << k.key << (k.control ? " ctrl" : "") << (k.shift ? " shift" : "");
    // Nothing more: every entry of the frame's table is one of these keys.
    EXPECT_EQ(FrameTables::Accelerators().size(), std::size(keys));
    for (const auto& a : FrameTables::Accelerators()) {
        bool listed = false;
        for (const Key& k : keys)
            listed = listed || (k.key == a.key && k.control == a.control && k.shift == a.shift && k.command == a.command);
        EXPECT_TRUE(listed) << a.key << " " << a.command;
    }
    // Keys that are no accelerators: redo is Ctrl+Shift+Z only.
    const Key none[] = {{'Y', true, false, 0}, {'Q', false, false, 0}, {'Y', false, false, 0}, {'C', false, false, 0}};
    // C has a command with Ctrl but none alone, so matching the letter is not enough; a key whose
    // modifiers differ must give 0.
    for (const Key& k : none)
        EXPECT_EQ(FrameTables::FindAccelerator(k.key, k.control, k.shift), 0) << k.key;
}

TEST(MainFrameTables, PalettePagesAndGroups)
{
    for (int page = 0; page < FrameTables::kPalettePages; ++page) {
        const auto items = FrameTables::PalettePage(page);
        // Undo and redo open each page. The size is asserted first because items 0 and 1 are read
        // next.
        ASSERT_GE(items.size(), 2u);
        EXPECT_EQ(items[0].command, 57643);
        EXPECT_EQ(items[1].command, 57644);
    }
    // A group command gives its zero-based page, and any other command -1. The page cannot be
    // worked out from the number: 5002 is page 0, but 5010 is page 9, not 8.
    EXPECT_EQ(FrameTables::PageOfGroupCommand(5002), 0);
    EXPECT_EQ(FrameTables::PageOfGroupCommand(7240), 3);
    EXPECT_EQ(FrameTables::PageOfGroupCommand(5010), 9);
    EXPECT_EQ(FrameTables::PageOfGroupCommand(1502), -1);
    const auto edit = FrameTables::EditToolbarItems();
    int shared = 0;
    // samePlace ties an entry to the one right after it. One such pair is expected, 1713 followed
    // by 1702, so adding another or putting an item between the two fails here.
    for (size_t i = 0; i < edit.size(); ++i)
        if (edit[i].samePlace) {
            ++shared;
            EXPECT_EQ(edit[i].command, 1713);
            EXPECT_EQ(edit[i + 1].command, 1702);
        }
    EXPECT_EQ(shared, 1);
}

// Sodwick Designer's menus, keys, toolbars, palette pages and select-by-type rows, entry by entry
// and in order, as the program has always shown them.
TEST(MainFrameTables, EveryTableHoldsTheDesignersEntries)
{
    EXPECT_EQ(FrameTablesText::All(),
              FrameTablesText::Fixture("app/tests/fixtures/designer-frame-tables.txt"));
}

TEST(MainFrameLayout, PlacesTheChildren)
{
    AppWin::LayoutInput in;
    in.client = {0, 0, 1280, 1000};
    in.cx = 6;
    in.cy = 13;
    in.dpi = 96;
    in.viewTabsWidth = 200;
    in.perspTextWidth = 100;
    AppWin::LayoutRects r = AppWin::ComputeLayout(in);
    // The bands stack without gaps: tabs to 26, palette to 104, the middle band to 972, the help
    // bar to 1000. In the middle band the view ends where the panel begins, at 950, and where the
    // view tabs begin, at 938. The view tabs start at the view's left edge and take the measured
    // width, 45 + 200 = 245; the perspective text follows 12 pixels further on.
    EXPECT_EQ(r.tabs, (Rect{0, 0, 1280, 26}));
    EXPECT_EQ(r.palette, (Rect{0, 26, 1280, 104}));
    EXPECT_EQ(r.view, (Rect{45, 104, 950, 938}));
    EXPECT_EQ(r.panel, (Rect{950, 104, 1280, 972}));
    EXPECT_EQ(r.helpbar, (Rect{0, 972, 1280, 1000}));
    EXPECT_EQ(r.viewTabs, (Rect{45, 938, 245, 972}));
    EXPECT_EQ(r.persp.left, 245 + 12);
    EXPECT_EQ(r.layers.right, 950);

    in.client = {0, 0, 600, 1000};
    // A narrow frame shrinks the panel: it was 1280 - 950 = 330 wide above and is down to 30 here.
    EXPECT_EQ(AppWin::ComputeLayout(in).panel.Width(), 30);

    // The stored panel width is bounded: 5 counts as 10, 5000 as 1000.
    in.client = {0, 0, 4000, 1000};
    // The frame is made 4000 wide so that its width does not limit the panel. With cx = 6 the
    // upper bound of 1000 comes out as 1500 pixels, 6/4 of a pixel per unit; at that rate 10 would
    // give 15, so the 30 is a minimum of its own.
    in.propDlgWidth = 5;
    EXPECT_EQ(AppWin::ComputeLayout(in).panel.Width(), 30);
    in.propDlgWidth = 5000;
    EXPECT_EQ(AppWin::ComputeLayout(in).panel.Width(), 1500);

    // Without the help bar the middle band reaches the bottom.
    in.propDlgWidth = 220;
    // The hidden bar's rectangle collapses onto the bottom edge, its top at 1000 instead of 972,
    // and the panel gains those 28 pixels.
    in.showHelpbar = false;
    r = AppWin::ComputeLayout(in);
    EXPECT_EQ(r.helpbar.top, 1000);
    EXPECT_EQ(r.panel.bottom, 1000);

    // A minimised frame: nothing gets a negative size.
    in.client = {0, 0, 0, 0};
    in.showHelpbar = true;
    r = AppWin::ComputeLayout(in);
    // An empty client has no room for the fixed bands, so plain subtraction would go below zero;
    // every rectangle has to be clamped.
    for (const Rect& rect : {r.tabs, r.palette, r.editBar, r.panel, r.viewTabs, r.persp, r.layers,
                             r.view, r.helpbar}) {
        EXPECT_GE(rect.Width(), 0);
        EXPECT_GE(rect.Height(), 0);
    }
}

TEST(MainFrameHelpbar, ExpandsTokens)
{
    Helpbar bar(nullptr, FrameTables::HelpTokens());
    const std::wstring keyCap = Marker(kKeyCapMarker);
    const struct
    {
        std::wstring in, out;
    } cases[] = {
        {L"hold $CTRL $PLUS $LCLICK to add more than one", L"hold " + keyCap + L"Ctrl " +
                                                               Marker(16) + L" click" + Marker(9) +
                                                               L" to add more than one"},
        {L"$F1", keyCap + L"F1 for help"},
        {L"$f1", keyCap + L"F1 for help"},
        {L"$FOO $CTRL", L"$FOO $CTRL"},
        {L"a $BARx", L"a " + Marker(11) + L"x"},
        {L"", L""},
    };
    // Tokens match in either case and as prefixes, so $BARx is the $BAR marker followed by x. An
    // unknown token ends the expansion: after $FOO even the known $CTRL stays as typed. In the
    // first case $PLUS gives marker 16, and $LCLICK gives the word click with marker 9 behind it.
    for (const auto& c : cases)
        EXPECT_EQ(bar.ExpandTokens(c.in.c_str()), c.out) << std::string(c.in.begin(), c.in.end());
    EXPECT_EQ(bar.ExpandTokens(nullptr), L"");

    // Long texts are cut before expansion; what is left expands whole.
    EXPECT_EQ(bar.ExpandTokens(std::wstring(2000, L'x').c_str()).size(), Helpbar::kMaxInput);
    std::wstring many;
    // Each "$F1 " grows from 4 characters to 23, so 200 characters become 50 * 23 = 1150. A $ left
    // in the result would mean a token was cut or skipped.
    for (int i = 0; i < 50; ++i)
        many += L"$F1 ";
    const std::wstring expanded = bar.ExpandTokens(many.c_str());
    EXPECT_EQ(expanded.size(), 1150u);
    EXPECT_EQ(expanded.find(L'$'), std::wstring::npos);

    // The bar keeps the expanded text. A new text that differs just in case counts as the same, so
    // the first spelling stays; null clears it.
    bar.SetText(L"Zoom $BAR");
    const std::wstring stored = bar.Text();
    bar.SetText(L"ZOOM $bar");
    EXPECT_EQ(bar.Text(), stored);
    bar.SetText(nullptr);
    EXPECT_EQ(bar.Text(), L"");
}

TEST(MainFrameTabs, LayoutAndHitTest)
{
    MainTabs tabs(nullptr, {{5002, L"Main", {}}, {5003, L"Building", {}}}, Rect{0, 0, 1, 1});
    // The tabs get their rectangles here from the character size passed in, so this has to come
    // before reading them or hit testing.
    tabs.LayoutTabs(6, 13);
    const Rect first = tabs.Tabs()[0].rect;
    const Rect second = tabs.Tabs()[1].rect;
    EXPECT_EQ(first.left, 7);
    EXPECT_EQ(first.top, 1);
    EXPECT_EQ(first.bottom, 26);
    EXPECT_EQ(second.left, first.right + 1);
    EXPECT_EQ(tabs.TabAt({first.left + 1, 5}), 0);
    // A tab's right edge is exclusive and a one-pixel gap follows it, so the point at first.right
    // hits neither tab, while the second begins one pixel later.
    EXPECT_EQ(tabs.TabAt({first.right, 5}), -1);
    EXPECT_EQ(tabs.TabAt({second.left, 5}), 1);
    EXPECT_EQ(tabs.Selected(), 0);
    // The first tab starts out selected. SelectCommand returns true when the selection changes, so
    // repeating the same command gives false.
    EXPECT_TRUE(tabs.SelectCommand(5003));
    EXPECT_FALSE(tabs.SelectCommand(5003));
    EXPECT_EQ(tabs.Selected(), 1);
}

TEST(MainFrameMenus, LayerCountUsesTheCountItWasChosenBy)
{
    // Both the number and the plural follow the first argument: (1, 0) still reads "1 object" and
    // (2, 1) reads "2 objects".
    EXPECT_EQ(AppWin::LayerCountText(1, 1), L"The current layer contains 1 object");
    EXPECT_EQ(AppWin::LayerCountText(1, 0), L"The current layer contains 1 object");
    EXPECT_EQ(AppWin::LayerCountText(2, 1), L"The current layer contains 2 objects");
}

TEST(MainFrameMenus, MainMenuIsPutTogether)
{
    ASSERT_TRUE(StartWindowSystem());
    {
        // The caller's name must be set before InitMenus, which puts it into the exit item.
        // Clearing it straight afterwards keeps it from other tests and does not alter the
        // finished menu.
        GetLaunchOptions().CallerName = L"Sodwick ZezavPlan 2023";
        AppWin frame;
        ASSERT_TRUE(frame.CreatePopup(nullptr, Rect{0, 0, 800, 600}));
        frame.InitMenus();
        GetLaunchOptions().CallerName.clear();
        MenuHandle menu = frame.MainMenu();
        ASSERT_NE(menu, nullptr);
        std::wstring tops;
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            tops += GetMenuItemTextAt(menu, i) + L" ";
        EXPECT_EQ(tops, L"&File &Edit &Add &Settings &View &Tools &Help ");
        EXPECT_EQ(GetMenuItemText(menu, 57665), L"Exit and return to Sodwick ZezavPlan 2023");
        EXPECT_EQ(GetMenuItemText(menu, 57643), L"&Undo\tCtrl+Z");
        EXPECT_FALSE(IsMenuItemEnabled(menu, 57616));
        EXPECT_NE(FindMenuHolding(menu, 12000), nullptr);
        EXPECT_GT(MenuBarHeight(&frame), 0);
        ASSERT_NE(frame.GetMainTabs(), nullptr);
        EXPECT_EQ(frame.GetMainTabs()->Tabs().size(), 10u);
        EXPECT_EQ(frame.GetMainTabs()->Tabs()[0].caption, L"Main");
        ASSERT_NE(frame.GetHelpbar(), nullptr);
    }
    StopWindowSystem();
}

} // namespace

#include "app/App.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "render/View.h"
#include "app/ProgramHost.h"
#include "ui/UiIconStrips.h"
#include "ui/UiMetrics.h"

namespace {

TEST(MainFrameState, TitleUndoAndDrawOrder)
{
    ASSERT_TRUE(StartWindowSystem());
    {
        // Emptying the command list first makes the undo item's state below independent of what
        // earlier tests did.
        App::ClearCommands();
        View view;
        Scene* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        AppWin frame;
        ASSERT_TRUE(frame.CreatePopup(nullptr, Rect{0, 0, 800, 600}));
        frame.InitMenus();
        MenuHandle menu = frame.MainMenu();

        scene->path = L"C:\\Designs\\Garden.swd";
        scene->hasCustomData = true;
        frame.UpdateUi();
        EXPECT_EQ(frame.GetWindowText(), L"Sodwick Designer 2023 - Garden.swd (Archive)");
        scene->hasCustomData = false;
        frame.UpdateUi();
        EXPECT_EQ(frame.GetWindowText(), L"Sodwick Designer 2023 - Garden.swd");
        // Author mode drops both the year and the file name. UpdateUi writes the title, so the
        // option can go back before the title is compared.
        GetLaunchOptions().AuthorMode = true;
        frame.UpdateUi();
        GetLaunchOptions().AuthorMode = false;
        EXPECT_EQ(frame.GetWindowText(), L"Sodwick Designer");

        // With no command to undo, UpdateUi disables the item and rewrites it with a blank before
        // the tab, which the freshly built menu does not have.
        EXPECT_EQ(GetMenuItemText(menu, 57643), L"&Undo \tCtrl+Z");
        EXPECT_FALSE(IsMenuItemEnabled(menu, 57643));
        // The material list and the zone maps have their handlers.
        EXPECT_TRUE(IsMenuItemEnabled(menu, 1900));
        EXPECT_TRUE(IsMenuItemEnabled(menu, 1901));

        // Each object added is also selected and earlier ones stay selected, so the selection
        // grows with every call until something is deselected.
        auto add = [&](int classId) {
            auto* object = static_cast<Object*>(App::CreateControl(classId));
            scene->GetObjectList().Add(object, false);
            object->Select(true);
            return object;
        };
        Object* region = add(ClassIds::Region);
        Object* text = add(ClassIds::CadText);
        frame.UpdateUi();
        // A region and a text together allow 1004 but not 1003. With the text deselected and a
        // second region added, two regions are selected and 1003 becomes available.
        EXPECT_FALSE(IsMenuItemEnabled(menu, 1003));
        EXPECT_TRUE(IsMenuItemEnabled(menu, 1004));
        text->Select(false);
        add(ClassIds::Region);
        frame.UpdateUi();
        EXPECT_TRUE(IsMenuItemEnabled(menu, 1003));
        EXPECT_TRUE(IsMenuItemEnabled(menu, 1061));
        (void)region;

        // The scene pointer is program-wide, so it is cleared before the frame goes and later
        // tests start without one.
        App::SetScene(nullptr);
    }
    StopWindowSystem();
}

TEST(MainFrameState, ClassIconsComeFromThePalette)
{
    // saved is a copy and strips a reference to the shared strips: the test draws into the real
    // ones and puts the copy back at the end.
    const UiIconStrips saved = IconStrips();
    UiIconStrips& strips = IconStrips();
    const int size = ScalePx(32);
    strips.largeSize = size;
    // Every icon: its left half opaque red, its right half clear.
    strips.large = DrawBitmap(148 * size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < 148 * size; ++x)
            strips.large.SetPixel(x, y, x % size < size / 2 ? 0xFFFF0000u : 0x00000000u);

    // The strip holds 148 icons side by side, so valid indexes run from 0 to 147; -1 and 148 lie
    // just outside and give null.
    EXPECT_EQ(MakeClassIcon(-1, Rgb(255, 255, 255)), nullptr);
    EXPECT_EQ(MakeClassIcon(148, Rgb(255, 255, 255)), nullptr);
    const std::unique_ptr<DrawBitmap> icon = MakeClassIcon(21, Rgb(0, 0, 255));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width(), size);
    EXPECT_EQ(icon->Height(), size);
    // The mask drops alpha and leaves red, green and blue. A pixel in the left half keeps the
    // icon's red, and one in the clear right half shows the ground colour passed in.
    EXPECT_EQ(icon->Pixel(1, 1) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(icon->Pixel(size - 2, size - 2) & 0xFFFFFFu, 0x0000FFu);

    // The widgets' class icons are the frame's palette icons on the ground the widget asks for
    // (a dark panel title's own), while a frame exists.
    ProgramHost program;
    // The class icon depends on a living frame: null before one exists, and null again once the
    // inner scope has destroyed it.
    EXPECT_EQ(program.MakeClassIcon(ClassIds::Accessory, Rgb(255, 255, 255)), nullptr);
    {
        AppWin frame;
        const std::unique_ptr<DrawBitmap> shown = program.MakeClassIcon(ClassIds::Accessory, Rgb(255, 255, 255));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Pixel(1, 1) & 0xFFFFFFu, 0xFF0000u);
        EXPECT_EQ(shown->Pixel(size - 2, 1) & 0xFFFFFFu, 0xFFFFFFu); // on white
        const std::unique_ptr<DrawBitmap> dark = program.MakeClassIcon(ClassIds::Accessory, Rgb(40, 44, 48));
        ASSERT_NE(dark, nullptr);
        EXPECT_EQ(dark->Pixel(1, 1) & 0xFFFFFFu, 0xFF0000u);
        // The ground (40, 44, 48) is 28, 2C, 30 in hexadecimal.
        EXPECT_EQ(dark->Pixel(size - 2, 1) & 0xFFFFFFu, 0x282C30u); // on the dark ground
        // A frame is not enough by itself: a class without a palette icon still gives null.
        EXPECT_EQ(program.MakeClassIcon(ClassIds::Scene, Rgb(255, 255, 255)), nullptr);
    }
    EXPECT_EQ(program.MakeClassIcon(ClassIds::Accessory, Rgb(255, 255, 255)), nullptr);
    // With an empty strip even index 0, valid a moment ago, gives null.
    strips.large = DrawBitmap();
    EXPECT_EQ(MakeClassIcon(0, Rgb(255, 255, 255)), nullptr);
    IconStrips() = saved;
}

} // namespace
