#include "shape/BooleanShapes2D.h"
#include "core/CurvePoints.h"
#include "core/Mat4.h"
#include "shape/Curve.h"
#include "shape/Poly.h"
#include "shape/Shape.h"

#include "shape/tests/ClipperReference.h"
#include <gtest/gtest.h>

#include <cmath>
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
    // The first square moved by 0.1 in x and z before the pass met only proper crossings; the
    // 0.1 steps this leaves are shorter than the shortest segment a result keeps.
    EXPECT_NEAR(ResultArea(groups), 200.0 - 0.1 * 9.9, 1.0);
    EXPECT_NEAR((*groups[0])[0]->GetBounds().minZ, 0.0f, 1e-4f);
    EXPECT_NEAR((*groups[0])[0]->GetBounds().maxZ, 10.1f, 1e-4f);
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
