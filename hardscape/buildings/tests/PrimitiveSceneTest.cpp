// Boxes, cylinders and ramps in a design: on the ground, on surfaces, moved and drawn with their
// tools.
#include "app/App.h"
#include "catalog/SnapSurfaceFilter.h"
#include "core/Box3.h"
#include "core/PickQuery.h"
#include "core/GeomTests.h"
#include "document/Cmd.h"
#include "document/GroundProbes.h"
#include "document/ObjectList.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/buildings/AddBoxTool.h"
#include "hardscape/buildings/AddCylinderTool.h"
#include "hardscape/buildings/AddRampTool.h"
#include "hardscape/buildings/BoxObj.h"
#include "hardscape/buildings/Column.h"
#include "hardscape/buildings/Cylinder.h"
#include "hardscape/buildings/Extrusion.h"
#include "hardscape/buildings/Lathe.h"
#include "hardscape/buildings/Loft.h"
#include "hardscape/buildings/ProfileTools.h"
#include "shape/Curve.h"
#include "hardscape/buildings/Ramp.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/WindowMessages.h"
#include "terrain/Terrain.h"
#include "terrain/VertexRect.h"
#include "tools/tests/FakeToolHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Lets the drawing tools work on the fixture's real scene while their commands are recorded and
// the held keys are chosen by the test.
class PrimitiveScene : public DesignFixture
{
protected:
    struct Design : FakeDesignHost
    {
        Scene* OpenDesign() override { return App::GetScene(); }
        // Runs the command at once and keeps it, so the size of s_done is the number of commands
        // the tools have issued.
        void DoCommand(std::unique_ptr<Cmd> command) override
        {
            command->Do();
            s_done.push_back(std::move(command));
        }
    };
    struct Tools : TableToolHost
    {
        // Answers from s_modifiers, a mask such as MK_SHIFT, and not from the keyboard.
        bool KeyHeld(unsigned modifier) override { return (s_modifiers & modifier) != 0; }
    };
    Design m_design;
    Tools m_tools;
    // Optional, so that the hosts can be put in place after the base SetUp and taken out before
    // the base TearDown. The guards are declared after the hosts they refer to.
    std::optional<ScopedHost<DesignHost>> m_designGuard;
    std::optional<ScopedHost<ToolHost>> m_toolGuard;

    void SetUp() override
    {
        DesignFixture::SetUp();
        // Both are static and would otherwise carry commands and keys over from the test before.
        s_done.clear();
        s_modifiers = 0;
        m_designGuard.emplace(m_design);
        m_toolGuard.emplace(m_tools);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the tool host goes before the design host, and the commands are
        // dropped while the design still stands.
        m_toolGuard.reset();
        m_designGuard.reset();
        s_done.clear();
        DesignFixture::TearDown();
    }
    // Every vertex of the lot at the height.
    void RaiseGround(float height)
    {
        Terrain* terrain = scene->GetTerrain();
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller
        // checks the ground height again.
        ASSERT_NE(terrain, nullptr);
        for (int r = 0; r < terrain->VertexCountZ(); ++r)
            for (int c = 0; c < terrain->VertexCountX(); ++c)
                terrain->HeightAt(c, r) = height;
        terrain->UpdateBounds();
        // The picks walk the tile meshes: made again from the new heights.
        terrain->BuildTilesParallel(VertexRect{0, 0, terrain->VertexCountX(), terrain->VertexCountZ()}, false);
    }
    // For classes with a Size and a Pos. Both are set before the object joins the scene, so the
    // first update in Settle already sees them.
    template <class Class>
    Class* Add(const Vec3& size, const Vec3& pos)
    {
        auto* o = static_cast<Class*>(App::CreateControl(Class::kClassId));
        o->Size = size;
        o->Pos = pos;
        scene->AddObject(o);
        Settle();
        return o;
    }
    // Matches the exact class id and skips empty slots. The order is that of updates, so it need
    // not tell which object was made last.
    template <class Class>
    std::vector<Class*> All()
    {
        std::vector<Class*> found;
        for (Object* o : scene->GetObjectList().UpdateOrder())
            if (o && o->ClassId() == Class::kClassId)
                found.push_back(static_cast<Class*>(o));
        return found;
    }
    // The one object of the class that was not in the list before.
    template <class Class>
    Class* NewOne(const std::vector<Class*>& before)
    {
        // Compares pointers with the earlier list, which avoids relying on the order. Take that
        // list before the tool runs; without a new object the result is null.
        for (Class* o : All<Class>())
            if (std::find(before.begin(), before.end(), o) == before.end())
                return o;
        return nullptr;
    }
    // Hands the tool two points and finishes as an open outline, without mouse messages. Each
    // point needs its own entry in pointValues.
    template <class ToolClass>
    void Click(ToolClass& tool, const Vec3& a, const Vec3& b)
    {
        tool.points = {a, b};
        tool.pointValues = {0, 0};
        tool.FinishOutline(false);
        Settle();
    }

