// The mirror mask: each surface of a group writes its reflection strength into the alpha of
// the mask target, where the composite then lets the reflection through.
#include "utils.h"

cbuffer MirrorMaskParms : register(b1)
{
    float gStrength;
    float gUnused0, gUnused1, gUnused2;
};

float4 VS(float3 pos : POSITION) : SV_Position
{
    return mul(float4(pos, 1), gViewProjection);
}

float4 PS(float4 pos : SV_Position) : SV_Target
{
    return float4(0, 0, 0, saturate(gStrength));
}
