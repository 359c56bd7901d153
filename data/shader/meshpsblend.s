// The plan drop shadows' shading: a receiving mesh is darkened where the silhouette depth
// lies above it.
#include "utils.h"
#include "meshinc.h"

cbuffer MeshPSBlendParms : register(b1)
{
    float4x4 gObjectToScreen; // object to the plan view's clip space, transposed
    float4x4 gObjectToShadow; // object to the shadow depth's texture space, transposed
    float4 gShadowColour;     // rgb and opacity
    float4 gShadowParms;      // x: depth bias
};

Texture2D shadowDepth : register(t0);
Texture2D itemTexture : register(t1);
SamplerState shadowSampler : register(s0);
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
    const float4 p = float4(v.posU.xyz, 1);
    o.pos = mul(p, gObjectToScreen);
    o.shadow = mul(p, gObjectToShadow);
    o.uv = float2(v.posU.w, v.normalV.w);
    return o;
}

float4 PS(VSOut i) : SV_Target
{
    const float3 s = i.shadow.xyz / i.shadow.w;
    const float caster = shadowDepth.Sample(shadowSampler, s.xy).r;
    const float shadowed = s.z - gShadowParms.x > caster ? 1 : 0;
    return float4(gShadowColour.rgb, shadowed * gShadowColour.a);
}
