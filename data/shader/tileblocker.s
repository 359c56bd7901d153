// Meshes that open the terrain: depth and stencil before the ground draws, no colour.
#include "utils.h"
#include "meshposition.h"

void PS()
{
}
