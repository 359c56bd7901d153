#include "core/PolylineOffset.h"
#include "core/CurvePoints.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/Tessellate.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Turns v as the row vector v times the rotation about the unit axis.
Vec3 RotateAboutAxis(const Vec3& v, const Vec3& axis, float angle)
{
    Mat4 m = kIdentityMatrix;
    Mat4RotateAxis(m, axis, angle);
    Vec3 out = v;
    Mat4TransformPoints(m, &out, 1);
    return out;
}

Vec3 PlanDirection(const Vec3& from, const Vec3& to)
{
    Vec3 d{to.x - from.x, 0.0f, to.z - from.z};
    if (std::isfinite(Vec3Normalize(d)))
        return d;
    // A span past what floats hold (points of 1e30 and more) overflows the float length, which
    // left no direction or one that is not a number; measured in double it has one. Points that
    // are not numbers have none.
    const double dx = double(to.x) - double(from.x), dz = double(to.z) - double(from.z);
    const double length = std::hypot(dx, dz);
    if (!(length > kEpsilon && std::isfinite(length)))
        return {0.0f, 0.0f, 0.0f};
    return {static_cast<float>(dx / length), 0.0f, static_cast<float>(dz / length)};
}
Vec3 LeftNormal(const Vec3& d)
{
    return {-d.z, 0.0f, d.x};
}
// The plan difference of two points as (x, second coordinate).
inline void PlanDelta(const Vec3& a, const Vec3& b, float& dx, float& dy)
{
    dx = b.x - a.x;
    dy = b.z - a.z;
}
inline void PlanDelta(const Vec2& a, const Vec2& b, float& dx, float& dy)
{
    dx = b.x - a.x;
    dy = b.y - a.y;
}
inline Vec3 PlanPoint(float x, float y, const Vec3*)
{
    return {x, 0.0f, y};
}
inline Vec2 PlanPoint(float x, float y, const Vec2*)
{
    return {x, y};
}

// The unit left normal (nx, ny) of the segment from a to b and its plan length, with one root.
template <class P> inline float SegmentNormal(const P& a, const P& b, float& nx, float& ny)
{
    float dx, dy;
    PlanDelta(a, b, dx, dy);
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > kEpsilon) {
        const float inv = 1.0f / length;
        dx *= inv;
        dy *= inv;
    }
    nx = -dy;
    ny = dx;
    return length;
}

// Runs once per point of every wall, path and border outline. The scalar form below is the
// reference; the blocked form computes the same IEEE operations four lanes at a time (packed
// square roots and divisions round exactly as the scalar ones), so both give identical bits.
template <class P>
void MiterVectorsScalar(const std::vector<P>& p, const std::vector<float>* offsets, bool closed,
                        P* out, float* factorOut, float* lengthOut)
{
    const size_t n = p.size();
    const float* offsetIn = offsets ? offsets->data() : nullptr;
    const size_t offsetCount = offsets ? offsets->size() : 0;
    const bool wrap = closed && n > 1;
    float px = 0.0f, py = 0.0f; // normal of the segment before the point
    if (wrap)
        SegmentNormal(p[n - 1], p[0], px, py);
    for (size_t i = 0; i < n; ++i) {
        float cx = px, cy = py, length = 0.0f;
        if (i + 1 < n)
            length = SegmentNormal(p[i], p[i + 1], cx, cy);
        else if (wrap)
            length = SegmentNormal(p[i], p[0], cx, cy);
        if (lengthOut)
            lengthOut[i] = length;
        if (i == 0 && !closed) {
            px = cx;
            py = cy;
        }
        float mx = px + cx, my = py + cy;
        const float m = std::sqrt(mx * mx + my * my);
        if (m > kEpsilon) {
            const float inv = 1.0f / m;
            mx *= inv;
            my *= inv;
        }
        out[i] = PlanPoint(mx, my, out);
        if (factorOut) {
            const float c = i < offsetCount ? offsetIn[i] : 1.0f;
            factorOut[i] = c / std::max(mx * px + my * py, 0.1f);
        }
        px = cx;
        py = cy;
    }
}