    // Static because the nested hosts have no pointer to the fixture that holds them.
    inline static std::vector<std::unique_ptr<Cmd>> s_done;
    inline static unsigned s_modifiers = 0;
};

} // namespace

TEST_F(PrimitiveScene, StandsOnTheGroundOrAtAbsoluteHeight)
{
    BoxObj* box = Add<BoxObj>({48, 24, 36}, {300, 0, 300});
    // The design's update makes the heights from the shaping objects: the ground goes up after it,
    // and the box is placed again as the design does after a change of the ground.
    RaiseGround(30);
    ASSERT_NEAR(GetGroundHeightAt({300, 0, 300}), 30, 1e-3f);
    // The box is 24 high, so on ground at 30 it reaches from 30 to 54.
    box->PlaceOnGround();
    EXPECT_NEAR(box->GetBounds3D().minY, 30, 1e-3f);
    EXPECT_NEAR(box->GetBounds3D().maxY, 54, 1e-3f);
    // The rest elevation counts from the ground, so raising the ground leaves it at 0.
    EXPECT_NEAR(box->RestElevation, 0, 1e-3f);
    // With this flag the elevation of 0 counts from height zero, and the ground at 30 no longer
    // lifts the box.
    box->AdvFlags |= Object::AdvAbsoluteElevation;
    box->PlaceOnGround();
    EXPECT_NEAR(box->GetBounds3D().minY, 0, 1e-3f);
}

TEST_F(PrimitiveScene, TiltedBoxTurnsAboutItsMiddleHeight)
{
    BoxObj* box = Add<BoxObj>({48, 24, 48}, {300, 0, 300});
    // The 48 deep side now stands upright, and the turn keeps the middle height of 12: 12 - 24 =
    // -12 and 12 + 24 = 36.
    box->SetProperty(GeomObj::kAngleXRow, L"90");
    Settle();
    const Box3 b = box->GetBounds3D();
    // 48 inches tall now, 12 below the placement point and 36 above.
    EXPECT_NEAR(b.minY, -12, 1e-3f);
    EXPECT_NEAR(b.maxY, 36, 1e-3f);
    // The lift that brings the lowest point, at -12, back to the ground.
    EXPECT_NEAR(box->RestElevation, 12, 1e-3f);
    // A vertical move with snap that ends within 4.8 of the rest elevation clicks onto the ground.
    box->Translate(kIdentityMatrix, box->GetBasePosition(), {0, 15, 0}, true, true);
    // The move ends at 15, 3 away from 12. Snapping takes over the rest elevation itself, hence
    // the exact comparison.
    EXPECT_EQ(box->Elevation, box->RestElevation);
    EXPECT_NEAR(box->Elevation, 12, 1e-4f);
}

