// Placeholder of PlanZezavLightShader (slot 88): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
