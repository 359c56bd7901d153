// Composites a picture through the mask in the target set's mask view, tinted by a colour.
#include "utils.h"

cbuffer CopyMaskShaderParms : register(b1)
{
    float4x4 quadTransform;
    float4 maskColour;
    float4 inverseScale; // x: 1 / scale
};

Texture2D source : register(t0);
Texture2D mask : register(t1);
SamplerState pointSampler : register(s0);

ScreenOut VS(QuadIn i)
{
    ScreenOut o;
    o.pos = mul(float4(i.pos, 1), quadTransform);
    o.uv = i.uv;
    return o;
}

float4 PS(ScreenOut i) : SV_Target
{
    const int2 texel = int2(i.pos.xy * inverseScale.x);
    const float4 picture = source.Load(int3(texel, 0));
    const float coverage = mask.Load(int3(texel, 0)).a;
    return float4(picture.rgb * maskColour.rgb, coverage * maskColour.a);
}
