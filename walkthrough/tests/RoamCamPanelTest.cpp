// The camera path's panel over a real path, with the program's viewpoint answers: which rows show
// and which act in each state of the selection and the tools, the time under the preview slider,
// and "Edit View", "Previous" and "Next" walking the view-edit tool round the viewpoints.
#include "app/App.h"
#include "app/ProgramHost.h"
#include "app/tests/ProgramViewpoints.h"
#include "core/FrameTiming.h"
#include "document/CommandStack.h"
#include "platform/window/Wnd.h"
#include "shape/Curve.h"
#include "shape/SubObjectId.h"
#include "tools/EditViewTool.h"
#include "tools/tests/DesignToolFixture.h"
#include "tools/tests/FakeToolHost.h"
#include "ui/UIFloat.h"
#include "ui/UIRoamCam.h"
#include "ui/tests/FakeUiHost.h"
#include "ui/UIToggle.h"
#include "walkthrough/AddRoamCamTool.h"
#include "walkthrough/RoamCam.h"
#include "walkthrough/RoamCamPropDlg.h"
#include "walkthrough/RoamCamWin.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The rows a state shows and hides, enables and disables.
struct RoamCamPanelCase
{
    const char* state;
    std::set<int> shown, hidden, enabled, disabled;
};

class RoamCamPanel : public DesignToolFixture
{
protected:
    // The preview row holds the program's preview window.
    struct Previews : FakeUiHost
    {
        std::unique_ptr<Wnd> MakeCameraPreview() override { return std::make_unique<RoamCamWin>(); }
    };

    void SetUp() override
    {
        SetUpDesign(2000);
        UseHost(m_viewpoints);
        m_previewScope = std::make_unique<ScopedHost<UiHost>>(m_previews);
        ASSERT_TRUE(m_frame.CreatePopup(nullptr, {0, 0, 300, 900}, kWndVisible));
    }
    void TearDown() override
    {
        if (m_panel)
            m_panel->DestroyWindow();
        m_panel.reset();
        m_frame.DestroyWindow();
        m_tools->SetTool(ToolMgr::kSelectTool, 0);
        m_previewScope.reset();
        DesignToolFixture::TearDown();
    }

    RoamCam* NewPath(const std::vector<Vec3>& points)
    {
        AddRoamCamTool tool;
        tool.points = points;
        tool.pointValues = std::vector<int>(points.size(), CurvePoint::Line);
        auto* path = static_cast<RoamCam*>(tool.CreateObject(false));
        if (path)
            m_scene->AddObject(path);
        Settle();
        return path;
    }
    void Settle()
    {
        for (int k = 0; k < 3; ++k) {
            ++FrameCount;
            m_scene->Update();
        }
    }
    RoamCamPropDlg* Open(const std::vector<Object*>& selection)
    {
        m_scene->SetSelection(selection);
        if (m_panel)
            m_panel->DestroyWindow();
        m_panel.reset(static_cast<RoamCamPropDlg*>(selection.front()->NewPropDlg(selection).release()));
        m_panel->Create(&m_frame);
        m_panel->MoveWindow({0, 0, 300, 900});
        return m_panel.get();
    }
    // As the program does after a change of the selection, the mode, a value or the tool.
    void Again() { m_panel->SetSelection(m_panel->Selection()); }
    void EditPoints(RoamCam* path, std::initializer_list<int> viewpoints)
    {
        m_scene->SetEditPointsMode(true);
        Shape* shape = path->GetShape();
        shape->selection.clear();
        for (int k : viewpoints)
            shape->ToggleSelected(SubObjectId::Make(k, 0, shape->slot), true);
        m_scene->OnSelectionChanged();
    }
    int SelectedViewpoint(RoamCam* path) { return path->CurrentViewpoint(); }

    bool Enabled(int id)
    {
        UIControl* row = m_panel->FindControl(id);
        return row && row->IsEnabled();
    }
    bool Shown(int id)
    {
        UIControl* row = m_panel->FindControl(id);
        return row && !row->hidden;
    }
    void Expect(const RoamCamPanelCase& c)
    {
        for (int id : c.shown)
            EXPECT_TRUE(Shown(id)) << c.state << ": row " << id << " shows";
        for (int id : c.hidden)
            EXPECT_FALSE(Shown(id)) << c.state << ": row " << id << " is hidden";
        for (int id : c.enabled)
            EXPECT_TRUE(Enabled(id)) << c.state << ": row " << id << " acts";
        for (int id : c.disabled)
            EXPECT_FALSE(Enabled(id)) << c.state << ": row " << id << " is disabled";
    }
    CurvePoint& Points(RoamCam* path, int k) { return path->GetShape()->curves[0]->points[size_t(k)]; }

