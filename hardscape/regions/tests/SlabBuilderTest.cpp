/*
 * Checks the cross-sections that BuildEdgeProfile lists and the band meshes that SlabBuilder lays
 * along an outline. The profile tests compare point positions, marker indices and v values with
 * fixed tables. The builder tests call Build with a vector for the meshes, then read vertices,
 * indices and materials from it, or fields that Build left on the builder, such as profileKind and
 * outline. Measure reduces meshes to bounds and a plan area, so a gap, an overlap or a band on the
 * wrong side shows up as a number. The meshes are raw pointers, so measuring has to come before
 * Free.
 */
#include "hardscape/decks/EdgeProfile.h"
#include "hardscape/regions/SlabBuilder.h"
#include "render/Material.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <iterator>

#include <cmath>

namespace {

// The limits start inverted, so the first vertex replaces both ends of each axis. With no vertices
// at all they stay inverted, minX at 1e9 and maxX at -1e9, which does not describe an empty box at
// the origin.
struct Bounds
{
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, minZ = 1e9f, maxZ = -1e9f;
};

// Returns the bounds over all meshes together and, if area is given, the summed plan area seen
// along y. Overlapping faces are counted once each, so a doubled piece makes the area too large
// instead of going unnoticed.
Bounds Measure(const std::vector<ModelMesh*>& meshes, float* area = nullptr)
{
    Bounds b;
    float total = 0.0f;
    for (const ModelMesh* m : meshes) {
        for (const MeshVertex& v : m->data->vertices) {
            b.minX = std::min(b.minX, v.position.x);
            b.maxX = std::max(b.maxX, v.position.x);
            b.minY = std::min(b.minY, v.position.y);
            b.maxY = std::max(b.maxY, v.position.y);
            b.minZ = std::min(b.minZ, v.position.z);
            b.maxZ = std::max(b.maxZ, v.position.z);
        }
        const auto& vs = m->data->vertices;
        const auto& is = m->data->indices;
        // Comparing k + 2 with the size, not k with size - 2, keeps the unsigned arithmetic from
        // wrapping on an empty index list, and leaves out an incomplete last triple.
        for (size_t k = 0; k + 2 < is.size(); k += 3) {
            const Vec3 a = vs[is[k]].position, p = vs[is[k + 1]].position, c = vs[is[k + 2]].position;
            const Vec3 u = p - a, w = c - a;
            // This is half the y component of the cross product of two triangle sides, so vertical
            // faces add nothing. For sides (100, 0, 0) and (0, 0, 10) it gives 0.5 * 1000 = 500.
            // The absolute value keeps triangles of opposite winding from cancelling out.
            total += 0.5f * std::fabs(u.x * w.z - u.z * w.x);
        }
    }
    if (area)
        *area = total;
    return b;
}

// Deletes each mesh and empties the vector, so the same vector can go into another Build without
// holding dangling pointers.
void Free(std::vector<ModelMesh*>& meshes)
{
    for (ModelMesh* m : meshes)
        DeleteModelMesh(m);
    meshes.clear();
}

} // namespace

