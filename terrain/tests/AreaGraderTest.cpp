/*
 * Checks how an area grader takes its outline and settings, how the terrain update blends it into
 * the ground, and how a pick ray meets it. The ground tests share a fixture: Run lists the
 * terrain, an optional ground object and the grader, updates the terrain and clears the grader's
 * change mask; At then reads the resulting height. Settings are addressed by number: 13 amount, 14
 * level, 15 expanded taper, 16 height, 17 taper, 18 line style. Their starting values come from a
 * table shared by the class, which InitDefaultProps fills, so it is called before a grader is
 * initialised.
 */
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Rect2.h"
#include "core/WaitCursor.h"
#include "document/PersistStream.h"
#include "render/RenderContext.h"
#include "shape/Curve.h"
#include "shape/ShapeViewState.h"
#include "shape/tests/PlanView.h"
#include "objects/properties/PropList.h"
#include "terrain/AreaGrader.h"
#include "terrain/tests/TerrainFixture.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(AreaGrader, AShapeBecomesAClosedGraderWithTheDefaultsOnlyWhenGiven)
{
    AreaGrader::InitDefaultProps();
    Shape open;
    open.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, {0, 0, 0, 0}, false);
    open.autoOrient = false;
    PropList style;
    style.Set(Prop(18, 0, L"2,3.0000,1,C4278190335"));

    // TakeShape replaces the outline and leaves the settings alone, so the height and amount set
    // here must survive; InitFromShape further down fills them from the defaults.
    AreaGrader kept;
    kept.height = 5.0f;
    kept.amount = 40.0f;
    // Cleared so that a non-zero mask afterwards can only come from TakeShape.
    kept.ClearChangeMask();
    kept.TakeShape(open, AreaGrader::kClassId);
    ASSERT_EQ(kept.outline.curves.size(), 1u);
    EXPECT_TRUE(kept.outline.curves[0]->closed);
    EXPECT_EQ(kept.outline.curves[0]->points.size(), 4u);
    EXPECT_TRUE(kept.outline.autoOrient);
    EXPECT_EQ(kept.height, 5.0f);
    EXPECT_EQ(kept.amount, 40.0f);
    EXPECT_NE(kept.GetChangeMask(), 0u);
    EXPECT_FALSE(open.curves[0]->closed) << "the given shape is copied, not changed";

    AreaGrader fresh;
    fresh.InitFromShape(open, 0, &style);
    EXPECT_TRUE(fresh.outline.curves[0]->closed);
    EXPECT_EQ(fresh.height, 72.0f);
    EXPECT_EQ(fresh.amount, 100.0f);
    EXPECT_EQ(fresh.taper, 80.0f);
    EXPECT_TRUE(fresh.level);
    // The class default is another line style, so this value must have come from the given list.
    EXPECT_EQ(fresh.lineStyle, L"2,3.0000,1,C4278190335");
}

namespace {

// Ground rising along x by slope inches per inch, under everything of a later priority.
class Ramp : public Object
{
public:
    Ramp(Terrain& terrain, float slope) : m_terrain(terrain), m_slope(slope) {}
    uint32_t GetUpdatePriority() const override { return 0x04000001; }
    bool AffectsTerrain() const override { return true; }
    Box3 GetBounds3D() const override { return {0, 0, 0, 1536, 0, 1536}; }
    // The passed rectangle is ignored and the whole grid is raised. The heights are added to what
    // is there, so a second ramp needs the ground rebuilt first.
    void ApplyToTerrain(const VertexRect&) override
    {
        const VertexRect r = m_terrain.GetGridRect();
        std::vector<float> deltas(static_cast<size_t>(r.Width()) * r.Height());
        // At a slope of 0.5, column 125 gets 125 * 6 * 0.5 = 375 inches.
        for (int z = 0; z < r.Height(); ++z)
            for (int x = 0; x < r.Width(); ++x)
                deltas[x + z * r.Width()] = x * Terrain::CellWidth * m_slope;
        m_terrain.AddHeights(r, deltas.data());
    }

private:
    Terrain& m_terrain;
    float m_slope;
};

// 6-inch cells on a 1536-inch lot; the grader's outline is the square 600..900.
class AreaGraderTerrain : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        settings->TerrainResIndex = 3;
        MakeLot(1536, 1536);
        AreaGrader::InitDefaultProps();
        grader.InitFromPoints({{600, 0, 600}, {900, 0, 600}, {900, 0, 900}, {600, 0, 900}}, {0, 0, 0, 0});
        grader.SetProperty(16, L"24");
    }
    // The ground object goes in ahead of the grader. The grader's mask is cleared at the end, so a
    // test that runs twice marks the terrain again to have the whole ground rebuilt.
    void Run(Object* ground = nullptr)
    {
        std::vector<Object*> list{&terrain};
        if (ground)
            list.push_back(ground);
        list.push_back(&grader);
        Rect2 dirty = kEmptyRect2;
        std::unique_ptr<WaitCursor> wait;
        terrain.Update(list, dirty, wait);
        grader.ClearChangeMask();
    }
    float At(float x, float z) { return terrain.GetGridHeightAt({x, 0, z}); }

    AreaGrader grader;
};

}  // namespace

