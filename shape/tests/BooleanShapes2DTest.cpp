#include "shape/BooleanShapes2D.h"
#include "core/CurvePoints.h"
#include "core/Mat4.h"
#include "shape/Curve.h"
#include "shape/Poly.h"
#include "shape/Shape.h"

#include "shape/tests/ClipperReference.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

Curve* BoolRect(float x0, float z0, float x1, float z1, int firstId = 1000)
{
    Curve* c = new Curve;
    c->SetLinePoints({{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}}, true);
    c->RenumberIds(firstId);
    return c;
}

void AddBoolRect(Shape& s, float x0, float z0, float x1, float z1) { s.curves.push_back(BoolRect(x0, z0, x1, z1)); }

std::vector<Vec3> SampledCurve(const Curve& c)
{
    Poly poly;
    poly.SampleCurve(c, 0, false);
    return poly.points;
}

// Area of all groups: outer curves count, holes subtract.
double ResultArea(const OwnedPtrList<CurveGroup>& groups)
{
    double area = 0.0;
    for (const CurveGroup* g : groups)
        for (int k = 0; k < g->Count(); ++k)
            area += (k == 0 ? 1.0 : -1.0) * std::fabs(SignedAreaXZ(SampledCurve(*(*g)[k])));
    return area;
}

ClipperLib::Paths ToClipper(const Shape& s)
{
    ClipperLib::Paths paths;
    for (const Curve* c : s.curves)
        paths.push_back(ToClipperPath(SampledCurve(*c)));
    return paths;
}

double ClipperArea(const Shape& a, const Shape& b, int operation)
{
    static const ClipperLib::ClipType types[] = {ClipperLib::ctUnion, ClipperLib::ctDifference,
                                                 ClipperLib::ctIntersection};
    return ::ClipperArea(ToClipper(a), ToClipper(b), types[operation]);
}

int PointCount(const OwnedPtrList<CurveGroup>& groups)
{
    int n = 0;
    for (const CurveGroup* g : groups)
        for (const Curve* c : *g)
            n += int(c->points.size());
    return n;
}

} // namespace

TEST(BooleanShapes2D, OverlappingSquares)
{
    Shape a, b;
    AddBoolRect(a, 0, 0, 10, 10);
    AddBoolRect(b, 5, 5, 15, 15);
    // Channel 0 is 1 at three of A's four points, channel 1 at two: only channel 0 carries over.
    for (int i = 0; i < 4; ++i) {
        a.curves[0]->points[i].data[0] = i < 3 ? 1.0f : 0.0f;
        a.curves[0]->points[i].data[1] = i < 2 ? 1.0f : 0.0f;
        b.curves[0]->points[i].data[2] = 1.0f;
    }
    struct Case
    {
        int operation;
        double area;
        int points;
    };
    for (const Case& c : {Case{0, 175, 8}, Case{1, 75, 6}, Case{2, 25, 4}}) {
        SCOPED_TRACE(c.operation);
        OwnedPtrList<CurveGroup> groups;
        ASSERT_TRUE(BooleanShapes2D(groups, a, b, c.operation, true));
        ASSERT_EQ(groups.Count(), 1);
        ASSERT_EQ(groups[0]->Count(), 1);
        EXPECT_NEAR(ResultArea(groups), c.area, 1e-3);
        EXPECT_NEAR(ResultArea(groups), ClipperArea(a, b, c.operation), 1e-3);
        EXPECT_EQ(PointCount(groups), c.points);
        const Curve& out = *(*groups[0])[0];
        EXPECT_GT(SignedAreaXZ(SampledCurve(out)) * SignedAreaXZ(SampledCurve(*a.curves[0])), 0.0) << "oriented up";
        for (const CurvePoint& p : out.points) {
            EXPECT_EQ(p.data[0], 1.0f);
            EXPECT_EQ(p.data[1], 0.0f);
            EXPECT_EQ(p.data[2], 0.0f);
            EXPECT_GT(p.id, 1003);
        }
    }
    // The shapes themselves are untouched.
    EXPECT_EQ(a.curves[0]->points.size(), 4u);
    EXPECT_EQ(b.curves[0]->points[0].type, CurvePoint::Line);
}

