// Placeholder of FacadeShader (slot 7): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
