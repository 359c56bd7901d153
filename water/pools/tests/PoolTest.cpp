// A pool as an object: its class table, rows, keys, placement and water pick.
#include "core/PickQuery.h"
#include "document/PersistStream.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Model.h"
#include "shape/Curve.h"
#include "terrain/tests/TerrainFixture.h"
#include "water/pools/Pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The corners run in order around a 240 by 480 rectangle in the plane y = 0. Expected numbers
// further down rest on these sizes: bounds reaching 15 past the edges end at 255 and 495, and a
// ray at x 120, z 240 goes through the middle.
const std::vector<Vec3> kRectangle{{0, 0, 0}, {240, 0, 0}, {240, 0, 480}, {0, 0, 480}};

// Keep design declared before guard: members are built in declaration order and destroyed in
// reverse, so guard receives a finished host and is gone before the host is. Both already exist
// when googletest calls SetUp.
class PoolFixture : public TerrainFixture
{
protected:
    void SetUp() override
    {
        // Googletest calls just this override, so the base set-up has to be called by hand, and
        // before the lot is made.
        TerrainFixture::SetUp();
        MakeLot(2400, 2400);
    }
    // The rectangle: Bullnose coping 3 high with 1 of overhang, walls 12, 36 deep.
    void MakeRectangle(Pool& pool)
    {
        Shape drawn;
        drawn.SetFromPoints(kIdentityMatrix, kRectangle, {0, 0, 0, 0}, true);
        pool.AssignShape(drawn, 0, nullptr);
        // These are plain field writes, and geometry follows when a test calls Rebuild. Tests that
        // count on a certain depth call ResetDepthProfile between the two.
        pool.CopingType = 2;
        pool.CopingHeight = 3;
        pool.CopingOverhang = 1;
        pool.WallWidth = 12;
        pool.Height = 0;
    }
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
};

// Finds a whole key and returns the index of the newline before it, or npos. The newline keeps
// "Height" from matching inside "CopingHeight", and the "=" keeps a key from matching a longer one
// that starts the same. A key at the very start of the text has no newline before it and is not
// found.
size_t KeyAt(const std::wstring& text, const wchar_t* key, size_t from = 0)
{
    return text.find(std::wstring(L"\n") + key + L"=", from);
}

} // namespace

TEST_F(PoolFixture, ConstructorValues)
{
    Pool pool;
    EXPECT_EQ(pool.WallWidth, 12.0f);
    EXPECT_EQ(pool.CopingType, 2u);
    EXPECT_EQ(pool.CopingHeight, 3.0f);
    EXPECT_EQ(pool.CopingOverhang, 1.0f);
    EXPECT_EQ(pool.NegEdgeWater, 2);
    EXPECT_EQ(pool.WaterEffect, 2);
    EXPECT_EQ(pool.WaterColor, 0xFFFFFFFFu);
    EXPECT_TRUE(pool.UseOverlapTile && pool.UseOverlapFinish && pool.AddTile && pool.SingleTile);
    EXPECT_EQ(pool.finishMaterial.material3D.texture, L"data\\washes\\solid78.jpg");
    EXPECT_EQ(pool.copingMaterial.material3D.texture, L"data\\pool\\coping\\Rust.jpg");
    EXPECT_EQ(pool.wallMaterial.texture, L"data\\retwall\\stone500.jpg");
    EXPECT_EQ(pool.vanishingMaterial.texture, L"data\\pool\\tile\\Tile347.jpg");
    EXPECT_EQ(pool.tileMaterial.texture, L"data\\pool\\tile\\Tile703.jpg");
    // A failure prints the bit in decimal, so 0x400 shows as 1024.
    for (uint32_t bit : {0x400u, 0x1000u, 0x4000u, 0x100000u})
        EXPECT_TRUE(pool.HasState(bit)) << bit;
    EXPECT_EQ(pool.GetChangeReach(), 2);
}

