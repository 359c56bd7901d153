#include "shape/Curve.h"

#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/PolylineEdit.h"
#include "shape/SurfaceProbe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <type_traits>

void Curve::SetPoints(const std::vector<Vec3>& positions, const int* types, bool isClosed)
{
    points.clear();
    points.reserve(positions.size());
    int32_t id = 1000;
    for (size_t i = 0; i < positions.size(); ++i) {
        CurvePoint p;
        p.position = p.inHandle = p.outHandle = positions[i];
        p.type = types ? types[i] : CurvePoint::Spline;
        p.id = id++;
        points.push_back(p);
    }
    nextId = id;
    closed = isClosed;
    SetOrientation(1);
    ComputeAutoHandles();
}

void Curve::SetLinePoints(const std::vector<Vec3>& positions, bool isClosed)
{
    std::vector<int> types(positions.size(), CurvePoint::Line);
    points.clear();
    SetPoints(positions, types.data(), isClosed);
}

void Curve::ComputeAutoHandles()
{
    const int n = int(points.size());
    for (int i = 0; i < n; ++i) {
        CurvePoint& p = points[i];
        if (p.type == CurvePoint::Line) {
            p.inHandle = p.outHandle = p.position;
        } else if (p.type == CurvePoint::Spline) {
            const int prev = i > 0 ? i - 1 : (closed ? n - 1 : i);
            const int next = i < n - 1 ? i + 1 : (closed ? 0 : i);
            Vec3 a = p.position - points[prev].position;
            Vec3 b = points[next].position - p.position;
            const float la = Vec3Normalize(a);
            const float lb = Vec3Normalize(b);
            const float d = 0.2f * std::min(la, lb);
            const Vec3 s = a + b;
            p.inHandle = p.position - s * d;
            p.outHandle = p.position + s * d;
        }
    }
}

void Curve::NormalizePointTypes()
{
    for (CurvePoint& p : points)
        p.NormalizeType();
}

void Curve::ConvertToBezierCorners()
{
    for (CurvePoint& p : points) {
        if (p.type == CurvePoint::Line) {
            p.inHandle = p.outHandle = p.position;
            p.type = CurvePoint::BezierCorner;
        } else if (p.type == CurvePoint::Spline) {
            p.type = CurvePoint::BezierCorner;
        }
    }
}

// The handle's end as the span uses it: direction and length of the handle, or the point itself
// for a handle too short to have a direction.
static Vec3 SpanControl(const CurvePoint& p, const Vec3& handle)
{
    if (p.type == CurvePoint::Line)
        return p.position;
    Vec3 d = handle - p.position;
    if (std::fabs(d.x) < kEpsilon && std::fabs(d.y) < kEpsilon && std::fabs(d.z) < kEpsilon)
        return p.position;
    const float len = Vec3Normalize(d);
    return p.position + d * len;
}

void Curve::SpanControls(int s, Vec3& c1, Vec3& c2) const
{
    const int n = int(points.size());
    const CurvePoint& S = points[s];
    const CurvePoint& E = points[(s + 1) % n];
    c1 = SpanControl(S, S.outHandle);
    c2 = SpanControl(E, E.inHandle);
}

static int SpanSampleCount(const Vec3& start, const Vec3& c1, const Vec3& c2, const Vec3& end, int source,
                           bool dropEnd, float maxSegmentLength, int pointsPerSpan, float& tolerance);
namespace {
// Whether a straight span keeps just its ends, and the two samples it keeps.
struct KeptEnds
{
    bool kept = false;
    bool level = false;
    Vec3 start{}, last{};
    float lastT = 0.0f;
};
} // namespace
static void DecideStraightSides(const Curve& curve, bool useIds, float maxSegmentLength, int elevationMode,
                                int pointsPerSpan, float tolerance, float floorHeight, std::vector<KeptEnds>& kept);
static void PushKeptEnds(std::vector<Vec3>& out, std::vector<PolyVertexInfo>* records, int source, int type,
                         const Vec3& start, const Vec3& last, float lastT);

void Curve::Sample(std::vector<Vec3>& out, bool useIds, std::vector<PolyVertexInfo>* records,
                   float maxSegmentLength, int elevationMode, int pointsPerSpan, float tolerance,
                   float floorHeight, int pickMask) const
{
    out.clear();
    const int n = int(points.size());
    if (n < 1)
        return;
    // Most spans keep just their ends, so two entries a span spares the growth of small outlines.
    const size_t likely = 2 * size_t(n) + 1;
    if (out.capacity() < likely)
        out.reserve(likely);
    if (records && records->capacity() < records->size() + likely)
        records->reserve(records->size() + likely);
    // The long straight sides are tested together first; the spans then take their answers.
    thread_local std::vector<KeptEnds> kept;
    DecideStraightSides(*this, useIds, maxSegmentLength, elevationMode, pointsPerSpan, tolerance, floorHeight, kept);
    for (int i = 0; i < n; ++i) {
        if (i == n - 1 && !closed)
            break;
        const CurvePoint& S = points[i];
        const CurvePoint& E = points[(i + 1) % n];
        Vec3 c1, c2;
        if (!ControlsOnPoints(S, E, c1, c2))
            SpanControls(i, c1, c2);
        // The type goes only into the records.
        int type = S.type;
        if (records && type == CurvePoint::BezierCorner && !S.IsCorner())
            type = CurvePoint::Bezier;
        const int source = useIds ? S.id : i;
        const bool dropEnd = closed || i < n - 2;
        if (size_t(i) < kept.size() && kept[size_t(i)].kept) {
            const KeptEnds& ends = kept[size_t(i)];
            PushKeptEnds(out, records, source, type, ends.start, ends.last, ends.lastT);
        } else {
            float spanTolerance = tolerance;
            const int count = SpanSampleCount(S.position, c1, c2, E.position, source, dropEnd, maxSegmentLength,
                                              pointsPerSpan, spanTolerance);
            SampleSpan(S.position, c1, c2, E.position, out, count, source, records, maxSegmentLength,
                       elevationMode, spanTolerance, floorHeight, type, pickMask);
        }
        if (dropEnd && !out.empty()) {
            out.pop_back();
            if (records && !records->empty())
                records->pop_back();
        }
    }
}

