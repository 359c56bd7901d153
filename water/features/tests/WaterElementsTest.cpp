// What the water elements take from their owners and when the list lets them draw.
#include "core/PickQuery.h"
#include "render/MirrorSurface.h"
#include "water/features/Water.h"
#include "water/features/WaterJet.h"
#include "water/features/WaterList.h"
#include "water/features/WaterPool.h"
#include "water/features/WaterSheet.h"
#include "water/features/WaterSim.h"
#include "water/features/WaterStream.h"
#include "water/features/tests/WaterFixture.h"
#include "render/Device.h"
#include "render/SceneRenderer.h"
#include "render/shaders/WaterSimItem.h"
#include "render/tests/ViewFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace waterfixture;

// A flat square of water from (0, y, 0) to (side, y, side), (s, t) in yards from its corner.
std::unique_ptr<WaterPool> ElementsPool(float sideX, float sideZ, int effect, bool mask, float y = 0)
{
    // Texture coordinates are inches divided by 36, which gives the yards the ripple grid is sized
    // by. A 100 inch side gives s = 2.78 and so a grid 100 cells wide.
    const std::vector<WaterPoolVertex> v = {{0, y, 0, 0, 0},
                                            {sideX, y, 0, sideX / 36, 0},
                                            {sideX, y, sideZ, sideX / 36, sideZ / 36},
                                            {0, y, sideZ, 0, sideZ / 36}};
    // Wound to face up: (b - a) x (c - a) has a positive y.
    const std::vector<uint32_t> ix = {0, 2, 1, 0, 3, 2};
    return std::make_unique<WaterPool>(v.data(), 4, ix.data(), 6, Box3{0, y, 0, sideX, y, sideZ}, effect,
                                       0xFFFFFFFFu, mask);
}

// A depth of zero makes the radius exactly half of sideX, so each expected value can be worked by
// hand. The third row also sits just under the fade floor: 2 x 60 = 120, which is raised to 121.
TEST(WaterPoolTest, FadeStartAndDetailStayInTheirRanges)
{
    const struct
    {
        float sideX;
        float radius, fade, detail;
    } cases[] = {
        {4, 2, 121, 0.5f},     // 2 x 2 = 4 is under 121; 0.05 x 2 = 0.1 is raised to 0.5
        {400, 200, 400, 6},    // 2 x 200; 0.05 x 200 = 10 is held at 6
        {120, 60, 121, 3},     // in between: detail 0.05 x 60
    };
    for (const auto& c : cases) {
        auto pool = ElementsPool(c.sideX, 0, 2, false);
        EXPECT_FLOAT_EQ(pool->radius, c.radius);
        EXPECT_FLOAT_EQ(pool->fadeStart, c.fade);
        EXPECT_FLOAT_EQ(pool->detail, c.detail);
        EXPECT_EQ(pool->SurfaceType(), 0);
        EXPECT_EQ(pool->kind, 0);
    }
}

// Three things must hold together: the caller asks, the effect is not 5, and the smaller
// horizontal extent is strictly over 36 inches. The 100 by 36 row and the 36.01 row pin the two
// sides of that limit.
TEST(WaterPoolTest, MaskOnlyForWideNonSpaSurfaces)
{
    const struct
    {
        float x, z;
        int effect;
        bool asked, expected;
        const char* why;
    } cases[] = {
        {100, 100, 2, true, true, "a wide pool asking for it"},
        {100, 100, 2, false, false, "not asked for"},
        {100, 100, 5, true, false, "spa water never"},
        {100, 36, 2, true, false, "smaller extent exactly 36"},
        {36.01f, 100, 2, true, true, "36.01"},
    };
    for (const auto& c : cases) {
        auto pool = ElementsPool(c.x, c.z, c.effect, c.asked);
        // The pool is asked before it is moved into the list, because the local pointer is null
        // afterwards. The list must then give the same answer for its single element.
        EXPECT_EQ(pool->HasMask(), c.expected) << c.why;
        WaterList list;
        list.Add(std::move(pool));
        EXPECT_EQ(list.HasMask(), c.expected) << c.why;
    }
}

