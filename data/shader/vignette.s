// The vignette's factor, which the blend multiplies into the picture: white inside its size,
// towards its colour by its intensity at the corners.
#include "utils.h"

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    const float size = saturate(gVignette.x), intensity = saturate(gVignette.y);
    const float2 d = (i.uv - 0.5) * 2 * float2(gScreen.x * gScreen.w, 1);
    // Size 1 darkens from the middle, small sizes only the corners.
    const float r = length(d) / length(float2(gScreen.x * gScreen.w, 1));
    const float edge = smoothstep(1 - size, 1 + (1 - size) * 0.25, r);
    const float3 factor = lerp(float3(1, 1, 1), gVignetteColour, edge * intensity);
    return float4(factor, 1);
}
