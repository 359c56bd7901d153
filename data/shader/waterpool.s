// Pool and pond water, lit into the HDR light target: the scene beneath seen through the water
// (refracted by the waves, caustic light from the copy's alpha), the reflections and the sky's
// probe by the viewing angle, the sun's glint where its shadow does not fall.
#include "utils.h"
#include "sunshadow.h"
#include "water.h"

cbuffer WaterPoolParms : register(b2)
{
    float4 gWaterColour;
    float4 gSimPlacement;
    float2 gSimInverseExtent;
    float2 gWaves; // amplitude, frequency
    float gWaveScale;
    float gPool0, gPool1, gPool2;
};

Texture2D gRefraction : register(t0);
Texture2D gReflection : register(t1);
TextureCube gProbe : register(t2);
Texture2D gWaveTexture : register(t3);
Texture2D gRipples : register(t4);
Texture2D gLinearDepth : register(t5);
Texture2D gShadow0 : register(t6);
Texture2D gShadow1 : register(t7);
Texture2D gShadow2 : register(t8);
Texture2D gShadow3 : register(t9);
Texture2D gPoolMask : register(t10);
SamplerState gWrap : register(s0);
SamplerState gClamp : register(s1);
SamplerComparisonState gShadowCompare : register(s2);

struct PoolVertex
{
    float3 pos : POSITION;
    float2 uv : UV;
};

struct PoolOut
{
    float4 pos : SV_Position;
    float3 world : TEXCOORD0;
    float2 uv : TEXCOORD1;
    float2 simUv : TEXCOORD2;
    float depth : TEXCOORD3;
};

PoolOut VS(PoolVertex v)
{
    PoolOut o;
    o.pos = mul(float4(v.pos, 1), gViewProjection);
    o.world = v.pos;
    o.uv = v.pos.xz / 240;
    o.simUv = (v.pos.xz - gSimPlacement.xy) * gSimInverseExtent;
    o.depth = mul(float4(v.pos, 1), gView).z;
    return o;
}

float4 PS(PoolOut i) : SV_Target0
{
    const float2 screen = i.pos.xy * gScreen.zw;
    const float3 n = WaterNormal(gWaveTexture, gWrap, gRipples, gClamp, i.uv, i.simUv, gWaves.x * gWaveScale,
                                 max(gWaves.y, 0.25), gTime);
    const float3 toEye = normalize(gEye - i.world);
    // The refraction leans with the waves, less where the pool is shallow (the mask blurs off
    // toward the edge).
    const float inside = saturate(gPoolMask.Sample(gClamp, screen).g * 4);
    const float2 bent = screen + n.xz * 0.03 * inside;
    float4 below = gRefraction.Sample(gClamp, bent);
    // What lies in front of the water must not be pulled into it.
    if (gLinearDepth.Sample(gClamp, bent).r * (gProjection._43 / (1 - gProjection._33)) < i.depth)
        below = gRefraction.Sample(gClamp, screen);
    const float lit = max(SunShadowAt(i.world, gShadow0, gShadow1, gShadow2, gShadow3, gShadowCompare), 0);
    const float3 caustics = gSunColour * below.a * lit * 0.6;
    const float3 through = below.rgb * gWaterColour.rgb + caustics * gWaterColour.rgb;
    const float3 mirrored = gReflection.Sample(gClamp, bent).rgb;
    const float3 sky = gProbe.Sample(gWrap, reflect(-toEye, n)).rgb;
    const float f = WaterFresnel(n, toEye);
    const float3 reflection = max(mirrored, sky * 0.5);
    const float3 h = normalize(gSunDirection + toEye);
    const float glint = pow(saturate(dot(n, h)), 200) * lit;
    return float4(lerp(through, reflection, f) + gSunColour * glint, 1);
}
