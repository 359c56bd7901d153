// Placeholder of PlanZezavWaterShader (slot 90): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
