// Screen bands of the overlay: pixel positions, the pattern picture along and across the band,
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

// The band pictures lay one period of their dashes along x, a texel a pixel of the band's
// length, and the band's profile down y; uv holds (across 0..1, along in pixels).
float4 PS(VSOut i) : SV_Target
{
    uint width, height;
    bandPattern.GetDimensions(width, height);
    const float2 uv = float2(i.uv.y / max(float(width), 1.0), i.uv.x);
    return bandPattern.Sample(bandSampler, uv) * gBandColour;
}
