// Placeholder of VignetteShader (slot 61): the interface its effect will fill.
#include "utils.h"
#include "placeholderscreen.h"
