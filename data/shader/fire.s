// A fire's flame: the screen quad placed by the flame's world matrix, showing two pictures of
// its flip-book blended, premultiplied (the list blends one / inverse source alpha), softened
// where it meets the scene.
#include "utils.h"

cbuffer FireParms : register(b1)
{
    float4x4 gFlameWorld;
    float4 gFrameA[2];
    float4 gFrameB[2];
    float gFade;
    float gBlend;
    float gFire0, gFire1;
};

Texture2D gFlipBook : register(t0);
Texture2D gLinearDepth : register(t1);
SamplerState gWrap : register(s0);
SamplerState gClamp : register(s1);

struct FlameVertex
{
    float3 pos : POSITION;
    float2 uv : UV;
};

struct FlameOut
{
    float4 pos : SV_Position;
    float2 uvA : TEXCOORD0;
    float2 uvB : TEXCOORD1;
    float depth : TEXCOORD2;
};

FlameOut VS(FlameVertex v)
{
    FlameOut o;
    const float4 world = mul(float4(v.pos, 1), gFlameWorld);
    o.pos = mul(world, gViewProjection);
    const float4 uv = float4(v.uv, 0, 1);
    o.uvA = float2(dot(gFrameA[0], uv), dot(gFrameA[1], uv));
    o.uvB = float2(dot(gFrameB[0], uv), dot(gFrameB[1], uv));
    o.depth = mul(world, gView).z;
    return o;
}

float4 PS(FlameOut i) : SV_Target0
{
    const float4 a = gFlipBook.Sample(gClamp, i.uvA);
    const float4 b = gFlipBook.Sample(gClamp, i.uvB);
    const float4 flame = lerp(a, b, gBlend);
    const float far = gProjection._43 / (1 - gProjection._33);
    const float scene = gLinearDepth.Sample(gClamp, i.pos.xy * gScreen.zw).r * far;
    const float soft = saturate((scene - i.depth) / 6) * gFade;
    return float4(flame.rgb * flame.a * soft * 2, flame.a * soft);
}