    RoamCamWin* Preview()
    {
        auto* row = dynamic_cast<UIRoamCam*>(m_panel->FindControl(22));
        return row ? dynamic_cast<RoamCamWin*>(row->preview.get()) : nullptr;
    }

    ProgramViewpoints m_viewpoints;
    Previews m_previews;
    std::unique_ptr<ScopedHost<UiHost>> m_previewScope;
    Wnd m_frame;
    std::unique_ptr<RoamCamPropDlg> m_panel;
};

const std::set<int> kRoamCamPanelViewpointRows = {19, 20, 21, 24, 25, 26, 27, 28, 29, 30,
                                                  31, 32, 33, 34, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48};
const std::set<int> kRoamCamPanelCaptionRows = {40, 41, 42, 43, 44, 45, 46, 47, 48};

} // namespace

TEST_F(RoamCamPanel, RowsShowWhilePointsAreEditedAndActOnlyWhereTheyCan)
{
    RoamCam* path = NewPath({{0, 0, 0}, {480, 0, 0}, {480, 0, 480}});
    ASSERT_NE(path, nullptr);
    Open({path});

    // The path alone: its film under the slider, no viewpoint rows.
    Expect({"path selected", {23}, kRoamCamPanelViewpointRows, {13, 14, 15, 17, 23}, {}});
    EXPECT_FALSE(Shown(35)) << "depth of field rows only in edit-points mode";

    // Edit-points mode without a selected viewpoint: the rows show but have nothing to act on.
    EditPoints(path, {});
    Again();
    Expect({"edit points, nothing selected",
                        kRoamCamPanelViewpointRows,
                        {23, 35, 36, 37},
                        {13, 14, 15, 17},
                        {19, 20, 21, 24, 25, 26, 28, 29, 30, 31, 32, 33, 34, 39, 40, 48}});

    // One viewpoint: its rows act; "Edit View" can start; the captions wait for "Add text".
    EditPoints(path, {1});
    Again();
    Expect({"one viewpoint",
                        kRoamCamPanelViewpointRows,
                        {23, 35},
                        {13, 14, 15, 17, 19, 20, 21, 24, 28, 29, 30, 31, 32, 33, 34, 39},
                        std::set<int>{25, 26, 23}});
    for (int id : kRoamCamPanelCaptionRows)
        EXPECT_FALSE(Enabled(id)) << "\"Add text\" is off: row " << id;
    auto* editView = dynamic_cast<UIToggle*>(m_panel->FindControl(24));
    ASSERT_NE(editView, nullptr);
    EXPECT_EQ(editView->state, 0) << "released while the move tool is current";

    // "Add text" on: the caption rows act. Depth of field on: its three rows show.
    path->SetProperty(39, L"1");
    Points(path, 1).data[RoamCam::kDepthOfField] = 1;
    Again();
    for (int id : kRoamCamPanelCaptionRows)
        EXPECT_TRUE(Enabled(id)) << "\"Add text\" is on: row " << id;
    for (int id : {35, 36, 37}) {
        EXPECT_TRUE(Shown(id)) << "depth of field on: row " << id;
        EXPECT_TRUE(Enabled(id)) << id;
    }

    // Editing the view: the outline, its name and its captions rest; stepping acts.
    m_tools->SetTool(ToolMgr::kEditViewTool, 0);
    ASSERT_EQ(m_tools->GetCurrentTool(), ToolMgr::kEditViewTool);
    Again();
    EXPECT_EQ(editView->state, 1) << "pressed while the view-edit tool is current";
    Expect({"editing the view",
                        kRoamCamPanelViewpointRows,
                        {23},
                        {19, 20, 21, 24, 25, 26, 34, 35, 36, 37},
                        {13, 14, 15, 16, 17, 18, 31, 33}});
    for (int id : kRoamCamPanelCaptionRows)
        EXPECT_FALSE(Enabled(id)) << "no captions while the view is edited: row " << id;

    // Back to the move tool, the outline's rows act again.
    m_tools->SetTool(ToolMgr::kSelectTool, 1);
    Again();
    Expect({"view edited", {}, {}, {13, 14, 15, 16, 17, 18, 31, 33, 40}, {25, 26}});
}

