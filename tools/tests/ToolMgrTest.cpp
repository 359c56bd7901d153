// Switching tools: the one rule of the tool manager, the table, the view switches, and the view
// editing tool's hold on the perspective orbit.
#include "app/App.h"
#include "app/tests/LogCapture.h"
#include "catalog/Accessory.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "document/Cmd.h"
#include "tools/EditViewCmd.h"
#include "tools/EditViewTool.h"
#include "tools/ToolTable.h"
#include "platform/window/WindowMessages.h"
#include "tools/tests/ToolFixture.h"

#include <cstring>
#include <string>

// The last tool of the table to be built (the photo edition's text tool).
constexpr int kToolNotBuilt = 128;

using ToolSwitching = ToolFixture;

TEST_F(ToolSwitching, TheTableHasOneRowPerIdAndOnlyNinetyEightEmpty)
{
    for (int i = 0; i < kToolCount; ++i) {
        ASSERT_NE(ToolTableRowOf(i), nullptr) << i;
        EXPECT_EQ(ToolTableRowOf(i)->index, i);
        EXPECT_EQ(ToolTableRowOf(i)->className == nullptr, i == 98) << i;
    }
    EXPECT_EQ(ToolTableRowOf(-1), nullptr);
    EXPECT_EQ(ToolTableRowOf(kToolCount), nullptr);
    EXPECT_STREQ(ToolTableRowOf(80)->className, "EditViewTool");
    EXPECT_EQ(ToolCommandId(22), 1510);
    // The tools that exist sit under their ids.
    for (int id : {1, 2, 3, 4, 80}) {
        ASSERT_NE(m_tools->GetTool(id), nullptr) << id;
        EXPECT_EQ(m_tools->GetTool(id)->Index(), id);
    }
    EXPECT_EQ(m_tools->GetTool(1)->GetPromptId(), 1703);
    EXPECT_EQ(m_tools->GetTool(4)->GetHelpTopicId(), 567);
    // The manager is a registered control class of its own.
    EXPECT_EQ(m_tools->ClassId(), 126);
    EXPECT_EQ(std::wstring(m_tools->ClassName()), L"ToolMgr");
}

TEST_F(ToolSwitching, EveryToolOfTheTableIsBuiltAndIdsWithoutOneChangeNothing)
{
    // Only the empty entry has no tool: none needs a stand-in any more.
    for (int i = 0; i < kToolCount; ++i)
        EXPECT_EQ(m_tools->GetTool(i) == nullptr, i == 98) << i;
    m_tools->SetTool(kToolNotBuilt, 0);
    EXPECT_EQ(m_tools->GetCurrentTool(), kToolNotBuilt);
    EXPECT_EQ(m_tools->CurrentTool()->Index(), kToolNotBuilt);

    // The id without a tool and ids outside the table change nothing; -1 is no request at all.
    // Each still counts as a call.
    const uint64_t calls = m_tools->SetToolCallCount();
    for (int id : {98, 137, -5, -1})
        m_tools->SetTool(id, 0);
    EXPECT_EQ(m_tools->GetCurrentTool(), kToolNotBuilt);
    EXPECT_TRUE(LogContains("No tool 98"));
    EXPECT_EQ(m_tools->SetToolCallCount(), calls + 4);
    EXPECT_EQ(m_tools->LastSetToolCall(), std::make_pair(-1, 0));
}

TEST_F(ToolSwitching, ChoosingTheCurrentToolAgainKeepsItsState)
{
    Perspective({1500, 100, 0}, {1500, 100, 1500});
    m_tools->OnRButtonDown(400, 300);
    ASSERT_EQ(m_tools->CurrentTool()->navMode, Tool::kNavRightPressed);
    m_tools->SetTool(ToolMgr::kSelectTool, 0);
    EXPECT_EQ(m_tools->CurrentTool()->navMode, Tool::kNavRightPressed);
    // Another tool: the old one lets go of its capture.
    Tool* old = m_tools->CurrentTool();
    m_tools->SetTool(1, 0);
    EXPECT_FALSE(old->capturing);
    EXPECT_EQ(m_tools->CurrentTool()->navMode, Tool::kNavNone);
}

