// Grass blockers seen from above into the grass mask: red marks blocked ground, green carries
// the blocker's flag.
#include "utils.h"
#include "meshposition.h"

float4 PS() : SV_Target
{
    return float4(1, gMaterialScalar, 0, 1);
}
