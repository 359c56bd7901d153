// Placeholder of WaterDecalShader (slot 51): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
