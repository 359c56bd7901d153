// Placeholder of CoveringShader (slot 14): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