TEST_F(ToolSwitching, AViewSwitchLeavesToolsThatDoNotWorkThere)
{
    struct Case
    {
        int tool;
        int view;
        int after;
    } cases[] = {{4, 0, ToolMgr::kSelectTool}, {3, 2, ToolMgr::kSelectTool}, {1, 0, 1}, {1, 2, 1},
                 {3, 0, 3},                    {4, 2, 4}};
    for (const Case& c : cases) {
        m_view->SetView(c.view == 0 ? 2 : 0, true);
        m_tools->SetTool(c.tool, 0);
        m_view->SetView(c.view, false);
        EXPECT_EQ(m_tools->GetCurrentTool(), c.after) << c.tool << " in view " << c.view;
    }
}

TEST_F(ToolSwitching, TheOrbitToolTakesLeftPressesInThePlanWithoutOrbiting)
{
    Plan({1500, 0, 1500}, 1000);
    m_tools->SetTool(4, 0);
    const Vec3 eye = Record().eye;
    EXPECT_TRUE(m_tools->OnLButtonDown(400, 300));
    EXPECT_FALSE(m_tools->CurrentTool()->capturing);
    EXPECT_FALSE(m_tools->OnMouseMove(500, 300));
    EXPECT_EQ(Record().eye, eye);
}

namespace {

// Viewpoints of a fake family: one per object, kept here.
EditViewTool::Viewpoint g_viewpoint;
Object* g_viewpointObject = nullptr;
int g_writes = 0;
// The undo stack as the program keeps it: a command that the last absorbs is dropped.
std::vector<std::unique_ptr<Cmd>> g_commands;

} // namespace

class EditView : public ToolFixture
{
protected:
    // The fake family's one viewpoint object.
    struct Viewpoints : FakeToolHost
    {
        int FindViewpoint(Object* object) override { return object == g_viewpointObject ? 0 : -1; }
        bool ReadViewpoint(Object*, int, ToolViewpoint& out) override
        {
            out = g_viewpoint;
            return true;
        }
        void WriteViewpoint(Object*, int, const ToolViewpoint& viewpoint) override
        {
            g_viewpoint = viewpoint;
            ++g_writes;
        }
    };
    struct Undo : Design
    {
        void DoCommand(std::unique_ptr<Cmd> command) override
        {
            command->Do();
            if (g_commands.empty() || !g_commands.back()->MergeWith(command.get()))
                g_commands.push_back(std::move(command));
        }
    };
    Viewpoints m_viewpoints;
    Undo m_undo;

    void SetUp() override
    {
        ToolFixture::SetUp();
        m_scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(m_scene);
        m_scene->ResetDesign();
        s_scene = m_scene;
        g_writes = 0;
        g_viewpoint = {};
        g_viewpoint.x = 1000;
        g_viewpoint.z = 500;
        g_viewpoint.heading = 0; // looking along +z
        g_viewpoint.pitch = 10;
        g_viewpoint.height = 60;
        g_viewpointObject = nullptr;
        UseHost(m_viewpoints);
        g_commands.clear();
        UseHost(m_undo);
    }
    void TearDown() override
    {
        g_commands.clear();
        ToolFixture::TearDown();
        App::SetScene(nullptr);
    }
    Object* AddSelected()
    {
        auto* object = static_cast<Object*>(App::CreateControl(ClassIds::RoamCam));
        m_scene->AddObject(object);
        object->Select(true);
        return object;
    }
    Scene* m_scene = nullptr;
};

