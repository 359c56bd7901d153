// The curve keys are written and read without the printf and scanf families, and straight spans
// skip the simplification: each must give exactly what those gave, since stored designs and
// everything built on sampled outlines depend on it.
#include "core/GeomTests.h"
#include "core/Polyline.h"
#include "core/PolylineEdit.h"
#include "core/TextConv.h"
#include "core/tests/PrintfFloat.h"
#include "document/PersistStream.h"
#include "shape/Curve.h"
#include "shape/tests/ShapeTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cwchar>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

std::wstring Printf(const wchar_t* format, int a, int b = 0)
{
    wchar_t text[64];
    std::swprintf(text, 64, format, a, b);
    return text;
}

// The curve section written the printf way, line by line.
std::vector<std::wstring> PrintfSection(const Curve& c)
{
    const int n = int(c.points.size());
    std::vector<std::wstring> lines = {Printf(L"Closed=%d", c.closed ? 1 : 0), L"NumData=16",
                                       Printf(L"NumPoints=%d", n), Printf(L"NumData2=%d", n)};
    for (int i = 0; i < n; ++i) {
        const CurvePoint& p = c.points[i];
        lines.push_back(Printf(L"P%d=", i) + PrintfFloat(p.position.x) + L"," + PrintfFloat(p.position.y) + L"," +
                        PrintfFloat(p.position.z) + L",0," + Printf(L"%d", p.id));
        for (int k = 0; k < 16; ++k)
            lines.push_back(Printf(L"D%d,%d=", i, k) + PrintfFloat(p.data[k]));
    }
    for (int i = 0; i < n; ++i) {
        const CurvePoint& p = c.points[i];
        std::wstring line = Printf(L"I%d=", i) + Printf(L"%d", p.type);
        for (float h : {p.inHandle.x, p.inHandle.y, p.inHandle.z, p.outHandle.x, p.outHandle.y, p.outHandle.z})
            line += L"," + PrintfFloat(h);
        lines.push_back(line);
    }
    return lines;
}

TEST(CurveText, WritesWhatPrintfWrote)
{
    std::mt19937 random(14);
    std::uniform_real_distribution<float> plan(-20000.0f, 20000.0f), small(-0.01f, 0.01f);
    const float awkward[] = {-0.0f, 0.0f, 1e-7f, -5e-7f, 0.0078125f, 999999.5f, 1048576.0f,
                             -3.4e38f, 1e30f, kInf, -kInf, kNaN, 12345.678f, 0.1f};
    std::vector<Curve> curves(4);
    curves[0] = MakeCurve(Square10(), CurvePoint::Line, true);
    for (int i = 0; i < 40; ++i) {
        const float a = awkward[i % std::size(awkward)], b = awkward[(i * 7 + 3) % std::size(awkward)];
        CurvePoint p = MakePoint({a, plan(random), b}, i % 4, {small(random), b, a}, {plan(random), a, small(random)},
                                 i == 5 ? -1 : i == 6 ? std::numeric_limits<int>::min() : 1000 + i * 37);
        for (int k = 0; k < 16; ++k)
            p.data[k] = k % 3 == 0 ? awkward[(i + k) % std::size(awkward)] : small(random) * float(k * k * k);
        curves[1 + i % 3].points.push_back(p);
    }
    curves[2].closed = true;
    for (const Curve& c : curves) {
        PersistStream out;
        c.Write(out);
        EXPECT_EQ(LinesOf(out), PrintfSection(c));
    }
}

// The point lines read as swscanf reads them, value by value.
struct PointFields
{
    Vec3 position{};
    float w = 0.0f;
    int32_t id = 0;
    float data = 0.0f;
    int32_t type = -99;
    Vec3 in{}, out{};
};

