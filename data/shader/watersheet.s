// Placeholder of WaterSheetShader (slot 53): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