TEST_F(AreaGraderTerrain, HardEdgeLevelsTheInsideExactly)
{
    // At 100 nothing fades outside the outline: one cell inside (606) has the full 24, one cell
    // outside (594) stays 0. Grown by 0.1, the outline's low-x side lies at 599.9, in column 99,
    // which spans 594 to 600.
    grader.SetProperty(17, L"100");
    Run();
    EXPECT_EQ(At(750, 750), 24.0f);
    EXPECT_EQ(At(606, 606), 24.0f);
    EXPECT_EQ(At(594, 750), 0.0f);
    EXPECT_EQ(At(750, 906), 0.0f);
    // The cells the outline (grown by 0.1) crosses are cut along it.
    EXPECT_NE(terrain.GetCellPolygons(99, 125), nullptr);

    // Half the amount takes the ground half the way from 0 to 24, hence 12.
    grader.SetProperty(13, L"50");
    terrain.MarkChanged(1);
    Run();
    EXPECT_EQ(At(750, 750), 12.0f);
}

TEST_F(AreaGraderTerrain, UnlevelledPlaneFollowsTheGroundAlongTheOutline)
{
    grader.SetProperty(14, L"0");
    grader.SetProperty(17, L"100");
    Ramp gentle(terrain, 0.5f);
    Run(&gentle);
    // At x = 750 the ramp stands at 375, so the graded plane is at 375 + 24 = 399.
    for (float x : {624.0f, 750.0f, 876.0f})
        EXPECT_NEAR(At(x, 750), x * 0.5f + 24.0f, 0.01f) << x;

    // Too steep a plane (n.y 0.196) grades nothing.
    Ramp steep(terrain, 5.0f);
    grader.MarkChanged(1);
    terrain.MarkChanged(1);
    Run(&steep);
    // This is the bare ramp, 750 * 5, without the 24 on top. The normal's y comes from 1 / sqrt(1
    // + 25).
    EXPECT_NEAR(At(750, 750), 3750.0f, 0.01f);
}

// Going outwards from the side at 600, the height is still above 20 at 588, somewhere between 0
// and 24 at 570, and exactly 0 at 522.
TEST_F(AreaGraderTerrain, TaperFadesOutsideTheOutline)
{
    Run();  // taper 80
    for (float inside : {620.0f, 700.0f, 750.0f})
        EXPECT_NEAR(At(inside, 750), 24.0f, 1e-4f) << inside;
    EXPECT_GT(At(600 - 12, 750), 20.0f);  // full weight, softened by the smoothing
    for (float out : {600.0f - 78, 600.0f - 120, 900.0f + 78})
        EXPECT_EQ(At(out, 750), 0.0f) << out;
    EXPECT_GT(At(600 - 30, 750), 0.0f);
    EXPECT_LT(At(600 - 30, 750), 24.0f);
}

TEST_F(AreaGraderTerrain, ExpandedTaperWidensTheBounds)
{
    grader.SetProperty(17, L"0");
    grader.SetProperty(15, L"1");
    // No terrain update runs in this test, so the bounds are brought up to date by hand. Taper 0
    // with the expanded area reaches 504 inches past the outline: from 96 to 1404.
    grader.Rebuild();
    const Box3 b = grader.GetBounds3D();
    EXPECT_NEAR(b.minX, 600 - 504, 1e-3f);
    EXPECT_NEAR(b.maxZ, 900 + 504, 1e-3f);
}

TEST_F(AreaGraderTerrain, CrossedOutlineLeavesTheGround)
{
    // The two diagonals cross at (750, 750) and leave a lobe on either side along x. (700, 750)
    // lies inside one lobe and (750, 700) in the gap between them; both must stay at 0. The list
    // is built here because Run would add the fixture's own grader.
    AreaGrader eight;
    eight.InitFromPoints({{600, 0, 600}, {900, 0, 900}, {900, 0, 600}, {600, 0, 900}}, {0, 0, 0, 0});
    eight.SetProperty(16, L"24");
    std::vector<Object*> list{&terrain, &eight};
    Rect2 dirty = kEmptyRect2;
    std::unique_ptr<WaitCursor> wait;
    terrain.Update(list, dirty, wait);
    EXPECT_TRUE(eight.selfIntersecting);
    EXPECT_EQ(At(750, 700), 0.0f);
    EXPECT_EQ(At(700, 750), 0.0f);
}

