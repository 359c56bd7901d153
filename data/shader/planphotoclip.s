// Placeholder of PlanZezavClipShader (slot 91): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
