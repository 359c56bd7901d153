// Placeholder of FogShader (slot 45): the interface its effect will fill.
#include "utils.h"
#include "placeholderscreen.h"
