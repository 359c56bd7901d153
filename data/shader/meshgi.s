// Placeholder of MeshGIShader (slot 122): the interface its effect will fill.
#include "utils.h"
#include "giinc.h"
#include "placeholdermesh.h"
