// Boolean Add, Subtract and Intersect on two selected outlines.
#include "document/tests/CommandFixture.h"

#include "core/Caption.h"
#include "core/Mat4.h"
#include "core/StringTable.h"
#include "document/BooleanCmd.h"
#include "objects/ClassIds.h"

#include <cmath>

namespace {

// Command ids, used to look up the texts and passed along with the operation number, which is
// separate: 0 adds, 1 subtracts, 2 intersects.
constexpr int kAdd = 1239, kSubtract = 1240, kIntersect = 1241;
constexpr int kBooleanFailedText = 6499;

class BooleanCommands : public CommandFixture
{
protected:
    // The corners run round the rectangle from (x0, z0), and the final true closes the outline.
    Object* Rect(int classId, float x0, float z0, float x1, float z1)
    {
        return AddOutline(classId, {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}, true);
    }
    // Selects the objects in this order, as the select tool stamps them.
    void SelectInOrder(std::initializer_list<Object*> objects)
    {
        m_scene->ClearSelection();
        uint32_t stamp = 1;
        for (Object* o : objects) {
            o->Select(true);
            // Written after Select so that the test's own number stands. The stamp, not the place
            // in the design, tells the first operand from the second.
            o->SelectionStamp = stamp++;
        }
    }
    std::vector<Object*> Selected() const
    {
        std::vector<Object*> out;
        m_scene->GetSelectedObjects(out, false);
        return out;
    }
    // Shoelace sum over neighbouring corners, with the modulo joining the last to the first; the
    // absolute value makes the winding irrelevant. A 100 by 100 square sums to 20000, halved to
    // 10000. Only the corners that Points returns are counted.
    static double Area(const Object* object)
    {
        const std::vector<Vec3> p = Points(object);
        double a = 0;
        for (size_t i = 0; i < p.size(); ++i)
            a += double(p[i].x) * p[(i + 1) % p.size()].z - double(p[(i + 1) % p.size()].x) * p[i].z;
        return std::fabs(a) * 0.5;
    }
};

// The undo list names each command by its first line; the help bar shows the second.
TEST_F(BooleanCommands, CommandTextsNameAndDescribeEachOperation)
{
    // The texts come from the program's string table, so it has to be loaded before they are
    // compared.
    ASSERT_TRUE(StringTable::LoadProgram("designer"));
    const struct
    {
        int command;
        const wchar_t *name, *status;
    } texts[] = {
        {kAdd, L"Add shapes", L"Add two shapes, eliminating areas that overlap"},
        {kSubtract, L"Subtract shapes", L"Subtract one shape from another"},
        {kIntersect, L"Intersect shapes", L"Intersect two shapes, eliminating areas that do not overlap"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.command);
        EXPECT_EQ(GetCommandText(0, uint32_t(t.command)), t.name);
        EXPECT_EQ(GetCommandText(1, uint32_t(t.command)), t.status);
    }
}

TEST_F(BooleanCommands, AddReplacesBothAndUndoBringsThemBack)
{
    Object* a = Rect(ClassIds::CadShape, 0, 0, 100, 100);
    Object* b = Rect(ClassIds::CadShape, 50, 50, 150, 150);
    SelectInOrder({a, b});
    // Cleared after the outlines are added, so the later checks show that the command sets the
    // flag and that undo brings back false.
    m_scene->modified = false;
    m_scene->CombineShapes(0, kAdd, false);
    EXPECT_FALSE(InDesign(a) || InDesign(b));
    const std::vector<Object*> results = Selected();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->ClassId(), ClassIds::CadShape);
    // Two squares of 10000 share a corner of 50 by 50, so 20000 less 2500 is left.
    EXPECT_NEAR(Area(results[0]), 17500.0, 1.0);
    EXPECT_TRUE(m_scene->modified);
    App::UndoCommand();
    EXPECT_TRUE(InDesign(a) && InDesign(b));
    EXPECT_FALSE(InDesign(results[0]));
    const std::vector<Object*> back = Selected();
    EXPECT_EQ(back.size(), 2u);
    EXPECT_TRUE(a->IsSelected() && b->IsSelected());
    EXPECT_FALSE(m_scene->modified);
    App::RedoCommand();
    EXPECT_FALSE(InDesign(a) || InDesign(b));
    EXPECT_EQ(Selected().size(), 1u);
}

TEST_F(BooleanCommands, SubtractTakesTheSecondSelectedFromTheFirst)
{
    // b lies earlier in the design but is selected second.
    Object* b = Rect(ClassIds::CadShape, 40, -10, 60, 110);
    Object* a = Rect(ClassIds::CadShape, 0, 0, 100, 100);
    SelectInOrder({a, b});
    m_scene->CombineShapes(1, kSubtract, false);
    const std::vector<Object*> results = Selected();
    ASSERT_EQ(results.size(), 2u) << "the bar cuts the square in two";
    for (const Object* r : results) {
        EXPECT_EQ(r->ClassId(), ClassIds::CadShape);
        // The bar covers x 40 to 60 over the full depth and leaves two pieces of 40 by 100. Taken
        // the other way round there would also be two pieces, but of 20 by 10, so the area is what
        // proves the operand order.
        EXPECT_NEAR(Area(r), 4000.0, 1.0);
    }
}

