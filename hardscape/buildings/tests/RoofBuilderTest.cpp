#include "hardscape/buildings/RoofBuilder.h"
#include "render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kDeg = 3.14159265358979323846f / 180.0f;
constexpr float kVertical = 90.0f * kDeg;

// 240 x 120, wound so that every edge's (dz, -dx) points inside: edges 0 and 2 are the short
// walls at x = 0 and x = 240, edges 1 and 3 the long walls at z = 120 and z = 0.
std::vector<Vec2> Rectangle()
{
    return {{0, 0}, {0, 120}, {240, 120}, {240, 0}};
}

struct Meshes
{
    Mesh roof, ridge, underside, gutter, gableOutside, gableInside;
    size_t Total() const
    {
        return roof.indices.size() + ridge.indices.size() + underside.indices.size() +
               gutter.indices.size() + gableOutside.indices.size() + gableInside.indices.size();
    }
};

struct Roof
{
    std::vector<Vec2> footprint = Rectangle();
    std::vector<float> lower = std::vector<float>(4, 45 * kDeg);
    std::vector<float> upper = std::vector<float>(4, 45 * kDeg);
    std::vector<uint8_t> eaves = std::vector<uint8_t>(4, 1);
    float upperOffset = 2400;
    float capWidth = 0;
    float overhang = 0;
    bool gutters = false;

    bool Build(RoofBuilder& builder, Meshes& m) const
    {
        return builder.Build(footprint, lower, upper, upperOffset, &m.roof, &m.ridge, &m.underside,
                             &m.gutter, &m.gableOutside, &m.gableInside, capWidth, eaves,
                             overhang, 4.0f, gutters, 96.0f);
    }
};

std::vector<double> Heights(const RoofBuilder& b)
{
    std::vector<double> h;
    for (const RoofLevel& level : b.Levels())
        h.push_back(level.height);
    return h;
}

float MaxY(const Mesh& m)
{
    float y = -1e30f;
    for (const MeshVertex& v : m.Vertices())
        y = std::max(y, v.position.y);
    return y;
}
float MinY(const Mesh& m)
{
    float y = 1e30f;
    for (const MeshVertex& v : m.Vertices())
        y = std::min(y, v.position.y);
    return y;
}

