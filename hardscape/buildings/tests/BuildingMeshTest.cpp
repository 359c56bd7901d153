/*
 * Checks the building meshers at three depths: the whole mesh call, single builders that fill one
 * mesh, and a Building taken through its own Rebuild. The mesh-call tests go through MeshRun: its
 * constructor makes the outline, the test then changes fields of b, and Build hands those fields
 * to the mesher. Results are read back from the model by part name and material type, and from
 * EaveOutline, which the mesher fills. Tests that look for a log message make their LogCapture
 * before the call that writes it. The older mesher has its own group, where its roof faces are
 * also checked directly.
 */
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "app/tests/LogCapture.h"
#include "document/PersistStream.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/buildings/BuildingMeshSet.h"
#include "hardscape/buildings/LegacyBuildingMesh.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Radians in one degree: buildings hold their pitches in degrees, while the meshers take radians.
constexpr float kDeg = 0.017453292f;

// Lays a plan flat at height 0, the plan's y becoming z: (120, 96) gives (120, 0, 96).
std::vector<Vec3> Ring(const std::vector<Vec2>& plan)
{
    std::vector<Vec3> out;
    for (const Vec2& p : plan)
        out.push_back({p.x, 0, p.y});
    return out;
}

// Null stands both for a model without a root and for a part that was not made, so tests can
// compare against nullptr directly.
Part* Child(Model& model, const wchar_t* name)
{
    return model.Root() ? model.Root()->FindByName(name) : nullptr;
}

// Takes the meshes hung directly on the part, not those of its children. A type of -1 takes them
// whatever their material, and a null part gives an empty list, so a missing part reads the same
// as an empty one; tests that care about the difference check the part first.
std::vector<const ModelMesh*> MeshesOf(const Part* part, int type = -1)
{
    std::vector<const ModelMesh*> out;
    if (part)
        for (const ModelMesh* m : part->meshes)
            if (m && (type < 0 || int(m->material.type) == type))
                out.push_back(m);
    return out;
}

size_t Triangles(const std::vector<const ModelMesh*>& meshes)
{
    size_t n = 0;
    for (const ModelMesh* m : meshes)
        n += m->data->indices.size() / 3;
    return n;
}

// The mesher called as the driver calls it, with the building's own values.
struct MeshRun
{
    Building b;
    Model* model = nullptr;
    bool result = false;

    // kinds[i]: the roof kind of the wall from points[i] to the next point. The outline may
    // turn the points round; the kind goes with the wall, to whichever of its ends starts it.
    explicit MeshRun(const std::vector<Vec3>& points, const std::vector<float>& kinds = {})
    {
        b.InitFromPoints(points);
        std::vector<CurvePoint>& cps = b.GetShape()->curves[0]->points;
        const size_t n = cps.size();
        // A wall is recognised by its two end positions in either order, because InitFromPoints
        // may have reversed the outline. If points[1] to points[2] is stored as points[2] to
        // points[1], kinds[1] lands on the stored point that was points[2].
        for (size_t i = 0; i < kinds.size() && i < points.size(); ++i) {
            const Vec3 from = points[i], to = points[(i + 1) % points.size()];
            for (size_t k = 0; k < n; ++k) {
                const Vec3 a = cps[k].position, c = cps[(k + 1) % n].position;
                if ((Length(a - from) < 1e-4f && Length(c - to) < 1e-4f) ||
                    (Length(a - to) < 1e-4f && Length(c - from) < 1e-4f))
                    cps[k].data[0] = kinds[i];
            }
        }
        model = b.GetGeneratedModel();
    }
    bool Build(float baseHeight = 0.0f)
    {
        // The base height goes both into the building and into the mesh call below, so the two
        // cannot disagree.
        b.BaseHeight = baseHeight;
        BuildingMeshSet set(b);
        // Without AddUpperPitch the lower pitch is passed twice, which gives one slope from eave
        // to ridge. The 4.0f is the roof's thickness, which the tests find again in the height the
        // Roof part is lifted by.
        result = BuildBuildingMesh(set, b, *model, *b.GetShape(), b.RoofPitch * kDeg,
                                   (b.AddUpperPitch ? b.UpperPitch : b.RoofPitch) * kDeg, b.UpperOffset,
                                   b.RoofLook.material3D, nullptr, b.WallMaterial, b.WallMaterial, b.TrimWidth,
                                   b.TrimColor, b.WallHeight, b.Elevation, b.RidgeWidth, b.RoofOverhang, 4.0f,
                                   b.AddCornerTrim, baseHeight, b.EaveOutline, b.AddGutters);
        model->UpdateMatrices();
        return result;
    }
};

