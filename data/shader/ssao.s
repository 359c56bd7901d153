// Screen-space ambient occlusion over the linear depth and normals: samples on a hemisphere of
// the settings' radius about each pixel, each occluding by how far it lies behind the surface
// the depth target shows there. The term goes into the green channel of the shadow mask.
#include "utils.h"

cbuffer SSAOSettings : register(b1)
{
    float gRadius;
    float gShadowMultiplier;
    float gShadowPower;
    float gShadowClamp;
    float gHorizonAngleThreshold;
    float gFadeOutFrom;
    float gFadeOutTo;
    int gQualityLevel;
    float gAdaptiveQualityLimit;
    int gBlurPassCount;
    float gSharpness;
    float gTemporalAngleOffset;
    float gTemporalRadiusOffset;
    float gDetailShadowStrength;
};

Texture2D depthTarget : register(t0);
Texture2D normalTarget : register(t1);
SamplerState pointSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float FarPlane()
{
    return gProjection._43 / (1 - gProjection._33);
}

float3 ViewAt(float2 uv)
{
    const float depth = depthTarget.SampleLevel(pointSampler, uv, 0).r;
    const float4 clip = float4(uv.x * 2 - 1, 1 - uv.y * 2, 1, 1);
    float4 ray = mul(clip, gInverseProjection);
    ray.xyz /= ray.w;
    return ray.xyz * (depth * FarPlane() / ray.z);
}

float4 PS(ScreenOut i) : SV_Target
{
    const float depth = depthTarget.SampleLevel(pointSampler, i.uv, 0).r;
    if (depth >= 0.999999)
        return float4(1, 0, 1, 0);
    const float3 p = ViewAt(i.uv);
    const float3 n = normalize(mul(float4(normalTarget.SampleLevel(pointSampler, i.uv, 0).xyz * 2 - 1, 0), gView).xyz);
    // A fixed per-pixel rotation of the sample pattern, so the noise is stable from frame to frame.
    const float angle = frac(sin(dot(floor(i.pos.xy), float2(12.9898, 78.233))) * 43758.5453) * 6.2831853;
    const int count = gQualityLevel >= 1 ? 12 : 6;
    float occlusion = 0;
    [loop] for (int k = 0; k < count; ++k) {
        const float t = (k + 0.5) / count;
        const float a = angle + k * 2.3999632;
        const float r = gRadius * sqrt(t);
        float3 s = float3(cos(a) * r, sin(a) * r, 0);
        // Into the hemisphere about the normal.
        const float3 tangent = normalize(abs(n.y) < 0.99 ? cross(n, float3(0, 1, 0)) : cross(n, float3(1, 0, 0)));
        const float3 bitangent = cross(n, tangent);
        const float3 q = p + tangent * s.x + bitangent * s.y + n * (gRadius * 0.5 * (1 - t));
        const float4 clip = mul(float4(q, 1), gProjection);
        const float2 uv = float2(clip.x / clip.w * 0.5 + 0.5, 0.5 - clip.y / clip.w * 0.5);
        const float3 seen = ViewAt(uv);
        const float3 v = seen - p;
        const float dist = length(v);
        const float cosine = dot(v, n) / max(dist, 1e-4);
        if (seen.z < q.z - 0.5 && cosine > gHorizonAngleThreshold)
            occlusion += saturate(1 - dist / (gRadius * 2)) * cosine;
    }
    // A plane meeting the surface at a right angle hides about half the weighted samples: that
    // corner takes the full strength.
    occlusion = pow(saturate(occlusion / count * 4), gShadowPower) * gShadowMultiplier * gDetailShadowStrength;
    occlusion = min(saturate(occlusion), gShadowClamp);
    occlusion *= 1 - saturate((p.z - gFadeOutFrom) / (gFadeOutTo - gFadeOutFrom));
    return float4(1, occlusion, 1, 0);
}
