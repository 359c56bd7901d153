// Placeholder of StringGlowShader (slot 41): the interface its effect will fill.
#include "utils.h"
#include "stringlight.h"
#include "placeholdermesh.h"
