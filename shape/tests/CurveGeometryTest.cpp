/*
 * Checks how curves are edited, cut, merged and offset, and how they are sampled into the points
 * and records of a Poly, directly or through a Shape. Ground heights come from the host that
 * ScopedHost has installed, here a ProbedSurfaceHost around a small function, so that host must
 * stay in scope while a case samples. Two tests build their reference the long way, by sampling
 * without a tolerance and simplifying afterwards, and expect exactly equal coordinates from the
 * direct call. LevelGround reads globals, which each case sets before it samples.
 */
#include "core/BoundBoxD.h"
#include "core/GeometryHelpers.h"
#include "core/PolyVertexInfo.h"
#include "core/PolylineEdit.h"
#include "shape/Curve.h"
#include "shape/Poly.h"
#include "shape/Shape.h"
#include "shape/SubObjectId.h"
#include "objects/tests/ProbedSurfaceHost.h"
#include "shape/tests/ShapeTestUtil.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

TEST(CurveGeometry, InsertPointInSpan)
{
    struct Case { int typeS, typeE; int expected; };
    // Ends of the same type pass it on to the new point; both mixed pairs tried here give 3.
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {0, 1, 3}, {2, 0, 3}};
    for (const Case& c : cases) {
        Curve curve = MakeCurve({{0, 0, 0}, {10, 0, 0}}, CurvePoint::Line, false);
        curve.points[0].type = c.typeS;
        curve.points[1].type = c.typeE;
        // The types were changed after MakeCurve had built the points, so the handles are computed
        // again before the span is split.
        curve.ComputeAutoHandles();
        curve.InsertPointInSpan(0, 0.5f, -1, false, kIdentityMatrix, nullptr);
        ASSERT_EQ(curve.points.size(), 3u);
        EXPECT_EQ(curve.points[1].type, c.expected);
        ExpectNear(curve.points[1].position, {5, 0, 0});
        EXPECT_EQ(curve.points[1].id, 1002);
    }
    // Insert modes: linear and angle interpolation.
    Curve curve = MakeCurve({{0, 0, 0}, {10, 0, 0}}, CurvePoint::Line, false);
    curve.points[0].data[0] = 0;
    curve.points[1].data[0] = 10;
    curve.points[0].data[1] = 350;
    curve.points[1].data[1] = 10;
    // Mode 1 is linear: a quarter of the way from 0 to 10 is 2.5. Mode 2 takes the short way round
    // the circle: 350 to 10 is 20 degrees, so a quarter gives 355, where linear interpolation
    // would give 265. The remaining modes are 0.
    int modes[16] = {1, 2};
    curve.InsertPointInSpan(0, 0.25f, -1, false, kIdentityMatrix, modes);
    EXPECT_NEAR(curve.points[1].data[0], 2.5f, 1e-5f);
    // Adding 360 before fmod accepts -5 as well as 355, which are the same angle.
    EXPECT_NEAR(std::fmod(curve.points[1].data[1] + 360.0f, 360.0f), 355.0f, 1e-3f);
    // An open curve has no span after its last point.
    curve.InsertPointInSpan(2, 0.5f, -1, false, kIdentityMatrix, nullptr);
    EXPECT_EQ(curve.points.size(), 3u);
}