// A plain rectangle, 240 along x and 120 along z.
const std::vector<Vec3> kHouse{{0, 0, 0}, {240, 0, 0}, {240, 0, 120}, {0, 0, 120}};

} // namespace

// ---- The current mesher ----

TEST(BuildingMesh, NoWallHeightBuildsNoWallsOrFloor)
{
    // Under a pitched roof, zero wall height still makes the Walls part but leaves it without
    // meshes, while the Floor part is not made at all. A flat roof treats zero height differently,
    // as the next test shows.
    MeshRun r(kHouse);
    r.b.WallHeight = 0;
    r.b.RoofPitch = 30;
    r.Build();
    ASSERT_NE(r.model->Root(), nullptr);
    EXPECT_NE(Child(*r.model, L"Walls"), nullptr);
    EXPECT_NE(Child(*r.model, L"Roof"), nullptr);
    EXPECT_NE(Child(*r.model, L"Other"), nullptr);
    EXPECT_EQ(Child(*r.model, L"Floor"), nullptr);
    EXPECT_TRUE(MeshesOf(Child(*r.model, L"Walls")).empty());
    EXPECT_TRUE(MeshesOf(Child(*r.model, L"Other"), 6).empty()) << "no floor";
    if (r.result) {
        // Wall top plus the roof's thickness.
        EXPECT_NEAR(Child(*r.model, L"Roof")->local[13], 4.0f, 1e-5f);
    }
}

TEST(BuildingMesh, FlatRoofBelowOneDegree)
{
    struct Case
    {
        float wallHeight, base, roofAt;
    };
    // The flat roof lies at the base plus the wall height, with the height raised to at least 1:
    // 10 + 96 = 106, 10 + 1 = 11 for no height, and 0 + 1 = 1 for a height of 0.5. Because of that
    // minimum, walls and floor exist here even when WallHeight is 0.
    for (const Case& c : {Case{96, 10, 106}, Case{0, 10, 11}, Case{0.5f, 0, 1}}) {
        MeshRun r(kHouse);
        r.b.RoofPitch = 0.5f;
        r.b.WallHeight = c.wallHeight;
        EXPECT_TRUE(r.Build(c.base));
        const auto roof = MeshesOf(Child(*r.model, L"Roof"), Building::kRoofKind);
        // Stops the test on any other count, since roof[0] is read next.
        ASSERT_EQ(roof.size(), 1u) << c.wallHeight;
        for (const MeshVertex& v : roof[0]->data->vertices) {
            EXPECT_NEAR(v.position.y, c.roofAt, 1e-4f);
            EXPECT_NEAR(v.normal.y, 1.0f, 1e-5f);
        }
        EXPECT_NE(Child(*r.model, L"Floor"), nullptr);
        EXPECT_FALSE(MeshesOf(Child(*r.model, L"Walls"), Building::kWallKind).empty());
        EXPECT_FALSE(MeshesOf(Child(*r.model, L"Other"), 6).empty());
        EXPECT_EQ(Child(*r.model, L"Roof")->local[13], 0.0f) << "a flat roof is not lifted";
    }
}

TEST(BuildingMesh, TooFewPointsIsLoggedAndFails)
{
    LogCapture log;
    // Two points enclose no area. The part tree is expected even so, whereas the old mesher, given
    // the same two points, leaves no Walls part.
    MeshRun r({{0, 0, 0}, {100, 0, 0}});
    EXPECT_FALSE(r.Build());
    EXPECT_TRUE(LogContains("Invalid building shape (not enough non-collinear vertices)"));
    EXPECT_NE(Child(*r.model, L"Walls"), nullptr) << "the part tree is made in every case";
}

TEST(BuildingMesh, FootprintSnapsToATenth)
{
    // 10.04 must become 10.0 and -10.05 must become -10.1. The outline may start at another corner
    // or run the other way, so the snapped corner is searched for rather than read at an index.
    MeshRun r({{10.04f, 0, -10.05f}, {200, 0, -10.05f}, {200, 0, 100}, {10.04f, 0, 100}});
    r.b.RoofPitch = 0.5f;
    r.Build();
    ASSERT_EQ(r.b.EaveOutline.size(), 4u);
    bool found = false;
    for (const Vec3& p : r.b.EaveOutline)
        if (std::fabs(p.x - 10.0f) < 1e-5f && std::fabs(p.z + 10.1f) < 1e-5f)
            found = true;
    EXPECT_TRUE(found);
}