// Whether the simplification (without a span limit or kept points) would keep only the ends of
// the samples of a straight span, which it does whenever every sample lies within the
// tolerance of the chord from the first sample to the one after it. Worked out here in double
// with a margin for the simplification's own float rounding, so that a yes is certain; a no
// (or any doubt) lets the simplification decide. Straight sides are sampled densely and
// nearly always simplify to their ends, so the samples are made here one by one, as the
// forward differences make them, measured and dropped: only the last is kept (with its
// parameter) for the caller.
// The samples' walk along the chord, over only the axes on which they move (N of them).
// Kept out of line: inlined into the sampling, its sums were spilled to the stack on every step.
template <int N>
[[gnu::noinline]] static bool WalkStaysNearChord(const float* first0, const float* df0, const float* ddf0,
                                                 const float* dddf0, float h, int count, float assumed, double limit,
                                                 float* last, float& lastT)
{
    // Local copies: through the references every step went to memory and back.
    float first[N], f[N], df[N], ddf[N], dddf[N];
    for (int i = 0; i < N; ++i)
        first[i] = first0[i], df[i] = df0[i], ddf[i] = ddf0[i], dddf[i] = dddf0[i];
    // A sample past the assumed largest coordinate ends in a no at once: the limit no longer holds.
    const auto inside = [assumed](const float (&p)[N]) {
        for (int i = 0; i < N; ++i)
            if (!(std::fabs(p[i]) <= assumed))
                return false;
        return true;
    };
    double v[N], q[N];
    for (int i = 0; i < N; ++i) {
        f[i] = first[i] + df[i];
        df[i] += ddf[i];
        ddf[i] += dddf[i];
    }
    float t = h;
    // Each sample is measured from the first; the chord of one is the position of the next.
    double vv = 0.0;
    for (int i = 0; i < N; ++i) {
        v[i] = double(f[i]) - first[i];
        vv += v[i] * v[i];
    }
    for (int k = 2; k < count; ++k) {
        if (!inside(f))
            return false;
        for (int i = 0; i < N; ++i) {
            f[i] += df[i];
            df[i] += ddf[i];
            ddf[i] += dddf[i];
        }
        t += h;
        double qq = 0.0, dot = 0.0;
        for (int i = 0; i < N; ++i) {
            q[i] = double(f[i]) - first[i];
            qq += q[i] * q[i];
            dot += v[i] * q[i];
        }
        bool near;
        if (qq == 0.0 || dot <= 0.0) {
            near = vv < limit;
        } else if (dot >= qq) {
            double ww = 0.0;
            for (int i = 0; i < N; ++i)
                ww += (v[i] - q[i]) * (v[i] - q[i]);
            near = ww < limit;
        } else {
            // The squared distance times qq, without a division; the difference cancels, so
            // its rounding is allowed for.
            near = vv * qq - dot * dot + 1e-14 * vv * qq < limit * qq;
        }
        if (!near)
            return false;
        for (int i = 0; i < N; ++i)
            v[i] = q[i];
        vv = qq;
    }
    for (int i = 0; i < N; ++i)
        last[i] = f[i];
    lastT = t;
    return inside(f);
}

// The parameter of the last of count samples as the sampling sums it (h added count - 1 times
// in float), which is not 1 in general. The sums for every count a span may have are made once;
// other counts are summed here.
static float LastSampleParameter(int count, float h)
{
    constexpr int kCounts = 257;
    static const std::array<float, kCounts> sums = [] {
        std::array<float, kCounts> table{};
        for (int c = 2; c < kCounts; ++c) {
            const float step = 1.0f / float(c - 1);
            float t = 0.0f;
            for (int k = 1; k < c; ++k)
                t += step;
            table[c] = t;
        }
        return table;
    }();
    if (count >= 2 && count < kCounts && h == 1.0f / float(count - 1))
        return sums[count];
    float t = 0.0f;
    for (int k = 1; k < count; ++k)
        t += h;
    return t;
}

namespace {
// What the straight-side test reads of one side: only the axes on which its samples move (n of
// them), their first sample and differences, and the limits set from the side's ends.
// Set up by PrepareChordTest, which leaves zeros past the moving axes.
struct ChordTest
{
    int n;
    int axes[3];
    float first[3], d1[3], d2[3], d3[3];
    float h;
    int count;
    float assumed;
    double bound, limit;
};

// Sides measured side by side, one to a lane of a register.
constexpr int kChordLanes = 4;
} // namespace

