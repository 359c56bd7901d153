// The plan's drop-shadow picture multiplied onto the finished plan: the quad placed by its
// matrix; the float4 lifts the picture towards white while it fades in.
#include "utils.h"

cbuffer PlanShadowsParms : register(b1)
{
    float4x4 shadowTransform;
    float4 shadowFade;
};

Texture2D shadowPicture : register(t0);
SamplerState shadowSampler : register(s0);

ScreenOut VS(QuadIn i)
{
    ScreenOut o;
    o.pos = mul(float4(i.pos, 1), shadowTransform);
    o.uv = i.uv;
    return o;
}

float4 PS(ScreenOut i) : SV_Target
{
    float3 shade = shadowPicture.Sample(shadowSampler, i.uv).rgb;
    return float4(saturate(shade + shadowFade.rgb), 1);
}