TEST_F(PoolFixture, ClassTable)
{
    // Fills the class table first, so the test does not depend on another test having done it.
    Pool::InitDefaultProps();
    const PropList& table = Pool::DefaultProps();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table[0].id, 11);
    EXPECT_EQ(table[0].value, L"Add Pool");
    // Rows hold text and are compared as text, so the six decimals of the float rows are part of
    // what is checked.
    const struct
    {
        int id;
        const wchar_t* value;
    } values[] = {
        {13, L"0.000000"}, {14, L"12.000000"}, {15, L"4294967295"}, {16, L"2"},  {21, L"1"},
        {47, L"data\\retwall\\stone500.jpg"}, {57 + 2, L"data\\region\\paver222.jpg"}, {80, L"2"},
        {81, L"3.000000"}, {97, L"1"}, {104, L"data\\pool\\tile\\Tile703.jpg"}, {118, L"36.000000"},
    };
    for (const auto& v : values) {
        // Stops on a missing row, so that it is reported as missing and not as a wrong value.
        ASSERT_NE(table.Find(v.id), nullptr) << v.id;
        EXPECT_EQ(table.ValueOf(v.id), v.value) << v.id;
    }
    // The material picker of the coping block names the default picture too.
    bool paver = false;
    for (int id = 57; id <= 78; ++id)
        paver = paver || table.ValueOf(id) == L"data\\region\\paver222.jpg";
    EXPECT_TRUE(paver);
    // Absent from the class table does not mean absent from a pool: row 119 is listed here, yet
    // the rows a pool writes with GetProps contain it.
    for (int id : {83, 101, 117, 119, 120, 121, 122, 123, 124, 125, 126, 127})
        EXPECT_EQ(table.Find(id), nullptr) << id;
    // Tiers: one decimal in the tool's row, none in a pool's own.
    EXPECT_NE(table.Find(100)->params.find(L",1,"), std::wstring::npos) << table.Find(100)->params;
    Pool pool;
    PropList rows;
    pool.GetProps(rows);
    // With a start position of 0, rfind can match at index 0 alone, which makes this a "starts
    // with" check.
    EXPECT_EQ(rows.Find(100)->params.rfind(L"0,0,", 0), 0u) << rows.Find(100)->params;
}

TEST_F(PoolFixture, RowsOrderAndTwoCalls)
{
    Pool a, b;
    b.Height = 7;
    PropList rows;
    a.GetProps(rows);
    // The second call goes into the list that the first one filled. It must not add a second
    // title, and the value of b has to win: row 13 reads 7 afterwards.
    b.GetProps(rows);
    int titles = 0;
    int at118 = -1, at119 = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].id == 11)
            ++titles;
        if (rows[i].id == 118)
            at118 = int(i);
        if (rows[i].id == 119)
            at119 = int(i);
    }
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(rows[0].value, L"Pool");
    // A missing row 119 would leave at119 at -1 and slip through the less-than check below, so its
    // presence is asserted first. A missing row 118 fails that check by itself, as -1 is not above
    // a found index.
    ASSERT_GE(at119, 0);
    EXPECT_LT(at119, at118);
    EXPECT_EQ(std::stof(rows.ValueOf(13)), 7.0f);
}

TEST_F(PoolFixture, SetPropertyTable)
{
    Pool pool;
    // Row 118 writes into the points of the depth profile, so the pool needs its shape before the
    // cases run.
    MakeRectangle(pool);
    pool.ClearChangeMask();
    // Text goes in and comes back as the pool stores it. "2.7" is cut to 2, not rounded to 3, and
    // "-1" wraps to 4294967295, the largest 32-bit unsigned value.
    const struct
    {
        int id;
        const wchar_t* text;
        const wchar_t* back;
    } cases[] = {
        {100, L"2.7", L"2"},          {15, L"-1", L"4294967295"}, {13, L"12", L"12.000000"},
        {80, L"3", L"3"},             {16, L"9", L"9"},           {21, L"0", L"0"},
        {118, L"48", L"48.000000"},
    };
    for (const auto& c : cases) {
        // Clearing the mask inside the loop makes each case prove its own change; a mark left by
        // the previous case would hide a row that marks nothing.
        pool.ClearChangeMask();
        pool.SetProperty(c.id, c.text);
        EXPECT_NE(pool.GetChangeMask(), 0u) << c.id;
        std::wstring back;
        pool.GetProperty(c.id, back);
        EXPECT_EQ(back, c.back) << c.id;
    }
    // The last case set row 118 to 48, and that depth must reach channel 0 of every point in the
    // profile.
    for (const CurvePoint& p : pool.DepthProfile().curves[0]->points)
        EXPECT_EQ(p.data[0], 48.0f);
    // The same depth again, and rows that hold no value, mark nothing.
    for (int id : {118, 19, 120}) {
        pool.ClearChangeMask();
        pool.SetProperty(id, L"48");
        EXPECT_EQ(pool.GetChangeMask(), 0u) << id;
    }
    // A number that is no number keeps the value.
    pool.SetProperty(14, L"nan");
    EXPECT_EQ(pool.WallWidth, 12.0f);
}

