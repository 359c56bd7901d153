#pragma once

// The sun's four shadow cascades: their map size, the depth spans they cover along the view
// direction, and which of the far ones a still camera refreshes on a given frame.
#include "core/Mat4.h"

#include <cstdint>

constexpr int kCascadeCount = 4;

struct CascadeSpan
{
    float nearPlane, farPlane;
};

// Edge of the four cascade maps in texels for the "ShadowQual" setting; unknown values 2048.
int32_t CascadeSizeForQuality(int quality);
// Inches from the eye along the view direction; each cascade overlaps the one before.
CascadeSpan CascadeSpanOf(int cascade);
// The far cascade (1 to 3) a still camera refreshes on this frame; 0: only cascade 0.
int CascadeForFrame(uint32_t frameNumber);

// True when the camera stands still: an interactive render (purpose exactly 1), nothing of the
// design rebuilt, the eye within 10 inches on each axis and the view direction unchanged (a
// camera turning on the spot sees other ground in its far cascades). Updates last for a moving
// camera: the new eye and direction, or an impossible eye for any other purpose.
bool CascadeCameraStill(Vec3& lastEye, Vec3& lastForward, uint32_t purpose, bool sceneRebuilt, const Vec3& eye,
                        const Vec3& forward);

// The cascade's slice of the view frustum as a bounding sphere: centre in view space, radius.
void CascadeSliceSphere(float fov, float aspect, const CascadeSpan& span, Vec3& centre, float& radius);
// The light's view of a cascade: centred on the slice's world centre, turned by the sun's
// azimuth and elevation, its translation snapped to whole texels of a map of `size`.
Mat4 CascadeLightView(const Vec3& worldCentre, float sunAzimuth, float sunElevation, float radius,
                      int32_t size);
// The orthographic projection of a light box of half-width radius over depths zmin to zmax.
Mat4 CascadeProjection(float radius, float zmin, float zmax);
