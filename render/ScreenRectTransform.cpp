/*
 * Builds the quad's matrix by taking the rectangle's edges to device coordinates, then scaling by
 * half its size and moving to its centre. In an 800 x 600 viewport at 0, 0 the rectangle 0, 0,
 * 400, 300 gives scale 0.5, 0.5 and centre -0.5, 0.5.
 */
#include "render/ScreenRectTransform.h"

#include "core/Rect2.h"
#include "core/ViewRect.h"

void MakeScreenRectTransform(Mat4& out, const Rect2& rect, const ViewRect& viewport, float angle)
{
    // An extent of zero or less counts as 1, which avoids dividing by zero.
    const float width = viewport.width > 0 ? viewport.width : 1,
                height = viewport.height > 0 ? viewport.height : 1;
    const auto nx = [&](float x) { return (x - viewport.left) / width * 2 - 1; };
    const auto ny = [&](float y) { return (y - viewport.top) / height * 2 - 1; };
    const float sx = (nx(rect.maxX) - nx(rect.minX)) / 2, sy = (ny(rect.maxY) - ny(rect.minY)) / 2;
    const float cx = (nx(rect.minX) + nx(rect.maxX)) / 2, cy = (ny(rect.minY) + ny(rect.maxY)) / 2;
    out = kIdentityMatrix;
    Mat4Scale(out, sx, sy, 1);
    // Screen y runs down, device y up.
    Mat4Translate(out, cx, -cy, 0);
    if (angle != 0) {
        Mat4 turn = kIdentityMatrix;
        Mat4RotateZ(turn, angle);
        Mat4Multiply(turn, out);
        out = turn;
    }
}

Mat4 MakeScreenRectTransform(const int32_t rect[4], const float viewport[6])
{
    Mat4 m;
    const Rect2 r = {float(rect[0]), float(rect[1]), float(rect[2]), float(rect[3])};
    MakeScreenRectTransform(m, r, ViewRect{viewport[0], viewport[1], viewport[2], viewport[3]}, 0);
    return m;
}
