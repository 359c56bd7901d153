// Placeholder of PlanSpriteUIShader (slot 105): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 5
#include "placeholdermesh.h"
