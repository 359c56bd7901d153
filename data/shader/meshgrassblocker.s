// Grass blockers seen from above into the grass mask, which the grass map clears to 1 (grass
// may grow): red 0 marks blocked ground, green carries the blocker's flag.
#include "utils.h"
#include "meshposition.h"

float4 PS() : SV_Target
{
    return float4(0, gMaterialScalar, 0, 1);
}
