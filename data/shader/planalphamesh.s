// Placeholder of PlanAlphaMeshShader (slot 96): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
