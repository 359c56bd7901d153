// The strip of an outline's first curve: sampled on the ground and raised by the height
// channel, thinned within the segment limit, widened to matched edge lists and a closed outline
// that lies on the ground.
#include "core/Mat4.h"
#include "objects/tests/FakeDesignHost.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Ground rising 0.1 in an inch along x.
struct RampGround : FakeDesignHost
{
    bool SurfaceIsLevel(int) override { return false; }
    bool SurfaceHeight(float x, float, int, float& y) override
    {
        y = 0.1f * x;
        return true;
    }
};

float PlanDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

} // namespace

TEST(ShapeStrip, StraightPathOnARamp)
{
    RampGround ground;
    ScopedHost<DesignHost> guard(ground);
    struct Case
    {
        float length, width, limit;
        size_t least;
    };
    const Case cases[] = {{100, 36, 36, 4}, {100, 12, 9999999.0f, 2}, {240, 48, 36, 7}};
    for (const Case& c : cases) {
        Shape shape;
        shape.heightChannel = 0;
        shape.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {c.length, 0, 0}}, {0, 0}, false);
        for (CurvePoint& p : shape.curves[0]->points)
            p.data[0] = 48;
        std::vector<Vec3> left, right;
        std::vector<std::vector<Vec3>> outlines;
        shape.SampleStrip(left, right, outlines, 0.0f, c.width, c.limit);
        const std::vector<Vec3>& line = shape.poly.points;
        ASSERT_GE(line.size(), c.least) << c.length;
        ASSERT_EQ(left.size(), line.size());
        ASSERT_EQ(right.size(), line.size());
        for (size_t i = 0; i < line.size(); ++i) {
            EXPECT_NEAR(line[i].y, 0.1f * line[i].x + 48.0f, 0.02f) << "the ground plus the height";
            if (i > 0) {
                EXPECT_LE(PlanDistance(line[i], line[i - 1]), c.limit + 1e-3f);
            }
            EXPECT_NEAR(PlanDistance(left[i], right[i]), c.width, 1e-3f);
            // The left edge on the side of the plan normal (-dz, 0, dx): +z for a path along +x.
            EXPECT_NEAR(left[i].z, c.width / 2, 1e-3f);
            EXPECT_NEAR(right[i].z, -c.width / 2, 1e-3f);
            EXPECT_EQ(left[i].y, line[i].y);
            EXPECT_EQ(right[i].y, line[i].y);
        }
        ASSERT_EQ(outlines.size(), 1u);
        for (const Vec3& p : outlines[0])
            EXPECT_NEAR(p.y, 0.1f * p.x, 1e-3f) << "the outline on the ground";
    }
}

TEST(ShapeStrip, BentPathKeepsMatchedEdgesAtTheWidth)
{
    FakeDesignHost level;
    ScopedHost<DesignHost> guard(level);
    Shape shape;
    shape.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, {0, 0, 0}, false);
    std::vector<Vec3> left, right;
    std::vector<std::vector<Vec3>> outlines;
    shape.SampleStrip(left, right, outlines, 0.0f, 20.0f, 36.0f);
    ASSERT_EQ(left.size(), right.size());
    ASSERT_GE(left.size(), 7u);
    // At the corner both edges sit on the mitre: each 10 / cos 45 from the corner.
    bool corner = false;
    for (size_t i = 0; i < left.size(); ++i) {
        const Vec3 centre = (left[i] + right[i]) * 0.5f;
        if (PlanDistance(centre, {100, 0, 0}) < 1e-3f) {
            corner = true;
            EXPECT_NEAR(PlanDistance(left[i], centre), 10.0f * std::sqrt(2.0f), 1e-3f);
        }
    }
    EXPECT_TRUE(corner);

    ASSERT_FALSE(outlines.empty());
}

TEST(ShapeStrip, NoStripWithoutTwoDistinctPoints)
{
    FakeDesignHost level;
    ScopedHost<DesignHost> guard(level);
    for (const std::vector<Vec3>& points : {std::vector<Vec3>{{1, 0, 1}}, std::vector<Vec3>{{1, 0, 1}, {1.05f, 0, 1}}}) {
        Shape shape;
        shape.SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), 0), false);
        std::vector<Vec3> left{{9, 9, 9}}, right{{9, 9, 9}};
        std::vector<std::vector<Vec3>> outlines{{{9, 9, 9}}};
        shape.SampleStrip(left, right, outlines, 0.0f, 36.0f, 36.0f);
        EXPECT_TRUE(left.empty());
        EXPECT_TRUE(right.empty());
        EXPECT_TRUE(outlines.empty());
    }
}

// A closed ring whose first point reads 1e20 and whose others lie at the origin (a hedge as a
// damaged design gave it), one with a point past what floats span, and a strip 1e30 wide: each
// ends at once with matched edges and an outline of numbers.
TEST(ShapeStrip, FarPointsAndHugeWidthsGiveNumbers)
{
    FakeDesignHost level;
    ScopedHost<DesignHost> guard(level);
    struct Case
    {
        std::vector<Vec3> points;
        float width;
    };
    const Case cases[] = {
        {{{1e20f, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 36},
        {{{1e20f, 0, 0}, {0, 0, 0}, {0, 0, 40}}, 36},
        {{{3e38f, 0, 0}, {-3e38f, 0, 0}, {0, 0, 3e38f}}, 36},
        {{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, 1e30f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points[0].x << " width " << c.width);
        Shape shape;
        shape.SetFromPoints(kIdentityMatrix, c.points, std::vector<int>(c.points.size(), 0), true);
        std::vector<Vec3> left, right;
        std::vector<std::vector<Vec3>> outlines;
        shape.SampleStrip(left, right, outlines, 0.0f, c.width, 36.0f);
        EXPECT_EQ(left.size(), right.size());
        for (const std::vector<Vec3>& outline : outlines)
            for (const Vec3& p : outline)
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << p.x << ", " << p.z;
    }
}
