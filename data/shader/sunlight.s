// The sun, sky and ambient light of every drawn pixel into the light target; the stencil keeps
// it to drawn pixels, so the sky the colour target held stays as copied.
#include "utils.h"
#include "pbr.h"
#include "gbuffer.h"

cbuffer SunlightParms : register(b1)
{
    float2 gJitter;
    float gGIStrength;
    float gProbeMips;
    float gAmbientFactor;
};

Texture2D shadowMask : register(t5);
SamplerState wrapSampler : register(s1);

float4 PS(ScreenOut i) : SV_Target
{
    const int3 p = int3(i.pos.xy, 0);
    float4 albedo;
    float3 n;
    SurfaceAt(p, albedo, n);
    const float4 mask = shadowMask.Load(p);
    const float shadow = mask.r;
    const float occlusion = 1 - mask.g; // green: the ambient occlusion term
    const float3 l = normalize(gSunDirection);
    const float diffuse = saturate(dot(n, l));
    // The sky light comes from above: faces turned down see the ground's darker bounce.
    const float sky = 0.6 + 0.4 * n.y;
    const float3 light = gSunColour * diffuse * shadow + gAmbientColour * sky * occlusion * gAmbientFactor;
    return float4(albedo.rgb * light, 1);
}
