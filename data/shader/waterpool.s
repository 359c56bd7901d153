// Pool and pond water, lit into the HDR light target: the scene beneath seen through the water
// (refracted by the waves, caustic light from the copy's alpha) and dimmed by what the water
// absorbs on the way, the reflections and the sky's probe by the viewing angle, the sun's glint
// where its shadow does not fall.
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

// Clear water's absorption per inch of path, red to blue: red is lost first, so that a white
// floor some feet down shows the water's blue-green (about 1/e in 88 inches for red, 560 for
// green, 1250 for blue).
static const float3 kAbsorption = float3(0.0114, 0.00178, 0.0008);
// Paths beyond this are as dark as it makes them: the depth behind the water may be the far
// plane's.
static const float kLongestPath = 1200;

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
    const float far = gProjection._43 / (1 - gProjection._33);
    float4 below = gRefraction.Sample(gClamp, bent);
    float behind = gLinearDepth.Sample(gClamp, bent).r * far;
    // What lies in front of the water must not be pulled into it.
    if (behind < i.depth) {
        below = gRefraction.Sample(gClamp, screen);
        behind = gLinearDepth.Sample(gClamp, screen).r * far;
    }
    // The view ray's length in the water, from the depths along it, and the depth it reaches,
    // which the light falling on what is seen there came down through.
    const float inWater = max(behind - i.depth, 0) * length(gEye - i.world) / max(i.depth, 1);
    const float path = min(inWater * (1 + abs(toEye.y)), kLongestPath);
    const float3 kept = exp(-kAbsorption * path);
    const float lit = max(SunShadowAt(i.world, gShadow0, gShadow1, gShadow2, gShadow3, gShadowCompare), 0);
    // The caustics brighten and darken the lit scene beneath about its own light (the copy's
    // alpha holds the pattern less its mean).
    const float3 caustics = below.rgb * below.a * lit * 1.2;
    const float3 through = (below.rgb + caustics) * kept * gWaterColour.rgb;
    const float3 mirrored = gReflection.Sample(gClamp, bent).rgb;
    const float3 sky = gProbe.Sample(gWrap, reflect(-toEye, n)).rgb;
    const float f = WaterFresnel(n, toEye);
    const float3 reflection = max(mirrored, sky * 0.5);
    // The sun is mirrored as the sky is, by the water's share at this angle (a fiftieth seen
    // from above, not all of it), and its small disc only by the facets turned nearly straight
    // at it: sparkles on the waves, not a glare over the whole surface when the sun stands high.
    const float3 h = normalize(gSunDirection + toEye);
    const float glint = pow(saturate(dot(n, h)), 1000) * lit * f;
    return float4(lerp(through, reflection, f) + gSunColour * glint, 1);
}
