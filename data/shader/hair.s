// Placeholder of Hair0Shader (slot 25): the interface its effect will fill.
#include "utils.h"
#include "skin.h"
#include "placeholdermesh.h"
