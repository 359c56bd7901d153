#include "catalog/PlacementText.h"

#include "core/TextUtil.h"
#include "render/MeshMath.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

std::wstring JoinFloats(const Vec3& v)
{
    std::wstring text = FloatToText(v.x, 0);
    text += L',';
    text += FloatToText(v.y, 0);
    text += L',';
    text += FloatToText(v.z, 0);
    return text;
}

Vec3 ParseTriple(const std::wstring& text, const Vec3& fallback)
{
    float out[3] = {fallback.x, fallback.y, fallback.z};
    const wchar_t* p = text.c_str();
    for (int i = 0; i < 3; ++i) {
        wchar_t* end = nullptr;
        const double v = std::wcstod(p, &end);
        if (end == p)
            break;
        if (std::isfinite(v))
            out[i] = float(std::clamp(v, -1e9, 1e9));
        p = end;
        while (*p == L' ')
            ++p;
        if (*p != L',')
            break;
        ++p;
    }
    return {out[0], out[1], out[2]};
}

Vec3 RowOf(const Mat4& m, int row) { return {m.m[row * 4], m.m[row * 4 + 1], m.m[row * 4 + 2]}; }

Vec3 PointAboutPivot(const Vec3& pivot, const Mat4& op, const Vec3& start)
{
    const bool atOrigin = pivot.x == 0 && pivot.y == 0 && pivot.z == 0;
    Mat4 m = kIdentityMatrix;
    if (!atOrigin)
        Mat4Translate(m, -pivot.x, -pivot.y, -pivot.z);
    Mat4Multiply(m, op);
    if (!atOrigin)
        Mat4TranslateVec(m, pivot);
    Vec3 p;
    TransformPointTo(start, p, m);
    return p;
}
