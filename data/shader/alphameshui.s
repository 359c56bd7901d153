// Placeholder of AlphaMeshUIShader (slot 115): the interface its effect will fill.
#include "utils.h"
#include "pbr.h"
#include "placeholdermesh.h"