TEST_F(PrimitiveScene, VerticalSnapTolerance)
{
    // The tolerances agree with a tenth of the longest side held between 2 and 6: 48 gives 4.8, 10
    // would give 1 and gets 2, 200 would give 20 and gets 6.
    const struct
    {
        Vec3 size;
        float tolerance;
    } cases[] = {{{48, 24, 48}, 4.8f}, {{10, 10, 10}, 2.0f}, {{200, 200, 200}, 6.0f}};
    for (const auto& c : cases) {
        BoxObj* box = Add<BoxObj>(c.size, {500, 0, 500});
        ASSERT_NEAR(box->RestElevation, 0, 1e-3f);
        EXPECT_NEAR(Box3SnapTolerance(box->GetBounds3D()), c.tolerance, 1e-4f);
        // All three moves below count from this same position. The last one begins with the box
        // raised by the second and still ends at the tolerance less 0.2, so offsets do not add up.
        const Vec3 start = box->GetBasePosition();
        // For the first box this is 4.6, which falls back to 0, and the next move of 5.0 stays
        // where it was put.
        box->Translate(kIdentityMatrix, start, {0, c.tolerance - 0.2f, 0}, true, true);
        EXPECT_EQ(box->Elevation, 0) << c.tolerance;
        box->Translate(kIdentityMatrix, start, {0, c.tolerance + 0.2f, 0}, true, true);
        EXPECT_NEAR(box->Elevation, c.tolerance + 0.2f, 1e-5f) << c.tolerance;
        box->Translate(kIdentityMatrix, start, {0, c.tolerance - 0.2f, 0}, true, false);
        EXPECT_NEAR(box->Elevation, c.tolerance - 0.2f, 1e-5f) << "without snap";
        // Out of the scene before it is destroyed, so the next size starts on empty ground.
        scene->RemoveObject(box);
        App::DestroyControl(box);
    }
}

TEST_F(PrimitiveScene, HorizontalMoveKeepsHeightAndElevation)
{
    BoxObj* box = Add<BoxObj>({48, 24, 36}, {300, 7, 300});
    box->Elevation = 5;
    // With the vertical flag off the 99 is ignored, and only x and z move.
    box->Translate(kIdentityMatrix, box->GetBasePosition(), {40, 99, -20}, false, false);
    EXPECT_EQ(box->Pos.x, 340);
    EXPECT_EQ(box->Pos.z, 280);
    EXPECT_EQ(box->Pos.y, 7);
    EXPECT_EQ(box->Elevation, 5);
    // The height comes from the ground plus the elevation of 5; the 7 in Pos.y plays no part in
    // it.
    EXPECT_NEAR(box->GetBounds3D().minY, 5, 1e-3f);
}

TEST_F(PrimitiveScene, LandsOnSurfacesButNotOnPrimitives)
{
    BoxObj* lower = Add<BoxObj>({200, 40, 200}, {600, 0, 600});
    // Same centre as the lower box, so if primitives counted as a surface this one would start at
    // 40.
    BoxObj* upper = Add<BoxObj>({20, 20, 20}, {600, 0, 600});
    EXPECT_NEAR(lower->GetBounds3D().maxY, 40, 1e-3f);
    EXPECT_NEAR(upper->GetBounds3D().minY, 0, 1e-3f) << "a primitive is no surface";
    // An object others stand on (a patio, a deck) carries the primitive.
    TestBox* deck = AddBox({900, 0, 900, 1100, 30, 1100});
    // The bit alone makes the test box a surface. It is set and settled before the ramp comes,
    // whose 36 by 96 base lies wholly within the deck.
    deck->SetStateBits(Object::StateModelsStandOn, true);
    Settle();
    Ramp* ramp = Add<Ramp>({36, 1, 96}, {1000, 0, 1000});
    EXPECT_NEAR(ramp->GetBounds3D().minY, 30, 1e-3f);
}

