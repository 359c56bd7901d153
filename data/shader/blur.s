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

// Gaussian weight of the tap t texels from the centre; the width follows the tap count.
float Weight(int t)
{
    const float sigma = max(1.0, (NTAPS / 2) * 0.5);
    return exp(-(t * t) / (2 * sigma * sigma));
}

// The centre is read texel by texel. The other taps are read two at a time: one filtered read
// between two neighbouring texels, placed by their weights, gives exactly their weighted sum, so
// 15 taps cost 8 reads. Reads are held to the centres of the picture's edge texels, so nothing
// beyond the blurred rectangle leaks in, and the explicit level keeps an anisotropic sampler from
// widening the kernel.
float4 Centre(float2 pixel)
{
    const int2 texel = clamp(int2(pixel), int2(0, 0), int2(gScreen.xy) - 1);
    return source.Load(int3(texel, 0));
}

float4 Pair(float2 pixel, float2 texelSize)
{
    const float2 p = clamp(pixel, float2(0.5, 0.5), gScreen.xy - 0.5);
    return source.SampleLevel(sourceSampler, p * texelSize, 0);
}

float4 PS(ScreenOut i) : SV_Target
{
    const int half = NTAPS / 2;
    uint width, height;
    source.GetDimensions(width, height);
    const float2 texelSize = 1 / float2(width, height);
    const float2 along = blurStep * gScreen.xy; // one texel along the blur
    float4 sum = Centre(i.pos.xy) * Weight(0);
    float total = Weight(0);
    [unroll] for (int t = 1; t <= half; t += 2) {
        const float near = Weight(t), far = t + 1 <= half ? Weight(t + 1) : 0;
        const float both = near + far;
        const float2 offset = along * (t + far / both);
        sum += (Pair(i.pos.xy + offset, texelSize) + Pair(i.pos.xy - offset, texelSize)) * both;
        total += 2 * both;
    }
    return sum / total;
}
