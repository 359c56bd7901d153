// Drawing a house, choosing the roof shape of single walls and hanging doors and windows on
// walls: the tools as the tool manager makes them, driven through their own operations.
#include "app/App.h"
#include "core/FrameTiming.h"
#include "core/StringTable.h"
#include "document/Cmd.h"
#include "document/ObjectList.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/buildings/AddBuildingTool.h"
#include "hardscape/buildings/AddWallObjectTool.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/buildings/Door.h"
#include "hardscape/buildings/RoofTypeTool.h"
#include "hardscape/buildings/Window.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/SubObjectId.h"
#include "tools/ToolTable.h"
#include "tools/tests/FakeToolHost.h"
#include "water/pools/Pool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Puts recording hosts in place of the real design and tool hosts. The nested hosts hold no
// pointer to the fixture, so what they record and answer lives in static members, which SetUp has
// to reset because statics outlast a single test.
class HouseTools : public DesignFixture
{
protected:
    struct Design : FakeDesignHost
    {
        Scene* OpenDesign() override { return App::GetScene(); }
        // Runs the command at once and keeps it, so a test can count the steps, read their names
        // and call Undo or Do on them later.
        void DoCommand(std::unique_ptr<Cmd> command) override
        {
            command->Do();
            s_done.push_back(std::move(command));
        }
        // Shows nothing: it notes the string id and argument in step with each other and answers
        // 1.
        int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t, WindowHandle) override
        {
            s_boxes.push_back(stringId);
            s_boxArguments.push_back(std::wstring(argument));
            return 1;
        }
        // Time stands still until a test raises s_frame, which makes waits counted in frames
        // repeatable.
        uint32_t FrameNumber() override { return s_frame; }
    };
    struct Tools : TableToolHost
    {
        bool KeyHeld(unsigned modifier) override { return (s_modifiers & modifier) != 0; }
    };

    void SetUp() override
    {
        // The base comes first because the lot's centre below is read from its scene's terrain.
        DesignFixture::SetUp();
        s_done.clear();
        s_boxes.clear();
        s_boxArguments.clear();
        s_modifiers = 0;
        s_frame = 100;
        m_designGuard.emplace(m_design);
        m_toolGuard.emplace(m_tools);
        const Box3 lot = scene->GetTerrain()->GetBounds3D();
        centre = {(lot.minX + lot.maxX) / 2, 0, (lot.minZ + lot.maxZ) / 2};
    }
    void TearDown() override
    {
        m_view.reset();
        m_toolGuard.reset();
        m_designGuard.reset();
        // The kept commands go before the base is torn down, so none of them outlives the scene it
        // was run on.
        s_done.clear();
        DesignFixture::TearDown();
    }
    // The 240 x 120 rectangle with its south-west corner at (x, z) from the lot's centre.
    std::vector<Vec3> Rect(float x, float z) const
    {
        const float x0 = centre.x + x, z0 = centre.z + z;
        return {{x0, 0, z0}, {x0 + 240, 0, z0}, {x0 + 240, 0, z0 + 120}, {x0, 0, z0 + 120}};
    }
    // Adds the house directly and not through a command, so s_done stays untouched. Settle runs
    // before the pointer is returned, so callers get a house that is ready for picking.
    Building* AddHouse(const std::vector<Vec3>& points)
    {
        auto* b = static_cast<Building*>(App::CreateControl(Building::kClassId));
        b->InitFromPoints(points);
        scene->AddObject(b);
        Settle();
        return b;
    }
    // Unlike All, this does not skip objects in the removed state, so checks after an undo use All
    // instead.
    std::vector<Building*> Houses()
    {
        std::vector<Building*> found;
        for (Object* o : scene->GetObjectList().UpdateOrder())
            if (o && o->ClassId() == Building::kClassId)
                found.push_back(static_cast<Building*>(o));
        return found;
    }
    template <class T>
    std::vector<T*> All()
    {
        std::vector<T*> found;
        for (Object* o : scene->GetObjectList().UpdateOrder())
            if (o && o->ClassId() == T::kClassId && !o->HasState(Object::StateRemoved))
                found.push_back(static_cast<T*>(o));
        return found;
    }
    // The index of the footprint point that starts the wall between the two corners, whichever
    // way round the house keeps its outline.
    static int WallBetween(Building& b, const Vec3& a, const Vec3& c)
    {
        const std::vector<CurvePoint>& p = b.GetShape()->curves[0]->points;
        // Only x and z are compared, within 0.01, so the height of the points plays no part.
        auto same = [](const Vec3& u, const Vec3& v) { return std::fabs(u.x - v.x) < 0.01f && std::fabs(u.z - v.z) < 0.01f; };
        for (size_t k = 0; k < p.size(); ++k) {
            const Vec3& s = p[k].position;
            // The modulo closes the outline: the wall of the last point ends at point 0.
            const Vec3& e = p[(k + 1) % p.size()].position;
            if ((same(s, a) && same(e, c)) || (same(s, c) && same(e, a)))
                return int(k);
        }
        // No wall joins the two corners; callers that use the result as an index have to rule this
        // out first.
        return -1;
    }
    // The wall as the roof type tool names it: its start point's sub-object id.
    static int WallId(Building& b, int point) { return SubObjectId::Make(point, 0, b.GetShape()->slot); }
    // The wall as a door or window's host link names it: its start point's own id.
    static int PointId(Building& b, int point) { return b.GetShape()->curves[0]->points[size_t(point)].id; }
    // Goes through RoofKind, since the kind is stored as a float in the first data slot of the
    // wall's start point.
    static int KindOf(Building& b, int point)
    {
        return Building::RoofKind(b.GetShape()->curves[0]->points[size_t(point)].data[0]);
    }
    // A perspective view looking straight down on the point from high above; the view's middle
    // pixel sees the point.
    void LookDownAt(const Vec3& point)
    {
        // The view is made on first use and then only moved, so later calls in a test keep the
        // same viewport.
        if (!m_view) {
            m_viewport.Resize(400, 200);
            m_view = std::make_unique<View>();
            m_view->SetViewport(&m_viewport);
        }
        // The eye is shifted by 1 in z because a line of sight exactly along the vertical would
        // leave the view's up direction undefined.
        m_view->cameras[2].eye = {point.x, point.y + 2400, point.z + 1};
        m_view->cameras[2].target = point;
        m_view->currentView = 2;
        m_view->UpdateCamera();
    }
    // Half of the 400 by 200 viewport set in LookDownAt; the two have to change together.
    static constexpr int kMiddle[2] = {200, 100};

    inline static std::vector<std::unique_ptr<Cmd>> s_done;
    inline static std::vector<int> s_boxes;
    inline static std::vector<std::wstring> s_boxArguments;
    inline static unsigned s_modifiers = 0;
    inline static uint32_t s_frame = 0;
    Design m_design;
    Tools m_tools;
    // Optional, so that the guards can be set up after the base fixture and released before it,
    // and declared after the hosts they refer to.
    std::optional<ScopedHost<DesignHost>> m_designGuard;
    std::optional<ScopedHost<ToolHost>> m_toolGuard;
    Viewport m_viewport;
    std::unique_ptr<View> m_view;
    Vec3 centre{0, 0, 0};
};

} // namespace

