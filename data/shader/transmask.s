// Placeholder of TransMaskShader (slot 157): the interface its effect will fill.
#include "utils.h"
#include "placeholderscreen.h"
