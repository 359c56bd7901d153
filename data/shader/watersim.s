// One step of the ripple simulation: the wave equation on the grid, height in red and its rate
// of change in green, damped so that ripples die away. gFlag 1 lets the surface calm faster.
#include "utils.h"

cbuffer WaterSimParms : register(b1)
{
    float gStepTime;
    float gFlag;
    float gSim0, gSim1;
};

Texture2D gPrevious : register(t0);
SamplerState gPoint : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target0
{
    uint width, height;
    gPrevious.GetDimensions(width, height);
    const float2 texel = 1 / float2(width, height);
    const float4 here = gPrevious.Sample(gPoint, i.uv);
    const float around = gPrevious.Sample(gPoint, i.uv + float2(texel.x, 0)).r +
                         gPrevious.Sample(gPoint, i.uv - float2(texel.x, 0)).r +
                         gPrevious.Sample(gPoint, i.uv + float2(0, texel.y)).r +
                         gPrevious.Sample(gPoint, i.uv - float2(0, texel.y)).r;
    const float speed = 30 * gStepTime;
    float velocity = here.g + (around * 0.25 - here.r) * speed;
    velocity *= lerp(0.985, 0.94, gFlag);
    const float heightValue = (here.r + velocity * speed) * 0.995;
    return float4(heightValue, velocity, 0, 1);
}
