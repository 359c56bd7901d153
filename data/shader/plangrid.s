// The plan's design grid: the screen quad laid over the terrain by the grid matrix, its lines
// drawn where the plan position meets the spacing.
#include "utils.h"
#include "grid.h"

struct VSOut
{
    float4 pos : SV_Position;
    float2 plan : TEXCOORD0;
};

VSOut VS(float3 pos : POSITION)
{
    VSOut o;
    const float4 world = mul(float4(pos, 1), gGridTransform);
    o.pos = mul(world, gViewProjection);
    o.plan = world.xz;
    return o;
}

float4 PS(VSOut i) : SV_Target
{
    return GridColour(i.plan, fwidth(i.plan));
}