TEST(CurveGeometry, SplitAtLength)
{
    struct Case { float length; size_t before, after; Vec3 cut; };
    // Cutting opens the square at its first point, which then stands at both outer ends. At length
    // 4 the first part is (0,0,0) and the cut; the rest is the cut, three corners and (0,0,0)
    // again, so 2 and 5 points.
    const Case cases[] = {
        {4, 2, 5, {4, 0, 0}},       // inside the first edge of the closed square
        {15, 3, 4, {10, 0, 5}},     // inside the second edge
        {39.9f, 5, 2, {0, 0, 0.1f}},
    };
    for (const Case& c : cases) {
        Curve square = MakeCurve(Square10(), CurvePoint::Line, true);
        // The returned curve is the part before the cut and belongs to the caller; square itself
        // becomes the part after it.
        std::unique_ptr<Curve> before(square.SplitAtLength(c.length));
        EXPECT_FALSE(before->closed);
        EXPECT_FALSE(square.closed);
        ASSERT_EQ(before->points.size(), c.before) << c.length;
        ASSERT_EQ(square.points.size(), c.after) << c.length;
        ExpectNear(before->points.front().position, {0, 0, 0});
        ExpectNear(before->points.back().position, c.cut, 2e-3f);
        ExpectNear(square.points.front().position, c.cut, 2e-3f);
        ExpectNear(square.points.back().position, {0, 0, 0});
        // Both parts carry the cut point under one id.
        EXPECT_EQ(before->points.back().id, square.points.front().id);
    }
    Curve square = MakeCurve(Square10(), CurvePoint::Line, true);
    // The outline is 40 long, so a length of 100 hands all of it over, with the first point
    // repeated as the fifth, and leaves the source without points.
    std::unique_ptr<Curve> whole(square.SplitAtLength(100));
    EXPECT_EQ(whole->points.size(), 5u);
    EXPECT_TRUE(square.points.empty());
}

// A terrain standing 20 inches high at x < 0 and missing elsewhere.
bool HalfTerrain(float x, float, int mask, float& y)
{
    // A probe whose mask lacks bit 0x10000 fails the running test from inside this callback.
    EXPECT_NE(mask & 0x10000, 0);
    if (x >= 0)
        return false;
    y = 20;
    return true;
}

TEST(CurveGeometry, ElevationModes)
{
    ProbedSurfaceHost halfTerrain(HalfTerrain);
    ScopedHost<DesignHost> ground(halfTerrain);
    struct Case { int mode; float elevation, floor; float left, right; };
    // Worked for mode 1: on the left 20 + 7 = 27, on the right there is no surface, so 0 + 7 = 7.
    // Results are held within -3600 to 3600, and a floor lifts what is lower: 20 - 50 = -30
    // becomes 10.
    const Case cases[] = {
        {0, 7, kNone, 7, 7},          // the elevation itself
        {1, 7, kNone, 27, 7},         // surface + elevation; no surface counts as 0
        {1, -5000, kNone, -3600, -3600},
        {1, -50, 10, 10, 10},         // the floor holds
        {1, 5000, kNone, 3600, 3600}, // never above 3600
        {5, 7, kNone, 7, 7},          // surface 0
    };
    for (const Case& c : cases) {
        Curve curve = MakeCurve({{-10, 3, 0}, {10, 3, 0}}, CurvePoint::Line, false);
        Mat4 xf = kIdentityMatrix;
        // Moved by 1, the ends stand at x = -9 and 11, still on either side of the terrain's edge
        // at 0.
        xf.m[12] = 1;  // a shape transform: heights change, local x and z stay
        curve.ApplyElevation(xf, c.mode, c.elevation, -1, false, c.floor, 0);
        EXPECT_FLOAT_EQ(curve.points[0].position.y, c.left) << c.mode << " " << c.elevation;
        EXPECT_FLOAT_EQ(curve.points[1].position.y, c.right) << c.mode << " " << c.elevation;
        EXPECT_FLOAT_EQ(curve.points[0].position.x, -10);
        // The handle must take the new height along with its point; left at 3 it would no longer
        // match it.
        EXPECT_FLOAT_EQ(curve.points[0].inHandle.y, c.left);
    }
    // A height channel adds (or with heights down subtracts) each point's own height.
    Curve curve = MakeCurve({{-10, 0, 0}, {10, 0, 0}}, CurvePoint::Line, false);
    // Channel 2 of the point's data holds its own height: 10 + 4 = 14, and 10 - 4 = 6 when the
    // flag turns heights down.
    curve.points[1].data[2] = 4;
    curve.ApplyElevation(kIdentityMatrix, 0, 10, 2, false, kNone, 0);
    EXPECT_FLOAT_EQ(curve.points[1].position.y, 14);
    curve.ApplyElevation(kIdentityMatrix, 0, 10, 2, true, kNone, 0);
    EXPECT_FLOAT_EQ(curve.points[1].position.y, 6);
    // Sampling modes drape the samples: the curve's own y rides on the surface.
    std::vector<Vec3> out;
    // Both ends lie at x < 0, where the terrain answers 20, so the curve's own 3 becomes 23.
    MakeCurve({{-10, 3, 0}, {-5, 3, 0}}, CurvePoint::Line, false).Sample(out, false, nullptr,
                                                                      kNone, 2);
    EXPECT_FLOAT_EQ(out[0].y, 23);
}

