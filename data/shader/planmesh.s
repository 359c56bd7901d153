// Placeholder of PlanMeshShader (slot 92): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
