/*
 * Checks PolyOffset, which moves the edges of a plan path sideways and lets those that shrink to
 * nothing drop out. Compute must run first for a path and distance; GetResult or GetResultWithMap
 * then reads the outcome. GetResult gives one point per input point even after a collapse, while
 * GetResultWithMap may add arc points or drop points and reports both. A positive distance shrinks
 * the square used here and a negative one grows it. The wavy ring is measured against Clipper.
 */
#include "shape/kernels/PolyOffset.h"

#include "shape/tests/ClipperReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A sharp vertex travels much further than the offset distance; the spike test holds it to this
// many units at distance 1.
constexpr double kShapeSpeedLimit = 32.0;

std::vector<Vec3> OffsetPlan(std::initializer_list<std::pair<float, float>> xz, float y = 0.0f)
{
    std::vector<Vec3> out;
    for (const auto& [x, z] : xz)
        out.push_back({x, y, z});
    return out;
}

// Uses a fresh PolyOffset for each call, so nothing carries over from one case to the next.
std::vector<Vec3> OffsetPoints(const std::vector<Vec3>& points, float distance, bool closed)
{
    PolyOffset offset(kShapeSpeedLimit);
    offset.Compute(points, distance, closed);
    std::vector<Vec3> out;
    offset.GetResult(out);
    return out;
}

// Distance in plan only; heights are ignored.
float PlanGap(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

const std::vector<Vec3> kOffsetSquare = OffsetPlan({{0, 0}, {10, 0}, {10, 10}, {0, 10}});

} // namespace

