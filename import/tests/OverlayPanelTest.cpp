// The overlay panel as the user sees it: the resize toggle follows its tool, and the drawing rows
// show only over drawings.
#include "app/App.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "import/Overlay.h"
#include "import/OverlayPropDlg.h"
#include "objects/ClassIds.h"
#include "tools/ToolMgr.h"
#include "ui/UIToggle.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class OverlayPanelLive : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        SuperFileMgr::Create();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->ResetDesign();
        tools = static_cast<ToolMgr*>(App::CreateControl(ClassIds::ToolMgr));
        ToolMgr::SetCurrent(tools);
    }
    void TearDown() override
    {
        panel.reset();
        for (Object* object : objects)
            if (Object::FromHandle(object->Handle()) == object)
                App::DestroyControl(object);
        ToolMgr::SetCurrent(nullptr);
        App::DestroyControl(tools);
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    Overlay* MakeOverlay()
    {
        auto* overlay = new Overlay(App::AllocHandle());
        App::AdoptControl(overlay);
        objects.push_back(overlay);
        return overlay;
    }
    OverlayPropDlg* Open(const std::vector<Object*>& selection)
    {
        panel = std::make_unique<OverlayPropDlg>(selection);
        panel->Create(host.get());
        panel->MoveWindow({0, 0, 300, 600});
        panel->ShowWindow(true);
        panel->Refresh();
        return panel.get();
    }
    int ToggleState(int id)
    {
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(id));
        return toggle ? toggle->state : -2;
    }
    bool RowHidden(int id)
    {
        UIControl* row = panel->FindControl(id);
        return !row || row->hidden;
    }

    std::vector<Object*> objects;
    PanelDesignHost design;
    ScopedHost<DesignHost> guard{design};
    Scene* scene = nullptr;
    ToolMgr* tools = nullptr;
    std::unique_ptr<OverlayPropDlg> panel;
};

} // namespace

TEST_F(OverlayPanelLive, ResizeTogglePressedWhileItsToolIsCurrent)
{
    Overlay& a = *MakeOverlay();
    Overlay& b = *MakeOverlay();
    OverlayPropDlg* dlg = Open({&a, &b});
    EXPECT_EQ(ToggleState(OverlayPropDlg::kResizeToggle), 0);
    // Pictures, not drawings: no drawing rows.
    for (const int id : {87, 88, 89})
        EXPECT_TRUE(RowHidden(id)) << id;

    dlg->OnControlChanged(OverlayPropDlg::kResizeToggle);
    EXPECT_EQ(tools->GetCurrentTool(), OverlayPropDlg::kResizeTool);
    EXPECT_EQ(ToggleState(OverlayPropDlg::kResizeToggle), 1);
    dlg->OnControlChanged(OverlayPropDlg::kResizeToggle);
    EXPECT_EQ(tools->GetCurrentTool(), OverlayPropDlg::kSelectTool);
    EXPECT_EQ(ToggleState(OverlayPropDlg::kResizeToggle), 0);
    // Another way into the tool: the next refresh shows the toggle pressed.
    tools->SetTool(OverlayPropDlg::kResizeTool, 0);
    dlg->Refresh();
    EXPECT_EQ(ToggleState(OverlayPropDlg::kResizeToggle), 1);
    tools->SetTool(OverlayPropDlg::kSelectTool, 0);
    dlg->Refresh();
    EXPECT_EQ(ToggleState(OverlayPropDlg::kResizeToggle), 0);
}
