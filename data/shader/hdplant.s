// Placeholder of HDPlantShader (slot 23): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
