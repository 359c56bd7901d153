/*
 * Pins down how a curve parameter is evaluated, stored, blended and mirrored. A parameter is a
 * curve of points, with position in x and value in z, plus a jitter amount that Eval adds at
 * random. Passing false as Eval's second argument leaves the jitter out, which is how the tests
 * get exact values. The jitter draws on the program-wide RandomSeed, so tests that depend on the
 * draws set it first.
 */
#include "core/Random.h"
#include "document/PersistStream.h"
#include "plants/CurveParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The stored lines of a parameter, each ended by CR LF.
std::wstring Lines(std::initializer_list<const wchar_t*> lines)
{
    // The last line is ended as well, since the text is compared whole with what Save writes.
    std::wstring text;
    for (const wchar_t* line : lines)
        text += std::wstring(line) + L"\r\n";
    return text;
}

} // namespace

TEST(CurveParam, ANewParameterIsZeroAndItsJitterStaysWithinItsAmount)
{
    CurveParam p;
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f})
        EXPECT_FLOAT_EQ(p.Eval(t), 0.0f) << t;
    p.SetJitter(5);
    // A fixed seed makes the thousand draws the same on every run, so the spread checks below
    // cannot fail by chance.
    RandomSeed = 77;
    // Both start outside the jitter's range of -5 to 5, so the first draw replaces them.
    float lowest = 10, highest = -10;
    for (int i = 0; i < 1000; ++i) {
        const float v = p.Eval(0.5f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_GE(lowest, -5.0f);
    EXPECT_LE(highest, 5.0f);
    // Spread over the range, not stuck at one value.
    EXPECT_LT(lowest, -4.0f);
    EXPECT_GT(highest, 4.0f);
}

TEST(CurveParam, FlatValuesAreClampedAndPositionsOutsideTheRangeTakeTheEnds)
{
    // A flat curve is still two points of equal value. 900 is above the default range and is held
    // at 600.
    CurveParam p;
    p.SetFlat(900);
    ASSERT_EQ(p.GetCurve().points.size(), 2u);
    EXPECT_TRUE(p.IsFlat());
    EXPECT_FLOAT_EQ(p.Eval(0.5f, false), 600.0f);

    PersistStream in(Lines({L"TrunkLen=3", L"P0=0,240", L"P1=0.5,180", L"P2=1,120"}));
    CurveParam q(1, 840, 240);
    q.Load(in, L"TrunkLen");
    // Positions off the ends take the nearest end's value: -0.5 reads as 0 and gives 240, 1.2
    // reads as 1 and gives 120.
    EXPECT_FLOAT_EQ(q.Eval(-0.5f, false), q.Eval(0.0f, false));
    EXPECT_FLOAT_EQ(q.Eval(1.2f, false), 120.0f);
    EXPECT_FLOAT_EQ(q.Eval(0.0f, false), 240.0f);
    // Between the points the sampled curve: near 180 at the middle point.
    EXPECT_NEAR(q.Eval(0.5f, false), 180.0f, 1.0f);
}

TEST(CurveParam, StoredPointsReadAsSplinePointsAndWriteBackWithTheirJitter)
{
    // No "Var" line: the count is found on the line the reader stands on; jitter 0.
    PersistStream in(Lines({L"TrunkLen=3", L"P0=0,240", L"P1=0.5,180", L"P2=1,120"}));
    CurveParam p(1, 840, 240);
    // Set before loading to show that a stored parameter without a "Var" line puts the jitter to 0
    // and does not keep the earlier 7.
    p.SetJitter(7);
    p.Load(in, L"TrunkLen");
    ASSERT_EQ(p.GetCurve().points.size(), 3u);
    for (const CurvePoint& point : p.GetCurve().points)
        EXPECT_EQ(point.type, CurvePoint::Spline);
    EXPECT_FLOAT_EQ(p.GetCurve().points[1].position.x, 0.5f);
    EXPECT_FLOAT_EQ(p.GetCurve().points[1].position.z, 180.0f);
    EXPECT_FLOAT_EQ(p.Jitter(), 0.0f);

    p.SetJitter(2.5f);
    PersistStream out;
    p.Save(out, L"TrunkLen");
    // Saving writes the "Var" line even though the loaded text had none, and puts it before the
    // count.
    EXPECT_EQ(out.Text(), Lines({L"Var=2.5", L"TrunkLen=3", L"P0=0,240", L"P1=0.5,180", L"P2=1,120"}));
}

TEST(CurveParam, StoredCountsAndNumbersAreBounded)
{
    struct Case
    {
        std::wstring text;
        size_t points;
        // The value expected at the first point, after the number of points expected.
        float first;
    };
    // The count claims 5,000 and 1,200 point lines really follow, so the 1,000 points left come
    // from the limit and not from the text running out. The jitter that is not a number reads as
    // 0.
    std::wstring many = L"Var=nan\r\nK=5000\r\n";
    for (int i = 0; i < 1200; ++i)
        many += L"P" + std::to_wstring(i) + L"=0.5,7\r\n";
    const Case cases[] = {
        {L"Var=0\r\nK=-4\r\n", 2, 0},            // negative: no points, the default stays
        {L"Var=0\r\nK=2\r\nP0=nan,nan\r\nP1=1,5\r\n", 2, 0}, // a number that is not one reads 0
        {many, 1000, 7},
    };
    for (const Case& c : cases) {
        PersistStream in(c.text);
        CurveParam p;
        p.Load(in, L"K");
        EXPECT_EQ(p.GetCurve().points.size(), c.points);
        EXPECT_FLOAT_EQ(p.GetCurve().points[0].position.z, c.first);
        EXPECT_TRUE(std::isfinite(p.Jitter()));
        EXPECT_FLOAT_EQ(p.Jitter(), 0.0f);
    }
}

// The third argument is the weight of the second curve: 100 + 0.25 x (200 - 100) = 125, and the
// jitter blends alike, 1 + 0.25 x (3 - 1) = 1.5.
TEST(CurveParam, BlendsInterpolateFlatCurvesAndSampleOthers)
{
    CurveParam a, b, r;
    a.SetFlat(100);
    b.SetFlat(200);
    a.SetJitter(1);
    b.SetJitter(3);
    r.Blend(a, b, 0.25f);
    EXPECT_TRUE(r.IsFlat());
    EXPECT_FLOAT_EQ(r.Eval(0.3f, false), 125.0f);
    EXPECT_FLOAT_EQ(r.Jitter(), 1.5f);

    CurveParam c;
    c.SetPoints({{0, 0}, {0.5f, 50}, {1, 100}});
    CurveParam mixed;
    mixed.Blend(a, c, 0.5f);
    // As soon as one curve is not flat the result is sampled at 100 positions, 0, 0.01 and so on
    // up to 0.99; position 1 itself gets no point.
    ASSERT_EQ(mixed.GetCurve().points.size(), 100u);
    EXPECT_NEAR(mixed.GetCurve().points.back().position.x, 0.99f, 1e-4f);
    EXPECT_FLOAT_EQ(mixed.GetCurve().points.front().position.z, 50.0f); // (100 + 0) / 2
}

TEST(CurveParam, InvertMirrorsWithinTheRange)
{
    CurveParam p;
    p.SetFlat(100);
    p.Invert();
    EXPECT_FLOAT_EQ(p.Eval(0, false), -100.0f);
    EXPECT_FLOAT_EQ(p.Eval(1, false), -100.0f);
    // The range is -89 to 89 and the starting value 30, which mirrors to -30.
    CurveParam pitch(-89, 89, 30);
    pitch.Invert();
    EXPECT_FLOAT_EQ(pitch.Eval(0, false), -30.0f);
}

// One draw per evaluation, whether or not jitter is used, keeps the random sequence in step: a
// skipped draw would shift the values drawn after it. The expected seed is worked out by applying
// the generator's own step ten times, with the product wrapping at 32 bits.
TEST(CurveParam, EveryEvaluationAdvancesTheGeneratorOnce)
{
    CurveParam p;
    p.SetFlat(4);
    uint32_t expected = 1234;
    for (int i = 0; i < 10; ++i)
        expected = expected * 214013u + 2531011u;
    RandomSeed = 1234;
    // The two remainders give all four combinations of the flags: i = 0 both true, 1 both false, 2
    // only the first, 3 only the second.
    for (int i = 0; i < 10; ++i)
        p.Eval(float(i) / 10, i % 2 == 0, i % 3 == 0);
    EXPECT_EQ(RandomSeed, expected);
    // MaxAbs draws nothing.
    p.MaxAbs();
    EXPECT_EQ(RandomSeed, expected);
}
