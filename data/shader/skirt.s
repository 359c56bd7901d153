// Placeholder of SkirtShader (slot 6): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
