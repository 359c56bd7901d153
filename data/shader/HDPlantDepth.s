// High-detail plants into depth maps: swayed like their G-buffer draw, cut out by the colour
// picture's alpha and faded by the same dithering.
#include "utils.h"
#include "hdplant.h"
#define kSingleSampler 1
#include "meshtexture.h"

Texture2D gDither : register(t1);

struct DepthOut
{
    float4 pos : SV_Position;
    float2 uv : TEXCOORD0;
};

DepthOut VS(HDPlantVertex v)
{
    DepthOut o;
    o.pos = mul(HDPlantWorldPosition(v), gViewProjection);
    o.uv = MaterialUV(v.posU.w, v.normalV.w);
    return o;
}

void PS(DepthOut i)
{
    DitherFade(gDither, i.pos);
    clip(SampleMaterial(gColourTexture, i.uv).a - kAlphaCutoff);
}
