// Placeholder of AlphaMeshShader (slot 112): the interface its effect will fill.
#include "utils.h"
#include "pbr.h"
#include "placeholdermesh.h"
