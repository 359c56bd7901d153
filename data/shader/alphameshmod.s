// Tinting transparent meshes: their colour multiplies the light behind them.
#include "utils.h"
#include "pbr.h"
#include "alphalit.h"

AlphaOut VS(MeshInstanceVertex v)
{
    return AlphaVS(v);
}

float4 PS(AlphaOut i) : SV_Target
{
    const float4 c = gColour * SampleMaterial(gColourTexture, i.uv);
    // Full coverage tints by the colour, none leaves the light.
    return float4(lerp(float3(1, 1, 1), c.rgb, c.a), 1);
}
