// Screen-aligned plan sprites: the picture tinted by the sprite's colour.
#include "utils.h"
#include "planquad.h"

float4 PS(ScreenOut i) : SV_Target
{
    return quadPicture.Sample(quadSampler, i.uv) * gQuadValue;
}
