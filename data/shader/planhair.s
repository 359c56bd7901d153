// Placeholder of PlanHair0Shader (slot 94): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
