// The body of the depth programs of mesh items (shadow and snow depth maps): depth only, but
// the colour picture's clear texels cut holes, so leaves and fences cast their true shadows.
// The depth passes bind the colour picture at t0 (the dither picture at t1) and one sampler.
#ifndef MESHCUTOUT_H
#define MESHCUTOUT_H

#define kSingleSampler 1
#include "meshtexture.h"

Texture2D gDitherTexture : register(t1);

struct CutoutOut
{
    float4 pos : SV_Position;
    float2 uv : TEXCOORD0;
};

CutoutOut VS(MeshInstanceVertex v)
{
    CutoutOut o;
    o.pos = mul(InstanceWorldPosition(v), gViewProjection);
    o.uv = MaterialUV(v.posU.w, v.normalV.w);
    return o;
}

void PS(CutoutOut i)
{
    // A level in mid cross-fade casts the share of its shadow that it covers on screen.
    FadeByDither(gDitherTexture, i.pos);
    clip(SampleMaterial(gColourTexture, i.uv).a - kAlphaCutoff);
}

#endif
