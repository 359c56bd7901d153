#include "core/PolylineEdit.h"
#include "core/GeomTests.h"
#include "core/PolyVertexInfo.h"
#include "core/Polyline.h"

#include <algorithm>
#include <cmath>

namespace {
// Closest point of a plan segment, computed in place; a segment not longer than 1e-5 (squared)
// counts as its first end.
Vec3 ClosestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b)
{
    Vec3 out;
    return ClosestPointOnSegment(out, p, a, b);
}

Vec2 ClosestOnSegment(const Vec2& p, const Vec2& a, const Vec2& b)
{
    const Vec2 ab = b - a;
    const float l2 = LengthSq(ab);
    if (l2 <= kEpsilon)
        return a;
    const float t = std::clamp(Dot(p - a, ab) / l2, 0.0f, 1.0f);
    return a + ab * t;
}

float PolylineLengthOf(const std::vector<Vec3>& p) { return PolylineLength(p.data(), (int)p.size(), false); }
float PolylineLengthOf(const std::vector<Vec2>& p) { return PolylineLength2D(p.data(), (int)p.size(), false); }

template <class P> P Lerp(const P& a, const P& b, float t) { return a + (b - a) * t; }

template <class P>
void RemoveClose(std::vector<P>& pts, bool closed, std::vector<int32_t>* removed,
                 std::vector<uint8_t>* flags, float tolerance)
{
    const float t2 = tolerance * tolerance;
    const size_t n = pts.size();
    // One pass that copies the points that stay down over the list (erasing each point that
    // goes made a long line quadratic). The list as it would stand after each removal is the
    // kept part followed by the points not yet reached, so every removal is reported at the
    // index it has in that list, and the walk compares the same neighbours.
    if (n > 2) {
        size_t kept = 1; // pts[0, kept) is the kept part; its last point is the current one
        size_t next = 1; // the first point not yet reached
        auto flag = [&](size_t i) { return flags && (*flags)[i] != 0; };
        auto place = [&](size_t at, size_t from) {
            pts[at] = pts[from];
            if (flags)
                (*flags)[at] = (*flags)[from];
        };
        while (kept + (n - next) > 2 && next < n) {
            const bool close = LengthSq(pts[next] - pts[kept - 1]) < t2;
            if (close && !flag(next)) {
                if (!closed && next == n - 1) {
                    // An open polyline's last point is where it ends: its neighbour goes instead.
                    if (removed)
                        removed->push_back(static_cast<int32_t>(kept - 1));
                    place(kept - 1, next);
                } else if (removed) {
                    removed->push_back(static_cast<int32_t>(kept));
                }
                ++next;
            } else if (close && !flag(kept - 1)) {
                if (removed)
                    removed->push_back(static_cast<int32_t>(kept - 1));
                place(kept - 1, next);
                ++next;
            } else {
                place(kept, next);
                ++kept;
                ++next;
            }
        }
        while (next < n)
            place(kept++, next++);
        pts.resize(kept);
        if (flags)
            flags->resize(kept);
    }
    if (pts.empty())
        return;
    const size_t last = pts.size() - 1;
    const bool lastFlagged = flags && (*flags)[last] != 0;
    if (closed && pts.size() > 2 && !lastFlagged && LengthSq(pts[last] - pts[0]) < t2) {
        pts.pop_back();
        if (flags)
            flags->pop_back();
        if (removed)
            removed->push_back(static_cast<int32_t>(last));
    }
}

