// Placeholder of TextUIShader (slot 69): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
