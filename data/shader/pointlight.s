// Placeholder of PointLightShaderG (slot 38): the interface its effect will fill.
#include "utils.h"
#include "pbr.h"
#include "pointlightgeom.h"
#include "placeholdermesh.h"
