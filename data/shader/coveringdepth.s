// Placeholder of CoveringDepthShader (slot 72): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