TEST(EdgeProfile, KindsAndTheirMarkedPoints)
{
    // One row per kind and size. A frontEnd of -1 means that the section has no marked front, as
    // for kinds 5 and 6. The two rows of kind 1 show that the corner radius does not simply follow
    // the height: H 2 gives 0.2, while H 5 gives 0.35 and not 0.5.
    struct Case
    {
        int kind;
        float W, H, O;
        size_t points;
        int frontEnd;
        float cornerRadius;
    };
    const Case cases[] = {
        {1, 10, 2, 0, 11, 9, 0.2f}, {1, 10, 5, 0, 11, 9, 0.35f}, {2, 10, 2, 1, 17, 14, 0.2f},
        {3, 10, 2, 0, 17, 15, 0.0f}, {4, 10, 2, 0, 29, 26, 0.0f}, {5, 10, 2, 0, 7, -1, 0.0f},
        {6, 10, 2, 0, 2, -1, 0.0f},  {7, 10, 2, 0, 17, 15, 0.0f},
    };
    for (const Case& c : cases) {
        EdgeProfile p;
        BuildEdgeProfile(c.kind, p, c.W, c.H, c.O);
        EXPECT_EQ(p.points.size(), c.points) << c.kind;
        EXPECT_EQ(p.frontEnd, c.frontEnd) << c.kind;
        EXPECT_FLOAT_EQ(p.cornerRadius, c.cornerRadius) << c.kind;
        ASSERT_FALSE(p.points.empty());
        EXPECT_FLOAT_EQ(p.points.front().v, 0.0f);
        // v runs from 0 at the first point to 1 at the last as a share of the length. A section of
        // zero length keeps v at 0 throughout, so the end value is checked only when there is a
        // length.
        if (p.length > 0) {
            EXPECT_FLOAT_EQ(p.points.back().v, 1.0f);
        }


    }
    EdgeProfile bull;
    BuildEdgeProfile(3, bull, 10, 4, 0);
    float maxX = 0;
    for (const MeshVertex& v : bull.points)
        maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(maxX, 12.0f, 0.05f) << "the front reaches about W + H/2";
    EdgeProfile none;
    // Kinds 0 and 9 lie outside the range 1 to 7 tabulated above and must leave the section
    // without points.
    BuildEdgeProfile(0, none, 10, 2, 0);
    BuildEdgeProfile(9, none, 10, 2, 0);
    EXPECT_TRUE(none.points.empty());
    EdgeProfile zero;
    BuildEdgeProfile(6, zero, 0, 2, 0);
    EXPECT_EQ(zero.length, 0.0f);
}

TEST(EdgeProfile, FlatKindPointsWithOverhangSitBelowTheTop)
{
    // W 10, H 2, O 1: r 0.2; listed with y from the bottom, then dropped by H.
    const float expected[][2] = {{0, 1.9f},       {0, 2},   {0, 2},  {10.8f, 2}, {10.9f, 1.9732f}, {10.9732f, 1.9f},
                                 {11, 1.8f},      {11, 0},  {11, 0}, {10.8f, 0}, {10, 0}};
    // Points 3 to 6 follow a quarter circle of radius 0.2 about (10.8, 1.8) in steps of 30
    // degrees. Point 4, for example, is 10.8 + 0.2 * sin 30 = 10.9 and 1.8 + 0.2 * cos 30 =
    // 1.9732. Positions listed twice, such as (0, 2), are separate points and count in the marker
    // indices below.
    EdgeProfile p;
    BuildEdgeProfile(1, p, 10, 2, 1);
    ASSERT_EQ(p.points.size(), std::size(expected));
    for (size_t i = 0; i < p.points.size(); ++i) {
        EXPECT_NEAR(p.points[i].position.x, expected[i][0], 1e-4f) << i;
        // Subtracting H puts the top face at y 0 and the bottom at y -2, so the section hangs
        // below the outline's own height.
        EXPECT_NEAR(p.points[i].position.y, expected[i][1] - 2.0f, 1e-4f) << i;
        EXPECT_EQ(p.points[i].position.z, 0.0f);
    }
    // The markers are indices into points: 1 is the first point at the full height, 3 is where the
    // rounding begins at (10.8, 2), and 9 is the first point past the lower front corner.
    EXPECT_EQ(p.topStart, 1);
    EXPECT_EQ(p.frontStart, 3);
    EXPECT_EQ(p.frontEnd, 9);
    // A line without width has no length to share out: every v stays 0.
    EdgeProfile zero;
    BuildEdgeProfile(6, zero, 0, 2, 0);
    ASSERT_EQ(zero.points.size(), 2u);
    for (const MeshVertex& v : zero.points) {
        EXPECT_EQ(v.v, 0.0f);
        EXPECT_EQ(v.position.y, 0.0f);
    }
}

