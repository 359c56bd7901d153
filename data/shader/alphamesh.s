// Transparent design meshes (glass, clear materials): forward-lit, written premultiplied so
// that the list's blend (one, inverse source alpha) lays them over the light behind.
#include "utils.h"
#include "pbr.h"
#include "alphalit.h"

AlphaOut VS(MeshInstanceVertex v)
{
    return AlphaVS(v);
}

float4 PS(AlphaOut i, bool front : SV_IsFrontFace) : SV_Target
{
    const float4 c = AlphaLit(i, front);
    // The colour's own alpha is dropped under a material scalar of 1: the material's opacity
    // comes in the block's spare word instead, times the picture's.
    const float coverage = saturate(asfloat(gPadding) * SampleMaterial(gColourTexture, i.uv).a);
    return float4(c.rgb * coverage, coverage);
}