TEST_F(PrimitiveScene, OnlySurfacesOthersStandOnCarryAPrimitive)
{
    // Decks, patios and pools offer their tops; primitives and houses (their roofs) do not.
    const struct
    {
        int classId;
        bool carries;
    } cases[] = {{ClassIds::Patio, true},  {ClassIds::Deck, true},      {ClassIds::PoolDecking, true},
                 {ClassIds::BoxObj, false}, {ClassIds::Cylinder, false}, {ClassIds::Ramp, false},
                 {ClassIds::Building, false}};
    PickQuery query;
    // A line straight down through the origin. The objects below are never added to the scene: the
    // filter is asked about each one directly.
    PickQuery::Init(query, {0, 7200, 0}, {0, -7200, 0}, 0x90000);
    for (const auto& c : cases) {
        auto* o = static_cast<Object*>(App::CreateControl(c.classId));
        ASSERT_NE(o, nullptr) << c.classId;
        EXPECT_EQ(SnapSurfaceFilter(query, o), c.carries) << c.classId;
        // Editing overrides the class: even a deck is refused for as long as its edit is open.
        o->BeginEdit();
        EXPECT_FALSE(SnapSurfaceFilter(query, o)) << "being edited " << c.classId;
        o->EndEdit();
        App::DestroyControl(o);
    }
}

TEST_F(PrimitiveScene, BoxTool)
{
    AddBoxTool tool;
    EXPECT_EQ(tool.GetClassId(), 8);
    // The corners give a base of 48 by 96 centred at 24, 48. No height is drawn, and the box takes
    // 96, the longer side.
    Click(tool, {0, 0, 0}, {48, 0, 96});
    ASSERT_EQ(All<BoxObj>().size(), 1u);
    ASSERT_EQ(s_done.size(), 1u);
    EXPECT_EQ(s_done[0]->Name(), L"Box");
    const BoxObj& box = *All<BoxObj>()[0];
    EXPECT_EQ(box.Size.x, 48);
    EXPECT_EQ(box.Size.z, 96);
    EXPECT_EQ(box.Size.y, 96);
    EXPECT_EQ(box.Pos.x, 24);
    EXPECT_EQ(box.Pos.z, 48);
    EXPECT_EQ(box.MaterialSlot.texture, L"data\\retwall\\Stone76.jpg");
    // The tool empties its points when it finishes, so the next outline starts afresh.
    EXPECT_TRUE(tool.points.empty());

    // Shift: a square of the x distance towards the cursor's side.
    s_modifiers = MK_SHIFT;
    // The pointers held now let NewOne pick out the box drawn next.
    std::vector<BoxObj*> before = All<BoxObj>();
    Click(tool, {0, 0, 0}, {48, 0, 96});
    ASSERT_EQ(All<BoxObj>().size(), 2u);
    const BoxObj& square = *NewOne(before);
    // The drawn depth of 96 is ignored in favour of the x distance of 48. The centre at z = 24
    // shows that the square grew towards +z.
    EXPECT_EQ(square.Size.x, 48);
    EXPECT_EQ(square.Size.y, 48);
    EXPECT_EQ(square.Size.z, 48);
    EXPECT_EQ(square.Pos.x, 24);
    EXPECT_EQ(square.Pos.z, 24);
    // Level with the first point: no depth, rebuilt as 1.
    before = All<BoxObj>();
    // Shift is still held here. A z distance of 0 gives no side to grow towards, so the depth is
    // not set to 48.
    Click(tool, {0, 0, 0}, {48, 0, 0});
    ASSERT_EQ(All<BoxObj>().size(), 3u);
    EXPECT_EQ(NewOne(before)->Size.z, 1);

    // One point makes nothing.
    tool.points = {{0, 0, 0}};
    tool.pointValues = {0};
    tool.FinishOutline(false);
    // Three boxes were drawn, so three commands: the single point issued none.
    EXPECT_EQ(s_done.size(), 3u);
}