// Ground heights for the sampling cases: level at a height, or level with one step.
float g_groundLevel = 0.0f;
// The x beyond which the ground is 0.5 higher; kNone means no step.
float g_stepAt = kNone;
bool LevelGround(float x, float, int, float& y)
{
    // The comparison is strict: with a step at 40, x = 40 itself still has the lower height.
    y = g_stepAt != kNone && x > g_stepAt ? g_groundLevel + 0.5f : g_groundLevel;
    return true;
}

// A straight side laid on the ground keeps what simplifying its probed samples keeps: its ends
// on level ground (at any size of coordinates, with a floor or without), the step where there
// is one.
TEST(CurveGeometry, SidesOnTheGroundSimplifyAsTheirSamples)
{
    ProbedSurfaceHost levelGround(LevelGround);
    ScopedHost<DesignHost> ground(levelGround);
    struct Case { Vec3 start, end; int count; float level, floor, step, tolerance; };
    // Besides a plain side there are coordinates near 11837, where floats are coarser, a floor of
    // 10 above ground at 4, a step at x = 40, and a side whose own ends differ in height by 2.
    const Case cases[] = {
        {{0, 0, 0}, {100, 0, 30}, 200, 0, kNone, kNone, 0.01f},
        {{11837.25f, 3, 4012.5f}, {11990.7f, 3, 4170.1f}, 200, 5, kNone, kNone, 0.01f},
        {{-8000.3f, 0, 9000.1f}, {-7810.9f, 0, 9033.3f}, 137, -2.5f, 0, kNone, 0.05f},
        {{3.5f, 1, -7.25f}, {96.5f, 1, 60.75f}, 12, 4, 10, kNone, 0.01f},
        {{0, 0, 0}, {100, 0, 0}, 200, 0, kNone, 40.0f, 0.01f},
        {{0, 0, 0}, {100, 2, 0}, 200, 0, kNone, kNone, 0.01f},
    };
    for (const Case& c : cases) {
        // Both globals are set for each case before any sampling, so no step is left over from the
        // case before.
        g_groundLevel = c.level;
        g_stepAt = c.step;
        // The reference: every sample probed, then simplified.
        std::vector<Vec3> expected;
        std::vector<PolyVertexInfo> all;
        // The handles equal the ends, which makes the span straight. With kNone in place of the
        // tolerance no sample is dropped, while the later call gets c.tolerance and has to
        // simplify by itself.
        Curve::SampleSpan(c.start, c.start, c.end, c.end, expected, c.count, 7, &all, kNone, 1, kNone, c.floor, 0, 0);
        std::vector<int32_t> removed;
        SimplifyPolyline(expected, false, &removed, c.tolerance, kNone, nullptr);
        std::vector<Vec3> out;
        std::vector<PolyVertexInfo> records;
        Curve::SampleSpan(c.start, c.start, c.end, c.end, out, c.count, 7, &records, kNone, 1, c.tolerance, c.floor,
                          0, 0);
        ASSERT_EQ(out.size(), expected.size()) << c.start.x;
        ASSERT_EQ(records.size(), out.size());
        for (size_t i = 0; i < out.size(); ++i) {
            // Exact equality is meant: the direct call must keep the very same samples, not merely
            // close ones.
            EXPECT_EQ(out[i].x, expected[i].x);
            EXPECT_EQ(out[i].y, expected[i].y);
            EXPECT_EQ(out[i].z, expected[i].z);
        }
        // SimplifyPolyline shortened expected but not all, so only the first and last records can
        // be paired by position.
        EXPECT_EQ(records.front().t, all.front().t);
        EXPECT_EQ(records.back().t, all.back().t);
        EXPECT_EQ(records.back().source, 7);
    }
}