// A quicker sufficient test for the same walk, made for up to kChordLanes sides of one sample
// count at once, one side to a lane: the samples of a side are a chain of sums each waiting on
// the one before, and side by side the chains of several sides take the time of one. The
// samples are made first (as the walk makes them), then measured against one line through the
// first sample, the chord to the last. When no sample steps back along that line and none lies
// farther off it than half the walk's limit, every sample lies within the limit of the chord
// from the first sample to the next one (half for its own distance, at most half for the
// chord's tilt): the walk would say yes. No sample steps back on an axis whose differences all
// go the line's way, since adding each rounds the same way; every sample then lies between the
// first and the last on each axis, which bounds its coordinates and its distance from the
// first without measuring it. The float distances are counted with a bound on their rounding.
// A no here only means the walk decides.
template <int N>
static void CorridorHoldsChords(const ChordTest* const* tests, int lanes, bool (&holds)[kChordLanes],
                                float (&last)[kChordLanes][3], float (&lastT)[kChordLanes])
{
    typedef float Floats __attribute__((vector_size(16)));
    typedef int Ints __attribute__((vector_size(16)));
    constexpr int kMaxSamples = 256;
    for (int l = 0; l < kChordLanes; ++l)
        holds[l] = false;
    if (lanes < 1 || lanes > kChordLanes)
        return;
    const int count = tests[0]->count;
    if (count < 2 || count > kMaxSamples)
        return;
    // Lanes without a side of their own repeat the first.
    const ChordTest* side[kChordLanes];
    for (int l = 0; l < kChordLanes; ++l)
        side[l] = tests[l < lanes ? l : 0];
    Floats f[N], d[N], dd[N], ddd[N], origin[N], low[N], high[N];
    for (int i = 0; i < N; ++i) {
        for (int l = 0; l < kChordLanes; ++l) {
            f[i][l] = side[l]->first[i];
            d[i][l] = side[l]->d1[i];
            dd[i][l] = side[l]->d2[i];
            ddd[i][l] = side[l]->d3[i];
        }
        origin[i] = f[i];
        low[i] = high[i] = d[i];
    }
    // samples[k] holds sample k + 1 of every lane, axis by axis. A NaN or an infinity met on the
    // way stays in every later sum, so a finite last sample vouches for every difference the
    // lows and highs took in.
    alignas(16) Floats samples[kMaxSamples][N];
    for (int k = 1; k < count; ++k) {
#pragma GCC unroll 3
        for (int i = 0; i < N; ++i) {
            low[i] = low[i] < d[i] ? low[i] : d[i];
            high[i] = high[i] > d[i] ? high[i] : d[i];
            f[i] += d[i];
            d[i] += dd[i];
            dd[i] += ddd[i];
            samples[k - 1][i] = f[i];
        }
    }

    Floats along[N];
    bool open[kChordLanes];
    bool any = false;
    for (int l = 0; l < kChordLanes; ++l) {
        const ChordTest& t = *side[l];
        double chord[N], cc = 0.0;
        bool ok = true;
        for (int i = 0; i < N; ++i) {
            last[l][i] = f[i][l];
            ok = ok && std::fabs(f[i][l]) <= t.assumed;
            chord[i] = double(f[i][l]) - t.first[i];
            cc += chord[i] * chord[i];
        }
        ok = ok && cc > 0.0 && std::isfinite(cc);
        for (int i = 0; i < N; ++i) {
            const float u = ok ? float(chord[i] / std::sqrt(cc)) : 0.0f;
            along[i][l] = u;
            ok = ok && (u >= 0.0f ? low[i][l] >= 0.0f : high[i][l] <= 0.0f);
        }
        open[l] = ok && l < lanes;
        any = any || open[l];
    }
    if (!any)
        return;

    const auto magnitude = [](Floats v) {
        Ints bits;
        std::memcpy(&bits, &v, sizeof bits);
        bits &= 0x7fffffff;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    };
    // The cross product with the direction: one part in the plane, three in space; a single
    // axis keeps every sample on the line. The farthest any sample lies off the line is kept as
    // two running maxima over every other sample: one alone made each step wait on the last.
    const auto offLine = [&](int k) {
        Floats off[N];
#pragma GCC unroll 3
        for (int i = 0; i < N; ++i)
            off[i] = samples[k][i] - origin[i];
        const auto cross = [&](int j) {
            const int a = (j + 1) % N, c = (j + 2) % N;
            return magnitude(off[a] * along[c] - off[c] * along[a]);
        };
        Floats farthest = cross(0);
        for (int j = 1; j < (N == 3 ? 3 : N - 1); ++j) {
            const Floats next = cross(j);
            farthest = farthest > next ? farthest : next;
        }
        return farthest;
    };
    Floats even = {}, odd = {};
    int k = 0;
    for (; N > 1 && k + 2 < count; k += 2) {
        const Floats a = offLine(k), b = offLine(k + 1);
        even = even > a ? even : a;
        odd = odd > b ? odd : b;
    }
    if (N > 1 && k + 1 < count) {
        const Floats a = offLine(k);
        even = even > a ? even : a;
    }
    for (int l = 0; l < lanes; ++l) {
        if (!open[l])
            continue;
        const ChordTest& t = *side[l];
        // No sample is farther from the first on an axis than the last (its distance rounds
        // alike), so their sum bounds every sample's extent.
        double extent = 0.0;
        for (int i = 0; i < N; ++i)
            extent += std::fabs(double(last[l][i] - t.first[i]));
        extent *= 1.0 + 0x1p-20;
        const double most = std::max(even[l], odd[l]);
        // Each cross product term rounds twice and its difference once: 2^-22 of the extent and
        // 2^-24 of the result, taken twice over. Three axes measure the distance by its largest
        // part, so the whole is at most the root of three times that; the direction's length
        // misses one by under 2^-22.
        const double rounding = 0x1p-21 * extent + 0x1p-23 * most;
        const double spread = N == 3 ? 1.75 : 1.0;
        holds[l] = spread * (most + rounding) <= 0.5 * t.bound * (1.0 - 0x1p-20);
        lastT[l] = LastSampleParameter(count, t.h);
    }
}

// Whether every sample has the first one's height.
static bool SameHeights(const std::vector<Vec3>& samples)
{
    const float y = samples[0].y;
    for (const Vec3& p : samples)
        if (p.y != y)
            return false;
    return true;
}

// The answers of the straight-side test for long spans, kept for the thread by everything the
// test reads: a fence samples its outline twice in every rebuild (for its lowest point, then
// at its base) with the same sides in the plan, and each long side would walk its hundreds of
// samples again; and the sides of a curve decided together before its sampling are found here
// by the spans that ask. A slot holds the last span that hashed to it.
namespace {
struct ChordWalkMemo
{
    // Shorter spans are tested about as fast as they are looked up.
    static constexpr int kLeastCount = 48;
    static constexpr size_t kSlots = 256;
    struct Key
    {
        uint32_t words[18];
        size_t slot;
    };
    struct Entry
    {
        uint32_t key[18];
        bool known;
        bool holds;
        float last[3];
        float lastT;
    };

    // Made in place: a key handed back by value was copied through memory that had just been
    // written in pieces, which stalled every lookup.
    static void KeyOf(const ChordTest& t, Key& key)
    {
        uint32_t* words = key.words;
        const int n = t.n;
        words[0] = uint32_t(n | t.axes[0] << 2 | (n > 1 ? t.axes[1] : 0) << 4 | (n > 2 ? t.axes[2] : 0) << 6);
        words[1] = uint32_t(t.count);
        std::memcpy(&words[2], &t.h, 4);
        std::memcpy(&words[3], &t.assumed, 4);
        std::memcpy(&words[4], &t.bound, 8);
        // The entries past the moving axes are zeros (PrepareChordTest leaves them so).
        std::memcpy(&words[6], t.first, 12);
        std::memcpy(&words[9], t.d1, 12);
        std::memcpy(&words[12], t.d2, 12);
        std::memcpy(&words[15], t.d3, 12);
        // Two chains, over the even and the odd words: one chain made every lookup wait on
        // eighteen multiplications in a row.
        uint64_t even = 0x9E3779B97F4A7C15ull, odd = 0xC2B2AE3D27D4EB4Full;
        for (size_t i = 0; i < 18; i += 2) {
            even = (even ^ words[i]) * 0xFF51AFD7ED558CCDull;
            odd = (odd ^ words[i + 1]) * 0xC4CEB9FE1A85EC53ull;
        }
        const uint64_t hash = (even ^ (odd >> 29)) * 0xFF51AFD7ED558CCDull;
        key.slot = (hash >> 40) % kSlots;
    }
    // The answer kept for the key, or null.
    static const Entry* Find(const Key& key)
    {
        const Entry& entry = Slots()[key.slot];
        return entry.known && std::memcmp(entry.key, key.words, sizeof key.words) == 0 ? &entry : nullptr;
    }
    static void Keep(const Key& key, bool holds, const float (&last)[3], float lastT)
    {
        Entry& entry = Slots()[key.slot];
        std::memcpy(entry.key, key.words, sizeof key.words);
        entry.known = true;
        entry.holds = holds;
        std::memcpy(entry.last, last, sizeof last);
        entry.lastT = lastT;
    }

private:
    static std::array<Entry, kSlots>& Slots()
    {
        thread_local std::array<Entry, kSlots> slots{};
        return slots;
    }
};
} // namespace