template <class P>
void Simplify(std::vector<P>& pts, bool closed, std::vector<int32_t>* removed, float tolerance,
              float maxSpan, const std::vector<uint8_t>* keep)
{
    if (removed)
        removed->clear();
    const size_t n = pts.size();
    if (n < 3)
        return;
    if (tolerance == 0.05f)
        tolerance = 0.01f;
    const float t2 = tolerance * tolerance;
    const bool limited = maxSpan != kNone;
    const float m2 = maxSpan * maxSpan;
    auto flagged = [&](size_t i) { return keep && (*keep)[i] != 0; };

    // Scratch kept between calls: outlines are simplified span by span, thousands at a time.
    thread_local std::vector<uint8_t> marked;
    marked.assign(n, 0);
    bool any = false;
    size_t k = 0;
    const size_t lastJ = closed ? n - 1 : n - 2;
    for (size_t j = 1; j <= lastJ; ++j) {
        const size_t next = j + 1 == n ? 0 : j + 1;
        if (!flagged(j)) {
            const P& pj = pts[j];
            const P& pk = pts[k];
            const P& pn = pts[next];
            bool mark = LengthSq(pj - pk) < t2 || LengthSq(pn - pj) < t2;
            if (!mark && (!limited || LengthSq(pn - pk) <= m2))
                mark = LengthSq(pj - ClosestOnSegment(pj, pk, pn)) < t2;
            if (mark) {
                marked[j] = 1;
                any = true;
                continue;
            }
        }
        k = j;
    }
    if (closed && !flagged(0) && !marked[n - 1] && !marked[1] &&
        (!limited || LengthSq(pts[1] - pts[n - 1]) < m2)) {
        if (LengthSq(pts[0] - ClosestOnSegment(pts[0], pts[n - 1], pts[1])) < t2) {
            marked[0] = 1;
            any = true;
        }
    }
    if (!any)
        return;
    size_t out = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!marked[i])
            pts[out++] = pts[i];
    }
    pts.resize(out);
    if (removed) {
        for (size_t i = n; i-- > 0;) {
            if (marked[i])
                removed->push_back(static_cast<int32_t>(i));
        }
    }
}

template <class P>
void Resample(const std::vector<P>& points, std::vector<P>& out, float spacing, int maxCount,
              bool closed, const std::vector<PolyVertexInfo>* info, float totalLength)
{
    out.clear();
    if (points.size() < 2)
        return;
    spacing = std::max(spacing, 0.01f);
    std::vector<P> copy = points;
    if (closed)
        copy.push_back(points[0]);
    float length = totalLength;
    if (length < kEpsilon)
        length = std::max(PolylineLengthOf(copy), kEpsilon);
    const bool gaps = info && !info->empty();
    auto isGap = [&](size_t seg) { return gaps && seg < info->size() && (*info)[seg].source == -1; };
    const size_t last = copy.size() - 1;
    if (!std::isfinite(length)) {
        // A length beyond floats (a coordinate of 1e30) has no even steps: the vertices alone.
        out.reserve(copy.size());
        if (!isGap(0))
            out.push_back(copy[0]);
        for (size_t seg = 0; seg < last; ++seg) {
            if (seg + 1 == last ? !closed : !isGap(seg))
                out.push_back(copy[seg + 1]);
        }
        return;
    }
    // The count is bounded while it is still a double: a long length over a small spacing is
    // more than a long long holds.
    const double whole = std::floor(static_cast<double>(length) / spacing);
    const long long e = whole < static_cast<double>(maxCount) ? static_cast<long long>(whole) : maxCount;
    const float step = length / static_cast<float>(std::max<long long>(e - 1, 3));

    out.reserve(static_cast<size_t>(std::max<long long>(e, 0)) + copy.size() + 1);
    size_t seg = 0;
    float start = 0.0f; // distance of copy[seg]
    float target = 0.0f;
    for (;;) {
        const float d = Length(copy[seg + 1] - copy[seg]);
        if (target <= start + d) {
            if (!isGap(seg))
                out.push_back(Lerp(copy[seg], copy[seg + 1], (target - start) / (d < kEpsilon ? 1.0f : d)));
        } else {
            if (seg + 1 == last) {
                if (!closed)
                    out.push_back(copy[last]);
                break;
            }
            if (!isGap(seg))
                out.push_back(copy[seg + 1]);
            ++seg;
            start = target;
        }
        target += step;
    }
}
} // namespace