TEST(BooleanShapes2D, WithoutIntersectionsContainmentDecides)
{
    struct Case
    {
        const char* what;
        float a[4], b[4];
        int operation;
        std::vector<int> groupSizes;  // curves per group
        double area;
    };
    const Case cases[] = {
        {"large with small, union", {0, 0, 20, 20}, {5, 5, 10, 10}, 0, {1}, 400},
        {"large minus small: a hole", {0, 0, 20, 20}, {5, 5, 10, 10}, 1, {2}, 375},
        {"large with small, intersection", {0, 0, 20, 20}, {5, 5, 10, 10}, 2, {1}, 25},
        {"small minus large: nothing", {5, 5, 10, 10}, {0, 0, 20, 20}, 1, {}, 0},
        {"disjoint union: two groups", {0, 0, 10, 10}, {20, 0, 30, 10}, 0, {1, 1}, 200},
        {"disjoint intersection: nothing", {0, 0, 10, 10}, {20, 0, 30, 10}, 2, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shape a, b;
        AddBoolRect(a, c.a[0], c.a[1], c.a[2], c.a[3]);
        AddBoolRect(b, c.b[0], c.b[1], c.b[2], c.b[3]);
        OwnedPtrList<CurveGroup> groups;
        ASSERT_TRUE(BooleanShapes2D(groups, a, b, c.operation, true));
        ASSERT_EQ(groups.Count(), int(c.groupSizes.size()));
        for (int g = 0; g < groups.Count(); ++g)
            EXPECT_EQ(groups[g]->Count(), c.groupSizes[g]);
        EXPECT_NEAR(ResultArea(groups), c.area, 1e-3);
    }
}

TEST(BooleanShapes2D, SubtractionCuttingInTwoAndHoles)
{
    Shape a, b;
    AddBoolRect(a, 0, 0, 30, 10);
    AddBoolRect(b, 10, -5, 20, 15);
    OwnedPtrList<CurveGroup> groups;
    ASSERT_TRUE(BooleanShapes2D(groups, a, b, 1, true));
    EXPECT_EQ(groups.Count(), 2);
    EXPECT_NEAR(ResultArea(groups), 200, 0.01);

    // A shape with a hole, crossed by a bar: the reference area holds.
    Shape holed, bar;
    AddBoolRect(holed, 0, 0, 30, 30);
    holed.curves.push_back(BoolRect(10, 10, 20, 20, 2000));
    AddBoolRect(bar, 5, 12, 40, 17);
    for (int op = 0; op < 3; ++op) {
        SCOPED_TRACE(op);
        OwnedPtrList<CurveGroup> out;
        ASSERT_TRUE(BooleanShapes2D(out, holed, bar, op, true));
        EXPECT_NEAR(ResultArea(out), ClipperArea(holed, bar, op), 1e-2);
    }
}

TEST(BooleanShapes2D, SharedEdgeRetriesShifted)
{
    Shape a, b;
    AddBoolRect(a, 0, 0, 10, 10);
    AddBoolRect(b, 10, 0, 20, 10);
    OwnedPtrList<CurveGroup> groups;
    ASSERT_TRUE(BooleanShapes2D(groups, a, b, 0, true));
    ASSERT_EQ(groups.Count(), 1);
    ASSERT_EQ(groups[0]->Count(), 1);
    // The first square is moved by 0.1 in x and z until the pass meets only proper crossings,
    // but the result is the union of the squares where they are: the 20 x 10 rectangle.
    EXPECT_NEAR(ResultArea(groups), 200.0, 1e-3);
    EXPECT_NEAR((*groups[0])[0]->GetBounds().minX, 0.0f, 1e-4f);
    EXPECT_NEAR((*groups[0])[0]->GetBounds().maxX, 20.0f, 1e-4f);
    EXPECT_NEAR((*groups[0])[0]->GetBounds().minZ, 0.0f, 1e-4f);
    EXPECT_NEAR((*groups[0])[0]->GetBounds().maxZ, 10.0f, 1e-4f);
}

TEST(BooleanShapes2D, CurvesStayCurves)
{
    Shape disc, square;
    Curve* circle = new Curve;
    MakeCirclePoints({0, 0, 0}, 10.0, 0.0, 6.283185307179586, circle->points, 2147483647);
    // The end repeats the start: the start takes its incoming handle.
    circle->points.front().inHandle = circle->points.back().inHandle;
    circle->points.pop_back();
    circle->closed = true;
    circle->RenumberIds(1000);
    disc.curves.push_back(circle);
    AddBoolRect(square, 0.5f, -20, 20, 20);  // clear of the circle's control points
    for (int op = 0; op < 3; ++op) {
        SCOPED_TRACE(op);
        OwnedPtrList<CurveGroup> groups;
        ASSERT_TRUE(BooleanShapes2D(groups, disc, square, op, true));
        EXPECT_NEAR(ResultArea(groups), ClipperArea(disc, square, op), 0.05);
        // Control points and split points only, never the dense samples.
        EXPECT_LE(PointCount(groups), int(circle->points.size()) + 6);
    }
    OwnedPtrList<CurveGroup> half;
    ASSERT_TRUE(BooleanShapes2D(half, disc, square, 1, true));
    // The left part of the disc: the half disc and the strip up to x = 0.5.
    const double strip = 0.5 * std::sqrt(100.0 - 0.25) + 100.0 * std::asin(0.05);  // twice the integral
    EXPECT_NEAR(ResultArea(half), 3.14159265 * 100.0 / 2.0 + strip, 0.3);  // chords of the sampling
}

TEST(BooleanShapes2D, TransformsAndIds)
{
    Shape a, b;
    AddBoolRect(a, 0, 0, 10, 10);
    a.curves[0]->RenumberIds(4000);
    AddBoolRect(b, 0, 0, 10, 10);
    Mat4 shift = kIdentityMatrix;
    Mat4Translate(shift, 5, 0, 5);
    OwnedPtrList<CurveGroup> groups;
    ASSERT_TRUE(BooleanShapes2D(groups, a, b, 2, true, nullptr, &shift));
    EXPECT_NEAR(ResultArea(groups), 25, 1e-3);
    const Curve& c = *(*groups[0])[0];
    for (size_t i = 0; i < c.points.size(); ++i)
        EXPECT_EQ(c.points[i].id, 4004 + int(i));
}

TEST(BooleanShapes2D, InvalidInputFails)
{
    Shape a, b, empty, open;
    AddBoolRect(a, 0, 0, 10, 10);
    AddBoolRect(b, 5, 5, 15, 15);
    AddBoolRect(open, 5, 5, 15, 15);
    open.curves[0]->closed = false;
    OwnedPtrList<CurveGroup> groups;
    EXPECT_FALSE(BooleanShapes2D(groups, a, empty, 0, true));
    EXPECT_FALSE(BooleanShapes2D(groups, open, b, 0, true));
    EXPECT_FALSE(BooleanShapes2D(groups, a, open, 1, true));
    EXPECT_EQ(groups.Count(), 0);
}

TEST(BooleanShapes2D, GivesUpAfterThreeDegeneratePasses)
{
    // A's bottom edge lies at z = 0, 0.1 and 0.2 in the three passes; B has a steep vertex on
    // each.
    Shape a, b;
    AddBoolRect(a, 0, 0, 10, 10);
    Curve* c = new Curve;
    c->SetLinePoints({{4, 0, -5}, {5, 0, 0}, {5.5f, 0, -3}, {6, 0, 0.1f}, {6.5f, 0, -3}, {7, 0, 0.2f}, {8, 0, -5}},
                     true);
    b.curves.push_back(c);
    OwnedPtrList<CurveGroup> groups;
    EXPECT_FALSE(BooleanShapes2D(groups, a, b, 0, true));
    EXPECT_EQ(groups.Count(), 0);
    // Without the last of them the third pass meets only proper crossings.
    for (CurvePoint& p : c->points)
        if (p.position.x == 7.0f)
            p.position.z = p.inHandle.z = p.outHandle.z = 0.5f;
    EXPECT_TRUE(BooleanShapes2D(groups, a, b, 0, true));
}

namespace {

// A ring of Line points, or of Spline points with their automatic handles.
Curve* DenseRing(double cx, double radius, int count, bool splines)
{
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        const double a = 6.283185307179586 * i / count;
        points.push_back({float(cx + radius * std::cos(a)), 0.0f, float(radius * std::sin(a))});
    }
    Curve* c = new Curve;
    if (splines)
        c->SetPoints(points, nullptr, true);
    else
        c->SetLinePoints(points, true);
    return c;
}

// Area of the convex polygon a clipped to the convex polygon b (both counter-clockwise in x-z).
double ConvexOverlap(std::vector<std::pair<double, double>> a, const std::vector<std::pair<double, double>>& b)
{
    for (size_t i = 0; i < b.size() && !a.empty(); ++i) {
        const double px = b[i].first, pz = b[i].second;
        const double qx = b[(i + 1) % b.size()].first, qz = b[(i + 1) % b.size()].second;
        auto side = [&](const std::pair<double, double>& v) {
            return (qx - px) * (v.second - pz) - (qz - pz) * (v.first - px);
        };
        std::vector<std::pair<double, double>> out;
        for (size_t k = 0; k < a.size(); ++k) {
            const auto& s = a[k];
            const auto& e = a[(k + 1) % a.size()];
            const double ss = side(s), se = side(e);
            if (ss >= 0)
                out.push_back(s);
            if ((ss >= 0) != (se >= 0)) {
                const double f = ss / (ss - se);
                out.push_back({s.first + f * (e.first - s.first), s.second + f * (e.second - s.second)});
            }
        }
        a = std::move(out);
    }
    double area = 0.0;
    for (size_t k = 0; k < a.size(); ++k)
        area += a[k].first * a[(k + 1) % a.size()].second - a[(k + 1) % a.size()].first * a[k].second;
    return std::fabs(area) * 0.5;
}

// A bar of length x width turned by angle degrees about its first corner (counter-clockwise in
// x-z for a positive width).
std::vector<std::pair<double, double>> BarCorners(double x0, double z0, double length, double width, double degrees)
{
    const double a = degrees * 3.141592653589793 / 180.0;
    const double ux = std::cos(a), uz = std::sin(a);
    std::vector<std::pair<double, double>> out;
    for (const auto& [u, v] : {std::pair{0.0, 0.0}, {length, 0.0}, {length, width}, {0.0, width}})
        out.push_back({x0 + u * ux - v * uz, z0 + u * uz + v * ux});
    return out;
}

std::vector<std::pair<double, double>> SquareCorners(double x0, double z0, double side, double degrees)
{
    return BarCorners(x0, z0, side, side, degrees);
}

// The closed outline through the corners, its sides cut into points about `step` apart.
Curve* DenseOutline(const std::vector<std::pair<double, double>>& corners, double step)
{
    std::vector<Vec3> points;
    for (size_t s = 0; s < corners.size(); ++s) {
        const auto& [px, pz] = corners[s];
        const auto& [qx, qz] = corners[(s + 1) % corners.size()];
        const int segments = std::max(1, int(std::lround(std::hypot(qx - px, qz - pz) / step)));
        for (int k = 0; k < segments; ++k) {
            const double f = double(k) / segments;
            points.push_back({float(px + f * (qx - px)), 0.0f, float(pz + f * (qz - pz))});
        }
    }
    Curve* c = new Curve;
    c->SetLinePoints(points, true);
    return c;
}

// A square of the given side turned by angle degrees about its first corner, its sides cut into
// points `step` apart.
Curve* DenseSquare(double x0, double z0, double side, double degrees, double step)
{
    return DenseOutline(SquareCorners(x0, z0, side, degrees), step);
}

// The lens two circles of radius r with centres d apart share.
double Lens(double r, double d)
{
    return 2.0 * r * r * std::acos(d / (2.0 * r)) - 0.5 * d * std::sqrt(4.0 * r * r - d * d);
}

// No point of a contour of straight spans where it turns straight back.
bool FoldsBack(const Curve& c)
{
    const size_t n = c.points.size();
    for (size_t b = 0; b < n; ++b) {
        const Vec3& pa = c.points[(b + n - 1) % n].position;
        const Vec3& pb = c.points[b].position;
        const Vec3& pc = c.points[(b + 1) % n].position;
        const double ux = pb.x - pa.x, uz = pb.z - pa.z, vx = pc.x - pb.x, vz = pc.z - pb.z;
        const double cross = ux * vz - uz * vx, dot = ux * vx + uz * vz;
        if (dot < 0.0 && std::fabs(cross) <= 1e-3 * std::hypot(ux, uz) * std::hypot(vx, vz))
            return true;
    }
    return n < 3;
}

} // namespace

