// Placeholder of MirrorMaskShader (slot 139): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 1
#include "placeholdermesh.h"
