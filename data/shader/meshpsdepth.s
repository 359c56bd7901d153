// The silhouettes of the plan drop shadows: each caster into the casters' depth and, as the
// colour of its number, into the casters' picture. Texels of the item's picture more transparent
// than half cast nothing, so that leaves and fences cast their holes.
#include "utils.h"
#include "meshinc.h"

cbuffer MeshPSDepthParms : register(b1)
{
    float4x4 gWorld; // object to world, transposed
    float4 gCaster;  // x: 1; yzw: the caster's number as a colour
};

Texture2D itemTexture : register(t0);
SamplerState itemSampler : register(s0);

struct VSOut
{
    float4 pos : SV_Position;
    float2 uv : TEXCOORD0;
};

VSOut VS(MeshVertex v)
{
    VSOut o;
    o.pos = mul(mul(float4(v.posU.xyz, 1), gWorld), gViewProjection);
    o.uv = float2(v.posU.w, v.normalV.w);
    return o;
}

float4 PS(VSOut i) : SV_Target
{
    if (gCaster.x > 0 && itemTexture.Sample(itemSampler, i.uv).a < 0.5)
        discard;
    return float4(gCaster.yzw, 1);
}
