// The screen-space grid laid over the colour: the coverage the mask pass found, in the major
// or the minor line colour.
#include "utils.h"
#include "grid.h"

Texture2D coverageTarget : register(t0);
SamplerState coverageSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    const float2 cover = coverageTarget.Load(int3(int2(i.pos.xy), 0)).rg;
    if (cover.x >= cover.y)
        return float4(gMajorColour.rgb, gMajorColour.a * cover.x);
    return float4(gMinorColour.rgb, gMinorColour.a * cover.y);
}
