// Depth of field: the sharp picture where the depth lies inside the focus band, the blurred
// copy with the distance from it (h: half the band).
#include "utils.h"

cbuffer DofShaderParms : register(b1)
{
    float gFocusStart; // start - h
    float gFocusRange;
    float gHalfBand;
    float gBlurAmount;
};

Texture2D sharp : register(t0);
Texture2D blurred : register(t1);
Texture2D linearDepth : register(t2);
SamplerState clampSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    const int3 p = int3(i.pos.xy, 0);
    const float depth = linearDepth.Load(p).r;
    const float distance = length(ViewPositionAt(i.uv, depth));
    // The band runs from the focus start to start + range; gFocusStart is start - h.
    const float nearEdge = gFocusStart + gHalfBand;
    const float farEdge = nearEdge + gFocusRange;
    const float outside = max(nearEdge - distance, distance - farEdge);
    const float w = saturate(outside / max(gHalfBand, 1)) * saturate(gBlurAmount * 2);
    // The blurred copy may be smaller than the picture.
    const float3 b = LoadFiltered(blurred, i.uv);
    const float4 s = sharp.Load(p);
    return float4(lerp(s.rgb, b, w), s.a);
}
