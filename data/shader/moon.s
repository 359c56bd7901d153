// The moon: the screen quad as a camera-facing picture, placed and sized by the matrix.
#include "utils.h"

cbuffer MoonParms : register(b1)
{
    float4x4 moonMatrix;
    float4 spare[10];
};

Texture2D moonPicture : register(t0);
SamplerState moonSampler : register(s0);

ScreenOut VS(QuadIn i)
{
    ScreenOut o;
    o.pos = mul(float4(i.pos.xy, 0, 1), moonMatrix);
    o.uv = i.uv;
    return o;
}

float4 PS(ScreenOut i) : SV_Target
{
    return moonPicture.Sample(moonSampler, i.uv);
}
