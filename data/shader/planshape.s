// Placeholder of PlanShapeShader (slot 83): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 4
#include "placeholdermesh.h"
