// The stream panel: the flow-path toggle, the rock-border edge toggle and Edit Points take turns,
// and which rows the defaults and a selection offer.
#include "app/App.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "tools/AddShapeTool.h"
#include "tools/ToolMgr.h"
#include "ui/UIToggle.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"
#include "water/features/AddStreamTool.h"
#include "water/features/Stream.h"
#include "water/features/StreamPropDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Gives each test a current scene and tool manager, because the panel's toggles act on the scene's
// point editing and ask the manager for tools.
class StreamPanel : public UiTest
{
protected:
    // The order counts: the class defaults must exist before a stream is made from them, and the
    // scene and tool manager must be current before a tool is set or a panel opened.
    void SetUp() override
    {
        UiTest::SetUp();
        Stream::InitDefaultProps();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->ResetDesign();
        tools = static_cast<ToolMgr*>(App::CreateControl(ClassIds::ToolMgr));
        ToolMgr::SetCurrent(tools);
        // A selection's panel shows while the select tool is current.
        tools->SetTool(ToolMgr::kSelectTool);
    }
    void TearDown() override
    {
        // The panel goes first, while the streams, the scene and the tool manager it works with
        // are still there.
        panel.reset();
        for (Object* object : objects)
            if (Object::FromHandle(object->Handle()) == object)
                App::DestroyControl(object);
        ToolMgr::SetCurrent(nullptr);
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    // Takes ownership of the panel and returns a plain pointer to it, good until the next Open or
    // TearDown. The pointer is taken before the move empties the argument.
    StreamPropDlg* Open(std::unique_ptr<StreamPropDlg> made)
    {
        StreamPropDlg* shown = made.get();
        made->Create(host.get());
        made->MoveWindow({0, 0, 300, 1200});
        made->ShowWindow(true);
        // The controls take their states from the selection here, so a test can read them right
        // after opening.
        made->Refresh();
        panel = std::move(made);
        return shown;
    }
    // Panels reach their objects by handle: this one is registered as the program's would be.
    Stream* Make(bool rocks = true)
    {
        auto* stream = new Stream(App::AllocHandle());
        App::AdoptControl(stream);
        objects.push_back(stream);
        // The tool is used only for its arithmetic: it turns the 240 in centre line into outline
        // points and types, which the stream then takes over.
        AddStreamTool tool;
        Shape shape;
        tool.BuildOutline(shape, {{0, 0, 0}, {240, 0, 0}}, {1, 1});
        stream->InitFromDrawnPath(tool.outlinePoints, tool.outlineTypes, {{0, 0, 0}, {240, 0, 0}}, {1, 1},
                                  Stream::DefaultProps());
        // Set last, so that the value from the class defaults cannot replace the one the test asks
        // for.
        stream->RockBorder = rocks;
        return stream;
    }
    // A toggle counts as offered only if it exists, its state is not -1 and it is enabled.
    bool Offered(int id)
    {
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(id));
        return toggle && toggle->state != -1 && toggle->IsEnabled();
    }
    int State(int id)
    {
        // A missing toggle gives -99, which keeps it apart from the -1 of a toggle that is not
        // offered.
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(id));
        return toggle ? toggle->state : -99;
    }
    bool RowEnabled(int id)
    {
        // A row that is absent and a row that is disabled both give false.
        UIControl* row = panel->FindControl(id);
        return row && row->IsEnabled();
    }
    // Reads the tool number last asked of the manager, which is what the panel controls, and not
    // the tool that is active.
    int ToolAskedFor() const { return tools->LastSetToolCall().first; }

    std::vector<Object*> objects;
    PanelDesignHost design;
    // Declared after the host it refers to, so it is destroyed first and never outlasts it.
    ScopedHost<DesignHost> guard{design};
    Scene* scene = nullptr;
    ToolMgr* tools = nullptr;
    std::unique_ptr<PropDlg> panel;
};

} // namespace

TEST_F(StreamPanel, TheDefaultsPanelOffersNoFlowPathNorEdgeEditing)
{
    PropList defaults = Stream::DefaultProps();
    // Built from a property list and a class id instead of objects: there is no stream whose
    // points or edges could be edited, so neither toggle may be offered.
    StreamPropDlg* dlg = Open(std::make_unique<StreamPropDlg>(&defaults, Stream::kClassId));
    EXPECT_EQ(dlg->HelpTopic(), 840);
    for (int id : {StreamPropDlg::kFlowPathToggle, StreamPropDlg::kRockBorderToggle})
        EXPECT_FALSE(Offered(id)) << id;
    // The row may be left out or merely hidden; both satisfy the check.
    UIControl* flowCurve = panel->FindControl(StreamPropDlg::kFlowCurveTypeRow);
    EXPECT_TRUE(!flowCurve || flowCurve->hidden) << "no flow path curve type on the defaults";
    EXPECT_TRUE(RowEnabled(StreamPropDlg::kFirstRockRow)) << "rocks on in the class defaults";
}

