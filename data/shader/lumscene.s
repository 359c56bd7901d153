// The scene's luminance for metering: per texel of the 1024 x 1024 picture, the log luminance
// (red) and the luminance (green) of the light target's pixel under it.
#include "utils.h"

cbuffer LumSceneParms : register(b1)
{
    float2 gHalfSize;    // half the view's width and height
    float gCentreScale;  // 1 / (half the larger half size)
};

Texture2D light : register(t0);
SamplerState pointSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float2 PS(ScreenOut i) : SV_Target
{
    const int2 p = int2(min(i.uv * gHalfSize * 2, gHalfSize * 2 - 1));
    float l = Luminance(max(light.Load(int3(p, 0)).rgb, 0));
    // A NaN or an overflow must not decide the exposure of the whole frame.
    l = isnan(l) ? 0 : min(l, 60000);
    return float2(log(max(l, 1e-4)), l);
}
