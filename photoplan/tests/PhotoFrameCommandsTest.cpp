// The photo frame's menu set-up and its ruler command: the view has no rulers, the stored
// setting still toggles.
#include "app/AppProfile.h"
#include "app/AppWin.h"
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
        settings->ShowRulers = false;
        AppProfile::WriteInt("Settings", "ShowRulers", 0);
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
        for (int expected : {1, 0}) {
            frame.SendMessage(WM_COMMAND, MakeWParam(1242u, 0), 0);
            EXPECT_EQ(settings->ShowRulers, expected == 1);
            EXPECT_EQ(AppProfile::GetInt("Settings", "ShowRulers", -1), expected);
        }
    }
    StopWindowSystem();
}
