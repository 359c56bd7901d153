// The sub-object and shape commands: inserting, deleting, point data, loading, splitting and
// joining.
#include "document/tests/CommandFixture.h"

#include "document/DeleteSubObjectsCmd.h"
#include "document/InsertSubObjectCmd.h"
#include "document/JoinCmd.h"
#include "document/LoadShapeCmd.h"
#include "document/SetShapeDataCmd.h"
#include "document/SplitCmd.h"
#include "document/ToggleSubObjectDataCmd.h"
#include "core/Mat4.h"
#include "shape/ShapeSubObjectInfo.h"
#include "shape/SubObjectId.h"

#include <memory>

namespace {

// The tests name a point by its index alone; the other two parts of the id stay 0.
int32_t Id(int point) { return SubObjectId::Make(point, 0, 0); }

class ShapeCommands : public CommandFixture
{
protected:
    // Reduces an outline to the x of its points in order, so one comparison checks their number,
    // order and place. Differences in y or z don't show, so the outlines checked this way lie on z
    // = 0.
    static std::vector<float> Xs(const Object* object)
    {
        std::vector<float> xs;
        for (const Vec3& p : Points(object))
            xs.push_back(p.x);
        return xs;
    }
};

TEST_F(ShapeCommands, DeletedPointsReturnToTheirPlaces)
{
    Object* shape = AddOutline(ClassIds::CadShape, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}, false);
    shape->Select(true);
    // Both ids count the points as they stand before the command. Once point 3 is out, the point
    // at x = 5 has index 4, so taking index 5 from the shortened outline would remove x = 6
    // instead.
    App::DoCommand(std::make_unique<DeleteSubObjectsCmd>(
        App::GetScene(), SubObjectPairs{{shape, Id(5)}, {shape, Id(3)}}));
    EXPECT_EQ(Xs(shape), (std::vector<float>{0, 1, 2, 4, 6}));
    App::UndoCommand();
    EXPECT_EQ(Xs(shape), (std::vector<float>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(shape->IsSubObjectSelected(Id(3)) && shape->IsSubObjectSelected(Id(5)));
    App::RedoCommand();
    EXPECT_EQ(Xs(shape), (std::vector<float>{0, 1, 2, 4, 6}));
}

TEST_F(ShapeCommands, TooFewPointsLeftDeletesTheWholeObject)
{
    Object* fence = AddOutline(ClassIds::Fence, {{0, 0}, {100, 0}, {100, 100}}, false);
    Object* gate = AddGate(fence, 50, 0);
    // Taking two of three points leaves one. The command settles this in its constructor: its pair
    // list is already empty before it runs, and running it takes out the fence with its gate.
    auto command = std::make_unique<DeleteSubObjectsCmd>(App::GetScene(), SubObjectPairs{{fence, Id(0)}, {fence, Id(1)}});
    EXPECT_TRUE(command->Pairs().empty());
    App::DoCommand(std::move(command));
    EXPECT_FALSE(InDesign(fence) || InDesign(gate));
    App::UndoCommand();
    EXPECT_TRUE(InDesign(fence) && InDesign(gate));
    EXPECT_EQ(Points(fence).size(), 3u);
}

TEST_F(ShapeCommands, ObjectsOnADeletedEdgeGoWithIt)
{
    Object* fence = AddOutline(ClassIds::Fence, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, false);
    Object* onEdge = AddGate(fence, 100, 50);  // on the edge from point 1 to point 2
    Object* elsewhere = AddGate(fence, 50, 0);
    // Point 1 at (100, 0) ends the edge from point 0 and starts the edge to point 2. Only the gate
    // on the edge that starts there goes; the one at (50, 0) stays, although its edge loses an end
    // too.
    App::DoCommand(std::make_unique<DeleteSubObjectsCmd>(App::GetScene(), SubObjectPairs{{fence, Id(1)}}));
    EXPECT_FALSE(InDesign(onEdge));
    EXPECT_TRUE(InDesign(elsewhere));
    EXPECT_EQ(Points(fence).size(), 3u);
    App::UndoCommand();
    EXPECT_TRUE(InDesign(onEdge));
    EXPECT_EQ(Points(fence).size(), 4u);
}

TEST_F(ShapeCommands, InsertingAPointAndUndo)
{
    Object* fence = AddOutline(ClassIds::Fence, {{0, 0}, {100, 0}, {200, 0}}, false);
    fence->Select(true);
    // Point 0 is selected first to show that the selection follows the insertion: the new point
    // takes index 1 and is selected, and undo gives the selection back to point 0.
    fence->ToggleSubObjectSelected(Id(0), true);
    App::DoCommand(std::make_unique<InsertSubObjectCmd>(App::GetScene(), fence, Id(0), Vec3{50, 0, 0}));
    EXPECT_EQ(Xs(fence), (std::vector<float>{0, 50, 100, 200}));
    EXPECT_TRUE(fence->IsSubObjectSelected(Id(1)));
    App::UndoCommand();
    EXPECT_EQ(Xs(fence), (std::vector<float>{0, 100, 200}));
    EXPECT_TRUE(fence->IsSubObjectSelected(Id(0)));
}

TEST_F(ShapeCommands, TogglingPointDataTwiceAndUndoingBoth)
{
    Object* fence = AddOutline(ClassIds::Fence, {{0, 0}, {100, 0}, {200, 0}}, false);
    // Looks the value up from the shape on each call, so no reference into the points is held
    // across commands that may rebuild them.
    auto value = [&] { return fence->GetShape()->curves[0]->points[1].data[0]; };
    App::DoCommand(std::make_unique<ToggleSubObjectDataCmd>(App::GetScene(), fence, Id(1), 0, 9313));
    EXPECT_EQ(value(), 1.0f);
    // The second toggle of the same value stays a separate step, so the values run 0, 1, 0 and
    // each undo takes back one flip.
    App::DoCommand(std::make_unique<ToggleSubObjectDataCmd>(App::GetScene(), fence, Id(1), 0, 9313));
    EXPECT_EQ(value(), 0.0f);
    EXPECT_EQ(App::CommandCount(), 2);
    App::UndoCommand();
    EXPECT_EQ(value(), 1.0f);
    App::UndoCommand();
    EXPECT_EQ(value(), 0.0f);
}

TEST_F(ShapeCommands, DragStepsMoveThePointFromWhereTheDragStarted)
{
    Object* fence = AddOutline(ClassIds::Fence, {{0, 0}, {100, 0}, {200, 0}}, false);
    const std::unique_ptr<ShapeSubObjectInfo> original = fence->NewSubObjectInfo(Id(1));
    ASSERT_TRUE(original);
    ShapeSubObjectInfo out;
    out.id = Id(1);
    fence->ClearChangeMask();
    // Each matrix holds the offset from the start of the drag and is applied to the point saved in
    // original. Applied to the current point instead, 10 and then 30 would end at z = 40.
    for (float dz : {10.0f, 30.0f}) {
        Mat4 m = kIdentityMatrix;
        Mat4Translate(m, 0, 0, dz);
        fence->MoveSubObject(m, *original, out, false);
    }
    EXPECT_EQ(Points(fence)[1].z, 30.0f);  // the whole drag, not the sum of its steps
    EXPECT_EQ(out.point.position.z, 30.0f);
    EXPECT_TRUE(fence->GetChangeMask() & 1);

    // Without an outline nothing moves and nothing changes.
    Object* plant = Add(ClassIds::Plant);
    ASSERT_FALSE(plant->GetShape());
    plant->ClearChangeMask();
    plant->MoveSubObject(kIdentityMatrix, *original, out, false);
    EXPECT_EQ(plant->GetChangeMask(), 0u);
}

TEST_F(ShapeCommands, SettingDataOnEveryPoint)
{
    Object* fence = AddOutline(ClassIds::Fence, {{0, 0}, {100, 0}, {200, 0}}, false);
    // One point gets a value of its own, so undo has to bring back 7 for it and 0 for point 0, not
    // one value for all.
    fence->GetShape()->curves[0]->points[2].data[4] = 7;
    App::DoCommand(std::make_unique<SetShapeDataCmd>(App::GetScene(), fence, 4, 2.5f, 9313));
    for (const CurvePoint& p : fence->GetShape()->curves[0]->points)
        EXPECT_EQ(p.data[4], 2.5f);
    App::UndoCommand();
    EXPECT_EQ(fence->GetShape()->curves[0]->points[2].data[4], 7.0f);
    EXPECT_EQ(fence->GetShape()->curves[0]->points[0].data[4], 0.0f);
}

TEST_F(ShapeCommands, LoadingAShapeReplacesOnlyObjectsWithAnOutline)
{
    Object* fence = AddOutline(ClassIds::Fence, {{0, 0}, {100, 0}}, false);
    Object* plant = Add(ClassIds::Plant);
    fence->Select(true);
    plant->Select(true);
    Shape loaded;
    loaded.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, {0, 0, 0}, false);
    auto command = std::make_unique<LoadShapeCmd>(App::GetScene(), loaded, ClassIds::Fence, true);
    ASSERT_FALSE(command->NothingToDo());
    App::DoCommand(std::move(command));
    EXPECT_FALSE(InDesign(fence));
    EXPECT_TRUE(InDesign(plant));
    std::vector<Object*> selected;
    m_scene->GetSelectedObjects(selected, false);
    // The plant stays in the design but loses its selection: only the new outline is selected
    // after the command.
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(Points(selected[0]).size(), 3u);
    // Kept in place: the new outline's centre sits on the old one's.
    EXPECT_NEAR(selected[0]->GetPosition().x, 50.0f, 1e-3f);
    App::UndoCommand();
    EXPECT_TRUE(InDesign(fence) && fence->IsSelected() && plant->IsSelected());

    m_scene->SetSelection({plant});
    EXPECT_TRUE(LoadShapeCmd(App::GetScene(), loaded, ClassIds::Fence, true).NothingToDo());
}

TEST_F(ShapeCommands, SplittingPutsGatesOnTheirHalf)
{
    Object* fence = AddOutline(ClassIds::Fence, {{0, 0}, {100, 0}, {200, 0}, {300, 0}}, false);
    Object* left = AddGate(fence, 50, 0);
    Object* right = AddGate(fence, 250, 0);
    Object* off = AddGate(fence, 150, 40);  // stands on neither half
    ASSERT_TRUE(fence->CanSplitAt(Id(1)));
    auto command = std::make_unique<SplitCmd>(App::GetScene(), SubObjectPairs{{fence, Id(1)}});
    // The constructor already makes the halves and their gates. Their handles are read here
    // because the command is moved away when it runs and can't be asked afterwards.
    Object* a = Object::FromHandle(command->First());
    Object* b = Object::FromHandle(command->Second());
    const HandleList gates = command->NewDependents();
    App::DoCommand(std::move(command));
    EXPECT_EQ(Xs(a), (std::vector<float>{0, 100}));
    EXPECT_EQ(Xs(b), (std::vector<float>{100, 200, 300}));
    // The old gates leave with the fence and new ones stand in for them. Three gates give two, as
    // the one at (150, 40) gets no replacement.
    EXPECT_FALSE(InDesign(fence) || InDesign(left) || InDesign(right) || InDesign(off));
    ASSERT_EQ(gates.size(), 2u);
    for (const ObjectHandle& h : gates) {
        const Object* gate = Object::FromHandle(h);
        EXPECT_TRUE(InDesign(gate));
        EXPECT_EQ(gate->GetHostLink(), (gate->GetPosition().x < 100 ? a : b)->Handle());
    }

    App::UndoCommand();
    EXPECT_TRUE(InDesign(fence) && InDesign(left) && InDesign(off));
    EXPECT_FALSE(InDesign(a) || InDesign(b));
    // The undone halves live on while the command is kept. The handle is saved before clearing,
    // since the object behind a is gone afterwards and only its handle can still be asked about.
    const ObjectHandle first = a->Handle();
    App::ClearCommands();
    EXPECT_FALSE(Alive(first));
}

TEST_F(ShapeCommands, JoiningTwoFencesAndTheirGates)
{
    Object* a = AddOutline(ClassIds::Fence, {{0, 0}, {100, 0}}, false);
    Object* b = AddOutline(ClassIds::Fence, {{101, 0}, {200, 0}}, false);
    AddGate(a, 50, 0);
    AddGate(b, 150, 0);
    // The ends at x = 100 and x = 101 are close enough to connect. They merge into one point
    // midway, at 100.5, so four points become three.
    ASSERT_TRUE(a->CanConnect(Id(1), b, Id(0)));
    auto command = std::make_unique<JoinCmd>(App::GetScene(), SubObjectPairs{{a, Id(1)}, {b, Id(0)}});
    Object* joined = Object::FromHandle(command->Joined());
    EXPECT_EQ(command->NewDependents().size(), 2u);
    App::DoCommand(std::move(command));
    EXPECT_EQ(Xs(joined), (std::vector<float>{0, 100.5f, 200}));
    EXPECT_TRUE(joined->IsSelected());
    EXPECT_FALSE(InDesign(a) || InDesign(b));
    App::UndoCommand();
    EXPECT_TRUE(InDesign(a) && InDesign(b));
    EXPECT_FALSE(InDesign(joined));
}

} // namespace
