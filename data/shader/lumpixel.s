// The adapted luminance: a step from the last value towards the measured one, or the measured
// one at once when the instant flag is set.
#include "utils.h"

cbuffer LumPixelParms : register(b1)
{
    float gInstant;
};

Texture2D previous : register(t0);
Texture2D measured : register(t1);
SamplerState pointSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    const float last = previous.Load(int3(0, 0, 0)).r;
    const float now = measured.Load(int3(0, 0, 0)).r;
    const float value = gInstant > 0.5 ? now : lerp(last, now, 0.05);
    return float4(isnan(value) ? 0.25 : value, 0, 0, 0);
}
