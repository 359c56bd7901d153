// Placeholder of PlanGradientMeshShader (slot 100): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
