// Falling snowflakes: camera-facing quads made in view space on the processor. A flake fades by
// the alpha its vertices carry and is not drawn where the snow map sees a roof above it.
#include "utils.h"

cbuffer SnowflakeParms : register(b1)
{
    float4x4 gWorldToMap;
    float gMapTexel;
    float gMapHeight;
    float gInverseMapDepth;
    float gUnused;
};

Texture2D flakeTexture : register(t0);
Texture2D snowMap : register(t1);
SamplerState wrapSampler : register(s0);
SamplerState clampSampler : register(s1);

struct FlakeVertex
{
    float4 posA : POSA;
    float2 uv : UV;
};

struct FlakeOut
{
    float4 pos : SV_Position;
    float2 uv : TEXCOORD0;
    float alpha : TEXCOORD1;
    float3 world : TEXCOORD2;
};

FlakeOut VS(FlakeVertex v)
{
    FlakeOut o;
    o.pos = mul(float4(v.posA.xyz, 1), gProjection);
    o.uv = v.uv;
    o.alpha = v.posA.w;
    o.world = gEye + mul(float4(v.posA.xyz, 0), gCameraWorld).xyz;
    return o;
}

float4 PS(FlakeOut i) : SV_Target0
{
    const float4 picture = flakeTexture.Sample(wrapSampler, i.uv);
    const float4 m = mul(float4(i.world, 1), gWorldToMap);
    const float2 uv = float2(m.x * 0.5 + 0.5, 0.5 - m.y * 0.5);
    float open = 1;
    if (all(uv > 0) && all(uv < 1)) {
        const float top = snowMap.SampleLevel(clampSampler, uv, 0).r;
        // Something nearer the map's camera than the flake (beyond 2 in of slack) is a roof.
        open = m.z <= top + 2 * gInverseMapDepth ? 1 : 0;
    }
    const float a = picture.a * i.alpha * open;
    clip(a - 0.004);
    return float4(picture.rgb * 1.5, a);
}
