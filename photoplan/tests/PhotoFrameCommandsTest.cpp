// The photo frame's menu set-up and its ruler command: the view has no rulers, the stored
// setting still toggles.
#include "app/App.h"
#include "app/AppProfile.h"
#include "app/AppWin.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "render/tests/FakeRenderHost.h"
#include "platform/window/Menu.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "settings/Settings.h"
#include "ui/tests/WizardTextWalk.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

TEST(PhotoFrameCommands, TheWizardItemStaysAndRulersToggleOnlyTheStoredSetting)
{
    ASSERT_TRUE(StartWindowSystem());
    {
        auto settings = std::make_unique<Settings>();
        // From the stored default (on) and back to it: the tests share one profile.
        settings->ShowRulers = true;
        AppProfile::WriteInt("Settings", "ShowRulers", 1);
        AppWin frame;
        ASSERT_TRUE(frame.CreatePopup(nullptr, Rect{0, 0, 800, 600}));
        frame.InitMenus();
        MenuHandle menu = frame.MainMenu();
        ASSERT_NE(menu, nullptr);
        // The photo identity's design-wizard icon is 126: the item is offered.
        EXPECT_NE(FindMenuHolding(menu, 8606), nullptr);
        EXPECT_EQ(GetMenuItemText(menu, 8606), L"3D Design Wizard...");
        // No item sends the ruler command; its id still toggles the stored setting.
        EXPECT_EQ(FindMenuHolding(menu, 1242), nullptr);
        for (int expected : {0, 1}) {
            frame.SendMessage(WM_COMMAND, MakeWParam(1242u, 0), 0);
            EXPECT_EQ(settings->ShowRulers, expected == 1);
            EXPECT_EQ(AppProfile::GetInt("Settings", "ShowRulers", -1), expected);
        }
    }
    StopWindowSystem();
}

TEST(PhotoFrameCommands, ThePlanViewHasNoRulersAndTheViewportTakesItsRoom)
{
    ASSERT_TRUE(StartWindowSystem());
    {
        auto settings = std::make_unique<Settings>();
        settings->ShowRulers = true;
        FakeRenderHost render;
        FakeDesignHost design;
        Scene* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        ScopedHost<RenderHost> renderScope(render);
        ScopedHost<DesignHost> designScope(design);
        Wnd top;
        ASSERT_TRUE(top.CreatePopup(nullptr, {30, 30, 430, 330}, kWndVisible));
        auto view = std::make_unique<View>();
        ASSERT_TRUE(view->Create(&top, {0, 0, 400, 300}));
        EXPECT_EQ(view->hRuler, nullptr);
        EXPECT_EQ(view->vRuler, nullptr);
        EXPECT_EQ(view->rulerOrigin, nullptr);
        view->cameras[0].eye = {2400, 1200, 1200};
        view->cameras[0].target = {2400, 0, 1200};
        view->SetView(0, true);
        // Rulers on and a plan view current: nothing borders the Viewport at the top and left.
        const Rect placed = view->viewport->GetWindowRect();
        const Rect client = view->GetWindowRect();
        EXPECT_EQ(placed.left, client.left);
        EXPECT_EQ(placed.top, client.top);
        view.reset();
        App::SetScene(nullptr);
        App::DestroyControl(scene);
    }
    StopWindowSystem();
}

#include "app/FrameTables.h"
#include "app/tests/FrameTablesText.h"
#include "ui/Toolbar.h"

#include <algorithm>
#include <tuple>
#include <iterator>

