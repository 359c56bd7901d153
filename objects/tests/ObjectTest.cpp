/*
 * Checks what an object keeps for itself (selection, edit depth, change mask, host link, shadow
 * offset) and what it forwards to an outline or gathers from its models and water. Scene cases
 * also watch the other side of a call: selecting raises selectionChanged on the scene, and marking
 * a change stamps the object's class in classChangeFrames. A new object starts with change mask 1,
 * so a case that looks for a new mark clears the mask first. Two small subclasses at the end
 * supply the outline and the render sources that a plain Object lacks.
 */
#include "core/Box3.h"
#include "core/Mat4.h"
#include "objects/Object.h"
#include "objects/OutlineHolder.h"
#include "objects/RenderSources.h"
#include "shape/SubObjectId.h"
#include "objects/properties/PropList.h"
#include "objects/tests/SceneFixture.h"

#include <cmath>
#include <map>

using ObjectBase = SceneFixture;

// The second layer is made current before the object is created, because construction reads the
// scene's current layer. Layer 1 instead of 0 shows that.
TEST_F(ObjectBase, ConstructedDefaults)
{
    m_scene->layers.AddLayer(L"Beds");
    m_scene->layers.current = 1;
    auto* object = static_cast<Object*>(App::CreateControl(ClassIds::Plant));
    EXPECT_EQ(object->GetHostLink(), kNoHandle);
    // All bits set except 0x40 and 0x400, since 0xFFFFFFFF - 0x440 = 0xFFFFFBBF. The saved form of
    // the same number is 4294966207.
    EXPECT_EQ(object->AdvFlags, 0xFFFFFBBFu);
    EXPECT_FLOAT_EQ(object->PlanShadowOffset, 6.0f);
    EXPECT_EQ(object->Layer, 1);
    // The Object default, and the two bits a plant adds (animatable, absolute elevation).
    EXPECT_EQ(object->GetState(), 0x270016u | 0x880000u);
    // A new object already counts as changed, so its first update is not skipped for want of a
    // mark.
    EXPECT_EQ(object->GetChangeMask(), 1u);
    EXPECT_EQ(object->GetPassMask(), 0xFFFFFFFFu);
    // Plants update before the placed models' class (0x16000000), as their own class.
    EXPECT_EQ(object->GetUpdatePriorityClass(), 0x15000000u);
    EXPECT_FALSE(object->IsAbsoluteElevation());
}

// Selecting also drops the highlight. The scene flag is raised on a real change of state, so
// selecting an object twice costs the design nothing the second time.
TEST_F(ObjectBase, SelectTouchesTheDesignOnlyOnAChange)
{
    Object* object = AddObject();
    object->SetStateBits(Object::StateHighlighted, true);
    object->Select(true);
    EXPECT_TRUE(object->IsSelected());
    EXPECT_FALSE(object->HasState(Object::StateHighlighted));
    EXPECT_TRUE(m_scene->selectionChanged);

    // The flag stays up until someone lowers it; without this reset the second Select could not be
    // told from the first.
    m_scene->selectionChanged = false;
    object->Select(true);
    EXPECT_FALSE(m_scene->selectionChanged);
    object->Select(false);
    EXPECT_FALSE(object->IsSelected());
    EXPECT_TRUE(m_scene->selectionChanged);
}

// The call on a member passes to its host when that host is a Group, for selecting and deselecting
// alike. A host of another class is left as it was.
TEST_F(ObjectBase, SelectingAMemberSelectsItsGroup)
{
    Object* group = AddObject(ClassIds::Group);
    Object* member = AddObject();
    Object* hosted = AddObject();
    const ObjectHandle groupHandle = group->Handle();
    member->SetHost(&groupHandle);
    const ObjectHandle notAGroup = hosted->Handle();
    Object* other = AddObject();
    other->SetHost(&notAGroup);

    member->Select(true);
    EXPECT_TRUE(group->IsSelected());
    member->Select(false);
    EXPECT_FALSE(group->IsSelected());
    other->Select(true);
    EXPECT_FALSE(hosted->IsSelected());
}

