// Hair in two passes: kHairPass 0 the strands' solid cores into the G-buffer (cut out by the
// picture's alpha), kHairPass 1 their soft edges blended over them by that alpha.
#include "utils.h"
#include "skin.h"

SkinVSOut VS(SkinVertex v)
{
    return SkinVS(v, 0);
}

GBufferOut PS(SkinVSOut i)
{
    const float4 picture = SampleMaterial(gColourTexture, i.uv);
    const float4 c = gColour * picture;
#if kHairPass == 0
    clip(picture.a - kAlphaCutoff);
    return SkinGBuffer(i, float4(c.rgb, 1));
#else
    // The strands fade in by their picture's alpha and the material's.
    clip(c.a - 1.0 / 255);
    GBufferOut o = SkinGBuffer(i, c);
    o.normal.w = c.a;
    o.materialA.w = c.a;
    return o;
#endif
}
