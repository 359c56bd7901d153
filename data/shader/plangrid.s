// Placeholder of PlanGridShader (slot 82): the interface its effect will fill.
#include "utils.h"
#include "grid.h"
#define PLACEHOLDER_CONSTANTS 9
#include "placeholdermesh.h"
