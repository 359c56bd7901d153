// The plan parent: filing items into its six lists by sort key, and handing them back.
#include "render/shaders/PlanChildShader.h"
#include "render/shaders/PlanMeshShaderBase.h"
#include "render/shaders/PlanShader.h"
#include "render/shaders/PlantSymbolItem.h"
#include "render/shaders/PlantSymbolShader.h"
#include "render/shaders/ShaderItem.h"
#include "render/shaders/ShaderSlot.h"
#include "render/shaders/SlotShader.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The id shows an item's place in queue order, and the reset count shows whether it went back
// through its child.
class FiledItem final : public ShaderItem
{
public:
    void Reset() override { ++resets; }
    int resets = 0;
    int id = 0;
};

class FilingChild final : public SlotShader<PlanChildShader>
{
public:
    using SlotShader::SlotShader;
    // Queue and Ids cast items down to FiledItem without a check, so the children of this fixture
    // must create exactly this type.
    ShaderItem* CreateItem() override { return new FiledItem(); }
};

class PlanShaderTest : public ::testing::Test
{
protected:
    // Adoption runs through the slots in ascending order, so an item's childIndex is its slot less
    // 82: m_mesh (92) is child 10 and m_symbols (103) is child 21. Leaving out a slot would shift
    // the index of the children after it.
    PlanShaderTest() : m_parent(*GetShaderSlot(0)), m_mesh(*GetShaderSlot(92)), m_symbols(*GetShaderSlot(103))
    {
        // Children 82 to 106 by table slot; only two of them queue here.
        for (int slot = 82; slot <= 106; ++slot) {
            if (slot == 92 || slot == 103) {
                m_parent.AdoptChild(slot == 92 ? &m_mesh : &m_symbols);
                continue;
            }
            m_spare.push_back(std::make_unique<FilingChild>(*GetShaderSlot(slot)));
            m_parent.AdoptChild(m_spare.back().get());
        }
    }
    // Ids count up from 1, so the expected lists name items by their place in the test. The
    // default depth of 2 differs from the 0 that filing sets in some lists, which makes that
    // change visible.
    FiledItem* Queue(FilingChild& child, float key, int depth = 2)
    {
        auto* item = static_cast<FiledItem*>(child.TakeItem());
        item->id = ++m_next;
        item->sortKey = key;
        item->depthStencilChoice = depth;
        child.QueueItem(item);
        return item;
    }
    std::vector<int> Ids(int list) const
    {
        std::vector<int> ids;
        for (ShaderItem* it = m_parent.lists[list].head; it; it = it->next)
            ids.push_back(static_cast<FiledItem*>(it)->id);
        return ids;
    }

    // Declared first and so destroyed last: the parent outlives the children whose addresses it
    // was given.
    PlanShader m_parent;
    FilingChild m_mesh, m_symbols;
    std::vector<std::unique_ptr<FilingChild>> m_spare;
    int m_next = 0;
};

// Four keys pick a list by themselves: 9999999 goes to list 0, 9999998 to 1, -9999999 to 4 and
// -10000000 to 5. The other keys used here go to list 2, or to list 3 when the symbol child queues
// them, and are sorted there.
TEST_F(PlanShaderTest, ItemsAreFiledBySortKey)
{
    Queue(m_mesh, 5);                                 // 1
    Queue(m_mesh, 9999999);                           // 2
    Queue(m_mesh, 9999998);                           // 3
    FiledItem* top = Queue(m_mesh, -9999999);              // 4
    FiledItem* overlay = Queue(m_mesh, -10000000);         // 5
    Queue(m_mesh, 3);                                 // 6
    Queue(m_mesh, 5);                                 // 7
    Queue(m_symbols, 1);                              // 8
    Queue(m_symbols, 2);                              // 9
    Queue(m_mesh, 9999998);                           // 10
    Queue(m_mesh, -2);                                // 11

    EXPECT_EQ(Ids(0), (std::vector<int>{2}));
    EXPECT_EQ(Ids(1), (std::vector<int>{3, 10}));
    // The highest key comes first: 5, 5, 3, -2. Item 7 ties with item 1 and goes behind it, yet
    // ahead of item 6, which was there earlier with key 3. A key below zero is still an ordinary
    // one.
    EXPECT_EQ(Ids(2), (std::vector<int>{1, 7, 6, 11}));
    EXPECT_EQ(Ids(3), (std::vector<int>{9, 8}));
    EXPECT_EQ(Ids(4), (std::vector<int>{4}));
    EXPECT_EQ(Ids(5), (std::vector<int>{5}));
    // Both items were queued with 2, so the 0 was set by filing; list 1 below leaves the 2 as it
    // was.
    EXPECT_EQ(top->depthStencilChoice, 0);
    EXPECT_EQ(overlay->depthStencilChoice, 0);
    EXPECT_EQ(m_parent.lists[1].head->depthStencilChoice, 2);
    EXPECT_EQ(top->childIndex, 10);
    EXPECT_EQ(m_parent.lists[3].head->childIndex, 21);
}

