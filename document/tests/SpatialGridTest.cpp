#include "core/Mat4.h"
#include "core/Polyline.h"
#include "document/GroundProbes.h"
#include "document/SpatialGrid.h"
#include "document/tests/DesignFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// The lot of 3000 x 3000 inches at the auto resolution has 6-inch cells: 512 cells, 8 x 8 tiles
// of 375 inches.
class Grid : public DesignFixture
{
protected:
    SpatialGrid& grid() { return *scene->GetGrid(); }
    static std::vector<int> Cells(const Object* o) { return {o->GridCells, o->GridCells + 4}; }
    PickQuery Ray(Vec3 a, Vec3 b, uint32_t flags = 0x80000, int mode = 0)
    {
        PickQuery q;
        PickQuery::Init(q, a, b, flags, nullptr, nullptr, nullptr, mode);
        return q;
    }
};

TEST_F(Grid, CellsFollowTheTerrainTiles)
{
    EXPECT_EQ(grid().CountX(), scene->GetTerrain()->TileCountX());
    EXPECT_EQ(grid().CountZ(), 8);
    EXPECT_FLOAT_EQ(Terrain::TileWidth, 375.0f);
}

TEST_F(Grid, ObjectsTakeTheCellsTheirBoundsOverlap)
{
    struct Case
    {
        const char* what;
        Box3 box;
        std::vector<int> cells;
    } cases[] = {
        {"inside one cell", {400, 0, 400, 500, 9, 500}, {1, 1, 2, 2}},
        {"across four cells", {700, 0, 700, 800, 9, 800}, {1, 1, 3, 3}},
        {"zero width in x", {400, 0, 400, 400, 9, 500}, {1, 1, 2, 2}},
        {"on a cell border", {750, 0, 400, 750, 9, 500}, {2, 1, 3, 2}},
        {"reaching the far edge", {2900, 0, 400, 3000, 9, 500}, {0, 0, 1, 1}},
        {"outside the lot", {-50, 0, 400, -10, 9, 500}, {0, 0, 1, 1}},
        {"without bounds", kEmptyBox3, {0, 0, 1, 1}},
        {"far beyond the lot", {3.4e24f, 0, 400, 3.5e24f, 9, 500}, {0, 0, 1, 1}},
        {"far before the lot", {-3e38f, 0, -3e38f, 400, 9, 400}, {0, 0, 1, 1}},
        {"infinite", {-INFINITY, 0, 0, INFINITY, 9, 400}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        TestBox* box = AddBox(c.box);
        Settle();
        EXPECT_EQ(Cells(box), c.cells) << c.what;
        scene->RemoveObject(box);
        EXPECT_EQ(box->GridCells[0], 2147483647) << c.what;
    }
}

TEST_F(Grid, MovingWithinTheCellsKeepsTheRectangle)
{
    TestBox* box = AddBox({400, 0, 400, 500, 9, 500});
    Settle();
    box->box = {410, 0, 410, 510, 9, 510};
    box->MarkChanged(1);
    Settle();
    EXPECT_EQ(Cells(box), (std::vector<int>{1, 1, 2, 2}));
    box->box = {800, 0, 400, 900, 9, 500};
    box->MarkChanged(1);
    Settle();
    EXPECT_EQ(Cells(box), (std::vector<int>{2, 1, 3, 2}));
    // Gone from its old cell: a ray through it finds nothing there now.
    PickQuery q = Ray({450, 100, 450}, {450, -100, 450});
    scene->PickRay(q);
    EXPECT_FALSE(q.Hit);
}

TEST_F(Grid, RaysOfferOnlyTheObjectsOfTheCellsTheyCross)
{
    TestBox* onPath = AddBox({100, 0, 100, 150, 40, 150});
    TestBox* beside = AddBox({100, 0, 2500, 150, 40, 2550});
    TestBox* across = AddBox({300, 0, 100, 1200, 40, 150});  // three cells, offered once
    TestBox* outside = AddBox({-100, 0, 100, -50, 40, 150});  // cell (0, 0): always offered
    Settle();
    PickQuery q = Ray({10, 20, 120}, {2990, 20, 125});
    scene->PickRay(q);
    EXPECT_TRUE(q.Hit);
    EXPECT_EQ(q.HitObject, onPath);
    EXPECT_EQ(onPath->offered, 1);
    EXPECT_EQ(across->offered, 1);
    EXPECT_EQ(outside->offered, 1);
    EXPECT_EQ(beside->offered, 0);

    // A query that already holds a hit returns at once.
    scene->PickRay(q);
    EXPECT_EQ(across->offered, 1);
}

TEST_F(Grid, RayOutsideTheLotStillMeetsTheGroundPlane)
{
    TestBox* outside = AddBox({-600, 0, -600, -500, 40, -500});
    Settle();
    PickQuery q = Ray({-800, 100, -800}, {-800, -100, -800}, 0x10000 | 0x80000, 2);
    scene->PickRay(q);
    EXPECT_EQ(outside->offered, 1);
    ASSERT_TRUE(q.Hit);
    EXPECT_EQ(q.HitObject, static_cast<Object*>(scene->GetTerrain()));
    EXPECT_FLOAT_EQ(q.HitPoint.y, 0.0f);
}

// A ray from far off (farther than floats can place a hit) walks only the cells it crosses
// over the lot, offering their objects, and ends; one not a number walks nothing.
TEST_F(Grid, RaysFromFarOffWalkOnlyTheLot)
{
    TestBox* onPath = AddBox({100, 0, 100, 150, 40, 150});
    TestBox* beside = AddBox({100, 0, 2500, 150, 40, 2550});
    TestBox* outside = AddBox({-100, 0, 100, -50, 40, 150});
    TestBox* further = AddBox({1000, 0, 100, 1050, 40, 150});  // cell (2, 0), reached by the walk
    Settle();
    PickQuery q = Ray({-3e30f, 20, 120}, {2990, 20, 120}, 0x80000, 2);  // cells by their plan area
    scene->PickRay(q);
    EXPECT_EQ(onPath->offered, 1);
    EXPECT_EQ(further->offered, 1);
    EXPECT_EQ(outside->offered, 1);
    EXPECT_EQ(beside->offered, 0);

    for (const Vec3& far : {Vec3{1e30f, 100, 1e30f}, Vec3{NAN, 100, 0}, Vec3{INFINITY, 100, 0}}) {
        PickQuery down = Ray(far, {far.x, -100, far.z}, 0x10000 | 0x80000, 2);
        scene->PickRay(down);  // ends at once, whatever it meets
    }
    EXPECT_EQ(beside->offered, 0);
}

TEST_F(Grid, RaysHitTheTerrainInsideTheLot)
{
    Terrain* terrain = scene->GetTerrain();
    // A bump of 24 inches around one vertex.
    const int c = 100, r = 200;
    // The update rebuilds heights from the shaping objects, so the bump goes in after it.
    Settle();
    terrain->HeightAt(c, r) = 24.0f;
    terrain->UpdateBounds();
    const Vec3 at{c * Terrain::CellWidth, 0, r * Terrain::CellDepth};
    EXPECT_NEAR(GetGroundHeightAt(at), 24.0f, 1e-3f);
    EXPECT_NEAR(GetGroundHeightAt({at.x + Terrain::CellWidth / 2, 0, at.z}), 12.0f, 1e-3f);
    // A slanted ray across tiles meets the flat ground where it crosses y = 0.
    PickQuery q = Ray({10, 300, 10}, {2000, -300, 1000}, 0x10000, 0);
    scene->PickRay(q);
    ASSERT_TRUE(q.Hit);
    EXPECT_NEAR(q.HitPoint.x, 1005.0f, 0.5f);
    EXPECT_NEAR(q.HitPoint.y, 0.0f, 1e-3f);
}

TEST_F(Grid, GroundProbesStandOnWhatOthersBuildOn)
{
    TestBox* patio = AddBox({500, 0, 500, 700, 30, 700}, 0x0B000000);
    patio->SetStateBits(Object::StateGroundLike, true);
    TestBox* plant = AddBox({800, 0, 800, 850, 60, 850}, 0x15000000);
    Settle();
    EXPECT_FLOAT_EQ(GetGroundHeightAt({600, 0, 600}), 30.0f);
    EXPECT_NEAR(GetGroundHeightAt({600, 0, 600}, patio), 0.0f, 1e-4f);
    EXPECT_NEAR(GetGroundHeightAt({820, 0, 820}), 0.0f, 1e-4f);  // plants are no ground
    EXPECT_EQ(plant->offered, 0);
    EXPECT_FLOAT_EQ(LowestGroundUnderPoints({{600, 0, 600}, {650, 0, 650}}), 30.0f);
    EXPECT_NEAR(LowestGroundUnderPoints({{600, 0, 600}, {5000, 0, 5000}}), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(LowestGroundUnderPoints({}), 0.0f);
}

TEST_F(Grid, WallAreaIsSampledOncePerInchAboveTheGround)
{
    EXPECT_FLOAT_EQ(ExposedFaceArea({{100, 12, 100}, {201, 12, 100}}, 0), 100 * 12);
    EXPECT_FLOAT_EQ(ExposedFaceArea({{100, 12, 100}, {201, 12, 100}}, 5), 100 * 7);
    EXPECT_FLOAT_EQ(ExposedFaceArea({{100, 12, 100}, {101, 12, 100}}, 0), 0);
}

TEST_F(Grid, SplineGroundModesDropPointsOntoTheirGround)
{
    Terrain* terrain = scene->GetTerrain();
    const int c = 100, r = 200;
    AddBox({500, 0, 500, 700, 30, 700}, 0x0B000000)->SetStateBits(Object::StateGroundLike, true);
    AddBox({1000, 0, 1000, 1200, 40, 1200}, 0x0B000000)->SetStateBits(Object::StateModelsStandOn, true);
    AddBox({1500, 0, 1500, 1700, 50, 1700}, 0x15000000);
    Settle();
    // The update rebuilds heights from the shaping objects, so the bump goes in after it.
    terrain->HeightAt(c, r) = 24.0f;
    terrain->UpdateBounds();

    const Vec3 bump{c * Terrain::CellWidth, 7, r * Terrain::CellDepth};
    struct Case
    {
        const char* what;
        Vec3 at;
        int mode;
        float y;
    } cases[] = {
        {"height kept", bump, SplineKeepHeight, 7},
        {"flat", bump, SplineFlat, 0},
        {"unknown mode keeps", bump, 9, 7},
        {"terrain", bump, SplineOnTerrain, 24},
        {"terrain under a patio", {600, 7, 600}, SplineOnTerrain, 0},
        {"patio", {600, 7, 600}, SplineOnBuiltGround, 30},
        {"deck not built on", {1100, 7, 1100}, SplineOnBuiltGround, 0},
        {"deck", {1100, 7, 1100}, SplineOnStandingGround, 40},
        {"plain object is no ground", {1600, 7, 1600}, SplineOnStandingGround, 0},
        {"plain object without filter", {1600, 7, 1600}, SplineOnGroundFiltered, 50},
        {"patio among every object", {600, 7, 600}, SplineOnGroundFiltered, 30},
        {"outside the lot nothing is hit", {5000, 7, 5000}, SplineOnStandingGround, 0},
    };
    for (const Case& k : cases) {
        // Two equal control points give one sample on the spot.
        std::vector<Vec3> out;
        SplinePoints({k.at, k.at}, nullptr, out, false, nullptr, k.mode, 2, false, &GroundHeightForSplineMode);
        ASSERT_EQ(out.size(), 1u) << k.what;
        EXPECT_NEAR(out[0].y, k.y, 1e-3f) << k.what;
        EXPECT_FLOAT_EQ(out[0].x, k.at.x) << k.what;
    }
}

// A sun straight above the lot: light x is world x, light y world z, and light depth the drop
// from a height of 1000.
Mat4 LightFromAbove()
{
    Mat4 m = kIdentityMatrix;
    m[5] = 0;
    m[6] = -1;
    m[9] = 1;
    m[10] = 0;
    m[14] = 1000;
    return m;
}

TEST_F(Grid, TheLightBoxCollectsEachCasterOnceWithItsDepth)
{
    TestBox* inside = AddBox({100, 0, 100, 150, 40, 150});
    TestBox* across = AddBox({300, 0, 100, 1200, 60, 150}); // three cells, collected once
    TestBox* far = AddBox({100, 0, 2500, 150, 90, 2550});
    TestBox* hidden = AddBox({120, 0, 120, 140, 80, 140});
    TestBox* noShadow = AddBox({120, 0, 120, 140, 80, 140});
    Settle();
    hidden->SetStateBits(Object::StateHidden, true);
    noShadow->AdvFlags &= ~Object::AdvCastShadows;

    std::vector<Object*> list;
    float range[2] = {9999999.0f, -9999999.0f};
    const Box3 box = {0, 0, -9999999.0f, 1000, 1000, 9999999.0f};
    grid().CollectInVolume(list, LightFromAbove(), box, range, false);
    EXPECT_EQ(std::count(list.begin(), list.end(), inside), 1);
    EXPECT_EQ(std::count(list.begin(), list.end(), across), 1);
    EXPECT_EQ(std::count(list.begin(), list.end(), far), 0);
    EXPECT_EQ(std::count(list.begin(), list.end(), hidden), 0);
    EXPECT_EQ(std::count(list.begin(), list.end(), noShadow), 0);
    // The tallest caster inside reaches 60 above the ground: 940 from the light; the ground
    // lies at 1000.
    EXPECT_FLOAT_EQ(range[0], 940);
    EXPECT_FLOAT_EQ(range[1], 1000);

    // A second query collects the same objects again; a box that misses every cell in depth
    // (with the full test) collects none and leaves the range alone.
    list.clear();
    grid().CollectInVolume(list, LightFromAbove(), box, range, false);
    EXPECT_EQ(std::count(list.begin(), list.end(), inside), 1);
    list.clear();
    float untouched[2] = {9999999.0f, -9999999.0f};
    grid().CollectInVolume(list, LightFromAbove(), {0, 0, 0, 1000, 1000, 100}, untouched, true);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(untouched[0], 9999999.0f);
    EXPECT_EQ(untouched[1], -9999999.0f);
}

// The grid knows whether a ray of the pick flags may meet anything but the terrain: what others
// build on for 0x20000, also what models stand on for 0x40000, any object for 0x80000. Objects
// over several cells count as they leave, and one whose states change while it is in the grid
// leaves as the kind it came in as.
TEST_F(Grid, ItKnowsWhichProbesMayMeetItsObjects)
{
    Settle();
    struct Expect
    {
        const char* state;
        bool ground, stand;
    };
    auto check = [&](const Expect& e) {
        EXPECT_EQ(grid().MayHitObjects(0x30000), e.ground) << e.state;
        EXPECT_EQ(grid().MayHitObjects(0x70000), e.stand) << e.state;
        EXPECT_TRUE(grid().MayHitObjects(0x90000) || !e.stand) << e.state;
    };
    check({"a new design", false, false});
    TestBox* plain = AddBox({100, 0, 100, 900, 20, 900}); // over four cells
    Settle();
    check({"a plain object", false, false});
    EXPECT_TRUE(grid().MayHitObjects(0x90000));
    TestBox* patio = AddBox({500, 0, 500, 700, 30, 700}, 0x0B000000);
    patio->SetStateBits(Object::StateGroundLike, true);
    TestBox* deck = AddBox({1000, 0, 1000, 1200, 40, 1200}, 0x0B000000);
    deck->SetStateBits(Object::StateModelsStandOn, true);
    Settle();
    check({"a patio and a deck", true, true});
    scene->RemoveObject(patio);
    check({"the deck alone", false, true});
    scene->RemoveObject(deck);
    check({"neither", false, false});
    plain->SetStateBits(Object::StateGroundLike, true);
    scene->RemoveObject(plain);
    check({"the plain object gone as it came", false, false});
    EXPECT_FALSE(grid().MayHitObjects(0x30000));
}
