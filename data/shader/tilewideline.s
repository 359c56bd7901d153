// Placeholder of TileWideLineShader (slot 5): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 4
#include "placeholdermesh.h"
