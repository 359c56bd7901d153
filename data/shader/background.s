// The backdrop of catalog previews: the studio picture behind the character, and a level floor
// lit by the sun and ambient light, darkened where the sun's shadow cascades say it is shaded.
#include "utils.h"
#include "sunshadow.h"

cbuffer BackgroundParms : register(b1)
{
    float4x4 quadMatrix;
};

Texture2D backdrop : register(t0);
Texture2D cascade0 : register(t1);
Texture2D cascade1 : register(t2);
Texture2D cascade2 : register(t3);
Texture2D cascade3 : register(t4);
SamplerState clampSampler : register(s0);
SamplerComparisonState shadowSampler : register(s1);

struct BackgroundOut
{
    float4 pos : SV_Position;
    float2 uv : TEXCOORD0;
    float3 world : TEXCOORD1;
    float floorFlag : TEXCOORD2;
};

BackgroundOut VS(QuadIn i)
{
    BackgroundOut o;
    const float4 world = mul(float4(i.pos.xy, 0, 1), quadMatrix);
    o.pos = mul(world, gViewProjection);
    o.uv = i.uv;
    o.world = world.xyz;
    // A quad whose own up axis gained no height lies flat: the floor.
    o.floorFlag = abs(mul(float4(0, 1, 0, 0), quadMatrix).y) < 1e-3 ? 1 : 0;
    return o;
}

float4 PS(BackgroundOut i) : SV_Target
{
    if (i.floorFlag < 0.5)
        return float4(backdrop.Sample(clampSampler, i.uv).rgb, 1);
    const float lit = SunShadowAt(i.world, cascade0, cascade1, cascade2, cascade3, shadowSampler);
    // The hour's light colours carry pi with their intensities, as in the sun pass.
    const float3 light = (gAmbientColour + gSunColour * saturate(gSunDirection.y) * lit) * 0.31830989;
    return float4(float3(0.55, 0.55, 0.55) * light, 1);
}
