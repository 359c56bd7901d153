// Placeholder of PlanSkinShader (slot 93): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
