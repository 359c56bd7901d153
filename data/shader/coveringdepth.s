// Meshes into a depth map seen from a light: depth only. kShader names the member of the
// family.
#include "utils.h"
#include "meshposition.h"

void PS()
{
}
