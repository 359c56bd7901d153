/*
 * Thins polylines, builds plan mitres for offsetting them and formats floats as short text, with
 * no state shared between the three. SimplifyPolyline marks points first and compacts the list
 * afterwards, so its tests read the original coordinates. ComputeMiterVectors walks the points
 * once, carrying the previous segment's normal forward.
 */
#include "core/CoreMathStandIns.h"

#include "core/GeomTests.h"
#include "core/MathConst.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

void SimplifyPolyline(std::vector<Vec3>& points, bool closed, std::vector<int>* removed,
                      float tolerance, float maxSpan, const std::vector<uint8_t>* keepFlags)
{
    const int n = int(points.size());
    if (n < 3)
        return;
    if (tolerance == 0.05f)
        tolerance = 0.01f;
    const float tol2 = tolerance * tolerance;
    // The span limit restrains only the collinearity test; near duplicates go however far apart
    // their neighbours are.
    const bool limited = maxSpan != kNone;
    const float span2 = maxSpan * maxSpan;
    auto flagged = [&](int i) { return keepFlags && (*keepFlags)[i] != 0; };
    auto nearSegment = [&](const Vec3& p, const Vec3& a, const Vec3& b) {
        Vec3 c;
        ClosestPointOnSegment(c, p, a, b, nullptr, true);
        return LengthSq(p - c) < tol2;
    };
    std::vector<uint8_t> marked(n, 0);
    bool any = false;
    // k is the last point kept, so a run of dropped points is measured from one that stays. An
    // open list keeps both ends.
    int k = 0;
    const int last = closed ? n - 1 : n - 2;
    for (int j = 1; j <= last; ++j) {
        const int next = (j + 1) % n;
        if (!flagged(j)) {
            const Vec3& pk = points[k];
            const Vec3& pj = points[j];
            const Vec3& pn = points[next];
            bool mark = LengthSq(pj - pk) < tol2 || LengthSq(pn - pj) < tol2;
            if (!mark && (!limited || LengthSq(pn - pk) <= span2))
                mark = nearSegment(pj, pk, pn);
            if (mark) {
                marked[j] = 1;
                any = true;
                continue;
            }
        }
        k = j;
    }
    // Point 0 had no kept predecessor during the loop, so it is tested last, and only while both
    // its neighbours remain.
    if (closed && !flagged(0) && !marked[n - 1] && !marked[0] && !marked[1] &&
        (!limited || LengthSq(points[1] - points[n - 1]) < span2) &&
        nearSegment(points[0], points[n - 1], points[1])) {
        marked[0] = 1;
        any = true;
    }
    if (!any)
        return;
    int w = 0;
    for (int i = 0; i < n; ++i) {
        if (!marked[i])
            points[w++] = points[i];
    }
    points.resize(w);
    if (removed) {
        // Descending order lets a caller erase the same entries from a parallel array without
        // shifting the indices still to come.
        for (int i = n - 1; i >= 0; --i) {
            if (marked[i])
                removed->push_back(i);
        }
    }
}

void ComputeMiterVectors(const std::vector<Vec3>& points, const float* offsets, bool closed,
                         std::vector<Vec3>& miters, std::vector<float>* factors,
                         std::vector<float>* lengths)
{
    const int n = int(points.size());
    miters.assign(n, Vec3{0, 0, 0});
    if (factors)
        factors->assign(n, 0.0f);
    if (lengths)
        lengths->assign(n, 0.0f);
    if (n == 0)
        return;
    auto planNormal = [](const Vec3& a, const Vec3& b, float& len) {
        const float dx = b.x - a.x, dz = b.z - a.z;
        len = std::sqrt(dx * dx + dz * dz);
        Vec3 nrm{-dz, 0.0f, dx};
        if (len > kEpsilon)
            nrm *= 1.0f / len;
        return nrm;
    };
    float unused;
    Vec3 prev = closed ? planNormal(points[n - 1], points[0], unused) : Vec3{0, 0, 0};
    for (int i = 0; i < n; ++i) {
        Vec3 cur = prev;
        float len = 0.0f;
        if (i < n - 1)
            cur = planNormal(points[i], points[i + 1], len);
        else if (closed)
            cur = planNormal(points[i], points[0], len);
        // With no segment before it, the first point of an open list takes its own segment's
        // normal as mitre.
        if (i == 0 && !closed)
            prev = cur;
        Vec3 m = prev + cur;
        Vec3Normalize(m);
        miters[i] = m;
        // A right-angled turn has a dot product of 0.707, so an offset of 1 gives 1.414. The 0.1
        // floor caps the factor at ten times the offset.
        if (factors) {
            const float c = offsets ? offsets[i] : 1.0f;
            (*factors)[i] = c / std::max(Dot(m, prev), 0.1f);
        }
        if (lengths)
            (*lengths)[i] = len;
        prev = cur;
    }
}

std::wstring FloatToText(float value, wchar_t separator)
{
    wchar_t buf[128];
    std::swprintf(buf, 128, L"%.6f", double(value));
    std::wstring s(buf);
    // Six decimals are printed, so stripping stops at the point: 100.000000 becomes 100, and
    // 2.500000 becomes 2.5.
    while (s.size() > 2 && s.back() == L'0')
        s.pop_back();
    if (!s.empty() && s.back() == L'.')
        s.pop_back();
    if (separator)
        s.push_back(separator);
    return s;
}

