/*
 * Turns a view-projection matrix into six normalized planes and eight world corners, and tests
 * axis-aligned boxes against the planes. Build must run first, with a matrix and its own inverse,
 * because the planes come from the one and the corners from the other. Both box tests use
 * PlaneParts, which reduces a box to a centre distance and a reach along the plane's normal.
 */
#include "render/Frustum.h"

#include "core/Mat4.h"

#include <cmath>

namespace {
// Column j of a row-major matrix.
float MatrixColumn(const Mat4& m, int j, int row)
{
    return m.m[j + row * 4];
}

void PlaneParts(const Frustum& f, int i, const Box3& b, float& centreDistance, float& reach)
{
    const float* p = f.planes[i];
    const float* a = f.magnitudes[i];
    const float k[3] = {(b.minX + b.maxX) * 0.5f, (b.minY + b.maxY) * 0.5f,
                        (b.minZ + b.maxZ) * 0.5f};
    const float e[3] = {(b.maxX - b.minX) * 0.5f, (b.maxY - b.minY) * 0.5f,
                        (b.maxZ - b.minZ) * 0.5f};
    centreDistance = p[0] * k[0] + p[1] * k[1] + p[2] * k[2] + p[3];
    // The absolute normal gives the farthest the box extends from its centre along the plane's
    // normal. For the plane x >= 0 and a box with x from -3 to 1, centreDistance is -1 and reach
    // is 2; the sum, 1, shows that part of it is inside.
    reach = a[0] * e[0] + a[1] * e[1] + a[2] * e[2];
}
} // namespace

void Frustum::Build(Frustum& f, const Vec3& eye, const Mat4& m, const Mat4& inverse)
{
    f.eye = eye;
    // Coefficient of plane i from columns 3 and a signed second column (sign 0: column 2 alone).
    static const int kColumn[6] = {0, 0, 1, 1, 2, 2};
    static const float kSign[6] = {1, -1, -1, 1, 0, -1};
    for (int i = 0; i < 6; ++i) {
        float plane[4];
        for (int r = 0; r < 4; ++r) {
            const float c = MatrixColumn(m, kColumn[i], r);
            plane[r] = i == 4 ? c : MatrixColumn(m, 3, r) + kSign[i] * c;
        }
        const float length =
            std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        // Dividing d along with the normal makes the plane equation yield true distances. A zero
        // normal stays undivided.
        for (int r = 0; r < 4; ++r)
            f.planes[i][r] = length > 0 ? plane[r] / length : plane[r];
        for (int r = 0; r < 3; ++r)
            f.magnitudes[i][r] = std::fabs(f.planes[i][r]);
    }
    const Box3 clip = {-1, -1, 0, 1, 1, 1};
    Box3GetCorners(clip, f.corners);
    Mat4TransformPointsProjective(inverse, f.corners, 8);
    f.box = kEmptyBox3;
    for (const Vec3& c : f.corners)
        Box3Extend(f.box, c);
}

bool Frustum::IntersectsBox(const Frustum& f, const Box3& box)
{
    for (int i = 0; i < 6; ++i) {
        float distance, reach;
        PlaneParts(f, i, box, distance, reach);
        if (distance + reach < 0)
            return false;
    }
    return true;
}

bool Frustum::BoxInsidePlane4(const Frustum& f, const Box3& box)
{
    float distance, reach;
    PlaneParts(f, 4, box, distance, reach);
    // The corner nearest the plane must be strictly inside, so a box that just touches it fails.
    return distance > reach;
}