TEST_F(PoolFixture, KeysInOrderAndRoundTrip)
{
    Pool pool;
    MakeRectangle(pool);
    // Red, green and blue are FF, 80 and 40. Saved with the outer two exchanged they become
    // 0x4080FF, which is 4227327 in decimal. Load must exchange them back, or the check on the
    // loaded pool fails.
    pool.WaterColor = 0x00FF8040u;
    PersistStream out;
    pool.Save(out);
    const std::wstring text = out.Text();
    EXPECT_NE(text.find(L"PFVersion=304"), std::wstring::npos);
    EXPECT_NE(text.find(L"WaterColor=4227327"), std::wstring::npos) << "red and blue exchanged";
    const wchar_t* order[] = {L"PFVersion",   L"CopingType",   L"AddTile",          L"TileSize",
                              L"WaterColor",  L"Height",       L"NegEdgeWater",     L"WallWidth",
                              L"WaterEffect", L"NegEdgeUseWall", L"NegEdgeEntireSurf", L"CopingHeight",
                              L"CopingOverhang", L"SingleTile", L"AddSteam",        L"GlassHeight",
                              L"GlassThickness", L"NumTiers",  L"UseOverlapTile",   L"UseOverlapFinish"};
    size_t at = 0;
    for (const wchar_t* key : order) {
        // The search starts at the previous key, so a key written too early is not found and the
        // test stops there. Other keys may stand between two listed ones.
        const size_t next = KeyAt(text, key, at);
        ASSERT_NE(next, std::wstring::npos) << "key " << std::string(key, key + wcslen(key));
        at = next;
    }
    Pool back;
    PersistStream in(text);
    back.Load(in);
    EXPECT_EQ(back.WaterColor, 0x00FF8040u);
    EXPECT_EQ(back.CopingType, 2u);
    PersistStream again;
    back.Save(again);
    // Comparing the two whole texts also covers values that have no check of their own here: one
    // that Load changed or dropped would be saved differently.
    EXPECT_EQ(again.Text(), text);
}

// A key missing from the file takes the fallback of Load, which can differ from the constructor's
// value: CopingType becomes 0 instead of 2, CopingHeight 2 instead of 3, NegEdgeWater 1 instead of
// 2 and WaterEffect 0 instead of 2.
TEST_F(PoolFixture, OnlyTheVersionKey)
{
    Pool pool;
    // Set before Load and expected back unchanged, though the text has no GlassHeight key.
    pool.GlassHeight = 36;
    PersistStream in(std::wstring(L"PFVersion=304\n"));
    pool.Load(in);
    EXPECT_EQ(pool.CopingType, 0u);
    EXPECT_EQ(pool.TileSize, 0.0f);
    EXPECT_EQ(pool.WaterColor, 0u);
    EXPECT_EQ(pool.NegEdgeWater, 1);
    EXPECT_EQ(pool.WallWidth, 12.0f);
    EXPECT_EQ(pool.CopingHeight, 2.0f);
    EXPECT_EQ(pool.CopingOverhang, 0.0f);
    EXPECT_TRUE(pool.SingleTile);
    EXPECT_EQ(pool.NumTiers, 1);
    EXPECT_FALSE(pool.UseOverlapTile);
    EXPECT_FALSE(pool.UseOverlapFinish);
    EXPECT_EQ(pool.GlassHeight, 36.0f);
    EXPECT_EQ(pool.WaterEffect, 0);
}

