#include "core/CoreMathStandIns.h"

#include "app/App.h"
#include "core/MathConst.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

void Mat4Invert(Mat4& m)
{
    const float* a = m.m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
             a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
             a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
              a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
              a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (det == 0.0f) {
        App::Log("Matrix is non-invertable");
        m = kIdentityMatrix;
        return;
    }
    const float f = 1.0f / det;
    for (int i = 0; i < 16; ++i)
        m.m[i] = inv[i] * f;
}

void Mat4TransformPoints(const Mat4& m, Vec3* points, int count)
{
    for (int i = 0; i < count; ++i) {
        const Vec3 p = points[i];
        points[i] = {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12],
                     p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
                     p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
    }
}

Vec3& PolygonNormal(Vec3& out, const Vec3* points, int count)
{
    out = {0, 0, 0};
    if (count < 3)
        return out;
    for (int i = 0; i < count; ++i) {
        const Vec3& a = points[i];
        const Vec3& b = points[(i + 1) % count];
        out.x += (a.y - b.y) * (a.z + b.z);
        out.y += (a.z - b.z) * (a.x + b.x);
        out.z += (a.x - b.x) * (a.y + b.y);
    }
    Vec3Normalize(out);
    return out;
}

Vec3& ClosestPointOnSegment(Vec3& out, const Vec3& p, const Vec3& a, const Vec3& b, float* t,
                            bool clamp)
{
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, dz = double(b.z) - a.z;
    const double l2 = dx * dx + dy * dy + dz * dz;
    if (l2 == 0.0) {
        out = a;
        if (t)
            *t = 0.0f;
        return out;
    }
    double s = ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy + (double(p.z) - a.z) * dz) / l2;
    if (t)
        *t = float(s);
    if (clamp)
        s = std::clamp(s, 0.0, 1.0);
    out = {float(a.x + dx * s), float(a.y + dy * s), float(a.z + dz * s)};
    return out;
}

bool ClosestPointsOfSegments(const Vec3& a0, const Vec3& a1, const Vec3& b0, const Vec3& b1,
                             Vec3& outA, Vec3& outB, float* tA, float* tB, bool clamp)
{
    const Vec3 dA = a1 - a0, dB = b1 - b0;
    Vec3 nA = dA, nB = dB;
    if (Vec3Normalize(nA) <= kEpsilon || Vec3Normalize(nB) <= kEpsilon)
        return false;
    if (std::fabs(Dot(nA, nB)) >= 1.0f)
        return false;
    const float aa = Dot(dA, dA), bb = Dot(dB, dB), ab = Dot(dA, dB);
    const float den = aa * bb - ab * ab;
    if (den == 0.0f)
        return false;
    const Vec3 r = a0 - b0;
    const float e = Dot(r, dB);
    float sA = (ab * e - Dot(r, dA) * bb) / den;
    float sB = (sA * ab + e) / bb;
    if (clamp) {
        sA = std::clamp(sA, 0.0f, 1.0f);
        sB = std::clamp(sB, 0.0f, 1.0f);
    }
    outA = a0 + dA * sA;
    outB = b0 + dB * sB;
    if (tA)
        *tA = sA;
    if (tB)
        *tB = sB;
    return true;
}

static float WrapAngle(float a)
{
    while (a < 0.0f)
        a += kTwoPi;
    while (a > kTwoPi)
        a -= kTwoPi;
    return a;
}

float AngleDelta(float a, float b)
{
    const float d = WrapAngle(b) - WrapAngle(a);
    if (d > kPi)
        return d - kTwoPi;
    if (d < -kPi)
        return d + kTwoPi;
    return d;
}

float AngleLerp(float a, float b, float t) { return WrapAngle(a) + AngleDelta(a, b) * t; }

void SimplifyPolyline(std::vector<Vec3>& points, bool closed, std::vector<int>* removed,
                      float tolerance, float maxSpan, const std::vector<uint8_t>* keepFlags)
{
    const int n = int(points.size());
    if (n < 3)
        return;
    if (tolerance == 0.05f)
        tolerance = 0.01f;
    const float tol2 = tolerance * tolerance;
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
        if (i == 0 && !closed)
            prev = cur;
        Vec3 m = prev + cur;
        Vec3Normalize(m);
        miters[i] = m;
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
    while (s.size() > 2 && s.back() == L'0')
        s.pop_back();
    if (!s.empty() && s.back() == L'.')
        s.pop_back();
    if (separator)
        s.push_back(separator);
    return s;
}

#include "core/Vec2.h"

int ProjectPoint(const Vec3& p, Vec2& screen, const float viewport[4], const Mat4& m)
{
    const float x = p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12];
    const float y = p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13];
    const float z = p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14];
    const float w = p.x * m[3] + p.y * m[7] + p.z * m[11] + m[15];
    int code = 0;
    if (x < -w)
        code |= 1;
    if (x > w)
        code |= 2;
    if (y > w)
        code |= 4;
    if (y < -w)
        code |= 8;
    if (z < 0.0f)
        code |= 16;
    if (z > w)
        code |= 32;
    if (z < 0.0f) {
        screen = {0.0f, 0.0f};
        return code;
    }
    screen = {(x / w + 1.0f) * viewport[2] * 0.5f + viewport[0],
              (1.0f - y / w) * viewport[3] * 0.5f + viewport[1]};
    return code;
}
