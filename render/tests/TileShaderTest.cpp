#include "render/shaders/ShaderSlot.h"
#include "render/shaders/TileBaseShader.h"
#include "render/shaders/TileBorderShader.h"
#include "render/shaders/TileRegionShader.h"
#include "render/shaders/TileShader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The tile parent and its base child without a device: chains only.
class TileChains : public ::testing::Test
{
protected:
    TileShader parent{*GetShaderSlot(2)};
    TileBaseShader base{*GetShaderSlot(107)};
    TileRegionShader region{*GetShaderSlot(108)};
    TileBorderShader border{*GetShaderSlot(109)};
    void SetUp() override
    {
        parent.AdoptChild(&base);
        parent.AdoptChild(&region);
        parent.AdoptChild(&border);
    }
    std::vector<TileItem*> Chain(int tile)
    {
        std::vector<TileItem*> out;
        for (TileItem* it = parent.TileHeads()[tile]; it; it = static_cast<TileItem*>(it->nextInTile))
            out.push_back(it);
        return out;
    }
    TileItem* Add(int tile)
    {
        const float origin[3] = {0, 0, 0};
        base.AddTile(tile, nullptr, nullptr, nullptr, 6, origin);
        return static_cast<TileItem*>(parent.queued.tail);
    }
};

}  // namespace

TEST_F(TileChains, ItemsChainPerTileInQueueOrder)
{
    TileItem* a = Add(3);
    TileItem* b = Add(1);
    TileItem* c = Add(3);
    ASSERT_GE(parent.TileHeads().size(), 4u);
    EXPECT_EQ(Chain(3), (std::vector<TileItem*>{a, c}));
    EXPECT_EQ(Chain(1), (std::vector<TileItem*>{b}));
    EXPECT_TRUE(a->firstOfTile);
    EXPECT_FALSE(c->firstOfTile);
    EXPECT_EQ(a->childIndex, 0);

    // A restart opens the tile's chain anew, except on tile 0.
    auto* d = static_cast<TileItem*>(base.TakeItem());
    parent.QueueTileItem(3, d, true);
    EXPECT_EQ(Chain(3), (std::vector<TileItem*>{d}));
    TileItem* e = Add(0);
    auto* f = static_cast<TileItem*>(base.TakeItem());
    parent.QueueTileItem(0, f, true);
    EXPECT_EQ(Chain(0), (std::vector<TileItem*>{e, f}));

    // Regions and borders join the same chains with their own child index.
    gpu::TextureView* const none[4] = {};
    const float v[3] = {0, 0, 0};
    region.AddRegion(1, nullptr, nullptr, nullptr, 3, v, v, 1, v, kIdentityMatrix, kIdentityMatrix, none, false);
    border.AddBorder(1, nullptr, none, kIdentityMatrix, v);
    const std::vector<TileItem*> one = Chain(1);
    ASSERT_EQ(one.size(), 3u);
    EXPECT_EQ(one[1]->childIndex, 1);
    EXPECT_EQ(one[2]->childIndex, 2);
    // A region restarting tile 1 drops what it had.
    region.AddRegion(1, nullptr, nullptr, nullptr, 3, v, v, 1, v, kIdentityMatrix, kIdentityMatrix, none, true);
    EXPECT_EQ(Chain(1).size(), 1u);
    EXPECT_TRUE(Chain(1)[0]->firstOfTile);

    parent.Flush();
    EXPECT_TRUE(parent.queued.Empty());
    EXPECT_EQ(parent.TileHeads()[3], nullptr);
}
