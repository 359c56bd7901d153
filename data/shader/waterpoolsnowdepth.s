// A pool's surface into the snow depth map: depth only, so that no snow lies on the water.
#include "utils.h"

struct PoolVertex
{
    float3 pos : POSITION;
    float2 uv : UV;
};

float4 VS(PoolVertex v) : SV_Position
{
    return mul(float4(v.pos, 1), gViewProjection);
}

void PS()
{
}