TEST(BuildingMesh, NearlyStraightPointsGoWithTheirRoofKind)
{
    struct Case
    {
        float off;
        size_t corners;
    };
    // The extra point sits in the middle of a 100-long wall, 1.5 or 2.5 off its line. At 1.5 it is
    // dropped and four corners remain; at 2.5 it is kept and there are five.
    for (const Case& c : {Case{1.5f, 4}, Case{2.5f, 5}}) {
        // The point carries kind 2 (no eave) for the wall it starts: dropped, its kind goes with
        // it; were the kind left behind on a neighbouring wall, corners would lose their trim.
        MeshRun r({{0, 0, 0}, {50, 0, -c.off}, {100, 0, 0}, {100, 0, 50}, {0, 0, 50}});
        // The point is found by its x because its index depends on which way the outline was
        // stored; 50 is exact in a float, so plain equality works.
        for (CurvePoint& p : r.b.GetShape()->curves[0]->points)
            if (p.position.x == 50.0f)
                p.data[0] = 2;
        r.b.RoofPitch = 0.5f;
        r.Build();
        EXPECT_EQ(r.b.EaveOutline.size(), c.corners) << c.off;
        // Material type 0 in the Other part is the corner trim. Four trimmed corners give 4 x 4 x
        // 2 = 32 triangles, three give 24.
        const size_t trimTriangles = Triangles(MeshesOf(Child(*r.model, L"Other"), 0));
        // Four quads of two triangles per trimmed corner. Kept, the point's own wall has no eave,
        // which takes the trim off the corner at its far end; its own corner turns too little.
        EXPECT_EQ(trimTriangles, (c.corners == 4 ? 4u : 3u) * 4u * 2u) << c.off;
    }
}

TEST(BuildingMesh, FootprintDrawnTheOtherWayGivesTheSameModel)
{
    // Reduces a model to a sorted set of positions in hundredths with their material type. Mesh
    // order, vertex order and repeated vertices then make no difference, and normals and texture
    // coordinates are not compared.
    auto vertices = [](MeshRun& r) {
        std::vector<std::vector<float>> out;
        std::vector<ModelMesh*> meshes;
        r.model->Root()->CollectMeshes(meshes, true, 0);
        for (const ModelMesh* m : meshes)
            for (const MeshVertex& v : m->data->vertices)
                out.push_back({std::round(v.position.x * 100), std::round(v.position.y * 100),
                               std::round(v.position.z * 100), float(m->material.type)});
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };
    const std::vector<Vec3> lShape{{0, 0, 0}, {200, 0, 0}, {200, 0, 80}, {90, 0, 80}, {90, 0, 160}, {0, 0, 160}};
    std::vector<Vec3> reversed(lShape.rbegin(), lShape.rend());
    // Wall j of the reversed outline is the original wall 4 - j run backwards.
    MeshRun a(lShape, {0, 2, 0, 0, 0, 0});
    // The kind 2 wall is original wall 1, so it is wall 4 - 3 = 1 seen from the other side and
    // stands at index 3 here.
    MeshRun b(reversed, {0, 0, 0, 2, 0, 0});
    // Drawn both ways, read from the other end.
    std::vector<CurvePoint>& cps = b.b.GetShape()->curves[0]->points;
    // Turns the stored outline round by hand, after the constructor has set the kinds, so the
    // mesher itself is handed the opposite winding. Whole points are swapped, so their kinds move
    // with them and must be put right below.
    std::reverse(cps.begin(), cps.end());
    std::vector<float> kinds;
    for (const CurvePoint& p : cps)
        kinds.push_back(p.data[0]);
    // A kind belongs to the wall its point starts, and reversing changes which wall that is. New
    // point 0 is old point 5 and now leads to old point 4, which is old wall 4; that kind came
    // along with old point 4, now at index 1. Hence each kind moves one place forward.
    std::rotate(kinds.begin(), kinds.begin() + 1, kinds.end());
    for (size_t i = 0; i < cps.size(); ++i)
        cps[i].data[0] = kinds[i];
    a.b.RoofPitch = b.b.RoofPitch = 0.5f;
    a.Build();
    b.Build();
    EXPECT_EQ(vertices(a), vertices(b));
    // Two empty models would also compare equal, so the comparison above needs this to mean
    // something.
    EXPECT_FALSE(vertices(a).empty());
}

