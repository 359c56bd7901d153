// Placeholder of PolyUIShader (slot 64): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
