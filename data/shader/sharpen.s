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
    const float4 n = source.Sample(linearSampler, i.uv + float2(d.x, 0)) + source.Sample(linearSampler, i.uv - float2(d.x, 0)) +
                     source.Sample(linearSampler, i.uv + float2(0, d.y)) + source.Sample(linearSampler, i.uv - float2(0, d.y));
    return float4(saturate(c.rgb + (c.rgb - n.rgb * 0.25) * 0.3), c.a);
}
