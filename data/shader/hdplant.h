// Shared by the high-detail plant programs: the instanced mesh vertex with its wind data, the
// sway by the frame's 32 wind matrices, and the dithered fading of plants whose material scalar
// is below 1. kWind and kDither select the variants.
#ifndef HDPLANT_H
#define HDPLANT_H

#include "meshparms.h"

#ifndef kWind
#define kWind 0
#endif
#ifndef kDither
#define kDither 0
#endif

cbuffer WindBlock : register(b2)
{
    float4x4 gWindMatrices[32];
};

struct HDPlantVertex
{
    float4 posU : POSITIONU;
    float4 normalV : NORMALV;
    float4 tangent : TANGENT;
    float4 world0 : IWORLD0;
    float4 world1 : IWORLD1;
    float4 world2 : IWORLD2;
    float4 world3 : IWORLD3;
    float3 inverse0 : IWORLDIT0;
    float3 inverse1 : IWORLDIT1;
    float3 inverse2 : IWORLDIT2;
    float4 info : INFO;
    // Two wind matrices (x and z, as fractions of 31) and how much each moves the vertex.
    float4 wind : WIND;
};

// The vertex in the plant's own space, swayed.
float3 SwayedPosition(HDPlantVertex v)
{
    float3 p = v.posU.xyz;
#if kWind
    const uint a = min(uint(v.wind.x * 31 + 0.5), 31u);
    const uint b = min(uint(v.wind.z * 31 + 0.5), 31u);
    p = lerp(p, mul(float4(p, 1), gWindMatrices[a]).xyz, saturate(v.wind.y));
    p = lerp(p, mul(float4(p, 1), gWindMatrices[b]).xyz, saturate(v.wind.w));
#endif
    return p;
}

float4 HDPlantWorldPosition(HDPlantVertex v)
{
    const float4 p = float4(SwayedPosition(v), 1);
    return float4(dot(v.world0, p), dot(v.world1, p), dot(v.world2, p), dot(v.world3, p));
}

float3 HDPlantWorldNormal(HDPlantVertex v)
{
    const float3 n = v.normalV.xyz;
    return float3(dot(v.inverse0, n), dot(v.inverse1, n), dot(v.inverse2, n));
}

// A fading plant leaves out the pixels whose dither value lies above its material scalar.
void DitherFade(Texture2D dither, float4 screenPos)
{
#if kDither
    FadeByDither(dither, screenPos);
#endif
}

#endif
