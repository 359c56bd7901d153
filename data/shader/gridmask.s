// The screen-space grid's coverage: each visible pixel's plan position from its depth, the
// major line coverage into red and the minor into green. Walls and steep faces get none.
#include "utils.h"
#include "grid.h"

Texture2D linearDepthTarget : register(t0);
Texture2D normalTarget : register(t1);
SamplerState gridSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    const int2 p = int2(i.pos.xy);
    const float depth = linearDepthTarget.Load(int3(p, 0)).x;
    if (depth >= 1)
        return float4(0, 0, 0, 0);
    const float3 n = normalize(normalTarget.Load(int3(p, 0)).xyz * 2 - 1);
    const float3 view = ViewPositionAt(i.uv, depth);
    const float3 world = mul(float4(view, 1), gCameraWorld).xyz;
    const float2 footprint = fwidth(world.xz);
    const float flat = saturate((abs(n.y) - 0.5) * 4);
    return float4(GridLineCoverage(world.xz, gMajor, footprint) * flat,
                  GridLineCoverage(world.xz, gMinor, footprint) * flat, 0, 1);
}