PointFields ScanfFields(const std::wstring& p, const std::wstring& d, const std::wstring& i)
{
    PointFields f;
    std::swscanf(p.c_str(), L"%f,%f,%f,%f,%d", &f.position.x, &f.position.y, &f.position.z, &f.w, &f.id);
    std::swscanf(d.c_str(), L"%f", &f.data);
    std::swscanf(i.c_str(), L"%d,%f,%f,%f,%f,%f,%f", &f.type, &f.in.x, &f.in.y, &f.in.z, &f.out.x, &f.out.y,
                 &f.out.z);
    // Without a type of its own the point keeps the one its fourth value chose.
    if (f.type == -99)
        f.type = f.w < 0.9f ? CurvePoint::Spline : CurvePoint::Line;
    return f;
}

// The largest coordinate and the largest other number a curve keeps: a point is brought back to a
// hundred thousand inches, past any place a design holds, and any other value to ten million.
constexpr float kFarthestPoint = 1e5f, kLargestValue = 1e7f;

void ExpectSame(float a, float b, const std::wstring& text, float bound = kFarthestPoint)
{
    // What swscanf reads as infinite or not a number is damage: the curve keeps 0 there.
    if (!std::isfinite(b)) {
        EXPECT_EQ(a, 0.0f) << WideToUtf8(text);
    } else {
        b = std::clamp(b, -bound, bound);
        EXPECT_EQ(std::signbit(a), std::signbit(b)) << WideToUtf8(text);
        EXPECT_EQ(a, b) << WideToUtf8(text);
    }
}

TEST(CurveText, ReadsWhatSwscanfRead)
{
    // Plain values of every form the program writes, and the odd ones a hand-edited or foreign
    // file may hold.
    const std::wstring values[] = {
        L"0", L"-0", L"1.5", L"-12345.678", L"0.000001", L"-0.0000005", L"1048576", L"16777217", L"0.1",
        L"3.4028235e38", L"1e39", L"-1e-50", L"inf", L"-INF", L"nan", L"-nan", L" 7", L"+3", L".5", L"5.",
        L"0x1p3", L"12abc", L"", L"-", L"1.2.3", L"99999999999999999999999999999999999999999.5",
        L"0.00000000000000000000000000000000000000000000001", L"123456789012345678901234567890123456789012345678901234567890123",
    };
    const std::wstring ints[] = {L"0", L"-0", L"1000", L"-1", L"999999999", L"2147483647", L"-2147483648",
                                 L"99999999999", L"+5", L" 6", L"7.5", L"x", L""};
    int row = 0;
    for (const std::wstring& v : values) {
        const std::wstring& n = ints[row++ % std::size(ints)];
        const std::wstring& u = values[(row * 5) % std::size(values)];
        const std::wstring p = L"1," + v + L"," + u + L",1," + n, d = v, i = n + L"," + v + L",2,3," + u + L",-4," + v;
        for (const std::wstring& pLine : {p, v + L"," + v + L"," + v + L"," + v + L"," + n, std::wstring(L"1,2"),
                                          L"1,2,3,0.5," + n + L",tail"}) {
            PersistStream in(std::wstring(L"Closed=1\r\nNumData=1\r\nNumPoints=1\r\nNumData2=1\r\nP0=") + pLine +
                             L"\r\nD0,0=" + d + L"\r\nI0=" + i + L"\r\n");
            Curve c;
            ASSERT_TRUE(c.Read(in));
            ASSERT_EQ(c.points.size(), 1u);
            const CurvePoint& got = c.points[0];
            const PointFields want = ScanfFields(pLine, d, i);
            ExpectSame(got.position.x, want.position.x, pLine);
            ExpectSame(got.position.y, want.position.y, pLine);
            ExpectSame(got.position.z, want.position.z, pLine);
            // An id past a billion, past any design, is brought back to it: the ids of points made
            // after it count on from there.
            EXPECT_EQ(got.id, std::min(want.id, 1 << 30)) << WideToUtf8(pLine);
            EXPECT_GT(c.nextId, got.id) << WideToUtf8(pLine);
            ExpectSame(got.data[0], want.data, d, kLargestValue);
            EXPECT_EQ(got.type, want.type) << WideToUtf8(i);
            for (int k = 0; k < 3; ++k) {
                ExpectSame((&got.inHandle.x)[k], (&want.in.x)[k], i);
                ExpectSame((&got.outHandle.x)[k], (&want.out.x)[k], i);
            }
        }
    }
}

