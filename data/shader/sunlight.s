// The sun, sky and ambient light of every drawn pixel into the light target; the stencil keeps
// it to drawn pixels, so the sky the colour target held stays as copied.
#include "utils.h"
#include "pbr.h"

cbuffer SunlightParms : register(b1)
{
    float2 gJitter;
    float gGIStrength;
    float gProbeMips;
    float gAmbientFactor;
};

Texture2D colourTarget : register(t0);
Texture2D normalTarget : register(t1);
Texture2D materialA : register(t2);
Texture2D materialB : register(t3);
Texture2D depthTarget : register(t4);
Texture2D shadowMask : register(t5);
SamplerState clampSampler : register(s0);
SamplerState wrapSampler : register(s1);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    const int3 p = int3(i.pos.xy, 0);
    const float4 albedo = colourTarget.Load(p);
    const float3 n = normalize(normalTarget.Load(p).xyz * 2 - 1);
    const float4 mask = shadowMask.Load(p);
    const float shadow = mask.r;
    const float occlusion = 1 - mask.g; // green: the ambient occlusion term
    const float3 l = normalize(gSunDirection);
    const float diffuse = saturate(dot(n, l));
    // The sky light comes from above: faces turned down see the ground's darker bounce.
    const float sky = 0.6 + 0.4 * n.y;
    const float3 light = gSunColour * diffuse * shadow + gAmbientColour * sky * occlusion * gAmbientFactor;
    return float4(LinearFromStored(albedo.rgb) * light, 1);
}
