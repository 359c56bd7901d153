// The solid boolean commands on two objects of the open design, each one undoable step.
#include "document/tests/CommandFixture.h"

#include "app/ProgramHost.h"
#include "catalog/CustomModel.h"
#include "document/PersistStream.h"
#include "hardscape/buildings/Extrusion.h"
#include "hardscape/buildings/GeomObj.h"
#include "hardscape/buildings/Lathe.h"
#include "hardscape/buildings/Loft.h"
#include "objects/ClassIds.h"
#include "shape/MeshBooleanObjects.h"
#include "shape/kernels/SolidBooleanOp.h"
#include "shape/tests/SolidTestUtil.h"

#include <algorithm>

namespace {

// Runs the solid commands on real objects in a design and checks what is left: which objects
// remain, the volume and place of the result, and the undo stack. Most tests build box models with
// AddBox, call MeshBooleanObjects and then look through Models for the new object. The usual pair
// is a 10 inch cube at x 0..10 and another at x 5..15, which share half of each: the union is 1500
// cubic inches, the difference 500 and the intersection 500. Later tests cover which classes may
// be operands, and refusals, which must leave both the design and the command count unchanged.
constexpr int kAddSolids = 9544, kSubtractSolids = 9545, kIntersectSolids = 9546, kClipModel = 9547;

class SolidBooleanCommand : public CommandFixture
{
protected:
    // The program's own answers: models made through its object table, commands run on its
    // undo stack, the ground of the open design.
    ProgramHost m_program;
    // Initialised from m_program, so it has to be declared after it. Members are destroyed in
    // reverse order, which ends both host scopes before the program host itself goes.
    ScopedHost<DesignHost> m_designHost{m_program};
    ScopedHost<ShapeHost> m_shapeHost{m_program};
    // A custom model holding a box of the given corners, placed at the centre of its base.
    CustomModel* AddBox(Vec3 lo, Vec3 hi)
    {
        auto* model = static_cast<CustomModel*>(Add(ClassIds::CustomModel));
        // For corners (8, 0, 4) and (18, 10, 6) this is (13, 0, 5).
        const Vec3 base{(lo.x + hi.x) * 0.5f, lo.y, (lo.z + hi.z) * 0.5f};
        // The corners are stored relative to the base, here (-5, 0, -1) to (5, 10, 1). With the
        // world corners the placing below would shift the box a second time.
        model->SetMeshes({MakeBoxMesh(lo - base, hi - base)});
        model->Place(base, lo.y);
        return model;
    }
    // Custom models now in the scene, in list order, including operands that were kept. An operand
    // removed by a command is no longer found here.
    std::vector<CustomModel*> Models() const
    {
        std::vector<CustomModel*> out;
        for (Object* o : m_scene->Objects())
            if (o->ClassId() == ClassIds::CustomModel)
                out.push_back(static_cast<CustomModel*>(o));
        return out;
    }
    // Volume of the model's geometry where it stands.
    static double WorldVolume(const CustomModel* model)
    {
        MeshList world;
        for (const ModelMesh* mesh : model->GetMeshes()) {
            // Works on a copy, so the model's own mesh is not moved. Only the position is added,
            // not the angles.
            std::vector<MeshVertex> v = mesh->data->vertices;
            for (MeshVertex& x : v)
                x.position += model->GetPosition();
            world.meshes.push_back(CreateModelMesh(mesh->material, mesh->data->indices, v, true));
        }
        return MeshVolume(world.meshes);
    }
};

TEST_F(SolidBooleanCommand, ATurnedModelTakesPartWhereItStands)
{
    // Unturned, b (x 8..18, z 4..6) would cut 40 cubic inches out of a; turned by 90 degrees
    // about its base centre (13, 0, 5) it runs along z at x 12..14, clear of a.
    CustomModel* a = AddBox({0, 0, 0}, {10, 10, 10});
    CustomModel* b = AddBox({8, 0, 4}, {18, 10, 6});
    b->angles.y = 90;
    // The angle is written straight into the field, so the transform has to be brought up to date
    // before the operation uses it.
    b->UpdateTransform();
    ASSERT_TRUE(MeshBooleanObjects(a, b, SolidBooleanOp::Subtract, kSubtractSolids, false));
    const std::vector<CustomModel*> models = Models();
    ASSERT_EQ(models.size(), 1u);
    // The whole cube. Had the turn been ignored, the overlap of 2 x 10 x 2 would be gone and 960
    // left.
    EXPECT_NEAR(WorldVolume(models[0]), 1000, 1e-2);
}

TEST_F(SolidBooleanCommand, SubtractReplacesBothBoxesInOneUndoStep)
{
    CustomModel* a = AddBox({0, 0, 0}, {10, 10, 10});
    CustomModel* b = AddBox({5, 0, 0}, {15, 10, 10});
    const int before = App::CommandCount();
    ASSERT_TRUE(MeshBooleanObjects(a, b, SolidBooleanOp::Subtract, kSubtractSolids, false));
    // Removing two objects and adding one must count as a single command, or one undo would
    // restore only part of the design.
    EXPECT_EQ(App::CommandCount(), before + 1);
    EXPECT_FALSE(InDesign(a));
    EXPECT_FALSE(InDesign(b));
    const std::vector<CustomModel*> models = Models();
    // Asserted, not just expected, because models[0] is read next.
    ASSERT_EQ(models.size(), 1u);
    const CustomModel* result = models[0];
    // What is left of a is x 0..5, so 5 x 10 x 10.
    EXPECT_NEAR(WorldVolume(result), 500, 1e-2);
    // Exactly where the remaining box was; the origin at the centre of its base.
    const Box3 bounds = result->GetBounds3D();
    EXPECT_NEAR(bounds.minX, 0, 1e-4);
    EXPECT_NEAR(bounds.maxX, 5, 1e-4);
    EXPECT_NEAR(bounds.maxY, 10, 1e-4);
    EXPECT_NEAR(result->GetPosition().x, 2.5f, 1e-4);
    EXPECT_NEAR(result->GetPosition().y, 0.0f, 1e-4);

    // Undo brings back the same two objects, not copies, as the old pointers are found in the
    // design again. The count of two also shows that the result has gone.
    App::UndoCommand();
    EXPECT_TRUE(InDesign(a));
    EXPECT_TRUE(InDesign(b));
    EXPECT_EQ(Models().size(), 2u);
    App::RedoCommand();
    EXPECT_EQ(Models().size(), 1u);
}

// One command with or without Ctrl, and what should be in the design afterwards.
struct KeepCase
{
    const char* name;
    SolidBooleanOp op;
    int command;
    // The state of the Ctrl key.
    bool keep;
    // Ctrl does not treat the operands alike in each operation: a subtract still uses up the first
    // and keeps only the tool, while an intersect keeps both.
    bool firstStays, secondStays;
    size_t models; // custom models in the design afterwards
    double volume; // of the new one, 0 when none
};

// The model count is the kept operands plus the result, so subtract with Ctrl gives 2 and
// intersect with Ctrl gives 3. A negative volume leaves the volume unchecked.
const KeepCase kKeepCases[] = {
    {"Add", SolidBooleanOp::Union, kAddSolids, false, false, false, 1, 1500},
    {"SubtractCtrl", SolidBooleanOp::Subtract, kSubtractSolids, true, false, true, 2, 500},
    {"IntersectCtrl", SolidBooleanOp::Intersect, kIntersectSolids, true, true, true, 3, 500},
    {"Clip", SolidBooleanOp::Clip, kClipModel, false, false, false, 1, -1},
};

// Adds the parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class SolidBooleanKeep : public SolidBooleanCommand,
                         public testing::WithParamInterface<KeepCase>
{
};

// The design's command takes the object selected first as the first operand, whatever the
// list order, and needs exactly two selected objects.
TEST_F(SolidBooleanCommand, DesignCommandOrdersTheOperandsBySelection)
{
    CustomModel* a = AddBox({0, 0, 0}, {10, 10, 10});
    CustomModel* b = AddBox({5, 0, 0}, {15, 10, 10});
    m_scene->ClearSelection();
    b->Select(true);
    // b gets the lower stamp although a was added to the scene first, so list order and selection
    // order disagree.
    b->SelectionStamp = 1;
    m_scene->CombineSolids(1, kSubtractSolids, false);
    EXPECT_TRUE(InDesign(a) && InDesign(b)) << "one selected object does nothing";
    a->Select(true);
    a->SelectionStamp = 2;
    // Read after the refused call, so the step counted below belongs to the second call alone.
    const int before = App::CommandCount();
    m_scene->CombineSolids(1, kSubtractSolids, false);
    EXPECT_EQ(App::CommandCount(), before + 1);
    const std::vector<CustomModel*> models = Models();
    ASSERT_EQ(models.size(), 1u);
    EXPECT_NEAR(WorldVolume(models[0]), 500, 1e-2);
    // Both orders leave 500 cubic inches, so the volume cannot tell them apart. The bounds can: b
    // less a starts at x = 10, a less b would start at 0.
    EXPECT_NEAR(models[0]->GetBounds3D().minX, 10, 1e-4) << "b less a leaves the far half of b";
}

TEST_P(SolidBooleanKeep, CtrlKeepsTheTool)
{
    const KeepCase& c = GetParam();
    CustomModel* a = AddBox({0, 0, 0}, {10, 10, 10});
    CustomModel* b = AddBox({5, 0, 0}, {15, 10, 10});
    ASSERT_TRUE(MeshBooleanObjects(a, b, c.op, c.command, c.keep));
    EXPECT_EQ(InDesign(a), c.firstStays);
    EXPECT_EQ(InDesign(b), c.secondStays);
    const std::vector<CustomModel*> models = Models();
    ASSERT_EQ(models.size(), c.models);
    // Finds the result as the model that is neither operand, so the test does not depend on where
    // the command puts it in the list.
    const auto added = std::find_if(models.begin(), models.end(),
                                    [&](CustomModel* m) { return m != a && m != b; });
    ASSERT_NE(added, models.end());
    if (c.volume >= 0) {
        EXPECT_NEAR(WorldVolume(*added), c.volume, 1e-2);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, SolidBooleanKeep, testing::ValuesIn(kKeepCases),
                         [](const testing::TestParamInfo<KeepCase>& info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(SolidBooleanCommand, DisjointIntersectRemovesBothOrKeepsThemUnderCtrl)
{
    // The boxes lie 10 inches apart, so the intersection is empty.
    for (bool keep : {false, true}) {
        CustomModel* a = AddBox({0, 0, 0}, {10, 10, 10});
        CustomModel* b = AddBox({20, 0, 0}, {30, 10, 10});
        // Counted anew in each round, since the undo at the end of the first leaves its two boxes
        // in the design: 2 in the first round, 4 in the second.
        const size_t before = Models().size();
        // The position in the stack is compared, not the count. The first round ends with an undo,
        // and a new command may take the place of the undone one without the count growing.
        const int current = App::CommandIndex();
        // An empty result still counts as success and is recorded as a step, even under Ctrl,
        // where the design does not change.
        ASSERT_TRUE(MeshBooleanObjects(a, b, SolidBooleanOp::Intersect, kIntersectSolids, keep));
        EXPECT_EQ(App::CommandIndex(), current + 1);
        EXPECT_EQ(InDesign(a), keep);
        EXPECT_EQ(InDesign(b), keep);
        EXPECT_EQ(Models().size(), keep ? before : before - 2) << "no new object";
        App::UndoCommand();
        EXPECT_TRUE(InDesign(a) && InDesign(b));
    }
}

TEST_F(SolidBooleanCommand, ResultAboveTheGroundKeepsItsHeightAsElevation)
{
    // Both boxes have their base at y = 30, so the union has to stand there too and not drop to
    // the ground.
    CustomModel* a = AddBox({0, 30, 0}, {10, 40, 10});
    CustomModel* b = AddBox({5, 30, 0}, {15, 40, 10});
    ASSERT_TRUE(MeshBooleanObjects(a, b, SolidBooleanOp::Union, kAddSolids, false));
    const std::vector<CustomModel*> models = Models();
    ASSERT_EQ(models.size(), 1u);
    EXPECT_NEAR(models[0]->GetPosition().y, 30.0f, 1e-4);
    EXPECT_NEAR(models[0]->GetElevation(), 30.0f, 1e-4);
}

TEST_F(SolidBooleanCommand, RefusedOperandsDoNothing)
{
    CustomModel* box = AddBox({0, 0, 0}, {10, 10, 10});
    Object* accessory = Add(ClassIds::Accessory);
    Object* loft = Add(ClassIds::Loft);
    // Taken after the three objects are added, so any difference at the end comes from the refused
    // operations.
    const int commands = App::CommandCount();
    // A placed model that is no part object may only be clipped, and only as the first operand.
    EXPECT_TRUE(CanBeSolidOperand(accessory, SolidBooleanOp::Clip, true));
    EXPECT_FALSE(CanBeSolidOperand(accessory, SolidBooleanOp::Clip, false));
    EXPECT_FALSE(CanBeSolidOperand(accessory, SolidBooleanOp::Union, true));
    EXPECT_FALSE(MeshBooleanObjects(box, accessory, SolidBooleanOp::Clip, kClipModel, false));
    // An open loft as the tool.
    EXPECT_FALSE(MeshBooleanObjects(box, loft, SolidBooleanOp::Subtract, kSubtractSolids, false));
    EXPECT_EQ(App::CommandCount(), commands);
    EXPECT_TRUE(InDesign(box) && InDesign(accessory) && InDesign(loft));
}

TEST_F(SolidBooleanCommand, OperandClassesThatMayTakePart)
{
    // Whether an object of the class, fresh from Make, is accepted for the operation in the given
    // position.
    struct OperandCase
    {
        int classId;
        SolidBooleanOp op;
        bool isFirst, expected;
    };
    const OperandCase cases[] = {
        {ClassIds::PartObj, SolidBooleanOp::Union, false, true},
        {ClassIds::CustomModel, SolidBooleanOp::Subtract, false, true},
        {ClassIds::BoxObj, SolidBooleanOp::Intersect, false, true},
        {ClassIds::Cylinder, SolidBooleanOp::Union, true, true},
        {ClassIds::Ramp, SolidBooleanOp::Union, true, true},
        // A new lathe or loft has no outline yet: it may only be the tool of a clip.
        {ClassIds::Lathe, SolidBooleanOp::Clip, true, false},
        {ClassIds::Lathe, SolidBooleanOp::Clip, false, true},
        {ClassIds::Loft, SolidBooleanOp::Clip, true, false},
        {ClassIds::Loft, SolidBooleanOp::Clip, false, true},
        {ClassIds::Loft, SolidBooleanOp::Union, true, false},
        {ClassIds::Accessory, SolidBooleanOp::Clip, true, true},
    };
    for (const OperandCase& c : cases) {
        Object* o = Make(c.classId);
        EXPECT_EQ(CanBeSolidOperand(o, c.op, c.isFirst), c.expected) << c.classId;
        // The objects from Make are the test's to destroy, unlike those the other tests add to the
        // design.
        App::DestroyControl(o);
    }
}

} // namespace

TEST_F(SolidBooleanCommand, LathesLoftsAndBoxesTakePartThroughTheirModels)
{
    // Their models are the design's, made by the program's model manager.
    App::CreateResourceManagers();
    auto* lathe = static_cast<Lathe*>(Add(ClassIds::Lathe));
    // Gives the lathe the outline that a new one lacks; without it the lathe could only be the
    // tool of a clip.
    lathe->InitFromPoints({{0, 0, 0}, {6, 0, 0}, {6, 0, 6}, {0, 0, 6}}, {0, 0, 0, 0}, true);
    // Has to follow the outline, as the model is made from it.
    lathe->Rebuild();
    auto* loft = static_cast<Loft*>(Add(ClassIds::Loft));
    loft->Profile.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {10, 0, 0}, {10, 0, 20}, {0, 0, 20}}, {0, 0, 0, 0}, true);
    // The closed profile, the caps and the path are all set before Rebuild. A loft left open is
    // refused as an operand of a union or subtract.
    loft->AddCaps = true;
    loft->CreateDefaultPath();
    loft->Rebuild();
    auto* box = static_cast<GeomObj*>(Add(ClassIds::BoxObj));
    box->Rebuild();
    // The list type is spelled out because the three pointers have different types, from which
    // none could be deduced.
    for (Object* solid : std::initializer_list<Object*>{lathe, loft, box}) {
        ASSERT_TRUE(CanBeSolidOperand(solid, SolidBooleanOp::Union, false)) << solid->ClassId();
        // The tool of a clip and the model clipped, Ctrl keeping the tool.
        CustomModel* target = AddBox({-20, 0, -20}, {20, 10, 20});
        // Here the solid is the tool, and Ctrl keeps it for the second half of the round.
        EXPECT_TRUE(MeshBooleanObjects(target, solid, SolidBooleanOp::Clip, kClipModel, true)) << solid->ClassId();
        EXPECT_FALSE(InDesign(target)) << solid->ClassId() << ": the clipped model is replaced";
        EXPECT_TRUE(InDesign(solid));
        CustomModel* tool = AddBox({-20, 0, -20}, {20, 10, 20});
        // Now the solid is the one clipped. Ctrl protects only the tool, so the solid itself is
        // replaced.
        EXPECT_TRUE(MeshBooleanObjects(solid, tool, SolidBooleanOp::Clip, kClipModel, true)) << solid->ClassId();
        EXPECT_FALSE(InDesign(solid)) << solid->ClassId();
        // Takes back the second clip only, which must return the very object that was replaced.
        App::UndoCommand();
        ASSERT_TRUE(InDesign(solid));
    }
}

TEST_F(SolidBooleanCommand, AnExtrusionWithoutCurvesIsNoSolid)
{
    App::CreateResourceManagers();
    auto* extrusion = static_cast<Extrusion*>(Add(ClassIds::Extrusion));
    // Has a height and caps but no curves, so nothing encloses a volume.
    PersistStream in(L"Height=12\nAddCaps=1\nNumCurves=0\n");
    extrusion->Load(in);
    extrusion->Rebuild();
    // Makes sure that the caps were loaded; otherwise the refusals below could be due to missing
    // caps instead of missing curves.
    ASSERT_TRUE(extrusion->AddCaps);
    for (SolidBooleanOp op : {SolidBooleanOp::Union, SolidBooleanOp::Subtract, SolidBooleanOp::Intersect,
                              SolidBooleanOp::Clip}) {
        // The object's own answer is checked as well as the general test below, for each operation
        // and in both positions.
        EXPECT_FALSE(extrusion->IsBooleanSolid(op, false));
        EXPECT_FALSE(extrusion->IsBooleanSolid(op, true));
        EXPECT_FALSE(CanBeSolidOperand(extrusion, op, false));
        EXPECT_FALSE(CanBeSolidOperand(extrusion, op, true));
    }
    CustomModel* box = AddBox({0, 0, 0}, {10, 10, 10});
    const int commands = App::CommandCount();
    // Refused both as the tool and as the first operand, even though the other operand is a valid
    // box.
    EXPECT_FALSE(MeshBooleanObjects(box, extrusion, SolidBooleanOp::Subtract, kSubtractSolids, false));
    EXPECT_FALSE(MeshBooleanObjects(extrusion, box, SolidBooleanOp::Union, kAddSolids, false));
    EXPECT_EQ(App::CommandCount(), commands);
    EXPECT_TRUE(InDesign(box) && InDesign(extrusion));
}
