// Placeholder of PlanZezavBackShader (slot 86): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
