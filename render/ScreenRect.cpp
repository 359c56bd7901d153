/*
 * Grows screen rectangles around projected boxes or point arrays. Boxes are cut at the near plane
 * in view space first, since points at or behind the eye have no usable projection; single points
 * are simply left out when behind. Both ways widen the rectangle passed in, so several shapes can
 * be gathered into one.
 */
#include "core/ScreenRect.h"

#include "core/Box3.h"
#include "core/GeomTests.h"
#include "core/Rect2.h"
#include "render/RenderContext.h"

#include <algorithm>
#include <cstring>

namespace {
void Widen(Rect2& r, float x, float y)
{
    r.minX = std::min(r.minX, x);
    r.minY = std::min(r.minY, y);
    r.maxX = std::max(r.maxX, x);
    r.maxY = std::max(r.maxY, y);
}

// The twelve edges of a box in corner numbers: bottom face, top face, uprights.
constexpr int kBoxEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                  {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
} // namespace

void Rect2FromProjectedBox(Rect2& rect, const Box3& box, const RenderContext& view)
{
    Vec3 corners[8];
    Box3GetCorners(box, corners);
    // Only the view transform is applied here: AddProjectedBox expects view-space corners, whose z
    // it compares with the near distance.
    Mat4TransformPoints(view.View, corners, 8);
    rect.AddProjectedBox(corners, view);
}

void Rect2::AddProjectedBox(const Vec3 corners[8], const RenderContext& view)
{
    Rect2& rect = *this;
    const float nearDist = view.NearDist;
    bool behind[8];
    int behindCount = 0;
    for (int i = 0; i < 8; ++i) {
        behind[i] = corners[i].z < nearDist;
        behindCount += behind[i];
    }
    // A box wholly before the near plane leaves the rectangle untouched, unclamped as well.
    if (behindCount == 8)
        return;

    // Room for the eight corners and one crossing on each of the twelve edges.
    Vec3 points[20];
    int count = 0;
    for (int i = 0; i < 8; ++i)
        if (!behind[i])
            points[count++] = corners[i];
    if (behindCount > 0) {
        for (const auto& edge : kBoxEdges) {
            const Vec3& a = corners[edge[0]];
            const Vec3& b = corners[edge[1]];
            // Ends on different sides also guarantee that the depth difference divided by below is
            // not zero.
            if (behind[edge[0]] == behind[edge[1]])
                continue;
            // With the near plane at 6, an edge from z = 2 to z = 10 is cut at t = 0.5.
            const float t = (nearDist - a.z) / (b.z - a.z);
            points[count++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, nearDist};
        }
    }

    const float* m = view.Projection.m;
    const ViewRect& vp = view.Viewport;
    for (int i = 0; i < count; ++i) {
        const Vec3& p = points[i];
        const float w = p.x * m[3] + p.y * m[7] + p.z * m[11] + m[15];
        const double inv = 1.0 / static_cast<double>(w);
        const double X = p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12];
        const double Y = p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13];
        Widen(rect, static_cast<float>((X * inv + 1.0) * vp.width / 2.0 + vp.left),
              static_cast<float>((1.0 - Y * inv) * vp.height / 2.0 + vp.top));
    }
    if (Rect2IsEmpty(rect))
        return;
    const auto& clip = view.Clip;
    // A box wholly to one side of the clip area collapses onto that edge with zero extent.
    auto clampX = [&](float x) {
        return std::clamp(x, static_cast<float>(clip.left), static_cast<float>(clip.right));
    };
    auto clampY = [&](float y) {
        return std::clamp(y, static_cast<float>(clip.top), static_cast<float>(clip.bottom));
    };
    rect = {clampX(rect.minX), clampY(rect.minY), clampX(rect.maxX), clampY(rect.maxY)};
}

unsigned Rect2AddProjectedPoints(Rect2& rect, const Mat4& world, const void* points, int count,
                                 int stride, const RenderContext& view)
{
    Mat4 m = world;
    Mat4Multiply(m, view.ViewProjection);
    unsigned code = 0;
    const auto* bytes = static_cast<const unsigned char*>(points);
    for (int i = 0; i < count; ++i) {
        Vec3 p;
        // Copied bytewise because the stride may place a point at an address not aligned for Vec3.
        std::memcpy(&p, bytes + static_cast<size_t>(i) * stride, sizeof p);
        Vec2 screen;
        code = ProjectPoint(p, screen, view.Viewport, m);
        if (code & OutBehind)
            continue;
        Widen(rect, screen.x, screen.y);
    }
    // Keeps a lone point or a thin line at least a pixel wide and high: 10..10 becomes 10..11.
    if (!Rect2IsEmpty(rect)) {
        if (rect.maxX - rect.minX < 1.0f)
            rect.maxX += 1.0f;
        if (rect.maxY - rect.minY < 1.0f)
            rect.maxY += 1.0f;
    }
    return code;
}