TEST_F(HouseTools, TheToolManagerMakesTheHouseTools)
{
    struct Case
    {
        int index, prompt, classId;
    };
    for (const Case& c : {Case{17, 1502, 9}, Case{18, 1508, 43}, Case{19, 1540, 130}}) {
        std::unique_ptr<Tool> tool(MakeTool(c.index));
        ASSERT_NE(tool, nullptr) << c.index;
        EXPECT_EQ(tool->GetPromptId(), c.prompt);
        auto* create = dynamic_cast<CreateTool*>(tool.get());
        ASSERT_NE(create, nullptr);
        EXPECT_EQ(create->GetClassId(), c.classId);
    }
    std::unique_ptr<Tool> roof(MakeTool(75));
    ASSERT_NE(dynamic_cast<RoofTypeTool*>(roof.get()), nullptr);
    EXPECT_EQ(roof->GetPromptId(), 1801);
    // The temporary owner lives until the end of the full expression, so the pointer is still
    // valid when it is compared.
    EXPECT_NE(dynamic_cast<AddBuildingTool*>(std::unique_ptr<Tool>(MakeTool(17)).get()), nullptr);
    EXPECT_NE(dynamic_cast<AddDoorTool*>(std::unique_ptr<Tool>(MakeTool(18)).get()), nullptr);
    EXPECT_NE(dynamic_cast<AddWindowTool*>(std::unique_ptr<Tool>(MakeTool(19)).get()), nullptr);
}

