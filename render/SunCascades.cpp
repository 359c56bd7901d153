/*
 * Works out the depth span, bounding sphere and light matrices of each sun shadow cascade, and
 * decides when the far cascades may be refreshed in turn. The span from CascadeSpanOf feeds
 * CascadeSliceSphere, whose radius then sizes both the light view and the projection. Its centre
 * is in view space, so it must be taken to world space before CascadeLightView gets it. No state
 * is kept here: the last eye and direction belong to the caller.
 */
#include "render/SunCascades.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr float kCascadeFar[kCascadeCount] = {240, 720, 2160, 8640};
constexpr float kCascadeOverlap[kCascadeCount - 1] = {24, 72, 216};
constexpr float kFirstNear = 6;
constexpr float kStillDistance = 10.0f;
// The view direction must stay within about a tenth of a degree.
constexpr float kStillDirection = 0.999998f;
// Over eight frames cascade 1 comes up four times, cascade 2 twice and cascade 3 once, and one
// frame is left to cascade 0 alone.
constexpr int kFramePattern[8] = {3, 1, 2, 1, 0, 1, 2, 1};
} // namespace

int32_t CascadeSizeForQuality(int quality)
{
    switch (quality) {
    case 0:
        return 1024;
    case 1:
        return 2048;
    case 2:
        return 4096;
    case 3:
        return 8192;
    default:
        return 2048;
    }
}

CascadeSpan CascadeSpanOf(int cascade)
{
    if (cascade <= 0)
        return {kFirstNear, kCascadeFar[0]};
    if (cascade >= kCascadeCount)
        cascade = kCascadeCount - 1;
    // Cascade 1 runs from 240 - 24 = 216 to 720; numbers past the last cascade get its span, 1944
    // to 8640.
    return {kCascadeFar[cascade - 1] - kCascadeOverlap[cascade - 1], kCascadeFar[cascade]};
}

int CascadeForFrame(uint32_t frameNumber)
{
    return kFramePattern[frameNumber % 8];
}

bool CascadeCameraStill(Vec3& lastEye, Vec3& lastForward, uint32_t purpose, bool sceneRebuilt, const Vec3& eye,
                        const Vec3& forward)
{
    // The stored eye is not updated while the camera counts as still, so slow drift adds up: at 4
    // inches a frame along one axis, the third step reaches 12 and counts as movement.
    if (purpose == 1 && !sceneRebuilt && std::fabs(eye.x - lastEye.x) < kStillDistance &&
        std::fabs(eye.y - lastEye.y) < kStillDistance && std::fabs(eye.z - lastEye.z) < kStillDistance) {
        // Comparing the dot product with the product of both lengths spares normalizing either
        // vector, and a zero direction never counts as still.
        const float lengths = std::sqrt((forward.x * forward.x + forward.y * forward.y + forward.z * forward.z) *
                                        (lastForward.x * lastForward.x + lastForward.y * lastForward.y +
                                         lastForward.z * lastForward.z));
        const float dot = forward.x * lastForward.x + forward.y * lastForward.y + forward.z * lastForward.z;
        if (lengths > 0 && dot >= kStillDirection * lengths)
            return true;
    }
    if (purpose == 1) {
        lastEye = eye;
        lastForward = forward;
    } else {
        // An eye this far away makes the next interactive render count as moving.
        lastEye = {9999999.0f, 0, 0};
        lastForward = {0, 0, 0};
    }
    return false;
}

void CascadeSliceSphere(float fov, float aspect, const CascadeSpan& span, Vec3& centre, float& radius)
{
    const float n = span.nearPlane, f = span.farPlane;
    // This projection takes the near plane to depth 0 and the far plane to 1, so its inverse
    // carries the corners of the clip box back to the slice's corners in view space.
    Mat4 slice = {};
    const float t = std::tan(fov / 2);
    slice.m[0] = 1 / (t * aspect);
    slice.m[5] = 1 / t;
    slice.m[10] = f / (f - n);
    slice.m[11] = 1;
    slice.m[14] = n * f / (n - f);
    Mat4Invert(slice);
    static const float kCorners[8][3] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0},
                                         {-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}};
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = {kCorners[i][0], kCorners[i][1], kCorners[i][2]};
    Mat4TransformPointsProjective(slice, corners, 8);
    Vec3 c = {0, 0, 0};
    for (const Vec3& p : corners)
        c = c + p;
    centre = c * 0.125f;
    // The centre lies midway in depth, and the far face is the wider one, so a far corner's
    // distance covers all eight corners.
    const Vec3 d = corners[7] - centre;
    radius = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

Mat4 CascadeLightView(const Vec3& worldCentre, float sunAzimuth, float sunElevation, float radius,
                      int32_t size)
{
    Mat4 light = kIdentityMatrix;
    Mat4Translate(light, -worldCentre.x, -worldCentre.y, -worldCentre.z);
    Mat4RotateY(light, -sunAzimuth);
    Mat4RotateX(light, -sunElevation);
    // Whole texels: the map does not shimmer as the camera moves.
    const float texel = 2 * radius / float(size > 0 ? size : 1);
    if (texel > 0) {
        // Snapping follows the turns because the shift must be whole texels along the map's own
        // axes: radius 1024 and size 2048 give a texel of 1, and -100.7 becomes -100.
        light.m[12] = std::trunc(light.m[12] / texel) * texel;
        light.m[13] = std::trunc(light.m[13] / texel) * texel;
    }
    return light;
}

Mat4 CascadeProjection(float radius, float zmin, float zmax)
{
    Mat4 p = {};
    p.m[0] = 2 / (2 * radius);
    p.m[5] = 2 / (2 * radius);
    p.m[10] = 1 / (zmax - zmin);
    // Depth zmin lands on 0 and zmax on 1, so the two must differ, and the radius must not be
    // zero.
    p.m[14] = zmin / (zmin - zmax);
    p.m[15] = 1;
    return p;
}