// The tests of up to kChordLanes sides with N moving axes and one count: the corridor for all
// of them together, the walk for each it leaves in doubt.
template <int N>
static void AnswerChordTests(const ChordTest* const* tests, int lanes, bool (&holds)[kChordLanes],
                             float (&last)[kChordLanes][3], float (&lastT)[kChordLanes])
{
    CorridorHoldsChords<N>(tests, lanes, holds, last, lastT);
    for (int l = 0; l < lanes; ++l) {
        if (holds[l])
            continue;
        const ChordTest& t = *tests[l];
        holds[l] = WalkStaysNearChord<N>(t.first, t.d1, t.d2, t.d3, t.h, t.count, t.assumed, t.limit, last[l],
                                         lastT[l]);
    }
}

static void AnswerChordTestsOf(int n, const ChordTest* const* tests, int lanes, bool (&holds)[kChordLanes],
                               float (&last)[kChordLanes][3], float (&lastT)[kChordLanes])
{
    switch (n) {
    case 3:
        return AnswerChordTests<3>(tests, lanes, holds, last, lastT);
    case 2:
        return AnswerChordTests<2>(tests, lanes, holds, last, lastT);
    default:
        return AnswerChordTests<1>(tests, lanes, holds, last, lastT);
    }
}

// The largest coordinate the straight-side test of a side allows its samples.
static float AssumedLargest(const Vec3& start, const Vec3& end)
{
    const float ends = std::max({std::fabs(start.x), std::fabs(start.y), std::fabs(start.z), std::fabs(end.x),
                                 std::fabs(end.y), std::fabs(end.z)});
    return ends * (1.0f + 0x1p-10f) + 1e-3f;
}

// Sets up the straight-side test of a side (see StraightSimplifiesToChord): -1 for a certain
// no, 1 for a certain yes (with last and lastT set), 0 when its samples must be measured.
// Either way the coordinates on which the samples do not move are set in last.
static int PrepareChordTest(const Vec3& start, const Vec3& end, const Vec3& df, const Vec3& ddf, const Vec3& dddf,
                            float h, int count, float tolerance, ChordTest& test, Vec3& last, float& lastT)
{
    const float effective = tolerance == 0.05f ? 0.01f : tolerance;
    const float t2 = effective * effective;
    // The limit is set before the samples are made, from a largest coordinate a little beyond
    // the ends': samples that stray past it end in a no. A larger coordinate only lowers the
    // limit, so a yes stays certain.
    const float assumed = AssumedLargest(start, end);
    // The simplification rounds the closest point to float (half a unit in the last place of the
    // largest coordinate per axis: counted twice here) and its squared distance a little.
    const double rounding = 2.0 * std::sqrt(3.0) * (double(assumed) * 0x1p-24) + 1e-7;
    const double bound = std::sqrt(double(t2) / (1.0 + 1e-6)) - rounding;
    if (!(bound > 0.0) || !std::isfinite(assumed))
        return -1;
    // Sides drawn on flat ground (or along an axis) keep some coordinates: their differences
    // are exactly 0, so every sample keeps the start's value there, within the assumed largest,
    // and adds exactly 0 to every sum below. The walk skips those axes and decides the same.
    const float* starts[3] = {&start.x, &start.y, &start.z};
    const float* dfs[3] = {&df.x, &df.y, &df.z};
    const float* ddfs[3] = {&ddf.x, &ddf.y, &ddf.z};
    const float* dddfs[3] = {&dddf.x, &dddf.y, &dddf.z};
    float* lasts[3] = {&last.x, &last.y, &last.z};
    test.n = 0;
    std::memset(test.axes, 0, sizeof test.axes);
    std::memset(test.first, 0, sizeof test.first);
    std::memset(test.d1, 0, sizeof test.d1);
    std::memset(test.d2, 0, sizeof test.d2);
    std::memset(test.d3, 0, sizeof test.d3);
    for (int i = 0; i < 3; ++i) {
        if (!(*dfs[i] == 0.0f && *ddfs[i] == 0.0f && *dddfs[i] == 0.0f)) {
            const int j = test.n++;
            test.axes[j] = i;
            test.first[j] = *starts[i];
            test.d1[j] = *dfs[i];
            test.d2[j] = *ddfs[i];
            test.d3[j] = *dddfs[i];
            continue;
        }
        // Made as the walk would make it, for the sign of a zero.
        float f = *starts[i] + *dfs[i], d1 = *dfs[i] + *ddfs[i], d2 = *ddfs[i] + *dddfs[i];
        for (int k = 2; k < count; ++k) {
            // Adding +0 changes nothing but a -0: from there on the value stands.
            if (!std::signbit(d1) && !std::signbit(d2) && !std::signbit(*dddfs[i]) &&
                !(f == 0.0f && std::signbit(f)))
                break;
            f += d1;
            d1 += d2;
            d2 += *dddfs[i];
        }
        *lasts[i] = f;
    }
    test.h = h;
    test.count = count;
    test.assumed = assumed;
    test.bound = bound;
    test.limit = bound * bound;
    if (test.n == 0) {
        // A span of one point: every sample is the first.
        float t = h;
        for (int k = 2; k < count; ++k)
            t += h;
        lastT = t;
        return 1;
    }
    return 0;
}

// The answer of a prepared test, from the answers kept when the side is long.
static bool DecideChordTest(const ChordTest& test, Vec3& last, float& lastT)
{
    float moved[3] = {};
    const auto answer = [&test, &moved, &lastT] {
        const ChordTest* one = &test;
        bool answers[kChordLanes];
        float lasts[kChordLanes][3] = {}, lastTs[kChordLanes] = {};
        AnswerChordTestsOf(test.n, &one, 1, answers, lasts, lastTs);
        std::memcpy(moved, lasts[0], sizeof moved);
        lastT = lastTs[0];
        return answers[0];
    };
    bool holds;
    if (test.count >= ChordWalkMemo::kLeastCount) {
        ChordWalkMemo::Key key;
        ChordWalkMemo::KeyOf(test, key);
        if (const ChordWalkMemo::Entry* entry = ChordWalkMemo::Find(key)) {
            holds = entry->holds;
            std::memcpy(moved, entry->last, sizeof moved);
            lastT = entry->lastT;
        } else {
            holds = answer();
            ChordWalkMemo::Keep(key, holds, moved, lastT);
        }
    } else {
        holds = answer();
    }
    if (!holds)
        return false;
    float* lasts[3] = {&last.x, &last.y, &last.z};
    for (int j = 0; j < test.n; ++j)
        *lasts[test.axes[j]] = moved[j];
    return true;
}