TEST_F(EditView, WithoutAViewpointTheToolIsRefusedAndTheOrbitKeepsToTheHorizon)
{
    AddSelected(); // an object the family does not know
    m_tools->SetTool(1, 0);
    m_tools->SetTool(ToolMgr::kEditViewTool, 0);
    EXPECT_EQ(m_tools->GetCurrentTool(), 1);
    EXPECT_EQ(m_view->minOrbitPitch, 0.0f);
    // Its own return to the select tool came while the manager was still switching.
    EXPECT_TRUE(LogContains("Preventing recursion in SetTool"));
}

TEST_F(EditView, LooksThroughTheViewpointAndMayLookUpWhileCurrent)
{
    Plan({1500, 0, 1500}, 1000);
    const Vec3 planEye = Record().eye;
    const Vec3 perspectiveEye = m_view->cameras[2].eye, perspectiveTarget = m_view->cameras[2].target;
    g_viewpointObject = AddSelected();
    m_tools->SetTool(ToolMgr::kEditViewTool, 0);
    ASSERT_EQ(m_tools->GetCurrentTool(), ToolMgr::kEditViewTool);
    EXPECT_TRUE(m_scene->editPointsMode);
    EXPECT_NEAR(m_view->minOrbitPitch, -1.553343f, 1e-6f);
    EXPECT_EQ(m_view->currentView, 2);
    EXPECT_NEAR(Record().eye.x, 1000, 1e-3f);
    EXPECT_NEAR(Record().eye.z, 500, 1e-3f);
    EXPECT_NEAR(Record().target.z - Record().eye.z, std::cos(10 * 3.14159265f / 180), 1e-3f);
    EXPECT_NEAR(Record().target.y - Record().eye.y, -std::sin(10 * 3.14159265f / 180), 1e-3f);

    // An orbit upward now passes the horizon.
    m_tools->OnRButtonDown(400, 300);
    m_tools->OnMouseMove(400, 100);
    Vec3 dir = Record().target - Record().eye;
    Vec3Normalize(dir);
    EXPECT_GT(dir.y, 0.1f);
    m_tools->OnRButtonUp(400, 100);

    // The viewpoint follows once the camera rests; then the view shows it again.
    FrameAt(1.0f);
    EXPECT_GT(g_writes, 0);
    EXPECT_LT(g_viewpoint.pitch, 0.0f);
    FrameAt(1.3f);
    EXPECT_EQ(m_tools->GetCurrentTool(), ToolMgr::kEditViewTool);

    // Leaving: the orbit keeps to the horizon again and the cameras are as they were.
    m_tools->SetTool(1, 0);
    EXPECT_EQ(m_view->minOrbitPitch, 0.0f);
    EXPECT_EQ(m_view->cameras[2].eye, perspectiveEye);
    EXPECT_EQ(m_view->cameras[2].target, perspectiveTarget);
    EXPECT_EQ(m_view->currentView, 0);
    EXPECT_EQ(m_view->cameras[0].eye, planEye);
}

TEST_F(EditView, EndsWhenThePlanIsShown)
{
    g_viewpointObject = AddSelected();
    m_tools->SetTool(ToolMgr::kEditViewTool, 0);
    ASSERT_EQ(m_tools->GetCurrentTool(), ToolMgr::kEditViewTool);
    m_view->SetView(0, false);
    FrameAt(1.0f);
    // Still in edit-points mode, the select tool's place goes to the point move tool.
    EXPECT_EQ(m_tools->GetCurrentTool(), 8);
    EXPECT_EQ(m_view->minOrbitPitch, 0.0f);
}