TEST_F(BooleanCommands, CtrlKeepsOperands)
{
    struct Case
    {
        int operation, commandId;
        bool firstStays, secondStays;
    };
    // The last argument of CombineShapes asks to keep operands: an intersection then keeps both,
    // while add and subtract still replace the first and keep the second.
    for (const Case& c : {Case{1, kSubtract, false, true}, Case{2, kIntersect, true, true}, Case{0, kAdd, false, true}}) {
        SCOPED_TRACE(c.commandId);
        // Each case starts from a fresh design, so outlines and results of the case before do not
        // count.
        m_scene->ResetDesign();
        Object* a = Rect(ClassIds::CadShape, 0, 0, 100, 100);
        Object* b = Rect(ClassIds::CadShape, 50, 50, 150, 150);
        SelectInOrder({a, b});
        m_scene->CombineShapes(c.operation, c.commandId, true);
        EXPECT_EQ(InDesign(a), c.firstStays);
        EXPECT_EQ(InDesign(b), c.secondStays);
        EXPECT_EQ(Selected().size(), 1u);
        App::UndoCommand();
        EXPECT_TRUE(InDesign(a) && InDesign(b));
    }
}

// A plan shape merges holes into its outline, so it keeps the hole the subtraction leaves.
TEST_F(BooleanCommands, HolesStayInOutlinesThatMergeThem)
{
    Object* a = Rect(ClassIds::CadShape, 0, 0, 100, 100);
    Object* b = Rect(ClassIds::CadShape, 20, 20, 40, 40);
    SelectInOrder({a, b});
    m_scene->CombineShapes(1, kSubtract, false);
    const std::vector<Object*> results = Selected();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_EQ(results[0]->GetShape()->curves.size(), 2u);
    // Area sees the outer outline alone and gives 10000, not 9600; the hole shows only as the
    // second curve.
    EXPECT_NEAR(Area(results[0]), 10000.0, 1e-3);
    EXPECT_EQ(results[0]->GetShape()->curves[1]->points.size(), 4u);
}

TEST_F(BooleanCommands, NothingWithoutTwoClosedOutlines)
{
    Object* a = Rect(ClassIds::CadShape, 0, 0, 100, 100);
    Object* open = AddOutline(ClassIds::CadShape, {{50, 50}, {150, 50}, {150, 150}}, false);
    Object* c = Rect(ClassIds::CadShape, 50, 50, 150, 150);
    SelectInOrder({a, open});
    // Four requests follow that must be refused: an open outline in the pair, a single outline,
    // three outlines, and a good pair while points are being edited. The checks at the end cover
    // them all.
    m_scene->CombineShapes(0, kAdd, false);
    SelectInOrder({a});
    m_scene->CombineShapes(0, kAdd, false);
    SelectInOrder({a, open, c});
    m_scene->CombineShapes(0, kAdd, false);
    SelectInOrder({a, c});
    m_scene->editPointsMode = true;
    m_scene->CombineShapes(0, kAdd, false);
    m_scene->editPointsMode = false;
    EXPECT_TRUE(InDesign(a) && InDesign(open) && InDesign(c));
    EXPECT_EQ(App::CommandCount(), 0);
}

TEST_F(BooleanCommands, FailureShowsTheErrorAndRecordsNothing)
{
    Object* a = Rect(ClassIds::CadShape, 0, 0, 100, 100);
    Object* b = Rect(ClassIds::CadShape, 50, 50, 150, 150);
    // An open further curve makes the outline unusable for the boolean.
    Curve* stray = new Curve;
    stray->SetLinePoints({{10, 0, 10}, {20, 0, 10}}, false);
    // The outline b had before stays closed, so it is this added curve that makes the operation
    // fail.
    b->GetShape()->curves.push_back(stray);
    SelectInOrder({a, b});
    m_scene->CombineShapes(0, kAdd, false);
    EXPECT_TRUE(Shown(kBooleanFailedText));
    EXPECT_TRUE(LogContains("Boolean failed"));
    // A failed operation has to leave both operands in the design and no step to undo.
    EXPECT_TRUE(InDesign(a) && InDesign(b));
    EXPECT_EQ(App::CommandCount(), 0);
}

TEST_F(BooleanCommands, AttachedObjectsMoveToTheNearestResult)
{
    Object* a = Rect(ClassIds::Fence, 0, 0, 100, 100);
    Object* b = Rect(ClassIds::Fence, 50, 50, 150, 150);
    Object* near = AddGate(a, 0, 50);   // 50 from the intersection's outline
    Object* far = AddGate(a, 100, 20);  // 30 from it
    SelectInOrder({a, b});
    m_scene->CombineShapes(2, kIntersect, false);  // the square 50..100
    const std::vector<Object*> results = Selected();
    ASSERT_EQ(results.size(), 1u);
    // Distances of 50 and 30 are both within reach, so both gates change over to the new fence.
    EXPECT_EQ(near->GetHost(), results[0]);
    EXPECT_EQ(far->GetHost(), results[0]);
    EXPECT_TRUE(InDesign(near) && InDesign(far));
    App::UndoCommand();
    EXPECT_EQ(near->GetHost(), a);
    EXPECT_EQ(far->GetHost(), a);
}

TEST_F(BooleanCommands, AttachedObjectsBeyondReachLeaveAndReturn)
{
    Object* a = Rect(ClassIds::Fence, 0, 0, 400, 100);
    Object* b = Rect(ClassIds::Fence, 300, 0, 500, 100);
    Object* gate = AddGate(a, 0, 50);  // 300 from the intersection's outline
    SelectInOrder({a, b});
    m_scene->CombineShapes(2, kIntersect, false);
    // The intersection spans x 300 to 400, and a distance of 300 is beyond reach, so the gate
    // leaves the design along with its old host. Undo has to restore both the gate and its link to
    // that host.
    EXPECT_FALSE(InDesign(gate));
    App::UndoCommand();
    EXPECT_TRUE(InDesign(gate));
    EXPECT_EQ(gate->GetHost(), a);
}

} // namespace
