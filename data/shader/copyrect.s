// Copies a rectangle of a picture into a rectangle of the target.
#include "utils.h"

cbuffer CopyRectParms : register(b1)
{
    float4x4 screenTransform;
    float4x4 textureTransform;
};

Texture2D source : register(t0);
SamplerState sourceSampler : register(s0);

ScreenOut VS(QuadIn i)
{
    ScreenOut o;
    o.pos = mul(float4(i.pos, 1), screenTransform);
    o.uv = mul(float4(i.uv, 0, 1), textureTransform).xy;
    return o;
}

float4 PS(ScreenOut i) : SV_Target
{
    return source.Sample(sourceSampler, i.uv);
}
