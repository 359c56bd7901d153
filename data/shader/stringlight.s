// The lit bulbs' own light: each bulb adds its colour at its pixels, by the intensity.
#include "utils.h"
#include "stringlight.h"

StringOut VS(StringVertex v)
{
    return StringVS(v);
}

float4 PS(StringOut i) : SV_Target
{
    return float4(i.colour * gIntensity * gPlainBulb * i.bulb * gBulbFactors.x, 0);
}
