// HDR light to display colour: exposure (with the adapted luminance when automatic exposure is
// on), a filmic curve, then contrast, saturation, tone and colour balance; 0.5 is neutral.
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
    float gUnused;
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
    float scale = exp2(gExposure);
    if (gAutoDecrease + gAutoIncrease > 0) {
        const float lum = max(adapted.SampleLevel(pointSampler, float2(0.5, 0.5), 0).r, 1e-4);
        scale *= clamp(0.18 / lum, exp2(-gAutoDecrease), exp2(gAutoIncrease));
    }
    o.scale = scale;
    return o;
}

float3 Filmic(float3 x)
{
    // A rational curve: linear toe, soft shoulder, 1 at infinity.
    return x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14);
}

float4 PS(TonemapOut i) : SV_Target
{
    float3 c = light.Sample(pointSampler, i.uv).rgb;
    c = max(c, 0) * i.scale;
    // White balance: below 0.5 warmer, above cooler.
    const float wb = (gWhiteBalance - 0.5) * 0.6;
    c *= float3(1 - wb, 1, 1 + wb);
    c *= gBalance * 2;
    c = saturate(Filmic(c));
    const float grey = Luminance(c);
    c = lerp(grey.xxx, c, gSaturation * 2);
    c = saturate((c - 0.5) * (gContrast * 2) + 0.5);
    c = pow(max(c, 0), exp2((0.5 - gTone) * 2));
    // A NaN never leaves the pass: it would spread through every later blur.
    c = any(isnan(c)) ? float3(0, 0, 0) : c;
    return float4(c, 1);
}
