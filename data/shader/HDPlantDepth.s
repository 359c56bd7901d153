// Placeholder of HDPlantDepthShader (slot 75): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
