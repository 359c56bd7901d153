// Placeholder of TileRegionShader (slot 108): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
