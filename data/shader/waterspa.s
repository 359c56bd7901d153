// Placeholder of WaterSpaShader (slot 50): the interface its effect will fill.
#include "utils.h"
#include "sunshadow.h"
#include "placeholdermesh.h"
