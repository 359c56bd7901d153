// Placeholder of TileUnblockerShader (slot 3): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
