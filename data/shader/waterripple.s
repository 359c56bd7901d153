// Ripple stamps: the brush picture placed in the simulation grid and added into its previous
// state (height in red, its velocity in green), faded by the brush's alpha.
#include "utils.h"

cbuffer WaterRippleParms : register(b1)
{
    float4x4 gPlacement;
    float4x4 gUvTransform;
};

Texture2D gBrush : register(t0);
SamplerState gPoint : register(s0);

ScreenOut VS(QuadIn v)
{
    ScreenOut o;
    o.pos = mul(float4(v.pos, 1), gPlacement);
    o.uv = mul(float4(v.uv, 0, 1), gUvTransform).xy;
    return o;
}

float4 PS(ScreenOut i) : SV_Target0
{
    const float4 brush = gBrush.Sample(gPoint, i.uv);
    return float4(brush.r * 2 - 1, 0, 0, brush.a);
}
