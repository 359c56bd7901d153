// Placeholder of AlphaMirrorShader (slot 113): the interface its effect will fill.
#include "utils.h"
#include "pbr.h"
#define PLACEHOLDER_CONSTANTS 6
#include "placeholdermesh.h"