#if defined(__SSE2__)
// Where the length is above the epsilon the scaled value, elsewhere the value as it was.
inline __m128 ScaleWhereLong(__m128 v, __m128 scaled, __m128 isLong)
{
    return _mm_or_ps(_mm_and_ps(isLong, scaled), _mm_andnot_ps(isLong, v));
}

// Unit vectors in place of (x, y) where their length is above the epsilon; returns the lengths.
inline __m128 NormalizeLanes(__m128& x, __m128& y)
{
    const __m128 length = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)));
    const __m128 inv = _mm_div_ps(_mm_set1_ps(1.0f), length);
    const __m128 isLong = _mm_cmpgt_ps(length, _mm_set1_ps(kEpsilon));
    x = ScaleWhereLong(x, _mm_mul_ps(x, inv), isLong);
    y = ScaleWhereLong(y, _mm_mul_ps(y, inv), isLong);
    return length;
}

// Blocks small enough to stay in L1 and on the stack; the segment normals of a block sit one
// place after the normal of the segment before it, so the mitre pass reads both as plain loads.
template <class P>
void MiterVectorsBlocked(const std::vector<P>& p, const std::vector<float>* offsets, bool closed,
                         P* out, float* factorOut, float* lengthOut)
{
    constexpr size_t kBlock = 256;
    const size_t n = p.size();
    const float* offsetIn = offsets ? offsets->data() : nullptr;
    const size_t offsetCount = offsets ? offsets->size() : 0;
    const bool wrap = closed; // n > 1 here
    alignas(16) float dxs[kBlock], dys[kBlock], lens[kBlock], weights[kBlock];
    alignas(16) float nxs[kBlock + 4], nys[kBlock + 4], mxs[kBlock], mys[kBlock], fs[kBlock];
    const __m128 signBit = _mm_set1_ps(-0.0f);
    if (wrap)
        SegmentNormal(p[n - 1], p[0], nxs[0], nys[0]);
    for (size_t start = 0; start < n; start += kBlock) {
        const size_t count = std::min(kBlock, n - start);
        const size_t padded = (count + 3) & ~size_t(3);
        const size_t whole = count & ~size_t(3); // groups that fit the outputs as they are
        const size_t inner = std::min(count, n - 1 - start); // points with a following point
        for (size_t j = 0; j < inner; ++j)
            PlanDelta(p[start + j], p[start + j + 1], dxs[j], dys[j]);
        if (inner < count) { // the last point
            if (wrap)
                PlanDelta(p[n - 1], p[0], dxs[inner], dys[inner]);
            else
                dxs[inner] = dys[inner] = 0.0f;
        }
        for (size_t j = count; j < padded; ++j)
            dxs[j] = dys[j] = 0.0f;
        for (size_t j = 0; j < padded; j += 4) {
            __m128 dx = _mm_load_ps(dxs + j), dy = _mm_load_ps(dys + j);
            const __m128 length = NormalizeLanes(dx, dy);
            if (lengthOut && j < whole)
                _mm_storeu_ps(lengthOut + start + j, length);
            else
                _mm_store_ps(lens + j, length);
            _mm_storeu_ps(nxs + 1 + j, _mm_xor_ps(dy, signBit));
            _mm_storeu_ps(nys + 1 + j, dx);
        }
        if (start == 0 && !wrap) {
            nxs[0] = nxs[1];
            nys[0] = nys[1];
        }
        if (inner < count && !wrap) { // an open line's last point keeps the last segment's normal
            nxs[count] = nxs[count - 1];
            nys[count] = nys[count - 1];
        }
        const size_t given = offsetCount > start ? std::min(count, offsetCount - start) : 0;
        if (factorOut && given > 0) {
            for (size_t j = 0; j < given; ++j)
                weights[j] = offsetIn[start + j];
            for (size_t j = given; j < padded; ++j)
                weights[j] = 1.0f;
        }
        for (size_t j = 0; j < padded; j += 4) {
            const __m128 px = _mm_loadu_ps(nxs + j), py = _mm_loadu_ps(nys + j);
            __m128 mx = _mm_add_ps(px, _mm_loadu_ps(nxs + j + 1));
            __m128 my = _mm_add_ps(py, _mm_loadu_ps(nys + j + 1));
            NormalizeLanes(mx, my);
            _mm_store_ps(mxs + j, mx);
            _mm_store_ps(mys + j, my);
            if (factorOut) {
                const __m128 along = _mm_add_ps(_mm_mul_ps(mx, px), _mm_mul_ps(my, py));
                // max with the floor first keeps a NaN dot product as std::max(dot, floor) does.
                const __m128 den = _mm_max_ps(_mm_set1_ps(0.1f), along);
                const __m128 weight = given > 0 ? _mm_load_ps(weights + j) : _mm_set1_ps(1.0f);
                const __m128 factor = _mm_div_ps(weight, den);
                if (j < whole)
                    _mm_storeu_ps(factorOut + start + j, factor);
                else
                    _mm_store_ps(fs + j, factor);
            }
        }
        P* o = out + start;
        for (size_t j = 0; j < count; ++j)
            o[j] = PlanPoint(mxs[j], mys[j], out);
        if (lengthOut)
            std::copy(lens + whole, lens + count, lengthOut + start + whole);
        if (factorOut)
            std::copy(fs + whole, fs + count, factorOut + start + whole);
        nxs[0] = nxs[count];
        nys[0] = nys[count];
    }
}
#endif