TEST_F(PlanShaderTest, TheGridIsDrawnBeforeEveryOtherBackgroundItem)
{
    // The scene queues the grid (child 0, slot 82) after its objects' pictures and drawings.
    FilingChild& grid = *m_spare.front();
    Queue(m_mesh, 9999999);  // 1
    Queue(m_mesh, 9999999);  // 2
    // Moves ahead of items 1 and 2, which were filed before it under the same key. Item 4 comes
    // from another child and still goes to the end.
    Queue(grid, 9999999, 0); // 3
    Queue(m_mesh, 9999999);  // 4
    Queue(grid, 5);          // 5: sorted as any other
    EXPECT_EQ(Ids(0), (std::vector<int>{3, 1, 2, 4}));
    EXPECT_EQ(Ids(2), (std::vector<int>{5}));
    EXPECT_EQ(m_parent.lists[0].head->childIndex, 0);
}

TEST_F(PlanShaderTest, FlushHandsItemsBackToTheirChildren)
{
    // The two items differ in key and child so that they wait in different lists and Flush has to
    // return them to different owners.
    FiledItem* mesh = Queue(m_mesh, 1);
    FiledItem* symbol = Queue(m_symbols, 9999999);
    m_parent.Flush();
    for (const ShaderItemList& list : m_parent.lists)
        EXPECT_TRUE(list.Empty());
    EXPECT_GE(mesh->resets, 1);
    EXPECT_GE(symbol->resets, 1);
    // Getting the same pointers back shows that Flush stored the items for reuse instead of
    // freeing them. They are not queued again, so the test deletes them.
    EXPECT_EQ(m_mesh.TakeItem(), mesh);
    EXPECT_EQ(m_symbols.TakeItem(), symbol);
    delete mesh;
    delete symbol;
}

TEST(PlantMassGroups, RulesGiveGroupsInListOrder)
{
    ShaderItemList list;
    std::vector<std::unique_ptr<PlantSymbolItem>> items;
    for (float height : {0.0f, 40.0f, 80.0f, 100.0f}) {
        items.push_back(std::make_unique<PlantSymbolItem>());
        items.back()->height = height;
        // Appending at the tail keeps the list in the same order as the vector, which groups()
        // reads by index.
        list.InsertAfter(items.back().get(), list.tail);
    }
    // The group number is stored in the fourth component as a fraction of 255, so it is scaled
    // back to a whole number for comparing.
    auto groups = [&] {
        std::vector<std::vector<float>> out;
        for (const auto& item : items)
            out.push_back({item->group[0], item->group[1], item->group[2], item->group[3] * 255});
        return out;
    };
    // Height 80 opens group 2 because it is 80 above the 0 that began the run. Measured from its
    // neighbour it would be just 40 away, the same step that kept 40 in group 1.
    PlantSymbolShader::AssignGroups(list.head, 2);
    // The height rule compares with the run's first: 0 and 40 together, 80 and 100 the next.
    EXPECT_EQ(groups(), (std::vector<std::vector<float>>{{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 2}, {0, 0, 0, 2}}));
    // Rule 0 counts on from item to item, so the fourth gets 4 although it shared a group with the
    // third under rule 2.
    PlantSymbolShader::AssignGroups(list.head, 0);
    EXPECT_EQ(groups()[3], (std::vector<float>{0, 0, 0, 4}));
    PlantSymbolShader::AssignGroups(list.head, 1);
    EXPECT_EQ(groups()[2], (std::vector<float>{0, 0, 0, 255}));
    // Outside 0 to 3 the symbol picture decides; no pictures here: one group 0.
    for (int rule : {3, 7, -1}) {
        PlantSymbolShader::AssignGroups(list.head, rule);
        EXPECT_EQ(groups()[1], (std::vector<float>{0, 0, 0, 0})) << rule;
    }
    // The vector owns the items and is destroyed before the list, so they are unlinked while they
    // still exist.
    while (list.head)
        list.Unlink(list.head);
}