TEST(PhotoFrameTables, KeysAddMenuEditBarAndSelectRowsAreThePhotoFrames)
{
    struct Key
    {
        int key;
        bool control, shift;
        int command;
    };
    // The photo key table's 29 entries, F3 and F5 to the photo environment and export, and the
    // Ctrl+P that the Print item promises.
    const Key keys[] = {
        {'C', true, false, 57634}, {'X', true, false, 57635}, {VK_DELETE, false, false, 1004},
        {'V', true, false, 57637}, {'V', true, true, 1072},   {'Z', true, true, 57644},
        {'Z', true, false, 57643}, {'N', true, false, 57600}, {'O', true, false, 57601},
        {'S', true, false, 57603}, {'T', false, false, 1701}, {'F', false, false, 1060},
        {'F', true, false, 1003},  {'M', false, false, 1701}, {'R', false, false, 1704},
        {'S', false, false, 1705}, {'Z', false, false, 1904}, {'A', true, false, 1000},
        {'A', false, false, 1006}, {'N', false, false, 1007}, {'L', false, false, 1064},
        {'L', true, false, 3402},  {'P', false, false, 1065}, {'B', false, false, 1061},
        {'B', true, false, 1008},  {'E', false, false, 9967}, {VK_F1 + 8, false, false, 1031},
        {VK_F1 + 2, false, false, 4386}, {VK_F1 + 4, false, false, 1049}, {'P', true, false, 1048},
    };
    ASSERT_EQ(FrameTables::Accelerators().size(), std::size(keys));
    for (const Key& k : keys)
        EXPECT_EQ(FrameTables::FindAccelerator(k.key, k.control, k.shift), k.command)
            << k.key << (k.control ? " ctrl" : "") << (k.shift ? " shift" : "");
    // The 3D program's keys that the photo frame lacks.
    for (const Key& k : std::initializer_list<Key>{{'R', true, false, 0}, {'G', true, false, 0}, {'J', false, false, 0},
                                                    {VK_F1 + 5, false, false, 0}, {'D', true, false, 0}})
        EXPECT_EQ(FrameTables::FindAccelerator(k.key, k.control, k.shift), 0) << k.key;

    // The Add menu: the nine photo objects, in order.
    const FrameTables::MenuDef& menu = FrameTables::MainMenu();
    const auto add = std::find_if(menu.items.begin(), menu.items.end(),
                                  [](const FrameTables::MenuDef& item) { return item.text == L"&Add"; });
    ASSERT_NE(add, menu.items.end());
    std::vector<int> addCommands;
    for (const FrameTables::MenuDef& item : add->items)
        addCommands.push_back(item.command);
    EXPECT_EQ(addCommands, (std::vector<int>{1551, 1549, 1556, 1550, 1555, 1557, 1552, 1553, 1554}));

    // Neither tab strip.
    EXPECT_TRUE(FrameTables::MainTabCommands().empty());
    EXPECT_TRUE(FrameTables::ViewTabCommands().empty());

    // The short edit toolbar, no entry sharing its place.
    const std::vector<std::pair<int, int>> editBar = {{1701, 3}, {1704, 4},  {1705, 13}, {-1, -1},
                                                      {1703, 12}, {1712, 10}, {1904, 11}, {1713, 96}};
    const auto edit = FrameTables::EditToolbarItems();
    ASSERT_EQ(edit.size(), editBar.size());
    for (size_t i = 0; i < edit.size(); ++i) {
        EXPECT_EQ(edit[i].command, editBar[i].first) << i;
        if (editBar[i].first >= 0) {
            EXPECT_EQ(edit[i].icon, editBar[i].second) << i;
        }
        EXPECT_FALSE(edit[i].samePlace) << i;
    }

    // The ten photo rows end the select-by-type table.
    const std::pair<int, int> photoRows[] = {
        {7545, ClassIds::ZezavPlant},     {7546, ClassIds::ZezavRegion}, {7547, ClassIds::ZezavPicture},
        {7548, ClassIds::ZezavAccessory}, {7549, ClassIds::ZezavEdging}, {7550, ClassIds::ZezavRetWall},
        {7551, ClassIds::ZezavLight},     {7552, ClassIds::ZezavMask},   {7553, ClassIds::ZezavText},
        {7589, ClassIds::ZezavDesign}};
    const auto rows = FrameTables::SelectByTypeTable();
    ASSERT_GT(rows.size(), std::size(photoRows));
    const size_t first = rows.size() - std::size(photoRows);
    for (size_t i = 0; i < std::size(photoRows); ++i) {
        EXPECT_EQ(rows[first + i].command, photoRows[i].first) << i;
        EXPECT_EQ(rows[first + i].classId, photoRows[i].second) << i;
    }
}

