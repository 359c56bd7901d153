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
    // The blurred copy may be smaller than the picture: it is filtered between its four nearest
    // texels by hand, without the anisotropic sampler's cost on a software rasteriser.
    float width, height;
    blurred.GetDimensions(width, height);
    const float2 at = i.uv * float2(width, height) - 0.5;
    const float2 f = at - floor(at);
    const int2 last = int2(width, height) - 1;
    const int2 q = int2(floor(at));
    const int2 a = clamp(q, int2(0, 0), last), c = clamp(q + 1, int2(0, 0), last);
    const float3 b = lerp(lerp(blurred.Load(int3(a, 0)).rgb, blurred.Load(int3(c.x, a.y, 0)).rgb, f.x),
                          lerp(blurred.Load(int3(a.x, c.y, 0)).rgb, blurred.Load(int3(c, 0)).rgb, f.x), f.y);
    const float4 s = sharp.Load(p);
    return float4(lerp(s.rgb, b, w), s.a);
}
