// Placeholder of FireShader (slot 118): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 9
#include "placeholdermesh.h"
