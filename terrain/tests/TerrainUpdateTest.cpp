/*
 * Runs terrain updates over a list of objects and checks which modifiers are applied, in what
 * order, and what heights, normals and edge geometry result. The list holds the terrain first and
 * then the fake modifiers, which count the calls they get. A test marks objects as changed, calls
 * Run, and compares the counters and heights. Run clears the modifiers' change masks afterwards,
 * so the next Run sees only modifiers marked since then.
 */
#include "core/WaitCursor.h"
#include "terrain/tests/TerrainFixture.h"

#include <vector>

namespace {

// A terrain modifier that adds a constant over its plan box, writing its whole area, and notes
// what it saw.
class FakeModifier : public Object
{
public:
    FakeModifier(uint32_t priority, const Box3& box, float add) : m_priority(priority), m_box(box), m_add(add)
    {
        // A new modifier must not count as changed by itself; tests mark the ones they want
        // updated.
        ClearChangeMask();
    }
    Terrain* terrain = nullptr;
    int applied = 0, built = 0, prepared = 0, runs = 0;
    float seenBefore = 0;  // height under its centre before it applied
    bool affects = true;

    uint32_t GetUpdatePriority() const override { return m_priority; }
    bool AffectsTerrain() const override { return affects; }
    Box3 GetBounds3D() const override { return m_box; }
    void PrepareTerrainEffect() override { ++prepared; }
    void PrepareTerrainRun() override { ++runs; }
    void BuildTerrainOffsets(const VertexRect&) override { ++built; }
    void ApplyToTerrain(const VertexRect&) override
    {
        ++applied;
        // The rectangle passed in is ignored: the modifier always writes the cells under its own
        // box. The terrain therefore has to reset and reapply overlapping modifiers as a whole for
        // the sums to stay right.
        const VertexRect r = terrain->GetCellRect({m_box.minX, m_box.minZ, m_box.maxX, m_box.maxZ});
        const float cx = (m_box.minX + m_box.maxX) / 2 * Terrain::CellsPerUnitX;
        const float cz = (m_box.minZ + m_box.maxZ) / 2 * Terrain::CellsPerUnitZ;
        // Sampled before AddHeights below, so the value holds what earlier modifiers left and not
        // this one's own addition.
        seenBefore = terrain->GetHeightInCell(static_cast<int>(cx), static_cast<int>(cz), cx, cz);
        // AddHeights gets a bare pointer, so the buffer must be as large as r. The cast makes the
        // product a size_t rather than an int.
        std::vector<float> deltas(static_cast<size_t>(r.Width()) * r.Height(), m_add);
        terrain->AddHeights(r, deltas.data());
    }

private:
    uint32_t m_priority;
    Box3 m_box;
    float m_add;
};

class TerrainUpdate : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        MakeLot(1920, 1920);  // 8 x 8 tiles
        list.push_back(&terrain);
    }
    // The list holds plain pointers while mods owns the objects. Each object has its own
    // allocation, so the returned reference stays valid when later calls make the vectors grow.
    FakeModifier& Add(uint32_t priority, const Box3& box, float add)
    {
        mods.push_back(std::make_unique<FakeModifier>(priority, box, add));
        mods.back()->terrain = &terrain;
        list.push_back(mods.back().get());
        return *mods.back();
    }
    // Update widens the local copy of the rectangle in place, and the return value shows the
    // caller how far it grew.
    Rect2 Run(Rect2 dirty = kEmptyRect2)
    {
        std::unique_ptr<WaitCursor> wait;
        terrain.Update(list, dirty, wait);
        for (auto& m : mods)
            m->ClearChangeMask();
        return dirty;
    }
    float HeightAtWorld(float x, float z) { return terrain.GetGridHeightAt({x, 0, z}); }

    std::vector<std::unique_ptr<FakeModifier>> mods;
    std::vector<Object*> list;
};

}  // namespace

TEST_F(TerrainUpdate, NothingDirtyChangesNothing)
{
    Add(0x04000001, {100, -5, 100, 300, 5, 300}, 2);
    const int revision = terrain.GetRevision();
    Run();
    EXPECT_EQ(terrain.GetRevision(), revision);
    // Being in the list is not enough: with no change marked and an empty rectangle the modifier
    // is left alone, and its 2 never reaches the ground.
    EXPECT_EQ(mods[0]->applied, 0);
    EXPECT_FLOAT_EQ(HeightAtWorld(200, 200), 0);
}

TEST_F(TerrainUpdate, OverlappingModifiersApplyInPriorityOrder)
{
    FakeModifier& low = Add(0x04000001, {100, -5, 100, 400, 5, 400}, 2);
    FakeModifier& high = Add(0x04000002, {200, -5, 200, 300, 5, 300}, 3);
    terrain.MarkChanged(1);  // a new lot: everything once
    Run();
    // The point (250, 250) lies in both boxes and gets 2 + 3; (150, 150) lies only in the lower
    // one.
    EXPECT_FLOAT_EQ(HeightAtWorld(250, 250), 5);
    EXPECT_FLOAT_EQ(HeightAtWorld(150, 150), 2);
    EXPECT_FLOAT_EQ(high.seenBefore, 2);  // saw the lower one's heights
    EXPECT_EQ(low.applied, 1);
    EXPECT_EQ(low.built, 1);
    EXPECT_EQ(low.runs, 1);

    // Only the higher one changed: the lower one it overlaps is drawn in and applied again,
    // and the heights come out the same, not doubled.
    high.MarkChanged(1);
    Run();
    EXPECT_EQ(low.applied, 2);
    EXPECT_EQ(high.applied, 2);
    // The ground under the rectangle has to go back to its base before both are applied again.
    // Adding 2 + 3 to the old heights would give 10, and reapplying only the higher one without a
    // reset would give 8.
    EXPECT_FLOAT_EQ(HeightAtWorld(250, 250), 5);
    EXPECT_FLOAT_EQ(HeightAtWorld(150, 150), 2);
}