// Edits nest. BeginEdit marks the object on the step from depth 0 to 1, and EndEdit returns the
// depth that is left: two begins, then 1, then 0.
TEST_F(ObjectBase, EditDepthMarksChangedOnce)
{
    Object* object = AddObject();
    // An unmatched EndEdit stays at 0 instead of going negative, so the next BeginEdit still
    // counts as the outermost one.
    EXPECT_EQ(object->EndEdit(), 0);
    EXPECT_EQ(object->GetEditDepth(), 0);
    object->ClearChangeMask();
    object->BeginEdit();
    EXPECT_EQ(object->GetChangeMask(), 1u);
    // Cleared while the edit is open, so that a mark from the nested BeginEdit would show.
    object->ClearChangeMask();
    object->BeginEdit();
    EXPECT_EQ(object->GetChangeMask(), 0u);
    EXPECT_TRUE(object->IsEditing());
    EXPECT_EQ(object->EndEdit(), 1);
    EXPECT_EQ(object->EndEdit(), 0);
    EXPECT_FALSE(object->IsEditing());
}

// New bits are ORed into the mask, but the class's frame is stamped just when the mask was 0
// before the call. An object already waiting for its update has stamped its class.
TEST_F(ObjectBase, MarkChangedStampsTheClassOnlyFromAnUpToDateState)
{
    Object* object = AddObject();
    object->ClearChangeMask();
    // 77 is a marker put in by the test; any other value afterwards means that the stamp was
    // written.
    m_scene->classChangeFrames[ClassIds::Plant] = 77;
    object->MarkChanged(0x10000);
    EXPECT_EQ(object->GetChangeMask(), 0x10000u);
    EXPECT_NE(m_scene->classChangeFrames[ClassIds::Plant], 77u);
    // The mask now holds 0x10000, so the next mark adds its bit (0x10001) and must leave the
    // marker alone.
    m_scene->classChangeFrames[ClassIds::Plant] = 77;
    object->MarkChanged(1);
    EXPECT_EQ(object->GetChangeMask(), 0x10001u);
    EXPECT_EQ(m_scene->classChangeFrames[ClassIds::Plant], 77u);
}

// A selected object is marked for view argument 1 and not for 2. The marks also go away during an
// edit and for a member of a group, although the object stays selected.
TEST_F(ObjectBase, MarksInPlanOnlyInTheInteractiveView)
{
    Object* object = AddObject();
    object->Select(true);
    EXPECT_TRUE(object->IsMarkedInPlan(1));
    EXPECT_FALSE(object->IsMarkedInPlan(2));
    object->BeginEdit();
    EXPECT_FALSE(object->IsMarkedInPlan(1));  // no outline: hidden while edited
    object->EndEdit();
    const ObjectHandle host = AddObject(ClassIds::Group)->Handle();
    object->SetHost(&host);
    EXPECT_FALSE(object->IsMarkedInPlan(1));
}

// Removal swaps one state bit for another, and the object can still be read afterwards.
TEST_F(ObjectBase, RemovalAndPlanShadowOffset)
{
    Object* object = AddObject();
    EXPECT_TRUE(object->HasState(Object::StateInList));
    m_scene->RemoveObject(object);
    EXPECT_FALSE(object->HasState(Object::StateInList));
    EXPECT_TRUE(object->HasState(Object::StateRemoved));

    m_settings->PlanShadowOffset = 10.0f;
    // The object's own 3 has no effect until its flag is set; before that the setting's 10 wins.
    object->PlanShadowOffset = 3.0f;
    EXPECT_FLOAT_EQ(object->GetPlanShadowOffset(), 10.0f);
    object->AdvFlags |= Object::AdvCustomShadowOffset;
    EXPECT_FLOAT_EQ(object->GetPlanShadowOffset(), 3.0f);
}

