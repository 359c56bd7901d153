/*
 * Runs the lofter over small hand-made rails and profiles and compares the vertices it writes with
 * values worked out by hand. A test makes rails and a profile, wraps a mesh in a one-section loft,
 * calls Build and reads the mesh's weldVertices by index. Build adds to the mesh the section
 * points to, so a second call puts its vertices behind those of the first. Until a mesh's normals
 * are replaced, a quad takes four vertices, and the fixed indices in the tests rest on that order.
 */
#include "hardscape/buildings/Lofter.h"
#include "render/Mesh.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {
// One over 36, the divisor FlatProfile also uses for v, so a length of 36 covers one texture unit
// both along and across the rails.
constexpr float kS = 0.027777778f;

// Compares axis by axis, so a point may be off by almost tol on all three axes at once and still
// pass.
bool Near(Vec3 a, Vec3 b, float tol = 1e-4f)
{
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol && std::fabs(a.z - b.z) < tol;
}

// A flat strip profile across the rails: x from -width to 0, normals up, v the across texture.
std::vector<MeshVertex> FlatProfile(float width, Vec3 normal = {0, 1, 0})
{
    // Order matters: the point at x = -width comes first and lands on rail B, the one at x = 0
    // comes last and lands on rail A.
    return {{{-width, 0, 0}, normal, 0, width / 36}, {{0, 0, 0}, normal, 0, 0}};
}

// Rails along the given centre points, rail A on the right of travel (railA - railB along
// (t.z, 0, -t.x)), rail B `width` to the left.
struct Rails
{
    // Entries with the same index in a, b and flags belong to one ring, so the three lists need
    // the same length.
    std::vector<Vec3> a, b;
    std::vector<uint8_t> flags;
};

// Travel is along +x, so the right-hand side is -z: rail A runs at z = 0 and rail B at z = width.
Rails Straight(std::vector<float> xs, float width)
{
    Rails r;
    for (float x : xs) {
        r.a.push_back({x, 0, 0});
        r.b.push_back({x, 0, width});
        r.flags.push_back(0);
    }
    return r;
}

// The section holds the address of this object's own mesh, so a Loft must stay where it was built:
// the section of a copy would still fill the first one's mesh.
struct Loft
{
    Mesh mesh;
    std::vector<LoftSection> sections;
    explicit Loft(int first = 0, int last = 1, int mode = 0)
    {
        LoftSection s;
        s.mesh = &mesh;
        // First and last are profile point indices, both included: 0 to 1 is the single span of a
        // two-point profile.
        s.first = first;
        s.last = last;
        s.texMode = mode;
        s.texScale = kS;
        sections.push_back(s);
    }
    // Two triangles of three indices each make a quad.
    size_t Quads() const { return mesh.indices.size() / 6; }
};
} // namespace

TEST(Lofter, SegmentsAndDegenerateInput)
{
    struct Case { const char* what; std::vector<float> xs; bool closed; int profilePoints; int first, last; size_t quads; };
    const Case cases[] = {
        {"one rail point", {0}, false, 2, 0, 1, 0},
        {"one profile point", {0, 50}, false, 1, 0, 0, 0},
        {"open rails of 4 points: 3 segments", {0, 50, 100, 150}, false, 2, 0, 1, 3},
        {"closed rails of 2 points: there and back", {0, 50}, true, 2, 0, 1, 2},
        {"a section of one point has no spans", {0, 50, 100}, false, 2, 1, 1, 0},
    };
    for (const Case& c : cases) {
        Rails r = Straight(c.xs, 20);
        std::vector<MeshVertex> profile = FlatProfile(20);
        profile.resize(c.profilePoints);
        Loft loft(c.first, c.last);
        // Values other than zero, so that a Build which gives up early but still resets the
        // distances is noticed.
        LoftDistances d{1, 2, 3};
        Lofter().Build(loft.sections, profile, r.a, r.b, r.flags, c.closed, 0, &d);
        EXPECT_EQ(loft.Quads(), c.quads) << c.what;
        // The empty section also gives no quads, but its rails and profile are usable, so nothing
        // is claimed about its distances.
        if (c.quads == 0 && (c.xs.size() < 2 || c.profilePoints < 2)) {
            EXPECT_EQ(d.alongA, 1) << c.what << ": distances unchanged";
        }
    }
}

