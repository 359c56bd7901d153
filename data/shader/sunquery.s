// Placeholder of SunQueryShader (slot 42): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
