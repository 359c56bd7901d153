#include "shape/Curve.h"
#include "shape/tests/ShapeTestUtil.h"
#include "core/PolyVertexInfo.h"
#include "core/PolylineEdit.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <thread>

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

namespace {

// What a sampling gave: the points and the records' parameters and sources, compared bit for
// bit (a NaN sample equals itself).
struct SampledBits
{
    std::vector<Vec3> points;
    std::vector<PolyVertexInfo> records;
    bool operator==(const SampledBits& other) const
    {
        if (points.size() != other.points.size() || records.size() != other.records.size())
            return false;
        for (size_t i = 0; i < records.size(); ++i)
            if (std::memcmp(&records[i].t, &other.records[i].t, sizeof(float)) != 0 ||
                records[i].source != other.records[i].source || records[i].type != other.records[i].type)
                return false;
        return points.empty() || std::memcmp(points.data(), other.points.data(), points.size() * sizeof(Vec3)) == 0;
    }
};

// Runs the work on a thread of its own, whose kept answers of the straight-side test start empty.
template <typename Work>
SampledBits OnFreshThread(Work work)
{
    SampledBits taken;
    std::thread([&] { work(taken); }).join();
    return taken;
}

} // namespace

// The long straight sides of a curve are tested side by side before its spans are sampled; each
// must sample exactly as the span alone does through the single-span sampling: the same kept
// samples, the same last sample bit for bit and the same parameters. Sides near and far, of
// every kind the test tells apart: counts from the shortest long side to the longest, flat,
// climbing and along each axis, of zero length, beside NaN, infinite and huge points, and a
// ULP apart; on the ground, at a floor and as drawn.
TEST(CurveSample, StraightSidesTestedTogetherSampleAsEachAlone)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        std::vector<Vec3> points;
    };
    std::vector<Case> cases = {
        {"FenceNearOrigin", {{37.25f, 0, 12.5f}, {301.7f, 0, 40.1f}, {355.2f, 0, 290.6f}, {120.9f, 0, 402.3f},
                             {-60.4f, 0, 201.7f}, {-10.1f, 0, 60.3f}}},
        {"FenceFarOut", {{11937.25f, 0, 11812.5f}, {12201.7f, 0, 11840.1f}, {12255.2f, 0, 12090.6f},
                         {12020.9f, 0, 12202.3f}, {11839.6f, 0, 12001.7f}, {11889.9f, 0, 11860.3f},
                         {11900.3f, 0, 11830.0f}}},
        {"EveryLongCount", {{0, 0, 0}, {12.0f, 0, 0.3f}, {24.4f, 0, 1.0f}, {37.0f, 0, 2.2f}, {50.0f, 0, 4.0f},
                            {63.5f, 0, 6.9f}, {80.0f, 0, 11.0f}, {100.0f, 0, 17.0f}, {100.0f, 0, 60.0f}}},
        {"AlongEachAxis", {{5.5f, 1.25f, 7.75f}, {105.5f, 1.25f, 7.75f}, {105.5f, 91.25f, 7.75f},
                           {105.5f, 91.25f, 157.75f}, {5.5f, 91.25f, 157.75f}, {5.5f, 1.25f, 7.75f}}},
        {"Climbing", {{10.3f, 0.5f, -20.7f}, {150.9f, 35.25f, 40.1f}, {200.1f, -12.5f, 190.3f},
                      {20.6f, 80.75f, 170.2f}, {-40.4f, 2.5f, 60.9f}}},
        {"ZeroLengthSides", {{10, 0, 10}, {10, 0, 10}, {110, 0, 10}, {110, 0, 10}, {110, 0, 110}, {10, 0, 110}}},
        {"NegativeZeroes", {{-0.0f, -0.0f, 0.0f}, {-80.0f, -0.0f, 0.0f}, {-80.0f, -0.0f, -90.0f},
                            {0.0f, -0.0f, -90.0f}}},
        {"BesideNaN", {{0, 0, 0}, {90.5f, 0, 3.25f}, {nan, 0, 50.0f}, {120.0f, 0, 140.0f}, {20.0f, 0, nan},
                       {-30.0f, 0, 70.0f}}},
        {"BesideInfinite", {{0, 0, 0}, {90.5f, 0, 3.25f}, {inf, 0, 50.0f}, {120.0f, 0, 140.0f},
                            {-30.0f, -inf, 70.0f}}},
        {"HugeAndFar", {{1e30f, 0, 1e30f}, {1e30f, 0, -1e30f}, {3.0e4f, 0, 3.0e4f}, {3.0e4f + 150.0f, 0, 3.0e4f},
                        {1.0e6f, 0, 1.0e6f}, {1.0e6f + 120.0f, 0, 1.0e6f + 90.0f}}},
        {"UlpApart", {{4000.0f, 0, 4000.0f}, {4250.0f, 0, 4100.0f}, {std::nextafter(4250.0f, 1e9f), 0, 4100.0f},
                      {4250.0f, 0, std::nextafter(4100.0f, 1e9f)}, {4100.0f, 0, 4300.0f}}},
    };
    struct Sampling
    {
        int mode;
        float floor;
    };
    const Sampling samplings[] = {{0, kNone}, {5, kNone}, {5, 3.5f}, {5, -2.0f}};
    for (const Case& c : cases)
        for (bool closed : {true, false})
            for (const Sampling& sampling : samplings) {
                Curve curve;
                for (const Vec3& p : c.points)
                    curve.points.push_back(MakePoint(p, CurvePoint::Line, int(1000 + curve.points.size())));
                curve.closed = closed;
                const SampledBits together = OnFreshThread([&](SampledBits& out) {
                    curve.Sample(out.points, true, &out.records, kNone, sampling.mode, 0, kNone, sampling.floor);
                });
                // Each span alone, with the count the sampling gives it, then its last sample
                // dropped where the next span starts.
                const SampledBits alone = OnFreshThread([&](SampledBits& out) {
                    const int n = int(curve.points.size());
                    for (int i = 0; i < (closed ? n : n - 1); ++i) {
                        const CurvePoint& S = curve.points[size_t(i)];
                        const CurvePoint& E = curve.points[size_t((i + 1) % n)];
                        const float estimate = std::floor(4.0f * Length(E.position - S.position) + 0.5f);
                        const int count = std::isfinite(estimate) ? int(std::clamp(estimate, 12.0f, 200.0f)) : 200;
                        Curve::SampleSpan(S.position, S.position, E.position, E.position, out.points, count, S.id,
                                          &out.records, kNone, sampling.mode, 0.01f, sampling.floor, S.type, 0);
                        if (closed || i < n - 2) {
                            out.points.pop_back();
                            out.records.pop_back();
                        }
                    }
                });
                EXPECT_TRUE(together == alone) << c.name << (closed ? " closed" : " open") << " mode "
                                               << sampling.mode << " floor " << sampling.floor;
                // Sampled again, the sides find the answers kept the first time, also those kept
                // when the same sides in the plan were sampled at another height first (as a
                // fence samples its outline at its elevation, then at its base).
                for (float before : {sampling.floor, kNone, 50.0f}) {
                    const SampledBits twice = OnFreshThread([&](SampledBits& out) {
                        SampledBits first;
                        curve.Sample(first.points, true, &first.records, kNone, sampling.mode, 0, kNone, before);
                        curve.Sample(out.points, true, &out.records, kNone, sampling.mode, 0, kNone, sampling.floor);
                    });
                    EXPECT_TRUE(twice == alone) << c.name << (closed ? " closed" : " open") << " after floor "
                                                << before << " mode " << sampling.mode << " floor " << sampling.floor;
                }
            }
}
