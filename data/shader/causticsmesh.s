// A pool basin's meshes add the bright lines of the caustic light that the caustics pass left
// in the refraction copy's alpha (about the pattern's mean), in the sun's colour.
#include "utils.h"
#include "meshinc.h"

Texture2D gRefraction : register(t0);
SamplerState gClamp : register(s0);

float4 VS(MeshVertex v) : SV_Position
{
    return mul(float4(v.posU.xyz, 1), gViewProjection);
}

float4 PS(float4 pos : SV_Position) : SV_Target0
{
    const float light = gRefraction.Sample(gClamp, pos.xy * gScreen.zw).a;
    return float4(gSunColour * max(light, 0) * 0.25, 0);
}
