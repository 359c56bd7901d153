// Caustic light under the water: two pictures of the animated series blended, projected from
// above onto what the G-buffer holds, stronger on surfaces facing up and only where the sun
// reaches. Written into the alpha of the refraction copy, less the series' mean: the waves
// gather the sun's light into the bright lines from the floor between them, so the pattern
// moves light about without adding any.
#include "utils.h"

cbuffer CausticsShaderParms : register(b1)
{
    int gFrameA;
    int gFrameB;
    float gBlend;
    float gCaustics0;
};

// The mean of the series' pictures (scripts/data/make_water_data.py draws them).
static const float kCausticMean = 0.44;

Texture2DArray gCaustics : register(t0);
Texture2D gNormals : register(t1);
Texture2D gShadowMask : register(t2);
Texture2D gLinearDepth : register(t3);
SamplerState gPoint : register(s0);
SamplerState gWrap : register(s1);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target0
{
    const float depth = gLinearDepth.Sample(gPoint, i.uv).r;
    const float3 viewPos = ViewPositionAt(i.uv, depth);
    const float3 world = mul(float4(viewPos, 1), gCameraWorld).xyz;
    const float3 n = gNormals.Sample(gPoint, i.uv).xyz * 2 - 1;
    const float2 uv = world.xz / 90;
    const float a = gCaustics.Sample(gWrap, float3(uv, gFrameA)).r;
    const float b = gCaustics.Sample(gWrap, float3(uv, gFrameB)).r;
    const float sun = gShadowMask.Sample(gPoint, i.uv).r;
    const float facing = saturate(n.y);
    return float4(0, 0, 0, (lerp(a, b, gBlend) - kCausticMean) * sun * facing);
}
