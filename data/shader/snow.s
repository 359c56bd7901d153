// Snow on what lies open to the sky: a pixel whose point the snow map sees from above (nothing
// higher over it) and whose surface faces up takes snow, thinned into patches by the noise.
#include "utils.h"
#include "pbr.h"

cbuffer SnowParms : register(b1)
{
    float4x4 gWorldToMap;
    float gMapTexel;
    float gMapHeight;
    float gInverseMapDepth;
    float gSnowLevel;
    float gPatchSize;
    float gPatchDensity;
    float gPatchScale;
    float gInversePatchScale;
};

Texture2D normalTarget : register(t0);
Texture2D materialB : register(t1);
Texture2D linearDepth : register(t2);
Texture2D snowMap : register(t3);
Texture2D noise : register(t4);
SamplerState wrapSampler : register(s0);
SamplerState clampSampler : register(s1);

struct SnowOut
{
    float4 colour : SV_Target0;
    float4 material : SV_Target1;
};

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

SnowOut PS(ScreenOut i)
{
    const int3 p = int3(i.pos.xy, 0);
    const float depth = linearDepth.Load(p).r;
    const float3 viewPos = ViewPositionAt(i.uv, depth);
    const float3 world = gEye + mul(float4(viewPos, 0), gCameraWorld).xyz;
    const float3 n = normalize(normalTarget.Load(p).xyz * 2 - 1);
    const float4 m = mul(float4(world, 1), gWorldToMap);
    const float2 uv = float2(m.x * 0.5 + 0.5, 0.5 - m.y * 0.5);
    float amount = 0;
    if (depth < 0.999 && all(uv > 0) && all(uv < 1)) {
        const float top = snowMap.SampleLevel(clampSampler, uv, 0).r;
        // Open to the sky when nothing above was nearer to the map's camera (2 in of slack).
        const bool open = m.z <= top + 2 * gInverseMapDepth;
        const float facing = saturate((n.y - 0.55) * 4);
        float patches = 1;
        if (gPatchSize > 0) {
            const float grain = noise.SampleLevel(wrapSampler, world.xz * gInversePatchScale, 0).r;
            patches = saturate((grain - gPatchSize * (1 - gPatchDensity)) * 4);
        }
        amount = open ? saturate(gSnowLevel) * facing * patches : 0;
    }
    SnowOut o;
    o.colour = float4(0.92, 0.94, 0.97, amount);
    o.material = float4(0, 0, 0, amount);
    return o;
}
