// Placeholder of PlanTextShader (slot 106): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
