/*
 * Checks how tile items are chained per tile and how long queued items keep their buffers and
 * views. The chain tests need no device: child shaders are adopted by a parent, items are queued
 * through the children, and the parent's tile heads are then walked to see the order. The device
 * tests read reference counts before and after a flush, because a queued item owns references to
 * what it draws until its shader is flushed. In both, the children must be adopted before anything
 * is added through them.
 */
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Geom.h"
#include "render/TextureViews.h"
#include "render/shaders/AlphaWideLineItem.h"
#include "render/shaders/ShaderSlot.h"
#include "render/shaders/TileWideLineShader.h"
#include "render/tests/DeviceFixture.h"
#include "render/shaders/TileBaseShader.h"
#include "render/shaders/TileBorderShader.h"
#include "render/shaders/TileRegionShader.h"
#include "render/shaders/TileShader.h"

#include <gtest/gtest.h>

#include <cmath>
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
        // Adoption order decides each child's index: base gets 0, region 1 and border 2, the
        // numbers the chain test expects on the items.
        parent.AdoptChild(&base);
        parent.AdoptChild(&region);
        parent.AdoptChild(&border);
    }
    // Walks one tile's chain from its head through nextInTile. The head array is indexed without a
    // bounds check, so the tile must already be covered by it.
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
        // The new item is read back from the tail of the parent's queue, which relies on the child
        // queueing into its parent and on new items being appended last.
        return static_cast<TileItem*>(parent.queued.tail);
    }
};

}  // namespace

TEST_F(TileChains, ItemsChainPerTileInQueueOrder)
{
    // Tile 1 is queued between the two items of tile 3, so a chain that merely followed queue
    // order would wrongly contain b.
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
    // TakeItem hands out an item without queueing it, so the test can queue it itself with the
    // restart flag set. The chain of tile 3 goes from a, c to d alone.
    parent.QueueTileItem(3, d, true);
    EXPECT_EQ(Chain(3), (std::vector<TileItem*>{d}));
    TileItem* e = Add(0);
    // The same restart on tile 0 only appends: e stays at the head and f follows it.
    auto* f = static_cast<TileItem*>(base.TakeItem());
    parent.QueueTileItem(0, f, true);
    EXPECT_EQ(Chain(0), (std::vector<TileItem*>{e, f}));

    // Regions and borders join the same chains with their own child index.
    gpu::TextureView* const none[4] = {};
    const float v[3] = {0, 0, 0};
    region.AddRegion(1, nullptr, nullptr, nullptr, 3, v, v, 1, v, kIdentityMatrix, kIdentityMatrix, none, false);
    border.AddBorder(1, nullptr, none, kIdentityMatrix, v);
    const std::vector<TileItem*> one = Chain(1);
    // The three are b from Add(1), then the region, then the border, so positions 1 and 2 below
    // are the region and the border.
    ASSERT_EQ(one.size(), 3u);
    EXPECT_EQ(one[1]->childIndex, 1);
    EXPECT_EQ(one[2]->childIndex, 2);
    // A region restarting tile 1 drops what it had.
    region.AddRegion(1, nullptr, nullptr, nullptr, 3, v, v, 1, v, kIdentityMatrix, kIdentityMatrix, none, true);
    EXPECT_EQ(Chain(1).size(), 1u);
    EXPECT_TRUE(Chain(1)[0]->firstOfTile);

    // Flushing the parent has to clear the tile heads along with the queue, or the next frame
    // would start from items already handed back.
    parent.Flush();
    EXPECT_TRUE(parent.queued.Empty());
    EXPECT_EQ(parent.TileHeads()[3], nullptr);
}

namespace {
// Wide lines on the ground with a device: the items hold their buffers.
class TileWideLineItems : public DeviceFixture
{
};
}  // namespace

