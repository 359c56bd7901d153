// Placeholder of SkinDepthShader (slot 73): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