// Whether the simplification (without a span limit or kept points) would keep only the ends of
// the samples of a straight span, which it does whenever every sample lies within the
// tolerance of the chord from the first sample to the one after it. Worked out here in double
// with a margin for the simplification's own float rounding, so that a yes is certain; a no
// (or any doubt) lets the simplification decide. Straight sides are sampled densely and
// nearly always simplify to their ends, so the samples are made here as the forward
// differences make them, measured and dropped: only the last is kept (with its parameter) for
// the caller.
static bool StraightSimplifiesToChord(const Vec3& start, const Vec3& end, const Vec3& df, const Vec3& ddf,
                                      const Vec3& dddf, float h, int count, float tolerance, Vec3& last,
                                      float& lastT)
{
    ChordTest test;
    const int known = PrepareChordTest(start, end, df, ddf, dddf, h, count, tolerance, test, last, lastT);
    return known != 0 ? known > 0 : DecideChordTest(test, last, lastT);
}

namespace {
// A long straight side of a curve waiting for its test, and then what the test answered.
struct PendingSide
{
    ChordTest test;
    ChordWalkMemo::Key key;
    uint32_t levelKey[7];
    int span;
    bool holds;
    float last[3];
    float lastT;
};
} // namespace

// Decides the tests of many long sides together, sides of the same axes and count side by
// side, and keeps the answers for the next sampling of the same sides.
static void DecideChordTests(PendingSide* sides, size_t count)
{
    // Sides of one kind next to each other; most curves have only one.
    thread_local std::vector<PendingSide*> order;
    order.resize(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = &sides[i];
    const auto before = [](const PendingSide* a, const PendingSide* b) {
        return a->test.n != b->test.n ? a->test.n < b->test.n : a->test.count < b->test.count;
    };
    if (!std::is_sorted(order.begin(), order.end(), before))
        std::stable_sort(order.begin(), order.end(), before);
    size_t begin = 0;
    while (begin < order.size()) {
        const ChordTest& lead = order[begin]->test;
        size_t end = begin + 1;
        while (end < order.size() && end - begin < size_t(kChordLanes) && order[end]->test.n == lead.n &&
               order[end]->test.count == lead.count)
            ++end;
        const ChordTest* group[kChordLanes];
        const int lanes = int(end - begin);
        for (int l = 0; l < lanes; ++l)
            group[l] = &order[begin + size_t(l)]->test;
        bool holds[kChordLanes];
        float last[kChordLanes][3] = {}, lastT[kChordLanes] = {};
        AnswerChordTestsOf(lead.n, group, lanes, holds, last, lastT);
        for (int l = 0; l < lanes; ++l) {
            PendingSide& side = *order[begin + size_t(l)];
            side.holds = holds[l];
            std::memcpy(side.last, last[l], sizeof side.last);
            side.lastT = lastT[l];
            ChordWalkMemo::Keep(side.key, holds[l], last[l], lastT[l]);
        }
        begin = end;
    }
}

// The straight-side test of a side drawn at height y: its differences in the plan only.
static bool LevelSideSimplifiesToChord(const Vec3& start, const Vec3& end, float y, const Vec3& df0,
                                       const Vec3& ddf0, const Vec3& dddf, float h, int count,
                                       float tolerance, Vec3& last, float& lastT)
{
    const Vec3 levelStart{start.x, y, start.z}, levelEnd{end.x, y, end.z};
    const Vec3 level1{df0.x, 0.0f, df0.z}, level2{ddf0.x, 0.0f, ddf0.z},
        level3{dddf.x, 0.0f, dddf.z};
    return StraightSimplifiesToChord(levelStart, levelEnd, level1, level2, level3, h, count,
                                     tolerance, last, lastT);
}

// Takes the simplification's removals out of the parameters too. The removals come from the
// last index down, so each still names a place in the original list and one pass does them all.
static void RemoveParams(std::vector<float>& params, const std::vector<int>& removed)
{
    if (removed.empty())
        return;
    const bool descending = std::adjacent_find(removed.begin(), removed.end(), std::less_equal<int>()) == removed.end();
    if (!descending || removed.front() >= int(params.size()) || removed.back() < 0) {
        for (int index : removed)
            params.erase(params.begin() + index);
        return;
    }
    size_t out = size_t(removed.back()), next = removed.size() - 1;
    for (size_t i = out; i < params.size(); ++i) {
        if (next < removed.size() && size_t(removed[next]) == i) {
            --next;  // wraps past the first removal, which ends the matches
            continue;
        }
        params[out++] = params[i];
    }
    params.resize(out);
}

namespace {
// The forward differences of a span's cubic for count samples.
struct ForwardSteps
{
    float h;
    Vec3 df0, ddf0, dddf;
};
} // namespace

static ForwardSteps ForwardDifferences(const Vec3& start, const Vec3& c1, const Vec3& c2, const Vec3& end,
                                       int count)
{
    // Forward differencing of the cubic in its power form.
    const float h = 1.0f / float(count - 1);
    const float h2 = h * h, h3 = h2 * h;
    const Vec3 a = (c1 - c2) * 3.0f + end - start;
    const Vec3 b = (start - c1 * 2.0f + c2) * 3.0f;
    const Vec3 c = (c1 - start) * 3.0f;
    return {h, a * h3 + b * h2 + c * h, a * (6.0f * h3) + b * (2.0f * h2), a * (6.0f * h3)};
}

// Which side the straight-side test decides for a span before any sample is made: 1 for the
// span as drawn, 2 for a straight side over a surface that answers 0 everywhere (no probe
// installed), which lands at one height and is measured as the same side drawn there, with
// LevelSteps; 0 when no test applies before the samples are made. The span's steps are read
// only without a floor height, and may be null with one.
static int EarlyStraightSide(const Vec3& start, const Vec3& c1, const Vec3& c2, const Vec3& end, int count,
                             float maxSegmentLength, int elevationMode, float tolerance, float floorHeight,
                             const ForwardSteps* steps, Vec3& sideStart, Vec3& sideEnd)
{
    if (tolerance == kNone || !(c1 == start && c2 == end) || maxSegmentLength != kNone || count < 3)
        return 0;
    if (elevationMode == 0) {
        sideStart = start;
        sideEnd = end;
        return 1;
    }
    if (elevationMode < 1 || elevationMode > 5 || !SurfaceHeightIsZero(elevationMode))
        return 0;
    if (floorHeight == kNone &&
        !(steps->df0.y == 0.0f && steps->ddf0.y == 0.0f && steps->dddf.y == 0.0f && start.y == start.y))
        return 0;
    // Every sample keeps the start's height when its differences are 0 (a -0 start aside,
    // which adding the surface's 0 makes +0 as it does every sample's).
    const float y = Curve::SampleHeightOver(start.y, 0.0f, floorHeight);
    sideStart = {start.x, y, start.z};
    sideEnd = {end.x, y, end.z};
    return 2;
}

// The steps of a side measured at one height: their plan parts.
static void LevelSteps(ForwardSteps& steps) { steps.df0.y = steps.ddf0.y = steps.dddf.y = 0.0f; }

namespace {
// The last level sides' answers, by everything that decides them: the side in the plan, its
// count and tolerance, and the largest coordinate its test allows (the one place its height
// enters). A fence samples its outline at its elevation and then at its base, the same sides in
// the plan at another height: the second sampling finds its sides here without making their
// differences and setting up their tests again.
struct LevelSideAnswers
{
    static constexpr size_t kSlots = 16;
    struct Entry
    {
        uint32_t key[7];
        bool kept;
        float lastX, lastZ, lastT;
    };
    static void KeyOf(const Vec3& sideStart, const Vec3& sideEnd, int count, float tolerance, uint32_t (&key)[7])
    {
        const float assumed = AssumedLargest(sideStart, sideEnd);
        const float words[4] = {sideStart.x, sideStart.z, sideEnd.x, sideEnd.z};
        std::memcpy(key, words, sizeof words);
        key[4] = uint32_t(count);
        std::memcpy(&key[5], &tolerance, 4);
        std::memcpy(&key[6], &assumed, 4);
    }
    static const Entry* Find(const uint32_t (&key)[7])
    {
        const State& state = Own();
        for (size_t i = 0; i < state.used; ++i)
            if (state.entries[i].key[0] == key[0] && std::memcmp(state.entries[i].key, key, sizeof key) == 0)
                return &state.entries[i];
        return nullptr;
    }
    static void Keep(const uint32_t (&key)[7], const KeptEnds& ends)
    {
        State& state = Own();
        Entry& entry = state.entries[state.next];
        state.next = (state.next + 1) % kSlots;
        state.used = std::max(state.used, state.next == 0 ? kSlots : state.next);
        std::memcpy(entry.key, key, sizeof key);
        entry.kept = ends.kept;
        entry.lastX = ends.last.x;
        entry.lastZ = ends.last.z;
        entry.lastT = ends.lastT;
    }

private:
    struct State
    {
        Entry entries[kSlots];
        size_t next;
        size_t used;
    };
    static State& Own()
    {
        thread_local State state{};
        return state;
    }
};
} // namespace

// The samples Sample gives a span, and the tolerance it simplifies them with.
static int SpanSampleCount(const Vec3& start, const Vec3& c1, const Vec3& c2, const Vec3& end, int source,
                           bool dropEnd, float maxSegmentLength, int pointsPerSpan, float& tolerance)
{
    if (pointsPerSpan > 0) {
        tolerance = kNone;
        return dropEnd ? pointsPerSpan + 1 : pointsPerSpan;
    }
    if (tolerance == kNone)
        tolerance = 0.01f;
    if (source == -1)
        return 2;
    if (maxSegmentLength != kNone)
        return 200;
    // With the controls on the points the outer terms are exact zeros.
    const float poly = c1 == start && c2 == end ? Length(c2 - c1)
                                                : Length(c1 - start) + Length(c2 - c1) + Length(end - c2);
    // Far-off points make the estimate too large for an int: it is bounded as a float.
    const float estimate = std::floor(4.0f * poly + 0.5f);
    return std::isfinite(estimate) ? int(std::clamp(estimate, 12.0f, 200.0f)) : 200;
}

// What a side's answer makes of its kept ends: the moving coordinates of its last sample (the
// others were set with the test), at the side's one height when it was measured level.
static void TakeChordAnswer(const PendingSide& side, KeptEnds& ends)
{
    ends.kept = side.holds;
    if (!side.holds)
        return;
    float* lasts[3] = {&ends.last.x, &ends.last.y, &ends.last.z};
    for (int j = 0; j < side.test.n; ++j)
        *lasts[side.test.axes[j]] = side.last[j];
    ends.lastT = side.lastT;
    if (ends.level)
        ends.last.y = ends.start.y;
}

// The two samples a straight side keeps when it simplifies to its ends.
static void PushKeptEnds(std::vector<Vec3>& out, std::vector<PolyVertexInfo>* records, int source, int type,
                         const Vec3& start, const Vec3& last, float lastT)
{
    if (records) {
        records->push_back({source, 0.0f, type});
        records->push_back({source, lastT, type});
    }
    out.push_back(start);
    out.push_back(last);
}

// The straight-side tests of a curve's long straight sides, decided together before its spans
// are sampled: each side alone left the processor waiting on the chain of its samples' sums for
// most of its test. kept receives, for each span, whether it keeps just its ends, and which.
static void DecideStraightSides(const Curve& curve, bool useIds, float maxSegmentLength, int elevationMode,
                                int pointsPerSpan, float tolerance, float floorHeight, std::vector<KeptEnds>& kept)
{
    kept.clear();
    if (pointsPerSpan > 0 || maxSegmentLength != kNone)
        return;
    if (elevationMode != 0 && (elevationMode < 1 || elevationMode > 5 || !SurfaceHeightIsZero(elevationMode)))
        return;
    const std::vector<CurvePoint>& points = curve.points;
    const int n = int(points.size());
    kept.resize(size_t(n));
    // Room for a side of every span, kept for the thread and filled from the front.
    thread_local std::vector<PendingSide> pending;
    if (pending.size() < size_t(n))
        pending.resize(size_t(n));
    size_t used = 0;
    for (int i = 0; i < n; ++i) {
        if (i == n - 1 && !curve.closed)
            break;
        const CurvePoint& S = points[i];
        const CurvePoint& E = points[(i + 1) % n];
        Vec3 c1, c2;
        curve.SpanControls(i, c1, c2);
        if (!(c1 == S.position && c2 == E.position))
            continue;
        const int source = useIds ? S.id : i;
        const bool dropEnd = curve.closed || i < n - 2;
        float spanTolerance = tolerance;
        const int count = SpanSampleCount(S.position, c1, c2, E.position, source, dropEnd, maxSegmentLength,
                                          pointsPerSpan, spanTolerance);
        if (count < ChordWalkMemo::kLeastCount)
            continue;
        // Without a floor height the steps decide whether a side lies level.
        ForwardSteps steps;
        const bool stepsFirst = elevationMode != 0 && floorHeight == kNone;
        if (stepsFirst)
            steps = ForwardDifferences(S.position, c1, c2, E.position, count);
        KeptEnds& ends = kept[size_t(i)];
        Vec3 sideEnd;
        const int early = EarlyStraightSide(S.position, c1, c2, E.position, count, maxSegmentLength, elevationMode,
                                            spanTolerance, floorHeight, stepsFirst ? &steps : nullptr, ends.start,
                                            sideEnd);
        if (!early)
            continue;
        ends.level = early == 2;
        PendingSide& side = pending[used];
        side.span = i;
        if (ends.level) {
            LevelSideAnswers::KeyOf(ends.start, sideEnd, count, spanTolerance, side.levelKey);
            if (const LevelSideAnswers::Entry* entry = LevelSideAnswers::Find(side.levelKey)) {
                ends.kept = entry->kept;
                ends.last = {entry->lastX, ends.start.y, entry->lastZ};
                ends.lastT = entry->lastT;
                continue;
            }
        }
        if (!stepsFirst)
            steps = ForwardDifferences(S.position, c1, c2, E.position, count);
        if (ends.level)
            LevelSteps(steps);
        const int known = PrepareChordTest(ends.start, sideEnd, steps.df0, steps.ddf0, steps.dddf, steps.h, count,
                                           spanTolerance, side.test, ends.last, ends.lastT);
        if (known != 0) {
            ends.kept = known > 0;
            if (ends.level)
                LevelSideAnswers::Keep(side.levelKey, ends);
            continue;
        }
        ChordWalkMemo::KeyOf(side.test, side.key);
        if (const ChordWalkMemo::Entry* entry = ChordWalkMemo::Find(side.key)) {
            side.holds = entry->holds;
            std::memcpy(side.last, entry->last, sizeof side.last);
            side.lastT = entry->lastT;
            TakeChordAnswer(side, ends);
            if (ends.level)
                LevelSideAnswers::Keep(side.levelKey, ends);
            continue;
        }
        ++used;
    }
    if (used == 0)
        return;
    DecideChordTests(pending.data(), used);
    for (size_t k = 0; k < used; ++k) {
        KeptEnds& ends = kept[size_t(pending[k].span)];
        TakeChordAnswer(pending[k], ends);
        if (ends.level)
            LevelSideAnswers::Keep(pending[k].levelKey, ends);
    }
}

void Curve::SampleSpan(const Vec3& start, const Vec3& c1, const Vec3& c2, const Vec3& end,
                       std::vector<Vec3>& out, int count, int source,
                       std::vector<PolyVertexInfo>* records, float maxSegmentLength,
                       int elevationMode, float tolerance, float floorHeight, int type,
                       int pickMask)
{
    const ForwardSteps steps = ForwardDifferences(start, c1, c2, end, count);
    const float h = steps.h;
    const Vec3& df0 = steps.df0;
    const Vec3& ddf0 = steps.ddf0;
    const Vec3& dddf = steps.dddf;

    // A straight span that simplifies to its ends keeps just those. One over a surface that
    // answers 0 everywhere is decided at its one height without making and probing every
    // sample, which was most of rebuilding the sides of an opened design's fences and walls.
    {
        ForwardSteps side = steps;
        Vec3 sideStart, sideEnd;
        const int early = EarlyStraightSide(start, c1, c2, end, count, maxSegmentLength, elevationMode, tolerance,
                                            floorHeight, &steps, sideStart, sideEnd);
        if (early == 2)
            LevelSteps(side);
        Vec3 last;
        float lastT;
        if (early && StraightSimplifiesToChord(sideStart, sideEnd, side.df0, side.ddf0, side.dddf, side.h, count,
                                               tolerance, last, lastT)) {
            PushKeptEnds(out, records, source, type, sideStart, {last.x, early == 2 ? sideStart.y : last.y, last.z},
                         lastT);
            return;
        }
    }

    // Scratch kept between calls so that sampling a whole shape allocates only while it grows.
    thread_local std::vector<Vec3> span;
    thread_local std::vector<float> params;
    thread_local std::vector<int> removed;
    span.resize(count);
    // The parameters go only into the records.
    params.resize(records ? count : 0);
    Vec3 f = start;
    Vec3 df = df0;
    Vec3 ddf = ddf0;
    for (int k = 0; k < count; ++k) {
        span[k] = f;
        f += df;
        df += ddf;
        ddf += dddf;
    }
    if (records) {
        float t = 0.0f;
        for (int k = 0; k < count; ++k) {
            params[k] = t;
            t += h;
        }
    }

    if (elevationMode >= 1 && elevationMode <= 5) {
        for (Vec3& p : span) {
            const float surface = SurfaceHeightForMode(p.x, p.z, elevationMode, pickMask);
            p.y = SampleHeightOver(p.y, surface, floorHeight);
        }
        // A straight side laid on level ground has every sample at one height: the samples are
        // those of the same side drawn at that height, and the test of straight sides decides
        // for them without the simplification's pass over every sample (the bulk of opening a
        // design of many fences or walls).
        if (tolerance != kNone && c1 == start && c2 == end && maxSegmentLength == kNone &&
            count >= 3 && SameHeights(span)) {
            Vec3 last;
            float lastT;
            if (LevelSideSimplifiesToChord(start, end, span[0].y, df0, ddf0, dddf, h, count,
                                           tolerance, last, lastT)) {
                if (records) {
                    records->push_back({source, 0.0f, type});
                    records->push_back({source, params[size_t(count) - 1], type});
                }
                out.push_back(span[0]);
                out.push_back(span[size_t(count) - 1]);
                return;
            }
        }
    }

    if (tolerance != kNone) {
        removed.clear();
        SimplifyPolyline(span, false, &removed, tolerance, maxSegmentLength, nullptr);
        if (records)
            RemoveParams(params, removed);
    }

    if (records) {
        for (size_t k = 0; k < span.size(); ++k)
            records->push_back({source, params[k], type});
    }
    out.insert(out.end(), span.begin(), span.end());
}

int Curve::StraightOrientation() const
{
    // The sampled outline of a closed curve of straight sides starts each side at its point
    // exactly and adds only samples that the forward differences left off the side, each by
    // less than deviation (a bound on their float rounding, taken four times over). Those
    // samples change the outline's area by at most twice the deviation times the run of the
    // side; the float sum of the outline's normal errs by at most its count of terms times the
    // rounding of their total. Beyond both, the sign of the polygon's normal is the outline's.
    const int n = int(points.size());
    if (n < 3)
        return 0;
    constexpr double kRounding = 1.0 / (1 << 24);
    constexpr double kMaxSamples = 200;  // samples of a span, at the most
    double largest = 0.0, normal = 0.0, detours = 0.0, run = 0.0, run3 = 0.0, farthest = 0.0;
    for (int i = 0; i < n; ++i) {
        const Vec3& p = points[i].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return 0;
        largest = std::max({largest, double(std::fabs(p.x)), double(std::fabs(p.y)), double(std::fabs(p.z))});
    }
    if (largest > 1e7)
        return 0;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        if (!IsStraightSpan(j))
            return 0;
        const Vec3& s = points[j].position;
        const Vec3& e = points[i].position;
        const double dx = double(e.x) - s.x, dy = double(e.y) - s.y, dz = double(e.z) - s.z;
        const double plan = std::sqrt(dx * dx + dz * dz), length = std::sqrt(dx * dx + dy * dy + dz * dz);
        const double deviation = 4.0 * std::sqrt(2.0) * kRounding * (201.0 * largest + 2430.0 * length + 1.0);
        farthest = std::max(farthest, deviation);
        detours += 2.0 * deviation * (plan + 2.0 * kMaxSamples * deviation);
        run += plan + 4.0 * kMaxSamples * deviation;
        run3 += length + 6.0 * kMaxSamples * deviation;
        // As the polygon normal sums it: the previous point, then this one.
        normal += (double(s.z) - e.z) * (double(s.x) + e.x);
    }
    const double terms = kMaxSamples * n + 3.0;
    const double spread = 2.0 * (largest + farthest);
    const double summing = 4.0 * terms * kRounding * spread * run + 1e-9 * spread * run;
    // The float normalisation squares the components: keep them far from overflow.
    if (spread * run3 > 1e15)
        return 0;
    if (!(std::fabs(normal) > detours + summing))
        return 0;
    return normal > 0.0 ? 1 : -1;
}