// Straight sides of every size, slant and sample count, on flat ground and in space, keep
// exactly what simplifying all their samples keeps: the quick test of straight sides never
// answers for a side it should not.
TEST(CurveGeometry, StraightSidesSimplifyAsTheirSamplesAcrossSizes)
{
    // A fixed seed gives the same sides on each run, so the n in a failure message is enough to
    // find the case again.
    uint32_t state = 12345;
    const auto next = [&state] {
        // The product wraps at 32 bits, which unsigned arithmetic allows. The upper 24 bits then
        // give a value from 0 up to, but not including, 1 that a float holds exactly.
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    };
    const float scales[] = {1.0f, 100.0f, 3000.0f, 12000.0f, 1e6f};
    const float tolerances[] = {0.01f, 0.05f, 0.001f};
    int checked = 0;
    for (int n = 0; n < 3000; ++n) {
        // Scale, height and axis follow n modulo 5, 3 and 7, which share no factor, so their
        // combinations all occur within 105 rounds. The tolerance also follows n modulo 3 and is
        // therefore tied to the kind of height.
        const float scale = scales[n % 5];
        Vec3 start{(next() - 0.5f) * scale, 0.0f, (next() - 0.5f) * scale};
        // A side spans at most about 300 in x and z whatever the scale. At scale 1e6 a start near
        // 500000 has floats 1/32 apart, more than the tolerance of 0.01, so rounding alone can
        // push samples off the straight line.
        Vec3 end{start.x + (next() - 0.5f) * 600.0f, 0.0f, start.z + (next() - 0.5f) * 600.0f};
        if (n % 3 == 1)
            start.y = end.y = next() * 50.0f;  // level, above the ground
        else if (n % 3 == 2)
            start.y = next() * 50.0f, end.y = next() * 50.0f;  // in space
        if (n % 7 == 0)
            end.x = start.x;  // along an axis
        // Gives 3 to 200 samples, as next() stays below 1.
        const int count = 3 + int(next() * 198.0f);
        const float tolerance = tolerances[n % 3];
        std::vector<Vec3> expected, out;
        std::vector<PolyVertexInfo> all, records;
        Curve::SampleSpan(start, start, end, end, expected, count, 3, &all, kNone, 0, kNone, kNone, 0, 0);
        std::vector<int32_t> removed;
        SimplifyPolyline(expected, false, &removed, tolerance, kNone, nullptr);
        Curve::SampleSpan(start, start, end, end, out, count, 3, &records, kNone, 0, tolerance, kNone, 0, 0);
        ASSERT_EQ(out.size(), expected.size()) << n;
        for (size_t i = 0; i < out.size(); ++i) {
            ASSERT_EQ(out[i].x, expected[i].x) << n << " sample " << i;
            ASSERT_EQ(out[i].y, expected[i].y) << n << " sample " << i;
            ASSERT_EQ(out[i].z, expected[i].z) << n << " sample " << i;
        }
        EXPECT_EQ(records.back().t, all.back().t) << n;
        // Counts the sides reduced to their two ends; the bound below ensures that the loop mostly
        // meets sides that do simplify.
        checked += out.size() == 2;
    }
    // Most of them are the two ends, as straight sides are.
    EXPECT_GT(checked, 2000);
}

