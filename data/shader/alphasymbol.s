// Placeholder of AlphaSymbolShader (slot 116): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 6
#include "placeholdermesh.h"
