/*
 * Checks the geometry helpers used for picking, clipping and projection against small cases that
 * can be worked out by hand. Planes hold a normal and a distance, and a point is on the positive
 * side where normal · p + distance > 0. Many of the helpers report failure by their return value,
 * and what they then leave in their outputs differs: some keep the old values, others write zero.
 * The tests pin this down, so a change there is a change for callers.
 */
#include "core/Box3.h"
#include "core/ClipSegmentByPlanes.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/Plane.h"
#include "core/ViewRect.h"

#include <gtest/gtest.h>

namespace {
void ExpectVecNear(const Vec3& a, const Vec3& b, float tol = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

// A hit needs the ray to run against the normal (b - a) × (c - a). With b on z and c on x that
// normal is (0, 1, 0), facing the ray that points down; swapping b and c turns it away. The origin
// is 1 above the triangle, so a maximum of 1 still counts and 0.999 does not.
TEST(GeomTests, RayTriangleIsOneSidedAndCountsTheMaximumDistance)
{
    struct Case { const char* name; Vec3 origin; float maxDist; Vec3 b, c; bool hit; };
    const Case cases[] = {
        {"front face", {0.2f, 1, 0.2f}, 10, {0, 0, 1}, {1, 0, 0}, true},
        {"seen from behind", {0.2f, 1, 0.2f}, 10, {1, 0, 0}, {0, 0, 1}, false},
        {"exactly at max distance", {0.2f, 1, 0.2f}, 1, {0, 0, 1}, {1, 0, 0}, true},
        {"just beyond max distance", {0.2f, 1, 0.2f}, 0.999f, {0, 0, 1}, {1, 0, 0}, false},
        {"outside the triangle", {0.8f, 1, 0.8f}, 10, {0, 0, 1}, {1, 0, 0}, false},
        {"triangle behind the origin", {0.2f, -1, 0.2f}, 10, {0, 0, 1}, {1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 a{0, 0, 0}, dir{0, -1, 0};
        Vec3 hit{};
        Vec2 uv{};
        // The plain and the bounded test must agree on every case; with no box given, the bounded
        // one has nothing to reject by beforehand.
        EXPECT_EQ(RayIntersectTriangle(c.origin, dir, c.maxDist, a, c.b, c.c, &hit, &uv), c.hit);
        Vec3 hitD{};
        EXPECT_EQ(RayIntersectTriangleBounded(c.origin, dir, c.maxDist, nullptr, a, c.b, c.c, &hitD),
                  c.hit);
        if (c.hit) {
            ExpectVecNear(hit, {c.origin.x, 0, c.origin.z});
            ExpectVecNear(hitD, hit);
            EXPECT_NEAR(uv.x, c.origin.z, 1e-6f); // weight of B = (0, 0, 1)
            EXPECT_NEAR(uv.y, c.origin.x, 1e-6f);
        }
    }
}

TEST(GeomTests, BoundedTriangleGrowsAndRejectsByBox)
{
    const Vec3 a{0, 0, 0}, b{0, 0, 1}, c{1, 0, 0}, dir{0, -1, 0};
    // Just outside the hypotenuse: missed unless the triangle is grown.
    const Vec3 origin{0.51f, 1, 0.51f};
    EXPECT_FALSE(RayIntersectTriangleBounded(origin, dir, 10, nullptr, a, b, c));
    EXPECT_TRUE(RayIntersectTriangleBounded(origin, dir, 10, nullptr, a, b, c, nullptr, nullptr, 0.1f));
    // This ray does hit the triangle, so the miss can only come from the box that it does not
    // meet.
    const Box3 farAway{5, -1, 5, 6, 1, 6};
    EXPECT_FALSE(RayIntersectTriangleBounded({0.2f, 1, 0.2f}, dir, 10, &farAway, a, b, c));
    const Vec3 fan[4] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    Vec3 hit;
    // The point has x > z and so lies in the fan's second triangle, made of corners 0, 2 and 3.
    // Testing just the first would miss it.
    EXPECT_TRUE(RayIntersectTriangleFan({0.8f, 1, 0.7f}, dir, 10, nullptr, fan, 4, &hit));
    ExpectVecNear(hit, {0.8f, 0, 0.7f});
}

// Unlike the triangle test, an entry exactly at the maximum distance is a miss: the face is 2
// away, so 2 fails and 2.001 hits. An origin inside the box is its own entry point, however short
// the ray.
TEST(GeomTests, RayBoxRefusesTheMaximumDistance)
{
    const Box3 box{0, 0, 0, 1, 1, 1};
    struct Case { const char* name; Vec3 origin, dir; float maxDist; bool hit; Vec3 entry; };
    const Case cases[] = {
        {"enters", {-2, 0.5f, 0.5f}, {1, 0, 0}, 10, true, {0, 0.5f, 0.5f}},
        {"entry exactly at max distance", {-2, 0.5f, 0.5f}, {1, 0, 0}, 2, false, {}},
        {"entry just within", {-2, 0.5f, 0.5f}, {1, 0, 0}, 2.001f, true, {0, 0.5f, 0.5f}},
        {"origin inside", {0.5f, 0.5f, 0.5f}, {1, 0, 0}, 0.1f, true, {0.5f, 0.5f, 0.5f}},
        {"parallel outside the slab", {-2, 2, 0.5f}, {1, 0, 0}, 10, false, {}},
        {"pointing away", {-2, 0.5f, 0.5f}, {-1, 0, 0}, 10, false, {}},
        {"entry on the face itself (closer than 1e-5)", {0, 0.5f, -0.0f}, {0, 0, 1}, 10, true,
         {0, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 entry{};
        EXPECT_EQ(RayIntersectBox(box, c.origin, c.dir, c.maxDist, &entry), c.hit);
        if (c.hit)
            ExpectVecNear(entry, c.entry);
    }
    // The entry must lie closer than the maximum distance and farther than 1e-5.
    EXPECT_FALSE(RayIntersectBox(box, {-1e-6f, 0.5f, 0.5f}, {1, 0, 0}, 10));
}

TEST(GeomTests, ClosestPoints)
{
    Vec3 out;
    float t = -1;
    // A segment of no length gives its one point and t = 0, with no division by the zero length.
    ClosestPointOnSegment(out, {5, 5, 5}, {1, 1, 1}, {1, 1, 1}, &t);
    EXPECT_EQ(out, (Vec3{1, 1, 1}));
    EXPECT_EQ(t, 0.0f);
    // Without the clamp t runs past the end: 20 along a segment of length 10 gives 2.
    ClosestPointOnSegment(out, {20, 1, 0}, {0, 0, 0}, {10, 0, 0}, &t, false);
    EXPECT_FLOAT_EQ(t, 2.0f);
    ExpectVecNear(out, {20, 0, 0});
    ClosestPointOnSegment(out, {20, 1, 0}, {0, 0, 0}, {10, 0, 0}, &t, true);
    ExpectVecNear(out, {10, 0, 0});

    Vec3 a{7, 7, 7}, b{7, 7, 7};
    // Parallel segments have no single closest pair; the call refuses them and leaves the outputs
    // as they were.
    EXPECT_FALSE(ClosestPointsOfSegments({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 1, 0}, a, b));
    EXPECT_EQ(a, (Vec3{7, 7, 7}));
    float ta, tb;
    EXPECT_TRUE(ClosestPointsOfSegments({0, 0, 0}, {2, 0, 0}, {1, 1, -1}, {1, 1, 1}, a, b, &ta, &tb));
    ExpectVecNear(a, {1, 0, 0});
    ExpectVecNear(b, {1, 1, 0});
    EXPECT_FLOAT_EQ(ta, 0.5f);
}

TEST(GeomTests, PlanesCirclesAndSides)
{
    Vec3 out{1, 1, 1};
    const Plane ground{{0, 1, 0}, 0};
    // A line parallel to the plane fails too, but here the output is overwritten with zero.
    EXPECT_FALSE(IntersectLinePlane({0, 1, 0}, {5, 1, 0}, ground, out));
    EXPECT_EQ(out, (Vec3{0, 0, 0}));
    // The line is endless both ways: it rises from y = 1 to 2, so it meets y = 0 one step before
    // its first point.
    EXPECT_TRUE(IntersectLinePlane({0, 1, 0}, {1, 2, 0}, ground, out));
    ExpectVecNear(out, {-1, 0, 0});

    Vec3 centre;
    EXPECT_NEAR(CircleThroughPoints({0, 0, 0}, {2, 0, 0}, {0, 0, 2}, &centre), 1.41421f, 1e-4f);
    ExpectVecNear(centre, {1, 0, 1}, 1e-4f);
    // Two equal points define no circle, so the radius is 0 and the centre is the first point.
    EXPECT_EQ(CircleThroughPoints({3, 0, 3}, {3, 0, 3}, {0, 0, 2}, &centre), 0.0f);
    EXPECT_EQ(centre, (Vec3{3, 0, 3}));

    EXPECT_EQ(SideOfLineXZ({0, 0, 10}, {0, 0, 0}, {1, 0, 5}), 1.0f);
    EXPECT_EQ(SideOfLineXZ({0, 0, 10}, {0, 0, 0}, {-1, 0, 5}), -1.0f);
    // A point on the line itself counts as the positive side; the answer here is not 0.
    EXPECT_EQ(SideOfLineXZ({0, 0, 10}, {0, 0, 0}, {0, 0, 5}), 1.0f);

    // Plan points (x, y) stand for (x, 0, z) in space, so a counter-clockwise outline in plan has
    // a normal pointing down.
    const Vec2 ccw[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vec2 cw[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Plane p;
    PlanPolygonPlane(p, ccw, 4);
    EXPECT_EQ(p.normal, (Vec3{0, -1, 0}));
    PlanPolygonPlane(p, cw, 4);
    EXPECT_EQ(p.normal, (Vec3{0, 1, 0}));
    Vec3 n;
    const Vec3 square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    ExpectVecNear(PolygonNormal(n, square, 4), {0, 0, 1});
    ExpectVecNear(TriangleNormal(n, square[0], square[1], square[2]), {0, 0, 1});
}

TEST(GeomTests, SnapToleranceOrthonormalAndNormals)
{
    struct Case { Box3 box; float expected; };
    // The tolerance does not grow in proportion to the box: a side of 30 gives 3, but 100 gives 6.
    // The small box and the empty one both get 2.
    const Case cases[] = {
        {{0, 0, 0, 100, 100, 100}, 6}, {{0, 0, 0, 30, 30, 30}, 3}, {kEmptyBox3, 2},
        {{0, 0, 0, 10, 10, 10}, 2},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Box3SnapTolerance(c.box), c.expected);

    Vec3 b{1, 1, 0};
    Vec3Orthonormalize({1, 0, 0}, b);
    ExpectVecNear(b, {0, 1, 0});
    // Nothing is left of b once its part along a is removed, so a perpendicular replacement is
    // chosen instead of normalizing a zero vector.
    b = {0, 1, 0}; // parallel to a
    Vec3Orthonormalize({0, 1, 0}, b);
    EXPECT_EQ(b, (Vec3{0, 0, 1}));

    // Each pair is a corner's position followed by its normal. The second query lies midway
    // between b and c, whose normals are equal, so a has no say in it.
    const Vec3 va[2] = {{0, 0, 0}, {1, 0, 0}}, vb[2] = {{1, 0, 0}, {0, 1, 0}},
               vc[2] = {{0, 0, 1}, {0, 1, 0}};
    Vec3 n;
    ExpectVecNear(InterpolateNormal(n, va, vb, vc, {0, 0, 0}), {1, 0, 0});
    ExpectVecNear(InterpolateNormal(n, va, vb, vc, {0.5f, 0, 0.5f}), {0, 1, 0});
}

// The field of view is 90 degrees, so at depth 10 the view reaches 10 to each side. The point at x
// = 20 is at twice that: 110 + 2 · 100 = 310. Screen y grows downwards, so y = 20 gives 70 - 2 ·
// 50 = -30. Points outside the view still get their screen position along with the code.
TEST(GeomTests, ProjectPointOutcodes)
{
    Mat4 view, proj;
    Mat4LookAt(view, {0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    Mat4PerspectiveFov(proj, 1.5707964f, 1, 1, 101);
    Mat4 vp = view;
    // The view has to come first: the product takes a point through vp's old content and then
    // through proj.
    Mat4Multiply(vp, proj);
    const ViewRect viewport{10, 20, 200, 100};
    struct Case { Vec3 p; unsigned code; Vec2 screen; };
    const Case cases[] = {
        {{0, 0, 10}, 0, {110, 70}},
        {{20, 0, 10}, OutRight, {310, 70}},
        {{-20, 0, 10}, OutLeft, {-90, 70}},
        {{0, 20, 10}, OutTop, {110, -30}},
        {{0, -20, 10}, OutBottom, {110, 170}},
        {{0, 0, 200}, OutBeyondFar, {110, 70}},
    };
    for (const Case& c : cases) {
        Vec2 s{-1, -1};
        EXPECT_EQ(ProjectPoint(c.p, s, viewport, vp), c.code) << c.p.x << "," << c.p.y << "," << c.p.z;
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    }
    Vec2 s{-1, -1};
    // Behind the eye there is no usable projection, so the position is set to zero. Masking the
    // code allows other bits to be set as well.
    EXPECT_TRUE(ProjectPoint({0, 0, -10}, s, viewport, vp) & OutBehind);
    EXPECT_EQ(s, (Vec2{0, 0}));
}

// Cut ends are interpolated in all three coordinates: from (-5, 2) to (15, 4) in x and y, x = 0 is
// reached at a quarter of the way, where y is 2.5.
TEST(GeomTests, ClipSegmentByPlanesKeepsThePositiveSide)
{
    // The box 0..10 in x and z, as four planes.
    const Plane box[4] = {{{1, 0, 0}, 0}, {{-1, 0, 0}, 10}, {{0, 0, 1}, 0}, {{0, 0, -1}, 10}};
    struct Case { const char* name; Vec3 a, b; bool kept, clipped; Vec3 ra, rb; };
    const Case cases[] = {
        {"inside", {1, 0, 1}, {9, 0, 9}, true, false, {1, 0, 1}, {9, 0, 9}},
        {"leaves through the right", {5, 0, 5}, {15, 0, 5}, true, true, {5, 0, 5}, {10, 0, 5}},
        {"crosses the whole box", {-5, 2, 5}, {15, 4, 5}, true, true, {0, 2.5f, 5}, {10, 3.5f, 5}},
        {"enters through a corner", {-10, 0, -10}, {5, 0, 5}, true, true, {0, 0, 0}, {5, 0, 5}},
        {"wholly outside", {11, 0, 1}, {20, 0, 9}, false, false, {11, 0, 1}, {20, 0, 9}},
        {"cuts a corner off", {-5, 0, 12}, {12, 0, -5}, true, true, {0, 0, 7}, {7, 0, 0}},
        {"passes the corner by", {-5, 0, 30}, {30, 0, -5}, false, false, {-5, 0, 30}, {30, 0, -5}},
        {"on the edge within tolerance", {10.000001f, 0, 1}, {10.000001f, 0, 9}, true, false,
         {10.000001f, 0, 1}, {10.000001f, 0, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 a = c.a, b = c.b;
        // Starting from the opposite of the expected value exposes a call that never sets the
        // flag.
        bool clipped = !c.clipped;
        EXPECT_EQ(ClipSegmentByPlanes(a, b, box, 4, &clipped), c.kept);
        if (c.kept) {
            EXPECT_EQ(clipped, c.clipped);
        }
        ExpectVecNear(a, c.ra, 1e-4f);
        ExpectVecNear(b, c.rb, 1e-4f);
    }
}
