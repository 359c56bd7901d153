// Placeholder of SpotLightShaderG (slot 32): the interface its effect will fill.
#include "utils.h"
#include "pbr.h"
#include "spotlightgeom.h"
#include "placeholdermesh.h"
