// Placeholder of WaterPoolSnowDepthShader (slot 77): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
