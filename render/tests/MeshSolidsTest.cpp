/*
 * Builds cylinders, extrusions and lathed solids into empty meshes and checks their vertex and
 * index counts, normals, texture coordinates and winding. Wall quads are stored first, four
 * vertices and six indices each, and cap triangles follow with three vertices of their own; the
 * expected counts and the fixed vertex offsets rest on that order. Where winding is checked too,
 * weldVertices is read before BackwardTriangles, which goes through Vertices().
 */
#include "core/Mat4.h"
#include "render/Mesh.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {
// Texture units per unit of length: a wall 30 high spans 30 / 36 of the texture.
constexpr float kS = 1.0f / 36;
constexpr float kPiF = 3.14159265f;

// Compares each axis by itself; a NaN coordinate makes the result false.
bool Near(Vec3 a, Vec3 b, float tol = 1e-4f)
{
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol && std::fabs(a.z - b.z) < tol;
}

// Triangles whose face normal points against their vertex normals (degenerate ones face nowhere).
int BackwardTriangles(const Mesh& mesh)
{
    int backward = 0;
    const auto& v = mesh.Vertices();
    // Adding 2 to t, rather than subtracting from the unsigned size, keeps an empty index list
    // from wrapping round.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const MeshVertex &a = v[mesh.indices[t]], &b = v[mesh.indices[t + 1]],
                         &c = v[mesh.indices[t + 2]];
        const Vec3 face = Cross(b.position - a.position, c.position - a.position);
        // The three normals are summed because smooth corners may lean away from the face. The
        // strict comparison leaves out triangles without area, such as those at a cone's tip,
        // whose cross product is zero.
        if (Dot(face, a.normal + b.normal + c.normal) < 0)
            ++backward;
    }
    return backward;
}

// Each side is twice half long, so the walls of Square(10) measure 20.
std::vector<Vec3> Square(float half)
{
    // Counter-clockwise seen from above (x right, z down the screen): polygon normal up.
    return {{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}};
}

std::vector<Vec3> Circle(int n, float r)
{
    std::vector<Vec3> pts;
    // The negative angle gives the same turning direction as Square. The first point is not
    // repeated at the end; closing the outline is left to the closed argument.
    for (int i = 0; i < n; ++i)
        pts.push_back({r * std::cos(-2 * kPiF * i / n), 0, r * std::sin(-2 * kPiF * i / n)});
    return pts;
}
} // namespace

TEST(MeshCylinder, CountsAndCaps)
{
    struct Case { const char* what; float r1, r2; bool bottom; int sides; size_t vertices, indices; };
    // A side is 4 vertices and 6 indices even where it narrows to a tip, and a cap of n corners is
    // n - 2 separate triangles. The cone with 8 sides thus has 8 * 4 + 6 * 3 = 50 vertices and 8 *
    // 6 + 6 * 3 = 66 indices.
    const Case cases[] = {
        {"2 sides are built with 3", 10, 10, true, 2, 3 * 4 + 3 + 3, 3 * 6 + 3 + 3},
        {"cone: no top cap", 10, 0, true, 8, 8 * 4 + 6 * 3, 8 * 6 + 6 * 3},
        {"no bottom cap asked", 10, 5, false, 6, 6 * 4 + 4 * 3, 6 * 6 + 4 * 3},
        {"standing on its tip: no bottom cap", 0, 10, true, 6, 6 * 4 + 4 * 3, 6 * 6 + 4 * 3},
    };
    for (const Case& c : cases) {
        // Smoothing may change normals only, so both settings must give the same counts.
        for (bool smooth : {true, false}) {
            Mesh mesh;
            mesh.AddCylinder(30, c.r1, c.r2, c.bottom, kS, c.sides, smooth);
            EXPECT_EQ(mesh.weldVertices.size(), c.vertices) << c.what;
            EXPECT_EQ(mesh.indices.size(), c.indices) << c.what;
            EXPECT_EQ(BackwardTriangles(mesh), 0) << c.what;
        }
    }
}

