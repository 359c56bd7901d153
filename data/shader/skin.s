// Skinned mesh parts into the G-buffer, opaque, cut out by their picture's alpha.
#include "utils.h"
#include "skin.h"

SkinVSOut VS(SkinVertex v)
{
    return SkinVS(v, 0);
}

GBufferOut PS(SkinVSOut i)
{
    const float4 picture = SampleMaterial(gColourTexture, i.uv);
    clip(picture.a - kAlphaCutoff);
    return SkinGBuffer(i, float4((gColour * picture).rgb, 1));
}
