// The lit bulbs' own light: each bulb adds its colour as a soft splat on its surroundings.
#include "utils.h"
#include "stringlight.h"

StringOut VS(StringVertex v)
{
    return StringVS(v);
}

float4 PS(StringOut i) : SV_Target
{
    // A splat on what lies round the bulb, fading from its centre.
    const float r = saturate(length(i.uv - 0.5) * 2);
    return float4(i.colour * i.bulb * (1 - r) * (1 - r), 0);
}
