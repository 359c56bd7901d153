// One direction of a separable Gaussian blur; NTAPS taps (odd) along the step vector.
#include "utils.h"

#ifndef NTAPS
#define NTAPS 5
#endif

cbuffer BlurParms : register(b1)
{
    float2 blurStep;
    float2 blurSpare;
};

Texture2D source : register(t0);
SamplerState sourceSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

// Taps are read texel by texel: a filtering sampler (anisotropic ones in particular) would
// widen the kernel.
float4 Tap(float2 pixel)
{
    const int2 texel = clamp(int2(pixel), int2(0, 0), int2(gScreen.xy) - 1);
    return source.Load(int3(texel, 0));
}

float4 PS(ScreenOut i) : SV_Target
{
    const int half = NTAPS / 2;
    // Binomial-like weights from a Gaussian whose width follows the tap count.
    const float sigma = max(1.0, half * 0.5);
    float4 sum = float4(0, 0, 0, 0);
    float total = 0;
    [unroll] for (int t = -half; t <= half; ++t) {
        const float w = exp(-(t * t) / (2 * sigma * sigma));
        sum += Tap(i.pos.xy + blurStep * gScreen.xy * t) * w;
        total += w;
    }
    return sum / total;
}
