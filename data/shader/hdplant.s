// High-detail plants into the G-buffer: swayed by the wind, cut out by the colour picture's
// alpha, faded by dithering, double-sided leaves lit as their own fronts.
#include "utils.h"
#include "hdplant.h"
#define kSingleSampler 1
#include "meshtexture.h"

Texture2D gBumpTexture : register(t1);
Texture2D gSecondTexture : register(t2);
Texture2D gDither : register(t3);

struct VSOut
{
    float4 pos : SV_Position;
    float3 normal : NORMAL;
    float2 uv : TEXCOORD0;
    float depth : TEXCOORD1;
    float info : TEXCOORD2;
};

VSOut VS(HDPlantVertex v)
{
    VSOut o;
    const float4 world = HDPlantWorldPosition(v);
    o.pos = mul(world, gViewProjection);
    o.normal = HDPlantWorldNormal(v);
    o.uv = MaterialUV(v.posU.w, v.normalV.w);
    o.depth = LinearDepth(mul(world, gView).z);
    o.info = v.info.x;
    return o;
}

GBufferOut PS(VSOut i, bool front : SV_IsFrontFace)
{
    DitherFade(gDither, i.pos);
    const float4 picture = SampleMaterial(gColourTexture, i.uv);
    clip(picture.a - kAlphaCutoff);
    float3 n = normalize(i.normal);
    if (!front)
        n = -n;
    GBufferOut o = MakeGBuffer(i.depth, gColour * picture, n);
    o.materialA.w = i.info;
    o.materialB.xyz *= SampleMaterial(gSecondTexture, i.uv).rgb;
    return o;
}
