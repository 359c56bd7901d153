// Spa foam over the pool water: the foam picture churned by the ripple state, lit by the sun
// where it is not in shadow, blended by its own alpha.
#include "utils.h"
#include "sunshadow.h"

cbuffer WaterSpaParms : register(b2)
{
    float4 gSimPlacement;
    float2 gSimInverseExtent;
    float gWaveScale;
    float gSpa0;
};

Texture2D gFoam : register(t0);
Texture2D gRipples : register(t1);
Texture2D gLinearDepth : register(t2);
Texture2D gShadow0 : register(t3);
Texture2D gShadow1 : register(t4);
Texture2D gShadow2 : register(t5);
Texture2D gShadow3 : register(t6);
SamplerState gWrap : register(s0);
SamplerState gClamp : register(s1);
SamplerComparisonState gShadowCompare : register(s2);

struct SpaVertex
{
    float3 pos : POSITION;
    float2 uv : UV;
};

struct SpaOut
{
    float4 pos : SV_Position;
    float3 world : TEXCOORD0;
    float2 uv : TEXCOORD1;
    float2 simUv : TEXCOORD2;
};

SpaOut VS(SpaVertex v)
{
    SpaOut o;
    o.pos = mul(float4(v.pos, 1), gViewProjection);
    o.world = v.pos;
    o.uv = v.pos.xz / 60;
    o.simUv = (v.pos.xz - gSimPlacement.xy) * gSimInverseExtent;
    return o;
}

float4 PS(SpaOut i) : SV_Target0
{
    const float churn = gRipples.Sample(gClamp, i.simUv).r;
    const float4 a = gFoam.Sample(gWrap, i.uv + float2(gTime * 0.05, churn * 0.1));
    const float4 b = gFoam.Sample(gWrap, i.uv * 1.3 - float2(gTime * 0.04, 0));
    const float foam = saturate((a.a + b.a) * 0.5 * saturate(gWaveScale));
    const float lit = max(SunShadowAt(i.world, gShadow0, gShadow1, gShadow2, gShadow3, gShadowCompare), 0);
    return float4((gSunColour * lit + gAmbientColour) * 0.8, foam);
}