TEST_F(RoamCamPanel, ATransitionTakesTheSpeedAndTheStartingAcceleration)
{
    RoamCam* path = NewPath({{0, 0, 0}, {480, 0, 0}, {480, 0, 480}});
    Open({path});
    EditPoints(path, {0});
    Again();
    ASSERT_TRUE(Enabled(31));
    ASSERT_TRUE(Enabled(33));
    // "Fade" is the third entry of "Transition to next" after "None" and "Cut".
    m_panel->OnControl(30, L"2", true);
    Again();
    EXPECT_EQ(Points(path, 0).data[RoamCam::kTransition], 2.0f);
    EXPECT_FALSE(Enabled(31)) << "Camera speed";
    EXPECT_FALSE(Enabled(33)) << "Accelerate smoothly when leaving";
    EXPECT_TRUE(Enabled(32)) << "slowing into the viewpoint stays the user's";
    m_panel->OnControl(30, L"0", true);
    Again();
    EXPECT_TRUE(Enabled(31));
    EXPECT_TRUE(Enabled(33));
}

TEST_F(RoamCamPanel, TheSliderReadsTheTimeItStandsForAndTheDefaultsShowNoViewpoints)
{
    // 480 inches at 4 ft/s without easing in or out: a film of 10 seconds, 300 frames at 30.
    RoamCam* path = NewPath({{0, 0, 0}, {480, 0, 0}});
    for (CurvePoint& p : path->GetShape()->curves[0]->points)
        p.data[RoamCam::kDecelerate] = p.data[RoamCam::kAccelerate] = 0;
    path->Rebuild();
    Settle();
    path->previewPosition = 50;
    Open({path});
    auto* slider = dynamic_cast<UIFloat*>(m_panel->FindControl(23));
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(path->SamplePoses(30), 300, 1);
    EXPECT_EQ(slider->label.GetWindowText(), L"0:05 / 0:10");
    path->previewPosition = 100;
    Again();
    EXPECT_EQ(slider->label.GetWindowText(), L"0:10 / 0:10");

    // The tool's panel over the class defaults: no viewpoint rows, no preview.
    m_scene->SetSelection({});
    m_panel->DestroyWindow();
    m_panel = RoamCamPropDlg::ForDefaults();
    m_panel->Create(&m_frame);
    for (int id : {19, 20, 21, 28, 31})
        EXPECT_FALSE(Shown(id)) << id;
    EXPECT_EQ(m_panel->FindControl(22), nullptr);
    EXPECT_EQ(m_panel->FindControl(23), nullptr);
    EXPECT_TRUE(Shown(13));
    EXPECT_EQ(m_panel->HelpTopic(), 826);
}