TEST_F(PrimitiveScene, RampTool)
{
    AddRampTool tool;
    EXPECT_EQ(tool.GetClassId(), 102);
    // The second corner before the first: the ramp still rises towards +z.
    Click(tool, {36, 0, 96}, {0, 0, 0});
    ASSERT_EQ(All<Ramp>().size(), 1u);
    ASSERT_EQ(s_done.size(), 1u);
    EXPECT_EQ(s_done[0]->Name(), L"Ramp");
    const Ramp& ramp = *All<Ramp>()[0];
    // The differences 0 - 36 and 0 - 96 are negative, yet the sizes come out positive and the
    // centre is the same as for corners drawn the other way round.
    EXPECT_EQ(ramp.Size.x, 36);
    EXPECT_EQ(ramp.Size.z, 96);
    EXPECT_EQ(ramp.Size.y, 1);
    EXPECT_EQ(ramp.Height2, 48);
    EXPECT_EQ(ramp.Pos.x, 18);
    EXPECT_EQ(ramp.Pos.z, 48);
    // 48 up over 96 along has an arctangent of about 26.6 degrees; the text shows whole degrees.
    EXPECT_EQ(ramp.AngleText(), L"26\u00b0");
    const Box3 b = ramp.GetBounds3D();
    EXPECT_NEAR(b.minZ, 0, 1e-3f);
    EXPECT_NEAR(b.maxZ, 96, 1e-3f);
    EXPECT_NEAR(b.maxY, 48, 1e-3f);
}

TEST_F(PrimitiveScene, CylinderToolModes)
{
    AddCylinderTool tool;
    EXPECT_EQ(tool.GetClassId(), 39);
    Cylinder::InitDefaultProps();
    PropList& table = Cylinder::DefaultProps();
    table.Find(Cylinder::kCenterModeRow)->value = L"1";
    table.Find(Cylinder::kTwoCornerRow)->value = L"0";
    // In centre mode the first point is the centre and the distance to the second the radius: 30
    // and 40 give 50. The height is twice that.
    Click(tool, {0, 0, 0}, {30, 0, 40});
    ASSERT_EQ(All<Cylinder>().size(), 1u);
    const Cylinder& centred = *All<Cylinder>()[0];
    EXPECT_FLOAT_EQ(centred.Radius1, 50);
    EXPECT_FLOAT_EQ(centred.Radius2, 50);
    EXPECT_FLOAT_EQ(centred.Height, 100);
    EXPECT_EQ(centred.Pos.x, 0);
    EXPECT_EQ(centred.Pos.z, 0);
    EXPECT_EQ(s_done.back()->Name(), L"Cylinder");

    // The tool reads the rows when an outline is finished, so the same tool can go on in the other
    // mode.
    table.Find(Cylinder::kCenterModeRow)->value = L"0";
    table.Find(Cylinder::kTwoCornerRow)->value = L"1";
    const std::vector<Cylinder*> before = All<Cylinder>();
    Click(tool, {0, 0, 0}, {30, 0, 40});
    ASSERT_EQ(All<Cylinder>().size(), 2u);
    const Cylinder& spanned = *NewOne(before);
    // Now the two points span the diameter of 50: the radius is 25, the height 50, and the centre
    // lies halfway at 15, 20.
    EXPECT_FLOAT_EQ(spanned.Radius1, 25);
    EXPECT_FLOAT_EQ(spanned.Height, 50);
    EXPECT_FLOAT_EQ(spanned.Pos.x, 15);
    EXPECT_FLOAT_EQ(spanned.Pos.z, 20);
    // The default table outlives the test, so the centre mode is put back for whoever reads it
    // next.
    table.Find(Cylinder::kCenterModeRow)->value = L"1";
    table.Find(Cylinder::kTwoCornerRow)->value = L"0";
}

