// Lays the incoming view of a transition over the frame: the mask becomes the alpha of the
// shader's blend, so where it is 0 the outgoing frame stays and where it is 1 the incoming
// view shows.
#include "utils.h"

Texture2D incoming : register(t0);
Texture2D mask : register(t1);
SamplerState blendSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    const float3 colour = incoming.Sample(blendSampler, i.uv).rgb;
    return float4(colour, saturate(mask.Sample(blendSampler, i.uv).r));
}
