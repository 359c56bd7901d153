// The drawn styles: the median-filtered picture laid on the style's paper, its edges drawn in
// dark strokes, blended with the picture by the strength.
#include "utils.h"

cbuffer RenderStyleParms : register(b1)
{
    float gStrength;
};

Texture2D source : register(t0);
Texture2D paper : register(t1);
SamplerState clampSampler : register(s0);
SamplerState wrapSampler : register(s1);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    uint w, h;
    source.GetDimensions(w, h);
    const int2 size = int2(w, h);
    const int2 p = int2(i.pos.xy);
    const float4 c = source.Load(int3(p, 0));
    // Sobel of the brightness.
    float l[9];
    int k = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            l[k++] = Luminance(source.Load(int3(clamp(p + int2(dx, dy), int2(0, 0), size - 1), 0)).rgb);
    const float gx = (l[2] + 2 * l[5] + l[8]) - (l[0] + 2 * l[3] + l[6]);
    const float gy = (l[6] + 2 * l[7] + l[8]) - (l[0] + 2 * l[1] + l[2]);
    const float edge = saturate(sqrt(gx * gx + gy * gy) * 1.5);
    // The paper is a grey around one half: twice it leaves the colour, above lightens, below darkens.
    const float3 grain = paper.Sample(wrapSampler, float2(p) / 128.0).rgb * 2;
    const float3 styled = saturate(c.rgb * grain) * (1 - edge * 0.8);
    return float4(lerp(c.rgb, styled, gStrength), c.a);
}
