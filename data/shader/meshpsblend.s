// The plan drop shadows: each caster again, shifted along the shadow direction and lowered, in
// the shadow colour. The casters' depth hides the shadow under taller casters and under the
// caster itself; where the casters' picture shows the caster's own number nothing is drawn.
#include "utils.h"
#include "meshinc.h"

cbuffer MeshPSBlendParms : register(b1)
{
    float4x4 gWorld;        // object to world (shifted), transposed
    float4x4 gWorldToShadow; // world to the shadow picture's texture space, transposed
    float4 gShadowColour;
    float4 gCaster;          // x: 1; yzw: the caster's number as a colour
};

Texture2D casterNumbers : register(t0);
Texture2D itemTexture : register(t1);
SamplerState numberSampler : register(s0);
SamplerState itemSampler : register(s1);

struct VSOut
{
    float4 pos : SV_Position;
    float4 shadow : TEXCOORD0;
    float2 uv : TEXCOORD1;
};

VSOut VS(MeshVertex v)
{
    VSOut o;
    const float4 world = mul(float4(v.posU.xyz, 1), gWorld);
    o.pos = mul(world, gViewProjection);
    o.shadow = mul(world, gWorldToShadow);
    o.uv = float2(v.posU.w, v.normalV.w);
    return o;
}

float4 PS(VSOut i) : SV_Target
{
    if (gCaster.x > 0 && itemTexture.Sample(itemSampler, i.uv).a < 0.5)
        discard;
    // The number under this pixel, read texel by texel: filtering would mix two casters. The
    // texture matrix addresses texel centres half a texel on, as pixel centres already are.
    uint width, height;
    casterNumbers.GetDimensions(width, height);
    const float2 size = float2(width, height);
    const float2 uv = i.shadow.xy / i.shadow.w;
    const int2 texel = clamp(int2(floor(uv * size - 0.5)), int2(0, 0), int2(size) - 1);
    const float3 number = casterNumbers.Load(int3(texel, 0)).rgb;
    if (all(abs(number - gCaster.yzw) < 0.5 / 255))
        discard;
    return gShadowColour;
}
