// Placeholder of PlanShadowsShader (slot 126): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 5
#include "placeholdermesh.h"
