// A pool basin's meshes add the caustic light that the caustics pass left in the refraction
// copy's alpha, in the sun's colour.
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
    return float4(gSunColour * light * 0.25, 0);
}