TEST(BooleanShapes2D, DenseAndShallowCrossingsMatchTheGeometry)
{
    constexpr double kPi = 3.141592653589793;
    struct Case
    {
        const char* what;
        Curve* (*a)();
        Curve* (*b)();
        double areaA, areaB, overlap;
    };
    // Squares of side 10: the second's lower side rises at 2 degrees through the first's top.
    const double square = 100.0;
    const double shallow = ConvexOverlap(SquareCorners(0, 0, 10, 0), SquareCorners(3, 9.8, 10, 2));
    const Case cases[] = {
        {"10,000 Line points on radius 100, 0.063 apart", [] { return DenseRing(0, 100, 10000, false); },
         [] { return DenseRing(60, 100, 10000, false); }, kPi * 1e4, kPi * 1e4, Lens(100, 60)},
        {"10,000 Spline points on radius 100", [] { return DenseRing(0, 100, 10000, true); },
         [] { return DenseRing(60, 100, 10000, true); }, kPi * 1e4, kPi * 1e4, Lens(100, 60)},
        {"10,000 Line points on radius 1000", [] { return DenseRing(0, 1000, 10000, false); },
         [] { return DenseRing(1300, 1000, 10000, false); }, kPi * 1e6, kPi * 1e6, Lens(1000, 1300)},
        {"squares crossing at 2 degrees", [] { return DenseSquare(0, 0, 10, 0, 10); },
         [] { return DenseSquare(3, 9.8, 10, 2, 10); }, square, square, shallow},
        {"squares crossing at 2 degrees, sides of points 0.1 apart", [] { return DenseSquare(0, 0, 10, 0, 0.1); },
         [] { return DenseSquare(3, 9.8, 10, 2, 0.1); }, square, square, shallow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shape a, b;
        a.curves.push_back(c.a());
        b.curves.push_back(c.b());
        const double expected[] = {c.areaA + c.areaB - c.overlap, c.areaA - c.overlap, c.overlap};
        for (int op = 0; op < 3; ++op) {
            SCOPED_TRACE(op);
            OwnedPtrList<CurveGroup> groups;
            ASSERT_TRUE(BooleanShapes2D(groups, a, b, op, true));
            ASSERT_EQ(groups.Count(), 1);
            EXPECT_NEAR(ResultArea(groups), expected[op], 1e-3 * expected[op]);
            // The outlines keep their own points: beside the two crossings, at most a few merged.
            EXPECT_GT(PointCount(groups), op == 2 ? 0 : int(a.curves[0]->points.size() / 3));
        }
    }
}

TEST(BooleanShapes2D, MixedSpansAndUnequalEdgesMatchTheReference)
{
    // A flat side of Line points followed by an arc of Spline points: the straight spans come
    // first, the curved ones after them.
    auto dome = [] {
        std::vector<Vec3> points;
        std::vector<int> types;
        for (int k = 0; k < 20; ++k) {
            points.push_back({float(-20 + 2 * k), 0.0f, 0.0f});
            types.push_back(CurvePoint::Line);
        }
        for (int k = 0; k < 12; ++k) {
            const double a = 3.141592653589793 * k / 12;
            points.push_back({float(20 * std::cos(a)), 0.0f, float(20 * std::sin(a))});
            types.push_back(CurvePoint::Spline);
        }
        Curve* c = new Curve;
        c->SetPoints(points, types.data(), true);
        return c;
    };
    struct Case
    {
        const char* what;
        std::vector<Curve*> a, b;
    };
    const Case cases[] = {
        {"straight, then curved spans, against a square", {dome()}, {BoolRect(-5, -5, 30, 11)}},
        {"10,000 Line points against four long sides", {DenseRing(0, 100, 10000, false)},
         {BoolRect(-30, -150, 40, 150)}},
        {"a square with a hole across a dense ring",
         {BoolRect(-120, -120, 0, 120), BoolRect(-90, -60, -30, 60, 2000)},
         {DenseRing(-40, 70, 10000, false)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shape a, b;
        a.curves = c.a;
        b.curves = c.b;
        for (int op = 0; op < 3; ++op) {
            SCOPED_TRACE(op);
            OwnedPtrList<CurveGroup> groups;
            ASSERT_TRUE(BooleanShapes2D(groups, a, b, op, true));
            const double expected = ClipperArea(a, b, op);
            EXPECT_NEAR(ResultArea(groups), expected, 1e-3 * expected);
        }
    }
}

TEST(BooleanShapes2D, ShiftedPassGivesCleanOutlines)
{
    // Squares sharing an edge meet at vertices; the retried pass must not leave spikes.
    for (int op = 0; op < 3; ++op) {
        SCOPED_TRACE(op);
        Shape a, b;
        AddBoolRect(a, 0, 0, 10, 10);
        AddBoolRect(b, 10, 0, 20, 10);
        OwnedPtrList<CurveGroup> groups;
        const bool ok = BooleanShapes2D(groups, a, b, op, true);
        for (const CurveGroup* g : groups)
            for (const Curve* c : *g)
                EXPECT_FALSE(FoldsBack(*c));
        if (op == 2) {
            // Touching squares share no area: nothing, or a failure that says so.
            EXPECT_NEAR(ResultArea(groups), 0.0, 1.0);
        } else {
            ASSERT_TRUE(ok);
            EXPECT_NEAR(ResultArea(groups), op == 0 ? 200.0 : 100.0, 1.0);
        }
    }
}

TEST(BooleanShapes2D, HostileInputFails)
{
    const float nan = std::nanf("");
    struct Case
    {
        const char* what;
        std::vector<Vec3> points;
    };
    const Case cases[] = {
        {"a NaN point", {{0, 0, 0}, {nan, 0, 0}, {10, 0, 10}, {0, 0, 10}}},
        {"an infinite point", {{0, 0, 0}, {INFINITY, 0, 0}, {10, 0, 10}}},
        {"a point far beyond any plan", {{0, 0, 0}, {3e30f, 0, 0}, {10, 0, 10}}},
        {"one point", {{5, 0, 5}}},
        {"every point in one place", {{5, 0, 5}, {5, 0, 5}, {5, 0, 5}}},
        {"points on one line", {{-5, 0, 5}, {20, 0, 5}, {30, 0, 5}}},
        {"a line running back on itself", {{-5, 0, 5}, {20, 0, 5}}},
    };
    Shape square;
    AddBoolRect(square, 0, 0, 10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shape hostile;
        Curve* curve = new Curve;
        curve->points.resize(c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i)
            curve->points[i].position = curve->points[i].inHandle = curve->points[i].outHandle = c.points[i];
        curve->closed = true;
        hostile.curves.push_back(curve);
        for (int op = 0; op < 3; ++op) {
            OwnedPtrList<CurveGroup> groups;
            EXPECT_FALSE(BooleanShapes2D(groups, square, hostile, op, true));
            EXPECT_FALSE(BooleanShapes2D(groups, hostile, square, op, true));
        }
    }
    OwnedPtrList<CurveGroup> groups;
    Shape other;
    AddBoolRect(other, 5, 5, 15, 15);
    EXPECT_FALSE(BooleanShapes2D(groups, square, other, 3, true)) << "no such operation";
    EXPECT_FALSE(BooleanShapes2D(groups, square, other, -1, true));
    Mat4 broken = kIdentityMatrix;
    broken.m[0] = std::nanf("");
    EXPECT_FALSE(BooleanShapes2D(groups, square, other, 0, true, &broken));
}

TEST(BooleanShapes2D, AZeroLengthEdgeChangesNoArea)
{
    // The overlapping squares of 10 (the overlap 5 x 5), with one of A's corners given twice:
    // the repeat spans nothing, so union, subtraction and intersection keep 175, 75 and 25.
    for (int repeated = 0; repeated < 4; ++repeated) {
        SCOPED_TRACE(repeated);
        std::vector<Vec3> corners{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
        corners.insert(corners.begin() + repeated, corners[size_t(repeated)]);
        Shape a, b;
        Curve* c = new Curve;
        c->SetLinePoints(corners, true);
        c->RenumberIds(1000);
        a.curves.push_back(c);
        AddBoolRect(b, 5, 5, 15, 15);
        const double expected[] = {175, 75, 25};
        for (int op = 0; op < 3; ++op) {
            SCOPED_TRACE(op);
            OwnedPtrList<CurveGroup> groups;
            ASSERT_TRUE(BooleanShapes2D(groups, a, b, op, true));
            EXPECT_NEAR(ResultArea(groups), expected[op], 1e-3);
        }
    }
}

TEST(BooleanShapes2D, ShallowCrossingsAnywhereAlongTheSideMatchTheGeometry)
{
    // A square of 10 and a square of side s turned by a few degrees about its first corner, that
    // corner (x, z) a little below the first's top (above it for a negative angle): the second's
    // lower side runs nearly along the first's top and crosses it, or its side crosses the top
    // a fraction of an inch from the first's corner. Swept along the top, in height and in
    // size, with plain corners and with sides of points 0.5 and 1.3 apart; the areas are the
    // polygons' own. (Side 10.85 at 2 degrees from (0.08, 9.5): union 214.48, overlap 3.25.)
    int checked = 0;
    for (const double s : {10.0, 10.85, 12.0})
        for (const double degrees : {2.0, -2.0, 1.0, 3.0})
            for (const double x : {-7.359, -4.764, -0.266, 0.08, 3.0, 5.55, 8.1})
                for (const double below : {0.1, 0.2, 0.5, 1.0})
                    for (const double step : {100.0, 0.5, 1.3}) {
                        const double z = degrees > 0 ? 10.0 - below : 10.0 + below;
                        SCOPED_TRACE(testing::Message() << "side " << s << ", " << degrees << " degrees from ("
                                                        << x << ", " << z << "), points " << step << " apart");
                        const double overlap =
                            ConvexOverlap(SquareCorners(0, 0, 10, 0), SquareCorners(x, z, s, degrees));
                        if (overlap < 0.05)
                            continue;
                        Shape a, b;
                        a.curves.push_back(DenseSquare(0, 0, 10, 0, step));
                        b.curves.push_back(DenseSquare(x, z, s, degrees, step));
                        const double expected[] = {100.0 + s * s - overlap, 100.0 - overlap, overlap};
                        for (int op = 0; op < 3; ++op) {
                            SCOPED_TRACE(op);
                            OwnedPtrList<CurveGroup> groups;
                            ASSERT_TRUE(BooleanShapes2D(groups, a, b, op, true));
                            EXPECT_NEAR(ResultArea(groups), expected[op], 1e-3 * expected[op] + 0.01);
                        }
                        ++checked;
                    }
    EXPECT_GT(checked, 500);
}

TEST(BooleanShapes2D, BarsCrossingAtTwoDegreesKeepTheirExactAreas)
{
    // Two bars 1 wide crossing at 2 degrees overlap in a long parallelogram whose far corner may
    // lie a hundredth of an inch from a crossing: a short stretch merged there carries a sliver
    // a long side long. The areas are the polygons' own, clipped here in double precision.
    struct Case
    {
        const char* what;
        double length, x, z, degrees;
    };
    const Case cases[] = {
        {"100 long, the second's corner 0.009 above the first's lower side", 100, -7.3, 2.5, -2},
        {"100 long, the second starting further out", 100, -50, 2.5, -2},
        {"100 long, the second turned back across the first", 100, 20, 0.3, 178},
        {"400 long, the second turned back across the first", 400, 20, 0.3, 178},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto cornersA = BarCorners(0, 0, c.length, 1, 0), cornersB = BarCorners(c.x, c.z, c.length, 1, c.degrees);
        const double bar = c.length, overlap = ConvexOverlap(cornersA, cornersB);
        ASSERT_GT(overlap, 1.0);
        const double expected[] = {2 * bar - overlap, bar - overlap, overlap};
        for (const double step : {1000.0, 1.0}) {
            SCOPED_TRACE(step);
            Shape a, b;
            a.curves.push_back(DenseOutline(cornersA, step));
            b.curves.push_back(DenseOutline(cornersB, step));
            for (int op = 0; op < 3; ++op) {
                SCOPED_TRACE(op);
                OwnedPtrList<CurveGroup> groups;
                ASSERT_TRUE(BooleanShapes2D(groups, a, b, op, true));
                EXPECT_NEAR(ResultArea(groups), expected[op], 0.01);
            }
        }
    }
}

TEST(BooleanShapes2D, MeetingsAtVerticesKeepTheOutlinesWhereTheyAre)
{
    // Squares whose corners lie exactly on the other's sides or corners: the pass that meets
    // them only after the first square is moved gives the areas of the squares as they are.
    struct Case
    {
        const char* what;
        double x, z, side, degrees;
    };
    const Case cases[] = {
        {"a corner on the top side, turned down 2 degrees", 1.0, 10.0, 10.85, -2.0},
        {"a corner on the top side, turned down 2 degrees, further along", 2.5, 10.0, 10.0, -2.0},
        {"the lower side through the top left corner, 2 degrees up", 0.0, 9.5, 10.85, 2.0},
        {"a corner on the right side, turned 30 degrees", 10.0, 4.0, 6.0, 30.0},
        {"a corner on the top right corner, turned 30 degrees", 10.0, 10.0, 8.0, 150.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double overlap =
            ConvexOverlap(SquareCorners(0, 0, 10, 0), SquareCorners(c.x, c.z, c.side, c.degrees));
        const double square = c.side * c.side;
        const double expected[] = {100.0 + square - overlap, 100.0 - overlap, overlap};
        Shape a, b;
        a.curves.push_back(DenseSquare(0, 0, 10, 0, 100));
        b.curves.push_back(DenseSquare(c.x, c.z, c.side, c.degrees, 100));
        for (int op = 0; op < 3; ++op) {
            SCOPED_TRACE(op);
            OwnedPtrList<CurveGroup> groups;
            ASSERT_TRUE(BooleanShapes2D(groups, a, b, op, true));
            EXPECT_NEAR(ResultArea(groups), expected[op], 1e-3 * expected[op] + 0.01);
        }
    }
}
