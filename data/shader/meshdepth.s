// Meshes into a depth map seen from a light: depth only. kShader names the member of the family.
#include "utils.h"
#include "meshinc.h"

cbuffer MeshParms : register(b1)
{
    float4x4 world;
    float4 colour;
    float4 spare;
};

float4 VS(MeshVertex v) : SV_Position
{
    return mul(mul(float4(v.posU.xyz, 1), world), gViewProjection);
}

void PS()
{
}
