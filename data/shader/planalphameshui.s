// Placeholder of PlanAlphaMeshUIShader (slot 97): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
