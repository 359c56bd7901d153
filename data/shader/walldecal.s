// Placeholder of WallDecalShader (slot 12): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
