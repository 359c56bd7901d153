// The bright pass: what exceeds the threshold, into the first bloom level.
#include "utils.h"
#include "bloom.h"

Texture2D light : register(t0);
Texture2D depthTarget : register(t1);

float4 PS(ScreenOut i) : SV_Target
{
    float3 c = 0;
    [unroll] for (int k = 0; k < 4; ++k)
        c += light.Sample(linearSampler, i.uv + (float2(k & 1, k >> 1) - 0.5) * gStep).rgb;
    c = max(c * 0.25, 0);
    const float l = Luminance(c);
    const float keep = saturate((l - gValue) / max(l, 1e-4));
    return float4(c * keep, 1);
}
