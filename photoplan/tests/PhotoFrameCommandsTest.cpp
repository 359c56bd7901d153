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

#include <gtest/gtest.h>

#include <memory>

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
