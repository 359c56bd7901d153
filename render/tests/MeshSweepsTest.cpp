#include "render/Mesh.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {
constexpr float kSweepTexture = 1.0f / 36;

// A 10 x 10 square section centred on the path, in the x-y plane.
const std::vector<Vec3> kSquare = {{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}};

size_t Quads(const Mesh& mesh, size_t capVertices = 0)
{
    return (mesh.weldVertices.size() - capVertices) / 4;
}

float MaxDistance(const Mesh& mesh, const Vec3& from, size_t first, size_t last)
{
    float d = 0;
    for (size_t i = first; i < last; ++i)
        d = std::max(d, Length(mesh.weldVertices[i].position - from));
    return d;
}
} // namespace

TEST(MeshSweep, SegmentsRingsAndCaps)
{
    struct Case
    {
        const char* what;
        std::vector<Vec3> path;
        bool closed;
        size_t segments;
    };
    const Case cases[] = {
        {"straight two points", {{0, 0, 0}, {100, 0, 0}}, false, 1},
        {"open path of four", {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 50, 100}}, false, 3},
        {"closed path of four", {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, true, 4},
        {"points 0.05 apart merge", {{0, 0, 0}, {0.05f, 0, 0}, {100, 0, 0}, {100.05f, 0, 0}}, false, 1},
    };
    for (const Case& c : cases) {
        Mesh tube;
        tube.AddTube(kSquare, c.path, c.closed);
        const size_t tubeCaps = c.closed ? 0 : 2 * 2 * 3; // two fans of two triangles
        EXPECT_EQ(tube.weldVertices.size(), c.segments * 4 * 4 + tubeCaps) << c.what;

        for (bool caps : {false, true}) {
            Mesh loft;
            loft.AddLoft(kSquare, kSquare, {}, true, c.path, {}, c.closed, {}, caps, kSweepTexture, false);
            const bool capped = caps && !c.closed;
            const size_t sides = c.segments * 4 * 4;
            EXPECT_EQ(loft.weldVertices.size() > sides, capped) << c.what;
            EXPECT_EQ(loft.indices.size() - (loft.weldVertices.size() - sides), sides / 4 * 6)
                << c.what;
        }
    }
}

TEST(MeshSweep, EndPointOfAnOpenPathSurvivesTheMerge)
{
    Mesh tube;
    tube.AddTube(kSquare, {{0, 0, 0}, {100, 0, 0}, {100.05f, 0, 0}}, false);
    ASSERT_EQ(Quads(tube, 12), 4u);
    // Quad (ring 0 l, ring 1 l, ring 1 l+1, ring 0 l): ring 1 lies at the end point.
    EXPECT_FLOAT_EQ(tube.weldVertices[1].position.x, 100.05f);
}

TEST(MeshSweep, StraightPathKeepsTheSectionSize)
{
    Mesh tube;
    tube.AddTube(kSquare, {{0, 0, 0}, {0, 0, 100}}, false);
    // Facing +z with up +y: section x goes to up x forward = +x, y to +y.
    for (int l = 0; l < 4; ++l) {
        const Vec3 p = tube.weldVertices[l * 4].position;
        EXPECT_NEAR(p.x, kSquare[l].x, 1e-4f);
        EXPECT_NEAR(p.y, kSquare[l].y, 1e-4f);
        EXPECT_NEAR(p.z, 0, 1e-4f);
        const Vec3 n = tube.weldVertices[l * 4].normal;
        EXPECT_NEAR(n.z, 0, 1e-5f) << "section normals stay in its plane";
        EXPECT_NEAR(Length(n), 1, 1e-5f);
    }
}