template <class P>
void MiterVectors(const std::vector<P>& p, const std::vector<float>* offsets, bool closed,
                  std::vector<P>& directions, std::vector<float>* factors,
                  std::vector<float>* lengths)
{
    const size_t n = p.size();
    directions.resize(n);
    if (factors)
        factors->resize(n);
    if (lengths)
        lengths->resize(n);
    if (n == 0)
        return;
    P* out = directions.data();
    float* factorOut = factors ? factors->data() : nullptr;
    float* lengthOut = lengths ? lengths->data() : nullptr;
#if defined(__SSE2__)
    if (n > 1) {
        MiterVectorsBlocked(p, offsets, closed, out, factorOut, lengthOut);
        return;
    }
#endif
    MiterVectorsScalar(p, offsets, closed, out, factorOut, lengthOut);
}

// One side of a stroke: the working line that the outline merge cleans up and the output side
// line that stays matched with the other side.
struct StrokeSide
{
    std::vector<Vec3>& working;
    std::vector<Vec3>& output;
    void Add(const Vec3& p)
    {
        working.push_back(p);
        output.push_back(p);
    }
};

struct Segment
{
    Vec3 dir, normal; // plan direction and left normal
};

void StrokeJoin(const std::vector<Vec3>& pts, const std::vector<Segment>& segs, size_t j,
                size_t p, size_t c, float h, float w, bool mitre, StrokeSide& left,
                StrokeSide& right)
{
    const Vec3& at = pts[j];
    const Vec3& atNext = pts[(j + 1) % pts.size()];
    const Vec3& atPrev = pts[p];
    const Segment& sp = segs[p];
    const Segment& sc = segs[c];
    const float f = sp.normal.z * sc.normal.x - sc.normal.z * sp.normal.x;
    const bool rightInner = f > 0.0f;
    StrokeSide& inner = rightInner ? right : left;
    StrokeSide& outer = rightInner ? left : right;
    const float innerSign = rightInner ? -h : h;
    const float outerSign = -innerSign;
    const float q = Dot(sp.dir, -sc.dir);
    auto midpoint = [](const Vec3& u, const Vec3& v) {
        return Vec3{(u.x + v.x) * 0.5f, v.y, (u.z + v.z) * 0.5f};
    };

    // Inner side.
    {
        const Vec3 u = at + sp.normal * innerSign;
        const Vec3 v = at + sc.normal * innerSign;
        if (q < -0.9999f) {
            inner.Add(midpoint(u, v));
        } else {
            const Vec3 u0 = atPrev + sp.normal * innerSign; // inner start of segment p
            const Vec3 v1 = atNext + sc.normal * innerSign; // inner end of segment c
            // Where the two inner offset segments meet, when they do (closest points clamped
            // to both segments).
            const Vec2 a0{u0.x, u0.z}, b0{v.x, v.z};
            const Vec2 da = Vec2{u.x, u.z} - a0, db = Vec2{v1.x, v1.z} - b0, r = b0 - a0;
            const float den = Cross(da, db);
            bool crossed = false;
            Vec2 pa{};
            if (den != 0.0f) {
                const float s = std::clamp(Cross(r, db) / den, 0.0f, 1.0f);
                const float t = std::clamp(Cross(r, da) / den, 0.0f, 1.0f);
                pa = a0 + da * s;
                crossed = LengthSq(pa - (b0 + db * t)) < kEpsilon;
            }
            const Vec3 crossing{pa.x, v.y, pa.y};
            if (crossed) {
                // The detour u, centre point, v would only add a loop inside the band that the
                // merge removes again; leaving it out keeps the result and keeps the merge
                // linear on long strokes.
                inner.Add(crossing);
            } else {
                inner.working.push_back(u);
                inner.working.push_back(at);
                inner.working.push_back(v);
                inner.output.push_back(u);
                inner.output.push_back(v);
            }
        }
    }
    // Outer side.
    {
        const Vec3 u = at + sp.normal * outerSign;
        const Vec3 v = at + sc.normal * outerSign;
        if (q < -0.9999f) {
            outer.Add(midpoint(u, v));
        } else if (mitre) {
            const float angle = kHalfPi - std::acos(std::clamp(q, -1.0f, 1.0f)) * 0.5f;
            const float e = angle < 1.5707864f ? h * std::tan(angle) : kNone;
            if (e < w) {
                outer.Add(u + sp.dir * e);
            } else {
                outer.Add(u + sp.dir * w);
                outer.Add(v - sc.dir * w);
            }
        } else {
            const bool leftOuter = rightInner;
            const Vec3 from = leftOuter ? u : v;
            const Vec3 to = leftOuter ? v : u;
            float start = HeadingAngle(from - at) + kHalfPi;
            const float end = HeadingAngle(to - at) + kHalfPi;
            if (start > end)
                start -= kTwoPi;
            if (end - start <= 0.08726646f) {
                outer.Add(u);
                outer.Add(v);
            } else {
                std::vector<Vec3> arc;
                MakeArcPoints(at, arc, start, end, h, -1);
                if (!leftOuter)
                    std::reverse(arc.begin(), arc.end());
                for (Vec3& a : arc) {
                    a.y = v.y;
                    outer.Add(a);
                }
            }
        }
    }
    // Keep the two side lines matched point by point.
    std::vector<Vec3>& shorter = left.output.size() < right.output.size() ? left.output : right.output;
    const size_t longer = std::max(left.output.size(), right.output.size());
    if (!shorter.empty())
        shorter.resize(longer, shorter.back());
}
} // namespace

