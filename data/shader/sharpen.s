// Unsharp mask after anti-aliasing: the picture plus a fraction of its difference to the
// four neighbours.
#include "utils.h"

Texture2D source : register(t0);
SamplerState linearSampler : register(s0);

ScreenOut VS(QuadIn i)
{
    ScreenOut o;
    o.pos = float4(i.pos, 1);
    o.uv = i.uv;
    return o;
}

float4 PS(ScreenOut i) : SV_Target
{
    const float2 d = gScreen.zw;
    const float4 c = source.Sample(linearSampler, i.uv);
    const float3 l = source.Sample(linearSampler, i.uv - float2(d.x, 0)).rgb;
    const float3 r = source.Sample(linearSampler, i.uv + float2(d.x, 0)).rgb;
    const float3 u = source.Sample(linearSampler, i.uv - float2(0, d.y)).rgb;
    const float3 b = source.Sample(linearSampler, i.uv + float2(0, d.y)).rgb;
    const float3 sharpened = c.rgb + (c.rgb - (l + r + u + b) * 0.25) * 0.3;
    // Kept within the darkest and lightest of the five: softened steps regain their contrast,
    // while a flat edge or a one-pixel line, already as sharp as it can be, keeps its values
    // and gets no halo.
    const float3 lowest = min(c.rgb, min(min(l, r), min(u, b)));
    const float3 highest = max(c.rgb, max(max(l, r), max(u, b)));
    return float4(clamp(sharpened, lowest, highest), c.a);
}