// 1 when the curve's outline faces up, -1 when down, 0 when it encloses nothing. sampled as
// SetOrientation takes it: the curve's samples, or empty and then filled if it has to sample.
static int OutlineFacing(const Curve& curve, std::vector<Vec3>& sampled)
{
    if (sampled.empty()) {
        if (const int known = curve.StraightOrientation())
            return known;
        curve.Sample(sampled, false, nullptr);
    }
    if (sampled.size() < 2)
        return 1;
    Vec3 normal;
    PolygonNormal(normal, sampled.data(), int(sampled.size()));
    // An outline that encloses nothing faces neither way.
    if (normal.y == 0.0f)
        return 0;
    return normal.y > 0.0f ? 1 : -1;
}

bool Curve::SetOrientation(int wanted, std::vector<Vec3>* samples)
{
    if (!closed || points.size() < 2 || wanted == -1)
        return false;
    std::vector<Vec3> own;
    std::vector<Vec3>& sampled = samples ? *samples : own;
    const int facing = OutlineFacing(*this, sampled);
    // Turned, an outline that faces neither way would turn again at every reading, and a design
    // saved after it would never read back the same.
    if (facing == 0 || (facing > 0) == (wanted == 1))
        return false;
    const std::vector<CurvePoint> before = points;
    const std::vector<Vec3> samplesBefore = samples ? sampled : std::vector<Vec3>();
    Reverse(true);
    if (samples && !samples->empty()) {
        // The samples of the reversed curve are these backwards, starting at its new first
        // point (the old last one): the last span's own samples come from the end to the front.
        const Vec3& first = points[0].position;
        size_t start = sampled.size();
        while (start > 0 && !(sampled[start - 1] == first))
            --start;
        if (start == 0) {
            sampled.clear(); // not this curve's samples: they are taken again when needed
        } else {
            std::reverse(sampled.begin(), sampled.end());
            std::rotate(sampled.begin(), sampled.begin() + std::ptrdiff_t(sampled.size() - start),
                        sampled.end());
        }
    }
    // An outline whose area is next to nothing (its lobes cancel) can face the same way both
    // round, its samples taken backwards rounding differently: turned, it would turn back at the
    // next reading. Such an outline is kept as it is; one whose facing is settled is turned.
    std::vector<Vec3> checked = samples ? sampled : std::vector<Vec3>();
    const int turned = OutlineFacing(*this, checked);
    if (turned != 0 && (turned > 0) == (wanted == 1))
        return true;
    points = before;
    if (samples)
        *samples = samplesBefore;
    return false;
}