TEST(SlabBuilder, FlatStripOfATwoPointLine)
{
    const Material material;
    std::vector<ModelMesh*> meshes;
    SlabBuilder builder;
    // Height 0 selects the flat kind 6. The side factor 1.0f places the band towards +z of a line
    // running along +x, and its area must be 100 * 10 = 1000.
    builder.Build(meshes, material, 10, 0, 0, {{0, 0, 0}, {100, 0, 0}}, false, {1, 1}, 1, nullptr, 1.0f, true,
                  nullptr, 0, {1, 1}, true, nullptr, false, false, false);
    EXPECT_EQ(builder.profileKind, 6);
    ASSERT_EQ(meshes.size(), 1u);
    float area = 0;
    const Bounds b = Measure(meshes, &area);
    EXPECT_NEAR(b.minX, 0, 1e-3f);
    EXPECT_NEAR(b.maxX, 100, 1e-3f);
    EXPECT_NEAR(b.minZ, 0, 1e-3f);
    EXPECT_NEAR(b.maxZ, 10, 1e-3f) << "the band lies towards +z";
    EXPECT_NEAR(b.maxY, 0, 1e-4f);
    EXPECT_NEAR(area, 1000.0f, 0.1f);
    Free(meshes);

    // The kind depends on more than the edge type. With the same type and switches, height 2 gives
    // kind 5 and height 0 gives the flat kind 6. Type 5 has no section and yields -1.
    EXPECT_EQ(SlabBuilder::ProfileKind(1, false, false, 2), 1);
    EXPECT_EQ(SlabBuilder::ProfileKind(1, true, false, 2), 2);
    EXPECT_EQ(SlabBuilder::ProfileKind(4, false, false, 2), 7);
    EXPECT_EQ(SlabBuilder::ProfileKind(2, false, true, 2), 5);
    EXPECT_EQ(SlabBuilder::ProfileKind(2, false, true, 0), 6);
    EXPECT_EQ(SlabBuilder::ProfileKind(5, false, false, 2), -1);
}