TEST(RoofBuilder, HipRectangleClosesInOneSlabWithARidge120Long)
{
    Roof roof;
    RoofBuilder b;
    Meshes m;
    ASSERT_TRUE(roof.Build(b, m));
    const std::vector<double> h = Heights(b);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_NEAR(h[0], 0.0, 1e-9);
    EXPECT_NEAR(h[1], 60.0, 1e-5); // 45 degrees as a float
    // The top level is the ridge: its vertices pair up at (60, 60) and (180, 60).
    const RoofLevel& top = b.Levels()[1];
    ASSERT_EQ(top.loops.size(), 1u);
    double minX = 1e9, maxX = -1e9;
    for (const WavefrontVertex& v : top.loops[0].vertices) {
        EXPECT_NEAR(v.z, 60.0, 1e-6);
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    EXPECT_NEAR(maxX - minX, 120.0, 1e-6);
    // Two trapezoids on the long walls and two triangles on the short ones, each on its own
    // plane; no gables.
    int triangles = 0, quads = 0;
    for (const RoofFace& f : b.Faces()) {
        EXPECT_FALSE(f.gable);
        triangles += f.points.size() == 3;
        quads += f.points.size() == 4;
    }
    EXPECT_EQ(triangles, 2);
    EXPECT_EQ(quads, 2);
    EXPECT_EQ(b.Planes().size() >= 4, true);
    EXPECT_GT(m.roof.indices.size(), 0u);
    EXPECT_GT(m.underside.indices.size(), 0u);
    EXPECT_EQ(m.gableOutside.indices.size(), 0u);
    EXPECT_NEAR(MaxY(m.roof), 60.0f, 1e-4f);
    // The slab is 4 thick at 45 degrees: the underside lies 4 / cos 45 below the top.
    EXPECT_NEAR(MinY(m.underside), -4.0f / std::cos(45 * kDeg), 1e-3f);
}

TEST(RoofBuilder, GableWallsKeepTheirEdgesAndStandUnderTheSlab)
{
    Roof roof;
    roof.lower[0] = roof.lower[2] = roof.upper[0] = roof.upper[2] = kVertical;
    RoofBuilder b;
    Meshes m;
    ASSERT_TRUE(roof.Build(b, m));
    const std::vector<double> h = Heights(b);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_NEAR(h[1], 60.0, 1e-5); // 45 degrees as a float
    // Every vertex of the gable ends stays on its wall line; the ridge runs the full length.
    for (const RoofLevel& level : b.Levels())
        for (const WavefrontVertex& v : level.loops[0].vertices)
            EXPECT_TRUE(std::fabs(v.x) < 1e-6 || std::fabs(v.x - 240) < 1e-6) << v.x;
    int gables = 0;
    for (const RoofFace& f : b.Faces())
        if (f.gable) {
            ++gables;
            for (const Vec3D& p : f.points)
                EXPECT_TRUE(std::fabs(p.x) < 1e-6 || std::fabs(p.x - 240) < 1e-6);
        }
    EXPECT_EQ(gables, 2);
    // Lowered by the thickness: from the wall top at -4 to 4 below the ridge; the inside is
    // the same wall seen from the other side.
    EXPECT_NEAR(MinY(m.gableOutside), -4.0f, 1e-4f);
    EXPECT_NEAR(MaxY(m.gableOutside), 56.0f, 1e-4f);
    EXPECT_EQ(m.gableInside.indices.size(), m.gableOutside.indices.size());
    ASSERT_FALSE(m.gableInside.Vertices().empty());
    // Rake strips carry the roof 0.5 past the gables when there is no overhang.
    float minX = 1e9f, maxX = -1e9f;
    for (const MeshVertex& v : m.roof.Vertices()) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_NEAR(minX, -0.5f, 0.05f);
    EXPECT_NEAR(maxX, 240.5f, 0.05f);
}

TEST(RoofBuilder, OverhangFollowsTheFlattestWall)
{
    Roof roof;
    roof.overhang = 12;
    // Long walls at 30 degrees, short walls at 45.
    roof.lower = roof.upper = {45 * kDeg, 30 * kDeg, 45 * kDeg, 30 * kDeg};
    RoofBuilder b;
    Meshes m;
    ASSERT_TRUE(roof.Build(b, m));
    const double eave = -std::tan(30.0 * 3.14159265358979323846 / 180.0) * 12.0;
    ASSERT_GE(b.Levels().size(), 3u);
    EXPECT_NEAR(b.Levels().front().height, eave, 1e-4);
    EXPECT_NEAR(eave, -6.93, 0.005);
    double minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9;
    for (const WavefrontVertex& v : b.Levels().front().loops[0].vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minZ = std::min(minZ, v.z);
        maxZ = std::max(maxZ, v.z);
    }
    // 30-degree walls 12 out; 45-degree walls out by the eave's depth below the footprint.
    EXPECT_NEAR(minZ, -12.0, 1e-4);
    EXPECT_NEAR(maxZ, 132.0, 1e-4);
    EXPECT_NEAR(minX, eave, 1e-4);
    EXPECT_NEAR(maxX, 240.0 - eave, 1e-4);
    EXPECT_NEAR(MinY(m.roof), float(eave), 1e-3f);
}

TEST(RoofBuilder, PitchesAreTakenAsAtLeastTwoDegreesAndGablesOnlyBecomeAShed)
{
    struct Case
    {
        const char* name;
        std::vector<float> pitches;
        double top;
    };
    const double shed = 0.5235987901687622;
    const Case cases[] = {
        {"one degree builds as two", std::vector<float>(4, 1 * kDeg), 60.0 * std::tan(2.0 * 3.14159265358979323846 / 180.0)},
        {"all vertical: wall 0 slopes at 30 degrees to the far wall", std::vector<float>(4, kVertical),
         240.0 * std::tan(shed)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Roof roof;
        roof.lower = roof.upper = c.pitches;
        RoofBuilder b;
        Meshes m;
        ASSERT_TRUE(roof.Build(b, m));
        EXPECT_NEAR(b.Levels().back().height, c.top, 1e-4);
    }
}

TEST(RoofBuilder, FailuresMeshNothing)
{
    struct Case
    {
        const char* name;
        Roof roof;
    };
    std::vector<Case> cases(4);
    cases[0].name = "still open at 2400 inches";
    cases[0].roof.footprint = {{0, 0}, {0, 20000}, {20000, 20000}, {20000, 0}};
    cases[1].name = "two points";
    cases[1].roof.footprint = {{0, 0}, {0, 120}};
    cases[1].roof.lower.resize(2);
    cases[1].roof.upper.resize(2);
    cases[2].name = "a pitch that is not a number";
    cases[2].roof.lower[1] = std::nanf("");
    cases[3].name = "pitches missing for some walls";
    cases[3].roof.lower.resize(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoofBuilder b;
        Meshes m;
        m.gutter.indices.clear();
        EXPECT_FALSE(c.roof.Build(b, m));
        EXPECT_TRUE(b.Failed());
        EXPECT_EQ(m.Total(), 0u);
        EXPECT_TRUE(b.Faces().empty());
        // A failed builder stays failed.
        b.PropagateTo(100);
        EXPECT_TRUE(b.Failed());
    }
}

TEST(RoofBuilder, LShapeSplitsAndClosesEveryPart)
{
    // An L of two 120-wide arms, wound as the rectangle.
    Roof roof;
    roof.footprint = {{0, 0}, {0, 240}, {120, 240}, {120, 120}, {240, 120}, {240, 0}};
    roof.lower = roof.upper = std::vector<float>(6, 45 * kDeg);
    roof.eaves.assign(6, 1);
    RoofBuilder b;
    Meshes m;
    ASSERT_TRUE(roof.Build(b, m));
    // Every arm is 120 wide: the roof closes at 60.
    EXPECT_NEAR(b.Levels().back().height, 60.0, 1e-4);
    EXPECT_NEAR(MaxY(m.roof), 60.0f, 1e-3f);
    // One face per wall and slab: the reflex corner's valley gives no face of its own.
    for (const RoofFace& f : b.Faces())
        EXPECT_FALSE(f.gable);
    EXPECT_GT(m.roof.indices.size(), 0u);
}

TEST(RoofBuilder, UpperPitchTakesOverAtTheOffset)
{
    Roof roof;
    roof.upperOffset = 30;
    roof.upper = std::vector<float>(4, 60 * kDeg);
    RoofBuilder b;
    Meshes m;
    ASSERT_TRUE(roof.Build(b, m));
    // 30 inches at 45 degrees moves every wall 30 in; the remaining 30 of the short half-width
    // rise at tan 60.
    EXPECT_NEAR(b.Levels().back().height, 30.0 + 30.0 * std::tan(60.0 * 3.14159265358979323846 / 180.0), 1e-3);
}

TEST(RoofBuilder, RegularPolygonsCloseAtOnePoint)
{
    // Every wall at 35 degrees: the wavefront is the polygon shrinking about its centre, gone at
    // the inner radius times tan 35.
    const double pi = 3.14159265358979323846;
    for (int n : {5, 32, 128}) {
        SCOPED_TRACE(n);
        Roof roof;
        roof.footprint.clear();
        for (int k = 0; k < n; ++k) {
            const double a = -2 * pi * k / n;
            roof.footprint.push_back({float(240 * std::cos(a)), float(240 * std::sin(a))});
        }
        roof.lower = roof.upper = std::vector<float>(size_t(n), 35 * kDeg);
        roof.eaves.assign(size_t(n), 1);
        RoofBuilder b;
        Meshes m;
        ASSERT_TRUE(roof.Build(b, m));
        EXPECT_NEAR(b.Levels().back().height,
                    240 * std::cos(pi / n) * std::tan(double(35 * kDeg)), 1e-2);
        EXPECT_EQ(int(b.Faces().size()), n);
    }
}

TEST(RoofBuilder, GableAboveOrBelowThePitchChange)
{
    // Short walls: kind 3 hips below 30 and gables above; kind 4 the other way round. Either way
    // the long walls meet at 60, and the gable faces stand only on their side of 30.
    struct Case
    {
        const char* name;
        float shortLower, shortUpper;
        bool gableAbove;
    };
    const Case cases[] = {{"hip below, gable above", 45 * kDeg, kVertical, true},
                          {"gable below, hip above", kVertical, 45 * kDeg, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Roof roof;
        roof.upperOffset = 30;
        roof.lower = {c.shortLower, 45 * kDeg, c.shortLower, 45 * kDeg};
        roof.upper = {c.shortUpper, 45 * kDeg, c.shortUpper, 45 * kDeg};
        RoofBuilder b;
        Meshes m;
        ASSERT_TRUE(roof.Build(b, m));
        EXPECT_NEAR(b.Levels().back().height, 60.0, 1e-4);
        int gables = 0;
        for (const RoofFace& f : b.Faces())
            if (f.gable) {
                ++gables;
                for (const Vec3D& p : f.points) {
                    if (c.gableAbove)
                        EXPECT_GE(p.y, 30 - 1e-4);
                    else
                        EXPECT_LE(p.y, 30 + 1e-4);
                }
            }
        EXPECT_EQ(gables, 2);
        EXPECT_FALSE(m.gableOutside.Vertices().empty());
    }
}

TEST(RoofBuilder, RakeStripsAreAsWideAsTheOverhangOrHalfAnInch)
{
    struct Case
    {
        const char* name;
        uint8_t gableEave;
        float overhang;
        float reach;
    };
    const Case cases[] = {{"gable with overhang", 1, 12, 12},
                          {"gable without overhang", 0, 12, 0.5f},
                          {"no overhang at all", 1, 0, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Roof roof;
        roof.overhang = c.overhang;
        roof.lower[0] = roof.lower[2] = roof.upper[0] = roof.upper[2] = kVertical;
        roof.eaves[0] = roof.eaves[2] = c.gableEave;
        RoofBuilder b;
        Meshes m;
        ASSERT_TRUE(roof.Build(b, m));
        float minX = 1e9f, maxX = -1e9f;
        for (const MeshVertex& v : m.roof.Vertices()) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
        }
        EXPECT_NEAR(minX, -c.reach, 0.05f);
        EXPECT_NEAR(maxX, 240 + c.reach, 0.05f);
    }
}

} // namespace