bool ZeroGround(float, float, int, float& y)
{
    // Reports a surface at height 0, which is a different answer from returning false for no
    // surface.
    y = 0.0f;
    return true;
}

// Over a level design (no surface to probe) every mode's surface is 0, and a straight side
// samples exactly as it does over a probed surface of height 0: ends, heights (a -0 start, a floor, a NaN floor), the last
// parameter, and the sloped, non-finite or huge sides that the general sampling decides.
TEST(CurveGeometry, SidesWithoutASurfaceSampleAsOverZeroGround)
{
    const float nan = std::nanf("");
    const float inf = INFINITY;
    struct Case { Vec3 start, end; int count; float floor, tolerance; };
    // Near the end are a side of no length and one from -3e38 to 3e38, whose extent of 6e38
    // exceeds the largest float, about 3.4e38, and overflows to infinity.
    const Case cases[] = {
        {{0, 0, 0}, {100, 0, 30}, 200, kNone, 0.01f},
        {{11837.25f, 3, 4012.5f}, {11990.7f, 3, 4170.1f}, 200, kNone, 0.01f},
        {{-8000.3f, -0.0f, 9000.1f}, {-7810.9f, -0.0f, 9033.3f}, 137, kNone, 0.05f},
        {{3.5f, 1, -7.25f}, {96.5f, 1, 60.75f}, 12, 10, 0.01f},
        {{3.5f, 1, -7.25f}, {96.5f, 9, 60.75f}, 40, -4, 0.01f},
        {{3.5f, 1, -7.25f}, {96.5f, 9, 60.75f}, 40, nan, 0.01f},
        {{0, 0, 0}, {100, 2, 0}, 200, kNone, 0.01f},
        {{0, nan, 0}, {100, nan, 0}, 50, kNone, 0.01f},
        {{0, inf, 0}, {100, inf, 0}, 50, kNone, 0.01f},
        {{0, 3e38f, 0}, {100, 3e38f, 0}, 50, kNone, 0.01f},
        {{5, 5, 5}, {5, 5, 5}, 20, kNone, 0.01f},
        {{0, 0, 0}, {nan, 0, 4}, 20, kNone, 0.01f},
        {{-3e38f, 0, 0}, {3e38f, 0, 1}, 200, kNone, 0.01f},
    };
    // Compares bits, because == takes -0 for 0 and finds NaN unequal to itself, and both values
    // occur in these cases.
    const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int mode = 1; mode <= 5; ++mode) {
        for (const Case& c : cases) {
            std::vector<Vec3> expected, out;
            std::vector<PolyVertexInfo> expectedRecords, records;
            {
                // Every sample probed, each answered 0.
                ProbedSurfaceHost zeroGround(ZeroGround);
                // The probing host lasts only to the end of this block, so the second call below
                // runs without it.
                ScopedHost<DesignHost> ground(zeroGround);
                Curve::SampleSpan(c.start, c.start, c.end, c.end, expected, c.count, 7, &expectedRecords, kNone, mode,
                                  c.tolerance, c.floor, 0, 0);
            }
            // Takes the same arguments as the call above, tolerance included, so a difference can
            // come only from the missing surface.
            Curve::SampleSpan(c.start, c.start, c.end, c.end, out, c.count, 7, &records, kNone, mode, c.tolerance,
                              c.floor, 0, 0);
            ASSERT_EQ(out.size(), expected.size()) << mode << " " << c.start.x << " " << c.end.y;
            ASSERT_EQ(records.size(), expectedRecords.size());
            for (size_t i = 0; i < out.size(); ++i) {
                EXPECT_TRUE(same(out[i].x, expected[i].x) && same(out[i].y, expected[i].y) &&
                            same(out[i].z, expected[i].z))
                    << mode << " " << c.start.x << " " << c.end.y << " sample " << i;
                EXPECT_TRUE(same(records[i].t, expectedRecords[i].t));
                EXPECT_EQ(records[i].source, expectedRecords[i].source);
            }
        }
    }
}

