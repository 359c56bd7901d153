// Median filter of the drawn styles: each pixel takes the colour of its neighbourhood whose
// brightness is the median, so flat patches form while edges stay sharp.
#include "utils.h"

cbuffer MedianShaderParms : register(b1)
{
    float gRadius; // 1: 3 x 3, 2: 5 x 5
};

Texture2D source : register(t0);
SamplerState clampSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    uint w, h;
    source.GetDimensions(w, h);
    const int2 size = int2(w, h);
    const int2 centre = int2(i.pos.xy);
    const int r = clamp(int(gRadius + 0.5), 0, 2);
    float4 colours[25];
    float lums[25];
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            if (abs(dx) <= r && abs(dy) <= r) {
                const int2 p = clamp(centre + int2(dx, dy), int2(0, 0), size - 1);
                const float4 c = source.Load(int3(p, 0));
                colours[n] = c;
                lums[n] = Luminance(c.rgb);
                ++n;
            }
        }
    }
    // The sample with as many darker as brighter neighbours (ties broken by position).
    float4 result = colours[0];
    for (int a = 0; a < n; ++a) {
        int below = 0;
        for (int b = 0; b < n; ++b)
            below += (lums[b] < lums[a] || (lums[b] == lums[a] && b < a)) ? 1 : 0;
        if (below == n / 2)
            result = colours[a];
    }
    return float4(result.rgb, source.Load(int3(centre, 0)).a);
}
