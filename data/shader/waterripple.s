// Placeholder of WaterRippleShader (slot 46): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 8
#include "placeholdermesh.h"