// After reading, links still hold the handles stored in the file. ResolveLinks replaces a handle
// found in the map with the live handle of the object created for it. A handle the map lacks
// becomes kNoHandle, so no link is left pointing at something that was not read.
TEST_F(ObjectBase, LinksAfterReadingFollowTheMapOrBecomeNone)
{
    Object* group = AddObject(ClassIds::Group);
    Object* member = AddObject();
    Object* orphan = AddObject();
    Object* free = AddObject();
    // Made-up handles: they serve as map keys here and need not belong to an object in the scene.
    const ObjectHandle saved{12, 40};
    const ObjectHandle unknown{13, 41};
    member->SetHost(&saved);
    orphan->SetHost(&unknown);
    const std::map<ObjectHandle, Control*> created{{saved, group}};
    member->ResolveLinks(created);
    orphan->ResolveLinks(created);
    free->ResolveLinks(created);
    EXPECT_EQ(member->GetHostLink(), group->Handle());
    EXPECT_EQ(orphan->GetHostLink(), kNoHandle);
    EXPECT_EQ(free->GetHostLink(), kNoHandle);
}

TEST(ObjectDefaults, AbstractBaseTableHoldsTheTitleRow)
{
    // Called twice on purpose: the second call must not add the title row again.
    Object::InitDefaultProps();
    Object::InitDefaultProps();
    const PropList& table = Object::DefaultProps();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].id, 1);
    EXPECT_EQ(table[0].type, 0);
    EXPECT_EQ(table[0].value, L"Add Object");
}

namespace {
// An object with an outline of its own: a closed square, or any closed outline of points.
class Outlined : public OutlineHolder<Object>
{
public:
    // The default is a square with sides of 100 lying flat at y = 0; the offset and bounds checks
    // count on that size.
    explicit Outlined(std::vector<Vec3> points = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}})
        : OutlineHolder<Object>(kNoHandle)
    {
        SetOutline(points);
    }
    void SetOutline(const std::vector<Vec3>& points)
    {
        // The list of zeros must have one entry per point, hence its size is taken from the
        // points. The last argument closes the curve.
        GetShape()->SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), 0), true);
    }
    // Picks points of curve 0, replacing the earlier picks. It hides Object::Select(bool) for
    // variables of this type. The ids carry the slot the shape has at the time of the call, so
    // picks made before a slot change do not fit afterwards.
    void Select(std::initializer_list<int> points)
    {
        GetShape()->selection.clear();
        for (int p : points)
            GetShape()->selection.push_back(SubObjectId::Make(p, 0, GetShape()->slot));
    }
};

// An object that shows models and has a water simulation.
class WithSources : public Object
{
public:
    // Appends instead of assigning, so models already collected from other objects stay in the
    // list.
    void GetModels(std::vector<Model*>& models) const override { models.insert(models.end(), shown.begin(), shown.end()); }
    WaterList* GetWaterElements() const override { return water; }
    std::vector<Model*> shown;
    // Null means no water; collecting then adds no entry, not a null one.
    WaterList* water = nullptr;
};
} // namespace

