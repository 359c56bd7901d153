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
    return float4(c.rgb * c.a, c.a);
}