void RemoveClosePoints(std::vector<Vec3>& points, bool closed, std::vector<int32_t>* removed,
                       const std::vector<uint8_t>* keep, float tolerance)
{
    if (removed)
        removed->clear();
    if (keep) {
        std::vector<uint8_t> flags = *keep; // the caller's flags stay as they are
        flags.resize(points.size(), 0);
        RemoveClose(points, closed, removed, &flags, tolerance);
    } else {
        RemoveClose(points, closed, removed, static_cast<std::vector<uint8_t>*>(nullptr), tolerance);
    }
}

void RemoveClosePoints2D(std::vector<Vec2>& points, bool closed, float tolerance)
{
    RemoveClose(points, closed, nullptr, nullptr, tolerance);
}

void SimplifyPolyline(std::vector<Vec3>& points, bool closed, std::vector<int32_t>* removed,
                      float tolerance, float maxSpan, const std::vector<uint8_t>* keep)
{
    Simplify(points, closed, removed, tolerance, maxSpan, keep);
}

void SimplifyPolyline2D(std::vector<Vec2>& points, bool closed, std::vector<int32_t>* removed,
                        float tolerance, float maxSpan, const std::vector<uint8_t>* keep)
{
    Simplify(points, closed, removed, tolerance, maxSpan, keep);
}

void SimplifyPolylinePair(std::vector<Vec3>& a, std::vector<Vec3>& b, bool closed,
                          std::vector<int32_t>* removed, float tolerance, float maxSpan,
                          std::vector<uint8_t>* keep)
{
    if (removed)
        removed->clear();
    if (a.size() != b.size() || a.size() < 2)
        return;
    const float t2 = tolerance * tolerance;
    const bool limited = maxSpan != kNone;
    const float m2 = maxSpan * maxSpan;
    if (keep)
        keep->resize(a.size(), 0);
    auto flagged = [&](size_t i) { return keep && (*keep)[i] != 0; };
    auto erase = [&](size_t i) {
        a.erase(a.begin() + i);
        b.erase(b.begin() + i);
        if (keep)
            keep->erase(keep->begin() + i);
        if (removed)
            removed->push_back(static_cast<int32_t>(i));
    };
    auto nearSegment = [&](const std::vector<Vec3>& p, size_t from, size_t to) {
        for (size_t i = from + 1; i < to; ++i) {
            if (LengthSq(p[i] - ClosestOnSegment(p[i], p[from], p[to])) >= t2)
                return false;
        }
        return true;
    };

    size_t k = 0;
    size_t w = 1;
    while (w + 1 < a.size()) {
        size_t j = w;
        for (;;) {
            if (flagged(j))
                break;
            if (a.size() > 2 && LengthSq(a[j] - a[j - 1]) < t2 && LengthSq(b[j] - b[j - 1]) < t2) {
                erase(j);
                if (j >= a.size()) {
                    j = a.size() - 1;
                    break;
                }
                continue;
            }
            const size_t c = j + 1;
            if (c >= a.size())
                break;
            if (limited && (LengthSq(a[c] - a[k]) >= m2 || LengthSq(b[c] - b[k]) >= m2))
                break;
            if (!nearSegment(a, k, c) || !nearSegment(b, k, c))
                break;
            j = c;
            if (j + 1 == a.size())
                break;
        }
        size_t end = j;
        while (end > k + 1 && a.size() >= 3) {
            erase(k + 1);
            --end;
        }
        k = end;
        w = k + 1;
    }
    size_t n = a.size();
    if (closed && n >= 3 && !flagged(n - 1) &&
        (!limited || (LengthSq(a[0] - a[n - 2]) < m2 && LengthSq(b[0] - b[n - 2]) < m2)) &&
        LengthSq(a[n - 1] - ClosestOnSegment(a[n - 1], a[n - 2], a[0])) < t2 &&
        LengthSq(b[n - 1] - ClosestOnSegment(b[n - 1], b[n - 2], b[0])) < t2) {
        erase(n - 1);
    }
    n = a.size();
    if (keep && n >= 3 && !flagged(0) && flagged(1) && LengthSq(a[1] - a[0]) < t2 &&
        LengthSq(b[1] - b[0]) < t2) {
        erase(0);
    }
}

