// Placeholder of PlanMeshDecalShader (slot 99): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
