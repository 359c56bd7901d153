// Placeholder of PlanZezavRegionShader (slot 89): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
