// The pool's shell: the edge cross-sections, the runs and caps along the outline, the floor and
// the pool order.
#include "core/GeomTests.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/Texture.h"
#include "render/ModelMesh.h"
#include "shape/Curve.h"
#include "terrain/tests/TerrainFixture.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolShellBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <memory>
#include <vector>

namespace {

// The drawn pool, 240 by 480. With walls 12 wide its outer edge runs from -12 to 252 in x and from
// -12 to 492 in z, the limits the tests below use.
const std::vector<Vec3> kRectangle{{0, 0, 0}, {240, 0, 0}, {240, 0, 480}, {0, 0, 480}};

// Drives PoolShellBuilder directly over a pool that is not added to a scene, so that sections,
// runs and floor can be looked at before they become a model. A test changes the pool or its edge
// kinds first and asks for a builder afterwards.
class PoolShell : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        MakeLot(2400, 2400);
        Shape drawn;
        drawn.SetFromPoints(kIdentityMatrix, kRectangle, {0, 0, 0, 0}, true);
        pool.AssignShape(drawn, 0, nullptr);
        pool.CopingType = 2;
        pool.CopingHeight = 3;
        pool.CopingOverhang = 1;
    }
    // A builder over the pool as it stands: top 0, the bottoms at -37.
    std::unique_ptr<PoolShellBuilder> Builder(uint32_t copingType = 2, float floorLessOne = -37.0f)
    {
        // Rebuilt for every builder, so that it sees what the test has just changed on the outline
        // or the depth line.
        pool.Rebuild();
        return std::make_unique<PoolShellBuilder>(pool, 12.0f, 12.0f, pool.DepthProfile(), floorLessOne, -37.0f, 0.0f,
                                                  true, copingType, 3.0f, 1.0f, 1, false, true, 36.0f, 3.0f, 1, true,
                                                  clip, 0xFFFFFFFFu);
    }
    // Each outline point stores an edge kind as a float in data[1], which the builder's KindOf
    // turns into a number from the table. Points beyond the end of the list keep what they had.
    void SetKinds(const std::vector<float>& kinds)
    {
        std::vector<CurvePoint>& points = pool.Outline().curves[0]->points;
        for (size_t i = 0; i < points.size() && i < kinds.size(); ++i)
            points[i].data[1] = kinds[i];
    }
    // The meshes the edge walk hands out of the given material kind and their triangles.
    static int Triangles(const std::vector<ModelMesh*>& meshes, uint32_t kind, int* count = nullptr)
    {
        // Null meshes and meshes without data are not counted. Three indices make a triangle, and
        // the number of meshes is reported only if the caller asks for it.
        int triangles = 0, n = 0;
        for (const ModelMesh* m : meshes)
            if (m && m->material.type == kind && m->data) {
                triangles += int(m->data->indices.size() / 3);
                ++n;
            }
        if (count)
            *count = n;
        return triangles;
    }

    // The order of these members matters: the guard installs the host before the pool is made, and
    // the pool is destroyed before the host is taken away.
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    // Left empty, so nothing cuts the shell. As a member it outlives the builders it is passed to.
    std::vector<const OutlineBsp*> clip;
    Pool pool;
};

// In a cross-section x runs across the edge, with 0 at the outline and negative values outwards,
// and y is the height.
void ExpectPoint(const MeshVertex& p, float across, float height, const char* what)
{
    EXPECT_NEAR(p.position.x, across, 1e-3f) << what;
    EXPECT_NEAR(p.position.y, height, 1e-3f) << what;
}

} // namespace