TEST(CurveText, ReadsShortDecimalsAsSwscanfRead)
{
    // Up to eleven digits with up to ten decimals: every split of the digits, and both signs.
    std::mt19937 random(5);
    std::uniform_int_distribution<long long> digits(0, 99999999999LL);
    std::wstring text = L"Closed=0\r\nNumData=16\r\nNumPoints=200\r\nNumData2=0\r\n";
    std::vector<std::wstring> values;
    for (int i = 0; i < 200 * 16; ++i) {
        std::wstring number = std::to_wstring(digits(random) >> (i % 37));
        const size_t point = std::uniform_int_distribution<size_t>(0, number.size())(random);
        if (point < number.size())
            number.insert(point == 0 ? 0 : point, point == 0 ? L"0." : L".");
        values.push_back((i % 3 ? L"" : L"-") + number);
    }
    for (int p = 0; p < 200; ++p) {
        text += L"P" + std::to_wstring(p) + L"=0,0,0,1,0\r\n";
        for (int k = 0; k < 16; ++k)
            text += L"D" + std::to_wstring(p) + L"," + std::to_wstring(k) + L"=" + values[p * 16 + k] + L"\r\n";
    }
    PersistStream in(text);
    Curve c;
    ASSERT_TRUE(c.Read(in));
    ASSERT_EQ(c.points.size(), 200u);
    for (int p = 0; p < 200; ++p) {
        for (int k = 0; k < 16; ++k) {
            float want = 0.0f;
            std::swscanf(values[p * 16 + k].c_str(), L"%f", &want);
            ExpectSame(c.points[p].data[k], want, values[p * 16 + k], kLargestValue);
        }
    }
}

TEST(CurveText, RoundTripsEveryWrittenValue)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> bits;
    Curve c;
    for (int i = 0; i < 300; ++i) {
        float v[7];
        for (float& x : v) {
            const uint32_t b = bits(random);
            std::memcpy(&x, &b, sizeof x);
            if (!std::isfinite(x))
                x = 0.5f;
        }
        CurvePoint p = MakePoint({v[0], v[1], v[2]}, CurvePoint::Bezier, {v[3], v[4], v[5]}, {v[6], v[0], v[1]}, i);
        p.data[2] = v[3];
        c.points.push_back(p);
    }
    PersistStream out;
    c.Write(out);
    const std::vector<std::wstring> lines = LinesOf(out);
    PersistStream in(out.Text());
    Curve back;
    ASSERT_TRUE(back.Read(in));
    ASSERT_EQ(back.points.size(), c.points.size());
    for (size_t i = 0; i < c.points.size(); ++i) {
        // What the text holds, as swscanf reads it.
        const std::wstring& pLine = lines[4 + 17 * i];
        const std::wstring& dLine = lines[4 + 17 * i + 3];
        const std::wstring& iLine = lines[4 + 17 * c.points.size() + i];
        const PointFields want = ScanfFields(pLine.substr(pLine.find(L'=') + 1), dLine.substr(dLine.find(L'=') + 1),
                                             iLine.substr(iLine.find(L'=') + 1));
        const CurvePoint& got = back.points[i];
        ExpectSame(got.position.x, want.position.x, pLine);
        ExpectSame(got.position.z, want.position.z, pLine);
        ExpectSame(got.data[2], want.data, dLine, kLargestValue);
        ExpectSame(got.outHandle.y, want.out.y, iLine);
    }
}