TEST(CurveGeometry, BridgingHolesIntoOneOutline)
{
    std::vector<Curve*> curves = {
        new Curve(MakeCurve({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}},
                            CurvePoint::Line, true)),
        new Curve(MakeCurve({{40, 0, 40}, {40, 0, 60}, {60, 0, 60}, {60, 0, 40}},
                            CurvePoint::Line, true))};
    // Separate id ranges show which curve a merged point came from.
    curves[0]->RenumberIds(1000);
    curves[1]->RenumberIds(2000);
    MergeHolesIntoOutline(curves);
    ASSERT_EQ(curves.size(), 1u);
    Curve& merged = *curves[0];
    // Four outer points, four hole points and one repeat for each end of the bridge make 10.
    // Points 0 and 5 are the repeats, marked by id -1; the hole runs from 1 to 4 and the outline
    // from 6 to 9.
    ASSERT_EQ(merged.points.size(), 10u);
    EXPECT_EQ(merged.points[0].id, -1);
    EXPECT_EQ(merged.points[5].id, -1);
    ExpectNear(merged.points[0].position, {0, 0, 0});      // nearest pair: outer 0, hole 0
    ExpectNear(merged.points[1].position, {40, 0, 40});
    EXPECT_EQ(merged.points[1].id, 2000);
    ExpectNear(merged.points[6].position, {0, 0, 0});
    EXPECT_EQ(merged.points[6].id, 1000);

    Poly poly;
    poly.SampleCurve(merged, 0, true);
    // The outline gives 4 * 100 and the hole 4 * 20.
    EXPECT_NEAR(poly.GetPlanLength(), 400 + 80, 1e-3f);  // bridge chords left out
    // The bridge from (0,0,0) to (40,0,40) is the square root of 3200 long and is walked there and
    // back, so it counts twice.
    EXPECT_NEAR(poly.GetLength(), 480 + 2 * std::sqrt(3200.0f), 1e-2f);
    delete curves[0];
}

TEST(CurveGeometry, BridgeThatCrossesEveryOutlineStillSucceeds)
{
    // A single-point hole inside a notch: every bridge crosses the outer outline.
    Curve outer = MakeCurve({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, CurvePoint::Line,
                            true);
    Curve hole = MakeCurve({{5, 0, 20}}, CurvePoint::Line, true);
    std::vector<Vec3> outerLine, holeLine;
    outer.Sample(outerLine, true, nullptr);
    // This strip lies between the outline, which ends at z = 10, and the hole at z = 20, so a
    // search for an uncrossed bridge finds none and must still settle on one.
    const std::vector<Vec3> fence = {{-100, 0, 15}, {100, 0, 15}, {100, 0, 16}, {-100, 0, 16}};
    outer.MergeHole(fence, hole, holeLine);
    // Four outline points, one hole point and two repeats make 7. Corners (10,0,10) and (0,0,10)
    // are equally near the hole, and the earlier one is used.
    ASSERT_EQ(outer.points.size(), 7u);
    ExpectNear(outer.points[0].position, {10, 0, 10});
}

TEST(CurveGeometry, RemoveShortSegmentsAndOffset)
{
    Curve curve = MakeCurve({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 0.1f}}, CurvePoint::Line,
                            true);
    curve.points[3].inHandle = {-1, 0, 1};
    std::vector<int> removed;
    // The closing edge from (0,0,0.1) to (0,0,0) is 0.1 long, below the limit of 0.2, so point 3
    // goes and point 0 stays.
    curve.RemoveShortSegments(0.2f, &removed);
    ASSERT_EQ(curve.points.size(), 3u);
    EXPECT_EQ(removed, std::vector<int>{3});
    // Point 0 inherits the incoming handle of the removed point, so it can no longer remain a Line
    // point.
    EXPECT_EQ(curve.points[0].type, CurvePoint::BezierCorner);
    ExpectNear(curve.points[0].inHandle, {-1, 0, 1});

    // The square runs (0,0) -> (10,0) -> (10,10) in x and z, so its left normals point inwards:
    // a positive distance shrinks it, each corner moving by the distance along both normals.
    struct Case { float distance; Vec3 corner0; float side; };
    // At distance 1 each side loses 1 at both ends, 10 - 2 = 8; at -1 it gains as much, 10 + 2 =
    // 12.
    const Case cases[] = {{1, {1, 0, 1}, 8}, {-1, {-1, 0, -1}, 12}, {0, {0, 0, 0}, 10}};
    for (const Case& c : cases) {
        Curve square = MakeCurve(Square10(), CurvePoint::Line, true);
        square.Offset(c.distance);
        ExpectNear(square.points[0].position, c.corner0);
        EXPECT_NEAR(Length(square.points[1].position - square.points[0].position), c.side, 1e-4f);
        // The handles have to move with their points, or the sides would no longer be straight.
        ExpectNear(square.points[0].outHandle, square.points[0].position);
    }
}

