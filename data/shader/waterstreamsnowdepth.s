// Placeholder of WaterStreamSnowDepthShader (slot 79): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