TEST_F(RoamCamPanel, EditViewSwitchesToolsAndNextAndPreviousWrapAsUndoableSelections)
{
    RoamCam* path = NewPath({{0, 0, 0}, {480, 0, 0}, {480, 0, 480}});
    Open({path});
    EXPECT_EQ(m_panel->HelpTopic(), 827);
    m_scene->SetEditPointsMode(false);
    EditPoints(path, {2});
    Again();

    // "Edit View" takes the view-edit tool, pressed; again, the move tool, released, and the
    // points stay editable.
    m_panel->OnControlChanged(24);
    EXPECT_EQ(m_tools->GetCurrentTool(), ToolMgr::kEditViewTool);
    auto* editView = dynamic_cast<UIToggle*>(m_panel->FindControl(24));
    ASSERT_NE(editView, nullptr);
    EXPECT_EQ(editView->state, 1);
    m_panel->OnControlChanged(24);
    // The move tool asked for with points being edited: the point-editing move tool.
    EXPECT_EQ(m_tools->LastSetToolCall(), std::make_pair(int(ToolMgr::kSelectTool), 1));
    EXPECT_NE(m_tools->GetCurrentTool(), ToolMgr::kEditViewTool);
    EXPECT_EQ(editView->state, 0);
    EXPECT_TRUE(m_scene->editPointsMode);
    m_panel->OnControlChanged(24);
    ASSERT_EQ(m_tools->GetCurrentTool(), ToolMgr::kEditViewTool);
    Again();
    auto* tool = dynamic_cast<EditViewTool*>(m_tools->CurrentTool());
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->ViewpointIndex(), 2);

    // The user turns the view at the last viewpoint, then presses "Next": the turn is kept as
    // one "Edit View" step, viewpoint 0 is selected as one "Select" step, and the view shows it.
    const float headingBefore = Points(path, 2).data[RoamCam::kDirection];
    const Vec3 eye = m_view->cameras[2].eye;
    m_view->cameras[2].target = eye + Vec3{100, 0, 0};
    m_view->UpdateCamera();
    FrameAt(1);
    const int before = App::CommandCount();
    m_panel->OnControlChanged(26);
    EXPECT_EQ(SelectedViewpoint(path), 0) << "past the last comes the first";
    ASSERT_EQ(App::CommandCount(), before + 2);
    EXPECT_EQ(CommandStack::GetCommand(before)->Name(), L"Edit View");
    EXPECT_EQ(CommandStack::GetCommand(before + 1)->Name(), L"Select");
    const float turned = Points(path, 2).data[RoamCam::kDirection];
    EXPECT_NE(turned, headingBefore);
    EXPECT_EQ(tool->ViewpointIndex(), 0);
    EXPECT_NEAR(m_view->cameras[2].eye.x, 0, 1e-3f);
    EXPECT_NEAR(m_view->cameras[2].eye.y, 72, 1e-3f) << "the viewpoint's height over flat ground";
    EXPECT_NEAR(m_view->cameras[2].eye.z, 0, 1e-3f);

    // "Previous" on the first selects the last; each step undoes alone.
    m_panel->OnControlChanged(25);
    EXPECT_EQ(SelectedViewpoint(path), 2) << "before the first comes the last";
    m_panel->OnControlChanged(25);
    EXPECT_EQ(SelectedViewpoint(path), 1);
    EXPECT_EQ(App::CommandCount(), before + 4) << "nothing moved: no further \"Edit View\"";
    App::UndoCommand();
    EXPECT_EQ(SelectedViewpoint(path), 2);
    App::UndoCommand();
    EXPECT_EQ(SelectedViewpoint(path), 0);
    App::UndoCommand();
    EXPECT_EQ(SelectedViewpoint(path), 2);
    EXPECT_EQ(Points(path, 2).data[RoamCam::kDirection], turned) << "the selection steps leave the view alone";
    App::UndoCommand();
    EXPECT_EQ(Points(path, 2).data[RoamCam::kDirection], headingBefore);

    // Without the view-edit tool the buttons do nothing.
    m_tools->SetTool(ToolMgr::kSelectTool, 1);
    const int count = App::CommandCount();
    m_panel->StepViewpoint(+1);
    EXPECT_EQ(App::CommandCount(), count);
    EXPECT_EQ(SelectedViewpoint(path), 2);
}

TEST_F(RoamCamPanel, ThePreviewFollowsOnePathAndTwoPathsClearIt)
{
    RoamCam* path = NewPath({{0, 0, 0}, {480, 0, 0}, {480, 0, 480}});
    RoamCam* other = NewPath({{0, 0, 960}, {480, 0, 960}});
    Open({path});
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->cameraPath, path);
    // Outside edit-points mode the film at the slider's place.
    EXPECT_EQ(Preview()->frameIndex, path->FrameForViewpoint(-1));
    EXPECT_GE(Preview()->frameIndex, 0);
    // Viewpoint 2 of a path at 4 ft/s: past the 480 inches of the first stretch.
    EditPoints(path, {2});
    Again();
    EXPECT_EQ(Preview()->frameIndex, path->FrameForViewpoint(2));
    EXPECT_GT(Preview()->frameIndex, 300);
    Open({path, other});
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->cameraPath, nullptr);
    EXPECT_EQ(Preview()->frameIndex, -1);
    EXPECT_FALSE(Shown(23)) << "no slider for two paths";
}