TEST_F(HouseTools, FootprintOfFourClicksMakesOneHouseInOneStep)
{
    AddBuildingTool tool;
    EXPECT_EQ(tool.GetPickFlags(), 0x20000u);
    EXPECT_EQ(tool.GetPointValue(), 0);
    // Two points make nothing.
    tool.points = {{0, 0, 0}, {240, 0, 0}};
    // One value for each point: the two lists have to keep the same length.
    tool.pointValues = {0, 0};
    tool.FinishOutline(false);
    EXPECT_TRUE(Houses().empty());
    EXPECT_TRUE(s_done.empty());

    // The class defaults of the moment apply.
    Building::InitDefaultProps();
    Prop* height = Building::DefaultProps().Find(57);
    ASSERT_NE(height, nullptr);
    const std::wstring saved = height->value;
    // Changes the shared class table. The old text is put back right after the outline is finished
    // and before any check, so a failing assertion cannot leave 96 behind for other tests.
    height->value = L"96";
    tool.points = Rect(0, 0);
    tool.pointValues = {0, 0, 0, 0};
    tool.FinishOutline(false);
    height->value = saved;
    Settle();
    ASSERT_EQ(Houses().size(), 1u);
    ASSERT_EQ(s_done.size(), 1u);
    EXPECT_EQ(s_done[0]->Name(), L"House");
    EXPECT_TRUE(tool.points.empty());
    Building& b = *Houses()[0];
    ASSERT_EQ(b.GetShape()->curves.size(), 1u);
    ASSERT_EQ(b.GetShape()->curves[0]->points.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(KindOf(b, k), 0) << k;
    // 96 comes from the changed row, while pitch and overhang still show the untouched defaults.
    EXPECT_EQ(b.WallHeight, 96.0f);
    EXPECT_EQ(b.RoofPitch, 40.0f);
    EXPECT_EQ(b.RoofOverhang, 18.0f);

    // Undo takes the whole house away.
    s_done[0]->Undo();
    Settle();
    EXPECT_TRUE(All<Building>().empty());
}

TEST_F(HouseTools, FootprintPreviewLiesOnTheGround)
{
    AddBuildingTool tool;
    Shape shape;
    // The points are given at height 30 so that the flattening to 0 is visible.
    const std::vector<Vec3> points{{centre.x, 30, centre.z}, {centre.x + 100, 30, centre.z}};
    tool.BuildShape(shape, points, {0, 0});
    ASSERT_GE(shape.poly.points.size(), 2u);
    for (const Vec3& p : shape.poly.points)
        EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    ASSERT_EQ(shape.curves.size(), 1u);
    // While drawing, the outline is still open; nothing joins the last point to the first yet.
    EXPECT_FALSE(shape.curves[0]->closed);
}

TEST_F(HouseTools, RoofTypeToolWithNothingSelectedChangesNothing)
{
    Building* b = AddHouse(Rect(0, 0));
    scene->ClearSelection();
    RoofTypeTool tool;
    // The targets are taken from the selection when the tool starts, so an empty selection leaves
    // nothing to hover over or click, although a house lies under the cursor.
    tool.Activate();
    EXPECT_TRUE(tool.targets.empty());
    LookDownAt({centre.x + 120, 130, centre.z + 2});
    tool.OnMouseMove(kMiddle[0], kMiddle[1]);
    EXPECT_EQ(tool.hoverEdge, -1);
    tool.OnLButtonDown(kMiddle[0], kMiddle[1]);
    EXPECT_TRUE(s_done.empty());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(KindOf(*b, k), 0);
}

TEST_F(HouseTools, RoofTypeClicksStepTheWallAndUndoRestoresIt)
{
    struct Case
    {
        bool legacy;
        int cycle;
    };
    for (const Case& c : {Case{false, 5}, Case{true, 2}}) {
        // The first house stays in the scene, so the second stands 400 further along z, clear of
        // its 120 depth.
        Building* b = AddHouse(Rect(0, c.legacy ? 400 : 0));
        b->UseLegacy = c.legacy;
        scene->SetSelection({b});
        RoofTypeTool tool;
        tool.Activate();
        ASSERT_EQ(tool.targets.size(), 1u);
        // The hovered wall is set by hand, so the clicks act on wall 1 without a view, whatever
        // their coordinates are.
        tool.hoverObject = b->Handle();
        tool.hoverEdge = WallId(*b, 1);
        s_done.clear();
        tool.OnLButtonDown(0, 0);
        EXPECT_EQ(KindOf(*b, 1), 1);
        EXPECT_EQ(KindOf(*b, 0), 0);
        ASSERT_EQ(s_done.size(), 1u);
        // The step is named by the first line of string 1801, the text before its line break.
        EXPECT_EQ(s_done[0]->Name(), LoadStr(1801).substr(0, LoadStr(1801).find(L'\n')));
        // Undo brings the kind back, and the house builds again.
        s_done[0]->Undo();
        EXPECT_EQ(KindOf(*b, 1), 0);
        EXPECT_TRUE(b->GetChangeMask() != 0);
        Settle();
        // Running the same command again acts as redo and must step the wall once more, from 0 to
        // 1.
        s_done[0]->Do();
        EXPECT_EQ(KindOf(*b, 1), 1);
        // The wall is at kind 1 here, so cycle - 1 further clicks bring it round: four for 1, 2,
        // 3, 4, 0 and one for the old mesher's 1, 0.
        for (int k = 1; k < c.cycle; ++k)
            tool.OnLButtonDown(0, 0);
        EXPECT_EQ(KindOf(*b, 1), 0) << c.legacy;
    }
}

TEST_F(HouseTools, RoofTypeToolFindsTheWallBelowTheRoof)
{
    Building* b = AddHouse(Rect(0, 0));
    scene->SetSelection({b});
    RoofTypeTool tool;
    tool.Activate();
    // Just inside the south wall (point 0 to point 1) the cursor ray meets the roof.
    const std::vector<Vec3> r = Rect(0, 0);
    // The walls are looked up by their corners because the house may keep its outline in the other
    // direction, which would shift the indices.
    const int south = WallBetween(*b, r[0], r[1]), east = WallBetween(*b, r[1], r[2]);
    ASSERT_GE(south, 0);
    ASSERT_GE(east, 0);
    LookDownAt({centre.x + 120, 0, centre.z + 2});
    tool.OnMouseMove(kMiddle[0], kMiddle[1]);
    EXPECT_EQ(tool.hoverObject, b->Handle());
    EXPECT_EQ(tool.hoverEdge, WallId(*b, south));
    // Near the east wall.
    LookDownAt({centre.x + 238, 0, centre.z + 60});
    // The point is 2 from the east wall and 60 from the south and north walls, so the nearest wall
    // is beyond doubt.
    tool.OnMouseMove(kMiddle[0], kMiddle[1]);
    EXPECT_EQ(tool.hoverEdge, WallId(*b, east));
    tool.OnLButtonDown(kMiddle[0], kMiddle[1]);
    // The click changes the wall found by the last move, and the one hovered before it stays as it
    // was.
    EXPECT_EQ(KindOf(*b, east), 1);
    EXPECT_EQ(KindOf(*b, south), 0);
}

TEST_F(HouseTools, RoofTypeToolForgetsAHouseFreedMeanwhile)
{
    AddBuildingTool drawing;
    // The house is drawn with the tool and not added by AddHouse, because only then is there a
    // command whose undo takes it away.
    drawing.points = Rect(0, 0);
    drawing.pointValues = {0, 0, 0, 0};
    drawing.FinishOutline(false);
    Settle();
    ASSERT_EQ(Houses().size(), 1u);
    Building* b = Houses()[0];
    scene->SetSelection({b});
    RoofTypeTool tool;
    tool.Activate();
    ASSERT_EQ(tool.targets.size(), 1u);
    // Undoing the drawing frees the house while the tool holds it.
    s_done[0]->Undo();
    Settle();
    // Emptied so that the last check sees only what the click would add.
    s_done.clear();
    LookDownAt({centre.x + 120, 0, centre.z + 2});
    tool.OnMouseMove(kMiddle[0], kMiddle[1]);
    EXPECT_EQ(tool.hoverEdge, -1);
    // Looking the targets up again yields none, so a stale house is dropped and never reached
    // through an old pointer.
    EXPECT_TRUE(tool.Targets().empty());
    tool.OnLButtonDown(kMiddle[0], kMiddle[1]);
    EXPECT_TRUE(s_done.empty());
}

TEST_F(HouseTools, PlacingToolsNeedAVisibleHouse)
{
    AddDoorTool door;
    EXPECT_FALSE(door.Activate());
    ASSERT_EQ(s_boxes.size(), 1u);
    EXPECT_EQ(s_boxes[0], 8453);
    // The argument fills the %s of the message, and its text is string 6454.
    EXPECT_EQ(s_boxArguments[0], LoadStr(6454));
    EXPECT_FALSE(door.active);
    EXPECT_EQ(LoadStr(8453),
              L"This object can only be attached to an existing %s object, but none are currently visible.");

    // Every house hidden by the show/hide filter.
    AddHouse(Rect(0, 0));
    // The filter entry joins the class id with bit 0x10000. The house is still in the scene, but
    // it does not count as one to attach to.
    scene->GetObjectList().Filters().push_back(uint32_t(Building::kClassId) | 0x10000u);
    AddWindowTool window;
    EXPECT_FALSE(window.Activate());
    ASSERT_EQ(s_boxes.size(), 2u);
    EXPECT_EQ(s_boxes[1], 8454);
    scene->GetObjectList().Filters().clear();
    // The same tool object can start after a refusal, and the box count of 2 below shows that
    // success brings up no message.
    EXPECT_TRUE(window.Activate());
    EXPECT_TRUE(window.active);
    EXPECT_EQ(s_boxes.size(), 2u);
    window.Deactivate();
}

TEST_F(HouseTools, NewObjectsTakeTheirClassHeightsAndCtrlWaitsTwoFrames)
{
    Building* b = AddHouse(Rect(0, 0));
    // Above the middle of the south wall, seen from above.
    LookDownAt({centre.x + 120, 0, centre.z - 30});
    struct Case
    {
        bool door;
        float elevation;
    };
    // Elevations from the class defaults: a door starts at 0 and a window at 36.
    for (const Case& c : {Case{true, 0.0f}, Case{false, 36.0f}}) {
        std::unique_ptr<AddWallObjectTool> tool;
        if (c.door)
            tool = std::make_unique<AddDoorTool>();
        else
            tool = std::make_unique<AddWindowTool>();
        ASSERT_TRUE(tool->Activate());
        tool->OnMouseMove(kMiddle[0], kMiddle[1]);
        ASSERT_NE(tool->preview, nullptr);
        EXPECT_EQ(tool->preview->Elevation, c.elevation);
        EXPECT_EQ(tool->preview->GetHostBuilding(), b);
        // The host link carries the start point's own id, not the sub-object id that the roof type
        // tool uses.
        EXPECT_EQ(tool->preview->Host.ID, PointId(*b, WallBetween(*b, Rect(0, 0)[0], Rect(0, 0)[1])));

        // With Ctrl held the tool goes on placing after a click, which the repeated clicks below
        // depend on.
        s_modifiers = MK_CONTROL;
        s_done.clear();
        tool->OnLButtonDown(kMiddle[0], kMiddle[1]);
        ASSERT_EQ(s_done.size(), 1u);
        // After the click the tool no longer holds the object as its preview.
        EXPECT_EQ(tool->preview, nullptr);
        // The same frame and the next add nothing; the second frame after adds.
        tool->OnLButtonDown(kMiddle[0], kMiddle[1]);
        ++s_frame;
        tool->OnLButtonDown(kMiddle[0], kMiddle[1]);
        EXPECT_EQ(s_done.size(), 1u);
        // The first click came at frame n; those at n and n + 1 are ignored and the one at n + 2
        // places the second object. The frame is not reset between the two cases, so the window
        // tool's first click falls in the door tool's last frame and still counts: the wait
        // belongs to one tool.
        ++s_frame;
        tool->OnLButtonDown(kMiddle[0], kMiddle[1]);
        EXPECT_EQ(s_done.size(), 2u);
        s_modifiers = 0;
        tool->Deactivate();
        Settle();
    }
    // Exactly two of each also shows that no preview is left in the scene after Deactivate.
    EXPECT_EQ(All<Door>().size(), 2u);
    EXPECT_EQ(All<Window>().size(), 2u);
}

TEST_F(HouseTools, GroundBetweenTwoHousesTakesTheNearerHouse)
{
    Building* west = AddHouse(Rect(0, 0));
    Building* east = AddHouse(Rect(600, 0));
    AddWindowTool tool;
    ASSERT_TRUE(tool.Activate());
    struct Case
    {
        float x;
        Building* house;
        int wall;
    };
    // 240 + 140 is nearer the west house's east wall; 520 is nearer the east house's west wall.
    const std::vector<Vec3> w = Rect(0, 0), e = Rect(600, 0);
    // At 380 the distances are 140 to the west house and 600 - 380 = 220 to the east one; at 520
    // they are 280 and 80. One tool serves both cases, so the preview has to change its host
    // between them.
    for (const Case& c : {Case{380, west, WallBetween(*west, w[1], w[2])}, Case{520, east, WallBetween(*east, e[3], e[0])}}) {
        LookDownAt({centre.x + c.x, 0, centre.z + 60});
        tool.OnMouseMove(kMiddle[0], kMiddle[1]);
        ASSERT_NE(tool.preview, nullptr);
        EXPECT_EQ(tool.preview->GetHostBuilding(), c.house) << c.x;
        EXPECT_EQ(tool.preview->Host.ID, PointId(*c.house, c.wall)) << c.x;
    }
    // A change of the defaults shows on the preview at the next move.
    Window::InitDefaultProps();
    Prop* elevation = Window::DefaultProps().Find(16);
    ASSERT_NE(elevation, nullptr);
    const std::wstring saved = elevation->value;
    elevation->value = L"50";
    // The cursor has not moved, so only the changed default can account for the new elevation. The
    // table is restored before the check.
    tool.OnMouseMove(kMiddle[0], kMiddle[1]);
    elevation->value = saved;
    EXPECT_EQ(tool.preview->Elevation, 50.0f);
    tool.Deactivate();
    EXPECT_EQ(tool.preview, nullptr);
    Settle();
    // Moving the preview about creates nothing lasting: once the tool ends, no window remains.
    EXPECT_TRUE(All<Window>().empty());
}

TEST_F(HouseTools, GroundSeenThroughPoolWaterLeavesThePreviewWhereItWas)
{
    Building* b = AddHouse(Rect(0, 0));
    // A pool north of the house: over it the ray meets the water before the ground.
    auto* pool = static_cast<Pool*>(App::CreateControl(Pool::kClassId));
    Shape drawn;
    drawn.SetFromPoints(kIdentityMatrix,
                        {{centre.x, 0, centre.z + 400}, {centre.x + 240, 0, centre.z + 400},
                         {centre.x + 240, 0, centre.z + 640}, {centre.x, 0, centre.z + 640}},
                        {0, 0, 0, 0}, true);
    pool->AssignShape(drawn, 0, nullptr);
    scene->AddObject(pool);
    Settle();
    AddWindowTool tool;
    ASSERT_TRUE(tool.Activate());
    const std::vector<Vec3> r = Rect(0, 0);
    // Ids of the start points are kept rather than indices, because that is what the preview's
    // host link is compared with.
    const int south = PointId(*b, WallBetween(*b, r[0], r[1])), north = PointId(*b, WallBetween(*b, r[2], r[3]));
    // The preview is first put on the south wall, so that staying there can be told from moving to
    // the north wall.
    LookDownAt({centre.x + 120, 0, centre.z - 60});
    tool.OnMouseMove(kMiddle[0], kMiddle[1]);
    ASSERT_NE(tool.preview, nullptr);
    ASSERT_EQ(tool.preview->Host.ID, south);
    // A copy taken before the move, since the preview itself may be changed by it.
    const Vec3 before = tool.preview->GetPosition();
    // The pool's middle: the nearest wall of the ground there would be the north wall.
    LookDownAt({centre.x + 120, 0, centre.z + 520});
    // 520 is halfway between the pool's edges at 400 and 640, well away from its rim. Both the
    // wall and the position have to stay as they were.
    tool.OnMouseMove(kMiddle[0], kMiddle[1]);
    EXPECT_EQ(tool.preview->Host.ID, south);
    EXPECT_EQ(tool.preview->GetPosition().z, before.z);
    // Ground between the house and the pool takes the north wall.
    LookDownAt({centre.x + 120, 0, centre.z + 260});
    // 260 lies between the house's north wall at 120 and the pool's edge at 400. The preview
    // moving again shows that the water only skipped one move and did not stop the tool.
    tool.OnMouseMove(kMiddle[0], kMiddle[1]);
    EXPECT_EQ(tool.preview->Host.ID, north);
    tool.Deactivate();
}
