// The pools' mask: each pool's surface writes its mask value in green (and coverage in alpha)
// of the sun shadow-mask target, where it is in front of the scene.
#include "utils.h"

cbuffer WaterPoolMaskParms : register(b1)
{
    float gMaskValue;
    float gMask0, gMask1, gMask2;
};

struct PoolVertex
{
    float3 pos : POSITION;
    float2 uv : UV;
};

float4 VS(PoolVertex v) : SV_Position
{
    return mul(float4(v.pos, 1), gViewProjection);
}

float4 PS() : SV_Target0
{
    return float4(0, gMaskValue, 0, 1);
}
