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
        int count;
        float spanTolerance = tolerance;
        if (pointsPerSpan > 0) {
            count = dropEnd ? pointsPerSpan + 1 : pointsPerSpan;
            spanTolerance = kNone;
        } else {
            if (spanTolerance == kNone)
                spanTolerance = 0.01f;
            if (source == -1) {
                count = 2;
            } else if (maxSegmentLength == kNone) {
                // With the controls on the points the outer terms are exact zeros.
                const float poly = c1 == S.position && c2 == E.position
                                       ? Length(c2 - c1)
                                       : Length(c1 - S.position) + Length(c2 - c1) + Length(E.position - c2);
                // Far-off points make the estimate too large for an int: it is bounded as a float.
                const float estimate = std::floor(4.0f * poly + 0.5f);
                count = std::isfinite(estimate) ? int(std::clamp(estimate, 12.0f, 200.0f)) : 200;
            } else {
                count = 200;
            }
        }
        SampleSpan(S.position, c1, c2, E.position, out, count, source, records, maxSegmentLength,
                   elevationMode, spanTolerance, floorHeight, type, pickMask);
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
[[gnu::noinline]] static bool WalkStaysNearChord(const float (&first0)[N], const float (&df0)[N], const float (&ddf0)[N],
                                                 const float (&dddf0)[N], float h, int count, float assumed,
                                                 double limit, float (&last)[N], float& lastT)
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

