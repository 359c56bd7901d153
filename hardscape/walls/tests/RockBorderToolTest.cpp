// The edge tool that lines a pond's or a stream's edges with rocks.
#include "app/App.h"
#include "document/Cmd.h"
#include "document/Scene.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/regions/Patio.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/WindowMessages.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/SubObjectId.h"
#include "tools/RockBorderTool.h"
#include "hardscape/walls/AddStoneEdgingTool.h"
#include "hardscape/walls/StoneEdging.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "objects/properties/PropList.h"
#include "document/ObjectList.h"
#include <cstdlib>
#include "tools/tests/FakeToolHost.h"
#include "water/features/Stream.h"
#include "water/pools/Pond.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// Runs edge tools against a real scene with fake hosts. The nested hosts have no pointer to the
// fixture, so the scene, the finished commands and the held keys are static members that both
// sides can reach.
class RockEdgeScene : public DesignFixture
{
protected:
    struct Design : FakeDesignHost
    {
        Scene* OpenDesign() override { return s_scene; }
        // Runs the command at once and keeps it, so a test can count undo steps and undo them
        // later.
        void DoCommand(std::unique_ptr<Cmd> command) override
        {
            command->Do();
            s_done.push_back(std::move(command));
        }
    };
    struct Tools : TableToolHost
    {
        // Answers from s_modifiers, which lets a test hold Ctrl down by setting a variable.
        bool KeyHeld(unsigned modifier) override { return (s_modifiers & modifier) != 0; }
    };
    Design m_design;
    Tools m_tools;
    // Optional, so that the hosts go in after the base fixture is set up and come out before it is
    // torn down, which plain members could not do.
    std::optional<ScopedHost<DesignHost>> m_designGuard;
    std::optional<ScopedHost<ToolHost>> m_toolGuard;

    void SetUp() override
    {
        DesignFixture::SetUp();
        s_scene = scene;
        // Statics outlive a test, so commands and keys left by the previous one are cleared here.
        s_done.clear();
        s_modifiers = 0;
        m_designGuard.emplace(m_design);
        m_toolGuard.emplace(m_tools);
    }
    void TearDown() override
    {
        m_toolGuard.reset();
        m_designGuard.reset();
        // The commands are dropped while the base fixture's scene is still up, since they act on
        // objects in it.
        s_done.clear();
        DesignFixture::TearDown();
    }

    inline static Scene* s_scene = nullptr;
    inline static std::vector<std::unique_ptr<Cmd>> s_done;
    inline static unsigned s_modifiers = 0;
};

} // namespace

TEST_F(RockEdgeScene, ClicksToggleOneEdgeAndCtrlEveryEdge)
{
    auto* pond = static_cast<Pond*>(App::CreateControl(Pond::kClassId));
    ASSERT_NE(pond, nullptr);
    const std::vector<Vec3> square = {{0, 0, 0}, {240, 0, 0}, {240, 0, 240}, {0, 0, 240}};
    pond->GetShape()->SetFromPoints(kIdentityMatrix, square, std::vector<int>(4, CurvePoint::Line), true);
    // A reference into the pond's own shape, not a copy: the checks below see each toggle and undo
    // through it.
    std::vector<CurvePoint>& points = pond->GetShape()->curves[0]->points;
    // Entry i is the rock flag of the edge with index i, so the square starts with rocks on edges
    // 0 and 3.
    const float flags[] = {1, 0, 0, 1};
    for (size_t i = 0; i < points.size(); ++i)
        points[i].data[0] = flags[i];
    scene->AddObject(pond);
    Settle();

    RockBorderTool tool;
    EXPECT_EQ(tool.GetPromptId(), 1803);
    EXPECT_TRUE(tool.AcceptsClass(Pond::kClassId));
    EXPECT_TRUE(tool.AcceptsClass(Stream::kClassId));
    EXPECT_FALSE(tool.AcceptsClass(Patio::kClassId));
    tool.hoverObject = pond->Handle();
    struct Case
    {
        int edge;
        unsigned modifiers;
        std::vector<float> after;
    } cases[] = {
        {1, 0, {1, 1, 0, 1}},           // a bare edge gets rocks
        {0, MK_CONTROL, {0, 0, 0, 0}},  // Ctrl on an edge with rocks: none anywhere
        {2, MK_CONTROL, {1, 1, 1, 1}},  // Ctrl on a bare one: rocks everywhere
    };
    size_t steps = 0;
    // The cases build on one another: 1 0 0 1 becomes 1 1 0 1, then 0 0 0 0, then 1 1 1 1.
    // Reordering them changes the expected flags.
    for (const Case& c : cases) {
        s_modifiers = c.modifiers;
        tool.hoverEdge = SubObjectId::Make(c.edge, 0, 0);
        tool.ToggleEdge();
        // One command per click, even when Ctrl changes all four edges.
        ASSERT_EQ(s_done.size(), ++steps) << c.edge;
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(points[i].data[0], c.after[i]) << c.edge << " " << i;
    }
    // One undo step each: back to the flags as they were.
    for (size_t i = s_done.size(); i-- > 0;)
        s_done[i]->Undo();
    // The undos ran newest first, so the flags went back through 0 0 0 0 and 1 1 0 1 to the
    // starting 1 0 0 1.
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i].data[0], flags[i]) << i;
}

TEST_F(RockEdgeScene, StoneEdgingToolTakesModelAlignmentAndPointType)
{
    // This test reads a shipped model file, so it needs the source folder from the environment and
    // fails without it.
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    // Set before anything is loaded, because the model path below is relative to the program
    // folder.
    SetProgramFolder(FromNativePath(source));
    SuperFileMgr::Create();
    StoneEdging::InitDefaultProps();
    // The shared table itself, not a copy: the tool reads its model, placement and point type from
    // what is written here.
    PropList& defaults = StoneEdging::DefaultProps();
    defaults.Find(13)->value = L"data\\stoneedging\\Block2.bfm";
    defaults.Find(23)->value = L"1";
    defaults.Find(29)->value = L"0";
    AddStoneEdgingTool tool;
    EXPECT_EQ(tool.GetPointValue(), 0);
    tool.points = {{0, 0, 0}, {100, 0, 0}, {100, 0, 80}};
    tool.pointValues = {0, 0, 0};
    s_modifiers = MK_CONTROL;  // the tool stays, as with Ctrl held
    tool.FinishOutline(true);
    // A finished outline is used up, so the tool can start the next one.
    EXPECT_TRUE(tool.points.empty());
    ASSERT_EQ(s_done.size(), 1u);
    StoneEdging* made = nullptr;
    // The host has already run the command, so the new edging is found in the scene's list.
    for (Object* o : scene->GetObjectList().UpdateOrder())
        if (o->ClassId() == StoneEdging::kClassId)
            made = static_cast<StoneEdging*>(o);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Placement, 1);
    EXPECT_EQ(made->ModelPath(), L"data\\stoneedging\\Block2.bfm");
    EXPECT_NEAR(made->Size.z, 12, 1e-3f);  // the model's own size
    ASSERT_EQ(made->GetShape()->curves.size(), 1u);
    EXPECT_TRUE(made->GetShape()->curves[0]->closed);
    // Closing is a flag on the curve; the start is not repeated as a fourth point.
    EXPECT_EQ(made->GetShape()->curves[0]->points.size(), 3u);
}
