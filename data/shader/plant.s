// Placeholder of PlantShader (slot 15): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
