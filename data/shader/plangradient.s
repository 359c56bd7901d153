// Plan fills coloured by a gradient picture: the gradient vectors take a corner's position to
// its place in the picture, tinted by the fill's colour.
#include "utils.h"
#include "wideline.h"

struct VSOut
{
    float4 pos : SV_Position;
    float2 uv : TEXCOORD0;
};

VSOut VS(WideLineVertex v)
{
    VSOut o;
    o.pos = mul(float4(v.pos, 1), gViewProjection);
    const float4 p = float4(v.pos, 1);
    o.uv = float2(dot(p, gPatternU), dot(p, gPatternV));
    return o;
}

float4 PS(VSOut i) : SV_Target
{
    return LineColour(i.uv);
}
