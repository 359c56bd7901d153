// Placeholder of LineStripZShader (slot 63): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