// The samples of one span as they were: densely sampled, then simplified.
void SimplifiedSpan(const Vec3& s, const Vec3& c1, const Vec3& c2, const Vec3& e, int count, float tolerance,
                    std::vector<Vec3>& points, std::vector<PolyVertexInfo>& records)
{
    points.clear();
    records.clear();
    Curve::SampleSpan(s, c1, c2, e, points, count, 3, &records, kNone, 0, kNone, kNone, CurvePoint::Line, 0);
    std::vector<int32_t> removed;
    SimplifyPolyline(points, false, &removed, tolerance, kNone, nullptr);
    for (int32_t index : removed)
        records.erase(records.begin() + index);
}

// The span as the sampling gives it against the same samples simplified afterwards.
void ExpectSpanAsSimplified(const Vec3& s, const Vec3& c1, const Vec3& c2, const Vec3& e, int count, float tolerance,
                            float where, float length)
{
    std::vector<Vec3> want, got;
    std::vector<PolyVertexInfo> wantRecords, gotRecords;
    SimplifiedSpan(s, c1, c2, e, count, tolerance, want, wantRecords);
    Curve::SampleSpan(s, c1, c2, e, got, count, 3, &gotRecords, kNone, 0, tolerance, kNone, CurvePoint::Line, 0);
    ASSERT_EQ(got.size(), want.size()) << where << " " << length << " " << count;
    ASSERT_EQ(gotRecords.size(), wantRecords.size());
    for (size_t k = 0; k < got.size(); ++k) {
        EXPECT_TRUE(got[k] == want[k]) << where << " " << length << " " << count;
        EXPECT_EQ(gotRecords[k].t, wantRecords[k].t);
    }
}

TEST(CurveText, SpansSampleAsTheSimplificationLeftThem)
{
    // Straight sides short and long, near the origin and far out where float steps exceed the
    // tolerance, sides no longer than the tolerance, and curved spans beside them.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const float scales[] = {0.001f, 0.5f, 30.0f, 600.0f, 12000.0f, 3e5f, 5e6f};
    for (float where : scales) {
        for (float length : {0.004f, 0.3f, 12.0f, 250.0f, 4000.0f}) {
            for (int trial = 0; trial < 12; ++trial) {
                const Vec3 s{where * unit(random), where * 0.01f * unit(random), where * unit(random)};
                const Vec3 e = s + Vec3{length * unit(random), 0.0f, length * unit(random)};
                const bool curved = trial % 4 == 3;
                const Vec3 bend{length * 0.3f * unit(random), 0.0f, length * 0.3f * unit(random)};
                const Vec3 c1 = curved ? s + bend : s, c2 = curved ? e + bend : e;
                for (int count : {2, 3, 12, 57, 200}) {
                    for (float tolerance : {0.01f, 0.05f, 1.0f}) {
                        ExpectSpanAsSimplified(s, c1, c2, e, count, tolerance, where, length);
                        if (::testing::Test::HasFatalFailure())
                            return;
                    }
                }
            }
        }
    }
}

TEST(CurveText, RisingAndAxisSpansSampleAsTheSimplificationLeftThem)
{
    // Straight sides that climb (all three axes move), run along one axis, or barely move off
    // it, where float steps are fine and where they come near the tolerance.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (float where : {0.5f, 600.0f, 12000.0f, 4e4f}) {
        for (float length : {0.02f, 40.0f, 400.0f, 3000.0f}) {
            for (int trial = 0; trial < 9; ++trial) {
                const Vec3 s{where * unit(random), where * unit(random), where * unit(random)};
                Vec3 run{length * unit(random), length * 0.2f * unit(random), length * unit(random)};
                if (trial % 3 == 1)
                    run = Vec3{0.0f, 0.0f, length * unit(random)};
                else if (trial % 3 == 2)
                    run = Vec3{length * unit(random), 0.0f, 1e-4f * length};
                const Vec3 e = s + run;
                for (int count : {3, 12, 200}) {
                    ExpectSpanAsSimplified(s, s, e, e, count, 0.01f, where, length);
                    if (::testing::Test::HasFatalFailure())
                        return;
                }
            }
        }
    }
}

} // namespace