TEST(SlabBuilder, EdgeTypesSidesAndRuns)
{
    const Material material;
    std::vector<ModelMesh*> meshes;
    {
        SlabBuilder none;
        // Edge type 0 makes no mesh, yet Build still fills offsetOutline, so callers can rely on
        // the outline even where no edge is drawn.
        none.Build(meshes, material, 10, 2, 0, {{0, 0, 0}, {100, 0, 0}}, false, {1, 1}, 0, nullptr, 1.0f, false,
                   nullptr, 0, {1, 1}, true, nullptr, false, false, false);
        EXPECT_TRUE(meshes.empty());
        EXPECT_EQ(none.offsetOutline.size(), 2u);
    }
    {
        SlabBuilder other;
        // A side factor of -1 puts the band at z -10 to 0. Build stores the outline in reverse
        // order for this, so its first point is the line's former end at x 100, and indices into
        // the caller's points no longer match.
        other.Build(meshes, material, 10, 0, 0, {{0, 0, 0}, {100, 0, 0}}, false, {1, 1}, 1, nullptr, -1.0f, true,
                    nullptr, 0, {1, 1}, true, nullptr, false, false, false);
        const Bounds b = Measure(meshes);
        EXPECT_NEAR(b.minZ, -10, 1e-3f);
        EXPECT_NEAR(b.maxZ, 0, 1e-3f);
        EXPECT_NEAR(other.outline.front().x, 100, 1e-3f) << "the outline is reversed";
        Free(meshes);
    }
    {
        SlabBuilder raised;
        raised.Build(meshes, material, 10, 2, 0, {{0, 0, 0}, {100, 0, 0}}, false, {1, 1}, 1, nullptr, 1.0f, false,
                     nullptr, 0, {1, 1}, true, nullptr, false, false, false);
        EXPECT_EQ(raised.profileKind, 1);
        EXPECT_FALSE(meshes.empty());
        Free(meshes);
        // A second build starts its section afresh.
        raised.Build(meshes, material, 10, 2, 0, {{0, 0, 0}, {100, 0, 0}}, false, {1, 1}, 1, nullptr, 1.0f, false,
                     nullptr, 0, {1, 1}, true, nullptr, false, false, false);
        // Kind 1 has 11 points; if the earlier section were kept, the second build would leave 22.
        EXPECT_EQ(raised.profile.points.size(), 11u);
        Free(meshes);
    }
    {
        SlabBuilder rough;
        rough.Build(meshes, material, 10, 2, 0, {{0, 0, 0}, {100, 0, 0}}, false, {1, 1}, 4, nullptr, 1.0f, false,
                    nullptr, 0, {1, 1}, true, nullptr, false, false, false);
        // The expected bump picture is read from a material of the same type, so the test does not
        // depend on which texture that type supplies.
        Material roughLook;
        roughLook.type = kMaterialRoughCut;
        roughLook.SetBumpTexture(nullptr);
        // Without this flag the test would pass even if no mesh had the rough-cut material,
        // because the comparison inside the loop would never run.
        bool roughMesh = false;
        for (const ModelMesh* m : meshes)
            if (m->material.type == kMaterialRoughCut) {
                roughMesh = true;
                EXPECT_EQ(m->material.GetBumpTexture(), roughLook.GetBumpTexture()) << "the rough-cut bump picture";
            }
        EXPECT_TRUE(roughMesh);
        Free(meshes);
    }
    {
        SlabBuilder triangle;
        // Flags 2 and 0 are neighbours around a closed outline, so the two flagged edges join into
        // one run across the end of the list. That run is expected as a single mesh.
        triangle.Build(meshes, material, 5, 0, 0, {{0, 0, 0}, {100, 0, 0}, {50, 0, 80}}, true, {1, 0, 1}, 1, nullptr,
                       1.0f, true, nullptr, 0, {1, 1, 1}, true, nullptr, false, false, false);
        EXPECT_EQ(triangle.edgeFlags, (std::vector<uint8_t>{1, 0, 1}));
        EXPECT_EQ(meshes.size(), 1u);
        Free(meshes);
    }
}

