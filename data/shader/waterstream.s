// Placeholder of WaterStreamShader (slot 49): the interface its effect will fill.
#include "utils.h"
#include "sunshadow.h"
#include "placeholdermesh.h"