void ResamplePolyline(const std::vector<Vec3>& points, std::vector<Vec3>& out, float spacing,
                      int maxCount, bool closed, const std::vector<PolyVertexInfo>* info,
                      float totalLength)
{
    Resample(points, out, spacing, maxCount, closed, info, totalLength);
    RemoveClose(out, closed, nullptr, nullptr, 0.1f);
}

void ResamplePolyline2D(const std::vector<Vec2>& points, std::vector<Vec2>& out, float spacing,
                        int maxCount, bool closed, const std::vector<PolyVertexInfo>* info,
                        float totalLength)
{
    Resample(points, out, spacing, maxCount, closed, info, totalLength);
    RemoveClosePoints2D(out, closed, 0.1f);
}

namespace {
// The plan cells a segment passes within `margin` of, column by column, as keys of a grid
// `rows` high with cells `cell` wide, the coordinates taken from (minX, minY).
template <class Emit>
void CoverSegment(Vec2 a, Vec2 b, double minX, double minY, double cell, double margin, uint64_t rows,
                  Emit&& emit)
{
    const double ax = (a.x - minX) / cell, ay = (a.y - minY) / cell;
    const double bx = (b.x - minX) / cell, by = (b.y - minY) / cell;
    const double m = margin / cell;
    const double lo = std::min(ax, bx), hi = std::max(ax, bx);
    const double x0 = std::floor(lo - m), x1 = std::floor(hi + m);
    const double dx = bx - ax, dy = by - ay;
    for (double cx = std::max(x0, 0.0); cx <= x1; ++cx) {
        // The part of the segment over this column, its ends clamped to the segment.
        double y0 = ay, y1 = by;
        if (std::fabs(dx) > 1e-12) {
            const double s0 = std::clamp(cx - m, lo, hi), s1 = std::clamp(cx + 1 + m, lo, hi);
            y0 = ay + dy * (s0 - ax) / dx;
            y1 = ay + dy * (s1 - ax) / dx;
        }
        const double r0 = std::max(std::floor(std::min(y0, y1) - m), 0.0);
        const double r1 = std::min(std::floor(std::max(y0, y1) + m), static_cast<double>(rows - 1));
        for (double cy = r0; cy <= r1; ++cy)
            emit(static_cast<uint64_t>(cx) * rows + static_cast<uint64_t>(cy));
    }
}
} // namespace

