// Mirror surfaces: the reflection the mirror pass composited into the colour copy target, seen
// at the pixel, tinted by the mirror's colour and blended by its alpha.
#include "utils.h"
#include "pbr.h"
#include "alphalit.h"

AlphaOut VS(MeshInstanceVertex v)
{
    return AlphaVS(v);
}

float4 PS(AlphaOut i) : SV_Target
{
    const float2 uv = i.pos.xy * gScreen.zw;
    const float3 reflection = gAlphaSecond.Sample(gClampSampler, uv).rgb;
    const float4 c = gColour * SampleMaterial(gColourTexture, i.uv);
    return float4(reflection * c.rgb, c.a);
}
