// Placeholder of TileBaseShader (slot 107): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
