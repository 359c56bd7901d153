// Transition pieces added over the picture: the piece's mask picture on its rectangle, raised by
// the value (the fade's progress; 0 for the shaped masks).
#include "utils.h"

cbuffer TransMaskParms : register(b1)
{
    float4x4 gPieceTransform;
    float gValue;
    float gUnusedTrans0, gUnusedTrans1, gUnusedTrans2;
};

Texture2D mask : register(t0);
SamplerState maskSampler : register(s0);

ScreenOut VS(QuadIn i)
{
    ScreenOut o;
    o.pos = mul(float4(i.pos, 1), gPieceTransform);
    o.uv = i.uv;
    return o;
}

float4 PS(ScreenOut i) : SV_Target
{
    const float4 m = mask.Sample(maskSampler, i.uv);
    return float4(saturate(m.rgb + gValue), 0);
}
