// Placeholder of TileBlockerShader (slot 1): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
