// Placeholder of PlanZezavShadowShader (slot 87): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
