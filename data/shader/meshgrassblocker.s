// Placeholder of MeshGrassBlockerShader (slot 156): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 6
#include "placeholdermesh.h"
