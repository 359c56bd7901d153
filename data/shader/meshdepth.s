// Placeholder of MeshDepthShader (slot 71): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
