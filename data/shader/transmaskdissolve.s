// The dissolve: each piece's grain picture against the value (2 x progress - 1) decides which
// of its pixels have turned over.
#include "utils.h"

cbuffer TransMaskParms : register(b1)
{
    float4x4 gPieceTransform;
    float gValue;
    float gUnusedTrans0, gUnusedTrans1, gUnusedTrans2;
};

Texture2D grain : register(t0);
SamplerState grainSampler : register(s0);

ScreenOut VS(QuadIn i)
{
    ScreenOut o;
    o.pos = mul(float4(i.pos, 1), gPieceTransform);
    o.uv = i.uv;
    return o;
}

float4 PS(ScreenOut i) : SV_Target
{
    const float g = grain.Sample(grainSampler, i.uv).r;
    const float turned = saturate((g + gValue) * 8 + 0.5);
    return float4(turned, turned, turned, 1);
}
