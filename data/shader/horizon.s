// The distant ground: a strip at the horizon with the terrain's picture under the haze, opaque
// at its foot and fading into the sky at its top; snow whitens it.
#include "utils.h"

cbuffer HorizonParms : register(b1)
{
    float4x4 stripMatrix;
    float4 snow; // x: the snow level 0..1
};

Texture2D groundPicture : register(t0);
SamplerState clampSampler : register(s0);
SamplerState wrapSampler : register(s1);

ScreenOut VS(QuadIn i)
{
    ScreenOut o;
    o.pos = mul(float4(i.pos.xy, 0, 1), stripMatrix);
    o.uv = i.uv;
    return o;
}

float4 PS(ScreenOut i) : SV_Target
{
    const float3 ground = groundPicture.Sample(wrapSampler, i.uv * float2(64, 1)).rgb;
    const float3 haze = float3(0.42, 0.46, 0.40);
    float3 c = lerp(haze, haze * ground, 0.5);
    c = lerp(c, float3(0.85, 0.87, 0.9), saturate(snow.x));
    // The strip is copied to the picture unlit like the sky: it takes the hour's light itself.
    // The hour's light colours carry pi with their intensities, as in the sun pass.
    c *= saturate((gAmbientColour * 1.2 + gSunColour * saturate(gSunDirection.y) * 0.2) * 0.31830989);
    // v runs from the strip's top (0) to its foot (1).
    const float alpha = smoothstep(0.0, 0.6, i.uv.y);
    return float4(c, alpha);
}
