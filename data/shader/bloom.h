// Shared by the bloom passes: their constant record and the full-screen triangle.
#ifndef BLOOM_H
#define BLOOM_H

cbuffer BloomParms : register(b1)
{
    float2 gStep; // 1 / source width, 1 / source height
    float gValue; // bright-pass threshold or blend weight
};

SamplerState linearSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

#endif
