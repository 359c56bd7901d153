// The picture with the blurred sun rays added, tinted by the sun's colour.
#include "utils.h"

Texture2D colourTarget : register(t0);
Texture2D picture : register(t1);
Texture2D rays : register(t2);
Texture2D linearDepth : register(t3);
SamplerState clampSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    // The light clamped to the range of a finished picture, as the rays were gathered from it.
    const float4 c = saturate(picture.Load(int3(i.pos.xy, 0)));
    const float3 r = LoadFiltered(rays, i.uv);
    const float3 tint = gSunColour / max(max(gSunColour.r, max(gSunColour.g, gSunColour.b)), 1e-3);
    return float4(c.rgb + r * tint * 0.6, c.a);
}