void Curve::PlacePoints(const Mat4& m, std::vector<Vec3>& placed) const
{
    placed.resize(points.size() * 3);
    for (size_t i = 0; i < points.size(); ++i) {
        placed[3 * i] = points[i].position;
        placed[3 * i + 1] = points[i].inHandle;
        placed[3 * i + 2] = points[i].outHandle;
    }
    Mat4TransformPoints(m, placed.data(), int(placed.size()));
}

void Curve::ReverseOrder() { ReverseCurvePoints(points); }

void Curve::Reverse(bool shiftData)
{
    ReverseOrder();
    const int n = int(points.size());
    if (n < 2)
        return;
    const CurvePoint first = points[0];
    for (int k = 0; k < n - 1; ++k) {
        points[k].id = points[k + 1].id;
        if (shiftData)
            std::copy(points[k + 1].data, points[k + 1].data + 16, points[k].data);
    }
    points[n - 1].id = first.id;
    if (shiftData)
        std::copy(first.data, first.data + 16, points[n - 1].data);
}

void Curve::Transform(const Mat4& m)
{
    // Every point with its handles in one call: a design's outlines are placed in every rebuild,
    // and a call for each point and handle was much of placing one.
    thread_local std::vector<Vec3> placed;
    PlacePoints(m, placed);
    for (size_t i = 0; i < points.size(); ++i) {
        points[i].position = placed[3 * i];
        points[i].inHandle = placed[3 * i + 1];
        points[i].outHandle = placed[3 * i + 2];
    }
}

