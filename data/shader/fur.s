// Placeholder of Fur0Shader (slot 24): the interface its effect will fill.
#include "utils.h"
#include "skin.h"
#include "placeholdermesh.h"