TEST_F(TileWideLineItems, AddLineHoldsItsBuffersUntilTheFrameEnds)
{
    TileWideLineShader lines{*GetShaderSlot(5)};
    const float strip[4][5] = {{0, 0, 0, 0, 0}, {0, 0, 1, 1, 0}, {4, 0, 0, 0, 1}, {4, 0, 1, 1, 1}};
    WideLineRenderGeom geometry(strip, 4);
    ASSERT_NE(geometry.vertexBuffer, nullptr);
    // AddRef returns the count after adding, so one less is the count before the call; the Release
    // restores it.
    auto references = [&] {
        const uint32_t n = geometry.vertexBuffer->AddRef() - 1;
        geometry.vertexBuffer->Release();
        return n;
    };
    Mat4 shift = kIdentityMatrix;
    shift[12] = 0.25f;  // moves the pattern's u

    // The colour is packed as alpha 0x80, red 0xFF, green 0x40, blue 0x00, while the item stores
    // blue first. So colour[0] is 0, colour[2] is 1, green becomes (64/255)^2.2, about 0.048, and
    // alpha stays 128/255, about 0.502.
    AlphaWideLineItem* item = lines.AddLine(geometry, nullptr, 0x80FF4000u, shift);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(lines.queued.head, item);
    EXPECT_EQ(item->sortKey, 0.0f);
    EXPECT_EQ(item->depthStencilChoice, 1);
    EXPECT_EQ(item->vertexBuffer, geometry.vertexBuffer);
    EXPECT_EQ(item->vertexCount, 4);
    // One reference belongs to the geometry and one to the queued item.
    EXPECT_EQ(references(), 2u);
    // The transform's first two columns, the colour in linear light with its alpha as it is.
    EXPECT_FLOAT_EQ(item->parms.column0[0], 1.0f);
    // Element 12 of the matrix ends up as the fourth value of the first column, which is where the
    // 0.25 set above must appear.
    EXPECT_FLOAT_EQ(item->parms.column0[3], 0.25f);
    EXPECT_FLOAT_EQ(item->parms.column1[1], 1.0f);
    EXPECT_FLOAT_EQ(item->parms.colour[0], 0.0f);
    EXPECT_NEAR(item->parms.colour[1], std::pow(0x40 / 255.0f, 2.2f), 1e-6f);
    EXPECT_FLOAT_EQ(item->parms.colour[2], 1.0f);
    EXPECT_NEAR(item->parms.colour[3], 0x80 / 255.0f, 1e-6f);

    // The end of the frame gives the buffer back and keeps the item for the next line.
    lines.Flush();
    EXPECT_TRUE(lines.queued.Empty());
    EXPECT_EQ(references(), 1u);
    // Getting the same pointer back shows that the flushed item is reused instead of a new one
    // being allocated.
    EXPECT_EQ(lines.AddLine(geometry, nullptr, 0xFFFFFFFFu, kIdentityMatrix), item);
    lines.Flush();
}

TEST_F(TileWideLineItems, TileItemsHoldTheirStreamsAndPicturesUntilTheFrameEnds)
{
    TileShader parent{*GetShaderSlot(2)};
    TileBaseShader base{*GetShaderSlot(107)};
    TileRegionShader region{*GetShaderSlot(108)};
    parent.AdoptChild(&base);
    parent.AdoptChild(&region);
    const float positions[6] = {0, 0, 1, 0, 0, 1};
    const uint32_t indices[3] = {0, 1, 2};
    TileRenderGeom tile(positions, positions, 3, indices, 3);
    gpu::Texture2D* texture = nullptr;
    gpu::TextureView* view = nullptr;
    ASSERT_EQ(CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm, 1, 1, &texture, nullptr, &view, nullptr, true),
              gpu::kOk);
    auto references = [](gpu::Resource* r) {
        const uint32_t n = r->AddRef() - 1;
        r->Release();
        return n;
    };
    const float origin[3] = {0, 0, 0};
    base.AddTile(0, tile.vertexBuffer, tile.heightBuffer, tile.indexBuffer, 3, origin);
    gpu::TextureView* const pictures[4] = {view, view, view, view};
    const float none[3] = {0, 0, 0};
    region.AddRegion(0, tile.vertexBuffer, tile.heightBuffer, tile.indexBuffer, 3, none, none, 1, none,
                     kIdentityMatrix, kIdentityMatrix, pictures, false);
    // The geometry, the base item and the region item hold one reference each, which makes 3.
    EXPECT_EQ(references(tile.vertexBuffer), 3u);
    EXPECT_EQ(references(tile.indexBuffer), 3u);
    // The region holds a reference per picture slot even when the slots share one view: the test's
    // own plus four makes 5.
    EXPECT_EQ(references(view), 5u);
    // Only the parent is flushed, and that must also release what the items of both children hold.
    parent.Flush();
    EXPECT_EQ(references(tile.vertexBuffer), 1u);
    EXPECT_EQ(references(tile.indexBuffer), 1u);
    EXPECT_EQ(references(view), 1u);
    gpu::SafeRelease(view);
    gpu::SafeRelease(texture);
}