// Alpha is 1 up to radius + fadeStart and then falls linearly over 120 inches, so 60 inches past
// the edge gives 1 - 60/120 = 0.5. At 121 the line would already be below zero, and the exact
// comparison there shows that the result is held at 0.
TEST(WaterPoolTest, MaskFadesOverTheLast120Inches)
{
    auto pool = ElementsPool(100, 100, 2, true);
    const float edge = pool->radius + pool->fadeStart;
    EXPECT_FLOAT_EQ(pool->MaskAlphaAt(edge), 1.0f);
    EXPECT_FLOAT_EQ(pool->MaskAlphaAt(edge - 50), 1.0f);
    EXPECT_NEAR(pool->MaskAlphaAt(edge + 60), 0.5f, 1e-5f);
    EXPECT_NEAR(pool->MaskAlphaAt(edge + 120), 0.0f, 1e-5f);
    EXPECT_EQ(pool->MaskAlphaAt(edge + 121), 0.0f);
}

TEST(WaterPoolTest, SerialsCountUpOnePerPool)
{
    auto a = ElementsPool(10, 10, 1, false);
    auto b = ElementsPool(10, 10, 1, false);
    // Only the difference is compared, since pools built by earlier tests in the same process may
    // have moved the counter on. Nothing may build another pool between the two.
    EXPECT_EQ(b->serial, a->serial + 1);
}

// A 36 by 36 inch pool has one cell per inch, so cells can be read straight from x and z. The
// points lie 5 inches above the surface and still land on it. An id of 0 means that no source was
// added.
TEST(WaterPoolTest, DisturbancesLandOnTheSurfaceOrNowhere)
{
    ClockHost host;
    ScopedHost<RenderHost> guard{host};
    auto pool = ElementsPool(36, 36, 2, false);
    ASSERT_EQ(pool->simulation->cellsX, 36);
    const unsigned id = pool->AddDisturbance(nullptr, {18, 5, 9}, 1, 0, 0, 0, false);
    ASSERT_NE(id, 0u);
    // The simulation is not stepped in this test, so a source that fires once is still in the list
    // to be looked at.
    ASSERT_EQ(pool->simulation->sources.size(), 1u);
    const WaterDisturbance& s = *pool->simulation->sources[0];
    EXPECT_EQ(s.cellX, 18);
    EXPECT_EQ(s.cellY, 9);
    EXPECT_EQ(s.radius, 2) << "mode 1 is a small drop";
    EXPECT_EQ(pool->AddDisturbance(nullptr, {100, 5, 9}, 2, 0, 0.1f, 0.1f, true), 0u) << "off the surface";
    // At the far corner s = t = 1, which would be cell 36 of a grid numbered 0 to 35. The index
    // has to be held at 35, or the stamp would start outside the grid.
    const unsigned second = pool->AddDisturbance(nullptr, {36, 5, 36}, 2, 0, 0.1f, 0.1f, true);
    ASSERT_NE(second, 0u);
    EXPECT_EQ(pool->simulation->sources[1]->radius, -1) << "other modes use the stamp's radius";
    EXPECT_EQ(pool->simulation->sources[1]->cellX, 35) << "the far edge is the last cell";
    // Removal goes by id and not by position: the source left at index 0 is the one that was added
    // second.
    pool->RemoveDisturbance(id);
    ASSERT_EQ(pool->simulation->sources.size(), 1u);
    EXPECT_EQ(pool->simulation->sources[0]->id, second);
}

// The ray falls straight down from y = 100, so it meets the water at distance 100. A HitDist set
// before the call stands for something already hit: at 103 the water replaces it, at 50 the water
// leaves the query alone.
TEST(WaterPoolTest, WaterBeatsAHitLessThanSixInchesAway)
{
    auto pool = ElementsPool(36, 36, 2, false);
    PickQuery q;
    PickQuery::Init(q, {10, 100, 10}, {10, -100, 10}, 8);
    q.HitDist = 103;  // ground 3 inches under the water
    pool->RayTest(q, nullptr);
    EXPECT_TRUE(q.Hit);
    EXPECT_EQ(q.HitWater, pool.get());
    EXPECT_NEAR(q.HitDist, 100, 1e-3f);
    // The surface coordinate is in yards like the vertices: 10 inches from the corner is 10/36.
    EXPECT_NEAR(q.HitSurface[0], 10.0f / 36, 1e-5f);
    PickQuery far;
    PickQuery::Init(far, {10, 100, 10}, {10, -100, 10}, 8);
    far.HitDist = 50;  // something well above the water
    pool->RayTest(far, nullptr);
    EXPECT_FALSE(far.Hit);
    PickQuery without;
    PickQuery::Init(without, {10, 100, 10}, {10, -100, 10}, 0x10000);
    pool->RayTest(without, nullptr);
    EXPECT_FALSE(without.Hit) << "flag 8 asks for water";
}

