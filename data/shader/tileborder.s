// Placeholder of TileBorderShader (slot 109): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 3
#include "placeholdermesh.h"