bool PolylineSelfIntersects(const std::vector<Vec2>& points, bool closed)
{
    std::vector<Vec2> p = points;
    RemoveClosePoints2D(p, closed, 0.1f);
    const size_t n = p.size();
    if (n < 2)
        return false;
    const size_t segments = closed ? n : n - 1;
    if (segments < 2)
        return false;
    auto end = [&](size_t s) { return p[(s + 1) % n]; };
    auto nearEnd = [&](Vec2 x, size_t s) {
        return LengthSq(x - p[s]) < 0.01f || LengthSq(x - end(s)) < 0.01f;
    };
    // Segments i < k; neighbours share a point and do not count.
    auto crosses = [&](size_t i, size_t k) {
        if (k < i + 2 || (closed && i == 0 && k == segments - 1))
            return false; // they share point 0
        if (!SegmentsCross2D(p[i], end(i), p[k], end(k)))
            return false;
        Vec2 onI, onK;
        float tI, tK;
        if (!IntersectSegments2D(p[i], end(i), p[k], end(k), onI, onK, tI, tK))
            return false;
        if (LengthSq(onI - onK) >= 0.01f)
            return false;
        return !(nearEnd(onI, i) && nearEnd(onI, k));
    };
    if (segments <= 32) {
        for (size_t i = 0; i < segments; ++i)
            for (size_t k = i + 2; k < segments; ++k)
                if (crosses(i, k))
                    return true;
        return false;
    }

    // Every pair would take minutes on an outline of a million points: only segments that share
    // a cell of a grid are tried. The cells are a few typical segments wide, so that a smooth
    // outline has a handful in each, and a pair that counts lies within 0.1 of each other, well
    // inside the margin every segment is grown by. The few segments much longer than a cell (a
    // point far off) are tried against every segment instead; should there be many, the cells
    // grow. Segments with a point that is no number cross nothing.
    auto finite = [](Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    std::vector<double> lengths;
    lengths.reserve(segments);
    for (size_t s = 0; s < segments; ++s) {
        const Vec2 a = p[s], b = end(s);
        const double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
        lengths.push_back(finite(a) && finite(b) ? std::sqrt(ex * ex + ey * ey) : -1.0);
    }
    std::vector<double> sorted = lengths;
    std::nth_element(sorted.begin(), sorted.begin() + ptrdiff_t(segments / 2), sorted.end());
    constexpr double kMargin = 0.25;
    constexpr size_t kMaxLong = 64;
    double cell = std::max(4.0 * sorted[segments / 2], 1.0);
    std::vector<uint32_t> longOnes;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (;;) {
        longOnes.clear();
        bool any = false;
        for (size_t s = 0; s < segments; ++s) {
            if (lengths[s] < 0)
                continue;
            if (lengths[s] > 64.0 * cell) {
                longOnes.push_back(static_cast<uint32_t>(s));
                continue;
            }
            for (const Vec2 v : {p[s], end(s)}) {
                minX = any ? std::min<double>(minX, v.x) : v.x;
                minY = any ? std::min<double>(minY, v.y) : v.y;
                maxX = any ? std::max<double>(maxX, v.x) : v.x;
                maxY = any ? std::max<double>(maxY, v.y) : v.y;
                any = true;
            }
        }
        // Not more columns or rows than segments, and few long ones.
        const double side = std::max(maxX - minX, maxY - minY);
        if (!std::isfinite(cell) || (longOnes.size() <= kMaxLong && side / cell <= double(segments) + 1.0))
            break;
        cell *= 4.0;
    }
    for (uint32_t s : longOnes)
        for (size_t k = 0; k < segments; ++k)
            if (lengths[k] >= 0 && (k != s) && (k < s ? crosses(k, s) : crosses(s, k)))
                return true;
    if (!std::isfinite(cell))
        return false;
    const uint64_t rows = static_cast<uint64_t>((maxY - minY) / cell) + 2;
    struct Entry
    {
        uint64_t key;
        uint32_t segment;
    };
    std::vector<Entry> entries;
    entries.reserve(2 * segments);
    for (size_t s = 0; s < segments; ++s) {
        if (lengths[s] < 0 || lengths[s] > 64.0 * cell)
            continue;
        CoverSegment(p[s], end(s), minX, minY, cell, kMargin, rows,
                     [&](uint64_t key) { entries.push_back({key, static_cast<uint32_t>(s)}); });
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
        return x.key != y.key ? x.key < y.key : x.segment < y.segment;
    });
    // A crowded cell (a zigzag of close teeth puts a thousand in one) is not tried pair by pair:
    // its segments are laid across the direction most of them run in, and only those whose
    // extents across it overlap are tried, since two that cross overlap there. Teeth side by
    // side then meet their neighbours only.
    constexpr size_t kCrowded = 32;
    constexpr double kSlack = 0.1;
    struct Across
    {
        double lo, hi;
        uint32_t segment;
    };
    std::vector<Across> across;
    auto crossesInCrowd = [&](size_t from, size_t to) {
        double sumCos = 0.0, sumSin = 0.0;
        for (size_t j = from; j < to; ++j) {
            const size_t s = entries[j].segment;
            const double dx = double(end(s).x) - p[s].x, dy = double(end(s).y) - p[s].y;
            sumCos += dx * dx - dy * dy;
            sumSin += 2.0 * dx * dy;
        }
        const double angle = 0.5 * std::atan2(sumSin, sumCos);
        const double nx = -std::sin(angle), ny = std::cos(angle);
        across.clear();
        for (size_t j = from; j < to; ++j) {
            const uint32_t s = entries[j].segment;
            const double a = nx * p[s].x + ny * p[s].y, b = nx * end(s).x + ny * end(s).y;
            across.push_back({std::min(a, b) - kSlack, std::max(a, b) + kSlack, s});
        }
        std::sort(across.begin(), across.end(), [](const Across& x, const Across& y) { return x.lo < y.lo; });
        for (size_t j = 0; j < across.size(); ++j)
            for (size_t l = j + 1; l < across.size() && across[l].lo <= across[j].hi; ++l)
                if (crosses(std::min(across[j].segment, across[l].segment),
                            std::max(across[j].segment, across[l].segment)))
                    return true;
        return false;
    };
    for (size_t from = 0; from < entries.size();) {
        size_t to = from + 1;
        while (to < entries.size() && entries[to].key == entries[from].key)
            ++to;
        if (to - from > kCrowded) {
            if (crossesInCrowd(from, to))
                return true;
        } else {
            for (size_t j = from; j < to; ++j)
                for (size_t l = j + 1; l < to; ++l)
                    if (crosses(entries[j].segment, entries[l].segment))
                        return true;
        }
        from = to;
    }
    return false;
}

