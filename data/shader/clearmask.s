// Clears the channels given as 1 through the blend state (destination x (1 - colour)).
#include "utils.h"

cbuffer ClearMaskParms : register(b1)
{
    float4 clearColour;
};

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    return clearColour;
}
