// Screen bands of the overlay: pixel positions, the pattern picture across and along the band,
// tinted by the band's colour.
#include "utils.h"

cbuffer SelLineParms : register(b1)
{
    float4 gBandColour;
};

Texture2D bandPattern : register(t0);
SamplerState bandSampler : register(s0);

struct VSOut
{
    float4 pos : SV_Position;
    float2 uv : TEXCOORD0;
};

VSOut VS(float2 pos : POSITION, float2 uv : UV)
{
    VSOut o;
    o.pos = float4(pos.x * gScreen.z * 2 - 1, 1 - pos.y * gScreen.w * 2, 0, 1);
    o.uv = uv;
    return o;
}

float4 PS(VSOut i) : SV_Target
{
    return bandPattern.Sample(bandSampler, i.uv) * gBandColour;
}