TEST(Poly, EmptySinglePointAndNearest)
{
    Poly empty;
    EXPECT_EQ(empty.GetLength(), 0.0f);
    EXPECT_EQ(empty.GetPlanLength(), 0.0f);
    EXPECT_TRUE(Box3IsEmpty(empty.GetBounds()));
    // Starts at 7 so that the -1 below proves it is written even when there is no point to find.
    int index = 7;
    EXPECT_EQ(empty.NearestPoint({1, 2, 3}, nullptr, &index), kNone);
    EXPECT_EQ(index, -1);

    Poly single;
    single.points = {{1, 2, 3}};
    const Box3 b = single.GetBounds();
    // A single point has no extent, so its box reaches 0.5 to each side: x starts at 1 - 0.5 and z
    // ends at 3 + 0.5.
    EXPECT_FLOAT_EQ(b.minX, 0.5f);
    EXPECT_FLOAT_EQ(b.maxZ, 3.5f);

    Poly line;
    line.points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    Vec3 nearest;
    EXPECT_NEAR(line.NearestPoint({10, 0, 0}, &nearest, &index), 0, 1e-6f);
    EXPECT_EQ(index, 1);  // the end vertex of the edge that reaches it
    // The point is 3 from the first edge and 5 from the second. A hit inside an edge reports the
    // edge's start index, unlike the hit on a vertex above.
    EXPECT_NEAR(line.NearestPoint({5, 0, 3}, &nearest, &index), 3, 1e-5f);
    EXPECT_EQ(index, 0);
    // The first edge uses up 10, and the remaining 5 run along the second.
    ExpectNear(line.PointAtDistance(15), {10, 0, 5});
    Vec3 hit;
    // The line drops straight down at x = 5, z = 1 and passes the first edge at a distance of 1;
    // hit is the point on the edge, not on the line.
    EXPECT_NEAR(line.PickDistance({5, 10, 1}, {5, -10, 1}, hit, &index, -1, nullptr), 1, 1e-4f);
    ExpectNear(hit, {5, 0, 0});
}