TEST(MeshCylinder, SideNormalsAndTexture)
{
    const float h = 30, r = 10;
    Mesh mesh;
    mesh.AddCylinder(h, r, r, false, kS, 4, true);
    const auto& v = mesh.weldVertices;
    // u advances by the straight width of a side, not by the arc: 14.14 for four sides of radius
    // 10, where the arc would be 15.71.
    const float chord = r * std::sqrt(2.0f);
    for (int side = 0; side < 4; ++side) {
        const MeshVertex* q = &v[side * 4];
        EXPECT_FLOAT_EQ(q[0].u, side * chord * kS);
        EXPECT_NEAR(q[3].u, (side + 1) * chord * kS, 1e-5f);
        EXPECT_FLOAT_EQ(q[0].v, 0);
        EXPECT_FLOAT_EQ(q[1].v, h * kS);
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(q[k].normal.y, 0);
    }
    // The first corner lies on the x axis and a smooth normal points straight out from the centre;
    // a flat side would give one turned by 45 degrees.
    EXPECT_TRUE(Near(v[0].normal, {1, 0, 0}));

    Mesh cone;
    cone.AddCylinder(h, r, 0, false, kS, 8, true);
    // The normal stands square on the slanted side, so its y is 10 / 31.62 = 0.316. The tip must
    // have it too, although its radius of zero gives no outward direction.
    const float lean = r / std::sqrt(r * r + h * h);
    for (size_t i = 0; i < cone.weldVertices.size(); ++i)
        EXPECT_NEAR(cone.weldVertices[i].normal.y, lean, 1e-5f) << i;
}

TEST(MeshCylinder, MatrixPlacesCornersAndCaps)
{
    Mat4 m = kIdentityMatrix;
    Mat4Translate(m, 100, 0, 0);
    Mesh mesh;
    mesh.AddCylinder(10, 5, 5, true, kS, 3, false, &m);
    EXPECT_TRUE(Near(mesh.weldVertices[0].position, {105, 0, 0}));
    // Three sides take vertices 0 to 11, so 12 is the first corner of the bottom cap.
    const MeshVertex& capCorner = mesh.weldVertices[12];
    EXPECT_TRUE(Near(capCorner.normal, {0, -1, 0}));
    // Cap texture is taken from the placed position: x = 105 after the matrix, not the 5 of the
    // plain radius.
    EXPECT_FLOAT_EQ(capCorner.u, -kS * 105);
}

TEST(MeshExtrusion, WallsCapsAndTaper)
{
    struct Case
    {
        const char* what;
        std::vector<Vec3> outline;
        bool closed;
        float taper;
        bool caps;
        size_t wallQuads;
        size_t capTriangles;
    };
    // A square has 4 walls and 2 triangles per cap. Walls are doubled, front and back, when the
    // outline is open or no caps are asked for, since their inside can then be seen. At taper 1
    // the top is a single point and only the bottom's 2 triangles remain.
    const Case cases[] = {
        {"open: walls front and back, no caps", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, false, 0,
         true, 4, 0},
        {"closed square with caps", Square(10), true, 0, true, 4, 4},
        {"closed square without caps: two-sided walls", Square(10), true, 0, false, 8, 0},
        {"taper 1: no top cap", Square(10), true, 1, true, 4, 2},
        {"half taper keeps the top cap", Square(10), true, 0.5f, true, 4, 4},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        mesh.AddExtrusion(c.outline, c.closed, 20, c.taper, c.caps, kS, 0);
        EXPECT_EQ(mesh.indices.size(), c.wallQuads * 6 + c.capTriangles * 3) << c.what;
        EXPECT_EQ(mesh.weldVertices.size(), c.wallQuads * 4 + c.capTriangles * 3) << c.what;
        EXPECT_EQ(BackwardTriangles(mesh), 0) << c.what;
    }
}

