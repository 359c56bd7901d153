// Placeholder of EmbedShader (slot 104): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 5
#include "placeholdermesh.h"
