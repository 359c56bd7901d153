// Plan quads (embedded documents, plan sprites): the screen quad placed by the item's matrix,
// its picture tinted (a sprite) or keyed and blended (an embedded document) by the item's
// float4. A quad whose matrix places it in the design (an embedded document lying on the
// ground) defines PLANQUAD_IN_DESIGN and goes through the view's projection; a sprite's matrix
// is in clip space already.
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
#ifdef PLANQUAD_IN_DESIGN
    o.pos = mul(mul(float4(i.pos, 1), gQuadTransform), gViewProjection);
#else
    o.pos = mul(float4(i.pos, 1), gQuadTransform);
#endif
    o.uv = i.uv;
    return o;
}

#endif