// Fields keep what was read, and the InUse methods bound it for use. Types outside the range fall
// back to 0, while tiers are clamped: -3 gives 1 and 2000000000 gives 8. Height is treated
// differently, as an infinite one is replaced by 0 on loading.
TEST_F(PoolFixture, StoredValuesOutOfRangeAreKeptAndBoundedAtUse)
{
    Pool pool;
    PersistStream in(std::wstring(L"PFVersion=304\nCopingType=9\nHeight=inf\nWaterEffect=77\nNumTiers=-3\n"));
    pool.Load(in);
    EXPECT_EQ(pool.CopingType, 9u);
    EXPECT_EQ(pool.CopingTypeInUse(), 0u);
    EXPECT_EQ(pool.Height, 0.0f);
    EXPECT_EQ(pool.WaterEffect, 77);
    EXPECT_EQ(pool.WaterEffectInUse(), 0);
    EXPECT_EQ(pool.NumTiers, -3);
    EXPECT_EQ(pool.NumTiersInUse(), 1);
    pool.NumTiers = 2000000000;
    EXPECT_EQ(pool.NumTiersInUse(), 8);
}

TEST_F(PoolFixture, RebuildElevationsAndBounds)
{
    const struct
    {
        uint32_t coping;
        // Water lies 2 below the coping's underside: with type 2 that is 3 + 2 = 5 below the top,
        // with type 0 the coping height does not count and 2 remain. A pool without depth has its
        // water at 0.
        float depth, water;
    } cases[] = {{2, 36, -5}, {0, 36, -2}, {2, 0, 0}};
    for (const auto& c : cases) {
        Pool pool;
        MakeRectangle(pool);
        pool.CopingType = c.coping;
        // The depth goes in before Rebuild, which derives the elevations from it.
        pool.ResetDepthProfile(c.depth);
        pool.Rebuild();
        EXPECT_FLOAT_EQ(pool.topElevation, 0.0f);
        EXPECT_FLOAT_EQ(pool.waterElevation, c.water) << c.coping << " " << c.depth;
        if (c.depth == 36) {
            // The floor is 36 down, and one more gives -37. The bounds add half an inch to that
            // and to the top at 0, and they are the same for coping types 2 and 0.
            EXPECT_FLOAT_EQ(pool.floorLessOne, -37.0f);
            EXPECT_FLOAT_EQ(pool.lowestElevation, -37.0f);
            EXPECT_FLOAT_EQ(pool.bounds.minX, -15.0f);
            EXPECT_FLOAT_EQ(pool.bounds.maxX, 255.0f);
            EXPECT_FLOAT_EQ(pool.bounds.minZ, -15.0f);
            EXPECT_FLOAT_EQ(pool.bounds.maxZ, 495.0f);
            EXPECT_FLOAT_EQ(pool.bounds.minY, -37.5f);
            EXPECT_FLOAT_EQ(pool.bounds.maxY, 0.5f);
        }
    }
}

TEST_F(PoolFixture, SnappedVerticalMove)
{
    Pool pool;
    pool.bounds = {0, 0, 0, 200, 10, 100};
    const struct
    {
        float y;
        bool snap;
        // The height is the start, 0 here, plus the move. Snapping pulls 5.5 to the ground but
        // leaves 6.5 alone. Snapped or not, the result stays within 0 and 600, so -20 gives 0 and
        // 900 gives 600.
        float height;
    } cases[] = {{5.5f, true, 0}, {6.5f, true, 6.5f}, {5.5f, false, 5.5f}, {-20, false, 0}, {900, false, 600}};
    for (const auto& c : cases) {
        // No case expects 100, so a move that did nothing would show, and the previous case leaves
        // no trace.
        pool.Height = 100;
        pool.Translate(kIdentityMatrix, {0, 0, 0}, {0, c.y, 0}, true, c.snap);
        EXPECT_FLOAT_EQ(pool.Height, c.height) << c.y;
    }
}

