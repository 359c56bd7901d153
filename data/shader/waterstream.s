// Stream water, blended over the stream bed by its colour's alpha: refraction of the scene,
// flowing waves along the stream's texture coordinates, the probe's sky by the viewing angle.
#include "utils.h"
#include "sunshadow.h"
#include "water.h"

cbuffer WaterStreamParms : register(b2)
{
    float4 gWaterColour;
    float4 gSimPlacement;
    float2 gSimInverseExtent;
    float gFlowB;
    float gFlowA15;
    float gFlowA;
    float gStream0, gStream1, gStream2;
};

Texture2D gRefraction : register(t0);
TextureCube gProbe : register(t1);
Texture2D gPoolMask : register(t2);
Texture2D gWaveTexture : register(t3);
Texture2D gRipples : register(t4);
Texture2D gLinearDepth : register(t5);
Texture2D gShadow0 : register(t6);
Texture2D gShadow1 : register(t7);
Texture2D gShadow2 : register(t8);
Texture2D gShadow3 : register(t9);
SamplerState gWrap : register(s0);
SamplerState gClamp : register(s1);
SamplerComparisonState gShadowCompare : register(s2);

struct StreamVertex
{
    float3 pos : POSITION;
    float4 info : INFO;
    float3 normal : NORMAL;
    float2 uv : UV;
};

struct StreamOut
{
    float4 pos : SV_Position;
    float3 world : TEXCOORD0;
    float2 uv : TEXCOORD1;
    float2 simUv : TEXCOORD2;
    float3 normal : TEXCOORD3;
    float4 info : TEXCOORD4;
};

StreamOut VS(StreamVertex v)
{
    StreamOut o;
    o.pos = mul(float4(v.pos, 1), gViewProjection);
    o.world = v.pos;
    // The waves travel down the stream at its flow rate.
    o.uv = v.uv - float2(0, gTime * gFlowA);
    o.simUv = (v.pos.xz - gSimPlacement.xy) * gSimInverseExtent;
    o.normal = v.normal;
    o.info = v.info;
    return o;
}

float4 PS(StreamOut i) : SV_Target0
{
    const float2 screen = i.pos.xy * gScreen.zw;
    const float3 waves = WaterNormal(gWaveTexture, gWrap, gRipples, gClamp, i.uv, i.simUv, gFlowA15 * 0.3,
                                     max(gFlowB, 0.25), gTime);
    const float3 n = normalize(normalize(i.normal) + float3(waves.x, 0, waves.z));
    const float3 toEye = normalize(gEye - i.world);
    const float3 below = gRefraction.Sample(gClamp, screen + n.xz * 0.02).rgb;
    const float lit = max(SunShadowAt(i.world, gShadow0, gShadow1, gShadow2, gShadow3, gShadowCompare), 0);
    const float3 sky = gProbe.Sample(gWrap, reflect(-toEye, n)).rgb;
    const float f = WaterFresnel(n, toEye);
    const float3 c = lerp(below * gWaterColour.rgb, sky * 0.5, f) + gSunColour * lit * 0.05 * gAmbientColour;
    return float4(c, gWaterColour.a * i.info.a);
}