TEST_F(TerrainUpdate, AChangeReappliesTheChainItOverlaps)
{
    terrain.MarkChanged(1);
    FakeModifier& a = Add(0x04000001, {100, -5, 100, 300, 5, 300}, 1);
    // Overlaps the first box between 250 and 300 and the third between 850 and 900. The first and
    // third do not touch, so the third is reached only if the widening goes on from the already
    // widened area.
    FakeModifier& b = Add(0x04000002, {250, -5, 250, 900, 5, 900}, 1);
    FakeModifier& c = Add(0x04000003, {850, -5, 850, 1200, 5, 1200}, 1);
    FakeModifier& far = Add(0x04000004, {1500, -5, 1500, 1600, 5, 1600}, 1);
    // Covers the whole lot at a much higher priority value. If the widening took it in, the
    // rectangle would grow to the whole lot and the far modifier would be applied again too.
    FakeModifier& late = Add(0x07000000, {0, -5, 0, 1920, 5, 1920}, 1);
    Run();
    EXPECT_EQ(far.applied, 1);
    EXPECT_EQ(late.prepared, 0);  // never drawn in by the widening
    a.MarkChanged(1);
    const Rect2 dirty = Run();
    EXPECT_EQ(a.applied, 2);
    EXPECT_EQ(b.applied, 2);
    EXPECT_EQ(c.applied, 2);
    EXPECT_EQ(far.applied, 1);
    // The rectangle ends as the union of the three chained boxes, from the first one's 100 to the
    // third one's 1200.
    EXPECT_FLOAT_EQ(dirty.minX, 100);
    EXPECT_FLOAT_EQ(dirty.maxX, 1200);
    // The first two add 1 each here. The whole-lot modifier also covers this point, and a 3 would
    // show that it had been applied.
    EXPECT_FLOAT_EQ(HeightAtWorld(270, 270), 2);
    EXPECT_FLOAT_EQ(HeightAtWorld(1550, 1550), 1);
}

TEST_F(TerrainUpdate, EdgeGeometryIsRebuiltOnlyFromTheBorder)
{
    FakeModifier& middle = Add(0x04000001, {900, -5, 900, 1000, 5, 1000}, 4);
    // Reaches x = 1920, the lot's border, while the other box ends far inside. Only a change to
    // this one may renew the edge geometry.
    FakeModifier& edge = Add(0x04000002, {1800, -5, 100, 1920, 5, 200}, 4);
    terrain.MarkChanged(1);
    Run();
    const uint32_t generation = terrain.GetEdgeGeneration();
    EXPECT_FALSE(terrain.GetSkirt().empty());
    EXPECT_EQ(terrain.GetOuterGround().size(), 8u);
    const int revision = terrain.GetRevision();
    middle.MarkChanged(1);
    Run();
    EXPECT_EQ(terrain.GetEdgeGeneration(), generation);
    // One update raises the revision by exactly one, even when the edge geometry is kept.
    EXPECT_EQ(terrain.GetRevision(), revision + 1);
    edge.MarkChanged(1);
    Run();
    EXPECT_GT(terrain.GetEdgeGeneration(), generation);
    // The skirt reaches 0.2 past the raised edge.
    float highest = 0;
    for (const Vec3& p : terrain.GetSkirt())
        highest = std::max(highest, p.y);
    EXPECT_FLOAT_EQ(highest, 4.2f);
}

TEST_F(TerrainUpdate, FlatSettingIgnoresModifiers)
{
    FakeModifier& m = Add(0x04000001, {100, -5, 100, 300, 5, 300}, 2);
    settings->TerrainResIndex = 1;
    terrain.MarkChanged(1);
    // Both are marked so that the update has work to do; the modifier is then skipped because of
    // the setting and not for lack of a change.
    m.MarkChanged(1);
    Run();
    EXPECT_EQ(m.applied, 0);
    EXPECT_FLOAT_EQ(HeightAtWorld(200, 200), 0);
    EXPECT_EQ(terrain.Normals()[100], PackNormal({0, 1, 0}));
}

TEST_F(TerrainUpdate, NormalsUnderWideSplitAreasPointUp)
{
    terrain.MarkChanged(1);
    FakeModifier& m = Add(0x04000001, {100, -5, 100, 300, 5, 300}, 2);
    Run();
    // A large block of split cells, far more than ten fill passes reach into.
    for (int r = 10; r < 90; ++r)
        for (int c = 10; c < 90; ++c)
            terrain.SplitCell(c, r);
    terrain.ComputeNormals(false);
    const int vx = terrain.VertexCountX();
    // The split block spans vertices 10 to 90, so this one is 40 cells from the nearest side. Ten
    // passes that move inwards one vertex at a time would not get here, yet it must still have an
    // upright normal.
    EXPECT_EQ(terrain.Normals()[50 + 50 * vx], PackNormal({0, 1, 0}));
    // A packed value of 0 would mean a vertex that was left without a normal.
    for (int i = 0; i < terrain.VertexCount(); ++i)
        ASSERT_NE(terrain.Normals()[i], 0u) << i;
    (void)m;
}
