// Placeholder of SelLineShader (slot 67): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 1
#include "placeholdermesh.h"
