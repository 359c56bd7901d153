// Double-precision line, polyline, triangle, box and plane helpers.
#include "shape/kernels/GeometryD.h"
#include "core/Vec3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kNo = 9999999.0;

TEST(GeometryD, LineIntersections)
{
    Vec2D pa{}, pb{};
    double ta = 0, tb = 0;
    ASSERT_TRUE(IntersectLines2D({0, 0}, {10, 0}, {5, -5}, {5, 5}, false, pa, pb, ta, tb));
    EXPECT_DOUBLE_EQ(pa.x, 5);
    EXPECT_DOUBLE_EQ(pa.y, 0);
    EXPECT_DOUBLE_EQ(ta, 0.5);
    EXPECT_DOUBLE_EQ(tb, 0.5);

    // Beyond both segments: clamping pulls the parameters to the ends and the points apart.
    ASSERT_TRUE(IntersectLines2D({0, 0}, {1, 0}, {5, 2}, {5, 1}, true, pa, pb, ta, tb));
    EXPECT_DOUBLE_EQ(ta, 1.0);
    EXPECT_DOUBLE_EQ(tb, 1.0);
    EXPECT_NE(pa.x, pb.x);

    // 0.0005 degrees apart counts as parallel, and so does a zero-length segment.
    const double a = 0.0005 * 3.14159265358979 / 180.0;
    EXPECT_FALSE(IntersectLines2D({0, 0}, {1, 0}, {0, 1}, {std::cos(a), 1 + std::sin(a)}, false, pa,
                                  pb, ta, tb));
    EXPECT_FALSE(IntersectLines2D({0, 0}, {0, 0}, {0, 1}, {1, 1}, false, pa, pb, ta, tb));
    Vec3D qa{}, qb{};
    EXPECT_FALSE(ClosestPointsLines3D({0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                      {std::cos(a), 1, std::sin(a)}, false, qa, qb));
    EXPECT_FALSE(ClosestPointsLines3D({0, 0, 0}, {1, 0, 0}, {2, 2, 2}, {2, 2, 2}, false, qa, qb));

    // Skew lines: x axis and a line along z at height 3 through x = 4.
    double sa = -1;
    ASSERT_TRUE(ClosestPointsLines3D({0, 0, 0}, {1, 0, 0}, {4, 3, -1}, {4, 3, 1}, false, qa, qb,
                                     &sa, nullptr));
    EXPECT_DOUBLE_EQ(qa.x, 4);
    EXPECT_DOUBLE_EQ(qb.y, 3);
    EXPECT_DOUBLE_EQ(qb.z, 0);
    EXPECT_DOUBLE_EQ(sa, 4);
}

TEST(GeometryD, MovingPointMeetsMovingSegment)
{
    Vec2D contact{7, 7};
    // The point runs up the y axis into a fixed segment at y = 5 from x = -1 to 1.
    EXPECT_NEAR(
        MovingPointSegmentContact({0, 0}, {0, 10}, {-1, 5}, {-1, 5}, {1, 5}, {1, 5}, &contact), 0.5,
        1e-12);
    EXPECT_NEAR(contact.y, 5, 1e-9);
    // Crossing the segment's line outside the segment.
    EXPECT_EQ(
        MovingPointSegmentContact({3, 0}, {3, 10}, {-1, 5}, {-1, 5}, {1, 5}, {1, 5}, &contact),
        kNo);
    // Boxes apart: no contact, and the output is left alone.
    contact = {7, 7};
    EXPECT_EQ(
        MovingPointSegmentContact({50, 0}, {50, 1}, {-1, 5}, {-1, 5}, {1, 5}, {1, 5}, &contact),
        kNo);
    EXPECT_EQ(contact.x, 7);
    // The segment moves down onto a point at rest.
    EXPECT_NEAR(
        MovingPointSegmentContact({0, 0}, {0, 0}, {-1, 4}, {-1, -4}, {1, 4}, {1, -4}, nullptr), 0.5,
        1e-12);
}

TEST(GeometryD, PolylineWalks)
{
    const std::vector<Vec3D> line = {{0, 0, 0}, {10, 0, 0}, {10, 0, 5}};
    EXPECT_DOUBLE_EQ(PolylineLengthD(line.data(), 3), 15);
    EXPECT_DOUBLE_EQ(PolylineLengthD(line.data(), 1), 0);
    int segment = 0;
    double start = 0;
    Vec3D p = PointAlongPolylineD(line, 12, segment, start);
    EXPECT_DOUBLE_EQ(p.z, 2);
    EXPECT_EQ(segment, 1);
    EXPECT_DOUBLE_EQ(start, 10);
    // Asked for a distance before the current segment: it walks on to the end.
    p = PointAlongPolylineD(line, 3, segment, start);
    EXPECT_DOUBLE_EQ(p.x, 10);
    EXPECT_DOUBLE_EQ(p.z, 5);
    EXPECT_DOUBLE_EQ(PointLineDistanceSqD({0, 3, 4}, {-1, 0, 0}, {1, 0, 0}), 25);
    EXPECT_DOUBLE_EQ(PointLineDistanceSqD({0, 3, 4}, {1, 0, 0}, {1, 0, 0}), 0);
}

TEST(GeometryD, TrianglesAndBoxes)
{
    bool near = false;
    EXPECT_TRUE(PointInTriangleD({0.5, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, &near));
    EXPECT_TRUE(near);
    EXPECT_TRUE(PointInTriangleD({0.2, 0, 0.2}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, &near));
    EXPECT_FALSE(near);
    EXPECT_FALSE(PointInTriangleD({2, 0, 2}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}));

    BoundBoxD box;
    box.minX = box.minY = box.minZ = 0;
    box.maxX = box.maxY = box.maxZ = 1;
    EXPECT_TRUE(RayIntersectBoxD(box, {0.5, 0.5, 0.5}, {1, 0, 0}, 0.0));
    EXPECT_TRUE(RayIntersectBoxD(box, {-1, 0.5, 0.5}, {1, 0, 0}, 5));
    EXPECT_FALSE(RayIntersectBoxD(box, {-1, 0.5, 0.5}, {1, 0, 0}, 0.5));
    EXPECT_FALSE(RayIntersectBoxD(box, {-1, 2, 0.5}, {1, 0, 0}, 5));

    // Triangle in the plane y = 0 facing up (counter-clockwise seen from above in x-z is
    // clockwise).
    const Vec3D c0{0, 0, 0}, c1{0, 0, 1}, c2{1, 0, 0};
    Vec3D hit{};
    EXPECT_TRUE(RayIntersectTriangleD({0.2, 5, 0.2}, {0, -1, 0}, 10, nullptr, c0, c1, c2, &hit));
    EXPECT_DOUBLE_EQ(hit.y, 0);
    EXPECT_FALSE(RayIntersectTriangleD({0.2, -5, 0.2}, {0, 1, 0}, 10, nullptr, c0, c1, c2));
    EXPECT_FALSE(RayIntersectTriangleD({0.2, 5, 0.2}, {0, -1, 0}, 2, nullptr, c0, c1, c2));
    // Just outside, taken by inflating the triangle.
    EXPECT_FALSE(RayIntersectTriangleD({0.52, 5, 0.52}, {0, -1, 0}, 10, nullptr, c0, c1, c2));
    EXPECT_TRUE(
        RayIntersectTriangleD({0.52, 5, 0.52}, {0, -1, 0}, 10, nullptr, c0, c1, c2, nullptr, 0.2));
    const Vec3D quad[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    EXPECT_TRUE(RayIntersectPolygonD({0.8, 5, 0.9}, {0, -1, 0}, 10, nullptr, quad, 4));
}

TEST(GeometryD, PlanesAndCuts)
{
    const Vec3D square[] = {{0, 2, 0}, {0, 2, 1}, {1, 2, 1}, {1, 2, 0}};
    const PlaneD plane = PolygonNormalNewell(square, 4);
    EXPECT_DOUBLE_EQ(plane.b, 1);
    EXPECT_DOUBLE_EQ(plane.d, -2);
    const Vec3 squareF[] = {{0, 2, 0}, {0, 2, 1}, {1, 2, 1}, {1, 2, 0}};
    EXPECT_DOUBLE_EQ(PolygonNormalNewellF(squareF, 4).b, 1);
    // An upright quad (a cliff) faces sideways; two points give no plane.
    const Vec3 cliff[] = {{3, 0, 0}, {3, 0, 1}, {3, 5, 1}, {3, 5, 0}};
    const PlaneD side = PolygonNormalNewellF(cliff, 4);
    EXPECT_DOUBLE_EQ(std::fabs(side.a), 1);
    EXPECT_DOUBLE_EQ(side.a * 3 + side.d, 0);
    const PlaneD none = PolygonNormalNewellF(cliff, 2);
    EXPECT_EQ(none.a, 0);
    EXPECT_EQ(none.d, 0);
    const Vec3D collinear[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    const PlaneD zero = PolygonNormalNewell(collinear, 3);
    EXPECT_EQ(zero.a, 0);
    EXPECT_EQ(zero.b, 0);
    EXPECT_EQ(zero.c, 0);
    EXPECT_EQ(zero.d, 0);

    const PlaneD y1{0, 1, 0, -1};
    struct Case
    {
        Vec3D a, b, c;
        size_t points;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 2, 0}, {0, 2, 1}, 2},   // A below, B and C above
        {{0, 0, 0}, {1, 0.5, 0}, {0, 0, 1}, 0}, // all below
        {{0, 1, 0}, {1, 1, 0}, {0, 3, 1}, 0},   // an edge lies in the plane
        {{0, 1, 0}, {1, 0, 0}, {0, 2, 1}, 2},   // one vertex on the plane, the others apart
        {{0, 1, 0}, {1, 2, 0}, {0, 2, 1}, 0},   // only touches
    };
    for (const Case& c : cases) {
        std::vector<Vec3D> out;
        IntersectTrianglePlaneD(c.a, c.b, c.c, y1, out);
        ASSERT_EQ(out.size(), c.points);
        for (const Vec3D& p : out)
            EXPECT_NEAR(p.y, 1, 1e-12);
    }
}

} // namespace