TEST(BuildingMesh, RetryOffsetsTable)
{
    // The values are quarters, which floats hold exactly, so they are compared without a
    // tolerance. Order matters as much as value: the failed-attempt test further down picks
    // entries by attempt and corner. The table's y is an offset in z.
    const float x[10] = {-0.5f, 0.5f, -0.75f, 0.5f, -0.25f, 0.75f, -0.25f, 0.25f, 0.25f, -0.75f};
    const float z[10] = {0.5f, -0.5f, 0.5f, -0.75f, 0.75f, -0.25f, 0.25f, -0.25f, -0.75f, 0.25f};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(RoofRetryOffsets[i].x, x[i]) << i;
        EXPECT_EQ(RoofRetryOffsets[i].y, z[i]) << i;
    }
}

// ---- The builders ----

TEST(BuildingBuilders, WallsOfARectangle)
{
    struct Case
    {
        float base;
        float vLow, vHigh;
    };
    // Texture v is the height over 36, measured from zero and not from the wall's foot: with base
    // 10 it runs from 10 / 36 to (10 + 96) / 36.
    for (const Case& c : {Case{0, 0, 96.0f / 36}, Case{10, 10.0f / 36, 106.0f / 36}}) {
        Building b;
        BuildingMeshSet set(b);
        // Wound as the mesher leaves footprints: (dz, -dx) of every wall points inside.
        const std::vector<Vec2> rect{{0, 0}, {0, 96}, {120, 96}, {120, 0}};
        set.BuildWalls(c.base, 96, rect);
        const Mesh& inner = set.At(BuildingMeshSet::kInnerWalls);
        const Mesh& outer = set.At(BuildingMeshSet::kOuterWalls);
        // Four walls, each a quad of two triangles, which is six indices.
        EXPECT_EQ(inner.indices.size(), 4u * 6u);
        EXPECT_EQ(outer.indices.size(), 4u * 6u);
        float maxU = 0, minV = 1e9f, maxV = -1e9f;
        for (const MeshVertex& v : outer.Vertices()) {
            // Outer faces look away from the middle of the footprint.
            const Vec3 out{v.position.x - 60, 0, v.position.z - 48};
            EXPECT_GT(Dot(out, v.normal), 0.0f);
            minV = std::min(minV, v.v);
            maxV = std::max(maxV, v.v);
            // Looks at the 120-long wall on z = 0. Its u must end at 120 / 36, so u starts again
            // at each wall; run on round the whole outline it would reach (96 + 120 + 96 + 120) /
            // 36 = 12.
            if (v.position.z == 0.0f)
                maxU = std::max(maxU, v.u);
        }
        // The inner faces share the footprint but look towards its middle at (60, 48), so the same
        // product is negative.
        for (const MeshVertex& v : inner.Vertices()) {
            const Vec3 out{v.position.x - 60, 0, v.position.z - 48};
            EXPECT_LT(Dot(out, v.normal), 0.0f);
        }
        EXPECT_NEAR(maxU, 120.0f / 36, 1e-5f);
        EXPECT_NEAR(minV, c.vLow, 1e-5f);
        EXPECT_NEAR(maxV, c.vHigh, 1e-5f);
    }
}

TEST(BuildingBuilders, FloorSeenFromBothSides)
{
    Building b;
    BuildingMeshSet set(b);
    // The current floor lies 1 above the base it is given, at 11, and has faces both ways. The old
    // floor below lies on the base itself, at 10, and faces down only.
    set.BuildFloor(10, {{0, 0}, {120, 0}, {120, 96}, {0, 96}});
    const Mesh& floor = set.At(BuildingMeshSet::kFloor);
    int up = 0, down = 0;
    for (const MeshVertex& v : floor.Vertices()) {
        EXPECT_EQ(v.position.y, 11.0f);
        up += v.normal.y > 0.99f;
        down += v.normal.y < -0.99f;
    }
    EXPECT_GT(up, 0);
    EXPECT_GT(down, 0);
    Mesh legacy(true);
    BuildLegacyFloor(legacy, 10, Ring({{0, 0}, {120, 0}, {120, 96}, {0, 96}}));
    for (const MeshVertex& v : legacy.Vertices()) {
        EXPECT_EQ(v.position.y, 10.0f);
        EXPECT_LT(v.normal.y, -0.99f);
    }
}

