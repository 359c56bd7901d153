#pragma once

// One light source of a light object as the light shaders draw it: its frame, colour, cone,
// range, shadow settings, matrices and bounds. The light object owns it and fills it.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"

struct LightShadowMap;

struct LightEmitter
{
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

// Spot attenuation of a cone: factor = saturate(cos(angle to axis) x scale + offset), full
// light inside (1 - soft edge) of the half angle. A cone of 359 degrees or more is no cone.
void LightConeScaleOffset(float coneAngle, float innerFraction, float& scale, float& offset);
// The distance beyond which an emitter's light fades out: max(10 x range, 240) inches.
float LightFadeEnd(float range);
