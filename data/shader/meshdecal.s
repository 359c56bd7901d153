// Placeholder of MeshDecalShader (slot 11): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
