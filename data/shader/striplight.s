// Placeholder of StripLightShaderG (slot 36): the interface its effect will fill.
#include "utils.h"
#include "pbr.h"
#include "striplightgeom.h"
#include "placeholdermesh.h"