TEST_F(PoolShell, CrossSections)
{
    std::unique_ptr<PoolShellBuilder> b = Builder();
    // Sections are indexed by edge kind, the same numbers that the outline points store.
    const PoolEdgeSection& plain = b->sections[0];
    ASSERT_EQ(plain.profile.size(), 8u);
    ExpectPoint(plain.profile[3], 0, -3, "plain top");
    EXPECT_NEAR(plain.profile[3].v, 0.25f, 1e-5f);
    // Points 3 and 4 share a place but not a v: the wall's picture ends here and the tile's
    // begins. The tile then goes 12 down, from -3 to -15, while v goes from 0 to -1.
    ExpectPoint(plain.profile[4], 0, -3, "tile top");
    EXPECT_NEAR(plain.profile[4].v, 0.0f, 1e-5f);
    ExpectPoint(plain.profile[5], 0, -15, "tile bottom");
    EXPECT_NEAR(plain.profile[5].v, -1.0f, 1e-5f);
    EXPECT_TRUE(plain.capPolygon.empty());

    const PoolEdgeSection& coped = b->sections[1];
    // The coping's end face: 12 wide, over the wall, and 3 high, from -3 up to the pool's top at
    // 0.
    const float cap[][2] = {{-12, -3}, {-12, 0}, {0, 0}, {0, -3}};
    ASSERT_EQ(coped.capPolygon.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        ExpectPoint(coped.capPolygon[i], cap[i][0], cap[i][1], "coping cap");

    const PoolEdgeSection& tiered = b->sections[2];
    ExpectPoint(tiered.profile[2], -12, -17, "step foot");
    ExpectPoint(tiered.profile[5], 0, -5, "step lip");
    EXPECT_NEAR(tiered.profile[5].v, 7.0f / 36.0f, 1e-5f);
    EXPECT_NEAR(tiered.profile[6].v, -0.166667f, 1e-5f);

    const PoolEdgeSection& rounded = b->sections[4];
    // The arc has radius 12 about (0, -17), with a point every 15 degrees from index 2 on. At 15
    // degrees x is -12 cos 15 = -11.5911 and y is -17 + 12 sin 15 = -13.8942. At 90 degrees, index
    // 7, it meets the lip at (0, -5).
    ExpectPoint(rounded.profile[2], -11.5911f, -13.8942f, "arc 15");
    ExpectPoint(rounded.profile[6], -3.1058f, -5.4089f, "arc 75");
    ExpectPoint(rounded.profile[7], 0, -5, "lip");

    const PoolEdgeSection& glass = b->sections[5];
    // The pane stands 3 outside the outline, from the bottom at -37 to the underside of the coping
    // at -3.
    ExpectPoint(glass.profile[0], -3, -37, "pane foot");
    ExpectPoint(glass.profile[1], -3, -3, "pane top");
    ExpectPoint(glass.profile[11], 0, -36, "finish bottom");
}

TEST_F(PoolShell, KindsOutsideTheTableArePlainWalls)
{
    std::unique_ptr<PoolShellBuilder> b = Builder();
    // Stored kinds are rounded to the nearest number, so 2.4 is 2 and 2.6 is 3. Anything outside
    // the table, including NaN, infinity and values too large for an int, becomes 0, a plain wall.
    const struct
    {
        float stored;
        int kind;
    } cases[] = {{1, 1}, {6, 6}, {7, 0}, {-1, 0}, {2.4f, 2}, {2.6f, 3}, {1e30f, 0}, {NAN, 0}, {INFINITY, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(b->KindOf(c.stored), c.kind) << c.stored;
    // With coping type 0 there is no coping to build, so an edge marked as coped also counts as
    // plain.
    std::unique_ptr<PoolShellBuilder> none = Builder(0);
    EXPECT_EQ(none->KindOf(1), 0);
}

TEST_F(PoolShell, RunsAndCaps)
{
    const struct
    {
        std::vector<float> kinds;
        uint32_t coping;
        int copingMeshes;  // at least one when coped
        int capTriangles;
        const char* what;
    } cases[] = {
        {{1, 1, 1, 1}, 2, 1, 0, "four corners, all coped: no caps"},
        {{0, 1, 1, 1}, 2, 1, 4, "a plain edge: the coping's caps at both ends"},
        {{2, 1, 1, 1}, 2, 1, 8, "a vanishing edge amid coping: caps of both"},
        {{1, 2, 5, 1}, 2, 1, 8, "2 to 5 gets none"},
        {{1, 1, 1, 1}, 0, 0, 0, "no coping: no coping, no caps"},
        {{9, 1, NAN, 1}, 2, 1, 8, "stored kinds outside the table are plain walls"},
    };
    for (const auto& c : cases) {
        // The kinds go in before the builder is made, because it rebuilds the pool as its first
        // step.
        SetKinds(c.kinds);
        std::unique_ptr<PoolShellBuilder> b = Builder(c.coping);
        std::vector<ModelMesh*> meshes;
        std::vector<std::vector<Vec3>> inner, outer;
        b->BuildEdges(pool.Outline(), meshes, inner, outer);
        int copings = 0;
        Triangles(meshes, Pool::kCopingKind, &copings);
        if (c.copingMeshes)
            EXPECT_GE(copings, 1) << c.what;
        else
            EXPECT_EQ(copings, 0) << c.what;
        // Caps are the only meshes in this list with the wall's kind, since the wall itself goes
        // to wallMesh. The coping's cap has four corners and so two triangles. One coped run
        // between plain edges has two ends and gives 4, and the two coped runs in the last case
        // give 8.
        EXPECT_EQ(Triangles(meshes, Pool::kWallKind), c.capTriangles) << c.what;
        ASSERT_EQ(inner.size(), 1u);
        ASSERT_EQ(outer.size(), 1u);
        EXPECT_EQ(inner[0].size(), 4u) << c.what;
        // The outer outline lies the wall width outside.
        for (const Vec3& p : outer[0])
            EXPECT_TRUE(p.x < -11.9f || p.x > 251.9f || p.z < -11.9f || p.z > 491.9f) << c.what;
        EXPECT_FALSE(b->wallMesh.indices.empty()) << c.what;
        // BuildEdges leaves the meshes in the list to the caller, who has to delete them.
        for (ModelMesh* m : meshes)
            DeleteModelMesh(m);
    }
}

// Runs are told apart by the vanishing edges' water, which records one path per run.
TEST_F(PoolShell, ARectangleWalksFourOpenRunsAndASmoothOutlineOneLoop)
{
    // All four edges have the same kind, so only the corners can split the walk into runs.
    SetKinds({2, 2, 2, 2});
    {
        std::unique_ptr<PoolShellBuilder> b = Builder();
        std::vector<ModelMesh*> meshes;
        std::vector<std::vector<Vec3>> inner, outer;
        b->BuildEdges(pool.Outline(), meshes, inner, outer);
        ASSERT_EQ(b->sheetPaths.size(), 4u);
        for (size_t r = 0; r < 4; ++r) {
            const std::vector<Vec3>& run = b->sheetPaths[r];
            ASSERT_EQ(run.size(), 2u) << "run " << r << " is one edge, corner to corner";
            // Each run starts where the one before it stopped; the last ends at point 0 again.
            const std::vector<Vec3>& next = b->sheetPaths[(r + 1) % 4];
            EXPECT_NEAR(run.back().x, next.front().x, 1e-3f) << r;
            EXPECT_NEAR(run.back().z, next.front().z, 1e-3f) << r;
        }
        EXPECT_EQ(Triangles(meshes, Pool::kWallKind), 0) << "one kind all round: no caps";
        for (ModelMesh* m : meshes)
            DeleteModelMesh(m);
    }
    // The same kind round a smooth outline without corners: one closed loop, its first point repeated.
    Shape smooth;
    // An empty corner list makes the points part of a smooth curve, with no corner for a run to
    // stop at.
    smooth.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {240, 0, 0}, {240, 0, 480}, {0, 0, 480}}, {}, true);
    pool.AssignShape(smooth, 0, nullptr);
    // Set after the new shape is assigned, since that replaces the points that held the kinds.
    for (CurvePoint& point : pool.Outline().curves[0]->points)
        point.data[1] = 2;
    std::unique_ptr<PoolShellBuilder> b = Builder();
    std::vector<ModelMesh*> meshes;
    std::vector<std::vector<Vec3>> inner, outer;
    b->BuildEdges(pool.Outline(), meshes, inner, outer);
    ASSERT_EQ(b->sheetPaths.size(), 1u);
    const std::vector<Vec3>& loop = b->sheetPaths[0];
    // The curve is walked in short pieces, so the path has more points than the four drawn.
    ASSERT_GT(loop.size(), 4u);
    EXPECT_NEAR(loop.front().x, loop.back().x, 1e-3f);
    EXPECT_NEAR(loop.front().z, loop.back().z, 1e-3f);
    EXPECT_EQ(b->sheetFlags[0], 0) << "a loop has no other kind beside it";
    for (ModelMesh* m : meshes)
        DeleteModelMesh(m);
}

TEST_F(PoolShell, IslandsRunTheOtherWay)
{
    Curve* island = new Curve;
    // Drawn in the same direction as the rectangle, so opposite normals below must come from the
    // code and not from the input.
    island->SetLinePoints({{80, 0, 200}, {160, 0, 200}, {160, 0, 280}, {80, 0, 280}}, true);
    pool.Outline().curves.push_back(island);
    std::unique_ptr<PoolShellBuilder> b = Builder();
    std::vector<ModelMesh*> meshes;
    std::vector<std::vector<Vec3>> inner, outer;
    b->BuildEdges(pool.Outline(), meshes, inner, outer);
    ASSERT_EQ(inner.size(), 2u);
    Vec3 n0{0, 0, 0}, n1{0, 0, 0};
    PolygonNormal(n0, inner[0].data(), int(inner[0].size()));
    PolygonNormal(n1, inner[1].data(), int(inner[1].size()));
    EXPECT_GT(n0.y, 0.0f);
    EXPECT_LT(n1.y, 0.0f);
    for (ModelMesh* m : meshes)
        DeleteModelMesh(m);
}

namespace {

// Heights of the floor mesh along x, at every vertex.
struct FloorSpan
{
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
};

// A mesh without vertices leaves the span inverted, which fails the checks on its limits.
FloorSpan SpanOf(const Mesh& mesh)
{
    FloorSpan s;
    for (const MeshVertex& v : mesh.Vertices()) {
        s.minX = std::min(s.minX, v.position.x);
        s.maxX = std::max(s.maxX, v.position.x);
        s.minZ = std::min(s.minZ, v.position.z);
        s.maxZ = std::max(s.maxZ, v.position.z);
    }
    return s;
}

// Takes the first vertex within 0.01 of x, which is enough because the floor under test slopes
// along x only. If there is none the result is NaN, and a comparison with NaN fails.
float HeightAtX(const Mesh& mesh, float x)
{
    for (const MeshVertex& v : mesh.Vertices())
        if (std::fabs(v.position.x - x) < 0.01f)
            return v.position.y;
    return NAN;
}

} // namespace

TEST_F(PoolShell, FlatFloor)
{
    const struct
    {
        float first, second, height;
    } cases[] = {{36, 36, -36}, {36, 36.9f, -36.9f}};
    for (const auto& c : cases) {
        pool.ResetDepthProfile(c.first);
        // The depth is stored in data[0] of the depth line's points. A difference of 0.9 between
        // the ends still gives a level floor, laid at the deeper 36.9.
        pool.DepthProfile().curves[0]->points[1].data[0] = c.second;
        std::unique_ptr<PoolShellBuilder> b = Builder();
        b->BuildFloor(pool.Outline().poly.GetBounds());
        ASSERT_EQ(b->floorMesh.indices.size(), 6u) << "one quad";
        const FloorSpan s = SpanOf(b->floorMesh);
        // The floor is laid under the walls too, 12 beyond the outline on every side.
        EXPECT_NEAR(s.minX, -12, 1e-3f);
        EXPECT_NEAR(s.maxX, 252, 1e-3f);
        EXPECT_NEAR(s.minZ, -12, 1e-3f);
        EXPECT_NEAR(s.maxZ, 492, 1e-3f);
        for (const MeshVertex& v : b->floorMesh.Vertices()) {
            EXPECT_NEAR(v.position.y, c.height, 1e-3f);
            // The picture repeats every 36 inches, so u is x / 36; only its size is compared, not
            // its sign.
            EXPECT_NEAR(std::fabs(v.u), std::fabs(v.position.x / 36.0f), 1e-3f) << v.position.x;
        }
    }
}

TEST_F(PoolShell, SlopedFloorLevelsOffBeyondTheDepthLine)
{
    pool.ResetDepthProfile(36);
    std::vector<CurvePoint>& points = pool.DepthProfile().curves[0]->points;
    // The line runs along x from a depth of 36 to one of 96, a slope of 60 / 240 = 0.25.
    points[0].position = {0, 0, 240};
    points[1].position = {240, 0, 240};
    points[1].data[0] = 96;
    // The pool is now 96 deep, so the builder gets 97 as its floor plus one in place of the usual
    // 37.
    std::unique_ptr<PoolShellBuilder> b = Builder(2, -97.0f);
    b->BuildFloor(pool.Outline().poly.GetBounds());
    ASSERT_FALSE(b->floorMesh.indices.empty());
    const struct
    {
        // Beyond the ends of the line the floor stays level. Carried on at 0.25 it would be at -33
        // for x = -12 and at -99 for x = 252, not at -36 and -96.
        float x, y;
    } cases[] = {{-12, -36}, {0, -36}, {240, -96}, {252, -96}};
    for (const auto& c : cases)
        EXPECT_NEAR(HeightAtX(b->floorMesh, c.x), c.y, 1e-2f) << c.x;
    const FloorSpan s = SpanOf(b->floorMesh);
    EXPECT_NEAR(s.minZ, -12, 1e-2f);
    EXPECT_NEAR(s.maxZ, 492, 1e-2f);
}

TEST(PoolOrder, HigherThenSmallerThenPosition)
{
    Pool a, b;
    a.bounds = b.bounds = {0, -37.5f, 0, 100, 0.5f, 100};
    b.bounds.maxY = 12.5f;
    EXPECT_TRUE(ComparePoolOrder(&b, &a)) << "12 higher first";
    EXPECT_FALSE(ComparePoolOrder(&a, &b));
    // Only 0.04 above a now, so the height no longer decides. Each further step makes the last
    // deciding value equal, so that the next one comes into play.
    b.bounds.maxY = 0.54f;
    a.perimeter = 400;
    b.perimeter = 200;
    EXPECT_TRUE(ComparePoolOrder(&b, &a)) << "within 0.05: the smaller first";
    b.perimeter = 400;
    b.bounds.minX = 10;
    EXPECT_TRUE(ComparePoolOrder(&b, &a)) << "then the larger min x";
    b.bounds.minX = 0;
    b.bounds.minZ = 10;
    EXPECT_TRUE(ComparePoolOrder(&b, &a)) << "then the larger min z";
    // A pool must never come before itself, as the standard sorts require of a comparison.
    EXPECT_FALSE(ComparePoolOrder(&a, &a));
}

TEST(PoolOrder, ThirtyPoolsCloseInHeightSortInRange)
{
    std::vector<std::unique_ptr<Pool>> pools;
    std::vector<Pool*> list;
    for (int i = 0; i < 30; ++i) {
        pools.push_back(std::make_unique<Pool>(ObjectHandle{i, uint32_t(i + 1)}));
        // Neighbours differ by 0.04 and count as level, while pools two apart differ by 0.08 and
        // do not. The perimeters repeat as 0, 200, 400, 100, 300, so both rules come into play.
        pools.back()->bounds = {0, 0, 0, 100, 0.04f * float(i), 100};
        pools.back()->perimeter = float((i * 7) % 5) * 100.0f;
        list.push_back(pools.back().get());
    }
    std::vector<Pool*> sorted = list;
    std::stable_sort(sorted.begin(), sorted.end(), ComparePoolOrder);
    std::vector<Pool*> a = sorted, b = list;
    // Both lists are put in pointer order, so that they are compared as sets and not by the order
    // the pools were sorted into.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b) << "every pool once, none from outside the range";
}

namespace {

// Pictures by name, kept for the run: the meshes' materials hold them.
struct NamedPictures : FakeDesignHost
{
    Texture* LoadTexture(const std::wstring& name, uint32_t) override
    {
        static std::map<std::wstring, std::unique_ptr<Texture>> pictures;
        auto& picture = pictures[name];
        if (!picture)
            picture = std::make_unique<Texture>(name, 0);
        return picture.get();
    }
};

// Gathers, for each material kind, the different pictures its meshes show. A kind that was not
// built has no entry, and a pool without a model gives an empty map.
std::map<uint32_t, std::set<std::wstring>> PicturesByKind(const Pool& pool)
{
    std::map<uint32_t, std::set<std::wstring>> out;
    std::vector<ModelMesh*> meshes;
    if (Model* model = pool.GetModel(); model && model->Root())
        model->Root()->CollectMeshes(meshes, true, 0);
    for (const ModelMesh* m : meshes)
        out[m->material.type].insert(m->material.GetColorTexturePath());
    return out;
}

} // namespace

TEST_F(PoolShell, AMaterialRowRetexturesItsMeshesAtOnce)
{
    // This host is local, but the pool is a member of the fixture and outlives it with its
    // materials, so the pictures must not belong to the host.
    NamedPictures pictures;
    ScopedHost<DesignHost> named(pictures);
    const std::wstring other = L"data\\region\\paver137.jpg";
    const struct
    {
        uint32_t coping;
        int id;
        std::vector<uint32_t> changed, kept;
        const char* what;
    } cases[] = {
        {2, Pool::kFinishBase + 2, {Pool::kFinishKind, Pool::kFloorKind}, {Pool::kCopingKind, Pool::kWallKind},
         "the finish's perspective picture: walls' finish and floor"},
        {3, Pool::kCopingBase + 2, {}, {Pool::kCopingKind}, "seamless coping is not the coping material's"},
        {3, Pool::kWallBase, {Pool::kCopingKind, Pool::kWallKind}, {Pool::kFinishKind}, "the wall's picture on it"},
    };
    for (const auto& c : cases) {
        pool.CopingType = c.coping;
        pool.ResetDepthProfile(36);
        pool.Rebuild();
        pool.BuildGeometry({});
        const auto before = PicturesByKind(pool);
        // A changed kind has to exist beforehand, otherwise there would be no mesh to show the new
        // picture.
        for (uint32_t kind : c.changed)
            ASSERT_TRUE(before.count(kind)) << c.what << " kind " << kind;
        // Cleared first, so that a mask other than 0 can only come from the property set next.
        // There is no Rebuild after it: the existing meshes must show the picture at once.
        pool.ClearChangeMask();
        pool.SetProperty(c.id, other);
        EXPECT_NE(pool.GetChangeMask(), 0u) << c.what;
        const auto after = PicturesByKind(pool);
        // Compared with a set holding only the new picture, so a single mesh left with the old one
        // fails the case.
        for (uint32_t kind : c.changed)
            EXPECT_EQ(after.at(kind), std::set<std::wstring>{other}) << c.what << " kind " << kind;
        for (uint32_t kind : c.kept) {
            if (before.count(kind)) {
                EXPECT_EQ(after.at(kind), before.at(kind)) << c.what << " kind " << kind;
            }
        }
        // Back to the pool's own pictures for the next case.
        pool.finishMaterial.material3D.texture = L"data\\washes\\solid78.jpg";
        pool.copingMaterial.material3D.texture = L"data\\pool\\coping\\Rust.jpg";
        pool.wallMaterial.texture = L"data\\retwall\\stone500.jpg";
    }
}
