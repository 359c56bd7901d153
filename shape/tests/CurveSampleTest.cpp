#include "shape/Curve.h"
#include "shape/tests/ShapeTestUtil.h"
#include "core/PolyVertexInfo.h"
#include "core/PolylineEdit.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <random>

namespace {

struct SampleCase
{
    const char* name;
    Curve curve;
    int pointsPerSpan;
    std::vector<Vec3> expected;     // every sampled vertex, in order
    std::vector<int> sources;       // record sources (point indices)
    std::vector<float> params;      // record parameters
    std::vector<int> types;         // record types
};

std::vector<SampleCase> SampleCases()
{
    std::vector<SampleCase> cases;
    const std::vector<Vec3> ell = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    // Line: the 0.01 tolerance leaves only the control points.
    cases.push_back({"LineOpen", MakeCurve(ell, CurvePoint::Line, false), 0, ell, {0, 1, 1},
                     {0, 0, 1}, {0, 0, 0}});
    cases.push_back({"LineClosed", MakeCurve(Square10(), CurvePoint::Line, true), 0, Square10(),
                     {0, 1, 2, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    // Spline: automatic handles 0.2 * the shorter neighbour along the sum of unit directions.
    // Span 0 of the square runs (0,0,0), (2,0,-2), (8,0,-2), (10,0,0); its middle is (5,0,-1.5).
    cases.push_back({"SplineClosed", MakeCurve(Square10(), CurvePoint::Spline, true), 2,
                     {{0, 0, 0}, {5, 0, -1.5f}, {10, 0, 0}, {11.5f, 0, 5}, {10, 0, 10},
                      {5, 0, 11.5f}, {0, 0, 10}, {-1.5f, 0, 5}},
                     {0, 0, 1, 1, 2, 2, 3, 3},
                     {0, 0.5f, 0, 0.5f, 0, 0.5f, 0, 0.5f},
                     {1, 1, 1, 1, 1, 1, 1, 1}});
    // Open spline: the end points have zero-length handles, so span 0 is (0,0,0), (0,0,0),
    // (8,0,-2), (10,0,0) with its middle at (4.25,0,-0.75); the last span keeps its end.
    cases.push_back({"SplineOpen", MakeCurve(ell, CurvePoint::Spline, false), 2,
                     {{0, 0, 0}, {4.25f, 0, -0.75f}, {10, 0, 0}, {10, 0, 10}},
                     {0, 0, 1, 1},
                     {0, 0.5f, 0, 1},
                     {1, 1, 1, 1}});
    Curve bezier;
    bezier.points = {MakePoint({0, 0, 0}, CurvePoint::Bezier, {0, 0, -10}, {0, 0, 10}),
                     MakePoint({10, 0, 0}, CurvePoint::Bezier, {10, 0, 10}, {10, 0, -10})};
    cases.push_back({"BezierOpen", bezier, 3, {{0, 0, 0}, {5, 0, 7.5f}, {10, 0, 0}}, {0, 0, 0},
                     {0, 0.5f, 1}, {2, 2, 2}});
    Curve bezierClosed = bezier;
    bezierClosed.closed = true;
    cases.push_back({"BezierClosed", bezierClosed, 2,
                     {{0, 0, 0}, {5, 0, 7.5f}, {10, 0, 0}, {5, 0, -7.5f}},
                     {0, 0, 1, 1}, {0, 0.5f, 0, 0.5f}, {2, 2, 2, 2}});
    // Bezier Corner: a real corner keeps its type; handles exactly opposite sample as Bezier.
    Curve corner;
    corner.points = {MakePoint({0, 0, 0}, CurvePoint::BezierCorner, {-10, 0, 0}, {0, 0, 10}),
                     MakePoint({10, 0, 0}, CurvePoint::BezierCorner, {10, 0, 10}, {20, 0, 0})};
    cases.push_back({"BezierCornerOpen", corner, 3, {{0, 0, 0}, {5, 0, 7.5f}, {10, 0, 0}},
                     {0, 0, 0}, {0, 0.5f, 1}, {3, 3, 3}});
    Curve smooth = corner;
    smooth.points[0].inHandle = {0, 0, -10};
    smooth.closed = true;
    cases.push_back({"BezierCornerClosed", smooth, 2,
                     {{0, 0, 0}, {5, 0, 7.5f}, {10, 0, 0}, {8.75f, 0, -3.75f}},
                     {0, 0, 1, 1}, {0, 0.5f, 0, 0.5f}, {2, 2, 3, 3}});
    return cases;
}

TEST(CurveSample, PointTypesOpenAndClosed)
{
    for (const SampleCase& c : SampleCases()) {
        SCOPED_TRACE(c.name);
        std::vector<Vec3> out;
        std::vector<PolyVertexInfo> records;
        c.curve.Sample(out, false, &records, kNone, 0, c.pointsPerSpan);
        ASSERT_EQ(out.size(), c.expected.size());
        ASSERT_EQ(records.size(), out.size());
        for (size_t i = 0; i < out.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectNear(out[i], c.expected[i]);
            EXPECT_EQ(records[i].source, c.sources[i]);
            EXPECT_NEAR(records[i].t, c.params[i], 1e-6f);
            EXPECT_EQ(records[i].type, c.types[i]);
        }
    }
}

TEST(CurveSample, CountsOfFixedPointsPerSpan)
{
    struct Case { int points; bool closed; int perSpan; size_t expected; };
    const Case cases[] = {{4, true, 10, 40}, {4, false, 10, 30}, {2, false, 5, 5},
                          {1, false, 10, 0}, {1, true, 10, 10}};
    for (const Case& c : cases) {
        std::vector<Vec3> pos;
        for (int i = 0; i < c.points; ++i)
            pos.push_back({float(i * 10), 0, float((i % 2) * 7)});
        Curve curve = MakeCurve(pos, CurvePoint::Spline, c.closed);
        std::vector<Vec3> out;
        curve.Sample(out, false, nullptr, kNone, 0, c.perSpan);
        EXPECT_EQ(out.size(), c.expected) << c.points << (c.closed ? " closed" : " open");
        if (!c.closed && !out.empty())
            ExpectNear(out.back(), pos.back());
    }
}

TEST(CurveSample, OnePointClosedCurveIsOneSpanToItself)
{
    Curve curve = MakeCurve({{3, 4, 5}}, CurvePoint::Line, true);
    std::vector<Vec3> out;
    curve.Sample(out, false, nullptr);
    ASSERT_EQ(out.size(), 1u);
    ExpectNear(out[0], {3, 4, 5});
}

TEST(CurveSample, BridgePointSpanIsAStraightChord)
{
    // A curved span whose start has id -1 is sampled as two points with source -1.
    Curve curve;
    curve.points = {MakePoint({0, 0, 0}, CurvePoint::Bezier, {0, 0, -5}, {0, 0, 5}, -1),
                    MakePoint({10, 0, 0}, CurvePoint::Bezier, {10, 0, 5}, {10, 0, -5}, 7)};
    std::vector<Vec3> out;
    std::vector<PolyVertexInfo> records;
    curve.Sample(out, true, &records);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(records[0].source, -1);
    EXPECT_EQ(records[1].source, -1);
    ExpectNear(out[1], {10, 0, 0});
}

TEST(CurveSample, CornerFlagsFollowRealCorners)
{
    Curve curve;
    curve.points = {MakePoint({0, 0, 0}, CurvePoint::Line),
                    MakePoint({10, 0, 0}, CurvePoint::BezierCorner, {10, 0, -5}, {10, 0, 5}),
                    MakePoint({20, 0, 0}, CurvePoint::BezierCorner, {15, 0, 0}, {20, 0, 5}),
                    MakePoint({30, 0, 0}, CurvePoint::Spline)};
    curve.closed = true;
    std::vector<Vec3> out;
    std::vector<PolyVertexInfo> records;
    curve.Sample(out, false, &records, kNone, 0, 2);
    const std::vector<uint8_t> flags = GetCornerFlags(records);
    ASSERT_EQ(flags.size(), 8u);
    const std::vector<uint8_t> expected = {1, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(flags, expected);
}

TEST(CurveSample, AutomaticCountFollowsControlPolygon)
{
    // Without tolerance the automatic count shows: 4 per inch of control polygon, 12..200.
    struct Case { float length; size_t count; };
    const Case cases[] = {{1, 12}, {10, 40}, {10.1f, 40}, {10.125f, 41}, {100, 200}};
    for (const Case& c : cases) {
        std::vector<Vec3> out;
        Curve::SampleSpan({0, 0, 0}, {0, 0, 0}, {c.length, 0, 0}, {c.length, 0, 0}, out,
                          std::clamp(int(std::floor(4 * c.length + 0.5f)), 12, 200), 0, nullptr,
                          kNone, 0, kNone, kNone, 0, 0);
        EXPECT_EQ(out.size(), c.count) << c.length;
    }
}

} // namespace

// Long straight sides far from the origin, where only the walk of their samples decides whether
// they keep just their ends: sampled again, in any order, among sides that differ from them by
// one unit in the last place, each gives what it gave the first time.
TEST(CurveSample, LongSidesSampleAlikeInAnyOrder)
{
    std::vector<Curve> curves;
    for (float far : {12000.0f, 250000.0f, 4.0e6f}) {
        const std::vector<Vec3> outline = {{far + 0.37f, 0, far - 3.1f}, {far + 311.9f, 0, far + 87.25f},
                                           {far + 140.5f, 0, far + 402.75f}, {far - 96.3f, 0, far + 210.1f}};
        curves.push_back(MakeCurve(outline, CurvePoint::Line, true));
        Curve nudged = curves.back();
        nudged.points[1].position.x = std::nextafter(nudged.points[1].position.x, 1e9f);
        curves.push_back(nudged);
        Curve open = curves.back();
        open.closed = false;
        curves.push_back(open);
    }
    struct Taken
    {
        std::vector<Vec3> points;
        std::vector<PolyVertexInfo> records;
    };
    const auto take = [](const Curve& c) {
        Taken t;
        c.Sample(t.points, true, &t.records);
        return t;
    };
    std::vector<Taken> first;
    for (const Curve& c : curves)
        first.push_back(take(c));
    EXPECT_NE(first[0].points, first[1].points);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t k = 0; k < curves.size(); ++k) {
            const size_t i = pass == 0 ? curves.size() - 1 - k : (k * 5) % curves.size();
            const Taken again = take(curves[i]);
            ASSERT_EQ(again.points, first[i].points) << i;
            ASSERT_EQ(again.records.size(), first[i].records.size()) << i;
            for (size_t r = 0; r < again.records.size(); ++r) {
                EXPECT_EQ(again.records[r].source, first[i].records[r].source) << i;
                EXPECT_EQ(again.records[r].t, first[i].records[r].t) << i;
            }
        }
}

// A straight span keeps exactly the samples that simplifying all of its samples keeps, though its
// test of straight sides decides most without the simplification: spans of every few-sample
// count, near the origin and far from it, short and long, along an axis, flat and climbing.
TEST(CurveSample, StraightSpansKeepWhatTheSimplificationKeeps)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int i = 0; i < 40000; ++i) {
        const float far = std::pow(10.0f, float(i % 8) - 1.0f);
        const float length = std::pow(10.0f, float(i % 5) - 2.0f);
        const Vec3 start{far * unit(random), i % 3 == 0 ? 0.0f : far * unit(random), far * unit(random)};
        Vec3 along{unit(random), i % 3 == 0 ? 0.0f : unit(random) * 0.2f, i % 7 == 0 ? 0.0f : unit(random)};
        const Vec3 end = start + along * length;
        const int count = 3 + i % 60;
        std::vector<Vec3> kept;
        std::vector<PolyVertexInfo> records;
        Curve::SampleSpan(start, start, end, end, kept, count, 0, &records, kNone, 0, 0.01f, kNone, 0, 0);

        // Every sample as the forward differences make them, then simplified.
        const float step = 1.0f / float(count - 1);
        const float h2 = step * step, h3 = h2 * step;
        const Vec3 a = (start - end) * 3.0f + end - start;
        const Vec3 b = (start - start * 2.0f + end) * 3.0f;
        const Vec3 c = (start - start) * 3.0f;
        Vec3 f = start, df = a * h3 + b * h2 + c * step, ddf = a * (6.0f * h3) + b * (2.0f * h2);
        const Vec3 dddf = a * (6.0f * h3);
        std::vector<Vec3> all;
        for (int k = 0; k < count; ++k) {
            all.push_back(f);
            f += df;
            df += ddf;
            ddf += dddf;
        }
        std::vector<int32_t> removed;
        SimplifyPolyline(all, false, &removed, 0.01f);
        ASSERT_EQ(kept, all) << i;
        ASSERT_EQ(records.size(), all.size()) << i;
    }
}