TEST(PolyOffset, ResultPointsPerInputPoint)
{
    struct Case
    {
        const char* what;
        std::vector<Vec3> input;
        float distance;
        bool closed;
        std::vector<Vec3> expected;
    };
    // Points that merge are repeated, so the lists keep the input's length. In the duplicate case
    // the second (0, 0) takes the next point's result, (10, 1), not its twin's. The trapezoid's
    // sides slope at 45 degrees, so at distance 3 its left corner is at x = 3 + 3 * sqrt(2) =
    // 7.2426 and its tip at z = 10 - 3 * sqrt(2) = 5.7574.
    const Case cases[] = {
        {"square inward", kOffsetSquare, 2, true, OffsetPlan({{2, 2}, {8, 2}, {8, 8}, {2, 8}})},
        {"square outward, input order kept", kOffsetSquare, -2, true,
         OffsetPlan({{-2, -2}, {12, -2}, {12, 12}, {-2, 12}})},
        {"square exactly to its collapse", kOffsetSquare, 5, true,
         OffsetPlan({{5, 5}, {5, 5}, {5, 5}, {5, 5}})},
        {"open two points", OffsetPlan({{0, 0}, {10, 0}}), 3, false, OffsetPlan({{0, 3}, {10, 3}})},
        {"open bend", OffsetPlan({{0, 0}, {10, 0}, {10, 10}}), 1, false,
         OffsetPlan({{0, 1}, {9, 1}, {9, 10}})},
        {"duplicate point maps to its live neighbour", OffsetPlan({{0, 0}, {0, 0}, {10, 0}}), 1,
         false, OffsetPlan({{0, 1}, {10, 1}, {10, 1}})},
        {"zero distance", kOffsetSquare, 0, true, kOffsetSquare},
        {"L inward", OffsetPlan({{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}}), 2, true,
         OffsetPlan({{2, 2}, {28, 2}, {28, 8}, {8, 8}, {8, 28}, {2, 28}})},
        // The short top edge collapses at 2.414; the rest runs on as a triangle.
        {"trapezoid past its top", OffsetPlan({{0, 0}, {20, 0}, {11, 9}, {9, 9}}), 3, true,
         OffsetPlan({{7.2426f, 3}, {12.7574f, 3}, {10, 5.7574f}, {10, 5.7574f}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Vec3> got = OffsetPoints(c.input, c.distance, c.closed);
        // A wrong size ends the test here, because the loop below indexes both lists together.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.expected[i].x, 2e-3f) << i;
            EXPECT_NEAR(got[i].z, c.expected[i].z, 2e-3f) << i;
        }
    }
}

TEST(PolyOffset, CollapsedOutlineEndsInOnePointThatRunsOn)
{
    // The last vertex left moves on along its edge's normal for the rest of the distance.
    const float r = 12.0f - 6.0f * std::sqrt(2.0f); // inradius of the right triangle of side 12
    std::vector<Vec3> regular(100000);
    for (size_t i = 0; i < regular.size(); ++i) {
        const double a = 2.0 * 3.14159265358979323846 * double(i) / double(regular.size());
        regular[i] = {float(1000.0 * std::cos(a)), 0.0f, float(1000.0 * std::sin(a))};
    }
    struct Case
    {
        const char* what;
        std::vector<Vec3> input;
        float distance;
        Vec3 centre; // where the outline collapses
        float runOn; // distance the survivor moves on from there
        float tolerance;
    };
    // The run-on is the distance less the inradius: 6 - 5 = 1 for the square, 8 - 3.515 = 4.485
    // for the triangle and 1200 - 1000 = 200 for the large polygon.
    const Case cases[] = {
        {"square", kOffsetSquare, 6, {5, 0, 5}, 1, 2e-3f},
        {"triangle", OffsetPlan({{0, 0}, {12, 0}, {0, 12}}), 8, {r, 0, r}, 8 - r, 2e-3f},
        {"regular 100,000-gon", regular, 1200, {0, 0, 0}, 200, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Vec3> got = OffsetPoints(c.input, c.distance, true);
        ASSERT_EQ(got.size(), c.input.size());
        // Counted first and checked once, so a failure on the 100,000 points does not print a
        // message for each.
        size_t apart = 0;
        for (const Vec3& p : got)
            apart += PlanGap(p, got[0]) > c.tolerance;
        EXPECT_EQ(apart, 0u);
        // Checks how far the survivor ran on, not in which direction.
        EXPECT_NEAR(PlanGap(got[0], c.centre), c.runOn, c.tolerance);
    }
}

TEST(PolyOffset, KeepsInputHeightsAndSmallInputs)
{
    std::vector<Vec3> input = OffsetPlan({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // Heights of 0, 3, 6 and 9 differ per point, so a result that took its height from a neighbour
    // would show.
    for (size_t i = 0; i < input.size(); ++i)
        input[i].y = float(i) * 3.0f;
    for (float d : {1.0f, -1.0f}) {
        const std::vector<Vec3> got = OffsetPoints(input, d, true);
        for (size_t i = 0; i < input.size(); ++i)
            EXPECT_EQ(got[i].y, input[i].y) << d << " " << i;
    }
    EXPECT_TRUE(OffsetPoints({}, 5, true).empty());
    // A single point has no edge to give it a direction, so it stays at (4, 7) despite the
    // distance of 5.
    const std::vector<Vec3> one = OffsetPoints(OffsetPlan({{4, 7}}, 2.0f), 5, false);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].x, 4.0f);
    EXPECT_EQ(one[0].z, 7.0f);
}

TEST(PolyOffset, SpikeSpeedIsLimited)
{
    // Edges turning back by about 179 degrees: the tip would otherwise run off by ~115 units.
    const std::vector<Vec3> spike = OffsetPlan({{0, 0}, {100, 1}, {0, 2}});
    // The path bends towards +z, so -1 is the outer side of the tip. Half the tip's angle is
    // atan(1/100), which would put an uncapped mitre about 100 units out.
    const std::vector<Vec3> got = OffsetPoints(spike, -1, false);
    EXPECT_LE(PlanGap(got[1], spike[1]), float(kShapeSpeedLimit) + 1e-3f);
}

TEST(PolyOffset, RoundedJoinsOnlyAtSmoothOuterVertices)
{
    struct Case
    {
        const char* what;
        float distance;
        uint8_t cornerFlag;
        size_t expectedCount;  // 0: an arc of points about 5 degrees apart at every vertex
    };
    const Case cases[] = {
        {"smooth outer", -2, 0, 0},
        {"corner outer stays sharp", -2, 1, 4},
        {"smooth inner never rounded", 2, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PolyOffset offset(kShapeSpeedLimit);
        offset.Compute(kOffsetSquare, c.distance, true);
        std::vector<Vec3> source, result;
        std::vector<uint8_t> corners(4, c.cornerFlag);
        std::vector<int> removed, inserted;
        // corners goes in with one flag per input point and comes back with one per result point,
        // parallel to source and result.
        offset.GetResultWithMap(source, result, corners, removed, inserted);
        ASSERT_EQ(source.size(), result.size());
        ASSERT_EQ(corners.size(), result.size());
        EXPECT_TRUE(removed.empty());
        // Sharp joins give one point per vertex, so the arc checks further down do not apply.
        if (c.expectedCount) {
            EXPECT_EQ(result.size(), c.expectedCount);
            EXPECT_TRUE(inserted.empty());
            continue;
        }
        // Every result point lies at the distance from the source point it was made from.
        for (size_t k = 0; k < result.size(); ++k)
            EXPECT_NEAR(PlanGap(result[k], source[k]), 2.0f, 1e-3f) << k;
        // Each vertex accounts for one point and the rest of its arc counts as inserted. A 90
        // degree turn in 16 steps of 5.6 degrees has 17 points, the fewest accepted per vertex.
        EXPECT_EQ(inserted.size() + 4, result.size());
        EXPECT_GE(result.size(), 4u * 17u);
        // Consecutive arc points about the same source point are about 5 degrees apart.
        for (size_t k = 0; k + 1 < result.size(); ++k) {
            // Neighbours made from different vertices are the two ends of an offset edge, not a
            // step along an arc.
            if (!(source[k] == source[k + 1]))
                continue;
            // A chord c on a circle of radius 2 spans 2 * asin(c / 4); a 5 degree step has a chord
            // of about 0.1745.
            const float degrees = 2.0f * std::asin(PlanGap(result[k], result[k + 1]) / 4.0f) * 57.29578f;
            EXPECT_GT(degrees, 4.5f) << k;
            EXPECT_LT(degrees, 6.0f) << k;
        }
        // The source list is the input in input order, widened by the arcs.
        EXPECT_EQ(source.front(), kOffsetSquare[0]);
        EXPECT_EQ(source.back(), kOffsetSquare[3]);
        // The inserted positions name copies of a vertex's source point.
        for (int at : inserted) {
            ASSERT_GE(at, 0);
            ASSERT_LT(at, int(source.size()));
        }
    }
}

TEST(PolyOffset, SmoothPointBesideCornerIsRemoved)
{
    const std::vector<Vec3> input = OffsetPlan({{0, 0}, {0.05f, 0}, {10, 0}, {10, 10}, {0, 10}});
    PolyOffset offset(kShapeSpeedLimit);
    offset.Compute(input, 1, true);
    std::vector<Vec3> source, result;
    std::vector<uint8_t> corners = {1, 0, 1, 1, 1};
    std::vector<int> removed, inserted;
    offset.GetResultWithMap(source, result, corners, removed, inserted);
    // The smooth point lies 0.05 from the corner before it. It is dropped and reported by its
    // input index, 1, so later points move up and source[1] is input[2].
    EXPECT_EQ(removed, std::vector<int>{1});
    EXPECT_TRUE(inserted.empty());
    ASSERT_EQ(result.size(), 4u);
    EXPECT_EQ(source[1], input[2]);
}

TEST(PolyOffset, WavyRingAreasMatchTheReference)
{
    // 2,000 points, 40 waves of amplitude 10 on radius 300: the inner offsets close up the wave
    // troughs, where edges collapse.
    std::vector<Vec3> ring;
    for (int i = 0; i < 2000; ++i) {
        const float a = 6.2831853f * float(i) / 2000.0f;
        // At the crests and troughs the bend radius is between 5 and 6. Offsets of 4 either way
        // stay below that, while 12 and 25 exceed it and force edges to collapse.
        const float r = 300.0f + 10.0f * std::sin(a * 40.0f);
        ring.push_back({r * std::cos(a), 0.0f, r * std::sin(a)});
    }
    const bool ccw = SignedAreaXZ(ring) > 0.0;
    for (float d : {-4.0f, 4.0f, 12.0f, 25.0f}) {
        SCOPED_TRACE(d);
        const std::vector<Vec3> got = OffsetPoints(ring, d, true);
        // Positive distances move to the +z side of +x edges: inwards for this ring.
        ClipperLib::ClipperOffset reference(1000.0);
        // The mitre limit of 1000 keeps Clipper from squaring off sharp corners, to match the
        // unrounded joins of GetResult.
        reference.AddPath(ToClipperPath(ring), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
        ClipperLib::Paths out;
        // Clipper grows a closed path for a positive delta, whereas a positive d shrinks a ring of
        // positive area, so the sign flips. The distance is scaled to the units of the converted
        // path.
        reference.Execute(out, (ccw ? -d : d) * kClipperScale);
        const double expected = ClipperPathsArea(out);
        EXPECT_NEAR(std::fabs(SignedAreaXZ(got)), expected, expected * 2e-3);
    }
}