TEST(BuildingBuilders, CornerTrimOnConvexCornersWithEaves)
{
    const std::vector<Vec2> lShape{{0, 0}, {0, 160}, {90, 160}, {90, 80}, {200, 80}, {200, 0}};
    struct Case
    {
        std::vector<uint8_t> eaves;
        size_t corners;
    };
    // Five convex corners; the reflex one at (90, 80) never. A wall without eave takes the trim
    // off both its corners.
    for (const Case& c : {Case{{1, 1, 1, 1, 1, 1}, 5}, Case{{1, 1, 1, 1, 1, 0}, 3}}) {
        Building b;
        BuildingMeshSet set(b);
        set.BuildCornerTrim(0, 3.5f, 96, lShape, c.eaves);
        EXPECT_EQ(set.At(BuildingMeshSet::kCornerTrim).indices.size(), c.corners * 4 * 6);
    }
    Mesh legacy(true);
    BuildLegacyCornerTrim(legacy, 0, 3.5f, 96, Ring(lShape));
    EXPECT_EQ(legacy.indices.size(), 5u * 4 * 6) << "the old trim ignores eaves";
}

TEST(BuildingBuilders, TrimLegsAndBoardThickness)
{
    Building b;
    BuildingMeshSet set(b);
    // The footprint lies on the positive side of the origin in x and z, so negative coordinates
    // are outside the house. At that corner this expects a leg end at (3, 0), the board's outer
    // face at (3, -1.5) and the outer corner at (-1.5, -1.5).
    set.BuildCornerTrim(0, 3, 96, {{0, 0}, {0, 96}, {120, 96}, {120, 0}}, {1, 1, 1, 1});
    // The corner at the origin: legs 3 along both walls, boards 1.5 thick outside them.
    bool leg = false, board = false, outer = false;
    for (const MeshVertex& v : set.At(BuildingMeshSet::kCornerTrim).Vertices()) {
        const float x = v.position.x, z = v.position.z;
        leg |= std::fabs(x - 3) < 1e-4f && std::fabs(z) < 1e-4f;
        board |= std::fabs(x - 3) < 1e-4f && std::fabs(z + 1.5f) < 1e-4f;
        outer |= std::fabs(x + 1.5f) < 1e-4f && std::fabs(z + 1.5f) < 1e-4f;
    }
    EXPECT_TRUE(leg);
    EXPECT_TRUE(board);
    EXPECT_TRUE(outer) << "outer corner 1.5 x sqrt 2 out along the diagonal";
}

// ---- The driver ----

TEST(BuildingDriver, FigureEightIsInvalidButStaysPickable)
{
    Building b;
    // The two diagonals cross at (50, 50), leaving a loop on the left and one on the right.
    b.InitFromPoints({{0, 0, 0}, {100, 0, 100}, {100, 0, 0}, {0, 0, 100}});
    b.Rebuild();
    EXPECT_TRUE(b.Invalid);
    Model* model = b.GetGeneratedModel();
    ASSERT_NE(model->Root(), nullptr);
    const auto square = MeshesOf(model->Root());
    ASSERT_EQ(square.size(), 1u);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const MeshVertex& v : square[0]->data->vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minZ = std::min(minZ, v.position.z);
        maxZ = std::max(maxZ, v.position.z);
        EXPECT_EQ(v.position.y, b.BaseHeight);
    }
    EXPECT_NEAR(minX, 50, 1e-4f);
    EXPECT_NEAR(maxX, 51, 1e-4f);
    EXPECT_NEAR(minZ, 50, 1e-4f);
    EXPECT_NEAR(maxZ, 51, 1e-4f);
    // A second invalid build replaces the square, never adds one.
    b.MarkChanged(1);
    b.Rebuild();
    EXPECT_EQ(MeshesOf(model->Root()).size(), 1u);

    PickQuery q;
    // The ray drops straight down at x 25, z 50. That is inside the left loop but 25 short of the
    // square, so the hit has to come from the footprint and not from the placeholder.
    PickQuery::Init(q, {25, 500, 50}, {25, -500, 50}, 0);
    b.IntersectRay(q);
    EXPECT_TRUE(q.Hit);
    EXPECT_EQ(q.HitObject, &b);
}

TEST(BuildingDriver, EmptyFootprintIsInvalidWithoutAPlaceholder)
{
    // With no curves there is no middle to put a square at, so the model may have no root, or a
    // root without meshes.
    PersistStream in(L"Version=302\nNumCurves=0\n");
    Building b;
    b.Load(in);
    b.Rebuild();
    EXPECT_TRUE(b.Invalid);
    Model* model = b.GetGeneratedModel();
    EXPECT_TRUE(!model->Root() || MeshesOf(model->Root()).empty());
    // The bounds must either count as empty or keep maxX below 9999990, so a building without
    // points does not claim a huge extent.
    EXPECT_TRUE(Box3IsEmpty(b.Bounds) || b.Bounds.maxX < 9999990.0f);
}