// An object without an outline answers false or 0 to the same questions, so callers need not ask
// first whether there is a shape.
TEST_F(ObjectBase, OutlineForwardsAnswerFromTheShape)
{
    Outlined square;
    Object plain;
    EXPECT_TRUE(square.IsMainShape());
    EXPECT_FALSE(plain.IsMainShape());
    EXPECT_EQ(square.CountShapePoints(), 4);
    EXPECT_EQ(plain.CountShapePoints(), 0);
    square.GetShape()->minPoints = 3;
    EXPECT_EQ(square.GetMinPoints(), 3);
    EXPECT_EQ(plain.GetMinPoints(), 0);
    EXPECT_TRUE(square.CanOffsetShape());
    EXPECT_FALSE(plain.CanOffsetShape());

    // A selection copies when it makes one run, or only whole closed curves.
    Outlined hexagon({{0, 0, 0}, {100, 0, 0}, {150, 0, 50}, {100, 0, 100}, {0, 0, 100}, {-50, 0, 50}});
    hexagon.Select({0, 1});
    EXPECT_TRUE(hexagon.HasCopyableSelection());
    hexagon.Select({0, 1, 2, 3, 4, 5});
    EXPECT_TRUE(hexagon.HasCopyableSelection());
    // Points 2 and 5 are left out, which splits the picks into two runs, 0-1 and 3-4.
    hexagon.Select({0, 1, 3, 4});
    EXPECT_FALSE(hexagon.HasCopyableSelection());
    // A single point is not enough for a run.
    hexagon.Select({0});
    EXPECT_FALSE(hexagon.HasCopyableSelection());
    // Only the main outline (slot 0) offers copies.
    hexagon.GetShape()->slot = 1;
    // Picked again after the slot change, so the ids match the new slot and the refusal comes from
    // the slot alone.
    hexagon.Select({0, 1});
    EXPECT_FALSE(hexagon.IsMainShape());
    EXPECT_FALSE(hexagon.HasCopyableSelection());
}

// Both operations rebuild the target from the source outline passed in, not from the target's
// present points: the triangle it starts with is gone after the first call.
TEST_F(ObjectBase, RoundingAndOffsetTakeTheSourceOutline)
{
    Outlined source;
    source.Select({0, 1, 2, 3});  // the corners to round
    Outlined target({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    target.ClearChangeMask();
    target.RoundCorners(*source.GetShape(), 10, false, false);
    EXPECT_GT(target.CountShapePoints(), 4);  // every corner became an arc
    EXPECT_EQ(target.GetChangeMask(), 1u);
    // Adding nothing to the radii copies the source alone.
    target.RoundCorners(*source.GetShape(), 0, true, false);
    EXPECT_EQ(target.CountShapePoints(), 4);

    target.ClearChangeMask();
    target.OffsetShape(*source.GetShape(), 10);
    EXPECT_EQ(target.GetChangeMask(), 1u);
    const Box3 moved = target.GetBounds3D();
    // An offset of 10 moves both opposite sides, so the width becomes 120 or 80 depending on the
    // direction. Either way it differs from 100 by 20.
    EXPECT_NEAR(std::fabs(Box3Max(moved).x - Box3Min(moved).x - 100), 20, 1e-3f);
    EXPECT_NEAR(std::fabs(Box3Max(moved).z - Box3Min(moved).z - 100), 20, 1e-3f);
    // An offset of 0 gives the source's size back, which shows that offsets do not add up from
    // call to call.
    target.OffsetShape(*source.GetShape(), 0);
    EXPECT_NEAR(Box3Max(target.GetBounds3D()).x, 100, 1e-4f);

    // Without an outline nothing happens and nothing is marked.
    Object plain;
    plain.ClearChangeMask();
    plain.RoundCorners(*source.GetShape(), 10, false, false);
    plain.OffsetShape(*source.GetShape(), 10);
    EXPECT_EQ(plain.GetChangeMask(), 0u);
}

// The first call runs with no models and null water and must leave both lists empty, so the second
// call's lists can be compared whole.
TEST_F(ObjectBase, RenderSourcesAreTheModelsAndTheWater)
{
    WithSources object;
    RenderSources target;
    object.CollectRenderSources(target);
    EXPECT_TRUE(target.models.empty());
    EXPECT_TRUE(target.water.empty());
    // Stand-ins: the operation only passes the pointers on.
    Model* const models[2] = {reinterpret_cast<Model*>(0x10), reinterpret_cast<Model*>(0x20)};
    object.shown = {models[0], models[1]};
    object.water = reinterpret_cast<WaterList*>(0x30);
    object.CollectRenderSources(target);
    EXPECT_EQ(target.models, (std::vector<Model*>{models[0], models[1]}));
    EXPECT_EQ(target.water, std::vector<WaterList*>{object.water});
}