TEST(MeshExtrusion, PointsThatAreNotNumbersGetNoCaps)
{
    // Outlines come from design files: a NaN point must not reach the tessellator.
    std::vector<Vec3> outline = Square(10);
    outline[2].x = std::nanf("");
    Mesh mesh;
    mesh.AddExtrusion(outline, true, 20, 0, true, kS, 0);
    // Asking for caps still makes the walls one-sided when the caps are then dropped; two-sided
    // walls would give 8 * 6 indices.
    EXPECT_EQ(mesh.indices.size(), 4u * 6u) << "the walls only";
    Mesh polygon;
    polygon.AddPolygon(&outline, 1, {0, 1, 0}, kIdentityMatrix);
    EXPECT_TRUE(polygon.indices.empty());
}

TEST(MeshExtrusion, TaperMeetsInTheCentreAndMapsTheSlantedWall)
{
    Mesh mesh;
    mesh.AddExtrusion(Square(10), true, 20, 1, true, kS, 0);
    for (int wall = 0; wall < 4; ++wall) {
        // Stepping by 4 works because the caps requested here keep the walls one-sided.
        const MeshVertex* q = &mesh.weldVertices[wall * 4];
        EXPECT_TRUE(Near(q[2].position, {0, 20, 0}));
        EXPECT_TRUE(Near(q[3].position, {0, 20, 0}));
        EXPECT_NEAR(q[0].u, -kS * 20 * wall, 1e-4f) << "u runs along the outline";
        EXPECT_NEAR(q[1].u, -kS * 20 * (wall + 1), 1e-4f);
        EXPECT_NEAR(q[0].v, 0, 1e-5f);
        // Each wall leans in by 10 over a height of 20, so its length up the slope is the root of
        // 100 + 400, about 22.36.
        EXPECT_NEAR(q[3].v, kS * std::sqrt(500.0f), 1e-4f) << "v climbs the slanted wall";
    }
}

TEST(MeshExtrusion, SmoothingKeepsSharpCornersHard)
{
    struct Case { const char* what; std::vector<Vec3> outline; float angle; bool smoothCorners; };
    // The angle is in radians and is compared with the turn between neighbouring walls: 90 degrees
    // for the square, 360 / 32 = 11.25 for the circle.
    const Case cases[] = {
        {"square, no smoothing", Square(10), 0, false},
        {"square at 49 degrees stays hard", Square(10), 0.8552113f, false},
        {"fine circle at 49 degrees is smooth", Circle(32, 50), 0.8552113f, true},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        mesh.AddExtrusion(c.outline, true, 20, 0, false, kS, c.angle);
        const auto& v = mesh.weldVertices;
        // The end of wall 0 and the start of wall 1 share a corner (front quads every 8).
        const Vec3 end0 = v[1].normal, start1 = v[8].normal;
        EXPECT_TRUE(Near(v[1].position, v[8].position)) << c.what;
        EXPECT_EQ(Near(end0, start1), c.smoothCorners) << c.what;
        // A blended normal has to be brought back to length 1; the plain sum of two normals 11.25
        // degrees apart would be about 1.99 long.
        EXPECT_NEAR(Length(end0), 1, 1e-5f);
    }
}

TEST(MeshExtrusion, SkippedWallsAddNothing)
{
    // One flag per wall, in outline order. Wall 1 is left out, yet both caps still cover the whole
    // square.
    const std::vector<uint8_t> skip = {0, 1, 0, 0};
    Mesh mesh;
    mesh.AddExtrusion(Square(10), true, 20, 0, true, kS, 0, &skip);
    EXPECT_EQ(mesh.indices.size(), 3u * 6 + 4 * 3);
    // Vertex 4 now starts the wall after the gap. Its u is -20 / 36, where counting the skipped
    // wall would give -40 / 36.
    EXPECT_NEAR(mesh.weldVertices[4].u, -kS * 20, 1e-5f) << "the skipped wall adds no length";
}