TEST(BuildingDriver, UncutWallsCopyTheWallsPart)
{
    Building b;
    b.InitFromPoints(kHouse);
    b.RoofPitch = 0.5f;
    b.Rebuild();
    EXPECT_FALSE(b.Invalid);
    Part* walls = b.GetGeneratedModel()->Root()->FindByName(L"Walls");
    ASSERT_NE(walls, nullptr);
    // The house has no doors or windows, so the kept copy and the finished Walls part must hold
    // the same number of meshes.
    EXPECT_EQ(int(b.UncutWalls.size()), walls->meshes.Count());
    EXPECT_FALSE(b.UncutWalls.empty());
    // Inequalities, because the roof may reach out past the walls, which span 0 to 240.
    EXPECT_LE(b.Bounds.minX, 0.0f);
    EXPECT_GE(b.Bounds.maxX, 240.0f);
}

// ---- The old look ----

TEST(LegacyBuilding, HipRoofOfARectangle)
{
    const std::vector<Vec3> rect = Ring({{0, 0}, {0, 120}, {240, 120}, {240, 0}});
    std::vector<LegacyRoofFace> faces;
    // One slope per wall, in radians. At 45 degrees the faces from the two long walls meet halfway
    // across the short side, 120 / 2 = 60 in, and so 60 up.
    ASSERT_TRUE(BuildLegacyRoof(faces, rect, std::vector<float>(4, 45 * kDeg)));
    ASSERT_EQ(faces.size(), 4u);
    float top = 0;
    for (const LegacyRoofFace& f : faces) {
        EXPECT_EQ(f.gableNumber, 0);
        for (const Vec3& p : f.points)
            top = std::max(top, p.y);
    }
    EXPECT_NEAR(top, 60.0f, 1e-3f);
    EXPECT_EQ(faces[0].points.size(), 3u) << "short sides triangles";
    EXPECT_EQ(faces[1].points.size(), 4u) << "long sides are trapezoids";
    // Each face starts at its wall's start corner, then the end corner.
    EXPECT_NEAR(faces[1].points[0].z, 120, 1e-4f);
    EXPECT_NEAR(faces[1].points[1].x, 240, 1e-4f);
}

TEST(LegacyBuilding, GableWallsAreNumberedInWallOrder)
{
    const std::vector<Vec3> rect = Ring({{0, 0}, {0, 120}, {240, 120}, {240, 0}});
    std::vector<LegacyRoofFace> faces;
    const float s = 45 * kDeg;
    // A wall with kLegacyGableSlope ends in a gable instead of a sloping face. Walls 0 and 2, the
    // short ones, are numbered 1 and 2 in wall order; 0 marks a face that is no gable.
    ASSERT_TRUE(BuildLegacyRoof(faces, rect, {kLegacyGableSlope, s, kLegacyGableSlope, s}));
    EXPECT_EQ(faces[0].gableNumber, 1);
    EXPECT_EQ(faces[1].gableNumber, 0);
    EXPECT_EQ(faces[2].gableNumber, 2);
    EXPECT_EQ(faces[3].gableNumber, 0);
    // The long faces carry the gable numbers on their edges along the gables.
    for (int g : {1, 3}) {
        // Each long face runs from one gable to the other, so both numbers must appear on its
        // edges exactly once.
        const std::vector<int>& marks = faces[size_t(g)].gableMarks;
        EXPECT_TRUE(std::count(marks.begin(), marks.end(), 1) == 1 && std::count(marks.begin(), marks.end(), 2) == 1)
            << "face " << g;
    }
}

TEST(LegacyBuilding, MesherLiftsTheRoofAndFailsOnTwoPoints)
{
    Building b;
    b.InitFromPoints(kHouse);
    b.UseLegacy = true;
    b.RoofPitch = 45;
    b.RoofOverhang = 0;
    b.BaseHeight = 0;
    Model& model = *b.GetGeneratedModel();
    // No elevation and no overhang here, so the Roof part is lifted by the wall height and the
    // thickness alone: 96 + 4 = 100.
    ASSERT_TRUE(BuildLegacyBuildingMesh(b, model, *b.GetShape(), 45 * kDeg, b.RoofLook.material3D, b.WallMaterial,
                                        b.WallMaterial, 3.5f, b.TrimColor, 96, 0, 0, 4, true, 0, b.EaveOutline));
    model.UpdateMatrices();
    Part* roof = model.Root()->FindByName(L"Roof");
    ASSERT_NE(roof, nullptr);
    EXPECT_NEAR(roof->local[13], 100.0f, 1e-4f);
    float top = 0;
    for (const ModelMesh* m : MeshesOf(roof))
        for (const MeshVertex& v : m->data->vertices)
            top = std::max(top, v.position.y);
    // Roof vertices are relative to their part, so the ridge reads 60, half the 120 depth, and
    // stands at 160 in the building.
    EXPECT_NEAR(top, 60.0f, 1e-3f);
    EXPECT_EQ(model.Root()->FindByName(L"Other"), nullptr);

    LogCapture log;
    Building two;
    two.InitFromPoints({{0, 0, 0}, {100, 0, 0}});
    // On two points the old mesher logs and fails before it makes any Walls part, but the root is
    // there to search.
    EXPECT_FALSE(BuildLegacyBuildingMesh(two, *two.GetGeneratedModel(), *two.GetShape(), 45 * kDeg,
                                         two.RoofLook.material3D, two.WallMaterial, two.WallMaterial, 3.5f, 0, 96, 0,
                                         0, 4, true, 0, two.EaveOutline));
    EXPECT_TRUE(LogContains("Invalid building shape"));
    EXPECT_EQ(two.GetGeneratedModel()->Root()->FindByName(L"Walls"), nullptr);
}

