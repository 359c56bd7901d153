// The waterfall panel's lighting rows: editable while every selected waterfall's light may come
// on, never closed in the panel of new waterfalls.
#include "app/App.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "tools/ToolMgr.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"
#include "water/features/Waterfall.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Adds a current tool manager to the scene and panel, set up before any waterfall or panel is
// made. Panels are kept as the base PropDlg, as the tests only need to find controls and refresh.
class WaterfallPanel : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->ResetDesign();
        tools = std::make_unique<ToolMgr>(ObjectHandle{1, 1});
        ToolMgr::SetCurrent(tools.get());
        tools->SetTool(5, 0);
    }
    void TearDown() override
    {
        panel.reset();
        // The current pointer is cleared before the manager is destroyed, so nothing can reach it
        // through ToolMgr in between.
        ToolMgr::SetCurrent(nullptr);
        tools.reset();
        for (Object* object : objects)
            if (Object::FromHandle(object->Handle()) == object)
                App::DestroyControl(object);
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    // Refresh runs after the window is shown and sets which rows are enabled from the objects'
    // present values.
    void Open(std::unique_ptr<WaterfallPropDlg> made)
    {
        made->Create(host.get());
        made->MoveWindow({0, 0, 300, 600});
        made->ShowWindow(true);
        made->Refresh();
        panel = std::move(made);
    }
    Waterfall* MakeWaterfall(int onTime)
    {
        auto* fall = static_cast<Waterfall*>(App::CreateControl(ClassIds::Waterfall));
        objects.push_back(fall);
        fall->OnTime = onTime;
        return fall;
    }
    // Every lighting row after the switch: colour, brightness, temperature, effect, speed, offset.
    int LightRowsEnabled()
    {
        // A row that is missing adds nothing, so 0 can mean closed or absent. The tests check for
        // row 29 first to tell these apart; 6 means that all of ids 29 to 34 are there and
        // enabled.
        int n = 0;
        for (int id = 29; id <= 34; ++id) {
            UIControl* row = panel->FindControl(id);
            n += row && row->IsEnabled() ? 1 : 0;
        }
        return n;
    }

    std::vector<Object*> objects;
    PanelDesignHost design;
    ScopedHost<DesignHost> guard{design};
    Scene* scene = nullptr;
    std::unique_ptr<ToolMgr> tools;
    std::unique_ptr<PropDlg> panel;
};

} // namespace

// Starts with both lights on to show that the six rows can be open, then turns one off behind the
// same panel. The drop to 0 therefore comes from the changed value and not from how the panel was
// built.
TEST_F(WaterfallPanel, OneWaterfallSwitchedOffClosesTheLightRows)
{
    Waterfall* lit = MakeWaterfall(3);
    Waterfall* other = MakeWaterfall(3);
    auto made = std::make_unique<WaterfallPropDlg>();
    made->InitForSelection({lit, other});
    Open(std::move(made));
    ASSERT_NE(panel->FindControl(29), nullptr);
    EXPECT_EQ(LightRowsEnabled(), 6) << "both may light";
    // Written straight to the object, so the panel has to be refreshed before its rows are read.
    other->OnTime = 0;
    panel->Refresh();
    EXPECT_EQ(LightRowsEnabled(), 0) << "one of the two is Off";
    // Row 28 sets the on time itself. If it closed along with the others, a light that is Off
    // could not be switched on again from this panel.
    UIControl* onTime = panel->FindControl(28);
    ASSERT_NE(onTime, nullptr);
    EXPECT_TRUE(onTime->IsEnabled()) << "the switch itself stays";
}

TEST_F(WaterfallPanel, TheAddPanelKeepsTheLightRowsOpen)
{
    // The defaults are filled in before the panel is given their address. This panel edits that
    // shared list and has no selected waterfalls whose on time could close the rows.
    Waterfall::InitDefaultProps();
    auto made = std::make_unique<WaterfallPropDlg>();
    made->InitForDefaults(&Waterfall::DefaultProps(), Waterfall::kClassId);
    Open(std::move(made));
    ASSERT_NE(panel->FindControl(29), nullptr);
    EXPECT_EQ(LightRowsEnabled(), 6);
}
