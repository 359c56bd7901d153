// Placeholder of MeshPSBlendShader (slot 81): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 10
#include "placeholdermesh.h"
