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

// The five taps fall on texel centres, where the bound linear clamp sampler gives each texel
// as it is: they are read texel by texel, clamped to the picture as that sampler clamps, which
// spares the software rasteriser four filtered reads per tap.
float4 Tap(int2 texel, int2 last)
{
    return source.Load(int3(clamp(texel, int2(0, 0), last), 0));
}

float4 PS(ScreenOut i) : SV_Target
{
    float w, h;
    source.GetDimensions(w, h);
    const int2 last = int2(w, h) - 1;
    const int2 p = int2(i.uv * float2(w, h));
    const float4 c = Tap(p, last);
    const float3 l = Tap(p - int2(1, 0), last).rgb;
    const float3 r = Tap(p + int2(1, 0), last).rgb;
    const float3 u = Tap(p - int2(0, 1), last).rgb;
    const float3 b = Tap(p + int2(0, 1), last).rgb;
    const float3 sharpened = c.rgb + (c.rgb - (l + r + u + b) * 0.25) * 0.3;
    // Kept within the darkest and lightest of the five: softened steps regain their contrast,
    // while a flat edge or a one-pixel line, already as sharp as it can be, keeps its values
    // and gets no halo.
    const float3 lowest = min(c.rgb, min(min(l, r), min(u, b)));
    const float3 highest = max(c.rgb, max(max(l, r), max(u, b)));
    return float4(clamp(sharpened, lowest, highest), c.a);
}