void CollectDistinctPlanPoints(const std::vector<Vec3>& points, std::vector<const Vec3*>& out,
                               bool closed)
{
    if (points.empty())
        return;
    size_t i = 0;
    const Vec3* reference = &points.back();
    if (!closed) {
        out.push_back(&points[0]);
        reference = &points[0];
        i = 1;
    }
    for (; i < points.size(); ++i) {
        const float dx = points[i].x - reference->x, dz = points[i].z - reference->z;
        if (dx * dx + dz * dz >= 0.010000001f) {
            out.push_back(&points[i]);
            reference = &points[i];
        }
    }
}

std::vector<Vec2> ToPlanPoints(const std::vector<Vec3>& points)
{
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec3& p : points)
        out.push_back({p.x, p.z});
    return out;
}

std::vector<Vec3> FromPlanPoints(const std::vector<Vec2>& points)
{
    std::vector<Vec3> out;
    out.reserve(points.size());
    for (const Vec2& p : points)
        out.push_back({p.x, 0.0f, p.y});
    return out;
}

bool PointNearSegment(const Vec3d& p, const Vec3d& q, const Vec3d& r, double tolerance)
{
    auto within = [&](const Vec3d& a) {
        return std::fabs(q.x - a.x) < tolerance && std::fabs(q.y - a.y) < tolerance &&
               std::fabs(q.z - a.z) < tolerance;
    };
    if (within(p) || within(r))
        return true;
    const double dx = r.x - p.x, dy = r.y - p.y, dz = r.z - p.z;
    const double l2 = dx * dx + dy * dy + dz * dz;
    double t = 0.0;
    if (l2 > 0.0)
        t = std::clamp(((q.x - p.x) * dx + (q.y - p.y) * dy + (q.z - p.z) * dz) / l2, 0.0, 1.0);
    const double ex = p.x + dx * t - q.x, ey = p.y + dy * t - q.y, ez = p.z + dz * t - q.z;
    return ex * ex + ey * ey + ez * ez < tolerance * tolerance;
}
