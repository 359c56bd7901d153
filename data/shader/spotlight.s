// Spot emitters: inverse-square light ended at the range, shaped by the cone, faded with the
// camera's distance, and (shadowed variants) tested against the emitter's shadow map.
#include "utils.h"
#include "pbr.h"
#include "locallight.h"
#if SPOTLIGHT_QUAD
#include "spotlightquad.h"
#else
#include "spotlightgeom.h"
#endif

cbuffer SpotLightParms : register(b1)
{
    float4x4 gLightViewProjection;
    float4x4 gLightInverseViewProjection;
    float3 gLightPosition;
    float gInverseShadowSize;
    float3 gTowardsLight;
    float gInverseRange2;
    float3 gLightColour;
    float gSoftEdge;
    float2 gCone;
    float gFadeStart;
    float gFadeEnd;
};

Texture2D shadowMap : register(t5);
SamplerComparisonState shadowSampler : register(s1);

#if SPOTLIGHT_QUAD
ScreenOut VS(uint id : SV_VertexID)
{
    return LightTriangle(id);
}
#else
LightOut VS(float3 pos : POSITION)
{
    LightOut o;
    o.pos = SpotVolumePosition(pos, gLightInverseViewProjection, gLightPosition);
    return o;
}
#endif

float Shadow(float3 world)
{
#if SPOTLIGHT_SHADOW
    const float4 clip = mul(float4(world, 1), gLightViewProjection);
    if (clip.w <= 0)
        return 0;
    const float3 ndc = clip.xyz / clip.w;
    const float2 uv = float2(ndc.x * 0.5 + 0.5, 0.5 - ndc.y * 0.5);
    float lit = 0;
    [unroll] for (int k = 0; k < 4; ++k) {
        const float2 o = (float2(k & 1, k >> 1) - 0.5) * gInverseShadowSize;
        lit += shadowMap.SampleCmpLevelZero(shadowSampler, uv + o, ndc.z - 0.0005);
    }
    return lit * 0.25;
#else
    return 1;
#endif
}

float4 PS(float4 screenPos : SV_Position) : SV_Target
{
    const Surface s = SurfaceAt(screenPos);
    if (!s.drawn)
        return float4(0, 0, 0, 0);
    const float3 toLight = gLightPosition - s.world;
    const float d = length(toLight);
    const float3 l = toLight / max(d, 1e-3);
    const float cone = saturate(dot(l, gTowardsLight) * gCone.x + gCone.y);
    const float fade = 1 - saturate((length(gEye - gLightPosition) - gFadeStart) / max(gFadeEnd - gFadeStart, 1e-3));
    const float light = RangeAttenuation(d, gInverseRange2) * cone * fade * saturate(dot(s.normal, l));
    if (light <= 0)
        return float4(0, 0, 0, 0);
    return float4(s.albedo * gLightColour * light * Shadow(s.world), 0);
}
