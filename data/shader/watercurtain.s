// Placeholder of WaterCurtainShader (slot 120): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 2
#include "placeholdermesh.h"
