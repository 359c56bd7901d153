// Flat overlay polygons in one colour, over the finished picture.
#include "utils.h"

cbuffer PolyUIParms : register(b1)
{
    float4 gPolyColour;
};

struct VSOut
{
    float4 pos : SV_Position;
};

VSOut VS(float3 pos : POSITION)
{
    VSOut o;
    o.pos = mul(float4(pos, 1), gViewProjection);
    return o;
}

float4 PS(VSOut i) : SV_Target
{
    return gPolyColour;
}
