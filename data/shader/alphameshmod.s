// Placeholder of AlphaMeshModShader (slot 114): the interface its effect will fill.
#include "utils.h"
#include "pbr.h"
#include "placeholdermesh.h"
