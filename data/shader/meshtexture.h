// The material's colour picture as the mesh programs read it: the texture rows place it, the
// material's clamp flag stops it repeating past its edges, and its alpha cuts out.
#ifndef MESHTEXTURE_H
#define MESHTEXTURE_H

#include "meshparms.h"

Texture2D gColourTexture : register(t0);
SamplerState gWrapSampler : register(s0);
// Bound beside the repeating sampler by the colour passes; the depth passes bind only s0.
#ifndef kSingleSampler
SamplerState gClampSampler : register(s1);
#endif

static const float kAlphaCutoff = 0.5;

float2 MaterialUV(float u, float v)
{
    const float4 uv = float4(u, v, 0, 1);
    return float2(dot(gMaterialU, uv), dot(gMaterialV, uv));
}

float4 SampleMaterial(Texture2D picture, float2 uv)
{
#ifdef kSingleSampler
    return picture.Sample(gWrapSampler, uv);
#else
    const float4 repeated = picture.Sample(gWrapSampler, uv);
    const float4 clamped = picture.Sample(gClampSampler, uv);
    return gTextureMode != 0 ? clamped : repeated;
#endif
}

#endif