TEST_F(PoolFixture, WaterPickOfTheRectangle)
{
    Pool pool;
    MakeRectangle(pool);
    pool.ResetDepthProfile(36);
    // Rebuild puts the water at -5, the level that the distance below is counted from.
    pool.Rebuild();
    PickQuery query;
    PickQuery::Init(query, {120, 100, 240}, {120, -100, 240}, 0);
    // 105 down to the water at -5, less (3 + 2) / 1 + 12.
    EXPECT_NEAR(pool.IntersectWaterSurface(query), 88.0f, 1e-3f);
    PickQuery outside;
    PickQuery::Init(outside, {600, 100, 240}, {600, -100, 240}, 0);
    EXPECT_EQ(pool.IntersectWaterSurface(outside), kNone);

    PickQuery water;
    PickQuery::Init(water, {120, 100, 240}, {120, -100, 240}, 8);
    pool.IntersectRay(water);
    EXPECT_TRUE(water.Hit);
    EXPECT_EQ(water.HitObject, &pool);
    // Through IntersectRay the water reports distance 0, not the 88 that IntersectWaterSurface
    // returns for the same ray.
    EXPECT_EQ(water.HitDist, 0.0f);
    EXPECT_EQ(water.HitSub, 5);

    // No Rebuild follows, so the pick has to read WaterEffect at the time of the call. The ray may
    // still hit another part of the pool, which is why the check rules out just sub 5.
    pool.WaterEffect = 0;
    PickQuery none;
    PickQuery::Init(none, {120, 100, 240}, {120, -100, 240}, 8);
    pool.IntersectRay(none);
    EXPECT_FALSE(none.Hit && none.HitSub == 5);
}

TEST_F(PoolFixture, AMirroredPoolKeepsEachKindOnItsEdgeAndItsDepthLineWithIt)
{
    Pool pool;
    MakeRectangle(pool);
    pool.ResetDepthProfile(36);
    const float kinds[4] = {0, 1, 2, 5};
    for (int i = 0; i < 4; ++i)
        pool.Outline().curves[0]->points[size_t(i)].data[1] = kinds[i];
    pool.Rebuild();
    // The kind of the edge whose middle lies nearest the plan point.
    auto kindAt = [&](float x, float z) {
        std::vector<Vec3> world;
        pool.Outline().GetWorldPoints(world);
        const std::vector<CurvePoint>& points = pool.Outline().curves[0]->points;
        float best = 1e30f, kind = -1;
        for (size_t i = 0; i < world.size(); ++i) {
            const Vec3 mid = (world[i] + world[(i + 1) % world.size()]) * 0.5f;
            const float d = std::hypot(mid.x - x, mid.z - z);
            if (d < best)
                best = d, kind = points[i].data[1];
        }
        return kind;
    };
    // Each edge's middle and kind as drawn; the kinds given sit on four different edges.
    std::vector<std::pair<Vec3, float>> edges;
    {
        std::vector<Vec3> world;
        pool.Outline().GetWorldPoints(world);
        ASSERT_EQ(world.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            edges.push_back({(world[i] + world[(i + 1) % 4]) * 0.5f, pool.Outline().curves[0]->points[i].data[1]});
    }
    Mat4 mirror = kIdentityMatrix;
    // Negates x, so the outline moves from 0 .. 240 to -240 .. 0. An edge with its middle at x
    // 120, z 0 must then have its kind at x -120, z 0.
    Mat4Scale(mirror, -1, 1, 1);
    pool.TransformShape(mirror);
    for (const auto& [mid, kind] : edges)
        EXPECT_EQ(kindAt(-mid.x, mid.z), kind) << "the edge at " << mid.x << ", " << mid.z;
    // The depth line went over with the outline.
    std::vector<Vec3> depth;
    pool.DepthProfile().GetWorldPoints(depth);
    ASSERT_FALSE(depth.empty());
    // The mirrored outline ends at x = 0, and 0.01 leaves room for rounding.
    for (const Vec3& p : depth)
        EXPECT_LE(p.x, 0.01f);
}
