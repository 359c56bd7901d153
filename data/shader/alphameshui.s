// Transparent meshes of the interface: their colour, lightly shaded so shapes read, blended by
// alpha over everything.
#include "utils.h"
#include "pbr.h"
#include "alphalit.h"

AlphaOut VS(MeshInstanceVertex v)
{
    return AlphaVS(v);
}

float4 PS(AlphaOut i, bool front : SV_IsFrontFace) : SV_Target
{
    const float4 c = gColour * SampleMaterial(gColourTexture, i.uv);
    float3 n = normalize(i.normal);
    if (!front)
        n = -n;
    const float shade = 0.75 + 0.25 * saturate(dot(n, normalize(gSunDirection)));
    return float4(c.rgb * shade, c.a);
}