TEST(SlabBuilder, InnerOutlineIsEmptyWithoutABuild)
{
    SlabBuilder builder;
    std::vector<ModelMesh*> meshes;
    // One point spans no edge, so nothing is built and GetInnerOutline must hand back three empty
    // lists.
    builder.Build(meshes, Material(), 10, 0, 0, {{0, 0, 0}}, false, {1}, 1, nullptr, 1.0f, true, nullptr, 0, {1},
                  true, nullptr, false, false, false);
    std::vector<Vec3> inner, seam;
    std::vector<uint8_t> flags;
    builder.GetInnerOutline(inner, seam, flags);
    EXPECT_TRUE(inner.empty());
    EXPECT_TRUE(seam.empty());
    EXPECT_TRUE(flags.empty());

    // With edge type 0 the inner outline still has its four corners, but the flags come back as 0
    // although 1 was passed for every edge: no edge carries a band.
    builder.Build(meshes, Material(), 10, 0, 0, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, true,
                  {1, 1, 1, 1}, 0, nullptr, 1.0f, true, nullptr, 0, {1, 1, 1, 1}, true, nullptr, false, false, false);
    builder.GetInnerOutline(inner, seam, flags);
    EXPECT_EQ(inner.size(), 4u);
    EXPECT_EQ(flags, (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(SlabBuilder, SquareCornersMeetButtJointed)
{
    const std::vector<Vec3> square{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
    // Looks for a vertex at a plan position within 0.05 on each axis; y is ignored, so it can
    // match at any height.
    auto hasPoint = [](const std::vector<ModelMesh*>& meshes, float x, float z) {
        for (const ModelMesh* m : meshes)
            for (const MeshVertex& v : m->data->vertices)
                if (std::fabs(v.position.x - x) < 0.05f && std::fabs(v.position.z - z) < 0.05f)
                    return true;
        return false;
    };
    struct Case
    {
        uint8_t corner;
        bool squareEnds;
    };
    // Corner value 1 asks for a mitre, 2 and 3 for a squared joint. The value is given to all four
    // corners.
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, true}}) {
        std::vector<ModelMesh*> meshes;
        SlabBuilder builder;
        builder.Build(meshes, Material(), 10, 0, 0, square, true, {1, 1, 1, 1}, 1, nullptr, 1.0f, false, nullptr, 0,
                      std::vector<uint8_t>(4, c.corner), true, nullptr, false, false, false);
        float area = 0;
        Measure(meshes, &area);
        // The ring covers 100 * 100 - 80 * 80 = 3600 whichever joint is used. Four full strips of
        // 100 by 10 would overlap at the corners and measure 4000.
        EXPECT_NEAR(area, 3600.0f, 2.0f) << int(c.corner);
        // A mitre puts the inner corner on the diagonal; a butt joint squares one piece off.
        EXPECT_EQ(hasPoint(meshes, 0, 10) || hasPoint(meshes, 10, 0), c.squareEnds) << int(c.corner);
        EXPECT_EQ(hasPoint(meshes, 10, 10), true) << int(c.corner);
        Free(meshes);
    }
}

TEST(SlabBuilder, OpenRunsAreCappedAndRingsAreNot)
{
    // Vertices whose normal faces out of the band's ends, near each end.
    auto endFacing = [](const std::vector<ModelMesh*>& meshes, int& nearStart, int& nearEnd) {
        nearStart = nearEnd = 0;
        for (const ModelMesh* m : meshes)
            for (const MeshVertex& v : m->data->vertices) {
                // Both the direction and the place must fit: the normal leans clearly along -x and
                // the vertex lies within 5 of the run's start. The test below mirrors this for the
                // end at x 100.
                if (v.normal.x < -0.5f && v.position.x < 5.0f)
                    ++nearStart;
                if (v.normal.x > 0.5f && v.position.x > 95.0f)
                    ++nearEnd;
            }
    };
    struct Case
    {
        int edgeType;
        bool profiledEnds;
    };
    for (const Case& c : {Case{1, false}, Case{1, true}, Case{2, false}, Case{2, true}, Case{4, false}}) {
        SlabBuilder builder;
        std::vector<ModelMesh*> meshes;
        // An open run has to be closed at both ends, whether or not the ends are profiled, so each
        // case expects vertices facing outwards at either end.
        builder.Build(meshes, Material(), 10, 2, 0, {{0, 0, 0}, {100, 0, 0}}, false, {1, 1}, c.edgeType, nullptr,
                      1.0f, c.profiledEnds, nullptr, 0, {1, 1}, true, nullptr, false, false, false);
        ASSERT_FALSE(meshes.empty());
        int nearStart = 0, nearEnd = 0;
        endFacing(meshes, nearStart, nearEnd);
        EXPECT_GT(nearStart, 0) << c.edgeType << c.profiledEnds;
        EXPECT_GT(nearEnd, 0) << c.edgeType << c.profiledEnds;
        const Bounds b = Measure(meshes);
        EXPECT_GE(b.minX, -0.5f) << "the turned front stays within the run";
        EXPECT_LE(b.maxX, 100.5f);
        Free(meshes);
    }
    // Every edge of a ring flagged: one run without ends, so no face looks along the +x edge.
    SlabBuilder builder;
    std::vector<ModelMesh*> meshes;
    builder.Build(meshes, Material(), 10, 2, 0, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, true,
                  {1, 1, 1, 1}, 2, nullptr, 1.0f, false, nullptr, 0, {1, 1, 1, 1}, true, nullptr, false, false, false);
    ASSERT_FALSE(meshes.empty());
    // Only the outer part of the first side is examined, at z below 1 and x between 20 and 80.
    // This leaves out the corners and the two sides along z, whose faces may rightly look along x.
    for (const ModelMesh* m : meshes)
        for (const MeshVertex& v : m->data->vertices)
            if (v.position.z < 1.0f && v.position.x > 20.0f && v.position.x < 80.0f) {
                EXPECT_LT(std::fabs(v.normal.x), 0.5f);
            }
    Free(meshes);
}

TEST(SlabBuilder, PictureRestartsFromEachCornerInStep)
{
    SlabBuilder builder;
    std::vector<ModelMesh*> meshes;
    builder.Build(meshes, Material(), 10, 0, 0, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, false, {1, 1, 1}, 1,
                  nullptr, 1.0f, true, nullptr, 0, {1, 1, 1}, true, nullptr, false, false, false);
    ASSERT_FALSE(meshes.empty());
    // Both flags are needed: one shows that u starts again at the corner (100, 0, 0), the other
    // that the inner end of the mitre continues from that zero. Had u simply run on from the
    // line's start, the corner would carry 100 / 36, about 2.78.
    bool cornerAtZero = false, mitreInStep = false;
    for (const ModelMesh* m : meshes)
        for (const MeshVertex& v : m->data->vertices) {
            // Offsets from the corner. The inner end of the mitre is at (90, 10), so dx is -10, dz
            // is 10 and the distance is the square root of 200. There u must be 10 / 36, about
            // 0.278, in size; either sign is accepted.
            const float dx = v.position.x - 100.0f, dz = v.position.z;
            if (std::fabs(dx) < 1e-3f && std::fabs(dz) < 1e-3f && std::fabs(v.u) < 1e-4f)
                cornerAtZero = true;
            // The mitre's other end lies 10 along the second edge from the corner.
            if (std::fabs(std::sqrt(dx * dx + dz * dz) - std::sqrt(200.0f)) < 1e-2f &&
                std::fabs(std::fabs(v.u) - 10.0f / 36.0f) < 1e-3f)
                mitreInStep = true;
        }
    EXPECT_TRUE(cornerAtZero);
    EXPECT_TRUE(mitreInStep);
    Free(meshes);
}

TEST(SlabBuilder, StripPicturesGetAShortPieceAtEachMitre)
{
    // The material receives only the raw pointer from get(), so the texture is kept in a static
    // that outlives the materials, builders and meshes of this test.
    static std::unique_ptr<Texture> strip = std::make_unique<Texture>(L"data\\region\\PAVER223.jpg", 0);
    auto triangles = [](const std::vector<ModelMesh*>& meshes) {
        size_t n = 0;
        for (const ModelMesh* m : meshes)
            n += m->data->indices.size() / 3;
        return n;
    };
    const std::vector<Vec3> square{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
    Material plain, paver;
    paver.SetColorTexture(strip.get());
    std::vector<ModelMesh*> plainMeshes, stripMeshes;
    SlabBuilder plainBuilder, stripBuilder;
    plainBuilder.Build(plainMeshes, plain, 10, 0, 0, square, true, {1, 1, 1, 1}, 1, nullptr, 1.0f, true, nullptr, 0,
                       {1, 1, 1, 1}, true, nullptr, false, false, false);
    stripBuilder.Build(stripMeshes, paver, 10, 0, 0, square, true, {1, 1, 1, 1}, 1, nullptr, 1.0f, true, nullptr, 0,
                       {1, 1, 1, 1}, true, nullptr, false, false, false);
    EXPECT_FALSE(plainBuilder.stripTexture);
    EXPECT_TRUE(stripBuilder.stripTexture) << "the paver strips are known by name in any case";
    // Both builds differ only in the colour texture, so the doubled triangle count comes from the
    // extra pieces at the mitres. The area comparison below then rules out that these pieces
    // overlap the band or extend it.
    EXPECT_EQ(triangles(stripMeshes), 2 * triangles(plainMeshes));
    float area = 0.0f;
    Measure(stripMeshes, &area);
    float plainArea = 0.0f;
    Measure(plainMeshes, &plainArea);
    EXPECT_NEAR(area, plainArea, 0.5f) << "the short pieces only split the band";
    Free(plainMeshes);
    Free(stripMeshes);
}