namespace {

// The orientation the sampled outline gives, as it always was worked out.
float SampledFacing(const Curve& c)
{
    std::vector<Vec3> sampled;
    c.Sample(sampled, false, nullptr);
    Vec3 normal;
    PolygonNormal(normal, sampled.data(), int(sampled.size()));
    return normal.y;
}

bool SampledUp(const Curve& c) { return SampledFacing(c) > 0.0f; }

TEST(CurveText, StraightOutlinesFaceAsTheirSamples)
{
    // Outlines of straight sides everywhere from the origin to far out, round and thin, some
    // crossing themselves, some with heights; the polygon may answer only where the samples agree.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int answered = 0, total = 0;
    for (float where : {0.0f, 50.0f, 12000.0f, 2e5f, 5e6f}) {
        for (float size : {0.02f, 3.0f, 200.0f, 5000.0f}) {
            for (int trial = 0; trial < 40; ++trial) {
                const int count = 3 + trial % 7;
                const float squash = trial % 5 == 4 ? 1e-4f : 1.0f;  // nearly flat outlines
                std::vector<Vec3> positions;
                const Vec3 centre{where * unit(random), 0.0f, where * unit(random)};
                for (int i = 0; i < count; ++i) {
                    const float angle = 6.2831853f * (float(i) + 0.4f * unit(random)) / float(count);
                    const float radius = size * (trial % 3 == 2 ? 1.0f + unit(random) : 1.0f);
                    positions.push_back(centre + Vec3{radius * std::cos(angle), trial % 4 == 1 ? size * unit(random) : 0.0f,
                                                      squash * radius * std::sin(angle)});
                }
                if (trial % 6 == 5)
                    std::swap(positions[0], positions[1]);  // crossing sides
                const Curve c = MakeCurve(positions, CurvePoint::Line, true);
                const int known = c.StraightOrientation();
                ++total;
                if (known != 0) {
                    ++answered;
                    EXPECT_EQ(known > 0, SampledUp(c)) << where << " " << size << " " << trial;
                }
                // However it is decided, a curve is turned exactly when its samples face down
                // (those that, in floats, enclose nothing face neither way).
                Curve turned = c;
                EXPECT_EQ(turned.SetOrientation(1), SampledFacing(c) < 0.0f) << where << " " << size << " " << trial;
            }
        }
    }
    // Plain outlines of any size near the drawing answer without sampling.
    EXPECT_GT(answered, total / 3);
}

// An outline that encloses nothing (its points on one line, or on one spot) faces neither way: it
// is left as it is, so that reading it again gives the same points in the same order.
TEST(CurveText, AnOutlineThatEnclosesNothingIsNotTurned)
{
    const std::vector<std::vector<Vec3>> flat{
        {{120, 0, 96}, {0, 0, 0}, {0, 0, 0}},
        {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, {50, 0, 0}},
        {{7, 3, 7}, {7, 3, 7}, {7, 3, 7}},
    };
    for (const auto& positions : flat)
        for (int type : {CurvePoint::Line, CurvePoint::Spline}) {
            Curve c = MakeCurve(positions, type, true);
            const Curve before = c;
            EXPECT_FALSE(c.SetOrientation(1)) << positions.size() << " points, type " << type;
            EXPECT_FALSE(c.SetOrientation(0)) << positions.size() << " points, type " << type;
            ASSERT_EQ(c.points.size(), before.points.size());
            for (size_t i = 0; i < c.points.size(); ++i)
                EXPECT_EQ(c.points[i].position, before.points[i].position) << i;
        }
}

// Samples kept through an orientation stand for the curve as it is left, starting at its first
// point: the very points of sampling it afresh where the sides are straight, the same outline
// (thinned from the other end) where they are curved.
TEST(CurveText, KeptSamplesFollowTheTurn)
{
    struct Case
    {
        const char* name;
        std::vector<Vec3> positions;
        int type;
        bool exact; // straight sides: the samples are the points themselves
    };
    const Case cases[] = {
        {"clockwise square of lines",
         {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}},
         CurvePoint::Line,
         true},
        {"counter-clockwise lines",
         {{0, 0, 0}, {10, 0, 0}, {12, 0, 7}, {0, 0, 10}},
         CurvePoint::Line,
         true},
        {"clockwise splines",
         {{0, 0, 0}, {0, 0, 10}, {10, 0, 12}, {10, 0, 0}},
         CurvePoint::Spline,
         false},
        {"counter-clockwise splines",
         {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}},
         CurvePoint::Spline,
         false},
    };
    for (const Case& c : cases) {
        for (int wanted : {1, 0}) {
            for (bool taken : {false, true}) {
                Curve plain = MakeCurve(c.positions, c.type, true);
                Curve kept = plain;
                std::vector<Vec3> samples;
                if (taken)
                    kept.Sample(samples, false, nullptr);
                const bool turned = plain.SetOrientation(wanted);
                EXPECT_EQ(kept.SetOrientation(wanted, &samples), turned) << c.name;
                ASSERT_EQ(kept.points.size(), plain.points.size());
                for (size_t k = 0; k < kept.points.size(); ++k) {
                    EXPECT_EQ(kept.points[k].position, plain.points[k].position) << c.name;
                    EXPECT_EQ(kept.points[k].id, plain.points[k].id) << c.name;
                }
                // Untaken samples of straight sides are not needed: their points tell.
                if (!taken && c.exact) {
                    EXPECT_TRUE(samples.empty()) << c.name;
                    continue;
                }
                std::vector<Vec3> fresh;
                kept.Sample(fresh, false, nullptr);
                ASSERT_FALSE(samples.empty()) << c.name;
                EXPECT_EQ(samples[0], kept.points[0].position) << c.name;
                if (c.exact) {
                    EXPECT_EQ(samples, fresh) << c.name;
                } else {
                    const float area = PolygonAreaXZ(fresh);
                    EXPECT_NEAR(PolygonAreaXZ(samples), area, 1e-3f * std::fabs(area)) << c.name;
                }
            }
        }
    }
}

