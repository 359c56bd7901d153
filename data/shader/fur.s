// Fur: kFurPass 0 the base surface, kFurPass 1 the shells pushed out along the normal. The
// layer's constants: gColour.x the shell's offset, gColour.w its strength (1 for the base);
// the dither picture (t3) thins the strands towards the tips.
#include "utils.h"
#include "skin.h"

Texture2D gDither : register(t3);

SkinVSOut VS(SkinVertex v)
{
    return SkinVS(v, gColour.x);
}

GBufferOut PS(SkinVSOut i)
{
    const float4 picture = SampleMaterial(gColourTexture, i.uv);
#if kFurPass == 0
    clip(picture.a - kAlphaCutoff);
    return SkinGBuffer(i, float4(picture.rgb, 1));
#else
    uint width, height;
    gDither.GetDimensions(width, height);
    const float noise = width > 0 ? gDither.Load(int3(int2(i.pos.xy) % int2(width, height), 0)).r : 0.5;
    const float strength = gColour.w * picture.a;
    clip(strength - noise * 0.5);
    return SkinGBuffer(i, float4(picture.rgb, strength));
#endif
}