TEST(AreaGrader, DesignFileKeys)
{
    AreaGrader::InitDefaultProps();
    AreaGrader g;
    g.InitFromPoints({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, {0, 0, 0});
    g.SetProperty(13, L"40");
    g.SetProperty(14, L"0");
    g.SetProperty(15, L"1");
    g.SetProperty(16, L"-12.5");
    g.updatePriority = 0x04000020;
    PersistStream out;
    g.Save(out);
    const std::wstring text = out.Text();
    EXPECT_NE(text.find(L"Version=304"), std::wstring::npos);
    {
        PersistStream in(text);
        AreaGrader h;
        h.Load(in);
        EXPECT_EQ(h.amount, 40.0f);
        EXPECT_FALSE(h.level);
        EXPECT_TRUE(h.expandTaperArea);
        EXPECT_EQ(h.height, -12.5f);
        EXPECT_EQ(h.updatePriority, 0x04000020u);
        ASSERT_EQ(h.outline.curves.size(), 1u);
        EXPECT_EQ(h.outline.curves[0]->points.size(), 3u);
    }
    {
        // NaN gives 100, and 1e9 is cut to 100 rather than replaced by the default taper of 80.
        // 305419896 is 0x12345678: its low 24 bits are kept under a top byte of 0x04, giving
        // 0x04345678 = 70538872.
        PersistStream in(L"Amount=nan\nTaper=1e9\nUpdatePriority=305419896\n");
        AreaGrader h;
        // Set beforehand to show that a key absent from the text resets the field instead of
        // leaving it.
        h.expandTaperArea = true;
        h.Load(in);
        EXPECT_EQ(h.amount, 100.0f);
        EXPECT_EQ(h.taper, 100.0f);
        EXPECT_EQ(h.updatePriority, 70538872u);
        EXPECT_FALSE(h.expandTaperArea);
    }
}

TEST(AreaGrader, NewGradersTakeTheClassDefaults)
{
    AreaGrader::InitDefaultProps();
    PropList& table = AreaGrader::DefaultProps();
    EXPECT_EQ(table[0].value, L"Add Area Grader");
    EXPECT_EQ(table.ValueOf(16), L"72.000000");
    EXPECT_EQ(table.ValueOf(18), L"1,2.0000,1,C4281479780");
    AreaGrader g;
    g.InitFromPoints({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, {0, 0, 0});
    EXPECT_EQ(g.amount, 100.0f);
    EXPECT_EQ(g.height, 72.0f);
    EXPECT_EQ(g.taper, 80.0f);
    EXPECT_TRUE(g.level);
    EXPECT_FALSE(g.expandTaperArea);

    // The tool's defaults panel changes what the next grader starts with.
    table.SetFloat(16, 30.0f);
    table.SetInt(14, 0);
    AreaGrader h;
    h.InitFromPoints({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, {0, 0, 0});
    EXPECT_EQ(h.height, 30.0f);
    EXPECT_FALSE(h.level);
    // The table outlives this test, so the changed values are put back for whatever runs later in
    // the same process.
    table.SetFloat(16, 72.0f);
    table.SetInt(14, 1);

    PropList rows;
    g.GetProps(rows);
    EXPECT_EQ(rows[0].value, L"Area Grader");
    EXPECT_EQ(rows.ValueOf(16), L"72.000000");
    EXPECT_EQ(rows.ValueOf(14), L"1");
}

TEST_F(AreaGraderTerrain, TheGroundInsideTheOutlinePicksTheGraderJustBeforeTheTerrain)
{
    grader.SetProperty(17, L"100");
    Run();
    // The outline is picked within 14 pixels of a plan view, 1 inch a pixel.
    RenderContext view = OnePixelPlanView();
    ShapeViewState::Current() = ShapeViewState();
    ShapeViewState::Current().view = &view;
    // Item -1 is the ground inside, 0 the outline. (610, 890) is 10 inches from two sides, within
    // reach of the outline, yet gives the ground; (590, 750), 10 inches outside, gives the
    // outline.
    struct Case
    {
        float x, z;
        int item; // -2: no hit
    } cases[] = {{750, 750, -1}, {610, 890, -1}, {590, 750, 0}, {500, 750, -2}, {1200, 1200, -2}};
    for (const Case& c : cases) {
        // A fresh query for each case keeps an earlier hit from carrying over.
        PickQuery q{};
        PickQuery::Init(q, {c.x, 1000, c.z}, {c.x, -1000, c.z}, 0);
        grader.IntersectRay(q);
        EXPECT_EQ(q.Hit && q.HitObject == &grader ? q.HitItem : -2, c.item) << c.x << ", " << c.z;
        if (c.item == -1) {
            // The ray starts at 1000 and meets the ground at 24, after 976 inches; the grader
            // reports 975, one inch nearer than the terrain.
            EXPECT_NEAR(q.HitDist, 1000.0f - 24.0f - 1.0f, 0.01f);
        }
    }
    // The shared state points at the local view, so it is reset before that view goes out of
    // scope.
    ShapeViewState::Current() = ShapeViewState();
}
