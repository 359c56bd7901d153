// A border mesh laid along a region's edge on the ground (draped, so it already follows the
// tile), textured through its own matrix and tinted by its vector.
#include "utils.h"
#include "meshinc.h"
#include "tileinc.h"

cbuffer BorderParms : register(b2)
{
    float4 gBorderU;
    float4 gBorderV;
    float3 gBorderTint;
    float gBorderDim;
};

Texture2D borderTexture : register(t3);

struct VSOut
{
    float4 pos : SV_Position;
    float3 normal : NORMAL;
    float2 uv : TEXCOORD0;
    float depth : TEXCOORD1;
};

VSOut VS(MeshVertex v)
{
    VSOut o;
    const float4 world = float4(v.posU.xyz, 1);
    o.pos = mul(world, gViewProjection);
    o.normal = v.normalV.xyz;
    o.uv = float2(dot(world, gBorderU), dot(world, gBorderV));
    o.depth = LinearDepth(mul(world, gView).z);
    return o;
}

GBufferOut PS(VSOut i)
{
    float4 colour = borderTexture.Sample(anisoSampler, i.uv);
    colour.rgb = lerp(colour.rgb * gBorderTint, float3(0, 0, 0), gBorderDim);
    colour.a = 1;
    return MakeGBuffer(i.depth, colour, i.normal);
}
