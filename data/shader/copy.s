// Full-screen copy through the screen quad, placed by a quad transform.
#include "utils.h"

cbuffer CopyParms : register(b1)
{
    float4x4 quadTransform;
};

Texture2D source : register(t0);
SamplerState sourceSampler : register(s0);

ScreenOut VS(QuadIn i)
{
    ScreenOut o;
    o.pos = mul(float4(i.pos, 1), quadTransform);
    o.uv = i.uv;
    return o;
}

float4 PS(ScreenOut i) : SV_Target
{
    return source.Sample(sourceSampler, i.uv);
}