TEST_F(PrimitiveScene, ReopenedDesignKeepsPrimitives)
{
    // Uneven values, so that a field lost on the way and left at a default is likely to show.
    // -36.5 has an exact float form, which allows the plain comparison after the trip through
    // text.
    BoxObj* box = Add<BoxObj>({48, 30, 48}, {120, 0, -36.5f});
    box->Elevation = 12;
    box->Angles = {0, 45, 0};
    Cylinder* cylinder = static_cast<Cylinder*>(App::CreateControl(Cylinder::kClassId));
    cylinder->Radius1 = 30;
    cylinder->Pos = {400, 0, 400};
    scene->AddObject(cylinder);
    Settle();
    PersistStream out;
    scene->GetObjectList().Save(out);
    // Reads the saved text into a new design; the objects it returns are separate from the box and
    // cylinder above.
    const std::vector<Object*> loaded = LoadIntoNewDesign(out.Text());
    // Counted because the checks inside the loop would pass unnoticed if no such object had been
    // loaded.
    int boxes = 0, cylinders = 0;
    for (Object* o : loaded) {
        if (o->ClassId() == BoxObj::kClassId) {
            auto* b = static_cast<BoxObj*>(o);
            EXPECT_EQ(b->Size.y, 30);
            EXPECT_EQ(b->Elevation, 12);
            EXPECT_EQ(b->Pos.z, -36.5f);
            EXPECT_EQ(b->Angles.y, 45);
            ++boxes;
        }
        if (o->ClassId() == Cylinder::kClassId) {
            EXPECT_EQ(static_cast<Cylinder*>(o)->Radius1, 30);
            ++cylinders;
        }
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(cylinders, 1);
}

TEST_F(PrimitiveScene, ExtrusionToolOpenClosedAndTooFew)
{
    AddExtrusionTool tool;
    EXPECT_EQ(tool.GetClassId(), Extrusion::kClassId);
    // Two clicks and the finishing right click: an open two-point wall.
    Click(tool, {0, 0, 0}, {48, 0, 0});
    ASSERT_EQ(All<Extrusion>().size(), 1u);
    ASSERT_EQ(s_done.size(), 1u);
    EXPECT_EQ(s_done[0]->Name(), L"Extrusion");
    const Extrusion& open = *All<Extrusion>()[0];
    EXPECT_FALSE(open.IsClosed());
    ASSERT_EQ(open.Outline.curves.size(), 1u);
    EXPECT_EQ(open.Outline.curves[0]->points.size(), 2u);
    EXPECT_EQ(open.Height, 12);
    // One wall section with two triangles on each of its two faces.
    EXPECT_EQ(open.CountTriangles(), 4);
    EXPECT_TRUE(tool.points.empty());

    // Closed on the first point after three or more: capped walls.
    std::vector<Extrusion*> before = All<Extrusion>();
    tool.points = {{0, 0, 100}, {48, 0, 100}, {48, 0, 148}, {0, 0, 148}};
    tool.pointValues = {0, 0, 0, 0};
    // True closes the outline, so the first point is not repeated at the end.
    tool.FinishOutline(true);
    Settle();
    Extrusion* closed = NewOne(before);
    ASSERT_NE(closed, nullptr);
    EXPECT_TRUE(closed->IsClosed());
    // Four walls of two triangles make 8, and two caps of two triangles add 4.
    EXPECT_EQ(closed->CountTriangles(), 12);
    // The middle of the outline: halfway from 0 to 48 in x and from 100 to 148 in z.
    EXPECT_NEAR(closed->Pos.x, 24, 1e-3f);
    EXPECT_NEAR(closed->Pos.z, 124, 1e-3f);

    // One point makes nothing.
    tool.points = {{0, 0, 0}};
    tool.pointValues = {0};
    tool.FinishOutline(false);
    // One command for each of the two outlines above, none for the single point.
    EXPECT_EQ(s_done.size(), 2u);
    EXPECT_EQ(All<Extrusion>().size(), 2u);
}

TEST_F(PrimitiveScene, ProfilePointsFollowTheCurveTypeRow)
{
    AddLatheTool lathe;
    AddLoftTool loft;
    AddExtrusionTool extrusion;
    // The defaults hold Spline points.
    EXPECT_EQ(lathe.GetPointValue(), 1);
    EXPECT_EQ(loft.GetPointValue(), 1);
    EXPECT_EQ(extrusion.GetPointValue(), 1);
    Lathe::InitDefaultProps();
    Prop* row = Lathe::DefaultProps().Find(Lathe::kCurveTypeRow);
    ASSERT_NE(row, nullptr);
    // Changing the row shows at once in the existing tool, so the value is looked up at each call
    // and not kept from construction.
    row->value = L"0";
    EXPECT_EQ(lathe.GetPointValue(), 0);
    // Back to 1 before the outline is drawn, both for the check below and because the table is
    // shared.
    row->value = L"1";

    lathe.points = {{0, 0, 0}, {12, 0, 0}, {12, 0, 24}};
    // One entry for each point, as the tool itself would give while clicking.
    lathe.pointValues = std::vector<int>(3, lathe.GetPointValue());
    lathe.FinishOutline(false);
    Settle();
    ASSERT_EQ(All<Lathe>().size(), 1u);
    ASSERT_EQ(s_done.size(), 1u);
    EXPECT_EQ(s_done[0]->Name(), L"Lathe");
    // The point values end up as the types of the curve's points.
    for (const CurvePoint& p : All<Lathe>()[0]->Outline.curves[0]->points)
        EXPECT_EQ(p.type, CurvePoint::Spline);
}

TEST_F(PrimitiveScene, LoftToolMakesAProfileAndItsPath)
{
    AddLoftTool tool;
    // Only the profile is drawn, a closed 10 by 20 rectangle; the tool adds the path by itself.
    tool.points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 20}, {0, 0, 20}};
    tool.pointValues = {0, 0, 0, 0};
    tool.FinishOutline(true);
    Settle();
    ASSERT_EQ(All<Loft>().size(), 1u);
    ASSERT_EQ(s_done.size(), 1u);
    EXPECT_EQ(s_done[0]->Name(), L"Loft");
    const Loft& loft = *All<Loft>()[0];
    EXPECT_TRUE(loft.AddCaps);
    EXPECT_EQ(loft.Material.texture, L"data\\retwall\\Stone76.jpg");
    ASSERT_EQ(loft.Path.curves.size(), 1u);
    EXPECT_NEAR(loft.Path.curves[0]->points[1].position.z, 70, 1e-3f);
    EXPECT_GT(loft.CountTriangles(), 0);
    tool.points = {{0, 0, 0}};
    tool.pointValues = {0};
    tool.FinishOutline(false);
    // The single point adds no command to the one from the loft.
    EXPECT_EQ(s_done.size(), 1u);
}