void ComputeCornerMiters(const std::vector<Vec3>& p, bool closed, std::vector<Vec3>& miters,
                         std::vector<float>* turnAngles)
{
    miters.clear();
    if (turnAngles)
        turnAngles->clear();
    const size_t n = p.size();
    if (n < 2)
        return;
    std::vector<Vec3> normals(n);
    for (size_t i = 0; i + 1 < n; ++i)
        normals[i] = LeftNormal(PlanDirection(p[i], p[i + 1]));
    normals[n - 1] = closed ? LeftNormal(PlanDirection(p[n - 1], p[0])) : normals[n - 2];
    miters.resize(n);
    if (turnAngles)
        turnAngles->resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec3& prev = i > 0 ? normals[i - 1] : (closed ? normals[n - 1] : normals[0]);
        const Vec3& cur = normals[i];
        Vec3 b = prev + cur;
        Vec3Normalize(b);
        const float t = Dot(prev, b);
        const float scale = t < kEpsilon ? 1.0f : std::min(1.0f / t, 32.0f);
        miters[i] = {b.x * scale, 0.0f, b.z * scale};
        if (turnAngles)
            (*turnAngles)[i] = 2.0f * std::acos(std::clamp(t, -1.0f, 1.0f));
    }
}

void MarkCorners(const std::vector<Vec3>& points, float threshold, bool closed,
                 std::vector<uint8_t>& corners)
{
    corners.assign(points.size(), 0);
    if (points.size() < 2)
        return;
    std::vector<Vec3> miters;
    std::vector<float> angles;
    ComputeCornerMiters(points, closed, miters, &angles);
    for (size_t i = 0; i < points.size(); ++i)
        corners[i] = angles[i] > threshold ? 1 : 0;
}

