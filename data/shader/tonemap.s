// HDR light to display colour: the hour's exposure and the design's (with the adapted luminance
// when automatic exposure is on), a curve that keeps the light of ordinary surfaces as it is and
// rolls only highlights off towards white, then contrast, saturation, tone and colour balance;
// 0.5 is neutral.
#include "utils.h"

cbuffer TonemapParms : register(b1)
{
    float gExposure;
    float gContrast;
    float gSaturation;
    float gTone;
    float3 gBalance;
    float gWhiteBalance;
    float gHourTone;
    float gAutoDecrease;
    float gAutoIncrease;
    float gHourExposure;
};

Texture2D light : register(t0);
Texture2D adapted : register(t1);
SamplerState pointSampler : register(s0);

struct TonemapOut
{
    float4 pos : SV_Position;
    float2 uv : TEXCOORD0;
    float scale : TEXCOORD1;
};

TonemapOut VS(QuadIn i)
{
    TonemapOut o;
    o.pos = float4(i.pos, 1);
    o.uv = i.uv;
    // The hour's exposure brings the day's light to the level at which a surface in the open shows
    // its own picture's colour.
    float scale = exp2(gExposure) * (gHourExposure > 0 ? gHourExposure : 1);
    if (gAutoDecrease + gAutoIncrease > 0) {
        const float lum = max(adapted.SampleLevel(pointSampler, float2(0.5, 0.5), 0).r, 1e-4);
        scale *= clamp(0.18 / lum, exp2(-gAutoDecrease), exp2(gAutoIncrease));
    }
    o.scale = scale;
    return o;
}

// Linear up to the knee, so a lit surface keeps its picture's colour, then a shoulder with the
// same slope at the knee that reaches white only at infinity.
static const float kKnee = 0.6;
float3 Shoulder(float3 x)
{
    const float3 over = max(x - kKnee, 0);
    return min(x, kKnee) + (1 - kKnee) * (1 - exp(-over / (1 - kKnee)));
}

float4 PS(TonemapOut i) : SV_Target
{
    float3 c = light.Sample(pointSampler, i.uv).rgb;
    c = max(c, 0) * i.scale;
    // White balance: below 0.5 warmer, above cooler.
    const float wb = (gWhiteBalance - 0.5) * 0.6;
    c *= float3(1 - wb, 1, 1 + wb);
    c *= gBalance * 2;
    c = saturate(Shoulder(c));
    const float grey = Luminance(c);
    c = lerp(grey.xxx, c, gSaturation * 2);
    c = saturate((c - 0.5) * (gContrast * 2) + 0.5);
    c = pow(max(c, 0), exp2((0.5 - gTone) * 2));
    // A NaN never leaves the pass: it would spread through every later blur.
    c = any(isnan(c)) ? float3(0, 0, 0) : c;
    return float4(c, 1);
}