TEST_F(EditView, SettledChangesOfOneActivationAreOneUndoStep)
{
    g_viewpointObject = AddSelected();
    m_tools->SetTool(ToolMgr::kEditViewTool, 0);
    ASSERT_EQ(m_tools->GetCurrentTool(), ToolMgr::kEditViewTool);
    const EditViewTool::Viewpoint start = g_viewpoint;
    auto orbit = [&](int dx, float t) {
        m_tools->OnRButtonDown(400, 300);
        m_tools->OnMouseMove(400 + dx, 300);
        m_tools->OnRButtonUp(400 + dx, 300);
        FrameAt(t);
        FrameAt(t + 0.2f); // not settled yet
        FrameAt(t + 0.3f);
    };
    orbit(60, 1.0f);
    ASSERT_EQ(g_commands.size(), 1u);
    orbit(60, 2.0f);
    ASSERT_EQ(g_commands.size(), 1u);
    // The one step spans both orbits: undone, the viewpoint is back where it started.
    const float turned = g_viewpoint.heading;
    EXPECT_NEAR(std::fabs(turned - start.heading), 2 * 60 * 0.005f * 180 / 3.14159265f, 0.05f);
    g_commands.back()->Undo();
    EXPECT_TRUE(EditViewTool::SameViewpoint(g_viewpoint, start));

    // After choosing the tool anew, the next change is a step of its own.
    g_commands.back()->Do();
    m_tools->SetTool(1, 0);
    m_tools->SetTool(ToolMgr::kEditViewTool, 0);
    orbit(-40, 5.0f);
    EXPECT_EQ(g_commands.size(), 2u);
    // A resting camera records nothing.
    FrameAt(7.0f);
    FrameAt(8.0f);
    EXPECT_EQ(g_commands.size(), 2u);
}

// Wheel notches come one by one: the viewpoint becomes one step a quarter second after the last
// of them, and undoing it brings the view back at the next frame.
TEST_F(EditView, WheelNotchesCommitOnceAQuarterSecondAfterTheLast)
{
    g_viewpointObject = AddSelected();
    FrameAt(0.5f);
    m_tools->SetTool(ToolMgr::kEditViewTool, 0);
    ASSERT_EQ(m_tools->GetCurrentTool(), ToolMgr::kEditViewTool);
    FrameAt(0.6f);
    const EditViewTool::Viewpoint start = g_viewpoint;
    const Vec3 startEye = m_view->cameras[2].eye;
    for (float t : {1.0f, 1.2f, 1.4f}) {
        s_now = t;
        m_tools->OnMouseWheel(120);
        FrameAt(t);
        FrameAt(t + 0.1f);
        EXPECT_TRUE(g_commands.empty()) << t;
    }
    FrameAt(1.6f); // 0.2 s after the last notch: not yet
    EXPECT_TRUE(g_commands.empty());
    FrameAt(1.66f);
    ASSERT_EQ(g_commands.size(), 1u);
    FrameAt(2.0f);
    FrameAt(3.0f);
    EXPECT_EQ(g_commands.size(), 1u);
    EXPECT_FALSE(EditViewTool::SameViewpoint(g_viewpoint, start));
    EXPECT_GT(Length(m_view->cameras[2].eye - startEye), 1.0f);

    g_commands.back()->Undo();
    EXPECT_TRUE(EditViewTool::SameViewpoint(g_viewpoint, start));
    FrameAt(3.1f);
    EXPECT_LT(Length(m_view->cameras[2].eye - startEye), 0.01f);
    EXPECT_EQ(g_commands.size(), 1u);
}

namespace {
// A selected object with a tool of its own for the select tool.
class OwnToolObject : public Object
{
public:
    explicit OwnToolObject(const ObjectHandle& handle) : Object(handle) {}
    int OverrideToolId(int toolId) const override { return toolId == ToolMgr::kSelectTool ? 15 : toolId; }
};
} // namespace

