// Placeholder of CausticsMeshShader (slot 52): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