// Counts the calls that get through the list instead of drawing, so a test can tell a refused pass
// from an empty one. The surface type is chosen by the test, which lets one class stand in for
// sheets, jets and pools.
struct CountingWater final : Water
{
    explicit CountingWater(int surface) : Water(surface, {0, 0, 0, 1, 1, 1}), surfaceType(surface) {}
    void Draw() override { ++draws; }
    void DrawMask() override { ++masks; }
    int SurfaceType() const override { return surfaceType; }
    int surfaceType;
    int draws = 0, masks = 0;
};

// View kinds 0 and 1 stop both passes, while purposes 0x4 and 0x20 stop Draw only. A change to the
// purpose check must therefore stay out of DrawMasks.
TEST(WaterListTest, DrawsOnlyInPerspectiveAndLightRendersOfItsPurposes)
{
    WaterList list;
    auto owned = std::make_unique<CountingWater>(0);
    // The list takes ownership, so this plain pointer is good only while the list lives.
    CountingWater* water = owned.get();
    list.Add(std::move(owned));
    const struct
    {
        int viewKind;
        uint32_t purpose;
        bool draws, masks;
    } cases[] = {
        {2, 0x1, true, true},  {-1, 0x8, true, true}, {2, 0x200, true, true}, {0, 0x1, false, false},
        {1, 0x1, false, false}, {2, 0x4, false, true}, {2, 0x20, false, true},
    };
    for (const auto& c : cases) {
        water->draws = water->masks = 0;
        // Scoped to one row: its destructor puts the previous render back before the next row
        // starts.
        CurrentRender render{c.viewKind, c.purpose};
        list.Draw();
        list.DrawMasks();
        EXPECT_EQ(water->draws, c.draws ? 1 : 0) << c.viewKind << " " << c.purpose;
        EXPECT_EQ(water->masks, c.masks ? 1 : 0) << "masks ignore the purpose";
    }
    // Drawn greyed, outside the current layer while other layers are disabled: no water.
    water->draws = 0;
    CurrentRender render{2, 0x1};
    // The counter belongs to the shared renderer, so it is lowered again straight after the call.
    // The last Draw, in the same render, shows that dimming alone held the water back.
    ++GetSceneRenderer().dimming;
    list.Draw();
    --GetSceneRenderer().dimming;
    EXPECT_EQ(water->draws, 0);
    list.Draw();
    EXPECT_EQ(water->draws, 1);
}

TEST(WaterListTest, FirstRippleSurfaceAndBounds)
{
    WaterList list;
    list.Add(std::make_unique<CountingWater>(2));
    list.Add(std::make_unique<CountingWater>(3));
    EXPECT_EQ(list.FirstRippleSurface(), nullptr) << "sheets and jets only";
    auto pool = ElementsPool(10, 20, 1, false, 5);
    Water* first = pool.get();
    list.Add(std::move(pool));
    EXPECT_EQ(list.FirstRippleSurface(), first);
    // An inverted box, with its minimum above its maximum, stands for an element with no extent
    // and must not widen the result. What remains is the starting box's -5 for the least x and the
    // pool's 10, 5 and 20 for the largest values.
    list.elements.front()->bounds = {9999999, 9999999, 9999999, -9999999, -9999999, -9999999};
    Box3 box = {-5, 0, 0, 0, 1, 1};
    list.ExtendBounds(box);
    EXPECT_FLOAT_EQ(box.minX, -5);
    EXPECT_FLOAT_EQ(box.maxX, 10);
    EXPECT_FLOAT_EQ(box.maxY, 5);
    EXPECT_FLOAT_EQ(box.maxZ, 20);
}

// The index is -1 until the first upload, then 0, 1, 0. A jet takes no flow level: its pair is
// fixed at 1.5 and 4.0, the reverse order of a sheet at level 4.
TEST(WaterJetTest, UploadsAlternateBetweenItsTwoBuffers)
{
    std::vector<WaterVertex> v(3, WaterVertex{0, 0, 0, 0xFFFFFFFFu, 0, 1, 0, 0, 0});
    const uint32_t ix[3] = {0, 1, 2};
    WaterJet jet(v.data(), 3, ix, 3, {0, 0, 0, 1, 1, 1});
    EXPECT_EQ(jet.current, -1);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        jet.UploadVertices();
        seen.push_back(jet.current);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(jet.SurfaceType(), 3);
    EXPECT_FLOAT_EQ(jet.flowPair[0], 1.5f);
    EXPECT_FLOAT_EQ(jet.flowPair[1], 4.0f);
}