// A quicker sufficient test for the same walk. The samples are made first (as the walk makes
// them), then measured against one line through the first sample, four at a time in float.
// When no sample steps back along that line and none lies farther off it than half the walk's
// limit, every sample lies within the limit of the chord from the first sample to the next one
// (half for its own distance, at most half for the chord's tilt): the walk would say yes. The
// float distances are counted with a bound on their rounding. A no here only means the walk
// decides.
template <int N>
static bool CorridorHoldsChord(const float (&first)[N], const float (&df0)[N], const float (&ddf0)[N],
                               const float (&dddf)[N], float h, int count, float assumed, double bound,
                               float (&last)[N], float& lastT)
{
    typedef float Floats __attribute__((vector_size(16)));
    typedef int Ints __attribute__((vector_size(16)));
    constexpr int kLanes = 4;
    constexpr int kMaxSamples = 256;
    if (count < 2 || count > kMaxSamples)
        return false;
    // Slot 0 holds the sample before the first (itself), so each block reads its predecessors
    // one slot back; the tail past the last sample repeats it.
    alignas(16) float samples[N][kMaxSamples + kLanes + 1];
    const int blocks = (count + kLanes - 1) / kLanes;
    // The axes side by side in one register, each lane summed exactly as its axis alone would
    // be: kept apart, the compiler moved the sums through a general register on every step, and
    // making the samples was most of this test.
    Floats fv = {0, 0, 0, 0}, dv = {0, 0, 0, 0}, d2v = {0, 0, 0, 0}, d3v = {0, 0, 0, 0};
    for (int i = 0; i < N; ++i) {
        fv[i] = first[i], dv[i] = df0[i], d2v[i] = ddf0[i], d3v[i] = dddf[i];
        samples[i][0] = samples[i][1] = first[i];
    }
    for (int k = 1; k < count; ++k) {
        fv += dv;
        dv += d2v;
        d2v += d3v;
        for (int i = 0; i < N; ++i)
            samples[i][k + 1] = fv[i];
    }
    float f[N];
    for (int i = 0; i < N; ++i)
        f[i] = fv[i];
    for (int i = 0; i < N; ++i)
        for (int k = count + 1; k <= blocks * kLanes; ++k)
            samples[i][k] = f[i];

    double chord[N], cc = 0.0;
    for (int i = 0; i < N; ++i) {
        chord[i] = double(f[i]) - first[i];
        cc += chord[i] * chord[i];
    }
    if (!(cc > 0.0) || !std::isfinite(cc))
        return false;
    float u[N];
    for (int i = 0; i < N; ++i)
        u[i] = float(chord[i] / std::sqrt(cc));

    const auto load = [](const float* p) {
        Floats v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    const auto magnitude = [](Floats v) {
        Ints bits;
        std::memcpy(&bits, &v, sizeof bits);
        bits &= 0x7fffffff;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    };
    // A NaN fails every comparison, and so clears `holds`. What every block compares against is
    // broadcast once, and the way each axis runs is a mask, not a branch: taken axis by axis
    // inside the block, the test was most of the time of opening a design of many fences.
    Ints holds = {-1, -1, -1, -1}, rising[N];
    Floats farthest = {0, 0, 0, 0}, widest = {0, 0, 0, 0}, origin[N], along[N];
    const Floats reach = {assumed, assumed, assumed, assumed};
    for (int i = 0; i < N; ++i) {
        const int up = u[i] >= 0.0f ? -1 : 0;
        rising[i] = Ints{up, up, up, up};
        origin[i] = Floats{first[i], first[i], first[i], first[i]};
        along[i] = Floats{u[i], u[i], u[i], u[i]};
    }
    for (int b = 0; b < blocks; ++b) {
        const int k = 1 + b * kLanes;
        Floats d[N], extent = {0, 0, 0, 0};
#pragma GCC unroll 3
        for (int i = 0; i < N; ++i) {
            const Floats now = load(&samples[i][k]), before = load(&samples[i][k - 1]);
            holds &= magnitude(now) <= reach;
            // Each axis moves the way of the line or stays: the distance along it never falls.
            holds &= ((now >= before) & rising[i]) | ((now <= before) & ~rising[i]);
            d[i] = now - origin[i];
            extent += magnitude(d[i]);
        }
        widest = widest > extent ? widest : extent;
        // The cross product with the direction: one part in the plane, three in space; a
        // single axis keeps every sample on the line.
#pragma GCC unroll 3
        for (int j = 0; j < (N == 3 ? 3 : N - 1); ++j) {
            const int a = (j + 1) % N, c = (j + 2) % N;
            const Floats off = magnitude(d[a] * along[c] - d[c] * along[a]);
            farthest = farthest > off ? farthest : off;
        }
    }
    float most = 0.0f, extentMost = 0.0f;
    for (int j = 0; j < kLanes; ++j) {
        if (holds[j] == 0)
            return false;
        most = std::max(most, farthest[j]);
        extentMost = std::max(extentMost, widest[j]);
    }
    // Each cross product term rounds twice and its difference once: 2^-22 of the extent and
    // 2^-24 of the result, taken twice over. Three axes measure the distance by its largest
    // part, so the whole is at most the root of three times that; the direction's length
    // misses one by under 2^-22.
    const double rounding = 0x1p-21 * double(extentMost) + 0x1p-23 * double(most);
    const double spread = N == 3 ? 1.75 : 1.0;
    if (!(spread * (double(most) + rounding) <= 0.5 * bound * (1.0 - 0x1p-20)))
        return false;
    for (int i = 0; i < N; ++i)
        last[i] = f[i];
    lastT = LastSampleParameter(count, h);
    return true;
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
// samples again. A slot holds the last span that hashed to it.
namespace {
struct ChordWalkMemo
{
    // Shorter spans are tested about as fast as they are looked up.
    static constexpr int kLeastCount = 48;
    static constexpr size_t kSlots = 256;
    struct Entry
    {
        uint32_t key[18];
        bool known;
        bool holds;
        float last[3];
        float lastT;
    };

    template <int N>
    static Entry& Find(int code, int count, float h, float assumed, double bound, const float (&first)[N],
                       const float (&d1)[N], const float (&d2)[N], const float (&d3)[N])
    {
        uint32_t key[18] = {};
        key[0] = uint32_t(code);
        key[1] = uint32_t(count);
        std::memcpy(&key[2], &h, 4);
        std::memcpy(&key[3], &assumed, 4);
        std::memcpy(&key[4], &bound, 8);
        for (int j = 0; j < N; ++j) {
            std::memcpy(&key[6 + j], &first[j], 4);
            std::memcpy(&key[9 + j], &d1[j], 4);
            std::memcpy(&key[12 + j], &d2[j], 4);
            std::memcpy(&key[15 + j], &d3[j], 4);
        }
        uint64_t hash = 0x9E3779B97F4A7C15ull;
        for (uint32_t word : key)
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        thread_local std::array<Entry, kSlots> slots{};
        Entry& entry = slots[(hash >> 40) % kSlots];
        if (!entry.known || std::memcmp(entry.key, key, sizeof key) != 0) {
            std::memcpy(entry.key, key, sizeof key);
            entry.known = false;
        }
        return entry;
    }
};
} // namespace

// Whether the simplification (without a span limit or kept points) would keep only the ends of
// the samples of a straight span, which it does whenever every sample lies within the
// tolerance of the chord from the first sample to the one after it. Worked out here in double
// with a margin for the simplification's own float rounding, so that a yes is certain; a no
// (or any doubt) lets the simplification decide. Straight sides are sampled densely and
// nearly always simplify to their ends, so the samples are made here one by one, as the
// forward differences make them, measured and dropped: only the last is kept (with its
// parameter) for the caller.
static bool StraightSimplifiesToChord(const Vec3& start, const Vec3& end, const Vec3& df, const Vec3& ddf,
                                      const Vec3& dddf, float h, int count, float tolerance, Vec3& last,
                                      float& lastT)
{
    const float effective = tolerance == 0.05f ? 0.01f : tolerance;
    const float t2 = effective * effective;
    // The limit is set before the samples are made, from a largest coordinate a little beyond
    // the ends': samples that stray past it end in a no. A larger coordinate only lowers the
    // limit, so a yes stays certain.
    const float ends = std::max({std::fabs(start.x), std::fabs(start.y), std::fabs(start.z), std::fabs(end.x),
                                 std::fabs(end.y), std::fabs(end.z)});
    const float assumed = ends * (1.0f + 0x1p-10f) + 1e-3f;
    // The simplification rounds the closest point to float (half a unit in the last place of the
    // largest coordinate per axis: counted twice here) and its squared distance a little.
    const double rounding = 2.0 * std::sqrt(3.0) * (double(assumed) * 0x1p-24) + 1e-7;
    const double bound = std::sqrt(double(t2) / (1.0 + 1e-6)) - rounding;
    if (!(bound > 0.0) || !std::isfinite(assumed))
        return false;
    const double limit = bound * bound;
    // Sides drawn on flat ground (or along an axis) keep some coordinates: their differences
    // are exactly 0, so every sample keeps the start's value there, within the assumed largest,
    // and adds exactly 0 to every sum below. The walk skips those axes and decides the same.
    const float* starts[3] = {&start.x, &start.y, &start.z};
    const float* dfs[3] = {&df.x, &df.y, &df.z};
    const float* ddfs[3] = {&ddf.x, &ddf.y, &ddf.z};
    const float* dddfs[3] = {&dddf.x, &dddf.y, &dddf.z};
    float* lasts[3] = {&last.x, &last.y, &last.z};
    int axes[3], n = 0;
    for (int i = 0; i < 3; ++i) {
        if (!(*dfs[i] == 0.0f && *ddfs[i] == 0.0f && *dddfs[i] == 0.0f)) {
            axes[n++] = i;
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
    const auto walk = [&](auto dims) {
        constexpr int N = decltype(dims)::value;
        float first[N], d1[N], d2[N], d3[N], f[N];
        for (int j = 0; j < N; ++j) {
            first[j] = *starts[axes[j]];
            d1[j] = *dfs[axes[j]];
            d2[j] = *ddfs[axes[j]];
            d3[j] = *dddfs[axes[j]];
        }
        ChordWalkMemo::Entry* entry = nullptr;
        if (count >= ChordWalkMemo::kLeastCount) {
            const int code = n | axes[0] << 2 | (n > 1 ? axes[1] : 0) << 4 | (n > 2 ? axes[2] : 0) << 6;
            entry = &ChordWalkMemo::Find(code, count, h, assumed, bound, first, d1, d2, d3);
            if (entry->known) {
                if (!entry->holds)
                    return false;
                for (int j = 0; j < N; ++j)
                    *lasts[axes[j]] = entry->last[j];
                lastT = entry->lastT;
                return true;
            }
        }
        const bool holds = CorridorHoldsChord<N>(first, d1, d2, d3, h, count, assumed, bound, f, lastT) ||
                           WalkStaysNearChord<N>(first, d1, d2, d3, h, count, assumed, limit, f, lastT);
        if (entry) {
            entry->known = true;
            entry->holds = holds;
            for (int j = 0; j < N; ++j)
                entry->last[j] = f[j];
            entry->lastT = lastT;
        }
        if (!holds)
            return false;
        for (int j = 0; j < N; ++j)
            *lasts[axes[j]] = f[j];
        return true;
    };
    switch (n) {
    case 3:
        return walk(std::integral_constant<int, 3>());
    case 2:
        return walk(std::integral_constant<int, 2>());
    case 1:
        return walk(std::integral_constant<int, 1>());
    default: {
        // A span of one point: every sample is the first.
        float t = h;
        for (int k = 2; k < count; ++k)
            t += h;
        lastT = t;
        return true;
    }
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

void Curve::SampleSpan(const Vec3& start, const Vec3& c1, const Vec3& c2, const Vec3& end,
                       std::vector<Vec3>& out, int count, int source,
                       std::vector<PolyVertexInfo>* records, float maxSegmentLength,
                       int elevationMode, float tolerance, float floorHeight, int type,
                       int pickMask)
{
    // Forward differencing of the cubic in its power form.
    const float h = 1.0f / float(count - 1);
    const float h2 = h * h, h3 = h2 * h;
    const Vec3 a = (c1 - c2) * 3.0f + end - start;
    const Vec3 b = (start - c1 * 2.0f + c2) * 3.0f;
    const Vec3 c = (c1 - start) * 3.0f;
    const Vec3 df0 = a * h3 + b * h2 + c * h;
    const Vec3 ddf0 = a * (6.0f * h3) + b * (2.0f * h2);
    const Vec3 dddf = a * (6.0f * h3);

    // A straight span that simplifies to its ends keeps just those.
    if (tolerance != kNone && c1 == start && c2 == end && elevationMode == 0 && maxSegmentLength == kNone &&
        count >= 3) {
        Vec3 last;
        float lastT;
        if (StraightSimplifiesToChord(start, end, df0, ddf0, dddf, h, count, tolerance, last, lastT)) {
            if (records) {
                records->push_back({source, 0.0f, type});
                records->push_back({source, lastT, type});
            }
            out.push_back(start);
            out.push_back(last);
            return;
        }
    }

    // A straight side over a surface that answers 0 everywhere (no probe installed) lands at one
    // height: the level test below decides it without making and probing every sample, which
    // was most of rebuilding the sides of an opened design's fences and walls.
    if (elevationMode >= 1 && elevationMode <= 5 && tolerance != kNone && c1 == start && c2 == end &&
        maxSegmentLength == kNone && count >= 3 && SurfaceHeightIsZero(elevationMode) &&
        (floorHeight != kNone || (df0.y == 0.0f && ddf0.y == 0.0f && dddf.y == 0.0f && start.y == start.y))) {
        // Every sample keeps the start's height when its differences are 0 (a -0 start aside,
        // which adding the surface's 0 makes +0 as it does every sample's).
        const float y = floorHeight == kNone ? start.y + 0.0f : std::max(0.0f, floorHeight);
        Vec3 last;
        float lastT;
        if (LevelSideSimplifiesToChord(start, end, y, df0, ddf0, dddf, h, count, tolerance, last,
                                       lastT)) {
            if (records) {
                records->push_back({source, 0.0f, type});
                records->push_back({source, lastT, type});
            }
            out.push_back({start.x, y, start.z});
            out.push_back({last.x, y, last.z});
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
            p.y = floorHeight == kNone ? p.y + surface : std::max(surface, floorHeight);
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

bool Curve::SetOrientation(int wanted, std::vector<Vec3>* samples)
{
    if (!closed || points.size() < 2 || wanted == -1)
        return false;
    bool up = true;
    std::vector<Vec3> own;
    std::vector<Vec3>& sampled = samples ? *samples : own;
    const int known = sampled.empty() ? StraightOrientation() : 0;
    if (known) {
        up = known > 0;
    } else {
        if (sampled.empty())
            Sample(sampled, false, nullptr);
        if (sampled.size() >= 2) {
            Vec3 normal;
            PolygonNormal(normal, sampled.data(), int(sampled.size()));
            up = normal.y > 0.0f;
        }
    }
    if (up == (wanted == 1))
        return false;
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
    return true;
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
    for (CurvePoint& p : points) {
        Mat4TransformPoints(m, &p.position, 1);
        Mat4TransformPoints(m, &p.inHandle, 1);
        Mat4TransformPoints(m, &p.outHandle, 1);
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
