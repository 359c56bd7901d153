// Plan quads (embedded documents, plan sprites): the screen quad placed by the item's matrix,
// its picture tinted by the item's float4.
#ifndef PLANQUAD_H
#define PLANQUAD_H

cbuffer PlanQuadParms : register(b1)
{
    float4x4 gQuadTransform;
    float4 gQuadValue;
};

Texture2D quadPicture : register(t0);
SamplerState quadSampler : register(s0);

ScreenOut VS(QuadIn i)
{
    ScreenOut o;
    o.pos = mul(float4(i.pos, 1), gQuadTransform);
    o.uv = i.uv;
    return o;
}

#endif