TEST(PlanMeshChildren, PhotoLightsAlphaMeshesAndStatesAsQueued)
{
    PlanShader parent(*GetShaderSlot(0));
    std::vector<std::unique_ptr<Shader>> children;
    for (int slot = 82; slot <= 106; ++slot) {
        if (slot == 88)
            children.push_back(std::make_unique<PlanZezavLightShader>(*GetShaderSlot(slot)));
        else if (slot == 96)
            children.push_back(std::make_unique<PlanAlphaMeshShader>(*GetShaderSlot(slot)));
        else
            children.push_back(std::make_unique<PlanMeshShader>(*GetShaderSlot(slot)));
        parent.AdoptChild(children.back().get());
    }
    auto take = [&](int slot) {
        // Children are stored from slot 82 on, so slot 88 is at index 6. The cast relies on the
        // three child types used here handing out PlanMeshItem.
        auto* item = static_cast<PlanMeshItem*>(children[size_t(slot - 82)]->TakeItem());
        item->depthStencilChoice = 2;
        item->blendChoice = 0;
        item->sortKey = 9999998;
        return item;
    };
    // One queued light ends up as four draws in list 1, in this order: three with blend 6 at the
    // full colour of 0.5 and one with blend 2 at a tenth of it, 0.05. The alpha of 0.75 is carried
    // into each draw, and the depth choice of 2 becomes 0.
    PlanMeshItem* light = take(88);
    light->parameters.block.colour[0] = 0.5f;
    light->parameters.block.colour[3] = 0.75f;
    children[88 - 82]->QueueItem(light);
    std::vector<std::pair<int, float>> draws;
    for (ShaderItem* it = parent.lists[1].head; it; it = it->next) {
        const auto* item = static_cast<PlanMeshItem*>(it);
        EXPECT_EQ(item->depthStencilChoice, 0);
        EXPECT_EQ(item->childIndex, 6);
        draws.emplace_back(item->blendChoice, item->parameters.block.colour[0]);
        EXPECT_EQ(item->parameters.block.colour[3], 0.75f);
    }
    EXPECT_EQ(draws, (std::vector<std::pair<int, float>>{{6, 0.5f}, {6, 0.5f}, {6, 0.5f}, {2, 0.05f}}));

    PlanMeshItem* glass = take(96);
    glass->parameters.block.materialScalar = 0.5f;
    glass->parameters.block.colour[3] = 1;
    glass->sortKey = 12;
    // Queuing changes the item itself: the alpha child replaces blend 0 and depth 2 with 5 and 1,
    // and clears the colour's alpha from 1 to 0.
    children[96 - 82]->QueueItem(glass);
    EXPECT_EQ(glass->blendChoice, 5);
    EXPECT_EQ(glass->depthStencilChoice, 1);
    EXPECT_EQ(glass->parameters.block.colour[3], 0.0f);

    // The counterpart to the two above: an ordinary mesh child leaves the caller's states alone,
    // even with the key that the light used.
    PlanMeshItem* plain = take(92);
    children[92 - 82]->QueueItem(plain);
    EXPECT_EQ(plain->blendChoice, 0);
    EXPECT_EQ(plain->depthStencilChoice, 2);
    // Hands the queued items back while the parent and its children are both still there.
    parent.Flush();
}

} // namespace
