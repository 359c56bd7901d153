// The body of a full-screen pass whose effect is still to come: it passes its source through.
// PLACEHOLDER_CONSTANTS (float4 count) declares the constant block of the slot,
// PLACEHOLDER_SECOND_PIXEL adds the entry "PS2".
#include "placeholderparms.h"

Texture2D source : register(t0);
SamplerState sourceSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    return source.Sample(sourceSampler, i.uv) * PLACEHOLDER_SCALE;
}

#ifdef PLACEHOLDER_SECOND_PIXEL
float4 PS2(ScreenOut i) : SV_Target
{
    return float4(0, 0, 0, 0);
}
#endif