static bool SamePosition(const Vec3& a, const Vec3& b)
{
    return std::fabs(a.x - b.x) <= kEpsilon && std::fabs(a.y - b.y) <= kEpsilon &&
           std::fabs(a.z - b.z) <= kEpsilon;
}

void Curve::SetClosed(bool close, bool appendFirst)
{
    if (points.size() > 1) {
        if (close && !closed && points.size() > 2 &&
            SamePosition(points.back().position, points.front().position)) {
            points.pop_back();
        } else if (!close && closed && appendFirst &&
                   !SamePosition(points.back().position, points.front().position)) {
            CurvePoint copy = points.front();
            copy.id = nextId++;
            points.push_back(copy);
        }
    }
    closed = close;
}

Box3 Curve::GetBounds() const
{
    Box3 box = kEmptyBox3;
    for (const CurvePoint& p : points)
        Box3Extend(box, p.position);
    return box;
}

int Curve::MaxPointId() const
{
    int best = 1000;
    for (const CurvePoint& p : points)
        best = std::max(best, int(p.id));
    return best;
}

void Curve::RenumberIds(int first)
{
    for (CurvePoint& p : points)
        p.id = first++;
    nextId = first;
}

void Curve::InsertPointAt(int index, const CurvePoint& point)
{
    index = std::clamp(index, 0, int(points.size()));
    points.insert(points.begin() + index, point);
}

void CopyCurves(std::vector<Curve*>& destination, const std::vector<Curve*>& source)
{
    for (const Curve* c : source)
        destination.push_back(new Curve(*c));
}

std::vector<uint8_t> GetCornerFlags(const std::vector<PolyVertexInfo>& records)
{
    std::vector<uint8_t> flags(records.size(), 0);
    for (size_t i = 0; i < records.size(); ++i) {
        const PolyVertexInfo& r = records[i];
        flags[i] = r.t == 0.0f && (r.type == CurvePoint::Line || r.type == CurvePoint::BezierCorner);
    }
    return flags;
}