void ComputeMiterVectors(const std::vector<Vec3>& points, const std::vector<float>* offsets,
                         bool closed, std::vector<Vec3>& directions, std::vector<float>* factors,
                         std::vector<float>* segmentLengths)
{
    MiterVectors(points, offsets, closed, directions, factors, segmentLengths);
}

void ComputeMiterVectors2D(const std::vector<Vec2>& points, bool closed,
                           std::vector<Vec2>& directions, std::vector<float>* factors)
{
    MiterVectors(points, nullptr, closed, directions, factors, nullptr);
}

void BuildCenterLineOutline(const std::vector<Vec3>& centre, const std::vector<int32_t>& types,
                            std::vector<Vec3>& outline, std::vector<int32_t>& outlineTypes,
                            const std::vector<float>& widths)
{
    outline.clear();
    outlineTypes.clear();
    std::vector<Vec3> p = centre;
    std::vector<int32_t> v = types;
    std::vector<float> w = widths;
    v.resize(p.size(), 0);
    w.resize(p.size(), 0.0f);
    for (size_t i = 0; p.size() > 2 && i + 1 < p.size();) {
        if (LengthSq(p[i + 1] - p[i]) < 0.010000001f) {
            // The last point ends the line: the one before it goes instead.
            const size_t gone = i + 2 == p.size() ? i : i + 1;
            p.erase(p.begin() + gone);
            v.erase(v.begin() + gone);
            w.erase(w.begin() + gone);
        } else {
            ++i;
        }
    }
    const size_t n = p.size();
    // Two points that are one give a segment without a direction: no outline rather than one
    // of NaN points.
    if (n < 2 || (n == 2 && LengthSq(p[1] - p[0]) < 0.010000001f))
        return;
    v.front() = 0;
    v.back() = 0;
    // The perpendicular (dz, -dx) of each segment, its direction normalised in 3D so that the
    // side of a sloped segment keeps its plan width.
    std::vector<Vec3> perp(n - 1);
    for (size_t j = 0; j + 1 < n; ++j) {
        Vec3 d = p[j + 1] - p[j];
        Vec3Normalize(d);
        perp[j] = {d.z, 0.0f, -d.x};
    }
    std::vector<Vec3> sideA(n), sideB(n);
    for (size_t j = 0; j < n; ++j) {
        const Vec3 before = j > 0 ? perp[j - 1] : perp[0];
        const Vec3 after = j + 1 < n ? perp[j] : perp[n - 2];
        Vec3 direction = before + after;
        // A line that turns straight back has no bisector: its side runs on the segment's own.
        if (Vec3Normalize(direction) <= kEpsilon)
            direction = before;
        const float half = w[j] * 0.5f;
        const float cosine = Dot(before, direction);
        const float length = cosine < kEpsilon ? half : std::min(half / cosine, half * 32.0f);
        sideA[j] = {p[j].x + direction.x * length, p[j].y, p[j].z + direction.z * length};
        sideB[j] = {p[j].x - direction.x * length, p[j].y, p[j].z - direction.z * length};
    }
    outline = std::move(sideA);
    outline.insert(outline.end(), sideB.rbegin(), sideB.rend());
    outlineTypes = v;
    outlineTypes.insert(outlineTypes.end(), v.rbegin(), v.rend());
}

void CentrelineToOutline(const std::vector<Vec3>& centreline, const std::vector<int32_t>& values,
                         const std::vector<float>& widths, std::vector<Vec3>& outline,
                         std::vector<int32_t>& outlineValues)
{
    // The same outline walked the other way round: its left side first.
    BuildCenterLineOutline(centreline, values, outline, outlineValues, widths);
    std::reverse(outline.begin(), outline.end());
    std::reverse(outlineValues.begin(), outlineValues.end());
}

