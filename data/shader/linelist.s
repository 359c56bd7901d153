// One-pixel world lines, a colour per vertex, over the finished picture.
#include "utils.h"

struct VSOut
{
    float4 pos : SV_Position;
    float4 colour : COLOR;
};

VSOut VS(float3 pos : POSITION, float4 colour : COLOR)
{
    VSOut o;
    o.pos = mul(float4(pos, 1), gViewProjection);
    // Vertex colours are display values; the picture is linear light.
    o.colour = float4(pow(colour.rgb, 2.2), colour.a);
    return o;
}

float4 PS(VSOut i) : SV_Target
{
    return i.colour;
}