TEST_F(PrimitiveScene, ColumnPreviewStaysUprightAtTheDefaultElevation)
{
    Column::InitDefaultProps();
    Prop* elevation = Column::DefaultProps().Find(16);
    ASSERT_NE(elevation, nullptr);
    // Written before the preview is made, which takes its elevation from this row.
    elevation->value = L"6";
    AddColumnTool tool;
    EXPECT_EQ(tool.GetClassId(), Column::kClassId);
    tool.CreatePreview({100, 0, 50});
    ASSERT_NE(tool.preview, nullptr);
    EXPECT_EQ(tool.preview->ClassId(), Column::kClassId);
    EXPECT_EQ(tool.preview->pos.x, 100);
    EXPECT_EQ(tool.preview->pos.z, 50);
    EXPECT_EQ(tool.preview->elevation, 6);
    // With both off the preview follows neither the slope nor a surface below it, which keeps it
    // upright at elevation 6.
    EXPECT_FALSE(tool.preview->alignToTerrain);
    EXPECT_FALSE(tool.preview->snapToSurf);
    // A move changes the position of the same preview and must leave both tilt angles at 0.
    tool.PlacePreview({-20, 0, 30});
    EXPECT_EQ(tool.preview->pos.x, -20);
    EXPECT_EQ(tool.preview->angles.x, 0);
    EXPECT_EQ(tool.preview->angles.z, 0);
    // The preview is removed while the tool and the scene still exist, and then the shared row
    // goes back to 0.
    tool.RemovePreviewObjects();
    elevation->value = L"0";
}