TEST(Poly, StepsHoldTheSpanStartHeight)
{
    Shape shape;
    // Names the data channel from which the stepped rebuild reads each point's own height, which
    // is why data[0] is filled below.
    shape.heightChannel = 0;
    Curve* curve = new Curve(MakeCurve({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, CurvePoint::Line,
                                       false));
    curve->points[1].data[0] = 0.02f;
    curve->points[2].data[0] = 1.0f;
    shape.curves.push_back(curve);
    shape.RebuildStepped(5, false, 0, kNone);
    ASSERT_EQ(shape.poly.points.size(), 3u);
    EXPECT_FLOAT_EQ(shape.poly.points[0].y, 5);
    EXPECT_FLOAT_EQ(shape.poly.points[1].y, 5);    // 0.02 is no step: flattened
    EXPECT_FLOAT_EQ(shape.poly.points[2].y, 6);    // raised by its own height
}

TEST(ShapeRebuild, SamplesWorldOutlineWithSourceIds)
{
    Shape empty;
    // Without curves the rebuild must leave an empty poly.
    empty.Rebuild(0, 0);
    EXPECT_TRUE(empty.poly.points.empty());

    Shape shape(2);
    shape.curves.push_back(new Curve(MakeCurve(Square10(), CurvePoint::Line, true)));
    shape.curves.push_back(new Curve(MakeCurve({{4, 0, 4}, {6, 0, 4}, {6, 0, 6}, {4, 0, 6}},
                                               CurvePoint::Line, true)));
    // Shifts x by 100. The smallest local x is 0, so no world point may lie below 100, and the
    // height is the 3 given to Rebuild.
    shape.transform.m[12] = 100;
    shape.mergeHoles = true;
    shape.Rebuild(0, 3);
    // Eight corners plus two repeats for the bridge, as merging is switched on.
    ASSERT_EQ(shape.poly.points.size(), 10u);
    EXPECT_TRUE(shape.poly.closed);
    for (const Vec3& p : shape.poly.points) {
        EXPECT_FLOAT_EQ(p.y, 3);
        EXPECT_GE(p.x, 100);
    }
    const std::vector<std::vector<Vec3>> lines = shape.poly.GetCurvePolylines();
    // The poly is one loop, yet the two outlines come back separately with 4 points each, without
    // the repeats.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 4u);
    EXPECT_EQ(lines[1].size(), 4u);
    EXPECT_EQ(shape.poly.records[1].source, SubObjectId::Make(0, 1, 2));
}

TEST(GeometryHelpers, SmallHelpers)
{
    float a[8] = {1, 2, 3, 4, 5, 6, 7, 8}, b[8] = {1, 2, 3, 4, 5, 6, 7, 8.5f};
    // The comparison is strict, so a tolerance of 0 rejects even an array against itself. The last
    // entries differ by 0.5, which fails at 0.5 and passes at 0.6.
    EXPECT_FALSE(PointsNear(a, a, 0));
    EXPECT_FALSE(PointsNear(a, b, 0.5f));
    EXPECT_TRUE(PointsNear(a, b, 0.6f));
    // The two double versions treat short vectors differently: at length 1e-6 NormalizeD returns
    // the length but leaves the vector alone, while NormalizeD2 scales it to 1. Vec2Normalize
    // leaves it alone too.
    double v[3] = {3, 0, 4}, tiny[3] = {1e-6, 0, 0}, zero2[2] = {0, 0}, tiny2[2] = {1e-6, 0};
    EXPECT_DOUBLE_EQ(NormalizeD(v), 5);
    EXPECT_DOUBLE_EQ(v[2], 0.8);
    EXPECT_DOUBLE_EQ(NormalizeD(tiny), 1e-6);
    EXPECT_DOUBLE_EQ(tiny[0], 1e-6);
    EXPECT_DOUBLE_EQ(NormalizeD2(zero2), 0);
    EXPECT_DOUBLE_EQ(NormalizeD2(tiny2), 1e-6);
    EXPECT_DOUBLE_EQ(tiny2[0], 1);
    Vec2 small{1e-6f, 0}, big{3, 4};
    Vec2Normalize(small);
    Vec2Normalize(big);
    EXPECT_EQ(small.x, 1e-6f);
    EXPECT_FLOAT_EQ(big.y, 0.8f);
    // A new box must hold no point yet: if it began at the origin, maxY would stay 0 instead of
    // becoming -2.
    BoundBoxD box;
    const double p[3] = {1, -2, 3};
    box.AddPoint(p);
    EXPECT_EQ(box.minY, -2);
    EXPECT_EQ(box.maxY, -2);
}

} // namespace
