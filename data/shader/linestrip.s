// One-pixel world lines in one colour, over the finished picture.
#include "utils.h"

cbuffer LineParms : register(b1)
{
    float4 gLineColour;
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
    return gLineColour;
}