// The photo frame's menus, keys, toolbars, palette and select-by-type rows, entry by entry and in
// order, as Sodwick ZezavPlan has always shown them.
TEST(PhotoFrameTables, EveryTableHoldsThePhotoFramesEntries)
{
    EXPECT_EQ(FrameTablesText::All(),
              FrameTablesText::Fixture("photoplan/tests/fixtures/photo-frame-tables.txt"));
}

TEST(PhotoFrameCommands, NightIsCheckedInTheViewMenuAndTheWizardCommandsOfOtherWorkDoNothing)
{
    ASSERT_TRUE(StartWindowSystem());
    {
        auto settings = std::make_unique<Settings>();
        settings->ZezavTimeOfDay = 0;
        View view;
        Scene* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        AppWin frame;
        ASSERT_TRUE(frame.CreatePopup(nullptr, Rect{0, 0, 800, 600}));
        frame.InitMenus();
        MenuHandle menu = frame.MainMenu();
        ASSERT_NE(menu, nullptr);

        frame.UpdateUi();
        EXPECT_FALSE(IsMenuItemChecked(menu, 1999));
        // Night is offered: the grey rule leaves its item (and the palette's button) enabled.
        EXPECT_TRUE(IsMenuItemEnabled(menu, 1999));
        // So are the Settings menu's dialogs: plant growth, the lighting sets, the program's
        // settings and the background photograph.
        for (const unsigned id : {1028u, 4386u, 1031u, 1033u})
            EXPECT_TRUE(IsMenuItemEnabled(menu, id)) << id;
        // Printing and the 3D design wizard are offered.
        EXPECT_TRUE(IsMenuItemEnabled(menu, 1048));
        EXPECT_TRUE(IsMenuItemEnabled(menu, 8606));
        frame.SendMessage(WM_COMMAND, MakeWParam(1999u, 0), 0);
        EXPECT_EQ(settings->ZezavTimeOfDay, 1);
        EXPECT_TRUE(IsMenuItemChecked(menu, 1999));
        frame.SendMessage(WM_COMMAND, MakeWParam(1999u, 0), 0);
        EXPECT_EQ(settings->ZezavTimeOfDay, 0);
        EXPECT_FALSE(IsMenuItemChecked(menu, 1999));

        // Design statistics and the symbol, label, drawing, elevation and light-profile wizards:
        // no dialog, no change.
        scene->modified = false;
        for (unsigned command : {10595u, 9620u, 1053u, 1907u, 9948u, 10125u}) {
            frame.SendMessage(WM_COMMAND, MakeWParam(command, 0), 0);
            EXPECT_FALSE(scene->modified) << command;
            EXPECT_EQ(settings->ZezavTimeOfDay, 0) << command;
        }
        App::SetScene(nullptr);
        App::DestroyControl(scene);
    }
    StopWindowSystem();
}

#include "app/WizardCommands.h"
#include "platform/window/DialogSeams.h"
#include "ui/BaseDialog.h"
#include "ui/WizardDialog.h"
#include "ui/WizardPage.h"