TEST(Lofter, ProfileIsStretchedAcrossTheRails)
{
    // A profileWidth of 0 asks Build to take the width from the first and last x. With 5 given and
    // a gap of 20 the factor is 4, which carries x = -10 out to z = 40, beyond rail B.
    struct Case { const char* what; std::vector<MeshVertex> profile; float profileWidth; float railGap; Vec3 atFirst; };
    const Case cases[] = {
        {"width from the profile: 10 stretched to 20", FlatProfile(10), 0, 20, {0, 0, 20}},
        {"given width", FlatProfile(10), 5, 20, {0, 0, 40}},
        {"first and last x equal: width 0.1", {{{0, 0, 0}, {0, 1, 0}, 0, 0}, {{0, 3, 0}, {0, 1, 0}, 0, 0}}, 0, 20, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Rails r = Straight({0, 100}, c.railGap);
        Loft loft;
        Lofter().Build(loft.sections, c.profile, r.a, r.b, r.flags, false, c.profileWidth, nullptr);
        ASSERT_EQ(loft.Quads(), 1u) << c.what;
        // Quad (ring 0 point 0, ring 1 point 0, ring 1 point 1, ring 0 point 1).
        const auto& v = loft.mesh.weldVertices;
        EXPECT_TRUE(Near(v[0].position, c.atFirst)) << c.what;
        EXPECT_TRUE(Near(v[1].position, c.atFirst + Vec3{100, 0, 0})) << c.what;
        // The last profile point sits at x = 0 and so stays on rail A whatever the factor. Its
        // height is not stretched: the third case keeps y = 3.
        EXPECT_TRUE(Near(v[2].position, {100, c.profile[1].position.y, 0})) << c.what;
    }
}

TEST(Lofter, TextureRunsAlongTheRails)
{
    // Rail B is longer than rail A: the rails fan out.
    Rails r;
    r.a = {{0, 0, 0}, {100, 0, 0}};
    r.b = {{0, 0, 20}, {100, 0, 40}};
    r.flags = {0, 0};
    // About 101.98 against 100 for rail A, enough to tell the modes apart.
    const float lenB = std::sqrt(100.0f * 100 + 20 * 20);
    struct Case { int mode; float uEnd; };
    // Mode 0 measures along rail A, mode 1 along rail B with the sign turned, mode 2 takes the
    // mean of both, and with 7 u stays 0.
    const Case cases[] = {{0, 100 * kS}, {1, -lenB * kS}, {2, (100 + lenB) / 2 * kS}, {7, 0}};
    for (const Case& c : cases) {
        Loft loft(0, 1, c.mode);
        Lofter().Build(loft.sections, FlatProfile(20), r.a, r.b, r.flags, false, 0, nullptr);
        const auto& v = loft.mesh.weldVertices;
        ASSERT_EQ(v.size(), 4u);
        EXPECT_FLOAT_EQ(v[0].u, 0) << c.mode;
        EXPECT_NEAR(v[1].u, c.uEnd, 1e-5f) << c.mode;
        // Vertices 1 and 2 are the two ends of ring 1: they share one u although their rails
        // differ in length.
        EXPECT_NEAR(v[2].u, c.uEnd, 1e-5f) << c.mode;
        EXPECT_FLOAT_EQ(v[0].v, 20.0f / 36) << "v kept from the profile";
    }
}

TEST(Lofter, DistancesCarryTheTextureOnAcrossCalls)
{
    Rails first = Straight({0, 50, 100}, 20), second = Straight({100, 172}, 20);
    Loft loft;
    LoftDistances d;
    Lofter().Build(loft.sections, FlatProfile(20), first.a, first.b, first.flags, false, 0, &d);
    const size_t seam = loft.mesh.weldVertices.size();
    // The first call leaves two quads, eight vertices, so seam - 3 is vertex 5: the far ring of
    // the second quad, at distance 100.
    const float endU = loft.mesh.weldVertices[seam - 3].u;
    Lofter().Build(loft.sections, FlatProfile(20), second.a, second.b, second.flags, false, 0, &d);
    EXPECT_FLOAT_EQ(loft.mesh.weldVertices[seam].u, endU);
    // 100 from the first call plus 72 from the second; the distances object has to be the same one
    // in both calls.
    EXPECT_FLOAT_EQ(d.alongA, 172);
    EXPECT_FLOAT_EQ(d.alongB, 172);
    EXPECT_FLOAT_EQ(d.mean, 172);
    EXPECT_NEAR(loft.mesh.weldVertices[loft.mesh.weldVertices.size() - 2].u, 172 * kS, 1e-5f);
}

TEST(Lofter, FlaggedCornersCreaseAndRestartTheTexture)
{
    // Travel +x then +z (a left turn seen from above with z down); rail A outside the turn.
    Rails r;
    r.a = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}};
    r.b = {{0, 0, 20}, {80, 0, 20}, {80, 0, 100}};
    for (bool flagged : {false, true}) {
        r.flags = {0, static_cast<uint8_t>(flagged), 0};
        Loft loft;
        // Sideways normals show the crease.
        Lofter().Build(loft.sections, FlatProfile(20, {1, 0, 0}), r.a, r.b, r.flags, false, 0,
                       nullptr);
        ASSERT_EQ(loft.Quads(), 2u);
        const auto& v = loft.mesh.weldVertices;
        // The corner ring: ring 1 of segment 0 (vertices 1, 2) and ring 0 of segment 1 (4, 7).
        EXPECT_TRUE(Near(v[1].position, v[4].position));
        EXPECT_TRUE(Near(v[2].position, v[7].position));
        // Without the flag both segments use one blended normal at the corner ring; with it each
        // keeps its own.
        EXPECT_EQ(Near(v[1].normal, v[4].normal), !flagged);
        if (flagged) {
            // Each segment's normals face its own side; u restarts with the lean of the ring.
            EXPECT_TRUE(Near(v[1].normal, {0, 0, -1})) << v[1].normal.x << " " << v[1].normal.z;
            EXPECT_TRUE(Near(v[4].normal, {1, 0, 0}));
            EXPECT_NE(v[1].u - v[2].u, 0);
            // Along +x the corner ring's rail A end is 20 ahead of its rail B end, along +z it is
            // 20 behind, so the difference in u changes sign.
            EXPECT_NEAR(v[1].u - v[2].u, -(v[4].u - v[7].u), 1e-5f);
        } else {
            EXPECT_FLOAT_EQ(v[1].u, v[4].u);
            EXPECT_FLOAT_EQ(v[2].u, v[7].u);
        }
    }
}