TEST(CurveText, StraightSpansHaveTheirControlsOnTheirPoints)
{
    struct Case
    {
        const char* name;
        int type;
        Vec3 outHandle; // of point 0, which sits at the origin; point 1 is at (10, 0, 0)
        bool straight;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"line", CurvePoint::Line, {3, 0, 4}, true},
        {"bezier corner, handle on the point", CurvePoint::BezierCorner, {0, 0, 0}, true},
        {"bezier corner, handle too short to point anywhere",
         CurvePoint::BezierCorner,
         {1e-7f, 0, 0},
         true},
        {"bezier corner, handle along the chord", CurvePoint::BezierCorner, {3, 0, 0}, false},
        {"bezier corner, handle off the chord", CurvePoint::BezierCorner, {3, 0, 1}, false},
        {"handle not a number", CurvePoint::BezierCorner, {nan, 0, 0}, false},
    };
    for (const Case& c : cases) {
        Curve curve = MakeCurve({{0, 0, 0}, {10, 0, 0}}, CurvePoint::Line, false);
        curve.points[0].type = c.type;
        curve.points[0].outHandle = c.outHandle;
        EXPECT_EQ(curve.IsStraightSpan(0), c.straight) << c.name;
    }
    // A point that is not a number makes no segment.
    Curve broken = MakeCurve({{nan, 0, 0}, {10, 0, 0}}, CurvePoint::Line, true);
    EXPECT_FALSE(broken.IsStraightSpan(0));
    EXPECT_FALSE(broken.IsStraightSpan(1));
}

} // namespace
