// A curtain of falling water in the transparent list: streaks of the three curtain pictures
// running down at the curtain's flow, breaking up by the noise picture, refracting the scene and
// lit by the curtain's own light when it has one.
#include "utils.h"

cbuffer WaterCurtainParms : register(b1)
{
    float3 gLightColour;
    float gFlow;
    float gSecond;
    float gCurtain0, gCurtain1, gCurtain2;
};

Texture2D gRefraction : register(t0);
Texture2D gNoise : register(t1);
Texture2D gCurtainA : register(t7);
Texture2D gCurtainB : register(t8);
Texture2D gCurtainC : register(t9);
SamplerState gWrap : register(s0);
SamplerState gClamp : register(s1);

struct CurtainVertex
{
    float4 posA : POSA; // position, alpha
    float4 velD : VELD; // fall velocity, distance fallen
    float4 uvxy : UVXY; // picture coordinates, place across and down the curtain
};

struct CurtainOut
{
    float4 pos : SV_Position;
    float4 uvxy : TEXCOORD0;
    float alpha : TEXCOORD1;
    float fallen : TEXCOORD2;
};

CurtainOut VS(CurtainVertex v)
{
    CurtainOut o;
    o.pos = mul(float4(v.posA.xyz, 1), gViewProjection);
    o.uvxy = v.uvxy;
    o.alpha = v.posA.w;
    o.fallen = v.velD.w;
    return o;
}

float4 PS(CurtainOut i) : SV_Target0
{
    const float speed = 0.5 + gFlow * 0.5;
    const float2 uv = i.uvxy.xy;
    const float a = gCurtainA.Sample(gWrap, uv + float2(0, -gTime * speed)).a;
    const float b = gCurtainB.Sample(gWrap, uv * float2(1.3, 1) + float2(0.37, -gTime * speed * 1.2)).a;
    const float c = gCurtainC.Sample(gWrap, uv * float2(0.7, 1) + float2(0.61, -gTime * speed * 0.8)).a;
    const float breakup = gNoise.Sample(gWrap, float2(uv.x * 4, i.uvxy.w * 0.5 - gTime * 0.3)).r;
    const float streaks = saturate((a + b + c) * gSecond) * saturate(1.2 - breakup * i.uvxy.w);
    const float3 behind = gRefraction.Sample(gClamp, i.pos.xy * gScreen.zw + float2(streaks * 0.01, 0)).rgb;
    const float3 light = gSunColour * 0.3 + gAmbientColour * 0.5 + gLightColour;
    return float4(lerp(behind, light, 0.5), streaks * i.alpha);
}