TEST(PhotoFrameCommands, WizardsPassThePhotoHelpTopicsAndTheLandscapeWizardHasNoPondPage)
{
    const WizardCommand* landscape = WizardCommands::Find(1906);
    ASSERT_NE(landscape, nullptr);
    EXPECT_EQ(std::vector<int>(landscape->pages, landscape->pages + landscape->PageCount()),
              (std::vector<int>{4018, 4019, 4020, 4022, 4023, 4024}));
    EXPECT_TRUE(WizardCommands::Ready(1906));
    const WizardCommand* design = WizardCommands::Find(8606);
    ASSERT_NE(design, nullptr);
    EXPECT_TRUE(WizardCommands::Ready(8606));
    // The topic each wizard's dialog opens: the photo program's (the 3D program's in brackets in
    // the comment of each row).
    const struct
    {
        int command, topic;
    } topics[] = {{1910, 290}, {1909, 292}, {1066, 293}, {8606, 294}, {1906, 0}, {1905, 0},
                  {1911, 0},   {1913, 0},   {1914, 0},   {9194, 0},   {9543, 0}, {1912, 0}};
    for (const auto& t : topics) {
        const WizardCommand* row = WizardCommands::Find(t.command);
        ASSERT_NE(row, nullptr) << t.command;
        bool listed = false;
        EXPECT_EQ(BaseDialog::OwnHelpTopic(row->helpTopic, &listed), t.topic) << t.command;
        // Topic 0 is the help file's first page, opened, not "no help".
        if (t.topic == 0) {
            EXPECT_TRUE(listed) << t.command;
        }
    }
}

TEST(PhotoFrameCommands, TheLandscapeAndDesignWizardsShowTheirPhotoPages)
{
    ASSERT_TRUE(StartWindowSystem());
    {
        auto settings = std::make_unique<Settings>();
        FakeDesignHost design;
        ScopedHost<DesignHost> designScope(design);
        // A run builds the pages and checks them against the row before it shows the frame.
        for (const auto& [command, pages, topic] :
             {std::tuple{1906, std::vector<int>{4018, 4019, 4020, 4022, 4023, 4024}, 0},
              std::tuple{8606, std::vector<int>{8598, 8599, 8600}, 294}}) {
            std::vector<int> shownPages;
            int shownTopic = -1;
            SetModalHook([&](Dialog& dialog) {
                if (auto* wizard = dynamic_cast<WizardDialog*>(&dialog)) {
                    for (const WizardPage* page : wizard->pages)
                        shownPages.push_back(page->pageId);
                    shownTopic = BaseDialog::OwnHelpTopic(wizard->GetHelpTopic());
                }
            });
            EXPECT_FALSE(WizardCommands::RunCommand(command, nullptr)) << command; // left open: cancelled
            SetModalHook({});
            EXPECT_EQ(shownPages, pages) << command;
            EXPECT_EQ(shownTopic, topic) << command;
        }
    }
    StopWindowSystem();
}

TEST(PhotoFrameCommands, EveryPageOfThePhotoWizardsShowsItsTextsWhole)
{
    // The photo program's own wizards and pages (its picture types, its 3D design wizard), each
    // run through its command and every page measured in its frame at the dialog font.
    ASSERT_TRUE(StartWindowSystem());
    {
        auto settings = std::make_unique<Settings>();
        FakeDesignHost design;
        ScopedHost<DesignHost> designScope(design);
        std::vector<std::string> cut;
        std::map<int, int> walked;
        for (const WizardCommand& row : WizardCommands::Table()) {
            if (row.PageCount() == 0 || !WizardCommands::Ready(row.command))
                continue;
            SetModalHook([&](Dialog& dialog) { WizardTextWalk::WalkAndCancel(dialog, row.command, walked, cut); });
            WizardCommands::RunCommand(row.command, nullptr);
            SetModalHook({});
        }
        // The picture wizard (the photo types) and the 3D design wizard among them, whole.
        for (const auto& [command, count] : std::map<int, int>{{1910, 6}, {8606, 3}}) {
            ASSERT_EQ(walked.count(command), 1u) << "wizard " << command << " walked";
            EXPECT_EQ(walked[command], count) << "wizard " << command;
        }
        for (const std::string& text : cut)
            ADD_FAILURE() << text;
    }
    StopWindowSystem();
}