TEST_F(EditView, AModelOnSurfacesTakesItsOwnMoveToolWhenAloneSelected)
{
    // Only a model that snaps to surfaces, without absolute elevation, asks for tool 15, which
    // answers the Move command; tool 15 asked for by id is the move tool.
    struct Case
    {
        bool snaps, absolute;
        int tool;
    };
    const Case cases[] = {{true, false, 15}, {false, false, ToolMgr::kSelectTool}, {true, true, ToolMgr::kSelectTool}};
    for (const Case& c : cases) {
        std::unique_ptr<Accessory> model(static_cast<Accessory*>(App::CreateControl(ClassIds::Accessory)));
        ASSERT_NE(model, nullptr);
        model->snapToSurf = c.snaps;
        if (c.absolute)
            model->AdvFlags |= Object::AdvAbsoluteElevation;
        m_scene->AddObject(model.get());
        model->Select(true);
        m_tools->SetTool(1, 0);
        m_tools->SetTool(ToolMgr::kSelectTool, 1);
        EXPECT_EQ(m_tools->GetCurrentTool(), c.tool) << c.snaps << c.absolute;
        ASSERT_NE(m_tools->CurrentTool(), nullptr);
        EXPECT_EQ(m_tools->CurrentTool()->GetPromptId(), 1701);
        m_tools->SetTool(1, 0);
        m_tools->SetTool(15, 0);
        EXPECT_EQ(m_tools->GetCurrentTool(), c.tool) << "asked for by id";
        model->Select(false);
        m_scene->RemoveObject(model.get());
    }
}

TEST_F(EditView, ASingleSelectedObjectMayChooseItsOwnToolAndEditPointsRemapsMove)
{
    m_tools->SetTool(1, 0);
    OwnToolObject own(App::AllocHandle());
    m_scene->AddObject(&own);
    own.Select(true);
    m_tools->SetTool(ToolMgr::kSelectTool, 0);
    EXPECT_EQ(m_tools->GetCurrentTool(), 15);
    // With a second object selected the object is not asked.
    Object* other = AddSelected();
    m_tools->SetTool(1, 0);
    m_tools->SetTool(ToolMgr::kSelectTool, 0);
    EXPECT_EQ(m_tools->GetCurrentTool(), ToolMgr::kSelectTool);
    other->Select(false);
    own.Select(false);
    m_scene->RemoveObject(&own);

    // In edit-points mode the user's move, rotate and scale work on points; a request from code
    // is not remapped and sets the mode as the tool wants it.
    for (int tool : {5, 6, 7}) {
        m_scene->SetEditPointsMode(true);
        m_tools->SetTool(1, 0);
        m_scene->SetEditPointsMode(true);
        m_tools->SetTool(tool, 1);
        EXPECT_EQ(m_tools->GetCurrentTool(), tool + 3) << tool;
        EXPECT_TRUE(m_scene->editPointsMode) << tool;
    }
    m_tools->SetTool(ToolMgr::kSelectTool, 0);
    EXPECT_EQ(m_tools->GetCurrentTool(), ToolMgr::kSelectTool);
    EXPECT_FALSE(m_scene->editPointsMode);
}

// The rectangle zoom keeps the view's menu for a right click until a drag is under way; Esc in
// the middle of a pan drag ends the drag and hands over to the select tool.
TEST_F(ToolSwitching, TheRectangleZoomsMenuAndEscapeInAPanDrag)
{
    Plan({1500, 0, 1500}, 1000);
    m_tools->SetTool(3, 0);
    EXPECT_TRUE(m_tools->CurrentTool()->ShowsContextMenu());
    EXPECT_TRUE(m_tools->OnLButtonDown(400, 300));
    EXPECT_TRUE(m_tools->CurrentTool()->capturing);
    EXPECT_FALSE(m_tools->CurrentTool()->ShowsContextMenu());
    m_tools->OnLButtonUp(400, 300);
    EXPECT_TRUE(m_tools->CurrentTool()->ShowsContextMenu());

    m_tools->SetTool(1, 0);
    EXPECT_TRUE(m_tools->OnLButtonDown(400, 300));
    EXPECT_TRUE(m_tools->CurrentTool()->capturing);
    m_tools->OnMouseMove(450, 320);
    m_tools->OnKeyDown(VK_ESCAPE);
    EXPECT_EQ(m_tools->GetCurrentTool(), ToolMgr::kSelectTool);
    EXPECT_FALSE(m_tools->CurrentTool()->capturing);
}
