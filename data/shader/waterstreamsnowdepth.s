// A stream's surface into the snow depth map: depth only, so that no snow lies on the water.
#include "utils.h"

struct SurfaceVertex
{
    float3 pos : POSITION;
    float4 info : INFO;
    float3 normal : NORMAL;
    float2 uv : UV;
};

float4 VS(SurfaceVertex v) : SV_Position
{
    return mul(float4(v.pos, 1), gViewProjection);
}

void PS()
{
}
