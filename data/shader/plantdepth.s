// Placeholder of PlantDepthShader (slot 74): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
