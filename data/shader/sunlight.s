// The sun, sky and ambient light of every drawn pixel into the light target; the stencil keeps
// it to drawn pixels, so the sky the colour target held stays as copied.
#include "utils.h"
#include "pbr.h"
#include "gbuffer.h"

static const float kInvPi = 0.31830989;

cbuffer SunlightParms : register(b1)
{
    float2 gJitter;
    float gGIStrength;
    float gProbeMips;
    float gAmbientFactor;
};

Texture2D shadowMask : register(t5);
Texture2D brdfLookup : register(t6);
Texture2D giResult : register(t7);
TextureCube environment : register(t8);
TextureCube irradiance : register(t9);
SamplerState wrapSampler : register(s1);

// How much of the sky's light reaches a face turned towards n, relative to a face turned straight
// up, from the irradiance cube's brightness alone: the hour's ambient colour already is the
// sky's colour (its colour temperature), so the cube's own blue must not tint it a second time.
// Without the cube (black) 1.
float IrradianceLevel(float3 n)
{
    const float level = Luminance(irradiance.SampleLevel(clampSampler, float3(0, 1, 0), 0).rgb);
    if (level < 1e-4)
        return 1;
    return Luminance(irradiance.SampleLevel(clampSampler, n, 0).rgb) / level;
}

float4 PS(ScreenOut i) : SV_Target
{
    const int3 p = int3(i.pos.xy, 0);
    float4 albedo;
    float3 n;
    SurfaceAt(p, albedo, n);
    const float4 mask = shadowMask.Load(p);
    const float shadow = mask.r;
    const float occlusion = 1 - mask.g; // green: the ambient occlusion term
    const float4 matA = materialA.Load(p);
    const float4 matB = materialB.Load(p);
    const float metal = saturate(matA.r);
    const float roughness = saturate(matB.b);

    const float depth = depthTarget.Load(p).r;
    const float3 world = mul(float4(ViewPositionAt(i.uv, depth), 1), gCameraWorld).xyz;
    const float3 v = normalize(gEye - world);
    const float nv = saturate(dot(n, v));

    // Pictures (green of the first material target) take the sun and sky as the ground under
    // them does, whichever way they face.
    const float3 lit = matA.g > 0.5 ? float3(0, 1, 0) : n;
    const float3 l = normalize(gSunDirection);
    const float diffuse = saturate(dot(lit, l));
    // The sky light comes from above: faces turned down see the ground's darker bounce.
    const float sky = 0.6 + 0.4 * lit.y;
    const float3 ambient = gAmbientColour * sky * IrradianceLevel(lit) * occlusion * gAmbientFactor;

    // Reflections of the environment: the prefiltered cube's level by roughness, scaled by the
    // split-sum lookup. The cube gives the sky's shape; its light is the hour's sky light (the
    // ambient colour over pi is the radiance of a sky of that irradiance), so the reflection
    // darkens with the hour and takes its colour as the diffuse sky light does.
    uint size, height, levels;
    environment.GetDimensions(0, size, height, levels);
    const float3 r = reflect(-v, n);
    const float lod = roughness * float(max(levels, 1u) - 1);
    const float3 up = environment.SampleLevel(clampSampler, float3(0, 1, 0), float(max(levels, 1u) - 1)).rgb;
    const float skyLevel = max(Luminance(up), 1e-4);
    const float reflectedLevel = Luminance(environment.SampleLevel(clampSampler, r, lod).rgb) / skyLevel;
    const float2 ab = brdfLookup.SampleLevel(clampSampler, float2(nv, roughness), 0).rg;
    const float3 f0 = lerp(float3(0.04, 0.04, 0.04), albedo.rgb, metal);
    const float3 specular = saturate(f0 * ab.x + ab.y);

    // A matte surface reflects 1 / pi of the light falling on it; the hour's presets carry their
    // intensities times pi, so a white face under the sun shows the preset's own intensity. What
    // the surface reflects as a mirror it does not also scatter.
    const float3 diffuseColour = albedo.rgb * (1 - metal) * (1 - specular);
    float3 light = diffuseColour * (gSunColour * diffuse * shadow + ambient) * kInvPi;
    light += gAmbientColour * kInvPi * reflectedLevel * specular * occlusion * gAmbientFactor;

    // Surfaces that give their own light (a lit room behind a window, a lit bulb) show their
    // colour by the share the emissive channel holds, whatever the hour.
    light += albedo.rgb * saturate(matB.w);
    // Light bounced from lit surfaces, as far as the accumulation has got.
    light += albedo.rgb * giResult.Load(p).rgb * gGIStrength;
    // A NaN would spread through every blur of the chain.
    return float4(any(isnan(light)) ? float3(0, 0, 0) : light, 1);
}
