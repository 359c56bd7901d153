#pragma once

// One light source of a light object as the light shaders draw it: its frame, colour, cone,
// range, shadow settings, matrices and bounds. The light object owns it and fills it.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"

#include <vector>

struct LightShadowMap;
struct LineVertex;

struct LightEmitter
{
    LightEmitter() = default;
    // A fresh emitter: identity matrices, no volume, no profile, no shadow map, no light.
    LightEmitter(int kind, const Vec3& position, const Vec3& direction, const Vec3& up);

    // Stores the settings (angles in radians, falloff 0..1) and derives the frame, projection,
    // volume, marker, shadow map and cone factors from them.
    void Setup(int kind, const Vec3& position, const Vec3& direction, const Vec3& up, const Vec3& intensity,
               float beamAngle, float range, bool showTrueVolume, float falloff, bool castShadows,
               const ResourceRef& profile);
    // A downward light's shadow reaches no further than the pool walls and the ground its cone
    // meets (five rays); one ray that meets nothing keeps the whole range.
    void FitShadowRange();
    // The marker lines of a selected light: the cone of a spot, two circles of a point light.
    void AddConeLines(std::vector<LineVertex>& lines) const;
    void AddRangeLines(std::vector<LineVertex>& lines) const;

    int Kind = 0; // 0 omni (point or profile light), 1 spot
    Vec3 Position = {0, 0, 0};
    Vec3 Direction = {0, -1, 0};
    Vec3 Up = {0, 1, 0};
    Vec3 Intensity = {1, 1, 1}; // linear
    float BeamAngle = 1.5707964f; // full cone, radians
    float Range = 120;            // inches
    float ShadowRange = 120;
    float ShadowFadeStart = 1080;
    float ShadowDistance = 1200;
    bool ShowTrueVolume = false;
    float Falloff = 1; // soft-edge fraction of the half cone
    bool CastShadows = false;
    Mat4 View = kIdentityMatrix;
    Mat4 World = kIdentityMatrix;
    Mat4 Projection = kIdentityMatrix;
    Mat4 ViewProjection = kIdentityMatrix;
    Mat4 InverseProjection = kIdentityMatrix;
    Mat4 InverseViewProjection = kIdentityMatrix;
    Mat4 MarkerProjection = kIdentityMatrix;
    Mat4 MarkerMatrix = kIdentityMatrix;
    Box3 VolumeBounds = kEmptyBox3;
    LightShadowMap* ShadowTarget = nullptr; // from the device's pool
    ResourceRef Profile;                    // the IES profile texture, when the light has one
    float ConeScale = 0, ConeOffset = 1;
};

// The side of the square shadow map a spot of that beam (radians) and shadow range needs: 64 to
// 1024 texels in powers of two.
int LightShadowMapSize(float beamAngle, float shadowRange);
// The unit circle as 16 points in the x-z plane, and the same turned into the x-y plane.
const Vec3* LightCirclePointsXZ();
const Vec3* LightCirclePointsXY();

// Spot attenuation of a cone: factor = saturate(cos(angle to axis) x scale + offset), full
// light inside (1 - soft edge) of the half angle. A cone of 359 degrees or more is no cone.
void LightConeScaleOffset(float coneAngle, float innerFraction, float& scale, float& offset);
// The distance beyond which an emitter's light fades out: max(10 x range, 240) inches.
float LightFadeEnd(float range);