TEST(LegacyBuilding, OverhangSlidesEaveCornersDownTheirHips)
{
    // A 12-inch square at 45 degrees: each eave corner moves 12 out, 12 along and 12 down.
    Building b;
    b.InitFromPoints({{0, 0, 0}, {12, 0, 0}, {12, 0, 12}, {0, 0, 12}});
    Model& model = *b.GetGeneratedModel();
    ASSERT_TRUE(BuildLegacyBuildingMesh(b, model, *b.GetShape(), 45 * kDeg, b.RoofLook.material3D, b.WallMaterial,
                                        b.WallMaterial, 3.5f, 0xFFFFFFFFu, 96, 0, 12, 4, false, 0, b.EaveOutline));
    // Looks for the corner that started at the origin, now at (-12, -12, -12) within the Roof
    // part. With the part's lift of 96 + 4 that is a height of 88 in the building, 8 below the
    // wall top.
    bool corner = false;
    for (const ModelMesh* m : MeshesOf(model.Root()->FindByName(L"Roof")))
        for (const MeshVertex& v : m->data->vertices)
            corner |= std::fabs(v.position.x + 12) < 1e-3f && std::fabs(v.position.z + 12) < 1e-3f &&
                      std::fabs(v.position.y + 12) < 1e-3f;
    EXPECT_TRUE(corner);
}

// ---- With the roof generator ----

TEST(BuildingMesh, HipHouseGetsItsRoofLiftedToTheWallTop)
{
    MeshRun r(kHouse);
    r.b.RoofPitch = 45;
    r.b.WallHeight = 96;
    ASSERT_TRUE(r.Build(10));
    Part* roof = Child(*r.model, L"Roof");
    // Wall top plus the roof's 4-inch slab.
    EXPECT_NEAR(roof->local[13], 96 + 10 + 4, 1e-4f);
    EXPECT_FALSE(MeshesOf(roof, Building::kRoofKind).empty());
    EXPECT_FALSE(MeshesOf(roof, Building::kRidgeKind).empty()) << "ridge caps on the hips and the ridge";
    // The corner trim reaches from the base up under the roof, above the wall top.
    float trimTop = 0;
    for (const ModelMesh* m : MeshesOf(Child(*r.model, L"Other"), 0))
        for (const MeshVertex& v : m->data->vertices)
            trimTop = std::max(trimTop, v.position.y);
    EXPECT_GE(trimTop, 106.0f);
    EXPECT_EQ(r.b.EaveOutline.size(), 4u);
}

TEST(BuildingMesh, NoWallHeightPutsTheRoofOnTheBase)
{
    // The lift is base plus thickness, 20 + 4 = 24, with nothing added for the walls; unlike under
    // a flat roof, no minimum height is used.
    MeshRun r(kHouse);
    r.b.WallHeight = 0;
    r.b.RoofPitch = 30;
    ASSERT_TRUE(r.Build(20));
    EXPECT_NEAR(Child(*r.model, L"Roof")->local[13], 24.0f, 1e-4f);
    EXPECT_EQ(Child(*r.model, L"Floor"), nullptr);
}

