// Placeholder of GrassGenShader (slot 155): the interface its effect will fill.
#include "utils.h"
#include "grass.h"
#include "grassgeom0.h"
#include "grassgeom1.h"
#include "random.h"

Texture2D source : register(t0);
SamplerState sourceSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    return source.Sample(sourceSampler, i.uv);
}
