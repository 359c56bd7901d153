// The layer bar in the main frame: placed in the bottom row beside the perspective toolbar, the
// layer menu's count line, the "Move to Layer" submenu filled from the bar and its commands.
#include "app/App.h"
#include "app/AppWin.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "objects/layers/LayerTable.h"
#include "platform/window/Menu.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "ui/LayerCtrl.h"

#include <gtest/gtest.h>

namespace {

TEST(MainFrameLayers, LayerBarMenuAndMoveToLayer)
{
    ASSERT_TRUE(StartWindowSystem());
    {
        App::ClearCommands();
        View view;
        Scene* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->ResetDesign();
        scene->layers.layers.clear();
        scene->layers.AddLayer(L"Trees");
        scene->layers.AddLayer(L"Base");
        scene->layers.current = 0;
        AppWin frame;
        ASSERT_TRUE(frame.CreatePopup(nullptr, Rect{0, 0, 800, 600}));
        frame.InitMenus();
        ASSERT_NE(frame.GetLayerCtrl(), nullptr);
        EXPECT_EQ(frame.GetLayerCtrl()->GetDlgCtrlID(), LayerCtrl::kId);

        // A group and a plant on the current layer: the wording and the number follow both.
        auto add = [&](int classId, int layer) {
            auto* object = static_cast<Object*>(App::CreateControl(classId));
            object->Layer = layer;
            scene->AddObject(object);
            return object;
        };
        add(ClassIds::Group, 0);
        Object* plant = add(ClassIds::Plant, 0);
        ASSERT_TRUE(frame.PrepareLayerMenu());
        EXPECT_EQ(GetMenuItemText(frame.LayerMenu(), 3407), L"The current layer contains 2 objects");

        // The bar lists the layers by name; the submenu follows it.
        scene->SetSelection({plant});
        frame.UpdateUi();
        EXPECT_EQ(frame.GetLayerCtrl()->List().GetLBText(0), L"Base");
        EXPECT_EQ(frame.MoveToLayerList(), (std::vector<int>{1, 0}));
        MenuHandle menu = frame.MainMenu();
        EXPECT_EQ(GetMenuItemText(menu, 12000), L"Base");
        EXPECT_TRUE(IsMenuItemEnabled(menu, 12000));
        EXPECT_TRUE(IsMenuItemChecked(menu, 12001));
        for (int command : {3402, 1036, 12000, 12999})
            EXPECT_TRUE(frame.CanHandleCommand(command)) << command;

        // An item past the list moves nothing; "Base" moves the plant as one step.
        frame.SendMessage(WM_COMMAND, MakeWParam(12005, 0), 0);
        EXPECT_EQ(App::CommandCount(), 0);
        EXPECT_EQ(plant->Layer, 0);
        frame.SendMessage(WM_COMMAND, MakeWParam(12000, 0), 0);
        EXPECT_EQ(plant->Layer, 1);
        EXPECT_EQ(App::CommandCount(), 1);

        App::ClearCommands();
        App::SetScene(nullptr);
    }
    StopWindowSystem();
}

} // namespace