TEST(Lofter, PinchedRingsShareOneNormal)
{
    // Rail A stays put while rail B swings round it: the x = 0 corner of both rings coincides.
    Rails r;
    r.a = {{0, 0, 0}, {0, 0, 0}};
    r.b = {{0, 0, 20}, {20, 0, 0}};
    r.flags = {0, 0};
    Loft loft;
    Lofter().Build(loft.sections, FlatProfile(20, {1, 0, 0}), r.a, r.b, r.flags, false, 0, nullptr);
    const Vec3 shared{-0.70710677f, 0, -0.70710677f}; // the rings' normals (0,0,-1), (-1,0,0)
    int atPinch = 0;
    for (const MeshVertex& v : loft.mesh.weldVertices) {
        if (Near(v.position, {0, 0, 0})) {
            ++atPinch;
            EXPECT_TRUE(Near(v.normal, shared)) << v.normal.x << " " << v.normal.z;
        }
    }
    // The quad has two corners at the pinch, and its diagonal uses one of them twice: three of the
    // six index entries.
    EXPECT_EQ(atPinch, 3) << "one vertex per index entry after the normals were replaced";
    EXPECT_FALSE(loft.mesh.welded);
}

TEST(Lofter, PlanarMappingFromTheMatrix)
{
    Rails r = Straight({0, 60}, 20);
    Loft loft(0, 1, 3);
    Lofter().Build(loft.sections, FlatProfile(20), r.a, r.b, r.flags, false, 0, nullptr);
    for (const MeshVertex& v : loft.mesh.weldVertices) {
        // Mode 3 takes u and v from the position: u reaches 60, not 60 / 36, and v is the height 0
        // in place of the profile's 20 / 36.
        EXPECT_FLOAT_EQ(v.u, v.position.x);
        EXPECT_FLOAT_EQ(v.v, v.position.y);
    }
}
