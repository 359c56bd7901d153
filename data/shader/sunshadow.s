// The sun's shadow term of every drawn pixel from the four cascades, into the red channel of the
// shadow-mask target (the stencil limits it to drawn pixels).
#include "utils.h"
#include "sunshadow.h"

Texture2D depthTarget : register(t0);
Texture2D normalTarget : register(t1);
Texture2D cascade0 : register(t2);
Texture2D cascade1 : register(t3);
Texture2D cascade2 : register(t4);
Texture2D cascade3 : register(t5);
SamplerComparisonState shadowSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    const float depth = depthTarget.Load(int3(i.pos.xy, 0)).r;
    const float3 n = normalize(normalTarget.Load(int3(i.pos.xy, 0)).xyz * 2 - 1);
    // A small push along the normal keeps lit faces from shadowing themselves.
    const float3 view = ViewPositionAt(i.uv, depth);
    const float3 world = mul(float4(view, 1), gCameraWorld).xyz + n * 0.5;
    return float4(SunShadowAt(world, cascade0, cascade1, cascade2, cascade3, shadowSampler), 0, 0, 0);
}