// The column named first ends up in flowPair[1] for both types. Slot 0 holds a second table value
// for a sheet and a constant 0.5 for a stream: level 2 gives a sheet {3, 0.65} and a stream {0.5,
// 0.65}.
TEST(WaterFlowTest, FlowPairsFollowTheTables)
{
    std::vector<WaterVertex> v = {{0, 0, 0, 0xFF0000FFu, 0, 1, 0, 0, 0},
                                  {36, 0, 0, 0xFF0000FFu, 0, 1, 0, 1, 0},
                                  {0, 0, 36, 0xFF0000FFu, 0, 1, 0, 0, 1}};
    const uint32_t ix[3] = {0, 2, 1};
    const struct
    {
        int level;
        float first, sheetSecond;
    } cases[] = {{0, 0, 0}, {1, 0.5f, 1}, {2, 0.65f, 3}, {3, 0.8f, 4}, {4, 1.5f, 4}};
    for (const auto& c : cases) {
        WaterSheet sheet(v.data(), 3, ix, 3, {0, 0, 0, 36, 0, 36}, c.level, 0xFF0000FFu);
        EXPECT_FLOAT_EQ(sheet.flowPair[0], c.sheetSecond);
        EXPECT_FLOAT_EQ(sheet.flowPair[1], c.first);
        WaterStream stream(v.data(), 3, ix, 3, {0, 0, 0, 36, 0, 36}, c.level, 0xFF0000FFu);
        EXPECT_FLOAT_EQ(stream.flowPair[0], 0.5f);
        EXPECT_FLOAT_EQ(stream.flowPair[1], c.first);
    }
    // Red is the lowest byte of the packed colour and alpha the highest: 0xFF0000FF unpacks to red
    // 1, green 0, alpha 1.
    WaterSheet red(v.data(), 3, ix, 3, {0, 0, 0, 36, 0, 36}, 1, 0xFF0000FFu);
    EXPECT_FLOAT_EQ(red.colour[0], 1.0f);
    EXPECT_FLOAT_EQ(red.colour[1], 0.0f);
    EXPECT_FLOAT_EQ(red.colour[3], 1.0f);
    WaterStream stream(v.data(), 3, ix, 3, {0, 0, 0, 36, 0, 36}, 2, 0xFFFFFFFFu);
    EXPECT_EQ(stream.simulation->cellsX, 36) << "the (u, v) rectangle of one yard";
    EXPECT_TRUE(stream.simulation->flow);
}


// A frame's items: spa water queues its foam beside the pool surface, other pools only the
// surface; the ripple step queued then is exactly a thirtieth however long the pause was.
class WaterPoolFrameTest : public ViewFixture
{
protected:
    void SetUp() override { SetUpView(16, 12); }
    // Walks the shader's linked queue without taking anything off it, so it can be called
    // repeatedly between Draw and Flush.
    int Queued(int slot)
    {
        int n = 0;
        for (ShaderItem* it = m_device->GetShader(slot)->queued.head; it; it = it->next)
            ++n;
        return n;
    }
    // Declared before the guard, so that it is destroyed after it and the host in use never
    // outlives its scope.
    ClockHost clock;
    ScopedHost<RenderHost> guard{clock};
};

// The clock is not put back between rows, so the second pool is built with it already at 0.5 and
// must still step once. The step time is compared exactly, because half a second of waiting must
// not leak into it.
TEST_F(WaterPoolFrameTest, SpaWaterQueuesPoolAndSpaItemsAndStepsByAThirtieth)
{
    const struct
    {
        int effect;
        int spaItems;
    } cases[] = {{5, 1}, {2, 0}};
    for (const auto& c : cases) {
        auto pool = ElementsPool(100, 100, c.effect, true);
        EXPECT_EQ(pool->HasMask(), c.effect != 5);
        clock.now = 0.5f;
        Begin();
        pool->Draw();
        EXPECT_EQ(Queued(48), 1) << c.effect;
        EXPECT_EQ(Queued(50), c.spaItems) << c.effect;
        ASSERT_EQ(Queued(47), 1) << "0.5 s since the start: one step";
        const auto* step = static_cast<const WaterSimItem*>(m_device->GetShader(47)->queued.head);
        EXPECT_EQ(step->parms.block.stepTime, 1.0f / 30.0f);
        EXPECT_EQ(step->grid[0], 100);
        // Emptying the queues lets the next row count from zero; otherwise its pool surface would
        // be the second item in slot 48.
        for (int slot : {47, 48, 50})
            m_device->GetShader(slot)->Flush();
    }
}

} // namespace