void StrokePolyline(const std::vector<Vec3>& pts, float width, const std::vector<uint8_t>& joins,
                    bool closed, std::vector<std::vector<Vec3>>& contours,
                    std::vector<Vec3>& sideA, std::vector<Vec3>& sideB)
{
    contours.clear();
    sideA.clear();
    sideB.clear();
    const size_t n = pts.size();
    if (n < 2)
        return;
    const float h = width * 0.5f;
    std::vector<Segment> segs(n);
    for (size_t i = 0; i < n; ++i) {
        segs[i].dir = PlanDirection(pts[i], pts[(i + 1) % n]);
        segs[i].normal = LeftNormal(segs[i].dir);
    }
    std::vector<Vec3> workL, workR;
    workL.reserve(n * 3);
    workR.reserve(n * 3);
    sideA.reserve(n * 2);
    sideB.reserve(n * 2);
    StrokeSide left{workL, sideA};
    StrokeSide right{workR, sideB};
    if (!closed) {
        left.Add(pts[0] + segs[0].normal * h);
        right.Add(pts[0] - segs[0].normal * h);
    }
    const size_t first = closed ? 0 : 1;
    const size_t last = closed ? n : n - 1;
    for (size_t j = first; j < last; ++j) {
        const size_t p = j == 0 ? n - 1 : j - 1;
        const bool mitre = j < joins.size() && joins[j] == 1;
        StrokeJoin(pts, segs, j, p, j, h, width, mitre, left, right);
    }
    if (!closed) {
        left.Add(pts[n - 1] + segs[n - 2].normal * h);
        right.Add(pts[n - 1] - segs[n - 2].normal * h);
    }
    std::reverse(workR.begin(), workR.end());
    OutlineUnion(workL, workR, contours, closed);
}

void ComputePathFrames(const std::vector<Vec3>& path, const std::vector<uint8_t>* sharp,
                       const std::vector<float>* twist, bool closed, std::vector<Vec3>& tangents,
                       std::vector<Vec3>& sides, std::vector<Vec3>& ups)
{
    const size_t n = path.size();
    tangents.assign(n, Vec3{0, 0, 0});
    sides.assign(n, Vec3{0, 0, 0});
    ups.assign(n, Vec3{0, 0, 0});
    if (n == 0)
        return;
    for (size_t i = 0; i < n; ++i) {
        const bool hasIn = i > 0 || closed;
        const bool hasOut = i + 1 < n || closed;
        if (!hasOut && n > 1) {
            tangents[i] = tangents[i - 1];
            continue;
        }
        Vec3 in{0, 0, 0}, out{0, 0, 0};
        if (hasIn && n > 1) {
            in = path[i] - path[(i + n - 1) % n];
            Vec3Normalize(in);
        }
        if (hasOut && n > 1) {
            out = path[(i + 1) % n] - path[i];
            Vec3Normalize(out);
        }
        Vec3 t = in + out;
        if (sharp && i < sharp->size() && (*sharp)[i] && LengthSq(out) > kEpsilon * kEpsilon)
            t = out;
        Vec3Normalize(t);
        tangents[i] = t;
    }
    Vec3 up{0, 1, 0};
    if (std::fabs(Dot(tangents[0], up)) > 0.9f)
        up = {0, 0, 1};
    Vec3Orthonormalize(tangents[0], up);
    Vec3 side = Cross(up, tangents[0]);
    Vec3Normalize(side);
    ups[0] = up;
    sides[0] = side;
    for (size_t i = 1; i < n; ++i) {
        Vec3 axis = Cross(tangents[i - 1], tangents[i]);
        if (Vec3Normalize(axis) < kEpsilon) {
            sides[i] = sides[i - 1];
            ups[i] = ups[i - 1];
            continue;
        }
        const float angle = std::acos(std::clamp(Dot(tangents[i - 1], tangents[i]), -1.0f, 1.0f));
        sides[i] = RotateAboutAxis(sides[i - 1], axis, angle);
        Vec3 u = Cross(tangents[i], sides[i]);
        Vec3Normalize(u);
        Vec3Orthonormalize(tangents[i], u);
        ups[i] = u;
    }
    for (size_t i = 0; i < n; ++i) {
        if (LengthSq(tangents[i]) < 1e-10f) {
            tangents[i] = {0, 0, 1};
            ups[i] = {0, 1, 0};
            sides[i] = {-1, 0, 0};
        }
        const float a = twist && i < twist->size() ? (*twist)[i] : 0.0f;
        if (a != 0.0f) {
            ups[i] = RotateAboutAxis(ups[i], tangents[i], a);
            sides[i] = RotateAboutAxis(sides[i], tangents[i], a);
            Vec3Normalize(ups[i]);
            Vec3Normalize(sides[i]);
        }
    }
}