TEST(MeshSweep, CornersStretchTheSectionWithinLimits)
{
    struct Case { const char* what; Vec3 third; float stretch; };
    const Case cases[] = {
        {"right angle", {100, 0, 100}, std::sqrt(2.0f)},
        {"hairpin", {0, 0, 1}, 20},
    };
    for (const Case& c : cases) {
        const Vec3 corner{100, 0, 0};
        Mesh tube;
        tube.AddTube(kSquare, {{0, 0, 0}, corner, c.third}, false);
        // The first segment's ring 1 is the corner ring (vertices 1 and 2 of every quad).
        float reach = 0;
        for (int l = 0; l < 4; ++l) {
            const Vec3 p = tube.weldVertices[l * 4 + 1].position;
            // The bend is in the plan, so the section's y (world y) keeps its size.
            EXPECT_NEAR(std::fabs(p.y), 5, 1e-3f) << c.what;
            reach = std::max(reach, std::hypot(p.x - corner.x, p.z - corner.z));
        }
        EXPECT_NEAR(reach, 5 * c.stretch, 5 * c.stretch * 1e-3f) << c.what;
        if (c.stretch < 2) {
            // Both segments' walls meet in the corner ring's plane.
            const Vec3 bisector{std::sqrt(0.5f), 0, std::sqrt(0.5f)};
            for (size_t i : {1u, 2u, 16u, 19u})
                EXPECT_NEAR(Dot(tube.weldVertices[i].position - corner, bisector), 0, 1e-3f);
            EXPECT_EQ(tube.weldVertices[1].position, tube.weldVertices[16].position);
        }
    }
}

TEST(MeshSweep, LoftTextureFlagsAndTwoSides)
{
    const std::vector<Vec3> path = {{0, 0, 0}, {0, 0, 72}, {0, 0, 144}};
    const std::vector<Vec3> open = {{0, 0, 0}, {36, 0, 0}, {36, 36, 0}};
    struct Case { const char* what; std::vector<uint8_t> profileFlags, pathFlags; bool twoSided; size_t quads; };
    const Case cases[] = {
        {"plain", {}, {}, false, 4},
        {"two-sided", {}, {}, true, 8},
        {"hard profile corner and path point", {0, 1, 0}, {1, 0, 0}, false, 4},
    };
    for (const Case& c : cases) {
        Mesh loft;
        loft.AddLoft(open, open, c.profileFlags, false, path, c.pathFlags, false, {}, true, kSweepTexture,
                     c.twoSided);
        ASSERT_EQ(Quads(loft), c.quads) << c.what << ": an open profile gets no caps";
        const auto& v = loft.weldVertices;
        const size_t step = c.twoSided ? 8 : 4;
        // Segment 0, span 0: u along the profile, v along the path.
        EXPECT_NEAR(v[0].u, 0, 1e-5f);
        EXPECT_NEAR(v[3].u, 1, 1e-5f);
        EXPECT_NEAR(v[0].v, 0, 1e-5f);
        EXPECT_NEAR(v[1].v, 2, 1e-5f);
        // Segment 1 continues v.
        EXPECT_NEAR(v[2 * step + 1].v, 4, 1e-5f) << c.what;
        if (c.twoSided) {
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(v[4 + k].position, v[3 - k].position);
                EXPECT_EQ(v[4 + k].normal, -v[3 - k].normal);
            }
        }
        if (!c.profileFlags.empty()) {
            // Span 1 starts at the hard profile point: flat across, and flat along the path.
            const MeshVertex* q = &v[step];
            EXPECT_EQ(q[2].normal, q[1].normal);
            EXPECT_EQ(q[3].normal, q[0].normal);
            EXPECT_EQ(q[1].normal, q[0].normal);
        }
    }
}

TEST(MeshSweep, ScalesGrowTheRings)
{
    Mesh loft;
    loft.AddLoft(kSquare, kSquare, {}, true, {{0, 0, 0}, {0, 0, 100}}, {}, false, {1, 3}, false,
                 kSweepTexture, false);
    EXPECT_NEAR(MaxDistance(loft, {0, 0, 0}, 0, 1), std::sqrt(50.0f), 1e-3f);
    EXPECT_NEAR(Length(loft.weldVertices[1].position - Vec3{0, 0, 100}), 3 * std::sqrt(50.0f),
                1e-3f);
}
