// The 3D view label's panel over a placed label: "Edit View" acts only on the camera point alone,
// takes the view-editing tool and gives the move tool back, and while the view is edited the
// rows that would change the frame and its text stand still.
#include "app/App.h"
#include "app/ProgramHost.h"
#include "app/tests/ProgramViewpoints.h"
#include "core/FrameTiming.h"
#include "objects/ClassIds.h"
#include "platform/window/Wnd.h"
#include "plan/dimensions/Cad3DLabel.h"
#include "plan/dimensions/Cad3DLabelPropDlg.h"
#include "shape/Curve.h"
#include "shape/SubObjectId.h"
#include "tools/tests/DesignToolFixture.h"
#include "tools/tests/FakeToolHost.h"
#include "ui/UIControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class Cad3DLabelPanel : public DesignToolFixture
{
protected:
    void SetUp() override
    {
        SetUpDesign(2000);
        UseHost(m_viewpoints);
        ASSERT_TRUE(m_frame.CreatePopup(nullptr, {0, 0, 300, 900}, kWndVisible));
        // Leader (0, 0, 0) to (100, 0, 0), frame at (200, 0, 50), camera 24 towards -z.
        m_label = static_cast<Cad3DLabel*>(App::CreateControl(ClassIds::Cad3DLabel));
        ASSERT_NE(m_label, nullptr);
        m_label->Setup({{0, 0, 0}, {100, 0, 0}, {200, 0, 50}, {0, 0, -24}}, {0, 0, 0, 0});
        m_scene->AddObject(m_label);
        for (int k = 0; k < 3; ++k) {
            ++FrameCount;
            m_scene->Update();
        }
        m_scene->SetSelection({m_label});
        m_panel.reset(static_cast<Cad3DLabelPropDlg*>(m_label->NewPropDlg({m_label}).release()));
        m_panel->Create(&m_frame);
        m_panel->MoveWindow({0, 0, 300, 900});
        Again();
    }
    void TearDown() override
    {
        if (m_panel)
            m_panel->DestroyWindow();
        m_panel.reset();
        m_frame.DestroyWindow();
        m_tools->SetTool(ToolMgr::kSelectTool, 0);
        DesignToolFixture::TearDown();
    }
    // The points selected for editing, as the point tools leave them; the panel told.
    void EditPoints(const std::vector<int>& points)
    {
        m_scene->SetEditPointsMode(true);
        Shape* shape = m_label->GetShape();
        shape->selection.clear();
        for (int k : points)
            shape->ToggleSelected(SubObjectId::Make(k, 0, shape->slot), true);
        m_scene->OnSelectionChanged();
        Again();
    }
    // As the program does after a change of the selection, the mode, a value or the tool.
    void Again() { m_panel->SetSelection({m_label}); }
    bool Enabled(int id)
    {
        UIControl* row = m_panel->FindControl(id);
        return row && row->IsEnabled();
    }

    ProgramViewpoints m_viewpoints;
    Wnd m_frame;
    Cad3DLabel* m_label = nullptr;
    std::unique_ptr<Cad3DLabelPropDlg> m_panel;
};

} // namespace

TEST_F(Cad3DLabelPanel, EditViewActsOnTheCameraPointAloneAndHoldsTheFrameRowsWhileItRuns)
{
    ASSERT_EQ(m_label->GetShape()->curves[0]->points.size(), 4u);
    // A leader point, or the camera with another point: "Edit View" stands still.
    for (const std::vector<int>& points : {std::vector<int>{0}, std::vector<int>{2, 3}}) {
        EditPoints(points);
        EXPECT_FALSE(m_panel->CameraPointAlone()) << points.size() << " points";
        EXPECT_FALSE(Enabled(Cad3DLabel::kEditViewRow)) << points.size() << " points";
    }
    EditPoints({3});
    ASSERT_TRUE(m_panel->CameraPointAlone());
    EXPECT_TRUE(Enabled(Cad3DLabel::kEditViewRow));

    m_panel->OnControlChanged(Cad3DLabel::kEditViewRow);
    EXPECT_EQ(m_tools->GetCurrentTool(), ToolMgr::kEditViewTool);
    Again();
    // The shape, style, size, line and text rows, "Edit Points" and the curve type stand
    // still; elevation, direction and angle stay.
    for (int id : {13, 14, 16, 17, 26, Cad3DLabel::kToggleRow, Cad3DLabel::kCurveTypeRow, 32, 35})
        EXPECT_FALSE(Enabled(id)) << "row " << id << " while the view is edited";
    for (int id : {18, 19, 20})
        EXPECT_TRUE(Enabled(id)) << "row " << id << " while the view is edited";

    // Again: the move tool with the points still edited, and the rows back.
    m_panel->OnControlChanged(Cad3DLabel::kEditViewRow);
    EXPECT_NE(m_tools->GetCurrentTool(), ToolMgr::kEditViewTool);
    EXPECT_TRUE(m_scene->editPointsMode);
    Again();
    for (int id : {13, 16, 17, 26})
        EXPECT_TRUE(Enabled(id)) << "row " << id << " after the view was edited";
}
