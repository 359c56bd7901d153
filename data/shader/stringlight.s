// Placeholder of StringLightShader (slot 40): the interface its effect will fill.
#include "utils.h"
#include "stringlight.h"
#include "placeholdermesh.h"