TEST(MeshLathe, RingsCapsAndTwoSidedWalls)
{
    // A closed 10 x 10 square profile 20 from the axis, and an open three-point profile.
    const std::vector<Vec3> square = {{20, 0, 0}, {30, 0, 0}, {30, 0, 10}, {20, 0, 10}};
    const std::vector<Vec3> open = {{5, 0, 0}, {15, 0, 5}, {5, 0, 10}};
    struct Case
    {
        const char* what;
        const std::vector<Vec3>* profile;
        bool closed;
        float sweep;
        bool caps;
        size_t quads;
        bool capped;
    };
    const int k = 8;
    // Quads are profile segments times k steps: 4 * 8 for the closed square, 2 * 8 for the open
    // profile, doubled where the walls are two-sided. The negative sweep turns the other way, and
    // its triangles must still face outwards.
    const Case cases[] = {
        {"full turn: no end caps", &square, true, 2 * kPiF, true, 4 * k, false},
        {"half turn with caps", &square, true, kPiF, true, 4 * k, true},
        {"half turn without caps: two-sided", &square, true, kPiF, false, 2 * 4 * k, false},
        {"mirrored half turn with caps", &square, true, -kPiF, true, 4 * k, true},
        {"open profile, full turn: discs", &open, false, 2 * kPiF, true, 2 * k, true},
        {"open profile, no caps: two-sided", &open, false, 2 * kPiF, false, 2 * 2 * k, false},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        std::vector<Vec3> ends;
        // Open profiles stand 5 off the axis, so that their ends sweep out discs.
        mesh.AddLathe(*c.profile, {*c.profile}, c.closed, k, c.sweep, c.closed ? 0 : 5, 0, c.caps,
                      kS, true, &ends);
        const size_t sides = c.quads * 4;
        ASSERT_GE(mesh.weldVertices.size(), sides) << c.what;
        EXPECT_EQ(mesh.weldVertices.size() > sides, c.capped) << c.what;
        // Cap vertices are not shared, so each has exactly one index, and taking them off leaves
        // the indices of the walls. With 32 quads and 12 cap vertices, 204 - 12 = 192 = 32 * 6.
        // The ASSERT_GE above keeps the unsigned subtraction from wrapping.
        EXPECT_EQ(mesh.indices.size() - (mesh.weldVertices.size() - sides), c.quads * 6)
            << c.what;
        ASSERT_EQ(ends.size(), 2u);
        // The end points are the profile's depth of 10 along z plus 36 apart, whatever the sweep.
        EXPECT_NEAR(Length(ends[1] - ends[0]), 10 + 36, 1e-4f) << c.what;
        EXPECT_EQ(BackwardTriangles(mesh), 0) << c.what;
    }
}

TEST(MeshLathe, FullTurnClosesOnIdenticalPositions)
{
    const std::vector<Vec3> square = {{20, 0, 0}, {30, 0, 0}, {30, 0, 10}, {20, 0, 10}};
    Mesh mesh;
    const int k = 6;
    mesh.AddLathe(square, {square}, true, k, 2 * kPiF, 0, 0, false, kS, false);
    const auto& v = mesh.weldVertices;
    // Walls are one-sided here even without caps, because a closed profile taken through a full
    // turn leaves no opening.
    ASSERT_EQ(v.size(), 4u * k * 4);
    // Quad (ring k l+1, ring k+1 l+1, ring k+1 l, ring k l): the first segment of ring 0 and
    // the last ring's quads share their seam positions.
    const size_t last = (k - 1) * 4 * 4;
    // Compared exactly, not with Near: the sine of a full turn in float is not quite zero, so a
    // last ring computed from its angle could miss the first by a rounding error.
    EXPECT_EQ(v[0].position, v[last + 1].position);
    EXPECT_EQ(v[3].position, v[last + 2].position);
    // Rings turn about the axis, which runs along z through x = 20, y = 0 and becomes the origin.
    for (const MeshVertex& x : v) {
        const float radius = std::hypot(x.position.x, x.position.y);
        EXPECT_GE(radius, -1e-3f);
        EXPECT_LE(radius, 10 + 1e-3f);
    }
    // The profile's edge at x = 20 lies on the axis, so its quads have no area and do not count as
    // backward.
    EXPECT_EQ(BackwardTriangles(mesh), 0);
}