TEST(BuildingMesh, FailedRoofAttemptsMoveTheFootprintTheWallsFollow)
{
    // So wide at 1 degree that no attempt's roof closes below the generator's ceiling: every
    // attempt fails, and after the tenth the walls stand on S0[k] + 11 x offset[(9 + k) mod 10].
    const float w = 300000;
    // The slopes from opposite sides meet 150000 in, so even at 1 degree the ridge would have to
    // be about 2618 high.
    MeshRun r({{0, 0, 0}, {w, 0, 0}, {w, 0, w}, {0, 0, w}});
    r.b.RoofPitch = 1.0f;
    r.b.AddCornerTrim = false;
    EXPECT_FALSE(r.Build());
    ASSERT_EQ(r.b.EaveOutline.size(), 4u);
    std::vector<std::pair<float, float>> corners;
    for (const ModelMesh* m : MeshesOf(Child(*r.model, L"Walls"), Building::kWallKind))
        for (const MeshVertex& v : m->data->vertices)
            corners.push_back({v.position.x, v.position.z});
    ASSERT_FALSE(corners.empty());
    for (size_t k = 0; k < 4; ++k) {
        // EaveOutline keeps the unmoved corners, while the walls stand on the moved ones. Corner 0
        // uses entry 9, (-0.75, 0.25), and moves by (-8.25, 2.75); corner 1 wraps round to entry 0
        // and moves by (-5.5, 5.5).
        const Vec2 o = RoofRetryOffsets[(9 + k) % 10];
        const float x = r.b.EaveOutline[k].x + 11.0f * o.x, z = r.b.EaveOutline[k].z + 11.0f * o.y;
        bool found = false;
        // Near 300000 neighbouring floats are 1/32, about 0.031, apart, so the tolerance has to be
        // wider than that.
        for (const auto& c : corners)
            found |= std::fabs(c.first - x) < 0.05f && std::fabs(c.second - z) < 0.05f;
        EXPECT_TRUE(found) << "corner " << k << " at " << x << ", " << z;
    }
}

TEST(BuildingDriver, RidgeCapsTakeTheRoofPictureWithoutARidgePicture)
{
    Building b;
    b.InitFromPoints(kHouse);
    // No data\building\roof\ridge\roof174_ridge.jpg is shipped.
    EXPECT_EQ(b.GetRidgeTexture(), b.RoofLook.material3D.GetTexture());
}

TEST(BuildingDriver, OldRecordsRebuildInTheOldLook)
{
    // Builds the old record by saving a current one and cutting out what old records lack, so the
    // remaining lines stay in the form Save writes.
    Building made;
    made.InitFromPoints(kHouse);
    PersistStream out;
    made.Save(out);
    std::wstring text = out.Text();
    // An old record: no version, and no gable material (its seven lines before the wall height).
    const size_t v = text.find(L"Version=302");
    ASSERT_NE(v, std::wstring::npos);
    // Removes the line with its line break. This comes before the search for WallHeight, since
    // erasing shifts the positions after it.
    text.erase(v, text.find(L'\n', v) + 1 - v);
    size_t gable = text.find(L"WallHeight=");
    ASSERT_NE(gable, std::wstring::npos);
    const size_t wallHeight = gable;
    // Steps back one line per turn. The position is at a line's start, so the character before it
    // is the previous line's newline; searching from two back finds the newline before that line,
    // and one past it is that line's start.
    for (int line = 0; line < 7; ++line)
        gable = text.rfind(L'\n', gable - 2) + 1;
    // The seven lines must begin with the material's own version line. If a material is ever saved
    // with more or fewer lines, the test stops here instead of cutting the record in the wrong
    // place.
    ASSERT_EQ(text.compare(gable, 12, L"Version=202\r"), 0);
    text.erase(gable, wallHeight - gable);
    PersistStream in(text);
    Building old;
    old.Load(in);
    // A record without a version line selects the old mesher.
    ASSERT_TRUE(old.UseLegacy);
    ASSERT_EQ(old.GetShape()->curves.size(), 1u) << std::string(text.begin(), text.end());
    ASSERT_EQ(old.GetShape()->curves[0]->points.size(), 4u);
    EXPECT_EQ(old.WallHeight, 120.0f);
    LogCapture log;
    old.Rebuild();
    // The log is read before the check so that, if the rebuild fails, its message is printed with
    // the failure.
    const std::wstring logged = ReadLogText();
    EXPECT_FALSE(old.Invalid) << std::string(logged.begin(), logged.end());
    Model* model = old.GetGeneratedModel();
    // The old mesher's tree: walls, roof and floor, no "Other" part.
    EXPECT_EQ(model->Root()->FindByName(L"Other"), nullptr);
    EXPECT_FALSE(MeshesOf(model->Root()->FindByName(L"Roof"), Building::kRoofKind).empty());
    EXPECT_FALSE(MeshesOf(model->Root()->FindByName(L"Walls"), Building::kWallKind).empty());
}
