// Placeholder of MeshSnowDepthShader (slot 76): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