TEST_F(StreamPanel, EditFlowPathReleasesEditPointsAndEditsTheFlowPath)
{
    Stream& stream = *Make();
    StreamPropDlg* dlg = Open(std::make_unique<StreamPropDlg>(std::vector<Object*>{&stream}));
    EXPECT_EQ(dlg->HelpTopic(), 841);
    ASSERT_TRUE(Offered(StreamPropDlg::kFlowPathToggle));

    // Starts from ordinary point editing of the outline, so that the flow-path toggle has
    // something to take over from.
    dlg->ToggleShapeEdit();
    EXPECT_EQ(stream.editMode, 1);
    EXPECT_TRUE(scene->editPointsMode);
    EXPECT_EQ(stream.GetShape(), &stream.ShapeOf(0)) << "the outline's points";

    // Called directly with the control's id, in place of a user pressing the toggle.
    dlg->OnControlChanged(StreamPropDlg::kFlowPathToggle);
    EXPECT_NE(State(RegionPropDlg::kEditPointsRow), 1) << "Edit Points released";
    EXPECT_EQ(State(StreamPropDlg::kFlowPathToggle), 1);
    EXPECT_EQ(stream.editMode, Stream::kEditFlowPath);
    EXPECT_TRUE(scene->editPointsMode);
    // The shape the stream hands out follows its edit mode, so point tools that ask for it now get
    // the flow path.
    EXPECT_EQ(stream.GetShape(), &stream.flowPath);
    EXPECT_EQ(ToolAskedFor(), 5);
    // The same control is read again after the second press: the row is hidden and shown, not
    // removed and made anew.
    UIControl* flowCurve = panel->FindControl(StreamPropDlg::kFlowCurveTypeRow);
    ASSERT_TRUE(flowCurve);
    EXPECT_FALSE(flowCurve->hidden) << "the flow path's curve type shows while its points are edited";

    // Pressed again: no point editing, the outline is the stream's shape once more.
    dlg->OnControlChanged(StreamPropDlg::kFlowPathToggle);
    EXPECT_EQ(stream.editMode, 0);
    EXPECT_FALSE(scene->editPointsMode);
    EXPECT_NE(State(StreamPropDlg::kFlowPathToggle), 1);
    EXPECT_TRUE(flowCurve->hidden);
}

TEST_F(StreamPanel, TheEdgeToggleEndsPointEditingAndSwitchesTools)
{
    Stream& stream = *Make();
    StreamPropDlg* dlg = Open(std::make_unique<StreamPropDlg>(std::vector<Object*>{&stream}));
    // Point editing of the flow path has to be on first, or the check that the edge toggle ends it
    // would prove nothing.
    dlg->ToggleFlowPathEdit();
    ASSERT_TRUE(scene->editPointsMode);

    dlg->OnControlChanged(StreamPropDlg::kRockBorderToggle);
    EXPECT_EQ(stream.editMode, Stream::kEditRockBorder);
    // Edges are picked and not points, so the scene's point mode must go off even though the
    // stream stays in an edit mode.
    EXPECT_FALSE(scene->editPointsMode);
    EXPECT_EQ(State(StreamPropDlg::kRockBorderToggle), 1);
    EXPECT_NE(State(StreamPropDlg::kFlowPathToggle), 1);
    EXPECT_EQ(ToolAskedFor(), 74);

    // The second press leaves edge editing altogether: the mode returns to 0, not to the flow path
    // that was being edited before.
    dlg->OnControlChanged(StreamPropDlg::kRockBorderToggle);
    EXPECT_EQ(stream.editMode, 0);
    EXPECT_NE(State(StreamPropDlg::kRockBorderToggle), 1);
    EXPECT_EQ(ToolAskedFor(), 5);
}

// From the rock-border edges (tool 74) straight to the flow path: its points are edited, the
// edge toggle let go, and a refresh of the panel keeps the flow path's mode.
TEST_F(StreamPanel, EditFlowPathFromTheEdgeToolEditsTheFlowPath)
{
    Stream& stream = *Make();
    StreamPropDlg* dlg = Open(std::make_unique<StreamPropDlg>(std::vector<Object*>{&stream}));
    dlg->OnControlChanged(StreamPropDlg::kRockBorderToggle);
    ASSERT_EQ(ToolAskedFor(), 74);
    ASSERT_EQ(stream.editMode, Stream::kEditRockBorder);

    // A single press must do the whole change: let go of the edges, ask for the other tool and
    // turn point editing on.
    dlg->OnControlChanged(StreamPropDlg::kFlowPathToggle);
    EXPECT_EQ(stream.editMode, Stream::kEditFlowPath);
    EXPECT_TRUE(scene->editPointsMode);
    EXPECT_EQ(ToolAskedFor(), 5);
    EXPECT_EQ(State(StreamPropDlg::kFlowPathToggle), 1);
    EXPECT_NE(State(StreamPropDlg::kRockBorderToggle), 1);
    // A refresh sets the controls again from the stream and the scene; it must not drop the mode
    // just chosen.
    dlg->Refresh();
    EXPECT_EQ(stream.editMode, Stream::kEditFlowPath) << "kept while point editing stays on";
    EXPECT_EQ(stream.GetShape(), &stream.flowPath);
    EXPECT_EQ(State(StreamPropDlg::kFlowPathToggle), 1);
}

TEST_F(StreamPanel, WithoutTheRockBorderTheRockRowsTakeNoInput)
{
    // 87 the rock material, 96 the divider, 98 "Smoother rocks", 97 "Rock size", 99 the edge toggle.
    Stream& bare = *Make(false);
    // The rock border is off in this stream, so the rows that only matter with rocks must refuse
    // input.
    Open(std::make_unique<StreamPropDlg>(std::vector<Object*>{&bare}));
    for (int id : {87, 97, 98, StreamPropDlg::kRockBorderToggle})
        EXPECT_FALSE(RowEnabled(id)) << id;
    EXPECT_TRUE(RowEnabled(80)) << "the water level stays";
    Stream& rocky = *Make(true);
    // Opening a second panel replaces the first, so the row checks below read the rocky stream's
    // panel. The same ids being enabled here also shows that those rows exist.
    Open(std::make_unique<StreamPropDlg>(std::vector<Object*>{&rocky}));
    for (int id : {87, 97, 98, StreamPropDlg::kRockBorderToggle})
        EXPECT_TRUE(RowEnabled(id)) << id;
}
