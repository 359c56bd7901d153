// Bring to front, send to back and the one-step moves within a priority class.
#include "document/tests/CommandFixture.h"

#include "document/ChangeRenderPriorityCmd.h"
#include "document/ChangeTopologyPriorityCmd.h"
#include "terrain/Terrain.h"

#include <memory>
#include <string>

namespace {

constexpr uint32_t kPlan = 0x13000000;

// A plan shape: a square of side 10 at x, with an order number and a selection mark.
struct Item
{
    float x;
    uint32_t order;
    bool selected;
};

struct OrderCase
{
    const char* name;
    int command;
    std::vector<Item> items;
    // Expected draw order by item index, front last; empty when nothing is recorded.
    std::vector<int> order;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class RenderOrder : public CommandFixture, public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(RenderOrder, Reorders)
{
    const OrderCase& c = GetParam();
    std::vector<Object*> objects;
    for (const Item& item : c.items) {
        Object* o = AddOutline(ClassIds::CadShape, {{item.x, 0}, {item.x + 10, 0}, {item.x + 10, 10}}, true);
        o->SetRenderPriority(kPlan + item.order);
        o->Select(item.selected);
        objects.push_back(o);
    }
    Add(ClassIds::Region)->Select(true);  // another class is never touched
    std::vector<uint32_t> before;
    for (Object* o : objects)
        before.push_back(o->GetRenderPriority());

    auto command = std::make_unique<ChangeRenderPriorityCmd>(App::GetScene(), kPlan, c.command);
    if (c.order.empty()) {
        EXPECT_TRUE(command->IsEmpty());
        return;
    }
    ASSERT_FALSE(command->IsEmpty());
    App::DoCommand(std::move(command));
    for (size_t rank = 0; rank < c.order.size(); ++rank)
        EXPECT_EQ(objects[c.order[rank]]->GetRenderPriority(), kPlan + rank + 1) << "rank " << rank;
    App::UndoCommand();
    for (size_t k = 0; k < objects.size(); ++k)
        EXPECT_EQ(objects[k]->GetRenderPriority(), before[k]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderOrder,
    ::testing::Values(
        OrderCase{"AllSelected", 1003, {{0, 1, true}, {20, 2, true}}, {}},
        OrderCase{"AlreadyInFront", 1003, {{0, 1, false}, {20, 2, false}, {40, 3, true}}, {}},
        // Gaps are closed even when the order stays.
        OrderCase{"GapsRenumbered", 1003, {{0, 5, false}, {20, 9, false}, {40, 12, true}}, {0, 1, 2}},
        OrderCase{"ToFront", 1003, {{0, 1, true}, {20, 2, false}, {40, 3, false}}, {1, 2, 0}},
        OrderCase{"ToBack", 1008, {{0, 1, false}, {20, 2, true}, {40, 3, false}}, {1, 0, 2}},
        // Nothing in front overlaps: the order stays and nothing is recorded.
        OrderCase{"ForwardWithoutOverlap", 1060, {{0, 1, true}, {20, 2, false}}, {}},
        OrderCase{"ForwardPastTheFirstOverlap", 1060,
                  {{0, 1, true}, {40, 2, false}, {5, 3, false}, {3, 4, false}}, {1, 2, 0, 3}},
        // Both move past the unselected one, and neither passes the other.
        OrderCase{"ForwardNeverPassesASelectedOne", 1060, {{0, 1, true}, {5, 2, true}, {3, 3, false}}, {2, 0, 1}},
        OrderCase{"ForwardStopsAtASelectedOne", 1060, {{0, 1, true}, {5, 2, true}, {40, 3, false}}, {}},
        // Backward skips objects elsewhere in the plan.
        OrderCase{"BackwardPastTheNearestOverlap", 1061,
                  {{3, 1, false}, {40, 2, false}, {0, 3, true}}, {2, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

class TerrainOrder : public CommandFixture
{
};

TEST_F(TerrainOrder, TopologyOrderRebuildsTheGround)
{
    Object* a = Add(ClassIds::Region);
    Object* b = Add(ClassIds::Region);
    a->SetUpdatePriority(0x04000001);
    b->SetUpdatePriority(0x04000002);
    a->Select(true);
    m_scene->GetTerrain()->ClearChangeMask();
    App::DoCommand(std::make_unique<ChangeTopologyPriorityCmd>(App::GetScene(), 1010, false));
    EXPECT_EQ(a->GetUpdatePriority(), 0x04000002u);
    EXPECT_EQ(b->GetUpdatePriority(), 0x04000001u);
    EXPECT_NE(m_scene->GetTerrain()->GetChangeMask(), 0u);
    App::UndoCommand();
    EXPECT_EQ(a->GetUpdatePriority(), 0x04000001u);
    EXPECT_TRUE(ChangeUpdatePriorityCmd(App::GetScene(), 1011, true).IsEmpty());
}

} // namespace
